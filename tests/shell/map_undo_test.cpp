#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <QComboBox>
#include <QRegularExpression>

#include "../gui/map_mousewindow.h"
#include "../setup/setup_fixture.h"
#include "dialogs/missionprop.h"
#include "dialogs/newworld.h"
#include "dialogs/planeprop.h"
#include "dialogs/wpprop.h"
#include "files/briefing.h"
#include "files/missionfiles.h"
#include "shell/edithistory.h"
#include "shell/panelbutton.h"
#include "shell/panelpages.h"
#include "widgets/promptwrap.h"

namespace {

// The bytes of the set the editor would write for the document.
std::string WrittenSet(const Document& document) {
    Document copy = document;
    QTemporaryDir dir;
    TSaveRequest save;
    save.GameFolder = dir.path().toStdString() + "/";
    save.Name = "UNDO";
    save.UpdateList = false;
    const TSaveResult saved = SaveMissionFiles(copy, save);
    EXPECT_TRUE(saved.Ok) << saved.Message;
    std::string all;
    for (const char* file : {"UDL/UNDO.UDL", "PDL/UNDO.PDL", "MDL/UNDO.MDL"}) {
        QFile f(dir.filePath(QString::fromLatin1(file)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        // The time of writing in the header comments is not part of the mission.
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!QRegularExpression(QStringLiteral("^; \\d\\d/\\d\\d/\\d{4} "))
                     .match(QString::fromLatin1(line))
                     .hasMatch())
                all += line.toStdString() + "\n";
    }
    return all;
}

TPanelButton* FileButton(MapWindow& w, TPanelCommand command) {
    w.Main.ShowPage(FilePage);
    const TPanelPage& page = PanelPage(FilePage);
    for (size_t i = 0; i < page.size(); ++i)
        if (page[i].Command == command) return w.Main.Menu[i];
    return nullptr;
}

// Lets the history's check after the gesture run.
void Settle() {
    QCoreApplication::processEvents();
}

void ClickPanel(TPanelButton* button) {
    ASSERT_TRUE(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
}

// Questions before the document goes are answered Don't save; every other one OK.
void AnswerDontSave() {
    TMess::SetAnswerer([](const QString&, int buttons) {
        return buttons == PromptSaveButtons ? PromptDiscard : 1;
    });
}

QString RoleName(const char* key) {
    return QString::fromLatin1(NameOf(FLIGHT, PositionOfKey(FLIGHT, key)));
}

// A mission whose one flight and mission have the same ids and order as flight A and its
// mission.
Document LookAlike(int32_t role) {
    Document other(0);
    other.World.Defined = true;
    TPMissionRec& m = build::PlaneMission(other, 1, PositionOfKey(NATION, "EGYPT"), 0, "O");
    TFlightRec& f = build::Flight(m, 0, 0, PositionOfKey(PLANE, "F16"), role, "O");
    build::Waypoint(f, PwPass, 10 * Px, 10 * Px, 5000, 400);
    build::Waypoint(f, PwPass, 20 * Px, 10 * Px, 5000, 400);
    build::Aircraft(f, 1);
    return other;
}

// Writes `other` as the mission OTHER and reads it into the window's document as the load form
// does, by the list entry `entryText`.
void SaveAndLoadOther(MapWindow& w, Document& other, const QTemporaryDir& dir,
                      const std::string& entryText, TLoadResult& loaded) {
    TSaveRequest save;
    save.GameFolder = dir.path().toStdString() + "/";
    save.Name = "OTHER";
    save.UpdateList = false;
    ASSERT_TRUE(SaveMissionFiles(other, save).Ok);
    TLoadRequest load;
    load.GameFolder = save.GameFolder;
    load.Name = "OTHER";
    load.EntryText = entryText;
    loaded = LoadMissionFiles(w.Doc, load);
    ASSERT_TRUE(loaded.Ok) << loaded.Message;
}

// Reads a look-alike of flight A and its mission as the load form does.
void LoadLookAlike(MapWindow& w, const QTemporaryDir& dir) {
    Document other = LookAlike(PositionOfKey(FLIGHT, "ESCORT"));
    TLoadResult loaded;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoadOther(w, other, dir, "Other", loaded));
    w.Main.MissionLoaded(loaded.Briefing);
    w.Main.HistorySaved(true);
}

TEST(MapUndo, ADragIsUndoneAndRedoneThroughThePanel) {
    MapWindow w;
    SetText(w.Doc.World.Current->Date, "01/04/2016");
    TEditHistory& history = *w.Main.Windows.History;
    history.Reset();
    const std::string before = WrittenSet(w.Doc);
    TPanelButton* undo = FileButton(w, TPanelCommand::Undo);
    TPanelButton* redo = FileButton(w, TPanelCommand::Redo);
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE(undo->isEnabled());

    w.Drag(w.At(150, 100), w.At(170, 120));
    Settle();
    const std::string after = WrittenSet(w.Doc);
    ASSERT_NE(after, before);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Undo move of waypoint 2 of A"));
    EXPECT_TRUE(history.Modified());

    QTest::mouseClick(undo, Qt::LeftButton);
    Settle();
    EXPECT_EQ(WrittenSet(w.Doc), before);
    EXPECT_FALSE(history.Modified());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->toolTip(), QStringLiteral("Redo move of waypoint 2 of A"));

    QTest::mouseClick(redo, Qt::LeftButton);
    Settle();
    EXPECT_EQ(WrittenSet(w.Doc), after);
    EXPECT_FALSE(redo->isEnabled());
}

TEST(MapUndo, AClickThatOnlySelectsIsNoStep) {
    MapWindow w;
    TEditHistory& history = *w.Main.Windows.History;
    history.Reset();
    w.Click(w.At(100, 200)); // flight B becomes the selection
    Settle();
    EXPECT_TRUE(w.Flight(1).Selected);
    EXPECT_FALSE(history.History.CanUndo());
    EXPECT_FALSE(history.Modified());
}

TEST(MapUndo, ALoadIsUndoneToThePreviousDocument) {
    MapWindow w;
    SetText(w.Doc.World.Current->Date, "01/04/2016");
    TEditHistory& history = *w.Main.Windows.History;
    history.Reset();
    const std::string before = WrittenSet(w.Doc);

    QTemporaryDir dir;
    Document other = LookAlike(0);
    SetText(other.World.Current->Date, "02/05/2017");
    SetText(other.World.Current->Title, "Other");
    TLoadResult loaded;
    ASSERT_NO_FATAL_FAILURE(SaveAndLoadOther(w, other, dir, "", loaded));
    history.Saved(); // as the load form does after a load

    EXPECT_FALSE(history.Modified());
    history.Undo();
    EXPECT_EQ(WrittenSet(w.Doc), before);
    history.Redo();
    EXPECT_EQ(std::string(GetText(w.Doc.World.Current->Date)), "02/05/2017");
    EXPECT_FALSE(history.Modified());
}

// What a save stores back into the document is no step: the first undo after a save takes back
// the user's last edit.
TEST(MapUndo, TheFirstUndoAfterASaveTakesBackTheLastEdit) {
    MapWindow w;
    SetText(w.Doc.World.Current->Date, "01/04/2016");
    TEditHistory& history = *w.Main.Windows.History;
    history.Reset();
    const int32_t altitude = w.Flight(0).Waypoints[1].Altitude;
    w.Flight(0).Waypoints[1].Altitude += 1000;
    history.Check();
    QTemporaryDir dir;
    TSaveRequest save;
    save.GameFolder = dir.path().toStdString() + "/";
    save.Name = "SAVED";
    save.UpdateList = false;
    ASSERT_TRUE(SaveMissionFiles(w.Doc, save).Ok); // stores file numbers and times back
    history.Saved(false);
    EXPECT_FALSE(history.Modified());
    history.Undo();
    EXPECT_EQ(w.Flight(0).Waypoints[1].Altitude, altitude);
}

// The undo steps do not hold the briefing, but the saved files do: a briefing typed since the
// last save is unsaved work like any other, and closing or replacing the mission asks first.
TEST(MapUndo, ABriefingEditedSinceTheLastSaveIsUnsaved) {
    MapWindow w;
    TEditHistory& history = *w.Main.Windows.History;
    w.Main.Briefing->SetText(StyledFromPlain({"As loaded."}));
    history.Saved(false);
    EXPECT_FALSE(history.Modified());

    w.Main.Briefing->SetText(StyledFromPlain({"Typed since."}));
    history.Check();
    EXPECT_TRUE(history.Modified());
    EXPECT_TRUE(w.Main.isWindowModified()) << "the title says so";
    std::vector<QString> asked;
    TMess::SetAnswerer([&](const QString& text, int) {
        asked.push_back(text);
        return int(PromptCancel);
    });
    EXPECT_FALSE(history.OfferSave()) << "cancelled: the mission stays";
    EXPECT_EQ(asked.size(), 1u);

    // Saved again, or typed back as it was: nothing is unsaved.
    history.Saved(false);
    EXPECT_FALSE(history.Modified());
    w.Main.Briefing->SetText(StyledFromPlain({"Other."}));
    w.Main.Briefing->SetText(StyledFromPlain({"Typed since."}));
    history.Check();
    EXPECT_FALSE(history.Modified());
    // With no mission at all there is nothing to save, whatever the briefing says.
    w.Doc = Document(0);
    history.Reset();
    w.Main.Briefing->SetText(StyledFromPlain({"Notes."}));
    EXPECT_FALSE(history.Modified());
}

TEST(MapUndo, DialogChangesAndADeletedFlightAreStepsOfTheirOwn) {
    MapWindow w;
    SetText(w.Doc.World.Current->Date, "01/04/2016");
    TEditHistory& history = *w.Main.Windows.History;
    history.Reset();
    TMess::SetAnswerer([](const QString&, int) { return 1; });
    const std::string start = WrittenSet(w.Doc);

    w.Drag(w.At(150, 100), w.At(170, 120));
    Settle();
    const std::string dragged = WrittenSet(w.Doc);

    // A role chosen in the flight dialog of flight A.
    TPickRec pick;
    pick.Kind = PickFlightSymbol;
    pick.Mission = 0;
    pick.Slot = 0;
    auto* flight = static_cast<TPlaneProp*>(w.Main.Windows.Prop(TPropId::PlaneProp));
    flight->ShowAt(300, 100, pick);
    const int role = w.Flight(0).FlightRole;
    QTest::keyClick(flight->FlightRole, Qt::Key_Down);
    Settle();
    ASSERT_NE(w.Flight(0).FlightRole, role);
    EXPECT_EQ(history.UndoHint(), QStringLiteral("Undo role of A"));
    const std::string newRole = WrittenSet(w.Doc);
    flight->close();

    // Flight B deleted with the Delete key in the mission dialog.
    pick.Slot = 1;
    auto* mission = static_cast<TMissionProp*>(w.Main.Windows.Prop(TPropId::MissionProp));
    mission->ShowAt(300, 100, pick);
    QTest::keyClick(mission, Qt::Key_Delete);
    Settle();
    ASSERT_EQ(w.Doc.PMission.Table.Row(0)->FlightCount, 1);
    EXPECT_EQ(history.UndoHint(), QStringLiteral("Undo deletion of flight B"));
    const std::string deleted = WrittenSet(w.Doc);

    // Back three steps, then forward one: each state exactly as it was written.
    history.Undo();
    EXPECT_EQ(WrittenSet(w.Doc), newRole);
    EXPECT_EQ(w.Doc.PMission.Table.Row(0)->FlightCount, 2);
    history.Undo();
    EXPECT_EQ(WrittenSet(w.Doc), dragged);
    history.Undo();
    EXPECT_EQ(WrittenSet(w.Doc), start);
    history.Redo();
    EXPECT_EQ(WrittenSet(w.Doc), dragged);
    EXPECT_EQ(history.RedoHint(), QStringLiteral("Redo role of A"));
    EXPECT_NE(deleted, dragged);
}

// A property dialog stays with the flight it was opened for: when a flight before it is deleted
// or comes back with an undo it follows, its Prev and Next stay on that flight's waypoints, and
// it closes when the flight goes: deleted, its creation undone, Clear, a new world.
TEST(MapUndo, PropertyDialogsStayWithTheirFlight) {
    MapWindow w;
    SetText(w.Doc.World.Current->Date, "01/04/2016");
    w.Doc.World.Current->LastFlightId = 1; // as the fixture's flights have ids 0 and 1
    w.Doc.World.Current->LastAircraftId = 3;
    TEditHistory& history = *w.Main.Windows.History;
    history.Reset();
    AnswerDontSave();
    auto* waypoints = static_cast<TWpProp*>(w.Main.Windows.Prop(TPropId::WpProp));
    auto* flight = static_cast<TPlaneProp*>(w.Main.Windows.Prop(TPropId::PlaneProp));
    auto* mission = static_cast<TMissionProp*>(w.Main.Windows.Prop(TPropId::MissionProp));
    const auto showing = [&](const char* number, const char* role) {
        EXPECT_TRUE(waypoints->isVisible());
        EXPECT_EQ(waypoints->WaypointNumber->text(), QString::fromLatin1(number));
        EXPECT_EQ(waypoints->FlightRole->text(), RoleName(role));
    };

    // The waypoint dialog on B's second waypoint, by a right click; the flight dialog on A.
    w.Click(w.At(150, 200), Qt::RightButton);
    Settle();
    showing("2", "ESCORT");
    TPickRec a;
    a.Kind = PickFlightSymbol;
    a.Mission = 0;
    a.Slot = 0;
    flight->ShowAt(300, 100, a);
    Settle();

    // A deleted in the mission dialog: its dialog closes, B's follows B to the first slot.
    mission->ShowAt(300, 300, a);
    QTest::keyClick(mission, Qt::Key_Delete);
    Settle();
    ASSERT_EQ(w.Doc.PMission.Table.Row(0)->FlightCount, 1);
    EXPECT_FALSE(flight->isVisible());
    EXPECT_TRUE(mission->isVisible()) << "its mission is still there";
    showing("2", "ESCORT");
    QTest::mouseClick(waypoints->Panel1, Qt::LeftButton); // Prev
    showing("1", "ESCORT");

    // The undo puts A back before B: the dialog follows B again, Next stays on its route.
    ClickPanel(FileButton(w, TPanelCommand::Undo));
    ASSERT_EQ(w.Doc.PMission.Table.Row(0)->FlightCount, 2);
    showing("1", "ESCORT");
    for (int i = 0; i < 3; ++i) QTest::mouseClick(waypoints->Panel2, Qt::LeftButton); // Next
    showing("2", "ESCORT");
    EXPECT_EQ(waypoints->Pick.Slot, 1);

    // A duplicate of A with its dialog open: the undo of the duplication closes it.
    w.Main.activateWindow();
    QApplication::setActiveWindow(&w.Main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.Main));
    QTest::keyClick(&w.Main, Qt::Key_D, Qt::ControlModifier);
    Settle();
    ASSERT_EQ(w.Doc.PMission.Table.Row(0)->FlightCount, 3);
    a.Slot = 2;
    flight->ShowAt(300, 100, a);
    Settle();
    ClickPanel(FileButton(w, TPanelCommand::Undo));
    EXPECT_FALSE(flight->isVisible());
    showing("2", "ESCORT");

