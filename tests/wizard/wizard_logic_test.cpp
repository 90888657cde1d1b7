/*
 * Table-driven tests for the mission wizard's logic. Each case starts from a freshly built
 * TWizardState, sets only the fields under test, runs one wizard function and compares the result
 * with the expected values. The functions share that one state in the order the wizard uses them:
 * editing calls (CycleAirfield, ChooseHome, ChooseCombatKind, WizardNext, WizardPrevious) change
 * it, and RefreshWizard derives the view from it and can also correct conflicting checks in it.
 * FillMisParams, FillQuickParams and PlanWizardRun then turn the state into records for the run.
 * Several cases rely on the defaults of a new state, such as home airfield 3 and Quick Combat as
 * the kind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "wizard/wizardlogic.h"

namespace {

// Turns the six allegiance pointers into strings so that a whole mismatch prints in one assertion.
// A null pointer becomes "(null)" because building a std::string from a null char pointer is
// undefined.
std::vector<std::string> Allegiances(const TMisParams& p) {
    std::vector<std::string> out;
    for (const char* a : p.Allegiance) out.emplace_back(a ? a : "(null)");
    return out;
}

// The expected values follow one pattern, using integer division. Ships run from Complexity/4 to
// Complexity/2, and groups and flights from Complexity/2 to Complexity; 99 gives 24..49 and
// 49..99. The ground and air shares are Difficulty plus their own draw (80 + 19 = 99). Strike is
// 20 plus its draw, and air start is 10 plus its draw. The last case (draws 3, 7, 11, 5 giving 43,
// 47, 31, 15) shows that the draws go in that order: ground, air, strike, air start.
TEST(WizardRecord, CountsAndSharesFollowComplexityAndDifficulty) {
    struct Case {
        int Complexity, Difficulty;
        TWizardDraws Draws;
        int ShipsMin, ShipsMax, GroupsMin, GroupsMax;
        int GroundShare, AirShare, StrikeShare, AirStart;
    };
    const std::vector<Case> cases = {
        // The lowest draws and the highest, at both ends of both sliders.
        {10, 1, {0, 0, 0, 0}, 2, 5, 5, 10, 1, 1, 20, 10},
        {10, 1, {19, 19, 19, 19}, 2, 5, 5, 10, 20, 20, 39, 29},
        {99, 80, {0, 0, 0, 0}, 24, 49, 49, 99, 80, 80, 20, 10},
        {99, 80, {19, 19, 19, 19}, 24, 49, 49, 99, 99, 99, 39, 29},
        // Each share has its own draw.
        {40, 40, {3, 7, 11, 5}, 10, 20, 20, 40, 43, 47, 31, 15},
    };
    for (const Case& c : cases) {
        TWizardState s;
        s.Complexity = c.Complexity;
        s.Difficulty = c.Difficulty;
        TMisTexts texts;
        // texts has to outlive p, because the record's strings point into it rather than being
        // copied (the next test checks this).
        const TMisParams p = FillMisParams(s, c.Draws, texts);
        // Labels each failure with the slider values of its case, since the cases have no names.
        const std::string at = "Complexity " + std::to_string(c.Complexity) + ", Difficulty " +
                               std::to_string(c.Difficulty);
        EXPECT_EQ(p.ShipsMin, c.ShipsMin) << at;
        EXPECT_EQ(p.ShipsMax, c.ShipsMax) << at;
        EXPECT_EQ(p.GroupsMin, c.GroupsMin) << at;
        EXPECT_EQ(p.GroupsMax, c.GroupsMax) << at;
        // Flights are expected to share the group range exactly.
        EXPECT_EQ(p.FlightsMin, c.GroupsMin) << at;
        EXPECT_EQ(p.FlightsMax, c.GroupsMax) << at;
        EXPECT_EQ(p.GroundEnemyShare, c.GroundShare) << at;
        EXPECT_EQ(p.AirEnemyShare, c.AirShare) << at;
        EXPECT_EQ(p.StrikeShare, c.StrikeShare) << at;
        EXPECT_EQ(p.AirStartShare, c.AirStart) << at;
        // These two fields stay the same whatever the sliders and draws are.
        EXPECT_EQ(p.StartSpread, 7200);
        EXPECT_EQ(p.MixedNations, 0);
    }
}

// In these cases an airfield value of 0 means inactive, 1 Arab/Soviet and 2 NATO. The home
// airfield's value sets the player's side, 1 for a NATO home and 2 for an Arab/Soviet one.
// Airfields with the home's value become "friendly", other active ones "enemy", and 0 becomes
// "inactive".
TEST(WizardRecord, FlagsSidesAndTextsFromTheControls) {
    struct Case {
        const char* What;
        std::array<int, 6> Airfields;
        int Home;
        bool Wingman, Awacs, FlyAwacs, Multiplay, Failures, InAir;
        int TimeOfDay;
        std::vector<std::string> Allegiance;
        int PlayerSide;
    };
    const std::vector<Case> cases = {
        {"initial, NATO home",
         {1, 1, 1, 2, 0, 0},
         3,
         false,
         false,
         false,
         false,
         false,
         false,
         0,
         {"enemy", "enemy", "enemy", "friendly", "inactive", "inactive"},
         1},
        {"Arab/Soviet home, wingman, multiplay",
         {1, 2, 0, 2, 1, 0},
         0,
         true,
         false,
         false,
         true,
         true,
         false,
         4,
         {"friendly", "enemy", "inactive", "enemy", "friendly", "inactive"},
         2},
        {"AWACS flown, start in air",
         {2, 2, 2, 2, 2, 1},
         5,
         false,
         true,
         true,
         false,
         false,
         true,
         5,
         {"enemy", "enemy", "enemy", "enemy", "enemy", "friendly"},
         2},
    };
    for (const Case& c : cases) {
        TWizardState s;
        s.Airfields = c.Airfields;
        s.Home = c.Home;
        s.FlyAsWingman = c.Wingman;
        // Lead is checked only when neither other role is, so exactly one of the three roles is
        // set, as the radio buttons would keep it.
        s.FlyAsLead = !c.Wingman && !c.FlyAwacs;
        s.IncludeAwacs = c.Awacs;
        s.FlyAsAwacs = c.FlyAwacs;
        s.Multiplay = c.Multiplay;
        s.IncludeFailures = c.Failures;
        s.StartInAir = c.InAir;
        s.TimeOfDay = c.TimeOfDay;
        // The record must carry PlayerKind through as given; the test only compares it with the
        // same value.
        s.PlayerKind = 8;
        TMisTexts texts;
        // Default draws are used because this test checks no drawn shares.
        const TMisParams p = FillMisParams(s, {}, texts);
        EXPECT_EQ(Allegiances(p), c.Allegiance) << c.What;
        EXPECT_STREQ(p.HomeAirfield, AirfieldNames[c.Home]) << c.What;
        EXPECT_EQ(p.PlayerSide, c.PlayerSide) << c.What;
        // With sides 1 and 2, 3 - side picks the other one.
        EXPECT_EQ(p.EnemySide, 3 - c.PlayerSide) << c.What;
        EXPECT_EQ(p.PlayerKind, 8) << c.What;
        EXPECT_EQ(p.FlyAsWingman, c.Wingman) << c.What;
        EXPECT_EQ(p.WingmanRepeat, c.Wingman) << c.What; // offset 76 repeats 27
        EXPECT_EQ(p.IncludeAwacs, c.Awacs) << c.What;
        EXPECT_EQ(p.FlyAsAwacs, c.FlyAwacs) << c.What;
        EXPECT_EQ(p.Multiplay, c.Multiplay) << c.What; // offset 77
        EXPECT_EQ(p.IncludeFailures, c.Failures) << c.What;
        EXPECT_EQ(p.StartInAir, c.InAir) << c.What;
        EXPECT_EQ(p.TimeOfDay, c.TimeOfDay) << c.What;
        // The texts live in the caller's zeroed 40-byte buffers, the spare one included.
        ASSERT_NE(p.SpareBuffer, nullptr);
        // No text is written into the spare buffer, so all 40 bytes must still be zero.
        EXPECT_EQ(std::memcmp(p.SpareBuffer, std::array<char, 40>{}.data(), 40), 0);
        // These compare pointers, not contents: the record must point into the caller's texts.
        EXPECT_EQ(p.Allegiance[0], texts.Allegiance[0].data());
        EXPECT_EQ(p.HomeAirfield, texts.Home.data());
    }
}

// Compares the packed record byte for byte, so its layout counts and not only its values. Across
// the three cases, byte 6 carries the difficulty and byte 12 the proximity as set, and bytes 9, 10
// and 17 follow GunsOnly, Missiles and UFO.
TEST(WizardRecord, QuickCombatRecordBytes) {
    struct Case {
        const char* What;
        int Complexity, Difficulty, Proximity;
        bool Guns, Missiles, Random, RandomMission, Ufo;
        std::array<uint8_t, 20> Bytes;
    };
    const std::vector<Case> cases = {
        {"initial", 35, 50, 4, true, false, false, false, false, {18, 0, 0, 0, 0, 0, 50, 0, 0, 1,
                                                                  0,  0, 4, 0, 0, 0, 0,  0, 0, 0}},
        {"top of every slider, missiles, UFO",
         99,
         99,
         9,
         false,
         true,
         false,
         false,
         true,
         {50, 0, 0, 0, 0, 0, 99, 0, 0, 0, 1, 0, 9, 0, 0, 0, 0, 1, 0, 0}},
        {"random mission, random loadout", 2, 30, 1, false, false, true, true, false, {2,  0, 0,
                                                                                       0,  1, 0,
                                                                                       30, 0, 1,
                                                                                       0,  0, 1,
                                                                                       1,  0, 0,
                                                                                       0,  1, 0,
                                                                                       0,  0}},
    };
    for (const Case& c : cases) {
        TWizardState s;
        s.A2AComplexity = c.Complexity;
        s.A2ADifficulty = c.Difficulty;
        s.Proximity = c.Proximity;
        s.GunsOnly = c.Guns;
        s.Missiles = c.Missiles;
        s.RandomLoadout = c.Random;
        s.RandomMission = c.RandomMission;
        s.UFO = c.Ufo;
        const TQuickParams p = FillQuickParams(s);
        std::array<uint8_t, 20> bytes{};
        // The array starts zeroed, so any byte the record leaves unset shows as a mismatch against
        // the expected zeros.
        std::memcpy(bytes.data(), &p, sizeof p);
        EXPECT_EQ(bytes, c.Bytes) << c.What;
    }
}

// A click cycles an airfield 0 → 1 → 2 → 0, except when it is the last airfield of its coalition,
// which does not change. In the fifth case, two clicks on airfield 4 take it from 0 to 2, which
// gives NATO a second airfield. Airfield 3 may then go to 0, and because it was the home, the home
// moves to airfield 0, the first active one.
TEST(WizardAirfields, OnlyAirfieldOfACoalitionStaysAndTheHomeFallsBack) {
    struct Case {
        const char* What;
        std::array<int, 6> Start;
        int Home;
        std::vector<int> Clicks;
        std::array<int, 6> End;
        int EndHome;
    };
    const std::vector<Case> cases = {
        {"the only NATO airfield cannot change",
         {1, 1, 1, 2, 0, 0},
         3,
         {3, 3},
         {1, 1, 1, 2, 0, 0},
         3},
        {"the only Arab/Soviet airfield cannot change",
         {2, 1, 2, 2, 0, 0},
         0,
         {1, 1, 1},
         {2, 1, 2, 2, 0, 0},
         0},
        {"inactive cycles to Arab/Soviet, then NATO, then back",
         {1, 1, 1, 2, 0, 0},
         3,
         {4, 4, 4},
         {1, 1, 1, 2, 0, 0},
         3},
        {"the home going inactive moves home to the first active airfield",
         {0, 0, 1, 2, 2, 1},
         4,
         {4},
         {0, 0, 1, 2, 0, 1},
         2},
        {"a second NATO airfield frees the first",
         {1, 1, 1, 2, 0, 0},
         3,
         {4, 4, 3},
         {1, 1, 1, 0, 2, 0},
         0},
        {"indices outside the six are ignored",
         {1, 1, 1, 2, 0, 0},
         3,
         {-1, 6},
         {1, 1, 1, 2, 0, 0},
         3},
    };
    for (const Case& c : cases) {
        TWizardState s;
        s.Airfields = c.Start;
        s.Home = c.Home;
        // Clicks are applied in order, each one seeing the result of the click before it.
        for (int i : c.Clicks) CycleAirfield(s, i);
        EXPECT_EQ(s.Airfields, c.End) << c.What;
        EXPECT_EQ(s.Home, c.EndHome) << c.What;
    }
    // The home radio button of an inactive airfield does nothing.
    TWizardState s;
    ChooseHome(s, 5);
    EXPECT_EQ(s.Home, 3);
    ChooseHome(s, 1);
    EXPECT_EQ(s.Home, 1);
    // Panel2 shows the coalition of the home airfield, so moving the home to airfield 1 switches
    // it.
    EXPECT_EQ(RefreshWizard(s).Panel2, " Arab/Soviet");
}

// Walks one state through a series of refreshes; later checks depend on the flags set earlier.
TEST(WizardRefresh, EnablingPanelsAndImages) {
    TWizardState s;
    TWizardView v = RefreshWizard(s);
    EXPECT_EQ(v.Panel1, " Obock");
    EXPECT_EQ(v.Panel2, " Nato");
    EXPECT_EQ(v.AirfieldImage, (std::array<int, 6>{1, 4, 7, 11, 12, 15}));
    // In the default layout only the active airfields can be chosen as home.
    EXPECT_EQ(v.HomeEnabled, (std::array<bool, 6>{true, true, true, true, false, false}));
    EXPECT_EQ(v.StrikeOn[0], true); // tag 12, Runway
    EXPECT_FALSE(v.PreviousEnabled);
    EXPECT_FALSE(v.FlyAsAwacsEnabled);

    s.IncludeAwacs = true;
    v = RefreshWizard(s);
    EXPECT_TRUE(v.FlyAsAwacsEnabled);
    s.FlyAsAwacs = true;
    s.FlyAsLead = false;
    // Flying as AWACS disables Multiplay.
    EXPECT_FALSE(RefreshWizard(s).MultiplayEnabled);
    // Multiplay checked after all: the disabled FlyAsAwacs hands its check to FlyAsLead.
    s.Multiplay = true;
    // The state itself is checked after this call, so RefreshWizard must write its corrections
    // back into s.
    v = RefreshWizard(s);
    EXPECT_FALSE(v.FlyAsAwacsEnabled);
    EXPECT_FALSE(s.FlyAsAwacs);
    EXPECT_TRUE(s.FlyAsLead);
    EXPECT_TRUE(v.MultiplayEnabled);

    s.RandomMission = true;
    // A random mission disables the air-to-air sliders.
    EXPECT_FALSE(RefreshWizard(s).A2ASlidersEnabled);
}

// Each walk starts from a fresh state. Quick Combat uses pages 0 and 1. Advanced Combat goes 0, 2,
// 3, 4, skipping page 1 in both directions. Surprise stays on page 0, where Next already reads
// Finish. On the last page Next returns the action and stays put, and only WizardNext returns an
// action.
TEST(WizardPages, NextAndPreviousForEachKind) {
    struct Step {
        char Button; // 'N' Next, 'P' Previous, 'q'/'a'/'s' choose a kind
        int Page;
        const char* Caption;
        TWizardAction Action;
    };
    using A = TWizardAction;
    const std::vector<std::vector<Step>> walks = {
        {{'N', 1, "Finish", A::None},
         {'N', 1, "Finish", A::RunQuickCombat},
         {'P', 0, "Next", A::None}},
        {{'a', 0, "Next", A::None},
         {'N', 2, "Next", A::None},
         {'N', 3, "Next", A::None},
         {'N', 4, "Finish", A::None},
         {'P', 3, "Next", A::None},
         {'N', 4, "Finish", A::None},
         {'N', 4, "Finish", A::Generate},
         {'P', 3, "Next", A::None},
         {'P', 2, "Next", A::None},
         {'P', 0, "Next", A::None}},
        {{'s', 0, "Finish", A::None}, {'N', 0, "Finish", A::Generate}, {'q', 0, "Next", A::None}},
    };
    for (const auto& walk : walks) {
        TWizardState s;
        for (size_t i = 0; i < walk.size(); ++i) {
            const Step& step = walk[i];
            // Previous and kind choices never produce an action, so every step that is not Next
            // expects None.
            TWizardAction action = A::None;
            if (step.Button == 'N') {
                action = WizardNext(s);
            } else if (step.Button == 'P') {
                WizardPrevious(s);
            } else {
                ChooseCombatKind(s, step.Button == 'q'   ? TCombatKind::QuickCombat
                                    : step.Button == 'a' ? TCombatKind::AdvancedCombat
                                                         : TCombatKind::Surprise);
            }
            const TWizardView v = RefreshWizard(s);
            EXPECT_EQ(v.Page, step.Page) << "step " << i;
            EXPECT_EQ(v.NextCaption, step.Caption) << "step " << i;
            EXPECT_EQ(action, step.Action) << "step " << i;
            // Previous is enabled on every page except the first.
            EXPECT_EQ(v.PreviousEnabled, step.Page != 0);
        }
    }
}

// Quick Combat gives bmAdvanced and "a2a". Advanced Combat gives bmAdvanced and "a2g", or bmCoop
// and "a2gm" when Multiplay is set. Surprise gives bmRandom and "a2g" whether or not Multiplay is
// set.
TEST(WizardRun, ModeNameAndFormForEachKind) {
    struct Case {
        TCombatKind Kind;
        bool Multiplay;
        TWizardAction Action;
        int32_t Mode;
        const char* Base;
        TImportPreset Import;
    };
    using K = TCombatKind;
    using A = TWizardAction;
    const std::vector<Case> cases = {
        {K::QuickCombat,
         false,
         A::RunQuickCombat,
         bmAdvanced,
         "a2a",
         {0, 0, 0, "VORKA Quick Mission", true}},
        {K::AdvancedCombat,
         false,
         A::Generate,
         bmAdvanced,
         "a2g",
         {0, 0, 1, "VORKA Advanced Mission", true}},
        {K::AdvancedCombat,
         true,
         A::Generate,
         bmCoop,
         "a2gm",
         {1, 1, 0, "VORKA Multiplay Mission", true}},
        {K::Surprise,
         false,
         A::Generate,
         bmRandom,
         "a2g",
         {0, 0, 1, "VORKA Advanced Mission", true}},
        // A Surprise is drawn single-player, so it is named and loaded as one.
        {K::Surprise,
         true,
         A::Generate,
         bmRandom,
         "a2g",
         {0, 0, 1, "VORKA Advanced Mission", true}},
    };
    for (const Case& c : cases) {
        TWizardState s;
        s.Kind = c.Kind;
        s.Multiplay = c.Multiplay;
        const TWizardRun run = PlanWizardRun(s, c.Action);
        // The run is marked Quick only for the RunQuickCombat action.
        EXPECT_EQ(run.Quick, c.Action == A::RunQuickCombat);
        EXPECT_EQ(run.Mode, c.Mode) << c.Base;
        EXPECT_EQ(run.BaseName, c.Base);
        EXPECT_EQ(run.Import.MissionType, c.Import.MissionType) << c.Base;
        EXPECT_EQ(run.Import.MissionGroup, c.Import.MissionGroup) << c.Base;
        EXPECT_EQ(run.Import.AvailMissions, c.Import.AvailMissions) << c.Base;
        EXPECT_EQ(run.Import.MissionName, c.Import.MissionName);
        EXPECT_TRUE(run.Import.CanConfirm);
    }
}

// The expected positions map x over the bar width linearly onto Min..Max, without rounding up. For
// example, x 90 of 180 on 2..99 gives 50, and x 100 of 180 on 1..9 gives 5. x outside the bar
// clamps to the ends, and a zero width gives Min.
TEST(WizardSlider, PositionFromTheMouse) {
    struct Case {
        int Min, Max, X, Width, Position;
    };
    const std::vector<Case> cases = {
        {2, 99, 0, 180, 2},   {2, 99, 90, 180, 50},  {2, 99, 180, 180, 99}, {1, 9, 100, 180, 5},
        {2, 99, -30, 180, 2}, {2, 99, 400, 180, 99}, {10, 99, 50, 0, 10}, // a bar without width
    };
    for (const Case& c : cases)
        EXPECT_EQ(SliderPosition(c.Min, c.Max, c.X, c.Width), c.Position) << c.X;
}

} // namespace
