#include <gtest/gtest.h>

#include "../files/tempfolder.h"
#include "files/gamepaths.h"
#include "files/listfiles.h"
#include "files/missionfiles.h"
#include "shell/startmission.h"

namespace fs = std::filesystem;

// `vorka NAME` finds the mission in the lists whatever separator ends the game folder text (the
// settings always end it with a backslash), so a co-op mission loads as one and a later save
// keeps its .KDL.
TEST(StartMission, FindsAListedCoopMissionWhateverEndsTheGameFolder) {
    TempFolder game;
    ASSERT_EQ(WriteDefaultLists(game.Path).Message, "");
    Document doc(0);
    doc.World.Current->Kind = 1;
    TSaveRequest save;
    save.GameFolder = game.Path.string() + "\\";
    save.Name = "co_op1.pdl";
    save.ListType = TListType::Multiplayer;
    save.Group = 1;
    save.Slot = 0;
    save.MissionName = "Scud Busters";
    const TSaveResult saved = SaveMissionFiles(doc, save);
    ASSERT_TRUE(saved.Ok) << saved.Message;
    ASSERT_EQ(saved.ListMessage, "");

    for (const std::string end : {"", "/", "\\", "\\\\"}) {
        const std::string folder = game.Path.string() + end;
        const TListedMission listed = FindListedMission(folder, "cco_op1");
        EXPECT_EQ(listed.Type, TListType::Multiplayer) << folder;
        EXPECT_EQ(listed.FileField, "CCO_OP1.PDL") << folder;
        EXPECT_EQ(listed.Title, "Scud Busters") << folder;

        TLoadRequest load;
        load.GameFolder = folder;
        load.Name = listed.FileField;
        load.MissionType = listed.Type;
        Document loaded(0);
        ASSERT_TRUE(LoadMissionFiles(loaded, load).Ok) << folder;
        EXPECT_EQ(loaded.World.Current->Kind, 1);
        fs::remove(game.Path / "KDL" / "CCO_OP1.KDL");
        save.GameFolder = folder;
        save.Name = listed.FileField;
        ASSERT_TRUE(SaveMissionFiles(loaded, save).Ok);
        EXPECT_TRUE(fs::exists(game.Path / "KDL" / "CCO_OP1.KDL")) << folder;
    }
    // An unlisted name stays a training mission of that name.
    EXPECT_EQ(FindListedMission(game.Path.string() + "\\", "MINE").Type, TListType::Training);
}
