#pragma once

#include <cstdint>

#include "context.h"

// Routes of five slots (takeoff, three en-route points, landing) and the
// targets attack flights take on the way. Slots 1 and 5 hold the takeoff and
// landing airfields' points when a route is built.

// Fills slots 1 to 5 of flight c in order, choosing its target at slot 3.
void BuildRoute(TGenContext& ctx, int32_t c);

// An escort flies the route of the flight it escorts, 500 feet above it.
void CopyEscortRoute(TGenContext& ctx, int32_t c);

// A wild weasel takes slot d, the takeoff airfield and the number of route
// points of the flight it protects (and at slot 3 that flight's target name).
void CopyFromProtected(TGenContext& ctx, int32_t c, int32_t d);

// The flight a wild weasel of flight c's camp protects, 0 for none.
int32_t ProtectedFlight(const TGenContext& ctx, int32_t c);
