#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "files/listfiles.h"

// Where the Load form would find a mission given only its base name: the training list's
// slot that names it, else the multiplayer list's, else an unlisted training mission.
struct TListedMission {
    TListType Type = TListType::Training;
    std::string FileField; // what the reader is given, e.g. "SIM1.pdl"
    std::string Title;     // the slot's title, which becomes the world's title
    int Group = -1;        // the slot's group and place in its list; -1 when it is not listed
    int Slot = -1;
};

// gameFolder is the settings' text (it ends with a backslash).
TListedMission FindListedMission(std::string_view gameFolder, const std::string& base);
