#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <vector>

#include "../files/missionbuilder.h"
#include "../gui/map_mousewindow.h"
#include "../gui/map_testapp.h"
#include "dialogs/propdialog.h"
#include "document/vocabulary.h"
#include "document/worldobjects.h"
#include "files/missionfiles.h"
#include "map/search.h"
#include "map/selectfrom.h"
#include "shell/createwindows.h"
#include "shell/mainwindow.h"
#include "shell/panelbutton.h"
#include "widgets/mess.h"

namespace {

void ExpectAt(const TFlightWaypoint& w, QPointF units, const char* what) {
    EXPECT_EQ(w.X, static_cast<int32_t>(units.x())) << what;
    EXPECT_EQ(w.Y, static_cast<int32_t>(units.y())) << what;
}

} // namespace

TEST(MapMouse, StatusTextsDescribeWhatIsUnderTheMouse) {
    MapWindow w;
    w.MoveTo(w.At(150, 100));
    EXPECT_EQ(w.Main.Status->text(), QStringLiteral(" 2 F16, Egypt, Intercept Air @6400 Feet"));
    EXPECT_EQ(w.Main.XPos->text(), QStringLiteral(" 150.00"));
    EXPECT_EQ(w.Main.YPos->text(), QStringLiteral(" 300.00")); // from the south edge
    w.MoveTo(w.At(300, 60));
    EXPECT_EQ(w.Main.Status->text(), QStringLiteral(" No object"));
    EXPECT_EQ(w.Main.Mouse.State, TMouseState::Idle);
}

// Each status readout names what it shows and hands what it shows now to a screen reader.
TEST(MapMouse, ReadoutsHaveANameAndTheirValue) {
    MapWindow w;
    w.MoveTo(w.At(150, 100));
    const struct {
        QLabel* Panel;
        const char* Name;
    } readouts[] = {{w.Main.XPos, "Map x"},
                    {w.Main.YPos, "Map y"},
                    {w.Main.GeoPos, "Latitude and longitude"},
                    {w.Main.Status, "Status"}};
    for (const auto& r : readouts) {
        SCOPED_TRACE(r.Name);
        QAccessibleInterface* readout = QAccessible::queryAccessibleInterface(r.Panel);
        ASSERT_NE(readout, nullptr);
        EXPECT_EQ(readout->text(QAccessible::Name), QLatin1String(r.Name));
        const QString value = r.Panel->text().trimmed();
        EXPECT_FALSE(value.isEmpty());
        EXPECT_EQ(readout->text(QAccessible::Description), value);
        EXPECT_EQ(readout->text(QAccessible::Value), value);
        QAccessibleTextInterface* text = readout->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(0, text->characterCount()), value);
    }
    // The values follow the mouse.
    w.MoveTo(w.At(300, 60));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.Main.XPos)->text(QAccessible::Value),
              QStringLiteral("300.00"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.Main.Status)->text(QAccessible::Value),
              QStringLiteral("No object"));
}

// A press on empty map moved 4 pixels is a click (nothing picked, the selection stays);
// moved 5 pixels it is a selection box, which here holds nothing.
TEST(MapMouse, FivePixelsMakeABox) {
    for (const auto& [pixels, stillSelected] : {std::pair{4, true}, std::pair{5, false}}) {
        MapWindow w;
        const QPoint from = w.At(300, 300);
        w.Press(from);
        w.MoveTo(from + QPoint(pixels, 0), Qt::LeftButton);
        EXPECT_EQ(w.Main.Mouse.State,
                  stillSelected ? TMouseState::Idle : TMouseState::Boxselecting);
        w.Release(from + QPoint(pixels, 0));
        EXPECT_EQ(w.Flight(0).Selected, stillSelected) << pixels;
        EXPECT_EQ(w.Main.Mouse.State, TMouseState::Idle);
        EXPECT_TRUE(w.Main.Map->RubberBand().isEmpty());
    }
}

