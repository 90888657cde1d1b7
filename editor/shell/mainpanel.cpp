// The main window's command panels: the page buttons, their enabling and their commands, the
// briefing editor and read-me view, and the credits screen.

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTime>
#include <QTimer>

#include <string>

#include "dialogs/legend.h"
#include "files/gamepaths.h"
#include "files/installpaths.h"
#include "map/viewpresets.h"
#include "shell/credits.h"
#include "shell/edithistory.h"
#include "shell/mainwindow.h"
#include "shell/panelbutton.h"
#include "widgets/mess.h"
#include "widgets/pathtext.h"

namespace {
// The left panel's layout: two columns of 80 x 24 buttons inside a sunken well.
constexpr int WellPadding = 8;
// The well's layout. For buttons 80 wide and 24 high, RowStep is 28 and WellWidth is 2*8 + 2*80 +
// 4 = 180. WellLeft centres that width in the left panel.
constexpr int ColumnGap = 4;
constexpr int RowGap = 4;
constexpr int RowStep = TPanelButton::ButtonHeight + RowGap;
constexpr int WellWidth = 2 * WellPadding + 2 * TPanelButton::ButtonWidth + ColumnGap;
constexpr int WellLeft = (TMain::LeftPanelWidth - WellWidth) / 2;
constexpr int Panel3Top = TMain::TopBarHeight + 12;
// The upper well holds five rows. The final + 4 matches the 4-pixel shift that CreatePanels gives
// the menu buttons in rows 2 to 4.
constexpr int Panel3Height = 2 * WellPadding + 5 * RowStep - RowGap + 4;
constexpr int Panel1Top = Panel3Top + Panel3Height + 10;
// The lower well holds PanelButtonCount buttons at two per row, so it is PanelButtonCount / 2 rows
// tall.
constexpr int Panel1Height = 2 * WellPadding + PanelButtonCount / 2 * RowStep - RowGap;
// A button that spans both columns, including the gap between them.
constexpr int WideButton = 2 * TPanelButton::ButtonWidth + ColumnGap;

constexpr const char* ScratchFile = "brief.vrk";
constexpr const char* ReadMeFile = "vorka.txt";
constexpr const char* GameProgram = "_hv9.exe";

// Returns the top-left corner of a button slot inside a well. For example, Cell(1, 2, 4) with 80 x
// 24 buttons gives (8 + 84, 8 + 56 + 4) = (92, 68).
QPoint Cell(int column, int row, int extra = 0) {
    return {WellPadding + column * (TPanelButton::ButtonWidth + ColumnGap),
            WellPadding + row * RowStep + extra};
}

// Maps a view-toggle command to the flag it flips. Statics, and any command not listed, fall to
// TViewFlag::Statics, so this is meaningful only for the view commands RunCommand sends here.
TViewFlag FlagOf(TPanelCommand command) {
    switch (command) {
    case TPanelCommand::Planes:
        return TViewFlag::Planes;
    case TPanelCommand::Mobiles:
        return TViewFlag::Mobiles;
    case TPanelCommand::Waypoints:
        return TViewFlag::Waypoints;
    case TPanelCommand::Neutrals:
        return TViewFlag::Neutrals;
    case TPanelCommand::Labels:
        return TViewFlag::Labels;
    case TPanelCommand::Altitudes:
        return TViewFlag::Altitudes;
    case TPanelCommand::Airfields:
        return TViewFlag::Airfields;
    default:
        return TViewFlag::Statics;
    }
}

// Maps a briefing style command to its text style. Normal, and any command not listed, fall to
// TTextStyle::Normal.
TTextStyle StyleOf(TPanelCommand command) {
    switch (command) {
    case TPanelCommand::Red:
        return TTextStyle::Red;
    case TPanelCommand::Green:
        return TTextStyle::Green;
    case TPanelCommand::Yellow:
        return TTextStyle::Yellow;
    case TPanelCommand::White:
        return TTextStyle::White;
    case TPanelCommand::Underline:
        return TTextStyle::Underline;
    default:
        return TTextStyle::Normal;
    }
}
} // namespace

