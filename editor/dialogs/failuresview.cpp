/*
 * Formats and edits the failures held in a TWorldRec, with no widgets involved. A failure counts
 * as on while its Percent is above 0, and its Delay is counted from the world's Time. FailuresView
 * lists only failures that are on, pairing each line with its failure number for the dialog. The
 * setters ignore numbers outside 0 to FailureCount - 1, and time changes ignore failures that are
 * off.
 */
#include "dialogs/failuresview.h"

#include <cstdio>

#include "dialogs/typedvalue.h"
#include "document/vocabulary.h"
#include "files/clock.h"

namespace {

bool IsFailure(int failure) {
    return failure >= 0 && failure < FailureCount;
}

// Only a failure that is on has a time the files can hold.
bool IsOn(const TWorldRec& world, int failure) {
    return IsFailure(failure) && world.Failures[failure].Percent > 0;
}

} // namespace

std::string FailureTimeText(const TWorldRec& world, int failure) {
    if (!IsFailure(failure)) return {};
    // The clock shown is the world's start time plus the failure's delay, so the same delay shows
    // a later time when the mission starts later.
    const int32_t at = world.Time + world.Failures[failure].Delay;
    return at == 0 ? std::string("00:00:00") : FormatClock(at);
}

std::string FailureLine(const TWorldRec& world, int failure) {
    if (!IsFailure(failure)) return {};
    char percent[16];
    // The percent is right-aligned in four characters: 25 becomes "  25", keeping the names
    // aligned in the fixed-width list.
    std::snprintf(percent, sizeof percent, "%4d",
                  static_cast<int>(world.Failures[failure].Percent));
    return FailureTimeText(world, failure) + percent + "% " + NameOf(FAILURE, failure);
}

TFailuresView FailuresView(const TWorldRec& world) {
    TFailuresView view;
    for (int f = 0; f < FailureCount; ++f) {
        if (world.Failures[f].Percent <= 0) continue;
        view.Lines.push_back(FailureLine(world, f));
        view.Failures.push_back(f);
    }
    return view;
}

void SetFailurePercent(TWorldRec& world, int failure, int32_t percent) {
    if (!IsFailure(failure)) return;
    TFailureRec& f = world.Failures[failure];
    // Out-of-range values are clamped: 150 is stored as 100 and -5 as 0.
    f.Percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
    // The files hold only failures that are on: one switched off loses its time.
    if (f.Percent == 0) f.Delay = 0;
}

void SetFailureTime(TWorldRec& world, int failure, int32_t clock) {
    // The clock typed is turned back into a delay from the world's Time before it is stored.
    if (IsOn(world, failure)) world.Failures[failure].Delay = DelayToClock(world.Time, clock);
}

void StepFailureDelay(TWorldRec& world, int failure, bool later) {
    if (!IsOn(world, failure)) return;
    int32_t& delay = world.Failures[failure].Delay;
    // Each step moves the failure by one minute. Stepping earlier from a delay of 30 gives -30,
    // which is then raised to 0; there is no upper limit.
    delay = later ? delay + 60 : delay - 60;
    if (delay < 0) delay = 0;
}
