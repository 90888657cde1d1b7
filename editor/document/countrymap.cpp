/*
 * Turns green components of the territory map into nations: each nation owns a 16-wide band of
 * green values starting at 56. The theatre map is expanded once from its run-length data into a
 * 400 x 400 byte grid, and point lookups index that grid.
 */
#include "countrymap.h"

#include <array>
#include <utility>

#include "vocabulary.h"

namespace {

// Nations in the order of their green bands.
const std::array<int, 9>& BandNations() {
    // The keys are looked up once, on the first call, so later calls only read the array.
    static const std::array<int, 9> nations = [] {
        constexpr const char* keys[] = {"EGYPT",   "SUDAN", "ERITREA", "ETHIOPIA", "DJIBOUTI",
                                        "SOMALIA", "YEMEN", "SAUDI",   "RED_SEA"};
        std::array<int, 9> result{};
        for (size_t k = 0; k < result.size(); ++k) result[k] = PositionOfKey(NATION, keys[k]);
        return result;
    }();
    return nations;
}

constexpr int FirstBandGreen = 56;
constexpr int BandWidth = 16;

} // namespace

int NationOfGreen(int green) {
    // Adding 256 before the second modulo keeps k non-negative for greens below 56: green 40 gives
    // (-16 + 256) % 256 = 240, so k = 15 and no nation; green 0 (the padding) gives k = 12, which
    // is likewise no nation.
    const int k = ((green - FirstBandGreen) % 256 + 256) % 256 / BandWidth;
    const auto& nations = BandNations();
    return k < int(nations.size()) ? nations[size_t(k)] : -1;
}

int GreenOfNation(int nation) {
    const auto& nations = BandNations();
    for (size_t k = 0; k < nations.size(); ++k)
        if (nations[k] == nation) return FirstBandGreen + int(k) * BandWidth + BandWidth / 2;
    return -1;
}

TCountryMap::TCountryMap(std::vector<uint8_t> green) : Green(std::move(green)) {
    Green.resize(size_t(Size) * Size, 0);
}

const TCountryMap& TCountryMap::Theatre() {
    static const TCountryMap map = [] {
        std::vector<uint8_t> green;
        green.reserve(size_t(Size) * Size);
        for (const TGreenRun& run : TheatreGreenRuns)
            green.insert(green.end(), run.Count, run.Green);
        return TCountryMap(std::move(green));
    }();
    return map;
}

uint8_t TCountryMap::GreenAt(int px, int py) const {
    if (px < 0 || py < 0 || px >= Size || py >= Size) return 255;
    return Green[size_t(py) * Size + size_t(px)];
}

int TCountryMap::NationAt(int32_t x, int32_t y) const {
    // Negative units would truncate into pixel 0; they lie off the map.
    if (x < 0 || y < 0) return -1;
    return NationOfGreen(GreenAt(x / 2048, y / 2048));
}
