#include <gtest/gtest.h>

#include "../fuzz/fixedpoint.h"
#include "sampledocs.h"
#include "tempfolder.h"

// What the writer writes, the reader reads: every set that loads saves, loads
// again and saves to the same bytes.

namespace fs = std::filesystem;

namespace {
TMissionFileSet SampleSet(int kind) {
    Document d = SampleDocument();
    d.World.Current->Kind = kind;
    return BuildMissionFiles(d, "X", TestStamp);
}

// The sample set with one line of one file replaced.
TMissionSource Edited(const std::string& from, const std::string& to) {
    TMissionFileSet set = SampleSet(0);
    for (std::string* file : {&set.Pdl, &set.Udl, &set.Mdl}) {
        const size_t at = file->find(from);
        if (at != std::string::npos) file->replace(at, from.size(), to);
    }
    return SourceOf(set.Pdl, set.Udl, set.Mdl);
}
} // namespace

TEST(FixedPoint, TheSampleSetsAndHostileValuesSaveToWhatTheyLoad) {
    for (int kind : {0, 1, 2}) {
        const TMissionFileSet set = SampleSet(kind);
        const TFixedPointResult r = CheckFixedPoint(SourceOf(set.Pdl, set.Udl, set.Mdl));
        EXPECT_TRUE(r.Loaded) << kind;
        EXPECT_EQ(r.Failure, "") << kind;
    }
    const struct {
        const char* from;
        const char* to;
    } cases[] = {
        {"WORLD_TIME 01/04/2016 08:00:00", "WORLD_TIME 01/04/2016 99999:00:00"},
        {"WORLD_TIME 01/04/2016 08:00:00", "WORLD_TIME 01/04/2016 23:59:59"},
        {"WORLD_TIME 01/04/2016 08:00:00", "WORLD_TIME 01/04/2016 24:00:01"},
        {"WORLD_TIME 01/04/2016 08:00:00", "WORLD_TIME 01/04/2016 -5:00:00"},
        {"WAYPOINT 0 PATROL 91 55 0 0", "WAYPOINT 0 PATROL 9000 -900 0 0"},
        {"WAYPOINT 0 PATROL 91 55 0 0", "WAYPOINT 0 PATROL 91 55 2047 -2047"},
        {"MISSION_SCORE 10", "MISSION_SCORE 2147483647"},
        {"FUEL 75", "FUEL -2147483648"},
        {"DAMAGE_PLAYER \"HUD\" 50 600", "DAMAGE_PLAYER \"HUD\" 2147483647 2147483647"},
        // Neutral nations at war with the allies: their kill conditions stay written.
        {"PROT ARAB_COALITION YEMEN SUDAN", "PROT NEUTRAL_NATIONS YEMEN SUDAN"},
        // A flight without a name.
        {"; Flight Flight EAGLE", "; Flight "},
    };
    for (const auto& c : cases) {
        const TFixedPointResult r = CheckFixedPoint(Edited(c.from, c.to));
        EXPECT_EQ(r.Failure, "") << c.to;
    }
    // A route zigzagging between the farthest positions the reader takes, at the slowest leg
    // speed, still writes clock times it reads back.
    std::string route;
    for (int w = 0; w < 27; ++w)
        route += w % 2 ? "WAYPOINT 0 PASS 800 -400 0 0 5000 08:00:00\r\n"
                       : "WAYPOINT 0 PASS -400 800 0 0 5000 08:00:01\r\n";
    const TFixedPointResult zigzag =
        CheckFixedPoint(Edited("WAYPOINT 0 PATROL 91 55 0 0 20000 08:00:00\r\n", route));
    EXPECT_TRUE(zigzag.Loaded);
    EXPECT_EQ(zigzag.Failure, "");
    // Beyond that the set does not load.
    for (const auto& [from, to] :
         {std::pair{"WAYPOINT 0 PATROL 91 55", "WAYPOINT 0 PATROL 801 55"},
          std::pair{"WAYPOINT 0 PATROL 91 55", "WAYPOINT 0 PATROL 91 -401"},
          std::pair{"WAYPOINT 0 PATROL 91 55", "WAYPOINT 0 PATROL 91 801"}}) {
        EXPECT_FALSE(CheckFixedPoint(Edited(from, to)).Loaded) << to;
    }
}

