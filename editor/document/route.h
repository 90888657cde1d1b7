#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "geometry.h"

// Route and slot editing shared by plane and ground missions; both waypoint kinds carry X
// and Y.

// Truncates toward zero, keeping results that cannot be an int32 inside its range.
inline int32_t TruncateToMapUnit(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (v <= lo) return std::numeric_limits<int32_t>::min();
    if (v >= hi) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

// Moves one waypoint to (x, y), or the whole route by the offset that brings that waypoint
// there, each coordinate truncated after the addition.
template <typename W>
void MoveRoute(W* waypoints, int count, bool wholeRoute, double x, double y, int waypoint) {
    if (waypoint < 0 || waypoint >= count) return;
    if (!wholeRoute) {
        waypoints[waypoint].X = TruncateToMapUnit(x);
        waypoints[waypoint].Y = TruncateToMapUnit(y);
        return;
    }
    const double dx = x - waypoints[waypoint].X;
    const double dy = y - waypoints[waypoint].Y;
    for (int i = 0; i < count; ++i) {
        waypoints[i].X = TruncateToMapUnit(waypoints[i].X + dx);
        waypoints[i].Y = TruncateToMapUnit(waypoints[i].Y + dy);
    }
}

struct TMapPointF {
    double X = 0; // map units
    double Y = 0;
};

// Where a dragged waypoint may go: onto the map (the view may show background beside it), and
// for a whole route only so far that every waypoint of it stays on the map.
template <typename W>
TMapPointF RouteDragPoint(const W* waypoints, int count, int index, bool wholeRoute, double x,
                          double y) {
    x = std::clamp(x, 0.0, double(MapUnits));
    y = std::clamp(y, 0.0, double(MapUnits));
    if (!wholeRoute || index < 0 || index >= count) return {x, y};
    double minX = MapUnits, maxX = 0, minY = MapUnits, maxY = 0;
    for (int i = 0; i < count; ++i) {
        minX = std::min<double>(minX, waypoints[i].X);
        maxX = std::max<double>(maxX, waypoints[i].X);
        minY = std::min<double>(minY, waypoints[i].Y);
        maxY = std::max<double>(maxY, waypoints[i].Y);
    }
    const double dx =
        std::clamp(x - waypoints[index].X, std::min(0.0, -minX), std::max(0.0, MapUnits - maxX));
    const double dy =
        std::clamp(y - waypoints[index].Y, std::min(0.0, -minY), std::max(0.0, MapUnits - maxY));
    return {waypoints[index].X + dx, waypoints[index].Y + dy};
}

// Opens slot `position` by moving the later entries up one slot; the last slot's content
// is lost (it is unused whenever count is below the capacity).
template <typename W, int N> void OpenSlot(W (&entries)[N], int position) {
    for (int i = N - 2; i >= position; --i) entries[i + 1] = entries[i];
}

// Closes slot `position` by moving the later entries down one slot; the last slot keeps its
// content, which lies beyond the count once the caller lowers it.
template <typename W, int N> void CloseSlot(W (&entries)[N], int position) {
    for (int i = position; i < N - 1; ++i) entries[i] = entries[i + 1];
}

// The number of slots in use, kept within the array whatever the record holds.
template <int N> int UsedSlots(int32_t count) {
    return count < 0 ? 0 : (count > N ? N : static_cast<int>(count));
}
