/*
 * Times flights and finds where flights and ground groups stand on the map at a given clock.
 * ComputeFlightEtas walks a route leg by leg, writing each waypoint's Eta back and giving its
 * clock in seconds after midnight. FlightArrivals runs it on a copy, and FlightPlaceAt,
 * MissionClockSpan and ShiftFlightArrival all read flight times through it, so each of them gets
 * the same seconds. Ground groups move only by the Time of their waypoints, at an even pace along
 * the path between timed ones. ShiftFlightArrival finds a take-off delay by rerunning the whole
 * timing for trial delays.
 */
#include "missionclock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry.h"
#include "route.h"
#include "vocabulary.h"

namespace {
// Midnight shows as a time too; hours run on past 23 as the files' clocks do.
std::string Hms(int32_t seconds) {
    char text[32];
    // Negative clocks show as 00:00:00, and hours are not wrapped: 90061 seconds gives "25:01:01".
    const int32_t s = std::max<int32_t>(seconds, 0);
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return text;
}

TClockPlace At(double x, double y, int leg, TClockPhase phase) {
    return {x, y, leg, phase};
}

// Straight-line interpolation between the two waypoints: fraction 0.25 from (0, 0) to (100, 40)
// gives (25, 10).
template <typename W> TClockPlace OnLeg(const W& a, const W& b, int leg, double fraction) {
    return At(a.X + (double(b.X) - a.X) * fraction, a.Y + (double(b.Y) - a.Y) * fraction, leg,
              TClockPhase::Moving);
}

double GroupLegLength(const TGroupWaypoint& a, const TGroupWaypoint& b) {
    return std::hypot(double(b.X) - a.X, double(b.Y) - a.Y);
}
} // namespace

int32_t TruncateClock(double t) {
    // The negated test also catches NaN, which fails every comparison; the inner test then tells
    // NaN (to 0) from values at or below -2e9, including minus infinity. In range, the cast
    // truncates toward zero: 59.9 gives 59, -0.5 gives 0.
    if (!(t > -2e9)) return t != t ? 0 : -2000000000;
    if (t > 2e9) return 2000000000;
    return static_cast<int32_t>(t);
}

float LegDistance(const TFlightWaypoint& a, const TFlightWaypoint& b) {
    return Distance(a.X, a.Y, b.X, b.Y, TooFar);
}

float LegArrival(float distance, int32_t speed, int32_t startEta) {
    const float mph = static_cast<float>(speed > 0 ? speed : DefaultLegSpeed);
    // Map units to miles (divide by 2048, times 3), then hours at that speed to seconds. A
    // distance of 204800 at 300 mph is 100 times 3 = 300 miles, one hour, so 3600 plus startEta.
    return distance / 2048.0f * 3.0f / mph * 3600.0f + static_cast<float>(startEta);
}

void ComputeFlightEtas(TFlightRec& flight, int32_t worldTime, int32_t clocks[MaxWaypoints]) {
    const int count = UsedSlots<MaxWaypoints>(flight.WaypointCount);
    // With no used slots the flight and clocks are left untouched.
    if (count <= 0) return;
    TFlightWaypoint* w = flight.Waypoints;
    // Only a take-off keeps its Eta as a start delay; any other first action is set to start with
    // the world, in the flight itself.
    if (w[0].Action != PwTakeoff) w[0].Eta = 0;
    clocks[0] = TruncateClock(static_cast<double>(worldTime) + w[0].Eta);
    for (int k = 1; k < count; ++k) {
        // Each leg starts from the previous waypoint's stored Eta, already truncated, and flies at
        // that waypoint's speed. A leg ending at 3600.7 stores 3600, and the next leg counts on
        // from 3600.
        const float t = LegArrival(LegDistance(w[k - 1], w[k]), w[k - 1].Speed, w[k - 1].Eta);
        w[k].Eta = TruncateClock(t);
        // The clock is taken from the untruncated arrival, so it is not simply worldTime plus the
        // stored Eta.
        clocks[k] = ArrivalClock(worldTime, t);
    }
}

int32_t ArrivalClock(int32_t worldTime, float arrival) {
    // Summed in single precision too: in double a leg that ends a hair below
    // a whole second would show one second early.
    const float clock = static_cast<float>(worldTime) + arrival;
    return TruncateClock(clock);
}

std::vector<int32_t> FlightArrivals(const TFlightRec& flight, int32_t worldTime) {
    // Timing runs on a copy, since ComputeFlightEtas rewrites Etas; the result has one clock per
    // used slot.
    TFlightRec timed = flight;
    int32_t clocks[MaxWaypoints] = {};
    ComputeFlightEtas(timed, worldTime, clocks);
    return {clocks, clocks + UsedSlots<MaxWaypoints>(flight.WaypointCount)};
}

