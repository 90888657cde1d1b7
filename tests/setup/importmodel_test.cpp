/*
 * Tests TImportModel, the model behind the load/save form, against a game folder prepared for
 * add-ons. The fixture points the model at the game folder and defines a new world in Doc. Choose
 * replays the form's order of calls: Open, then the type with MissionTypeChange, then the group
 * with MissionGroupChange only if it differs, then a click on an entry. Confirm ends like OK
 * through FormHide and returns a TImportOutcome whose Kind and Message the tests check. The model
 * keeps its type, group and remembered slot between Open calls, and several tests rely on that
 * state.
 */
#include "../files/sampledocs.h"
#include "files/gamepaths.h"
#include "files/textfile.h"
#include "setup/importmodel.h"
#include "setup_fixture.h"

namespace {

// Collects only the shown texts, so a whole list can be compared in one expectation.
std::vector<std::string> Texts(const std::vector<TListEntry>& entries) {
    std::vector<std::string> texts;
    for (const TListEntry& e : entries) texts.push_back(e.Text);
    return texts;
}

// Returns the list file as lines, so a test can check one slot's line by its index.
std::vector<std::string> ListLines(const fs::path& file) {
    return ReadTextLines(file).Lines;
}

// A game folder prepared for add-ons, a defined new world and a form on it.
class ImportModelTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        // An empty string means the add-on folders were prepared without error.
        ASSERT_EQ(PrepareAddOnFolders(), "");
        Model.GameFolder = GameText();
        NewWorld(0);
    }
    void NewWorld(int kind) {
        // Each call starts from a fresh sample document, so changes from earlier in the test are
        // dropped.
        Doc = SampleDocument();
        TWorldRec& w = *Doc.World.Current;
        w.Kind = kind;
        SetText(w.Title, "My Nile");
        SetText(w.PdlFile, NewMissionFile);
        Doc.World.Defined = true;
    }
    // Kept apart from -1, which the tests pass as a click that misses every row.
    static constexpr int NoClick = -2;
    // The form opened in a mode on a type and group, with an entry clicked.
    void Choose(bool loadMode, int type, int group, int entry) {
        Model.Open(loadMode, *Doc.World.Current);
        Model.Type = type;
        Model.MissionTypeChange();
        // The type change has already chosen a group and filled Entries; for Multiplay that is
        // group 1.
        if (Model.Group != group) {
            Model.Group = group;
            Model.MissionGroupChange();
        }
        if (entry != NoClick) Model.AvailMissionsMouseDown(entry);
    }
    // OK on the form, with the fixture's briefing and a fixed last argument.
    TImportOutcome Confirm() { return Model.FormHide(true, Doc, Briefing, 8 * 3600); }

    TImportModel Model;
    Document Doc;
    TStyledText Briefing = StyledFromPlain({"Fly to the Nile."});
};

} // namespace

TEST_F(ImportModelTest, CampaignsAreOfferedOnlyWhenTheFormFirstOpensToLoad) {
    Model.Open(false, *Doc.World.Current);
    EXPECT_EQ(Model.Types, (std::vector<std::string>{"Training", "Multiplay"}));
    EXPECT_EQ(Model.MissionName, "My Nile");
    EXPECT_TRUE(Model.MissionNameEnabled);
    Model.Type = 1;
    Model.MissionTypeChange();
    // Reopening to load keeps the two types that were already offered, and it empties and disables
    // the name.
    Model.Open(true, *Doc.World.Current); // a type is selected: the list stays as it was
    EXPECT_EQ(Model.Types.size(), 2u);
    EXPECT_EQ(Model.MissionName, "");
    EXPECT_FALSE(Model.MissionNameEnabled);

    TImportModel fresh;
    fresh.Open(true, *Doc.World.Current);
    EXPECT_EQ(fresh.Types, (std::vector<std::string>{"Training", "Multiplay", "Campaigns"}));
    // A new model opened to load lists Campaigns, but with no type chosen it has no groups.
    EXPECT_EQ(fresh.Type, -1); // nothing chosen yet: no groups
    EXPECT_TRUE(fresh.Groups.empty());
}

