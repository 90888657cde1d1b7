/*
 * Finds leg speeds for a flight so that the Etas ComputeFlightEtas writes give back the clock
 * times a file holds. FitLegSpeeds walks the legs in order, keeping for each waypoint the Etas it
 * can have and the leg that reaches each one, with SpeedLanding searching one leg's speeds;
 * TakeLegSpeeds instead checks speeds the file already gives. Both work on a copy and change the
 * flight only when every clock is met.
 */
#include "flighttiming.h"

#include <algorithm>
#include <cstdlib>

#include "document/geometry.h"

namespace {
// The speed in the clock times' range, nearest to the rule's, whose leg from
// startEta the save times to clock with an Eta of eta; 0 when none does.
int32_t SpeedLanding(float distance, int32_t clock, int32_t eta, int32_t worldTime,
                     int32_t startEta) {
    // Seconds the leg should take; with clock 3700, worldTime 0 and startEta 100 this is 3600.
    const double delta = static_cast<double>(clock) - worldTime - startEta;
    // 2048 distance units make 3 miles, so 4096 units are 6 miles.
    const double miles = static_cast<double>(distance) / 2048.0 * 3.0;
    auto lands = [&](int32_t s) {
        const float t = LegArrival(distance, s, startEta);
        return ArrivalClock(worldTime, t) == clock && TruncateClock(t) == eta;
    };
    const int32_t rule = LegSpeedFromClock(distance, clock, worldTime, startEta);
    // The rule's speed is tried first, so when it lands it is returned without a search.
    if (lands(rule)) return rule;
    // A clock before the leg's start, or a leg of no length, can be landed by no speed.
    if (delta < 0 || miles <= 0) return 0;
    // Only speeds whose leg ends within that second can land there.
    const double fastest = delta > 0 ? miles * 3600.0 / delta + 1 : MaxLegSpeed;
    const double slowest = std::max(0.0, miles * 3600.0 / (delta + 1) - 1);
    int32_t best = 0;
    for (int32_t s = std::max<int32_t>(MinLegSpeed, static_cast<int32_t>(slowest));
         s <= MaxLegSpeed && s <= fastest; ++s) {
        // Keeps the landing speed nearest the rule's; on a tie the slower one stays, since the
        // scan runs upward and only a strictly nearer speed replaces it.
        if (lands(s) && (best == 0 || std::abs(s - rule) < std::abs(best - rule))) best = s;
    }
    return best;
}
} // namespace

bool FitLegSpeeds(TFlightRec& flight, const std::vector<int32_t>& clocks, int32_t worldTime) {
    const int count = std::min<int>(std::min(flight.WaypointCount, MaxWaypoints),
                                    static_cast<int>(clocks.size()));
    // Fewer than two waypoints have no leg to fit.
    if (count < 2) return true;
    TFlightWaypoint* w = flight.Waypoints;
    // Most flights read back to their clocks already.
    {
        // A trial copy, so the flight is unchanged when it already reads back right.
        TFlightRec trial = flight;
        int32_t written[MaxWaypoints];
        ComputeFlightEtas(trial, worldTime, written);
        bool same = true;
        for (int k = 1; k < count && same; ++k)
            same =
                clocks[static_cast<size_t>(k)] < 0 || written[k] == clocks[static_cast<size_t>(k)];
        if (same) return true;
    }
    // The save's Eta at a waypoint is its clock less the start, or a second
    // less when the leg ends a hair short of the second; each is a state, and
    // a leg links the states that a speed in range joins.
    struct TState {
        int32_t Eta;
        int Prev;
        int32_t Speed; // of the leg that ends here
    };
    std::vector<std::vector<TState>> states(static_cast<size_t>(count));
    // Waypoint 0 keeps its Eta and is the only root of the paths.
    states[0].push_back({w[0].Eta, -1, 0});
    for (int k = 1; k < count; ++k) {
        const float d = LegDistance(w[k - 1], w[k]);
        std::vector<TState>& here = states[static_cast<size_t>(k)];
        const std::vector<TState>& before = states[static_cast<size_t>(k - 1)];
        // States are kept unique by Eta, the first path to reach one winning, so each waypoint
        // holds few states.
        auto add = [&](int32_t eta, int prev, int32_t speed) {
            for (const TState& s : here)
                if (s.Eta == eta) return;
            here.push_back({eta, prev, speed});
        };
        for (int p = 0; p < static_cast<int>(before.size()); ++p) {
            const int32_t start = before[static_cast<size_t>(p)].Eta;
            const int32_t clock = clocks[static_cast<size_t>(k)];
            if (clock < 0) {
                // With no clock the leg flies at the default speed and its Eta follows from that.
                add(TruncateClock(LegArrival(d, DefaultLegSpeed, start)), p, DefaultLegSpeed);
                continue;
            }
            for (const int32_t eta : {clock - worldTime, clock - worldTime - 1}) {
                if (const int32_t speed = SpeedLanding(d, clock, eta, worldTime, start))
                    add(eta, p, speed);
            }
        }
        // Returning here leaves the flight untouched, since waypoints are written only after every
        // leg has a state.
        if (here.empty()) return false;
    }
    // Any state at the last waypoint ends a whole path, so the walk back starts from the first; a
    // leg's speed belongs to the waypoint it leaves.
    for (int k = count - 1, at = 0; k > 0; --k) {
        const TState& s = states[static_cast<size_t>(k)][static_cast<size_t>(at)];
        w[k].Eta = s.Eta;
        w[k - 1].Speed = s.Speed;
        at = s.Prev;
    }
    return true;
}

