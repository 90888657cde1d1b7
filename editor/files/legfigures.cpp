/*
 * Measures straight legs and whole flight routes on the game's map scale and formats the results
 * for display. MeasureRoute calls MeasureLeg for each pair of consecutive waypoints, and the
 * Format functions turn its figures into text.
 */
#include "legfigures.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "document/geometry.h"
#include "document/route.h"
#include "files/flighttiming.h"

namespace {

// Degrees clockwise from map north (document y grows southward), rounded to whole degrees.
int MapCourse(double dx, double dy) {
    // atan2(dx, -dy) puts north at 0 and east at 90: dx 1, dy 0 gives 90, and dx 0, dy 1 (south)
    // gives 180. A result of -90 becomes 270 through the modulo steps below.
    const double degrees = std::atan2(dx, -dy) * 180 / std::numbers::pi;
    return static_cast<int>((std::lround(degrees) % 360 + 360) % 360);
}

} // namespace

TLegFigures MeasureLeg(TMapPos from, TMapPos to, int32_t speed) {
    TLegFigures leg;
    const double dx = to.X - from.X, dy = to.Y - from.Y;
    const double units = std::hypot(dx, dy);
    leg.Miles = units / UnitsPerPixel * MilesPerPixel;
    leg.Nm = NmOfMiles(leg.Miles);
    // A zero-length leg has no direction, so its course is 0.
    leg.Course = units > 0 ? MapCourse(dx, dy) : 0;
    // The same single-precision sum as the save's timing, so the figures match the Etas.
    leg.Seconds = LegArrival(static_cast<float>(units), speed, 0);
    return leg;
}

TRouteTable MeasureRoute(const TFlightRec& flight) {
    TRouteTable table;
    // The final waypoint's row has no leg, so the totals cover only the legs from the first
    // waypoint to the last.
    const int count = UsedSlots<MaxWaypoints>(flight.WaypointCount);
    for (int w = 0; w < count; ++w) {
        const TFlightWaypoint& at = flight.Waypoints[w];
        TRouteLeg row;
        row.Waypoint = w;
        row.Position = LatLonOfMap({double(at.X), double(at.Y)});
        row.Last = w + 1 == count;
        if (!row.Last) {
            const TFlightWaypoint& next = flight.Waypoints[w + 1];
            row.Leg = MeasureLeg({double(at.X), double(at.Y)}, {double(next.X), double(next.Y)},
                                 at.Speed);
            table.TotalMiles += row.Leg.Miles;
            table.TotalSeconds += row.Leg.Seconds;
        }
        table.Rows.push_back(row);
    }
    table.TotalNm = NmOfMiles(table.TotalMiles);
    return table;
}

std::string FormatCourse(int course) {
    char text[32];
    // Negative courses wrap as well: -90 gives "270".
    std::snprintf(text, sizeof text, "%03d\xC2\xB0", ((course % 360) + 360) % 360);
    return text;
}

std::string FormatDuration(double seconds) {
    // 3930.9 seconds gives "1:05:30"; zero or a negative value gives "0:00:00".
    const long s = seconds > 0 ? static_cast<long>(seconds) : 0;
    char text[80];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::string FormatLegLength(const TLegFigures& leg) {
    char text[720];
    std::snprintf(text, sizeof text, "%.1f nm / %.0f mi", leg.Nm, leg.Miles);
    return text;
}
