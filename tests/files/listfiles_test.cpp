/*
 * Tests reading and writing the game's mission lists and the built-in campaign tables. Each
 * GameFolder test gets its own empty temporary game folder. WriteDefaultLists writes the T and M
 * lists only when they are missing, and ReadAddOnList and ParseAddOnList turn a list into groups
 * of slots. UpdateListSlot rewrites a single MISS line and writes nothing when it cannot place it.
 * ListEntries marks which slots have their files present, and the campaign tables give fixed slots
 * and world lines for known names only.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "files/campaign.h"
#include "files/gamepaths.h"
#include "files/listfiles.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file leaves the stream unopened, so the range is empty and an empty string comes
    // back.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // Parent folders are created first so tests can write into folders that do not exist yet; the
    // temporary stream is flushed and closed at the end of the statement.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Golden files are kept with LF; the game's files have CR LF.
std::string GoldenCrLf(const char* name) {
    std::string text = ReadBytes(fs::path(VORKA_SOURCE_DIR) / "tests/files/golden" / name);
    std::string out;
    for (char c : text) {
        // A CR is added before every LF, so a golden file already stored with CR LF would come out
        // with CR CR LF.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// A fresh game folder for one test, removed afterwards.
class GameFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id keep separate tests and concurrent runs apart;
        // remove_all clears anything left by an earlier run.
        Game = fs::temp_directory_path() /
               (std::string("vorka-lists-") + info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(Game);
        fs::create_directories(Game);
    }
    void TearDown() override { fs::remove_all(Game); }
    fs::path Game;
};

} // namespace

TEST_F(GameFolder, DefaultListsAreWrittenByteForByteOnlyWhenMissing) {
    const TDefaultListsResult first = WriteDefaultLists(Game);
    ASSERT_EQ(first.Message, "");
    // Created lists the folders and files in the order they were made, with backslash separators.
    EXPECT_EQ(first.Created, (std::vector<std::string>{"M", "M\\M", "T", "T\\T"}));
    EXPECT_EQ(ReadBytes(Game / "T" / "T"), GoldenCrLf("T_T.txt"));
    EXPECT_EQ(ReadBytes(Game / "M" / "M"), GoldenCrLf("M_M.txt"));

    // An existing list, in whatever case the folder holds it, is left alone.
    fs::remove_all(Game / "M");
    fs::remove_all(Game / "T");
    // An existing list in lower case, in a lower-case folder, stands for a list already present in
    // another case.
    WriteBytes(Game / "m" / "m", "mine\r\n");
    const TDefaultListsResult second = WriteDefaultLists(Game);
    ASSERT_EQ(second.Message, "");
    EXPECT_EQ(second.Created, (std::vector<std::string>{"T", "T\\T"}));
    EXPECT_EQ(ReadBytes(Game / "m" / "m"), "mine\r\n");
    // Only the T list was written, and no upper-case M folder was added beside the existing one.
    EXPECT_FALSE(fs::exists(Game / "M"));
}

TEST_F(GameFolder, DefaultListsParseIntoTheirGroups) {
    ASSERT_EQ(WriteDefaultLists(Game).Message, "");
    struct Case {
        TListType type;
        std::vector<std::string> titles;
        std::vector<size_t> slots;
    };
    // Group titles and the number of slots in each group, in file order.
    const std::vector<Case> cases = {
        {TListType::Training,
         {"Free Flight", "Flight Training", "Weapons Training", "Dogfighting Skills", "Wingmen",
          "AWACS Missions"},
         {6, 6, 11, 9, 4, 4}},
        {TListType::Multiplayer, {"H2H", "COOP"}, {9, 10}},
    };
    for (const Case& c : cases) {
        const TAddOnListRead read = ReadAddOnList(Game, c.type);
        ASSERT_TRUE(read.Exists);
        std::vector<std::string> titles;
        std::vector<size_t> slots;
        for (const TListGroup& g : read.List.Groups) {
            titles.push_back(g.Title);
            slots.push_back(g.Slots.size());
            for (const TListSlot& s : g.Slots) EXPECT_EQ(s.Refused, "") << s.Title;
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(slots, c.slots);
    }
    // Tab-separated fields read like blank-separated ones.
    const TListSlot ethiopia = ReadAddOnList(Game, TListType::Training).List.Groups[0].Slots[4];
    EXPECT_EQ(ethiopia.Title, "Ethiopia");
    EXPECT_EQ(ethiopia.WorldFile, "SIM30.pdl");
    EXPECT_EQ(ethiopia.Base, "SIM30");
}

TEST_F(GameFolder, UpdateListSlotRewritesOnlyThatLine) {
    ASSERT_EQ(WriteDefaultLists(Game).Message, "");
    const std::string before = ReadBytes(Game / "T" / "T");
    // Group 0, slot 2 is the "Nile" line. It gets the new title, the base with ".PDL" as its file
    // name, and the base itself. The numbers after them are kept, and a blank comes before CR LF.
    // Every other byte of the file is unchanged.
    const TListUpdate update = UpdateListSlot(Game, TListType::Training, 0, "My Nile", "CSIM3", 2);
    ASSERT_TRUE(update.Written) << update.Message;
    const std::string after = ReadBytes(Game / "T" / "T");
    const std::string oldLine = "MISS 2 \"Nile\" \"SIM3.pdl\" \"SIM3\" 2 USE_BITMAP 2\r\n";
    const std::string newLine = "MISS 2 \"My Nile\" \"CSIM3.PDL\" \"CSIM3\" 2 USE_BITMAP 2 \r\n";
    std::string expected = before;
    expected.replace(expected.find(oldLine), oldLine.size(), newLine);
    EXPECT_EQ(after, expected);

    // Saving into the same slot again gives the same line; a tab-separated line loses its tab.
    ASSERT_TRUE(UpdateListSlot(Game, TListType::Training, 0, "My Nile", "CSIM3", 2).Written);
    EXPECT_EQ(ReadBytes(Game / "T" / "T"), expected);
    // Quotes inside a title are doubled. The numbers after the names come from the old line and
    // are kept; the new line is blank-separated.
    ASSERT_TRUE(UpdateListSlot(Game, TListType::Training, 1, "Hyd \"x\"", "CSIM7HYD", 4).Written);
    EXPECT_NE(
        ReadBytes(Game / "T" / "T")
            .find("MISS 4 \"Hyd \"\"x\"\"\" \"CSIM7HYD.PDL\" \"CSIM7HYD\" 10 USE_BITMAP 10 \r\n"),
        std::string::npos);
}

TEST_F(GameFolder, UpdateListSlotWritesNothingItCannotPlace) {
    ASSERT_EQ(WriteDefaultLists(Game).Message, "");
    const std::string training = ReadBytes(Game / "T" / "T");
    const std::string multi = ReadBytes(Game / "M" / "M");
    struct Case {
        const char* name;
        TListType type;
        int group;
        int slot;
        const char* base;
    };
    // Each case must return a message and Written false. The bytes of both lists are compared
    // after the loop, so no case may change either file.
    const std::vector<Case> cases = {
        {"group beyond the list", TListType::Training, 6, 0, "CX"},
        {"negative group", TListType::Training, -1, 0, "CX"},
        // Group 0 has 6 slots; slot 6 must not spill into group 1.
        {"slot beyond its group", TListType::Training, 0, 6, "CX"},
        {"negative slot", TListType::Multiplayer, 1, -1, "CX"},
        {"path in base", TListType::Multiplayer, 0, 0, "..\\X"},
        {"separator in base", TListType::Multiplayer, 0, 0, "A/B"},
        {"colon in base", TListType::Training, 0, 0, "C:X"},
        {"empty base", TListType::Training, 0, 0, ""},
        {"campaign", TListType::Campaigns, 0, 0, "CX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TListUpdate update = UpdateListSlot(Game, c.type, c.group, "T", c.base, c.slot);
        EXPECT_FALSE(update.Written);
        EXPECT_NE(update.Message, "");
    }
    EXPECT_EQ(ReadBytes(Game / "T" / "T"), training);
    EXPECT_EQ(ReadBytes(Game / "M" / "M"), multi);

    fs::remove_all(Game / "T");
    // With the T folder removed, the update is refused and no list is created.
    EXPECT_FALSE(UpdateListSlot(Game, TListType::Training, 0, "T", "CX", 0).Written);
    EXPECT_FALSE(fs::exists(Game / "T" / "T")) << "a missing list is not created";
}

TEST(ListFiles, ParseCountsGroupsAndSlotsInFileOrderAndRefusesPaths) {
    // Only MISS lines after a MISS_TYPE become slots. Comment lines and the lower-case keyword are
    // ignored, but they still count toward the line numbers. Refused slots are kept in their group
    // with a reason.
    const std::vector<std::string> lines = {
        "MISS 0 \"Orphan\" \"o.pdl\" \"o\" 0 USE_BITMAP 0", // before any group: no slot
        "MISS_TYPE 7 \"First\" 2 0",
        "MISS\t0\t\"A, b\"\t\"a.pdl\"\t\"a\"\t0 USE_BITMAP 0",
        "; MISS 9 \"comment\"",
        "MISS 1 \"Up\" \"..\\up.pdl\" \"up\" 1 USE_BITMAP 1",
        "miss 2 \"lower case is no keyword\"",
        "MISS_TYPE 3 \"Second\" 1 0",
        "MISS 0 \"Drive\" \"d.pdl\" \"C:d\" 2 USE_BITMAP 2",
        "MISS 1",
    };
    const TAddOnList list = ParseAddOnList(lines, "T\\T");
    ASSERT_EQ(list.Groups.size(), 2u);
    EXPECT_EQ(list.Groups[0].Title, "First");
    ASSERT_EQ(list.Groups[0].Slots.size(), 2u);
    EXPECT_EQ(list.Groups[0].Slots[0].Title, "A, b");
    EXPECT_EQ(list.Groups[0].Slots[0].Base, "a");
    EXPECT_EQ(list.Groups[0].Slots[0].Refused, "");
    // The reason names the list, the line number counted from one over all lines, and the file
    // name as written, followed by the shared rule text.
    std::string refused = "T\\T line 5: the file name \"..\\up.pdl\" is refused: ";
    refused += UnsafeNameRule;
    EXPECT_EQ(list.Groups[0].Slots[1].Refused, refused);
    ASSERT_EQ(list.Groups[1].Slots.size(), 2u);
    // The base "C:d" on the eighth line is refused even though its file name is plain.
    EXPECT_NE(list.Groups[1].Slots[0].Refused.find("line 8"), std::string::npos);
    EXPECT_EQ(list.Groups[1].Slots[1].Title, "") << "a short MISS line is still a slot";

    // A short slot line is completed when it is rewritten.
    std::vector<std::string> copy = lines;
    // Group 1, slot 1 is the bare "MISS 1" line. It is completed with title, file and base and a
    // trailing blank, and nothing follows because the old line had no further fields.
    ASSERT_TRUE(UpdateListSlotLines(copy, 1, "New", "CNEW", 1));
    EXPECT_EQ(copy[8], "MISS 1 \"New\" \"CNEW.PDL\" \"CNEW\" ");
}

TEST_F(GameFolder, ListEntriesMarkMissingWorldFilesAndFindCampaignSlots) {
    ASSERT_EQ(WriteDefaultLists(Game).Message, "");
    // World files are found whatever the case of their folder and name.
    WriteBytes(Game / "pdl" / "sim2.PDL", "");
    WriteBytes(Game / "pdl" / "Sim3.pdl", "");
    // Each slot of the first training group becomes one entry; a slot whose world file is not
    // found gets the "(NA) " prefix and is not available.
    const std::vector<TListEntry> entries = ListEntries(Game, TListType::Training, 0);
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].Text, "(NA) Ar Rub al Khali");
    EXPECT_FALSE(entries[0].Available);
    EXPECT_EQ(entries[1].Text, "Harrat al Kishb");
    EXPECT_EQ(entries[2].Text, "Nile");
    // FileField keeps the file name as the list writes it, not as it is spelt on disk.
    EXPECT_EQ(entries[2].FileField, "SIM3.pdl");
    EXPECT_TRUE(entries[2].Available);
    // A group past the end of the list gives no entries rather than an error.
    EXPECT_TRUE(ListEntries(Game, TListType::Training, 6).empty());

    WriteBytes(Game / "Players" / "1" / "ORV4.mdl", "");
    WriteBytes(Game / "PLAYERS" / "1" / "orv9.MDL", "");
    WriteBytes(Game / "PLAYERS" / "0" / "orv1.MDL", "");
    // For campaigns the number selects the players subfolder, and entries come from the MDL files
    // found in it.
    const std::vector<TListEntry> campaign = ListEntries(Game, TListType::Campaigns, 1);
    std::vector<std::string> texts;
    for (const TListEntry& e : campaign) texts.push_back(e.Text + "=" + e.FileField);
    // Both spellings of the players folder exist; the same one is always taken.
    EXPECT_TRUE(texts == std::vector<std::string>{"Sea_Breeze=orv9"} ||
                texts == std::vector<std::string>{"Outcast=orv4"})
        << testing::PrintToString(texts);
}

TEST_F(GameFolder, CampaignPlayersAreThePlayerLinesWithThreeFields) {
    // Without players.lst the result says the file does not exist.
    EXPECT_FALSE(ReadCampaignPlayers(Game).Exists);
    WriteBytes(
        Game / "players.lst",
        "; players\r\nPLAYER \"Ace One\" Major\r\nPLAYER short\r\nNAME x y\r\nPLAYER b c d\r\n");
    const TPlayersRead read = ReadCampaignPlayers(Game);
    ASSERT_TRUE(read.Exists);
    // Lines with fewer than three fields or another keyword are dropped, and a quoted name stays
    // whole. Each player shows as name with the third field in parentheses, and a fourth field is
    // not shown.
    EXPECT_EQ(read.Players, (std::vector<std::string>{"Ace One (Major)", "b (c)"}));
}

TEST(Campaign, BuiltInListAndWorlds) {
    const std::vector<TListSlot> slots = CampaignSlots();
    // Ten built-in slots; each list line holds its index, title, base twice, -1, USE_BITMAP and a
    // number.
    ASSERT_EQ(slots.size(), 10u);
    EXPECT_EQ(CampaignListLines()[1], "MISS 1 Urgent_Shield orv10 orv10 -1 USE_BITMAP 9");
    EXPECT_EQ(slots[9].Title, "Port_of_Call");
    EXPECT_EQ(slots[9].Base, "orv2");
    EXPECT_EQ(CampaignListLines()[9], "MISS 9 Port_of_Call orv2 orv2 -1 USE_BITMAP 1");

    EXPECT_EQ(CampaignWorldLines("ORV6"),
              (std::vector<std::string>{
                  "WORLD red1000", "WEATHER FINE", "WORLD_TIME 27/04/2016 12:00:00", "NUM_PROT 2",
                  "PROT NATO USA SUDAN SAUDI UK FRANCE",
                  "PROT ARAB_COALITION YEMEN ERITREA ETHIOPIA CHINA", "PLAYER USA", "ALLMAT",
                  "ALLY\tENEMY", "ENEMY ALLY", "TCOM_SCRIPTS 1 orv6.tcs", "COMPLETION\t132"}));
    struct Case {
        const char* name;
        const char* time;
        const char* completion;
    };
    for (const Case& c :
         std::vector<Case>{{"ORV1", "WORLD_TIME 01/04/2016 08:00:00", "COMPLETION\t72"},
                           {"orv10", "WORLD_TIME 05/07/2016 18:00:00", "COMPLETION\t78"},
                           {"Orv2", "WORLD_TIME 04/04/2016 00:00:00", "COMPLETION\t96"}}) {
        // Names are matched without regard to case. Every known name has twelve lines, differing
        // here only in the time and completion lines.
        const std::vector<std::string> world = CampaignWorldLines(c.name);
        ASSERT_EQ(world.size(), 12u) << c.name;
        EXPECT_EQ(world[2], c.time);
        EXPECT_EQ(world[11], c.completion);
    }
    // Numbers outside one to ten, a leading zero, a missing number, other names, extra characters
    // and the empty name all give no lines.
    for (const char* other : {"ORV0", "ORV11", "ORV01", "ORV", "SIM1", "ORV1X", ""})
        EXPECT_TRUE(CampaignWorldLines(other).empty()) << other;
}
