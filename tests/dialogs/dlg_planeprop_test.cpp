/*
 * Checks the plane-properties dialog's functions against a small mission document: choosing the
 * player's flight, changing the pilot count, the weapons and campaign locks, and edits that must
 * leave other fields alone. Each test builds a world with WorldDocument, adds missions with
 * AddMission, and acts through a TPickRec from PickOf. Questions go through a TScriptedAsk, which
 * records every question asked and returns a set answer. Results are read back from the world
 * record, the flight record and a fresh PlanePropView.
 */
#include <gtest/gtest.h>

#include "dialogs/planepropview.h"
#include "dlg_flightdoc.h"

namespace {

// Copies the world's player aircraft ids, up to PlayerCount, so a whole list can be compared at
// once.
std::vector<int> Players(const Document& doc) {
    const TWorldRec& w = *doc.World.Current;
    return std::vector<int>(w.PlayerAircraft, w.PlayerAircraft + w.PlayerCount);
}

TEST(PlaneProp, SelectAsPlayer) {
    // Kind is the world kind passed to WorldDocument. Aircraft is the pilot count of the tested
    // flight. Answer is what the scripted ask returns. Asked lists the questions expected, and
    // PlayersAfter the player ids expected afterwards.
    struct Case {
        const char* Name;
        int Kind;
        int Aircraft;
        int Answer;
        std::vector<std::string> Asked;
        std::vector<int> PlayersAfter;
    };
    const std::string question = "Set this flight as Players flight ?";
    const std::vector<Case> cases = {
        {"single, OK: the lead", 0, 3, AnswerOK, {question}, {3}},
        {"single, Cancel", 0, 3, 2, {question}, {1}},
        {"multiplayer, OK: the whole flight", 1, 3, AnswerOK, {question}, {3, 4, 5}},
        {"multiplayer, one pilot",
         1,
         1,
         AnswerOK,
         {"Cannot assign a flight with only one pilot for multiplay missions"},
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Document doc = WorldDocument(c.Kind);
        // The first mission takes aircraft ids 1 and 2, so the tested flight's aircraft start at
        // 3. With 3 pilots the whole flight is 3, 4 and 5.
        AddMission(doc, {{"AIR_INTERCEPT", "F16", 2}}); // aircraft 1 and 2, 1 the player's
        const int row = AddMission(doc, {{"AIR_KILL", "F15C", c.Aircraft}}, "EGYPT");
        TScriptedAsk ask;
        ask.Answer = c.Answer;
        const bool changed = SelectAsPlayer(doc, PickOf(row, 0), ask.Ask());
        EXPECT_EQ(ask.Asked, c.Asked);
        EXPECT_EQ(Players(doc), c.PlayersAfter);
        // A change happened exactly when the player list moved away from aircraft 1 alone. Both
        // the Cancel case and the refused one-pilot case leave {1}.
        EXPECT_EQ(changed, c.PlayersAfter != std::vector<int>{1});
        // The player nation follows the chosen flight: the tested mission is Egyptian, while the
        // default player nation is USA.
        EXPECT_EQ(doc.World.Current->PlayerNation, Pos(NATION, changed ? "EGYPT" : "USA"));
        EXPECT_EQ(PlanePropView(doc, PickOf(row, 0)).Player, changed);
    }
    // The player's own flight is not asked again.
    Document doc = WorldDocument(0);
    const int row = AddMission(doc, {{"AIR_INTERCEPT", "F16", 2}});
    TScriptedAsk ask;
    EXPECT_FALSE(SelectAsPlayer(doc, PickOf(row, 0), ask.Ask()));
    EXPECT_TRUE(ask.Asked.empty());
}

// Kind 0 is a single-player world and kind 1 a multiplayer one. Slot 0 is the intercept flight
// holding aircraft 1 and 2; slot 1 is the escort flight.
TEST(PlaneProp, PilotCountAddsCopiesOfTheLeadAndKeepsThePlayerListConsistent) {
    struct Case {
        const char* Name;
        int Kind;
        int Slot; // 0 holds the player's aircraft 1
        int Count;
        int CountAfter;
        std::vector<int> PlayersAfter;
    };
    const std::vector<Case> cases = {
        {"single, player's flight grows", 0, 0, 3, 3, {1}},
        {"multiplayer, player's flight grows", 1, 0, 4, 4, {1, 2, 5, 6}},
        {"multiplayer, player's flight keeps two", 1, 0, 1, 2, {1, 2}},
        {"another flight leaves the list alone", 1, 1, 4, 4, {1, 2}},
        {"another flight may have one", 1, 1, 1, 1, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Document doc = WorldDocument(c.Kind);
        const int row = AddMission(doc, {{"AIR_INTERCEPT", "F16", 2}, {"ESCORT", "F16", 2}});
        // Makes aircraft 2 the second player, so the multiplayer cases start with the player list
        // {1, 2}.
        if (c.Kind == 1) {
            doc.World.Current->PlayerCount = 2;
            doc.World.Current->PlayerAircraft[1] = 2;
        }
        TFlightRec& f = doc.PMission.Table.Row(row)->Flights[c.Slot];
        // Marks the lead's target so the test can check that added aircraft copy it.
        f.Aircraft[0].Target.Kind = Pos(ATTACK, "ATTACK_STATIC");
        PilotCountClick(doc, PickOf(row, c.Slot), c.Count);
        EXPECT_EQ(f.AircraftCount, c.CountAfter);
        // Aircraft 0 and 1 existed before the click, so only slots from 2 up are new. Their ids
        // must be above 4, because the two flights already hold ids 1 to 4.
        for (int a = 2; a < c.CountAfter; ++a) {
            EXPECT_EQ(f.Aircraft[a].Target.Kind, Pos(ATTACK, "ATTACK_STATIC")) << a;
            EXPECT_GT(f.Aircraft[a].AircraftId, 4) << a;
        }
        EXPECT_EQ(Players(doc), c.PlayersAfter);
        const TPlanePropView v = PlanePropView(doc, PickOf(row, c.Slot));
        // The player's flight in a multiplayer world cannot drop below two pilots. Every other
        // flight may go down to one.
        EXPECT_EQ(v.PilotMinimum, c.Kind == 1 && c.Slot == 0 ? 2 : 1);
    }
}

TEST(PlaneProp, WeaponsOnlyForTheF22AndCampaignRestrictions) {
    // Kind 0 is a single-player world and kind 2 a campaign. In a campaign, role, pilot count and
    // player choice are locked, and the edits below must change nothing.
    for (int kind : {0, 2}) {
        Document doc = WorldDocument(kind);
        const int row = AddMission(doc, {{"AIR_INTERCEPT", "F22", 2}, {"AIR_KILL", "F16", 1}});
        const TPlanePropView f22 = PlanePropView(doc, PickOf(row, 0));
        const TPlanePropView f16 = PlanePropView(doc, PickOf(row, 1));
        EXPECT_TRUE(f22.WeaponsActive);
        EXPECT_TRUE(WeaponsAvailable(doc, PickOf(row, 0)));
        EXPECT_FALSE(f16.WeaponsActive);
        EXPECT_FALSE(WeaponsAvailable(doc, PickOf(row, 1)));
        const bool campaign = kind == 2;
        EXPECT_EQ(f16.PlayerVisible, !campaign);
        EXPECT_EQ(f16.FlightRole.Enabled, !campaign);
        EXPECT_EQ(f16.PilotCountEnabled, !campaign);
        TScriptedAsk ask;
        PlaneRoleChange(doc, PickOf(row, 1), Pos(FLIGHT, "ESCORT"));
        PilotCountClick(doc, PickOf(row, 1), 3);
        SelectAsPlayer(doc, PickOf(row, 1), ask.Ask());
        const TFlightRec& f = doc.PMission.Table.Row(row)->Flights[1];
        EXPECT_EQ(f.FlightRole == Pos(FLIGHT, "ESCORT"), !campaign);
        EXPECT_EQ(f.AircraftCount == 3, !campaign);
        // SelectAsPlayer asks its question only when it is allowed to act, so the campaign asks
        // nothing.
        EXPECT_EQ(ask.Asked.size(), campaign ? 0u : 1u);
    }
}

TEST(PlaneProp, ChangesKeepTheOtherFields) {
    Document doc = WorldDocument(0);
    const int row = AddMission(doc, {{"AIR_INTERCEPT", "F16", 2}});
    const TPickRec pick = PickOf(row, 0);
    TFlightRec& f = doc.PMission.Table.Row(row)->Flights[0];
    const int loadout = f.Loadout;
    const int callsign = f.Callsign;
    PlaneRoleChange(doc, pick, Pos(FLIGHT, "AIR_KILL"));
    PlaneTypeChange(doc, pick, Pos(PLANE, "F15C"));
    EXPECT_EQ(f.Loadout, loadout);
    EXPECT_EQ(f.Callsign, callsign);
    PlaneLoadoutChange(doc, pick, Pos(LOADOUT, "STANDARD A2A2"));
    EXPECT_EQ(f.Loadout, Pos(LOADOUT, "STANDARD A2A2"));
    const TPlanePropView v = PlanePropView(doc, pick);
    EXPECT_EQ(v.PlaneLoadout.Fill.Positions[v.PlaneLoadout.Fill.Selected],
              Pos(LOADOUT, "STANDARD A2A2"));
    // The flight's name stays as it was created, even after its role and plane change.
    EXPECT_EQ(v.Name, "AIR_INTERCEPT F16");
    // A flight that is gone gives no view, and changes to it do nothing.
    EXPECT_FALSE(PlanePropView(doc, PickOf(row, 1)).Valid);
    // A row past the last mission yields an invalid view, just like a slot past the last flight.
    EXPECT_FALSE(PlanePropView(doc, PickOf(row + 1, 0)).Valid);
    PlaneTypeChange(doc, PickOf(row, 1), 3);
}

} // namespace
