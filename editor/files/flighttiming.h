#pragma once

#include <cstdint>

#include "document/pmission.h"

// Straight-line distance between two flight waypoints in map units, single
// precision; 1e9 when either coordinate difference reaches 1e9.
float LegDistance(const TFlightWaypoint& a, const TFlightWaypoint& b);

// Seconds after the start at which a flight reaches the end of a leg of that
// distance flown at speed (mph), having started it at startEta. A speed that
// is not positive counts as the default 400 mph, so no leg ever takes forever.
float LegArrival(float distance, int32_t speed, int32_t startEta);

// Recomputes the Etas of the flight's waypoints and stores them back:
// waypoint 0 keeps its take-off delay only when it is a take-off. clocks
// receives each waypoint's arrival as seconds after midnight.
void ComputeFlightEtas(TFlightRec& flight, int32_t worldTime, int32_t clocks[MaxWaypoints]);

// The leg speed (mph, 180 to 800) that makes a flight leaving at startEta
// reach the end of a leg of that distance at clock (seconds after midnight).
int32_t LegSpeedFromClock(float distance, int32_t clock, int32_t worldTime, int32_t startEta);

inline constexpr int32_t DefaultLegSpeed = 400;
