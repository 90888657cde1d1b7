#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>

#include "clirun.h"
#include "files/commitrecord.h"
#include "files/missionfiles.h"
#include "files/tokenizer.h"
#include "interruptedsave.h"
#include "sampledocs.h"
#include "tempfolder.h"

namespace fs = std::filesystem;

namespace {
// The lines of check's output that are the reader's notes, not the mission's own findings.
std::string ReaderNotes(const std::string& out) {
    std::string notes;
    for (const std::string& line : LinesOf(out))
        if (!line.starts_with("warning: ") && !line.starts_with("error: ")) notes += line + "\n";
    return notes;
}

// A word of a PDF page as pdftotext -bbox gives it, in points from the page's top left.
struct TPdfWord {
    double Top, Bottom;
    std::string Text;
};

std::vector<TPdfWord> FirstPageWords(const TempFolder& scratch, const fs::path& pdf) {
    const fs::path html = scratch.Path / "words.html";
    const std::string command =
        "pdftotext -f 1 -l 1 -bbox " + pdf.string() + " " + html.string() + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    static const std::regex word(
        R"re(<word xMin="[0-9.]+" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<TPdfWord> words;
    const std::string text = ReadBytes(html);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word);
         it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
    return words;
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
    EXPECT_EQ(check.Code, 0); // what the editor writes holds nothing to report, and no error
    EXPECT_EQ(ReaderNotes(check.Out), "");
    EXPECT_NE(check.Out.find("warning: no-target: flight Tiger"), std::string::npos) << check.Out;

    const TRun show = Cli(scratch, "show " + game.string() + " MYMISS");
    ASSERT_EQ(show.Code, 0) << show.Err;
    for (const char* part : {"\"Callsign\": {\n", "\"Key\": \"EAGLE\"", "\"Name\": \"Alpha\"",
                             "\"Briefing\": [\n    \"<c=g>Go\"", "\"GroupId\": 4000"})
        EXPECT_NE(show.Out.find(part), std::string::npos) << part;
}

// Every command that reads or writes a game folder first finishes or undoes a save there that a
// crash interrupted, and says so once.
TEST(Cli, EveryCommandOnAGameFolderUndoesAnInterruptedSaveFirst) {
    TempFolder scratch;
    const std::string commands = Cli(scratch, "--help").Out;
    const fs::path game = scratch.Path / "game", source = scratch.Path / "source";
    // GAME is the folder with the interrupted save.
    const std::pair<const char*, const char*> uses[] = {
        {"show", "GAME MYMISS --type multiplayer"},
        {"check", "GAME MYMISS --type multiplayer"},
        {"route", "GAME MYMISS --type multiplayer"},
        {"resave", "GAME MYMISS OUT --type multiplayer"},
        {"resave", "SOURCE MYMISS GAME --type multiplayer"},
        {"lists", "GAME"},
        {"card", "GAME MYMISS --type multiplayer --out OUT/card.pdf"},
        {"render", "GAME MYMISS --type multiplayer --out OUT/map.png"},
    };
    for (const auto& [command, args] : uses) {
        if (commands.find(std::string("  ") + command + "\t") == std::string::npos) continue;
        std::string line = std::string(command) + " " + args;
        for (const auto& [word, path] : {std::pair{"GAME", game}, std::pair{"SOURCE", source},
                                         std::pair{"OUT", scratch.Path / "out"}})
            if (const size_t at = line.find(word); at != std::string::npos)
                line.replace(at, std::string_view(word).size(), path.string());
        SCOPED_TRACE(line);
        fs::remove_all(game);
        for (const fs::path& folder : {game, source}) {
            fs::create_directories(folder);
            Document d = SampleDocument();
            d.World.Current->Kind = 1;
            TSaveRequest request;
            request.GameFolder = folder.string();
            request.Name = "MYMISS";
            ASSERT_TRUE(SaveMissionFiles(d, request).Ok);
        }
        const auto old = PlantInterruptedSave(game, "MYMISS");

        const TRun first = Cli(scratch, line);
        EXPECT_EQ(first.Code, 0) << first.Err;
        EXPECT_NE(first.Err.find("vorka-cli " + std::string(command) + ": " + UndoneText("MYMISS") +
                                 "\n"),
                  std::string::npos)
            << first.Err;
        // Resave into GAME then writes its own set there.
        if (!std::string_view(args).starts_with("SOURCE")) {
            for (const auto& [file, bytes] : old) EXPECT_EQ(ReadBytes(game / file), bytes) << file;
        }
        for (const auto& e : fs::recursive_directory_iterator(game)) {
            EXPECT_FALSE(IsOwnSideFile(e.path().filename().string())) << e.path();
            EXPECT_NE(e.path().filename(), CommitRecordName);
        }
        const TRun again = Cli(scratch, line);
        EXPECT_EQ(again.Err.find("interrupted"), std::string::npos) << again.Err;
    }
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
    EXPECT_EQ(check.Code, 0); // the reader's notes are listed, but only errors fail
    EXPECT_NE(check.Out.find("X.MDL:2: unknown PLANE key \"F99\" taken as row 0"),
              std::string::npos)
        << check.Out;
    WriteBytes(
        game / "MDL" / "X.MDL",
        "MISSION 0 PLANE USA CAP\r\nFLIGHT 0 WOLF F22 ESCORT\r\n"
        "WAYPOINT 0 PASS 1 1 0 0 100 \r\nASSIGN_PLANES 1 LEAD\r\nENDFLIGHT\r\nENDMISSION\r\n");
    const TRun clean = Cli(scratch, "check " + game.string() + " X");
    EXPECT_EQ(clean.Code, 0) << clean.Out;
    EXPECT_EQ(ReaderNotes(clean.Out), "");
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
            EXPECT_NE(ReaderNotes(legs.Out).find(out), std::string::npos) << legs.Out;
        else
            EXPECT_EQ(ReaderNotes(legs.Out), "") << arrival;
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
              "vorka-cli show: Unable to import mission, missing:\nPDL/X.PDL\nUDL/X.UDL\n"
              "MDL/X.MDL\n");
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
    EXPECT_EQ(ReaderNotes(check.Out), "");
}