// Builds both wells and their buttons, then wires them up. ShowPage(FilePage) at the end runs
// RefreshPanel, which reads Map, Briefing and ClockBar, so those must exist before this is called.
void TMain::CreatePanels() {
    Panel3 = new TPanelWell(QStringLiteral("Panel3"), this);
    Panel3->setGeometry(WellLeft, Panel3Top, WellWidth, Panel3Height);
    Panel1 = new TPanelWell(QStringLiteral("Panel1"), this);
    Panel1->setGeometry(WellLeft, Panel1Top, WellWidth, Panel1Height);

    // Creates one panel button with its object name, caption, tooltip and fixed geometry. The
    // width defaults to one column.
    auto button = [](const char* name, const char* caption, const char* hint, QWidget* parent,
                     QPoint at, int width = TPanelButton::ButtonWidth) {
        auto* b = new TPanelButton(QString::fromLatin1(name), QString::fromLatin1(caption), parent);
        b->setToolTip(QString::fromLatin1(hint));
        b->setGeometry(at.x(), at.y(), width, TPanelButton::ButtonHeight);
        return b;
    };
    CombatWizard =
        button("CombatWizard", "Combat Wizard", "Combat Wizard", Panel3, Cell(0, 0), WideButton);
    LaunchORV = button("LaunchORV", "Launch ORV", "Save and Launch Halvenor", Panel3, Cell(0, 1),
                       WideButton);
    // The menu buttons sit a little apart from the two command buttons above them.
    MenuFile = button("MenuFile", "File", "File Menu", Panel3, Cell(0, 2, 4));
    MenuNew = button("MenuNew", "New", "New Menu", Panel3, Cell(1, 2, 4));
    MenuView = button("MenuView", "View", "View Menu", Panel3, Cell(0, 3, 4));
    MenuSystem = button("MenuSystem", "System", "System Menu", Panel3, Cell(1, 3, 4));
    ZoomButton = button("ZoomButton", "Zoom", "Activate Zoom", Panel3, Cell(0, 4, 4), WideButton);
    ZoomButton->setCheckable(true);

    // Each menu button is tied to its page number. That number is its id in MenuGroup, which is
    // how ShowPage later finds the button to press.
    const std::array<std::pair<TPanelButton*, int>, 4> menus = {
        {{MenuFile, FilePage}, {MenuNew, NewPage}, {MenuView, ViewPage}, {MenuSystem, SystemPage}}};
    MenuGroup.setExclusive(true);
    for (const auto& [b, page] : menus) {
        b->setCheckable(true);
        MenuGroup.addButton(b, page);
        connect(b, &QAbstractButton::clicked, this, [this, page = page] { ShowPage(page); });
    }

    // The command buttons are named Menu0, Menu1 and so on, and filled in column-first within each
    // row. For example, i = 5 lands at column 1, row 2.
    for (int i = 0; i < PanelButtonCount; ++i) {
        const std::string name = "Menu" + std::to_string(i);
        TPanelButton* b = button(name.c_str(), "", "", Panel1, Cell(i % 2, i / 2));
        Menu[static_cast<size_t>(i)] = b;
        // The lambda reads Page when the click happens, so the same button runs whatever command
        // the page shown at that moment puts in its slot.
        connect(b, &QAbstractButton::clicked, this, [this, i] { RunCommand(Page, i); });
    }
    // Created after the buttons, so that it outlives them when the window's children go.
    auto* hints = new THintStyle;
    hints->setParent(this);
    // Every panel button in both wells, including the command and zoom buttons, shares the one
    // hint style.
    for (QWidget* well : {static_cast<QWidget*>(Panel3), static_cast<QWidget*>(Panel1)})
        for (TPanelButton* b : well->findChildren<TPanelButton*>()) b->setStyle(hints);

    // ZoomMode follows the toggle whether it is changed by a click or by setChecked, so FitMap and
    // RefreshPanel setting the button also update the flag.
    connect(ZoomButton, &QAbstractButton::toggled, this, [this](bool down) { ZoomMode = down; });
    // These two commands run only if their callbacks are set. The panel is refreshed afterwards
    // because the dialog may have changed the document.
    connect(CombatWizard, &QAbstractButton::clicked, this, [this] {
        if (Windows.OpenWizard) Windows.OpenWizard();
        RefreshPanel();
        Map->Invalidate();
    });
    connect(LaunchORV, &QAbstractButton::clicked, this, [this] {
        if (Windows.Launch) Windows.Launch();
        RefreshPanel();
        Map->Invalidate();
    });
    ShowPage(FilePage);
}

