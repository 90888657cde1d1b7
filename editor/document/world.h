#pragma once

#include "ramdb.h"
#include "records.h"

struct TNationSide {
    int32_t Coalition; // PROTAGONIST, -1 none
    int32_t Side;      // ALLIANCE: 0 enemy, 1 ally, 2 neutral
    friend bool operator==(const TNationSide&, const TNationSide&) = default;
};

struct TFailureRec {
    int32_t Percent;
    int32_t Delay;
    friend bool operator==(const TFailureRec&, const TFailureRec&) = default;
};

inline constexpr int NationCount = 15;
inline constexpr int FailureCount = 25; // the FAILURE rows
inline constexpr int MaxPlayers = 8;
// A player seat that holds no aircraft (its aircraft was gone when the set was written).
inline constexpr int32_t EmptySeat = -1;

struct TWorldRec {
    TText Title;
    int32_t Kind; // 0 training, 1 multiplayer, 2 campaign
    int32_t Reserved;
    TText Date;
    int32_t Time;
    TText PdlFile;
    TText MdlFile;
    TText UdlFile;
    TText KdlFile;
    int32_t PlayerCount;
    int32_t PlayerAircraft[MaxPlayers];
    int32_t PlayerNation;
    bool LandCondition;
    int32_t MissionScore;
    TNationSide Nations[NationCount];
    TFailureRec Failures[FailureCount];
    int32_t LastMissionOrder;
    int32_t LastAircraftId;
    int32_t LastUnitId;
    int32_t LastFlightId;
    int32_t LastGroupId;
    friend bool operator==(const TWorldRec&, const TWorldRec&) = default;
};

// The world settings of the mission: always exactly one record after a reset.
class TWorld {
public:
    explicit TWorld(int32_t startTime = 0);
    // Copies keep Current pointing into their own table.
    TWorld(const TWorld& other);
    TWorld& operator=(const TWorld& other);

    // Starts a new document's world: its generation moves on.
    void Reset(int32_t startTime);

    TRamDB<TWorldRec> Table;
    bool Defined = false;
    TWorldRec* Current = nullptr;
    // Which document this is: a reset (Clear, a new world, reading a mission) gives the next
    // number, so that what was opened on the objects of one document is not taken for an
    // object of the next that happens to have the same ids. No part of the files.
    uint32_t Generation = 0;
};
