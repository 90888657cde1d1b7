#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "quarlen.h"

class TGenRandom;

inline constexpr int AirfieldCount = 6;
inline constexpr std::string_view Friendly = "friendly";
inline constexpr std::string_view Enemy = "enemy";
inline constexpr std::string_view Inactive = "inactive";

// The parameters one call works from, copied out of TMisParams (texts owned
// here) or drawn in random mode. Shares are already capped at 100.
struct TGenParams {
    std::array<std::string, AirfieldCount> Allegiance;
    int32_t PlayerKind = 0;
    bool IncludeAwacs = false;
    bool FlyAsWingman = false;
    int32_t SkillMax = 0;
    int32_t SkillMin = 0;
    bool IncludeFailures = false;
    int32_t GroundEnemyShare = 0;
    int32_t AirEnemyShare = 0;
    int32_t StrikeShare = 0;
    int32_t ShipsMin = 0;
    int32_t ShipsMax = 0;
    int32_t GroupsMin = 0;
    int32_t GroupsMax = 0;
    int32_t FlightsMin = 0;
    int32_t FlightsMax = 0;
    std::string HomeAirfield;
    bool MixedNations = false;
    int32_t PlayerSide = 1;
    int32_t EnemySide = 2;
    int32_t TimeOfDay = 0;
    int32_t StartSpread = 0;
    bool FlyAsAwacs = false;
    bool StartInAir = false;
    int32_t AirStartShare = 0;

    bool Is(int airfield, std::string_view allegiance) const {
        return Allegiance[airfield] == allegiance;
    }
    bool Any(std::string_view allegiance) const;
};

// Largest count of flights, ships and drawn ground groups the tables are made for.
inline constexpr int32_t MaxDrawnCount = 99;

// Largest start delay of a flight, in seconds: one day.
inline constexpr int32_t MaxStartSpread = 86400;

// Copies the record; null texts read as empty.
TGenParams TakeParams(const TMisParams& record);

// The random mode's draw of every parameter, from the generator's current state.
TGenParams DrawRandomParams(TGenRandom& random);

// Why these parameters cannot make a mission (a loop without end or a table
// overrun), or an empty text when they can.
std::string CheckParams(const TGenParams& params, int32_t mode);
