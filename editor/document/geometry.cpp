#include "geometry.h"

#include <cmath>

float Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float limit) {
    // Differences in double: two extreme int32 values would overflow an int32 subtraction.
    const double dx = std::fabs(double(x1) - double(x2));
    const double dy = std::fabs(double(y1) - double(y2));
    if (dx >= limit || dy >= limit) return TooFar;
    const float fx = float(dx);
    const float fy = float(dy);
    return std::sqrt(fx * fx + fy * fy);
}