TEST_F(ImportModelTest, MultiplayerSelectsItsSecondGroupAndMarksMissingWorldFiles) {
    // Only this empty world file makes entry 1 loadable; entry 0 has no world file and shows the
    // "(NA)" prefix.
    WriteBytes(Game / "PDL" / "CO_OP2.PDL", "");
    Choose(true, 1, 1, NoClick);
    EXPECT_EQ(Model.Groups, (std::vector<std::string>{"H2H", "COOP"}));
    EXPECT_EQ(Model.Group, 1);
    ASSERT_EQ(Model.Entries.size(), 10u);
    EXPECT_EQ(Model.Entries[0].Text, "(NA) Scud Busters");
    EXPECT_EQ(Model.Entries[1].Text, "Egyptian Strike");
    EXPECT_EQ(Model.Entries[1].FileField, "co_op2.pdl");
    EXPECT_EQ(Model.Entry, 0);
    // Opening selects entry 0 without choosing it, so OK stays off.
    EXPECT_FALSE(Model.CanConfirm); // selecting entry 0 is not choosing it

    // Load mode: "(NA)" entries cannot be chosen, a missing hit chooses nothing.
    const std::vector<std::pair<int, bool>> load = {
        {0, false}, {1, true}, {-1, false}, {99, false}};
    // Each pair is a clicked row and whether OK may be pressed: a row with "(NA)" and the
    // out-of-range rows -1 and 99 leave OK off.
    for (const auto& [entry, confirm] : load) {
        Model.AvailMissionsMouseDown(entry);
        EXPECT_EQ(Model.CanConfirm, confirm) << entry;
    }
    Model.AvailMissionsMouseDown(1);
    EXPECT_EQ(Model.ChosenText, "Egyptian Strike");
    // Save mode: an "(NA)" slot may be saved over.
    Model.Open(false, *Doc.World.Current);
    Model.AvailMissionsMouseDown(0);
    EXPECT_TRUE(Model.CanConfirm);
}

TEST_F(ImportModelTest, AMissingListOffersNothing) {
    // With the multiplayer list gone, the form shows only NoMissionsText, everything is disabled
    // and OK does nothing.
    fs::remove(Game / "M" / "M");
    Choose(true, 1, -1, 0);
    EXPECT_FALSE(Model.GroupsEnabled);
    EXPECT_TRUE(Model.Groups.empty());
    EXPECT_EQ(Texts(Model.Entries), std::vector<std::string>{NoMissionsText});
    EXPECT_FALSE(Model.EntriesEnabled);
    EXPECT_FALSE(Model.CanConfirm);
    EXPECT_EQ(Confirm().Kind, TImportOutcome::TKind::Nothing);
}

TEST_F(ImportModelTest, ACampaignPlayerShowsOnlyTheSlotsWhoseMissionFileExists) {
    // Of these lines, only Ace and Bob become groups; the comment line and "PLAYER Short" add
    // none, and Bob's trailing number is dropped from the shown text.
    WriteBytes(Game / "PLAYERS.LST", "; players\r\nPLAYER Ace Major\r\nPLAYER Bob Captain 3\r\n"
                                     "PLAYER Short\r\n");
    // Both files are found despite their mixed case, so player 1 lists two missions.
    WriteBytes(Game / "PLAYERS" / "1" / "orv1.MDL", "");
    WriteBytes(Game / "PLAYERS" / "1" / "ORV3.mdl", "");
    // Player 0 has only a unit list, so the group change below leaves its list empty.
    WriteBytes(Game / "PLAYERS" / "0" / "orv9.UDL", ""); // a unit list alone is no mission
    Choose(true, 2, 1, 0);
    EXPECT_EQ(Model.Groups, (std::vector<std::string>{"Ace (Major)", "Bob (Captain)"}));
    EXPECT_EQ(Texts(Model.Entries), (std::vector<std::string>{"Highland", "Strike_Force"}));
    EXPECT_TRUE(Model.CanConfirm);
    Model.Group = 0;
    Model.MissionGroupChange();
    EXPECT_TRUE(Model.Entries.empty());
}

