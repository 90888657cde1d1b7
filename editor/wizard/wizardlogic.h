#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dialogs/importpreset.h"
#include "pelvrin.h"
#include "quarlen.h"

// The Combat Wizard's rules in plain code: the pages, the airfields, the records the two
// libraries receive and what is done with their result. TGenerator applies them to widgets.

enum class TCombatKind { QuickCombat = 0, AdvancedCombat = 1, Surprise = 2 };

inline constexpr int WizardPages = 5;
inline constexpr int WizardAirfields = 6;
inline constexpr const char* AirfieldNames[WizardAirfields] = {
    "Lalibela", "Mekele", "Serba", "Obock", "Al Hudaydah", "Al Ittihad"};
// The nine mission kind images' tags, in image order, and their labels.
inline constexpr int StrikeTags[9] = {12, 10, 7, 2, 1, 3, 5, 8, 9};
inline constexpr const char* StrikeLabels[9] = {
    "Runway", "Ship", "Bombrun", "CAP", "Escort", "Intercept", "Rockets", "WW", "Pinpoint"};
inline constexpr const char* TimesOfDay[6] = {"Sunrise", "Afternoon", "Evening",
                                              "Sunset",  "Night",     "Random"};

// Everything the wizard's pages hold: its own fields and the values of its controls.
struct TWizardState {
    int Page = 0;
    TCombatKind Kind = TCombatKind::QuickCombat;
    int PlayerKind = 12;
    std::array<int, WizardAirfields> Airfields{1, 1, 1,
                                               2, 0, 0}; // 0 inactive, 1 Arab/Soviet, 2 NATO
    int Home = 3;
    std::string NextCaption = "Next";

    // Air2Air page.
    int A2AComplexity = 35;
    int A2ADifficulty = 50;
    int Proximity = 4;
    bool GunsOnly = true;
    bool Missiles = false;
    bool RandomLoadout = false;
    bool RandomMission = false;
    bool UFO = false;
    bool Brief1 = false;
    // Difficulty page.
    int Complexity = 40;
    int Difficulty = 40;
    bool IncludeAwacs = false;
    bool IncludeFailures = false;
    bool StartInAir = false;
    bool Multiplay = false;
    bool Brief2 = false;
    bool FlyAsLead = true;
    bool FlyAsWingman = false;
    bool FlyAsAwacs = false;
    int TimeOfDay = 0;
};

// What the refresh shows, computed from the state.
struct TWizardView {
    int Page = 0;
    bool PreviousEnabled = false;
    std::string NextCaption;
    std::array<bool, 3> KindOn{}; // image on, label enabled
    std::array<bool, 9> StrikeOn{};
    std::array<int, WizardAirfields> AirfieldImage{}; // index into the airfield image list
    std::array<bool, WizardAirfields> HomeEnabled{};
    bool FlyAsAwacsEnabled = false;
    bool MultiplayEnabled = true;
    bool A2ASlidersEnabled = true;
    std::string Panel1; // home airfield
    std::string Panel2; // the player's coalition
};

// The refresh's one change to the state: a checked but disabled FlyAsAwacs passes its
// check to FlyAsLead. Returns the view of the state afterwards.
TWizardView RefreshWizard(TWizardState& state);

// What pressing Next asks for besides a page change.
enum class TWizardAction { None, RunQuickCombat, Generate };
TWizardAction WizardNext(TWizardState& state);
void WizardPrevious(TWizardState& state);
void ChooseCombatKind(TWizardState& state, TCombatKind kind);

// A click on airfield i's image: cycles its state 0 -> 1 -> 2 -> 0 unless it is the only
// airfield of its coalition; moves the home to the first active airfield when the home went
// inactive. Returns false when nothing changed.
bool CycleAirfield(TWizardState& state, int airfield);
// The home radio button of an active airfield.
void ChooseHome(TWizardState& state, int airfield);

// A slider's position for the mouse at x over a bar of the given width.
int SliderPosition(int minimum, int maximum, int x, int width);

// The Quick Combat record for the Air2Air page.
TQuickParams FillQuickParams(const TWizardState& state);

// The texts a TMisParams points at, owned by the caller for the duration of the call.
struct TMisTexts {
    std::array<std::array<char, 40>, WizardAirfields> Allegiance{};
    std::array<char, 40> Home{};
    std::array<char, 40> Spare{};
};
// The wizard's small draws 0..19, in the order the record takes them.
struct TWizardDraws {
    int GroundEnemy = 0;
    int AirEnemy = 0;
    int Strike = 0;
    int AirStart = 0;
};
TMisParams FillMisParams(const TWizardState& state, const TWizardDraws& draws, TMisTexts& texts);


// One library call of the wizard and what happens with its result.
struct TWizardRun {
    bool Quick = false;
    int32_t Mode = bmAdvanced;
    std::string BaseName;
    TImportPreset Import;
};
TWizardRun PlanWizardRun(const TWizardState& state, TWizardAction action);
