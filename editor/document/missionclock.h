#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document.h"

// The mission's clock: when each flight reaches its waypoints, where flights and ground groups
// are at a clock time (seconds after midnight), and the clock span that the mission covers.
// Flights are timed by the rule the save writes their waypoint times with, so the map, the
// dialogs and the files agree to the second.

// Truncation toward zero that cannot overflow for any leg the files can hold.
int32_t TruncateClock(double t);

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

// The clock (seconds after midnight) at which a flight arrives arrival
// seconds after the world's start, as the save writes it.
int32_t ArrivalClock(int32_t worldTime, float arrival);

// Each waypoint's arrival clock, as the save writes it; the flight itself is not changed.
std::vector<int32_t> FlightArrivals(const TFlightRec& flight, int32_t worldTime);

enum class TClockPhase {
    Waiting, // before its first time: at its first waypoint
    Moving,  // on the leg that starts at Leg
    Arrived, // after its last time: at its last waypoint
};

struct TClockPlace {
    double X = 0; // map units
    double Y = 0;
    int Leg = 0; // the waypoint last reached (the leg's start while moving)
    TClockPhase Phase = TClockPhase::Waiting;
};

// Where the flight is at clock: on its route, at the even pace between the arrival clocks of
// the waypoints on either side.
TClockPlace FlightPlaceAt(const TFlightRec& flight, int32_t worldTime, double clock);

// Where the group is at clock. Only its waypoints' clock times move it: between two timed
// waypoints it goes along the waypoints between them at an even pace; before its first time it
// stands at that first timed waypoint, after its last at the last timed one. A group without
// times stays at its first waypoint.
TClockPlace GroupPlaceAt(const TGroupRec& group, double clock);

struct TClockSpan {
    int32_t Start = 0; // the earliest start of a flight or time of a group
    int32_t End = 0;   // the latest arrival
};

// From the earliest start to the latest arrival of every flight and every timed group
// waypoint; the world's start time alone when nothing of the mission is timed.
TClockSpan MissionClockSpan(const Document& document);

// The waypoint where the flight acts on its target: the first whose action strikes, attacks,
// intercepts, escorts over the target or drops supplies; -1 when it has none.
int TargetWaypoint(const TFlightRec& flight);

// "Arrive at": the take-off delay that brings the flight to waypoint at clock, with its
// speeds as they are.
struct TArrivalShift {
    bool Ok = false;
    int32_t Delay = 0;    // the new take-off delay (waypoint 0's Eta) when Ok
    int32_t Earliest = 0; // the arrival clocks that a possible start gives
    int32_t Latest = 0;
    std::string Message; // why not, naming Earliest and Latest, when not Ok
};

// The flight's start is the mission's start plus its take-off delay: it may fall from
// 00:00:00 to 23:59:59, no earlier than the mission's start and no later than the files'
// longest delay after it. A flight that starts in the air starts with the mission and cannot
// shift. name is how the message names the flight.
TArrivalShift ShiftFlightArrival(const TFlightRec& flight, int32_t worldTime, int waypoint,
                                 int32_t clock, const std::string& name);
