/*
 * Runs the modal load, save and install form over a TImportModel. Each control handler passes the
 * control's value to the model, lets the model recompute, then redraws through ShowModel. The
 * Filling flag keeps the signals raised by that redraw from coming back as new choices. A form run
 * goes Present, exec, done, FormHide, Report, so every load, save or install reaches the shell
 * through Report. Report records LastKind for the callers that return whether the run succeeded.
 */
#include "setup/import.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTime>

#include "map/editorshell.h"
#include "map/editorwindows.h"
#include "widgets/mess.h"

namespace {
QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}
} // namespace

TImport::TImport(TEditorShell& main, Document& document, QWidget* parent)
    : TDialogFrame({QStringLiteral("Load")}, ClientWidth, ClientHeight, parent), Main(main),
      Doc(document) {
    setObjectName(QStringLiteral("TImport"));
    Panel4 = AddCommand(QStringLiteral(" OK"));
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel1 = AddCommand(QStringLiteral(" Cancel"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Header->setObjectName(QStringLiteral("Header"));

    // Controls are placed in client coordinates to the right of ContentLeft, with an 8-pixel
    // margin on the right.
    const int left = ContentLeft + 2;
    const int width = ClientWidth - left - 8;
    MissionNameHeader = AddLabel(QStringLiteral("Mission Name"), left, 4);
    MissionNameHeader->setObjectName(QStringLiteral("MissionNameHeader"));
    MissionName = new QLineEdit(this);
    MissionName->setObjectName(QStringLiteral("MissionName"));
    MissionName->setAccessibleName(QStringLiteral("Mission Name"));
    MissionName->setGeometry(left, 20, width, 22);
    MissionName->setMaxLength(TextSize - 1);

    // The type and group boxes share one row: each takes half of the width less an 8-pixel gap,
    // and the group box takes any odd pixel.
    const int half = (width - 8) / 2;
    MissionTypeLabel = AddLabel(QStringLiteral("Mission type"), left, 50);
    MissionType = new QComboBox(this);
    MissionType->setObjectName(QStringLiteral("MissionType"));
    MissionType->setAccessibleName(QStringLiteral("Mission type"));
    MissionType->setGeometry(left, 66, half, 22);
    MissionGroupLabel = AddLabel(QStringLiteral("Group"), left + half + 8, 50);
    MissionGroup = new QComboBox(this);
    MissionGroup->setObjectName(QStringLiteral("MissionGroup"));
    MissionGroup->setAccessibleName(QStringLiteral("Group"));
    MissionGroup->setGeometry(left + half + 8, 66, width - half - 8, 22);

    AvailMissionsLabel = AddLabel(QStringLiteral("Missions"), left, 96);
    AvailMissions = new QListWidget(this);
    AvailMissions->setObjectName(QStringLiteral("AvailMissions"));
    AvailMissions->setAccessibleName(QStringLiteral("Missions"));
    AvailMissions->setGeometry(left, 112, width, ClientHeight - 112 - 8);
    // The viewport filter sees the clicks and the list filter sees the keys; eventFilter handles
    // both.
    AvailMissions->viewport()->installEventFilter(this);
    AvailMissions->installEventFilter(this);
    MissionTypeLabel->setBuddy(MissionType);
    MissionGroupLabel->setBuddy(MissionGroup);
    AvailMissionsLabel->setBuddy(AvailMissions);
    MissionNameHeader->setBuddy(MissionName);

    setTabOrder(MissionName, MissionType);
    setTabOrder(MissionType, MissionGroup);
    setTabOrder(MissionGroup, AvailMissions);
    setTabOrder(AvailMissions, Panel4);
    setTabOrder(Panel4, Panel1);

    // Filling is set while ShowModel refills the boxes, so only the user's own changes reach the
    // model.
    connect(MissionType, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (Filling) return;
        Model.Type = index;
        MissionTypeChange();
    });
    connect(MissionGroup, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (Filling) return;
        Model.Group = index;
        MissionGroupChange();
    });
    // Moving through the list with the keys chooses as a click does. The row the list makes
    // current when it gets the focus is not selected, and not a choice.
    connect(AvailMissions, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!Filling && RowSelected(row)) AvailMissionsMouseDown(row);
    });
    connect(MissionName, &QLineEdit::textEdited, this,
            [this](const QString& text) { Model.MissionName = text.toStdString(); });
    connect(Panel4, &QAbstractButton::clicked, this, &TImport::Panel4Click);
    connect(Panel1, &QAbstractButton::clicked, this, &TImport::Panel1Click);
    // A click on the header closes the form as Cancel does.
    connect(Header, &THeader::clicked, this, &TImport::Panel1Click);
}

