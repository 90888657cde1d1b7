/*
 * Tests where boxes open. BesidePoint puts a box beside a point, FreePart finds the largest part
 * of the map no window covers, and CentredOver centres a box over its owner. Message boxes and
 * property dialogs opened from the map are then checked on a real screen. The first three work on
 * a fixed 1280×900 screen.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "../gui/map_mousewindow.h"
#include "dialogs/propdialog.h"
#include "widgets/boxplacement.h"
#include "widgets/mess.h"

namespace {

const QRect Screen(0, 0, 1280, 900);
constexpr int StatusTop = 880; // a main window over the whole screen, its status bar below

TEST(BoxPlacement, BesideThePointOnTheRoomierSideAndClearOfTheStatusBar) {
    const QSize box(300, 200);
    // The box is centred on the point's height and set 16 pixels off to one side. On the right it
    // starts at 200 + 16 = 216, on the left at 1000 − 16 − 300 = 684, and vertically at 400 − 100
    // = 300. At y 850 its bottom would reach 950, past 880, so it rises to 880 − 200 = 680.
    const struct {
        QPoint At;
        int KeepClearTop;
        QRect Expected;
        const char* Why;
    } cases[] = {
        {{200, 400}, StatusTop, {{216, 300}, box}, "more room on the right"},
        {{1000, 400}, StatusTop, {{684, 300}, box}, "more room on the left"},
        {{200, 850}, StatusTop, {{216, 680}, box}, "lifted above the status bar"},
        {{200, 20}, StatusTop, {{216, 0}, box}, "never above the screen"},
        {{1270, 400}, StatusTop, {{954, 300}, box}, "left of a point at the right edge"},
        {{200, 400}, 150, {{216, 300}, box}, "no room above the bar: the whole screen"},
    };
    // In the last case a bar top of 150 leaves fewer rows above it than the box's 200, and the
    // result matches the first case.
    for (const auto& c : cases) {
        const QRect placed = BesidePoint(c.At, box, Screen, c.KeepClearTop);
        EXPECT_EQ(placed, c.Expected) << c.Why;
        EXPECT_TRUE(Screen.contains(placed)) << c.Why;
        EXPECT_FALSE(placed.contains(c.At)) << c.Why;
    }
    // Larger than the screen: its top-left corner stays on it.
    EXPECT_EQ(BesidePoint({200, 400}, {1400, 1000}, Screen, StatusTop).topLeft(), QPoint(0, 0));
}

TEST(BoxPlacement, TheFreePartOfTheMapIsTheLargestRectangleNoWindowCovers) {
    const QRect map(0, 0, 800, 600);
    // Worked case: a window over x 200 to 500 leaves 200 columns on its left and 300 on its right,
    // so the right strip wins. For the centred window the top and bottom strips tie at 800 × 100,
    // and the top one is taken.
    const struct {
        std::vector<QRect> Covers;
        QRect Expected;
        const char* Why;
    } cases[] = {
        {{}, map, "nothing covers it"},
        {{{900, 0, 100, 100}}, map, "a window beside the map"},
        {{{100, 200, 560, 300}}, {0, 0, 800, 200}, "a wide window low over the middle: above it"},
        {{{200, 50, 300, 500}},
         {500, 0, 300, 600},
         "a tall window left of the middle: right of it"},
        {{{0, 0, 800, 250}, {0, 400, 800, 200}}, {0, 250, 800, 150}, "between two windows"},
        {{{100, 100, 600, 400}}, {0, 0, 800, 100}, "of four strips as large, the one on top"},
        {{{-10, -10, 900, 700}}, {}, "all of it covered"},
    };
    for (const auto& c : cases) {
        const QRect free = FreePart(map, c.Covers);
        EXPECT_EQ(free, c.Expected) << c.Why;
        for (const QRect& cover : c.Covers) EXPECT_FALSE(free.intersects(cover)) << c.Why;
    }
}

TEST(BoxPlacement, CentredOverTheOwnerAndKeptOnTheScreen) {
    const QSize box(258, 102);
    EXPECT_EQ(CentredOver({100, 100, 400, 300}, box, Screen), QRect({171, 199}, box));
    EXPECT_EQ(CentredOver({1200, 850, 400, 300}, box, Screen), QRect({1022, 798}, box));
    EXPECT_EQ(CentredOver({-300, -300, 200, 200}, box, Screen), QRect({0, 0}, box));
}

TEST(BoxPlacement, MessageBoxesOpenOverTheirOwnerOrBesideTheirPoint) {
    MapWindow w;
    w.Main.resize(600, 400); // whole on the test screen
    w.Main.move(40, 30);
    TMess mess;
    // The answerer returns 2 for every prompt, so neither call waits for input.
    TMess::SetAnswerer([](const QString&, int) { return 2; });
    mess.Prompt(&w.Main, QStringLiteral("Unsaved work will be lost"), 3);
    EXPECT_EQ(mess.geometry().center(), w.Main.frameGeometry().center());

    const QRect screen = w.Main.screen()->availableGeometry();
    // A point a quarter across leaves more room on its right, so the box must open there.
    const QPoint drop = screen.topLeft() + QPoint(screen.width() / 4, screen.height() / 2);
    mess.PromptBeside(&w.Main, drop, screen.bottom(), QStringLiteral("Assign target"), 3);
    EXPECT_FALSE(mess.geometry().contains(drop));
    EXPECT_GT(mess.x(), drop.x()) << "on the roomier right";
    EXPECT_TRUE(screen.contains(mess.geometry()));
}

// A right click on a waypoint opens its dialog beside the point, not over it.
TEST(BoxPlacement, PropertyDialogsFromTheMapLeaveTheClickedPointVisible) {
    MapWindow w;
    TPropDialog wp({QStringLiteral("WP")}, 200, 120);
    w.Main.Windows.SetProp(TPropId::WpProp, &wp);
    const QPoint at = w.At(150, 100);
    w.Click(at, Qt::RightButton);
    ASSERT_TRUE(wp.isVisible());
    // OpenedAt holds the clicked point in global coordinates.
    EXPECT_EQ(wp.OpenedAt, w.Main.mapToGlobal(at));
    EXPECT_FALSE(wp.frameGeometry().contains(wp.OpenedAt));
    EXPECT_TRUE(w.Main.screen()->availableGeometry().contains(wp.frameGeometry()));
    wp.close();

    // Handed on to a wider dialog, the point stays visible too, also when the first dialog
    // opened to its left.
    const QRect area = w.Main.screen()->availableGeometry();
    // Right of the middle, so that the first opens to the left and the wider one would fit at its
    // place.
    const QPoint right(area.center().x() + 100, area.center().y());
    TPropDialog flight({QStringLiteral("Flight")}, 200, 120);
    flight.ShowBeside(right, TPickRec{}, area.bottom());
    ASSERT_LT(flight.x(), right.x()) << "opened to the left of the point";
    TPropDialog wider({QStringLiteral("WP")}, 420, 300);
    // HandOn must hide the flight dialog and show the wider one, which again has to keep clear of
    // the point and stay on the screen.
    flight.HandOn(&wider);
    ASSERT_TRUE(wider.isVisible());
    EXPECT_FALSE(flight.isVisible());
    EXPECT_FALSE(wider.frameGeometry().contains(right));
    EXPECT_TRUE(area.contains(wider.frameGeometry()));
}

} // namespace
