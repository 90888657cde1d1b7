/*
 * Replays edit sequences that once left a mission in a state the next save would change, each on
 * its own freshly built small mission. Every case first checks what the edit made of the document,
 * then saves and reloads in memory and requires no differences between the two sessions. It then
 * applies the same follow-up edits (a new escort flight, a waypoint after the last, a fourth
 * pilot) to both the edited and the reloaded session and requires they still agree. That way state
 * the files must carry for later edits is checked, not only the mission as shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "dialogs/failuresview.h"
#include "dialogs/loadoutview.h"
#include "dialogs/missionpropview.h"
#include "dialogs/mobileview.h"
#include "dialogs/newworldview.h"
#include "dialogs/planepropview.h"
#include "dialogs/wppropview.h"
#include "dlg_flightdoc.h"
#include "dlg_randomedit.h"
#include "document/airfieldwaypoints.h"
#include "document/worldobjects.h"
#include "map/picking.h"

// Edits that the random round trip once caught leaving a state the next save would change,
// each on a small mission: saved and loaded, the mission must come back as the edit left it.

namespace {

// The American attacker (row 0, aircraft 1 and 2, the player's), an Egyptian flight of three
// (row 1, aircraft 3 to 5) and an Egyptian group of two tanks.
struct TSmall {
    TSession S;
    // Doc refers to the member S.Doc, so assigning a whole session to S keeps Doc pointing at the
    // new contents.
    Document& Doc = S.Doc;
    // Row is the air mission row, slot the flight within it; row 0 is the American attacker, row 1
    // the Egyptian flight.
    TFlightRec& Flight(int row, int slot = 0) { return Doc.PMission.Table.Row(row)->Flights[slot]; }
    TSmall() {
        // As the world dialog makes it: the USA allied and the player's, Egypt hostile.
        TNewWorldState world = StartWorldState(*Doc.World.Current, false);
        CycleNation(world, Pos(NATION, "EGYPT"));
        ApplyNewWorld(Doc, world, Pos(NATION, "USA"), false);
        // Air mission row 0; the next call makes row 1, and the ground group below becomes ground
        // row 0.
        AddMission(Doc, {{"AIR_KILL", "F16", 2}});
        AddMission(Doc, {{"AIR_INTERCEPT", "MIG21", 3}}, "EGYPT", "CAP", 150, 150);
        const int row = Doc.GMission.Table.Append(TGMissionRec{});
        TGMissionRec& m = *Doc.GMission.Table.Row(row);
        m.Nation = Pos(NATION, "EGYPT");
        m.GroupClass = Pos(GROUPCLASS, "GBASED");
        SetText(m.Name, "Armour");
        m.GroupCount = 1;
        TGroupRec& g = m.Groups[0];
        g.GroupId = 4000;
        SetText(g.Name, "Tanks");
        g.WaypointCount = 1;
        // A single waypoint; NotSet leaves its last field unset.
        g.Waypoints[0] = {300000, 300000, 0, NotSet};
        g.UnitCount = 2;
        g.Units[0] = {4001, 0, 1, 0, NotSet, false};
        g.Units[1] = {4002, 0, 2, 0, NotSet, false};
        // The world counters are set to the highest order and ids given by hand here (group 4000,
        // units 4001 and 4002), and both the reload and the follow-up edits are compared with
        // them.
        m.Order = ++Doc.World.Current->LastMissionOrder;
        Doc.World.Current->LastGroupId = 4000;
        Doc.World.Current->LastUnitId = 4002;
    }
    // Picks ground mission row 0, the two tanks, as a click on its map symbol does.
    TPickRec Group() const {
        TPickRec pick;
        pick.Kind = PickGroundSymbol;
        pick.Mission = 0;
        return pick;
    }
    // An airfield pick whose Mission holds the airfield's index found by name.
    TPickRec Place(const char* name) const {
        TPickRec pick;
        pick.Kind = PickAirfield;
        pick.Mission = AirfieldByName(name);
        return pick;
    }
};

// Answers OK to any question an edit asks, so deletions and side changes go ahead without a
// dialog.
TAsk AnswerOk() {
    return [](const std::string&, int) { return AnswerOK; };
}

} // namespace

TEST(Savable, EditsLeaveWhatTheFilesHold) {
    // Captured by the Djibouti take-off case, for both its edit and its check.
    const int djibouti = AirfieldByName("Djibouti international");
    struct Case {
        const char* Name;
        std::function<void(TSmall&)> Edit;
        std::function<void(TSmall&)> Check; // what the edit made of the mission
    };
    const std::vector<Case> cases = {
        {"aircraft taken off a flight are gone, with the targets that named them",
         [](TSmall& t) {
             TPickRec target;
             target.Kind = PickFlightSymbol;
             target.Mission = 1;
             AssignTarget(t.Doc, 0, 0, 0, target); // the lead attacks 3, the second 4
             // The Egyptian flight shrinks to one aircraft and grows back to three: aircraft 4 and
             // 5 are gone, so the second attacker loses its target while the lead keeps aircraft
             // 3, and the regrown second aircraft must take an id above the five in use.
             PilotCountClick(t.Doc, PickOf(1, 0), 1);
             PilotCountClick(t.Doc, PickOf(1, 0), 3);
         },
         [](TSmall& t) {
             EXPECT_EQ(t.Flight(0).Aircraft[0].Target.Kind, Pos(ATTACK, "ATTACK_MOBILE"));
             EXPECT_EQ(t.Flight(0).Aircraft[1].Target.Kind, Pos(ATTACK, "NO_TARGET"));
             EXPECT_GT(t.Flight(1).Aircraft[1].AircraftId, 5) << "a new aircraft";
         }},
        {"a deleted flight's attackers attack nothing",
         [](TSmall& t) {
             TPickRec target;
             target.Kind = PickFlightSymbol;
             target.Mission = 1;
             AssignTarget(t.Doc, 0, 0, 0, target);
             // Removes the Egyptian flight, with AnswerOk confirming the question.
             AvailFlightsChange(t.Doc, PickOf(1, 0), 0, 0, AnswerOk());
         },
         [](TSmall& t) { EXPECT_EQ(t.Flight(0).TargetGroup, -1); }},
        {"a deleted unit's attackers attack nothing",
         [](TSmall& t) {
             TPickRec target = t.Group();
             AssignTarget(t.Doc, 0, 0, 0, target); // the second aircraft attacks unit 4002
             // Empties the tank group's second slot, the unit 4002 that the second attacker aimed
             // at.
             MobileUnit(t.Doc, t.Group(), 1, "No unit");
         },
         [](TSmall& t) {
             EXPECT_EQ(t.Flight(0).Aircraft[1].Target.Kind, Pos(ATTACK, "NO_TARGET"));
         }},
        {"no condition on the player's side, and none left when the side turns",
         [](TSmall& t) {
             FlightCompletionClick(t.Doc, PickOf(0, 0), 0, true); // the player's own
             FlightCompletionClick(t.Doc, PickOf(1, 0), 0, true);
             MobileGroupCompletion(t.Doc, t.Group(), true);
             SelectAsPlayer(t.Doc, PickOf(1, 0), AnswerOk()); // now Egypt is the player's side
         },
         [](TSmall& t) {
             EXPECT_FALSE(t.Flight(0).KilledCondition);
             EXPECT_FALSE(t.Flight(1).KilledCondition);
             EXPECT_FALSE(t.Doc.GMission.Table.Row(0)->Groups[0].KilledCondition);
         }},
        {"a callsign whose key an earlier row has",
         [](TSmall& t) { PlaneCallsignChange(t.Doc, PickOf(1, 0), 71); }, // the second SHAR
         [](TSmall& t) { EXPECT_EQ(t.Flight(1).Callsign, 61); }},
        {"a weapon whose key an earlier row has",
         [](TSmall& t) { WeaponChange(t.Doc, PickOf(0, 0), 2, Pos(WEAPON, "GBU24") + 11); },
         [](TSmall& t) {
             // The pylon must hold the earlier row's position, not the duplicate picked at offset
             // 11, and the duplicate's name must not be offered in the pylon's weapon list.
             EXPECT_EQ(t.Flight(0).Pylons[2], Pos(WEAPON, "GBU24"));
             const TListFill weapons = LoadoutView(t.Doc, PickOf(0, 0), 2).Weapon;
             EXPECT_EQ(std::count(weapons.Items.begin(), weapons.Items.end(), "GBU24 paveway"), 0);
         }},
        {"a custom loadout left and taken again brings back no pylons",
         [](TSmall& t) {
             WeaponChange(t.Doc, PickOf(0, 0), 2, Pos(WEAPON, "AIM9X"));
             // A standard loadout replaces the custom one, whose AIM9X on pylon 2 must not come
             // back when the next weapon change makes the loadout custom again.
             PlaneLoadoutChange(t.Doc, PickOf(0, 0), Pos(LOADOUT, "STANDARD A2A1"));
             WeaponChange(t.Doc, PickOf(0, 0), 3, Pos(WEAPON, "AIM120C"));
         },
         [](TSmall& t) { EXPECT_EQ(t.Flight(0).Pylons[2], 0); }},
        {"a take-off chosen in mid-air goes to an airfield of the side",
         [djibouti](TSmall& t) {
             // Djibouti allied, as the world dialog would have made it.
             t.Doc.World.Current->Nations[Pos(NATION, "DJIBOUTI")] = {Pos(PROTAGONIST, "NATO"), 1};
             const TMapPoint near = PlacePoint(Airfields[djibouti]);
             // The first waypoint is moved 3000 along X from the airfield's point, so it sits in
             // mid-air and the take-off has to choose an airfield of the side.
             t.Flight(0).Waypoints[0].X = near.X + 3000;
             t.Flight(0).Waypoints[0].Y = near.Y;
             TWpPropState state;
             state.Pick = PickOf(0, 0);
             WpActionChange(t.Doc, state, PwTakeoff);
         },
         [djibouti](TSmall& t) {
             EXPECT_EQ(t.Flight(0).Waypoints[0].Action, PwTakeoff);
             EXPECT_EQ(t.Flight(0).Waypoints[0].Place, djibouti);
         }},
        {"a take-off delay past what the files hold",
         [](TSmall& t) {
             TWpPropState state;
             state.Pick = PickOf(0, 0);
             t.Flight(0).Waypoints[0].Action = PwTakeoff;
             PutOnAirfield(t.Flight(0).Waypoints[0], PwTakeoff, 3);
             // Fourteen steps of an hour each go beyond the largest delay the files can hold, so
             // the delay must stop at MaxTakeoffDelay.
             for (int i = 0; i < 14; ++i) WpTakeoffStep(t.Doc, state, 3600, true);
         },
         [](TSmall& t) { EXPECT_EQ(t.Flight(0).Waypoints[0].Eta, MaxTakeoffDelay); }},
        {"a leg added after the last waypoint flies at the speed of the one before",
         [](TSmall& t) {
             TWpPropState state;
             state.Pick = PickOf(0, 0);
             WpAddOrDelete(t.Doc, state, 100);
             WpAddAfterLast(t.Doc, state, 100);
             state.Index = 0;
             state.SpeedAll = true;
             // With SpeedAll the speed 777 goes to every leg then present; the leg added
             // afterwards must come back at DefaultLegSpeed, not at a stale value.
             WpSpeedChange(t.Doc, state, 777);
             state.Index = 2;
             WpAddOrDelete(t.Doc, state, 100); // deletes the last
             WpAddAfterLast(t.Doc, state, 100);
         },
         [](TSmall& t) {
             EXPECT_EQ(t.Flight(0).Waypoints[1].Speed, 777);
             EXPECT_EQ(t.Flight(0).Waypoints[2].Speed, DefaultLegSpeed);
         }},
        {"a failure switched off has no time",
         [](TSmall& t) {
             SetFailurePercent(*t.Doc.World.Current, 4, 20);
             StepFailureDelay(*t.Doc.World.Current, 4, true);
             SetFailurePercent(*t.Doc.World.Current, 4, 0);
             // The time set after the percent goes back to zero must leave the delay at zero.
             SetFailureTime(*t.Doc.World.Current, 4, 70000);
         },
         [](TSmall& t) { EXPECT_EQ(t.Doc.World.Current->Failures[4].Delay, 0); }},
        {"a new world saved before its first flight",
         [](TSmall& t) {
             // A fresh world with player index 0 replaces the small mission's world.
             ApplyNewWorld(t.Doc, StartWorldState(*t.Doc.World.Current, false), 0, false);
         },
         [](TSmall& t) { EXPECT_EQ(t.Doc.World.Current->PlayerCount, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSmall t;
        c.Edit(t);
        c.Check(t);
        std::string failure;
        // On failure the text is left in failure, and the session cannot be compared.
        TSession reloaded = ReloadedInMemory(t.S, failure);
        ASSERT_EQ(failure, "");
        EXPECT_EQ(Differences(t.S, reloaded), std::vector<std::string>{});
        // The loaded mission goes on as the edited one does.
        TSmall again;
        // The constructor's mission is replaced at once by the reloaded session; only the object
        // is reused.
        again.S = reloaded;
        for (TSession* s : {&t.S, &again.S}) {
            AddMission(s->Doc, {{"ESCORT", "F16", 1}});
            TWpPropState state;
            state.Pick = PickOf(0, 0);
            state.Index = 30;
            WpPropRefresh(s->Doc, state);
            WpAddAfterLast(s->Doc, state, 50);
            // Both sessions grow the Egyptian flight to four aircraft, which gives out a new
            // aircraft id from each session's counters.
            PilotCountClick(s->Doc, PickOf(1, 0), 4);
        }
        EXPECT_EQ(Differences(t.S, again.S), std::vector<std::string>{});
    }
}
