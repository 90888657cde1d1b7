#include <QPointer>
#include <QTest>

#include <sys/stat.h>

#include "../files/interruptedsave.h"
#include "../files/sampledocs.h"
#include "dialogs/importpreset.h"
#include "files/briefing.h"
#include "files/listfiles.h"
#include "importclicks.h"
#include "setup/import.h"
#include "setup_fixture.h"
#include "shell/createwindows.h"
#include "shell/edithistory.h"
#include "shell/mainwindow.h"
#include "shell/panelbutton.h"
#include "shell/skinbutton.h"
#include "widgets/promptwrap.h"

namespace {

// Every file of a folder with its bytes, to tell what a path wrote.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
    return files;
}

// The editor on a game folder prepared for add-ons, with a new world defined.
class ImportWindowTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        ASSERT_EQ(PrepareAddOnFolders(), "");
        Doc = SampleDocument();
        Main = std::make_unique<TMain>(Doc);
        Main->SettingsFile = QString::fromStdString((Root / "VORKA.INI").string());
        CreateEditorWindows(*Main, Doc);
        Main->GameFolder = QString::fromStdString(GameText());
        Form = Main->Windows.Import;
        NewWorld();
        Main->show();
    }
    void TearDown() override {
        Main->Windows.Closing = nullptr; // no save form while the test ends
        Main.reset();
        SetupTest::TearDown();
    }
    void NewWorld() {
        TWorldRec& w = *Doc.World.Current;
        w.Kind = 0;
        SetText(w.Title, "VORKA Mission");
        SetText(w.PdlFile, "NewMission.pdl");
        Doc.World.Defined = true;
    }
    // A command of the file page, clicked as the user does.
    void Command(int button) {
        Main->ShowPage(FilePage);
        QTest::mouseClick(Main->Menu[static_cast<size_t>(button)], Qt::LeftButton);
    }
    enum {
        NewButton = 0,
        ClearButton = 1,
        LoadButton = 2,
        SaveButton = 3,
        SaveAsButton = 5,
        UndoButton = 6
    };
    static std::vector<std::string> Entries(TImport* form) {
        std::vector<std::string> texts;
        for (int i = 0; i < form->AvailMissions->count(); ++i)
            texts.push_back(form->AvailMissions->item(i)->text().toStdString());
        return texts;
    }
    // Saves the new world into slot Nile through the form: type by the keyboard, the slot by
    // a click, OK by Enter.
    void SaveIntoNile() {
        WhenModal([](QWidget* modal) {
            auto* form = qobject_cast<TImport*>(modal);
            ASSERT_NE(form, nullptr);
            form->MissionType->setFocus();
            QTest::keyClick(form->MissionType, Qt::Key_Down); // from no type to Training
            EXPECT_EQ(form->MissionType->currentText(), QStringLiteral("Training"));
            ClickEntry(form, 2);
            QTest::keyClick(form->AvailMissions, Qt::Key_Return); // the list has the focus
        });
        Main->Windows.SaveCurrent();
    }
    // Saves (false: loads) through the form, in the training slot of the row.
    void ThroughForm(bool save, int row) {
        WhenModal([row](QWidget* modal) {
            auto* form = qobject_cast<TImport*>(modal);
            ASSERT_NE(form, nullptr);
            form->MissionType->setCurrentIndex(0);
            ClickEntry(form, row);
            QTest::mouseClick(form->Panel4, Qt::LeftButton);
            if (form->isVisible()) {
                ADD_FAILURE() << "the form stayed open";
                QTest::keyClick(form, Qt::Key_Escape);
            }
        });
        Command(save ? SaveAsButton : LoadButton);
    }

    Document Doc;
    std::unique_ptr<TMain> Main;
    TImport* Form = nullptr;
};

} // namespace

