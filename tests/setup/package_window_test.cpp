/*
 * Tests the editor's Export and Install commands on the file page, and install by drag and drop,
 * across two game folders. The fixture saves one Training mission into game folder A through the
 * save form. Tests then export it to Package and switch GameFolder to Other before installing.
 * File choice goes through SetPackageFileAnswerer instead of a dialog, and the install form is
 * driven inside WhenModal handlers, which read what the form shows before they click OK. Results
 * are judged by the messages the user is shown and by the bytes of the files written in each
 * folder.
 */
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "../files/sampledocs.h"
#include "files/listfiles.h"
#include "files/package.h"
#include "importclicks.h"
#include "setup/import.h"
#include "setup_fixture.h"
#include "shell/createwindows.h"
#include "shell/mainwindow.h"
#include "shell/packagecommands.h"
#include "shell/panelbutton.h"

namespace {

// The editor on game folder A with one mission saved in the Nile slot; game folder B has the
// default lists only. Package files are chosen by the answerer: Export writes Package, Install
// reads it.
class PackageWindowTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        // An empty result means the add-on folders were prepared.
        ASSERT_EQ(PrepareAddOnFolders(), "");
        Other = Root / "other";
        fs::create_directories(Other);
        // Other gets only the default lists, so installs into it start with its slots free.
        ASSERT_EQ(WriteDefaultLists(Other).Message, "");
        Package = Root / "out" / "Red Sea Run.orvpack";
        fs::create_directories(Package.parent_path());
        // Every suggested file name is recorded. Export always gets Package; install gets an empty
        // text when Cancel is set, as if no file was chosen.
        SetPackageFileAnswerer([this](bool exporting, const QString& suggested) {
            Suggested.push_back(suggested.toStdString());
            return exporting || !Cancel ? QString::fromStdString(Package.string()) : QString();
        });
        Doc = SampleDocument();
        Main = std::make_unique<TMain>(Doc);
        // The settings file and the work folder point into Root; the name Export suggests is built
        // in the work folder, as ExportThenInstallIntoAnotherGameGivesTheSameFilesAndTitle checks.
        Main->SettingsFile = QString::fromStdString((Root / "VORKA.INI").string());
        Main->WorkFolder = QDir(QString::fromStdString(Root.string()));
        CreateEditorWindows(*Main, Doc);
        Main->GameFolder = QString::fromStdString(GameText());
        TWorldRec& w = *Doc.World.Current;
        // Kind 0 leaves Export enabled; ExportIsOffForACampaignMissionAndInstallCancelsCleanly
        // sets Kind 2 and the Export button turns off.
        w.Kind = 0;
        SetText(w.Title, "Red Sea Run");
        SetText(w.PdlFile, "NewMission.pdl");
        Doc.World.Defined = true;
        Main->show();
        // Saved into the Nile slot (2) through the form.
        WhenModal([](QWidget* modal) {
            auto* form = qobject_cast<TImport*>(modal);
            ASSERT_NE(form, nullptr);
            form->MissionType->setCurrentIndex(0);
            ClickEntry(form, 2);
            QTest::mouseClick(form->Panel4, Qt::LeftButton);
        });
        Main->Windows.SaveCurrent();
        ASSERT_TRUE(fs::is_regular_file(Game / "MDL" / "CSIM3.MDL"));
        // Messages from the save are dropped so each test sees only its own.
        Messages.clear();
    }
    void TearDown() override {
        // The answerer captures this fixture, so it is reset before the fixture goes away.
        SetPackageFileAnswerer({});
        Main->Windows.Closing = nullptr;
        Main.reset();
        SetupTest::TearDown();
    }
    // The file page is shown first so the click reaches a menu button on the page in view.
    void Command(int button) {
        Main->ShowPage(FilePage);
        QTest::mouseClick(Main->Menu[static_cast<size_t>(button)], Qt::LeftButton);
    }
    // What the install form showed when it opened.
    struct TFormSeen {
        bool Opened = false;
        QStringList Title;
        QString Name, Type;
        bool NameEnabled = true, TypeEnabled = true;
        int Selected = -1;
    };
    // Install through the form: `row` chosen unless -1 (the form's own choice), then OK.
    TFormSeen InstallThroughForm(int row, const std::function<void()>& start) {
        TFormSeen seen;
        // Every field is read before ClickEntry, so seen holds the form as it opened. The handler
        // is set before start runs the command that opens the form.
        WhenModal([&seen, row](QWidget* modal) {
            auto* form = qobject_cast<TImport*>(modal);
            ASSERT_NE(form, nullptr);
            seen.Opened = true;
            seen.Title = form->Header->Title();
            seen.Name = form->MissionName->text();
            seen.NameEnabled = form->MissionName->isEnabled();
            seen.Type = form->MissionType->currentText();
            seen.TypeEnabled = form->MissionType->isEnabled();
            seen.Selected = form->AvailMissions->currentRow();
            if (row >= 0) ClickEntry(form, row);
            QTest::mouseClick(form->Panel4, Qt::LeftButton);
        });
        start();
        return seen;
    }
    // GameFolder is given with a trailing slash.
    void UseOtherGame() { Main->GameFolder = QString::fromStdString(Other.string() + "/"); }

    fs::path Other, Package;
    bool Cancel = false;
    std::vector<std::string> Suggested;
    Document Doc;
    std::unique_ptr<TMain> Main;
};

