/*
 * Exercises the waypoint property panel. TRoute builds a document with one flight and a pick
 * state, the Wp* handlers change the document and state, and WpPropRefresh turns both into a
 * TWpPropView whose fields are checked. Refresh is called after each change because the view is
 * recomputed from scratch, and some corrections, such as dropping a take-off delay, only happen
 * there. The cases cover panel captions, adding and deleting waypoints, the altitude and speed
 * bars, take-off delay limits, the completion tick box, times that must match the written mission
 * file, and the action list allowed by the role.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "dialogs/wppropview.h"
#include "dlg_flightdoc.h"
#include "files/writer.h"

namespace {

// A mission with one flight whose waypoints are given as (x, y, action key) in map units.
struct TRoute {
    Document Doc = WorldDocument(0);
    // Row index that AddMission returned for the new mission.
    int Row = 0;
    TWpPropState State;
    // Looks up the mission row and its first flight again on every call.
    TFlightRec& Flight() { return Doc.PMission.Table.Row(Row)->Flights[0]; }

    TRoute(std::vector<std::tuple<int, int, const char*>> points, const char* role = "AIR_KILL") {
        Row = AddMission(Doc, {{role, "F16", 2}});
        TFlightRec& f = Flight();
        // The flight keeps only as many waypoints as points were given.
        f.WaypointCount = static_cast<int>(points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            TFlightWaypoint& w = f.Waypoints[i];
            w.X = std::get<0>(points[i]);
            w.Y = std::get<1>(points[i]);
            // Action holds the position of the key in the PWAYPOINT table, not the key text.
            w.Action = Pos(PWAYPOINT, std::get<2>(points[i]));
            // Altitudes rise by 1000 per waypoint (10000, 11000, ...), so a test can tell which
            // waypoints a change reached.
            w.Altitude = 10000 + 1000 * static_cast<int>(i);
            // Every leg starts at 400, the speed the times test uses to get its 2700 s.
            w.Speed = 400;
        }
        // Picks flight 0 of the row. Index is left at its default, which the tests read as 0.
        State.Pick = PickOf(Row, 0);
    }
    TWpPropView Refresh() { return WpPropRefresh(Doc, State); }
};

TEST(WpProp, OneWaypointPanelsAndAddAboveTheFirst) {
    TRoute r({{300000, 400000, "PASS"}});
    r.Flight().Selected = false;
    TWpPropView v = r.Refresh();
    EXPECT_EQ(v.Panel1, " ");
    EXPECT_EQ(v.Panel2, " ");
    EXPECT_EQ(v.Panel4, " Add");
    // With a single waypoint, neither step moves the index.
    WpPrev(r.Doc, r.State);
    WpNext(r.Doc, r.State);
    EXPECT_EQ(r.State.Index, 0);

    EXPECT_TRUE(WpAddOrDelete(r.Doc, r.State, 200.0)); // 200 map pixels visible: 20 above
    ASSERT_EQ(r.Flight().WaypointCount, 2);
    EXPECT_EQ(r.Flight().Waypoints[1].X, 300000);
    // 20 pixels of 2048 units each: 400000 - 40960 = 359040.
    EXPECT_EQ(r.Flight().Waypoints[1].Y, 400000 - 20 * 2048);
    EXPECT_TRUE(r.Flight().Selected);
    EXPECT_EQ(r.State.Index, 1) << "the new waypoint is the current one";
    v = r.Refresh();
    EXPECT_EQ(v.Panel1, " Prev");
    EXPECT_EQ(v.Panel2, " Next");
    EXPECT_EQ(v.Panel4, " Delete");

    // Near the top edge the new waypoint stays on the map.
    TRoute top({{300000, 10000, "PASS"}});
    // 10000 - 40960 would be negative, so Y is clamped to 0.
    WpAddOrDelete(top.Doc, top.State, 200.0);
    EXPECT_EQ(top.Flight().Waypoints[1].Y, 0);
}

TEST(WpProp, DeletingWaypoints) {
    struct Case {
        int Index;
        int IndexAfter;
        int XAfter; // X of the waypoint the index names afterwards
    };
    // Deleting the last steps back to the new last; a middle one keeps the index; the first
    // is never deleted.
    const std::vector<Case> cases = {{3, 2, 3000}, {1, 1, 3000}, {0, 0, 1000}};
    for (const Case& c : cases) {
        TRoute r({{1000, 1, "PASS"}, {2000, 1, "PASS"}, {3000, 1, "PASS"}, {4000, 1, "PASS"}});
        r.State.Index = c.Index;
        WpAddOrDelete(r.Doc, r.State, 100);
        // At index 0 the call neither deletes nor adds, so the count stays 4.
        EXPECT_EQ(r.Flight().WaypointCount, c.Index == 0 ? 4 : 3) << c.Index;
        EXPECT_EQ(r.State.Index, c.IndexAfter) << c.Index;
        // WaypointNumber counts from 1.
        EXPECT_EQ(r.Refresh().WaypointNumber, c.IndexAfter + 1);
        EXPECT_EQ(r.Flight().Waypoints[r.State.Index].X, c.XAfter) << c.Index;
    }
}

TEST(WpProp, AltitudeAndSpeedBars) {
    TRoute r({{0, 1, "TAKEOFF"}, {2048, 1, "PASS"}, {4096, 1, "PASS"}, {6144, 1, "LAND"}});
    r.State.Index = 1;
    // The bar reads in hundreds of feet: 500 gives 50000, and 123 gives 12300.
    WpAltitudeChange(r.Doc, r.State, 500);
    EXPECT_EQ(r.Flight().Waypoints[1].Altitude, 50000);
    TWpPropView v = r.Refresh();
    EXPECT_EQ(v.Altitude, 500);
    EXPECT_EQ(v.AltLabel, "50000 Feet");
    EXPECT_TRUE(v.AltitudeEnabled);
    EXPECT_TRUE(v.AltAllVisible);
    EXPECT_EQ(v.TOW, "Waypoint Time");

    r.State.AltAll = true;
    WpAltitudeChange(r.Doc, r.State, 123);
    std::vector<int> altitudes;
    for (int i = 0; i < 4; ++i) altitudes.push_back(r.Flight().Waypoints[i].Altitude);
    // With All set, both PASS waypoints take 12300. The take-off and landing end at 0, not the
    // 10000 and 13000 that TRoute gave them.
    EXPECT_EQ(altitudes, (std::vector<int>{0, 12300, 12300, 0}));

    // Speed: the last waypoint starts no leg; "All" writes every leg, and the last waypoint
    // keeps the speed the files give it, as it does when asked alone.
    r.State.SpeedAll = true;
    WpSpeedChange(r.Doc, r.State, 650);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.Flight().Waypoints[i].Speed, 650) << i;
    // TRoute set 400 here, so the All change replaces it with DefaultLegSpeed.
    EXPECT_EQ(r.Flight().Waypoints[3].Speed, DefaultLegSpeed);
    r.State.Index = 3;
    r.State.SpeedAll = false;
    WpSpeedChange(r.Doc, r.State, 900);
    EXPECT_EQ(r.Flight().Waypoints[3].Speed, DefaultLegSpeed);
    v = r.Refresh();
    EXPECT_FALSE(v.SpeedEnabled);
    EXPECT_FALSE(v.SpeedAllVisible);
    // At the landing, the bar drops to its minimum and the label is empty instead of showing a
    // speed.
    EXPECT_EQ(v.Speed, SpeedBarMin);
    EXPECT_EQ(v.SpeedLabel, "");
    EXPECT_EQ(v.TOW, "Landing Time");
    EXPECT_FALSE(v.AltitudeEnabled);
    EXPECT_FALSE(v.AltAllVisible);
    r.State.Index = 0;
    v = r.Refresh();
    EXPECT_EQ(v.TOW, "Takeoff Time");
    // The take-off shows the speed of leg 0, which the All change set to 650.
    EXPECT_EQ(v.SpeedLabel, "650 MPH");
}

TEST(WpProp, TakeoffDelayNeverGoesBelowZero) {
    TRoute r({{0, 1, "TAKEOFF"}, {2048, 1, "PASS"}});
    // With world time 0, the shown time is the delay alone.
    r.Doc.World.Current->Time = 0;
    EXPECT_EQ(r.Refresh().WPTime, ""); // 0 seconds shows empty
    EXPECT_TRUE(r.Refresh().DelayVisible);
    // A step down at 0 stays at 0.
    WpTakeoffStep(r.Doc, r.State, 1, false);
    EXPECT_EQ(r.Flight().Waypoints[0].Eta, 0);
    WpTakeoffStep(r.Doc, r.State, 3600, true);
    WpTakeoffStep(r.Doc, r.State, 60, true);
    WpTakeoffStep(r.Doc, r.State, 1, false);
    // 3600 + 60 - 1 = 3659 s, shown as 01:00:59.
    EXPECT_EQ(r.Refresh().WPTime, "01:00:59");
    WpTakeoffStep(r.Doc, r.State, 3600, false);
    WpTakeoffStep(r.Doc, r.State, 3600, false);
    // 3659 - 3600 leaves 59, and the next step down stops at 0 instead of going negative.
    EXPECT_EQ(r.Flight().Waypoints[0].Eta, 0);

    // Away from TAKEOFF the delay goes on the next refresh.
    WpTakeoffStep(r.Doc, r.State, 60, true);
    WpActionChange(r.Doc, r.State, Pos(PWAYPOINT, "PASS"));
    const TWpPropView v = r.Refresh();
    // Refresh removed the 60 s delay because waypoint 0 is no longer a take-off.
    EXPECT_EQ(r.Flight().Waypoints[0].Eta, 0);
    EXPECT_FALSE(v.DelayVisible);
}

TEST(WpProp, MustBePassedEnabling) {
    struct Case {
        const char* LastAction;
        int Index;
        bool Enabled;
    };
    // The first waypoint never offers the box. When the route ends in LAND, no waypoint offers it.
    const std::vector<Case> cases = {
        {"PASS", 0, false}, {"PASS", 1, true},  {"PASS", 2, true},
        {"LAND", 1, false}, {"LAND", 2, false},
    };
    for (const Case& c : cases) {
        TRoute r({{0, 1, "PASS"}, {2048, 1, "PASS"}, {4096, 1, c.LastAction}});
        r.State.Index = c.Index;
        EXPECT_EQ(r.Refresh().CompletionEnabled, c.Enabled) << c.LastAction << c.Index;
    }
    TRoute r({{0, 1, "PASS"}, {2048, 1, "PASS"}});
    r.State.Index = 1;
    WpCompletionClick(r.Doc, r.State, true);
    EXPECT_TRUE(r.Flight().Waypoints[1].PassCondition);
    EXPECT_TRUE(r.Refresh().CompletionTicked);
    // The box is hidden when the world Kind is 2.
    r.Doc.World.Current->Kind = 2;
    EXPECT_FALSE(r.Refresh().CompletionVisible);
}

TEST(WpProp, TimesAgreeWithTheMissionFile) {
    // Waypoint 1 lies 100 pixels east of the take-off. Waypoints 2 and 3 have odd offsets, so
    // their times are checked only against the file.
    TRoute r({{0, 1, "TAKEOFF"},
              {2048 * 100, 1, "PASS"},
              {2048 * 100 + 777, 93001, "PASS"},
              {5000, 301234, "PASS"}});
    // 5 h 17 s is 05:00:17. Adding the 125 s delay gives 05:02:22 at waypoint 0.
    r.Doc.World.Current->Time = 5 * 3600 + 17;
    r.Flight().Waypoints[0].Eta = 125;
    // Odd speeds on the later legs make the file and the view have to agree on rounding, not just
    // on round numbers.
    r.Flight().Waypoints[1].Speed = 437;
    r.Flight().Waypoints[2].Speed = 911;
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        r.State.Index = i;
        shown.push_back(r.Refresh().WPTime);
    }
    // 300 miles at 400 mph: 2700 s after the delay.
    EXPECT_EQ(shown[0], "05:02:22");
    // 05:02:22 plus 2700 s is 05:47:22.
    EXPECT_EQ(shown[1], "05:47:22");

    // The files are built from a copy, so r.Doc stays as the view saw it.
    Document saved = r.Doc;
    const TMissionFileSet files = BuildMissionFiles(saved, "T", "01/01/2000 00:00:00");
    std::istringstream mdl(files.Mdl);
    std::vector<std::string> written;
    for (std::string line; std::getline(mdl, line);) {
        // rfind with position 0 only matches at the start, so this keeps lines that begin with
        // "WAYPOINT ".
        if (line.rfind("WAYPOINT ", 0) != 0) continue;
        // Strips the CR of CRLF line ends before the last field is taken.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The time is the last space-separated field of each WAYPOINT line.
        written.push_back(line.substr(line.rfind(' ') + 1));
    }
    EXPECT_EQ(written, shown);

    // UpDown1 chooses the waypoint of TimeAt and is brought back after a deletion.
    WpTimeWaypoint(r.Doc, r.State, 9);
    // The request for 9 is clamped to the last index, 3.
    EXPECT_EQ(r.State.TimeWp, 3);
    TWpPropView v = r.Refresh();
    EXPECT_EQ(v.TimeAt, shown[3]);
    // The label counts waypoints from 1.
    EXPECT_EQ(v.Label4, "At Waypoint 4");
    r.State.Index = 3;
    WpAddOrDelete(r.Doc, r.State, 100);
    v = r.Refresh();
    // Deleting the last waypoint pulls TimeWp back to the new last, index 2.
    EXPECT_EQ(v.Label4, "At Waypoint 3");
    EXPECT_EQ(v.TimeAt, shown[2]);
}

TEST(WpProp, ActionsFollowTheRole) {
    for (const char* role : {"AIR_KILL", "AIR_DROP", "TRANSPORT"}) {
        TRoute r({{0, 1, "PASS"}, {2048, 1, "PASS"}}, role);
        const TWpPropView v = r.Refresh();
        std::string allowed;
        for (int a = 0; a < RowCount(PWAYPOINT); ++a)
            allowed += IsAllowed(RoleWaypointMatrix, Pos(FLIGHT, role), a) ? '1' : '.';
        for (int a : v.Action.Positions) EXPECT_EQ(allowed[a], '1') << role << " " << a;
        // The counts match, so the list holds exactly the allowed actions and nothing else.
        EXPECT_EQ(std::count(allowed.begin(), allowed.end(), '1'),
                  static_cast<long>(v.Action.Items.size()));
    }
    TRoute drop({{0, 1, "PASS"}}, "AIR_DROP");
    const TListFill actions = drop.Refresh().Action;
    EXPECT_NE(std::find(actions.Items.begin(), actions.Items.end(), "Supply drop, 250 ft"),
              actions.Items.end());
}

} // namespace
