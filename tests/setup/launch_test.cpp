/*
 * Tests the game launch: PlanLaunch and LaunchFailureText are checked on their own, and the
 * LaunchTest fixture drives the editor's Launch command from start to finish. The fixture writes
 * shell scripts as the game program and as wine, and narrows PATH to the folder holding them, so
 * whether wine is found depends only on what each test puts on PATH. A launch is judged by the
 * file the game script writes with its working folder. Tests poll that file with WaitFor because
 * the start is only seen some time after the command returns. Failures are judged by the texts
 * collected in Messages.
 */
#include <QPointer>
#include <QTest>

#include "../files/sampledocs.h"
#include "files/listfiles.h"
#include "setup/import.h"
#include "setup/launch.h"
#include "setup_fixture.h"
#include "shell/createwindows.h"
#include "shell/edithistory.h"
#include "shell/mainwindow.h"
#include "shell/panelbutton.h"

namespace {

// Every file of a folder with its bytes.
std::vector<std::string> Files(const fs::path& folder) {
    // Each entry joins the path and the content, so comparing a scan before an action with one
    // after it catches a file added, removed or changed.
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path().string() + " " + ReadBytes(entry));
    return files;
}

void WriteScript(const fs::path& path, const std::string& text) {
    WriteBytes(path, text);
    // The scripts are run as programs, so the owner needs the execute bit; without it the start
    // would fail with a permission error instead of running the script.
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

// The editor on a game folder whose game program is a stand-in that records the folder it
// was started in; wine is a stand-in too that runs what it is given.
class LaunchTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        // The game folder needs its default lists before the editor opens on it; an empty Message
        // means they were written.
        ASSERT_EQ(WriteDefaultLists(Game).Message, "");
        Record = Root / "started-in";
        // The game program writes the output of pwd to Record, so a test can read back the folder
        // it was started in.
        WriteScript(Game / "_hv9.exe", "#!/bin/sh\npwd > '" + Record.string() + "'\n");
        // This wine only execs its arguments, so a start through wine still runs the game script.
        WriteScript(Root / "bin" / "wine", "#!/bin/sh\nexec \"$@\"\n");
        // An empty folder, put on PATH when a test needs wine not to be found.
        fs::create_directories(Root / "nowine");
        // PATH is saved here and restored in TearDown because UsePath replaces it for the whole
        // process.
        OldPath = qgetenv("PATH");
        UsePath(Root / "bin");
        Doc = SampleDocument();
        SetText(Doc.World.Current->Title, "Launch test");
        SetText(Doc.World.Current->PdlFile, "NewMission.pdl");
        // A defined world makes Launch deal with saving the mission first;
        // WithNoMissionOnlyTheGameStarts clears this flag.
        Doc.World.Defined = true;
        Main = std::make_unique<TMain>(Doc);
        CreateEditorWindows(*Main, Doc);
        Main->GameFolder = QString::fromStdString(GameText());
        Main->show();
    }
    void TearDown() override {
        qputenv("PATH", OldPath);
        // Closing is cleared first so that destroying Main does not go through it.
        Main->Windows.Closing = nullptr;
        Main.reset();
        SetupTest::TearDown();
    }
    // Only the stand-ins' folder: a wine installed on the machine is never found.
    void UsePath(const fs::path& folder) {
        qputenv("PATH", QByteArray::fromStdString(folder.string()));
    }
    std::string StartedIn() const {
        // The output of pwd ends with a newline, which is cut so the text compares as a path;
        // tests poll until this is not empty.
        std::string text = ReadBytes(Record);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }

    Document Doc;
    std::unique_ptr<TMain> Main;
    fs::path Record;
    QByteArray OldPath;
};

} // namespace

