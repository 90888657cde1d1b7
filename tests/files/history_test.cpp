/*
 * Tests THistory, the undo record of a Document, and the recovery file. Reset sets the baseline,
 * Record adds a step only when the content differs from the last recorded state, and Undo and Redo
 * move between recorded states. MarkSaved notes which state is in the files, and Modified compares
 * against that per file set, with an empty document never counted as modified. The recovery tests
 * write a document to a file, read it back, and check that a damaged file leaves the target
 * untouched.
 */
#include <gtest/gtest.h>

#include <functional>

#include "document/history.h"
#include "document/vocabulary.h"
#include "files/gamepaths.h"
#include "files/recovery.h"
#include "missionbuilder.h"
#include "sampledocs.h"
#include "tempfolder.h"

namespace {

// Both tables row by row, and the world: the document's whole content.
bool SameContent(const Document& a, const Document& b) {
    return Compare(TakeSnapshot(a), b) == TDocDifference::None;
}

TFlightRec& FirstFlight(Document& d) {
    // Row 0 and flight 0 are indexed without checks; every caller here passes a SampleDocument or
    // a copy of one, so both exist.
    return d.PMission.Table.Row(0)->Flights[0];
}

TEST(History, UndoAndRedoGiveBackExactlyTheEarlierDocuments) {
    Document doc = SampleDocument();
    THistory history;
    // Reset makes the current document the baseline; copies are taken after each Record so each
    // undo or redo target can be compared afterwards.
    history.Reset(doc);
    const Document original = doc;

    doc.PMission.MoveFlightWaypoint(0, 0, false, 100000, 200000, 2);
    // Record returns true only when it adds a step, here one step for each of the two edits.
    ASSERT_TRUE(history.Record(doc));
    const Document moved = doc;
    doc.PMission.DeleteFlight(0, 0, false);
    ASSERT_TRUE(history.Record(doc));
    const Document deleted = doc;

    EXPECT_TRUE(history.Undo(doc));
    EXPECT_TRUE(SameContent(doc, moved));
    EXPECT_TRUE(history.Undo(doc));
    EXPECT_TRUE(SameContent(doc, original));
    // Two steps were recorded and two undone, so the baseline is reached and nothing is left to
    // undo.
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.Redo(doc));
    EXPECT_TRUE(SameContent(doc, moved));
    EXPECT_TRUE(history.Redo(doc));
    EXPECT_TRUE(SameContent(doc, deleted));
    EXPECT_FALSE(history.CanRedo());
    // The restored document is a working one: its current rows are its own.
    EXPECT_EQ(doc.World.Current, doc.World.Table.Row(0));
}

TEST(History, AnEditAfterAnUndoDropsTheRedoSteps) {
    Document doc = SampleDocument();
    THistory history;
    history.Reset(doc);
    doc.PMission.MoveFlightWaypoint(0, 0, false, 100000, 200000, 1);
    history.Record(doc);
    history.Undo(doc);
    doc.PMission.MoveFlightWaypoint(0, 0, false, 300000, 200000, 1);
    history.Record(doc);
    // Recording after an undo discards the redo step, so only the second move counts as a step.
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.StepCount(), 1);
}

TEST(History, SelectionAloneIsNoStepButComesBackWithTheNextUndo) {
    Document doc = SampleDocument();
    THistory history;
    history.Reset(doc);
    FirstFlight(doc).Selected = true;
    // A change of selection alone makes Record return false and adds no step.
    EXPECT_FALSE(history.Record(doc));
    EXPECT_FALSE(history.CanUndo());
    doc.PMission.MoveFlightWaypoint(0, 0, false, 100000, 200000, 1);
    EXPECT_TRUE(history.Record(doc));
    FirstFlight(doc).Selected = false;
    history.Record(doc);
    history.Undo(doc);
    // The selection comes back as it was when the move was recorded, although that later
    // selection-only change was never a step.
    EXPECT_TRUE(FirstFlight(doc).Selected);
    EXPECT_FALSE(history.Modified(doc));
}

