#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/pmission.h"
#include "document/projection.h"

// What a mission maker reads off one straight leg: its length, its course and how long the
// game takes to fly it. The game times its flights by its own scale (3 miles a map pixel), so
// the length is measured on that scale too; nautical miles are the same length in another unit.
// The ruler, the waypoint dialog, the mission card and the command line all measure with
// MeasureLeg, so they always agree.
struct TLegFigures {
    double Nm = 0;      // the game's miles in nautical miles
    double Miles = 0;   // the game's miles: 3 per map pixel, as its flight timing counts them
    int Course = 0;     // from map north, clockwise, whole degrees 0..359 (0 for no length)
    double Seconds = 0; // flying time at the leg's speed, as the game times it
};

// A leg between two map points (map units) flown at speed mph (not positive: 400 mph).
TLegFigures MeasureLeg(TMapPos from, TMapPos to, int32_t speed);

// One row of a flight's leg table: the waypoint, its real location (for orientation), and the
// leg that starts at it (Last: the final waypoint, which starts no leg).
struct TRouteLeg {
    int Waypoint = 0;
    TLatLon Position;
    TLegFigures Leg;
    bool Last = false;
};

// The leg table of a flight, one row per waypoint, with the route's totals.
struct TRouteTable {
    std::vector<TRouteLeg> Rows;
    double TotalNm = 0;
    double TotalMiles = 0;
    double TotalSeconds = 0; // from the first waypoint to the last
};
TRouteTable MeasureRoute(const TFlightRec& flight);

// "045°" (UTF-8).
std::string FormatCourse(int course);
// "1:05:30": hours, minutes and seconds of a duration, rounded down to whole seconds.
std::string FormatDuration(double seconds);
// "260.7 nm / 300 mi": one length in nautical and in statute miles.
std::string FormatLegLength(const TLegFigures& leg);
