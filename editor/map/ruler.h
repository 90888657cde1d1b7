#pragma once

#include <QRect>
#include <QString>

#include <string>

#include "document/document.h"
#include "document/projection.h"
#include "files/legfigures.h"
#include "map/mapviewmodel.h"
#include "map/picking.h"

class QPainter;

// One end of the ruler: where it lies (map units) and, when it snapped to an object within the
// pick radius, what that is ("Jeddah old airport airfield", "flight A wp 2").
struct TRulerEnd {
    TMapPos At;
    std::string Name;
};

// A measurement on the map, as the status bar and the line show it.
struct TRulerReading {
    bool Shown = false;
    TRulerEnd From, To;
    int32_t Speed = 0; // mph the time is given for
    TLegFigures Leg;
};

// The end of a ruler at a map point: moved onto the nearest waypoint, airfield or site within
// the pick radius (of those the view shows), else the point itself.
TRulerEnd SnapRulerEnd(const Document& document, const TPickLayers& layers, double zoom,
                       TMapPos at);
// The speed the ruler times with: the first leg of the first selected flight, else 400 mph.
int32_t RulerSpeed(const Document& document);
TRulerReading ReadRuler(const Document& document, const TPickLayers& layers, double zoom,
                        TMapPos from, TMapPos to);
// The same from a first end already snapped: a drag snaps its press end once.
TRulerReading ReadRulerFrom(const Document& document, const TPickLayers& layers, double zoom,
                            const TRulerEnd& from, TMapPos to);

// "260.7 nm / 300 mi, 090°, 0:45:00 at 400 mph" (UTF-8).
std::string RulerFigures(const TRulerReading& reading);
// The figures, then where the ends snapped: "... from Djibouti airfield to flight A wp 2".
QString RulerText(const TRulerReading& reading);

// Draws the line and its text over the map; the viewport rectangle they cover (for updates).
void PaintRuler(QPainter& painter, const TMapViewModel& view, const TRulerReading& reading);
QRect RulerBounds(const TMapViewModel& view, const TRulerReading& reading);