TEST(MapMouse, BoxSelectionInBothDirections) {
    for (bool reversed : {false, true}) {
        MapWindow w;
        // Around B's first waypoint and the ground group, not A's.
        QPoint a = w.At(90, 190), b = w.At(260, 260);
        if (reversed) std::swap(a, b);
        w.Press(a);
        w.MoveTo((a + b) / 2, Qt::LeftButton);
        EXPECT_FALSE(w.Main.Map->RubberBand().isEmpty());
        w.MoveTo(b, Qt::LeftButton);
        w.Release(b);
        EXPECT_FALSE(w.Flight(0).Selected) << reversed;
        EXPECT_TRUE(w.Flight(1).Selected) << reversed;
        EXPECT_TRUE(w.Group().Selected) << reversed;
    }
}

TEST(MapMouse, UnselectedFlightIsSelectedFirstAndMovedByTheSecondDrag) {
    MapWindow w;
    const TFlightRec before = w.Flight(1);
    const QPoint second = w.At(150, 200), target = w.At(170, 230);
    w.Drag(second, target);
    EXPECT_EQ(w.Flight(1).Waypoints[1].X, before.Waypoints[1].X);
    EXPECT_EQ(w.Flight(1).Waypoints[1].Y, before.Waypoints[1].Y);

    w.Click(second);
    EXPECT_TRUE(w.Flight(1).Selected);
    EXPECT_FALSE(w.Flight(0).Selected);
    w.Drag(second, target);
    ExpectAt(w.Flight(1).Waypoints[1], w.MapAt(target), "dragged waypoint");
    EXPECT_EQ(w.Flight(1).Waypoints[0].X, before.Waypoints[0].X) << "the rest stays";

    // With Ctrl the whole route moves along.
    const TFlightRec moved = w.Flight(1);
    const QPoint back = w.At(160, 210);
    w.Drag(target, back, Qt::LeftButton, Qt::ControlModifier);
    ExpectAt(w.Flight(1).Waypoints[1], w.MapAt(back), "whole route");
    const TFlightRec& after = w.Flight(1);
    EXPECT_NEAR(after.Waypoints[1].X - after.Waypoints[0].X,
                moved.Waypoints[1].X - moved.Waypoints[0].X, 8);
    EXPECT_NE(after.Waypoints[0].X, moved.Waypoints[0].X);
}

TEST(MapMouse, CampaignMovesOnlySingleLaterWaypoints) {
    MapWindow w;
    w.Doc.World.Current->Kind = 2;
    const TFlightRec before = w.Flight(0);
    w.Drag(w.At(100, 100), w.At(120, 120)); // the symbol
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.Flight(0).Waypoints[i].X, before.Waypoints[i].X) << i;
        EXPECT_EQ(w.Flight(0).Waypoints[i].Y, before.Waypoints[i].Y) << i;
    }
    const QPoint to = w.At(170, 170);
    w.Drag(w.At(150, 150), to, Qt::LeftButton, Qt::ControlModifier); // the third, with Ctrl
    ExpectAt(w.Flight(0).Waypoints[2], w.MapAt(to), "third waypoint");
    EXPECT_EQ(w.Flight(0).Waypoints[1].X, before.Waypoints[1].X);
    EXPECT_EQ(w.Flight(0).Waypoints[0].X, before.Waypoints[0].X);
}

// The altitude handle of A's second waypoint (6400 feet: one map pixel up and left) dragged
// to some pixels above the waypoint itself.
TEST(MapMouse, AltitudeDragTable) {
    struct Case {
        double Zoom;
        int PixelsUp;
        int32_t Feet;
    };
    const std::vector<Case> cases = {{2, 40, 50000}, {4, 10, 16000}, {3, 10, 21300}, {2, -10, 0}};
    for (const Case& c : cases) {
        MapWindow w;
        w.Main.Map->State.View.Altitudes = true;
        w.View(150, 100, c.Zoom);
        const QPoint ground = w.At(150, 100);
        const QPoint handle = w.At(149, 99);
        w.Press(handle);
        w.MoveTo(ground - QPoint(0, c.PixelsUp), Qt::LeftButton);
        EXPECT_EQ(w.Main.Mouse.State, TMouseState::Moving);
        EXPECT_EQ(w.Main.Mouse.DragRec.Kind, PickFlightAltitude);
        EXPECT_TRUE(w.Main.MyHint->isVisible());
        EXPECT_EQ(w.Main.MyHint->text(), QStringLiteral("%1 ").arg(c.Feet));
        w.Release(ground - QPoint(0, c.PixelsUp));
        EXPECT_FALSE(w.Main.MyHint->isVisible());
        EXPECT_EQ(w.Flight(0).Waypoints[1].Altitude, c.Feet) << c.Zoom << " " << c.PixelsUp;
        EXPECT_EQ(w.Flight(0).Waypoints[2].Altitude, 6400) << "one waypoint only";
        EXPECT_EQ(w.Flight(0).Waypoints[1].X, 150 * Px) << "the waypoint stays";
    }
}