TClockPlace FlightPlaceAt(const TFlightRec& flight, int32_t worldTime, double clock) {
    const std::vector<int32_t> clocks = FlightArrivals(flight, worldTime);
    const int count = static_cast<int>(clocks.size());
    // A flight without waypoints is at the default place: (0, 0), leg 0, Waiting.
    if (count == 0) return {};
    const TFlightWaypoint* w = flight.Waypoints;
    if (clock < clocks[0]) return At(w[0].X, w[0].Y, 0, TClockPhase::Waiting);
    const int last = count - 1;
    if (clock >= clocks[static_cast<size_t>(last)])
        return At(w[last].X, w[last].Y, last, TClockPhase::Arrived);
    // clocks never fall along a route, so the leg under way is the last one begun.
    const auto next = std::upper_bound(clocks.begin(), clocks.end(), clock);
    // upper_bound gives the first clock above the given one. Since clocks[0] is at most the clock
    // and the last clock is above it, k lies in 0 to last - 1, and to exceeds from, so the
    // division is never by zero. Clocks {100, 200, 300} at clock 250 give k = 1 and fraction 0.5.
    const int k = static_cast<int>(next - clocks.begin()) - 1;
    const double from = clocks[static_cast<size_t>(k)];
    const double to = *next;
    return OnLeg(w[k], w[k + 1], k, (clock - from) / (to - from));
}

TClockPlace GroupPlaceAt(const TGroupRec& group, double clock) {
    const int count = UsedSlots<MaxGroupWaypoints>(group.WaypointCount);
    if (count == 0) return {};
    const TGroupWaypoint* w = group.Waypoints;
    struct TKey {
        int Waypoint;
        double Time;
    };
    std::vector<TKey> keys;
    for (int i = 0; i < count; ++i) {
        // Untimed waypoints are passed over; keys keep the route order of the timed ones.
        if (w[i].Time == NotSet) continue;
        // A time before an earlier one cannot send the group back: it is due there at once.
        const double time =
            keys.empty() ? w[i].Time : std::max<double>(keys.back().Time, w[i].Time);
        // Times are clamped to the running maximum: times 100, 50, 300 give keys 100, 100, 300.
        keys.push_back({i, time});
    }
    // With no timed waypoint the group waits at waypoint 0.
    if (keys.empty()) return At(w[0].X, w[0].Y, 0, TClockPhase::Waiting);
    const TKey& first = keys.front();
    if (clock < first.Time)
        return At(w[first.Waypoint].X, w[first.Waypoint].Y, first.Waypoint, TClockPhase::Waiting);
    const TKey& lastKey = keys.back();
    if (clock >= lastKey.Time)
        return At(w[lastKey.Waypoint].X, w[lastKey.Waypoint].Y, lastKey.Waypoint,
                  TClockPhase::Arrived);
    size_t k = 0;
    while (keys[k + 1].Time <= clock) ++k;
    const TKey& a = keys[k];
    const TKey& b = keys[k + 1];
    // Along the waypoints between the two times, at one pace.
    double length = 0;
    for (int i = a.Waypoint; i < b.Waypoint; ++i) length += GroupLegLength(w[i], w[i + 1]);
    // Distance covered grows with the share of time elapsed. From time 100 to 300 over legs of 30
    // and 70 units, clock 200 covers 50: past the first leg, 20 into the second, fraction 20/70.
    double covered = length * (clock - a.Time) / (b.Time - a.Time);
    for (int i = a.Waypoint; i < b.Waypoint; ++i) {
        const double leg = GroupLegLength(w[i], w[i + 1]);
        // The last leg before b takes whatever remains, capped at its end, so rounding cannot run
        // past b; a leg of zero length gives fraction 1.
        if (covered < leg || i + 1 == b.Waypoint)
            return OnLeg(w[i], w[i + 1], i, leg > 0 ? std::min(covered / leg, 1.0) : 1.0);
        covered -= leg;
    }
    return At(w[b.Waypoint].X, w[b.Waypoint].Y, b.Waypoint, TClockPhase::Moving);
}