TEST(LaunchPlan, StartsTheProgramInTheGameFolderDirectlyOrThroughWine) {
    EnsureSetupApp();
    // The process id makes the folder unique to this run.
    const fs::path game = fs::temp_directory_path() / ("vorka-plan-" + std::to_string(::getpid()));
    WriteBytes(game / "_hv9.exe", "");
    // The folder is passed with a trailing slash, while the plan's WorkingFolder is expected
    // without it.
    const std::string folder = game.string() + "/";

    // With true the program is planned to start directly: it is the program itself, it gets no
    // arguments, and the empty wine path does not matter.
    const TLaunchPlan windows = PlanLaunch(folder, true, "");
    EXPECT_TRUE(windows.Ok);
    EXPECT_EQ(windows.Program, (game / "_hv9.exe").string());
    EXPECT_TRUE(windows.Arguments.empty());
    EXPECT_EQ(windows.WorkingFolder, game.string());

    // With false the game program becomes the one argument of the given wine path.
    const TLaunchPlan wine = PlanLaunch(folder, false, "/usr/bin/wine");
    EXPECT_EQ(wine.Program, "/usr/bin/wine");
    EXPECT_EQ(wine.Arguments, std::vector<std::string>{(game / "_hv9.exe").string()});

    // With false and no wine path the plan fails, and its message names wine.
    const TLaunchPlan noWine = PlanLaunch(folder, false, "");
    EXPECT_FALSE(noWine.Ok);
    EXPECT_NE(noWine.Message.find("wine"), std::string::npos);

    fs::remove(game / "_hv9.exe");
    // A missing game program fails even a direct start, and the message names the file.
    const TLaunchPlan missing = PlanLaunch(folder, true, "");
    EXPECT_FALSE(missing.Ok);
    EXPECT_NE(missing.Message.find("_hv9.exe"), std::string::npos);
    fs::remove_all(game);
}

TEST_F(LaunchTest, ANewWorldGoesThroughTheSaveFormAndTheGameStartsEvenWhenItIsCancelled) {
    // CanLaunch holds while the game program exists; WithoutWineOrWithoutTheProgramTheUserIsTold
    // shows it turning false once the file is removed.
    ASSERT_TRUE(Main->Windows.CanLaunch());
    bool formFirst = false;
    // The handler runs when the save form opens; formFirst is true only if the form came before
    // the game wrote Record, and Panel1 then cancels the form.
    WhenModal([&](QWidget* modal) {
        auto* form = qobject_cast<TImport*>(modal);
        formFirst = form && !fs::exists(Record);
        if (form) QTest::mouseClick(form->Panel1, Qt::LeftButton);
    });
    Main->Windows.Launch();
    EXPECT_TRUE(formFirst);
    ASSERT_TRUE(WaitFor([&] { return !StartedIn().empty(); }));
    EXPECT_EQ(fs::canonical(StartedIn()), fs::canonical(Game));
    // A cancelled form is not reported to the user.
    EXPECT_TRUE(Messages.empty());
}

TEST_F(LaunchTest, AStoredMissionIsSavedStraightBeforeTheStart) {
    SetText(Doc.World.Current->PdlFile, "MYLAUNCH.PDL");
    // The home set here lets Launch save the mission without opening the form.
    Main->Windows.Import->Model.SetHome(TListType::Training, 0, -1); // as a load leaves it
    fs::create_directories(Game / "PDL");
    Main->Windows.Launch();
    // This is checked as soon as Launch returns, so the file must be written before the start and
    // not later.
    EXPECT_TRUE(fs::is_regular_file(Game / "PDL" / "MYLAUNCH.PDL"));
    ASSERT_TRUE(WaitFor([&] { return !StartedIn().empty(); }));
    EXPECT_EQ(fs::canonical(StartedIn()), fs::canonical(Game));
}

// With nothing defined (at start, after Clear) Launch writes nothing and only starts the game.
TEST_F(LaunchTest, WithNoMissionOnlyTheGameStarts) {
    Doc.Clear(0);
    Doc.World.Defined = false;
    TEditHistory* history = Main->Windows.History;
    // Launch must add no step to the edit history; Check is run before each count so both counts
    // are taken the same way.
    history->Check();
    const int steps = history->History.StepCount();
    const std::vector<std::string> before = Files(Game);
    // Any window that opens is a failure, and rejecting it keeps the test from hanging. WhenModal
    // returns the timer that watches for windows, and it is deleted after the click so it cannot
    // catch later windows.
    QPointer<QTimer> watch = WhenModal([](QWidget* modal) {
        ADD_FAILURE() << "a window opened";
        qobject_cast<QDialog*>(modal)->reject();
    });
    // The panel button is clicked rather than calling Launch, so the path the user takes is
    // tested.
    QTest::mouseClick(Main->LaunchORV, Qt::LeftButton);
    delete watch.data();
    ASSERT_TRUE(WaitFor([&] { return !StartedIn().empty(); }));
    // No file in the game folder was added, removed or changed.
    EXPECT_EQ(Files(Game), before);
    EXPECT_TRUE(Messages.empty());
    history->Check();
    EXPECT_EQ(history->History.StepCount(), steps);
}

