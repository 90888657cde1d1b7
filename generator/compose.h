#pragma once

#include <cstdint>

#include "context.h"

// The composition of the mission's forces, called in this order once the
// counts are drawn. Every draw is made even where a later rule overrides its
// result: the sequence of draws decides the mission.

// Gives each flight its side, steering the mix toward the air enemy share.
void AssignFlightSides(TGenContext& ctx);

// Places the ground groups with their follow-ups (the count may grow).
void CreateGroundGroups(TGenContext& ctx);

// Places the ships at sea in the zones of their sides' airfields.
void CreateShips(TGenContext& ctx);

// Composes every flight: aircraft, role, size, airfields, route, start delay.
void ComposeFlights(TGenContext& ctx);

// Camp of a flight side: the player's side, the enemy side or third nations.
int32_t CampOf(const TGenContext& ctx, int32_t side);

// The substitutions the player is told about, each as the information box's
// two texts (the box shows them as one message, the second after two blanks).
struct TGenNotice {
    const char* First;
    const char* Second;
};
inline constexpr TGenNotice NoEscortNotice{"There are no friendly missions to escort!",
                                           "You have been assigned a CAP mission."};
inline constexpr TGenNotice NoWildWeaselNotice{
    "There are no friendly missions that need Wild Weasel!",
    "You have been assigned a PinPoint Strike mission."};
inline constexpr TGenNotice NoShipNotice{"There are no enemy ships to attack!",
                                         "You have been assigned a PinPoint Strike mission."};

bool IsAttackRole(int32_t role);
// AWACS, JSTARS and tankers: fixed roles, alone, at patrol altitude.
bool IsHighValueType(int32_t type);