double ClockLegSpeed(float distance, int32_t clock, int32_t worldTime, int32_t startEta) {
    const double delta = static_cast<double>(clock) - worldTime - startEta;
    const double hours = delta / 3600.0;
    const double miles = static_cast<double>(distance) / 2048.0 * 3.0;
    // The floor keeps a leg of no time from dividing by zero.
    return hours > 0.0000001 ? miles / hours : DefaultLegSpeed;
}

int32_t SpeedWithinClockSecond(float distance, int32_t clock, int32_t worldTime, int32_t startEta) {
    const double delta = static_cast<double>(clock) - worldTime - startEta;
    const double miles = static_cast<double>(distance) / 2048.0 * 3.0;
    if (miles <= 0 || delta + 1 <= 0) return 0;
    // The leg took more than delta - 1 and less than delta + 1 seconds.
    const double slowest = miles * 3600.0 / (delta + 1);
    // With delta up to one second there is no upper limit on the speed.
    const double fastest = delta > 1 ? miles * 3600.0 / (delta - 1) : 1e18;
    if (slowest > MaxLegSpeed || fastest < MinLegSpeed) return 0;
    const double speed = delta > 0 ? miles * 3600.0 / delta : slowest;
    return static_cast<int32_t>(std::clamp<double>(speed, MinLegSpeed, MaxLegSpeed));
}

int32_t LegSpeedFromClock(float distance, int32_t clock, int32_t worldTime, int32_t startEta) {
    const double speed = ClockLegSpeed(distance, clock, worldTime, startEta);
    return static_cast<int32_t>(std::clamp<double>(speed, MinLegSpeed, MaxLegSpeed));
}

bool TakeLegSpeeds(TFlightRec& flight, const std::vector<int32_t>& speeds,
                   const std::vector<int32_t>& clocks, int32_t worldTime) {
    const int count = std::min<int>(std::min(flight.WaypointCount, MaxWaypoints),
                                    static_cast<int>(clocks.size()));
    // Exactly one speed per leg is required.
    if (count < 2 || speeds.size() != static_cast<size_t>(count - 1)) return false;
    TFlightRec trial = flight;
    for (int k = 0; k + 1 < count; ++k) {
        const int32_t speed = speeds[static_cast<size_t>(k)];
        if (speed < MinLegSpeed || speed > MaxLegSpeed) return false;
        trial.Waypoints[k].Speed = speed;
    }
    int32_t written[MaxWaypoints];
    ComputeFlightEtas(trial, worldTime, written);
    for (int k = 1; k < count; ++k) {
        const int32_t clock = clocks[static_cast<size_t>(k)];
        if (clock >= 0 && written[k] != clock) return false;
    }
    flight = trial;
    return true;
}
