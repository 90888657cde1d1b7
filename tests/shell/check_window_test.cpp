#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "../files/sampledocs.h"
#include "../setup/setup_fixture.h"
#include "dialogs/find.h"
#include "files/listfiles.h"
#include "setup/import.h"
#include "shell/checkwindows.h"
#include "shell/createwindows.h"
#include "shell/edithistory.h"
#include "shell/mainwindow.h"
#include "shell/panelbutton.h"
#include "shell/problems.h"
#include "widgets/boxplacement.h"
#include "widgets/mess.h"

namespace {

// The view's left and top edges are whole map pixels: a point shows within one map pixel (8
// screen pixels at zoom 8) of where the view aims.
constexpr int OnePixelAt8 = 16;

// The editor on a stored sample mission whose convoy, moved to the middle of the map, is due at
// its third waypoint before its second: one error.
class CheckWindowTest : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        ASSERT_EQ(PrepareAddOnFolders(), "");
        Doc = SampleDocument();
        SetText(Doc.World.Current->Title, "Checked");
        SetText(Doc.World.Current->PdlFile, "CHECKED.PDL");
        Doc.World.Defined = true;
        for (TGroupWaypoint& w : Trucks().Waypoints) w.X += 200 * 2048, w.Y -= 200 * 2048;
        Trucks().Waypoints[1].Time = 40000;
        Main = std::make_unique<TMain>(Doc);
        Main->SettingsFile = QString::fromStdString((Root / "VORKA.INI").string());
        CreateEditorWindows(*Main, Doc);
        Main->GameFolder = QString::fromStdString(GameText());
        Main->resize(1024, 700);
        Main->show();
        Problems = Main->findChild<TProblems*>();
        ASSERT_NE(Problems, nullptr);
    }
    void TearDown() override {
        SetCardFileAnswerer({});
        Main->Windows.Closing = nullptr;
        Main.reset();
        SetupTest::TearDown();
    }
    TFlightRec& Flight() { return Doc.PMission.Table.Row(0)->Flights[0]; }
    TMess& MessBox() { return Main->Mess ? *Main->Mess : Mess(); }
    TGroupRec& Trucks() { return Doc.GMission.Table.Row(0)->Groups[0]; }
    // Where a map point (map units) shows on the screen once the view has reached its target.
    QPoint ShownAt(int32_t x, int32_t y) const {
        TMapViewModel model = Main->Map->Model;
        model.Place(model.TargetX, model.TargetY, model.TargetZoom);
        model.Layout();
        return Main->Map->mapToGlobal(
            QPoint(qRound(model.MapToScreenX(x)), qRound(model.MapToScreenY(y))));
    }
    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < Problems->ProblemList->count(); ++i)
            rows << Problems->ProblemList->item(i)->text();
        return rows;
    }
    TPanelButton* PanelButton(const char* caption) {
        for (TPanelButton* b : Main->Menu)
            if (b->isVisible() && b->text() == QString::fromLatin1(caption)) return b;
        return nullptr;
    }

    Document Doc;
    std::unique_ptr<TMain> Main;
    TProblems* Problems = nullptr;
};

} // namespace

TEST_F(CheckWindowTest, F7AndTheCheckButtonListTheFindingsErrorsFirst) {
    EXPECT_FALSE(Problems->isVisible());
    QTest::keyClick(Main.get(), Qt::Key_F7);
    ASSERT_TRUE(Problems->isVisible());
    EXPECT_EQ(Problems->windowTitle(), QStringLiteral("Problems"));
    const QStringList rows = Rows();
    ASSERT_GE(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Error"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].contains(QStringLiteral("negative-leg: group Trucks")));
    EXPECT_TRUE(rows.last().startsWith(QStringLiteral("Warning")));
    EXPECT_TRUE(Problems->Summary->text().startsWith(QStringLiteral("1 error, ")))
        << Problems->Summary->text().toStdString();
    Problems->close();

    TPanelButton* check = PanelButton("Check");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->accessibleName(), QStringLiteral("Check"));
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(Problems->isVisible());
    QTest::mouseClick(Problems->CloseButton, Qt::LeftButton);
    EXPECT_FALSE(Problems->isVisible());
}

