/*
 * Tests how the set-up turns a picked program path into the game folder and prepares the folders
 * and list files that add-ons need. SetupWindow builds a main window and its editor windows on one
 * Document, finds the TSetup child and replaces its ChooseProgram so that Browse always returns
 * `picked`. BrowseAndClose queues clicks on Browse and then OK or Cancel before it opens the
 * set-up. The tests then compare MissingRequirements, the fixture's Messages and Answer, and file
 * bytes. Other tests call GameFolderOfProgram, PrepareGameFolder and GameProgramExists directly.
 */
#include <QTest>

#include "document/document.h"
#include "files/listfiles.h"
#include "setup/gamefolder.h"
#include "setup/setup.h"
#include "setup_fixture.h"
#include "shell/createwindows.h"
#include "shell/mainwindow.h"

namespace {
// Messages are compared as whole strings, so this text must match the shown question character for
// character.
const char* const CreateQuestion =
    "VORKA needs to create som folders and files. Add-ons will not work without these.";
const char* const NoAddOns = "You will not be able to run add-ons with ORV";

// The set-up window of a main window, Browse answered with `picked`.
struct SetupWindow {
    // Main is built from Doc, which works only because Doc is declared before Main and members are
    // constructed in declaration order.
    explicit SetupWindow(const std::string& picked, const fs::path& ini = {}) : Main(Doc) {
        Main.SettingsFile = QString::fromStdString(ini.string());
        CreateEditorWindows(Main, Doc);
        // The set-up is found by object name; if no child has that name, Setup stays null and the
        // next line dereferences it.
        Setup = Main.findChild<TSetup*>(QStringLiteral("TSetup"));
        // `picked` is captured by value, so the lambda keeps its own copy after the constructor's
        // argument is gone.
        Setup->ChooseProgram = [picked](const QString&) { return QString::fromStdString(picked); };
    }
    // Opens the set-up, presses Browse and closes with OK or Cancel.
    void BrowseAndClose(bool ok) {
        // The clicks are queued before OpenSetup, which does not return until the modal set-up
        // closes.
        WhenModal([this, ok](QWidget*) {
            QTest::mouseClick(Setup->SpeedButton1, Qt::LeftButton);
            QTest::mouseClick(ok ? Setup->Panel2 : Setup->Panel1, Qt::LeftButton);
        });
        Main.Windows.OpenSetup(false);
    }
    Document Doc;
    TMain Main;
    TSetup* Setup = nullptr;
};
} // namespace

// The folder is everything up to the last separator of either kind, so "C:/mixed\\path/_hv9.exe"
// gives "C:/mixed\\path/", and a bare name gives "".
TEST(GameFolderText, IsThePickedPathUpToItsLastSeparator) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"D:\\Games\\Sim\\_hv9.exe", "D:\\Games\\Sim\\"},
        {"/home/pilot/orv/_hv9.exe", "/home/pilot/orv/"},
        {"C:/mixed\\path/_hv9.exe", "C:/mixed\\path/"},
        {"_hv9.exe", ""},
    };
    for (const auto& [picked, folder] : cases) EXPECT_EQ(GameFolderOfProgram(picked), folder);
}

