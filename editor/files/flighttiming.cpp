#include "flighttiming.h"

#include "document/geometry.h"

namespace {
// Truncation toward zero that cannot overflow for any leg the files can hold.
int32_t TruncateSeconds(double t) {
    if (!(t > -2e9)) return t != t ? 0 : -2000000000;
    if (t > 2e9) return 2000000000;
    return static_cast<int32_t>(t);
}
} // namespace

float LegDistance(const TFlightWaypoint& a, const TFlightWaypoint& b) {
    return Distance(a.X, a.Y, b.X, b.Y, TooFar);
}

float LegArrival(float distance, int32_t speed, int32_t startEta) {
    const float mph = static_cast<float>(speed > 0 ? speed : DefaultLegSpeed);
    return distance / 2048.0f * 3.0f / mph * 3600.0f + static_cast<float>(startEta);
}

void ComputeFlightEtas(TFlightRec& flight, int32_t worldTime, int32_t clocks[MaxWaypoints]) {
    const int count = flight.WaypointCount < MaxWaypoints ? flight.WaypointCount : MaxWaypoints;
    if (count <= 0) return;
    TFlightWaypoint* w = flight.Waypoints;
    if (w[0].Action != PwTakeoff) w[0].Eta = 0;
    clocks[0] = TruncateSeconds(static_cast<double>(worldTime) + w[0].Eta);
    for (int k = 1; k < count; ++k) {
        const float t = LegArrival(LegDistance(w[k - 1], w[k]), w[k - 1].Speed, w[k - 1].Eta);
        w[k].Eta = TruncateSeconds(t);
        // The clock is summed in single precision too: in double a leg that
        // ends a hair below a whole second would show one second early.
        const float clock = static_cast<float>(worldTime) + t;
        clocks[k] = TruncateSeconds(clock);
    }
}

int32_t LegSpeedFromClock(float distance, int32_t clock, int32_t worldTime, int32_t startEta) {
    const double delta = static_cast<double>(clock) - worldTime - startEta;
    const double hours = delta / 3600.0;
    const double miles = static_cast<double>(distance) / 2048.0 * 3.0;
    double speed = hours > 0.0000001 ? miles / hours : DefaultLegSpeed;
    if (speed < 180) speed = 180;
    if (speed > 800) speed = 800;
    return static_cast<int32_t>(speed);
}
