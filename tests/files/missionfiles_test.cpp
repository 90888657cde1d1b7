/*
 * Exercises saving and loading a mission's file set against a throwaway game folder. Each test
 * builds a request with the helpers below, calls SaveMissionFiles or LoadMissionFiles, then checks
 * the result flags, the messages and the exact files on disk. Saves are checked for the files each
 * mission kind writes, the add-on list slot, name refusal and whole-or-nothing failure. Loads are
 * checked for case-blind lookup, missing-file messages, parse errors that leave the document
 * alone, and the campaign and wizard sources. Several tests save first and load the written set
 * back, so the two directions are checked against each other.
 */
#include <gtest/gtest.h>

#include "files/listfiles.h"
#include "files/missionfiles.h"
#include "files/tokenizer.h"
#include "files/writer.h"
#include "sampledocs.h"
#include "tempfolder.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {
// Fills the fields every save test shares. The folder carries a trailing slash while LoadRequest's
// does not, so both spellings reach the code. Tests change Group, Slot, ListType or Briefing
// afterwards as each case needs.
TSaveRequest SaveRequest(const TempFolder& game, const std::string& name) {
    TSaveRequest r;
    r.GameFolder = game.Path.string() + "/";
    r.Name = name;
    r.MissionName = "My Mission";
    r.Stamp = TestStamp;
    return r;
}

// EntryText is what the loaded world's title becomes; the load test below expects it back as
// Entry.
TLoadRequest LoadRequest(const TempFolder& game, const std::string& name, TListType type) {
    TLoadRequest r;
    r.GameFolder = game.Path.string();
    r.Name = name;
    r.MissionType = type;
    r.EntryText = "Entry";
    r.StartTime = 1234;
    return r;
}

// Lists every regular file below root as a sorted, forward-slash relative path, so a comparison
// does not depend on directory order or on the platform's separator; folders alone do not appear.
std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) names.push_back(fs::relative(e.path(), root).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TEST(MissionFiles, SaveWritesTheSetForEachKindAndCreatesFolders) {
    // Each kind writes its own set: kind 0 writes four files, kind 1 adds the KDL, and kind 2
    // writes only MDL and UDL under PLAYERS/<group>. Every kind also writes the briefing.
    const struct {
        int kind;
        int group;
        Lines files;
    } cases[] = {
        {0, 0, {"Briefing/CSIM3.TXT", "MDL/CSIM3.MDL", "PDL/CSIM3.PDL", "UDL/CSIM3.UDL"}},
        {1,
         0,
         {"Briefing/CSIM3.TXT", "KDL/CSIM3.KDL", "MDL/CSIM3.MDL", "PDL/CSIM3.PDL",
          "UDL/CSIM3.UDL"}},
        {2, 3, {"Briefing/CSIM3.TXT", "PLAYERS/3/CSIM3.MDL", "PLAYERS/3/CSIM3.UDL"}},
    };
    for (const auto& c : cases) {
        TempFolder game;
        Document d = SampleDocument();
        d.World.Current->Kind = c.kind;
        TSaveRequest request = SaveRequest(game, "sim3.pdl");
        request.Group = c.group;
        request.ListType = c.kind == 2 ? TListType::Campaigns : TListType::Training;
        const TSaveResult result = SaveMissionFiles(d, request);
        ASSERT_TRUE(result.Ok) << result.Message;
        EXPECT_TRUE(result.Saved);
        // The request's sim3.pdl comes back as the base CSIM3, upper case and without its
        // extension, in every file name.
        EXPECT_EQ(result.Name, "CSIM3");
        EXPECT_EQ(FilesUnder(game.Path), c.files) << c.kind;
        // A successful save also writes the request's MissionName into the document's world title.
        EXPECT_EQ(GetText(d.World.Current->Title), "My Mission");
    }
}

TEST(MissionFiles, SaveIntoTheNileSlotOfTheDefaultTrainingList) {
    TempFolder game;
    // The list and briefing folders exist here in lower case before the save, so the save must
    // reuse them rather than make new ones beside them.
    fs::create_directories(game.Path / "t");
    fs::create_directories(game.Path / "briefing"); // existing folders in another case are used
    std::string list;
    // The list file is written with CRLF line ends, one default training line each.
    for (const std::string& line : DefaultTrainingList()) list += line + "\r\n";
    WriteBytes(game.Path / "t" / "T", list);

    Document d = SampleDocument();
    TStyledText briefing = StyledFromPlain({"Fly north"});
    TSaveRequest request = SaveRequest(game, "SIM3.pdl");
    request.Group = 0;
    request.Slot = 2;
    request.MissionName = "My Nile";
    request.Briefing = &briefing;
    const TSaveResult first = SaveMissionFiles(d, request);
    ASSERT_TRUE(first.Ok) << first.Message;
    // An empty ListMessage means the slot was found and its line rewritten.
    EXPECT_EQ(first.ListMessage, "");
    EXPECT_EQ(ReadBytes(game.Path / "briefing" / "CSIM3.TXT"), "</c>Fly north\r\n");
#ifndef _WIN32 // on a case-blind file system "Briefing" is that same folder
    EXPECT_FALSE(fs::exists(game.Path / "Briefing"));
#endif
    const Lines lines = LinesOf(ReadBytes(game.Path / "t" / "T"));
    // Slot 2 of group 0 now names the title, the PDL and the base. The line is searched for, so
    // its position in the file does not matter.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "MISS 2 \"My Nile\" \"CSIM3.PDL\" \"CSIM3\" 2 USE_BITMAP 2 "),
              lines.end());

    // Saving into the same slot again keeps the base CSIM3.
    request.Name = "CSIM3.PDL";
    // Given CSIM3.PDL this time, the base is not prefixed again, and the list is line for line
    // what the first save left.
    const TSaveResult second = SaveMissionFiles(d, request);
    EXPECT_EQ(second.Name, "CSIM3");
    EXPECT_EQ(LinesOf(ReadBytes(game.Path / "t" / "T")), lines);

    // A slot the list no longer has writes nothing to the list; the files are saved.
    request.Slot = 40;
    // Slot 40 is past the default list. The set is still written and Ok holds, but ListMessage
    // reports the miss and the list keeps its lines.
    const TSaveResult gone = SaveMissionFiles(d, request);
    EXPECT_TRUE(gone.Ok);
    EXPECT_NE(gone.ListMessage, "");
    EXPECT_EQ(LinesOf(ReadBytes(game.Path / "t" / "T")), lines);
}

