#include "mainsettings.h"

#include <QFile>
#include <QHash>

namespace {
// A plain Windows-style INI file: sections and keys compared without regard to case, values
// taken verbatim (a game folder keeps its backslashes and commas).
class IniFile {
public:
    explicit IniFile(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return;
        QString section;
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QString line = QString::fromLatin1(raw).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                section = line.mid(1, line.size() - 2).trimmed().toLower();
                continue;
            }
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq <= 0) continue;
            const QString key = section + QLatin1Char('/') + line.left(eq).trimmed().toLower();
            if (!Values.contains(key)) Values.insert(key, line.mid(eq + 1).trimmed());
        }
        Loaded = true;
    }

    bool Loaded = false;

    QString Text(const QString& key, const QString& fallback = {}) const {
        return Values.value(key.toLower(), fallback);
    }
    // Standard INI reading: a value that is not a number reads as its default.
    int Int(const QString& key, int fallback) const {
        bool ok = false;
        const int value = Text(key).toInt(&ok);
        return ok ? value : fallback;
    }
    bool Bool(const QString& key, bool fallback) const { return Int(key, fallback ? 1 : 0) != 0; }

private:
    QHash<QString, QString> Values;
};
} // namespace

TView DefaultView(int number) {
    // Planes, Mobiles, Labels, Altitudes, Waypoints, Airfields, Statics, Neutrals
    static constexpr bool Defaults[ViewCount][8] = {
        {1, 0, 1, 1, 0, 1, 1, 0},
        {1, 1, 1, 1, 0, 0, 0, 0},
        {1, 0, 1, 1, 0, 0, 0, 0},
        {1, 0, 1, 1, 0, 1, 0, 0},
    };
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

TMainSettings ReadMainSettings(const QString& iniPath) {
    TMainSettings s;
    for (int n = 0; n < ViewCount; ++n) s.Views[static_cast<size_t>(n)] = DefaultView(n);
    const IniFile ini(iniPath);
    if (!ini.Loaded) return s;

    s.GameFolder = ini.Text(QStringLiteral("Folders/Game"));
    s.Bounds =
        QRect(ini.Int(QStringLiteral("Window/Left"), 0), ini.Int(QStringLiteral("Window/Top"), 0),
              std::max(640, ini.Int(QStringLiteral("Window/Width"), 640)),
              std::max(480, ini.Int(QStringLiteral("Window/Height"), 480)));
    s.WindowState = ini.Int(QStringLiteral("Window/State"), 0);
    s.Zoom = ini.Int(QStringLiteral("Map/Zoom"), 2000) / 1000.0;
    s.CenterX = ini.Int(QStringLiteral("Map/Center X"), 0) / 1000.0;
    s.CenterY = ini.Int(QStringLiteral("Map/Center Y"), 0) / 1000.0;
    s.MapType = ini.Bool(QStringLiteral("Map/Type"), false);
    s.Borders = ini.Bool(QStringLiteral("Map/Borders"), false);
    for (int n = 0; n < ViewCount; ++n) {
        TView& v = s.Views[static_cast<size_t>(n)];
        const QString section = QStringLiteral("View%1/").arg(n);
        auto flag = [&](const char* key, bool& field) {
            field = ini.Bool(section + QLatin1String(key), field);
        };
        flag("Planes", v.Planes);
        flag("Mobiles", v.Mobiles);
        flag("Targets", v.Targets);
        flag("Labels", v.Labels);
        flag("Altitudes", v.Altitudes);
        flag("Waypoints", v.Waypoints);
        flag("Airfields", v.Airfields);
        flag("Statics", v.Statics);
        flag("Neutrals", v.Neutrals);
        v.Name = ini.Text(section + QStringLiteral("Name"), v.Name);
    }
    s.Valid = ini.Bool(QStringLiteral("Setup/Valid"), false);
    return s;
}