// Indexes into Main->Menu; the first test checks their accessible names, so a change in the menu
// order shows there.
enum { ExportButton = 10, InstallButton = 11 };

} // namespace

TEST_F(PackageWindowTest, ExportThenInstallIntoAnotherGameGivesTheSameFilesAndTitle) {
    EXPECT_EQ(Main->Menu[ExportButton]->accessibleName(), QStringLiteral("Export"));
    EXPECT_EQ(Main->Menu[InstallButton]->accessibleName(), QStringLiteral("Install"));
    Command(ExportButton);
    ASSERT_EQ(Messages,
              std::vector<std::string>{"'Red Sea Run' is exported to|n " + Package.string()});
    // The suggested name is the mission title plus .orvpack, in the work folder.
    EXPECT_EQ(Suggested, std::vector<std::string>{(Root / "Red Sea Run.orvpack").string()});
    Messages.clear();

    UseOtherGame();
    // -1 keeps the slot the form chose.
    const TFormSeen seen = InstallThroughForm(-1, [this] { Command(InstallButton); });
    ASSERT_TRUE(seen.Opened);
    EXPECT_EQ(seen.Title, QStringList{QStringLiteral("Install")});
    EXPECT_EQ(seen.Name, QStringLiteral("Red Sea Run"));
    // Name and type come from the package and cannot be changed in the form.
    EXPECT_FALSE(seen.NameEnabled);
    EXPECT_EQ(seen.Type, QStringLiteral("Training"));
    EXPECT_FALSE(seen.TypeEnabled);
    EXPECT_EQ(seen.Selected, 0); // the first free slot
    // The first message is the question asked before the form, the second the report after it.
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0],
              "Install the Training mission|n 'Red Sea Run'|n (CSIM3: UDL, PDL, MDL, TXT)?");
    // Row 0 is reported as slot 1, and the files keep the name CSIM3 because that name is free in
    // Other.
    EXPECT_EQ(Messages[1], "'Red Sea Run' is installed as CSIM3 in slot 1");
    for (const char* file :
         {"UDL/CSIM3.UDL", "PDL/CSIM3.PDL", "MDL/CSIM3.MDL", "Briefing/CSIM3.TXT"})
        EXPECT_EQ(ReadBytes(Other / file), ReadBytes(Game / file)) << file;
    EXPECT_EQ(ListedTitle(Other, TListType::Training, "CSIM3"), "Red Sea Run");
    // The installed mission is the editor's now, at home in its slot.
    EXPECT_EQ(GetText(Doc.World.Current->Title), "Red Sea Run");
    EXPECT_EQ(GetText(Doc.World.Current->PdlFile), "CSIM3.PDL");
    EXPECT_TRUE(Main->Windows.Import->Model.InSlot);
    EXPECT_EQ(Main->Windows.Import->Model.RememberedSlot, 0);
}

TEST_F(PackageWindowTest, AnOccupiedSlotIsReplacedOnlyAfterTheQuestionAndNoFileIsOverwritten) {
    Command(ExportButton);
    UseOtherGame();
    ASSERT_TRUE(InstallThroughForm(-1, [this] { Command(InstallButton); }).Opened);
    const std::string first = ReadBytes(Other / "MDL" / "CSIM3.MDL");
    Messages.clear();

    // Slot 1 now holds it; choosing it again asks, and Cancel keeps the form open.
    bool stayedOpen = false;
    WhenModal([&](QWidget* modal) {
        auto* form = qobject_cast<TImport*>(modal);
        ASSERT_NE(form, nullptr);
        // Answer is the reply to the next question: 2 cancels the replace question and the form
        // must stay open, then 1 accepts it.
        Answer = 2;
        ClickEntry(form, 0);
        QTest::mouseClick(form->Panel4, Qt::LeftButton);
        stayedOpen = form->isVisible();
        Answer = 1;
        QTest::mouseClick(form->Panel4, Qt::LeftButton);
    });
    // This reply accepts the install question asked before the form opens.
    Answer = 1; // the install question before the form
    Main->Windows.InstallPackage(Package.string());
    EXPECT_TRUE(stayedOpen);
    // Only the replace question and the final report are checked among the four messages.
    ASSERT_EQ(Messages.size(), 4u);
    EXPECT_EQ(Messages[1], "Replace the add-on 'Red Sea Run' in slot 1?");
    // The replacement is written under the new name CSIM32, so the CSIM3 files stay as they were,
    // and both hold the same bytes.
    EXPECT_EQ(Messages[3], "'Red Sea Run' is installed as CSIM32 in slot 1");
    EXPECT_EQ(ReadBytes(Other / "MDL" / "CSIM3.MDL"), first);
    EXPECT_EQ(ReadBytes(Other / "MDL" / "CSIM32.MDL"), first);
    EXPECT_EQ(GetText(Doc.World.Current->PdlFile), "CSIM32.PDL");
}

