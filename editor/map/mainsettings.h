#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <array>

#include "files/inifile.h"
#include "map/view.h"

// Everything VORKA.INI holds: the game folder, the main window's placement, the map's view and
// switches, and the four view presets.
struct TMainSettings {
    QString GameFolder;
    QRect Bounds{0, 0, 640, 480}; // restored placement, never below 640 x 480
    int WindowState = 0;          // 0 normal, 1 minimised, 2 maximised
    double Zoom = 2;
    double CenterX = 0; // map pixels
    double CenterY = 0;
    bool MapType = false; // the second map style
    bool Borders = false;
    bool Threats = false; // the threat rings
    std::array<TView, ViewCount> Views;
    bool Valid = false;
};

inline constexpr int SettingsVersion = 103;
inline constexpr int MinWindowWidth = 640;
inline constexpr int MinWindowHeight = 480;
// What the file may ask for at most, before the window is fitted to the screens.
inline constexpr int MaxWindowSize = 16384;
inline constexpr int MaxWindowCoordinate = 32767;

// The defaults of a view preset when the file lacks its keys.
TView DefaultView(int number);

// A zoom or centre as the file stores it: times 1000, truncated toward zero.
int ThousandthsOf(double value);

TMainSettings SettingsFromIni(const TIniFile& ini);
// Sets every key of the settings in the file, Valid as 1 and Version as 103; keys and sections
// the editor does not know stay as they are.
void SettingsToIni(const TMainSettings& settings, TIniFile& ini);

// A missing or unreadable file gives all defaults (and Valid false).
TMainSettings ReadMainSettings(const QString& iniPath);

// Writes the settings into the file, keeping what else it holds. Returns the empty text on
// success, else what went wrong; a file that exists but cannot be read is left alone.
QString WriteMainSettings(const QString& iniPath, const TMainSettings& settings);

// The window's rectangle moved and cut so that it lies on the screen it overlaps most (or the
// first screen, when it overlaps none), as a window restored from the settings must.
QRect FitToScreens(const QRect& wanted, const QList<QRect>& screens);
