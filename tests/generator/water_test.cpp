#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
