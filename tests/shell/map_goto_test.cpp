#include <gtest/gtest.h>

#include "../gui/map_mousewindow.h"
#include "dialogs/propdialog.h"
#include "map/gotoobject.h"
#include "map/search.h"
#include "shell/mainwindow.h"
#include "widgets/boxplacement.h"

namespace {

TPickRec Object(int32_t kind, int32_t mission, int32_t slot) {
    TPickRec pick;
    pick.Kind = kind;
    pick.Mission = mission;
    pick.Slot = slot;
    return pick;
}

} // namespace

// Going to an object selects it as a click on its symbol would and centres its first
// waypoint; the zoom only ever grows, to 8.
TEST(GoToObject, SelectsAndCentresLikeAClick) {
    struct Case {
        TPickRec Object;
        double ZoomBefore;
        double CenterX, CenterY, Zoom;
        bool A, B, Group; // selected afterwards
        const char* Status;
    };
    const std::vector<Case> cases = {
        // B is not selected: it becomes the only selected object.
        {Object(PickFlightSymbol, 0, 1), 2, 100, 200, 8, false, true, false,
         " 1 F16, Egypt, Escort @5000 Feet"},
        // A is selected already: the selection stays, and a closer zoom is kept.
        {Object(PickFlightWaypoint, 0, 0), 16, 100, 100, 16, true, false, false,
         " 2 F16, Egypt, Intercept Air @0 Feet"},
        {Object(PickGroundWaypoint, 0, 0), 4, 250, 250, 8, false, false, true,
         " 1 Unit, Sudan, No formation Waiting"},
    };
    for (const Case& c : cases) {
        MapWindow w;
        w.View(200, 200, c.ZoomBefore);
        ASSERT_TRUE(w.Main.GoToObject(c.Object)) << c.Status;
        const TMapViewModel& m = w.Main.Map->Model;
        EXPECT_DOUBLE_EQ(m.TargetX, c.CenterX) << c.Status;
        EXPECT_DOUBLE_EQ(m.TargetY, c.CenterY) << c.Status;
        EXPECT_DOUBLE_EQ(m.TargetZoom, c.Zoom) << c.Status;
        EXPECT_EQ(w.Flight(0).Selected, c.A) << c.Status;
        EXPECT_EQ(w.Flight(1).Selected, c.B) << c.Status;
        EXPECT_EQ(w.Group().Selected, c.Group) << c.Status;
        EXPECT_EQ(w.Main.Status->text(), QString::fromLatin1(c.Status));
        // The dialogs opened next see the object as the current pick.
        EXPECT_EQ(w.Main.Windows.Search->Current.Mission, c.Object.Mission);
        EXPECT_EQ(w.Main.Windows.Search->Current.Slot, c.Object.Slot);
        EXPECT_TRUE(w.Main.Windows.Search->Current.Selected);
    }
}

TEST(GoToObject, AnObjectThatIsGoneChangesNothing) {
    MapWindow w;
    for (const TPickRec& gone : {Object(PickFlightSymbol, 0, 2), Object(PickFlightSymbol, 3, 0),
                                 Object(PickGroundSymbol, 0, -1), Object(PickAirfield, 0, 0)}) {
        EXPECT_FALSE(w.Main.GoToObject(gone));
        EXPECT_DOUBLE_EQ(w.Main.Map->Model.TargetZoom, 2);
        EXPECT_TRUE(w.Flight(0).Selected);
        EXPECT_FALSE(w.Flight(1).Selected);
    }
}

namespace {

// The view's left and top edges are whole map pixels: a point shows within one map pixel (8
// screen pixels at zoom 8) of where the view aims.
constexpr int OnePixelAt8 = 16;

// Where a map point (map pixels) shows on the screen once the view has reached its target.
QPoint ShownAt(const MapWindow& w, double x, double y) {
    TMapViewModel model = w.Main.Map->Model;
    model.Place(model.TargetX, model.TargetY, model.TargetZoom);
    model.Layout();
    return w.Main.Map->mapToGlobal(
        QPoint(qRound(model.MapToScreenX(x * Px)), qRound(model.MapToScreenY(y * Px))));
}

} // namespace

// A window over the middle of the map, where Go to would put the object: the object shows in
// the part of the map the window leaves free; a window that leaves too little moves aside.
TEST(GoToObject, TheObjectShowsWhereNoWindowCoversIt) {
    MapWindow w;
    const QRect map(w.Main.Map->mapToGlobal(QPoint(0, 0)), w.Main.Map->size());
    TPropDialog* dialog = w.Main.Windows.Prop(TPropId::MissionProp);
    ASSERT_NE(dialog, nullptr);
    dialog->ShowAt(map.center().x() - 150, map.center().y() - 100, Object(PickFlightSymbol, 0, 0));
    ASSERT_TRUE(dialog->frameGeometry().contains(map.center()));
    ASSERT_TRUE(w.Main.GoToObject(Object(PickGroundSymbol, 0, 0)));
    const QPoint shown = ShownAt(w, 250, 250);
    EXPECT_TRUE(map.contains(shown));
    EXPECT_FALSE(dialog->frameGeometry().contains(shown));
    EXPECT_LE((shown - QRectF(FreePart(map, {dialog->frameGeometry()})).center()).manhattanLength(),
              OnePixelAt8);
    dialog->close();

    // A window over nearly all of the map: the object goes to the middle, the window beside it
    // (on a main window small enough to leave it room on the test screen).
    w.Main.resize(700, 520);
    w.Main.move(0, 0);
    QApplication::processEvents();
    const QRect small(w.Main.Map->mapToGlobal(QPoint(0, 0)), w.Main.Map->size());
    QWidget cover;
    cover.setWindowFlag(Qt::Tool);
    cover.setGeometry(small.adjusted(60, 60, -60, -60));
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    ASSERT_TRUE(w.Main.GoToObject(Object(PickFlightSymbol, 0, 1)));
    const QPoint middle = ShownAt(w, 100, 200);
    EXPECT_LE((middle - QRectF(small).center()).manhattanLength(), OnePixelAt8);
    EXPECT_FALSE(cover.frameGeometry().contains(middle));
}
