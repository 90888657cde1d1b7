#include <gtest/gtest.h>

#include "../gui/map_mousewindow.h"
#include "map/gotoobject.h"
#include "map/search.h"
#include "shell/mainwindow.h"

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
