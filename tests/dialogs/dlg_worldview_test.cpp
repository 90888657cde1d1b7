/*
 * Tests the functions behind the world dialogs directly, with no widgets: building the starting
 * state and what the dialog shows, stepping time and sides, finding which nation lies under the
 * map, applying a new or edited world, the load/save presets, failure lines and edits, and the
 * completion text. Each test builds a Document, calls one of these functions and checks the
 * returned values or the changed world record. StartWorldState must come first, because
 * NewWorldView, CycleNation and the apply functions all take the state it returns.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dialogs/completionsview.h"
#include "dialogs/failuresview.h"
#include "dialogs/newworldview.h"
#include "dlg_ground_fixture.h"

namespace {

int Nation(const char* key) {
    return PositionOfKey(NATION, key);
}

// A fresh world ignores the document's time of 1234 s and starts at 14:00:00.
TEST(NewWorldView, AFreshWorldHasTheUsaAlliedRussiaAndChinaHostileAtTwoPm) {
    Document doc(1234);
    const TNewWorldState state = StartWorldState(*doc.World.Current, false);
    for (int n = 0; n < NationCount; ++n) {
        SCOPED_TRACE(KeyOf(NATION, n));
        const int expected =
            n == Nation("USA") ? 1 : (n == Nation("RUSSIAN") || n == Nation("CHINA") ? 0 : 2);
        EXPECT_EQ(state.Sides[n], expected);
    }
    const TNewWorldView view = NewWorldView(state, *doc.World.Current);
    EXPECT_EQ(view.Time, "14:00:00");
    EXPECT_STREQ(TimeOfDayNames[view.TimeOfDay], "Day");
    EXPECT_TRUE(view.PlayerNationEnabled && view.TimeOfDayEnabled && view.MultiplayerEnabled);
    EXPECT_FALSE(view.ExtrasEnabled);
}

TEST(NewWorldView, EditModeStartsFromTheWorldAndOffersOnlyTheTime) {
    Document doc = WorldWithSides(3600);
    struct Case {
        int Kind;
        bool Extras;
    };
    // Edit mode copies the sides and time from the world. The extra buttons are enabled for Kind 0
    // and 1 only, and the multiplayer flag is set only for Kind 1.
    for (const Case& c : std::vector<Case>{{0, true}, {1, true}, {2, false}}) {
        doc.World.Current->Kind = c.Kind;
        const TNewWorldState state = StartWorldState(*doc.World.Current, true);
        EXPECT_EQ(state.Sides[Nation("RUSSIAN")], 0);
        EXPECT_EQ(state.Sides[Nation("CHINA")], 2);
        EXPECT_EQ(state.Time, 3600);
        const TNewWorldView view = NewWorldView(state, *doc.World.Current);
        EXPECT_FALSE(view.PlayerNationEnabled || view.TimeOfDayEnabled || view.MultiplayerEnabled);
        EXPECT_EQ(view.ExtrasEnabled, c.Extras) << c.Kind;
        EXPECT_EQ(view.Multiplayer, c.Kind == 1);
    }
    // Sides stay as they are in edit mode.
    TNewWorldState state = StartWorldState(*doc.World.Current, true);
    // In edit mode a click leaves Sudan at side 2.
    CycleNation(state, Nation("SUDAN"));
    EXPECT_EQ(state.Sides[Nation("SUDAN")], 2);
}

TEST(NewWorldView, TimeTextAndTimeOfDayForATableOfTimes) {
    struct Case {
        int32_t Time;
        const char* Text;
        int TimeOfDay;
    };
    // Every time falls in the item whose time lies nearest; halfway, the later one.
    const std::vector<Case> cases = {
        {0, "00:00:00", 0},     {7200, "02:00:00", 0},  {28800, "08:00:00", 1},
        {50400, "14:00:00", 2}, {72000, "20:00:00", 3}, {43200, "12:00:00", 2},
        {86399, "23:59:59", 0}, {50401, "14:00:01", 2}, {20700, "05:45:00", 1},
        {17999, "04:59:59", 0}, {18000, "05:00:00", 1}, {39599, "10:59:59", 1},
        {39600, "11:00:00", 2}, {61200, "17:00:00", 3}, {82799, "22:59:59", 3},
        {82800, "23:00:00", 0},
    };
    Document doc;
    for (const Case& c : cases) {
        TNewWorldState state;
        state.Time = c.Time;
        const TNewWorldView view = NewWorldView(state, *doc.World.Current);
        EXPECT_EQ(view.Time, c.Text);
        EXPECT_EQ(view.TimeOfDay, c.TimeOfDay) << c.Text;
    }
}

TEST(NewWorldView, TimeStepsWrapIntoOneDay) {
    struct Case {
        int32_t Time, Delta, Expected;
    };
    const std::vector<Case> cases = {
        {0, -1, 86399},       {86399, 1, 0},     {50400, 3600, 54000},
        {1800, -3600, 84600}, {86000, 600, 200}, {0, -86400, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(StepTime(c.Time, c.Delta), c.Expected) << c.Time;
    // Sides cycle 0 -> 1 -> 2 -> 0.
    EXPECT_EQ(NextSide(0), 1);
    EXPECT_EQ(NextSide(1), 2);
    EXPECT_EQ(NextSide(2), 0);
}

TEST(NewWorldView, NationsUnderTheAllegiancePicture) {
    // Each nation's seed point lies in that nation; the sea and the edges name none.
    for (int n = 0; n < NationCount; ++n) {
        const TSeedPoint seed = SeedPointOf(n);
        if (seed.X < 0) continue;
        EXPECT_EQ(NationOnAllegiance(seed.X, seed.Y), n) << KeyOf(NATION, n);
    }
    // Points outside the picture name no nation.
    EXPECT_EQ(NationOnAllegiance(-1, 5), -1);
    EXPECT_EQ(NationOnAllegiance(200, 5), -1);
}

TEST(NewWorldView, OkOnANewWorldResetsItAndOnAnOldOneSetsOnlyTheTime) {
    Document doc = WorldWithSides(1000);
    AddGroup(doc, "USA", 1, {"M1"});
    doc.World.Current->Failures[3] = {40, 120};
    TNewWorldState state = StartWorldState(*doc.World.Current, false);
    state.Time = 28800;
    // Sudan starts neutral (side 2), and one cycle makes it side 0.
    CycleNation(state, Nation("SUDAN")); // neutral -> hostile
    // Applying a new world resets it: standard title and file names, one player, cleared failures
    // and an empty ground-mission table. The time, player nation, multiplayer kind and sides come
    // from the arguments.
    ApplyNewWorld(doc, state, Nation("UK"), true);
    const TWorldRec& w = *doc.World.Current;
    EXPECT_TRUE(doc.World.Defined);
    EXPECT_EQ(w.Time, 28800);
    EXPECT_EQ(GetText(w.Title), "VORKA Mission");
    EXPECT_EQ(GetText(w.PdlFile), "NewMission.pdl");
    EXPECT_EQ(GetText(w.MdlFile), "NewMission.mdl");
    EXPECT_EQ(GetText(w.UdlFile), "NewMission.udl");
    EXPECT_EQ(GetText(w.KdlFile), "NewMission.kdl");
    EXPECT_EQ(w.PlayerCount, 1);
    EXPECT_EQ(w.PlayerAircraft[0], 1);
    EXPECT_EQ(w.PlayerNation, Nation("UK"));
    EXPECT_EQ(w.Kind, 1);
    EXPECT_EQ(w.Failures[3].Percent, 0);
    EXPECT_EQ(doc.GMission.Table.Count(), 0);
    const struct {
        const char* Nation;
        int Side;
        const char* Coalition;
    } sides[] = {{"USA", 1, "NATO"},
                 {"SUDAN", 0, "ARAB_COALITION"},
                 {"CHINA", 0, "ARAB_COALITION"},
                 {"EGYPT", 2, "NEUTRAL_NATIONS"}};
    // Each nation's coalition follows its side: 1 gives NATO, 0 gives ARAB_COALITION and 2 gives
    // NEUTRAL_NATIONS.
    for (const auto& s : sides) {
        EXPECT_EQ(w.Nations[Nation(s.Nation)].Side, s.Side) << s.Nation;
        EXPECT_STREQ(KeyOf(PROTAGONIST, w.Nations[Nation(s.Nation)].Coalition), s.Coalition);
    }

    TWorldRec expected;
    std::memcpy(&expected, &w, sizeof expected); // padding included
    expected.Time = 3;
    TNewWorldState edit = StartWorldState(w, true);
    edit.Time = 3;
    // Applying the time alone must leave every other byte of the record, padding included, as it
    // was.
    ApplyWorldTime(doc, edit);
    EXPECT_EQ(std::memcmp(&expected, doc.World.Current, sizeof expected), 0);
}

TEST(NewWorldView, LoadSavePresetForEachKind) {
    const TImportPreset training = ImportPresetFor(false);
    EXPECT_EQ(training.MissionType, 0);
    EXPECT_EQ(training.MissionGroup, 0);
    EXPECT_EQ(training.AvailMissions, 1);
    EXPECT_EQ(training.MissionName, "VORKA Advanced Mission");
    const TImportPreset multi = ImportPresetFor(true);
    EXPECT_EQ(multi.MissionType, 1);
    EXPECT_EQ(multi.MissionGroup, 1);
    EXPECT_EQ(multi.AvailMissions, 0);
    EXPECT_EQ(multi.MissionName, "VORKA Multiplay Mission");
}

TEST(FailuresView, LinesForTheFailuresThatAreOn) {
    Document doc(50400);
    TWorldRec& w = *doc.World.Current;
    const int hud = PositionOfKey(FAILURE, "HUD");
    const int radar = PositionOfKey(FAILURE, "RADAR");
    w.Failures[radar] = {100, 7200};
    w.Failures[hud] = {50, 300};
    w.Failures[PositionOfKey(FAILURE, "AIRBRAKE")] = {0, 600}; // off: not listed
    const TFailuresView view = FailuresView(w);
    ASSERT_EQ(view.Lines.size(), 2u);
    // Each line's time is the world time plus the failure's delay, so 50400 + 300 gives 14:05:00
    // and 50400 + 7200 gives 16:00:00. The percent is right-aligned in three characters.
    EXPECT_EQ(view.Lines[0], "14:05:00  50% HUD");
    EXPECT_EQ(view.Lines[1], "16:00:00 100% Radar");
    // Failures holds the table position behind each line, so a clicked line can be mapped back to
    // its failure.
    EXPECT_EQ(view.Failures, (std::vector<int>{hud, radar}));
    // The name starts at character 15 on every line.
    EXPECT_EQ(view.Lines[1].substr(14), "Radar");

    // Midnight keeps the columns instead of the files' empty text.
    w.Time = 0;
    w.Failures[hud].Delay = 0;
    EXPECT_EQ(FailureLine(w, hud), "00:00:00  50% HUD");
    EXPECT_EQ(FailuresView(w).Lines[0].substr(14), "HUD");
}

TEST(FailuresView, DelayStepsOfAMinuteNeverBeforeTheStartAndPercentKeptInRange) {
    Document doc;
    TWorldRec& w = *doc.World.Current;
    SetFailurePercent(w, 2, 10);
    // Each step moves the delay by 60 s. Two steps up give 120, and three steps down stop at 0.
    StepFailureDelay(w, 2, true);
    StepFailureDelay(w, 2, true);
    EXPECT_EQ(w.Failures[2].Delay, 120);
    for (int i = 0; i < 3; ++i) StepFailureDelay(w, 2, false);
    EXPECT_EQ(w.Failures[2].Delay, 0);
    const std::vector<std::pair<int, int>> percents = {{50, 50}, {101, 100}, {-5, 0}, {0, 0}};
    // Percent is held within 0..100, so 101 becomes 100 and -5 becomes 0.
    for (const auto& [set, kept] : percents) {
        SetFailurePercent(w, 2, set);
        EXPECT_EQ(w.Failures[2].Percent, kept);
    }
    // The files hold no time for a failure that is off: it has none, and takes none.
    SetFailurePercent(w, 2, 30);
    SetFailureTime(w, 2, 600);
    EXPECT_EQ(w.Failures[2].Delay, 600);
    // Setting the percent to 0 also clears the delay, and while a failure is off, neither steps
    // nor set times give it one.
    SetFailurePercent(w, 2, 0);
    EXPECT_EQ(w.Failures[2].Delay, 0);
    StepFailureDelay(w, 2, true);
    SetFailureTime(w, 2, 900);
    EXPECT_EQ(w.Failures[2].Delay, 0);
    // Positions outside the table are ignored.
    SetFailurePercent(w, FailureCount, 50);
    StepFailureDelay(w, -1, true);
}

TEST(CompletionLines, EmptyWithoutConditions) {
    Document doc = WorldWithSides();
    AddGroup(doc, "USA", 1, {"M1"});
    // A group with no conditions set gives no lines.
    EXPECT_TRUE(CompletionLines(doc).empty());
}

TEST(CompletionLines, EveryConditionInOrderWordedByTheMissionsSide) {
    Document doc = WorldWithSides();
    doc.World.Current->LandCondition = true;
    // A hostile plane mission with a flight of two.
    const int pm = doc.PMission.NewPlaneMission();
    TPMissionRec& p = *doc.PMission.Table.Row(pm);
    p.Nation = Nation("RUSSIAN");
    p.FlightCount = 1;
    TFlightRec& f = p.Flights[0];
    SetText(f.Name, "Viper");
    f.AircraftCount = 2;
    f.WaypointCount = 3;
    f.KilledCondition = true;
    f.Aircraft[1].KilledCondition = true;
    f.Aircraft[1].TargetDestroyedCondition = true;
    f.Waypoints[2].PassCondition = true;
    // This aircraft's index is beyond AircraftCount, so its condition is not listed.
    f.Aircraft[3].KilledCondition = true; // beyond AircraftCount: ignored
    // A friendly group.
    const int row = AddGroup(doc, "USA", 1, {"M1", "T80"});
    TGroupRec& g = doc.GMission.Table.Row(row)->Groups[0];
    SetText(g.Name, "Convoy");
    g.KilledCondition = true;
    g.Units[1].KilledCondition = true;

    // The order is the land condition, then the plane missions' flights, then ground groups. The
    // hostile flight's conditions read "must be killed" and the friendly group's read "must
    // survive". Aircraft index 1 is named TWO, and waypoint index 2 is written as waypoint 3.
    const std::vector<std::string> expected = {
        "Player must land safely",       "Viper must be killed",       "Viper TWO must be killed",
        "Static must survive",           "Viper must pass waypoint 3", "Convoy must survive",
        "Convoy T80, Tank must survive",
    };
    EXPECT_EQ(CompletionLines(doc), expected);
}

} // namespace
