/*
 * Reads and writes the editor's settings file. SettingsFromIni starts every field from a default,
 * reads each key with that default as fallback and clamps numbers into fixed ranges. SettingsToIni
 * writes the same keys back, with zoom and centre stored as thousandths. The view presets go
 * through one table of keys and member pointers, so reading and writing always use the same keys.
 * WriteMainSettings reads the existing file first, so keys the editor does not know survive.
 * FitToScreens places a restored rectangle on a screen.
 */
#include "mainsettings.h"

#include "widgets/pathtext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The layer switches of a preset in the file's key order.
struct TFlagKey {
    const char* Key;
    bool TView::*Field;
};
// Targets is stored per preset, although DefaultView always starts it false.
constexpr TFlagKey FlagKeys[] = {
    {"Planes", &TView::Planes},       {"Mobiles", &TView::Mobiles},
    {"Targets", &TView::Targets},     {"Labels", &TView::Labels},
    {"Altitudes", &TView::Altitudes}, {"Waypoints", &TView::Waypoints},
    {"Airfields", &TView::Airfields}, {"Statics", &TView::Statics},
    {"Neutrals", &TView::Neutrals},
};

std::string ViewSection(int n) {
    // For example, 2 gives "View2".
    return "View" + std::to_string(n);
}

} // namespace

TView DefaultView(int number) {
    // Planes, Mobiles, Labels, Altitudes, Waypoints, Airfields, Statics, Neutrals
    static constexpr bool Defaults[ViewCount][8] = {
        {1, 0, 1, 1, 0, 1, 1, 0},
        {1, 1, 1, 1, 0, 0, 0, 0},
        {1, 0, 1, 1, 0, 0, 0, 0},
        {1, 0, 1, 1, 0, 1, 0, 0},
    };
    // A number out of range takes row 0's switches but keeps its own number in the name.
    const bool* d = Defaults[number >= 0 && number < ViewCount ? number : 0];
    TView v;
    v.Planes = d[0];
    v.Mobiles = d[1];
    v.Targets = false;
    v.Labels = d[2];
    v.Altitudes = d[3];
    v.Waypoints = d[4];
    v.Airfields = d[5];
    v.Statics = d[6];
    v.Neutrals = d[7];
    v.Name = QStringLiteral("View %1").arg(number);
    return v;
}

