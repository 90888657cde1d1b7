/*
 * Builds a mission only through the dialogs (world, two new ground groups, one group's properties,
 * two failures), records what those dialogs display, saves it to mission files in a temporary
 * folder and loads them into a second document. Show is the one reader used on both sides, so the
 * test compares what a user would see rather than raw document fields. Any field that the save
 * drops or the load misreads shows up as a difference between the before and after snapshots.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../gui/dlg_app.h"
#include "dialogs/failures.h"
#include "dialogs/mobileprop.h"
#include "dialogs/newmobile.h"
#include "dialogs/newworld.h"
#include "dlg_widgets.h"
#include "files/missionfiles.h"

namespace {

// What the dialogs show of a document: the world dialog in edit mode, the failures and the
// property dialog of every group.
struct TShown {
    QString Time;
    std::array<int32_t, NationCount> Sides{};
    QImage Allegiance;
    // One line per failure in the failures list, in the order the list shows them.
    QStringList Failures;
    // One line per ground mission row: nationality, name and completion text, then the visible
    // unit panels and each waypoint's number and action, joined with "|" and ",".
    QStringList Groups;
};

// The world dialog is prepared in edit mode (Prepare(true)) so it shows the document's current
// world rather than a fresh one.
TShown Show(Document& doc) {
    TShown shown;
    TNewWorld world(doc);
    world.Prepare(true);
    shown.Time = world.Time->text();
    shown.Sides = world.State.Sides;
    shown.Allegiance = world.Allegiance->Picture();
    TFailures failures(doc);
    failures.Prepare();
    for (int i = 0; i < failures.Damage->count(); ++i)
        shown.Failures << failures.Damage->item(i)->text();
    TMobileProp prop(doc);
    // Each ground mission row is picked as a ground symbol at that row, as a click on its map
    // symbol would do.
    for (int m = 0; m < doc.GMission.Table.Count(); ++m) {
        TPickRec pick;
        pick.Kind = PickGroundSymbol;
        pick.Mission = m;
        prop.ShowAt(0, 0, pick);
        QStringList units;
        // Only panels visible in the dialog count, so empty hidden slots add nothing to the line.
        for (TSlotPanel* panel : prop.Units)
            if (panel->isVisibleTo(&prop)) units << panel->text();
        // Each pass records the shown waypoint and then steps on; the loop ends when a step leaves
        // number and action unchanged, so it relies on the step staying put at the last waypoint.
        // For two waypoints this records "1 Move,2 Wait", each once.
        do {
            units << prop.WaypointNumber->text() + " " + prop.Action->currentText();
            prop.Panel2MouseUp();
        } while (units.last() != prop.WaypointNumber->text() + " " + prop.Action->currentText());
        shown.Groups << prop.Nationality->text() + "|" + prop.Name->text() + "|" +
                            prop.GroupCompletion->text() + "|" + units.join(",");
        // Hidden before the next row is shown, so each row starts from a fresh ShowAt.
        prop.hide();
    }
    return shown;
}

TEST(DialogRoundTrip, AWorldGroupsAndFailuresMadeInTheDialogsComeBackFromTheFiles) {
    EnsureGuiApp();
    Document doc(0);

    TNewWorld world(doc);
    // Prepare(false) opens the dialog for a new world, unlike the edit mode that Show uses.
    world.Prepare(false);
    QTest::mouseClick(world.Allegiance, Qt::LeftButton, {}, QPoint(40, 119)); // Sudan hostile
    QTest::mouseClick(world.Allegiance, Qt::LeftButton, {}, QPoint(174, 139));
    QTest::mouseClick(world.Allegiance, Qt::LeftButton, {}, QPoint(174, 139)); // Yemen allied
    Click(world.NationPanels[1]);
    Click(world.NationPanels[1]); // UK allied
    // Hours up and then minutes down give the 14:59:00 checked below.
    Click(world.Hours->Up);
    Click(world.Minutes->Down);
    ASSERT_TRUE(Choose(world.PlayerNation, "UK"));
    Click(world.Panel4);
    // Result 1 is the accepted dialog, which applies the world to the document.
    ASSERT_EQ(world.result(), 1);

    TNewMobile newMobile(doc);
    newMobile.Begin({300000, 500000}); // a convoy
    Choose(newMobile.Nation, "UK");
    Choose(newMobile.UnitType, "Ground Supply");
    Choose(newMobile.AvailUnits, "Truck");
    Click(newMobile.Units[1]);
    Choose(newMobile.AvailUnits, "Fuel Truck");
    Click(newMobile.Panel2);
    ASSERT_EQ(newMobile.Finish(newMobile.result()), 1);
    newMobile.Begin({250000, 520000}); // a SAM site
    Choose(newMobile.Nation, "Sudan");
    Choose(newMobile.AvailUnits, "SA 6, Anti aircraft vehicle");
    Click(newMobile.Units[1]);
    Choose(newMobile.AvailUnits, "SA 11, Anti aircraft vehicle");
    Click(newMobile.Panel2);
    ASSERT_EQ(newMobile.Finish(newMobile.result()), 1);

    TMobileProp prop(doc);
    TPickRec convoy;
    convoy.Kind = PickGroundSymbol;
    convoy.Mission = 0;
    prop.ShowAt(0, 0, convoy);
    // keyClicks appends, so the name field is emptied first.
    prop.Name->clear();
    QTest::keyClicks(prop.Name, "Fuel convoy");
    Click(prop.Panel3); // a second waypoint
    Click(prop.Panel2);
    Choose(prop.Action, "Wait");
    QTest::mouseClick(prop.GroupCompletion, Qt::LeftButton, {}, QPoint(8, 10));
    prop.hide();

    TFailures failures(doc);
    failures.Prepare();
    Choose(failures.FailType, "Radar");
    ClickTimes(failures.FailPct->Up, 25);
    // Ten clicks on the delay arrow put the Radar failure ten minutes after the 14:59:00 start,
    // the 15:09:00 expected below.
    ClickTimes(failures.UpDown1->Up, 10);
    Choose(failures.FailType, "Hydraulics");
    ClickTimes(failures.FailPct->Up, 5);

    const TShown before = Show(doc);
    ASSERT_EQ(before.Groups.size(), 2);
    EXPECT_EQ(before.Time, "14:59:00");
    EXPECT_EQ(before.Failures, (QStringList{"15:09:00  25% Radar", "14:59:00  30% Hydraulics"}));
    // The typed space comes back as an underscore, and the empty slot after the two units shows as
    // "New".
    EXPECT_EQ(before.Groups[0],
              "UK|Fuel_convoy|Group must survive|   TRUCK,   FUEL_TANKER,   New,1 Move,2 Wait");

    QTemporaryDir game;
    ASSERT_TRUE(game.isValid());
    TSaveRequest save;
    save.GameFolder = game.path().toStdString() + "/";
    save.Name = "TRIP";
    save.MissionName = "Round trip";
    save.UpdateList = false;
    const TSaveResult saved = SaveMissionFiles(doc, save);
    ASSERT_TRUE(saved.Ok) << saved.Message;

    // Built with a different argument from the first document, so values that match after loading
    // come from the files rather than from a shared starting state.
    Document loaded(1234);
    TLoadRequest load;
    load.GameFolder = save.GameFolder;
    load.Name = "TRIP";
    // The entry text matches the saved MissionName.
    load.EntryText = "Round trip";
    const TLoadResult result = LoadMissionFiles(loaded, load);
    ASSERT_TRUE(result.Ok) << result.Message;

    const TShown after = Show(loaded);
    EXPECT_EQ(after.Time, before.Time);
    EXPECT_EQ(after.Sides, before.Sides);
    // QImage comparison is pixel by pixel, so every nation's allegiance colour must come back.
    EXPECT_EQ(after.Allegiance, before.Allegiance);
    EXPECT_EQ(after.Failures, before.Failures);
    EXPECT_EQ(after.Groups, before.Groups);
}

} // namespace
