// Checks on the committed theatre data: the territory map built into the core, the sea grid the
// generator reads and the pictures the editor shows must agree with each other, with the places
// of the catalogues and with the mission generator's fixed points.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "document/countrymap.h"
#include "document/geometry.h"
#include "document/vocabulary.h"
#include "document/worldobjects.h"

namespace {

int Nation(const char* key) {
    return PositionOfKey(NATION, key);
}

std::vector<uint8_t> ReadAsset(const std::string& name) {
    std::ifstream in(std::string(VORKA_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

// An uncompressed bottom-up BMP as rows from the top: RGB per pixel (8-bit pictures through
// their palette).
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<std::array<uint8_t, 3>> Pixels;
    std::array<uint8_t, 3> At(int x, int y) const { return Pixels[size_t(y) * Width + x]; }
};

Picture ReadBmp(const std::string& name) {
    const std::vector<uint8_t> b = ReadAsset(name);
    Picture p;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return p;
    const uint32_t offset = Le32(b, 10);
    p.Width = int(Le32(b, 18));
    p.Height = int(Le32(b, 22));
    const int bits = b[28];
    const size_t stride = (size_t(p.Width) * bits / 8 + 3) / 4 * 4;
    if (b.size() < offset + stride * p.Height) return {};
    p.Pixels.resize(size_t(p.Width) * p.Height);
    for (int y = 0; y < p.Height; ++y) {
        const size_t row = offset + size_t(p.Height - 1 - y) * stride;
        for (int x = 0; x < p.Width; ++x) {
            size_t at = row + size_t(x) * 3;
            if (bits == 8) at = 54 + size_t(b[row + x]) * 4;
            p.Pixels[size_t(y) * p.Width + x] = {b[at + 2], b[at + 1], b[at]};
        }
    }
    return p;
}

// The nation of every airfield's real-world town. All lie in the theatre's nine nations.
const char* const kAirfieldNations[AirfieldCount] = {
    "DJIBOUTI", "DJIBOUTI", "DJIBOUTI", "DJIBOUTI", "DJIBOUTI", "DJIBOUTI", "DJIBOUTI",
    "SUDAN", // 0
    "EGYPT",    "EGYPT",    "EGYPT",    "EGYPT",    "EGYPT",    "EGYPT",    "EGYPT",
    "EGYPT", // 8
    "ETHIOPIA", "ETHIOPIA", "ETHIOPIA", "ETHIOPIA", "ETHIOPIA", "ETHIOPIA", "ETHIOPIA",
    "ETHIOPIA", // 16
    "ETHIOPIA", "ERITREA",  "ERITREA",  "ERITREA",  "ERITREA",  "ERITREA",  "ERITREA",
    "SAUDI", // 24
    "SAUDI",    "SAUDI",    "SAUDI",    "SAUDI",    "SAUDI",    "SAUDI",    "SAUDI",
    "SAUDI", // 32
    "SAUDI",    "SAUDI",    "SAUDI",    "SAUDI",    "SAUDI",    "SAUDI",    "SAUDI",
    "SAUDI", // 40
    "SAUDI",    "SAUDI",    "SAUDI",    "SAUDI",    "SAUDI",    "SOMALIA",  "SOMALIA",
    "SOMALIA", // 48
    "SOMALIA",  "SOMALIA",  "SOMALIA",  "ETHIOPIA", "ETHIOPIA", "ERITREA",  "ERITREA",
    "SUDAN", // 56
    "SUDAN",    "SUDAN",    "SUDAN",    "SUDAN",    "SUDAN",    "SUDAN",    "SUDAN",
    "SUDAN", // 64
    "SUDAN",    "SUDAN",    "SUDAN",    "SUDAN",    "SUDAN",    "SUDAN",    "SUDAN",
    "YEMEN", // 72
    "YEMEN",    "YEMEN",    "YEMEN",    "YEMEN",    "YEMEN",    "YEMEN",    "YEMEN",
    "YEMEN",                                                                         // 80
    "YEMEN",    "YEMEN",    "YEMEN",    "YEMEN",    "YEMEN",    "YEMEN",    "YEMEN", // 88
};

// Map pixels (y from the top) where the map writes each country's name.
const std::vector<std::pair<const char*, std::pair<int, int>>> kNamePoints = {
    {"EGYPT", {71, 72}},      {"SUDAN", {99, 256}},     {"ERITREA", {217, 275}},
    {"ETHIOPIA", {200, 344}}, {"DJIBOUTI", {281, 347}}, {"SOMALIA", {338, 376}},
    {"YEMEN", {327, 273}},    {"SAUDI", {248, 130}},
};

// Seed points of the world dialog's allegiance picture (its pixels are two map pixels wide).
const std::vector<std::pair<const char*, std::pair<int, int>>> kSeeds = {
    {"SAUDI", {146, 52}},   {"YEMEN", {174, 139}},    {"ETHIOPIA", {94, 175}},
    {"ERITREA", {94, 134}}, {"DJIBOUTI", {140, 175}}, {"SUDAN", {40, 119}},
    {"EGYPT", {20, 26}},    {"SOMALIA", {172, 193}},
};

// File pixels (xs, ys north) of the generator's airfield reference points and target lists.
const std::vector<std::pair<int, int>> kGeneratorPoints = {
    {198, 59},  {211, 93},  {233, 78},  {291, 55},  {285, 118}, {320, 75},  {216, 37},  {217, 37},
    {241, 51},  {244, 50},  {246, 42},  {246, 44},  {249, 46},  {250, 44},  {250, 53},  {233, 34},
    {210, 40},  {202, 83},  {195, 44},  {239, 48},  {177, 132}, {179, 135}, {187, 94},  {188, 148},
    {189, 103}, {189, 118}, {194, 130}, {195, 132}, {198, 107}, {202, 91},  {204, 125}, {204, 138},
    {206, 139}, {209, 98},  {209, 109}, {211, 89},  {213, 131}, {225, 100}, {173, 127}, {172, 137},
    {171, 143}, {237, 101}, {267, 95},  {268, 81},  {231, 119}, {232, 79},  {276, 77},  {272, 79},
    {275, 79},  {277, 73},  {296, 31},  {269, 35},  {266, 39},  {271, 82},  {284, 123}, {304, 136},
    {307, 135}, {308, 113}, {308, 114}, {308, 131}, {308, 84},  {326, 72},  {347, 96},  {337, 80},
    {328, 76},  {328, 73},  {319, 77},  {317, 139}, {323, 66},  {324, 67},
};

// The generator's ship zones: xs from, xs to, ys from, ys to.
const std::vector<std::array<int, 4>> kShipZones = {
    {270, 280, 91, 100}, {290, 293, 70, 75}, {298, 305, 50, 60}, {310, 330, 55, 64}};

class WorldData : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Water = ReadAsset("water.dat"); }
    static bool Sea(int xs, int ys) { return Water[size_t(ys) * MapPixels + xs] != 0; }
    static inline std::vector<uint8_t> Water;
};

} // namespace

