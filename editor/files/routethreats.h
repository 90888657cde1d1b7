#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/route.h"
#include "document/threats.h"

// Where flights fly through the engagement rings of the groups and sites of the other side,
// using where each group is at the time the flight flies the leg.

// One stretch of a leg inside one ring.
struct TThreatCrossing {
    int Mission = -1; // the flight's plane mission row and slot
    int Slot = -1;
    int Leg = 0;      // from waypoint Leg to Leg + 1, both 0-based
    size_t Ring = 0;  // into the rings the crossings were computed from
    double Entry = 0; // clock, seconds after midnight
    double Exit = 0;
    bool Attacks = false; // the flight's target is the ring's group or site
};

// The fractions [From, To] of a stretch during which a point moving evenly from `from` to `to`
// is closer than radius to a point moving evenly from c0 to c1 in the same time; nothing when
// it never is. The check solves the same equation in clock time.
struct TInsideSpan {
    double From = 0;
    double To = 0;
};
std::optional<TInsideSpan> InsideSpan(TMapPointF from, TMapPointF to, TMapPointF c0, TMapPointF c1,
                                      double radius);

// The clocks (seconds after midnight) at which the flight starts each leg and reaches each
// waypoint, as the save times them: Start[k] and End[k] belong to the leg from waypoint k.
struct TLegTimes {
    std::vector<double> Start;
    std::vector<double> End;
};
TLegTimes FlightLegTimes(const TFlightRec& flight, int32_t worldTime);

// Whether the ring is of a side hostile to the nation: enemy against ally, either way.
bool HostileTo(const TWorldRec& world, const TThreatRing& ring, int nation);

// Whether the flight's targets name the ring's group (or a unit of it) or a static object of
// the ring's site.
bool FlightAttacks(const Document& doc, const TFlightRec& flight, const TThreatRing& ring);

// Every crossing of every flight through the rings hostile to it, by flight, leg and entry.
std::vector<TThreatCrossing> ThreatCrossings(const Document& doc,
                                             const std::vector<TThreatRing>& rings);

// "flight EAGLE, leg 2 to 3, is inside the SA 6 ring of group 'Column Waiting' (France) for
// 1 min 40 s from 08:31:10", with what the attack case adds.
std::string CrossingText(const Document& doc, const std::vector<TThreatRing>& rings,
                         const TThreatCrossing& crossing);

// "1 min 40 s", "40 s", "2 min".
std::string SpanText(int seconds);
