/*
 * Keeps undo and redo and the crash-recovery copy for the document. An application-wide event
 * filter queues one Check after a release or a dialog close. Check lets THistory record or amend a
 * step, moves or closes property dialogs to match, and tells the windows through Changed. Undo and
 * Redo restore a state, then put back its briefing, report a change of the mission's files and
 * refresh the dialogs. A timer writes the recovery copy while work is unsaved and deletes it when
 * none is.
 */
#include "shell/edithistory.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

#include <algorithm>
#include <filesystem>

#include "dialogs/propdialog.h"
#include "document/asciicase.h"
#include "files/recovery.h"
#include "widgets/mess.h"
#include "widgets/promptwrap.h"

// A flight or ground pick needs its mission row, a slot below both the record's count and the
// array bound, and an index below the waypoint count. A slot with no waypoints still accepts index
// 0. Picks of any other kind always count as valid.
bool PickStillValid(const Document& document, const TPickRec& pick) {
    if (IsFlightPick(pick.Kind)) {
        const TPMissionRec* m = document.PMission.Table.Row(pick.Mission);
        if (!m || pick.Slot < 0 || pick.Slot >= m->FlightCount || pick.Slot >= MaxFlights)
            return false;
        return pick.Index >= 0 && pick.Index < std::max(1, m->Flights[pick.Slot].WaypointCount);
    }
    if (IsGroundPick(pick.Kind)) {
        const TGMissionRec* m = document.GMission.Table.Row(pick.Mission);
        if (!m || pick.Slot < 0 || pick.Slot >= m->GroupCount || pick.Slot >= MaxGroups)
            return false;
        return pick.Index >= 0 && pick.Index < std::max(1, m->Groups[pick.Slot].WaypointCount);
    }
    return true;
}

namespace {

bool IsTypingTarget(const QObject* object) {
    return qobject_cast<const QLineEdit*>(object) ||
           qobject_cast<const QAbstractSpinBox*>(object) ||
           qobject_cast<const QTextEdit*>(object) || qobject_cast<const QPlainTextEdit*>(object);
}

// An empty label gives an empty hint, so nothing is shown; otherwise the verb is followed by the
// label.
QString Hint(const char* verb, const std::string& label) {
    return label.empty() ? QString() : QString::fromLatin1(verb) + QString::fromStdString(label);
}

const char* OccasionText(TSaveOccasion occasion) {
    switch (occasion) {
    case TSaveOccasion::Loading:
        return "loading";
    case TSaveOccasion::NewMission:
        return "starting a new mission";
    case TSaveOccasion::Clearing:
        return "clearing";
    case TSaveOccasion::Wizard:
        return "running the wizard";
    case TSaveOccasion::Closing:
        break;
    }
    return "closing";
}

} // namespace

TEditHistory::TEditHistory(Document& document, TEditorWindows& windows, QWidget* owner)
    : QObject(owner), Doc(document), Windows(windows), Owner(owner) {
    // Set before the first Reset so each recorded state takes the briefing through BriefingLines,
    // which gives no lines until a caller assigns it.
    History.Briefing = [this] { return CurrentBriefing(); };
    History.Reset(Doc);
    connect(&RecoveryTimer, &QTimer::timeout, this, &TEditHistory::WriteRecoveryNow);
}

std::vector<std::string> TEditHistory::CurrentBriefing() const {
    return BriefingLines ? BriefingLines() : std::vector<std::string>{};
}

void TEditHistory::Install() {
    // The briefing the windows start with is part of the unmodified state.
    History.Reset(Doc);
    qApp->installEventFilter(this);
    if (!Owner) return;
    const auto bind = [this](QKeySequence keys, void (TEditHistory::*action)()) {
        auto* shortcut = new QShortcut(keys, Owner);
        // The application context lets the keys fire while any of the editor's windows has focus.
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    bind(QKeySequence(Qt::ALT | Qt::Key_Backspace), &TEditHistory::Undo);
    bind(QKeySequence(Qt::CTRL | Qt::Key_Y), &TEditHistory::Redo);
    bind(QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace), &TEditHistory::Redo);
}

