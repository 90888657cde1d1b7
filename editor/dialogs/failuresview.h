#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/world.h"

// The Damage list: one line per failure that is switched on, in FAILURE order.
struct TFailuresView {
    std::vector<std::string> Lines;
    std::vector<int> Failures; // the FAILURE position of each line
};
TFailuresView FailuresView(const TWorldRec& world);

// The time text of a failure: start time plus delay; midnight shows as 00:00:00 rather than
// the files' empty text, so every line keeps its columns.
std::string FailureTimeText(const TWorldRec& world, int failure);

// One line: the time text, the percent right-aligned in 4, "% " and the failure's name.
std::string FailureLine(const TWorldRec& world, int failure);

// FailPct: the failure's chance in percent, kept within 0 to 100; at 0 the failure is off and
// its time goes back to the start.
void SetFailurePercent(TWorldRec& world, int failure, int32_t percent);
// UpDown1: the failure's delay a minute later or earlier, never before the start; only for a
// failure that is on.
void StepFailureDelay(TWorldRec& world, int failure, bool later);
// FailTime typed: the failure at that clock, never before the start; only for a failure that
// is on.
void SetFailureTime(TWorldRec& world, int failure, int32_t clock);
