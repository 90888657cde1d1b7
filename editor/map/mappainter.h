#pragma once

#include <QPainter>

#include <vector>

#include "document/document.h"
#include "document/geometry.h"
#include "map/mapart.h"
#include "map/mapviewmodel.h"
#include "map/view.h"

// A map point in map units; X below 0 means the marker is not set.
struct TMapMarker {
    int32_t X = -1;
    int32_t Y = -1;
};

// The mission clock's view: while On, flights and ground groups stand where they are at Time
// (seconds after midnight) instead of at their first waypoints. Read it to draw anything that
// moves with the clock.
struct TMapClock {
    bool On = false;
    double Time = 0;
};

// Everything besides the document and the view that decides what the map shows.
struct TMapPaintState {
    TView View;
    bool SecondStyle = false; // Map2 instead of Map1
    bool Borders = false;     // the B pictures and the country names
    bool Halftone = false;    // smooth stretching (the first seconds after start)
    bool InfoLines = true;    // the three yellow lines over the map's corner
    // A selected route's editing aids: the markers at its legs' midpoints, which a drag turns
    // into new waypoints, and the numbers on its waypoints. A printed map leaves them off.
    bool LegHandles = true;
    bool WaypointNumbers = true;
    int ViewNumber = 0;
    TMapMarker TargetMarker;
    TMapMarker AirfieldMarker;
    TMapClock Clock;
    // The threat rings; with a route, only the rings within ThreatRouteReachNm of it.
    bool Threats = false;
    std::vector<TMapPoint> ThreatsNearRoute;
};

inline constexpr double ThreatRouteReachNm = 20;

// Draws the map viewport of the view model: the map picture, the background
// tiles beside it and every layer, clipped to the viewport. Derives map left
// and top first (TMapViewModel::Layout), so the model may change its centre.
// Used alike by the window, the tests and the render command.
void PaintMap(QPainter& painter, const Document& document, TMapViewModel& view,
              const TMapPaintState& state, const TMapArt& art);

// The clock's layer, drawn over a PaintMap of the same state (which leaves out the symbols
// that the clock moves): each shown flight and ground group at the clock time, labelled with
// its name and that time ("EAGLE 08:31:20"). Cheap enough for every frame of a running clock,
// since the map below it is not painted again.
void PaintClockLayer(QPainter& painter, const Document& document, const TMapViewModel& view,
                     const TMapPaintState& state, const TMapArt& art);

// Only the map picture and the background tiles: the floor the full paint is measured against.
void PaintMapPicture(QPainter& painter, TMapViewModel& view, const TMapPaintState& state,
                     const TMapArt& art);

// The first label line of a selected ground group: "1 Unit", "3 Units".
QString UnitCountLabel(int count);

// The fonts of the map texts, sized in pixels so that screen and image agree.
QFont MapLabelFont(); // "Small Fonts" 6 point
QFont CountryFont();  // "Arial Black" 8 point
QFont InfoFont();     // "Courier New" 8 point
