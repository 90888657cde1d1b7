#pragma once

#include <cstdint>

// The theatre map is 400 x 400 map pixels. Documents hold map units (2048 per pixel, x east,
// y south from the top-left corner); the catalogues hold whole pixels with y north from the
// bottom-left corner; the mission files hold a pixel and a remainder per axis, y north.

inline constexpr int32_t MapPixels = 400;
inline constexpr int32_t UnitsPerPixel = 2048;
inline constexpr int32_t MapUnits = MapPixels * UnitsPerPixel; // 819200
inline constexpr int32_t MilesPerPixel = 3;
// Statute miles in a nautical mile: nautical miles are the game's miles in another unit.
inline constexpr double MilesPerNauticalMile = 1.150779;

// Returned by Distance when the points are too far apart to be worth measuring.
inline constexpr float TooFar = 1e9f;

struct TMapPoint {
    int32_t X = 0; // map units, east
    int32_t Y = 0; // map units, south
    friend bool operator==(const TMapPoint&, const TMapPoint&) = default;
};

// One axis of a file position: the map pixel and the remainder within it.
struct TFileAxis {
    int32_t Pixel = 0;
    int32_t Remainder = 0;
    friend bool operator==(const TFileAxis&, const TFileAxis&) = default;
};

constexpr int32_t UnitsOfPixel(int32_t pixel) {
    return pixel * UnitsPerPixel;
}

// Whole map pixel of a coordinate in map units, truncated toward zero.
constexpr int32_t PixelOfUnits(int32_t units) {
    return units / UnitsPerPixel;
}

// Map units of a catalogue position (y turned from north-up to south-down).
constexpr int32_t UnitsXOfCatalogue(int32_t X) {
    return X * UnitsPerPixel;
}
constexpr int32_t UnitsYOfCatalogue(int32_t Y) {
    return (MapPixels - Y) * UnitsPerPixel;
}
constexpr TMapPoint PointOfCatalogue(int32_t X, int32_t Y) {
    return {UnitsXOfCatalogue(X), UnitsYOfCatalogue(Y)};
}

// A catalogue offset (Dx east, Dy north, map units) applied to a position in map units.
constexpr TMapPoint OffsetPoint(TMapPoint at, int32_t dx, int32_t dy) {
    return {at.X + dx, at.Y - dy};
}

// The files' split of a coordinate; pixel * 2048 + remainder gives the coordinate back.
constexpr TFileAxis FileAxisOf(int32_t units) {
    return {units / UnitsPerPixel, units % UnitsPerPixel};
}
constexpr TFileAxis FileXOf(int32_t x) {
    return FileAxisOf(x);
}
constexpr TFileAxis FileYOf(int32_t y) {
    return FileAxisOf(MapUnits - y);
}
constexpr int32_t UnitsXOfFile(int32_t pixel, int32_t remainder) {
    return pixel * UnitsPerPixel + remainder;
}
constexpr int32_t UnitsYOfFile(int32_t pixel, int32_t remainder) {
    return MapUnits - pixel * UnitsPerPixel - remainder;
}

// Miles of a distance in map units.
constexpr float MilesOfUnits(float units) {
    return units / UnitsPerPixel * MilesPerPixel;
}

// Nautical miles of a distance in the game's miles.
constexpr double NmOfMiles(double miles) {
    return miles / MilesPerNauticalMile;
}

// The straight-line distance in map units, or TooFar when the x or the y difference alone
// reaches the limit (a cheap box test that spares most square roots when picking).
float Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float limit);
