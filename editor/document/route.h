#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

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

// Opens slot `position` by moving the later entries up one slot; the last slot's content
// is lost (it is unused whenever count is below the capacity).
template <typename W, int N> void OpenSlot(W (&slots)[N], int position) {
    for (int i = N - 2; i >= position; --i) slots[i + 1] = slots[i];
}

// Closes slot `position` by moving the later entries down one slot; the last slot keeps its
// content, which lies beyond the count once the caller lowers it.
template <typename W, int N> void CloseSlot(W (&slots)[N], int position) {
    for (int i = position; i < N - 1; ++i) slots[i] = slots[i + 1];
}

// The number of slots in use, kept within the array whatever the record holds.
template <int N> int UsedSlots(int32_t count) {
    return count < 0 ? 0 : (count > N ? N : static_cast<int>(count));
}
