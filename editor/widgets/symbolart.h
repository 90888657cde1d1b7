#pragma once

#include <QList>
#include <QPainterPath>
#include <initializer_list>

// Overlapping parts kept apart and filled one by one: merging them into one path either cuts
// holes (winding) or trips over coincident edges (boolean union).
struct TShape : QList<QPainterPath> {
    TShape() = default;
    TShape(const QPainterPath& path) { append(path); }
    TShape(std::initializer_list<TShape> shapes) {
        for (const TShape& s : shapes) append(s);
    }
};

// One map symbol, drawn on a 21 x 21 grid: Body is filled in the side's colour, Detail in the
// dark outline colour on top of it.
struct TSymbolArt {
    TShape Body;
    TShape Detail;
};

inline constexpr double SymbolGrid = 21.0;

// Aircraft seen from above, nose up; by the Extra of the PLANE row.
TSymbolArt PlaneArt(int symbolClass);
// Vehicles and ships seen from the side, heading right; by the Extra of the GROUNDUNIT row.
TSymbolArt MobileArt(int symbolClass);
// Emblems of the fixed places; by the place's Category (0 airfield).
TSymbolArt StaticArt(int category);
