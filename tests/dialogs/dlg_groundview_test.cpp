/*
 * Tests the functions behind the ground dialogs without widgets: the NewMobile functions build a
 * group in a mission row, NewGroupPoint picks where it goes, and MobilePropView with the Mobile
 * edit functions shows and changes an existing group. The view functions return plain data such as
 * captions, visibility flags and lists with a selected index, while the edit functions change the
 * document directly, so each test checks strings and records. MobileNext, MobilePrev and
 * MobileAddDelete move the waypoint index held in the pick, which later calls then read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dlg_ground_fixture.h"

namespace {

const TGroupRec& Group0(const Document& doc, int row) {
    return doc.GMission.Table.Row(row)->Groups[0];
}

TEST(NewMobileView, CategoryDecidesClassRoleAndTheUnitsOffered) {
    // Each category sets the group class and role and limits the unit list, checked with one unit
    // it offers and one it does not.
    struct Case {
        int Category;
        const char* GroupClass;
        const char* Role;
        const char* Offered;    // a unit the category offers
        const char* NotOffered; // one it does not
    };
    const std::vector<Case> cases = {
        {0, "SAM", "WAITING", "SA_6", "M1"},       {1, "GBASED", "DRIVING", "M1", "TRUCK"},
        {2, "GBASED", "DRIVING", "TRUCK", "M1"},   {3, "GBASED", "DRIVING", "DELIMO", "M1"},
        {4, "SHIP", "SAILING", "NIMITZ", "FERRY"}, {5, "SHIP", "SAILING", "FERRY", "NIMITZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Category);
        // A fresh document per case keeps one category's units and settings out of the next.
        Document doc;
        const int row = doc.GMission.NewGroundMission();
        NewMobileCategory(doc, row, c.Category);
        const TGMissionRec& m = *doc.GMission.Table.Row(row);
        EXPECT_STREQ(KeyOf(GROUPCLASS, m.GroupClass), c.GroupClass);
        EXPECT_STREQ(KeyOf(GROLE, m.Groups[0].Role), c.Role);
        // The view takes the row, the category and the slot; its list holds display names, so keys
        // go through NameOf before they are looked for.
        const auto& items = NewMobileView(doc, row, c.Category, 0).AvailUnits.Items;
        auto offered = [&](const char* key) {
            const std::string name = NameOf(GROUNDUNIT, PositionOfKey(GROUNDUNIT, key));
            return std::find(items.begin(), items.end(), name) != items.end();
        };
        EXPECT_TRUE(offered(c.Offered));
        EXPECT_FALSE(offered(c.NotOffered));
        // "No unit" always heads the list, since choosing it is how a slot is cleared.
        EXPECT_EQ(items.front(), "No unit");
    }
}

TEST(NewMobileView, UnitsFillSlotsNameTheGroupAndACategoryChangeDropsThem) {
    Document doc;
    const int row = doc.GMission.NewGroundMission();
    NewMobileCategory(doc, row, 1);
    const char* m1 = NameOf(GROUNDUNIT, PositionOfKey(GROUNDUNIT, "M1"));
    const char* t80 = NameOf(GROUNDUNIT, PositionOfKey(GROUNDUNIT, "T80"));
    // NewMobileUnit takes the display name as shown in the list, not the key.
    NewMobileUnit(doc, row, 0, m1);
    NewMobileUnit(doc, row, 1, t80);
    const TGroupRec& g = Group0(doc, row);
    EXPECT_EQ(g.UnitCount, 2);
    EXPECT_EQ(GetText(g.Name), "M1");

    TNewMobileView view = NewMobileView(doc, row, 1, 1);
    EXPECT_EQ(view.Units[0].Caption, "   M1");
    EXPECT_EQ(view.Units[0].Hint, "M1, Tank");
    EXPECT_EQ(view.Units[2].Caption, "   New");
    EXPECT_TRUE(view.Units[2].Visible);
    EXPECT_FALSE(view.Units[3].Visible);
    // With slot 1 chosen, the list's selection is the unit in that slot, T80.
    EXPECT_EQ(view.AvailUnits.Items[view.AvailUnits.Selected], t80);
    // "No unit" removes the slot's unit; on the "   New" slot it adds nothing.
    NewMobileUnit(doc, row, 2, "No unit");
    EXPECT_EQ(g.UnitCount, 2);
    NewMobileUnit(doc, row, 0, "No unit");
    EXPECT_EQ(g.UnitCount, 1);
    EXPECT_EQ(UnitKey(g, 0), "T80");
    // A slot beyond the units is shown as slot 0.
    EXPECT_EQ(NewMobileView(doc, row, 1, 5).Slot, 0);

    // Changing the category to 4 drops every unit, leaving only the "New" slot.
    NewMobileCategory(doc, row, 4);
    EXPECT_EQ(g.UnitCount, 0);
    EXPECT_EQ(NewMobileView(doc, row, 4, 0).Units[0].Caption, "   New");
}

TEST(NewMobileView, CreateNeedsAUnitThenGivesIdsAndTheFirstWaypoint) {
    Document doc;
    const int row = doc.GMission.NewGroundMission();
    NewMobileCategory(doc, row, 1);
    // With no unit, Create fails and changes nothing: no group is added and the mission order
    // counter stays 0.
    EXPECT_FALSE(NewMobileCreate(doc, row, {1000, 2000}));
    EXPECT_EQ(doc.GMission.Table.Row(row)->GroupCount, 0);
    EXPECT_EQ(doc.World.Current->LastMissionOrder, 0);

    NewMobileUnit(doc, row, 0, "M1, Tank");
    NewMobileUnit(doc, row, 1, "M1, Tank");
    ASSERT_TRUE(NewMobileCreate(doc, row, {1000, 2000}));
    const TGMissionRec& m = *doc.GMission.Table.Row(row);
    const TGroupRec& g = m.Groups[0];
    EXPECT_EQ(m.Order, 1);
    EXPECT_EQ(m.GroupCount, 1);
    // The group takes the first id, 4000, as does its first unit; the second unit takes 4001.
    EXPECT_EQ(g.GroupId, 4000);
    EXPECT_EQ(g.Units[0].UnitId, 4000);
    EXPECT_EQ(g.Units[1].UnitId, 4001);
    EXPECT_EQ(g.Units[1].Munit, NotSet);
    EXPECT_TRUE(g.Selected);
    EXPECT_EQ(g.WaypointCount, 1);
    EXPECT_EQ(g.Waypoints[0].X, 1000);
    EXPECT_EQ(g.Waypoints[0].Y, 2000);
    // Time, camp data and Munit start as NotSet; the one waypoint is the given point and the
    // formation is COLUMN.
    EXPECT_EQ(g.Waypoints[0].Time, NotSet);
    EXPECT_EQ(g.CampData[0], NotSet);
    EXPECT_STREQ(KeyOf(FORMATION, g.Formation), "COLUMN");
}

TEST(NewMobileView, GroupAtTheClickedPointOrTheViewCentre) {
    struct Case {
        bool AtPoint;
        TMapPoint Clicked;
        double Zoom;
        TMapPoint Expected;
    };
    // At zoom 4 the view centre comes from the two view values times 2048 with the fraction
    // dropped: 100.7 × 2048 = 206233.6 gives 206233, and 50.2 × 2048 = 102809.6 gives 102809. At
    // zoom 1 both come out 409600, whatever the view.
    const std::vector<Case> cases = {
        {true, {20480, 40960}, 4, {20480, 40960}},
        // The left edge counts as no point.
        {true, {0, 40960}, 4, {206233, 102809}},
        {false, {}, 4, {206233, 102809}},
        {false, {}, 1, {409600, 409600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewGroupPoint(c.AtPoint, c.Clicked, 100.7, 50.2, c.Zoom), c.Expected)
            << c.Clicked.X << " " << c.Zoom;
}

TEST(MobilePropView, ShowsTheGroupWithCaptionsByItsSide) {
    Document doc = WorldWithSides();
    const int own = AddGroup(doc, "USA", 1, {"M1", "M1"});
    const int enemy = AddGroup(doc, "RUSSIAN", 0, {"SA_6"});
    int slot = 0;
    TPickRec pick = GroupPick(own);
    TMobilePropView view = MobilePropView(doc, pick, slot);
    ASSERT_TRUE(view.Valid);
    EXPECT_EQ(view.Nationality, "USA");
    // A group on the player's side is told to survive, and Prev is blank on the first waypoint.
    EXPECT_EQ(view.Target, "No target");
    EXPECT_EQ(view.WaypointNumber, "1");
    EXPECT_EQ(view.Name, "M1");
    EXPECT_EQ(view.GroupCaption, "Group must survive");
    EXPECT_EQ(view.UnitCaption, "Unit must survive");
    EXPECT_EQ(view.Prev, "");
    // " Add" is shown while the group has one waypoint; once it has more, the same button reads "
    // Delete".
    EXPECT_EQ(view.AddDelete, " Add");
    EXPECT_EQ(view.Action.Items[view.Action.Selected], "Move");
    // The units offered follow the category of the first unit: tanks, not ships.
    EXPECT_NE(std::find(view.AvailUnits.Items.begin(), view.AvailUnits.Items.end(), "T80, Tank"),
              view.AvailUnits.Items.end());

    pick = GroupPick(enemy);
    view = MobilePropView(doc, pick, slot);
    EXPECT_EQ(view.GroupCaption, "Group must be killed");
    EXPECT_EQ(view.UnitCaption, "Unit must be killed");
    EXPECT_EQ(view.AvailUnits.Items[view.AvailUnits.Selected], "SA 6, Anti aircraft vehicle");

    // A pick that names no group any more shows nothing.
    doc.GMission.DeleteGroundMission(enemy);
    // Deleting the mission leaves the pick naming no group, so the view is marked not valid.
    EXPECT_FALSE(MobilePropView(doc, pick, slot).Valid);
}

TEST(MobilePropView, SlotIsLoweredToTheLastUnitOfASmallerGroup) {
    Document doc = WorldWithSides();
    const int big = AddGroup(doc, "USA", 1, {"M1", "M1", "M1", "M1"});
    const int small = AddGroup(doc, "USA", 1, {"M1", "T80"});
    // A slot past the last unit is lowered to that unit, even slot 2, which is the "New" slot of a
    // two-unit group.
    EXPECT_EQ(SlotOnOpening(doc, GroupPick(big), 3), 3);
    EXPECT_EQ(SlotOnOpening(doc, GroupPick(small), 3), 1);
    EXPECT_EQ(SlotOnOpening(doc, GroupPick(small), 2), 1);
    EXPECT_EQ(SlotOnOpening(doc, GroupPick(small), 0), 0);
}

TEST(MobilePropView, WaypointsAreAddedNorthAndDeletedButNeverTheFirst) {
    Document doc = WorldWithSides();
    const int row = AddGroup(doc, "USA", 1, {"M1"}, {400000, 300000});
    TGroupRec& g = doc.GMission.Table.Row(row)->Groups[0];
    g.Selected = false;
    TPickRec pick = GroupPick(row);
    // The new waypoint lies a tenth of the visible width north: 100 / 10 = 10 map pixels × 2048 =
    // 20480, so Y goes from 300000 to 279520.
    MobileAddDelete(doc, pick, 100.0); // a tenth of 100 map pixels north
    ASSERT_EQ(g.WaypointCount, 2);
    EXPECT_EQ(g.Waypoints[1].X, 400000);
    EXPECT_EQ(g.Waypoints[1].Y, 300000 - 10 * 2048);
    EXPECT_STREQ(KeyOf(GWAYPOINT, g.Waypoints[1].Action), "FOLLOW_ROUTE");
    EXPECT_EQ(g.Waypoints[1].Time, NotSet);
    // Adding a waypoint also selects the group again.
    EXPECT_TRUE(g.Selected);

    int slot = 0;
    EXPECT_EQ(MobilePropView(doc, pick, slot).AddDelete, " Delete");
    // Next stops at the last waypoint, so two calls leave the index at 1.
    MobileNext(doc, pick);
    MobileNext(doc, pick);
    EXPECT_EQ(pick.Index, 1);
    // The action is set from its list name; "Attack " is stored as DEPLOY.
    MobileAction(doc, pick, "Attack ");
    EXPECT_STREQ(KeyOf(GWAYPOINT, g.Waypoints[1].Action), "DEPLOY");
    // With more than one waypoint, the call deletes the current one and moves the index back to 0;
    // Prev does not go below 0.
    MobileAddDelete(doc, pick, 100.0);
    EXPECT_EQ(g.WaypointCount, 1);
    EXPECT_EQ(pick.Index, 0);
    MobilePrev(pick);
    EXPECT_EQ(pick.Index, 0);

    // Near the top edge the new waypoint stays on the map.
    g.Waypoints[0].Y = 5000;
    // From Y 5000, moving 20480 north would go below 0, so the new waypoint is held at 0.
    MobileAddDelete(doc, pick, 100.0);
    EXPECT_EQ(g.Waypoints[1].Y, 0);
}

TEST(MobilePropView, UnitChangesRemovalsAndTheDeleteGroupCase) {
    Document doc = WorldWithSides();
    const int row = AddGroup(doc, "USA", 1, {"M1", "T80"});
    const int other = AddGroup(doc, "USA", 1, {"M1"});
    TGroupRec& g = doc.GMission.Table.Row(row)->Groups[0];
    const TPickRec pick = GroupPick(row);

    // The result tells the dialog what to do: Changed for a plain change, and SymbolChanged when
    // the first unit, which sets the map symbol, is replaced.
    EXPECT_EQ(MobileUnit(doc, pick, 1, "CHALENGER, Tank"), TUnitChange::Changed);
    EXPECT_EQ(UnitKey(g, 1), "CHALENGER");
    // Removing the first unit makes the second the first: the map symbol follows it.
    EXPECT_EQ(MobileUnit(doc, pick, 0, "No unit"), TUnitChange::SymbolChanged);
    EXPECT_EQ(g.UnitCount, 1);
    EXPECT_EQ(UnitKey(g, 0), "CHALENGER");
    // A unit added on the "   New" slot gets a fresh id.
    const int32_t last = doc.World.Current->LastUnitId;
    // A unit put on the "New" slot takes the next id after the world's last, never an id already
    // in the group.
    EXPECT_EQ(MobileUnit(doc, pick, 1, "M1, Tank"), TUnitChange::Changed);
    EXPECT_EQ(g.Units[1].UnitId, last + 1);
    EXPECT_NE(g.Units[1].UnitId, g.Units[0].UnitId);
    EXPECT_EQ(MobileUnit(doc, pick, 2, "No unit"), TUnitChange::None);

    // The only unit: the dialog has to ask, and only the answer deletes.
    const TPickRec only = GroupPick(other);
    // Clearing a group's only unit deletes nothing; it returns AskDeleteGroup, and only a later
    // MobileDeleteGroup removes the row.
    EXPECT_EQ(MobileUnit(doc, only, 0, "No unit"), TUnitChange::AskDeleteGroup);
    EXPECT_EQ(doc.GMission.Table.Count(), 2);
    MobileDeleteGroup(doc, only);
    EXPECT_EQ(doc.GMission.Table.Count(), 1);
}

TEST(MobilePropView, ATwelveUnitGroupRefillsItsLastSlotWithoutADuplicateId) {
    Document doc = WorldWithSides();
    const int row = AddGroup(
        doc, "USA", 1, {"M1", "M1", "M1", "M1", "M1", "M1", "M1", "M1", "M1", "M1", "M1", "T80"});
    TGroupRec& g = doc.GMission.Table.Row(row)->Groups[0];
    const TPickRec pick = GroupPick(row);
    // Removing the first of twelve units and filling slot 11 again must give the new unit an id
    // that none of the other eleven hold.
    MobileUnit(doc, pick, 0, "No unit");
    MobileUnit(doc, pick, 11, "M1, Tank");
    ASSERT_EQ(g.UnitCount, 12);
    for (int a = 0; a < 12; ++a)
        for (int b = a + 1; b < 12; ++b) EXPECT_NE(g.Units[a].UnitId, g.Units[b].UnitId);
}

TEST(MobilePropView, NameBlanksBecomeUnderscores) {
    Document doc = WorldWithSides();
    const int row = AddGroup(doc, "USA", 1, {"M1"});
    // Blanks, commas and quotes each become an underscore; an empty name falls back to the first
    // unit's key, and a 45-character name is cut to 39.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Convoy one", "Convoy_one"},
        {" two  blanks ", "_two__blanks_"},
        {"a,b \"c\"", "a_b__c_"},
        {"", "M1"},
        {std::string(45, 'x'), std::string(39, 'x')},
    };
    for (const auto& [typed, stored] : cases) {
        MobileName(doc, GroupPick(row), typed);
        EXPECT_EQ(GetText(doc.GMission.Table.Row(row)->Groups[0].Name), stored) << typed;
    }
}

TEST(MobilePropView, CompletionBoxesExcludeEachOther) {
    Document doc = WorldWithSides();
    const int row = AddGroup(doc, "RUSSIAN", 1, {"M1", "T80"});
    TGroupRec& g = doc.GMission.Table.Row(row)->Groups[0];
    const TPickRec pick = GroupPick(row);
    // Ticking the group's condition clears every unit's tick, and ticking a unit clears the
    // group's, so only one kind is set at a time.
    MobileUnitCompletion(doc, pick, 0, true);
    MobileUnitCompletion(doc, pick, 1, true);
    MobileGroupCompletion(doc, pick, true);
    EXPECT_TRUE(g.KilledCondition);
    EXPECT_FALSE(g.Units[0].KilledCondition);
    EXPECT_FALSE(g.Units[1].KilledCondition);
    MobileUnitCompletion(doc, pick, 1, true);
    EXPECT_FALSE(g.KilledCondition);
    EXPECT_TRUE(g.Units[1].KilledCondition);
    // Unticking touches only its own flag; the "   New" slot has no unit to mark.
    MobileUnitCompletion(doc, pick, 1, false);
    MobileUnitCompletion(doc, pick, 2, true);
    EXPECT_FALSE(g.Units[1].KilledCondition);
    EXPECT_FALSE(g.Units[2].KilledCondition);

    // On the player's side the files hold no condition that a group or unit be killed: the
    // boxes are not offered and a tick changes nothing.
    const int own = AddGroup(doc, "USA", 1, {"M1", "T80"});
    TPickRec ownPick = GroupPick(own);
    int slot = 0;
    const TMobilePropView view = MobilePropView(doc, ownPick, slot);
    EXPECT_FALSE(view.GroupEnabled);
    EXPECT_FALSE(view.UnitEnabled);
    // For a group on the player's side the boxes are disabled, and calling the edit functions
    // anyway leaves both flags false.
    MobileGroupCompletion(doc, ownPick, true);
    MobileUnitCompletion(doc, ownPick, 0, true);
    EXPECT_FALSE(doc.GMission.Table.Row(own)->Groups[0].KilledCondition);
    EXPECT_FALSE(doc.GMission.Table.Row(own)->Groups[0].Units[0].KilledCondition);
}

TEST(MobilePropView, CampaignUnitsCannotChangeAndConditionsAreHidden) {
    Document doc = WorldWithSides();
    const int row = AddGroup(doc, "USA", 1, {"M1", "T80"});
    // In a campaign, removing and adding units both return None and the group keeps its two units.
    doc.World.Current->Kind = 2;
    TPickRec pick = GroupPick(row);
    int slot = 0;
    const TMobilePropView view = MobilePropView(doc, pick, slot);
    EXPECT_FALSE(view.AvailUnitsEnabled);
    EXPECT_FALSE(view.CompletionVisible);
    EXPECT_EQ(MobileUnit(doc, pick, 0, "No unit"), TUnitChange::None);
    EXPECT_EQ(MobileUnit(doc, pick, 2, "M1, Tank"), TUnitChange::None);
    EXPECT_EQ(doc.GMission.Table.Row(row)->Groups[0].UnitCount, 2);
}

} // namespace