// The window over the middle of the map, where it opens and where Go to used to put the object.
TEST_F(CheckWindowTest, EnterOrADoubleClickSelectsTheObjectAndShowsItBesideTheWindow) {
    Main->Windows.OpenProblems();
    const QRect map(Main->Map->mapToGlobal(QPoint(0, 0)), Main->Map->size());
    Problems->move(map.center() - QPoint(Problems->width() / 2, Problems->height() / 2));
    ASSERT_TRUE(Problems->frameGeometry().contains(map.center()));
    // Enter on the error row: the convoy alone is selected, the view on its third waypoint,
    // in the middle of the part of the map the window leaves free.
    Flight().Selected = true;
    Problems->ProblemList->setCurrentRow(0);
    QTest::keyClick(Problems->ProblemList, Qt::Key_Return);
    EXPECT_TRUE(Trucks().Selected);
    EXPECT_FALSE(Flight().Selected);
    EXPECT_NEAR(Main->Map->Model.TargetZoom, 8, 1e-9);
    const QPoint shown = ShownAt(Trucks().Waypoints[2].X, Trucks().Waypoints[2].Y);
    EXPECT_TRUE(map.contains(shown));
    EXPECT_FALSE(Problems->frameGeometry().contains(shown));
    const std::vector<QRect> covers{Problems->frameGeometry().intersected(map)};
    EXPECT_LE((shown - QRectF(FreePart(map, covers)).center()).manhattanLength(), OnePixelAt8);

    // A double click on the row of Tiger's missing target selects that flight instead.
    int tigerRow = -1;
    for (int i = 0; i < static_cast<int>(Problems->Shown.size()); ++i)
        if (std::string(Problems->Shown[static_cast<size_t>(i)].Rule) == "no-target") tigerRow = i;
    ASSERT_GE(tigerRow, 0);
    QListWidget* list = Problems->ProblemList;
    list->scrollToItem(list->item(tigerRow));
    const QPoint at = list->visualItemRect(list->item(tigerRow)).center();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(Doc.PMission.Table.Row(1)->Flights[0].Selected);
    EXPECT_FALSE(Trucks().Selected);
}

// A flight through a hostile ring is listed as a warning, and Go to selects the flight and
// shows the leg from its middle.
TEST_F(CheckWindowTest, ARouteThroughAHostileRingIsListedAndGoToShowsTheLeg) {
    // A Yemeni SA 6 three map pixels off the middle of EAGLE's first leg, from (91, 345) to
    // (191, 345).
    TGMissionRec& g = build::GroundMission(Doc, 9, Row(GROUPCLASS, "SAM"), Row(NATION, "YEMEN"),
                                           Row(GMISSION, "GB_DEFAULT"), "Sams");
    TGroupRec& sam = build::Group(g, 4006, "Sams", Row(FORMATION, "COLUMN"), Row(GROLE, "WAITING"));
    build::GroupWaypoint(sam, 141 * 2048, 348 * 2048, Row(GWAYPOINT, "GOTO"), NotSet);
    build::Unit(sam, 4007, Row(GROUNDUNIT, "SA_6"));
    Main->Windows.OpenProblems();
    int row = -1;
    for (int i = 0; i < Problems->ProblemList->count(); ++i)
        if (Rows()[i].contains(QStringLiteral("route-threat"))) row = i;
    ASSERT_GE(row, 0) << Rows().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(Rows()[row],
              QStringLiteral("Warning  route-threat: flight EAGLE, leg 1 to 2, is inside the SA 6 "
                             "ring of group 'Sams' (Yemen) for 3 min 36 s from 08:20:42"));
    // The window opens wide enough for the row, not clipping it.
    EXPECT_GE(Problems->ProblemList->viewport()->width(),
              Problems->ProblemList->fontMetrics().horizontalAdvance(Rows()[row]));
    const QRect map(Main->Map->mapToGlobal(QPoint(0, 0)), Main->Map->size());
    Problems->move(map.topLeft());
    Problems->ProblemList->setCurrentRow(row);
    QTest::keyClick(Problems->ProblemList, Qt::Key_Return);
    EXPECT_TRUE(Flight().Selected);
    const QPoint middle = ShownAt(141 * 2048, Flight().Waypoints[0].Y);
    const std::vector<QRect> covers{Problems->frameGeometry().intersected(map)};
    EXPECT_LE((middle - QRectF(FreePart(map, covers)).center()).manhattanLength(), OnePixelAt8);
}