int ThousandthsOf(double value) {
    // Truncates toward zero: 2.5 gives 2500, and -1.2345 gives -1234.
    const double scaled = std::trunc(value * 1000.0);
    // NaN or infinity is stored as 0.
    if (!std::isfinite(scaled)) return 0;
    // Beyond the range of int the file could not read it back as a number.
    if (scaled >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (scaled <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(scaled);
}

TMainSettings SettingsFromIni(const TIniFile& ini) {
    TMainSettings s;
    s.GameFolder = QString::fromStdString(ini.Text("Folders", "Game"));
    // Every number within its sane range: a file edited by hand or broken must
    // not overflow the window's rectangle or ask for a giant window buffer.
    auto number = [&](const char* section, const char* key, int fallback, int low, int high) {
        return std::clamp(ini.Int(section, key, fallback), low, high);
    };
    // Width and height are at least 640 x 480; a larger placement is left for FitToScreens to fit.
    s.Bounds = QRect(number("Window", "Left", 0, -MaxWindowCoordinate, MaxWindowCoordinate),
                     number("Window", "Top", 0, -MaxWindowCoordinate, MaxWindowCoordinate),
                     number("Window", "Width", MinWindowWidth, MinWindowWidth, MaxWindowSize),
                     number("Window", "Height", MinWindowHeight, MinWindowHeight, MaxWindowSize));
    s.WindowState = ini.Int("Window", "State", 0);
    // An unknown state falls back to normal.
    if (s.WindowState < 0 || s.WindowState > 2) s.WindowState = 0;
    // Stored 2000 gives zoom 2.0; the range is 0.001 to 1000.
    s.Zoom = number("Map", "Zoom", 2000, 1, 1000 * 1000) / 1000.0;
    // The centre is kept within 0..400 map pixels.
    s.CenterX = number("Map", "Center X", 0, 0, 400 * 1000) / 1000.0;
    s.CenterY = number("Map", "Center Y", 0, 0, 400 * 1000) / 1000.0;
    s.MapType = ini.Bool("Map", "Type", false);
    s.Borders = ini.Bool("Map", "Borders", false);
    s.Threats = ini.Bool("Map", "Threats", false);
    for (int n = 0; n < ViewCount; ++n) {
        TView& v = s.Views[static_cast<size_t>(n)];
        // Each preset starts from its defaults, so a missing key keeps the default switch.
        v = DefaultView(n);
        const std::string section = ViewSection(n);
        for (const TFlagKey& flag : FlagKeys)
            v.*flag.Field = ini.Bool(section, flag.Key, v.*flag.Field);
        v.Name = QString::fromStdString(ini.Text(section, "Name", v.Name.toStdString()));
    }
    // Stays false until SettingsToIni has written the file, because it writes Valid as true.
    s.Valid = ini.Bool("Setup", "Valid", false);
    return s;
}

void SettingsToIni(const TMainSettings& s, TIniFile& ini) {
    ini.Set("Folders", "Game", s.GameFolder.toStdString());
    ini.SetInt("Window", "Top", s.Bounds.top());
    ini.SetInt("Window", "Left", s.Bounds.left());
    // The same floor as on reading keeps the stored size readable at its minimum.
    ini.SetInt("Window", "Width", std::max(MinWindowWidth, s.Bounds.width()));
    ini.SetInt("Window", "Height", std::max(MinWindowHeight, s.Bounds.height()));
    ini.SetInt("Window", "State", s.WindowState);
    ini.SetInt("Map", "Zoom", ThousandthsOf(s.Zoom));
    ini.SetInt("Map", "Center X", ThousandthsOf(s.CenterX));
    ini.SetInt("Map", "Center Y", ThousandthsOf(s.CenterY));
    ini.SetBool("Map", "Type", s.MapType);
    ini.SetBool("Map", "Borders", s.Borders);
    ini.SetBool("Map", "Threats", s.Threats);
    for (int n = 0; n < ViewCount; ++n) {
        const TView& v = s.Views[static_cast<size_t>(n)];
        const std::string section = ViewSection(n);
        for (const TFlagKey& flag : FlagKeys) ini.SetBool(section, flag.Key, v.*flag.Field);
        ini.Set(section, "Name", v.Name.toStdString());
    }
    ini.SetBool("Setup", "Valid", true);
    ini.SetInt("Setup", "Version", SettingsVersion);
}

TMainSettings ReadMainSettings(const QString& iniPath) {
    const TIniRead read = ReadIniFile(PathOf(iniPath));
    // Any read error gives an empty file, so every field takes its default and Valid is false.
    return SettingsFromIni(read.Message.empty() ? read.File : TIniFile());
}

QString WriteMainSettings(const QString& iniPath, const TMainSettings& settings) {
    TIniRead read = ReadIniFile(PathOf(iniPath));
    // On a read error the file is not written, so its other contents are not lost.
    if (!read.Message.empty())
        return QStringLiteral("The settings were not saved: %1")
            .arg(QString::fromStdString(read.Message));
    SettingsToIni(settings, read.File);
    // Returns WriteIniFile's message as it comes.
    return QString::fromStdString(WriteIniFile(PathOf(iniPath), read.File));
}

QRect FitToScreens(const QRect& wanted, const QList<QRect>& screens) {
    // With no screens, the rectangle is returned unchanged.
    if (screens.isEmpty()) return wanted;
    // The screen the window overlaps most, else the first (the primary one).
    QRect screen = screens.first();
    qint64 best = 0;
    for (const QRect& candidate : screens) {
        const QRect common = candidate.intersected(wanted);
        // The 64-bit product keeps a large overlap from overflowing int.
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        // Strictly greater keeps the earlier screen on a tie, and the first screen when nothing
        // overlaps.
        if (area > best) {
            best = area;
            screen = candidate;
        }
    }
    // The window is cut to the screen's size but never below 1 pixel.
    const int width = std::clamp(wanted.width(), 1, std::max(1, screen.width()));
    const int height = std::clamp(wanted.height(), 1, std::max(1, screen.height()));
    // For example, on a 1920-wide screen at 0, left 1800 with width 640 moves to 1280.
    const int left =
        std::clamp(wanted.left(), screen.left(), screen.left() + screen.width() - width);
    const int top = std::clamp(wanted.top(), screen.top(), screen.top() + screen.height() - height);
    return QRect(left, top, width, height);
}