namespace {
// A set that carries, through the mission files, one mistake of each rule the files can hold:
// the players fly an enemy flight that must be killed (and two seats share its lead), a third
// seat names a plane that is not there, a strike flight has no target, an escort has nothing to
// protect, a flight attacks its own side, two flights share a callsign, a waypoint lies off the
// map, a ship sails on land and tanks drive at sea, a group is due back in time, a kill
// condition names a flight of the player's side, a static target to destroy was never given,
// and the briefing is empty.
Document MistakesDocument() {
    Document d(0);
    TWorldRec& w = *d.World.Current;
    SetText(w.Date, "01/04/2016");
    w.Time = 8 * 3600;
    w.PlayerNation = Row(NATION, "USA");
    w.Nations[Row(NATION, "USA")] = {Row(PROTAGONIST, "NATO"), 1};
    w.Nations[Row(NATION, "SUDAN")] = {Row(PROTAGONIST, "ARAB_COALITION"), 0};
    w.PlayerCount = 2;
    w.PlayerAircraft[0] = w.PlayerAircraft[1] = 5;
    using namespace build;
    const int pass = Row(PWAYPOINT, "PASS");
    // Khartoum's desert and the middle of the Red Sea, in map units.
    const int32_t landX = 60 * 2048, landY = (400 - 130) * 2048;
    const int32_t seaX = 175 * 2048, seaY = (400 - 250) * 2048;
    TPMissionRec& us = PlaneMission(d, 1, Row(NATION, "USA"), Row(MISSION, "BAI"), "Alpha");
    TFlightRec& strike = Flight(us, 1, Row(CALLSIGN, "EAGLE"), Row(PLANE, "F16"),
                                Row(FLIGHT, "GROUND_KILL"), "Strike");
    Waypoint(strike, pass, landX, landY, 20000, 400);
    Waypoint(strike, pass, -2048, landY, 20000, 400); // off the map
    Aircraft(strike, 1).TargetDestroyedCondition = true;
    TFlightRec& cover =
        Flight(us, 2, Row(CALLSIGN, "EAGLE"), Row(PLANE, "F15C"), Row(FLIGHT, "AIR_KILL"), "Cover");
    cover.TargetGroup = 1; // its own side's strike
    cover.KilledCondition = true;
    Waypoint(cover, pass, landX, landY, 20000, 400);
    Aircraft(cover, 2);
    TPMissionRec& guard = PlaneMission(d, 2, Row(NATION, "USA"), Row(MISSION, "CAP"), "Guard");
    TFlightRec& escort =
        Flight(guard, 3, Row(CALLSIGN, "WOLF"), Row(PLANE, "F15C"), Row(FLIGHT, "ESCORT"), "Lone");
    Waypoint(escort, pass, landX, landY, 20000, 400);
    Aircraft(escort, 3);
    TPMissionRec& red = PlaneMission(d, 3, Row(NATION, "SUDAN"), Row(MISSION, "CAP"), "Red");
    TFlightRec& tiger = Flight(red, 4, Row(CALLSIGN, "TIGER"), Row(PLANE, "MIG29M"),
                               Row(FLIGHT, "AIR_INTERCEPT"), "Tiger");
    tiger.KilledCondition = true; // the players fly it
    Waypoint(tiger, pass, landX, landY, 20000, 400);
    Aircraft(tiger, 5);
    TGMissionRec& g = GroundMission(d, 4, Row(GROUPCLASS, "GBASED"), Row(NATION, "SUDAN"),
                                    Row(GMISSION, "GB_CONVOY"), "Convoy");
    TGroupRec& tanks = Group(g, 4000, "Tanks", Row(FORMATION, "COLUMN"), Row(GROLE, "DRIVING"));
    GroupWaypoint(tanks, seaX, seaY, Row(GWAYPOINT, "GOTO"), 10 * 3600);
    GroupWaypoint(tanks, seaX + 2048, seaY, Row(GWAYPOINT, "GOTO"), 9 * 3600);
    Unit(tanks, 4000, Row(GROUNDUNIT, "T80"));
    TGMissionRec& s = GroundMission(d, 5, Row(GROUPCLASS, "SHIP"), Row(NATION, "SUDAN"),
                                    Row(GMISSION, "GB_DEFAULT"), "Navy");
    TGroupRec& ship = Group(s, 4001, "Carrier", Row(FORMATION, "COLUMN"), Row(GROLE, "DRIVING"));
    GroupWaypoint(ship, landX, landY, Row(GWAYPOINT, "GOTO"), NotSet);
    Unit(ship, 4001, Row(GROUNDUNIT, "NIMITZ"));
    w.LastFlightId = 4, w.LastAircraftId = 5, w.LastGroupId = 4001, w.LastUnitId = 4001;
    return d;
}

void SaveTo(const fs::path& game, Document d, const std::string& name) {
    fs::create_directories(game);
    const TStyledText briefing;
    TSaveRequest request;
    request.GameFolder = game.string() + "/";
    request.Name = name;
    request.UpdateList = false;
    request.Briefing = &briefing;
    request.Stamp = TestStamp;
    ASSERT_TRUE(SaveMissionFiles(d, request).Ok);
}
} // namespace