// Puts a page's captions, hints and checkability onto the command buttons and clears their pressed
// state. It then lets RefreshPanel decide enabling and which toggles show as pressed. Slots whose
// command is None are hidden.
void TMain::ShowPage(int page) {
    Page = page;
    const TPanelPage& entries = PanelPage(page);
    // The loop indexes Menu by the page entry's position, so a page has no more entries than there
    // are command buttons.
    for (size_t i = 0; i < entries.size(); ++i) {
        TPanelButton* b = Menu[i];
        const TPanelEntry& entry = entries[i];
        b->setEnabled(true);
        b->setCheckable(IsToggleCommand(entry.Command));
        b->setChecked(false);
        b->setDown(false);
        b->SetCaption(QString::fromLatin1(entry.Caption));
        b->setToolTip(QString::fromLatin1(entry.Hint));
        b->setVisible(entry.Command != TPanelCommand::None);
    }
    // The pressed menu button shows the page; the settings page belongs to View.
    const int menu = page == ViewSettingsPage ? ViewPage : page;
    if (QAbstractButton* owner = MenuGroup.button(menu)) owner->setChecked(true);
    RefreshPanel();
}

// Takes a snapshot of everything that ComputePanel and CommandEnabled judge a command by. The Has
// flags record which optional window callbacks are set.
TPanelInputs TMain::PanelInputs() const {
    TPanelInputs in;
    in.WorldDefined = Doc.World.Defined;
    in.Campaign = Doc.World.Current && Doc.World.Current->Kind == 2;
    in.BriefingVisible = !Briefing->isHidden();
    in.BriefingEditable = in.BriefingVisible && !Briefing->isReadOnly();
    // A CanLaunch callback, when present, decides whether the game can be launched. Otherwise the
    // game program is looked for under the configured game folder, and an empty folder counts as
    // absent.
    in.GameProgramExists =
        Windows.CanLaunch ? Windows.CanLaunch()
                          : !GameFolder.isEmpty() &&
                                GameFileExists(GameRoot(GameFolder.toStdString()), GameProgram);
    in.ReadMeExists = !ReadMePath().isEmpty();
    in.SecondMapStyle = Map->State.SecondStyle;
    in.Borders = Map->State.Borders;
    in.ClockOn = ClockBar->On();
    in.Threats = Map->State.Threats;
    in.View = Map->State.View;
    in.HasWorld = static_cast<bool>(Windows.OpenWorld);
    in.HasLoadSave = static_cast<bool>(Windows.OpenLoadSave);
    in.HasSaveCurrent = static_cast<bool>(Windows.SaveCurrent);
    in.HasSetup = static_cast<bool>(Windows.OpenSetup);
    in.HasWizard = static_cast<bool>(Windows.OpenWizard);
    in.HasNewMission = static_cast<bool>(Windows.OpenNewMission);
    in.HasNewMobile = static_cast<bool>(Windows.OpenNewMobile);
    in.HasLaunch = static_cast<bool>(Windows.Launch);
    in.HasLegend = Legend != nullptr;
    in.HasFind = bool(Windows.OpenFind);
    in.HasProblems = static_cast<bool>(Windows.OpenProblems);
    in.HasCard = static_cast<bool>(Windows.WriteCard);
    in.HasExport = static_cast<bool>(Windows.ExportPackage);
    in.HasInstall = static_cast<bool>(Windows.InstallPackage);
    in.CanUndo = Windows.History && Windows.History->History.CanUndo();
    in.CanRedo = Windows.History && Windows.History->History.CanRedo();
    return in;
}

