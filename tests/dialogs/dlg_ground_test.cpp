/*
 * Drives the two ground-group dialogs through their widgets in a running Qt application:
 * TNewMobile builds a new group and TMobileProp edits an existing one. Each test builds a document
 * with sides from the fixture, clicks buttons, chooses list entries and types keys, then checks
 * both the widgets and the document records they write to. The new-group tests show that edits
 * stay in the dialog's own mission until Panel2 creates it, and that Finish returns 1 for a
 * created group and 2 for a cancelled one. The property tests share a fixture that holds an own
 * two-unit group and a one-unit enemy group and counts map-change callbacks.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "../gui/dlg_app.h"
#include "dialogs/mobileprop.h"
#include "dialogs/newmobile.h"
#include "dlg_ground_fixture.h"
#include "dlg_widgets.h"
#include "shell/edithistory.h"
#include "widgets/mess.h"

namespace {

// Only the first group of a mission row is read, since every group these tests make comes from one
// create call.
const TGroupRec& Group0(const Document& doc, int row) {
    return doc.GMission.Table.Row(row)->Groups[0];
}

TEST(NewMobileDialog, BuildsAGroupThroughItsControls) {
    EnsureGuiApp();
    Document doc = WorldWithSides();
    TNewMobile dialog(doc);
    // Begin takes the map point the group will stand on; the created group's first waypoint gets
    // its X of 100000.
    dialog.Begin({100000, 200000});
    dialog.show();
    const TGMissionRec& m = dialog.Editing();
    // The category shown from the start is the group's: AAA is a SAM site.
    EXPECT_EQ(dialog.UnitType->currentText(), "AAA");
    EXPECT_STREQ(KeyOf(GROUPCLASS, m.GroupClass), "SAM");

    // Each choice is asserted, so a list entry that is not offered ends the test before later
    // checks read a wrong state.
    ASSERT_TRUE(Choose(dialog.Nation, "Yemen"));
    ASSERT_TRUE(Choose(dialog.UnitType, "Ground Combat"));
    ASSERT_TRUE(Choose(dialog.AvailUnits, "M1, Tank"));
    // Clicking slot 1 moves the marker there, so the next chosen unit fills the second slot rather
    // than replacing the first.
    Click(dialog.Units[1]);
    ASSERT_TRUE(Choose(dialog.AvailUnits, "T80, Tank"));
    // A slot's caption is the unit key indented by three blanks; the tooltip holds the full list
    // name.
    EXPECT_EQ(dialog.Units[0]->text(), "   M1");
    EXPECT_EQ(dialog.Units[0]->toolTip(), "M1, Tank");
    EXPECT_EQ(dialog.Units[2]->text(), "   New");
    // Only one empty "New" slot past the filled ones is shown, so with two units slot 3 stays
    // hidden.
    EXPECT_FALSE(dialog.Units[3]->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.Marker->pos(), dialog.Units[1]->pos() + QPoint(2, 2));
    // m refers into the dialog's editing mission, so the name, taken from the first unit, is seen
    // as soon as the unit is chosen.
    EXPECT_EQ(GetText(m.Groups[0].Name), "M1");

    // A new category empties the list of units.
    ASSERT_TRUE(Choose(dialog.UnitType, "Naval Combat"));
    EXPECT_EQ(m.Groups[0].UnitCount, 0);
    EXPECT_EQ(dialog.Units[0]->text(), "   New");
    EXPECT_FALSE(dialog.Units[1]->isVisibleTo(&dialog));
    // " Create" without a unit keeps the dialog open.
    Click(dialog.Panel2);
    // Panel2 is the create button; with no unit in the group it leaves the dialog open.
    EXPECT_TRUE(dialog.isVisible());

    ASSERT_TRUE(Choose(dialog.UnitType, "Ground Supply"));
    ASSERT_TRUE(Choose(dialog.AvailUnits, "Truck"));
    // Nothing of it is in the document before " Create".
    EXPECT_EQ(doc.GMission.Table.Count(), 0);
    Click(dialog.Panel2);
    EXPECT_FALSE(dialog.isVisible());
    // Finish with an accepted result returns 1 and puts the mission into the table; Row then holds
    // its row and it becomes the current mission.
    EXPECT_EQ(dialog.Finish(dialog.result()), 1);
    ASSERT_EQ(doc.GMission.Table.Count(), 1);
    const TGMissionRec& made = *doc.GMission.Table.Row(dialog.Row);
    EXPECT_EQ(doc.GMission.Current, &made);
    EXPECT_STREQ(KeyOf(NATION, made.Nation), "YEMEN");
    // The first mission gets order 1, and unit ids start at 4000, with the world's last unit id
    // moved to the one handed out.
    EXPECT_EQ(made.Order, 1);
    EXPECT_EQ(made.GroupCount, 1);
    EXPECT_EQ(GetText(made.Groups[0].Name), "TRUCK");
    EXPECT_EQ(made.Groups[0].Waypoints[0].X, 100000);
    EXPECT_EQ(made.Groups[0].Units[0].UnitId, 4000);
    EXPECT_EQ(doc.World.Current->LastUnitId, 4000);
}

// The group is named after its first unit, also when the first unit is removed and the next
// one moves up into its place; that is the name the created group keeps.
TEST(NewMobileDialog, RemovingTheFirstUnitNamesTheGroupAfterTheNextOne) {
    EnsureGuiApp();
    Document doc = WorldWithSides();
    TNewMobile dialog(doc);
    dialog.Begin({100000, 200000});
    dialog.show();
    const TGroupRec& g = dialog.Editing().Groups[0];
    ASSERT_TRUE(Choose(dialog.UnitType, "Ground Combat"));
    ASSERT_TRUE(Choose(dialog.AvailUnits, "M1, Tank"));
    Click(dialog.Units[1]);
    ASSERT_TRUE(Choose(dialog.AvailUnits, "T80, Tank"));
    ASSERT_EQ(GetText(g.Name), "M1");

    // Clearing slot 0 moves T80 up into it, and the name follows it.
    Click(dialog.Units[0]);
    ASSERT_TRUE(Choose(dialog.AvailUnits, "No unit"));
    EXPECT_EQ(dialog.Units[0]->text(), "   T80");
    EXPECT_EQ(GetText(g.Name), "T80");
    // The last unit gone, the group has no name left to show.
    ASSERT_TRUE(Choose(dialog.AvailUnits, "No unit"));
    EXPECT_EQ(g.UnitCount, 0);
    EXPECT_EQ(GetText(g.Name), "");

    // The same steps are repeated up to Create to show that the name of the moved-up unit is the
    // one the created group keeps.
    ASSERT_TRUE(Choose(dialog.AvailUnits, "M1, Tank"));
    Click(dialog.Units[1]);
    ASSERT_TRUE(Choose(dialog.AvailUnits, "T80, Tank"));
    Click(dialog.Units[0]);
    ASSERT_TRUE(Choose(dialog.AvailUnits, "No unit"));
    Click(dialog.Panel2);
    ASSERT_EQ(dialog.Finish(dialog.result()), 1);
    EXPECT_EQ(GetText(doc.GMission.Table.Row(dialog.Row)->Groups[0].Name), "T80");
}

TEST(NewMobileDialog, CancelEscapeAndHeaderLeaveTheDocumentAlone) {
    EnsureGuiApp();
    Document doc = WorldWithSides();
    AddGroup(doc, "USA", 1, {"M1"});
    TNewMobile dialog(doc);
    // One dialog is reused for the three ways to cancel; Begin resets it before each pass.
    const std::vector<std::function<void()>> cancels = {
        [&] { Click(dialog.Panel1); },
        [&] { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [&] { Click(dialog.Header); },
    };
    for (const auto& cancel : cancels) {
        dialog.Begin({});
        dialog.show();
        // A unit is chosen so that each cancel has something that Create would otherwise have put
        // into the document.
        Choose(dialog.AvailUnits, "SA 6, Anti aircraft vehicle");
        cancel();
        EXPECT_FALSE(dialog.isVisible());
        // Every cancel gives 2 from Finish and leaves only the group added before the dialog
        // opened.
        EXPECT_EQ(dialog.Finish(dialog.result()), 2);
        EXPECT_EQ(doc.GMission.Table.Count(), 1);
    }
    // Enter creates.
    dialog.Begin({});
    dialog.show();
    Choose(dialog.AvailUnits, "SA 6, Anti aircraft vehicle");
    // Return works as Create, so the table grows to two rows.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.Finish(dialog.result()), 1);
    EXPECT_EQ(doc.GMission.Table.Count(), 2);
}

TEST(NewMobileDialog, ACreatedGroupIsOneUndoStep) {
    EnsureGuiApp();
    Document doc = WorldWithSides();
    TEditorWindows windows;
    QWidget surface;
    // The history is installed before the dialog opens so that it sees every gesture made while
    // the dialog is shown.
    TEditHistory history(doc, windows, &surface);
    history.Install();
    TNewMobile dialog(doc);
    dialog.Begin({100000, 200000});
    dialog.show();
    ASSERT_TRUE(Choose(dialog.AvailUnits, "SA 6, Anti aircraft vehicle"));
    Click(dialog.Units[1]); // a finished gesture while the dialog is open
    // Lets any queued history handling run before the next choice, as it would between real
    // clicks.
    QCoreApplication::processEvents();
    ASSERT_TRUE(Choose(dialog.AvailUnits, "SA 11, Anti aircraft vehicle"));
    Click(dialog.Panel2);
    QCoreApplication::processEvents();
    ASSERT_EQ(dialog.Finish(dialog.result()), 1);
    // The slot click and the choices made before Create leave no steps of their own, so one Undo
    // removes the whole mission.
    EXPECT_EQ(history.History.StepCount(), 1);
    history.Undo();
    EXPECT_EQ(doc.GMission.Table.Count(), 0);
}

// Row is a USA group in category 1 holding M1 and T80 at a set point; Single is a Russian group in
// category 0 holding one SA_6. MapChanged counts map redraw requests, and the fixed visible width
// of 100 sets how far north Add places a waypoint.
class MobilePropDialog : public ::testing::Test {
protected:
    MobilePropDialog() : Doc(WorldWithSides()) {
        Row = AddGroup(Doc, "USA", 1, {"M1", "T80"}, {400000, 300000});
        Single = AddGroup(Doc, "RUSSIAN", 0, {"SA_6"});
        Dialog.MapChanged = [this] { ++MapChanges; };
        Dialog.VisibleMapWidth = [] { return 100.0; };
    }
    // Clears the answerer so that a test's lambda, which holds references to its locals, is not
    // called after that test ends.
    ~MobilePropDialog() override {
        TMess::SetAnswerer({});
        Dialog.hide();
    }

    // Declared first, so it is initialised before Dialog and the application exists before the
    // dialog builds its widgets.
    bool AppReady = (EnsureGuiApp(), true); // before any widget
    Document Doc;
    int Row = -1;
    int Single = -1;
    int MapChanges = 0;
    TMobileProp Dialog{Doc};
};

TEST_F(MobilePropDialog, ShowsTheGroupAndEditsNameRouteAndConditions) {
    Dialog.ShowAt(100, 100, GroupPick(Row));
    EXPECT_EQ(Dialog.Nationality->text(), "USA");
    EXPECT_EQ(Dialog.Name->text(), "M1");
    EXPECT_EQ(Dialog.Units[1]->text(), "   T80");
    EXPECT_EQ(Dialog.GroupCompletion->text(), "Group must survive");
    EXPECT_EQ(Dialog.Panel3->text(), " Add");
    // Panel1 is Prev, disabled while the first waypoint is shown.
    EXPECT_FALSE(Dialog.Panel1->isEnabled());

    Dialog.Name->clear();
    QTest::keyClicks(Dialog.Name, "Convoy one");
    // The name is written through on each keystroke, with the blank stored as an underscore.
    EXPECT_EQ(GetText(Group0(Doc, Row).Name), "Convoy_one");
    // Delete in the name field edits the text; it does not remove a unit.
    QTest::keyClick(Dialog.Name, Qt::Key_Delete);
    QTest::keyClick(Dialog.Name, Qt::Key_Home);
    QTest::keyClick(Dialog.Name, Qt::Key_Delete);
    EXPECT_EQ(GetText(Group0(Doc, Row).Name), "onvoy_one");
    EXPECT_EQ(Group0(Doc, Row).UnitCount, 2);

    // Add appends a waypoint and asks for exactly one map redraw.
    Click(Dialog.Panel3); // Add
    EXPECT_EQ(Group0(Doc, Row).WaypointCount, 2);
    EXPECT_EQ(MapChanges, 1);
    Click(Dialog.Panel2); // Next
    EXPECT_EQ(Dialog.WaypointNumber->text(), "2");
    ASSERT_TRUE(Choose(Dialog.Action, "Wait"));
    EXPECT_STREQ(KeyOf(GWAYPOINT, Group0(Doc, Row).Waypoints[1].Action), "WAIT");
    Click(Dialog.Panel1); // Prev
    EXPECT_EQ(Dialog.WaypointNumber->text(), "1");
    EXPECT_EQ(Dialog.Action->currentText(), "Move");

    // The files hold no condition that a group of the player's side be killed: not offered.
    Click(Dialog.Units[1]);
    EXPECT_FALSE(Dialog.UnitCompletion->isEnabled());
    EXPECT_FALSE(Dialog.GroupCompletion->isEnabled());
    // An enemy group's are.
    Dialog.ShowAt(100, 100, GroupPick(Single));
    // A click inside the box ticks the unit's condition; ticking the group's box then clears the
    // unit's tick and unchecks its box.
    QTest::mouseClick(Dialog.UnitCompletion, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(Group0(Doc, Single).Units[0].KilledCondition);
    QTest::mouseClick(Dialog.GroupCompletion, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_TRUE(Group0(Doc, Single).KilledCondition);
    EXPECT_FALSE(Group0(Doc, Single).Units[0].KilledCondition);
    EXPECT_FALSE(Dialog.UnitCompletion->isChecked());

    Click(Dialog.Header);
    EXPECT_FALSE(Dialog.isVisible());
}

TEST_F(MobilePropDialog, DeleteKeyRemovesTheFirstUnitAndTheSymbolFollowsTheNext) {
    Dialog.ShowAt(100, 100, GroupPick(Row));
    Click(Dialog.Units[0]);
    const int before = MapChanges;
    // Deleting the first unit moves T80 up; the map is redrawn because the group's symbol now
    // follows that unit.
    QTest::keyClick(Dialog.Units[0], Qt::Key_Delete);
    EXPECT_EQ(Group0(Doc, Row).UnitCount, 1);
    EXPECT_EQ(UnitKey(Group0(Doc, Row), 0), "T80");
    EXPECT_GT(MapChanges, before);
    EXPECT_EQ(Dialog.Units[0]->text(), "   T80");
    EXPECT_EQ(Dialog.Units[1]->text(), "   New");
    // A unit added on the "   New" slot.
    Click(Dialog.Units[1]);
    ASSERT_TRUE(Choose(Dialog.AvailUnits, "Chalenger, Tank"));
    EXPECT_EQ(UnitKey(Group0(Doc, Row), 1), "CHALENGER");
}

TEST_F(MobilePropDialog, RemovingTheOnlyUnitAsksAndOnlyOkDeletesTheGroup) {
    QString asked;
    int answer = 2;
    // Questions go to this lambda, which records the text, checks for the two-button style 3 and
    // returns the chosen answer.
    TMess::SetAnswerer([&](const QString& text, int buttons) {
        asked = text;
        EXPECT_EQ(buttons, 3);
        return answer;
    });
    Dialog.ShowAt(100, 100, GroupPick(Single));
    EXPECT_EQ(Dialog.GroupCompletion->text(), "Group must be killed");
    // Answer 2 is a refusal: both groups stay, the dialog stays open and the list goes back to the
    // unit still in the slot.
    ASSERT_TRUE(Choose(Dialog.AvailUnits, "No unit"));
    EXPECT_EQ(asked, "This will delete the entire group|n Are you sure ?");
    EXPECT_EQ(Doc.GMission.Table.Count(), 2);
    EXPECT_TRUE(Dialog.isVisible());
    EXPECT_EQ(Dialog.AvailUnits->currentText(), "SA 6, Anti aircraft vehicle");

    // Answer 1 accepts, so Delete on the only unit removes the whole mission and closes the
    // dialog.
    answer = 1;
    QTest::keyClick(Dialog.Units[0], Qt::Key_Delete);
    EXPECT_EQ(Doc.GMission.Table.Count(), 1);
    EXPECT_FALSE(Dialog.isVisible());
}

TEST_F(MobilePropDialog, CampaignKeepsItsUnitsAndHidesConditions) {
    // World kind 2 is a campaign: the unit list is disabled, the conditions are hidden and Delete
    // leaves both units.
    Doc.World.Current->Kind = 2;
    Dialog.ShowAt(100, 100, GroupPick(Row));
    EXPECT_FALSE(Dialog.AvailUnits->isEnabled());
    EXPECT_FALSE(Dialog.GroupCompletion->isVisible());
    EXPECT_FALSE(Dialog.UnitCompletion->isVisible());
    QTest::keyClick(Dialog.Units[0], Qt::Key_Delete);
    EXPECT_EQ(Group0(Doc, Row).UnitCount, 2);
}

TEST_F(MobilePropDialog, OpeningOnASmallerGroupLowersTheUnitSlot) {
    const int big = AddGroup(Doc, "USA", 1, {"M1", "M1", "M1", "M1"});
    Dialog.ShowAt(100, 100, GroupPick(big));
    // Slot 3 is chosen in a four-unit group; reopening on a two-unit group lowers the slot to its
    // last unit, moving the marker and the list choice with it.
    Click(Dialog.Units[3]);
    Dialog.ShowAt(100, 100, GroupPick(Row));
    EXPECT_EQ(Dialog.CurrentSlot, 1);
    EXPECT_EQ(Dialog.Marker->pos(), Dialog.Units[1]->pos() + QPoint(2, 2));
    EXPECT_EQ(Dialog.AvailUnits->currentText(), "T80, Tank");
}

TEST_F(MobilePropDialog, ClosesWhenItsGroupIsGone) {
    Dialog.ShowAt(100, 100, GroupPick(Single));
    Doc.GMission.DeleteGroundMission(Single);
    // Refresh notices that the picked group no longer exists and hides the dialog.
    Dialog.Refresh();
    EXPECT_FALSE(Dialog.isVisible());
}

} // namespace