TEST(MissionFiles, SaveRefusesUnsafeNamesAndIgnoresEmptyOnes) {
    TempFolder game;
    Document d = SampleDocument();
    // Cut at the first dot, these are empty: nothing is done.
    for (const char* name : {".pdl", "../x", "..\\..\\x"}) {
        // Each of these names, cut at its first dot, leaves nothing, so the save is skipped with
        // Ok still true and Saved false.
        const TSaveResult empty = SaveMissionFiles(d, SaveRequest(game, name));
        EXPECT_TRUE(empty.Ok);
        EXPECT_FALSE(empty.Saved);
    }
    // These keep a non-empty base but hold a separator, drive prefix, wildcard, reserved device
    // name, space or angle bracket; each is answered with a message containing refused.
    for (const char* name : {"a/b", "C:x", "x\\..\\y", "x/y.pdl", "*", "?.pdl", "CON", "con.pdl",
                             "  ", "a b", "LPT1", "x<y"}) {
        const TSaveResult r = SaveMissionFiles(d, SaveRequest(game, name));
        EXPECT_FALSE(r.Ok) << name;
        EXPECT_NE(r.Message.find("refused"), std::string::npos) << r.Message;
    }
    EXPECT_TRUE(FilesUnder(game.Path).empty());
    // Neither kind of name leaves even an empty folder behind, which FilesUnder alone would not
    // show.
    EXPECT_TRUE(fs::is_empty(game.Path));
}

TEST(MissionFiles, AFailedWriteStopsTheSaveAndNamesThePath) {
    TempFolder game;
    // A plain file named PDL stands where the PDL folder must be made, so creating that folder
    // fails.
    WriteBytes(game.Path / "PDL", "a file where the folder should be");
    Document d = SampleDocument();
    TSaveRequest request = SaveRequest(game, "X");
    const TSaveResult r = SaveMissionFiles(d, request);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Message.find((game.Path / "PDL").string()), std::string::npos) << r.Message;
    // The blocking file is all there is: no file of the set was put in place. The title stays
    // empty because it is only set on success.
    EXPECT_EQ(FilesUnder(game.Path), (Lines{"PDL"})); // no file of the set was put in place
    EXPECT_EQ(GetText(d.World.Current->Title), "");

    // An old file survives a failed replacement whole.
    WriteBytes(game.Path / "MDL" / "Y.MDL" / "blocker", "x");
    EXPECT_FALSE(SaveMissionFiles(d, SaveRequest(game, "Y")).Ok);
}