// Whole seconds since midnight in local time: 13:05:30 gives 47130.
int32_t TImport::Now() const {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000;
}

void TImport::TakeGameFolder() {
    // The folder is taken from the shell at the start of each load, save or install, and only when
    // the shell offers a callback for it. A folder changed in the set-up window is therefore seen
    // by the next run.
    if (Main.EditorWindows().GameFolder) Model.GameFolder = Main.EditorWindows().GameFolder();
}

// Row -1, which the list reports when nothing is current, and a row that is current but not
// selected both count as no choice.
bool TImport::RowSelected(int row) const {
    const QListWidgetItem* item = row >= 0 ? AvailMissions->item(row) : nullptr;
    return item && item->isSelected();
}

TMess& TImport::Box() const {
    return Main.MessBox();
}

void TImport::ShowModel() {
    // The blockers stop the combo boxes from signalling while they are cleared and refilled. The
    // list's currentRowChanged is not blocked, so Filling keeps setCurrentRow below from turning
    // into a choice.
    const QSignalBlocker blockType(MissionType), blockGroup(MissionGroup);
    Filling = true;
    MissionType->clear();
    for (const std::string& type : Model.Types) MissionType->addItem(FromStd(type));
    MissionType->setCurrentIndex(Model.Type);
    MissionGroup->clear();
    for (const std::string& group : Model.Groups) MissionGroup->addItem(FromStd(group));
    MissionGroup->setCurrentIndex(Model.Group);
    MissionGroup->setEnabled(Model.GroupsEnabled);
    MissionType->setEnabled(Model.TypesEnabled);
    AvailMissions->clear();
    for (size_t i = 0; i < Model.Entries.size(); ++i) {
        auto* item = new QListWidgetItem(FromStd(Model.Entries[i].Text), AvailMissions);
        // Still selectable, so that OK on it can say why it cannot be used.
        if (!Model.EntryUsable(static_cast<int>(i)))
            item->setForeground(AvailMissions->palette().brush(QPalette::Disabled, QPalette::Text));
    }
    // Model.Entry is -1 after a type or group change in save mode, which leaves no row current.
    AvailMissions->setCurrentRow(Model.Entry);
    AvailMissions->setEnabled(Model.EntriesEnabled);
    // The text is replaced only when it differs, so a field that already matches the model is left
    // untouched.
    if (MissionName->text().toStdString() != Model.MissionName)
        MissionName->setText(FromStd(Model.MissionName));
    MissionName->setEnabled(Model.MissionNameEnabled);
    MissionNameHeader->setEnabled(Model.MissionNameEnabled);
    ShowOK();
    Filling = false;
}

// OK's enabled state and its tooltip both come from the model, so they always describe the same
// state.
void TImport::ShowOK() {
    Panel4->setEnabled(Model.OKEnabled());
    Panel4->setToolTip(FromStd(Model.OKHint()));
}

void TImport::TellRecovered() {
    // Recovered is cleared before the prompt, so each recovery note is told once however many runs
    // follow.
    if (Model.Recovered.empty()) return;
    const QString text = FromStd(Model.Recovered);
    Model.Recovered.clear();
    // The note is parented to the form while it is open, and to the main window otherwise.
    Box().Prompt(isVisible() ? static_cast<QWidget*>(this) : &Main.Window(), text, 1);
}