TEST_F(LaunchTest, WithoutWineOrWithoutTheProgramTheUserIsTold) {
    SetText(Doc.World.Current->PdlFile, "MYLAUNCH.PDL");
    Main->Windows.Import->Model.SetHome(TListType::Training, 0, -1);
    // With only an empty folder on PATH wine is not found, so the launch fails before anything
    // starts and one message names wine.
    UsePath(Root / "nowine");
    Main->Windows.Launch();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("wine"), std::string::npos) << Messages[0];

    Messages.clear();
    fs::remove(Game / "_hv9.exe");
    // Without the game program the command is off, and calling Launch anyway is refused with the
    // file named.
    EXPECT_FALSE(Main->Windows.CanLaunch());
    Main->Windows.Launch();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("_hv9.exe"), std::string::npos) << Messages[0];
    // Pending events are run so that a start, had one begun, would have written Record before the
    // check.
    QApplication::processEvents();
    EXPECT_FALSE(fs::exists(Record));
}

// A launcher that cannot run, whether the system refuses it or it ends at once with an error
// (as wine does without its 32-bit part): the user is told what failed and which program.
TEST_F(LaunchTest, ALauncherThatCannotRunIsToldWithItsReason) {
    SetText(Doc.World.Current->PdlFile, "MYLAUNCH.PDL");
    Main->Windows.Import->Model.SetHome(TListType::Training, 0, -1);
    fs::create_directories(Game / "PDL");
    const fs::path broken = Root / "broken" / "wine-loader";
    WriteScript(broken, "\x7f"
                        "ELF\x01\x01\x01 not a program"); // an ELF header cut short
    const fs::path wine = Root / "bin" / "wine";
    // In the first case wine itself is the broken file; in the second, wine is a script that execs
    // it, so the failure comes from a program that wine runs.
    const struct {
        const char* What;
        std::string Wine;
    } cases[] = {
        {"the launcher itself", ReadBytes(broken)},
        {"what the launcher runs", "#!/bin/sh\nexec '" + broken.string() + "' \"$@\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Messages.clear();
        WriteScript(wine, c.Wine);
        // RefreshPanel updates the panel so the launch button is enabled before it is clicked.
        Main->RefreshPanel();
        ASSERT_TRUE(Main->LaunchORV->isEnabled());
        QTest::mouseClick(Main->LaunchORV, Qt::LeftButton);
        // The failure only shows after the start, so the wait allows twice the launch watch time
        // LaunchWatchMs.
        ASSERT_TRUE(WaitFor([&] { return !Messages.empty(); }, 2 * LaunchWatchMs));
        ASSERT_EQ(Messages.size(), 1u);
        const std::string& told = Messages[0];
        // |n breaks the text into message box lines, as in the other expected texts.
        EXPECT_TRUE(told.starts_with("wine could not start _hv9.exe:|n ")) << told;
        EXPECT_NE(told.find("Exec format error"), std::string::npos) << told;
    }
    // The game script never ran in either case.
    EXPECT_FALSE(fs::exists(Record));
}

// Short enough for the message box's four lines: the programs by name, and the last line the
// launcher wrote without the shell's own name and line number.
TEST(LaunchPlan, AFailureNamesTheProgramsAndTheReason) {
    TLaunchPlan wine;
    wine.Program = "/usr/bin/wine";
    wine.Arguments = {"/g/_hv9.exe"};
    TLaunchPlan direct;
    direct.Program = "/g/_hv9.exe";
    // Why is what the launcher wrote as its error. The cases show the rules: only the last line
    // that is not blank is kept, a leading "path: number:" from the shell is cut, a line without
    // that prefix is kept whole, a direct start gets its own opening, and an empty reason leaves
    // only the opening.
    const struct {
        const TLaunchPlan& Plan;
        const char* Why;
        const char* Told;
    } cases[] = {
        {wine, "warming up\r\n\n/usr/bin/wine: 40: exec: /usr/lib/wine/wine: Exec format error\n\n",
         "wine could not start _hv9.exe:|n exec: /usr/lib/wine/wine: Exec format error"},
        {wine, "it looks like wine32 is missing, you should install it.\n",
         "wine could not start _hv9.exe:|n it looks like wine32 is missing, you should install "
         "it."},
        {wine, "execv: Exec format error",
         "wine could not start _hv9.exe:|n execv: Exec format error"},
        {direct, "execv: Permission denied",
         "_hv9.exe could not be started:|n execv: Permission denied"},
        {wine, "", "wine could not start _hv9.exe"},
    };
    // Why is printed on failure so the failing case can be told apart.
    for (const auto& c : cases) EXPECT_EQ(LaunchFailureText(c.Plan, c.Why), c.Told) << c.Why;
}
