/*
 * Exercises the mission document's world, plane-mission and ground-mission tables with
 * table-driven GoogleTest cases. Each case builds its own records through the helpers in the
 * anonymous namespace. Those helpers write through each table's Current pointer right after the
 * New call, so they rely on New making the added row current. Most cases compare a record before
 * and after a single edit call. Where an edit must be refused they compare with memcmp, so even
 * unused slots must stay byte-for-byte the same.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"

namespace {

// A plane mission with one flight whose route has the given altitudes; waypoint i lies at
// (1000 * (i + 1), 2000 * (i + 1)) and has speed 300 + i.
int AddFlightMission(TPMission& pm, const std::vector<int32_t>& altitudes, int flights = 1) {
    // The record is filled through pm.Current rather than through the returned index, so the
    // helper depends on NewPlaneMission making the added row current.
    const int index = pm.NewPlaneMission();
    TPMissionRec& m = *pm.Current;
    // Every flight gets the same route, and FlightId counts from 1, so a mission with four flights
    // has ids 1 to 4, as the DeleteFlight cases expect.
    m.FlightCount = flights;
    for (int f = 0; f < flights; ++f) {
        TFlightRec& flight = m.Flights[f];
        flight.FlightId = f + 1;
        flight.WaypointCount = static_cast<int32_t>(altitudes.size());
        for (size_t i = 0; i < altitudes.size(); ++i) {
            TFlightWaypoint& w = flight.Waypoints[i];
            // Odd-numbered waypoints get a true pass condition. For altitudes {0, 1000, 2000}, the
            // speeds are 300, 301 and 302, and only waypoint 1 passes, so the tests can tell
            // shifted waypoints apart.
            w = {PwPass,
                 1000 * int32_t(i + 1),
                 2000 * int32_t(i + 1),
                 altitudes[i],
                 7,
                 300 + int32_t(i),
                 60,
                 i % 2 == 1};
        }
    }
    return index;
}

// A ground mission of groups with the given unit counts, each with two waypoints.
int AddGroundMission(TGMission& gm, const std::vector<int>& unitCounts) {
    const int index = gm.NewGroundMission();
    TGMissionRec& m = *gm.Current;
    m.GroupCount = static_cast<int32_t>(unitCounts.size());
    // Group ids run on from 4000 and unit ids encode the group index, so unit 2 of group 1 is 5000
    // + 100 + 2 = 5102; the DeleteUnit expectations are read off this scheme.
    int32_t id = 4000;
    for (size_t g = 0; g < unitCounts.size(); ++g) {
        TGroupRec& group = m.Groups[g];
        group.GroupId = id++;
        group.WaypointCount = 2;
        group.Waypoints[0] = {100, 200, 0, NotSet};
        group.Waypoints[1] = {300, 400, 3, 3600};
        group.UnitCount = unitCounts[g];
        for (int u = 0; u < unitCounts[g]; ++u) group.Units[u].UnitId = 5000 + 100 * int(g) + u;
    }
    return index;
}

// Only waypoints below WaypointCount are collected, so stale values in slots past the route never
// enter the comparisons.
std::vector<int32_t> Altitudes(const TFlightRec& f) {
    std::vector<int32_t> out;
    for (int i = 0; i < f.WaypointCount; ++i) out.push_back(f.Waypoints[i].Altitude);
    return out;
}

} // namespace

TEST(World, ResetGivesDocumentDefaultsAndFirstIds) {
    TWorld world(100);
    TWorldRec& w = *world.Current;
    // Dirty every field Reset must restore.
    SetText(w.Title, "Old");
    SetText(w.PdlFile, "a.pdl");
    w.Kind = 2;
    w.PlayerCount = 3;
    w.LandCondition = true;
    w.MissionScore = 9;
    w.Nations[7] = {3, 0};
    w.Failures[22].Percent = 50;
    w.LastMissionOrder = w.LastAircraftId = w.LastFlightId = 12;
    w.LastUnitId = w.LastGroupId = 4100;
    // Defined is set here so the test can show that Reset leaves it as it was instead of clearing
    // it with the record.
    world.Defined = true;

    // Reset takes the new time as its argument; afterwards the table must hold exactly one row,
    // with Current pointing at it.
    world.Reset(43200);
    ASSERT_EQ(world.Table.Count(), 1);
    ASSERT_EQ(world.Current, world.Table.Row(0));
    const TWorldRec& r = *world.Current;
    EXPECT_TRUE(world.Defined) << "Reset leaves Defined alone";
    EXPECT_EQ(r.Reserved, 103);
    EXPECT_EQ(GetText(r.Date), "12/04/1999");
    EXPECT_EQ(r.Time, 43200);
    for (auto* text : {&r.Title, &r.PdlFile, &r.MdlFile, &r.UdlFile, &r.KdlFile})
        EXPECT_EQ(GetText(*text), "");
    EXPECT_EQ(r.Kind, 0);
    EXPECT_EQ(r.PlayerCount, 0);
    EXPECT_FALSE(r.LandCondition);
    EXPECT_EQ(r.MissionScore, 0);
    // Every nation slot must come back with the same pair, not only slot 7, the one that was
    // dirtied.
    for (const TNationSide& n : r.Nations) {
        EXPECT_EQ(n.Coalition, -1);
        EXPECT_EQ(n.Side, 2);
    }
    for (const TFailureRec& f : r.Failures) EXPECT_EQ(f.Percent, 0);
    EXPECT_EQ(r.LastMissionOrder, 0);

    // Ids are taken as ++counter: flights and aircraft start at 1, ground ids at the boundary.
    TWorldRec& c = *world.Current;
    // The unit counter is expected to come back so that its first id is 4000, the same value
    // AddGroundMission gives its first group.
    EXPECT_EQ(++c.LastFlightId, 1);
    EXPECT_EQ(++c.LastAircraftId, 1);
    EXPECT_EQ(++c.LastGroupId, GroundIdBase);
    EXPECT_EQ(++c.LastUnitId, 4000);
}

TEST(Text, FixedFieldsKeepAtMost39Characters) {
    struct Case {
        std::string in;
        std::string out;
    };
    // A 39-character string is the longest kept whole. One more character is dropped, and 200 are
    // cut to 39, so Name always ends with a terminator at index 39.
    const std::string long39(39, 'x');
    const std::vector<Case> cases = {
        {"", ""},
        {"VORKA Mission", "VORKA Mission"},
        {long39, long39},
        {long39 + "y", long39},
        {std::string(200, 'z'), std::string(39, 'z')},
    };
    for (const Case& c : cases) {
        TPMissionRec m;
        std::memset(&m, 0x55, sizeof m); // no terminator from a zeroed record to rely on
        SetText(m.Name, c.in);
        EXPECT_EQ(GetText(m.Name), c.out) << c.in.size();
        EXPECT_EQ(m.Name[39], '\0');
        // Nation still holding the fill in all four bytes shows that SetText wrote nothing past
        // the terminator, even for the 200-character input.
        EXPECT_EQ(m.Nation, 0x55555555) << "the next field is untouched";
    }
}

TEST(PMission, NewMissionStartsEmptyWithOneAircraftPerFlight) {
    TPMission pm;
    AddFlightMission(pm, {0});
    // With one mission already present, the new row lands at index 1.
    const int index = pm.NewPlaneMission();
    EXPECT_EQ(index, 1);
    ASSERT_EQ(pm.Current, pm.Table.Row(1));
    EXPECT_EQ(pm.Current->FlightCount, 0);
    // Each flight slot, used or not, starts with one aircraft even though FlightCount is 0.
    for (const TFlightRec& f : pm.Current->Flights) EXPECT_EQ(f.AircraftCount, 1);
    EXPECT_TRUE(pm.SelectPlaneMission(0));
    EXPECT_EQ(pm.Current, pm.Table.Row(0));
    // Index 2 is past both rows, so the select fails and Current stays on row 0 from the previous
    // successful select.
    EXPECT_FALSE(pm.SelectPlaneMission(2));
    EXPECT_EQ(pm.Current, pm.Table.Row(0));
}

TEST(PMission, InsertFlightWaypoint) {
    struct Case {
        const char* name;
        std::vector<int32_t> before;
        int position;
        std::vector<int32_t> after; // empty: unchanged
    };
    // With every slot in use there is no room to insert, so both an inner position and the append
    // position are refused.
    const std::vector<int32_t> full(MaxWaypoints, 5000);
    // A new altitude is the mean of its neighbours truncated toward zero: (1000 + 3001) / 2 gives
    // 2000, and (-101 + 0) / 2 gives -50 rather than -51. Appending, or inserting after a lone
    // waypoint, repeats the last altitude instead. Position 0 is always refused.
    const std::vector<Case> cases = {
        {"midpoint", {0, 1000, 3001}, 2, {0, 1000, 2000, 3001}},
        {"odd negative sum truncates", {0, -101, 0}, 2, {0, -101, -50, 0}},
        {"append repeats last", {0, 1000, 3001}, 3, {0, 1000, 3001, 3001}},
        {"after take-off", {0, 8000}, 1, {0, 4000, 8000}},
        {"one waypoint appends", {6000}, 1, {6000, 6000}},
        {"position 0", {0, 1000}, 0, {}},
        {"negative position", {0, 1000}, -1, {}},
        {"beyond the end", {0, 1000}, 3, {}},
        {"full route", full, 5, {}},
        {"full route append", full, MaxWaypoints, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPMission pm;
        AddFlightMission(pm, c.before);
        // What a longer route left in the slot after the end.
        if (c.before.size() < MaxWaypoints)
            pm.Current->Flights[0].Waypoints[c.before.size()] = {PwLand, 9, 9, 9, 9, 777, 9, true};
        // The copy taken before the call is the byte-for-byte reference for refused inserts and
        // the source of each shifted waypoint.
        const TFlightRec before = pm.Current->Flights[0];
        // The coordinates are truncated toward zero, so 1500.9 and -20.7 are stored as 1500 and
        // -20 in every accepted case.
        pm.InsertFlightWaypoint(0, 0, 1500.9, -20.7, c.position);
        const TFlightRec& f = pm.Table.Row(0)->Flights[0];
        if (c.after.empty()) {
            EXPECT_EQ(std::memcmp(&f, &before, sizeof f), 0);
            continue;
        }
        EXPECT_EQ(Altitudes(f), c.after);
        const TFlightWaypoint& w = f.Waypoints[c.position];
        EXPECT_EQ(w.Action, PwPass);
        EXPECT_EQ(w.X, 1500);
        EXPECT_EQ(w.Y, -20);
        EXPECT_EQ(w.Place, 0);
        EXPECT_EQ(w.Eta, 0);
        // Speed and pass condition come from the slot the new waypoint took over; a new last
        // waypoint has what the files would give it, whatever the unused slot held.
        const bool appended = c.position == before.WaypointCount;
        // For the midpoint case, the new waypoint at position 2 takes speed 302 from the old
        // waypoint 2, which itself moves to slot 3.
        EXPECT_EQ(w.Speed, appended ? DefaultLegSpeed : before.Waypoints[c.position].Speed);
        EXPECT_EQ(w.PassCondition, !appended && before.Waypoints[c.position].PassCondition);
        // Each waypoint from the insert position on must reappear one slot later unchanged,
        // showing the route is shifted rather than rebuilt.
        for (int i = c.position; i < before.WaypointCount; ++i)
            EXPECT_EQ(std::memcmp(&f.Waypoints[i + 1], &before.Waypoints[i], sizeof w), 0) << i;
    }
}

TEST(PMission, DeleteFlightWaypoint) {
    struct Case {
        const char* name;
        int position;
        std::vector<int32_t> after;
    };
    const std::vector<int32_t> route = {0, 1000, 2000, 3000};
    // Position 0 and positions outside the route leave the route as it was, so the first waypoint
    // can never be deleted.
    const std::vector<Case> cases = {
        {"middle", 1, {0, 2000, 3000}}, {"last", 3, {0, 1000, 2000}}, {"first is kept", 0, route},
        {"beyond the end", 4, route},   {"negative", -2, route},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPMission pm;
        AddFlightMission(pm, route);
        pm.DeleteFlightWaypoint(0, 0, c.position);
        const TFlightRec& f = pm.Current->Flights[0];
        EXPECT_EQ(Altitudes(f), c.after);
        if (c.after.size() < route.size()) {
            // Deleting waypoint 1 pulls old waypoint 2, speed 302, into slot 1; deleting any later
            // waypoint leaves slot 1 at 301.
            EXPECT_EQ(f.Waypoints[1].Speed, c.position == 1 ? 302 : 301);
            // The new last waypoint starts no leg: it has the files' speed for it.
            EXPECT_EQ(f.Waypoints[2].Speed, c.position == 3 ? DefaultLegSpeed : 303);
        }
    }
    // A full route gives up its last slot too.
    TPMission pm;
    // With every altitude 100, only the 2600 marker in the last slot shows where the old last
    // waypoint went. After deleting position 1 it must sit at slot 25, with the count down to 26.
    AddFlightMission(pm, std::vector<int32_t>(MaxWaypoints, 100));
    pm.Current->Flights[0].Waypoints[26].Altitude = 2600;
    pm.DeleteFlightWaypoint(0, 0, 1);
    EXPECT_EQ(pm.Current->Flights[0].WaypointCount, 26);
    EXPECT_EQ(pm.Current->Flights[0].Waypoints[25].Altitude, 2600);
}

// A whole-route move adds the dragged waypoint's offset to each waypoint and truncates the sum,
// not the offset. In the second case the offset (-0.5, 0.5) turns (-10, -10) into (-10.5, -9.5)
// and then into (-10, -9). Truncating the offset first would have moved nothing.
TEST(PMission, MoveFlightWaypointTruncatesAfterAdding) {
    struct Case {
        const char* name;
        bool whole;
        int waypoint;
        double x, y;
        std::vector<std::pair<int32_t, int32_t>> after;
    };
    // Route (1000, 1000), (2000, 3000), (-10, -10).
    const std::vector<Case> cases = {
        {"whole route", true, 0, 1500.7, 900.2, {{1500, 900}, {2500, 2900}, {490, -109}}},
        {"whole route toward zero", true, 0, 999.5, 1000.5, {{999, 1000}, {1999, 3000}, {-10, -9}}},
        {"whole route by a later waypoint",
         true,
         1,
         2000.5,
         2999.5,
         {{1000, 999}, {2000, 2999}, {-9, -10}}},
        {"single", false, 1, 7.9, -7.9, {{1000, 1000}, {7, -7}, {-10, -10}}},
        {"single beyond the route", false, 3, 5, 5, {{1000, 1000}, {2000, 3000}, {-10, -10}}},
        {"whole route by a waypoint beyond it",
         true,
         3,
         5,
         5,
         {{1000, 1000}, {2000, 3000}, {-10, -10}}},
    };
    // In the first case the offset is (500.7, -99.8), so (-10, -10) becomes (490.7, -109.8) and is
    // stored as (490, -109).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPMission pm;
        AddFlightMission(pm, {0, 0, 0});
        TFlightRec& f = pm.Current->Flights[0];
        f.Waypoints[0].X = f.Waypoints[0].Y = 1000;
        f.Waypoints[1].X = 2000;
        f.Waypoints[1].Y = 3000;
        f.Waypoints[2].X = f.Waypoints[2].Y = -10;
        f.Waypoints[3].X = 77; // an unused slot never moves
        // Waypoint index 3 is past the three-waypoint route, and the cases expect both single and
        // whole moves by it to change nothing.
        pm.MoveFlightWaypoint(0, 0, c.whole, c.x, c.y, c.waypoint);
        for (size_t i = 0; i < c.after.size(); ++i) {
            EXPECT_EQ(f.Waypoints[i].X, c.after[i].first) << i;
            EXPECT_EQ(f.Waypoints[i].Y, c.after[i].second) << i;
        }
        EXPECT_EQ(f.Waypoints[3].X, 77);
    }
}

TEST(PMission, SetFlightAltitudeSkipsTakeoffAndLanding) {
    struct Case {
        const char* name;
        bool all;
        int waypoint;
        std::vector<int32_t> after;
    };
    const std::vector<Case> cases = {
        {"all", true, 0, {0, 7700, 7700, 0}},
        {"one", false, 2, {0, 1000, 7700, 0}},
        {"take-off", false, 0, {0, 1000, 2000, 0}},
        {"landing", false, 3, {0, 1000, 2000, 0}},
        {"beyond the route", false, 4, {0, 1000, 2000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPMission pm;
        AddFlightMission(pm, {0, 1000, 2000, 0});
        TFlightRec& f = pm.Current->Flights[0];
        // The ends are given take-off and landing actions, and the cases expect SetFlightAltitude
        // to leave those waypoints alone even when named directly.
        f.Waypoints[0].Action = PwTakeoff;
        f.Waypoints[3].Action = PwLand;
        // Slot 4 lies past the route, and its 123 must survive even the all case.
        f.Waypoints[4].Altitude = 123;
        // The altitude comes from the table's NewAltitude field rather than an argument, so it has
        // to be set before the call.
        pm.NewAltitude = 7700;
        pm.SetFlightAltitude(0, 0, c.all, c.waypoint);
        EXPECT_EQ(Altitudes(f), c.after);
        EXPECT_EQ(f.Waypoints[4].Altitude, 123);
    }
}

TEST(PMission, DeleteFlight) {
    struct Case {
        const char* name;
        int flights;
        int flight;
        bool deleteWhenLast;
        int rows;                 // plane mission rows afterwards (of 3)
        std::vector<int32_t> ids; // flight ids of the middle mission afterwards
    };
    // Removing a flight closes the gap and keeps the remaining ids in order, so deleting flight 1
    // of {1, 2, 3, 4} leaves {1, 3, 4}. In these cases, deleteWhenLast matters only when the
    // removed flight was the mission's only one; then the whole row goes and rows 1 and 3 remain.
    const std::vector<Case> cases = {
        {"first of three", 3, 0, true, 3, {2, 3}},
        {"middle of four", 4, 1, false, 3, {1, 3, 4}},
        {"last of four", 4, 3, true, 3, {1, 2, 3}},
        {"only flight, row kept", 1, 0, false, 3, {}},
        {"only flight, row deleted", 1, 0, true, 2, {}},
        {"flight not in use", 2, 2, true, 3, {1, 2}},
        {"negative flight", 1, -1, true, 3, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPMission pm;
        AddFlightMission(pm, {0});
        pm.Current->Order = 1;
        AddFlightMission(pm, {0}, c.flights);
        pm.Current->Order = 2;
        AddFlightMission(pm, {0});
        pm.Current->Order = 3;
        pm.DeleteFlight(1, c.flight, c.deleteWhenLast);
        ASSERT_EQ(pm.Table.Count(), c.rows);
        if (c.rows == 2) {
            EXPECT_EQ(pm.Table.Row(0)->Order, 1);
            EXPECT_EQ(pm.Table.Row(1)->Order, 3);
            EXPECT_EQ(pm.Current, nullptr) << "Current must not point at the deleted row";
            continue;
        }
        const TPMissionRec& m = *pm.Table.Row(1);
        // When the middle row survives, Current must still point at it.
        EXPECT_EQ(pm.Current, &m);
        std::vector<int32_t> ids;
        for (int f = 0; f < m.FlightCount; ++f) ids.push_back(m.Flights[f].FlightId);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST(PMission, DeletingOrClearingTheCurrentRowClearsCurrent) {
    TPMission pm;
    AddFlightMission(pm, {0});
    AddFlightMission(pm, {0});
    pm.DeletePlaneMission(0);
    // Deleting row 0 while row 1 is current shifts that row down, and Current is expected to
    // follow it to index 0.
    EXPECT_EQ(pm.Current, pm.Table.Row(0)) << "another row's deletion keeps Current";
    pm.DeletePlaneMission(0);
    EXPECT_EQ(pm.Current, nullptr);
    AddFlightMission(pm, {0});
    pm.ClearPlaneMissions();
    EXPECT_EQ(pm.Table.Count(), 0);
    EXPECT_EQ(pm.Current, nullptr);

    TGMission gm;
    AddGroundMission(gm, {1});
    gm.DeleteGroundMission(0);
    EXPECT_EQ(gm.Current, nullptr);
    AddGroundMission(gm, {1});
    gm.ClearGroundMissions();
    EXPECT_EQ(gm.Current, nullptr);
}

TEST(GMission, InsertGroupWaypoint) {
    struct Case {
        const char* name;
        int count;
        int position;
        bool inserted;
        int32_t time; // Time the new waypoint keeps
    };
    const std::vector<Case> cases = {
        {"middle", 3, 1, true, 1001},
        {"append", 3, 3, true, 1003},
        {"position 0", 3, 0, false, 0},
        {"beyond the end", 3, 4, false, 0},
        {"full route", MaxGroupWaypoints, 5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGMission gm;
        AddGroundMission(gm, {1});
        TGroupRec& g = gm.Current->Groups[0];
        g.WaypointCount = c.count;
        // Every slot, used or not, is filled with X equal to its index and time 1000 + i. Refused
        // inserts can then be checked byte-for-byte, and a shifted waypoint can be found by its X.
        for (int i = 0; i < MaxGroupWaypoints; ++i) g.Waypoints[i] = {i, -i, 0, 1000 + i};
        const TGroupRec before = g;
        gm.InsertGroupWaypoint(0, 0, 10.9, 20.2, c.position);
        if (!c.inserted) {
            EXPECT_EQ(std::memcmp(&g, &before, sizeof g), 0);
            continue;
        }
        EXPECT_EQ(g.WaypointCount, c.count + 1);
        const TGroupWaypoint& w = g.Waypoints[c.position];
        EXPECT_EQ(w.Action, GwFollowRoute);
        EXPECT_EQ(w.X, 10);
        EXPECT_EQ(w.Y, 20);
        EXPECT_EQ(w.Time, c.time);
        // The old waypoint at the insert position had X equal to that position, so finding it one
        // slot later shows the shift.
        EXPECT_EQ(g.Waypoints[c.position + 1].X, c.position) << "later waypoints moved up";
    }
}

TEST(GMission, DeleteAndMoveGroupWaypoints) {
    TGMission gm;
    AddGroundMission(gm, {1});
    TGroupRec& g = gm.Current->Groups[0];
    // With two waypoints, positions 0, 2 and -1 are all refused, so the count stays 2.
    for (int position : {0, 2, -1}) {
        gm.DeleteGroupWaypoint(0, 0, position);
        EXPECT_EQ(g.WaypointCount, 2) << position;
    }
    // The offset (50.5, 49.5) is added before truncation: (100, 200) becomes (150, 249), and (300,
    // 400) becomes (350, 449).
    gm.MoveGroupWaypoint(0, 0, true, 150.5, 249.5, 0);
    EXPECT_EQ(g.Waypoints[0].X, 150);
    EXPECT_EQ(g.Waypoints[0].Y, 249);
    EXPECT_EQ(g.Waypoints[1].X, 350);
    EXPECT_EQ(g.Waypoints[1].Y, 449);
    // A single move changes only waypoint 1, which the check on waypoint 0 confirms.
    gm.MoveGroupWaypoint(0, 0, false, -3.7, 8.2, 1);
    EXPECT_EQ(g.Waypoints[1].X, -3);
    EXPECT_EQ(g.Waypoints[1].Y, 8);
    EXPECT_EQ(g.Waypoints[0].X, 150);
    // Position 1 is in range and not the first waypoint, so this delete succeeds.
    gm.DeleteGroupWaypoint(0, 0, 1);
    EXPECT_EQ(g.WaypointCount, 1);
}

TEST(GMission, DeleteUnit) {
    struct Case {
        const char* name;
        std::vector<int> units; // unit counts of the middle mission's groups
        int group;
        int unit;
        bool deleteWhenLast;
        int rows;                      // ground mission rows afterwards (of 3)
        std::vector<int32_t> groupIds; // of the middle mission afterwards
        std::vector<int32_t> firstGroupUnits;
    };
    // Units are removed by closing the gap, so deleting unit 0 of three leaves 5001 and 5002. A
    // group that loses its only unit is removed even when deleteWhenLast is false, as the fourth
    // case shows. In these cases the flag only decides whether an emptied mission row is deleted.
    const std::vector<Case> cases = {
        {"first of three units", {3}, 0, 0, true, 3, {4000}, {5001, 5002}},
        {"last of twelve units",
         {12},
         0,
         11,
         true,
         3,
         {4000},
         {5000, 5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008, 5009, 5010}},
        {"only unit of group 1 of 3", {2, 1, 4}, 1, 0, true, 3, {4000, 4002}, {5000, 5001}},
        {"only unit of group 0 of 2", {1, 2}, 0, 0, false, 3, {4001}, {5100, 5101}},
        {"only unit of only group, row kept", {1}, 0, 0, false, 3, {}, {}},
        {"only unit of only group, row deleted", {1}, 0, 0, true, 2, {}, {}},
        {"unit not in use", {2}, 0, 2, true, 3, {4000}, {5000, 5001}},
        {"group not in use", {2}, 1, 0, true, 3, {4000}, {5000, 5001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGMission gm;
        AddGroundMission(gm, {1});
        gm.Current->Order = 1;
        AddGroundMission(gm, c.units);
        gm.Current->Order = 2;
        AddGroundMission(gm, {1});
        gm.Current->Order = 3;
        gm.DeleteUnit(1, c.group, c.deleteWhenLast, c.unit);
        ASSERT_EQ(gm.Table.Count(), c.rows);
        if (c.rows == 2) {
            EXPECT_EQ(gm.Table.Row(0)->Order, 1);
            EXPECT_EQ(gm.Table.Row(1)->Order, 3);
            EXPECT_EQ(gm.Current, nullptr);
            continue;
        }
        const TGMissionRec& m = *gm.Table.Row(1);
        std::vector<int32_t> ids;
        for (int g = 0; g < m.GroupCount; ++g) ids.push_back(m.Groups[g].GroupId);
        EXPECT_EQ(ids, c.groupIds);
        std::vector<int32_t> units;
        // A mission left with no groups yields an empty unit list, which the emptied cases expect.
        if (m.GroupCount > 0)
            for (int u = 0; u < m.Groups[0].UnitCount; ++u)
                units.push_back(m.Groups[0].Units[u].UnitId);
        EXPECT_EQ(units, c.firstGroupUnits);
    }
}

TEST(Document, CopiesAreIndependentAndKeepCurrentInTheirOwnTables) {
    Document doc(3600);
    AddFlightMission(doc.PMission, {0});
    AddFlightMission(doc.PMission, {0, 500});
    doc.PMission.SelectPlaneMission(1);
    AddGroundMission(doc.GMission, {1});
    AddGroundMission(doc.GMission, {2});
    doc.GMission.SelectGroundMission(0);
    doc.PMission.NewAltitude = 4200;

    // The copy's Current pointers must point at the same indexes in the copy's own tables. Edits
    // through them then must leave doc's records unchanged.
    Document copy = doc;
    ASSERT_EQ(copy.PMission.Current, copy.PMission.Table.Row(1));
    ASSERT_EQ(copy.GMission.Current, copy.GMission.Table.Row(0));
    ASSERT_EQ(copy.World.Current, copy.World.Table.Row(0));
    EXPECT_EQ(copy.PMission.NewAltitude, 4200);
    copy.World.Current->Time = 7;
    copy.PMission.Current->Flights[0].Waypoints[1].Altitude = 9;
    copy.GMission.Current->Groups[0].UnitCount = 5;
    EXPECT_EQ(doc.World.Current->Time, 3600);
    EXPECT_EQ(doc.PMission.Current->Flights[0].Waypoints[1].Altitude, 500);
    EXPECT_EQ(doc.GMission.Current->Groups[0].UnitCount, 1);

    // Assignment over a document that had its own rows, and a copy without a current row.
    Document other;
    // Clearing other's plane missions gives a source whose Current is null. The assignment must
    // carry that over rather than leave doc's Current pointing at its old rows.
    other.PMission.ClearPlaneMissions();
    doc = other;
    EXPECT_EQ(doc.PMission.Table.Count(), 0);
    EXPECT_EQ(doc.PMission.Current, nullptr);
    EXPECT_EQ(doc.World.Current, doc.World.Table.Row(0));
    // other was built without a time, so the world time it hands to doc is 0.
    EXPECT_EQ(doc.World.Current->Time, 0);
}

TEST(Document, ClearEmptiesMissionsAndResetsTheWorld) {
    Document doc(10);
    AddFlightMission(doc.PMission, {0});
    AddGroundMission(doc.GMission, {1});
    doc.World.Current->LastFlightId = 5;
    doc.World.Defined = true;
    // Like Reset, Clear takes the world's new time. The expectations show it also empties both
    // mission tables, nulls their Current pointers and zeroes LastFlightId.
    doc.Clear(20);
    EXPECT_EQ(doc.PMission.Table.Count(), 0);
    EXPECT_EQ(doc.GMission.Table.Count(), 0);
    EXPECT_EQ(doc.PMission.Current, nullptr);
    EXPECT_EQ(doc.GMission.Current, nullptr);
    EXPECT_EQ(doc.World.Current->Time, 20);
    EXPECT_EQ(doc.World.Current->LastFlightId, 0);
}
