/*
 * Holds the lower panel's button layout as constant tables, one twelve-entry page per page number,
 * and derives every button's state from a snapshot of the window's inputs. ComputePanel looks up
 * the page by number and marks entries without a command as hidden. It asks CommandEnabled and
 * CommandPressed about the rest, and it also sets the three buttons outside the page. The
 * functions read only the tables and the TPanelInputs they are given, so the same inputs always
 * give the same panel.
 */
#include "shell/panelpages.h"

namespace {
using C = TPanelCommand;

// Entries are in button order with even indexes in the left column, so neighbours share a row: New
// (0) on the left, Clear (1) on the right.
constexpr TPanelPage File = {{
    {C::New, "New", "Create New Add-on"},
    {C::Clear, "Clear", "Clear Entire Workspace"},
    {C::Load, "Load", "Load Add-on from Game"},
    {C::Save, "Save", "Save Current Add-on to Game"},
    {C::Check, "Check", "Check the Mission for Problems (F7)"},
    {C::SaveAs, "Save as", "Save Current Add-on as New Mission to Game"},
    {C::Undo, "Undo", "Undo the Last Change"},
    {C::Redo, "Redo", "Redo the Last Undone Change"},
    {C::Card, "Card", "Write a Printable Mission Card (PDF)"},
    {C::Exit, "Exit", "Exit VORKA"},
    {C::Export, "Export", "Export the Mission as One Package File"},
    {C::Install, "Install", "Install a Mission Package into the Game"},
}};

// An empty {} and every entry past the last one given take the defaults, Command None. That leaves
// button 1 and buttons 3 to 11 of this page hidden.
constexpr TPanelPage New = {{
    {C::Mission, "Mission", "Flight Mission"},
    {},
    {C::Group, "Group", "Ground Based Units"},
}};

constexpr TPanelPage View = {{
    {C::Fit, "Fit", "Fit Map to Screen"},
    {C::MapStyle, "Map", "Toggle Map Type"},
    {C::Threats, "Threats", "Toggle Threat Rings (T)"},
    {C::Borders, "Borders", "Toggle Borders"},
    {},
    {C::World, "World", "View World Settings"},
    {C::Settings, "Settings", "Settings Menu"},
    {C::Briefing, "Briefing", "Edit Briefing"},
    {C::Find, "Find", "Find a Flight or Ground Group (Ctrl+F)"},
    {C::Clock, "Clock", "Show Everything at a Clock Time (Esc Leaves)"},
}};

constexpr TPanelPage ViewSettings = {{
    {C::Planes, "Planes", "Toggle Planes Visible"},
    {C::Mobiles, "Mobiles", "Toggle Mobiles Visible"},
    {C::Waypoints, "Waypoints", "Toggle Waypoints Visible"},
    {C::Neutrals, "Neutrals", "Toggle Neutrals Visible"},
    {C::Labels, "Labels", "Toggle Labels Visible"},
    {C::Altitudes, "Altitudes", "Toggle Altitudes Visible"},
    {C::Airfields, "Airfields", "Toggle Airfields Visible"},
    {C::Statics, "Statics", "Toggle Statics Visible"},
    {C::Previous, "Previous", "Previous View Settings"},
    {C::Next, "Next", "Next View Settings"},
}};

constexpr TPanelPage BriefingText = {{
    {C::Red, "Red", "Selected Text=Red"},
    {C::Green, "Green", "Selected Text=Green"},
    {C::Yellow, "Yellow", "Selected Text=Yellow"},
    {C::White, "White", "Selected Text=White"},
    {C::Underline, "Underline", "Selected Text=Underline"},
    {C::Normal, "Normal", "Selected Text=Normal"},
    {},
    {C::Back, "Back", "Return to Map"},
}};

// The {} gaps keep Symbols at button 4 and Credits and Help at buttons 8 and 9.
constexpr TPanelPage System = {{
    {C::Setup, "Setup", "Setup Game Folder"},
    {},
    {},
    {},
    {C::Symbols, "Symbols", "View Symbols Legend"},
    {},
    {},
    {},
    {C::Credits, "Credits", "View Credits"},
    {C::Help, "Help", "View VORKA.TXT"},
}};

// The fallback for any number without a table, page 1 included: all twelve buttons are hidden.
constexpr TPanelPage Empty = {};
} // namespace

const TPanelPage& PanelPage(int page) {
    switch (page) {
    case FilePage:
        return File;
    case NewPage:
        return New;
    case ViewPage:
        return View;
    case ViewSettingsPage:
        return ViewSettings;
    case BriefingPage:
        return BriefingText;
    case SystemPage:
        return System;
    default:
        return Empty;
    }
}

