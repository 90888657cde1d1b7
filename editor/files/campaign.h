#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "listfiles.h"

// The campaign data built into the editor: the slots every campaign player has, and the world
// lines that stand in for a .PDL when a campaign mission is loaded.

inline constexpr int CampaignMissionCount = 10;

// The slots as list lines: MISS <slot> <title> <file base> <file base> -1 USE_BITMAP <b>.
std::vector<std::string> CampaignListLines();

// The same slots parsed; WorldFile and Base both hold the file base ("orv1").
std::vector<TListSlot> CampaignSlots();

// The world lines of campaign world "ORV1" to "ORV10" (any case); empty for another name.
std::vector<std::string> CampaignWorldLines(std::string_view name);
