/*
 * Drives the editor's flight dialogs (new mission, flight, waypoint, loadout, target, mission and
 * Find) through real Qt key and mouse events on a shown main window. It then checks the document,
 * the hand-offs between dialogs, and the questions asked. The FlightWindows fixture builds the
 * windows over a one-player training world and routes every message box to a scripted answerer.
 * That answerer records the text in asked and returns answer, which tests change between clicks.
 * The modal new-mission dialog is driven from a zero-delay timer queued just before it opens. One
 * test saves the result to mission files, loads it back, and compares what the dialogs show.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "../files/tempfolder.h"
#include "../gui/dlg_app.h"
#include "dialogs/find.h"
#include "dialogs/loadout.h"
#include "dialogs/missionprop.h"
#include "dialogs/newmission.h"
#include "dialogs/newmobile.h"
#include "dialogs/planeprop.h"
#include "dialogs/target.h"
#include "dialogs/wpprop.h"
#include "dlg_flightdoc.h"
#include "document/worldobjects.h"
#include "files/missionfiles.h"
#include "shell/createwindows.h"
#include "shell/edithistory.h"
#include "shell/mainwindow.h"
#include "widgets/mess.h"

namespace {

// Chooses an item of a drop-down list with the arrow keys, as a user does: every step runs
// the dialog's change handler.
void ChooseByKeys(QComboBox* combo, const QString& text) {
    // Focus first, so the arrow keys reach the combo. Each step re-finds the target and moves one
    // item toward it; the 200-step guard ends the loop if the item is never reached. A failing
    // ASSERT here returns from this helper only, while gtest still records the failure.
    combo->setFocus();
    for (int guard = 0; guard < 200 && combo->currentText() != text; ++guard) {
        const int target = combo->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        QTest::keyClick(combo, target > combo->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    }
    ASSERT_EQ(combo->currentText(), text);
}

// Clicks the centre, as a user would. The visibility assert makes a click on a hidden panel fail
// the test instead of silently doing nothing.
void Click(QWidget* w) {
    ASSERT_TRUE(w->isVisible());
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

// The main window with all the windows of the editor, on a small defined world.
struct TAppGuard {
    // QApplication must exist before any widget; this guard is the fixture's first member, so it
    // is built before doc, main and mess.
    TAppGuard() { EnsureGuiApp(); }
};

struct FlightWindows : ::testing::Test {
    void SetUp() override {
        // mess is assigned to main.Mess before the editor windows are created.
        main.Mess = &mess;
        CreateEditorWindows(main, doc);
        main.resize(1024, 700);
        main.show();
        // The lambda captures this, so TearDown clears it; otherwise a later message box would
        // call into a destroyed fixture.
        TMess::SetAnswerer([this](const QString& text, int) {
            asked.push_back(text.toStdString());
            return answer;
        });
    }
    void TearDown() override { TMess::SetAnswerer({}); }

    // An unchecked cast: the caller must name the TPropId that belongs to T.
    template <class T> T* Prop(TPropId id) { return static_cast<T*>(main.Windows.Prop(id)); }
    TNewMission* NewMission() { return main.findChild<TNewMission*>(); }

    // Runs the new-mission dialog from the hook; steps act on the open dialog.
    void RunNewMission(bool atPoint, int x, int y, const std::function<void(TNewMission&)>& steps) {
        // Queued before OpenNewMission, whose modal loop runs the timer once the dialog exists.
        // The [&] capture of steps holds only because the timer fires before OpenNewMission
        // returns.
        QTimer::singleShot(0, [&] {
            steps(*NewMission());
            // A failed step must not leave the modal dialog waiting.
            if (NewMission()->isVisible()) NewMission()->reject();
        });
        main.Windows.OpenNewMission(atPoint, x, y);
    }

    // A two-flight mission made in the dialog: 2 F16 interceptors and an F22 escort.
    int MakeMission() {
        // New missions are appended, so the table count before creation is the new mission's row.
        const int row = doc.PMission.Table.Count();
        RunNewMission(true, 100 * 2048, 150 * 2048, [](TNewMission& d) {
            ChooseByKeys(d.Mission, QStringLiteral("Close air support"));
            ChooseByKeys(d.FlightRole, QStringLiteral("Intercept Air"));
            ChooseByKeys(d.Plane, QStringLiteral("F16 Falcon"));
            d.PilotCount->setFocus();
            // One step up from the dialog's starting pilot count gives the 2 aircraft that
            // NewMissionFromThePopUpPoint expects for the F16 flight.
            QTest::keyClick(d.PilotCount, Qt::Key_Up);
            d.Name->setFocus();
            QTest::keyClicks(d.Name, "Viper");
            // Panel 1 of the flight strip selects the second flight slot; the role, plane and name
            // after it go to the F22.
            Click(d.Flights.Panels[1]);
            ChooseByKeys(d.FlightRole, QStringLiteral("Escort"));
            ChooseByKeys(d.Plane, QStringLiteral("F22 Raptor"));
            d.Name->setFocus();
            QTest::keyClicks(d.Name, "Raptor");
            // Panel2 is " Create" (see CreationDialogsPutTheActionFirst).
            Click(d.Panel2);
        });
        return row;
    }

    TAppGuard app; // before any widget
    // Kind 0, training: the player flies aircraft 1 for the USA.
    Document doc = WorldDocument(0);
    TMain main{doc};
    TMess mess;
    std::vector<std::string> asked;
    int answer = AnswerOK;
};

// Create with no flights keeps the dialog open; Esc then cancels, and neither a row nor a mission
// order number is used up.
TEST_F(FlightWindows, NewMissionStaysOpenWithoutFlightsAndCancelLeavesNoRow) {
    bool openAfterCreate = false;
    RunNewMission(false, 0, 0, [&](TNewMission& d) {
        EXPECT_EQ(d.Flights.Panels[0]->text(), QStringLiteral("   New"));
        EXPECT_FALSE(d.Flights.Panels[1]->isVisible());
        Click(d.Panel2);
        openAfterCreate = d.isVisible();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_TRUE(openAfterCreate);
    EXPECT_EQ(doc.PMission.Table.Count(), 0);
    EXPECT_EQ(doc.World.Current->LastMissionOrder, 0);
}

TEST_F(FlightWindows, NewMissionFromThePopUpPoint) {
    const int row = MakeMission();
    ASSERT_EQ(doc.PMission.Table.Count(), 1);
    const TPMissionRec& m = *doc.PMission.Table.Row(row);
    ASSERT_EQ(m.FlightCount, 2);
    EXPECT_EQ(m.MissionKind, Pos(MISSION, "CAS"));
    EXPECT_EQ(GetText(m.Flights[0].Name), "Viper");
    EXPECT_EQ(m.Flights[0].AircraftCount, 2);
    EXPECT_EQ(m.Flights[0].Plane, Pos(PLANE, "F16"));
    // No callsign was chosen, so the plane's default one is expected.
    EXPECT_EQ(m.Flights[0].Callsign, DefaultCallsign(Pos(PLANE, "F16")));
    EXPECT_EQ(m.Flights[1].FlightRole, Pos(FLIGHT, "ESCORT"));
    // The pop-up point 100 × 2048, 150 × 2048 becomes the first waypoint of the flight.
    EXPECT_EQ(m.Flights[1].Waypoints[0].X, 100 * 2048);
    EXPECT_EQ(m.Flights[1].Waypoints[0].Y, 150 * 2048);
    EXPECT_FALSE(NewMission()->isVisible());
}

TEST_F(FlightWindows, PanelsLeadFromDialogToDialogWithTheSamePick) {
    const int row = MakeMission();
    auto* plane = Prop<TPlaneProp>(TPropId::PlaneProp);
    auto* wp = Prop<TWpProp>(TPropId::WpProp);
    auto* loadout = Prop<TLoadout>(TPropId::Loadout);
    auto* mission = Prop<TMissionProp>(TPropId::MissionProp);
    plane->ShowAt(300, 200, PickOf(row, 0));
    EXPECT_EQ(plane->Name->text(), QStringLiteral("Viper"));
    EXPECT_EQ(plane->PilotCount->value(), 2);
    // The waypoint dialog must open where the flight dialog stood.
    const QPoint at = plane->pos();

    Click(plane->Panel1); // " Waypoints"
    EXPECT_FALSE(plane->isVisible());
    ASSERT_TRUE(wp->isVisible());
    EXPECT_EQ(wp->pos(), at);
    EXPECT_EQ(wp->Panel4->text(), QStringLiteral(" Add"));
    Click(wp->Panel4);
    // The flight started with one waypoint; " Add" makes it two.
    EXPECT_EQ(doc.PMission.Table.Row(row)->Flights[0].WaypointCount, 2);
    Click(wp->Panel2); // " Next"
    EXPECT_EQ(wp->WaypointNumber->text(), QStringLiteral("2"));
    wp->Altitude->setFocus();
    // End drives the altitude to its top value, 50000 feet.
    QTest::keyClick(wp->Altitude, Qt::Key_End);
    EXPECT_EQ(doc.PMission.Table.Row(row)->Flights[0].Waypoints[1].Altitude, 50000);
    EXPECT_EQ(wp->AltLabel->text(), QStringLiteral("50000 Feet"));

    Click(wp->Panel3); // " Flight"
    ASSERT_TRUE(plane->isVisible());
    EXPECT_EQ(plane->Pick.Slot, 0);
    EXPECT_EQ(plane->Pick.Index, 1);
    // Clicking a disabled panel must do nothing, so the loadout stays hidden.
    EXPECT_FALSE(plane->Panel4->isEnabled()); // " Weapons" only for the F22
    Click(plane->Panel4);
    EXPECT_FALSE(loadout->isVisible());

    Click(plane->Panel2); // " Mission"
    ASSERT_TRUE(mission->isVisible());
    // The dialog handed on has the keyboard.
    EXPECT_TRUE(QTest::qWaitForWindowActive(mission));
    Click(mission->Flights.Panels[1]);
    EXPECT_EQ(mission->Pick.Slot, 1);
    Click(mission->Panel1); // " Flight" on the F22
    ASSERT_TRUE(plane->isVisible());
    EXPECT_EQ(plane->Name->text(), QStringLiteral("Raptor"));
    Click(plane->Panel4);
    ASSERT_TRUE(loadout->isVisible());
    EXPECT_EQ(loadout->WeaponLbl->text(), QStringLiteral("Pylon 1 (External)"));
    // Labels[5] is pylon 5, the internal one, as its caption shows.
    Click(loadout->Labels[5]);
    EXPECT_EQ(loadout->WeaponLbl->text(), QStringLiteral("Pylon 5 (Internal)"));
    ChooseByKeys(loadout->Weapon, QStringLiteral("AIM 120 AMRAAM C"));
    const TFlightRec& raptor = doc.PMission.Table.Row(row)->Flights[1];
    // Changing one pylon turns the named loadout into CUSTOM.
    EXPECT_EQ(raptor.Loadout, Pos(LOADOUT, "CUSTOM"));
    EXPECT_EQ(raptor.Pylons[5], Pos(WEAPON, "AIM120C"));
    EXPECT_EQ(loadout->Labels[5]->text(), QStringLiteral("AIM120C"));
    Click(loadout->Panel2);
    EXPECT_TRUE(plane->isVisible());
    EXPECT_FALSE(loadout->isVisible());
}

TEST_F(FlightWindows, DeleteKeyInTheMissionDialogAsksBeforeTheWholeMission) {
    RunNewMission(true, 50 * 2048, 50 * 2048, [](TNewMission& d) {
        ChooseByKeys(d.FlightRole, QStringLiteral("Attack Air"));
        Click(d.Panel2);
    });
    auto* mission = Prop<TMissionProp>(TPropId::MissionProp);
    mission->ShowAt(300, 200, PickOf(0, 0));
    QTest::keyClick(mission, Qt::Key_Delete);
    // The mission's only flight holds aircraft 1, the player's, so the first Delete is refused
    // without asking.
    EXPECT_EQ(asked, (std::vector<std::string>{"Players flight can not be deleted"}));
    EXPECT_EQ(doc.PMission.Table.Count(), 1);
    asked.clear();
    doc.World.Current->PlayerAircraft[0] = 99; // the player flies elsewhere
    // Any answer other than AnswerOK declines, and the mission and dialog stay.
    answer = 2;
    QTest::keyClick(mission, Qt::Key_Delete);
    EXPECT_EQ(asked,
              (std::vector<std::string>{"This will delete the entire mission|n Are you sure ?"}));
    EXPECT_EQ(doc.PMission.Table.Count(), 1);
    EXPECT_TRUE(mission->isVisible());
    // The message box opens centred over the dialog that asks.
    EXPECT_EQ(mess.geometry().center(), mission->frameGeometry().center());
    answer = AnswerOK;
    // Confirmed: the row goes and the dialog hides, since its pick no longer exists.
    QTest::keyClick(mission, Qt::Key_Delete);
    EXPECT_EQ(doc.PMission.Table.Count(), 0);
    EXPECT_FALSE(mission->isVisible());
}

TEST_F(FlightWindows, RoundTripThroughTheDialogsAndTheFiles) {
    // The player on the other side: the mission's flights may be given kill conditions.
    doc.World.Current->PlayerNation = Pos(NATION, "EGYPT");
    const int row = MakeMission();
    auto* plane = Prop<TPlaneProp>(TPropId::PlaneProp);
    auto* wp = Prop<TWpProp>(TPropId::WpProp);
    auto* mission = Prop<TMissionProp>(TPropId::MissionProp);
    auto* loadout = Prop<TLoadout>(TPropId::Loadout);
    wp->ShowAt(300, 200, PickOf(row, 1));
    // Adds waypoint 2 to the F22 route and steps to it. PageUp raises its speed and the tick sets
    // its pass condition. " Prev" then returns to waypoint 1 for the refuelling action.
    Click(wp->Panel4); // a second waypoint
    Click(wp->Panel2);
    wp->Speed->setFocus();
    QTest::keyClick(wp->Speed, Qt::Key_PageUp);
    Click(wp->WPCompletion);
    Click(wp->Panel1);
    ChooseByKeys(wp->Action, QStringLiteral("Refuelling"));
    Click(wp->Panel3);
    ChooseByKeys(plane->PlaneLoadout, QStringLiteral("Air to Air"));
    Click(plane->Panel4);
    Click(loadout->Labels[2]);
    ChooseByKeys(loadout->Weapon, QStringLiteral("AIM 9x Sidewinder"));
    Click(loadout->Panel2);
    Click(plane->Panel2);
    // Ticks the flight's completion, read back below as KilledCondition.
    Click(mission->FlightCompletion);
    mission->close();

    TempFolder game;
    TSaveRequest save;
    save.GameFolder = game.Path.string() + "/";
    save.Name = "TRIP";
    save.MissionName = "Trip";
    save.UpdateList = false;
    save.Stamp = "01/01/2000 00:00:00";
    const TSaveResult saved = SaveMissionFiles(doc, save);
    ASSERT_TRUE(saved.Ok) << saved.Message;
    Document back(0);
    TLoadRequest load;
    load.GameFolder = save.GameFolder;
    // The load uses the name the save reports, not the requested one.
    load.Name = saved.Name;
    const TLoadResult loaded = LoadMissionFiles(back, load);
    ASSERT_TRUE(loaded.Ok) << loaded.Message;
    ASSERT_EQ(back.PMission.Table.Count(), 1);

    // Each comparison goes through the dialogs' own view functions on both documents, so it checks
    // what a user would see, not only the raw fields.
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(slot);
        const TPlanePropView a = PlanePropView(doc, PickOf(row, slot));
        const TPlanePropView b = PlanePropView(back, PickOf(0, slot));
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.Nationality, b.Nationality);
        EXPECT_EQ(a.Mission, b.Mission);
        EXPECT_EQ(a.FlightRole.Fill.Items, b.FlightRole.Fill.Items);
        EXPECT_EQ(a.FlightRole.Fill.Selected, b.FlightRole.Fill.Selected);
        EXPECT_EQ(a.Plane.Fill.Selected, b.Plane.Fill.Selected);
        EXPECT_EQ(a.Callsign.Fill.Selected, b.Callsign.Fill.Selected);
        EXPECT_EQ(a.PlaneLoadout.Fill.Items, b.PlaneLoadout.Fill.Items);
        EXPECT_EQ(a.PlaneLoadout.Fill.Selected, b.PlaneLoadout.Fill.Selected);
        EXPECT_EQ(a.PilotCount, b.PilotCount);
        EXPECT_EQ(a.Player, b.Player);
        TWpPropState sa, sb;
        sa.Pick = PickOf(row, slot);
        sb.Pick = PickOf(0, slot);
        for (int i = 0; i < 2; ++i) {
            sa.Index = sb.Index = i;
            const TWpPropView wa = WpPropRefresh(doc, sa);
            const TWpPropView wb = WpPropRefresh(back, sb);
            EXPECT_EQ(wa.WaypointNumber, wb.WaypointNumber);
            EXPECT_EQ(wa.Action.Selected, wb.Action.Selected);
            EXPECT_EQ(wa.AltLabel, wb.AltLabel);
            EXPECT_EQ(wa.SpeedLabel, wb.SpeedLabel);
            EXPECT_EQ(wa.WPTime, wb.WPTime);
            EXPECT_EQ(wa.CompletionTicked, wb.CompletionTicked);
        }
        const TLoadoutView la = LoadoutView(doc, PickOf(row, slot), 2);
        const TLoadoutView lb = LoadoutView(back, PickOf(0, slot), 2);
        for (int p = 0; p < LoadoutPylons; ++p)
            EXPECT_EQ(la.Labels[p].Caption, lb.Labels[p].Caption);
        TPickRec pa = PickOf(row, slot), pb = PickOf(0, slot);
        bool dirty = false;
        // The dirty flag is shared and never checked; only the views are compared.
        const TMissionPropView ma = MissionPropRefresh(doc, pa, slot, dirty);
        const TMissionPropView mb = MissionPropRefresh(back, pb, slot, dirty);
        EXPECT_EQ(ma.CompletionTicked, mb.CompletionTicked);
        for (int f = 0; f < 4; ++f) EXPECT_EQ(ma.Flights[f].Caption, mb.Flights[f].Caption);
    }
    // What the user set shows again.
    const TFlightRec& raptor = back.PMission.Table.Row(0)->Flights[1];
    EXPECT_EQ(raptor.Loadout, Pos(LOADOUT, "CUSTOM"));
    EXPECT_EQ(raptor.Pylons[2], Pos(WEAPON, "AIM9X"));
    EXPECT_TRUE(raptor.KilledCondition);
    EXPECT_TRUE(raptor.Waypoints[1].PassCondition);
    EXPECT_EQ(raptor.Waypoints[0].Action, Pos(PWAYPOINT, "REFUEL"));
}

// The mission dialog names the mission: the files keep the name as typed, blanks, quotes,
// commas and 8-bit letters included, and Find lists it in its Mission column.
TEST_F(FlightWindows, TheMissionDialogNamesTheMission) {
    const int row = MakeMission();
    auto* mission = Prop<TMissionProp>(TPropId::MissionProp);
    mission->ShowAt(300, 200, PickOf(row, 0));
    EXPECT_EQ(mission->MissionName->accessibleName(), QStringLiteral("Mission name"));
    EXPECT_EQ(mission->MissionName->text(), QString());
    // A leading blank, quotes, a comma and an 8-bit Latin-1 letter, all of which must survive the
    // files.
    const std::string name = " Dawn \"Hammer\", \xC9lan 2";
    mission->MissionName->setFocus();
    QTest::keyClicks(mission->MissionName, QString::fromLatin1(name));
    EXPECT_EQ(GetText(doc.PMission.Table.Row(row)->Name), name);
    // A name as long as the files' field, and no longer.
    mission->MissionName->selectAll();
    // 45 letters are typed, but the name keeps 39, the length of its field in the files.
    QTest::keyClicks(mission->MissionName, QString(45, QLatin1Char('x')));
    EXPECT_EQ(GetText(doc.PMission.Table.Row(row)->Name), std::string(39, 'x'));
    mission->MissionName->selectAll();
    QTest::keyClicks(mission->MissionName, QString::fromLatin1(name));
    mission->close();
    // On slot 1 the same name shows, because the name belongs to the mission and not to a flight.
    mission->ShowAt(300, 200, PickOf(row, 1));
    EXPECT_EQ(mission->MissionName->text(), QString::fromLatin1(name));

    main.Windows.OpenFind();
    auto* find = main.findChild<TFind*>();
    ASSERT_NE(find, nullptr);
    // Lower-case "hammer" finds "Hammer", and each of the two flights gets a row.
    QTest::keyClicks(find->FindText, QStringLiteral("hammer"));
    ASSERT_EQ(find->FindList->topLevelItemCount(), 2);
    EXPECT_EQ(find->FindList->topLevelItem(0)->text(6), QString::fromLatin1(name));
    find->close();

    TempFolder game;
    TSaveRequest save;
    save.GameFolder = game.Path.string() + "/";
    save.Name = "NAMED";
    save.UpdateList = false;
    ASSERT_TRUE(SaveMissionFiles(doc, save).Ok);
    Document back(0);
    TLoadRequest load;
    load.GameFolder = save.GameFolder;
    load.Name = "NAMED";
    ASSERT_TRUE(LoadMissionFiles(back, load).Ok);
    EXPECT_EQ(GetText(back.PMission.Table.Row(0)->Name), name);
}

TEST_F(FlightWindows, TargetDialogRowsChoicesClearAndConditions) {
    const int row = MakeMission(); // flight 0: two F16
    auto* plane = Prop<TPlaneProp>(TPropId::PlaneProp);
    auto* target = Prop<TTarget>(TPropId::Target);
    TFlightRec& flight = doc.PMission.Table.Row(row)->Flights[0];
    // Both aircraft are aimed at the first static object of the first site's layout, as
    // attack-static targets.
    const TPlaceRec& site = Sites[0];
    const int first = FirstStaticOf(site.Layout);
    for (TAircraftRec& a : flight.Aircraft) {
        a.Target.Kind = Pos(ATTACK, "ATTACK_STATIC");
        a.Target.Static[0] = site.X;
        a.Target.Static[1] = site.Y;
        a.Target.Static[2] = Statics[first].Dx;
        a.Target.Static[3] = Statics[first].Dy;
    }
    flight.KilledCondition = true;
    // A slot that is out of range for two aircraft: opening the dialog must bring it back to row
    // 1.
    target->CurrentSlot = 3;
    plane->ShowAt(300, 200, PickOf(row, 0));
    Click(plane->Panel3); // " Targets"
    ASSERT_TRUE(target->isVisible());
    EXPECT_EQ(target->CurrentSlot, 1);
    EXPECT_TRUE(target->Pilots.Panels[1]->isVisible());
    EXPECT_FALSE(target->Pilots.Panels[2]->isVisible());
    EXPECT_EQ(target->Pilots.Marker->pos(), target->Pilots.Panels[1]->pos() + QPoint(2, 2));
    EXPECT_EQ(target->TargetType->text(), QStringLiteral("Ground Attack"));
    EXPECT_TRUE(target->StaticCompletion->isVisible());

    // The current row is 1, so only aircraft 1 gets the next static of the layout.
    ChooseByKeys(target->AvailTargets, QString::fromLatin1(Statics[first + 1].Name));
    EXPECT_EQ(flight.Aircraft[1].Target.Static[2], Statics[first + 1].Dx);
    EXPECT_EQ(target->Attack[1]->text(), QStringLiteral(" ") + Statics[first + 1].Name);
    Click(target->Attack[0]); // an attack panel stands for its row
    EXPECT_EQ(target->CurrentSlot, 0);
    // The files hold no condition that an aircraft of the player's side be killed.
    EXPECT_FALSE(target->PilotCompletion->isEnabled());
    EXPECT_TRUE(target->StaticCompletion->isEnabled());
    Click(target->StaticCompletion);
    EXPECT_TRUE(flight.Aircraft[0].TargetDestroyedCondition);

    // " Clear" drops the target, and with it the completion tick and the target list.
    Click(target->Panel1); // " Clear"
    EXPECT_EQ(target->TargetType->text(), QStringLiteral("No Target"));
    EXPECT_FALSE(target->StaticCompletion->isVisible());
    EXPECT_FALSE(target->AvailTargets->isEnabled());
    Click(target->Panel2);
    EXPECT_TRUE(plane->isVisible());
    EXPECT_FALSE(target->isVisible());
}

TEST_F(FlightWindows, PlayerPictureAndTakeoffDelayArrows) {
    const int row = MakeMission();
    doc.World.Current->Kind = 1; // multiplayer
    auto* plane = Prop<TPlaneProp>(TPropId::PlaneProp);
    // In multiplayer a one-aircraft flight cannot be the player's; the question is refused and the
    // picture stays unset.
    plane->ShowAt(300, 200, PickOf(row, 1)); // the one-aircraft F22 escort
    Click(plane->Image1);
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Cannot assign a flight with only one pilot for multiplay missions"}));
    EXPECT_FALSE(plane->Image1->Player());
    asked.clear();
    plane->ShowAt(300, 200, PickOf(row, 0)); // the two F16, already the player's: ignored
    Click(plane->Image1);
    EXPECT_TRUE(asked.empty());
    // The change bypasses the dialogs, so Refresh is needed before the picture reflects it.
    doc.World.Current->PlayerAircraft[0] = 99;
    plane->Refresh();
    EXPECT_FALSE(plane->Image1->Player());
    Click(plane->Image1);
    EXPECT_EQ(asked, (std::vector<std::string>{"Set this flight as Players flight ?"}));
    EXPECT_TRUE(plane->Image1->Player());
    // Taking the two-F16 flight makes both of its aircraft players, and the pilot count may no
    // longer drop below 2.
    EXPECT_EQ(doc.World.Current->PlayerCount, 2);
    EXPECT_EQ(plane->PilotCount->minimum(), 2);

    auto* wp = Prop<TWpProp>(TPropId::WpProp);
    Click(plane->Panel1);
    // A take-off goes to an airfield of the flight's side: Djibouti's are the allies'.
    doc.World.Current->Nations[Pos(NATION, "DJIBOUTI")].Side = 1;
    ChooseByKeys(wp->Action, QStringLiteral("Takeoff"));
    ASSERT_TRUE(wp->WPSecond->isVisible());
    // The delay cannot go below 0. One minute up and one second down then gives 60 − 1 = 59
    // seconds.
    Click(wp->WPSecond->Down);
    EXPECT_EQ(doc.PMission.Table.Row(row)->Flights[0].Waypoints[0].Eta, 0);
    Click(wp->WPMinute->Up);
    Click(wp->WPSecond->Down);
    EXPECT_EQ(doc.PMission.Table.Row(row)->Flights[0].Waypoints[0].Eta, 59);
    EXPECT_EQ(wp->TOW->text(), QStringLiteral("Takeoff Time"));
    // The world was made with 3600 seconds, so a 59-second delay shows as 01:00:59.
    EXPECT_EQ(wp->WPTime->text(), QStringLiteral("01:00:59")); // the world starts at 01:00:00
}

// Create and Cancel stand in one order in both creation dialogs: the action first, with Enter
// on it and Esc on Cancel.
TEST_F(FlightWindows, CreationDialogsPutTheActionFirst) {
    auto* group = main.findChild<TNewMobile*>();
    ASSERT_NE(group, nullptr);
    bool flightOrder = false, flightEnterCreates = false;
    RunNewMission(true, 50 * 2048, 50 * 2048, [&](TNewMission& d) {
        flightOrder =
            d.Panel2->text() == QStringLiteral(" Create") && d.Panel2->y() < d.Panel1->y();
        ChooseByKeys(d.FlightRole, QStringLiteral("Attack Air"));
        QTest::keyClick(&d, Qt::Key_Return);
        flightEnterCreates = !d.isVisible();
    });
    EXPECT_TRUE(flightOrder);
    EXPECT_TRUE(flightEnterCreates);
    EXPECT_EQ(group->Panel2->text(), QStringLiteral(" Create"));
    EXPECT_LT(group->Panel2->y(), group->Panel1->y());
    // Esc in the second run must leave only the mission made by Return.
    RunNewMission(true, 50 * 2048, 50 * 2048,
                  [](TNewMission& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(doc.PMission.Table.Count(), 1) << "Esc cancels";
}

// On the last waypoint " Add" appends after it, a tenth of the visible map above it, and says
// so in its hint; elsewhere on the route it is not offered.
TEST_F(FlightWindows, AddOnTheLastWaypointExtendsTheRoute) {
    const int row = MakeMission();
    auto* wp = Prop<TWpProp>(TPropId::WpProp);
    const TFlightRec& flight = doc.PMission.Table.Row(row)->Flights[0];
    wp->ShowAt(300, 200, PickOf(row, 0));
    // With a single waypoint, Panel4 is the " Add" button and no second Add is shown.
    EXPECT_FALSE(wp->Panel5->isVisible()) << "one waypoint: the first Add does it";
    EXPECT_EQ(wp->Panel4->toolTip(),
              QStringLiteral("Adds waypoint 2 after waypoint 1, above it on the map"));
    const QRect addPlace = wp->Panel4->geometry();
    Click(wp->Panel4);
    ASSERT_EQ(flight.WaypointCount, 2);
    EXPECT_EQ(wp->WaypointNumber->text(), QStringLiteral("2")) << "the new one is current";
    // The next click in the same place adds again; " Delete" has moved below it.
    ASSERT_TRUE(wp->Panel5->isVisible());
    // The new Add takes the old Add's place, so a second click there adds again.
    EXPECT_EQ(wp->Panel5->geometry(), addPlace);
    EXPECT_EQ(wp->Panel4->text(), QStringLiteral(" Delete"));
    EXPECT_GT(wp->Panel4->y(), addPlace.y());
    Click(wp->Panel1); // " Prev": not the last, so no Add
    EXPECT_FALSE(wp->Panel5->isVisible()) << "waypoint 1 is not the last any more";
    Click(wp->Panel2); // " Next": the last one
    ASSERT_TRUE(wp->Panel5->isVisible());
    EXPECT_EQ(wp->Panel5->text(), QStringLiteral(" Add"));
    EXPECT_EQ(wp->Panel5->toolTip(),
              QStringLiteral("Adds waypoint 3 after waypoint 2, above it on the map"));
    const TFlightWaypoint second = flight.Waypoints[1];
    Click(wp->Panel5);
    ASSERT_EQ(flight.WaypointCount, 3);
    // Appending keeps the earlier waypoints and only adds one more: same X, a smaller Y, and the
    // speed of the one before.
    EXPECT_EQ(flight.Waypoints[1], second) << "the route so far stays";
    const TFlightWaypoint& third = flight.Waypoints[2];
    EXPECT_EQ(third.X, second.X);
    EXPECT_LT(third.Y, second.Y) << "above it";
    EXPECT_EQ(third.Speed, second.Speed);
    EXPECT_EQ(wp->WaypointNumber->text(), QStringLiteral("3")) << "the new one is current";
    Click(wp->Panel5);
    EXPECT_EQ(flight.WaypointCount, 4) << "and the route grows again from there";
    // A route that ends with a landing goes no further.
    doc.PMission.Table.Row(row)->Flights[0].Waypoints[3].Action = PwLand;
    wp->Refresh();
    EXPECT_FALSE(wp->Panel5->isEnabled());
    EXPECT_EQ(wp->Panel5->toolTip(),
              QStringLiteral("The route ends with the landing at waypoint 4"));
    Click(wp->Panel5);
    EXPECT_EQ(flight.WaypointCount, 4);
}

// From the keyboard too, pressing the first Add again goes on adding.
TEST_F(FlightWindows, AddPressedTwiceFromTheKeyboardAddsTwice) {
    const int row = MakeMission();
    auto* wp = Prop<TWpProp>(TPropId::WpProp);
    const TFlightRec& flight = doc.PMission.Table.Row(row)->Flights[0];
    wp->ShowAt(300, 200, PickOf(row, 0));
    // Key events and focus need the dialog to be the active window.
    QApplication::setActiveWindow(wp);
    ASSERT_TRUE(QTest::qWaitForWindowActive(wp));
    wp->Panel4->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), wp->Panel4);
    QTest::keyClick(wp->Panel4, Qt::Key_Space);
    ASSERT_EQ(flight.WaypointCount, 2);
    // After the first Space, focus sits on the Add that took the old place, so the second Space
    // reaches it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(flight.WaypointCount, 3);
}

TEST_F(FlightWindows, MissionDialogChangesTheCallsignAndDeletesAFlightAfterAsking) {
    const int row = MakeMission();
    auto* mission = Prop<TMissionProp>(TPropId::MissionProp);
    mission->ShowAt(300, 200, PickOf(row, 1));
    const TPMissionRec& m = *doc.PMission.Table.Row(row);
    // Takes whichever of the first two callsigns is not current, so the choice is always a change.
    const QString other =
        mission->Callsign->itemText(mission->Callsign->currentIndex() == 0 ? 1 : 0);
    ChooseByKeys(mission->Callsign, other);
    EXPECT_EQ(QString::fromLatin1(NameOf(CALLSIGN, m.Flights[1].Callsign)), other);
    EXPECT_EQ(m.Flights[0].Callsign, DefaultCallsign(Pos(PLANE, "F16"))) << "only the current one";

    ASSERT_TRUE(mission->DeleteFlight->isEnabled());
    EXPECT_EQ(mission->DeleteFlight->text(), QStringLiteral(" Delete flight"));
    // Declined with 2; accepted with AnswerOK.
    answer = 2;
    Click(mission->DeleteFlight);
    EXPECT_EQ(asked, (std::vector<std::string>{"Delete the flight 1 F22 / ESCORT ?"}));
    EXPECT_EQ(m.FlightCount, 2) << "declined";
    answer = AnswerOK;
    Click(mission->DeleteFlight);
    EXPECT_EQ(m.FlightCount, 1);
    // The player's flight is refused as with the Delete key, without a first question.
    asked.clear();
    // Only the F16 flight, the player's, is left, so it is refused straight away.
    Click(mission->DeleteFlight);
    EXPECT_EQ(asked, (std::vector<std::string>{"Players flight can not be deleted"}));
    EXPECT_EQ(m.FlightCount, 1);
    // On the new-flight slot there is nothing to delete or name.
    Click(mission->Flights.Panels[1]);
    EXPECT_FALSE(mission->DeleteFlight->isEnabled());
    EXPECT_FALSE(mission->Callsign->isEnabled());
}

} // namespace

// "Arrive at" moves the flight's take-off so that it reaches the current waypoint then, as one
// undo step; an arrival that its start cannot give is refused with the range it can, and
// changes nothing. The Find window shows the time over the target waypoint.
TEST_F(FlightWindows, ArriveAtShiftsTheStartInOneUndoStep) {
    const int row = MakeMission();
    TFlightRec& f = doc.PMission.Table.Row(row)->Flights[0];
    // The callsign names the flight in the undo hint and in the refusal message.
    f.Callsign = Pos(CALLSIGN, "EAGLE");
    // From the take-off 300 miles at 400 mph, then 120 at 480: 02:00:00 at waypoint 3 when the
    // world starts at 01:00:00.
    f.WaypointCount = 3;
    f.Waypoints[0] = {PwTakeoff, 100 * 2048, 150 * 2048, 0, 0, 400, 0, false};
    f.Waypoints[1] = {Pos(PWAYPOINT, "PASS"), 200 * 2048, 150 * 2048, 20000, 0, 480, 0, false};
    f.Waypoints[2] = {
        Pos(PWAYPOINT, "GRND_STRIKE_1"), 200 * 2048, 190 * 2048, 20000, 0, 480, 0, false};
    // Records the hand-made route as the state before the dialog acts, so the final Undo returns
    // to take-off delay 0.
    main.Windows.History->Check();
    // Kept to show that the arrival moves the start and leaves the speeds alone.
    const int32_t speed = f.Waypoints[1].Speed;

    auto* wp = Prop<TWpProp>(TPropId::WpProp);
    TPickRec pick = PickOf(row, 0);
    pick.Index = 2;
    wp->ShowAt(300, 200, pick);
    EXPECT_EQ(wp->ArriveAt->text(), QStringLiteral("02:00:00"));
    auto arriveAt = [&](const char* time) {
        wp->ArriveAt->setFocus();
        wp->ArriveAt->selectAll();
        QTest::keyClicks(wp->ArriveAt, time);
        QTest::keyClick(wp->ArriveAt, Qt::Key_Return);
        QApplication::processEvents();
    };
    arriveAt("02:30:00");
    // Asking for 02:30:00 instead of 02:00:00 delays the take-off by 30 × 60 = 1800 seconds.
    EXPECT_EQ(f.Waypoints[0].Eta, 1800);
    EXPECT_EQ(f.Waypoints[1].Speed, speed);
    EXPECT_EQ(wp->ArriveAt->text(), QStringLiteral("02:30:00"));
    EXPECT_EQ(wp->WPTime->text(), QStringLiteral("02:30:00"));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(main.Windows.History->UndoHint(),
              QStringLiteral("Undo arrival at waypoint 3 of EAGLE"));

    // Before the mission's start, and beyond the day: refused, nothing changes.
    for (const char* time : {"01:30:00", "14:00:01"}) {
        asked.clear();
        arriveAt(time);
        EXPECT_EQ(asked, (std::vector<std::string>{
                             "EAGLE can be at waypoint 3 from 02:00:00 to 14:00:00 only."}))
            << time;
        // The message box shows all of it: its four lines hold every word.
        const TMess& box = mess;
        // Joining the four label lines must give back the whole question, so no word is cut off.
        EXPECT_EQ(QStringList({box.Label1->text(), box.Label2->text(), box.Label3->text(),
                               box.Label4->text()})
                      .join(' ')
                      .simplified(),
                  QString::fromStdString(asked.front()))
            << time;
        EXPECT_EQ(f.Waypoints[0].Eta, 1800) << time;
        EXPECT_EQ(wp->ArriveAt->text(), QStringLiteral("02:30:00")) << time;
    }
    // The refused times added no undo step, so the hint still names the arrival.
    main.Windows.History->Check();
    EXPECT_EQ(main.Windows.History->UndoHint(),
              QStringLiteral("Undo arrival at waypoint 3 of EAGLE"));

    // The Find window's time over target: the strike waypoint.
    main.Windows.OpenFind();
    auto* find = main.findChild<TFind*>();
    ASSERT_TRUE(find);
    const QTreeWidgetItem* eagle = find->FindList->topLevelItem(0);
    ASSERT_TRUE(eagle);
    EXPECT_EQ(find->FindList->headerItem()->text(7), QStringLiteral("Over target"));
    // The strike waypoint, number 3, is reached at the new 02:30:00.
    EXPECT_EQ(eagle->text(7), QStringLiteral("02:30:00 at 3"));
    // Every column in view, the last one without a scroll.
    QApplication::processEvents();
    EXPECT_EQ(find->FindList->horizontalScrollBar()->maximum(), 0);
    find->close();

    // One undo takes back the whole arrival change, down to the original take-off.
    main.Windows.History->Undo();
    EXPECT_EQ(doc.PMission.Table.Row(row)->Flights[0].Waypoints[0].Eta, 0);
}