TEST_F(ImportModelTest, SavingIntoTheNileSlotWritesCsim3AndItsListLine) {
    // Save mode, type 0 (Training), group 0, entry 2, the Nile slot.
    Choose(false, 0, 0, 2);
    ASSERT_EQ(Model.Entries[2].Text, "(NA) Nile");
    const TImportOutcome saved = Confirm();
    ASSERT_EQ(saved.Kind, TImportOutcome::TKind::Saved) << saved.Message;
    EXPECT_EQ(saved.Message, AddOnSavedText);
    for (const char* file :
         {"UDL/CSIM3.UDL", "PDL/CSIM3.PDL", "MDL/CSIM3.MDL", "Briefing/CSIM3.TXT"})
        EXPECT_TRUE(fs::is_regular_file(Game / file)) << file;
    // Only a multiplayer save writes a KDL file.
    EXPECT_FALSE(fs::exists(Game / "KDL" / "CSIM3.KDL")); // training: no multiplayer file
    EXPECT_NE(ReadBytes(Game / "Briefing" / "CSIM3.TXT").find("Fly to the Nile."),
              std::string::npos);
    // The expected line ends with a space.
    const std::string nileLine = "MISS 2 \"My Nile\" \"CSIM3.PDL\" \"CSIM3\" 2 USE_BITMAP 2 ";
    // The same index is checked after the second save, which shows that the Nile line is rewritten
    // in place.
    EXPECT_EQ(ListLines(Game / "T" / "T")[4 + 44 + 3], nileLine);
    // A new world stays unsaved by name: Save keeps opening the form.
    EXPECT_TRUE(TImportModel::NeedsForm(*Doc.World.Current));

    // The slot now names CSIM3, and saving there again keeps that name.
    Model.Open(false, *Doc.World.Current);
    // Reloads the entries from the list file, so the slot shows the saved title.
    Model.MissionGroupChange();
    EXPECT_EQ(Model.Entries[2].Text, "My Nile");
    EXPECT_EQ(Model.Entries[2].FileField, "CSIM3.PDL");
    Model.AvailMissionsMouseDown(2);
    ASSERT_EQ(Confirm().Kind, TImportOutcome::TKind::Saved);
    EXPECT_EQ(ListLines(Game / "T" / "T")[4 + 44 + 3], nileLine);
    // Saving into a slot that already names CSIM3 keeps that name instead of building a new one
    // from it.
    EXPECT_FALSE(fs::exists(Game / "PDL" / "CCSIM3.PDL"));
}

TEST_F(ImportModelTest, ALoadedMissionSavesStraightToItsFilesAndItsSlot) {
    Choose(false, 0, 0, 2);
    ASSERT_EQ(Confirm().Kind, TImportOutcome::TKind::Saved);
    NewWorld(0);
    SetText(Doc.World.Current->Title, "Something else");

    // Loading the same slot replaces the changed title and sets PdlFile to the slot's file.
    Choose(true, 0, 0, 2);
    const TImportOutcome loaded = Confirm();
    ASSERT_EQ(loaded.Kind, TImportOutcome::TKind::Loaded) << loaded.Message;
    EXPECT_EQ(GetText(Doc.World.Current->Title), "My Nile");
    EXPECT_EQ(GetText(Doc.World.Current->PdlFile), "CSIM3.PDL");
    // PdlFile now names a slot file, so Save no longer needs the form.
    EXPECT_FALSE(TImportModel::NeedsForm(*Doc.World.Current));
    EXPECT_EQ(PlainText(loaded.Load.Briefing.Lines.at(0)), "Fly to the Nile.");

    // Browsing another list in the form and cancelling does not move the mission's slot.
    Model.Type = 1;
    // The form is turned to Multiplay and cancelled; the M file is later compared to show that
    // SaveDirect still writes only to the Nile slot.
    Model.MissionTypeChange();
    EXPECT_EQ(Model.FormHide(false, Doc, Briefing, 0).Kind, TImportOutcome::TKind::Nothing);
    const std::string multiplayerBefore = ReadBytes(Game / "M" / "M");

    SetText(Doc.World.Current->Title, "Nile at dusk");
    // 19 * 3600 seconds is 68400, which the world file shows as "19:00:00".
    Doc.World.Current->Time = 19 * 3600;
    const TImportOutcome direct = Model.SaveDirect(Doc, Briefing);
    ASSERT_EQ(direct.Kind, TImportOutcome::TKind::Saved) << direct.Message;
    EXPECT_EQ(direct.Message, ""); // a direct save is silent
    EXPECT_NE(ReadBytes(Game / "PDL" / "CSIM3.PDL").find("19:00:00"), std::string::npos);
    EXPECT_EQ(ListLines(Game / "T" / "T")[4 + 44 + 3],
              "MISS 2 \"Nile at dusk\" \"CSIM3.PDL\" \"CSIM3\" 2 USE_BITMAP 2 ");
    EXPECT_EQ(ReadBytes(Game / "M" / "M"), multiplayerBefore);
}

