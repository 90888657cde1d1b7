#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class TGenRandom;

// A position as the mission files carry it: map pixel and offset within it.
// Offsets may be negative or wider than a pixel and are written as they are.
struct TGenPos {
    int32_t Xs = 0;
    int32_t Xo = 0;
    int32_t Ys = 0;
    int32_t Yo = 0;
    bool operator==(const TGenPos&) const = default;
};

// A fixed target. Links are the 1-based entries of the same list that the
// second, third and fourth aircraft attack when the first attacks this one.
struct TGenStatic {
    const char* Name;
    int32_t Xs, Xo, Ys, Yo;
    std::array<int32_t, 3> Links;
    TGenPos Pos() const { return {Xs, Xo, Ys, Yo}; }
};

struct TGenAirfield {
    const char* Name;
    const char* Country;
    TGenPos Point; // takeoff, landing and runway target
    const char* RunwayName;
};

extern const std::array<TGenAirfield, 6> GenAirfields;

// The index of the airfield of exactly this name, or -1.
int AirfieldIndex(std::string_view name);

// Entry k of a list is list[k - 1].
using TGenTargetList = std::span<const TGenStatic>;
TGenTargetList AreaTargets(int airfield);     // the country around the airfield
TGenTargetList AirfieldTargets(int airfield); // on the airfield itself

struct TGenPick {
    int32_t Entry = 0; // 1-based
    TGenPos Pos;
    std::string Name;
    std::array<std::string, 3> AttackTexts; // "xs ys xo yo" of each link
};

// Draws one entry (draw 0..count-1, entry k + 1) and gathers its link texts.
TGenPick PickStatic(TGenRandom& random, TGenTargetList list);
TGenPick PickEntry(TGenTargetList list, int32_t entry);

// Key lookups; an absent cell gives an empty text.
std::string_view AircraftKey(int32_t nation, int32_t type);
std::string_view GroundUnitKey(int32_t value);
std::string_view ShipUnitKey(int32_t value);

// The ground value that must follow this one as the next group, or 0.
int32_t GroundFollowUp(int32_t value);
// Follow-up values are never drawn directly.
bool IsGroundFollowUp(int32_t value);