// The same twelve commands CommandPressed reports on, so no other command can ever show pressed.
bool IsToggleCommand(TPanelCommand command) {
    switch (command) {
    case C::MapStyle:
    case C::Borders:
    case C::Threats:
    case C::Planes:
    case C::Mobiles:
    case C::Waypoints:
    case C::Neutrals:
    case C::Labels:
    case C::Altitudes:
    case C::Airfields:
    case C::Statics:
    case C::Clock:
        return true;
    default:
        return false;
    }
}

bool CommandEnabled(TPanelCommand command, const TPanelInputs& in) {
    // Editing commands need a defined world that is not a campaign.
    const bool editable = in.WorldDefined && !in.Campaign;
    switch (command) {
    case C::None:
        // ComputePanel never gets here, because it checks Visible first and None entries are
        // hidden.
        return false;
    case C::New:
        return in.HasWorld;
    case C::Clear:
        return in.WorldDefined;
    case C::Load:
        return in.HasLoadSave;
    case C::Save:
        return in.WorldDefined && in.HasSaveCurrent;
    case C::SaveAs:
        return in.WorldDefined && in.HasLoadSave;
    case C::Mission:
        return editable && in.HasNewMission;
    case C::Group:
        return editable && in.HasNewMobile;
    case C::World:
        return in.WorldDefined && in.HasWorld;
    case C::Briefing:
        return editable;
    case C::Find:
        return in.WorldDefined && in.HasFind;
    case C::Clock:
        return in.WorldDefined;
    case C::Red:
    case C::Green:
    case C::Yellow:
    case C::White:
    case C::Underline:
    case C::Normal:
        return in.BriefingVisible && in.BriefingEditable;
    case C::Setup:
        return in.HasSetup;
    case C::Symbols:
        return in.HasLegend;
    case C::Help:
        return in.ReadMeExists;
    case C::Check:
        // Check follows only the problems hook, even without a defined world.
        return in.HasProblems;
    case C::Card:
        return in.WorldDefined && in.HasCard;
    case C::Export:
        // Export refuses campaigns, as the editing commands do, and also needs its hook.
        return in.WorldDefined && !in.Campaign && in.HasExport;
    case C::Install:
        return in.HasInstall;
    case C::Undo:
        return in.CanUndo;
    case C::Redo:
        return in.CanRedo;
    // Commands without a case are always enabled: Exit, Fit, Settings, Previous, Next, Back,
    // Credits and the toggles other than Clock.
    default:
        return true;
    }
}

bool CommandPressed(TPanelCommand command, const TPanelInputs& in) {
    // The eight visibility toggles of the view settings page read straight from the view.
    const TView& v = in.View;
    switch (command) {
    case C::MapStyle:
        return in.SecondMapStyle;
    case C::Borders:
        return in.Borders;
    case C::Clock:
        return in.ClockOn;
    case C::Threats:
        return in.Threats;
    case C::Planes:
        return v.Planes;
    case C::Mobiles:
        return v.Mobiles;
    case C::Waypoints:
        return v.Waypoints;
    case C::Neutrals:
        return v.Neutrals;
    case C::Labels:
        return v.Labels;
    case C::Altitudes:
        return v.Altitudes;
    case C::Airfields:
        return v.Airfields;
    case C::Statics:
        return v.Statics;
    default:
        return false;
    }
}

// Example: on page 3 with a defined world that is a campaign, Briefing (button 7) is visible but
// disabled, while Find (8) still follows HasFind and Clock (9) stays enabled.
TPanelView ComputePanel(int page, const TPanelInputs& in) {
    TPanelView out;
    const TPanelPage& entries = PanelPage(page);
    for (size_t i = 0; i < entries.size(); ++i) {
        const TPanelCommand command = entries[i].Command;
        TPanelButtonState& b = out.Menu[i];
        b.Visible = command != C::None;
        // Visible is tested first, so a hidden entry is never enabled or pressed and its command
        // is never looked at.
        b.Enabled = b.Visible && CommandEnabled(command, in);
        b.Pressed = b.Visible && CommandPressed(command, in);
    }
    // While the briefing shows, the page menu buttons and the combat wizard are disabled, whatever
    // the page.
    out.MenuButtonsEnabled = !in.BriefingVisible;
    out.CombatWizardEnabled = !in.BriefingVisible && in.HasWizard;
    // Launch needs both the game program in the game folder and its hook.
    out.LaunchEnabled = in.GameProgramExists && in.HasLaunch;
    return out;
}