TEST_F(WorldData, EveryAirfieldLiesOnLandInItsOwnCountry) {
    ASSERT_EQ(Water.size(), 160000u);
    for (int i = 0; i < AirfieldCount; ++i) {
        const TPlaceRec& a = Airfields[i];
        SCOPED_TRACE(a.Name);
        const TMapPoint p = PlacePoint(a);
        EXPECT_EQ(NationAt(p.X, p.Y), Nation(kAirfieldNations[i]));
        // The generator tests the same point in its sea grid.
        EXPECT_FALSE(Sea(a.X, a.Y));
    }
    // "Ad Dabbah" stands far south of its real town, in the old Sudan's south.
    EXPECT_EQ(NationAt(34 * 2048, (400 - 19) * 2048), Nation("SUDAN"));
}

TEST_F(WorldData, EverySiteLiesInItsTownsNation) {
    // One letter per site: Egypt, Sudan, eRitrea, eThiopia, Djibouti, sOmalia, Yemen, sAudi.
    // "Halaib" counts as Sudan's, as do the Halaib triangle and Bir Tawil on the map.
    const std::string nations = "DDEEETRRRAAAOOSSSSSYYYYYDDDEETRTAAAOOOOS"
                                "SSYYYDEETRTTAAAAAOSSSYYDDDDEEEEETRRRRRTA"
                                "TTAAAAAAAAAAAAAOOOOOSSSSSSSSSSYYYYYYDDDE"
                                "EEEERRRRRRRRAAAAAAAAAOOOOOSSSYYYYYYYAAAA"
                                "YYDEEEETTRTARTTRAAAAAAAAAAAOSSSSYYYY";
    ASSERT_EQ(nations.size(), size_t(SiteCount));
    const std::map<char, const char*> keys = {
        {'E', "EGYPT"},    {'S', "SUDAN"},   {'R', "ERITREA"}, {'T', "ETHIOPIA"},
        {'D', "DJIBOUTI"}, {'O', "SOMALIA"}, {'Y', "YEMEN"},   {'A', "SAUDI"}};
    for (int i = 0; i < SiteCount; ++i) {
        const TPlaceRec& s = Sites[i];
        SCOPED_TRACE(std::to_string(i) + " " + s.Name);
        const TMapPoint p = PlacePoint(s);
        EXPECT_EQ(NationAt(p.X, p.Y), Nation(keys.at(nations[size_t(i)])));
    }
    EXPECT_STREQ(Sites[146].Name, "Halaib");
}

