/*
 * Measures a leg between two map positions: its length in miles and its course in whole degrees
 * clockwise from map north.
 */
#include "legfigures.h"

#include <cmath>

#include "geometry.h"

TLegFigures MeasureLeg(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const double dx = static_cast<double>(x2) - x1;
    const double north = static_cast<double>(y1) - y2; // y grows southward
    TLegFigures legs;
    legs.Miles = std::hypot(dx, north) / UnitsPerPixel * MilesPerPixel;
    if (dx == 0 && north == 0) return legs;
    const double degrees = std::atan2(dx, north) * 180.0 / 3.14159265358979323846;
    const int course = static_cast<int>(std::lround(degrees));
    // Folds the rounded angle into 0 to 359: a leg due west gives -90, which becomes 270.
    legs.Course = ((course % 360) + 360) % 360;
    return legs;
}
