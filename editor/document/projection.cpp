/*
 * Converts between real longitude and latitude and map units. A fixed linear fit turns degrees
 * into catalogue pixels, and a thin-plate spline over the fit's errors at the anchor airfields
 * corrects that result so each anchor lands on its own pixel. The spline is solved once, on first
 * use, and every later call reuses it. MapOfLatLon runs the spline forward and turns its north-up
 * pixels into map units. LatLonOfMap inverts it by Newton's method. The rest formats positions and
 * measures the real globe with spherical formulas.
 */
#include "projection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "geometry.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
// Nautical miles, so GreatCircleNm's result comes out in nautical miles.
constexpr double EarthRadiusNm = 3440.065; // mean radius

// The plain least-squares fit, before the bend: catalogue pixel = scale * degrees - offset.
constexpr double LonScale = 20.83, LonOffset = 614.2;
constexpr double LatScale = 20.86, LatOffset = 183.6;

// Catalogue pixels of the plain fit.
std::array<double, 2> Linear(double lon, double lat) {
    return {LonScale * lon - LonOffset, LatScale * lat - LatOffset};
}

// The thin-plate basis r² ln r, written on the squared distance as 0.5·r2·ln(r2). It returns 0 at
// r2 = 0, which is the basis's limit there, so the log of zero is never taken.
double Kernel(double r2) {
    return r2 > 0 ? 0.5 * r2 * std::log(r2) : 0;
}

// Solves a * x = b by Gaussian elimination with partial pivoting (a is n x n, row-major).
std::vector<double> Solve(std::vector<double> a, std::vector<double> b) {
    const size_t n = b.size();
    for (size_t c = 0; c < n; ++c) {
        // Partial pivoting: the row with the largest magnitude in column c is swapped up, which
        // keeps the multipliers at most 1 in size.
        size_t p = c;
        for (size_t r = c + 1; r < n; ++r)
            if (std::abs(a[r * n + c]) > std::abs(a[p * n + c])) p = r;
        if (p != c) {
            for (size_t k = 0; k < n; ++k) std::swap(a[c * n + k], a[p * n + k]);
            std::swap(b[c], b[p]);
        }
        for (size_t r = c + 1; r < n; ++r) {
            const double f = a[r * n + c] / a[c * n + c];
            if (f == 0) continue;
            for (size_t k = c; k < n; ++k) a[r * n + k] -= f * a[c * n + k];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(n, 0.0);
    // Back substitution from the last row up; the `r-- > 0` form lets the unsigned index stop
    // after row 0.
    for (size_t r = n; r-- > 0;) {
        double s = b[r];
        for (size_t k = r + 1; k < n; ++k) s -= a[r * n + k] * x[k];
        x[r] = s / a[r * n + r];
    }
    return x;
}

// The spline over the residuals of the linear fit at the anchors, exact at each of them.
struct TSpline {
    std::array<std::array<double, 2>, ProjectionAnchorCount> Source{};
    std::vector<double> Wx, Wy; // one weight per anchor, then the affine part

    TSpline() {
        constexpr size_t n = ProjectionAnchorCount;
        // There are n kernel weights plus three affine terms (1, u, v). The three extra rows force
        // the weights to sum to zero and to cancel against u and v, so all the linear trend sits
        // in the explicit affine part.
        constexpr size_t m = n + 3;
        for (size_t i = 0; i < n; ++i)
            Source[i] = Linear(ProjectionAnchors[i].Lon, ProjectionAnchors[i].Lat);
        std::vector<double> a(m * m, 0.0), bx(m, 0.0), by(m, 0.0);
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = 0; j < n; ++j) {
                const double dx = Source[i][0] - Source[j][0];
                const double dy = Source[i][1] - Source[j][1];
                a[i * m + j] = Kernel(dx * dx + dy * dy);
            }
            a[i * m + n] = a[n * m + i] = 1;
            a[i * m + n + 1] = a[(n + 1) * m + i] = Source[i][0];
            a[i * m + n + 2] = a[(n + 2) * m + i] = Source[i][1];
            // The spline fits the residual, the anchor's catalogue pixel minus its linear-fit
            // pixel, so it adds exactly that amount at each anchor.
            bx[i] = ProjectionAnchors[i].X - Source[i][0];
            by[i] = ProjectionAnchors[i].Y - Source[i][1];
        }
        Wx = Solve(a, bx);
        Wy = Solve(a, by);
    }

    // Catalogue pixels (fractional, y north) of a real location.
    std::array<double, 2> Project(double lon, double lat) const {
        constexpr size_t n = ProjectionAnchorCount;
        const auto [u, v] = Linear(lon, lat);
        double dx = Wx[n] + Wx[n + 1] * u + Wx[n + 2] * v;
        double dy = Wy[n] + Wy[n + 1] * u + Wy[n + 2] * v;
        for (size_t i = 0; i < n; ++i) {
            const double ex = u - Source[i][0];
            const double ey = v - Source[i][1];
            const double k = Kernel(ex * ex + ey * ey);
            dx += Wx[i] * k;
            dy += Wy[i] * k;
        }
        return {u + dx, v + dy};
    }
};

