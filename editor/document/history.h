#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document.h"

// A briefing as its file holds it: the tagged lines.
using TBriefingLines = std::vector<std::string>;

// One state of the whole document. Rows are immutable and shared with the neighbouring states
// wherever they did not change, so a step costs about the rows it touched.
struct TDocSnapshot {
    std::shared_ptr<const TWorldRec> World;
    bool WorldDefined = false;
    uint32_t Generation = 0;
    std::vector<std::shared_ptr<const TPMissionRec>> Plane;
    std::vector<std::shared_ptr<const TGMissionRec>> Ground;
    int PlaneCurrent = -1;
    int GroundCurrent = -1;
    // The briefing is no part of the document, but it is of the mission: a state keeps the
    // one that went with its objects. Null: none was given (no lines).
    std::shared_ptr<const TBriefingLines> Briefing;
};

// Takes the document's state (with the briefing, when given), sharing every row that equals
// the row of `previous` at the same place (or one place off, so an inserted or deleted row does
// not unshare the rest).
TDocSnapshot TakeSnapshot(const Document& document, const TDocSnapshot* previous = nullptr,
                          const TBriefingLines* briefing = nullptr);
// Replaces the document's content with the snapshot's. The briefing is the caller's to put back.
void RestoreSnapshot(const TDocSnapshot& snapshot, Document& document);
// The snapshot's briefing lines (none when it holds none).
const TBriefingLines& BriefingOf(const TDocSnapshot& snapshot);

// SelectionOnly: nothing differs that an edit makes (the selection, or only the document's
// generation, as when the same files are read again).
enum class TDocDifference { None, SelectionOnly, Content };
// Without a briefing, the briefings are not compared.
TDocDifference Compare(const TDocSnapshot& state, const Document& document,
                       const TBriefingLines* briefing = nullptr);

// Bytes held by the rows of the snapshots, each shared row counted once.
size_t SnapshotBytes(const std::vector<const TDocSnapshot*>& snapshots);

// What turned `before` into `after`, for the undo and redo hints: "move of waypoint 3 of WOLF",
// "deletion of flight VIPER", "world settings", ...
std::string DescribeChange(const TDocSnapshot& before, const TDocSnapshot& after);

// The undo history: a bounded list of document states with a current position. Edits are
// recorded after they complete, so one drag or one dialog change is one step.
struct THistoryLimits {
    size_t MaxSteps = 200;
    size_t MaxBytes = 32u << 20;
};

class THistory {
public:
    THistory() = default;
    explicit THistory(THistoryLimits limits) : Limits(limits) {}

    // The briefing that goes with the document now; unset, there is none. Every state holds
    // it, a change of it alone is a step like any edit, and an undo gives back the state's.
    std::function<TBriefingLines()> Briefing;

    // Starts afresh from the document (an explicit New); the document counts as unmodified.
    void Reset(const Document& document);
    // Starts afresh from a document that holds changes no file has (a restored recovery copy).
    void ResetUnsaved(const Document& document);
    // Records the document as a new step when its content differs from the current state and
    // returns true. A change of the selection alone only updates the current state, so that an
    // undo of the next edit brings that selection back.
    bool Record(const Document& document, std::string label = {});
    // Folds the document into the last step instead of adding one (typing on in the same field).
    // Records a new step when there is none to fold into. Returns true when the state changed.
    bool Amend(const Document& document);
    // The document was saved (or loaded from its files): it is the unmodified state now, and
    // stays so for an undo or redo back to it while no other state goes into the same files.
    // The save may store numbers back into the document, which never counts as an edit.
    void MarkSaved(const Document& document);

    bool CanUndo() const { return Position > 0; }
    bool CanRedo() const { return Position + 1 < static_cast<int>(States.size()); }
    // The label of the step an undo or redo would take back or do again.
    std::string UndoLabel() const;
    std::string RedoLabel() const;
    bool Undo(Document& document);
    bool Redo(Document& document);

    // The document differs from the state it was last saved or loaded in. An empty document
    // (IsEmpty) never does: there is nothing to lose.
    bool Modified(const Document& document) const;
    int StepCount() const { return static_cast<int>(States.size()) - 1; }
    size_t MemoryBytes() const;
    const TDocSnapshot* Current() const;

private:
    struct TStep {
        TDocSnapshot State;
        std::string Label;   // what the step that led to this state did
        size_t OwnBytes = 0; // rows not shared with the state before it
    };
    void Trim();
    void Recount(int index);
    bool IsSaved(int position) const;
    TBriefingLines BriefingNow() const { return Briefing ? Briefing() : TBriefingLines{}; }

    THistoryLimits Limits;
    std::vector<TStep> States;
    int Position = -1;
    // For each set of files (the world file's name), the state last written to or read from it.
    std::map<std::string, int> SavedStates;
};