    // Clear takes every flight: the dialogs go with them.
    mission->ShowAt(300, 300, a);
    ClickPanel(FileButton(w, TPanelCommand::Clear));
    ASSERT_FALSE(w.Doc.World.Defined);
    EXPECT_FALSE(waypoints->isVisible());
    EXPECT_FALSE(mission->isVisible());

    // Back with an undo, a dialog open, and a new world made through its dialog.
    ClickPanel(FileButton(w, TPanelCommand::Undo));
    ASSERT_EQ(w.Doc.PMission.Table.Row(0)->FlightCount, 2);
    w.Click(w.At(150, 200), Qt::RightButton);
    Settle();
    showing("2", "ESCORT");
    WhenModal([](QWidget* modal) {
        auto* world = qobject_cast<TNewWorld*>(modal);
        ASSERT_NE(world, nullptr);
        QTest::mouseClick(world->Panel4, Qt::LeftButton);
    });
    ClickPanel(FileButton(w, TPanelCommand::New));
    ASSERT_EQ(w.Doc.PMission.Table.Count(), 0);
    EXPECT_FALSE(waypoints->isVisible());
}

// A load replaces every object, even where the new mission's flight has the same ids and place
// as the one a dialog was open on; so does the undo of the load.
TEST(MapUndo, ALoadAndItsUndoCloseTheDialogsOfTheMissionTheyReplace) {
    MapWindow w;
    TEditHistory& history = *w.Main.Windows.History;
    history.Reset();
    auto* waypoints = static_cast<TWpProp*>(w.Main.Windows.Prop(TPropId::WpProp));
    w.Click(w.At(150, 100), Qt::RightButton); // A's second waypoint
    Settle();
    ASSERT_TRUE(waypoints->isVisible());
    QTemporaryDir dir;
    LoadLookAlike(w, dir);
    ASSERT_EQ(GetText(w.Doc.World.Current->Title), "Other");
    ASSERT_EQ(w.Doc.PMission.Table.Row(0)->Flights[0].FlightId, 0);
    EXPECT_FALSE(waypoints->isVisible());

    TPickRec o;
    o.Kind = PickFlightWaypoint;
    o.Mission = 0;
    o.Slot = 0;
    o.Index = 1;
    waypoints->ShowAt(300, 100, o);
    Settle();
    ASSERT_EQ(waypoints->FlightRole->text(), RoleName("ESCORT"));
    ClickPanel(FileButton(w, TPanelCommand::Undo));
    ASSERT_EQ(w.Flight(0).FlightId, 0);
    EXPECT_FALSE(waypoints->isVisible()) << "flight A is another flight";
}

} // namespace
