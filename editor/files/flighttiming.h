#pragma once

#include <cstdint>
#include <vector>

#include "document/missionclock.h"
#include "document/pmission.h"

// The leg speed (mph) that makes a flight leaving at startEta reach the end
// of a leg of that distance at clock (seconds after midnight), before any
// limit; the default speed for a leg that takes no time.
double ClockLegSpeed(float distance, int32_t clock, int32_t worldTime, int32_t startEta);

// Clock times are cut to the whole second at both ends of a leg, so a leg
// took up to a second more or less than its clocks show. The speed within
// MinLegSpeed to MaxLegSpeed that such a leg may have flown, nearest to
// ClockLegSpeed's; 0 when even that second leaves none in range.
int32_t SpeedWithinClockSecond(float distance, int32_t clock, int32_t worldTime, int32_t startEta);

// Gives the flight the leg speeds that the editor's files note beside the clock times (one per
// leg, from waypoint 0 on) and the Etas that go with them, when every speed lies in the range
// that the waypoint dialog sets and they give every clock of clocks (one per waypoint, -1 where
// the file gave none) again; else changes nothing and returns false. The times alone hold a
// short leg's speed only to the second.
bool TakeLegSpeeds(TFlightRec& flight, const std::vector<int32_t>& speeds,
                   const std::vector<int32_t>& clocks, int32_t worldTime);

// ClockLegSpeed brought into MinLegSpeed to MaxLegSpeed, in whole mph.
int32_t LegSpeedFromClock(float distance, int32_t clock, int32_t worldTime, int32_t startEta);

// Gives the flight's legs the speeds, each as near LegSpeedFromClock's as
// can be, with which the save writes every clock of clocks again (one per
// waypoint, seconds after midnight, -1 where the file gave none: that leg
// flies at the default speed), and the Etas that go with them; waypoint 0
// keeps its Eta. Changes nothing and returns false when no such speeds lie
// in the clock times' range.
bool FitLegSpeeds(TFlightRec& flight, const std::vector<int32_t>& clocks, int32_t worldTime);

// What the waypoint dialog sets, and so what the clock times of a file give back.
inline constexpr int32_t MinLegSpeed = 100;
inline constexpr int32_t MaxLegSpeed = 1100;
