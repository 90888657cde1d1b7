/*
 * Tests building a new mission step by step. BeginNewMission appends an empty row and returns the
 * state the other calls take. NewMissionKind, Nation, Role, Plane and Pilots edit the mission or
 * the flight at s.Slot, and NewMissionView builds what the dialog shows. CreateNewMission assigns
 * ids, fuel and the first waypoint, and CancelNewMission removes the row. The last test builds the
 * mission in a scratch document, and CommitNewMission appends it to the real one.
 */
#include <gtest/gtest.h>

#include "dlg_flightdoc.h"

namespace {

// Hidden slots become "<hidden>", so one comparison checks both what each slot shows and whether
// it is shown.
std::vector<std::string> Captions(const TNewMissionView& v) {
    std::vector<std::string> out;
    for (const TSlotView& s : v.Flights) out.push_back(s.Visible ? s.Caption : "<hidden>");
    return out;
}

TEST(NewMission, CreateWithoutFlightsChangesNothingAndCancelRemovesTheRow) {
    Document doc = WorldDocument(0);
    AddMission(doc, {{"AIR_INTERCEPT", "F16", 2}});
    const TWorldRec before = *doc.World.Current;

    const TNewMissionState s = BeginNewMission(doc);
    // The row exists from the start, before anything is chosen.
    EXPECT_EQ(doc.PMission.Table.Count(), 2);
    EXPECT_EQ(Captions(NewMissionView(doc, s)),
              (std::vector<std::string>{"   New", "<hidden>", "<hidden>", "<hidden>"}));
    EXPECT_FALSE(CreateNewMission(doc, s, {}));
    // A second failed create still changes nothing.
    EXPECT_FALSE(CreateNewMission(doc, s, {}));
    CancelNewMission(doc, s);
    EXPECT_EQ(doc.PMission.Table.Count(), 1);
    // No mission order or flight id is used up by the failed creates and the cancel.
    EXPECT_EQ(doc.World.Current->LastMissionOrder, before.LastMissionOrder);
    EXPECT_EQ(doc.World.Current->LastFlightId, before.LastFlightId);
}

TEST(NewMission, PanelsShowFlightsAndTheNewSlotUntilFour) {
    Document doc = WorldDocument(0);
    TNewMissionState s = BeginNewMission(doc);
    NewMissionKind(doc, s, Pos(MISSION, "CAS"));
    const std::vector<std::vector<std::string>> expected = {
        {"   1 F22 / AIR_INTERCEPT", "   New", "<hidden>", "<hidden>"},
        {"   1 F22 / AIR_INTERCEPT", "   1 F22 / AIR_INTERCEPT", "   New", "<hidden>"},
        {"   1 F22 / AIR_INTERCEPT", "   1 F22 / AIR_INTERCEPT", "   1 F22 / AIR_INTERCEPT",
         "   New"},
        {"   1 F22 / AIR_INTERCEPT", "   1 F22 / AIR_INTERCEPT", "   1 F22 / AIR_INTERCEPT",
         "   1 F22 / AIR_INTERCEPT"},
    };
    for (int slot = 0; slot < 4; ++slot) {
        s.Slot = slot;
        // Setting a role on the new-flight slot adds a flight there. Each pass therefore grows the
        // mission by one and moves the New slot along until all four slots hold flights.
        NewMissionRole(doc, s, Pos(FLIGHT, "AIR_INTERCEPT"));
        const TNewMissionView v = NewMissionView(doc, s);
        EXPECT_EQ(Captions(v), expected[slot]) << slot;
        EXPECT_EQ(v.Marker, slot);
    }
}

TEST(NewMission, CreateGivesIdsFuelAndTheFirstWaypoint) {
    struct Case {
        TNewMissionPlace Place;
        int32_t X, Y;
    };
    // Worked cases: (120, 80) gives 120 × 2048 and 80 × 2048. With x = 0 the view centre is used:
    // 50.75 × 2048 = 103936 and 60.5 × 2048 = 123904. At zoom 1 both come to 409600, which is 200
    // × 2048.
    const std::vector<Case> cases = {
        {{120, 80, 50, 60, 4}, 120 * 2048, 80 * 2048},
        {{0, 80, 50.75, 60.5, 4}, 103936, 123904}, // x = 0: the view centre, truncated
        {{-1, -1, 50, 60, 1}, 409600, 409600},     // zoom 1: the map centre
    };
    for (const Case& c : cases) {
        Document doc = WorldDocument(0);
        // Aircraft ids must continue after 10: the three pilots of the first flight take 11 to 13,
        // and the escort's single aircraft takes 14.
        doc.World.Current->LastAircraftId = 10;
        TNewMissionState s = BeginNewMission(doc);
        NewMissionRole(doc, s, Pos(FLIGHT, "AIR_INTERCEPT"));
        NewMissionPilots(doc, s, 3);
        s.Slot = 1;
        NewMissionRole(doc, s, Pos(FLIGHT, "ESCORT"));
        ASSERT_TRUE(CreateNewMission(doc, s, c.Place));
        const TPMissionRec& m = *doc.PMission.Table.Row(s.Row);
        EXPECT_EQ(m.Order, 1);
        // The campaign fields of the mission and of each flight start out as NotSet.
        EXPECT_EQ(m.CampData[0], NotSet);
        const std::vector<int> flightIds = {m.Flights[0].FlightId, m.Flights[1].FlightId};
        EXPECT_EQ(flightIds, (std::vector<int>{1, 2}));
        std::vector<int> aircraftIds;
        for (const TFlightRec& f : {m.Flights[0], m.Flights[1]}) {
            for (int a = 0; a < f.AircraftCount; ++a) {
                aircraftIds.push_back(f.Aircraft[a].AircraftId);
                EXPECT_EQ(f.Aircraft[a].Target.Kind, Pos(ATTACK, "NO_TARGET"));
            }
            EXPECT_EQ(f.Fuel, 100);
            EXPECT_EQ(f.TargetGroup, -1);
            EXPECT_EQ(f.HomeBase[0], NotSet);
            EXPECT_EQ(f.CampPos[0], NotSet);
            EXPECT_TRUE(f.Selected);
            // Each flight starts with exactly one waypoint, and both flights start at the same
            // point.
            ASSERT_EQ(f.WaypointCount, 1);
            const TFlightWaypoint& w = f.Waypoints[0];
            EXPECT_EQ(w.X, c.X);
            EXPECT_EQ(w.Y, c.Y);
            EXPECT_EQ(w.Altitude, 10000);
            EXPECT_EQ(w.Speed, 400);
            EXPECT_EQ(w.Action, Pos(PWAYPOINT, "PASS"));
        }
        EXPECT_EQ(aircraftIds, (std::vector<int>{11, 12, 13, 14}));
    }
}

TEST(NewMission, NoFlightRemovesTheFlightAndLeavesTheNextOneAlone) {
    Document doc = WorldDocument(0);
    TNewMissionState s = BeginNewMission(doc);
    NewMissionRole(doc, s, Pos(FLIGHT, "AIR_INTERCEPT"));
    s.Slot = 1;
    NewMissionRole(doc, s, Pos(FLIGHT, "GROUND_KILL"));
    NewMissionPlane(doc, s, Pos(PLANE, "A10"));
    const TFlightRec second = doc.PMission.Current->Flights[1];
    // Choosing the role set the default loadout, and choosing the plane set the default callsign.
    EXPECT_EQ(second.Loadout, DefaultLoadout(Pos(FLIGHT, "GROUND_KILL")));
    EXPECT_EQ(second.Callsign, DefaultCallsign(Pos(PLANE, "A10")));

    s.Slot = 0;
    // Role 0 on slot 0 removes the first flight; the second moves up with its role, loadout and
    // plane.
    NewMissionRole(doc, s, 0);
    const TPMissionRec& m = *doc.PMission.Current;
    EXPECT_EQ(m.FlightCount, 1);
    EXPECT_EQ(m.Flights[0].FlightRole, second.FlightRole);
    EXPECT_EQ(m.Flights[0].Loadout, second.Loadout);
    EXPECT_EQ(m.Flights[0].Plane, second.Plane);

    NewMissionRole(doc, s, 0); // the only flight: the row stays, without flights
    EXPECT_EQ(doc.PMission.Current->FlightCount, 0);
    EXPECT_EQ(doc.PMission.Table.Count(), 1);
}

TEST(NewMission, ListsFollowTheMatricesAndKeepTheCurrentValue) {
    Document doc = WorldDocument(0);
    TNewMissionState s = BeginNewMission(doc);
    NewMissionKind(doc, s, Pos(MISSION, "CAP"));
    NewMissionNation(doc, s, Pos(NATION, "EGYPT"));
    NewMissionRole(doc, s, Pos(FLIGHT, "AIR_INTERCEPT"));
    NewMissionPlane(doc, s, Pos(PLANE, "F16"));
    TNewMissionView v = NewMissionView(doc, s);
    EXPECT_EQ(v.FlightRole.Items,
              (std::vector<std::string>{"No Flight", "Intercept Air", "Attack Air"}));
    for (size_t i = 0; i < v.Plane.Positions.size(); ++i) {
        const int plane = v.Plane.Positions[i];
        // Every plane offered must be allowed by all three matrices; only the flight's current
        // plane may break this, so that it stays shown.
        const bool allowed = IsAllowed(FlightPlaneMatrix, Pos(FLIGHT, "AIR_INTERCEPT"), plane) &&
                             IsAllowed(MissionPlaneMatrix, Pos(MISSION, "CAP"), plane) &&
                             IsAllowed(NationPlaneMatrix, Pos(NATION, "EGYPT"), plane);
        EXPECT_TRUE(allowed || plane == Pos(PLANE, "F16")) << v.Plane.Items[i];
    }
    EXPECT_EQ(v.Plane.Positions[v.Plane.Selected], Pos(PLANE, "F16"));
    // Callsigns follow the nation matrix alone, again keeping the current one.
    for (int callsign : v.Callsign.Positions)
        EXPECT_TRUE(IsAllowed(NationCallsignMatrix, Pos(NATION, "EGYPT"), callsign) ||
                    callsign == doc.PMission.Current->Flights[0].Callsign);

    // A role the new mission kind no longer offers stays shown and selected.
    NewMissionKind(doc, s, Pos(MISSION, "ELINT"));
    v = NewMissionView(doc, s);
    EXPECT_EQ(v.FlightRole.Items,
              (std::vector<std::string>{"No Flight", "Intercept Air", "Escort"}));
    EXPECT_EQ(v.FlightRole.Selected, 1);
}

} // namespace

