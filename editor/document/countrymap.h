#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The territory map: 400 x 400 map pixels (y down), each holding the green component that
// names the nation owning it. Kept as plain bytes so the core needs no picture library.
class TCountryMap {
public:
    static constexpr int Size = 400;

    // Takes Size * Size green values, row after row from the top; missing ones are 0.
    explicit TCountryMap(std::vector<uint8_t> green);

    // The map of the theatre, built into the program.
    static const TCountryMap& Theatre();

    // Green component of a map pixel; 255 outside the map, which names no nation.
    uint8_t GreenAt(int px, int py) const;

    // The NATION position owning a point in map units, or -1.
    int NationAt(int32_t x, int32_t y) const;

private:
    std::vector<uint8_t> Green;
};

// The NATION position a green component stands for, or -1: k = ((G - 56) mod 256) / 16
// picks EGYPT, SUDAN, ERITREA, ETHIOPIA, DJIBOUTI, SOMALIA, YEMEN, SAUDI, RED_SEA for 0 to 8.
int NationOfGreen(int green);

// The green component at the middle of a nation's band (the inverse of NationOfGreen);
// -1 for a nation the territory map does not hold.
int GreenOfNation(int nation);

// The theatre's map as runs of {count, green}, row after row (generated data).
struct TGreenRun {
    uint16_t Count;
    uint8_t Green;
};
extern const std::span<const TGreenRun> TheatreGreenRuns;
