/*
 * Keeps the wizard's rules as plain functions over TWizardState, apart from any widget. The caller
 * writes the controls into the state and runs one rule. It then calls RefreshWizard, which repairs
 * out-of-range values and derives the view the controls are set from. When a rule returns an
 * action, PlanWizardRun picks the mode, file name and import preset, and the two Fill functions
 * turn the same state into the chosen library's parameters.
 */
#include "wizard/wizardlogic.h"

#include <algorithm>
#include <cstring>

namespace {

int CountInState(const TWizardState& s, int value) {
    return static_cast<int>(std::count(s.Airfields.begin(), s.Airfields.end(), value));
}

// Zero-fills, then copies at most 39 characters, so the buffer always ends in a zero and longer
// text is cut short.
void CopyText(std::array<char, 40>& buffer, const char* text) {
    buffer.fill(0);
    std::strncpy(buffer.data(), text, buffer.size() - 1);
}

} // namespace

TWizardView RefreshWizard(TWizardState& s) {
    TWizardView v;
    s.Page = std::clamp(s.Page, 0, WizardPages - 1);
    // Time of day has six choices, 0 to 5; any other value falls back to the first.
    if (s.TimeOfDay < 0 || s.TimeOfDay > 5) s.TimeOfDay = 0;
    v.Page = s.Page;
    v.PreviousEnabled = s.Page != 0;
    // Surprise generates straight from page 0, so its button reads Finish there.
    if (s.Kind == TCombatKind::Surprise) s.NextCaption = "Finish";
    v.NextCaption = s.NextCaption;
    for (int k = 0; k < 3; ++k) v.KindOn[k] = static_cast<int>(s.Kind) == k;
    for (int k = 0; k < 9; ++k) v.StrikeOn[k] = StrikeTags[k] == s.PlayerKind;
    for (int i = 0; i < WizardAirfields; ++i) {
        // Follows the airfield list's layout of three pictures per airfield, so the state picks
        // the picture.
        v.AirfieldImage[i] = 3 * i + s.Airfields[i];
        v.HomeEnabled[i] = s.Airfields[i] != 0;
    }
    v.FlyAsAwacsEnabled = s.IncludeAwacs && !s.Multiplay;
    // An AWACS seat that is no longer allowed falls back to flying as lead.
    if (s.FlyAsAwacs && !v.FlyAsAwacsEnabled) {
        s.FlyAsAwacs = false;
        s.FlyAsLead = true;
    }
    // Multiplayer and the AWACS seat exclude each other: each is greyed while the other holds.
    v.MultiplayEnabled = !s.FlyAsAwacs;
    v.A2ASlidersEnabled = !s.RandomMission;
    v.Panel1 = std::string(" ") + AirfieldNames[s.Home];
    v.Panel2 = s.Airfields[s.Home] == 2 ? " Nato" : " Arab/Soviet";
    return v;
}

TWizardAction WizardNext(TWizardState& s) {
    // The caption is reset first, so only the branches that end the wizard need to set Finish.
    s.NextCaption = "Next";
    switch (s.Page) {
    case 0:
        // Page 0 branches on the kind: Quick Combat goes to page 1 and Finish, Advanced to page 2,
        // and Surprise stays and asks for a generation.
        if (s.Kind == TCombatKind::QuickCombat) {
            s.Page = 1;
            s.NextCaption = "Finish";
        } else if (s.Kind == TCombatKind::AdvancedCombat) {
            s.Page = 2;
        } else {
            return TWizardAction::Generate;
        }
        return TWizardAction::None;
    case 1:
        s.NextCaption = "Finish";
        return TWizardAction::RunQuickCombat;
    case 2:
        s.Page = 3;
        return TWizardAction::None;
    case 3:
        s.Page = 4;
        s.NextCaption = "Finish";
        return TWizardAction::None;
    default:
        s.NextCaption = "Finish";
        return TWizardAction::Generate;
    }
}

void WizardPrevious(TWizardState& s) {
    s.NextCaption = "Next";
    // Pages 1 and 2 open the two branches, so both go back to page 0; pages 3 and 4 step back one,
    // and page 0 stays.
    if (s.Page == 1 || s.Page == 2)
        s.Page = 0;
    else if (s.Page > 2)
        --s.Page;
}

void ChooseCombatKind(TWizardState& s, TCombatKind kind) {
    s.Kind = kind;
    s.NextCaption = kind == TCombatKind::Surprise ? "Finish" : "Next";
}

bool CycleAirfield(TWizardState& s, int i) {
    if (i < 0 || i >= WizardAirfields) return false;
    const int state = s.Airfields[i];
    // The last airfield in an active state cannot leave it, so a click never empties a side. With
    // states {1, 2, 0, ...}, clicking airfield 0 is refused, while an inactive airfield can always
    // move on to 1.
    if (state != 0 && CountInState(s, state) == 1) return false;
    s.Airfields[i] = (state + 1) % 3;
    // When the home airfield was just made inactive, home moves to the first active airfield.
    if (i == s.Home && s.Airfields[i] == 0) {
        for (int k = 0; k < WizardAirfields; ++k) {
            if (s.Airfields[k] != 0) {
                ChooseHome(s, k);
                break;
            }
        }
    }
    return true;
}