namespace {

TEST(NewMission, BuiltInAScratchAndAppendedOnlyWhenCreated) {
    Document doc = WorldDocument(0);
    AddMission(doc, {{"AIR_INTERCEPT", "F16", 2}}); // order 1, flight 1, aircraft 1 and 2
    Document scratch;
    // Only the scratch changes until the commit.
    BeginScratch(scratch, doc);
    TNewMissionState s = BeginNewMission(scratch);
    NewMissionRole(scratch, s, Pos(FLIGHT, "AIR_KILL"));
    NewMissionPilots(scratch, s, 3);
    EXPECT_EQ(doc.PMission.Table.Count(), 1); // nothing half-made in the document
    ASSERT_TRUE(CreateNewMission(scratch, s, {}));
    // The commit renumbers against the document. After the existing ids 1 and 2, it gives order 2,
    // flight 2 and aircraft 3 to 5, and raises the world's counters to match.
    const int row = CommitNewMission(doc, scratch, s);
    ASSERT_EQ(row, 1);
    const TPMissionRec& m = *doc.PMission.Table.Row(row);
    EXPECT_EQ(m.Order, 2);
    EXPECT_EQ(m.Flights[0].FlightId, 2);
    EXPECT_EQ(m.Flights[0].Aircraft[2].AircraftId, 5);
    const TWorldRec& w = *doc.World.Current;
    EXPECT_EQ(std::vector<int>({w.LastMissionOrder, w.LastFlightId, w.LastAircraftId}),
              std::vector<int>({2, 2, 5}));
}

} // namespace