TEST_F(SetupTest, BrowseCreatesOnlyWhatIsMissingAndNeverTouchesTheLists) {
    WriteBytes(Game / "M" / "M", "ORV_LOCK 166\r\nMISS_TYPE 0 \"Mine\" 1 0\r\n");
    WriteBytes(Game / "T" / "T", "my own training list\r\n");
    // "Briefing" is in mixed case, and the check below expects it to satisfy the BRIEFING
    // requirement, so only UDL is missing.
    for (const char* folder : {"KDL", "MDL", "PDL", "Briefing"})
        fs::create_directories(Game / folder);
    EXPECT_EQ(MissingRequirements(Game), std::vector<std::string>{"UDL"});

    SetupWindow window((Game / "_hv9.exe").string());
    window.BrowseAndClose(true);
    EXPECT_EQ(window.Setup->Folder().toStdString(), GameText());
    EXPECT_EQ(Messages, std::vector<std::string>{CreateQuestion}); // asked once
    EXPECT_TRUE(fs::is_directory(Game / "UDL"));
    // On a case-sensitive file system a second, upper-case folder would be a separate directory,
    // so this checks that none was made.
    EXPECT_FALSE(fs::exists(Game / "BRIEFING")); // "Briefing" already serves
    EXPECT_EQ(ReadBytes(Game / "M" / "M"), "ORV_LOCK 166\r\nMISS_TYPE 0 \"Mine\" 1 0\r\n");
    EXPECT_EQ(ReadBytes(Game / "T" / "T"), "my own training list\r\n");
    EXPECT_TRUE(MissingRequirements(Game).empty());

    // Everything there: no question at all.
    Messages.clear();
    window.BrowseAndClose(true);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(SetupTest, AnEmptyFolderIsPreparedInOrderOrLeftAloneOnCancel) {
    // Lists come before folders, and list names use a backslash.
    const std::vector<std::string> all = {"M\\M", "T\\T", "KDL", "MDL", "PDL", "UDL", "BRIEFING"};
    EXPECT_EQ(MissingRequirements(Game), all);

    // With this answer to the question, the set-up also shows NoAddOns and creates nothing.
    Answer = 2;
    SetupWindow refused((Game / "_hv9.exe").string(), Root / "VORKA.INI");
    refused.BrowseAndClose(false);
    EXPECT_EQ(Messages, (std::vector<std::string>{CreateQuestion, NoAddOns}));
    EXPECT_EQ(MissingRequirements(Game), all);
    // Cancel keeps the new folder in the edit; the next write (closing) stores it.
    EXPECT_EQ(refused.Setup->Folder().toStdString(), GameText());
    // The folder is written to the settings file only when the window closes, not when Cancel is
    // pressed.
    EXPECT_EQ(ReadBytes(Root / "VORKA.INI").find("Game=" + GameText()), std::string::npos);
    EXPECT_TRUE(refused.Main.close());
    EXPECT_NE(ReadBytes(Root / "VORKA.INI").find("Game=" + GameText()), std::string::npos);

    const TPrepareResult prepared = PrepareGameFolder(Game);
    // Each parent folder is listed before its list file: "M" comes before "M\\M".
    EXPECT_EQ(prepared.Created, (std::vector<std::string>{"M", "M\\M", "T", "T\\T", "KDL", "MDL",
                                                          "PDL", "UDL", "BRIEFING"}));
    EXPECT_TRUE(prepared.Messages.empty());
    EXPECT_TRUE(MissingRequirements(Game).empty());
    EXPECT_EQ(ReadAddOnList(Game, TListType::Training).List.Groups.size(), 6u);
}

TEST_F(SetupTest, AFolderThatCannotBeCreatedIsToldAndTheRestStillCreated) {
    // A file named MDL blocks that folder; PrepareGameFolder still creates the other four and
    // reports only MDL.
    WriteBytes(Game / "MDL", "a file in the way");
    const TPrepareResult prepared = PrepareGameFolder(Game);
    ASSERT_EQ(prepared.Messages.size(), 1u);
    EXPECT_NE(prepared.Messages[0].find("MDL"), std::string::npos);
    for (const char* folder : {"KDL", "PDL", "UDL", "BRIEFING"})
        EXPECT_TRUE(fs::is_directory(Game / folder)) << folder;
}

TEST_F(SetupTest, TheGameProgramDecidesWhetherTheGameCanBeLaunched) {
    EXPECT_FALSE(GameProgramExists(GameText()));
    EXPECT_FALSE(GameProgramExists(""));
    // The program is found under its upper-case name.
    WriteBytes(Game / "_HV9.EXE", "");
    EXPECT_TRUE(GameProgramExists(GameText()));
}
