/*
 * Tests for the helpers that map mission-file names onto a real game folder. ResolveGamePath
 * matches each existing folder and file name without regard to case and takes either slash,
 * keeping the given spelling for parts that do not exist. EnsureGameFolder and WriteFileAtomically
 * return an empty string on success and a message naming the path otherwise. IsSafeFileName
 * decides which names may be written, and EchoText shortens text before it is shown in a message.
 */
#include <gtest/gtest.h>

#include "files/gamepaths.h"
#include "tempfolder.h"

namespace fs = std::filesystem;

TEST(GamePaths, ResolvesExistingNamesWithoutRegardToCase) {
    TempFolder game;
    fs::create_directories(game.Path / "BRIEFING");
    // The file is stored in lower case while the lookups below spell it differently, so a match
    // proves case is ignored.
    WriteBytes(game.Path / "PDL" / "a2g.pdl", "x");
    // BRIEFING exists and is reused in its own case; CSIM3.TXT does not exist, so it keeps the
    // spelling asked for.
    EXPECT_EQ(ResolveGamePath(game.Path, "Briefing\\CSIM3.TXT"),
              game.Path / "BRIEFING" / "CSIM3.TXT");
    EXPECT_EQ(ResolveGamePath(game.Path, "PDL\\A2G.PDL"), game.Path / "PDL" / "a2g.pdl");
    EXPECT_EQ(ResolveGamePath(game.Path, "pdl/A2G.pdl"), game.Path / "PDL" / "a2g.pdl");
    EXPECT_TRUE(GameFileExists(game.Path, "pdl\\A2G.PDL"));
    EXPECT_FALSE(GameFileExists(game.Path, "PDL")); // a folder is not a file
    // Neither MDL nor X.MDL exists, so both names are appended exactly as given.
    EXPECT_EQ(ResolveGamePath(game.Path, "MDL\\X.MDL"), game.Path / "MDL" / "X.MDL");
}

TEST(GamePaths, FolderCreationReusesExistingCaseAndReportsFailures) {
    TempFolder game;
    fs::create_directories(game.Path / "players");
    EXPECT_EQ(EnsureGameFolder(game.Path, "PLAYERS\\3"), "");
    EXPECT_TRUE(fs::is_directory(game.Path / "players" / "3"));
    // The existing lower-case folder is reused, so no second folder differing only in case appears
    // beside it.
    EXPECT_FALSE(fs::exists(game.Path / "PLAYERS"));

    WriteBytes(game.Path / "UDL", "a file where a folder should be");
    const std::string message = EnsureGameFolder(game.Path, "UDL");
    // A plain file stands where the folder should be, and the message names that file's full path.
    EXPECT_NE(message.find((game.Path / "UDL").string()), std::string::npos) << message;
    EXPECT_NE(EnsureGameFolder(game.Path / "missing", "UDL"), "");
}

TEST(GamePaths, AtomicWriteReplacesWholeFileOrLeavesOldOne) {
    TempFolder dir;
    const fs::path target = dir.Path / "X.MDL";
    WriteBytes(target, "old content");
    EXPECT_EQ(WriteFileAtomically(target, "new\r\n"), "");
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    // Exactly one entry remains, so the write left no temporary file beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator()), 1);

    // A target that cannot be replaced (a folder) fails with its path; no temporary stays.
    fs::create_directories(dir.Path / "Y.MDL" / "inner");
    const std::string message = WriteFileAtomically(dir.Path / "Y.MDL", "data");
    EXPECT_NE(message.find("Y.MDL"), std::string::npos);
    // The only two entries are X.MDL and the Y.MDL folder, so the failed write removed its
    // temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator()), 2);
    EXPECT_NE(WriteFileAtomically(dir.Path / "nofolder" / "Z.MDL", "data"), "");
}

TEST(GamePaths, UnsafeFileNames) {
    for (const char* ok : {"CSIM3", "SIM1.pdl", "CONSOLE", "COM10", "LPT", "A.B.C", "É"})
        EXPECT_TRUE(IsSafeFileName(ok)) << ok;
    // Paths, then what Windows cannot store: its reserved characters, device names with any
    // extension, a final dot; and blanks, which the files would write unquoted.
    for (const char* bad : {"../X",     "A/B", "A\\B", "C:X", "..",  "A\x01",   "*",       "?",
                            "A<B",      "A>B", "A\"B", "A|B", "CON", "con",     "Nul.pdl", "COM1",
                            "lpt9.txt", "AUX", "PRN",  "X.",  "  ",  "MY MISS", "TAB\tX",  "X "})
        EXPECT_FALSE(IsSafeFileName(bad)) << bad;
}

TEST(GamePaths, EchoedNamesAreCutAndShowNoControlCharacters) {
    EXPECT_EQ(EchoText("SIM1.pdl"), "SIM1.pdl");
    // A hundred characters are cut to the first forty, followed by "...".
    EXPECT_EQ(EchoText(std::string(100, 'a')), std::string(40, 'a') + "...");
    // CR, LF and ESC each become a single '?', so the five input characters stay five.
    EXPECT_EQ(EchoText("a\r\nb\x1b"), "a??b?");
}