TEST_F(WorldData, NamePointsAndAllegianceSeedsLieInTheirNations) {
    for (const auto& [key, point] : kNamePoints) {
        SCOPED_TRACE(key);
        EXPECT_EQ(NationAt(UnitsOfPixel(point.first), UnitsOfPixel(point.second)), Nation(key));
    }
    for (const auto& [key, seed] : kSeeds) {
        SCOPED_TRACE(key);
        EXPECT_EQ(NationAt(seed.first * 4096, seed.second * 4096), Nation(key));
    }
}

TEST_F(WorldData, SeaGridAgreesWithTheTerritoryMap) {
    ASSERT_EQ(Water.size(), 160000u);
    const TCountryMap& map = TCountryMap::Theatre();
    int sea = 0;
    for (int ys = 0; ys < MapPixels; ++ys)
        for (int xs = 0; xs < MapPixels; ++xs) {
            const bool mapSea =
                NationOfGreen(map.GreenAt(xs, MapPixels - 1 - ys)) == Nation("RED_SEA");
            ASSERT_EQ(Sea(xs, ys), mapSea) << xs << "," << ys;
            sea += mapSea;
        }
    // A theatre round the Red Sea and the Gulf of Aden: a fair share of it is sea.
    EXPECT_GT(sea, 160000 / 10);
    EXPECT_LT(sea, 160000 / 2);
}

TEST_F(WorldData, GeneratorPointsAreLandAndShipZonesHoldSea) {
    ASSERT_EQ(Water.size(), 160000u);
    for (const auto& [xs, ys] : kGeneratorPoints) EXPECT_FALSE(Sea(xs, ys)) << xs << "," << ys;
    // A zone without sea would keep the generator drawing ship positions for ever.
    for (const auto& [x0, x1, y0, y1] : kShipZones) {
        int sea = 0;
        for (int ys = y0; ys <= y1; ++ys)
            for (int xs = x0; xs <= x1; ++xs) sea += Sea(xs, ys);
        EXPECT_GT(sea, 0) << x0 << ".." << x1 << " x " << y0 << ".." << y1;
    }
}

TEST_F(WorldData, CommittedTerritoryPictureIsTheBuiltInMap) {
    const Picture picture = ReadBmp("maps/CountryMap.bmp");
    ASSERT_EQ(picture.Width, TCountryMap::Size);
    ASSERT_EQ(picture.Height, TCountryMap::Size);
    const TCountryMap& map = TCountryMap::Theatre();
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            ASSERT_EQ(picture.At(x, y)[1], map.GreenAt(x, y)) << x << "," << y;
}

TEST_F(WorldData, AllegianceRegionsAreWholeAndApart) {
    const Picture picture = ReadBmp("maps/Allegiance.bmp");
    ASSERT_EQ(picture.Width, 200);
    ASSERT_EQ(picture.Height, 200);
    std::map<std::array<uint8_t, 3>, const char*> owner;
    for (const auto& [key, seed] : kSeeds) {
        SCOPED_TRACE(key);
        const auto colour = picture.At(seed.first, seed.second);
        // One colour per nation, so that filling one never reaches into another.
        EXPECT_TRUE(owner.emplace(colour, key).second) << "colour shared with " << owner[colour];

        // Flood fill from the seed as the dialog does (4-connected) ...
        std::vector<uint8_t> filled(200 * 200, 0);
        std::queue<std::pair<int, int>> todo;
        todo.push(seed);
        filled[size_t(seed.second) * 200 + seed.first] = 1;
        int reached = 0;
        while (!todo.empty()) {
            const auto [x, y] = todo.front();
            todo.pop();
            ++reached;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= 200 || ny >= 200) continue;
                uint8_t& f = filled[size_t(ny) * 200 + nx];
                if (!f && picture.At(nx, ny) == colour) {
                    f = 1;
                    todo.push({nx, ny});
                }
            }
        }
        // ... reaches every pixel of that colour: the region is connected.
        int total = 0;
        for (const auto& p : picture.Pixels) total += p == colour;
        EXPECT_EQ(reached, total);
        EXPECT_GT(total, 20);
    }
    // No pixel of one seeded region touches another's, even corner to corner, so that regions
    // coloured alike by their sides stay apart when filled again.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const auto here = owner.find(picture.At(x, y));
            if (here == owner.end()) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= 200 || ny >= 200) continue;
                    const auto there = owner.find(picture.At(nx, ny));
                    if (there != owner.end() && there != here)
                        ADD_FAILURE() << here->second << " touches " << there->second << " at " << x
                                      << "," << y;
                }
        }
}
