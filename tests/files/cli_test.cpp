#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "files/missionfiles.h"
#include "files/tokenizer.h"
#include "sampledocs.h"
#include "tempfolder.h"

namespace fs = std::filesystem;

namespace {
struct TRun {
    int Code;
    std::string Out, Err;
};

TRun Cli(const TempFolder& scratch, const std::string& args) {
    const fs::path out = scratch.Path / "stdout", err = scratch.Path / "stderr";
    const std::string command = std::string(VORKA_BIN_DIR) + "/vorka-cli " + args + " >" +
                                out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out), ReadBytes(err)};
}

// The file's lines without the closing date line.
std::vector<std::string> Undated(const fs::path& p) {
    std::vector<std::string> lines = LinesOf(ReadBytes(p));
    if (!lines.empty() && lines.back().size() == 21 && lines.back()[0] == ';') lines.pop_back();
    return lines;
}
} // namespace

TEST(Cli, ResaveGivesTheSameSetBackAndCheckAndShowReadIt) {
    TempFolder scratch;
    const fs::path game = scratch.Path / "game";
    fs::create_directories(game);
    Document d = SampleDocument();
    d.World.Current->Kind = 1;
    d.World.Current->PlayerAircraft[1] = 12; // no gap in the player slots
    TStyledText briefing = StyledFromPlain({"Go"}, TBriefColour::Green);
    TSaveRequest request;
    request.GameFolder = game.string();
    request.Name = "MYMISS";
    request.Briefing = &briefing;
    ASSERT_TRUE(SaveMissionFiles(d, request).Ok);

    const TRun resave = Cli(scratch, "resave " + game.string() + " mymiss.pdl " +
                                         (scratch.Path / "out").string() + " --type multiplayer");
    ASSERT_EQ(resave.Code, 0) << resave.Err;
    for (const char* file : {"UDL/MYMISS.UDL", "PDL/MYMISS.PDL", "MDL/MYMISS.MDL", "KDL/MYMISS.KDL",
                             "Briefing/MYMISS.TXT"})
        EXPECT_EQ(Undated(scratch.Path / "out" / file), Undated(game / file)) << file;

    // With a stamp, two saves are the same to the byte.
    const std::string stamped = "resave " + game.string() + " MYMISS " +
                                (scratch.Path / "stamped").string() +
                                " --stamp \"01/02/2026 03:04:05\"";
    ASSERT_EQ(Cli(scratch, stamped).Code, 0);
    const std::string first = ReadBytes(scratch.Path / "stamped" / "PDL" / "MYMISS.PDL");
    EXPECT_NE(first.find("; 01/02/2026 03:04:05\r\n"), std::string::npos);
    ASSERT_EQ(Cli(scratch, stamped).Code, 0);
    EXPECT_EQ(ReadBytes(scratch.Path / "stamped" / "PDL" / "MYMISS.PDL"), first);

    const TRun renamed = Cli(scratch, "resave " + game.string() + " MYMISS " +
                                          (scratch.Path / "out").string() + " --as sim9.pdl");
    ASSERT_EQ(renamed.Code, 0) << renamed.Err;
    EXPECT_TRUE(fs::exists(scratch.Path / "out" / "MDL" / "CSIM9.MDL"));
    EXPECT_FALSE(fs::exists(scratch.Path / "out" / "KDL" / "CSIM9.KDL")); // training: kind 0

    const TRun check = Cli(scratch, "check " + game.string() + " MYMISS --type multiplayer");
    EXPECT_EQ(check.Code, 0); // what the editor writes holds nothing to report
    EXPECT_EQ(check.Out, "");

    const TRun show = Cli(scratch, "show " + game.string() + " MYMISS");
    ASSERT_EQ(show.Code, 0) << show.Err;
    for (const char* part : {"\"Callsign\": {\n", "\"Key\": \"EAGLE\"", "\"Name\": \"Alpha\"",
                             "\"Briefing\": [\n    \"<c=g>Go\"", "\"GroupId\": 4000"})
        EXPECT_NE(show.Out.find(part), std::string::npos) << part;
}