TEST(MapMouse, DraggedLegMidpointBecomesAWaypoint) {
    MapWindow w;
    const QPoint to = w.At(130, 80);
    w.Drag(w.At(125, 100), to);
    ASSERT_EQ(w.Flight(0).WaypointCount, 4);
    ExpectAt(w.Flight(0).Waypoints[1], w.MapAt(to), "inserted waypoint");
    EXPECT_EQ(w.Flight(0).Waypoints[2].X, 150 * Px);
    // A click on a midpoint inserts one there.
    w.Click(w.At(150, 125));
    EXPECT_EQ(w.Flight(0).WaypointCount, 5);
    EXPECT_EQ(w.Flight(0).Waypoints[3].Y, static_cast<int32_t>(w.MapAt(w.At(150, 125)).y()));
    // On a full route a midpoint drag inserts nothing and moves nothing.
    w.Flight(0).WaypointCount = MaxWaypoints;
    for (int i = 5; i < MaxWaypoints; ++i) w.Flight(0).Waypoints[i] = w.Flight(0).Waypoints[4];
    const TFlightRec full = w.Flight(0);
    w.Drag(w.At(150, 137.5), w.At(180, 130));
    EXPECT_EQ(w.Flight(0).WaypointCount, MaxWaypoints);
    EXPECT_EQ(w.Flight(0).Waypoints[3].X, full.Waypoints[3].X);
    EXPECT_EQ(w.Flight(0).Waypoints[4].X, full.Waypoints[4].X);
}

TEST(MapMouse, PanningWithShiftGoesFiveTimesAsFar) {
    double moved[2] = {};
    for (int shift = 0; shift < 2; ++shift) {
        MapWindow w;
        w.View(200, 200, 4);
        const double x0 = w.Main.Map->Model.TargetX;
        const Qt::KeyboardModifiers keys = shift ? Qt::ShiftModifier : Qt::NoModifier;
        const QPoint from = w.At(220, 220);
        w.Press(from, Qt::RightButton, keys);
        w.MoveTo(from - QPoint(6, 0), Qt::RightButton, keys); // starts panning
        EXPECT_EQ(w.Main.Mouse.State, TMouseState::Panning);
        const double x1 = w.Main.Map->Model.TargetX;
        w.MoveTo(from - QPoint(26, 0), Qt::RightButton, keys);
        moved[shift] = w.Main.Map->Model.TargetX - x1;
        w.Release(from - QPoint(26, 0), Qt::RightButton, keys);
        EXPECT_EQ(x1, x0);
        EXPECT_EQ(w.Flight(0).Selected, true) << "a pan is no click";
    }
    EXPECT_DOUBLE_EQ(moved[0], 20 / 4.0 * 1.5);
    EXPECT_DOUBLE_EQ(moved[1], 5 * moved[0]);
}

TEST(MapMouse, ClickOnOverlappingFlightsAsksWhichOne) {
    MapWindow w;
    w.Flight(1).Waypoints[0].X = 101 * Px; // B's symbol beside A's
    w.Flight(1).Waypoints[0].Y = 100 * Px;
    w.MoveTo(w.At(100.5, 100));
    EXPECT_TRUE(w.Main.Status->text().contains(QStringLiteral("Intercept Air")))
        << "hover describes the selected one";
    QStringList offered;
    TSelectFrom::SetAnswerer([&](const QStringList& entries, const QString&) {
        offered = entries;
        return 1;
    });
    w.Click(w.At(100.5, 100));
    EXPECT_EQ(offered.size(), 2);
    EXPECT_TRUE(w.Flight(1).Selected);
    EXPECT_FALSE(w.Flight(0).Selected);
}

