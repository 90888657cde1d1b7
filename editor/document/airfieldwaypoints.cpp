/*
 * Keeps take-off and landing waypoints sitting on airfields. A waypoint is away from its airfield
 * when its Place is out of range or its position differs from that airfield's point; such a
 * waypoint moves to the nearest airfield of the flight's side within reach, or becomes a plain
 * waypoint copied from a neighbour. SettleAirfieldWaypoints applies this to a whole route and
 * records every waypoint it changed, and AirfieldSettleText turns those records into one line of
 * text.
 */
#include "airfieldwaypoints.h"

#include <cmath>

#include "route.h"
#include "worldobjects.h"

namespace {
// The altitude a former take-off or landing gets when no neighbour can lend its settings.
constexpr int32_t CruiseAltitude = 10000;

std::string ActionWord(int32_t action) {
    // Any action other than a take-off is worded as a landing.
    return action == PwTakeoff ? "take-off" : "landing";
}
} // namespace

bool AwayFromAirfield(const TFlightWaypoint& waypoint) {
    if (!IsAirfieldAction(waypoint.Action)) return false;
    if (waypoint.Place < 0 || waypoint.Place >= AirfieldCount) return true;
    // Exact comparison: any offset from the airfield's point counts as away.
    return TMapPoint{waypoint.X, waypoint.Y} != PlacePoint(Airfields[waypoint.Place]);
}

int NearestOwnAirfield(const TWorldRec& world, int nation, double x, double y, double reach) {
    int nearest = -1;
    double best = 0;
    for (int i = 0; i < AirfieldCount; ++i) {
        const TMapPoint at = PlacePoint(Airfields[i]);
        if (!SameSide(world, nation, NationAt(at.X, at.Y))) continue;
        const double d = std::hypot(at.X - x, at.Y - y);
        // Distances over reach are skipped, and a tie keeps the airfield found first, the one with
        // the lower index.
        if (d > reach || (nearest >= 0 && d >= best)) continue;
        nearest = i;
        best = d;
    }
    return nearest;
}

void PutOnAirfield(TFlightWaypoint& waypoint, int32_t action, int airfield) {
    // An out-of-range airfield leaves the waypoint untouched.
    if (airfield < 0 || airfield >= AirfieldCount) return;
    const TMapPoint at = PlacePoint(Airfields[airfield]);
    waypoint.Action = action;
    waypoint.X = at.X;
    waypoint.Y = at.Y;
    waypoint.Altitude = 0;
    waypoint.Place = airfield;
}

void MakePlainWaypoint(TFlightRec& flight, int waypoint) {
    const int count = UsedSlots<MaxWaypoints>(flight.WaypointCount);
    if (waypoint < 0 || waypoint >= count) return;
    TFlightWaypoint& w = flight.Waypoints[waypoint];
    if (!IsAirfieldAction(w.Action)) return;
    // A take-off borrows from the next waypoint, a landing from the previous one, the waypoints
    // they lead to or come from.
    const int neighbour = w.Action == PwTakeoff ? waypoint + 1 : waypoint - 1;
    const bool usable = neighbour >= 0 && neighbour < count &&
                        !IsAirfieldAction(flight.Waypoints[neighbour].Action);
    const int32_t x = w.X, y = w.Y;
    if (usable) {
        // The whole neighbour is copied, action, altitude and speed alike, and then given back its
        // own position.
        w = flight.Waypoints[neighbour];
        w.X = x;
        w.Y = y;
        // A last waypoint starts no leg: its speed is the one the files give it.
        if (waypoint == count - 1) w.Speed = DefaultLegSpeed;
    } else {
        // Without a usable neighbour (none, or itself a take-off or landing) it becomes a pass at
        // cruise altitude.
        w.Action = PwPass;
        w.Altitude = CruiseAltitude;
    }
    w.Place = 0;
}

std::vector<TAirfieldSettle> SettleAirfieldWaypoints(const TWorldRec& world, int nation,
                                                     TFlightRec& flight, double reach) {
    std::vector<TAirfieldSettle> settled;
    for (int i = 0; i < UsedSlots<MaxWaypoints>(flight.WaypointCount); ++i) {
        TFlightWaypoint& w = flight.Waypoints[i];
        // A take-off or landing already on its airfield, and any other waypoint, is left as it is
        // and not recorded.
        if (!AwayFromAirfield(w)) continue;
        TAirfieldSettle s;
        s.Waypoint = i;
        s.Action = w.Action;
        s.Airfield = NearestOwnAirfield(world, nation, w.X, w.Y, reach);
        if (s.Airfield >= 0)
            PutOnAirfield(w, w.Action, s.Airfield);
        else
            MakePlainWaypoint(flight, i);
        settled.push_back(s);
    }
    return settled;
}

std::string AirfieldSettleText(const std::vector<TAirfieldSettle>& settled) {
    // One change reads as a sentence about that waypoint; an empty list falls through and gives
    // empty text.
    if (settled.size() == 1) {
        const TAirfieldSettle& s = settled.front();
        return ActionWord(s.Action) + (s.Airfield >= 0
                                           ? " now at " + std::string(AirfieldName(s.Airfield))
                                           : " now a plain waypoint");
    }
    int airfields = 0, plain = 0;
    for (const TAirfieldSettle& s : settled) (s.Airfield >= 0 ? airfields : plain) += 1;
    std::string text;
    if (airfields > 0)
        text = std::to_string(airfields) + " take-off" + (airfields == 1 ? "" : "s") +
               " or landing" + (airfields == 1 ? "" : "s") + " at other airfields";
    // E.g. two moved and one made plain gives "2 take-offs or landings at other airfields, 1 now a
    // plain waypoint".
    if (plain > 0)
        text += (text.empty() ? std::to_string(plain) + " take-off" + (plain == 1 ? "" : "s") +
                                    " or landing" + (plain == 1 ? "" : "s")
                              : std::string(", ") + std::to_string(plain)) +
                (plain == 1 ? " now a plain waypoint" : " now plain waypoints");
    return text;
}
