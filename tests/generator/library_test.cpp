/*
 * Loads the built shared library with dlopen, as a host would, and calls its exported C entry
 * points through pointers resolved with dlsym. The fixture resolves the build and failure-text
 * functions, makes a fresh temporary output folder for each test, and then closes the handle and
 * deletes the folder. After every build call, the tests read QuarlenLastFailure to learn the
 * outcome. They check that refused calls leave a reason and no files, that a registered info-box
 * callback receives the texts, and where water.dat is looked for.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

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
        // RTLD_NOW resolves every symbol at load time, so a missing dependency fails here and not
        // at the first call. RTLD_LOCAL keeps the library's symbols out of the global namespace.
        Handle = dlopen(VORKA_BIN_DIR "/libquarlen.so", RTLD_NOW | RTLD_LOCAL);
        // An assertion that fails in SetUp stops the test body from running. dlerror gives the
        // loader's reason when the handle is null.
        ASSERT_NE(Handle, nullptr) << dlerror();
        Build = reinterpret_cast<TBuildMisFile>(dlsym(Handle, "BuildMisFile"));
        BuildSeeded = reinterpret_cast<TBuildMisFileSeeded>(dlsym(Handle, "BuildMisFileSeeded"));
        LastFailure = reinterpret_cast<TQuarlenLastFailure>(dlsym(Handle, "QuarlenLastFailure"));
        // All three pointers must resolve. The info-box setter is only checked for presence here;
        // the test that uses it looks it up itself.
        ASSERT_TRUE(Build && BuildSeeded && LastFailure);
        ASSERT_NE(dlsym(Handle, "QuarlenSetInfoBox"), nullptr);
        // The process id and the test name keep parallel test processes and successive tests from
        // sharing or inheriting files. remove_all clears anything left by an earlier run that had
        // the same id.
        Dir = fs::temp_directory_path() /
              ("quarlen-lib-" + std::to_string(getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        // Folder ends in a slash and is the output folder given to the build calls. Files appear
        // as Dir/m.mdl and so on.
        Folder = Dir.string() + "/";
    }
    void TearDown() override {
        // Handle is null when dlopen failed in SetUp, so dlclose runs only on a loaded library.
        if (Handle) dlclose(Handle);
        fs::remove_all(Dir);
    }

    // A record the library accepts; each refusal case changes only one field of it. The record
    // holds pointers, so they point at string literals that outlive this call.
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
    // With all three enemy slots set to friendly, no airfield is enemy.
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
        // The return value is ignored; the outcome is read through LastFailure. A fixed seed of 7
        // keeps the run repeatable.
        BuildSeeded(c.Params, c.Mode, Folder.c_str(), "m", 7);
        EXPECT_NE(std::string(LastFailure()).find(c.Because), std::string::npos)
            << c.What << ": " << LastFailure();
        // An empty Dir shows that a refused call wrote nothing, not even part of a file.
        EXPECT_TRUE(fs::is_empty(Dir)) << c.What;
    }
    Build(Valid(), bmAdvanced, nullptr, "m");
    // A null output folder with otherwise valid parameters must also fail. Only the presence of a
    // reason is checked, not its wording.
    EXPECT_NE(std::string(LastFailure()), "");
}

// The callback is a plain function pointer with no user data, so what it receives is collected in
// a global. Each entry joins the two texts with "|".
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
    // The callback is removed before the assertions, so an assertion that ends the test early
    // cannot leave it registered.
    setInfoBox(&RecordInfo);
    BuildSeeded(escort, bmAdvanced, Folder.c_str(), "m", 1);
    setInfoBox(nullptr);
    // An empty failure text means the build succeeded: the substitution is reported as information
    // and the file is still written.
    EXPECT_STREQ(LastFailure(), "");
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_NE(Shown[0].find("no friendly missions to escort"), std::string::npos) << Shown[0];
    EXPECT_TRUE(fs::exists(Dir / "m.mdl"));

    // Unregistered again, the texts go to standard error and the host hears nothing.
    BuildSeeded(escort, bmAdvanced, Folder.c_str(), "m", 1);
    EXPECT_EQ(Shown.size(), 1u);
}

} // namespace

namespace {

// Restores the working folder however the test ends.
struct WorkingFolder {
    // Saves the current folder and switches to the target. The destructor switches back even when
    // an ASSERT leaves the block early.
    explicit WorkingFolder(const fs::path& to) : Saved(fs::current_path()) { fs::current_path(to); }
    ~WorkingFolder() { fs::current_path(Saved); }
    fs::path Saved;
};

TEST(LibraryWater, FoundInTheCurrentFolderOrBesideTheLibraryElseNothingIsWritten) {
    const fs::path root =
        fs::temp_directory_path() / ("quarlen-water-lookup-" + std::to_string(getpid()));
    fs::remove_all(root);
    const fs::path lib = root / "lib", cwd = root / "cwd", out = root / "out";
    for (const auto& d : {lib, cwd, out}) fs::create_directories(d);
    // A copy of the library in a folder of its own, without the grid beside it.
    fs::copy_file(VORKA_BIN_DIR "/libquarlen.so", lib / "libquarlen.so");
    const fs::path grid = VORKA_BIN_DIR "/water.dat";
    ASSERT_TRUE(fs::exists(grid));

    void* handle = dlopen((lib / "libquarlen.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto build = reinterpret_cast<TBuildMisFileSeeded>(dlsym(handle, "BuildMisFileSeeded"));
    auto lastFailure = reinterpret_cast<TQuarlenLastFailure>(dlsym(handle, "QuarlenLastFailure"));
    {
        WorkingFolder here(cwd);
        // Built inline because this test has no fixture; fields left out stay zero through
        // value-initialisation.
        TMisParams params{};
        static const char* allegiance[6] = {"enemy",    "enemy",    "enemy",
                                            "friendly", "inactive", "inactive"};
        for (int i = 0; i < 6; ++i) params.Allegiance[i] = allegiance[i];
        params.HomeAirfield = "Obock";
        params.PlayerKind = 2;
        params.ShipsMin = params.ShipsMax = 2;
        params.GroupsMin = params.GroupsMax = params.FlightsMin = params.FlightsMax = 4;
        params.GroundEnemyShare = params.AirEnemyShare = 50;
        params.PlayerSide = 1;
        params.EnemySide = 2;
        const std::string folder = out.string() + "/";

        // With no grid in the working folder or beside the library, the build must name the
        // missing file and write nothing to out.
        build(params, bmAdvanced, folder.c_str(), "m", 3);
        EXPECT_NE(std::string(lastFailure()).find("water.dat not found"), std::string::npos)
            << lastFailure();
        EXPECT_TRUE(fs::is_empty(out));

        fs::copy_file(grid, cwd / "water.dat");
        build(params, bmAdvanced, folder.c_str(), "m", 3);
        EXPECT_STREQ(lastFailure(), "");
        EXPECT_TRUE(fs::exists(out / "m.mdl"));

        // Out is emptied, so the m.mdl checked after the third call can only come from that call,
        // which finds the grid beside the library copy.
        fs::remove(cwd / "water.dat");
        fs::remove_all(out);
        fs::create_directories(out);
        fs::copy_file(grid, lib / "water.dat");
        build(params, bmAdvanced, folder.c_str(), "m", 3);
        EXPECT_STREQ(lastFailure(), "");
        EXPECT_TRUE(fs::exists(out / "m.mdl"));
    }
    // The handle is closed before root is removed, since the loaded library file lives under root.
    dlclose(handle);
    fs::remove_all(root);
}

} // namespace
