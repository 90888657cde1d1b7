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
