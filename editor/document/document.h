#pragma once

#include "gmission.h"
#include "pmission.h"
#include "world.h"

// The world file name a new world gets until it is stored in a slot.
inline constexpr const char* NewMissionFile = "NewMission.pdl";

// The one mission being edited. Every window receives a reference to it.
class Document {
public:
    explicit Document(int32_t startTime = 0) : World(startTime) {}

    // Empties both mission tables and resets the world, as reading a mission does.
    void Clear(int32_t startTime);

    TWorld World;
    TPMission PMission;
    TGMission GMission;
};

// No world defined and no mission of either kind: what Clear leaves.
bool IsEmpty(const Document& document);

// After a flight, aircraft, group or unit went: every target that named it is cleared, as the
// files would lose it (a flight attacks no group, an aircraft or group no mobile). Returns how
// many flights and groups lost a target.
int ClearLostTargets(Document& document);

// The files hold that an object must be killed only off the player's side, and that an
// aircraft's static target must be destroyed only on it: other conditions would be lost.
bool KillConditionHeld(const TWorldRec& world, int nation);
bool StaticConditionHeld(const TWorldRec& world, int nation);
// Clears the conditions that the files cannot hold, once the player's side changed; or those of
// one flight or group of a mission of the nation.
void ClearUnheldConditions(Document& document);
void ClearUnheldConditions(const TWorldRec& world, int nation, TFlightRec& flight);
void ClearUnheldConditions(const TWorldRec& world, int nation, TGroupRec& group);