// A right click opens the property dialog of what it hits at the click, with its pick record;
// on empty map it opens the pop-up menu, whose creation items wait for their dialogs.
TEST(MapMouse, RightClickOpensDialogsAndThePopup) {
    MapWindow w;
    TPropDialog wp({QStringLiteral("WP")}, 200, 120), plane({QStringLiteral("Flight")}, 200, 120),
        mobile({QStringLiteral("Mobile")}, 200, 120);
    w.Main.Windows.SetProp(TPropId::WpProp, &wp);
    w.Main.Windows.SetProp(TPropId::PlaneProp, &plane);
    w.Main.Windows.SetProp(TPropId::MobileProp, &mobile);
    struct Case {
        QPoint At;
        TPropDialog* Dialog;
        int32_t Kind;
    };
    const std::vector<Case> cases = {{w.At(150, 100), &wp, PickFlightWaypoint},
                                     {w.At(100, 100), &plane, PickFlightSymbol},
                                     {w.At(280, 250), &mobile, PickGroundWaypoint}};
    for (const Case& c : cases) {
        w.Click(c.At, Qt::RightButton);
        ASSERT_TRUE(c.Dialog->isVisible()) << c.Kind;
        EXPECT_EQ(c.Dialog->Pick.Kind, c.Kind);
        EXPECT_EQ(c.Dialog->OpenedAt, w.Main.mapToGlobal(c.At));
        c.Dialog->close();
    }
    EXPECT_TRUE(w.Group().Selected) << "the right click selected the group";

    w.Click(w.At(300, 60), Qt::RightButton);
    EXPECT_TRUE(w.Main.GeneralPopup->isVisible());
    // The placing entries follow whether their dialogs exist.
    EXPECT_EQ(w.Main.PlaceMission1->isEnabled(), static_cast<bool>(w.Main.Windows.OpenNewMission));
    EXPECT_EQ(w.Main.PlaceGroundunit1->isEnabled(),
              static_cast<bool>(w.Main.Windows.OpenNewMobile));
    EXPECT_FALSE(w.Main.Search1->isEnabled());
    EXPECT_TRUE(w.Main.Deselectall1->isEnabled());
    w.Main.GeneralPopup->hide();

    std::vector<int32_t> placed;
    w.Main.Windows.OpenNewMission = [&](bool atPoint, int32_t x, int32_t y) {
        placed = {atPoint, x, y};
    };
    const QPoint click = w.At(300.7, 60.2);
    w.Click(click, Qt::RightButton);
    ASSERT_TRUE(w.Main.PlaceMission1->isEnabled());
    w.Main.PlaceMission1->trigger();
    const QPointF units = w.MapAt(click);
    EXPECT_EQ(placed, (std::vector<int32_t>{1, static_cast<int32_t>(units.x() / Px) * Px,
                                            static_cast<int32_t>(units.y() / Px) * Px}));
    w.Main.Deselectall1->trigger();
    EXPECT_FALSE(w.Flight(0).Selected || w.Group().Selected);
    w.Main.GeneralPopup->hide();

    w.Doc.World.Current->Kind = 2; // nothing is placed in a campaign
    w.Click(click, Qt::RightButton);
    EXPECT_FALSE(w.Main.PlaceMission1->isEnabled());
    w.Main.GeneralPopup->hide();
}