bool TEditHistory::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool ends =
        type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease ||
        ((type == QEvent::Hide || type == QEvent::Close) && qobject_cast<QDialog*>(watched));
    if (ends) {
        // Only the last ending event before the queued check counts. A key release in a text field
        // marks typing, and any other ending event clears it.
        PendingTyping = type == QEvent::KeyRelease && IsTypingTarget(watched) ? watched : nullptr;
        // All ending events handled before the queued Check runs share that one Check.
        if (!CheckPending) {
            CheckPending = true;
            // After the event has done its work.
            QTimer::singleShot(0, this, &TEditHistory::Check);
        }
    }
    return QObject::eventFilter(watched, event);
}

void TEditHistory::Check() {
    CheckPending = false;
    // Keys released in the same field as the last recorded typing amend that step, so typing "abc"
    // into one field leaves one undo step, not three.
    const bool typingOn = PendingTyping && PendingTyping == LastTyping;
    const bool changed = typingOn ? History.Amend(Doc) : History.Record(Doc);
    // An unchanged document leaves LastTyping as it was, so a click that edits nothing does not
    // split the field's typing.
    if (changed) LastTyping = PendingTyping;
    PendingTyping = nullptr;
    FollowDialogs(false);
    // A selection or a reread of the same files is no step, but the unsaved mark may follow it.
    if (changed || ToldModified != Modified()) Notify();
}

void TEditHistory::Notify() {
    ToldModified = Modified();
    emit Changed();
}

void TEditHistory::RecordStep(const std::string& label) {
    if (!History.Record(Doc, label)) return;
    // Clearing the typing run keeps later keys in the same field from amending this labelled step.
    LastTyping = nullptr;
    FollowDialogs(false);
    Notify();
}

void TEditHistory::Reset() {
    History.Reset(Doc);
    LastTyping = nullptr;
    FollowDialogs(false);
    Notify();
}

void TEditHistory::Saved(bool loaded) {
    // A load is a step of its own; a save's write-back is no edit of the user's, and as a step
    // it would make the first undo after a save do nothing visible.
    if (loaded) History.Record(Doc);
    History.MarkSaved(Doc);
    LastTyping = nullptr;
    FollowDialogs(false);
    Notify();
}

void TEditHistory::Undo() {
    Check();
    // Check first turns an edit still waiting for its queued check into a step before moving. The
    // world file's name is kept to see whether the restore changed missions.
    const std::string files(GetText(Doc.World.Current->PdlFile));
    if (History.Undo(Doc)) AfterRestore(files);
}

void TEditHistory::Redo() {
    Check();
    const std::string files(GetText(Doc.World.Current->PdlFile));
    if (History.Redo(Doc)) AfterRestore(files);
}

void TEditHistory::AfterRestore(const std::string& filesBefore) {
    LastTyping = nullptr;
    if (RestoreBriefing && History.Current()) RestoreBriefing(BriefingOf(*History.Current()));
    // FilesRestored is called only when the world file's name differs from its name before the
    // restore.
    if (FilesRestored && GetText(Doc.World.Current->PdlFile) != filesBefore)
        FilesRestored(*Doc.World.Current);
    FollowDialogs(true);
    Notify();
}

void TEditHistory::FollowDialogs(bool refresh) {
    for (TPropDialog* dialog : Windows.Props) {
        if (!dialog || !dialog->isVisible()) continue;
        // A dialog given no document knows no object: its pick record must still name one.
        const TFollow follow = dialog->Object.Known                ? dialog->FollowObject()
                               : PickStillValid(Doc, dialog->Pick) ? TFollow::Same
                                                                   : TFollow::Gone;
        // Gone closes the dialog. Moved refreshes it at the object's new place, and a refresh
        // request refreshes every visible dialog that stays.
        if (follow == TFollow::Gone)
            dialog->close();
        else if (follow == TFollow::Moved || refresh)
            dialog->Refresh();
    }
}

