/*
 * Tests the settings file from the INI layer up to the editor's start and close. TIniFile is
 * checked for keeping unknown lines, case-free lookup and strict integer reading, and
 * WriteMainSettings and ReadMainSettings for clamping, thousandths storage and refusing to replace
 * what is not a file. The fixture cases build a TMain on a temporary VORKA.INI and drive
 * FirstActivation, close or the set-up window, reading the file back each time.
 */
#include <QPointer>
#include <QTest>

#include "../files/interruptedsave.h"
#include "document/document.h"
#include "files/inifile.h"
#include "map/mainsettings.h"
#include "setup/setup.h"
#include "setup_fixture.h"
#include "shell/createwindows.h"
#include "shell/mainwindow.h"

namespace {

// The settings path inside a test folder, as the QString that SettingsFile and the read and write
// functions take.
QString IniIn(const fs::path& folder) {
    return QString::fromStdString((folder / "VORKA.INI").string());
}

// The set-up window is looked up by object name so that WriteSettings can be called on it
// directly.
TSetup* SetupOf(TMain& main) {
    return main.findChild<TSetup*>(QStringLiteral("TSetup"));
}

} // namespace

TEST(IniFile, KeepsWhatItDoesNotKnowAndMatchesWithoutCase) {
    TIniFile ini = TIniFile::Parse("; written by hand\r\n[Folders]\r\nGame=C:\\ORV\\\r\n"
                                   "Extra = kept \r\n\r\n[Other]\r\nKey=1\r\n");
    // Section and key match regardless of case, and values come back trimmed, while serialising
    // still reproduces the original line with its spaces.
    EXPECT_EQ(ini.Text("folders", "GAME"), "C:\\ORV\\");
    EXPECT_EQ(ini.Text("Folders", "Extra"), "kept");
    ini.Set("FOLDERS", "game", "D:\\Sim\\");   // in place, the key keeps its spelling
    ini.Set("Folders", "New", "two\r\nlines"); // after the section's last key
    ini.SetInt("Added", "Count", -3);          // a new section at the end
    // The new key lands before the blank line that ends its section, and its line break becomes
    // two spaces so the value stays on one line.
    EXPECT_EQ(ini.Serialise(), "; written by hand\r\n[Folders]\r\nGame=D:\\Sim\\\r\n"
                               "Extra = kept \r\nNew=two  lines\r\n\r\n[Other]\r\nKey=1\r\n"
                               "[Added]\r\nCount=-3\r\n");
}

TEST(IniFile, NumbersReadStrictlyOrAsTheirDefault) {
    const TIniFile ini =
        TIniFile::Parse("[S]\nA=12\nB=+7\nC=12abc\nD=\nE=99999999999\nF= -4 \nA=13\n");
    const std::vector<std::pair<const char*, int>> cases = {
        {"A", 12}, {"B", 7}, {"C", 5}, {"D", 5}, {"E", 5}, {"F", -4}, {"Missing", 5}};
    for (const auto& [key, expected] : cases) EXPECT_EQ(ini.Int("S", key, 5), expected) << key;
}