TEST_F(ImportWindowTest, SaveOpensTheFormForANewWorldEveryTime) {
    QStringList title;
    QString name;
    std::vector<std::string> types;
    WhenModal([&](QWidget* modal) {
        auto* form = qobject_cast<TImport*>(modal);
        ASSERT_NE(form, nullptr);
        title = form->Header->Title();
        name = form->MissionName->text();
        for (int i = 0; i < form->MissionType->count(); ++i)
            types.push_back(form->MissionType->itemText(i).toStdString());
        form->MissionType->setCurrentIndex(0);
        EXPECT_EQ(Entries(form)[2], "(NA) Nile");
        ClickEntry(form, 2);                             // an "(NA)" slot can be saved over
        QTest::keyClick(form->MissionName, Qt::Key_End); // the name opens selected
        QTest::keyClicks(form->MissionName, " on the Nile");
        QTest::mouseClick(form->Panel4, Qt::LeftButton);
    });
    Main->Windows.SaveCurrent();
    EXPECT_EQ(title, QStringList{QStringLiteral("Save")});
    EXPECT_EQ(name, QStringLiteral("VORKA Mission"));
    EXPECT_EQ(types, (std::vector<std::string>{"Training", "Multiplay"}));
    EXPECT_EQ(Messages, std::vector<std::string>{AddOnSavedText});
    EXPECT_TRUE(fs::is_regular_file(Game / "MDL" / "CSIM3.MDL"));
    EXPECT_EQ(GetText(Doc.World.Current->Title), "VORKA Mission on the Nile");

    // Still "NewMission.pdl": the next Save asks for the slot again; a click on the header
    // cancels it and nothing is saved.
    Messages.clear();
    bool asked = false;
    WhenModal([&asked](QWidget* modal) {
        auto* form = qobject_cast<TImport*>(modal);
        asked = form != nullptr;
        if (form) QTest::mouseClick(form->Header, Qt::LeftButton);
    });
    Main->Windows.SaveCurrent();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ImportWindowTest, LoadRefusesNaEntriesThenALoadedMissionSavesStraightToItsFiles) {
    SaveIntoNile();
    ASSERT_EQ(Messages, std::vector<std::string>{AddOnSavedText});
    Messages.clear();
    SetText(Doc.World.Current->Title, "Unsaved");

    bool stayedOpen = false;
    WhenModal([&stayedOpen](QWidget* modal) {
        auto* form = qobject_cast<TImport*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Header->Title(), QStringList{QStringLiteral("Load")});
        EXPECT_FALSE(form->MissionName->isEnabled());
        ClickEntry(form, 0); // "(NA) Ar Rub al Khali": OK says why and loads nothing
        QTest::mouseClick(form->Panel4, Qt::LeftButton);
        stayedOpen = form->isVisible();
        ClickEntry(form, 2, true); // a double click loads
    });
    Main->Map->Model.Place(50, 60, 8);
    // The changed title is an unsaved change: the load asks before it drops it.
    Answer = PromptDiscard;
    Main->Windows.OpenLoadSave(false);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Messages,
              (std::vector<std::string>{
                  "Save changes to Unsaved before loading?",
                  "'Ar Rub al Khali' cannot be loaded:|n its world file PDL/SIM1.pdl is missing"}));
    Messages.clear();
    // A load through the form shows the whole map.
    EXPECT_DOUBLE_EQ(Main->Map->Model.TargetX, 200);
    EXPECT_DOUBLE_EQ(Main->Map->Model.TargetZoom, Main->Map->Model.MinZoom);
    EXPECT_EQ(GetText(Doc.World.Current->Title), "VORKA Mission");
    ASSERT_EQ(GetText(Doc.World.Current->PdlFile), "CSIM3.PDL");

    // Saved straight, without the form and without a message.
    Doc.World.Current->Time = 21 * 3600;
    QPointer<QTimer> watch = WhenModal([](QWidget* modal) {
        ADD_FAILURE() << "a form opened";
        qobject_cast<QDialog*>(modal)->reject();
    });
    Main->Windows.SaveCurrent();
    delete watch.data();
    EXPECT_TRUE(Messages.empty());
    EXPECT_NE(ReadBytes(Game / "PDL" / "CSIM3.PDL").find("21:00:00"), std::string::npos);
}

