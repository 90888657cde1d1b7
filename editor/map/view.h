#pragma once

#include <QString>

// One view setting: which layers the map shows. Four are stored and one is current.
struct TView {
    bool Flag0 = false;
    bool Planes = true;
    bool Mobiles = false;
    bool Targets = false;
    bool Labels = true;
    bool Altitudes = true;
    bool Waypoints = false;
    bool Airfields = true;
    bool Statics = true;
    bool Neutrals = false;
    bool Flag10 = false;
    QString Name;
};

inline constexpr int ViewCount = 4;
