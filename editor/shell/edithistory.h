#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "document/history.h"
#include "map/editorwindows.h"

class QWidget;

// What is about to drop the unsaved work: the question says so.
enum class TSaveOccasion { Closing, Loading, NewMission, Clearing, Wizard };

// The question before unsaved work is dropped, naming the mission by its title (its file, or
// "the new mission", when it has none) and what drops it.
std::string SaveChangesQuestion(const TWorldRec& world,
                                TSaveOccasion occasion = TSaveOccasion::Closing);

// Whether a pick record still names an object of the document (after an undo it may not).
bool PickStillValid(const Document& document, const TPickRec& pick);

// Undo and redo of every edit, and the crash-recovery copy. Edits are recorded when a gesture
// completes: after a mouse button or key is released anywhere in the program, or a dialog
// closes, the document is compared with the current state. So every edit path, whichever window
// makes it, ends in one place, and one drag or one dialog change is one step.
class TEditHistory : public QObject {
    Q_OBJECT
public:
    TEditHistory(Document& document, TEditorWindows& windows, QWidget* owner);

    // Watches the whole program's input from now on, and takes the undo and redo keys
    // (Alt+Backspace; Ctrl+Y and Shift+Alt+Backspace) in every window.
    void Install();
    // Records a pending change now (also called by the event watch).
    void Check();
    // Records the document now as one step with that label (a command that is one whole edit).
    void RecordStep(const std::string& label);
    // An explicit New: the history starts afresh.
    void Reset();
    // The document was loaded from its files (a step of its own), or written to them: what the
    // writer stored back (file numbers, times) then belongs to the step that was saved.
    void Saved(bool loaded = true);
    void Undo();
    void Redo();
    // Before the document is closed or replaced: with unsaved changes, asks whether to save
    // them first (Save, Don't save, Cancel). True when the document may go: nothing was
    // unsaved, the save completed, or the user chose not to save.
    bool OfferSave(TSaveOccasion occasion = TSaveOccasion::Closing);

    // Unsaved changes, in the document or its briefing.
    bool Modified() const { return History.Modified(Doc); }
    QString UndoHint() const;
    QString RedoHint() const;

    // The recovery copy: its place, the briefing's tagged lines, the interval of writing.
    std::string RecoveryPath;
    std::function<std::vector<std::string>()> BriefingLines;
    // Sets the briefing after a restore.
    std::function<void(const std::vector<std::string>&)> SetBriefing;
    // Puts back the briefing of the state an undo or redo went to.
    std::function<void(const std::vector<std::string>&)> RestoreBriefing;
    // An undo or redo went to a state of another mission's files: Save must go to its slot.
    std::function<void(const TWorldRec&)> FilesRestored;
    void StartRecovery(int intervalMs = 60000);
    // Writes the recovery copy when there are unsaved changes; removes it when there are none.
    void WriteRecoveryNow();
    // A normal exit: the copy is no longer needed.
    void RemoveRecovery();
    // At start: offers a recovery copy left by a crashed session. True when it was restored.
    bool OfferRecovery();

    THistory History;

signals:
    // The document, the undo state or the modified state changed.
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // After an undo, a redo or a restored recovery copy; the world file's name before it.
    void AfterRestore(const std::string& filesBefore);
    std::vector<std::string> CurrentBriefing() const;
    // Keeps each open property dialog on the object it was opened for: it follows the object to
    // its new place, and closes when the object is gone. After an undo or redo the dialogs that
    // stay are refreshed too.
    void FollowDialogs(bool refresh);
    // Tells the windows, noting the modified state they were told.
    void Notify();
    bool ToldModified = false;

    Document& Doc;
    TEditorWindows& Windows;
    QWidget* Owner;
    QTimer RecoveryTimer;
    bool CheckPending = false;
    // Typing into one field is one step: the field that received the keys of the pending check,
    // and the field whose typing made the last step.
    QObject* PendingTyping = nullptr;
    QObject* LastTyping = nullptr;
};