// Built on the first call; C++ makes this function-local static's initialisation happen once, even
// with concurrent callers.
const TSpline& Spline() {
    static const TSpline spline;
    return spline;
}

double Radians(double degrees) {
    return degrees * Pi / 180;
}

} // namespace

TMapPos MapOfLatLon(TLatLon where) {
    const auto [x, y] = Spline().Project(where.Lon, where.Lat);
    // Flips north-up pixels to south-down map units. For example, y = MapPixels gives Y = 0, the
    // top edge.
    return {x * UnitsPerPixel, (MapPixels - y) * UnitsPerPixel};
}

TLatLon LatLonOfMap(TMapPos at) {
    const TSpline& spline = Spline();
    const double x = at.X / UnitsPerPixel;
    const double y = MapPixels - at.Y / UnitsPerPixel;
    // Newton's method from the inverse of the linear fit; the bend is gentle (the data maker
    // checks that it never folds), so a few steps reach the point.
    double lon = (x + LonOffset) / LonScale;
    double lat = (y + LatOffset) / LatScale;
    constexpr double h = 1e-4;
    for (int step = 0; step < 12; ++step) {
        const auto p = spline.Project(lon, lat);
        const double ex = x - p[0], ey = y - p[1];
        if (std::abs(ex) < 1e-7 && std::abs(ey) < 1e-7) break;
        const auto pl = spline.Project(lon + h, lat);
        const auto pt = spline.Project(lon, lat + h);
        // A finite-difference Jacobian [a b; c d] of the projection, taken with a step of h
        // degrees.
        const double a = (pl[0] - p[0]) / h, b = (pt[0] - p[0]) / h;
        const double c = (pl[1] - p[1]) / h, d = (pt[1] - p[1]) / h;
        const double det = a * d - b * c;
        if (det == 0) break;
        // Solves the 2×2 system by Cramer's rule and steps toward the target pixel.
        lon += (d * ex - b * ey) / det;
        lat += (a * ey - c * ex) / det;
    }
    return {lat, lon};
}

std::string FormatLatLon(TLatLon where) {
    auto part = [](double degrees, char positive, char negative) {
        // Rounds to whole minutes before splitting into degrees and minutes, so 11.9999° becomes
        // 720 minutes and prints as 12°00', never as 11°60'.
        const long minutes = std::lround(std::abs(degrees) * 60);
        char text[64];
        std::snprintf(text, sizeof text, "%02ld\xC2\xB0%02ld'%c", minutes / 60, minutes % 60,
                      degrees < 0 ? negative : positive);
        return std::string(text);
    };
    return part(where.Lat, 'N', 'S') + ' ' + part(where.Lon, 'E', 'W');
}

double GreatCircleNm(TLatLon from, TLatLon to) {
    const double p1 = Radians(from.Lat), p2 = Radians(to.Lat);
    const double dp = p2 - p1, dl = Radians(to.Lon - from.Lon);
    const double h = std::sin(dp / 2) * std::sin(dp / 2) +
                     std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    // Haversine formula; the min clamps rounding that could push the root past 1, where asin is
    // undefined.
    return 2 * EarthRadiusNm * std::asin(std::min(1.0, std::sqrt(h)));
}

double TrueCourse(TLatLon from, TLatLon to) {
    const double p1 = Radians(from.Lat), p2 = Radians(to.Lat);
    const double dl = Radians(to.Lon - from.Lon);
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    const double course = std::atan2(y, x) * 180 / Pi;
    // atan2 yields (−180, 180]; a course of −90 becomes 270.
    return course < 0 ? course + 360 : course;
}
