#include <QPointer>
#include <QTest>

#include <sys/stat.h>

#include "../files/sampledocs.h"
#include "files/listfiles.h"
#include "map/createwindows.h"
#include "map/mainwindow.h"
#include "setup/import.h"
#include "setup_fixture.h"

namespace {

// The editor on a game folder prepared for add-ons, with a new world defined.
class ImportWindowTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        ASSERT_EQ(WriteDefaultLists(Game).Message, "");
        for (const char* folder : {"PDL", "MDL", "UDL", "KDL", "Briefing"})
            fs::create_directories(Game / folder);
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
    static void ClickEntry(TImport* form, int row, bool twice = false) {
        QWidget* view = form->AvailMissions->viewport();
        const QPoint at =
            form->AvailMissions->visualItemRect(form->AvailMissions->item(row)).center();
        if (twice)
            QTest::mouseDClick(view, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(view, Qt::LeftButton, {}, at);
    }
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
        ClickEntry(form, 0); // "(NA) Ar Rub al Khali": OK does nothing
        QTest::mouseClick(form->Panel4, Qt::LeftButton);
        stayedOpen = form->isVisible();
        ClickEntry(form, 2, true); // a double click loads
    });
    Main->Map->Model.Place(50, 60, 8);
    Main->Windows.OpenLoadSave(false);
    EXPECT_TRUE(stayedOpen);
    // The changed title is an unsaved change: the load asks before it drops it.
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("unsaved changes"), std::string::npos);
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
    EXPECT_FALSE(Main->close());
    EXPECT_TRUE(Main->isVisible());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("UDL"), std::string::npos) << Messages[0];
    EXPECT_FALSE(fs::exists(Root / "VORKA.INI")); // not closed: nothing written yet

    // Declining the form closes the window and writes the settings.
    WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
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