// The fuzzer's corpus, crashes it once found included, as the suite's own cases.
TEST(FixedPoint, TheFuzzCorpusSavesToWhatItLoads) {
    const fs::path corpus = fs::path(VORKA_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / "missionset";
    int loaded = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        const std::string input = ReadBytes(entry.path());
        std::string parts[3];
        size_t start = 0;
        for (int i = 0; i < 3; ++i) {
            const size_t end = i < 2 ? input.find('\0', start) : std::string::npos;
            parts[i] = input.substr(start, end == std::string::npos ? end : end - start);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        const TFixedPointResult r = CheckFixedPoint(SourceOf(parts[0], parts[1], parts[2]));
        loaded += r.Loaded;
        EXPECT_EQ(r.Failure, "") << entry.path().filename();
    }
    EXPECT_GE(loaded, 3);
}

// A message echoes a field from the file cut after a sensible length, whatever the file holds.
TEST(FixedPoint, MessagesCutLongFieldsFromTheFile) {
    const std::string junk(5000, 'x');
    for (const auto& [from, to] : {std::pair{std::string("FUEL 75"), "FUEL " + junk},
                                   std::pair{std::string("08:00:00"), junk + ":0:0"},
                                   std::pair{std::string("01/04/2016"), junk}}) {
        Document d;
        const TReadResult r = ReadMissionSet(Edited(from, to), TReadOptions{}, d);
        EXPECT_FALSE(r.Ok);
        EXPECT_LT(r.Message.size(), 120u) << r.Message;
        EXPECT_NE(r.Message.find(std::string(40, 'x') + "..."), std::string::npos) << r.Message;
    }
}

// Two gaps the fuzzer found: a seat whose aircraft was gone when the set was written, and a
// PROT line of no known coalition. Both changed the set on its second save.
TEST(FixedPoint, EmptySeatsAndUnknownCoalitionsReadAsTheyWereWritten) {
    TReadOptions options;
    options.PdlFile = "X.PDL";
    const TMissionFileSet set = SampleSet(0);
    ASSERT_NE(set.Pdl.find("PLAYER 2 "), std::string::npos); // seat 1's aircraft is gone
    Document read;
    ASSERT_TRUE(ReadMissionSet(SourceOf(set.Pdl, set.Udl, set.Mdl), options, read).Ok);
    EXPECT_EQ(read.World.Current->PlayerCount, 3);
    EXPECT_EQ(read.World.Current->PlayerAircraft[1], EmptySeat);
    EXPECT_EQ(BuildMissionFiles(read, "X", TestStamp).Pdl, set.Pdl);

    const TMissionSource unknown =
        Edited("PROT ARAB_COALITION YEMEN SUDAN", "PROT NO_SUCH_COALITION YEMEN SUDAN");
    Document withUnknown;
    ASSERT_TRUE(ReadMissionSet(unknown, options, withUnknown).Ok);
    const int sudan = PositionOfKey(NATION, "SUDAN");
    EXPECT_EQ(withUnknown.World.Current->Nations[sudan].Coalition, -1);
    EXPECT_EQ(CheckFixedPoint(unknown).Failure, "");
}

// A player's nation whose seats name no aircraft: the conditions the first save chose for its
// side must be chosen again when that save is read back.
TEST(FixedPoint, ThePlayersNationOutlivesItsSeats) {
    TMissionFileSet set = SampleSet(0);
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"PLAYER 0 1 USA\r\nPLAYER 2 3 USA",
                                              "PLAYER 0 99 YEMEN"},
          {"FLIGHT_KILL 2 & \\", "FLIGHT_KILL 2 & \\\r\nFLIGHT_KILL 0 & \\"}}) {
        const size_t at = set.Pdl.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        set.Pdl.replace(at, from.size(), to);
    }
    const TFixedPointResult r = CheckFixedPoint(SourceOf(set.Pdl, set.Udl, set.Mdl));
    EXPECT_TRUE(r.Loaded);
    EXPECT_EQ(r.Failure, "");
}
