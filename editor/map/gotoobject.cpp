/*
 * Works out the map view that shows one flight or ground group. It looks up the group's row by
 * Mission and Slot, rejects rows, slots or routes that are gone, and fills Hit as a click on its
 * symbol would. It then centres on a waypoint or a leg, in map pixels. OffsetView shifts that
 * centre for a viewport offset; SelectAsClick selects the hit.
 */
#include "gotoobject.h"

#include <algorithm>
#include <cstring>

#include "document/geometry.h"
#include "document/route.h"
#include "map/picking.h"

namespace {
template <typename Waypoint>
void CentreOn(TGotoView& view, const Waypoint* waypoints, int count, int waypoint, bool leg) {
    // A waypoint of 0, negative or past the route falls back to the first.
    const Waypoint& at = waypoints[waypoint > 0 && waypoint < count ? waypoint : 0];
    view.CenterX = at.X / double(UnitsPerPixel);
    view.CenterY = at.Y / double(UnitsPerPixel);
    // A leg needs a next waypoint; otherwise the centre stays on the waypoint.
    if (!leg || waypoint < 0 || waypoint + 1 >= count) return;
    // A leg shows from its middle.
    const Waypoint& to = waypoints[waypoint + 1];
    // For example, X values of 1000 and 3000 give a middle at 2000 / UnitsPerPixel.
    view.CenterX = (double(at.X) + to.X) / 2 / UnitsPerPixel;
    view.CenterY = (double(at.Y) + to.Y) / 2 / UnitsPerPixel;
}

void SetText(TPickRec& hit, const std::string& text) {
    // At most sizeof(Text) - 1 bytes are copied, so a long name is cut and the text is always
    // terminated.
    const size_t n = std::min(text.size(), sizeof(hit.Text) - 1);
    std::memcpy(hit.Text, text.data(), n);
    hit.Text[n] = '\0';
}
} // namespace

TGotoView GotoObjectView(const Document& document, const TPickRec& object, double zoom,
                         int waypoint, bool leg) {
    TGotoView view;
    view.Hit.Mission = object.Mission;
    view.Hit.Slot = object.Slot;
    // A closer zoom is kept; for example, 2 becomes 8 and 12 stays 12.
    view.Zoom = std::max(zoom, GotoZoom);
    if (IsFlightPick(object.Kind)) {
        const TPMissionRec* mission = document.PMission.Table.Row(object.Mission);
        if (!mission || object.Slot < 0 ||
            object.Slot >= UsedSlots<MaxFlights>(mission->FlightCount))
            return view;
        const TFlightRec& flight = mission->Flights[object.Slot];
        if (flight.WaypointCount < 1) return view;
        view.Hit.Kind = PickFlightSymbol;
        view.Hit.Selected = flight.Selected;
        SetText(view.Hit, FlightText(*document.World.Current, *mission, flight,
                                     flight.Waypoints[0].Altitude));
        // Capping at MaxWaypoints keeps a stored count above the array's size from reading past
        // it.
        CentreOn(view, flight.Waypoints, std::min(flight.WaypointCount, MaxWaypoints), waypoint,
                 leg);
    } else if (IsGroundPick(object.Kind)) {
        const TGMissionRec* mission = document.GMission.Table.Row(object.Mission);
        if (!mission || object.Slot < 0 || object.Slot >= UsedSlots<MaxGroups>(mission->GroupCount))
            return view;
        const TGroupRec& group = mission->Groups[object.Slot];
        if (group.WaypointCount < 1) return view;
        view.Hit.Kind = PickGroundSymbol;
        view.Hit.Selected = group.Selected;
        SetText(view.Hit, GroupText(*mission, group));
        CentreOn(view, group.Waypoints, std::min(group.WaypointCount, MaxGroupWaypoints), waypoint,
                 leg);
    } else {
        return view;
    }
    // Valid is reached only after a centre was set.
    view.Valid = true;
    return view;
}

void OffsetView(TGotoView& view, double dx, double dy) {
    // The default zoom of 0 of an invalid view would divide by zero.
    if (view.Zoom <= 0) return;
    // Screen pixels divide by the zoom to give map pixels. For example, dx 80 at zoom 8 moves the
    // centre 10 map pixels left.
    view.CenterX -= dx / view.Zoom;
    view.CenterY -= dy / view.Zoom;
}

void SelectAsClick(Document& document, const TPickRec& hit) {
    // An already selected object keeps a multiple selection intact.
    if (!hit.Selected) SelectHit(document, hit, false);
}