TEST_F(PackageWindowTest, ADroppedPackageIsInstalledAndARefusedOneChangesNothing) {
    Command(ExportButton);
    Messages.clear();
    UseOtherGame();
    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(QString::fromStdString((Root / "VORKA.INI").string()))});
    // A dropped file that is not a package gives an empty text and is not taken as one.
    EXPECT_EQ(TMain::DroppedPackage(&other), QString());

    // A package that is no zip: refused with its name, nothing written.
    const fs::path bad = Root / "bad.orvpack";
    WriteBytes(bad, "not a zip");
    // The list file is read first so a refused drop can be shown to leave it byte for byte.
    const std::string list = ReadBytes(Other / "T" / "T");
    QMimeData badData;
    badData.setUrls({QUrl::fromLocalFile(QString::fromStdString(bad.string()))});
    // Drag enter is sent before the drop, as a real drag would do; the refusal is waited for
    // because it arrives after the drop.
    QDragEnterEvent badEnter(QPoint(300, 200), Qt::CopyAction, &badData, Qt::LeftButton, {});
    QApplication::sendEvent(Main.get(), &badEnter);
    QDropEvent badDrop(QPointF(300, 200), Qt::CopyAction, &badData, Qt::LeftButton, {});
    QApplication::sendEvent(Main.get(), &badDrop);
    ASSERT_TRUE(WaitFor([this] { return !Messages.empty(); }));
    // rfind at 0 checks that the message starts with this text; more may follow it.
    EXPECT_EQ(Messages[0].rfind("The package " + bad.string() + " is refused: it is no zip", 0), 0u)
        << Messages[0];
    EXPECT_EQ(ReadBytes(Other / "T" / "T"), list);
    // No MDL folder means no mission file was written.
    EXPECT_FALSE(fs::exists(Other / "MDL"));
    Messages.clear();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Package.string()))});
    EXPECT_EQ(TMain::DroppedPackage(&data).toStdString(), Package.string());
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(Main.get(), &enter);
    // A package is accepted as soon as the drag enters.
    EXPECT_TRUE(enter.isAccepted());
    bool opened = false;
    WhenModal([&opened](QWidget* modal) {
        auto* form = qobject_cast<TImport*>(modal);
        ASSERT_NE(form, nullptr);
        opened = true;
        QTest::mouseClick(form->Panel4, Qt::LeftButton);
    });
    QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(Main.get(), &drop);
    // Two messages are expected: the question, then the report of the install.
    ASSERT_TRUE(WaitFor([&] { return Messages.size() >= 2; }));
    EXPECT_TRUE(opened);
    EXPECT_EQ(Messages[1], "'Red Sea Run' is installed as CSIM3 in slot 1");
    EXPECT_EQ(ReadBytes(Other / "MDL" / "CSIM3.MDL"), ReadBytes(Game / "MDL" / "CSIM3.MDL"));
}

TEST_F(PackageWindowTest, ExportIsOffForACampaignMissionAndInstallCancelsCleanly) {
    Main->RefreshPanel();
    EXPECT_TRUE(Main->Menu[ExportButton]->isEnabled());
    // Kind 2 turns Export off while Install stays on; Kind is then set back to 0.
    Doc.World.Current->Kind = 2;
    Main->RefreshPanel();
    EXPECT_FALSE(Main->Menu[ExportButton]->isEnabled());
    EXPECT_TRUE(Main->Menu[InstallButton]->isEnabled());
    Doc.World.Current->Kind = 0;

    // No file chosen: nothing asked, nothing written.
    Cancel = true;
    UseOtherGame();
    const std::string list = ReadBytes(Other / "T" / "T");
    Command(InstallButton);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(ReadBytes(Other / "T" / "T"), list);
}
