/*
 * Exercises the edit history that watches a document, groups its changes into undo steps, prompts
 * to save, and writes a recovery copy. The fixture builds the GUI application, a sample document,
 * the editor windows and a plain widget; each test then builds a TEditHistory on the document and
 * windows, with the widget as the surface whose input ends steps once Install has run. The
 * recovery test starts this same test binary again as a child that edits, writes its copy and
 * kills itself; the parent then offers that copy back.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <filesystem>

#include "../files/missionbuilder.h"
#include "../files/sampledocs.h"
#include "../files/tempfolder.h"
#include "../gui/dlg_app.h"
#include "dialogs/propdialog.h"
#include "shell/edithistory.h"
#include "widgets/mess.h"
#include "widgets/promptwrap.h"

namespace {

// Compare measures a snapshot of a against b; None means no recorded field differs.
bool SameContent(const Document& a, const Document& b) {
    return Compare(TakeSnapshot(a), b) == TDocDifference::None;
}

// A property dialog on the objects of a document that only counts its refreshes.
class TCountingDialog : public TPropDialog {
public:
    // Registering the document's objects is what lets the history refresh or close this dialog
    // after an undo.
    explicit TCountingDialog(const Document& document)
        : TPropDialog({QStringLiteral("Test")}, 200, 100) {
        EditsObjectsOf(document);
    }
    // Counts instead of redrawing, so a test can see exactly how many refreshes an undo caused.
    void Refresh() override { ++Refreshes; }
    int Refreshes = 0;
};

// Members are built in declaration order, so holding this as the first member makes the GUI
// application exist before Windows and Surface are built.
struct TAppFirst {
    TAppFirst() { EnsureGuiApp(); }
};

struct EditHistoryTest : ::testing::Test {
    // Clears the answerer so a later test's prompts do not call a lambda that captured this test's
    // destroyed locals.
    ~EditHistoryTest() override { TMess::SetAnswerer({}); }

    // A gesture ends: the button comes up over the widget and the events run.
    static void Release(QWidget& w) {
        QTest::mouseRelease(&w, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    TAppFirst App;
    Document Doc = SampleDocument();
    TEditorWindows Windows;
    QWidget Surface;
};

TEST_F(EditHistoryTest, AGestureIsOneStepAndTypingInOneFieldToo) {
    TEditHistory history(Doc, Windows, &Surface);
    history.Install();
    const Document before = Doc;

    // A drag moves the waypoint on every mouse move; only the release ends the step.
    for (int x = 1; x <= 5; ++x) Doc.PMission.MoveFlightWaypoint(0, 0, false, 10000 * x, 50000, 2);
    // The fifth move set X to 10000 * 5 = 50000, which is what the redo below must restore.
    Release(Surface);
    EXPECT_EQ(history.History.StepCount(), 1);
    EXPECT_TRUE(history.Modified());
    EXPECT_TRUE(history.UndoHint().startsWith(QStringLiteral("Undo move of waypoint 3 of ")));

    QLineEdit name(&Surface);
    QObject::connect(&name, &QLineEdit::textEdited, [&](const QString& text) {
        SetText(Doc.PMission.Table.Row(0)->Flights[0].Name, text.toStdString());
    });
    // Five keystrokes in the one field join into a single step, so the count goes from 1 to 2, not
    // 6.
    QTest::keyClicks(&name, QStringLiteral("VIPER"));
    QCoreApplication::processEvents();
    EXPECT_EQ(history.History.StepCount(), 2);

    history.Undo();
    history.Undo();
    EXPECT_TRUE(SameContent(Doc, before));
    EXPECT_FALSE(history.Modified());
    // Redo replays only the waypoint move, so the next redo is the rename, named after the typed
    // text.
    history.Redo();
    EXPECT_EQ(Doc.PMission.Table.Row(0)->Flights[0].Waypoints[2].X, 50000);
    EXPECT_EQ(history.RedoHint(), QStringLiteral("Redo flight VIPER"));
}

TEST_F(EditHistoryTest, UndoKeysWorkInEveryWindow) {
    // The surface is shown so the key clicks below reach it.
    Surface.show();
    TEditHistory history(Doc, Windows, &Surface);
    history.Install();
    Doc.PMission.MoveFlightWaypoint(0, 0, false, 12345, 54321, 1);
    Release(Surface);
    // Alt+Backspace undoes the move and Ctrl+Y redoes it.
    QTest::keyClick(&Surface, Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_NE(Doc.PMission.Table.Row(0)->Flights[0].Waypoints[1].X, 12345);
    QTest::keyClick(&Surface, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Doc.PMission.Table.Row(0)->Flights[0].Waypoints[1].X, 12345);
}

TEST_F(EditHistoryTest, OpenDialogsRefreshOrCloseWhenTheirObjectIsGone) {
    TEditHistory history(Doc, Windows, &Surface);
    TCountingDialog onFirst(Doc), onNew(Doc);
    Windows.SetProp(TPropId::PlaneProp, &onFirst);
    Windows.SetProp(TPropId::WpProp, &onNew);

    TPMissionRec& m = *Doc.PMission.Table.Row(0);
    const int added = m.FlightCount;
    build::Flight(m, 77, 1, 1, 1, "NEW");
    build::Waypoint(m.Flights[added], 2, 1000, 1000, 5000, 400);
    // Check records the new flight as a step, so the undo below removes it: the dialog on the new
    // slot closes and the dialog on the first flight refreshes exactly once.
    history.Check();

    TPickRec first;
    first.Kind = PickFlightSymbol;
    first.Mission = 0;
    TPickRec fresh = first;
    fresh.Slot = added;
    onFirst.ShowAt(10, 10, first);
    onNew.ShowAt(10, 10, fresh);
    const int refreshes = onFirst.Refreshes;

    history.Undo();
    EXPECT_FALSE(onNew.isVisible());
    EXPECT_TRUE(onFirst.isVisible());
    EXPECT_EQ(onFirst.Refreshes, refreshes + 1);
}

// Before the document goes: nothing is asked without unsaved changes; with them, Save, Don't
// save and Cancel. Only a completed save or Don't save lets it go.
TEST_F(EditHistoryTest, OfferingToSaveBeforeTheDocumentGoes) {
    TEditHistory history(Doc, Windows, &Surface);
    QStringList asked;
    int answer = 2;
    TMess::SetAnswerer([&](const QString& text, int buttons) {
        asked << text;
        EXPECT_EQ(buttons, PromptSaveButtons);
        return answer;
    });
    int saves = 0;
    bool saveCompletes = false;
    // Counts each save and, by the comma operator, returns whether that save completes.
    Windows.SaveCurrent = [&] { return ++saves, saveCompletes; };
    // With no unsaved change the document may go without any question.
    EXPECT_TRUE(history.OfferSave());
    EXPECT_TRUE(asked.isEmpty());

    SetText(Doc.World.Current->Title, "Red Dawn");
    const struct {
        int Answer;
        bool SaveCompletes;
        bool MayGo;
        int Saves;
    } cases[] = {
        {PromptCancel, true, false, 0},
        {PromptDiscard, true, true, 0},
        {PromptOK, false, false, 1}, // the save form cancelled, or the save failed
        {PromptOK, true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        asked.clear();
        saves = 0;
        answer = c.Answer;
        saveCompletes = c.SaveCompletes;
        EXPECT_EQ(history.OfferSave(), c.MayGo);
        EXPECT_EQ(saves, c.Saves);
        EXPECT_EQ(asked, QStringList{QStringLiteral("Save changes to Red Dawn before closing?")});
    }

    // An empty title with the new-mission file name makes the question speak of the new mission.
    SetText(Doc.World.Current->Title, "");
    SetText(Doc.World.Current->PdlFile, NewMissionFile);
    EXPECT_EQ(SaveChangesQuestion(*Doc.World.Current),
              "Save changes to the new mission before closing?");
}

// The crashing half of the recovery test: runs only when started by it.
TEST(EditHistoryCrash, ChildEditsAndIsKilled) {
    // The variable carries the parent's temporary folder; without it this test is skipped.
    const QByteArray folder = qgetenv("VORKA_CRASH_CHILD");
    if (folder.isEmpty()) GTEST_SKIP() << "started only by the recovery test";
    EnsureGuiApp();
    Document doc = SampleDocument();
    TEditorWindows windows;
    TEditHistory history(doc, windows, nullptr);
    history.RecoveryPath =
        (std::filesystem::path(folder.toStdString()) / "vorka.recovery").string();
    history.BriefingLines = [] { return std::vector<std::string>{"<g>kept"}; };
    history.StartRecovery(20);
    doc.PMission.MoveFlightWaypoint(0, 0, false, 24680, 13579, 1);
    history.Check();
    // Waits at most 200 × 10 ms for the recovery copy to appear before the kill.
    for (int i = 0; i < 200 && !std::filesystem::exists(history.RecoveryPath); ++i)
        QTest::qWait(10);
    // SIGKILL ends the process at once, so no destructor can remove the recovery copy.
    std::raise(SIGKILL);
}

TEST_F(EditHistoryTest, AKilledEditorOffersItsWorkBack) {
    TempFolder folder;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VORKA_CRASH_CHILD"), QString::fromStdString(folder.Path.string()));
    child.setProcessEnvironment(env);
    // Runs this same binary filtered to the crashing test, with the folder in its environment.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=EditHistoryCrash.ChildEditsAndIsKilled")});
    ASSERT_TRUE(child.waitForFinished(30000));
    // CrashExit shows the child died from the signal instead of returning.
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

    const std::string path = (folder.Path / "vorka.recovery").string();
    TEditHistory history(Doc, Windows, &Surface);
    history.RecoveryPath = path;
    std::vector<std::string> briefing;
    history.SetBriefing = [&](const std::vector<std::string>& lines) { briefing = lines; };
    QString offer;
    // Records the offer's text and gives the answer this test takes for restoring.
    TMess::SetAnswerer([&](const QString& text, int) { return offer = text, 1; });
    ASSERT_TRUE(history.OfferRecovery());
    EXPECT_TRUE(offer.startsWith(QStringLiteral("Restore the work left unsaved")));
    // The child's waypoint and briefing lines come back from the copy, and the document counts as
    // modified.
    EXPECT_EQ(Doc.PMission.Table.Row(0)->Flights[0].Waypoints[1].X, 24680);
    EXPECT_EQ(briefing, std::vector<std::string>{"<g>kept"});
    EXPECT_TRUE(history.Modified());

    // A clean exit removes the copy; a declined offer does too.
    history.RemoveRecovery();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(EditHistoryTest, ADeclinedOfferRemovesTheCopy) {
    TempFolder folder;
    TEditHistory history(Doc, Windows, &Surface);
    history.RecoveryPath = (folder.Path / "vorka.recovery").string();
    Doc.World.Current->Time += 60;
    // Writes the copy at once, holding the time 60 seconds later than the sample.
    history.WriteRecoveryNow();
    ASSERT_TRUE(std::filesystem::exists(history.RecoveryPath));
    const int32_t time = Doc.World.Current->Time;
    Doc.World.Current->Time = 0;
    // With this answer the offer is declined: the time set to 0 stays, and the copy is deleted.
    TMess::SetAnswerer([](const QString&, int) { return 2; });
    EXPECT_FALSE(history.OfferRecovery());
    EXPECT_FALSE(std::filesystem::exists(history.RecoveryPath));
    EXPECT_NE(Doc.World.Current->Time, time);
}

} // namespace
