/*
 * Checks the panel's logic apart from any window: the caption and hint table of each page, and how
 * ComputePanel turns a TPanelInputs into visible, enabled and pressed buttons. It also checks how
 * view presets toggle and step, how styling a briefing selection comes out in the saved tags, and
 * how credit lines split into runs. The helpers build a full set of window hooks and turn results
 * into short caption lists or per-character pictures, so each expectation can be written as a
 * literal.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "files/briefing.h"
#include "map/viewpresets.h"
#include "shell/briefingstyle.h"
#include "shell/creditlines.h"
#include "shell/panelpages.h"

namespace {
using C = TPanelCommand;

// Every visible button of every page: page, button, caption, hint.
struct TExpectedEntry {
    // Page and Button index PanelPage(Page)[Button] and the matching ComputePanel(Page,
    // ...).Menu[Button]; Caption and Hint must match the table entry exactly.
    int Page;
    int Button;
    std::string Caption;
    std::string Hint;
};

// Pages 1 and 7 have no entries, so the page test requires every button on them to be a hidden
// C::None. The same holds for every gap on the other pages, such as page 2 button 1 or page 3
// button 4.
const std::vector<TExpectedEntry> ExpectedPages = {
    {0, 0, "New", "Create New Add-on"},
    {0, 1, "Clear", "Clear Entire Workspace"},
    {0, 2, "Load", "Load Add-on from Game"},
    {0, 3, "Save", "Save Current Add-on to Game"},
    {0, 4, "Check", "Check the Mission for Problems (F7)"},
    {0, 5, "Save as", "Save Current Add-on as New Mission to Game"},
    {0, 6, "Undo", "Undo the Last Change"},
    {0, 7, "Redo", "Redo the Last Undone Change"},
    {0, 8, "Card", "Write a Printable Mission Card (PDF)"},
    {0, 9, "Exit", "Exit VORKA"},
    {0, 10, "Export", "Export the Mission as One Package File"},
    {0, 11, "Install", "Install a Mission Package into the Game"},
    {2, 0, "Mission", "Flight Mission"},
    {2, 2, "Group", "Ground Based Units"},
    {3, 0, "Fit", "Fit Map to Screen"},
    {3, 1, "Map", "Toggle Map Type"},
    {3, 2, "Threats", "Toggle Threat Rings (T)"},
    {3, 3, "Borders", "Toggle Borders"},
    {3, 5, "World", "View World Settings"},
    {3, 6, "Settings", "Settings Menu"},
    {3, 7, "Briefing", "Edit Briefing"},
    {3, 8, "Find", "Find a Flight or Ground Group (Ctrl+F)"},
    {3, 9, "Clock", "Show Everything at a Clock Time (Esc Leaves)"},
    {4, 0, "Planes", "Toggle Planes Visible"},
    {4, 1, "Mobiles", "Toggle Mobiles Visible"},
    {4, 2, "Waypoints", "Toggle Waypoints Visible"},
    {4, 3, "Neutrals", "Toggle Neutrals Visible"},
    {4, 4, "Labels", "Toggle Labels Visible"},
    {4, 5, "Altitudes", "Toggle Altitudes Visible"},
    {4, 6, "Airfields", "Toggle Airfields Visible"},
    {4, 7, "Statics", "Toggle Statics Visible"},
    {4, 8, "Previous", "Previous View Settings"},
    {4, 9, "Next", "Next View Settings"},
    {5, 0, "Red", "Selected Text=Red"},
    {5, 1, "Green", "Selected Text=Green"},
    {5, 2, "Yellow", "Selected Text=Yellow"},
    {5, 3, "White", "Selected Text=White"},
    {5, 4, "Underline", "Selected Text=Underline"},
    {5, 5, "Normal", "Selected Text=Normal"},
    {5, 7, "Back", "Return to Map"},
    {6, 0, "Setup", "Setup Game Folder"},
    {6, 4, "Symbols", "View Symbols Legend"},
    {6, 8, "Credits", "View Credits"},
    {6, 9, "Help", "View VORKA.TXT"},
};

// Every hook filled, nothing else set.
TPanelInputs AllWindows() {
    TPanelInputs in;
    in.HasWorld = in.HasLoadSave = in.HasSaveCurrent = in.HasSetup = in.HasWizard = true;
    in.HasNewMission = in.HasNewMobile = in.HasLaunch = in.HasLegend = in.HasFind = true;
    in.HasProblems = in.HasCard = in.HasExport = in.HasInstall = true;
    return in;
}

// The enabled commands of a page as a compact list, for readable expectations.
std::vector<std::string> EnabledCaptions(int page, const TPanelInputs& in) {
    const TPanelView view = ComputePanel(page, in);
    std::vector<std::string> out;
    // The Menu index doubles as the index into the static page table, so captions come back in
    // button order and each expected list must follow that order.
    for (size_t i = 0; i < view.Menu.size(); ++i)
        if (view.Menu[i].Enabled) out.push_back(PanelPage(page)[i].Caption);
    return out;
}

// Encodes a styled text line by line so that colour and underline show in one string, e.g. "Ar_"
// is an 'A' in red, underlined.
std::vector<std::string> Pictures(const TStyledText& text) {
    std::vector<std::string> out;
    for (const TStyledLine& line : text.Lines) {
        std::string p;
        for (const TStyledChar& c : line) {
            p += c.Ch;
            // The letter is chosen by the colour's enum value from "wrgy", so the string must
            // follow TBriefColour's order.
            p += "wrgy"[static_cast<int>(c.Colour)];
            if (c.Underline) p += '_';
        }
        out.push_back(p);
    }
    return out;
}
} // namespace

TEST(PanelPages, CaptionsHintsAndHiddenButtonsOfEveryPage) {
    std::map<std::pair<int, int>, const TExpectedEntry*> expected;
    for (const TExpectedEntry& e : ExpectedPages) expected[{e.Page, e.Button}] = &e;
    for (int page = 0; page <= 7; ++page) {
        for (int button = 0; button < PanelButtonCount; ++button) {
            SCOPED_TRACE("page " + std::to_string(page) + " button " + std::to_string(button));
            const TPanelEntry& entry = PanelPage(page)[static_cast<size_t>(button)];
            const auto it = expected.find({page, button});
            // A button not in the table must be empty and stay hidden even with every window hook
            // set. Visibility therefore depends on the table, not on the inputs.
            if (it == expected.end()) {
                EXPECT_EQ(entry.Command, C::None);
                EXPECT_FALSE(ComputePanel(page, AllWindows()).Menu[button].Visible);
                continue;
            }
            EXPECT_NE(entry.Command, C::None);
            EXPECT_EQ(entry.Caption, it->second->Caption);
            EXPECT_EQ(entry.Hint, it->second->Hint);
            EXPECT_TRUE(ComputePanel(page, AllWindows()).Menu[button].Visible);
        }
    }
}

TEST(PanelPages, EnablingFollowsTheWorldTheBriefingAndTheFiles) {
    // The inputs build on each other. none has every hook but no world; world adds WorldDefined;
    // campaign adds Campaign on top of that. editing and readMe differ only in BriefingEditable,
    // and files has the game files but no world.
    TPanelInputs none = AllWindows();
    TPanelInputs world = none;
    world.WorldDefined = true;
    TPanelInputs campaign = world;
    campaign.Campaign = true;
    TPanelInputs editing = world;
    editing.BriefingVisible = editing.BriefingEditable = true;
    TPanelInputs readMe = world;
    readMe.BriefingVisible = true;
    TPanelInputs files = none;
    files.ReadMeExists = files.GameProgramExists = true;

    struct Case {
        const char* Name;
        TPanelInputs In;
        int Page;
        std::vector<std::string> Enabled;
    };
    const std::vector<Case> cases = {
        {"no world, file page", none, 0, {"New", "Load", "Check", "Exit", "Install"}},
        {"world, file page",
         world,
         0,
         {"New", "Clear", "Load", "Save", "Check", "Save as", "Card", "Exit", "Export", "Install"}},
        // A campaign mission lives in a player's folder: no package holds it.
        {"campaign, file page",
         campaign,
         0,
         {"New", "Clear", "Load", "Save", "Check", "Save as", "Card", "Exit", "Install"}},
        {"no world, new page", none, 2, {}},
        {"world, new page", world, 2, {"Mission", "Group"}},
        {"campaign, new page", campaign, 2, {}},
        {"no world, view page", none, 3, {"Fit", "Map", "Threats", "Borders", "Settings"}},
        {"world, view page",
         world,
         3,
         {"Fit", "Map", "Threats", "Borders", "World", "Settings", "Briefing", "Find", "Clock"}},
        {"campaign, view page",
         campaign,
         3,
         {"Fit", "Map", "Threats", "Borders", "World", "Settings", "Find", "Clock"}},
        {"editing, text page",
         editing,
         5,
         {"Red", "Green", "Yellow", "White", "Underline", "Normal", "Back"}},
        {"read-me, text page", readMe, 5, {"Back"}},
        {"no vorka.txt, system page", none, 6, {"Setup", "Symbols", "Credits"}},
        {"vorka.txt, system page", files, 6, {"Setup", "Symbols", "Credits", "Help"}},
        {"no windows, file page", TPanelInputs{}, 0, {"Exit"}},
        {"no windows, world",
         [] {
             // Only WorldDefined is set, with no hooks. Compared with "world, view page", World
             // and Find drop out, while Fit, Map, Threats, Borders, Settings, Briefing and Clock
             // stay enabled.
             TPanelInputs in;
             in.WorldDefined = true;
             return in;
         }(),
         3,
         {"Fit", "Map", "Threats", "Borders", "Settings", "Briefing", "Clock"}},
        {"no windows, system page", TPanelInputs{}, 6, {"Credits"}},
        {"undo and redo",
         [&] {
             // Undo and Redo are enabled only by CanUndo and CanRedo; no other case here has them.
             TPanelInputs in = world;
             in.CanUndo = in.CanRedo = true;
             return in;
         }(),
         0,
         {"New", "Clear", "Load", "Save", "Check", "Save as", "Undo", "Redo", "Card", "Exit",
          "Export", "Install"}},
    };
    // Whole vectors are compared, so an extra enabled button fails as surely as a missing one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(EnabledCaptions(c.Page, c.In), c.Enabled);
    }

    // The upper panel: menus and wizard only while the briefing is hidden; Launch needs the
    // game program and its window.
    EXPECT_TRUE(ComputePanel(0, world).MenuButtonsEnabled);
    EXPECT_FALSE(ComputePanel(5, editing).MenuButtonsEnabled);
    EXPECT_FALSE(ComputePanel(5, readMe).CombatWizardEnabled);
    EXPECT_TRUE(ComputePanel(0, world).CombatWizardEnabled);
    EXPECT_FALSE(ComputePanel(0, TPanelInputs{}).CombatWizardEnabled);
    // files sets no world, so Launch is enabled without a world once the game program and the
    // Launch hook are there.
    EXPECT_FALSE(ComputePanel(0, none).LaunchEnabled);
    EXPECT_TRUE(ComputePanel(0, files).LaunchEnabled);
    TPanelInputs noLaunchWindow = files;
    noLaunchWindow.HasLaunch = false;
    EXPECT_FALSE(ComputePanel(0, noLaunchWindow).LaunchEnabled);
}

TEST(PanelPages, TogglesShowTheirStatePressed) {
    TPanelInputs in = AllWindows();
    in.SecondMapStyle = true;
    in.View = TView{};
    in.View.Planes = false;
    in.View.Mobiles = true;
    in.View.Neutrals = true;
    in.View.Labels = in.View.Altitudes = in.View.Airfields = in.View.Statics = false;
    // On page 3, index 1 is Map, pressed by SecondMapStyle; index 3 is Borders and index 9 is
    // Clock, pressed only once ClockOn is set.
    const TPanelView view3 = ComputePanel(3, in);
    EXPECT_TRUE(view3.Menu[1].Pressed);  // Map
    EXPECT_FALSE(view3.Menu[3].Pressed); // Borders
    EXPECT_FALSE(view3.Menu[9].Pressed); // Clock
    in.ClockOn = true;
    EXPECT_TRUE(ComputePanel(3, in).Menu[9].Pressed);
    const TPanelView view4 = ComputePanel(4, in);
    // Page 4 in button order, from Planes to Next: only Mobiles and Neutrals were set true.
    // Previous and Next (8, 9) are plain commands and are never pressed.
    const std::vector<bool> pressed = {false, true,  false, true,  false,
                                       false, false, false, false, false};
    for (size_t i = 0; i < pressed.size(); ++i) EXPECT_EQ(view4.Menu[i].Pressed, pressed[i]) << i;
}

TEST(ViewPresets, PlanesAndMobilesNeverBothHidden) {
    struct Case {
        TViewFlag Flag;
        bool Planes, Mobiles;         // before
        bool WantPlanes, WantMobiles; // after
    };
    // Before and after state for planes and mobiles. Hiding one side while the other is already
    // hidden turns the other on: Planes on and Mobiles off, then Planes toggled, leaves Mobiles
    // on. Toggling the hidden side only shows it, and Waypoints leaves both alone.
    const std::vector<Case> cases = {
        {TViewFlag::Planes, true, false, false, true},
        {TViewFlag::Planes, true, true, false, true},
        {TViewFlag::Planes, false, true, true, true},
        {TViewFlag::Mobiles, false, true, true, false},
        {TViewFlag::Mobiles, true, false, true, true},
        {TViewFlag::Waypoints, true, false, true, false},
    };
    for (const Case& c : cases) {
        TView v;
        v.Planes = c.Planes;
        v.Mobiles = c.Mobiles;
        ToggleViewFlag(v, c.Flag);
        EXPECT_EQ(v.Planes, c.WantPlanes) << static_cast<int>(c.Flag);
        EXPECT_EQ(v.Mobiles, c.WantMobiles) << static_cast<int>(c.Flag);
    }
    // Only the flip is checked, so the test holds whatever TView's default for Waypoints is.
    TView v;
    const bool waypoints = v.Waypoints;
    ToggleViewFlag(v, TViewFlag::Waypoints);
    EXPECT_NE(v.Waypoints, waypoints);
}

TEST(ViewPresets, NextAndPreviousWrapAndKeepTheChangesOfTheViewLeft) {
    std::array<TView, ViewCount> stored;
    // Distinct names show which stored preset was copied into current.
    for (int i = 0; i < ViewCount; ++i) stored[i].Name = QStringLiteral("View %1").arg(i);
    const bool changed = !stored[3].Neutrals;
    TView current = stored[3];
    current.Neutrals = changed; // a change to view 3

    // Stepping forward from view 3 wraps to 0. The edited current must be written back into
    // stored[3] before view 0 is loaded, or the Neutrals change would be lost.
    int number = StepView(stored, current, 3, +1);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(current.Name, QStringLiteral("View 0"));
    EXPECT_EQ(stored[3].Neutrals, changed);

    current.Labels = !stored[0].Labels; // a change to view 0
    const bool labels = current.Labels;
    // Stepping back from 0 stores the Labels change in stored[0] and brings back view 3 together
    // with its earlier change.
    number = StepView(stored, current, number, -1);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(stored[0].Labels, labels);
    EXPECT_EQ(current.Name, QStringLiteral("View 3"));
    EXPECT_EQ(current.Neutrals, changed); // view 3 came back with its change
}

TEST(BriefingStyle, ColouringASelectionSavesTheExpectedTags) {
    const std::vector<std::string> file = {"Strike the bridge", "at dawn"};
    struct Case {
        const char* Name;
        TTextPos From, To;
        TTextStyle Style;
        std::vector<std::string> Saved;
    };
    // Positions are {line, column} and the To column is exclusive. {0, 7} to {0, 10} covers "the",
    // since "Strike " takes columns 0 to 6. Ends given in reverse are swapped. A range past the
    // end is clamped to the end of the last line, and an empty range changes nothing.
    const std::vector<Case> cases = {
        {"one word red",
         {0, 7},
         {0, 10},
         TTextStyle::Red,
         {"</c>Strike <c=r>the</c> bridge", "at dawn"}},
        {"reversed ends",
         {0, 10},
         {0, 7},
         TTextStyle::Green,
         {"</c>Strike <c=g>the</c> bridge", "at dawn"}},
        {"across the line end",
         {0, 11},
         {1, 2},
         TTextStyle::Yellow,
         {"</c>Strike the <c=y>bridge", "at</c> dawn"}},
        {"underline",
         {1, 3},
         {1, 7},
         TTextStyle::Underline,
         {"</c>Strike the bridge", "at <u>dawn"}},
        {"past the end is clamped",
         {1, 3},
         {9, 99},
         TTextStyle::Red,
         {"</c>Strike the bridge", "at <c=r>dawn"}},
        {"empty selection", {0, 3}, {0, 3}, TTextStyle::Red, {"</c>Strike the bridge", "at dawn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case reloads the file, so no styling carries over from one case to the next.
        TStyledText text = LoadBriefing(file);
        ApplyTextStyle(text, c.From, c.To, c.Style);
        EXPECT_EQ(SaveBriefing(text), c.Saved);
    }

    // Normal takes the underline off again, and white ends a colour.
    TStyledText text = LoadBriefing({"<c=r><u>Alert</u></c>"});
    // Normal removes the underline from "ert" but keeps the red; White then recolours only the
    // 't'. That gives the picture "Ar_lr_errrtw", and the saved line closes the underline after
    // "Al" and the colour before 't'.
    ApplyTextStyle(text, {0, 2}, {0, 5}, TTextStyle::Normal);
    ApplyTextStyle(text, {0, 4}, {0, 5}, TTextStyle::White);
    EXPECT_EQ(Pictures(text), std::vector<std::string>{"Ar_lr_errrtw"});
    EXPECT_EQ(SaveBriefing(text), std::vector<std::string>{"<c=r><u>Al</u>er</c>t"});
}

TEST(CreditLines, TagsSplitTheLineIntoStyledRuns) {
    using B = TBriefColour;
    struct Case {
        const char* Line;
        std::vector<TCreditRun> Runs;
    };
    // Text is white and plain until a tag says otherwise. A tag with no closing tag runs to the
    // end of the line, <b> sets the run's last flag, and tags in upper case are not recognised, so
    // they stay as literal text.
    const std::vector<Case> cases = {
        {"Plain", {{"Plain", B::White, false, false}}},
        {"<c=y>VORKA", {{"VORKA", B::Yellow, false, false}}},
        {"<u>Made</u> by <c=g>us</c>!",
         {{"Made", B::White, true, false},
          {" by ", B::White, false, false},
          {"us", B::Green, false, false},
          {"!", B::White, false, false}}},
        {"Still <b><c=r>blinking",
         {{"Still ", B::White, false, false}, {"blinking", B::Red, false, true}}},
        {"<C=R>upper", {{"<C=R>upper", B::White, false, false}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseCreditLine(c.Line), c.Runs) << c.Line;

    // The shipped lines carry the version line and use only tags that parse away.
    bool version = false;
    // Joining a line's run texts gives the line as displayed. A '<' left over there would be a tag
    // the parser does not know.
    for (const std::string& line : CreditLines()) {
        std::string shown;
        for (const TCreditRun& run : ParseCreditLine(line)) shown += run.Text;
        EXPECT_EQ(shown.find('<'), std::string::npos) << line;
        version = version || shown == "VORKA version 1.05";
    }
    EXPECT_TRUE(version);
}
