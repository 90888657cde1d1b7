#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "context.h"

// The mission's file set, built in memory (every output draw included) before
// any file is touched.
struct TGenFileSet {
    std::vector<std::string> Pdl, Udl, Mdl, Txt, Kdl; // Kdl only in co-op
};

// Flights written together: the first one's role names the group.
struct TGenMissionGroup {
    int32_t Role = 0;
    std::vector<int32_t> Flights;
};

enum : int32_t { HostFriendly = 0, HostEnemy = 1, HostMixed = 2 };
// Ethiopia, Djibouti and Yemen, from the allegiances of their airfields.
std::array<int32_t, 3> DecideHostCountries(const TGenParams& params);

// The flight the player sits in: his own, or his side's AWACS flight.
int32_t SeatFlight(const TGenContext& ctx);

// Flights grouped by their links, the player's group first.
std::vector<TGenMissionGroup> FormMissionGroups(const TGenContext& ctx);

// HH:MM:SS with hours not wrapped at 24.
std::string FormatGenClock(int32_t seconds);

// Flight time of a leg between two slots, from their map pixels only.
int32_t LegSeconds(const TGenSlot& from, const TGenSlot& to);

TGenFileSet ComposeFiles(TGenContext& ctx);

// Writes every file of the set to a temporary beside it, then renames them
// all into place, so the folder holds the new set or the previous one, never
// a mix. Throws TGenFailure naming the file that failed, with the previous
// set restored and no temporary left.
void WriteFileSet(const TGenContext& ctx, const TGenFileSet& files);

// folder + name + extension, as the files are named.
std::string OutputPath(const TGenContext& ctx, const char* extension);
