#include <gtest/gtest.h>

#include <cstdlib>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>

#include "files/missionfiles.h"
#include "sampledocs.h"
#include "tempfolder.h"

namespace fs = std::filesystem;

// A mission file of megabytes, made of thousands of ground groups, costs the loaded document
// and the JSON output of vorka-cli show a small multiple of the file (once a hundred times).
TEST(Memory, ALargeMissionCostsASmallMultipleOfItsFile) {
#ifdef VORKA_SANITIZED
    GTEST_SKIP() << "the address sanitizer's shadow memory says nothing about our own";
#endif
    TempFolder game;
    Document d = SampleDocument();
    TSaveRequest request;
    request.GameFolder = game.Path.string();
    request.Name = "BIG";
    request.Stamp = TestStamp;
    ASSERT_TRUE(SaveMissionFiles(d, request).Ok);
    std::string mdl = ReadBytes(game.Path / "MDL" / "BIG.MDL");
    mdl += "MISSION 9 GBASED YEMEN GB_CONVOY\r\n";
    for (int n = 0; mdl.size() < 2 * 1024 * 1024; ++n) {
        mdl += "GROUP " + std::to_string(n) + " T COLUMN DRIVING\r\n";
        for (int w = 0; w < 3; ++w)
            mdl += "WAYPOINT " + std::to_string(w) + " 2 2 904 1904 GOTO 08:00:0" +
                   std::to_string(w) + "\r\n";
        mdl += "ASSIGN_GBASED 4000 4001\r\n";
    }
    mdl += "ENDMISSION\r\n";
    WriteBytes(game.Path / "MDL" / "BIG.MDL", mdl);

    const std::string command = std::string(VORKA_BIN_DIR) + "/vorka-cli show " +
                                game.Path.string() + " BIG >" + (game.Path / "out").string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_GT(fs::file_size(game.Path / "out"), mdl.size()) << "the whole document was printed";
    rusage usage{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
    const double peak = static_cast<double>(usage.ru_maxrss) * 1024; // kilobytes on Linux
    // The program itself, with its libraries, takes some 15 MB of that.
    EXPECT_LT(peak, 12.0 * static_cast<double>(mdl.size()) + 32e6) << peak / 1e6 << " MB";
}
#endif
