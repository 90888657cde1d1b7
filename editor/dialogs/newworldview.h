#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/importpreset.h"
#include "document/document.h"
#include "document/vocabulary.h"

inline constexpr int32_t SecondsPerDay = 86400;
inline constexpr int32_t NewWorldStartTime = 50400; // 14:00:00
inline constexpr const char* NewWorldDate = "12/04/1999";

// What the world dialog edits before " OK": its own copy of the sides and the start time.
struct TNewWorldState {
    bool EditMode = false;
    std::array<int32_t, NationCount> Sides{};
    int32_t Time = NewWorldStartTime;
    std::string Date = NewWorldDate; // WORLD_TIME's date, as typed
};

// A new world starts with USA allied, Russia and China hostile and everyone else neutral at
// 14:00:00; editing starts from the world as it stands.
TNewWorldState StartWorldState(const TWorldRec& world, bool editMode);

// The dialog's controls, derived from its state and the world.
struct TNewWorldView {
    TListFill PlayerNation;
    bool PlayerNationEnabled = false;
    std::string Time;
    int TimeOfDay = -1; // item of "Night", "Dawn", "Day", "Dusk" the start time falls in
    bool TimeOfDayEnabled = false;
    bool Multiplayer = false;
    bool MultiplayerEnabled = false;
    // " Failures" and " Completion": a new world would be reset by " OK", and a campaign's
    // failures and conditions are not the editor's to change.
    bool ExtrasEnabled = false;
};
TNewWorldView NewWorldView(const TNewWorldState& state, const TWorldRec& world);

// The items of the TimeOfDay box and their start times.
inline constexpr std::array<const char*, 4> TimeOfDayNames = {"Night", "Dawn", "Day", "Dusk"};
inline constexpr std::array<int32_t, 4> TimeOfDayTimes = {7200, 28800, 50400, 72000};

// The item of the TimeOfDay box that a start time falls in: the one whose time lies nearest
// around the clock (Night from 23:00, Dawn from 05:00, Day from 11:00, Dusk from 17:00).
int TimeOfDayOf(int32_t time);

// The time moved by delta seconds, wrapped into one day.
int32_t StepTime(int32_t time, int32_t delta);
// A date typed as dd/mm/yyyy with a day and month the files accept; false (the state kept)
// for anything else.
bool SetWorldDate(TNewWorldState& state, std::string_view text);
// 0 -> 1 -> 2 -> 0.
int32_t NextSide(int32_t side);
// The nation takes its next side; only a new world's sides can change.
void CycleNation(TNewWorldState& state, int nation);

// A nation's place on the allegiance picture (200 x 200, the whole map), or none (x < 0).
struct TSeedPoint {
    int X = -1;
    int Y = -1;
};
TSeedPoint SeedPointOf(int nation);
inline constexpr int AllegianceSize = 200;
// The nation under a point of the allegiance picture, or -1.
int NationOnAllegiance(int x, int y);

// The five nations outside the map get panels: their NATION rows and captions.
inline constexpr std::array<int, 5> PanelNations = {0, 1, 2, 12, 13};
inline constexpr std::array<const char*, 5> PanelCaptions = {" USA", " UK", " France", " Russia",
                                                             " China"};

// " OK" on a new world: resets the world and both mission tables to a fresh mission with
// the dialog's sides, start time, player nation and kind.
void ApplyNewWorld(Document& document, const TNewWorldState& state, int playerNation,
                   bool multiplayer);
// " OK" on an existing world changes its start time and date only.
void ApplyWorldTime(Document& document, const TNewWorldState& state);

// How the load/save form opens after a new world: the list, group, slot and name that suit
// a training or a multiplayer mission.
TImportPreset ImportPresetFor(bool multiplayer);