TEST_F(ImportModelTest, AMultiplayerMissionGoesToTheCoopGroupWithItsKdl) {
    NewWorld(1);
    // Multiplay, group 1, entry 0 gives the CCO_OP1 names, a KDL file and a list line in M.
    Choose(false, 1, 1, 0);
    ASSERT_EQ(Confirm().Kind, TImportOutcome::TKind::Saved);
    EXPECT_TRUE(fs::is_regular_file(Game / "KDL" / "CCO_OP1.KDL"));
    const std::vector<std::string> lines = ListLines(Game / "M" / "M");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "MISS 0 \"My Nile\" \"CCO_OP1.PDL\" \"CCO_OP1\" -1 USE_BITMAP 9 "),
              lines.end());
}

TEST_F(ImportModelTest, AFailedSaveSaysWhyAndLeavesTheListAndFilesAlone) {
    // A file standing where the UDL folder should be makes the save fail; the old world file and
    // the list stay as they were.
    WriteBytes(Game / "PDL" / "CSIM3.PDL", "the old world file");
    fs::remove_all(Game / "UDL");
    WriteBytes(Game / "UDL", "a file where the folder should be");
    const std::string listBefore = ReadBytes(Game / "T" / "T");
    Choose(false, 0, 0, 2);
    const TImportOutcome outcome = Confirm();
    EXPECT_EQ(outcome.Kind, TImportOutcome::TKind::Failed);
    EXPECT_NE(outcome.Message.find("UDL"), std::string::npos) << outcome.Message;
    EXPECT_EQ(ReadBytes(Game / "T" / "T"), listBefore);
    EXPECT_EQ(ReadBytes(Game / "PDL" / "CSIM3.PDL"), "the old world file");
}

TEST_F(ImportModelTest, AFailedLoadLeavesTheDocumentAsItWas) {
    // Only the unit list is missing, and the message names it as UDL/SIM1.UDL.
    WriteBytes(Game / "PDL" / "SIM1.PDL", "");
    WriteBytes(Game / "MDL" / "SIM1.MDL", ""); // the unit list is missing
    Choose(true, 0, 0, 0);
    ASSERT_TRUE(Model.CanConfirm);
    const size_t missions = Doc.PMission.Table.Count();
    const TImportOutcome outcome = Confirm();
    EXPECT_EQ(outcome.Kind, TImportOutcome::TKind::Failed);
    EXPECT_EQ(outcome.Message, "Unable to import mission, missing:|n UDL/SIM1.UDL");
    EXPECT_EQ(GetText(Doc.World.Current->Title), "My Nile");
    EXPECT_EQ(Doc.PMission.Table.Count(), missions);
    // A failed load remembers no slot, so the next direct save has nothing to update.
    EXPECT_EQ(Model.RememberedSlot, -1); // nothing to update on the next direct save
}