TEST(Cli, CheckListsToleratedLinesAndUsageErrorsExitTwo) {
    TempFolder scratch;
    const fs::path game = scratch.Path / "g";
    WriteBytes(game / "PDL" / "X.PDL", "PLAYER 0 1 USA\r\n");
    WriteBytes(game / "UDL" / "X.UDL", "PLANE F22 1 USA 0 0 0 OK\r\n");
    WriteBytes(game / "MDL" / "X.MDL",
               "MISSION 0 PLANE USA CAP\r\nFLIGHT 0 WOLF F99 ESCORT\r\nASSIGN_PLANES 1 LEAD\r\n"
               "ENDFLIGHT\r\nENDMISSION\r\n");
    const TRun check = Cli(scratch, "check " + game.string() + " X");
    EXPECT_EQ(check.Code, 1);
    EXPECT_NE(check.Out.find("X.MDL:2: unknown PLANE key \"F99\" taken as row 0"),
              std::string::npos)
        << check.Out;
    WriteBytes(
        game / "MDL" / "X.MDL",
        "MISSION 0 PLANE USA CAP\r\nFLIGHT 0 WOLF F22 ESCORT\r\n"
        "WAYPOINT 0 PASS 1 1 0 0 100 \r\nASSIGN_PLANES 1 LEAD\r\nENDFLIGHT\r\nENDMISSION\r\n");
    const TRun clean = Cli(scratch, "check " + game.string() + " X");
    EXPECT_EQ(clean.Code, 0) << clean.Out;
    EXPECT_EQ(clean.Out, "");
    // Legs of 300 miles: 1000 mph is a speed the waypoint dialog sets, 1800 mph is not.
    for (const auto& [arrival, out] :
         {std::pair{"08:18:00", ""},
          std::pair{"08:10:00", "/X.MDL:4: leg speed 1800 outside 100 to 1100; taken as 1100\n"}}) {
        WriteBytes(game / "PDL" / "X.PDL", "PLAYER 0 1 USA\r\nWORLD_TIME 01/04/2016 08:00:00\r\n");
        WriteBytes(game / "MDL" / "X.MDL",
                   "MISSION 0 PLANE USA CAP\r\nFLIGHT 0 WOLF F22 ESCORT\r\n"
                   "WAYPOINT 0 PASS 10 10 0 0 1000 08:00:00\r\nWAYPOINT 1 PASS 110 10 0 0 1000 " +
                       std::string(arrival) +
                       "\r\nASSIGN_PLANES 1 LEAD\r\nENDFLIGHT\r\nENDMISSION\r\n");
        const TRun legs = Cli(scratch, "check " + game.string() + " X");
        if (*out)
            EXPECT_NE(legs.Out.find(out), std::string::npos) << legs.Out;
        else
            EXPECT_EQ(legs.Out, "") << arrival;
        EXPECT_EQ(legs.Code, *out ? 1 : 0) << arrival;
    }

    for (const char* bad :
         {"show", "show a", "check a b --type arcade", "resave a b", "resave a b c --group -1",
          "show a b --bogus", "resave a b c --stamp 1/2/2026", "resave a b c --stamp",
          "show a b --stamp \"01/02/2026 03:04:05\""}) {
        const TRun r = Cli(scratch, bad);
        EXPECT_EQ(r.Code, 2) << bad;
        EXPECT_NE(r.Err.find("usage: vorka-cli"), std::string::npos) << bad;
    }
    EXPECT_EQ(Cli(scratch, "resave --help").Code, 0);
    // The message box's line break is a real one on the terminal.
    EXPECT_EQ(Cli(scratch, "show /nonexistent X").Err,
              "vorka-cli show: Unable to import mission, missing:\nPDL\\X.PDL\nUDL\\X.UDL\n"
              "MDL\\X.MDL\n");
}

TEST(Cli, CheckPassesACampaignMissionOnItsBuiltInWorld) {
    TempFolder scratch;
    const fs::path game = scratch.Path / "g";
    WriteBytes(game / "PLAYERS" / "1" / "ORV3.UDL", "PLANE F22 1 USA 0 0 0 OK\r\n");
    WriteBytes(game / "PLAYERS" / "1" / "ORV3.MDL",
               "MISSION 0 PLANE USA CAP\r\nFLIGHT 0 WOLF F22 ESCORT\r\n"
               "WAYPOINT 0 PASS 1 1 0 0 100 \r\nASSIGN_PLANES 1 LEAD\r\nENDFLIGHT\r\n"
               "CAMP_DATA 3 4\r\nENDMISSION\r\n");
    const TRun check = Cli(scratch, "check " + game.string() + " orv3 --type campaign --group 1");
    EXPECT_EQ(check.Code, 0) << check.Out << check.Err;
    EXPECT_EQ(check.Out, "");
}

// The leg table of one flight, as text and as JSON, and the waypoints' real positions in show:
// EAGLE flies two 300-mile legs at 400 and 800 mph and lands at Obock (11.967 N, 43.29 E).
TEST(Cli, RouteTablesAndPositions) {
    TempFolder scratch;
    const fs::path game = scratch.Path / "game";
    fs::create_directories(game);
    Document d = SampleDocument();
    TSaveRequest request;
    request.GameFolder = game.string();
    request.Name = "MYMISS";
    ASSERT_TRUE(SaveMissionFiles(d, request).Ok);
    const std::string mission = game.string() + " MYMISS";

    const TRun text = Cli(scratch, "route " + mission + " eagle");
    ASSERT_EQ(text.Code, 0) << text.Err;
    const std::vector<std::string> lines = LinesOf(text.Out);
    ASSERT_GE(lines.size(), 6u) << text.Out;
    EXPECT_NE(lines[0].find("F16"), std::string::npos) << lines[0];
    EXPECT_NE(lines[2].find("PATROL"), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("  300  "), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("0:45:00"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("0:22:30"), std::string::npos) << lines[3];
    EXPECT_NE(lines[4].find("LAND"), std::string::npos) << lines[4];
    EXPECT_NE(lines[4].find("11\xC2\xB0"
                            "58'N 43\xC2\xB0"
                            "17'E"),
              std::string::npos)
        << lines[4];
    EXPECT_NE(lines[5].find("600 mi, 1:07:30"), std::string::npos) << lines[5];
    EXPECT_EQ(text.Out.find("WOLF"), std::string::npos); // only the flight asked for

    const TRun all = Cli(scratch, "route " + mission + " --json");
    ASSERT_EQ(all.Code, 0) << all.Err;
    for (const char* part : {"\"Callsign\": ", "\"TotalMiles\": 600.0", "\"Course\": ",
                             "\"Position\": \"11\xC2\xB0"
                             "58'N 43\xC2\xB0"
                             "17'E\""})
        EXPECT_NE(all.Out.find(part), std::string::npos) << part;

    EXPECT_EQ(Cli(scratch, "route " + mission + " nobody").Code, 1);
    EXPECT_EQ(Cli(scratch, "route " + mission + " a b").Code, 2);

    const TRun show = Cli(scratch, "show " + mission);
    ASSERT_EQ(show.Code, 0) << show.Err;
    for (const char* part : {"\"Latitude\": 11.967", "\"Longitude\": 43.29"})
        EXPECT_NE(show.Out.find(part), std::string::npos) << part;
}