// Re-enables and re-presses the command buttons, menu buttons, wizard and launch buttons from the
// computed view. It also records the document state that DrawTimerTimer compares against.
void TMain::RefreshPanel() {
    // Guards calls that come before CreatePanels has built the buttons, such as ApplySettings or
    // ClockBar's Changed callback.
    if (!Panel1) return;
    const TPanelView view = ComputePanel(Page, PanelInputs());
    // A refresh in the middle of a click (the window activated by the press itself, where no
    // window manager did it before) must not take the press back: its release is the click.
    const bool pressing = QGuiApplication::mouseButtons() != Qt::NoButton;
    for (size_t i = 0; i < Menu.size(); ++i) {
        TPanelButton* b = Menu[i];
        const TPanelButtonState& state = view.Menu[i];
        b->setEnabled(state.Enabled);
        b->setChecked(state.Pressed);
        if (!pressing) b->setDown(false);
    }
    // The undo buttons name the step they would take back or do again.
    const TPanelPage& entries = PanelPage(Page);
    // When the history has no hint for an Undo or Redo slot, that slot goes back to the page's own
    // hint rather than keeping a stale step name.
    for (size_t i = 0; i < entries.size() && Windows.History; ++i) {
        QString hint;
        if (entries[i].Command == TPanelCommand::Undo) hint = Windows.History->UndoHint();
        if (entries[i].Command == TPanelCommand::Redo) hint = Windows.History->RedoHint();
        if (!hint.isEmpty())
            Menu[i]->setToolTip(hint);
        else if (entries[i].Command == TPanelCommand::Undo ||
                 entries[i].Command == TPanelCommand::Redo)
            Menu[i]->setToolTip(QString::fromLatin1(entries[i].Hint));
    }
    for (TPanelButton* b : {MenuFile, MenuNew, MenuView, MenuSystem})
        b->setEnabled(view.MenuButtonsEnabled);
    CombatWizard->setEnabled(view.CombatWizardEnabled);
    LaunchORV->setEnabled(view.LaunchEnabled);
    ZoomButton->setChecked(ZoomMode);
    Map->State.ViewNumber = ViewNumber;
    // With this stored, a change in whether a world is defined, or in its kind, triggers the next
    // timer tick to refresh the panel.
    PanelDocumentState = DocumentState();
}

// Returns 0 when no world is defined, otherwise the world's Kind plus one. For example, Kind 2
// gives 3.
int TMain::DocumentState() const {
    return Doc.World.Defined && Doc.World.Current ? Doc.World.Current->Kind + 1 : 0;
}