QString TEditHistory::UndoHint() const {
    return Hint("Undo ", History.UndoLabel());
}

QString TEditHistory::RedoHint() const {
    return Hint("Redo ", History.RedoLabel());
}

std::string SaveChangesQuestion(const TWorldRec& world, TSaveOccasion occasion) {
    std::string name(GetText(world.Title));
    if (name.empty()) name = std::string(GetText(world.PdlFile));
    // The name falls back from the title to the world file, and to "the new mission" when it is
    // empty or equals NewMissionFile ignoring ASCII case. With no title, file M.PDL and Loading,
    // it reads "Save changes to M.PDL before loading?".
    if (name.empty() || UpperAscii(name) == UpperAscii(NewMissionFile)) name = "the new mission";
    return "Save changes to " + name + " before " + OccasionText(occasion) + "?";
}

bool TEditHistory::OfferSave(TSaveOccasion occasion) {
    // Checking first counts an edit whose queued check has not run yet as unsaved.
    Check();
    if (!Modified()) return true;
    const QString question =
        QString::fromStdString(SaveChangesQuestion(*Doc.World.Current, occasion));
    switch (Mess().Prompt(Owner, question, PromptSaveButtons)) {
    case PromptDiscard:
        return true;
    case PromptOK:
        // A save cancelled in its form, or one that failed, keeps the document.
        return Windows.SaveCurrent && Windows.SaveCurrent();
    default:
        // Any other answer, such as Cancel, keeps the document.
        return false;
    }
}

void TEditHistory::StartRecovery(int intervalMs) {
    RecoveryTimer.start(intervalMs);
}

void TEditHistory::WriteRecoveryNow() {
    if (RecoveryPath.empty()) return;
    Check();
    // Once nothing is unsaved, an old copy is deleted, so a later start offers no stale work.
    if (!Modified()) {
        RemoveRecovery();
        return;
    }
    const std::vector<std::string> briefing = CurrentBriefing();
    // A failed write must not interrupt the user every minute; the next tick tries again.
    (void)WriteRecovery(RecoveryPath, Doc, briefing, QDateTime::currentSecsSinceEpoch());
}

void TEditHistory::RemoveRecovery() {
    if (RecoveryPath.empty()) return;
    std::error_code ec;
    // The error_code overload reports failures, a missing file included, without throwing; they
    // are ignored.
    std::filesystem::remove(RecoveryPath, ec);
}

bool TEditHistory::OfferRecovery() {
    std::error_code ec;
    if (RecoveryPath.empty() || !std::filesystem::exists(RecoveryPath, ec)) return false;
    // The copy is read into a separate document, so a failed read leaves the open one untouched.
    Document restored;
    TRecovery info;
    const std::string error = ReadRecovery(RecoveryPath, restored, info);
    if (!error.empty()) {
        Mess().Prompt(Owner, QString::fromStdString(error) + QStringLiteral("|n It is removed."),
                      1);
        RemoveRecovery();
        return false;
    }
    const QString when =
        QDateTime::fromSecsSinceEpoch(info.Written).toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    QString which = QString::fromStdString(info.Title);
    if (which.isEmpty()) which = QString::fromStdString(info.File);
    if (which.isEmpty()) which = QStringLiteral("a new mission");
    // Four short lines fit the message box: a long title is cut.
    if (which.size() > 24) which = which.left(22) + QStringLiteral("..");
    const QString text = QStringLiteral("Restore the work left unsaved|n on ") + which +
                         QStringLiteral("|n at ") + when + QStringLiteral("?");
    // Any answer but 1 deletes the copy, so it is not offered again.
    if (Mess().Prompt(Owner, text, 3) != 1) {
        RemoveRecovery();
        return false;
    }
    Doc = restored;
    if (SetBriefing) SetBriefing(info.Briefing);
    History.ResetUnsaved(Doc);
    // The file name passed is the restored one, so FilesRestored is not called here. The briefing,
    // the dialogs and Changed still follow.
    AfterRestore(std::string(GetText(Doc.World.Current->PdlFile)));
    return true;
}