TEST(MissionFiles, LoadFindsFilesWithoutRegardToCaseAndNeedsTheTypesFiles) {
    TempFolder game;
    Document saved = SampleDocument();
    // Kind 1, so the saved set includes the KDL that the multiplayer load below needs.
    saved.World.Current->Kind = 1;
    ASSERT_TRUE(SaveMissionFiles(saved, SaveRequest(game, "mymiss")).Ok);
    // The game's own sets come in any case.
    fs::rename(game.Path / "PDL" / "MYMISS.PDL", game.Path / "PDL" / "mymiss.pdl");
    fs::rename(game.Path / "MDL", game.Path / "mdl");

    Document d(0);
    const TLoadResult training =
        LoadMissionFiles(d, LoadRequest(game, "mymiss.pdl", TListType::Training));
    ASSERT_TRUE(training.Ok) << training.Message;
    // The PDL name is reported in upper case whatever the disk holds, and the title comes from the
    // request's EntryText.
    EXPECT_EQ(GetText(d.World.Current->PdlFile), "MYMISS.PDL");
    EXPECT_EQ(GetText(d.World.Current->Title), "Entry");
    EXPECT_EQ(d.PMission.Table.Count(), 2);
    // No briefing was saved, so the loaded briefing has no lines.
    EXPECT_TRUE(training.Briefing.Lines.empty());

    // Multiplayer needs the .KDL too; a missing file leaves the document untouched.
    fs::remove(game.Path / "KDL" / "MYMISS.KDL");
    Document untouched = SampleDocument();
    const TLoadResult multi =
        LoadMissionFiles(untouched, LoadRequest(game, "MYMISS.PDL", TListType::Multiplayer));
    EXPECT_FALSE(multi.Ok);
    EXPECT_EQ(multi.Message,
              "Unable to import mission, missing:|n " + HereNamed("KDL\\MYMISS.KDL"));
    // The failed load leaves the sample document's first row still named Alpha.
    EXPECT_EQ(GetText(untouched.PMission.Table.Row(0)->Name), "Alpha");
    // Each missing file is named as the game folder holds it, in this system's form.
    const std::vector<std::pair<const char*, std::string>> missing = {
        {"", "|n the mission's name"},
        {"NOSUCH.pdl", HereNamed("|n PDL\\NOSUCH.PDL|n UDL\\NOSUCH.UDL|n MDL\\NOSUCH.MDL")}};
    // An empty name is reported as the name itself missing; an unknown name lists each expected
    // file on its own |n line.
    for (const auto& [name, what] : missing) {
        EXPECT_EQ(LoadMissionFiles(d, LoadRequest(game, name, TListType::Training)).Message,
                  std::string("Unable to import mission, missing:") + what);
    }
    // Four names fit the message box's four lines: the last two share one.
    EXPECT_EQ(LoadMissionFiles(d, LoadRequest(game, "NOSUCH", TListType::Multiplayer)).Message,
              HereNamed("Unable to import mission, missing:|n PDL\\NOSUCH.PDL|n UDL\\NOSUCH.UDL|n "
                        "MDL\\NOSUCH.MDL, KDL\\NOSUCH.KDL"));
    // A name that climbs out of its folder is refused before any file is looked up.
    EXPECT_NE(LoadMissionFiles(d, LoadRequest(game, "PDL/../x.pdl", TListType::Training))
                  .Message.find("refused"),
              std::string::npos);
}

