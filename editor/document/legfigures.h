#pragma once

#include <cstdint>

// The length and heading of a leg between two map positions, as a printed route card
// gives them.
struct TLegFigures {
    double Miles = 0; // one map pixel counts as 3 miles
    int Course = 0;   // whole degrees clockwise from map north, 0 to 359
};

// Figures of the leg from (x1, y1) to (x2, y2), in map units (y southward).
TLegFigures MeasureLeg(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