TEST(History, LabelsNameTheStep) {
    Document doc = SampleDocument();
    const std::string name = std::string(GetText(FirstFlight(doc).Name));
    struct Case {
        std::function<void(Document&)> Edit;
        std::string Label;
    };
    // Each case edits a fresh copy and records one step. The label must be both the undo label
    // and, after undoing, the redo label. Waypoint indexes count from zero but labels count from
    // one, so index 2 reads "waypoint 3".
    const std::vector<Case> cases = {
        {[](Document& d) { d.PMission.MoveFlightWaypoint(0, 0, false, 1000, 2000, 2); },
         "move of waypoint 3 of " + name},
        {[](Document& d) { d.PMission.MoveFlightWaypoint(0, 0, true, 1000, 2000, 0); },
         "move of the route of " + name},
        {[](Document& d) { FirstFlight(d).Waypoints[1].Altitude += 500; },
         "altitude of waypoint 2 of " + name},
        {[](Document& d) { d.PMission.DeleteFlight(0, 0, false); }, "deletion of flight " + name},
        {[](Document& d) { d.World.Current->Time += 60; }, "world settings"},
    };
    for (const Case& c : cases) {
        Document d = doc;
        THistory history;
        history.Reset(d);
        c.Edit(d);
        ASSERT_TRUE(history.Record(d)) << c.Label;
        EXPECT_EQ(history.UndoLabel(), c.Label);
        history.Undo(d);
        EXPECT_EQ(history.RedoLabel(), c.Label);
    }
}

TEST(History, IsBoundedByStepsAndByMemory) {
    Document doc = SampleDocument();
    // The first value bounds the number of steps; the second is large enough that only the step
    // count limits this history.
    THistory bySteps({5, size_t(1) << 30});
    bySteps.Reset(doc);
    for (int i = 1; i <= 12; ++i) {
        doc.PMission.MoveFlightWaypoint(0, 0, false, 1000 * i, 2000, 1);
        bySteps.Record(doc);
    }
    EXPECT_EQ(bySteps.StepCount(), 5);
    int undone = 0;
    while (bySteps.Undo(doc)) ++undone;
    EXPECT_EQ(undone, 5);
    // Twelve moves set X to 1000 * i, and only the last five steps are kept. Undoing all five
    // reaches the state after move 7, so X is 7000.
    EXPECT_EQ(FirstFlight(doc).Waypoints[1].X, 7000);

    // A step costs about the row it changed, not the whole document.
    THistory byMemory({1000, 4 * sizeof(TPMissionRec)});
    // The memory limit is four mission rows: twenty steps cannot all fit, yet each step costs
    // little enough that at least one remains.
    byMemory.Reset(doc);
    for (int i = 1; i <= 20; ++i) {
        doc.PMission.MoveFlightWaypoint(0, 0, false, 1000 * i, 4000, 1);
        byMemory.Record(doc);
    }
    EXPECT_LE(byMemory.MemoryBytes(), 4 * sizeof(TPMissionRec));
    EXPECT_GE(byMemory.StepCount(), 1);
    EXPECT_LT(byMemory.StepCount(), 20);
}

TEST(History, SavedStateIsUnmodifiedAndSaveNumbersAreNoEdit) {
    Document doc = SampleDocument();
    THistory history;
    history.Reset(doc);
    EXPECT_FALSE(history.Modified(doc));
    doc.PMission.MoveFlightWaypoint(0, 0, false, 1000, 2000, 1);
    history.Record(doc);
    EXPECT_TRUE(history.Modified(doc));
    // FileNumber changes with the save, yet after MarkSaved the next Record adds no step, so that
    // field is not treated as an edit.
    FirstFlight(doc).FileNumber = 7; // what a save stores back
    history.MarkSaved(doc);
    EXPECT_FALSE(history.Modified(doc));
    EXPECT_FALSE(history.Record(doc));
    history.Undo(doc);
    EXPECT_TRUE(history.Modified(doc));
    history.Redo(doc);
    EXPECT_FALSE(history.Modified(doc));
}