TEST(MainSettingsFile, WritesClampedValuesAndKeepsUnknownKeys) {
    // Values are stored as whole thousandths, cut toward zero and clamped to the int range: 1.2345
    // gives 1234 and 1e300 gives INT_MAX.
    EXPECT_EQ(ThousandthsOf(1.2345), 1234);
    EXPECT_EQ(ThousandthsOf(-1.2345), -1234); // toward zero
    EXPECT_EQ(ThousandthsOf(1e300), std::numeric_limits<int>::max());

    EnsureSetupApp();
    // The process id keeps parallel runs from sharing a folder.
    const fs::path folder = fs::temp_directory_path() / ("vorka-ini-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const QString path = IniIn(folder);
    WriteBytes(folder / "VORKA.INI", "[Window]\r\nWidth=1000\r\nMine=keep me\r\n"
                                     "[Plugins]\r\nColour=blue\r\n");
    TMainSettings s;
    s.GameFolder = QStringLiteral("C:\\Games\\ORV, the sequel\\");
    // 500 by 300 is written back as 640 by 480, while the negative left edge is kept as it is.
    s.Bounds = QRect(-8, 12, 500, 300);
    s.WindowState = 2;
    s.Zoom = 1.2345;
    s.CenterX = 150.5;
    s.CenterY = 99.9999;
    s.Borders = true;
    for (int n = 0; n < ViewCount; ++n) s.Views[static_cast<size_t>(n)] = DefaultView(n);
    s.Views[3].Name = QStringLiteral("Ground");
    s.Views[3].Neutrals = true;
    ASSERT_EQ(WriteMainSettings(path, s), QString());

    // Center Y 99.9999 is cut to 99999 rather than rounded up. The unknown Mine key and the whole
    // Plugins section must survive the rewrite.
    const std::string bytes = ReadBytes(folder / "VORKA.INI");
    for (const char* line :
         {"Width=640\r\n", "Height=480\r\n", "Left=-8\r\n", "State=2\r\n", "Zoom=1234\r\n",
          "Center X=150500\r\n", "Center Y=99999\r\n", "Mine=keep me\r\n",
          "[Plugins]\r\nColour=blue\r\n", "Valid=1\r\n", "Version=103\r\n", "Name=Ground\r\n",
          "Game=C:\\Games\\ORV, the "
          "sequel\\\r\n"})
        EXPECT_NE(bytes.find(line), std::string::npos) << line;

    const TMainSettings back = ReadMainSettings(path);
    EXPECT_EQ(back.GameFolder, s.GameFolder);
    EXPECT_EQ(back.Bounds, QRect(-8, 12, 640, 480));
    EXPECT_DOUBLE_EQ(back.Zoom, 1.234);
    EXPECT_TRUE(back.Valid);
    EXPECT_TRUE(back.Views[3].Neutrals);
    EXPECT_EQ(back.Views[3].Name, QStringLiteral("Ground"));
    fs::remove_all(folder);
}

TEST(MainSettingsFile, AFileThatCannotBeReadIsNeverReplaced) {
    const fs::path folder =
        fs::temp_directory_path() / ("vorka-ini-bad-" + std::to_string(::getpid()));
    // A folder at the file's path makes the write fail. The message must name the file, and the
    // folder must be left in place.
    fs::create_directories(folder / "VORKA.INI"); // a folder where the file should be
    const QString message = WriteMainSettings(IniIn(folder), TMainSettings{});
    EXPECT_TRUE(message.contains(QStringLiteral("VORKA.INI"))) << message.toStdString();
    EXPECT_TRUE(fs::is_directory(folder / "VORKA.INI"));
    fs::remove_all(folder);
}

TEST_F(SetupTest, FirstStartRunsTheSetupAndWritesTheDefaults) {
    Document doc(6 * 3600);
    TMain main(doc);
    main.SettingsFile = IniIn(Root);
    CreateEditorWindows(main, doc);
    main.show();
    // Settings never written: the set-up opens in first-start mode; it is cancelled.
    QStringList title;
    // The header title is recorded, then Panel1 is clicked to cancel the first-start set-up.
    WhenModal([&title](QWidget* modal) {
        auto* setup = qobject_cast<TSetup*>(modal);
        ASSERT_NE(setup, nullptr);
        title = setup->Header->Title();
        QTest::mouseClick(setup->Panel1, Qt::LeftButton);
    });
    main.Windows.FirstActivation();
    EXPECT_EQ(title, (QStringList{QStringLiteral("First Time"), QStringLiteral("Setup")}));

    // Opening the set-up wrote the settings, so the next start does not ask again.
    const TMainSettings s = ReadMainSettings(IniIn(Root));
    EXPECT_TRUE(s.Valid);
    // The defaults are a 640 by 480 window at the origin, zoom 2 and views named by their number,
    // and the main window has already taken that geometry.
    EXPECT_EQ(s.Bounds, QRect(0, 0, 640, 480));
    EXPECT_DOUBLE_EQ(s.Zoom, 2);
    EXPECT_EQ(s.Views[2].Name, QStringLiteral("View 2"));
    EXPECT_EQ(main.geometry(), QRect(0, 0, 640, 480));
    bool opened = false;
    // WhenModal keeps polling for up to 300 ticks of 10 ms. The QPointer lets the watcher be
    // deleted after one round of events, whether or not it has already removed itself.
    QPointer<QTimer> watch = WhenModal([&opened](QWidget* modal) {
        opened = true;
        qobject_cast<QDialog*>(modal)->reject();
    });
    main.Windows.FirstActivation();
    QApplication::processEvents();
    delete watch.data();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(main.close());
}

// The editor's start opens the game folder of its settings: a save there that a crash
// interrupted is undone and told; what a crash left beside the settings file goes.
TEST_F(SetupTest, TheStartUndoesAnInterruptedSaveInTheGameFolder) {
    TMainSettings settings;
    settings.Valid = true;
    settings.GameFolder = QString::fromStdString(GameText());
    ASSERT_EQ(WriteMainSettings(IniIn(Root), settings), QString());
    const auto old = PlantInterruptedSave(Game, "DEMO1");
    // A name made of the settings file plus a suffix is what a cut-short write leaves behind.
    // notes.vorka shares only the extension and must stay.
    WriteBytes(Root / "VORKA.INI.vorka-new-1f-0", "cut short");
    WriteBytes(Root / "notes.vorka", "the user's");

    Document doc(0);
    TMain main(doc);
    main.SettingsFile = IniIn(Root);
    CreateEditorWindows(main, doc);
    main.show();
    main.Windows.FirstActivation();
    EXPECT_EQ(Messages, std::vector<std::string>{UndoneText("DEMO1")});
    for (const auto& [file, bytes] : old) EXPECT_EQ(ReadBytes(Game / file), bytes) << file;
    EXPECT_FALSE(fs::exists(Game / CommitRecordName));
    EXPECT_FALSE(fs::exists(Root / "VORKA.INI.vorka-new-1f-0"));
    EXPECT_TRUE(fs::exists(Root / "notes.vorka"));
    EXPECT_TRUE(main.close());
}

TEST_F(SetupTest, AMaximisedWindowStoresItsNormalBounds) {
    Document doc(0);
    TMain main(doc);
    main.SettingsFile = IniIn(Root);
    CreateEditorWindows(main, doc);
    main.setGeometry(30, 40, 800, 600);
    main.show();
    main.showMaximized();
    ASSERT_TRUE(WaitFor([&] { return main.isMaximized(); }));
    main.Map->Model.Place(123.4567, 45.6, 3.25);
    ASSERT_TRUE(SetupOf(main)->WriteSettings());
    const TMainSettings s = ReadMainSettings(IniIn(Root));
    EXPECT_EQ(s.WindowState, 2);
    EXPECT_EQ(s.Bounds, QRect(30, 40, 800, 600));
    // 123.4567 is cut to 123.456 by the thousandths storage, and the stored bounds are the normal
    // 800 by 600 ones, not the maximised size.
    EXPECT_DOUBLE_EQ(s.CenterX, 123.456);
    EXPECT_DOUBLE_EQ(s.Zoom, 3.25);
}

TEST_F(SetupTest, ClosingTheMainWindowWritesTheSettingsAndTheChangedView) {
    Document doc(0);
    TMain main(doc);
    main.SettingsFile = IniIn(Root);
    CreateEditorWindows(main, doc);
    main.show();
    main.ViewNumber = 1;
    main.Map->State.View.Waypoints = true; // the current view goes back into preset 1
    EXPECT_TRUE(main.close());             // no mission: no save form
    const TMainSettings s = ReadMainSettings(IniIn(Root));
    EXPECT_TRUE(s.Valid);
    EXPECT_TRUE(s.Views[1].Waypoints);
    // Preset 0 keeps its value, so the current view is written only into the preset that
    // ViewNumber selects.
    EXPECT_FALSE(s.Views[0].Waypoints);
}

TEST_F(SetupTest, TheSetupWindowWritesOnOkAndNotOnEsc) {
    Document doc(0);
    TMain main(doc);
    main.SettingsFile = IniIn(Root);
    CreateEditorWindows(main, doc);
    main.show();
    for (const auto& [key, zoom] :
         std::vector<std::pair<Qt::Key, double>>{{Qt::Key_Escape, 2}, {Qt::Key_Return, 5}}) {
        // The zoom of 5 set while the window is open is what OK must write and Escape must not.
        WhenModal([&main, key = key](QWidget* modal) {
            main.Map->Model.Place(100, 100, 5); // a change made while the window is open
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, key);
        });
        main.Windows.OpenSetup(false);
        // Resetting the zoom to 2 after each round makes the Return round's 5 come only from the
        // change made inside the window.
        main.Map->Model.Place(100, 100, 2);
        EXPECT_DOUBLE_EQ(ReadMainSettings(IniIn(Root)).Zoom, zoom) << key;
    }
}
