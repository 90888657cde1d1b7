#pragma once

#include "document/document.h"
#include "map/pickrec.h"

// Where the map goes to show one flight or ground group: its symbol as a click picks it, the
// waypoint to centre on (map pixels) and the zoom to show it at.
struct TGotoView {
    bool Valid = false;
    TPickRec Hit;
    double CenterX = 0, CenterY = 0;
    double Zoom = 0;
};

// The zoom that going to an object zooms in to when the map is zoomed out further.
inline constexpr double GotoZoom = 8;

// The view that shows the flight or ground group that object names (Kind a flight or ground
// kind, Mission and Slot; e.g. from FindById), at the given current zoom, centred on the given
// waypoint (with leg, on the middle of the leg from it), or on the first when the route has no
// such waypoint. Invalid when the object no
// longer exists or has no waypoint.
TGotoView GotoObjectView(const Document& document, const TPickRec& object, double zoom,
                         int waypoint = 0, bool leg = false);

// Moves the view's centre so that the object shows the given offset (screen pixels, at the
// view's zoom) from the middle of the viewport rather than in it.
void OffsetView(TGotoView& view, double dx, double dy);

// Selects the hit as a left click on the map does: an unselected object becomes the only
// selected one; an object already selected leaves the selection as it is.
void SelectAsClick(Document& document, const TPickRec& hit);
