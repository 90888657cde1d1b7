#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

#include "../gui/map_testapp.h"
#include "dialogs/propdialog.h"
#include "map/selectfrom.h"

namespace {

// Runs the choice window with the user's part played by `act` once it is open.
int ChooseWith(TSelectFrom& window, QPoint at, const std::function<void()>& act) {
    QTimer::singleShot(0, &window, act);
    return window.Choose(at.x(), at.y(),
                         {QStringLiteral("2 F16, Egypt, Intercept Air @15000 Feet"),
                          QStringLiteral("1 MIG29, Sudan, Escort @20000 Feet"),
                          QStringLiteral("4 Units, Sudan, Wedge Driving")},
                         {false, true, false}, QStringLiteral("Target"));
}

} // namespace

// The window as the user meets it: entries in list order with a mark on the selected object,
// "Select" and the caption in the header; a click on an entry, Enter on the focused one,
// " Select", " Cancel", the header and Esc.
TEST(SelectFrom, ChoosesByClickKeysAndCommands) {
    EnsureMapTestApp();
    TSelectFrom window;
    struct Case {
        const char* What;
        std::function<void()> Act;
        int Chosen;
    };
    const std::vector<Case> cases = {
        {"click on the third entry", [&] { QTest::mouseClick(window.Entries[2], Qt::LeftButton); },
         2},
        {"Down, Enter",
         [&] {
             QTest::keyClick(&window, Qt::Key_Down);
             QTest::keyClick(&window, Qt::Key_Return);
         },
         1},
        {"Down twice, Select",
         [&] {
             QTest::keyClick(&window, Qt::Key_Down);
             QTest::keyClick(&window, Qt::Key_Down);
             QTest::mouseClick(window.SelectButton, Qt::LeftButton);
         },
         2},
        {"Cancel", [&] { QTest::mouseClick(window.CancelButton, Qt::LeftButton); }, -1},
        {"header", [&] { QTest::mouseClick(window.Header, Qt::LeftButton); }, -1},
        {"Esc", [&] { QTest::keyClick(&window, Qt::Key_Escape); }, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseWith(window, QPoint(100, 100), c.Act), c.Chosen) << c.What;

    ASSERT_EQ(window.Entries.size(), 3u);
    EXPECT_EQ(window.Entries[1]->text(), QStringLiteral("   1 MIG29, Sudan, Escort @20000 Feet"));
    EXPECT_EQ(window.Header->Title(),
              (QStringList{QStringLiteral("Select"), QStringLiteral("Target")}));
    ASSERT_EQ(window.Markers.size(), 1u);
    EXPECT_TRUE(window.Entries[1]->geometry().contains(window.Markers[0]->geometry()));
    for (const TSlotPanel* row : window.Entries)
        EXPECT_TRUE(window.rect().contains(row->geometry())) << "no entry is cut off";
}

// Both the choice window and the property dialogs keep on the screen: left of a point near the
// right edge, up to the bottom edge near the bottom.
TEST(SelectFrom, StaysOnTheScreen) {
    const QSize screen(1280, 900), form(300, 200);
    struct Case {
        QPoint At, Placed;
    };
    const std::vector<Case> cases = {
        {{100, 100}, {100, 100}},  {{1100, 100}, {800, 100}}, {{100, 800}, {100, 700}},
        {{1100, 800}, {800, 700}}, {{980, 700}, {980, 700}}, // exactly fits
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceOnScreen(c.At, form, screen), c.Placed) << c.At.x();

    EnsureMapTestApp();
    TSelectFrom window;
    const QSize real = QGuiApplication::primaryScreen()->size();
    const QPoint corner(real.width() - 5, real.height() - 5);
    ChooseWith(window, corner, [&] { window.reject(); });
    EXPECT_LE(window.frameGeometry().right(), real.width());
    EXPECT_LE(window.frameGeometry().bottom(), real.height());
}

// Handing the pick record on: the next dialog opens where this one is, with the same record,
// and this one closes, so one of them is visible at a time.
TEST(PropDialog, HandOnKeepsOneVisibleAtATime) {
    EnsureMapTestApp();
    TPropDialog plane({QStringLiteral("Flight")}, 250, 150), wp({QStringLiteral("WP")}, 250, 150);
    TPickRec pick;
    pick.Kind = PickFlightSymbol;
    pick.Mission = 1;
    pick.Slot = 2;
    plane.ShowAt(200, 150, pick);
    ASSERT_TRUE(plane.isVisible());
    EXPECT_EQ(plane.OpenedAt, QPoint(200, 150));
    const QPoint here = plane.pos();
    plane.HandOn(&wp);
    EXPECT_FALSE(plane.isVisible());
    EXPECT_TRUE(wp.isVisible());
    EXPECT_EQ(wp.pos(), here);
    EXPECT_EQ(wp.Pick.Slot, 2);
    wp.HandOn(&plane);
    EXPECT_TRUE(plane.isVisible());
    EXPECT_FALSE(wp.isVisible());
    EXPECT_EQ(plane.Pick.Mission, 1);
    plane.close();
}
