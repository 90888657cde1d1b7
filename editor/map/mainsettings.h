#pragma once

#include <QRect>
#include <QString>

#include <array>

#include "map/view.h"

// The part of VORKA.INI that the main window and its map read at start.
struct TMainSettings {
    QString GameFolder;
    QRect Bounds{0, 0, 640, 480}; // restored placement, never below 640 x 480
    int WindowState = 0;          // 0 normal, 1 minimised, 2 maximised
    double Zoom = 2;
    double CenterX = 0;
    double CenterY = 0;
    bool MapType = false; // the second map style
    bool Borders = false;
    std::array<TView, ViewCount> Views;
    bool Valid = false;
};

// The defaults of a view preset when the file lacks its keys.
TView DefaultView(int number);

// A missing or unreadable file gives all defaults (and Valid false).
TMainSettings ReadMainSettings(const QString& iniPath);
