/*
 * Holds the widget-free rules of the world dialog: the start state, what the controls show, time
 * and date handling, and side cycling. It also covers where nations lie on the allegiance picture
 * and how " OK" writes to the document. The dialog keeps a TNewWorldState, changes it only through
 * these functions and calls NewWorldView to redraw. ApplyNewWorld or ApplyWorldTime then commits
 * the state.
 */
#include "dialogs/newworldview.h"

#include <algorithm>

#include "document/worldobjects.h"
#include "files/clock.h"

namespace {

// The NATION rows that get a side of their own in a new world.
constexpr int Usa = 0;
constexpr int Russian = 12;
constexpr int China = 13;

// Seed points by NATION row; the nations off the map and the sea have none.
constexpr std::array<TSeedPoint, NationCount> SeedPoints = {{
    {},         // USA
    {},         // UK
    {},         // FRANCE
    {146, 52},  // SAUDI
    {174, 139}, // YEMEN
    {94, 175},  // ETHIOPIA
    {94, 134},  // ERITREA
    {140, 175}, // DJIBOUTI
    {40, 119},  // SUDAN
    {20, 26},   // EGYPT
    {172, 193}, // SOMALIA
    {},         // RED_SEA
    {},         // RUSSIAN
    {},         // CHINA
    {},         // ALIEN
}};

// The picture covers the whole map: one of its pixels spans this many map units.
constexpr int32_t UnitsPerAllegiancePixel = MapUnits / AllegianceSize;

} // namespace

TNewWorldState StartWorldState(const TWorldRec& world, bool editMode) {
    TNewWorldState state;
    state.EditMode = editMode;
    if (editMode) {
        for (int n = 0; n < NationCount; ++n) state.Sides[n] = world.Nations[n].Side;
        state.Time = world.Time;
        state.Date = std::string(GetText(world.Date));
        return state;
    }
    // A new world starts with every nation neutral except USA on side 1 and the Russian and
    // Chinese rows on side 0; the date keeps the state's default.
    state.Sides.fill(NeutralSide);
    state.Sides[Usa] = 1;
    state.Sides[Russian] = 0;
    state.Sides[China] = 0;
    state.Time = NewWorldStartTime;
    return state;
}

TNewWorldView NewWorldView(const TNewWorldState& state, const TWorldRec& world) {
    TNewWorldView view;
    const bool isNew = !state.EditMode;
    view.PlayerNation = FillList(NATION, world.PlayerNation);
    view.PlayerNationEnabled = isNew;
    // Midnight is spelled out here rather than formatted by FormatClock.
    view.Time = state.Time == 0 ? std::string("00:00:00") : FormatClock(state.Time);
    view.TimeOfDay = TimeOfDayOf(state.Time);
    view.TimeOfDayEnabled = isNew;
    view.Multiplayer = world.Kind == 1;
    view.MultiplayerEnabled = isNew;
    // Failures and completions open only when editing a world whose Kind is not 2.
    view.ExtrasEnabled = state.EditMode && world.Kind != 2;
    return view;
}

