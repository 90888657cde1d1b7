#pragma once

#include <array>
#include <cstdint>

#include "map/view.h"

// The commands of the lower command panel. The pages below say which button carries which,
// so a new command is one more enum value and one more entry in a page.
enum class TPanelCommand : uint8_t {
    None,
    // File page
    New,
    Clear,
    Load,
    Save,
    SaveAs,
    Exit,
    Undo,
    Redo,
    Check,
    Card,
    Export,
    Install,
    // New page
    Mission,
    Group,
    // View page
    Fit,
    MapStyle,
    Borders,
    Threats,
    World,
    Settings,
    Briefing,
    Find,
    Clock,
    // View settings page
    Planes,
    Mobiles,
    Waypoints,
    Neutrals,
    Labels,
    Altitudes,
    Airfields,
    Statics,
    Previous,
    Next,
    // Briefing text page
    Red,
    Green,
    Yellow,
    White,
    Underline,
    Normal,
    Back,
    // System page
    Setup,
    Symbols,
    Credits,
    Help,
};

// The page numbers of the lower panel.
enum TPanelPageNumber : int {
    FilePage = 0,
    NewPage = 2,
    ViewPage = 3,
    ViewSettingsPage = 4,
    BriefingPage = 5,
    SystemPage = 6,
};

inline constexpr int PanelButtonCount = 12;

// One button of a page; an entry without a command is a hidden button.
struct TPanelEntry {
    TPanelCommand Command = TPanelCommand::None;
    const char* Caption = "";
    const char* Hint = "";
};

using TPanelPage = std::array<TPanelEntry, PanelButtonCount>;

// The entries of a page, button 0 to 11 (even buttons in the left column). A page number
// without a page gives ten hidden buttons.
const TPanelPage& PanelPage(int page);

// The commands that show an on/off state by staying pressed.
bool IsToggleCommand(TPanelCommand command);

// Everything the enabled and pressed states depend on, gathered by the window.
struct TPanelInputs {
    bool WorldDefined = false;
    bool Campaign = false; // the world's Kind is 2
    bool BriefingVisible = false;
    bool BriefingEditable = false;
    bool GameProgramExists = false; // _hv9.exe in the game folder
    bool ReadMeExists = false;      // vorka.txt in the current folder
    bool SecondMapStyle = false;
    bool Borders = false;
    bool ClockOn = false;
    bool Threats = false;
    TView View;
    // Which of the other windows exist (their hooks are filled).
    bool HasWorld = false;
    bool HasLoadSave = false;
    bool HasSaveCurrent = false;
    bool HasSetup = false;
    bool HasWizard = false;
    bool HasNewMission = false;
    bool HasNewMobile = false;
    bool HasLaunch = false;
    bool HasLegend = false;
    bool HasFind = false;
    bool HasProblems = false;
    bool HasCard = false;
    bool HasExport = false;
    bool HasInstall = false;
    bool CanUndo = false;
    bool CanRedo = false;
};

struct TPanelButtonState {
    bool Visible = false;
    bool Enabled = false;
    bool Pressed = false;
};

// The states of both panels for one page.
struct TPanelView {
    std::array<TPanelButtonState, PanelButtonCount> Menu;
    bool MenuButtonsEnabled = false; // MenuFile, MenuNew, MenuView, MenuSystem
    bool CombatWizardEnabled = false;
    bool LaunchEnabled = false;
};

bool CommandEnabled(TPanelCommand command, const TPanelInputs& in);
bool CommandPressed(TPanelCommand command, const TPanelInputs& in);
TPanelView ComputePanel(int page, const TPanelInputs& in);
