#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

#include "quarlen.h"

namespace fs = std::filesystem;

namespace {

// The real shared library, loaded by file name as the hosts load it.
class Library : public ::testing::Test {
protected:
    void SetUp() override {
        Handle = dlopen(VORKA_BIN_DIR "/libquarlen.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(Handle, nullptr) << dlerror();
        Build = reinterpret_cast<TBuildMisFile>(dlsym(Handle, "BuildMisFile"));
        BuildSeeded = reinterpret_cast<TBuildMisFileSeeded>(dlsym(Handle, "BuildMisFileSeeded"));
        LastFailure = reinterpret_cast<TQuarlenLastFailure>(dlsym(Handle, "QuarlenLastFailure"));
        ASSERT_TRUE(Build && BuildSeeded && LastFailure);
        ASSERT_NE(dlsym(Handle, "QuarlenSetInfoBox"), nullptr);
        Dir = fs::temp_directory_path() /
              ("quarlen-lib-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        Folder = Dir.string() + "/";
    }
    void TearDown() override {
        if (Handle) dlclose(Handle);
        fs::remove_all(Dir);
    }

    static TMisParams Valid() {
        TMisParams r{};
        static const char* allegiance[6] = {"enemy",    "enemy",    "enemy",
                                            "friendly", "inactive", "inactive"};
        for (int i = 0; i < 6; ++i) r.Allegiance[i] = allegiance[i];
        r.HomeAirfield = "Obock";
        r.PlayerKind = 12;
        r.GroundEnemyShare = r.AirEnemyShare = 50;
        r.StrikeShare = 30;
        r.ShipsMin = 2;
        r.ShipsMax = 4;
        r.GroupsMin = r.FlightsMin = 5;
        r.GroupsMax = r.FlightsMax = 10;
        r.PlayerSide = 1;
        r.EnemySide = 2;
        r.StartSpread = 7200;
        return r;
    }

    void* Handle = nullptr;
    TBuildMisFile Build = nullptr;
    TBuildMisFileSeeded BuildSeeded = nullptr;
    TQuarlenLastFailure LastFailure = nullptr;
    fs::path Dir;
    std::string Folder;
};

TEST_F(Library, RefusedCallsLeaveAReasonAndNoFile) {
    struct Case {
        const char* What;
        TMisParams Params;
        int32_t Mode;
        const char* Because;
    };
    TMisParams noEnemy = Valid();
    noEnemy.Allegiance[0] = noEnemy.Allegiance[1] = noEnemy.Allegiance[2] = "friendly";
    TMisParams tooMany = Valid();
    tooMany.GroupsMax = 100;
    const std::vector<Case> cases = {
        {"unknown mode", Valid(), 3, "mode 3 is not supported"},
        {"negative mode", Valid(), -1, "mode -1"},
        {"no enemy airfield", noEnemy, bmAdvanced, "\"enemy\""},
        {"table overrun", tooMany, bmCoop, "ground groups maximum 100"},
    };
    for (const Case& c : cases) {
        BuildSeeded(c.Params, c.Mode, Folder.c_str(), "m", 7);
        EXPECT_NE(std::string(LastFailure()).find(c.Because), std::string::npos)
            << c.What << ": " << LastFailure();
        EXPECT_TRUE(fs::is_empty(Dir)) << c.What;
    }
    Build(Valid(), bmAdvanced, nullptr, "m");
    EXPECT_NE(std::string(LastFailure()), "");
}

std::vector<std::string> Shown;
void QUARLEN_CALL RecordInfo(const char* first, const char* second) {
    Shown.push_back(std::string(first) + "|" + second);
}

TEST_F(Library, TheHostsInformationBoxTellsOfASubstitutedMission) {
    auto setInfoBox = reinterpret_cast<TQuarlenSetInfoBox>(dlsym(Handle, "QuarlenSetInfoBox"));
    // A lone flight escorting nobody is told it flies CAP instead.
    TMisParams escort = Valid();
    escort.PlayerKind = 1;
    escort.FlightsMin = escort.FlightsMax = 1;
    Shown.clear();
    setInfoBox(&RecordInfo);
    BuildSeeded(escort, bmAdvanced, Folder.c_str(), "m", 1);
    setInfoBox(nullptr);
    EXPECT_STREQ(LastFailure(), "");
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_NE(Shown[0].find("no friendly missions to escort"), std::string::npos) << Shown[0];
    EXPECT_TRUE(fs::exists(Dir / "m.mdl"));

    // Unregistered again, the texts go to standard error and the host hears nothing.
    BuildSeeded(escort, bmAdvanced, Folder.c_str(), "m", 1);
    EXPECT_EQ(Shown.size(), 1u);
}

} // namespace