// The load form, the save form and a save without the form each open the game folder first:
// a save there that a crash interrupted is undone and told once, before anything is listed.
TEST_F(ImportWindowTest, OpeningTheGameFolderUndoesAnInterruptedSaveAndTellsItOnce) {
    const auto restored = [this](const std::map<std::string, std::string>& old) {
        for (const auto& [file, bytes] : old) EXPECT_EQ(ReadBytes(Game / file), bytes) << file;
        EXPECT_FALSE(fs::exists(Game / CommitRecordName));
        EXPECT_FALSE(fs::exists(Game / "PDL" / "DEMO1.PDL.vorka-new-1-3"));
    };
    // Saved straight to its files, as a mission loaded from its slot is: the save finds the
    // interrupted one and tells it first.
    SaveIntoNile();
    SetText(Doc.World.Current->PdlFile, "CSIM3.PDL"); // as the load of that slot names it
    const auto before = PlantInterruptedSave(Game, "DEMO1");
    Messages.clear();
    Doc.World.Current->Time = 21 * 3600;
    QPointer<QTimer> watch = WhenModal([](QWidget* modal) {
        ADD_FAILURE() << "a form opened";
        qobject_cast<QDialog*>(modal)->reject();
    });
    EXPECT_TRUE(Main->Windows.SaveCurrent());
    delete watch.data();
    EXPECT_EQ(Messages, std::vector<std::string>{UndoneText("DEMO1")});
    restored(before);
    EXPECT_NE(ReadBytes(Game / "PDL" / "CSIM3.PDL").find("21:00:00"), std::string::npos);

    for (const bool loadMode : {true, false}) {
        const auto old = PlantInterruptedSave(Game, "DEMO1");
        Messages.clear();
        std::vector<std::string> toldBeforeTheForm;
        for (int opening = 0; opening < 2; ++opening) {
            WhenModal([&](QWidget* modal) {
                auto* form = qobject_cast<TImport*>(modal);
                ASSERT_NE(form, nullptr);
                if (opening == 0) toldBeforeTheForm = Messages;
                QTest::mouseClick(form->Panel1, Qt::LeftButton);
            });
            Form->OpenLoadSave(loadMode);
        }
        EXPECT_EQ(toldBeforeTheForm, std::vector<std::string>{UndoneText("DEMO1")}) << loadMode;
        EXPECT_EQ(Messages, std::vector<std::string>{UndoneText("DEMO1")}) << "once";
        restored(old);
    }
}

TEST_F(ImportWindowTest, MultiplayerShowsTheCoopGroupAndEscCancels) {
    std::string group;
    std::vector<std::string> entries;
    WhenModal([&](QWidget* modal) {
        auto* form = qobject_cast<TImport*>(modal);
        ASSERT_NE(form, nullptr);
        form->MissionType->setCurrentIndex(1);
        group = form->MissionGroup->currentText().toStdString();
        entries = Entries(form);
        ClickEntry(form, 3);
        QTest::keyClick(form, Qt::Key_Escape);
    });
    Main->Windows.OpenLoadSave(true);
    EXPECT_EQ(group, "COOP");
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[0], "(NA) Scud Busters");
    EXPECT_FALSE(fs::exists(Game / "MDL" / "CCO_OP4.MDL"));
}

TEST_F(ImportWindowTest, ClosingOffersTheSaveFormAndAFailedSaveKeepsTheWindowOpen) {
    fs::remove_all(Game / "UDL");
    WriteBytes(Game / "UDL", "a file where the folder should be");
    WhenModal([](QWidget* modal) {
        auto* form = qobject_cast<TImport*>(modal);
        ASSERT_NE(form, nullptr);
        form->MissionType->setCurrentIndex(0);
        ClickEntry(form, 2);
        QTest::mouseClick(form->Panel4, Qt::LeftButton);
    });
    EXPECT_FALSE(Main->close()); // answered Save
    EXPECT_TRUE(Main->isVisible());
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_NE(Messages[1].find("UDL"), std::string::npos) << Messages[1];
    EXPECT_FALSE(fs::exists(Root / "VORKA.INI")); // not closed: nothing written yet

    // Don't save closes the window and writes the settings.
    Answer = PromptDiscard;
    EXPECT_TRUE(Main->close());
    EXPECT_NE(ReadBytes(Root / "VORKA.INI").find("Game=" + GameText()), std::string::npos);
}

TEST_F(ImportWindowTest, ACampaignMissionIsSavedWithoutTheForm) {
    WriteBytes(Game / "PLAYERS.LST", "PLAYER Ace Major\r\n");
    Doc.World.Current->Kind = 2;
    SetText(Doc.World.Current->PdlFile, "ORV4.PDL");
    Form->Model.RememberedType = TListType::Campaigns;
    Form->Model.RememberedGroup = 0;
    QPointer<QTimer> watch = WhenModal([](QWidget* modal) {
        ADD_FAILURE() << "a form opened";
        qobject_cast<QDialog*>(modal)->reject();
    });
    Main->Windows.OpenLoadSave(true);
    delete watch.data();
    EXPECT_EQ(Messages, std::vector<std::string>{CampaignSavedText});
    EXPECT_TRUE(fs::is_regular_file(Game / "PLAYERS" / "0" / "ORV4.MDL"));
    EXPECT_TRUE(fs::is_regular_file(Game / "PLAYERS" / "0" / "ORV4.UDL"));
}