// Runs the command in one slot of a page. Every path that gets past the range and enabling checks
// ends by refreshing the panel and repainting the map and the window.
void TMain::RunCommand(int page, int button) {
    if (button < 0 || button >= PanelButtonCount) return;
    const TPanelCommand command = PanelPage(page)[static_cast<size_t>(button)].Command;
    // A state that changed since the last refresh must not run a command that is off now.
    if (!CommandEnabled(command, PanelInputs())) {
        RefreshPanel();
        return;
    }
    using C = TPanelCommand;
    switch (command) {
    case C::None:
        break;
    case C::New:
        Windows.OpenWorld(false);
        break;
    case C::Clear:
        ClearCommand();
        break;
    case C::Load:
        Windows.OpenLoadSave(false);
        break;
    case C::Save:
        Windows.SaveCurrent();
        break;
    case C::SaveAs:
        Windows.OpenLoadSave(true);
        break;
    case C::Exit:
        // The close is queued 200 ms ahead, so it runs from the event loop after this click
        // handler and RefreshPanel have returned.
        QTimer::singleShot(200, this, [this] { close(); });
        break;
    case C::Check:
        Windows.OpenProblems();
        break;
    case C::Card:
        Windows.WriteCard();
        break;
    case C::Export:
        Windows.ExportPackage();
        break;
    case C::Install:
        // An empty path is passed here. A dropped package passes its file path instead.
        Windows.InstallPackage({});
        break;
    case C::Undo:
        Windows.History->Undo();
        break;
    case C::Redo:
        Windows.History->Redo();
        break;
    case C::Mission:
        // These calls are not placed at a point, unlike the popup's Place items, which pass true
        // and the clicked map position.
        Windows.OpenNewMission(false, 0, 0);
        break;
    case C::Group:
        Windows.OpenNewMobile(false, 0, 0);
        break;
    case C::Fit:
        FitMap();
        break;
    case C::MapStyle:
        Map->State.SecondStyle = !Map->State.SecondStyle;
        break;
    case C::Borders:
        Map->State.Borders = !Map->State.Borders;
        break;
    case C::Threats:
        ToggleThreats();
        break;
    case C::World:
        Windows.OpenWorld(true);
        break;
    case C::Settings:
        ShowPage(ViewSettingsPage);
        break;
    case C::Briefing:
        OpenBriefingEditor();
        break;
    case C::Find:
        if (Windows.OpenFind) Windows.OpenFind();
        break;
    case C::Clock:
        if (ClockBar->On())
            ClockBar->Leave();
        else
            ClockBar->Enter();
        break;
    case C::Planes:
    case C::Mobiles:
    case C::Waypoints:
    case C::Neutrals:
    case C::Labels:
    case C::Altitudes:
    case C::Airfields:
    case C::Statics:
        // Flips one flag in the current view only. The saved copy in Views is updated when
        // CurrentSettings stores the current view.
        ToggleViewFlag(Map->State.View, FlagOf(command));
        break;
    case C::Previous:
    case C::Next:
        // Moves one view forward or back through Views and stores the new view number.
        // RefreshPanel then copies that number into the map state.
        ViewNumber = StepView(Views, Map->State.View, ViewNumber, command == C::Next ? 1 : -1);
        break;
    case C::Red:
    case C::Green:
    case C::Yellow:
    case C::White:
    case C::Underline:
    case C::Normal:
        Briefing->StyleSelection(StyleOf(command));
        // Focus goes back to the editor so that typing continues in the styled selection.
        Briefing->setFocus();
        break;
    case C::Back:
        CloseBriefing();
        break;
    case C::Setup:
        Windows.OpenSetup(false);
        break;
    case C::Symbols:
        Legend->ShowOver(this, LeftPanelWidth, TopBarHeight);
        break;
    case C::Credits:
        if (CreditsShown())
            StopCredits();
        else
            StartCredits();
        break;
    case C::Help:
        ShowReadMe();
        break;
    }
    RefreshPanel();
    Map->Invalidate();
    update();
}

// Empties the document after the user agrees. Saying no, or cancelling the save offer, leaves
// everything as it was.
void TMain::ClearCommand() {
    if (Windows.History) {
        if (!Windows.History->OfferSave(TSaveOccasion::Clearing)) return;
    } else {
        // Without an undo record there is no telling whether work is unsaved.
        TMess& box = MessBox();
        // Only an answer of 1 goes on to clear.
        if (box.Prompt(this, QStringLiteral("Unsaved work will be lost |n Are you sure ?"), 3) != 1)
            return;
    }
    // Passes the seconds since midnight. For example, 13:00:05 gives 46805.
    Doc.Clear(QTime::currentTime().msecsSinceStartOfDay() / 1000);
    Doc.World.Defined = false;
    // The workspace is empty again: a briefing left over would go into the next mission.
    ReplaceBriefing({});
    if (Windows.History) Windows.History->Check(); // one undo step
}

// Shows the briefing editor in the mode selected by true, whereas the read-me uses false. It then
// switches the panel to the briefing page with its style buttons.
void TMain::OpenBriefingEditor() {
    Briefing->SetMode(true);
    Briefing->show();
    Briefing->raise();
    Briefing->setFocus();
    ShowPage(BriefingPage);
}

// Returns an empty string when the read-me file is found in neither the work folder nor the
// program folder. PanelInputs uses that to disable the command.
QString TMain::ReadMePath() const {
    return TextOf(FindDataFile(PathOf(WorkFolder.absolutePath()), PathOf(ProgramFolder),
                               BuiltLayout(), ReadMeFile));
}

