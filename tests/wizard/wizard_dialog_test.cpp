/*
 * Drives the combat wizard dialog (TGenerator) with real clicks, key presses and direct state
 * changes. It checks the controls' names and first values, how the handlers react, which mission
 * each kind loads into the Document, and how failures are reported. The Wizard fixture builds a
 * dialog over a fresh Document, points its library folder at the build's binaries and its game
 * folder at a temporary folder, and records the import preset the dialog prepares. A MessageLog
 * records message-box texts instead of showing them. Before each rerun a test resets State, the
 * result and the page, then calls Refresh. The WizardCommand tests go through RunCombatWizard and
 * queue their clicks on zero-delay timers, which run during that call.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLibrary>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "../files/interruptedsave.h"
#include "../files/tempfolder.h"
#include "../gui/dlg_app.h"
#include "document/document.h"
#include "shell/mainwindow.h"
#include "widgets/mess.h"
#include "wizard/generator.h"
#include "wizard/wizardlibrary.h"

namespace fs = std::filesystem;

// Placed in Qt's namespace so argument-dependent lookup finds it. GoogleTest then prints a QString
// in a failure message as quoted text instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Records what the message box would have shown and answers OK.
struct MessageLog {
    // The installed answerer appends each text, ignores its second argument, and always answers 1.
    MessageLog() {
        TMess::SetAnswerer([this](const QString& text, int) {
            Texts.push_back(text.toStdString());
            return 1;
        });
    }
    // The lambda captures this, so the answerer is cleared before the log goes away.
    ~MessageLog() { TMess::SetAnswerer(nullptr); }
    std::vector<std::string> Texts;
};

class Wizard : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApp();
        // Doc, Game and Log are members, so they already exist here. Log is destroyed first on
        // teardown, so its answerer is removed before the dialog goes.
        Dialog = std::make_unique<TGenerator>(Doc);
        Dialog->LibraryFolder = QStringLiteral(VORKA_BIN_DIR);
        // The game folder is handed over with a trailing slash, through a callable the dialog
        // calls when it needs the folder.
        const std::string game = Game.Path.string() + "/";
        Dialog->GameFolder = [game] { return game; };
        // Keeps the last preset the dialog passes on, so tests can check its mission type and
        // name.
        Dialog->PrepareImport = [this](const TImportPreset& p) { Preset = p; };
        Dialog->show();
    }

    // Looks the control up by object name. A missing control records a non-fatal failure and
    // returns null, so callers check before using it.
    template <typename T> T* Control(const char* name) {
        T* control = Dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Click(const char* name) {
        QWidget* w = Control<QWidget>(name);
        // Clicks the middle of the widget; when it is missing, the failure has already been
        // recorded and nothing is clicked.
        if (w) QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // What the window system sends for a double click: the second press comes as the double
    // click itself.
    static void DoubleClick(QWidget* w) {
        const QPointF at = w->rect().center();
        const QPointF global = w->mapToGlobal(at);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            // Presses and the double-click event report the left button as held; releases report
            // no buttons.
            const bool down = type != QEvent::MouseButtonRelease;
            QMouseEvent event(type, at, global, Qt::LeftButton,
                              down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w, &event);
        }
    }
    int Missions() const { return Doc.PMission.Table.Count(); }
    // Empty when no world is current.
    std::string Title() const { return Doc.World.Current ? Doc.World.Current->Title : ""; }

    Document Doc;
    TempFolder Game;
    std::unique_ptr<TGenerator> Dialog;
    // The -1 fields and empty name tell a preset the dialog never prepared apart from a real one.
    TImportPreset Preset{-1, -1, -1, "", false};
    MessageLog Log;
};

TEST_F(Wizard, ControlsCarryTheirNamesCaptionsHintsAndFirstValues) {
    // The dialog and its buttons have fixed sizes, and the header strip fills the left 85 pixels
    // of the full height.
    EXPECT_EQ(Dialog->size(), QSize(438, 338));
    EXPECT_EQ(Dialog->Header->geometry(), QRect(0, 0, 85, 338));
    EXPECT_EQ(Dialog->Header->Title(), (QStringList{"Combat", "Wizard"}));
    EXPECT_EQ(Dialog->Previous->size(), QSize(80, 28));
    EXPECT_EQ(Dialog->Next->size(), QSize(80, 28));
    EXPECT_EQ(Dialog->Level->count(), 5);

    struct Named {
        const char* Name;
        const char* Caption;
        const char* Hint;
    };
    // Each entry gives the object name, the expected accessible name and the expected tooltip; an
    // empty hint means no tooltip.
    const std::vector<Named> controls = {
        {"MissionType0", "Quick Combat", "Create Quick Combat Mission"},
        {"MissionType2", "Surprise", "Create Surprise Mission"},
        {"GunsOnly", "Guns Only", ""},
        {"RandomMission", "Create Random Mission", ""},
        {"UFO", "UFO Mission", ""},
        {"Strike8", "Pinpoint", ""},
        {"IncludeFailures", "Include Failures", "Player plane will experience Failures"},
        {"StartInAir", "Start in Air", "Skip to air"},
        {"Multiplay", "Multiplay Mission", "Create as Multiplay Mission"},
        {"FlyAsAwacs", "Fly as Awacs", "Create Awacs Mission"},
        {"Complexity", "Complexity", "Set Mission Complexity"},
        {"AF4", "Al Hudaydah", "Change allegiance for Al Hudaydah airfield"},
        {"Home0", "Lalibela", "Select Lalibela as homebase"},
        {"Panel2", "Nato", "Shows players current alliance"},
    };
    for (const Named& c : controls) {
        QWidget* w = Control<QWidget>(c.Name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->accessibleName(), QString::fromLatin1(c.Caption)) << c.Name;
        EXPECT_EQ(w->toolTip(), QString::fromLatin1(c.Hint)) << c.Name;
    }

    struct Slider {
        const char* Name;
        int Min, Max, Value;
    };
    for (const Slider& s : std::vector<Slider>{{"A2AComplexity", 2, 99, 35},
                                               {"A2ADifficulty", 30, 99, 50},
                                               {"Proximity", 1, 9, 4},
                                               {"Complexity", 10, 99, 40},
                                               {"Difficulty", 1, 80, 40}}) {
        auto* bar = Control<TWizardSlider>(s.Name);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->minimum(), s.Min) << s.Name;
        EXPECT_EQ(bar->maximum(), s.Max) << s.Name;
        EXPECT_EQ(bar->value(), s.Value) << s.Name;
    }
    EXPECT_TRUE(Dialog->GunsOnly->isChecked());
    EXPECT_TRUE(Dialog->FlyAsLead->isChecked());
    // Home[3] is the first home base, and Panel1 shows its name with a leading space.
    EXPECT_TRUE(Dialog->Home[3]->isChecked());
    EXPECT_EQ(Dialog->Panel1->text(), " Obock");
    EXPECT_EQ(Dialog->TimeOfDay->count(), 6);
    EXPECT_EQ(Dialog->TimeOfDay->currentText(), "Sunrise");
    // Previous starts disabled, since the wizard opens on its first page.
    EXPECT_FALSE(Dialog->Previous->isEnabled());
}

TEST_F(Wizard, MouseAndKeysDriveTheHandlers) {
    // A slider follows the mouse only while dragged.
    TWizardSlider* bar = Dialog->A2AComplexity;
    Dialog->Level->setCurrentIndex(1);
    // Pressing at the left edge sets the minimum, 2.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(0, 5));
    EXPECT_EQ(bar->value(), 2);
    QTest::mouseMove(bar, QPoint(bar->width() / 2, 5));
    // The value follows x linearly across the range 99 - 2 = 97. For example, a 200-wide bar at x
    // 100 gives 2 + 100*97/200 = 50 with integer division.
    EXPECT_EQ(bar->value(), 2 + (bar->width() / 2) * 97 / bar->width());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 5));
    // After the release, moving the mouse no longer changes anything; State kept the value reached
    // at release.
    QTest::mouseMove(bar, QPoint(bar->width() - 1, 5));
    EXPECT_EQ(Dialog->State.A2AComplexity, 2 + (bar->width() / 2) * 97 / bar->width());
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Right);
    // The keyboard moves the slider, and State follows its new value.
    EXPECT_EQ(Dialog->State.A2AComplexity, bar->value());
    Click("RandomMission");
    // A random mission turns the manual sliders off.
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_FALSE(Dialog->Proximity->isEnabled());

    // Airfields: the only NATO one stays; a double click cycles twice.
    Dialog->Level->setCurrentIndex(4);
    // Captured before the click, so the picture can be compared afterwards.
    const QImage nato = Dialog->AF[3]->Picture();
    Click("AF3");
    // The click records 2 for this airfield in State, but its picture stays the same.
    EXPECT_EQ(Dialog->State.Airfields[3], 2);
    EXPECT_EQ(Dialog->AF[3]->Picture(), nato);
    DoubleClick(Dialog->AF[4]);
    // Each press of the double click cycles the airfield once, so two steps leave it at 2 and make
    // it selectable as home.
    EXPECT_EQ(Dialog->State.Airfields[4], 2);
    EXPECT_TRUE(Dialog->Home[4]->isEnabled());
    Click("Home4");
    EXPECT_EQ(Dialog->Panel1->text(), " Al Hudaydah");
    Click("AF4"); // inactive now: home falls back to Lalibela, Arab/Soviet
    EXPECT_TRUE(Dialog->Home[0]->isChecked());
    EXPECT_EQ(Dialog->Panel1->text(), " Lalibela");
    EXPECT_EQ(Dialog->Panel2->text(), " Arab/Soviet");

    // FlyAsAwacs and Multiplay shut each other out.
    Dialog->Level->setCurrentIndex(3);
    // FlyAsAwacs stays disabled until IncludeAwacs is checked.
    EXPECT_FALSE(Dialog->FlyAsAwacs->isEnabled());
    Click("IncludeAwacs");
    ASSERT_TRUE(Dialog->FlyAsAwacs->isEnabled());
    Click("FlyAsAwacs");
    EXPECT_FALSE(Dialog->Multiplay->isEnabled());
    // Switching back to FlyAsLead frees Multiplay; choosing Multiplay then disables FlyAsAwacs.
    Click("FlyAsLead");
    Click("Multiplay");
    EXPECT_FALSE(Dialog->FlyAsAwacs->isEnabled());

    // Pages from the keyboard: Enter is Next, and the Header or Esc close the wizard.
    Dialog->State.Page = 0;
    // Setting the page directly takes effect only once Refresh redraws the dialog.
    Dialog->Refresh();
    Click("MissionType1");
    QTest::keyClick(Dialog.get(), Qt::Key_Return);
    // Return acts as Next: with Advanced Combat chosen on page 0, the stack moves to index 2.
    EXPECT_EQ(Dialog->Level->currentIndex(), 2);
    Click("Strike3");
    EXPECT_EQ(Dialog->State.PlayerKind, 2);
    // Clicking the header closes the dialog as rejected.
    QTest::mouseClick(Dialog->Header, Qt::LeftButton);
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(Dialog->result(), QDialog::Rejected);
}

TEST_F(Wizard, EachKindLoadsItsMissionFromTheWizardFolder) {
    struct Case {
        const char* What;
        std::vector<const char*> Clicks;
        const char* Base;
        const char* Title;
        int Kind;
        int ImportType;
    };
    // Each case lists the clicks, the base file name expected in the wizard folder, the title, the
    // world's Kind and the preset's import type.
    const std::vector<Case> cases = {
        {"Quick Combat",
         {"MissionType0", "Next", "UFO", "Next"},
         "a2a",
         "VORKA Quick Mission",
         0,
         0},
        {"Advanced Combat",
         {"MissionType1", "Next", "Strike3", "Next", "Next", "Next"},
         "a2g",
         "VORKA Advanced Mission",
         0,
         0},
        {"Advanced Combat for several players",
         {"MissionType1", "Next", "Next", "Multiplay", "Next", "Next"},
         "a2gm",
         "VORKA Multiplay Mission",
         1,
         1},
        {"Surprise", {"MissionType2", "Next"}, "a2g", "VORKA Advanced Mission", 0, 0},
    };
    for (const Case& c : cases) {
        // Removing the folder in every round proves that each kind creates it again.
        fs::remove_all(Game.Path / "wizard"); // created again when missing
        Dialog->State = TWizardState();
        Dialog->setResult(0);
        Dialog->show();
        Dialog->State.Page = 0;
        Dialog->Refresh();
        for (const char* name : c.Clicks) Click(name);
        // The last click of each sequence finishes the wizard, which accepts and hides the dialog.
        EXPECT_EQ(Dialog->result(), QDialog::Accepted) << c.What;
        EXPECT_FALSE(Dialog->isVisible()) << c.What;
        EXPECT_TRUE(fs::exists(Game.Path / "wizard" / (std::string(c.Base) + ".mdl"))) << c.What;
        // More than one mission in the table shows that something was loaded.
        EXPECT_GT(Missions(), 1) << c.What;
        EXPECT_EQ(Title(), c.Title) << c.What;
        EXPECT_EQ(Doc.World.Current->Kind, c.Kind) << c.What;
        // Only the multiplayer case imports with type 1 and builds a world of Kind 1.
        EXPECT_EQ(Preset.MissionType, c.ImportType) << c.What;
        EXPECT_EQ(Preset.MissionName, c.Title) << c.What;
        // The loaded set must bring a briefing with at least one line.
        EXPECT_FALSE(Dialog->Loaded.Briefing.Lines.empty()) << c.What;
    }
}

// The wizard writes into the game folder: a save there that a crash interrupted is undone
// first, and told beside the wizard.
TEST_F(Wizard, AnInterruptedSaveInTheGameFolderIsUndoneBeforeItGenerates) {
    // Returns each planted file together with its original bytes, which must come back once the
    // interrupted save is undone.
    const auto old = PlantInterruptedSave(Game.Path, "DEMO1");
    for (const char* name : {"MissionType0", "Next", "UFO", "Next"}) Click(name);
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    // Exactly one message appears: the one that reports the undone save.
    EXPECT_EQ(Log.Texts, std::vector<std::string>{UndoneText("DEMO1")});
    // Every file has its old bytes again, and the commit record is gone.
    for (const auto& [file, bytes] : old) EXPECT_EQ(ReadBytes(Game.Path / file), bytes) << file;
    EXPECT_FALSE(fs::exists(Game.Path / CommitRecordName));
}

TEST_F(Wizard, AMissingOrPlantedLibraryLoadsNothingAndSaysWhy) {
    // A mission already in the editor, which a failed run must leave alone.
    for (const char* name : {"MissionType0", "Next", "Next"}) Click(name);
    ASSERT_EQ(Dialog->result(), QDialog::Accepted);
    const int missions = Missions();
    const std::string briefing = ReadBytes(Game.Path / "wizard" / "a2a.txt");

    // Copies of the real libraries where a search by bare name would find them: the current
    // folder. The program folder has none.
    TempFolder empty, planted;
    for (const char* file : {"libquarlen.so", "libpelvrin.so", "water.dat"})
        fs::copy_file(fs::path(VORKA_BIN_DIR) / file, planted.Path / file);
    const QString savedFolder = QDir::currentPath();
    // The libraries can now be found only in the current folder, while the library folder itself
    // is empty; the current folder is restored after the loop.
    QDir::setCurrent(QString::fromStdString(planted.Path.string()));
    Dialog->LibraryFolder = QString::fromStdString(empty.Path.string());

    struct Case {
        const char* What;
        std::vector<const char*> Clicks;
        const char* Library;
    };
    const std::vector<Case> cases = {
        {"Quick Combat", {"MissionType0", "Next", "Next"}, "libpelvrin.so"},
        {"Advanced Combat", {"MissionType1", "Next", "Next", "Next", "Next"}, "libquarlen.so"},
        {"Surprise", {"MissionType2", "Next"}, "libquarlen.so"},
    };
    for (const Case& c : cases) {
        Log.Texts.clear();
        Dialog->setResult(0);
        Dialog->show();
        Dialog->State.Page = 0;
        Dialog->Refresh();
        for (const char* name : c.Clicks) Click(name);
        // Each failed kind reports exactly one message.
        ASSERT_EQ(Log.Texts.size(), 1u) << c.What;
        // The reason names the library by its full path in the program folder.
        EXPECT_NE(Log.Texts[0].find((empty.Path / c.Library).string()), std::string::npos)
            << Log.Texts[0];
        // The dialog stays open and unaccepted, and the editor keeps the baseline mission and
        // title.
        EXPECT_TRUE(Dialog->isVisible()) << c.What;
        EXPECT_NE(Dialog->result(), QDialog::Accepted) << c.What;
        EXPECT_EQ(Missions(), missions) << c.What;
        EXPECT_EQ(Title(), "VORKA Quick Mission") << c.What;
    }
    QDir::setCurrent(savedFolder);
    // The earlier briefing file is untouched, and no Advanced set was written.
    EXPECT_EQ(ReadBytes(Game.Path / "wizard" / "a2a.txt"), briefing);
    EXPECT_FALSE(fs::exists(Game.Path / "wizard" / "a2g.mdl"));

    // A generator that shows its information box and then fails: the box comes over the
    // wizard, then the library's own reason, and nothing is loaded.
    Dialog->LibraryFolder = QStringLiteral(VORKA_BIN_DIR "/fake");
    // The wizard is moved to a known place before the box's position is compared with it.
    Dialog->move(300, 200);
    Log.Texts.clear();
    QPoint boxAt;
    bool wizardShown = false;
    // The first message also records where the box is and whether the wizard is showing. The
    // fixture's MessageLog clears this answerer at teardown.
    TMess::SetAnswerer([&](const QString& text, int) {
        Log.Texts.push_back(text.toStdString());
        if (Log.Texts.size() == 1) {
            boxAt = Mess().pos();
            wizardShown = Dialog->isVisible();
        }
        return 1;
    });
    Click("MissionType2");
    Click("Next");
    ASSERT_EQ(Log.Texts.size(), 2u);
    EXPECT_EQ(Log.Texts[0], "No friendly missions to escort|n Flying CAP instead");
    // The box's centre matches the centre of the wizard's frame, so the box opens over the wizard.
    EXPECT_EQ(QRect(boxAt, Mess().size()).center(), Dialog->frameGeometry().center());
    EXPECT_TRUE(wizardShown);
    EXPECT_EQ(Log.Texts[1], "stand-in generator: nothing written");
    EXPECT_TRUE(Dialog->isVisible());
    EXPECT_EQ(Missions(), missions);
    EXPECT_FALSE(fs::exists(Game.Path / "wizard" / "a2g.mdl"));

    // Without a game folder nothing is written anywhere.
    Dialog->LibraryFolder = QStringLiteral(VORKA_BIN_DIR);
    // An empty folder string means no game folder is set.
    Dialog->GameFolder = [] { return std::string(); };
    Log.Texts.clear();
    Click("MissionType2");
    Click("Next");
    ASSERT_EQ(Log.Texts.size(), 1u);
    // Only this one message appears, and the mission table is unchanged.
    EXPECT_EQ(Log.Texts[0], "No game folder is set");
    EXPECT_EQ(Missions(), missions);
}

// Outside libraries that export only the documented entry point: the wizard calls it and loads
// what it left; when it left nothing (an earlier set of the name included), it says so and
// names the library file.
TEST_F(Wizard, LibrariesWithOnlyTheDocumentedExportAreCalled) {
    const QString folder = QStringLiteral(VORKA_BIN_DIR "/documented");
    struct Exports {
        const char* Library;
        const char* Entry;
        std::vector<const char*> Absent;
    };
    for (const Exports& e : std::vector<Exports>{
             {"pelvrin", "GoPelvrin", {"PelvrinLastFailure", "GoPelvrinSeeded"}},
             {"quarlen", "BuildMisFile", {"QuarlenLastFailure", "QuarlenSetInfoBox"}}}) {
        // LibraryFileName turns the bare name into the platform's library file name.
        QLibrary library(QDir(folder).filePath(LibraryFileName(QString::fromLatin1(e.Library))));
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        EXPECT_NE(library.resolve(e.Entry), nullptr) << e.Entry;
        // Only the documented entry point may resolve; each listed extra name must be absent.
        for (const char* absent : e.Absent) EXPECT_EQ(library.resolve(absent), nullptr) << absent;
    }
    Dialog->LibraryFolder = folder;

    struct Case {
        const char* What;
        std::vector<const char*> Clicks;
        const char* Title; // empty: nothing is left to load
        const char* Library;
        const char* Base;
    };
    const std::vector<Case> cases = {
        {"Quick Combat",
         {"MissionType0", "Next", "Next"},
         "VORKA Quick Mission",
         "libpelvrin.so",
         "a2a"},
        {"Advanced Combat",
         {"MissionType1", "Next", "Next", "Next", "Next"},
         "VORKA Advanced Mission",
         "libquarlen.so",
         "a2g"},
        // The stand-ins write nothing for these, and the sets just made must not be loaded.
        {"a UFO", {"MissionType0", "Next", "UFO", "Next"}, "", "libpelvrin.so", "a2a"},
        {"a Surprise", {"MissionType2", "Next"}, "", "libquarlen.so", "a2g"},
    };
    for (const Case& c : cases) {
        Log.Texts.clear();
        // Clearing the document lets a count of 0 prove that a failed run loaded nothing.
        Doc.Clear(0);
        Dialog->State = TWizardState();
        Dialog->setResult(0);
        Dialog->show();
        Dialog->Refresh();
        for (const char* name : c.Clicks) Click(name);
        // A non-empty title marks a case that must succeed.
        if (*c.Title) {
            // front() is streamed only when the check fails, which is exactly when the list is not
            // empty.
            EXPECT_TRUE(Log.Texts.empty()) << c.What << ": " << Log.Texts.front();
            EXPECT_EQ(Dialog->result(), QDialog::Accepted) << c.What;
            EXPECT_GT(Missions(), 1) << c.What;
            EXPECT_EQ(Title(), c.Title) << c.What;
        } else {
            ASSERT_EQ(Log.Texts.size(), 1u) << c.What;
            // The message names the library file, then the base name it should have written.
            EXPECT_EQ(Log.Texts[0], std::string(c.Library) + " left no mission " + c.Base +
                                        " in the wizard folder");
            EXPECT_TRUE(Dialog->isVisible()) << c.What;
            EXPECT_NE(Dialog->result(), QDialog::Accepted) << c.What;
            EXPECT_EQ(Missions(), 0) << c.What;
        }
    }
}

// The main window's command: the wizard opens over the map's corner, and afterwards the map
// shows the generated mission and the load/save form has been prepared for it.
TEST(WizardCommand, PlacesRunsAndShowsTheMission) {
    EnsureGuiApp();
    MessageLog log;
    TempFolder game;
    Document doc;
    // The main window gets a known size and place, so the wizard's opening position can be worked
    // out.
    TMain main(doc);
    main.resize(1024, 700);
    main.move(40, 30);
    main.show();
    // Parented to the main window, which owns it from here on.
    auto* wizard = new TGenerator(doc, &main);
    wizard->LibraryFolder = QStringLiteral(VORKA_BIN_DIR);
    const std::string folder = game.Path.string() + "/";
    wizard->GameFolder = [folder] { return folder; };
    TImportPreset preset;
    // This run reports its preset through the main window's hook, not the fixture's PrepareImport.
    main.Windows.PresetLoadSave = [&preset](const TImportPreset& p) { preset = p; };

    QPoint openedAt;
    // Runs once the event loop turns during RunCombatWizard: it records where the wizard opened,
    // then clicks through a Quick Combat.
    QTimer::singleShot(0, wizard, [&] {
        openedAt = wizard->pos();
        for (const char* name : {"MissionType0", "Next", "Next"}) {
            QWidget* w = wizard->findChild<QWidget*>(name);
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        }
    });
    RunCombatWizard(main, *wizard);
    EXPECT_EQ(openedAt,
              main.mapToGlobal(QPoint(TMain::LeftPanelWidth + 10, TMain::TopBarHeight + 44)));
    // The Quick Combat run leaves two missions in the table.
    EXPECT_EQ(doc.PMission.Table.Count(), 2);
    EXPECT_EQ(preset.MissionName, "VORKA Quick Mission");
    EXPECT_EQ(preset.AvailMissions, 0);
    // The view closes in on the engagement, but no closer than zoom 8.
    EXPECT_GT(main.Map->Model.TargetZoom, main.Map->Model.MinZoom);
    EXPECT_LE(main.Map->Model.TargetZoom, 8);
    // front() is streamed only when the check fails, which is exactly when the list is not empty.
    EXPECT_TRUE(log.Texts.empty()) << log.Texts.front();
    // After this run the briefing stays hidden.
    EXPECT_FALSE(main.Briefing->isVisible());

    // The briefing box of the chosen kind shows the briefing afterwards, even when the wizard
    // was closed without a mission.
    struct Case {
        const char* Kind;
        const char* Box;
        bool Shown;
    };
    // Brief1 belongs to Quick Combat and Brief2 to Advanced Combat. Each box shows the briefing
    // only for its own kind, and Surprise shows it through neither.
    for (const Case& c : std::vector<Case>{{"MissionType0", "Brief1", true},
                                           {"MissionType1", "Brief1", false},
                                           {"MissionType1", "Brief2", true},
                                           {"MissionType2", "Brief2", false}}) {
        // Both flags are cleared and the briefing is hidden, so every case starts the same way.
        wizard->State.Brief1 = wizard->State.Brief2 = false;
        main.Briefing->hide();
        QTimer::singleShot(0, wizard, [&] {
            wizard->findChild<QCheckBox*>(c.Box)->setChecked(true);
            QWidget* w = wizard->findChild<QWidget*>(c.Kind);
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            // The header closes the wizard without generating anything.
            QTest::mouseClick(wizard->Header, Qt::LeftButton);
        });
        RunCombatWizard(main, *wizard);
        EXPECT_EQ(main.Briefing->isVisible(), c.Shown) << c.Kind << " " << c.Box;
    }
}

// A failed Quick Combat as the user meets it: the message box opens where the main window's
// boxes open, on the screen, clear of the wizard's sliders, and shows all of its text.
TEST(WizardCommand, AFailureIsToldBesideTheWizardNotOverIt) {
    EnsureGuiApp();
    TempFolder game;
    Document doc;
    TMain main(doc);
    main.resize(760, 560);
    main.move(10, 10);
    main.show();
    auto* wizard = new TGenerator(doc, &main);
    wizard->LibraryFolder = QStringLiteral(VORKA_BIN_DIR "/documented");
    const std::string folder = game.Path.string() + "/";
    wizard->GameFolder = [folder] { return folder; };
    // With no answerer, the real message box appears and can be measured.
    TMess::SetAnswerer(nullptr);

    QRect box;
    std::vector<QRect> sliders;
    QStringList shown;
    bool textFits = true;
    auto click = [&](const char* name) {
        QWidget* w = wizard->findChild<QWidget*>(name);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    };
    // The outer timer runs during RunCombatWizard. The inner one is queued before Next, so it runs
    // while the failure box is open, measures it, and then presses OK.
    QTimer::singleShot(0, wizard, [&] {
        for (const char* name : {"MissionType0", "Next", "UFO"}) click(name);
        QTimer::singleShot(0, &Mess(), [&] {
            TMess& mess = Mess();
            box = mess.frameGeometry();
            for (const TWizardSlider* s : wizard->findChildren<TWizardSlider*>())
                if (s->isVisible()) sliders.push_back(QRect(s->mapToGlobal(QPoint()), s->size()));
            for (const QLabel* label : {mess.Label1, mess.Label2, mess.Label3, mess.Label4}) {
                if (label->text().isEmpty()) continue;
                shown << label->text().trimmed();
                // Each non-empty label must be at least as wide as its text, so no words are cut
                // off.
                textFits = textFits &&
                           label->fontMetrics().horizontalAdvance(label->text()) <= label->width();
            }
            QTest::mouseClick(mess.OKButton, Qt::LeftButton);
        });
        click("Next"); // the stand-in leaves no UFO mission
        // The header closes the wizard once the box has been answered.
        QTest::mouseClick(wizard->Header, Qt::LeftButton);
    });
    RunCombatWizard(main, *wizard);

    ASSERT_FALSE(box.isEmpty()) << "the failure was told";
    // The box must not overlap the wizard's frame, and must lie wholly on the primary screen.
    EXPECT_FALSE(box.intersects(wizard->frameGeometry())) << "beside the wizard";
    EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(box)) << "on the screen";
    // The Quick Combat page shows three sliders, and the box must avoid all of them.
    ASSERT_EQ(sliders.size(), 3u) << "the Quick Combat page was showing";
    for (const QRect& slider : sliders) EXPECT_FALSE(box.intersects(slider));
    EXPECT_TRUE(textFits);
    // The trimmed label texts, joined with spaces, give the whole failure message.
    EXPECT_EQ(shown.join(QLatin1Char(' ')),
              QStringLiteral("libpelvrin.so left no mission a2a in the wizard folder"));
}

} // namespace
