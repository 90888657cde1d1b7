#include <gtest/gtest.h>

#include "files/installpaths.h"
#include "tempfolder.h"

namespace fs = std::filesystem;

namespace {

// An installed tree: programs in usr/bin, libraries in usr/lib/vorka, data in usr/share/vorka.
const TInstallLayout Installed{"../lib/vorka", "../share/vorka"};

struct InstallTree : ::testing::Test {
    fs::path Bin() const { return Root.Path / "usr/bin"; }
    fs::path Lib() const { return Root.Path / "usr/lib/vorka"; }
    fs::path Data() const { return Root.Path / "usr/share/vorka"; }
    fs::path Work() const { return Root.Path / "home/work"; }
    void Put(const fs::path& file) { WriteBytes(file, "x"); }

    TempFolder Root;
};

TEST_F(InstallTree, LibrariesBesideTheProgramComeFirstThenTheInstalledFolder) {
    fs::create_directories(Bin());
    // None anywhere: the program's folder, where the error then points.
    EXPECT_EQ(FindLibraryFolder(Bin(), Installed, "libquarlen.so"), Bin());
    Put(Lib() / "libquarlen.so");
    EXPECT_EQ(FindLibraryFolder(Bin(), Installed, "libquarlen.so"), Lib());
    Put(Bin() / "libquarlen.so");
    EXPECT_EQ(FindLibraryFolder(Bin(), Installed, "libquarlen.so"), Bin());
    // A build tree or the Windows folder has no library folder of its own.
    EXPECT_EQ(LibraryFolders(Bin(), TInstallLayout{}), std::vector<fs::path>{Bin()});
}

TEST_F(InstallTree, CodeIsNeverLookedForInTheCurrentFolder) {
    Put(Root.Path / "libquarlen.so");
    const fs::path before = fs::current_path();
    fs::current_path(Root.Path);
    // A program whose folder cannot be told gets no folder at all, not ".".
    EXPECT_TRUE(FindLibraryFolder({}, Installed, "libquarlen.so").empty());
    for (const fs::path& folder : LibraryFolders(Bin(), Installed))
        EXPECT_TRUE(folder.is_absolute()) << folder;
    fs::current_path(before);
}

TEST_F(InstallTree, DataFilesComeFromTheWorkingFolderThenBesideTheProgramThenInstalled) {
    EXPECT_TRUE(FindDataFile(Work(), Bin(), Installed, "vorka.txt").empty());
    struct Step {
        fs::path Added;
        fs::path Expected;
    };
    const Step steps[] = {
        {Data() / "vorka.txt", Data() / "vorka.txt"},
        {Bin() / "vorka.txt", Bin() / "vorka.txt"},
        {Work() / "vorka.txt", Work() / "vorka.txt"},
    };
    for (const Step& step : steps) {
        Put(step.Added);
        EXPECT_EQ(FindDataFile(Work(), Bin(), Installed, "vorka.txt"), step.Expected);
    }
    // A folder of that name is no file.
    fs::create_directories(Root.Path / "other/water.dat");
    EXPECT_TRUE(FindDataFile(Root.Path / "other", {}, Installed, "water.dat").empty());
}

TEST(InstallLayout, TheBuiltLayoutAndTheRunningProgram) {
    const fs::path program = ProgramFolder();
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(program.is_absolute());
#ifndef _WIN32
    EXPECT_TRUE(fs::equivalent(program, VORKA_BIN_DIR));
    // Installed elsewhere than Windows, libraries and data have folders of their own.
    EXPECT_EQ(BuiltLayout().LibrariesFromPrograms.filename(), "vorka");
    EXPECT_EQ(BuiltLayout().DataFromPrograms.generic_string(), "../share/vorka");
#else
    EXPECT_TRUE(BuiltLayout().LibrariesFromPrograms.empty());
#endif
}

} // namespace