TEST_F(ImportModelTest, ASlotWhoseNamesLeaveTheGameFolderIsRefused) {
    // The only entry's file names climb out of the game folder with "..".
    WriteBytes(Game / "T" / "T",
               "MISS_TYPE 1 \"Free Flight\" 1 0\r\n"
               "MISS 0 \"Evil\" \"..\\..\\x.pdl\" \"..\\..\\x\" 0 USE_BITMAP 0\r\n");
    Choose(false, 0, 0, 0);
    ASSERT_TRUE(Model.CanConfirm);
    EXPECT_EQ(Model.Entries[0].Text, "(NA) Evil");
    // Shown disabled; OK on it says why.
    EXPECT_FALSE(Model.EntryUsable(0));
    EXPECT_NE(Model.ChoiceRefusal().find("T\\T line 2"), std::string::npos)
        << Model.ChoiceRefusal();
    const TImportOutcome outcome = Confirm();
    EXPECT_EQ(outcome.Kind, TImportOutcome::TKind::Failed);
    EXPECT_NE(outcome.Message.find("T\\T line 2"), std::string::npos) << outcome.Message;
    // No world file was written above the game folder.
    EXPECT_FALSE(fs::exists(Root / "x.PDL"));
    EXPECT_FALSE(fs::exists(Game.parent_path().parent_path() / "x.PDL"));
}

// The wizard's preset fills the form's type, group and name; the result is saved only into a
// slot the user then chooses, never straight into the preset's.
TEST_F(ImportModelTest, AGeneratedMissionWaitsForTheUsersSlot) {
    // A generated set in the wizard folder, as the generator leaves it.
    const fs::path made = Root / "made";
    fs::create_directories(made);
    // The generated set is written to its own folder without touching any list, the way the
    // generator leaves it.
    TSaveRequest request;
    request.GameFolder = made.string() + "/";
    request.Name = "A2G";
    request.UpdateList = false;
    ASSERT_TRUE(SaveMissionFiles(Doc, request).Saved);
    for (const char* file : {"UDL/A2G.UDL", "PDL/A2G.PDL", "MDL/A2G.MDL", "Briefing/A2G.TXT"}) {
        const std::string name = fs::path(file).filename().string();
        // Names starting with "A2G" get a lower-case prefix, so "A2G.UDL" is copied as "a2g.UDL".
        WriteBytes(Game / "wizard" / (name.substr(0, 3) == "A2G" ? "a2g" + name.substr(3) : name),
                   ReadBytes(made / file));
    }

    // A mission saved earlier in the session does not make the next one's home.
    SetText(Doc.World.Current->Title, "My Nile");
    Choose(false, 0, 0, 2);
    ASSERT_EQ(Confirm().Kind, TImportOutcome::TKind::Saved);
    // The preset sets the type, group and name but chooses no slot.
    Model.Preset(TListType::Training, 0, "VORKA Advanced Mission");
    EXPECT_EQ(Model.Entry, -1);
    EXPECT_FALSE(Model.CanConfirm);
    const TImportOutcome loaded = Model.LoadGenerated(Doc, "a2g", TListType::Training, 0);
    ASSERT_EQ(loaded.Kind, TImportOutcome::TKind::Loaded) << loaded.Message;
    EXPECT_EQ(GetText(Doc.World.Current->Title), "VORKA Advanced Mission");
    // After loading the generated set, the next Save still opens the form.
    EXPECT_TRUE(Model.SaveNeedsForm(*Doc.World.Current));

    const std::string listBefore = ReadBytes(Game / "T" / "T");
    Model.Open(false, *Doc.World.Current);
    EXPECT_EQ(Model.Type, 0);
    EXPECT_EQ(Model.Group, 0);
    EXPECT_EQ(Model.Entry, -1);
    EXPECT_FALSE(Model.Chosen);
    // OK without a chosen slot writes nothing and leaves the list as it was.
    EXPECT_EQ(Confirm().Kind, TImportOutcome::TKind::Nothing);
    EXPECT_EQ(ReadBytes(Game / "T" / "T"), listBefore);
    EXPECT_FALSE(fs::exists(Game / "MDL" / "A2G.MDL"));

    // Chosen by the user, a slot that holds another add-on asks first; an empty one does not.
    Model.AvailMissionsMouseDown(2);
    // Slots are numbered from 1 in the question, so entry 2 is slot 3.
    EXPECT_EQ(Model.ReplaceQuestion(), "Replace the add-on 'My Nile' in slot 3?");
    Model.AvailMissionsMouseDown(3);
    EXPECT_EQ(Model.ReplaceQuestion(), "");
    ASSERT_EQ(Confirm().Kind, TImportOutcome::TKind::Saved);
    // Entry 3 maps to CSIM4, just as entry 2 mapped to CSIM3.
    EXPECT_TRUE(fs::is_regular_file(Game / "MDL" / "CSIM4.MDL"));
    // Saved there, it is the mission's own slot: the form opens on it and asks nothing.
    Model.Open(false, *Doc.World.Current);
    // The form now reopens on the slot just saved, and with no question.
    EXPECT_EQ(Model.Entry, 3);
    EXPECT_TRUE(Model.CanConfirm);
    EXPECT_EQ(Model.ReplaceQuestion(), "");
}