TClockSpan MissionClockSpan(const Document& document) {
    // Without a current world row the world's start counts as 0.
    const int32_t worldTime = document.World.Current ? document.World.Current->Time : 0;
    bool any = false;
    TClockSpan span{worldTime, worldTime};
    auto widen = [&](int32_t start, int32_t end) {
        // The first widen replaces both ends, so the world time survives only when nothing is
        // timed. A world at 36000 with one flight from 36600 to 40000 gives 36600 to 40000.
        span.Start = any ? std::min(span.Start, start) : start;
        span.End = any ? std::max(span.End, end) : end;
        any = true;
    };
    for (int m = 0; m < document.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *document.PMission.Table.Row(m);
        for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f) {
            const std::vector<int32_t> clocks = FlightArrivals(mission.Flights[f], worldTime);
            if (!clocks.empty()) widen(clocks.front(), clocks.back());
        }
    }
    for (int m = 0; m < document.GMission.Table.Count(); ++m) {
        const TGMissionRec& mission = *document.GMission.Table.Row(m);
        for (int g = 0; g < UsedSlots<MaxGroups>(mission.GroupCount); ++g) {
            const TGroupRec& group = mission.Groups[g];
            for (int i = 0; i < UsedSlots<MaxGroupWaypoints>(group.WaypointCount); ++i)
                if (group.Waypoints[i].Time != NotSet)
                    widen(group.Waypoints[i].Time, group.Waypoints[i].Time);
        }
    }
    return span;
}

int TargetWaypoint(const TFlightRec& flight) {
    // The first waypoint in route order whose PWAYPOINT key starts with one of these prefixes is
    // the target.
    static constexpr std::string_view Prefixes[] = {"GRND_STRIKE", "MOBILE_STRIKE", "HELI_CAP",
                                                    "TARGETCAP",   "INTERCEPT",     "SUPPLY_DROP"};
    for (int i = 0; i < UsedSlots<MaxWaypoints>(flight.WaypointCount); ++i) {
        const std::string_view key = KeyOf(PWAYPOINT, flight.Waypoints[i].Action);
        for (const std::string_view prefix : Prefixes)
            if (key.substr(0, prefix.size()) == prefix) return i;
    }
    return -1;
}

TArrivalShift ShiftFlightArrival(const TFlightRec& flight, int32_t worldTime, int waypoint,
                                 int32_t clock, const std::string& name) {
    TArrivalShift shift;
    const int count = UsedSlots<MaxWaypoints>(flight.WaypointCount);
    if (waypoint < 0 || waypoint >= count) {
        // The message numbers waypoints from 1, as users see them.
        shift.Message = name + " has no waypoint " + std::to_string(waypoint + 1) + ".";
        return shift;
    }
    const bool takeoff = flight.Waypoints[0].Action == PwTakeoff;
    // The take-off delay is what moves a start: never negative, at most the files' longest,
    // and the start stays within the day.
    constexpr int32_t LastSecond = 24 * 3600 - 1;
    // Above zero only when the world starts before midnight, so the flight cannot start earlier in
    // the day.
    const int32_t lowDelay = std::max<int32_t>(0, -worldTime);
    // An air start has no delay to change. A take-off may wait up to the longest delay, but no
    // later than 23:59:59: a world start of 82800 allows at most 3599.
    const int32_t highDelay =
        takeoff ? std::min<int32_t>(MaxTakeoffDelay, LastSecond - worldTime) : 0;
    auto arrivalWith = [&](int32_t delay) {
        // Each trial reruns the full timing on a copy, because truncation of one leg's Eta carries
        // into the next.
        TFlightRec trial = flight;
        trial.Waypoints[0].Eta = delay;
        int32_t clocks[MaxWaypoints] = {};
        ComputeFlightEtas(trial, worldTime, clocks);
        return clocks[waypoint];
    };
    const std::string where = "waypoint " + std::to_string(waypoint + 1);
    // Short enough for the four lines of the message box, long names included.
    if (highDelay < lowDelay) {
        shift.Message = name + " starts at " + Hms(worldTime) + ", outside the day: no arrival " +
                        "can be set.";
        return shift;
    }
    // The lowest and highest delays give the arrival bounds that the message reports.
    shift.Earliest = arrivalWith(lowDelay);
    shift.Latest = arrivalWith(highDelay);
    if (clock < shift.Earliest || clock > shift.Latest) {
        // For an air start both bounds come from the same delay, so a single arrival time is
        // offered.
        shift.Message = takeoff ? name + " can be at " + where + " from " + Hms(shift.Earliest) +
                                      " to " + Hms(shift.Latest) + " only."
                                : name + " starts in the air at " + Hms(worldTime) +
                                      ", so it can be at " + where + " at " + Hms(shift.Earliest) +
                                      " only.";
        return shift;
    }
    // A second of delay is a second of arrival but for the single precision of the legs, which
    // may round one way or the other: look beside the estimate.
    int32_t delay = std::clamp(lowDelay + (clock - shift.Earliest), lowDelay, highDelay);
    while (delay < highDelay && arrivalWith(delay) < clock) ++delay;
    while (delay > lowDelay && arrivalWith(delay) > clock) --delay;
    shift.Ok = true;
    shift.Delay = delay;
    return shift;
}
