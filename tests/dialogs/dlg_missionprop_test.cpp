/*
 * Tests the mission property logic without any window. AvailFlightsChange adds, re-roles or
 * deletes a mission's flights, and MissionPropRefresh builds the view for a slot and moves the
 * selection. MissionPropSlot clamps a slot, and FlightCompletionClick handles the kill box. Each
 * test builds a document with WorldDocument and AddMission and picks a flight with PickOf.
 * Questions go to a TScriptedAsk, which records what was asked and gives back its set answer.
 */
#include <gtest/gtest.h>

#include "dialogs/missionpropview.h"
#include "dlg_flightdoc.h"

namespace {

TEST(MissionProp, AddingAFlightCopiesFlightZeroWithFreshIds) {
    Document doc = WorldDocument(0);
    const int row = AddMission(doc, {{"AIR_INTERCEPT", "F16", 2}});
    TPickRec pick = PickOf(row, 0);
    TScriptedAsk ask;
    // "No Flight" on the new-flight slot changes nothing.
    const TPMissionRec before = *doc.PMission.Table.Row(row);
    // With one flight, slot 1 is the new-flight slot; role 0 there leaves the mission as it was
    // and reports nothing to save.
    EXPECT_FALSE(AvailFlightsChange(doc, pick, 1, 0, ask.Ask()).Dirty);
    EXPECT_EQ(doc.PMission.Table.Row(row)->FlightCount, 1);

    EXPECT_TRUE(AvailFlightsChange(doc, pick, 1, Pos(FLIGHT, "ESCORT"), ask.Ask()).Dirty);
    const TPMissionRec& m = *doc.PMission.Table.Row(row);
    ASSERT_EQ(m.FlightCount, 2);
    const TFlightRec& copy = m.Flights[1];
    EXPECT_EQ(copy.FlightRole, Pos(FLIGHT, "ESCORT"));
    EXPECT_EQ(GetText(copy.Name), GetText(before.Flights[0].Name));
    EXPECT_EQ(copy.WaypointCount, before.Flights[0].WaypointCount);
    EXPECT_EQ(copy.Waypoints[0].X, before.Flights[0].Waypoints[0].X);
    EXPECT_EQ(copy.AircraftCount, 2);
    // Ids continue after the ones the first flight uses, so the copy gets flight 2 and aircraft 3
    // and 4 rather than flight 0's own ids.
    EXPECT_EQ(copy.FlightId, 2);
    EXPECT_EQ(copy.Aircraft[0].AircraftId, 3);
    EXPECT_EQ(copy.Aircraft[1].AircraftId, 4);
    EXPECT_TRUE(ask.Asked.empty());

    // An existing flight is re-roled.
    AvailFlightsChange(doc, pick, 0, Pos(FLIGHT, "AIR_KILL"), ask.Ask());
    EXPECT_EQ(m.Flights[0].FlightRole, Pos(FLIGHT, "AIR_KILL"));
}

TEST(MissionProp, DeletingFlights) {
    struct Case {
        const char* Name;
        int Flights;
        int Slot;
        int Answer;
        std::vector<std::string> Asked;
        int FlightsAfter; // -1: the mission is gone
    };
    // This is the question expected before deleting a mission's only flight; Asked must match it
    // exactly.
    const std::string whole = "This will delete the entire mission|n Are you sure ?";
    const std::vector<Case> cases = {
        {"player's flight", 2, 0, AnswerOK, {"Players flight can not be deleted"}, 2},
        {"middle flight", 3, 1, AnswerOK, {}, 2},
        {"only flight, OK", 1, 0, AnswerOK, {whole}, -1},
        {"only flight, Cancel", 1, 0, 2, {whole}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Document doc = WorldDocument(0);
        AddMission(doc, {{"AIR_INTERCEPT", "F16", 1}}); // holds aircraft 1, the player's
        std::vector<TFlightSpec> flights(c.Flights, {"AIR_KILL", "F15C", 1});
        // Index 2 % Flights makes the third flight the escort in a three-flight mission, so
        // deleting the middle flight must move it to slot 1.
        flights[2 % c.Flights].Role = "ESCORT";
        const int row = AddMission(doc, flights);
        // Only in this case does the player fly the first aircraft of the flight being deleted;
        // otherwise the player's aircraft stays in the first mission.
        if (std::string(c.Name) == "player's flight")
            doc.World.Current->PlayerAircraft[0] =
                doc.PMission.Table.Row(row)->Flights[0].Aircraft[0].AircraftId;
        TScriptedAsk ask;
        ask.Answer = c.Answer;
        const TPickRec pick = PickOf(row, c.Slot);
        const TMissionPropEffect effect = AvailFlightsChange(doc, pick, c.Slot, 0, ask.Ask());
        // Dirty is expected even when the deletion is refused or cancelled.
        EXPECT_TRUE(effect.Dirty);
        EXPECT_EQ(ask.Asked, c.Asked);
        EXPECT_EQ(effect.MissionGone, c.FlightsAfter < 0);
        if (c.FlightsAfter < 0) {
            // Only the mission from the first AddMission is left.
            EXPECT_EQ(doc.PMission.Table.Count(), 1);
        } else {
            const TPMissionRec& m = *doc.PMission.Table.Row(row);
            EXPECT_EQ(m.FlightCount, c.FlightsAfter);
            if (c.Flights == 3) {
                EXPECT_EQ(m.Flights[1].FlightRole, Pos(FLIGHT, "ESCORT"));
            }
        }
    }
}

TEST(MissionProp, RefreshSelectsTheCurrentFlightAndShowsTheNewSlot) {
    Document doc = WorldDocument(0);
    const int row = AddMission(doc, {{"AIR_INTERCEPT", "F16", 2}, {"ESCORT", "F15C", 1}});
    TPickRec pick = PickOf(row, 0);
    bool dirty = false;
    // Moving to flight 1 changes the Selected flags, so it counts as a change and pick.Slot
    // follows.
    TMissionPropView v = MissionPropRefresh(doc, pick, 1, dirty);
    EXPECT_TRUE(dirty);
    EXPECT_EQ(pick.Slot, 1);
    const TPMissionRec& m = *doc.PMission.Table.Row(row);
    EXPECT_FALSE(m.Flights[0].Selected);
    EXPECT_TRUE(m.Flights[1].Selected);
    EXPECT_EQ(v.Nationality, "USA");
    EXPECT_EQ(v.Mission, "Close air support");
    // Captions show count, plane key and role key, while hints use the longer names.
    EXPECT_EQ(v.Flights[0].Caption, "   2 F16 / AIR_INTERCEPT");
    EXPECT_EQ(v.Flights[0].Hint, "2 F16 Falcon / Intercept Air");
    // With two flights, slot 2 is the new-flight slot and slot 3 is hidden.
    EXPECT_EQ(v.Flights[2].Caption, "   New");
    EXPECT_EQ(v.Flights[2].Hint, "");
    EXPECT_FALSE(v.Flights[3].Visible);
    EXPECT_EQ(v.AvailFlights.Fill.Items[v.AvailFlights.Fill.Selected], "Escort");

    // The new-flight slot offers "No Flight" and leaves the selection alone.
    dirty = false;
    v = MissionPropRefresh(doc, pick, 2, dirty);
    EXPECT_FALSE(dirty);
    EXPECT_EQ(pick.Slot, 1);
    EXPECT_EQ(v.Marker, 2);
    EXPECT_EQ(v.AvailFlights.Fill.Items[v.AvailFlights.Fill.Selected], "No Flight");
    // A slot past flights that went away meanwhile comes back to the new-flight slot.
    EXPECT_EQ(MissionPropSlot(doc, pick, 3), 2);
    EXPECT_EQ(MissionPropSlot(doc, pick, 1), 1);
}

TEST(MissionProp, CompletionCaptionAndItsInterplayWithTheAircraft) {
    // The files hold that a flight must be killed only off the player's side: on it, the box
    // is not offered and a tick changes nothing, as the next save would undo it.
    for (const char* nation : {"USA", "EGYPT"}) {
        SCOPED_TRACE(nation);
        const bool held = std::string(nation) == "EGYPT";
        Document doc = WorldDocument(0);
        const int row = AddMission(doc, {{"AIR_INTERCEPT", "F16", 2}}, nation);
        TFlightRec& f = doc.PMission.Table.Row(row)->Flights[0];
        f.Aircraft[0].KilledCondition = true;
        // Aircraft 3 lies beyond the flight's two aircraft, yet ticking must clear it too, since
        // the loop below checks every entry.
        f.Aircraft[3].KilledCondition = true;
        TPickRec pick = PickOf(row, 0);
        bool dirty = false;
        EXPECT_EQ(MissionPropRefresh(doc, pick, 0, dirty).CompletionEnabled, held);
        // Ticking returns true on both sides, even where it changes nothing.
        EXPECT_TRUE(FlightCompletionClick(doc, pick, 0, true));
        EXPECT_EQ(MissionPropRefresh(doc, pick, 0, dirty).CompletionTicked, held);
        if (!held) {
            EXPECT_FALSE(f.KilledCondition);
            EXPECT_TRUE(f.Aircraft[0].KilledCondition) << "nothing changed";
            EXPECT_EQ(MissionPropRefresh(doc, pick, 0, dirty).CompletionCaption,
                      "Flight must survive");
            continue;
        }
        EXPECT_TRUE(f.KilledCondition);
        for (const TAircraftRec& a : f.Aircraft) EXPECT_FALSE(a.KilledCondition);
        const TMissionPropView v = MissionPropRefresh(doc, pick, 0, dirty);
        EXPECT_TRUE(v.CompletionTicked);
        EXPECT_EQ(v.CompletionCaption, "Flight must be killed");
        f.Aircraft[1].KilledCondition = true;
        // Unticking leaves the aircraft flags set since the tick, here aircraft 1's, as they are.
        EXPECT_FALSE(FlightCompletionClick(doc, pick, 0, false)); // unticking: no refresh
        EXPECT_FALSE(f.KilledCondition);
        EXPECT_TRUE(f.Aircraft[1].KilledCondition);
    }
}

TEST(MissionProp, CampaignMissionsCannotChangeTheirFlights) {
    Document doc = WorldDocument(2);
    const int row = AddMission(doc, {{"AIR_INTERCEPT", "F16", 2}, {"ESCORT", "F15C", 1}});
    TPickRec pick = PickOf(row, 1);
    TScriptedAsk ask;
    const TPMissionRec before = *doc.PMission.Table.Row(row);
    for (int slot : {1, 2}) {
        // Both deletion and re-roling are tried, on the existing second flight and on the
        // new-flight slot.
        for (int role : {0, Pos(FLIGHT, "AIR_KILL")})
            AvailFlightsChange(doc, pick, slot, role, ask.Ask());
    }
    const TPMissionRec& m = *doc.PMission.Table.Row(row);
    EXPECT_EQ(m.FlightCount, 2);
    EXPECT_EQ(m.Flights[1].FlightRole, before.Flights[1].FlightRole);
    bool dirty = false;
    const TMissionPropView v = MissionPropRefresh(doc, pick, 1, dirty);
    EXPECT_FALSE(v.AvailFlights.Enabled);
    EXPECT_FALSE(v.CompletionVisible);
}

} // namespace
