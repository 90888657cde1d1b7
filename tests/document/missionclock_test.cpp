/*
 * Tests the mission clock, in which times are seconds of the day. FlightArrivals turns a flight's
 * legs and start delay into one arrival time per waypoint. FlightPlaceAt and GroupPlaceAt use
 * those times to place a flight or ground group, with its leg and phase, at any clock value.
 * MissionClockSpan runs from the earliest start to the latest arrival over plane and ground
 * missions. ShiftFlightArrival finds the take-off delay that brings a flight to a chosen waypoint
 * at a chosen time, or explains which times are possible. Two helpers build a fixed flight and a
 * fixed ground column for all the cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/missionclock.h"

namespace {

// 8 * 3600 = 28800 s is 08:00:00, so the messages below print Eight + 3600 as 09:00:00.
constexpr int32_t Eight = 8 * 3600;
constexpr int32_t X0 = 100000;
constexpr int32_t Y0 = 200000;

// East 300 miles at 400 mph (2700 s), then east 120 miles at 480 mph (900 s).
TFlightRec StrikeFlight(int32_t firstAction = PwPass, int32_t delay = 0) {
    // At 2048 units per 3 miles, 2048 * 100 units are 300 miles, which take 2700 s at 400 mph. The
    // further 2048 * 40 units are 120 miles, which take 900 s at 480 mph.
    TFlightRec flight{};
    flight.WaypointCount = 3;
    // The first waypoint holds the start delay in the field that a shift later writes as Eta; the
    // action decides whether that delay counts.
    flight.Waypoints[0] = {firstAction, X0, Y0, 0, 0, 400, delay, false};
    flight.Waypoints[1] = {PwPass, X0 + 2048 * 100, Y0, 20000, 0, 480, 0, false};
    flight.Waypoints[2] = {PwPass, X0 + 2048 * 140, Y0, 20000, 0, 480, 0, false};
    return flight;
}

// Builds a group with one waypoint per given time, so no more than five times fit the coordinate
// arrays; NotSet leaves a waypoint untimed.
TGroupRec Column(const std::vector<int32_t>& times) {
    TGroupRec group{};
    group.WaypointCount = static_cast<int32_t>(times.size());
    // Legs of 3000 and then 1000 units eastward, then 1000 south.
    const int32_t xs[] = {50000, 53000, 56000, 57000, 57000};
    const int32_t ys[] = {60000, 60000, 60000, 60000, 61000};
    for (size_t i = 0; i < times.size(); ++i)
        group.Waypoints[i] = {xs[i], ys[i], GwFollowRoute, times[i]};
    return group;
}

TEST(MissionClock, ArrivalsFollowTheSavesTiming) {
    EXPECT_EQ(FlightArrivals(StrikeFlight(), Eight),
              (std::vector<int32_t>{Eight, Eight + 2700, Eight + 3600}));
    // A take-off keeps its delay; a start in the air drops it, as the save does.
    EXPECT_EQ(FlightArrivals(StrikeFlight(PwTakeoff, 600), Eight).back(), Eight + 4200);
    EXPECT_EQ(FlightArrivals(StrikeFlight(PwPass, 600), Eight).back(), Eight + 3600);
}

// Before the world time the flight waits at its first waypoint. At Eight + 900 it has flown 900 of
// 2700 s, a third of 2048 * 100 units. At Eight + 3150 it is 450 of 900 s into leg 1, halfway from
// 100 to 140, so at 120. From Eight + 3600 on it stays at the last waypoint with Leg 2.
TEST(MissionClock, FlightPlaceAlongItsLegs) {
    struct TCase {
        double Clock;
        double X;
        int Leg;
        TClockPhase Phase;
    };
    const std::vector<TCase> cases = {
        {Eight - 1000, X0, 0, TClockPhase::Waiting},
        {Eight, X0, 0, TClockPhase::Moving},
        {Eight + 900, X0 + 2048 * 100 / 3.0, 0, TClockPhase::Moving},
        {Eight + 2700 + 450, X0 + 2048 * 120, 1, TClockPhase::Moving},
        {Eight + 3600, X0 + 2048 * 140, 2, TClockPhase::Arrived},
        {Eight + 9000, X0 + 2048 * 140, 2, TClockPhase::Arrived},
    };
    const TFlightRec flight = StrikeFlight();
    for (const TCase& c : cases) {
        const TClockPlace place = FlightPlaceAt(flight, Eight, c.Clock);
        EXPECT_NEAR(place.X, c.X, 1e-6) << c.Clock;
        EXPECT_NEAR(place.Y, Y0, 1e-6) << c.Clock;
        EXPECT_EQ(place.Leg, c.Leg) << c.Clock;
        EXPECT_EQ(place.Phase, c.Phase) << c.Clock;
    }
}

TEST(MissionClock, GroupPlaceByItsTimes) {
    struct TCase {
        std::vector<int32_t> Times;
        double Clock;
        double X, Y;
        int Leg;
        TClockPhase Phase;
    };
    const std::vector<int32_t> partly = {NotSet, 30000, NotSet, 31000, NotSet};
    // In partly, waypoints 1 and 3 are timed 1000 s apart over 4000 units, 4 units a second. At
    // 30500 it is 2000 units on, at 55000. At 30875 it is 3500 units on, at 56500, past waypoint 2
    // at 56000, so Leg is 2. Before 30000 it waits at waypoint 1, not its first waypoint.
    const std::vector<TCase> cases = {
        // Without times it stays where it starts.
        {{NotSet, NotSet, NotSet}, 0, 50000, 60000, 0, TClockPhase::Waiting},
        {{NotSet, NotSet, NotSet}, 80000, 50000, 60000, 0, TClockPhase::Waiting},
        // Only the timed stretch moves it: waypoint 1 to 3, 4000 units in 1000 s.
        {partly, 29000, 53000, 60000, 1, TClockPhase::Waiting},
        {partly, 30500, 55000, 60000, 1, TClockPhase::Moving},
        {partly, 30875, 56500, 60000, 2, TClockPhase::Moving},
        {partly, 31000, 57000, 60000, 3, TClockPhase::Arrived},
        {partly, 40000, 57000, 60000, 3, TClockPhase::Arrived},
        // A time earlier than the one before does not send it back.
        {{30000, 29000, 31000}, 30000, 53000, 60000, 1, TClockPhase::Moving},
        {{30000, 29000, 31000}, 30500, 54500, 60000, 1, TClockPhase::Moving},
    };
    // For times 30000, 29000 and 31000, waypoint 1 counts as reached at 30000. Leg 1 then covers
    // 3000 units in 1000 s, so at 30500 the group is at 53000 + 1500 = 54500.
    for (const TCase& c : cases) {
        const TClockPlace place = GroupPlaceAt(Column(c.Times), c.Clock);
        EXPECT_NEAR(place.X, c.X, 1e-6) << c.Clock;
        EXPECT_NEAR(place.Y, c.Y, 1e-6) << c.Clock;
        EXPECT_EQ(place.Leg, c.Leg) << c.Clock;
        EXPECT_EQ(place.Phase, c.Phase) << c.Clock;
    }
}

// With no missions both ends equal the world time. Take-offs delayed 300 and 1200 s span Eight +
// 300 to Eight + 1200 + 3600. The timed ground group then widens this to Eight - 60 and Eight +
// 7200, while the untimed group adds nothing.
TEST(MissionClock, SpanFromEarliestStartToLatestArrival) {
    Document doc(Eight);
    EXPECT_EQ(MissionClockSpan(doc).Start, Eight);
    EXPECT_EQ(MissionClockSpan(doc).End, Eight);

    doc.PMission.NewPlaneMission();
    doc.PMission.Current->FlightCount = 2;
    doc.PMission.Current->Flights[0] = StrikeFlight(PwTakeoff, 300);
    doc.PMission.Current->Flights[1] = StrikeFlight(PwTakeoff, 1200);
    EXPECT_EQ(MissionClockSpan(doc).Start, Eight + 300);
    EXPECT_EQ(MissionClockSpan(doc).End, Eight + 4800);

    doc.GMission.NewGroundMission();
    doc.GMission.Current->GroupCount = 2;
    doc.GMission.Current->Groups[0] = Column({NotSet, NotSet});
    doc.GMission.Current->Groups[1] = Column({Eight - 60, NotSet, Eight + 7200});
    EXPECT_EQ(MissionClockSpan(doc).Start, Eight - 60);
    EXPECT_EQ(MissionClockSpan(doc).End, Eight + 7200);
}

// Every flight starts with a 120 s delay, so a shift replaces that delay rather than adding to it:
// waypoint 2 wanted at Eight + 4200 gives 4200 - 3600 = 600.
TEST(MissionClock, ArrivalShiftMovesTheStartOrNamesTheRange) {
    struct TCase {
        int32_t First;
        int32_t WorldTime;
        int Waypoint;
        int32_t Clock;
        bool Ok;
        int32_t Delay;
        std::string Message;
    };
    // Take-off must stay inside the day. From 72000 the largest delay is 14399 (86399 - 72000), so
    // waypoint 2 (index 1) is reachable up to 72000 + 2700 + 14399, which prints as 24:44:59.
    // Messages number waypoints from 1.
    const int32_t Twenty = 20 * 3600;
    const std::vector<TCase> cases = {
        {PwTakeoff, Eight, 2, Eight + 3600 + 600, true, 600, ""},
        {PwTakeoff, Eight, 1, Eight + 2700, true, 0, ""},
        {PwTakeoff, Eight, 0, Eight + MaxTakeoffDelay, true, MaxTakeoffDelay, ""},
        {PwTakeoff, Eight, 2, Eight + 3599, false, 0,
         "EAGLE can be at waypoint 3 from 09:00:00 to 21:00:00 only."},
        {PwTakeoff, Eight, 2, Eight + 3600 + MaxTakeoffDelay + 1, false, 0,
         "EAGLE can be at waypoint 3 from 09:00:00 to 21:00:00 only."},
        // The day ends before the files' longest delay does.
        {PwTakeoff, Twenty, 1, Twenty + 2700 + 14399, true, 14399, ""},
        {PwTakeoff, Twenty, 1, Twenty + 2700 + 14400, false, 0,
         "EAGLE can be at waypoint 2 from 20:45:00 to 24:44:59 only."},
        // A flight in the air when the mission starts has one arrival.
        {PwPass, Eight, 2, Eight + 3600, true, 0, ""},
        {PwPass, Eight, 2, Eight + 3660, false, 0,
         "EAGLE starts in the air at 08:00:00, so it can be at waypoint 3 at 09:00:00 only."},
        {PwTakeoff, Eight, 3, Eight, false, 0, "EAGLE has no waypoint 4."},
    };
    for (const TCase& c : cases) {
        const TFlightRec flight = StrikeFlight(c.First, 120);
        const TArrivalShift shift =
            ShiftFlightArrival(flight, c.WorldTime, c.Waypoint, c.Clock, "EAGLE");
        EXPECT_EQ(shift.Ok, c.Ok) << c.Clock;
        EXPECT_EQ(shift.Message, c.Message) << c.Clock;
        if (!c.Ok) continue;
        EXPECT_EQ(shift.Delay, c.Delay) << c.Clock;
        // The shift lands there, by the save's own timing.
        TFlightRec shifted = flight;
        // Writing the returned delay back as Eta and rerunning FlightArrivals checks that the
        // shift agrees with the arrival timing; speeds stay the same, so only the start moves.
        shifted.Waypoints[0].Eta = shift.Delay;
        EXPECT_EQ(FlightArrivals(shifted, c.WorldTime)[static_cast<size_t>(c.Waypoint)], c.Clock);
        EXPECT_EQ(shifted.Waypoints[1].Speed, flight.Waypoints[1].Speed);
    }
}

} // namespace