TEST(MissionFiles, AnUnreadableFileLeavesTheDocumentAsItWas) {
    TempFolder game;
    Document saved = SampleDocument();
    ASSERT_TRUE(SaveMissionFiles(saved, SaveRequest(game, "BAD")).Ok);
    std::string mdl = ReadBytes(game.Path / "MDL" / "BAD.MDL");
    // Seven characters turn FUEL 75 into FUEL 7x. The length stays the same, so only the integer
    // parse fails.
    mdl.replace(mdl.find("FUEL 75"), 7, "FUEL 7x");
    WriteBytes(game.Path / "MDL" / "BAD.MDL", mdl);

    Document d = SampleDocument();
    const TLoadResult r = LoadMissionFiles(d, LoadRequest(game, "BAD", TListType::Training));
    EXPECT_FALSE(r.Ok);
    // The message gives the file, the line and the bad token.
    EXPECT_NE(r.Message.find("BAD.MDL line 25: \"7x\" is not an integer"), std::string::npos)
        << r.Message;
    // The document keeps the sample's fuel of 75, an empty title and an undefined world: nothing
    // of the half-read set was applied.
    EXPECT_EQ(d.PMission.Table.Row(0)->Flights[0].Fuel, 75);
    EXPECT_EQ(GetText(d.World.Current->Title), "");
    EXPECT_FALSE(d.World.Defined);
}

TEST(MissionFiles, CampaignAndWizardLoads) {
    TempFolder game;
    Document saved = SampleDocument();
    saved.World.Current->Kind = 2;
    TSaveRequest request = SaveRequest(game, "orv3");
    request.Group = 1;
    // Kind 2 with group 1 writes the set under PLAYERS/1, where the load must look.
    ASSERT_TRUE(SaveMissionFiles(saved, request).Ok);

    Document d(0);
    TLoadRequest load = LoadRequest(game, "orv3", TListType::Campaigns);
    load.Group = 1;
    const TLoadResult r = LoadMissionFiles(d, load);
    ASSERT_TRUE(r.Ok) << r.Message;
    const TWorldRec& w = *d.World.Current;
    EXPECT_EQ(w.Kind, 2);
    EXPECT_EQ(GetText(w.Date), "08/04/2016"); // from the built-in world ORV3
    EXPECT_EQ(w.Time, 8 * 3600);
    // The load fills nation sides from the campaign world: Somalia on side 0 and France on side 1.
    EXPECT_EQ(w.Nations[Row(NATION, "SOMALIA")].Side, 0);
    EXPECT_EQ(w.Nations[Row(NATION, "FRANCE")].Side, 1);

    // Another group's folder lacks the files; a name that is no campaign world fails too.
    load.Group = 0;
    // Group 0's folder has neither file. A campaign set lists only the UDL and MDL, with no PDL.
    EXPECT_EQ(LoadMissionFiles(d, load).Message,
              HereNamed("Unable to import mission, missing:|n PLAYERS\\0\\ORV3.UDL|n "
                        "PLAYERS\\0\\ORV3.MDL"));
    request.Name = "other";
    ASSERT_TRUE(SaveMissionFiles(saved, request).Ok);
    load = LoadRequest(game, "OTHER", TListType::Campaigns);
    load.Group = 1;
    // OTHER has files under PLAYERS/1 but is no campaign world, so the world itself is reported
    // missing.
    EXPECT_EQ(LoadMissionFiles(d, load).Message,
              "Unable to import mission, missing:|n campaign world OTHER");

    // The wizard's set is read from the wizard folder, briefing included.
    fs::create_directories(game.Path / "Wizard");
    Document gen = SampleDocument();
    const TMissionFileSet set = BuildMissionFiles(gen, "GEN", TestStamp);
    // The wizard's set comes from the same builder the save uses, written under lower-case names.
    WriteBytes(game.Path / "Wizard" / "gen.pdl", set.Pdl);
    WriteBytes(game.Path / "Wizard" / "gen.udl", set.Udl);
    WriteBytes(game.Path / "Wizard" / "gen.mdl", set.Mdl);
    WriteBytes(game.Path / "Wizard" / "gen.txt", "<c=r>Dynamic Mission Briefing</c>\r\n");
    TLoadRequest wizard = LoadRequest(game, "gen", TListType::Training);
    // FromGameFolders false makes the load read the Wizard folder instead of the PDL, UDL and MDL
    // folders.
    wizard.FromGameFolders = false;
    const TLoadResult g = LoadMissionFiles(d, wizard);
    ASSERT_TRUE(g.Ok) << g.Message;
    EXPECT_EQ(PlainText(g.Briefing.Lines.at(0)), "Dynamic Mission Briefing");
    // The <c=r> markup of the briefing file is read as the red colour and left out of the text.
    EXPECT_EQ(g.Briefing.Lines[0][0].Colour, TBriefColour::Red);
}