TEST_F(ImportModelTest, ACampaignMissionIsSavedStraightIntoThePlayerItWasLoadedFrom) {
    WriteBytes(Game / "PLAYERS.LST", "PLAYER Ace Major\r\nPLAYER Bob Captain\r\n");
    NewWorld(2);
    TSaveRequest request;
    request.GameFolder = GameText();
    request.Name = "ORV1";
    // Group 1 is Bob, so the files go into PLAYERS/1.
    request.Group = 1;
    request.UpdateList = false;
    ASSERT_TRUE(SaveMissionFiles(Doc, request).Saved);
    ASSERT_TRUE(fs::is_regular_file(Game / "PLAYERS" / "1" / "ORV1.MDL"));

    Choose(true, 2, 1, 0);
    ASSERT_EQ(Model.ChosenText, "Highland");
    ASSERT_EQ(Confirm().Kind, TImportOutcome::TKind::Loaded);
    EXPECT_EQ(Doc.World.Current->Kind, 2);
    // A campaign mission loaded from its player saves without the form.
    EXPECT_TRUE(TImportModel::SavesWithoutForm(false, *Doc.World.Current));

    // The form is later turned to the other player and cancelled: the save still goes to the
    // player the mission came from.
    Model.Group = 0;
    // The group is turned to player 0 after the load, and the save still goes to player 1.
    Model.MissionGroupChange();
    // 5 * 3600 seconds is 18000, and the mission file shows it starting with "05:".
    Doc.World.Current->Time = 5 * 3600;
    const TImportOutcome saved = Model.SaveCampaign(Doc, Briefing);
    ASSERT_EQ(saved.Kind, TImportOutcome::TKind::Saved) << saved.Message;
    EXPECT_EQ(saved.Message, CampaignSavedText);
    EXPECT_FALSE(fs::exists(Game / "PLAYERS" / "0"));
    EXPECT_FALSE(fs::exists(Game / "PDL" / "ORV1.PDL")); // a campaign has no world file
    EXPECT_NE(ReadBytes(Game / "PLAYERS" / "1" / "ORV1.MDL").find("05:"), std::string::npos);
}

TEST_F(ImportModelTest, AnAddOnIsNotSavedIntoACampaignSlot) {
    WriteBytes(Game / "PLAYERS.LST", "PLAYER Ace Major\r\n");
    WriteBytes(Game / "PLAYERS" / "0" / "orv1.MDL", "the campaign's own");
    Choose(true, 2, 0, 0); // Campaigns chosen while loading, then the form is cancelled
    Model.Open(false, *Doc.World.Current);
    // Campaigns were chosen while loading, so the three types stay offered when the form is
    // reopened to save.
    EXPECT_EQ(Model.Types.size(), 3u); // still selected: the list stays
    Model.AvailMissionsMouseDown(0);
    const TImportOutcome outcome = Confirm();
    EXPECT_EQ(outcome.Kind, TImportOutcome::TKind::Failed);
    EXPECT_EQ(outcome.Message, CampaignSlotsText);
    // The refused save leaves the campaign's file as it was and writes no add-on file.
    EXPECT_EQ(ReadBytes(Game / "PLAYERS" / "0" / "orv1.MDL"), "the campaign's own");
    EXPECT_FALSE(fs::exists(Game / "MDL" / "ORV1.MDL"));

    // A preset (new world, wizard) never offers campaign slots.
    TImportModel preset;
    preset.GameFolder = GameText();
    // A preset on a new model offers only the two add-on types.
    preset.Preset(TListType::Multiplayer, 1, "VORKA Multiplay Mission");
    EXPECT_EQ(preset.Types, (std::vector<std::string>{"Training", "Multiplay"}));
    EXPECT_EQ(preset.Group, 1);
    EXPECT_EQ(preset.MissionName, "VORKA Multiplay Mission");
}