// Closing Find or Problems gives the keyboard back to the main window, so that the next click
// on it is a click rather than only its activation (where no window manager does it).
TEST_F(CheckWindowTest, ClosingFindOrProblemsMakesTheMainWindowActiveAgain) {
    const auto mainActive = [this] { return QApplication::activeWindow() == Main.get(); };
    Main->activateWindow();
    ASSERT_TRUE(WaitFor(mainActive));
    Main->Windows.OpenFind();
    auto* find = Main->findChild<TFind*>();
    ASSERT_TRUE(find && WaitFor([find] { return QApplication::activeWindow() == find; }));
    QTest::mouseClick(find->CloseButton, Qt::LeftButton);
    EXPECT_TRUE(WaitFor(mainActive, 2000)) << "after Find";

    Main->Windows.OpenProblems();
    ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == Problems; }));
    QTest::keyClick(Problems->ProblemList, Qt::Key_Escape);
    ASSERT_FALSE(Problems->isVisible());
    EXPECT_TRUE(WaitFor(mainActive, 2000)) << "after Problems";
}

TEST_F(CheckWindowTest, TheListFollowsEachEditWhileItIsOpen) {
    Main->Windows.OpenProblems();
    ASSERT_TRUE(Rows()[0].contains(QStringLiteral("negative-leg")));
    Trucks().Waypoints[1].Time = 0; // an edit elsewhere, recorded as the editor records it
    Main->Windows.History->Check();
    EXPECT_FALSE(Rows().join(QStringLiteral("\n")).contains(QStringLiteral("negative-leg")));
    EXPECT_TRUE(Problems->Summary->text().startsWith(QStringLiteral("0 errors")));
}

TEST_F(CheckWindowTest, SaveAsksBeforeWritingErrorsAndCanOpenTheProblems) {
    const fs::path pdl = Game / "PDL" / "CHECKED.PDL";
    Main->Windows.Import->Model.SetHome(TListType::Training, 0, -1); // as a load leaves it
    Answer = 2;                                                      // Cancel: nothing is written
    Main->Windows.SaveCurrent();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], "The mission has 1 problem the game may refuse. Save anyway?");
    EXPECT_FALSE(fs::exists(pdl));
    EXPECT_FALSE(Problems->isVisible());

    Answer = 3; // the Problems button: the window opens, nothing is written
    Main->Windows.SaveCurrent();
    EXPECT_FALSE(fs::exists(pdl));
    EXPECT_TRUE(Problems->isVisible());
    EXPECT_EQ(MessBox().DiscardButton->accessibleName(), QStringLiteral("Problems"));

    Answer = 1; // Save anyway
    Main->Windows.SaveCurrent();
    EXPECT_TRUE(fs::exists(pdl));

    // A mission without errors saves without a question.
    Messages.clear();
    Trucks().Waypoints[1].Time = 0;
    fs::remove(pdl);
    Main->Windows.SaveCurrent();
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(fs::exists(pdl));
}

// One of a thing is never counted as many.
TEST(CountedWords, OneIsSingular) {
    const struct {
        int Count;
        const char* Text;
    } cases[] = {{0, "0 warnings"}, {1, "1 warning"}, {2, "2 warnings"}};
    for (const auto& c : cases)
        EXPECT_EQ(Counted(c.Count, QStringLiteral("warning")), QLatin1String(c.Text));
    EXPECT_EQ(SaveGuardText(1), "The mission has 1 problem the game may refuse. Save anyway?");
    EXPECT_EQ(SaveGuardText(3), "The mission has 3 problems the game may refuse. Save anyway?");
}

TEST_F(CheckWindowTest, TheQuestionsDiscardButtonWorksFromTheKeyboard) {
    TMess::SetAnswerer(nullptr);
    TMess& mess = MessBox();
    int result = 0;
    WhenModal([](QWidget* modal) {
        // Tab moves between the buttons; Space on the focused third button answers 3.
        auto* box = qobject_cast<TMess*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->DiscardButton->isVisible());
        box->DiscardButton->setFocus();
        QTest::keyClick(box->DiscardButton, Qt::Key_Space);
    });
    result = mess.Prompt(Main.get(), SaveGuardText(2), 7, QStringLiteral(" Problems"));
    EXPECT_EQ(result, 3);
    WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(mess.Prompt(Main.get(), SaveGuardText(2), 7), 2);
}

TEST_F(CheckWindowTest, TheCardButtonWritesThePlayersFlightWhereTheUserSays) {
    const fs::path pdf = Root / "card.pdf";
    QString suggested;
    SetCardFileAnswerer([&](const QString& s) {
        suggested = s;
        return QString::fromStdString(pdf.string());
    });
    TPanelButton* card = PanelButton("Card");
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_TRUE(suggested.endsWith(QStringLiteral(".pdf")));
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(ReadBytes(pdf).substr(0, 5), "%PDF-");
    EXPECT_TRUE(Messages.empty());

    // Cancelling the file question writes nothing.
    fs::remove(pdf);
    SetCardFileAnswerer([](const QString&) { return QString(); });
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_FALSE(fs::exists(pdf));
}
