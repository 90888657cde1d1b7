#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pelvrin.h"

// The library's own generator: a seeded linear congruential sequence, so one
// seed always gives one mission.
class TQuickRandom {
public:
    explicit TQuickRandom(uint32_t seed) : State(seed) {}
    // 0..n-1; 0 when n is 0 or less.
    int32_t Below(int32_t n);
    int32_t Between(int32_t lo, int32_t hi) { return lo + Below(hi - lo + 1); }

private:
    uint32_t State;
};

enum class TQuickLoadout { GunsOnly, Missiles, Random };

// What one mission is made from, after the record's random draws.
struct TQuickSettings {
    int32_t Count = 2;
    int32_t Difficulty = 30;
    int32_t Proximity = 1;
    TQuickLoadout Loadout = TQuickLoadout::GunsOnly;
    bool Ufo = false;
};

inline constexpr int32_t MaxCount = 50;
inline constexpr int32_t MaxBandits = 12;

// Why the record cannot make a mission, or an empty text when it can.
std::string CheckQuickParams(const TQuickParams& params);
// The record's values, with a fresh draw for each one marked random.
TQuickSettings ResolveQuickSettings(const TQuickParams& params, TQuickRandom& random);

// Bandit aircraft for the record's count: 1 for the least, MaxBandits for the most.
int32_t BanditsFor(int32_t count);
// The bandits' aircraft type, better with a harder difficulty.
const char* BanditPlaneFor(int32_t difficulty);
// How far away the bandits start, in miles.
int32_t BanditMilesFor(int32_t proximity);

// Positions are in map pixels with y northward, as the files count them.
struct TQuickWaypoint {
    const char* Action;
    double X = 0;
    double Y = 0;
    int32_t Altitude = 0;
    int32_t Time = 0;               // clock time in seconds
    const char* Airfield = nullptr; // take-off and landing waypoints
};

struct TQuickFlight {
    std::string Callsign;
    const char* Plane;
    const char* Role;
    const char* Loadout; // LOADOUT key, empty for guns only
    int32_t Planes = 1;
    int32_t Target = -1; // the flight it attacks, by flight number
    std::vector<TQuickWaypoint> Route;
};

struct TQuickMission {
    const char* Nation;
    const char* Kind;
    std::vector<TQuickFlight> Flights;
};

struct TQuickPlan {
    TQuickSettings Settings;
    int32_t StartTime = 0;
    const char* Area = "";
    // The player's mission first, then the opposition's.
    std::vector<TQuickMission> Missions;
};

TQuickPlan PlanQuickCombat(const TQuickSettings& settings, TQuickRandom& random);

struct TQuickFiles {
    std::vector<std::string> Pdl, Udl, Mdl, Txt;
};

// The file set's lines; stamp is the date and time of the closing comment.
TQuickFiles WriteQuickCombat(const TQuickPlan& plan, const std::string& name,
                             const std::string& stamp);

// Writes folder + name + ".pdl", ".udl", ".mdl", ".txt" with CR LF line ends, all four or
// none. Returns the empty text, or which file failed and why.
std::string SaveQuickFiles(const TQuickFiles& files, const std::string& folder,
                           const std::string& name);
