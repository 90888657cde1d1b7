#pragma once

#include <string>

// What the load/save form suggests for a later save: set by the world dialog for a new world
// and by the wizard for a generated mission. The form takes the type, group and name; the slot
// is left to the user, so AvailMissions and CanConfirm choose nothing.
struct TImportPreset {
    int MissionType = 0; // 0 Training, 1 Multiplayer
    int MissionGroup = 0;
    int AvailMissions = 0;
    std::string MissionName;
    bool CanConfirm = true;
};
