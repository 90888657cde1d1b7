#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "../gui/map_testapp.h"
#include "dialogs/legend.h"
#include "files/installpaths.h"
#include "files/textfile.h"
#include "shell/credits.h"
#include "shell/mainwindow.h"
#include "shell/panelbutton.h"
#include "widgets/fonts.h"
#include "widgets/mess.h"

namespace {
void Wait(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Scripts the message box for one test and records what it was asked.
struct TScriptedAnswers {
    explicit TScriptedAnswers(int answer) {
        TMess::SetAnswerer([this, answer](const QString& text, int) {
            Asked.push_back(text);
            return answer;
        });
    }
    ~TScriptedAnswers() { TMess::SetAnswerer({}); }
    QStringList Asked;
};

// A shown main window whose read-me and scratch files live in a temporary folder.
struct PanelWindow : ::testing::Test {
    PanelWindow() : Guard(), Main(Doc) {
        Main.WorkFolder = QDir(Folder.path());
        // The test program's folder holds a read-me of its own; this one holds none.
        Main.ProgramFolder = Folder.filePath(QStringLiteral("bin"));
        Main.resize(1024, 700);
        Main.show();
    }

    void DefineWorld(int kind = 0) {
        Doc.World.Defined = true;
        Doc.World.Current->Kind = kind;
        Main.RefreshPanel();
    }
    TPanelButton* Button(int i) { return Main.Menu[static_cast<size_t>(i)]; }
    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void WriteReadMe(const QByteArray& text) {
        QFile file(Main.WorkFolder.filePath(QStringLiteral("vorka.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    std::vector<std::string> SavedBriefing() { return SaveBriefing(Main.BriefingText()); }

    TMapTestAppGuard Guard;
    QTemporaryDir Folder;
    Document Doc{6 * 3600};
    TMain Main;
};

// The test may reach the protected paste handler.
struct TPasteEdit : TBriefingEdit {
    using TBriefingEdit::insertFromMimeData;
};
} // namespace

TEST_F(PanelWindow, ButtonsCarryTheirNamesCaptionsAndHints) {
    for (const char* name : {"Panel3", "Panel1", "CombatWizard", "LaunchORV", "MenuFile", "MenuNew",
                             "MenuView", "MenuSystem", "ZoomButton", "Menu0", "Menu9"})
        EXPECT_NE(Main.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(Main.LaunchORV->accessibleName(), QStringLiteral("Launch ORV"));
    EXPECT_EQ(Main.LaunchORV->toolTip(), QStringLiteral("Save and Launch Halvenor"));
    // Hints show after half a second and stay five.
    for (QWidget* b : {static_cast<QWidget*>(Main.LaunchORV), static_cast<QWidget*>(Button(3))}) {
        EXPECT_EQ(b->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, b), 500);
        EXPECT_EQ(b->toolTipDuration(), 5000);
    }

    // At start the file page, its menu button pressed.
    EXPECT_EQ(Main.Page, 0);
    EXPECT_TRUE(Main.MenuFile->isChecked());
    Click(Main.MenuView);
    EXPECT_EQ(Main.Page, 3);
    EXPECT_TRUE(Main.MenuView->isChecked());
    EXPECT_FALSE(Main.MenuFile->isChecked());
    EXPECT_EQ(Button(1)->text(), QStringLiteral("Map"));
    EXPECT_EQ(Button(1)->accessibleName(), QStringLiteral("Map"));
    EXPECT_EQ(Button(1)->toolTip(), QStringLiteral("Toggle Map Type"));
    EXPECT_TRUE(Button(1)->isVisible());
    EXPECT_FALSE(Button(4)->isVisible());
    // Two columns of 80 x 24: even buttons left, odd right.
    EXPECT_EQ(Button(0)->size(), QSize(80, 24));
    EXPECT_EQ(Button(0)->y(), Button(1)->y());
    EXPECT_LT(Button(0)->x(), Button(1)->x());
    EXPECT_EQ(Button(0)->x(), Button(2)->x());
    EXPECT_LT(Button(0)->y(), Button(2)->y());
}

TEST_F(PanelWindow, CommandsOfOtherWindowsWaitForTheirHooks) {
    DefineWorld();
    EXPECT_FALSE(Button(0)->isEnabled()); // New: no world window yet
    EXPECT_FALSE(Button(3)->isEnabled()); // Save
    EXPECT_FALSE(Main.CombatWizard->isEnabled());

    std::vector<std::string> calls;
    Main.Windows.OpenWorld = [&](bool edit) { calls.push_back(edit ? "world edit" : "world new"); };
    Main.Windows.SaveCurrent = [&] {
        calls.push_back("save");
        return true;
    };
    Main.Windows.OpenLoadSave = [&](bool save) { calls.push_back(save ? "save as" : "load"); };
    Main.Windows.OpenNewMission = [&](bool at, int32_t, int32_t) {
        calls.push_back(at ? "mission at" : "mission");
    };
    Main.Windows.OpenWizard = [&] { calls.push_back("wizard"); };
    Main.RefreshPanel();
    for (int i : {0, 2, 3, 5}) Click(Button(i));
    Click(Main.CombatWizard);
    Main.ShowPage(NewPage);
    Click(Button(0));
    Click(Button(2)); // Group: still no window, nothing happens
    Main.ShowPage(ViewPage);
    Click(Button(5));
    EXPECT_EQ(calls, (std::vector<std::string>{"world new", "load", "save", "save as", "wizard",
                                               "mission", "world edit"}));

    // Symbols shows the legend modally.
    Main.ShowPage(SystemPage);
    EXPECT_FALSE(Button(4)->isEnabled());
    Main.Legend = new TLegend(&Main);
    Main.RefreshPanel();
    bool shown = false;
    QTimer::singleShot(50, [&] {
        shown = Main.Legend->isVisible() && Main.Legend->isModal();
        Main.Legend->reject();
    });
    Click(Button(4));
    EXPECT_TRUE(shown);
}

TEST_F(PanelWindow, LaunchNeedsTheGameProgramInTheGameFolder) {
    int launches = 0;
    Main.Windows.Launch = [&] { ++launches; };
    Main.GameFolder = Folder.path() + QLatin1Char('/');
    Main.RefreshPanel();
    EXPECT_FALSE(Main.LaunchORV->isEnabled());
    QFile program(Folder.filePath(QStringLiteral("_HV9.EXE"))); // the game's folder is case-blind
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    Main.RefreshPanel();
    ASSERT_TRUE(Main.LaunchORV->isEnabled());
    Click(Main.LaunchORV);
    EXPECT_EQ(launches, 1);
}

TEST_F(PanelWindow, FollowsADocumentChangedElsewhere) {
    EXPECT_FALSE(Button(1)->isEnabled()); // Clear
    Doc.World.Defined = true;             // as a load or an undo would
    Wait(100);
    EXPECT_TRUE(Button(1)->isEnabled());
    Main.ShowPage(ViewPage);
    Doc.World.Current->Kind = 2;
    Wait(100);
    EXPECT_FALSE(Button(7)->isEnabled()); // no briefing for a campaign
}

TEST_F(PanelWindow, ViewButtonsToggleTheMapAndStepTheStoredViews) {
    Main.Views[1].Name = QStringLiteral("second");
    Click(Main.MenuView);
    Click(Button(1)); // Map
    EXPECT_TRUE(Main.Map->State.SecondStyle);
    EXPECT_TRUE(Button(1)->isChecked());
    Click(Button(3)); // Borders
    Click(Button(3));
    EXPECT_FALSE(Main.Map->State.Borders);
    EXPECT_FALSE(Button(3)->isChecked());

    Click(Button(6)); // Settings
    ASSERT_EQ(Main.Page, 4);
    EXPECT_TRUE(Main.MenuView->isChecked());
    Main.Map->State.View.Planes = true;
    Main.Map->State.View.Mobiles = false;
    Main.RefreshPanel();
    Click(Button(0)); // Planes off turns Mobiles on
    EXPECT_FALSE(Main.Map->State.View.Planes);
    EXPECT_TRUE(Main.Map->State.View.Mobiles);
    EXPECT_FALSE(Button(0)->isChecked());
    EXPECT_TRUE(Button(1)->isChecked());

    Click(Button(9)); // Next keeps view 0 as it was left
    EXPECT_EQ(Main.ViewNumber, 1);
    EXPECT_EQ(Main.Map->State.ViewNumber, 1);
    EXPECT_EQ(Main.Map->State.View.Name, QStringLiteral("second"));
    EXPECT_TRUE(Main.Views[0].Mobiles);
    EXPECT_FALSE(Main.Views[0].Planes);
    Click(Button(8));
    Click(Button(8)); // Previous from 0 wraps to 3
    EXPECT_EQ(Main.ViewNumber, 3);
}

TEST_F(PanelWindow, ClearAsksAndEmptiesTheWorkspaceOnlyOnOk) {
    DefineWorld();
    Doc.PMission.NewPlaneMission();
    Main.Briefing->SetText(LoadBriefing({"Old <c=r>brief"}));
    {
        TScriptedAnswers cancel(2);
        Click(Button(1));
        ASSERT_EQ(cancel.Asked,
                  QStringList{QStringLiteral("Unsaved work will be lost |n Are you sure ?")});
    }
    EXPECT_TRUE(Doc.World.Defined);
    EXPECT_EQ(Doc.PMission.Table.Count(), 1);
    {
        TScriptedAnswers ok(1);
        Click(Button(1));
    }
    EXPECT_FALSE(Doc.World.Defined);
    EXPECT_EQ(Doc.PMission.Table.Count(), 0);
    EXPECT_TRUE(Main.BriefingText().Lines.empty());
    EXPECT_FALSE(Button(1)->isEnabled()); // nothing left to clear
}

TEST_F(PanelWindow, ExitClosesTheWindowAfterAPause) {
    Click(Button(9));
    EXPECT_TRUE(Main.isVisible());
    Wait(400);
    EXPECT_FALSE(Main.isVisible());
}

TEST_F(PanelWindow, BriefingEditorColoursTheSelectionAsTheFileWillSay) {
    DefineWorld();
    const std::vector<std::string> file = {"<c=y>Strike</c> the bridge", "<u>at dawn"};
    Main.MissionLoaded(LoadBriefing(file));
    EXPECT_EQ(SavedBriefing(), file); // showing a briefing changes nothing

    Click(Main.MenuView);
    Click(Button(7)); // Briefing
    ASSERT_TRUE(Main.Briefing->isVisible());
    EXPECT_FALSE(Main.Briefing->isReadOnly());
    EXPECT_EQ(Main.Briefing->font().pixelSize(), PointPixels(11));
    EXPECT_EQ(Main.Page, 5);
    EXPECT_FALSE(Main.MenuFile->isEnabled());
    EXPECT_FALSE(Main.CombatWizard->isEnabled());
    EXPECT_TRUE(Button(0)->isEnabled());

    QTextCursor cursor(Main.Briefing->document());
    cursor.setPosition(11); // "bridge"
    cursor.setPosition(17, QTextCursor::KeepAnchor);
    Main.Briefing->setTextCursor(cursor);
    Click(Button(0)); // Red
    cursor = Main.Briefing->textCursor();
    cursor.setPosition(18 + 3); // "dawn" on the second line
    cursor.setPosition(18 + 7, QTextCursor::KeepAnchor);
    Main.Briefing->setTextCursor(cursor);
    Click(Button(5)); // Normal
    Click(Button(2)); // Yellow
    EXPECT_EQ(Main.Briefing->textCursor().selectedText(), QStringLiteral("dawn"));
    EXPECT_EQ(SavedBriefing(), (std::vector<std::string>{"<c=y>Strike</c> the <c=r>bridge",
                                                         "</c><u>at <c=y></u>dawn"}));

    // Typing goes into the same model; without a selection a style is for what comes next.
    QTest::keyClicks(Main.Briefing, "!");
    EXPECT_EQ(SavedBriefing().back(), "</c><u>at <c=y></u>!");
    Click(Button(0)); // Red
    Click(Button(4)); // Underline
    QTest::keyClicks(Main.Briefing, "go");
    EXPECT_EQ(SavedBriefing().back(), "</c><u>at <c=y></u>!<c=r><u>go");

    Click(Button(7)); // Back
    EXPECT_FALSE(Main.Briefing->isVisible());
    EXPECT_EQ(Main.Page, 3);
    EXPECT_TRUE(Main.MenuFile->isEnabled());
}

TEST_F(PanelWindow, PasteKeepsOnlyWhatTheTagsCanSay) {
    TPasteEdit edit;
    QMimeData data;
    data.setHtml(QStringLiteral(
        "<span style=\"color:#ff0000; font-size:30pt; font-family:Courier\">Red</span>"
        "<span style=\"color:#0000ff\">Blue</span><u>Un</u><img src=\"x.png\">"
        "<p style=\"color:#008000\">next</p>"));
    edit.insertFromMimeData(&data);
    EXPECT_EQ(SaveBriefing(edit.Text()),
              (std::vector<std::string>{"<c=r>Red</c>Blue<u>Un", "<c=g></u>next"}));
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            EXPECT_FALSE(f.hasProperty(QTextFormat::FontPointSize));
            EXPECT_FALSE(f.hasProperty(QTextFormat::FontFamilies));
        }
}

TEST_F(PanelWindow, HelpParksTheBriefingAndBackBringsItBackUnchanged) {
    DefineWorld();
    Main.ShowPage(SystemPage);
    EXPECT_FALSE(Button(9)->isEnabled()); // no vorka.txt yet

    WriteReadMe("<c=y>VORKA</c> help\r\nsecond line\r\n");
    const std::vector<std::string> briefing = {"</c>Go <c=r>north", "<u>fast"};
    Main.MissionLoaded(LoadBriefing(briefing));
    Main.ShowPage(SystemPage);
    ASSERT_TRUE(Button(9)->isEnabled());
    Click(Button(9)); // Help

    EXPECT_TRUE(Main.Briefing->isVisible());
    EXPECT_TRUE(Main.Briefing->isReadOnly());
    EXPECT_EQ(Main.Briefing->font().pixelSize(), PointPixels(8));
    EXPECT_EQ(Main.Briefing->toPlainText(), QStringLiteral("VORKA help\nsecond line"));
    EXPECT_EQ(SaveBriefing(Main.BriefingText()), briefing); // a save meanwhile keeps the briefing
    EXPECT_EQ(
        ReadTextLines(Main.WorkFolder.filePath(QStringLiteral("brief.vrk")).toStdString()).Lines,
        briefing);
    EXPECT_EQ(Main.Page, 5);
    EXPECT_FALSE(Button(0)->isEnabled()); // the read-me is not for colouring

    Click(Button(7)); // Back
    EXPECT_FALSE(Main.Briefing->isVisible());
    EXPECT_EQ(Main.Page, 6);
    EXPECT_EQ(SaveBriefing(Main.Briefing->Text()), briefing);
}

// While the read-me is shown, a briefing put in place of the user's (another mission's, or an
// undone state's) is the one that Back brings back, not the one parked before.
TEST_F(PanelWindow, ABriefingReplacedUnderTheReadMeIsTheOneBackBringsBack) {
    DefineWorld();
    WriteReadMe("help\r\n");
    Main.MissionLoaded(LoadBriefing({"<c=r>parked"}));
    Main.ShowPage(SystemPage);
    Click(Button(9)); // Help
    ASSERT_TRUE(Main.Briefing->isReadOnly());
    const std::vector<std::string> other = {"<c=y>other", "mission"};
    Main.MissionLoaded(LoadBriefing(other));
    EXPECT_EQ(Main.Briefing->toPlainText(), QStringLiteral("help")) << "the read-me stays";
    EXPECT_EQ(SavedBriefing(), other);
    Click(Button(7)); // Back
    EXPECT_EQ(SaveBriefing(Main.Briefing->Text()), other);
}

// The rings show and hide by the "Threats" button and by T on the map, the button showing the
// state either way, and the settings keep it.
TEST_F(PanelWindow, ThreatsButtonAndKeyTToggleTheRingsAndTheSettingsKeepThem) {
    DefineWorld();
    Click(Main.MenuView);
    TPanelButton* threats = Button(2);
    ASSERT_EQ(threats->text(), QStringLiteral("Threats"));
    ASSERT_FALSE(Main.Map->State.Threats);
    Click(threats);
    EXPECT_TRUE(Main.Map->State.Threats);
    EXPECT_TRUE(threats->isChecked());
    QTest::keyClick(&Main, Qt::Key_T);
    EXPECT_FALSE(Main.Map->State.Threats);
    EXPECT_FALSE(threats->isChecked());
    QTest::keyClick(&Main, Qt::Key_T);
    EXPECT_TRUE(threats->isChecked());
    // Ctrl+T is not the key.
    QTest::keyClick(&Main, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(Main.Map->State.Threats);

    TIniFile ini;
    SettingsToIni(Main.CurrentSettings(), ini);
    EXPECT_TRUE(SettingsFromIni(ini).Threats);
    Click(threats);
    EXPECT_FALSE(Main.Map->State.Threats);
    Main.ApplySettings(SettingsFromIni(ini));
    EXPECT_TRUE(Main.Map->State.Threats);
    EXPECT_TRUE(threats->isChecked());
}

// A command button's click counts even when the panel is refreshed between its press and its
// release, as when the press itself makes the main window active again.
TEST_F(PanelWindow, ARefreshBetweenPressAndReleaseKeepsTheClick) {
    Click(Main.MenuView);
    TPanelButton* borders = Button(3);
    ASSERT_EQ(borders->text(), QStringLiteral("Borders"));
    const bool before = Main.Map->State.Borders;
    QTest::mousePress(borders, Qt::LeftButton);
    Main.RefreshPanel();
    QTest::mouseRelease(borders, Qt::LeftButton);
    EXPECT_NE(Main.Map->State.Borders, before);
}

TEST_F(PanelWindow, HelpFallsBackToTheInstalledReadMeAndPrefersTheWorkingFolders) {
    DefineWorld();
    // An installed copy: the program in bin, its read-me in the data folder beside it.
    const QString data =
        QDir::cleanPath(Main.ProgramFolder + QLatin1Char('/') +
                        QString::fromStdString(BuiltLayout().DataFromPrograms.generic_string()));
    ASSERT_TRUE(QDir().mkpath(data));
    QFile installed(data + QStringLiteral("/vorka.txt"));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.write("installed help\r\n");
    installed.close();

    Main.ShowPage(SystemPage);
    ASSERT_TRUE(Button(9)->isEnabled());
    Click(Button(9));
    EXPECT_EQ(Main.Briefing->toPlainText(), QStringLiteral("installed help"));
    Click(Button(7)); // Back

    WriteReadMe("my own notes\r\n");
    Click(Button(9));
    EXPECT_EQ(Main.Briefing->toPlainText(), QStringLiteral("my own notes"));
}

TEST_F(PanelWindow, HelpThatCannotParkTheBriefingSaysSoAndKeepsIt) {
    WriteReadMe("help\r\n");
    // A folder in the way of the scratch file makes writing it fail.
    ASSERT_TRUE(Main.WorkFolder.mkdir(QStringLiteral("brief.vrk")));
    const std::vector<std::string> briefing = {"</c>Keep <c=g>me"};
    Main.Briefing->SetText(LoadBriefing(briefing));
    Main.ShowPage(SystemPage);
    TScriptedAnswers ok(1);
    Click(Button(9));
    ASSERT_EQ(ok.Asked.size(), 1);
    EXPECT_TRUE(ok.Asked[0].contains(QStringLiteral("brief.vrk"))) << ok.Asked[0].toStdString();
    EXPECT_FALSE(Main.Briefing->isVisible());
    EXPECT_EQ(Main.Page, 6);
    EXPECT_EQ(SaveBriefing(Main.BriefingText()), briefing);
}

TEST_F(PanelWindow, CreditsRunUntilEscOrCreditsOrTheirEnd) {
    Main.ShowPage(SystemPage);
    Click(Button(8));
    ASSERT_TRUE(Main.CreditsShown());
    EXPECT_FALSE(Main.Map->isVisible());
    EXPECT_EQ(Main.Credits->geometry(), TMain::ViewportFor(Main.size()));
    Wait(120); // the timer scrolls it
    EXPECT_GT(Main.Credits->Scrolled(), 0);
    QTest::keyClick(Main.Credits, Qt::Key_Escape);
    EXPECT_FALSE(Main.CreditsShown());
    EXPECT_TRUE(Main.Map->isVisible());

    Click(Button(8));
    Click(Button(8)); // Credits again stops it
    EXPECT_FALSE(Main.CreditsShown());

    Click(Button(8));
    for (int i = 0; i < 2000 && Main.CreditsShown(); ++i) Main.Credits->Tick(false);
    EXPECT_FALSE(Main.CreditsShown()); // everything has scrolled off the top
    EXPECT_TRUE(Main.Map->isVisible());
}

TEST(Credits, BlinkingTextShowsInOnePhaseOnly) {
    EnsureMapTestApp();
    // The same scroll place in both phases; the last line, which blinks, in the middle.
    const int lines = static_cast<int>(CreditLines().size());
    const int scroll = 400 + (lines - 1) * TCredits::LineHeight - 200;
    auto picture = [scroll](bool phase) {
        TCredits credits(QPixmap(), nullptr);
        credits.resize(500, 400);
        credits.Start();
        while (credits.Scrolled() < scroll) credits.Tick(phase);
        return credits.grab().toImage();
    };
    const QImage on = picture(true);
    const QImage off = picture(false);
    EXPECT_NE(on, off);
    const QRect aboveTheBlinkingLine(0, 0, 500, 180);
    EXPECT_EQ(on.copy(aboveTheBlinkingLine), off.copy(aboveTheBlinkingLine));
}