TEST_F(ImportModelTest, AListThatVanishedBeforeOkIsToldNotReportedAsSaved) {
    Choose(false, 0, 0, 2);
    // The list is removed after the slot was chosen and before OK.
    fs::remove(Game / "T" / "T");
    const TImportOutcome outcome = Confirm();
    // The mission files are written, so the Kind is Saved, but the message says that the list was
    // not updated.
    EXPECT_EQ(outcome.Kind, TImportOutcome::TKind::Saved); // the files themselves are there
    EXPECT_NE(outcome.Message, AddOnSavedText);
    EXPECT_NE(outcome.Message.find("list was not updated"), std::string::npos) << outcome.Message;
    EXPECT_TRUE(fs::is_regular_file(Game / "PDL" / "CSIM3.PDL"));
    EXPECT_FALSE(fs::exists(Game / "T" / "T")); // never recreated by a save
}

TEST_F(ImportModelTest, AnUnreadableMissionFileIsNamedWithItsLine) {
    Choose(false, 0, 0, 2);
    ASSERT_EQ(Confirm().Kind, TImportOutcome::TKind::Saved);
    std::string mdl = ReadBytes(Game / "MDL" / "CSIM3.MDL");
    const size_t at = mdl.find("WAYPOINT 1 PASS ");
    ASSERT_NE(at, std::string::npos);
    // The 16 characters "WAYPOINT 1 PASS " get an "x" added after them, which the test expects to
    // make that line unreadable on load.
    mdl.replace(at, 16, "WAYPOINT 1 PASS x");
    WriteBytes(Game / "MDL" / "CSIM3.MDL", mdl);

    SetText(Doc.World.Current->Title, "Kept");
    Choose(true, 0, 0, 2);
    const TImportOutcome outcome = Confirm();
    EXPECT_EQ(outcome.Kind, TImportOutcome::TKind::Failed);
    EXPECT_NE(outcome.Message.find("CSIM3.MDL"), std::string::npos) << outcome.Message;
    EXPECT_NE(outcome.Message.find("line"), std::string::npos) << outcome.Message;
    // The failed load leaves the document's title as it was.
    EXPECT_EQ(GetText(Doc.World.Current->Title), "Kept");
}

TEST_F(ImportModelTest, WithoutAGameFolderNothingIsReadOrWrittenInTheCurrentFolder) {
    const fs::path before = fs::current_path();
    // The lists are in the current folder, but without GameFolder the model must not read or write
    // them.
    fs::current_path(Game); // the lists are here, but no game folder is set
    TImportModel model;
    model.Open(true, *Doc.World.Current);
    model.Type = 0;
    model.MissionTypeChange();
    EXPECT_EQ(Texts(model.Entries), std::vector<std::string>{NoMissionsText});
    SetText(Doc.World.Current->PdlFile, "CSIM3.PDL");
    const TImportOutcome saved = model.SaveDirect(Doc, Briefing);
    EXPECT_EQ(saved.Kind, TImportOutcome::TKind::Failed);
    EXPECT_EQ(saved.Message, NoGameFolderText);
    EXPECT_EQ(model.LoadGenerated(Doc, "a2g", TListType::Training, 0).Message, NoGameFolderText);
    // The working folder is restored before the last check, so that check looks in the game folder
    // by its full path.
    fs::current_path(before);
    EXPECT_FALSE(fs::exists(Game / "PDL" / "CSIM3.PDL"));
}