TEST(Cli, CheckReportsEachMistakeWithItsObjectAndFailsOnErrors) {
    TempFolder scratch;
    const fs::path game = scratch.Path / "g";
    SaveTo(game, MistakesDocument(), "BAD");
    // What the writer never writes, by hand: a seat on a plane the set does not hold, and a
    // condition to kill a flight of the player's side (Cover, flight 1).
    std::string pdl = ReadBytes(game / "PDL" / "BAD.PDL");
    const size_t seat = pdl.find("PLAYER 1 ");
    pdl.insert(pdl.find("\r\n", seat) + 2, "PLAYER 2 99 USA\r\n");
    pdl.insert(pdl.find("IF \\\r\n") + 6, "FLIGHT_KILL 1 & \\\r\n");
    WriteBytes(game / "PDL" / "BAD.PDL", pdl);

    const TRun check = Cli(scratch, "check " + game.string() + " BAD");
    EXPECT_EQ(check.Code, 1) << check.Err;
    for (
        const char* line : {
            "warning: seat-empty: player seat 3 has no aircraft",
            "error: seat-shared: player seats 1 and 2 are both on aircraft LEAD of flight Tiger",
            "error: off-map: waypoint 2 of flight Eagle (\"Strike\", plane mission 1, flight 1) "
            "lies "
            "off the map",
            "error: kill-player: flight Tiger (\"Tiger\", plane mission 3, flight 1) must be "
            "killed, "
            "but player seat 1",
            "error: negative-leg: group Tanks (ground mission 1, group 1) is due at waypoint 2",
            "warning: ship-on-land: waypoint 1 of ship group Carrier (ground mission 2, group 1) "
            "lies "
            "on land",
            "warning: unit-at-sea: waypoint 1 of group Tanks (ground mission 1, group 1) lies at "
            "sea",
            "warning: no-target: flight Eagle (\"Strike\", plane mission 1, flight 1) flies Attack "
            "Ground with no target",
            "warning: target-own-side: flight Eagle (\"Cover\", plane mission 1, flight 2) attacks "
            "its own side",
            "warning: guard-alone: flight Wolf (\"Lone\", plane mission 2, flight 1) flies Escort",
            "warning: callsign-twice: flight Eagle (\"Cover\", plane mission 1, flight 2) has the "
            "callsign of flight Eagle (\"Strike\", plane mission 1, flight 1)",
            "warning: survive-dropped: flight Eagle (\"Cover\", plane mission 1, flight 2) must "
            "survive",
            "warning: empty-briefing: the briefing is empty",
        })
        EXPECT_NE(check.Out.find(line), std::string::npos) << line << "\n" << check.Out;
    // The reader's notes come first.
    EXPECT_LT(check.Out.find("BAD.PDL"), check.Out.find("error:"));

    const TRun json = Cli(scratch, "check " + game.string() + " BAD --json");
    EXPECT_EQ(json.Code, 1);
    for (const char* part :
         {"\"notes\": [\n    {\"file\": ", "\"rule\": \"off-map\", \"severity\": \"error\"",
          "\"object\": \"flight\", \"mission\": 0, \"slot\": 0, \"waypoint\": 1",
          "\"object\": \"group\", \"mission\": 0, \"slot\": 0, \"waypoint\": 1", "\"errors\": "})
        EXPECT_NE(json.Out.find(part), std::string::npos) << part << "\n" << json.Out;

    // Warnings alone do not fail: the same set without its errors passes.
    Document fixed = MistakesDocument();
    TWorldRec& w = *fixed.World.Current;
    w.PlayerCount = 1;
    w.PlayerAircraft[0] = 1;
    TPMissionRec& us = *fixed.PMission.Table.Row(0);
    us.Flights[0].Waypoints[1].X = 2048;
    us.Flights[0].Aircraft[0].TargetDestroyedCondition = false;
    fixed.PMission.Table.Row(2)->Flights[0].KilledCondition = false;
    fixed.GMission.Table.Row(0)->Groups[0].Waypoints[1].Time = 11 * 3600;
    SaveTo(game, fixed, "WARNED");
    const TRun warned = Cli(scratch, "check " + game.string() + " WARNED");
    EXPECT_EQ(warned.Code, 0) << warned.Out;
    EXPECT_EQ(warned.Out.find("error:"), std::string::npos) << warned.Out;
    EXPECT_NE(warned.Out.find("warning: callsign-twice"), std::string::npos);

    // A set with no player at all.
    Document nobody = fixed;
    nobody.World.Current->PlayerCount = 0;
    SaveTo(game, nobody, "NOBODY");
    const TRun none = Cli(scratch, "check " + game.string() + " NOBODY");
    EXPECT_EQ(none.Code, 1);
    EXPECT_NE(none.Out.find("error: no-player: the mission has no player flight"),
              std::string::npos)
        << none.Out;
}

