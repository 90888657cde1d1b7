#pragma once

#include <string>

// The load/save form's selections that make a later save go to the right slot: set by the
// world dialog for a new world and by the wizard for a generated mission.
struct TImportPreset {
    int MissionType = 0; // 0 Training, 1 Multiplayer
    int MissionGroup = 0;
    int AvailMissions = 0;
    std::string MissionName;
    bool CanConfirm = true;
};
