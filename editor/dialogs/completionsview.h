#pragma once

#include <string>
#include <vector>

#include "document/document.h"

// Every completion condition set anywhere in the mission, one line each: the player's
// landing, then the plane missions' flights, aircraft and waypoints, then the ground
// missions' groups and units. Conditions on the player's side must survive (or pass); the
// others must be killed.
std::vector<std::string> CompletionLines(const Document& document);
