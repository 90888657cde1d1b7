#pragma once

#include <string>
#include <vector>

#include "pmission.h"
#include "world.h"

// The files name a take-off or landing waypoint by its airfield and put it back onto that
// airfield on reading: such a waypoint may stand nowhere else, or the next save would move it.

inline bool IsAirfieldAction(int32_t action) {
    return action == PwTakeoff || action == PwLand;
}

// A take-off or landing that does not stand on its airfield as the files would place it.
bool AwayFromAirfield(const TFlightWaypoint& waypoint);

// The airfield of the nation's side nearest to the point (map units), no farther than reach;
// -1 when there is none.
int NearestOwnAirfield(const TWorldRec& world, int nation, double x, double y, double reach);

// Puts the waypoint onto the airfield, as a take-off or landing there.
void PutOnAirfield(TFlightWaypoint& waypoint, int32_t action, int airfield);

// Makes a take-off or landing a plain waypoint where it stands: it takes over the values of
// its neighbour along the route (the next one for a take-off, the one before for a landing),
// or, when that is missing or itself a take-off or landing, becomes a cruise point.
void MakePlainWaypoint(TFlightRec& flight, int waypoint);

// What became of a take-off or landing that an edit had moved off its airfield.
struct TAirfieldSettle {
    int Waypoint = 0;
    int32_t Action = PwTakeoff; // as it was
    int Airfield = -1;          // the airfield it took; -1: it became a plain waypoint
};

// Every take-off and landing of the flight that stands away from its airfield takes the
// nearest airfield of the nation's side within reach (map units), or else becomes a plain
// waypoint where it stands. Returns what changed, in route order.
std::vector<TAirfieldSettle> SettleAirfieldWaypoints(const TWorldRec& world, int nation,
                                                     TFlightRec& flight, double reach);

// The status bar's words for it: "take-off now at Asmara", "landing now a plain waypoint",
// "2 take-offs or landings at other airfields, 1 now a plain waypoint"; empty for nothing.
std::string AirfieldSettleText(const std::vector<TAirfieldSettle>& settled);