// Each set of files keeps the state last written to or read from it: an undo back to a mission
// saved before another one was loaded is unmodified, until another state goes into its files.
TEST(History, AnUndoBackToTheStateInItsFilesIsUnmodified) {
    Document doc = SampleDocument();
    // PdlFile names the set of files, and the saved state is tracked separately for each name.
    SetText(doc.World.Current->PdlFile, "FIRST.PDL");
    THistory history;
    history.Reset(doc);
    doc.PMission.MoveFlightWaypoint(0, 0, false, 1000, 2000, 1);
    history.Record(doc);
    history.MarkSaved(doc); // saved into FIRST
    const Document first = doc;

    Document other = SampleDocument(); // another mission loaded from its files
    SetText(other.World.Current->PdlFile, "SECOND.PDL");
    doc = other;
    // Loading another mission is recorded like any edit, so an undo returns to the first mission.
    history.Record(doc);
    history.MarkSaved(doc);
    ASSERT_TRUE(history.Undo(doc));
    ASSERT_TRUE(SameContent(doc, first));
    EXPECT_FALSE(history.Modified(doc)) << "as it is in FIRST";
    ASSERT_TRUE(history.Redo(doc));
    EXPECT_FALSE(history.Modified(doc)) << "as it is in SECOND";

    // Another state of the first mission saved into FIRST: the earlier one is unsaved now.
    ASSERT_TRUE(history.Undo(doc));
    // A new state of the first mission is saved into FIRST, replacing the state noted for it.
    doc.World.Current->Time += 60;
    history.Record(doc);
    history.MarkSaved(doc);
    ASSERT_TRUE(history.Undo(doc));
    // The earlier state no longer matches what FIRST holds, so it counts as modified again.
    EXPECT_TRUE(history.Modified(doc));
}

// Clearing leaves nothing to lose: the empty workspace is no unsaved work, while the cleared
// mission still comes back with an undo (and is unsaved again then).
TEST(History, AnEmptyDocumentIsNeverModified) {
    Document doc = SampleDocument();
    THistory history;
    history.Reset(doc);
    doc.PMission.MoveFlightWaypoint(0, 0, false, 1000, 2000, 1);
    history.Record(doc);
    // Clearing the missions and marking the world undefined makes the document empty.
    doc.Clear(0); // what Clear does
    doc.World.Defined = false;
    ASSERT_TRUE(IsEmpty(doc));
    // Emptying is still recorded as a step, though the empty document is not modified.
    EXPECT_TRUE(history.Record(doc));
    EXPECT_FALSE(history.Modified(doc));
    ASSERT_TRUE(history.Undo(doc));
    EXPECT_TRUE(history.Modified(doc));
    // A defined world with no missions is not empty, so it counts as modified.
    doc.World.Defined = true; // a world, even without missions, is work
    doc.PMission.ClearPlaneMissions();
    doc.GMission.ClearGroundMissions();
    EXPECT_TRUE(history.Modified(doc));
}

TEST(Recovery, WritesAndReadsBackTheWholeDocument) {
    TempFolder dir;
    Document doc = SampleDocument();
    doc.PMission.MoveFlightWaypoint(0, 0, false, 12345, 67890, 1);
    const std::vector<std::string> briefing = {"<r>Red line", "", "second"};
    // The last argument is stored as the written time and must come back unchanged in
    // info.Written.
    ASSERT_EQ(WriteRecovery(dir.Path / "vorka.recovery", doc, briefing, 1765700000), "");

    Document read;
    TRecovery info;
    ASSERT_EQ(ReadRecovery(dir.Path / "vorka.recovery", read, info), "");
    EXPECT_TRUE(SameContent(read, doc));
    EXPECT_EQ(info.Briefing, briefing);
    EXPECT_EQ(info.Written, 1765700000);
    EXPECT_EQ(info.Title, std::string(GetText(doc.World.Current->Title)));
    // As after an undo, the world row read back belongs to the new document's own table.
    EXPECT_EQ(read.World.Current, read.World.Table.Row(0));
}

TEST(Recovery, ADamagedFileLeavesTheDocumentAlone) {
    TempFolder dir;
    Document doc = SampleDocument();
    const auto path = dir.Path / "vorka.recovery";
    ASSERT_EQ(WriteRecovery(path, doc, {}, 1), "");
    const std::string whole = ReadBytes(path);
    for (const std::string& damaged :
         {whole.substr(0, whole.size() / 2), std::string("VORKA"), whole + "x", std::string()}) {
        WriteFileAtomically(path, damaged);
        Document target = SampleDocument();
        target.World.Current->Time = 42;
        TRecovery info;
        // Every damaged form gives a message, and the Time of 42 shows nothing was read into the
        // target.
        EXPECT_NE(ReadRecovery(path, target, info), "");
        EXPECT_EQ(target.World.Current->Time, 42);
    }
}

} // namespace
