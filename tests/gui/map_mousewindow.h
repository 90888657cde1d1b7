#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "../files/missionbuilder.h"
#include "document/vocabulary.h"
#include "map/selectfrom.h"
#include "map_testapp.h"
#include "shell/createwindows.h"
#include "shell/mainwindow.h"
#include "widgets/mess.h"

// The main window with all its windows over a small document, driven by mouse events.
namespace {

constexpr int32_t Px = 2048;

// The main window on a small document: an Egyptian mission with flight A (selected; take-off
// at (100, 100), then (150, 100) and (150, 150) at 6400 feet) and flight B (not selected,
// from (100, 200) to (150, 200)), and a Sudanese ground group at (250, 250). Places are
// hidden so that only the mission's objects are under the mouse.
struct MapWindow {
    TMapTestAppGuard Guard;
    Document Doc{0};
    TMain Main{Doc};

    MapWindow() {
        Doc.World.Defined = true;
        TWorldRec& w = *Doc.World.Current;
        w.Nations[PositionOfKey(NATION, "EGYPT")].Side = 0;
        w.Nations[PositionOfKey(NATION, "SUDAN")].Side = 1;
        TPMissionRec& m = build::PlaneMission(Doc, 1, PositionOfKey(NATION, "EGYPT"), 0, "M");
        TFlightRec& a = build::Flight(m, 0, 0, PositionOfKey(PLANE, "F16"),
                                      PositionOfKey(FLIGHT, "AIR_INTERCEPT"), "A");
        build::Waypoint(a, PwTakeoff, 100 * Px, 100 * Px, 0, 0);
        build::Waypoint(a, PwPass, 150 * Px, 100 * Px, 6400, 400);
        build::Waypoint(a, PwPass, 150 * Px, 150 * Px, 6400, 400);
        build::Aircraft(a, 1);
        build::Aircraft(a, 2);
        a.Selected = true;
        TFlightRec& b = build::Flight(m, 1, 0, PositionOfKey(PLANE, "F16"),
                                      PositionOfKey(FLIGHT, "ESCORT"), "B");
        build::Waypoint(b, PwPass, 100 * Px, 200 * Px, 5000, 400);
        build::Waypoint(b, PwPass, 150 * Px, 200 * Px, 5000, 400);
        build::Aircraft(b, 3);
        TGMissionRec& g = build::GroundMission(Doc, 1, 0, PositionOfKey(NATION, "SUDAN"), 0, "G");
        TGroupRec& group = build::Group(g, 4000, "T", 0, 0);
        build::GroupWaypoint(group, 250 * Px, 250 * Px, 0, NotSet);
        build::GroupWaypoint(group, 280 * Px, 250 * Px, 0, NotSet);
        build::Unit(group, 4000, 1);

        CreateEditorWindows(Main, Doc);
        Main.resize(1024, 700);
        Main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Main));
        TView& view = Main.Map->State.View;
        view.Planes = view.Mobiles = view.Waypoints = view.Neutrals = true;
        view.Airfields = view.Statics = view.Altitudes = false;
        View(200, 200, 2);
    }
    ~MapWindow() {
        TMess::SetAnswerer(nullptr);
        TSelectFrom::SetAnswerer(nullptr);
    }

    TFlightRec& Flight(int f) { return Doc.PMission.Table.Row(0)->Flights[f]; }
    TGroupRec& Group() { return Doc.GMission.Table.Row(0)->Groups[0]; }

    // Places the view at once and settles map left and top, as the next paint does.
    void View(double x, double y, double zoom) {
        Main.Map->Model.Place(x, y, zoom);
        Main.Map->Model.Layout();
        Main.Map->Invalidate();
    }
    // The window point of a map point given in map pixels.
    QPoint At(double x, double y) const {
        const TMapViewModel& m = Main.Map->Model;
        return QPoint(qRound(TMain::LeftPanelWidth + m.MapToScreenX(x * Px)),
                      qRound(TMain::TopBarHeight + m.MapToScreenY(y * Px)));
    }
    // The map units under a window point, as the window computes them.
    QPointF MapAt(QPoint p) const {
        const TMapViewModel& m = Main.Map->Model;
        return QPointF(m.ScreenToMapX(p.x() - TMain::LeftPanelWidth),
                       m.ScreenToMapY(p.y() - TMain::TopBarHeight));
    }

    void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers keys) {
        QMouseEvent event(type, p, Main.mapToGlobal(p), button, held, keys);
        QApplication::sendEvent(&Main, &event);
    }
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {}) {
        Send(QEvent::MouseButtonPress, p, b, b, k);
    }
    void MoveTo(QPoint p, Qt::MouseButtons held = {}, Qt::KeyboardModifiers k = {}) {
        Send(QEvent::MouseMove, p, Qt::NoButton, held, k);
    }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {}) {
        Send(QEvent::MouseButtonRelease, p, b, Qt::NoButton, k);
    }
    // Press, a few moves on the straight line, release.
    void Drag(QPoint from, QPoint to, Qt::MouseButton b = Qt::LeftButton,
              Qt::KeyboardModifiers k = {}) {
        Press(from, b, k);
        MoveTo(from + QPoint(1, 0), b, k);
        for (int i = 1; i <= 4; ++i) MoveTo(from + (to - from) * i / 4, b, k);
        Release(to, b, k);
    }
    void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {}) {
        Press(p, b, k);
        Release(p, b, k);
    }
};

} // namespace
