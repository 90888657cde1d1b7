#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "water.h"

namespace fs = std::filesystem;

namespace {

class Water : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = fs::temp_directory_path() /
              ("quarlen-water-" + std::to_string(getpid()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }

    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path p = Dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    // Land everywhere but the listed sea pixels.
    TWaterGrid GridWithSea(std::initializer_list<std::pair<int, int>> sea) {
        std::string bytes(160000, '\0');
        for (auto [xs, ys] : sea) bytes[ys * 400 + xs] = 1;
        TWaterGrid grid;
        EXPECT_EQ(grid.Load(Write("water.dat", bytes)), "");
        return grid;
    }
    fs::path Dir;
};

TEST_F(Water, ByteAtYsTimes400PlusXsIsTheSeaMark) {
    std::string bytes(160000, '\0');
    bytes[55 * 400 + 291] = 1;       // Obock's pixel
    bytes[399 * 400 + 399] = '\xff'; // the last pixel
    TWaterGrid grid;
    ASSERT_EQ(grid.Load(Write("water.dat", bytes)), "");
    EXPECT_TRUE(grid.IsSea(291, 55));
    EXPECT_FALSE(grid.IsLand(291, 55));
    EXPECT_FALSE(grid.IsSea(55, 291));
    EXPECT_TRUE(grid.IsLand(55, 291));
    EXPECT_TRUE(grid.IsSea(399, 399));
    // Off the map is neither, so a search for land or sea never settles there.
    for (auto [xs, ys] : {std::pair{-1, 0}, {400, 0}, {0, -1}, {0, 400}}) {
        EXPECT_FALSE(grid.IsSea(xs, ys));
        EXPECT_FALSE(grid.IsLand(xs, ys));
    }
}

TEST_F(Water, AGridThatIsNotExactly400By400IsRefusedAndTheOldOneKept) {
    std::string bytes(160000, '\0');
    bytes[1] = 1;
    TWaterGrid grid;
    ASSERT_EQ(grid.Load(Write("water.dat", bytes)), "");
    for (const auto& [name, size] : {std::pair{"empty.dat", size_t{0}},
                                     {"short.dat", size_t{2}},
                                     {"row.dat", size_t{159999}},
                                     {"long.dat", size_t{160001}}}) {
        const std::string why = grid.Load(Write(name, std::string(size, '\1')));
        EXPECT_NE(why.find(name), std::string::npos) << why;
        EXPECT_NE(why.find("holds " + std::to_string(size) + " bytes"), std::string::npos) << why;
        EXPECT_TRUE(grid.IsSea(1, 0));
        EXPECT_TRUE(grid.IsLand(2, 0));
    }
    EXPECT_NE(grid.Load(Dir), "") << "a folder is no grid";
}

TEST_F(Water, APositionLiesInThePixelItsOffsetsCarryItTo) {
    const TWaterGrid grid = GridWithSea({{10, 20}, {399, 399}});
    struct Case {
        TGenPos At;
        bool Sea;
        bool Land;
    };
    const std::vector<Case> cases = {
        {{10, 5, 20, 5}, true, false},
        {{10, -1, 20, 5}, false, true},  // west of the pixel's edge
        {{9, 2048, 20, 0}, true, false}, // a whole pixel's width on
        {{11, -2000, 20, 2047}, true, false},
        {{10, 5, 21, -2048}, true, false},
        {{400, 0, 400, 0}, true, false},  // the far corner belongs to the last pixel
        {{400, 1, 399, 0}, false, false}, // off the map: neither
        {{0, -1, 0, 0}, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.At.Xs) + " " + std::to_string(k.At.Xo) + " " +
                     std::to_string(k.At.Ys) + " " + std::to_string(k.At.Yo));
        EXPECT_EQ(grid.IsSeaAt(k.At), k.Sea);
        EXPECT_EQ(grid.IsLandAt(k.At), k.Land);
    }
}

TEST_F(Water, AMisplacedPositionMovesToTheNearestPointOfTheRightGround) {
    // From the east side of pixel (50, 50): pixel (52, 50), two rings out, is
    // nearer than (49, 51) on the first ring.
    const TWaterGrid grid = GridWithSea({{52, 50}, {49, 51}});
    EXPECT_EQ(grid.Nearest({50, 2000, 50, 1024}, true), (TGenPos{52, 64, 50, 1024}));
    // Just over the coast from (49, 51): the nearest point well inside it.
    EXPECT_EQ(grid.Nearest({49, 1000, 52, 10}, true), (TGenPos{49, 1000, 51, 1983}));
    // Already right: unchanged, offsets and all.
    EXPECT_EQ(grid.Nearest({51, 2100, 50, 300}, true), (TGenPos{51, 2100, 50, 300}));
    EXPECT_EQ(grid.Nearest({30, -5, 30, 3000}, false), (TGenPos{30, -5, 30, 3000}));
    // Land sought from the sea: the next pixel west.
    EXPECT_EQ(grid.Nearest({52, 500, 50, 700}, false), (TGenPos{51, 1983, 50, 700}));
    // A grid without sea leaves the position where it was.
    const TWaterGrid land = GridWithSea({});
    EXPECT_EQ(land.Nearest({50, 2000, 50, 1024}, true), (TGenPos{50, 2000, 50, 1024}));
}

TEST_F(Water, AMissingFileIsNamed) {
    TWaterGrid grid;
    const std::string why = grid.Load(Dir / "none.dat");
    EXPECT_NE(why.find("none.dat"), std::string::npos) << why;
}

TEST(WaterLookup, CurrentFolderFirstThenBesideTheModuleThenTheDataFolder) {
    const auto paths = WaterCandidates();
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0], fs::path("water.dat"));
    // This program holds the generator's code itself, and lies beside the library.
    EXPECT_EQ(fs::canonical(paths[1].parent_path()), fs::canonical(VORKA_BIN_DIR));
    EXPECT_EQ(paths[1].filename(), "water.dat");
    // Installed, the library lies in the library folder and the grid in share/vorka.
    EXPECT_EQ(paths[2].parent_path().filename(), "vorka");
    EXPECT_EQ(paths[2].parent_path().parent_path().filename(), "share");
}

} // namespace
