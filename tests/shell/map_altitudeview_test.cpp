#include <gtest/gtest.h>

#include <QTest>

#include "../gui/map_mousewindow.h"
#include "map/stackedflights.h"
#include "shell/panelbutton.h"

// What tells the user that the altitude view is on, and what a drag will do in it.

TEST(AltitudeView, TheAltitudesButtonFollowsTheKeys) {
    MapWindow w;
    w.Main.ShowPage(4);
    QAbstractButton* altitudes = w.Main.Menu[5];
    ASSERT_EQ(altitudes->text().trimmed(), QStringLiteral("Altitudes"));
    EXPECT_FALSE(altitudes->isChecked());
    QTest::keyPress(&w.Main, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(altitudes->isChecked());
    QTest::keyPress(&w.Main, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(altitudes->isChecked());
    QTest::keyPress(&w.Main, Qt::Key_A);
    EXPECT_TRUE(altitudes->isChecked()) << "while A is held";
    QTest::keyRelease(&w.Main, Qt::Key_A);
    EXPECT_FALSE(altitudes->isChecked());
}

// A's second waypoint at 6400 feet has its handle one map pixel up and left of it.
TEST(AltitudeView, OverAHandleTheStatusBarAndCursorSayADragSetsTheAltitude) {
    MapWindow w;
    w.Main.SetAltitudeView(true);
    w.MoveTo(w.At(149, 99));
    EXPECT_EQ(w.Main.Status->text(), QStringLiteral(" Drag up or down to set the altitude"));
    EXPECT_EQ(w.Main.cursor().shape(), Qt::SizeVerCursor);
    w.Press(w.At(149, 99));
    w.MoveTo(w.At(149, 90), Qt::LeftButton);
    EXPECT_EQ(w.Main.cursor().shape(), Qt::SizeVerCursor) << "during the drag";
    w.Release(w.At(149, 90));
    w.MoveTo(w.At(300, 60));
    EXPECT_EQ(w.Main.Status->text(), QStringLiteral(" No object"));
    EXPECT_EQ(w.Main.cursor().shape(), Qt::ArrowCursor);
    // Without the altitude view the same point is A's waypoint, described as ever.
    w.Main.SetAltitudeView(false);
    w.MoveTo(w.At(150, 100));
    EXPECT_TRUE(w.Main.Status->text().startsWith(QStringLiteral(" 2 F16, Egypt, Intercept Air @")));
}

TEST(StackedFlights, CountedInDrawingOrderAndNamedInTheStatusBar) {
    MapWindow w;
    EXPECT_EQ(FlightsSharingPoint(w.Doc, 0, 0), 1);
    // B starts where A does, as the flights of a new mission do.
    w.Flight(1).Waypoints[0].X = w.Flight(0).Waypoints[0].X;
    w.Flight(1).Waypoints[0].Y = w.Flight(0).Waypoints[0].Y;
    EXPECT_EQ(FlightsSharingPoint(w.Doc, 0, 0), 2);
    EXPECT_EQ(FlightsSharingPoint(w.Doc, 0, 1), 2);
    EXPECT_EQ(FlightsSharingPoint(w.Doc, 0, 2), 0) << "no such flight";
    // Flights are drawn in reverse slot order: B's label stays, A's moves down.
    EXPECT_EQ(StackPosition(w.Doc, 0, 1), 0);
    EXPECT_EQ(StackPosition(w.Doc, 0, 0), 1);
    EXPECT_EQ(StackPosition(w.Doc, w.Flight(0)), 1);

    w.Main.Map->Invalidate();
    w.MoveTo(w.At(100, 100));
    EXPECT_TRUE(w.Main.Status->text().startsWith(QStringLiteral(" 2 flights here: 2 F16")))
        << w.Main.Status->text().toStdString();
    w.MoveTo(w.At(150, 200));
    EXPECT_FALSE(w.Main.Status->text().contains(QStringLiteral("flights here")))
        << "a waypoint of one flight";
}