void TImport::Report(const TImportOutcome& outcome) {
    // Recovery notes are told before the outcome's own message.
    TellRecovered();
    LastKind = outcome.Kind;
    const bool stored = outcome.Kind == TImportOutcome::TKind::Loaded ||
                        outcome.Kind == TImportOutcome::TKind::Saved;
    // The loaded briefing is in place before the history takes it as the saved one.
    if (outcome.Kind == TImportOutcome::TKind::Loaded) Main.MissionLoaded(outcome.Load.Briefing);
    // A load and a save both mark the history as saved; the argument is true for a load and false
    // for a save.
    if (stored) Main.HistorySaved(outcome.Kind == TImportOutcome::TKind::Loaded);
    if (outcome.Kind == TImportOutcome::TKind::Loaded) {
        // Values brought into the dialogs' ranges are told once.
        if (const std::string notice = ClampNotice(outcome.Load.Notes); !notice.empty())
            Main.Prompt(FromStd(notice));
    } else if (outcome.Kind == TImportOutcome::TKind::Saved) {
        Main.Invalidate();
        Main.Window().update();
    }
    // Any outcome that carries a message is prompted over the main window, after the steps above.
    if (!outcome.Message.empty()) Box().Prompt(&Main.Window(), FromStd(outcome.Message), 1);
}

// Load mode always shows the form. Save as goes through SaveMission with chooseSlot set, so a
// campaign world is still saved at once.
void TImport::OpenLoadSave(bool loadMode) {
    if (loadMode)
        ShowForm(true);
    else
        SaveMission(true);
}

bool TImport::SaveCurrentMission() {
    return SaveMission(false);
}

bool TImport::SaveMission(bool chooseSlot) {
    // Edits not yet recorded become their own step before the save stores anything back.
    Main.CheckHistory();
    TakeGameFolder();
    LastKind = TImportOutcome::TKind::Nothing;
    // An empty workspace has nothing to write: saving it would put an empty mission in a slot.
    if (!Doc.World.Defined) return false;
    const TWorldRec& world = *Doc.World.Current;
    // There are three ways through. A campaign world is saved at once into its list. A world with
    // no file name or no slot, or a call with chooseSlot set, gets the form. Every other world is
    // written straight back to its remembered slot.
    if (TImportModel::SavesWithoutForm(false, world))
        Report(Model.SaveCampaign(Doc, Main.BriefingText()));
    else if (chooseSlot || Model.SaveNeedsForm(world))
        ShowForm(false);
    else {
        Report(Model.SaveDirect(Doc, Main.BriefingText()));
        ShowModel();
    }
    // On the form path, done, FormHide and Report set LastKind before exec returns, so this also
    // reads the form's result.
    return LastKind == TImportOutcome::TKind::Saved;
}

void TImport::ShowForm(bool loadMode) {
    TakeGameFolder();
    LastKind = TImportOutcome::TKind::Nothing;
    // Open reads the lists from the game folder and, in save mode, picks the home slot.
    Model.Open(loadMode, *Doc.World.Current);
    // A load puts the focus on the list; a save puts it on the mission name.
    Present(loadMode ? QStringLiteral("Load") : QStringLiteral("Save"),
            loadMode ? static_cast<QWidget*>(AvailMissions) : MissionName);
}

void TImport::Present(const QString& title, QWidget* focus) {
    TellRecovered();
    Header->SetTitle({title});
    ShowModel();
    move(Main.FormPosition());
    focus->setFocus();
    // exec runs the form modally; the load, save or install happens in done, before exec returns.
    exec();
}

bool TImport::OpenInstall(TPackage package) {
    Main.CheckHistory();
    TakeGameFolder();
    LastKind = TImportOutcome::TKind::Nothing;
    // An install needs a game folder to write into, and says so before the form opens.
    if (Model.GameFolder.empty()) {
        Box().Prompt(&Main.Window(), QString::fromLatin1(NoGameFolderText), 1);
        return false;
    }
    Model.OpenInstall(std::move(package));
    Present(QStringLiteral("Install"), AvailMissions);
    // Only a package that was both installed and loaded counts. An install whose load failed
    // returns false after its message.
    return LastKind == TImportOutcome::TKind::Loaded;
}