TEST(MapMouse, KeysForAltitudesAndZoom) {
    MapWindow w;
    bool& altitudes = w.Main.Map->State.View.Altitudes;
    QTest::keyPress(&w.Main, Qt::Key_A);
    EXPECT_TRUE(altitudes);
    QTest::keyRelease(&w.Main, Qt::Key_A);
    EXPECT_FALSE(altitudes);
    QTest::keyPress(&w.Main, Qt::Key_A, Qt::ControlModifier);
    QTest::keyRelease(&w.Main, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(altitudes) << "Ctrl+A stays";
    QTest::keyPress(&w.Main, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(altitudes) << "and toggles";
    // Ctrl let go before A: the A that comes up alone ends no hold.
    QTest::keyPress(&w.Main, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(&w.Main, Qt::Key_A, Qt::ControlModifier);
    QTest::keyRelease(&w.Main, Qt::Key_Control);
    QTest::keyRelease(&w.Main, Qt::Key_A);
    EXPECT_TRUE(altitudes) << "Ctrl+A stays on whichever key comes up first";
    QTest::keyPress(&w.Main, Qt::Key_A, Qt::ControlModifier);
    QTest::keyRelease(&w.Main, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(altitudes);
    // The window sees the keys before its controls.
    w.Main.ZoomButton->setFocus();
    QTest::keyPress(w.Main.ZoomButton, Qt::Key_A);
    EXPECT_TRUE(altitudes);
    QTest::keyRelease(w.Main.ZoomButton, Qt::Key_A);
    EXPECT_FALSE(altitudes);

    // Z held: a left click zooms in twice, a right click out; a drag zooms into its box.
    QTest::keyPress(&w.Main, Qt::Key_Z);
    EXPECT_TRUE(w.Main.ZoomMode);
    w.Click(w.At(200, 200));
    EXPECT_DOUBLE_EQ(w.Main.Map->Model.TargetZoom, 4);
    EXPECT_TRUE(w.Flight(0).Selected) << "a zoom click changes no selection";
    const QPoint from = w.At(300, 300);
    w.Press(from);
    w.MoveTo(from + QPoint(100, 50), Qt::LeftButton);
    EXPECT_EQ(w.Main.Mouse.State, TMouseState::Boxzooming);
    QTest::keyRelease(&w.Main, Qt::Key_Z);
    EXPECT_EQ(w.Main.Mouse.State, TMouseState::Idle) << "releasing Z drops the box";
    EXPECT_TRUE(w.Main.Map->RubberBand().isEmpty());
    w.Release(from + QPoint(100, 50));

    QTest::keyPress(&w.Main, Qt::Key_Z);
    w.Drag(from, from + QPoint(160, 80));
    const TMapViewModel& m = w.Main.Map->Model;
    EXPECT_DOUBLE_EQ(m.TargetZoom,
                     std::min(m.ViewportWidth() / 160.0, m.ViewportHeight() / 80.0) * 2);
    QTest::keyRelease(&w.Main, Qt::Key_Z);

    QTest::keyPress(&w.Main, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(w.Main.ZoomMode);
    EXPECT_DOUBLE_EQ(m.TargetZoom,
                     std::max(m.MinZoom, std::min(m.ViewportWidth(), m.ViewportHeight()) / 400.0));

    w.Press(from);
    w.MoveTo(from + QPoint(30, 30), Qt::LeftButton);
    QTest::keyPress(&w.Main, Qt::Key_Escape);
    EXPECT_EQ(w.Main.Mouse.State, TMouseState::Escape);
    EXPECT_TRUE(w.Main.Map->RubberBand().isEmpty());
    w.Release(from + QPoint(30, 30));
    EXPECT_EQ(w.Main.Mouse.State, TMouseState::Idle);
    EXPECT_TRUE(w.Flight(0).Selected) << "an escaped box selects nothing";
}

// Esc with no button down (a measurement on show, nothing dragged) leaves nothing waiting for
// a release: the next click, left or right, is a click of its own.
TEST(MapMouse, TheClickAfterEscIsNotSwallowed) {
    MapWindow w;
    const auto key = [&](QEvent::Type type, int k) {
        QKeyEvent event(type, k, Qt::NoModifier);
        QApplication::sendEvent(&w.Main, &event);
    };
    TPropDialog* waypoints = w.Main.Windows.Prop(TPropId::WpProp);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        key(QEvent::KeyPress, Qt::Key_M);
        w.Drag(w.At(120, 300), w.At(200, 300));
        key(QEvent::KeyRelease, Qt::Key_M);
        ASSERT_TRUE(w.Main.Map->Ruler().Shown);
        key(QEvent::KeyPress, Qt::Key_Escape);
        key(QEvent::KeyRelease, Qt::Key_Escape);
        EXPECT_FALSE(w.Main.Map->Ruler().Shown);
        EXPECT_EQ(w.Main.Mouse.State, TMouseState::Idle);
        w.Click(w.At(150, 200), button); // flight B's second waypoint
        if (button == Qt::RightButton) {
            EXPECT_TRUE(waypoints->isVisible()) << "the right click opened its dialog";
            waypoints->close();
        } else {
            EXPECT_TRUE(w.Flight(1).Selected) << "the left click selected flight B";
        }
    }
}

TEST(MapMouse, FrameDragsMoveAndSizeTheWindow) {
    MapWindow w;
    const QPoint origin = w.Main.pos();
    w.Press(QPoint(400, 10));
    EXPECT_EQ(w.Main.Mouse.State, TMouseState::Application);
    w.MoveTo(QPoint(430, 30), Qt::LeftButton);
    w.Release(QPoint(430, 30));
    EXPECT_EQ(w.Main.pos(), origin + QPoint(30, 20));
    w.Press(QPoint(w.Main.width() - 40, 10)); // the window buttons' end of the top bar
    EXPECT_EQ(w.Main.Mouse.State, TMouseState::Idle);
    w.Release(QPoint(w.Main.width() - 40, 10));

    const QPoint corner(w.Main.width() - 5, w.Main.height() - 5);
    w.Press(corner);
    EXPECT_EQ(w.Main.Mouse.State, TMouseState::Resizing);
    w.MoveTo(corner - QPoint(600, 600), Qt::LeftButton);
    w.Release(corner - QPoint(600, 600));
    EXPECT_EQ(w.Main.size(), QSize(640, 480));
}

// A waypoint dropped on a ground group that the flight's role may attack: the target marker
// shows during the drag, the one hit is taken without a list and the question assigns it. An
// escort may attack nothing and gets no marker.
TEST(MapMouse, DropOnATargetAssignsItWhenConfirmed) {
    MapWindow w;
    w.Flight(0).FlightRole = PositionOfKey(FLIGHT, "GROUND_KILL");
    std::vector<QString> questions;
    TMess::SetAnswerer([&](const QString& text, int) {
        questions.push_back(text);
        return 1;
    });
    const QPoint group = w.At(250, 250);
    w.MoveTo(group);
    // The question names the target as the status bar does.
    const QString named = w.Main.Status->text().trimmed();
    ASSERT_NE(named, QStringLiteral("No object"));
    w.Press(w.At(150, 150));
    w.MoveTo(w.At(150, 150) + QPoint(1, 0), Qt::LeftButton);
    w.MoveTo(group, Qt::LeftButton);
    EXPECT_GE(w.Main.Map->State.TargetMarker.X, 0);
    w.Release(group);
    EXPECT_EQ(questions, std::vector<QString>{QStringLiteral("Assign target ") + named});
    EXPECT_EQ(w.Flight(0).TargetGroup, 4000);
    EXPECT_EQ(w.Flight(0).Aircraft[1].Target.Mobile, 4000);
    EXPECT_LT(w.Main.Map->State.TargetMarker.X, 0) << "cleared after the drop";

    // B escorts: selected and dragged over the group, it shows no marker and is asked nothing.
    w.Click(w.At(100, 200));
    questions.clear();
    w.Press(w.At(150, 200));
    w.MoveTo(w.At(150, 200) + QPoint(1, 0), Qt::LeftButton);
    w.MoveTo(group, Qt::LeftButton);
    EXPECT_LT(w.Main.Map->State.TargetMarker.X, 0);
    w.Release(group);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(w.Flight(1).TargetGroup, -1);
}

// A's take-off dragged onto an airfield of its own side and every question declined: the
// waypoint becomes a copy of the second one where it was dropped.
TEST(MapMouse, TakeoffDraggedOffWithEveryQuestionDeclined) {
    MapWindow w;
    const int egypt = PositionOfKey(NATION, "EGYPT");
    int field = 0;
    while (NationAt(PlacePoint(Airfields[field]).X, PlacePoint(Airfields[field]).Y) != egypt)
        ++field;
    const TMapPoint at = PlacePoint(Airfields[field]);
    w.Main.Map->State.View.Airfields = true;
    w.View(at.X / double(Px), at.Y / double(Px), 2);
    w.Flight(0).Waypoints[0].X = at.X + 20 * Px; // the take-off, 20 pixels east of the field
    w.Flight(0).Waypoints[0].Y = at.Y;
    std::vector<QString> questions;
    TMess::SetAnswerer([&](const QString& text, int) {
        questions.push_back(text);
        return 2;
    });
    const QPoint drop = w.At(at.X / double(Px), at.Y / double(Px));
    const TFlightWaypoint second = w.Flight(0).Waypoints[1];
    w.Drag(w.At(at.X / double(Px) + 20, at.Y / double(Px)), drop);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], QStringLiteral("Assign ") + QString::fromLatin1(Airfields[field].Name) +
                                QStringLiteral(" airfield for takeoff"));
    const TFlightWaypoint& first = w.Flight(0).Waypoints[0];
    EXPECT_EQ(first.Action, second.Action);
    EXPECT_EQ(first.Altitude, second.Altitude);
    EXPECT_EQ(first.Speed, second.Speed);
    ExpectAt(first, w.MapAt(drop), "the release point");
    EXPECT_LT(w.Main.Map->State.AirfieldMarker.X, 0);
}

// A whole route dragged away takes its take-off off the airfield, where the files would put it
// back: it takes an airfield of its side within a drop's reach, or becomes a plain waypoint;
// the status bar says which.
TEST(MapMouse, ARouteDraggedAwayTakesAnAirfieldInReachOrLeavesIt) {
    MapWindow w;
    const int egypt = PositionOfKey(NATION, "EGYPT");
    std::vector<int> fields;
    for (int i = 0; i < AirfieldCount && fields.size() < 2; ++i)
        if (NationAt(PlacePoint(Airfields[i]).X, PlacePoint(Airfields[i]).Y) == egypt)
            fields.push_back(i);
    ASSERT_EQ(fields.size(), 2u);
    const TMapPoint from = PlacePoint(Airfields[fields[0]]), to = PlacePoint(Airfields[fields[1]]);
    TFlightRec& a = w.Flight(0);
    auto startAt = [&](TMapPoint p) {
        const int32_t dx = p.X - a.Waypoints[0].X, dy = p.Y - a.Waypoints[0].Y;
        for (int i = 0; i < a.WaypointCount; ++i) a.Waypoints[i].X += dx, a.Waypoints[i].Y += dy;
        a.Waypoints[0].Place = fields[0];
    };
    struct Case {
        const char* Name;
        QPointF By; // map pixels the route goes
        int Place;  // the take-off's airfield afterwards, -1: a plain waypoint
        QString Status;
    };
    const double ex = (to.X - from.X) / double(Px), ey = (to.Y - from.Y) / double(Px);
    const std::vector<Case> cases = {
        {"next to another airfield",
         {ex + 1, ey + 1},
         fields[1],
         QStringLiteral(" take-off now at ") + QString::fromLatin1(Airfields[fields[1]].Name)},
        {"far from any", {0, -60}, -1, QStringLiteral(" take-off now a plain waypoint")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        startAt(from);
        const QPointF second(a.Waypoints[1].X / double(Px), a.Waypoints[1].Y / double(Px));
        w.View(second.x() + c.By.x() / 2, second.y() + c.By.y() / 2, 2);
        w.Drag(w.At(second.x(), second.y()), w.At(second.x() + c.By.x(), second.y() + c.By.y()),
               Qt::LeftButton, Qt::ControlModifier);
        const TFlightWaypoint& first = a.Waypoints[0];
        if (c.Place >= 0) {
            EXPECT_EQ(first.Action, PwTakeoff);
            EXPECT_EQ(first.Place, c.Place);
            EXPECT_EQ((TMapPoint{first.X, first.Y}), PlacePoint(Airfields[c.Place]));
        } else {
            EXPECT_EQ(first.Action, a.Waypoints[1].Action);
        }
        EXPECT_EQ(w.Main.Status->text(), c.Status);
        a.Waypoints[0].Action = PwTakeoff;
    }
}

// What the mouse moved is what the files hold: a dragged waypoint saved as the editor saves
// and read back.
TEST(MapMouse, DraggedWaypointIsSavedAndReadBack) {
    MapWindow w;
    SetText(w.Doc.World.Current->Date, "01/04/2016");
    const QPoint to = w.At(170.3, 120.6);
    w.Drag(w.At(150, 100), to);
    ExpectAt(w.Flight(0).Waypoints[1], w.MapAt(to), "dragged");

    QTemporaryDir dir;
    TSaveRequest save;
    save.GameFolder = dir.path().toStdString() + "/";
    save.Name = "DRAG";
    save.UpdateList = false;
    const TSaveResult saved = SaveMissionFiles(w.Doc, save);
    ASSERT_TRUE(saved.Ok) << saved.Message;
    Document back(0);
    TLoadRequest load;
    load.GameFolder = save.GameFolder;
    load.Name = "DRAG";
    const TLoadResult loaded = LoadMissionFiles(back, load);
    ASSERT_TRUE(loaded.Ok) << loaded.Message;
    ASSERT_GE(back.PMission.Table.Count(), 1);
    const TFlightWaypoint& read = back.PMission.Table.Row(0)->Flights[0].Waypoints[1];
    EXPECT_EQ(read.X, w.Flight(0).Waypoints[1].X);
    EXPECT_EQ(read.Y, w.Flight(0).Waypoints[1].Y);
}

// The mouse as hands use it: a quick second click arrives as a double click and must still
// start a drag; Ctrl pressed mid-drag takes the whole route along without a mouse move; a
// drag whose release was lost does not continue at the next press.
TEST(MapMouse, QuickClicksCtrlMidDragAndALostRelease) {
    MapWindow w;
    const QPoint second = w.At(150, 100), to = w.At(160, 90);
    w.Click(second);
    w.Send(QEvent::MouseButtonDblClick, second, Qt::LeftButton, Qt::LeftButton, {});
    w.MoveTo(second + QPoint(1, 0), Qt::LeftButton);
    w.MoveTo(to, Qt::LeftButton);
    EXPECT_EQ(w.Main.Mouse.State, TMouseState::Moving);
    const TFlightRec before = w.Flight(0);
    EXPECT_TRUE(w.Main.Mouse.Resample(Qt::ControlModifier, false));
    EXPECT_TRUE(w.Main.Mouse.WholeRoute);
    w.MoveTo(to + QPoint(6, 6), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_NE(w.Flight(0).Waypoints[0].X, before.Waypoints[0].X) << "the route came along";
    w.Release(to + QPoint(6, 6), Qt::LeftButton, Qt::ControlModifier);

    w.Press(to + QPoint(6, 6));
    w.MoveTo(to + QPoint(7, 6), Qt::LeftButton);
    ASSERT_EQ(w.Main.Mouse.State, TMouseState::Moving);
    w.Main.Mouse.LeftDown = false; // the release went elsewhere
    const TFlightRec moved = w.Flight(0);
    w.Press(w.At(300, 300));
    EXPECT_EQ(w.Main.Mouse.State, TMouseState::Idle);
    w.MoveTo(w.At(310, 310), Qt::LeftButton);
    EXPECT_EQ(w.Flight(0).Waypoints[1].X, moved.Waypoints[1].X);
    w.Release(w.At(310, 310));
}

// The viewport shows background beside the map at low zoom: a drag there leaves the waypoint
// on the map's edge, and a whole route stops where its farthest waypoint meets the edge.
TEST(MapMouse, DragsKeepWaypointsOnTheMap) {
    MapWindow w;
    w.View(200, 200, 1.6); // the whole map, narrower than the viewport
    const QRect viewport = TMain::ViewportFor(w.Main.size());
    const QPoint beside(viewport.right() - 2, w.At(0, 100).y());
    ASSERT_GT(w.MapAt(beside).x(), MapUnits) << "the point lies beside the map";
    w.Drag(w.At(150, 100), beside);
    EXPECT_EQ(w.Flight(0).Waypoints[1].X, MapUnits);

    w.Click(w.At(100, 200)); // B, from (100, 200) to (150, 200)
    w.Drag(w.At(100, 200), beside + QPoint(0, w.At(0, 200).y() - beside.y()), Qt::LeftButton,
           Qt::ControlModifier);
    EXPECT_EQ(w.Flight(1).Waypoints[1].X, MapUnits);
    EXPECT_EQ(w.Flight(1).Waypoints[0].X, MapUnits - 50 * Px);
}