// Swaps the briefing out for the read-me text in the same editor. The briefing is kept both in the
// scratch file and in ParkedBriefing until CloseBriefing puts it back.
void TMain::ShowReadMe() {
    const QString scratch = WorkFolder.filePath(QString::fromLatin1(ScratchFile));
    const TStyledText briefing = Briefing->Text();
    // Without a parked copy the briefing would be lost on Back: stop here instead.
    const std::string saved = SaveBriefingFile(PathOf(scratch), briefing);
    // SaveBriefingFile returns an error message, and an empty string means the save worked.
    if (!saved.empty()) {
        Prompt(QStringLiteral("The briefing cannot be kept while the read-me is shown:|n%1")
                   .arg(QString::fromStdString(saved)));
        return;
    }
    std::string message;
    const TStyledText readMe = LoadBriefingFile(PathOf(ReadMePath()), &message);
    // A read-me that fails to load leaves the editor and ReadMeShown untouched, though the scratch
    // file has already been written.
    if (!message.empty()) {
        Prompt(QString::fromStdString(message));
        return;
    }
    ParkedBriefing = briefing;
    ReadMeShown = true;
    Briefing->SetText(readMe);
    Briefing->SetMode(false);
    Briefing->show();
    Briefing->raise();
    ShowPage(BriefingPage);
}

// Hides the briefing editor and returns the panel to the page it came from. After the read-me that
// is the System page, after the briefing editor it is the View page. When the read-me was shown,
// the parked briefing is first put back into the editor.
void TMain::CloseBriefing() {
    const bool readMe = ReadMeShown;
    if (readMe) {
        const QString scratch = WorkFolder.filePath(QString::fromLatin1(ScratchFile));
        std::string message;
        TStyledText briefing;
        if (QFileInfo(scratch).isFile()) briefing = LoadBriefingFile(PathOf(scratch), &message);
        // The copy in memory stands in when the scratch file went missing or cannot be read.
        if (!QFileInfo(scratch).isFile() || !message.empty()) briefing = ParkedBriefing;
        Briefing->SetText(briefing);
        ParkedBriefing = {};
        ReadMeShown = false;
        // The load error is reported only after the editor already holds the in-memory copy.
        if (!message.empty()) Prompt(QString::fromStdString(message));
    }
    Briefing->hide();
    ShowPage(readMe ? SystemPage : ViewPage);
    // Keys go back to the main window instead of the hidden editor.
    setFocus();
    Map->Invalidate();
}

// While the read-me is shown, the editor holds the read-me, so the parked copy is the real
// briefing.
TStyledText TMain::BriefingText() const {
    return ReadMeShown ? ParkedBriefing : Briefing->Text();
}

void TMain::ReplaceBriefing(const TStyledText& text) {
    if (!ReadMeShown) {
        Briefing->SetText(text);
        return;
    }
    ParkedBriefing = text;
    // Back reads the parked copy from its file first: the file must not bring back the old one.
    const QString scratch = WorkFolder.filePath(QString::fromLatin1(ScratchFile));
    // If the save fails, the scratch file is deleted. CloseBriefing then finds no file and falls
    // back to the new ParkedBriefing.
    if (!SaveBriefingFile(PathOf(scratch), text).empty()) QFile::remove(scratch);
}

// The credits take the map's place in the viewport.
void TMain::StartCredits() {
    Map->hide();
    Credits->setGeometry(ViewportFor(size()));
    Credits->Start();
}

// The second branch runs once the credits are no longer visible, which is when the map comes back
// and the panel is refreshed.
void TMain::StopCredits() {
    if (Credits->isVisible()) {
        Credits->Stop(); // emits Finished, which comes back here
        return;
    }
    Map->show();
    Map->Invalidate();
    RefreshPanel();
}

bool TMain::CreditsShown() const {
    return Credits && Credits->isVisible();
}

// Leaves zoom mode before showing the whole map. Unchecking the button also clears ZoomMode
// through its toggled connection.
void TMain::FitMap() {
    ZoomMode = false;
    ZoomButton->setChecked(false);
    Map->ShowWholeMap();
}

void TMain::changeEvent(QEvent* event) {
    // Back from another window (a dialog may have changed the document or a folder).
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) RefreshPanel();
    QWidget::changeEvent(event);
}