// Closing with unsaved changes asks first; Cancel, or Cancel in the form that Save opens, keeps
// the window, the mission and the recovery copy. Only a completed save or Don't save closes.
TEST_F(ImportWindowTest, ClosingAsksAndOnlyASaveOrDontSaveCloses) {
    TEditHistory* history = Main->Windows.History;
    history->WriteRecoveryNow();
    const fs::path recovery = Root / "vorka.recovery";
    ASSERT_TRUE(fs::is_regular_file(recovery));
    const std::string recoveryBytes = ReadBytes(recovery);
    const auto gameBefore = Snapshot(Game);

    const struct {
        const char* What;
        int Answer;
        bool CancelForm;
    } kept[] = {{"Cancel", PromptCancel, false}, {"Save, then Cancel in the form", PromptOK, true}};
    for (const auto& c : kept) {
        SCOPED_TRACE(c.What);
        Messages.clear();
        Answer = c.Answer;
        bool formShown = false;
        QPointer<QTimer> watch = WhenModal([&formShown](QWidget* modal) {
            formShown = qobject_cast<TImport*>(modal) != nullptr;
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        QTest::mouseClick(Main->SpeedClose, Qt::LeftButton);
        delete watch.data();
        EXPECT_EQ(Messages,
                  std::vector<std::string>{"Save changes to VORKA Mission before closing?"});
        EXPECT_EQ(formShown, c.CancelForm);
        EXPECT_TRUE(Main->isVisible());
        EXPECT_TRUE(Doc.World.Defined);
        EXPECT_TRUE(history->Modified());
        EXPECT_EQ(ReadBytes(recovery), recoveryBytes);
        EXPECT_EQ(Snapshot(Game), gameBefore);
        EXPECT_FALSE(fs::exists(Root / "VORKA.INI"));
    }

    // Don't save closes without writing into the game folder.
    Messages.clear();
    Answer = PromptDiscard;
    EXPECT_TRUE(Main->close());
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_FALSE(Main->isVisible());
    EXPECT_EQ(Snapshot(Game), gameBefore);
    EXPECT_TRUE(fs::exists(Root / "VORKA.INI"));
}

TEST_F(ImportWindowTest, SaveInTheClosingQuestionClosesOnceTheMissionIsWritten) {
    Answer = PromptOK;
    WhenModal([](QWidget* modal) {
        auto* form = qobject_cast<TImport*>(modal);
        ASSERT_NE(form, nullptr);
        form->MissionType->setCurrentIndex(0);
        ClickEntry(form, 2); // "(NA) Nile": nothing to replace
        QTest::keyClick(form->AvailMissions, Qt::Key_Return);
    });
    EXPECT_TRUE(Main->close());
    EXPECT_TRUE(fs::is_regular_file(Game / "MDL" / "CSIM3.MDL"));
    EXPECT_FALSE(Main->Windows.History->Modified());
}

// A mission no slot holds yet (a generated one, a new world) opens the form on Save: the
// wizard's and New world's preset fill in the type, group and name, but no slot is chosen
// and OK waits for one.
TEST_F(ImportWindowTest, SaveOnAGeneratedMissionAsksForTheSlot) {
    SaveIntoNile();
    Messages.clear();
    // What the wizard leaves: its own file name and the form preset for its kind.
    SetText(Doc.World.Current->PdlFile, "A2G.PDL");
    SetText(Doc.World.Current->Title, "VORKA Advanced Mission");
    Main->Windows.PresetLoadSave(TImportPreset{0, 0, 1, "VORKA Advanced Mission", true});
    const auto gameBefore = Snapshot(Game);

    bool formShown = false, okEnabled = true;
    int selected = 0;
    std::string group, hint;
    WhenModal([&](QWidget* modal) {
        auto* form = qobject_cast<TImport*>(modal);
        formShown = form != nullptr;
        if (!form) return;
        group = form->MissionGroup->currentText().toStdString();
        okEnabled = form->Panel4->isEnabled();
        hint = form->Panel4->toolTip().toStdString();
        selected = static_cast<int>(form->AvailMissions->selectedItems().size());
        QTest::mouseClick(form->Panel4, Qt::LeftButton);
        QTest::keyClick(form, Qt::Key_Return);
        QTest::keyClick(form, Qt::Key_Escape);
    });
    Command(SaveButton);
    EXPECT_TRUE(formShown);
    EXPECT_EQ(group, "Free Flight");
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(hint, "Choose the slot to save into in the Missions list") << "says why";
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Snapshot(Game), gameBefore);
}

// Save as opens with no slot chosen unless it is the mission's own; a slot that holds another
// add-on is written over only after the question; the titles are those of the list file now.
TEST_F(ImportWindowTest, SaveAsAsksBeforeReplacingAnotherAddOnAndShowsTodaysTitles) {
    SaveIntoNile();
    Messages.clear();
    SetText(Doc.World.Current->Title, "Second title");
    std::vector<std::string> shown;
    int chosen = -2;
    WhenModal([&](QWidget* modal) {
        auto* form = qobject_cast<TImport*>(modal);
        ASSERT_NE(form, nullptr);
        shown = Entries(form);
        chosen = form->AvailMissions->currentRow();
        EXPECT_TRUE(form->Panel4->isEnabled()); // the mission's own slot is chosen
        QTest::mouseClick(form->Panel4, Qt::LeftButton);
    });
    Command(SaveAsButton);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[2], "VORKA Mission"); // the title the list file holds since the first save
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(Messages, std::vector<std::string>{AddOnSavedText}); // its own slot: no question
    ASSERT_TRUE(ReadBytes(Game / "T" / "T").find("\"Second title\"") != std::string::npos);

    // A new world: Nile now holds another add-on.
    NewWorld();
    Main->Windows.PresetLoadSave(TImportPreset{0, 0, 1, "VORKA Advanced Mission", true});
    Messages.clear();
    const auto gameBefore = Snapshot(Game);
    Answer = PromptCancel;
    bool stayed = false;
    WhenModal([&](QWidget* modal) {
        auto* form = qobject_cast<TImport*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->AvailMissions->selectedItems().size(), 0);
        EXPECT_EQ(Entries(form)[2], "Second title");
        ClickEntry(form, 2);
        QTest::mouseClick(form->Panel4, Qt::LeftButton); // answered Cancel
        stayed = form->isVisible();
        QTest::keyClick(form, Qt::Key_Escape);
    });
    Command(SaveAsButton);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(Messages, std::vector<std::string>{"Replace the add-on 'Second title' in slot 3?"});
    EXPECT_EQ(Snapshot(Game), gameBefore);

    Messages.clear();
    Answer = PromptOK;
    WhenModal([](QWidget* modal) {
        auto* form = qobject_cast<TImport*>(modal);
        ASSERT_NE(form, nullptr);
        ClickEntry(form, 2);
        QTest::mouseClick(form->Panel4, Qt::LeftButton);
    });
    Command(SaveAsButton);
    EXPECT_EQ(Messages, (std::vector<std::string>{"Replace the add-on 'Second title' in slot 3?",
                                                  AddOnSavedText}));
    EXPECT_NE(ReadBytes(Game / "T" / "T").find("\"VORKA Mission\""), std::string::npos);
}

