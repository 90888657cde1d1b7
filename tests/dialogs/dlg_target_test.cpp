/*
 * Checks the target view of a flight's aircraft: TargetRefresh builds what the dialog shows for
 * one aircraft row from the document, and the change and click functions write choices back to the
 * flight. TTargets sets up an attacker, an enemy flight and a ground group, and its helpers write
 * mobile or static targets straight into the attacker's first flight. Each test refreshes, edits
 * and refreshes again. The document holds the targets, so a refresh after an edit shows exactly
 * what the edit stored.
 */
#include <gtest/gtest.h>

#include "dialogs/targetview.h"
#include "dlg_flightdoc.h"
#include "document/worldobjects.h"

namespace {

// An American attacker of two aircraft, an Egyptian flight of three and an Egyptian group of
// two tanks to attack.
struct TTargets {
    Document Doc = WorldDocument(0);
    int Attacker = AddMission(Doc, {{"AIR_KILL", "F16", 2}});
    int Enemy = AddMission(Doc, {{"AIR_INTERCEPT", "MIG21", 3}}, "EGYPT", "CAP");
    int Group = 0;
    // Declared after Attacker, since members are set in declaration order and the pick uses the
    // attacker's row.
    TPickRec Pick = PickOf(Attacker, 0);

    TTargets() {
        // The ground mission is made in the constructor body, after all members above have been
        // set.
        Group = Doc.GMission.NewGroundMission();
        TGMissionRec& m = *Doc.GMission.Table.Row(Group);
        m.Nation = Pos(NATION, "EGYPT");
        m.GroupCount = 1;
        TGroupRec& g = m.Groups[0];
        g.GroupId = 4000;
        SetText(g.Name, "Armour");
        g.UnitCount = 2;
        g.Units[0] = {4001, 0, 1, 0, NotSet, false};
        g.Units[1] = {4002, 0, 2, 0, NotSet, false};
    }
    TFlightRec& Flight() { return Doc.PMission.Table.Row(Attacker)->Flights[0]; }
    TFlightRec& EnemyFlight() { return Doc.PMission.Table.Row(Enemy)->Flights[0]; }
    // group is the target group id; lead and two are the ids of the units or aircraft that the two
    // attacking aircraft aim at.
    void AttackMobile(int group, int32_t lead, int32_t two) {
        Flight().TargetGroup = group;
        for (int a = 0; a < 2; ++a) Flight().Aircraft[a].Target.Kind = Pos(ATTACK, "ATTACK_MOBILE");
        Flight().Aircraft[0].Target.Mobile = lead;
        Flight().Aircraft[1].Target.Mobile = two;
    }
    // X and Y are the place's position; lead and two index the Statics catalogue, whose Dx and Dy
    // offsets name each aircraft's object.
    void AttackStatic(int32_t X, int32_t Y, int lead, int two) {
        const int objects[] = {lead, two};
        for (int a = 0; a < 2; ++a) {
            TTargetRec& t = Flight().Aircraft[a].Target;
            t.Kind = Pos(ATTACK, "ATTACK_STATIC");
            t.Static[0] = X;
            t.Static[1] = Y;
            t.Static[2] = Statics[objects[a]].Dx;
            t.Static[3] = Statics[objects[a]].Dy;
        }
    }
};

TEST(Target, AFlightTarget) {
    TTargets t;
    const TFlightRec& enemy = t.EnemyFlight();
    // The lead aims at the enemy's second aircraft (" TWO"); 999 is no aircraft of that flight, so
    // the second shows " No Target".
    t.AttackMobile(enemy.FlightId, enemy.Aircraft[1].AircraftId, 999);
    TTargetView v = TargetRefresh(t.Doc, t.Pick, 0);
    EXPECT_EQ(v.TargetType, "Attack Plane");
    EXPECT_EQ(v.TargetName, "AIR_INTERCEPT MIG21");
    // Only the first two rows are on, one for each aircraft of the attacker.
    EXPECT_EQ(v.Rows, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(v.Attack[0], " TWO");
    EXPECT_EQ(v.Attack[1], " No Target");
    EXPECT_EQ(v.AvailTargets.Fill.Items, (std::vector<std::string>{"LEAD", "TWO", "THREE"}));
    // The list selects the enemy aircraft that the refreshed row, the lead, aims at.
    EXPECT_EQ(v.AvailTargets.Fill.Selected, 1);
    EXPECT_TRUE(v.AvailTargets.Enabled);
    EXPECT_FALSE(v.StaticVisible);

    // Row 1, the second attacker, takes list item 2: the enemy's third aircraft.
    AvailTargetsChange(t.Doc, t.Pick, 1, 2);
    EXPECT_EQ(t.Flight().Aircraft[1].Target.Mobile, enemy.Aircraft[2].AircraftId);
    v = TargetRefresh(t.Doc, t.Pick, 1);
    EXPECT_EQ(v.Attack[1], " THREE");
    EXPECT_EQ(v.Marker, 1);
}

TEST(Target, AGroundGroupTarget) {
    TTargets t;
    // The lead aims at the second tank and the second attacker at the first, so the lead's row
    // selects item 1.
    t.AttackMobile(4000, 4002, 4001);
    const TTargetView v = TargetRefresh(t.Doc, t.Pick, 0);
    EXPECT_EQ(v.TargetType, "Attack Mobile");
    EXPECT_EQ(v.TargetName, "Armour");
    const std::vector<std::string> units = {KeyOf(GROUNDUNIT, 1), KeyOf(GROUNDUNIT, 2)};
    EXPECT_EQ(v.AvailTargets.Fill.Items, units);
    EXPECT_EQ(v.AvailTargets.Fill.Selected, 1);
    EXPECT_EQ(v.Attack[0], " " + units[1]);
    EXPECT_EQ(v.Attack[1], " " + units[0]);
    AvailTargetsChange(t.Doc, t.Pick, 0, 0);
    EXPECT_EQ(t.Flight().Aircraft[0].Target.Mobile, 4001);
}

TEST(Target, AStaticTargetAndItsCompletionBoxes) {
    TTargets t;
    const TPlaceRec& site = Sites[0]; // layout 0: two objects
    const int first = FirstStaticOf(site.Layout);
    // The lead aims at the layout's second object and the second attacker at its first, so the
    // lead's row selects item 1.
    t.AttackStatic(site.X, site.Y, first + 1, first);
    TTargetView v = TargetRefresh(t.Doc, t.Pick, 0);
    EXPECT_EQ(v.TargetType, "Ground Attack");
    EXPECT_EQ(v.TargetName, std::string(site.Name) + std::string(SiteCategoryText(site.Category)));
    EXPECT_EQ(v.AvailTargets.Fill.Items,
              (std::vector<std::string>{Statics[first].Name, Statics[first + 1].Name}));
    EXPECT_EQ(v.AvailTargets.Fill.Selected, 1);
    EXPECT_EQ(v.Attack[0], std::string(" ") + Statics[first + 1].Name);
    EXPECT_EQ(v.Attack[1], std::string(" ") + Statics[first].Name);
    EXPECT_TRUE(v.StaticVisible);
    EXPECT_EQ(v.StaticCaption, "Static must be destroyed");
    EXPECT_EQ(v.PilotCaption, "Pilot must survive");

    AvailTargetsChange(t.Doc, t.Pick, 0, 0);
    EXPECT_EQ(t.Flight().Aircraft[0].Target.Static[2], Statics[first].Dx);
    EXPECT_EQ(t.Flight().Aircraft[0].Target.Static[3], Statics[first].Dy);
    // Ticks the destroyed condition of row 1's static target.
    StaticCompletionClick(t.Doc, t.Pick, 1, true);
    EXPECT_TRUE(t.Flight().Aircraft[1].TargetDestroyedCondition);
    EXPECT_TRUE(TargetRefresh(t.Doc, t.Pick, 1).StaticTicked);

    // " Clear" keeps the data but shows no target, and the static box goes.
    ClearTargets(t.Doc, t.Pick);
    v = TargetRefresh(t.Doc, t.Pick, 0);
    EXPECT_EQ(v.TargetType, "No Target");
    EXPECT_FALSE(v.StaticVisible);
    EXPECT_FALSE(v.AvailTargets.Enabled);
    EXPECT_EQ(v.Attack[0], "");
    // The cleared target keeps its place coordinates.
    EXPECT_EQ(t.Flight().Aircraft[0].Target.Static[0], site.X);
    EXPECT_EQ(t.Flight().TargetGroup, -1);
    t.Flight().TargetGroup = NotSet; // as read from files without an attack-group line
    EXPECT_EQ(TargetRefresh(t.Doc, t.Pick, 0).TargetType, "No Target");
    AvailTargetsChange(t.Doc, t.Pick, 0, 1); // no target: nothing to choose
    // The Dx offset stays the first object's, so the change did nothing.
    EXPECT_EQ(t.Flight().Aircraft[0].Target.Static[2], Statics[first].Dx);
}

TEST(Target, TargetsThatNoLongerResolveAreShownNotRepaired) {
    struct Case {
        const char* Name;
        std::function<void(TTargets&)> Set;
        std::string TargetName;
        std::string Attack;
    };
    const std::vector<Case> cases = {
        {"a place not in the catalogue", [](TTargets& t) { t.AttackStatic(1, 1, 0, 0); },
         "Unknown Target", " Unknown Target"},
        {"a deleted target group", [](TTargets& t) { t.AttackMobile(3777, 5, 6); },
         "Invalid Target", " Invalid target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTargets t;
        c.Set(t);
        // A copy, so the checks below can see that nothing was rewritten.
        const TFlightRec before = t.Flight();
        const TTargetView v = TargetRefresh(t.Doc, t.Pick, 0);
        EXPECT_EQ(v.TargetName, c.TargetName);
        EXPECT_EQ(v.Attack[0], c.Attack);
        EXPECT_EQ(v.Attack[1], c.Attack);
        EXPECT_FALSE(v.AvailTargets.Enabled);
        EXPECT_TRUE(v.AvailTargets.Fill.Items.empty());
        // With nothing resolvable to choose, the change leaves both the mobile id and the static
        // offset as they were.
        AvailTargetsChange(t.Doc, t.Pick, 0, 0);
        EXPECT_EQ(t.Flight().Aircraft[0].Target.Mobile, before.Aircraft[0].Target.Mobile);
        EXPECT_EQ(t.Flight().Aircraft[0].Target.Static[2], before.Aircraft[0].Target.Static[2]);
    }
}

TEST(Target, PilotRowsConditionsAndCampaign) {
    TTargets t;
    // Row 3 of a two-aircraft flight opens on row 1, its last aircraft.
    EXPECT_EQ(TargetRowOnOpening(t.Doc, t.Pick, 3), 1);
    EXPECT_EQ(TargetRowOnOpening(t.Doc, t.Pick, 0), 0);
    const TPickRec enemyPick = PickOf(t.Enemy, 0);
    t.EnemyFlight().KilledCondition = true;
    // A tick on one aircraft clears the flight-wide killed condition and returns true; untick
    // returns false.
    EXPECT_TRUE(PilotCompletionClick(t.Doc, enemyPick, 1, true));
    EXPECT_FALSE(t.EnemyFlight().KilledCondition);
    EXPECT_TRUE(t.EnemyFlight().Aircraft[1].KilledCondition);
    EXPECT_FALSE(PilotCompletionClick(t.Doc, enemyPick, 1, false));
    EXPECT_FALSE(t.EnemyFlight().Aircraft[1].KilledCondition);

    const TTargetView enemy = TargetRefresh(t.Doc, enemyPick, 0);
    EXPECT_EQ(enemy.PilotCaption, "Pilot must be killed");
    EXPECT_EQ(enemy.StaticCaption, "Static must survive");
    EXPECT_TRUE(enemy.PilotVisible);
    // The files hold no condition that an aircraft of the player's side be killed, nor that an
    // enemy's static target survive: those boxes are not offered, and a tick changes nothing.
    EXPECT_TRUE(enemy.PilotEnabled);
    EXPECT_FALSE(enemy.StaticEnabled);
    const TTargetView own = TargetRefresh(t.Doc, t.Pick, 1);
    EXPECT_FALSE(own.PilotEnabled);
    EXPECT_TRUE(own.StaticEnabled);
    PilotCompletionClick(t.Doc, t.Pick, 1, true);
    EXPECT_FALSE(t.Flight().Aircraft[1].KilledCondition);
    StaticCompletionClick(t.Doc, enemyPick, 1, true);
    EXPECT_FALSE(t.EnemyFlight().Aircraft[1].TargetDestroyedCondition);
    // With the world's Kind set to 2, neither completion box is shown.
    t.Doc.World.Current->Kind = 2;
    const TTargetView campaign = TargetRefresh(t.Doc, t.Pick, 0);
    EXPECT_FALSE(campaign.PilotVisible);
    EXPECT_FALSE(campaign.StaticVisible);
}

} // namespace