// Unlike the other entry points, this only fills the controls; nothing is shown or run.
void TImport::Preset(TListType type, int group, const QString& missionName) {
    TakeGameFolder();
    Model.Preset(type, group, missionName.toStdString());
    ShowModel();
}

bool TImport::LoadGenerated(const QString& base, TListType type) {
    TakeGameFolder();
    const TImportOutcome outcome = Model.LoadGenerated(Doc, base.toStdString(), type, Now());
    TellRecovered();
    // On success nothing is reported and LastKind is left as it was: the caller goes on with the
    // loaded document. On failure Report prompts with the reason.
    if (outcome.Kind != TImportOutcome::TKind::Loaded) {
        Report(outcome);
        return false;
    }
    return true;
}

// Each handler lets the model act and then redraws what changed: a type or group change redraws
// every control, a list click only the OK state.
void TImport::MissionTypeChange() {
    Model.MissionTypeChange();
    ShowModel();
}

void TImport::MissionGroupChange() {
    Model.MissionGroupChange();
    ShowModel();
}

void TImport::AvailMissionsMouseDown(int index) {
    Model.AvailMissionsMouseDown(index);
    ShowOK();
}

void TImport::AvailMissionsDblClick() {
    // A double click confirms as OK does; eventFilter has already chosen the row under the
    // pointer.
    Panel4Click();
}

void TImport::Panel4Click() {
    // The refusal check comes first. It covers a chosen entry the model will not use, which OK
    // would otherwise pass over without a word.
    if (const std::string refusal = Model.ChoiceRefusal(); !refusal.empty()) {
        Box().Prompt(this, FromStd(refusal), 1);
        return;
    }
    if (!Model.CanConfirm) return;
    // Any answer other than 1 to the replace question keeps the form open with the same choice.
    if (const std::string question = Model.ReplaceQuestion(); !question.empty())
        if (Box().Prompt(this, FromStd(question), 3) != 1) return;
    accept();
}

void TImport::Panel1Click() {
    reject();
}

// Every close, accepted or not, reaches FormHide after the dialog has hidden. A rejected close
// only drops a pending install and reports an empty outcome.
void TImport::done(int result) {
    TDialogFrame::done(result);
    FormHide(result == QDialog::Accepted);
}

void TImport::FormHide(bool ok) {
    // The field's final text is taken over before the model saves under it.
    Model.MissionName = MissionName->text().toStdString();
    const TImportOutcome outcome = Model.FormHide(ok, Doc, Main.BriefingText(), Now());
    Report(outcome);
}

bool TImport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == AvailMissions && event->type() == QEvent::KeyPress) {
        // Enter on the list chooses its current entry, as a double click does; the list would
        // take the key for itself.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter first makes the selected current row the choice and then acts as OK. With no
            // selected row, OK sees whatever choice the model already holds.
            if (RowSelected(AvailMissions->currentRow()))
                AvailMissionsMouseDown(AvailMissions->currentRow());
            Panel4Click();
            return true;
        }
    }
    if (watched == AvailMissions->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex at = AvailMissions->indexAt(mouse->position().toPoint());
            // A press outside every row clears the choice (-1).
            AvailMissionsMouseDown(at.isValid() ? at.row() : -1);
            Filling = true; // the view's own row change is this same choice
            if (at.isValid()) AvailMissions->setCurrentRow(at.row());
            Filling = false;
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex at = AvailMissions->indexAt(mouse->position().toPoint());
            AvailMissionsMouseDown(at.isValid() ? at.row() : -1);
            AvailMissionsDblClick();
            // Returning true keeps the double click from the list.
            return true;
        }
    }
    return TDialogFrame::eventFilter(watched, event);
}

// Enter anywhere in the form confirms, except on Cancel, where it cancels. The list's own Enter is
// caught earlier, in eventFilter.
void TImport::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() == Panel1) {
        Panel1Click();
        return;
    }
    if (enter) {
        Panel4Click();
        return;
    }
    TDialogFrame::keyPressEvent(event);
}