int TimeOfDayOf(int32_t time) {
    const int32_t t = StepTime(time, 0);
    // Halfway between two items' times the later one takes over.
    int nearest = 0;
    int32_t best = SecondsPerDay;
    for (size_t i = 0; i < TimeOfDayTimes.size(); ++i) {
        // ahead is how far the item's time lies after t, wrapped into a day, and distance is the
        // shorter way round. With items at 08:00:00 and 10:00:00 and t at 09:00:00, both are 3600
        // away, but only 10:00:00 is ahead by less than half a day. It wins whichever item comes
        // first in the list.
        const int32_t ahead = StepTime(TimeOfDayTimes[i] - t, 0);
        const int32_t distance = std::min(ahead, SecondsPerDay - ahead);
        const bool later = ahead <= SecondsPerDay - ahead; // the item's time is still to come
        if (distance < best || (distance == best && later)) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

int32_t StepTime(int32_t time, int32_t delta) {
    // Widened to 64 bits so time plus delta cannot overflow. The % operator keeps the sign, so a
    // negative remainder is moved up by a day: -1800 becomes SecondsPerDay - 1800.
    int64_t t = static_cast<int64_t>(time) + delta;
    t %= SecondsPerDay;
    if (t < 0) t += SecondsPerDay;
    return static_cast<int32_t>(t);
}

bool SetWorldDate(TNewWorldState& state, std::string_view text) {
    // Only the dd/MM/yyyy shape and plain ranges are checked, so 31/02/2000 is stored; any failure
    // leaves the state unchanged.
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return false;
    for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    const int day = (text[0] - '0') * 10 + (text[1] - '0');
    const int month = (text[3] - '0') * 10 + (text[4] - '0');
    if (day < 1 || day > 31 || month < 1 || month > 12) return false;
    state.Date = std::string(text);
    return true;
}

int32_t NextSide(int32_t side) {
    // Sides run 0, 1, 2, then back to 0; any value outside 0..2 restarts at 0.
    return side >= 0 && side < 2 ? side + 1 : 0;
}

void CycleNation(TNewWorldState& state, int nation) {
    if (state.EditMode || nation < 0 || nation >= NationCount) return;
    state.Sides[nation] = NextSide(state.Sides[nation]);
}

TSeedPoint SeedPointOf(int nation) {
    if (nation < 0 || nation >= NationCount) return {};
    return SeedPoints[nation];
}

int NationOnAllegiance(int x, int y) {
    if (x < 0 || y < 0 || x >= AllegianceSize || y >= AllegianceSize) return NoNation;
    // Each picture pixel maps to the map unit at its top-left corner.
    return NationAt(x * UnitsPerAllegiancePixel, y * UnitsPerAllegiancePixel);
}

void ApplyNewWorld(Document& document, const TNewWorldState& state, int playerNation,
                   bool multiplayer) {
    TWorld& world = document.World;
    world.Reset(state.Time);
    TWorldRec& w = *world.Current;
    SetText(w.Date, state.Date);
    SetText(w.Title, "VORKA Mission");
    SetText(w.PdlFile, "NewMission.pdl");
    SetText(w.MdlFile, "NewMission.mdl");
    SetText(w.UdlFile, "NewMission.udl");
    SetText(w.KdlFile, "NewMission.kdl");
    w.PlayerCount = 1;
    w.PlayerAircraft[0] = 1;
    // A player nation outside the NATION rows falls back to row 0.
    w.PlayerNation = playerNation >= 0 && playerNation < NationCount ? playerNation : 0;
    const int coalitions[3] = {PositionOfKey(PROTAGONIST, "ARAB_COALITION"),
                               PositionOfKey(PROTAGONIST, "NATO"),
                               PositionOfKey(PROTAGONIST, "NEUTRAL_NATIONS")};
    for (int n = 0; n < NationCount; ++n) {
        // A side outside 0..2 becomes NeutralSide. Side 0 takes ARAB_COALITION, 1 takes NATO and 2
        // takes NEUTRAL_NATIONS.
        const int side = state.Sides[n] >= 0 && state.Sides[n] <= 2 ? state.Sides[n] : NeutralSide;
        w.Nations[n] = {coalitions[side], side};
    }
    world.Defined = true;
    w.Kind = multiplayer ? 1 : 0;
    // The missions of the previous world are cleared along with it.
    document.PMission.ClearPlaneMissions();
    document.GMission.ClearGroundMissions();
}

void ApplyWorldTime(Document& document, const TNewWorldState& state) {
    // The time is wrapped into one day before it is stored.
    document.World.Current->Time = StepTime(state.Time, 0);
    SetText(document.World.Current->Date, state.Date);
}

TImportPreset ImportPresetFor(bool multiplayer) {
    // Multiplayer and single-player worlds get different presets for the load/save form.
    if (multiplayer) return {1, 1, 0, "VORKA Multiplay Mission", true};
    return {0, 0, 1, "VORKA Advanced Mission", true};
}
