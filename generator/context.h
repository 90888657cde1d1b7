#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues.h"
#include "params.h"
#include "quarlen.h"
#include "random.h"
#include "water.h"

// A failure the caller should hear about (a file that cannot be written, a
// grid that cannot be read). The exported functions turn it into the last
// failure text; nothing escapes the library.
class TGenFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One route slot; altitude in feet, 0 at takeoff and landing.
struct TGenSlot {
    int32_t Xs = 0;
    int32_t Xo = 0;
    int32_t Ys = 0;
    int32_t Yo = 0;
    int32_t Alt = 0;
    TGenPos Pos() const { return {Xs, Xo, Ys, Yo}; }
    void SetPos(const TGenPos& p) { Xs = p.Xs, Xo = p.Xo, Ys = p.Ys, Yo = p.Yo; }
};

struct TGenFlight {
    int32_t Side = 0; // nation code: 1, 2, or 0, 3, 4 for third nations
    int32_t Type = 0;
    int32_t Planes = 0;
    int32_t Role = 0;
    int32_t RoutePoints = 0;
    int32_t StartDelay = 0;
    int32_t CapKind = 0;
    std::string TakeoffName;
    std::string LandingName;
    int32_t Linked = 0;
    int32_t TargetKind = 0;
    std::string TargetName;
    int32_t TargetUnit = 0;
    std::array<std::string, 3> AttackTexts;
    std::array<TGenSlot, 6> Slots; // 1..5; 0 unused
};

struct TGenGroup {
    int32_t Side = 0;
    int32_t Type = 0;
    int32_t Kind = 0; // 1 defence in own territory, 2 convoy in the other side's
    TGenPos Pos;
    int32_t Units = 0;
};

struct TGenShip {
    int32_t Side = 0;
    int32_t Type = 0;
    TGenPos Pos;
};

struct TGenTargetRef {
    std::string Name;
    int32_t Unit = 0;
    TGenPos Pos;
};

// What the flight composition keeps for each camp (player side, enemy side,
// third nations) while it visits the flights in order.
struct TGenCamp {
    std::vector<int32_t> EscortList = std::vector<int32_t>(1, 0); // entries 1..EscortCount
    int32_t EscortCount = 0;
    int32_t EscortsUsed = 0;
    int32_t Protectable = 0; // the latest listed flight a wild weasel may protect
};
enum : int32_t { PlayerCamp = 0, EnemyCamp = 1, ThirdCamp = 2 };

// All working state of one generation. The exported functions create one per
// call, so a call depends on nothing left by an earlier one.
struct TGenContext {
    std::string Folder;
    std::string Name;
    int32_t Mode = bmAdvanced;
    TGenParams Params;
    TGenRandom Random;
    TWaterGrid Water;
    TQuarlenInfoBox InfoBox = nullptr;

    int32_t FlightCount = 0;
    int32_t GroupCount = 0;
    int32_t ShipCount = 0;
    int32_t PlayerFlight = 0; // 1-based
    int32_t StartTime = 0;    // seconds

    // Tables indexed from 1 as the rules number them; element 0 is unused.
    std::vector<TGenFlight> Flights;
    std::vector<TGenGroup> Groups;
    std::vector<TGenShip> Ships;
    std::vector<TGenTargetRef> OwnGroundRefs;
    std::vector<TGenTargetRef> EnemyGroundRefs;
    std::vector<TGenTargetRef> OwnShipRefs;
    std::vector<TGenTargetRef> EnemyShipRefs;

    int32_t TankerDraws = 0;
    int32_t JstarsDraws = 0;
    int32_t LastWildWeaselTarget = 0;
    std::array<TGenCamp, 3> Camps;
    int32_t StrikeCount = 0;
    int32_t SmallestDelay = 0;

    uint32_t GenRandom(uint32_t n) { return Random.GenRandom(n); }
    double GenRandomReal() { return Random.GenRandomReal(); }
    int32_t Draw(int32_t lo, int32_t hi) { return Random.Draw(lo, hi); }
    void GenRandomize() { Random.GenRandomize(); }

    // The modal two-text box; standard error when the host registered none.
    void ShowInfo(std::string_view first, std::string_view second) const;
};

// Steps of one call up to the composition, in the order the call makes them:
// take or draw the parameters and refuse unusable ones, reseed, read the sea
// grid, then draw the counts and fix the player's flight and the start time.
// Throws TGenFailure.
void PrepareGeneration(TGenContext& ctx, const TMisParams& record);
void DrawCounts(TGenContext& ctx);

// Everything after the preparation: composition, routes and the files.
void GenerateMission(TGenContext& ctx);