// Each command that would drop unsaved work asks in its own words; Cancel keeps the work.
TEST_F(ImportWindowTest, TheSaveQuestionSaysWhatWouldDropTheMission) {
    Answer = PromptCancel;
    const QPointer<QTimer> watch = WhenModal([](QWidget* modal) {
        ADD_FAILURE() << "a window opened after Cancel";
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    const struct {
        TPanelButton* Button;
        const char* Question;
    } cases[] = {
        {Main->Menu[NewButton], "Save changes to VORKA Mission before starting a new mission?"},
        {Main->Menu[LoadButton], "Save changes to VORKA Mission before loading?"},
        {Main->Menu[ClearButton], "Save changes to VORKA Mission before clearing?"},
        {Main->CombatWizard, "Save changes to VORKA Mission before running the wizard?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Question);
        Messages.clear();
        Main->ShowPage(FilePage);
        ASSERT_TRUE(c.Button->isEnabled());
        QTest::mouseClick(c.Button, Qt::LeftButton);
        EXPECT_EQ(Messages, std::vector<std::string>{c.Question});
        EXPECT_TRUE(Doc.World.Defined);
        EXPECT_EQ(GetText(Doc.World.Current->Title), "VORKA Mission");
    }
    delete watch.data();
}

// An undo step gives back the briefing that went with the mission's objects: Clear and its
// undo leave the mission as saved, briefing and all; after another mission is loaded, an undo
// brings back the first one's title and briefing, and Save writes that briefing into its slot.
TEST_F(ImportWindowTest, AnUndoBringsBackTheBriefingThatWentWithTheMission) {
    const auto briefing = [this] { return SaveBriefing(Main->BriefingText()); };
    // Save goes straight to the mission's files and its slot, without the form.
    const auto saveStraight = [this] {
        QPointer<QTimer> watch = WhenModal([](QWidget* modal) {
            ADD_FAILURE() << "a form opened";
            qobject_cast<QDialog*>(modal)->reject();
        });
        Command(SaveButton);
        delete watch.data();
        EXPECT_EQ(Form->LastKind, TImportOutcome::TKind::Saved);
    };
    const std::vector<std::string> first = {"<c=y>Strike</c> at dawn.", "Two lines."};
    const std::vector<std::string> second = {"<c=r>Other</c> mission."};
    // Two missions with their own briefings in two slots; the first is loaded from its files.
    Main->Briefing->SetText(LoadBriefing(first));
    ThroughForm(true, 2);
    NewWorld();
    SetText(Doc.World.Current->Title, "Second mission");
    Main->Briefing->SetText(LoadBriefing(second));
    ThroughForm(true, 5);
    ThroughForm(false, 2);
    ASSERT_EQ(GetText(Doc.World.Current->Title), "VORKA Mission");
    ASSERT_EQ(briefing(), first);
    const fs::path firstFile = Game / "Briefing" / "CSIM3.TXT";
    const std::string firstBytes = ReadBytes(firstFile);
    ASSERT_FALSE(firstBytes.empty());

    Command(ClearButton);
    ASSERT_FALSE(Doc.World.Defined);
    EXPECT_TRUE(briefing().empty());
    Command(UndoButton);
    EXPECT_TRUE(Doc.World.Defined);
    EXPECT_EQ(briefing(), first);
    EXPECT_FALSE(Main->Windows.History->Modified()) << "back at the saved state";
    EXPECT_FALSE(Main->isWindowModified());
    saveStraight();
    EXPECT_EQ(ReadBytes(firstFile), firstBytes);

    Messages.clear();
    ThroughForm(false, 5);
    ASSERT_EQ(GetText(Doc.World.Current->Title), "Second mission");
    ASSERT_EQ(briefing(), second);
    Command(UndoButton);
    EXPECT_EQ(GetText(Doc.World.Current->Title), "VORKA Mission");
    EXPECT_EQ(briefing(), first);
    EXPECT_FALSE(Main->Windows.History->Modified()) << "as it is in its files";
    const std::string list = ReadBytes(Game / "T" / "T");
    saveStraight();
    EXPECT_EQ(ReadBytes(firstFile), firstBytes);
    EXPECT_EQ(ReadBytes(Game / "T" / "T"), list) << "the first mission's own slot";
    EXPECT_TRUE(Messages.empty()) << Messages.front();
}

// Clear leaves an empty workspace, which has nothing unsaved: the next Load asks nothing.
TEST_F(ImportWindowTest, AfterClearLoadAsksNothing) {
    Answer = PromptDiscard;
    Command(ClearButton);
    ASSERT_EQ(Messages, std::vector<std::string>{"Save changes to VORKA Mission before clearing?"});
    EXPECT_FALSE(Doc.World.Defined);
    EXPECT_FALSE(Main->Windows.History->Modified());
    Messages.clear();
    bool formShown = false;
    WhenModal([&formShown](QWidget* modal) {
        formShown = qobject_cast<TImport*>(modal) != nullptr;
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    Command(LoadButton);
    EXPECT_TRUE(formShown);
    EXPECT_TRUE(Messages.empty());
}

// When a message box or a modal form closes, the main window is the active one again, so that
// the next key or click goes to it.
TEST_F(ImportWindowTest, TheMainWindowIsActiveAgainAfterAModalWindowCloses) {
    const auto mainActive = [this] { return QApplication::activeWindow() == Main.get(); };
    Main->activateWindow();
    ASSERT_TRUE(WaitFor(mainActive));

    WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    Main->Windows.Import->OpenLoadSave(true);
    EXPECT_TRUE(WaitFor(mainActive, 2000));

    TMess::SetAnswerer(nullptr);
    TMess box;
    WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
    EXPECT_EQ(box.Prompt(Main.get(), QStringLiteral("Hello"), 1), PromptOK);
    EXPECT_TRUE(WaitFor(mainActive, 2000));
}