void ChooseHome(TWizardState& s, int i) {
    if (i >= 0 && i < WizardAirfields && s.Airfields[i] != 0) s.Home = i;
}

int SliderPosition(int minimum, int maximum, int x, int width) {
    // A zero width returns the minimum instead of dividing by zero. For 0..10 over 200 pixels, x =
    // 50 gives 0 + 50 * 10 / 200 = 2; an x past either end is clamped.
    if (width <= 0) return minimum;
    return std::clamp(minimum + x * (maximum - minimum) / width, minimum, maximum);
}

TQuickParams FillQuickParams(const TWizardState& s) {
    TQuickParams p{};
    // An air-to-air complexity of 5 gives a count of 5 / 2 + 1 = 3.
    p.Count = s.A2AComplexity / 2 + 1;
    // The random-mission box drives all three random flags at once.
    p.RandomCount = s.RandomMission;
    p.Difficulty = static_cast<uint16_t>(s.A2ADifficulty);
    p.RandomSkill = s.RandomMission;
    p.GunsOnly = s.GunsOnly;
    p.Missiles = s.Missiles;
    p.RandomLoadout = s.RandomLoadout;
    p.Proximity = s.Proximity;
    p.RandomProximity = s.RandomMission;
    p.Ufo = s.UFO;
    return p;
}

TMisParams FillMisParams(const TWizardState& s, const TWizardDraws& r, TMisTexts& texts) {
    TMisParams p{};
    // Allegiance is relative to the home airfield's side. With home NATO (2), state 2 is friendly,
    // 1 is enemy and 0 is inactive.
    const int own = s.Airfields[s.Home];
    for (int i = 0; i < WizardAirfields; ++i) {
        const int state = s.Airfields[i];
        CopyText(texts.Allegiance[i], state == 0     ? "inactive"
                                      : state == own ? "friendly"
                                                     : "enemy");
        // The parameters hold pointers into texts, so texts must outlive every use of p.
        p.Allegiance[i] = texts.Allegiance[i].data();
    }
    p.PlayerKind = static_cast<uint8_t>(s.PlayerKind);
    p.IncludeAwacs = s.IncludeAwacs;
    p.FlyAsWingman = s.FlyAsWingman;
    p.WingmanRepeat = s.FlyAsWingman;
    p.IncludeFailures = s.IncludeFailures;
    p.GroundEnemyShare = static_cast<uint8_t>(r.GroundEnemy + s.Difficulty);
    p.AirEnemyShare = static_cast<uint8_t>(r.AirEnemy + s.Difficulty);
    p.StrikeShare = static_cast<uint8_t>(r.Strike + 20);
    // A complexity of 10 gives ships 2..5, and groups and flights 5..10.
    p.ShipsMin = static_cast<uint16_t>(s.Complexity / 4);
    p.ShipsMax = static_cast<uint16_t>(s.Complexity / 2);
    p.GroupsMin = static_cast<uint16_t>(s.Complexity / 2);
    p.GroupsMax = static_cast<uint16_t>(s.Complexity);
    p.FlightsMin = static_cast<uint16_t>(s.Complexity / 2);
    p.FlightsMax = static_cast<uint16_t>(s.Complexity);
    CopyText(texts.Home, AirfieldNames[s.Home]);
    p.HomeAirfield = texts.Home.data();
    p.MixedNations = 0;
    // The sides are numbered the other way round from the airfield states: a home in state 1
    // (Arab/Soviet) makes the player side 2.
    p.PlayerSide = own == 1 ? 2 : 1;
    p.EnemySide = own == 1 ? 1 : 2;
    p.TimeOfDay = static_cast<uint8_t>(s.TimeOfDay);
    p.StartSpread = 7200;
    texts.Spare.fill(0);
    p.SpareBuffer = texts.Spare.data();
    p.Multiplay = s.Multiplay;
    p.FlyAsAwacs = s.FlyAsAwacs;
    p.StartInAir = s.StartInAir;
    p.AirStartShare = r.AirStart + 10;
    return p;
}

TWizardRun PlanWizardRun(const TWizardState& s, TWizardAction action) {
    TWizardRun run;
    if (action == TWizardAction::RunQuickCombat) {
        run.Quick = true;
        run.BaseName = "a2a";
        run.Import = {0, 0, 0, "VORKA Quick Mission", true};
        return run;
    }
    // A Surprise mission is drawn as a single-player one whatever the Multiplay box says, so it
    // is named and loaded as one: a multiplayer load would look for files it never gets.
    const bool multiplay = s.Multiplay && s.Kind != TCombatKind::Surprise;
    // Surprise decides first, then multiplayer; anything else is an advanced mission.
    run.Mode = s.Kind == TCombatKind::Surprise ? bmRandom : multiplay ? bmCoop : bmAdvanced;
    run.BaseName = multiplay ? "a2gm" : "a2g";
    run.Import = multiplay ? TImportPreset{1, 1, 0, "VORKA Multiplay Mission", true}
                           : TImportPreset{0, 0, 1, "VORKA Advanced Mission", true};
    return run;
}