TEST(Cli, CardWritesTheFlightsMapTableAndBriefingAsSearchableText) {
    ASSERT_EQ(std::system("pdftotext -v >/dev/null 2>&1"), 0) << "pdftotext (poppler-utils)";
    TempFolder scratch;
    const fs::path game = scratch.Path / "game";
    fs::create_directories(game);
    Document d = SampleDocument();
    TStyledText briefing = StyledFromPlain({"Strike at dawn", "Then home."}, TBriefColour::Green);
    briefing.Lines[1][0].Underline = true;
    TSaveRequest request;
    request.GameFolder = game.string() + "/";
    request.Name = "CARD";
    request.UpdateList = false;
    request.Briefing = &briefing;
    ASSERT_TRUE(SaveMissionFiles(d, request).Ok);

    const fs::path pdf = scratch.Path / "card.pdf";
    const TRun card = Cli(scratch, "card " + game.string() + " CARD --out " + pdf.string());
    ASSERT_EQ(card.Code, 0) << card.Err;
    const fs::path text = scratch.Path / "card.txt";
    ASSERT_EQ(std::system(("pdftotext -layout " + pdf.string() + " " + text.string()).c_str()), 0);
    const std::string words = ReadBytes(text);
    // The player's flight: Eagle, its three waypoints at 08:00, after 300 miles at 400 mph and
    // 300 more at 800 mph; the briefing.
    for (const char* part : {"Eagle", "08:00:00", "08:45:00", "09:07:30", "Landing Obock",
                             "Strike at dawn", "Then home."})
        EXPECT_NE(words.find(part), std::string::npos) << part << "\n" << words;
    EXPECT_NE(words.find('\f'), std::string::npos); // the briefing on a page of its own
    // Each leg on the row it departs from, as route shows it: 100 map pixels due east are
    // 300 of the game's miles, 260.7 nm, course 090; the landing departs on no leg.
    const std::regex legRow(R"(400 +20000 +260\.7 +300 +090\b)");
    for (const std::string& line : LinesOf(words)) {
        if (line.find("08:00:00") != std::string::npos) {
            EXPECT_TRUE(std::regex_search(line, legRow)) << line;
        } else if (line.find("08:45:00") != std::string::npos) {
            EXPECT_NE(line.find("260.7"), std::string::npos) << line;
        } else if (line.find("Landing Obock") != std::string::npos) {
            EXPECT_EQ(line.find("260.7"), std::string::npos) << line;
        }
    }

    // The waypoint numbers on the map (between the target line and the table) are text of
    // their own, large enough to read on paper: DejaVu Sans' line box is 1.15 em, so 7 points
    // give a box over 8 points high.
    const std::vector<TPdfWord> page = FirstPageWords(scratch, pdf);
    double mapTop = 0, mapBottom = 0;
    for (const TPdfWord& w : page) {
        if (w.Text == "Target:") mapTop = w.Bottom;
        if (w.Text == "WP" && mapBottom == 0) mapBottom = w.Top;
    }
    ASSERT_GT(mapBottom, mapTop + 100);
    for (const char* number : {"1", "2", "3"}) {
        const auto label = std::find_if(page.begin(), page.end(), [&](const TPdfWord& w) {
            return w.Text == number && w.Top > mapTop && w.Bottom < mapBottom;
        });
        ASSERT_NE(label, page.end()) << "waypoint " << number << " on the map";
        EXPECT_GE(label->Bottom - label->Top, 7 * 1.15) << "waypoint " << number;
    }

    const fs::path letter = scratch.Path / "wolf.pdf";
    const TRun wolf =
        Cli(scratch,
            "card " + game.string() + " CARD --flight wolf --page letter --out " + letter.string());
    ASSERT_EQ(wolf.Code, 0) << wolf.Err;
    ASSERT_EQ(std::system(("pdfinfo " + letter.string() + " >" + text.string()).c_str()), 0);
    EXPECT_NE(ReadBytes(text).find("612 x 792 pts (letter)"), std::string::npos) << ReadBytes(text);
    ASSERT_EQ(std::system(("pdftotext " + letter.string() + " " + text.string()).c_str()), 0);
    EXPECT_NE(ReadBytes(text).find("Wolf"), std::string::npos);
    EXPECT_NE(ReadBytes(text).find("Djibouti"), std::string::npos);

    for (const char* bad : {"card a b", "card a b --out x.pdf --page legal"})
        EXPECT_EQ(Cli(scratch, bad).Code, 2) << bad;
    const TRun nobody = Cli(scratch, "card " + game.string() + " CARD --flight NOSUCH --out " +
                                         (scratch.Path / "n.pdf").string());
    EXPECT_EQ(nobody.Code, 1);
    EXPECT_NE(nobody.Err.find("no flight has the callsign NOSUCH"), std::string::npos);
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
    EXPECT_NE(lines[0].find("Mission \"Alpha\""), std::string::npos) << lines[0];
    // Each waypoint's arrival, by the save's own timing: 300 miles at 400 mph after 08:00.
    EXPECT_NE(lines[1].find(" Arrival "), std::string::npos) << lines[1];
    EXPECT_NE(lines[3].find(" 08:45:00 "), std::string::npos) << lines[3];
    EXPECT_NE(lines[2].find("PATROL"), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("  300  "), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("0:45:00"), std::string::npos) << lines[2];
    // 100 map pixels east: 300 of the game's miles, the same length in nautical miles, 090.
    EXPECT_NE(lines[2].find(" 260.7    300  090\xC2\xB0 "), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("0:22:30"), std::string::npos) << lines[3];
    EXPECT_NE(lines[4].find("LAND"), std::string::npos) << lines[4];
    EXPECT_NE(lines[4].find("11\xC2\xB0"
                            "58'N 43\xC2\xB0"
                            "17'E"),
              std::string::npos)
        << lines[4];
    EXPECT_NE(lines[5].find("Total 521.4 nm / 600 mi, 1:07:30"), std::string::npos) << lines[5];
    EXPECT_EQ(text.Out.find("WOLF"), std::string::npos); // only the flight asked for

    const TRun all = Cli(scratch, "route " + mission + " --json");
    ASSERT_EQ(all.Code, 0) << all.Err;
    for (const char* part : {"\"Callsign\": ", "\"TotalMiles\": 600.0",
                             "\"Course\": ", "\"Arrival\": 31500", "\"Time\": \"08:45:00\"",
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

// The rings and the crossings of the sample with a Yemeni SA 6 three map pixels off EAGLE's
// first leg (300 miles at 400 mph from 08:00:00): inside for 2 x 8157.95 of its 204800 units
// around 08:22:30, 107.55 s either side; and render takes the rings as a layer.
TEST(Cli, ThreatsListsRingsAndCrossingsAndRenderDrawsThem) {
    TempFolder scratch;
    const fs::path game = scratch.Path / "game";
    fs::create_directories(game);
    Document d = SampleDocument();
    TGMissionRec& g = build::GroundMission(d, 8, Row(GROUPCLASS, "SAM"), Row(NATION, "YEMEN"),
                                           Row(GMISSION, "GB_DEFAULT"), "Sams");
    TGroupRec& sam = build::Group(g, 4006, "Sams", Row(FORMATION, "COLUMN"), Row(GROLE, "WAITING"));
    build::GroupWaypoint(sam, ObockX - 150 * 2048, ObockY + 3 * 2048, Row(GWAYPOINT, "GOTO"),
                         NotSet);
    build::Unit(sam, 4007, Row(GROUNDUNIT, "SA_6"));
    // A ship with a long type name, far from every route.
    TGMissionRec& s = build::GroundMission(d, 9, Row(GROUPCLASS, "SHIP"), Row(NATION, "YEMEN"),
                                           Row(GMISSION, "GB_DEFAULT"), "Ships");
    TGroupRec& ship =
        build::Group(s, 4008, "Frigate", Row(FORMATION, "COLUMN"), Row(GROLE, "WAITING"));
    build::GroupWaypoint(ship, ObockX + 60 * 2048, ObockY - 60 * 2048, Row(GWAYPOINT, "GOTO"),
                         NotSet);
    build::Unit(ship, 4009, Row(GROUNDUNIT, "OLIVER"));
    d.World.Current->LastGroupId = 4008;
    d.World.Current->LastUnitId = 4009;
    TSaveRequest request;
    request.GameFolder = game.string();
    request.Name = "MYMISS";
    ASSERT_TRUE(SaveMissionFiles(d, request).Ok);
    const std::string mission = game.string() + " MYMISS";

    const TRun text = Cli(scratch, "threats " + mission);
    ASSERT_EQ(text.Code, 0) << text.Err;
    for (const char* part :
         {"group 'Sams' (Yemen)", " SA 6 ", " 13.0 nm  detects  40.0 nm  hostile   at 141.0,52.0",
          "site 'Djibouti' (Djibouti)", "Crossings: 1\n",
          "  warning: flight EAGLE, leg 1 to 2, is inside the SA 6 ring of group 'Sams' (Yemen) "
          "for 3 min 36 s from 08:20:42\n"})
        EXPECT_NE(text.Out.find(part), std::string::npos) << part << "\n" << text.Out;
    // The figures stay in line whatever the length of the names before them.
    std::istringstream lines(text.Out);
    std::set<size_t> columns;
    for (std::string line; std::getline(lines, line);)
        if (line.find(" detects ") != std::string::npos) columns.insert(line.find(" nm "));
    EXPECT_EQ(columns.size(), 1u) << text.Out;
    EXPECT_NE(text.Out.find(" OLIVER H. PERRY "), std::string::npos) << text.Out;

    const TRun json = Cli(scratch, "threats " + mission + " --json");
    ASSERT_EQ(json.Code, 0) << json.Err;
    for (const char* part : {"\"Unit\": \"SA 6\"", "\"Side\": \"hostile\"", "\"Flight\": \"EAGLE\"",
                             "\"Entry\": \"08:20:42\"", "\"Exit\": \"08:24:18\"", "\"LegFrom\": 1",
                             "\"Attacks\": false"})
        EXPECT_NE(json.Out.find(part), std::string::npos) << part;
    EXPECT_EQ(Cli(scratch, "threats " + mission + " extra").Code, 2);

    // The rings change the picture; the same layers without them do not.
    const fs::path with = scratch.Path / "with.png", without = scratch.Path / "without.png";
    const std::string view = " --size 200x200 --zoom 8 --center 141,52 --layers ";
    ASSERT_EQ(
        Cli(scratch, "render " + mission + " --out " + with.string() + view + "planes,threats")
            .Code,
        0);
    ASSERT_EQ(
        Cli(scratch, "render " + mission + " --out " + without.string() + view + "planes").Code, 0);
    EXPECT_NE(ReadBytes(with), ReadBytes(without));
    EXPECT_EQ(Cli(scratch, "render " + mission + " --out " + with.string() + view + "rings").Code,
              2);
}

// A mission the training list holds is called by its list title, as the editor's Load form
// calls it, whichever of its names is given; an unlisted one, or one from the wizard folder, by
// the name given.
TEST(Cli, ShowAndCardCallAListedMissionByItsTitle) {
    TempFolder scratch;
    const fs::path game = scratch.Path / "game";
    WriteBytes(game / "T" / "T",
               "MISS_TYPE 0 \"Training\" 1 0\r\n"
               "MISS 0 \"Dawn Hammer\" \"CSIM30.PDL\" \"CSIM30\" -1 USE_BITMAP 0\r\n");
    Document d = SampleDocument();
    for (const char* name : {"CSIM30", "LOOSE"}) {
        TSaveRequest request;
        request.GameFolder = game.string();
        request.Name = name;
        request.UpdateList = false;
        ASSERT_TRUE(SaveMissionFiles(d, request).Ok) << name;
    }
    // The same set as the wizard's last result.
    fs::create_directories(game / "wizard");
    for (const char* folder : {"PDL", "UDL", "MDL"})
        for (const auto& entry : fs::directory_iterator(game / folder))
            fs::copy_file(entry.path(), game / "wizard" / entry.path().filename());

    const struct {
        std::string Args;
        const char* Title;
    } cases[] = {
        {game.string() + " CSIM30", "Dawn Hammer"},
        {game.string() + " csim30.pdl", "Dawn Hammer"},
        {game.string() + " LOOSE", "LOOSE"},
        {game.string() + " CSIM30 --wizard", "CSIM30"},
    };
    for (const auto& c : cases) {
        const TRun show = Cli(scratch, "show " + c.Args);
        ASSERT_EQ(show.Code, 0) << c.Args << "\n" << show.Err;
        EXPECT_NE(show.Out.find("\"Title\": \"" + std::string(c.Title) + "\""), std::string::npos)
            << c.Args;
    }

    ASSERT_EQ(std::system("pdftotext -v >/dev/null 2>&1"), 0) << "pdftotext (poppler-utils)";
    const fs::path pdf = scratch.Path / "card.pdf", text = scratch.Path / "card.txt";
    const TRun card = Cli(scratch, "card " + game.string() + " CSIM30 --out " + pdf.string());
    ASSERT_EQ(card.Code, 0) << card.Err;
    ASSERT_EQ(std::system(("pdftotext " + pdf.string() + " " + text.string()).c_str()), 0);
    EXPECT_NE(ReadBytes(text).find("Dawn Hammer"), std::string::npos) << ReadBytes(text);
    EXPECT_EQ(ReadBytes(text).find("CSIM30"), std::string::npos) << ReadBytes(text);
}
