#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "../gui/map_testapp.h"
#include "document/worldobjects.h"
#include "map/cardpdf.h"
#include "map/mappainter.h"
#include "map/picking.h"
#include "widgets/objects.h"

namespace {

enum class Tint { None, Red, Green, Blue };

Tint TintOf(QRgb c) {
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (r > 150 && g < 100 && b < 100) return Tint::Red;
    if (g > 150 && r < 100 && b < 100) return Tint::Green;
    if (b > 150 && r < 100 && g < 100) return Tint::Blue;
    return Tint::None;
}

// Pixels of a tint inside a box around a point.
int CountTint(const QImage& image, QPointF centre, int half, Tint tint) {
    int n = 0;
    for (int y = int(centre.y()) - half; y <= int(centre.y()) + half; ++y) {
        for (int x = int(centre.x()) - half; x <= int(centre.x()) + half; ++x) {
            if (image.rect().contains(x, y) && TintOf(image.pixel(x, y)) == tint) ++n;
        }
    }
    return n;
}

int CountLit(const QImage& image, const QRect& area, const QRect& except = {}) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (except.contains(x, y) || !image.rect().contains(x, y)) continue;
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) ++n;
        }
    }
    return n;
}

TView NoLayers() {
    TView v;
    v.Planes = v.Mobiles = v.Labels = v.Altitudes = v.Waypoints = false;
    v.Airfields = v.Statics = v.Neutrals = false;
    return v;
}

// The map drawn on black without the map picture, so that only the layers show.
class MapPaint : public testing::Test {
protected:
    void SetUp() override {
        Art.Objects = &Objects();
        View.SetViewport(0, 0, 800, 800);
        View.Place(200, 200, 2);
        State.View = NoLayers();
        State.InfoLines = false;
    }

    QImage Render() {
        QImage image(View.ViewportWidth(), View.ViewportHeight(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        PaintMap(painter, Doc, View, State, Art);
        return image;
    }

    // A plane mission of one flight with a straight route along map row y.
    TFlightRec& AddFlight(int nation, std::initializer_list<std::pair<int, int>> points) {
        const int m = Doc.PMission.NewPlaneMission();
        TPMissionRec& mission = *Doc.PMission.Table.Row(m);
        mission.Nation = nation;
        mission.FlightCount = 1;
        TFlightRec& flight = mission.Flights[0];
        flight = TFlightRec{};
        flight.Plane = 4; // F16: a fighter
        flight.AircraftCount = 1;
        for (auto [x, y] : points) {
            TFlightWaypoint& w = flight.Waypoints[flight.WaypointCount++];
            w = TFlightWaypoint{};
            w.X = x * 2048;
            w.Y = y * 2048;
            w.Speed = 400;
        }
        return flight;
    }

    TMapTestAppGuard Guard;
    Document Doc{0};
    TMapViewModel View;
    TMapPaintState State;
    TMapArt Art;
};

} // namespace

namespace {

bool IsLabelYellow(QRgb c) {
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80;
}

int CountYellow(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && IsLabelYellow(image.pixel(x, y))) ++n;
    return n;
}

} // namespace

TEST_F(MapPaint, AirfieldShowsItsOwnersSideColourAtItsPlace) {
    const TPlaceRec& wadiHalfa = Airfields[7];
    const TMapPoint at = PlacePoint(wadiHalfa);
    const int owner = NationAt(at.X, at.Y);
    ASSERT_GE(owner, 0);
    State.View.Airfields = true;
    View.Layout();
    const QPointF screen(View.MapToScreenX(at.X), View.MapToScreenY(at.Y));

    struct Case {
        int side;
        Tint shown, absent;
    };
    for (Case c : {Case{1, Tint::Green, Tint::Red}, Case{0, Tint::Red, Tint::Green}}) {
        Doc.World.Current->Nations[owner].Side = c.side;
        const QImage image = Render();
        EXPECT_GT(CountTint(image, screen, 6, c.shown), 5) << "side " << c.side;
        EXPECT_EQ(CountTint(image, screen, 6, c.absent), 0) << "side " << c.side;
    }
    // Nothing of the symbol outside its box.
    Doc.World.Current->Nations[owner].Side = 1;
    const QImage image = Render();
    EXPECT_EQ(CountTint(image, screen + QPointF(40, 0), 6, Tint::Green), 0);
}

TEST_F(MapPaint, RouteOfASelectedFlightIsDrawnInItsSideColour) {
    struct Case {
        bool selected, waypoints;
        int side;
        Tint expected;
    };
    const Case cases[] = {
        {true, false, 0, Tint::Red},
        {true, false, 1, Tint::Green},
        {false, true, 1, Tint::Green}, // the Waypoints flag shows unselected routes
        {false, false, 1, Tint::None}, // otherwise only the symbol
    };
    for (const Case& c : cases) {
        Doc.Clear(0);
        TFlightRec& flight = AddFlight(0, {{100, 100}, {300, 100}});
        flight.Selected = c.selected;
        Doc.World.Current->Nations[0].Side = c.side;
        State.View = NoLayers();
        State.View.Planes = true;
        State.View.Waypoints = c.waypoints;
        const QImage image = Render();
        // A quarter along the leg: away from the symbol, the midpoint marker and the ends.
        const QPointF quarter(View.MapToScreenX(150 * 2048), View.MapToScreenY(100 * 2048));
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << " side " << c.side);
        if (c.expected == Tint::None)
            EXPECT_EQ(CountLit(image, QRect(quarter.toPoint() - QPoint(2, 2), QSize(5, 5))), 0);
        else
            EXPECT_GT(CountTint(image, quarter, 1, c.expected), 0);
    }
}

TEST_F(MapPaint, NeutralFlightAppearsOnlyWithTheNeutralsFlag) {
    AddFlight(0, {{200, 200}, {250, 200}});
    ASSERT_EQ(Doc.World.Current->Nations[0].Side, 2); // a reset world is all neutral
    State.View.Planes = true;
    View.Layout();
    const QPointF at(View.MapToScreenX(200 * 2048), View.MapToScreenY(200 * 2048));
    const QRect box(at.toPoint() - QPoint(10, 10), QSize(21, 21));
    EXPECT_EQ(CountLit(Render(), box), 0);
    State.View.Neutrals = true;
    const QImage shown = Render();
    EXPECT_GT(CountLit(shown, box), 0);
    EXPECT_GT(CountTint(shown, at, 10, Tint::Blue), 0);
}

TEST_F(MapPaint, StaticObjectsAppearFromZoom32) {
    const TPlaceRec& wadiHalfa = Airfields[7];
    const TMapPoint at = PlacePoint(wadiHalfa);
    Doc.World.Current->Nations[NationAt(at.X, at.Y)].Side = 1;
    State.View.Airfields = true;
    View.SetViewport(0, 0, 400, 400);
    // Static objects are marked with the second altitude marker; count its centre colour.
    const QImage marker = Objects().AltMarker.Image(1);
    ASSERT_FALSE(marker.isNull());
    const QRgb colour = marker.pixel(marker.width() / 2, marker.height() / 2) | 0xFF000000;
    auto markerPixels = [&](double zoom) {
        View.Place(at.X / 2048.0, at.Y / 2048.0, zoom);
        const QImage image = Render();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
        return n;
    };
    EXPECT_EQ(markerPixels(31.9), 0);
    EXPECT_GT(markerPixels(32), 0);
}

TEST_F(MapPaint, GroupLabelUsesTheSingularForOneUnit) {
    EXPECT_EQ(UnitCountLabel(1), QStringLiteral("1 Unit"));
    EXPECT_EQ(UnitCountLabel(3), QStringLiteral("3 Units"));
    EXPECT_EQ(UnitCountLabel(0), QStringLiteral("0 Units"));
}

TEST_F(MapPaint, DamagedDocumentPaintsWithoutFaults) {
    // Values no dialog produces (a hand-edited or truncated file could): out-of-range table
    // positions, counts past the arrays, a nation outside the table.
    TFlightRec& flight = AddFlight(99, {{10, 10}, {20, 20}});
    flight.Plane = 5000;
    flight.FlightRole = -3;
    flight.WaypointCount = 1000;
    flight.AircraftCount = -1;
    flight.Selected = true;
    const int g = Doc.GMission.NewGroundMission();
    TGMissionRec& ground = *Doc.GMission.Table.Row(g);
    ground.Nation = -7;
    ground.GroupCount = 40;
    ground.Groups[0].WaypointCount = 500;
    ground.Groups[0].UnitCount = 99;
    ground.Groups[0].Units[0].UnitType = 12345;
    ground.Groups[0].Role = 77;
    ground.Groups[0].Selected = true;
    Doc.World.Current->PlayerCount = 1000;
    Doc.World.Current->PlayerNation = 400;
    Doc.World.Defined = true;
    State.View = TView{};
    State.View.Mobiles = State.View.Neutrals = State.View.Waypoints = true;
    for (double zoom : {1.0, 8.0, 40.0}) {
        View.Place(15, 15, zoom);
        const QImage image = Render();
        EXPECT_FALSE(image.isNull());
    }
}

// In the altitude view the numbered disc stays on the waypoint and the small diamond marks the
// raised point, and picking finds the waypoint and its altitude handle exactly there.
TEST_F(MapPaint, AltitudeHandleIsDrawnWherePickingFindsIt) {
    Doc.World.Current->Nations[0].Side = 1;
    TFlightRec& flight = AddFlight(0, {{240, 200}, {250, 200}});
    flight.Selected = true;
    flight.Waypoints[1].Altitude = 12800; // two map pixels up and left
    State.View.Planes = State.View.Altitudes = true;
    View.Place(250, 200, 8);
    View.Layout();
    const QImage image = Render();
    const QPointF ground(View.MapToScreenX(250 * 2048), View.MapToScreenY(200 * 2048));
    const QPointF raised = ground - QPointF(16, 16);
    auto bright = [&](QPointF centre) {
        int n = 0;
        for (int y = int(centre.y()) - 6; y <= int(centre.y()) + 6; ++y)
            for (int x = int(centre.x()) - 6; x <= int(centre.x()) + 6; ++x)
                if (qGray(image.pixel(x, y)) > 200) ++n;
        return n;
    };
    // The disc's number is outlined in the altitude view: its dark rim covers part of the disc.
    const QRect around(ground.toPoint() - QPoint(6, 6), QSize(13, 13));
    EXPECT_GT(bright(ground), 20) << "the numbered disc";
    EXPECT_GT(CountYellow(image, around), 4) << "its number";
    EXPECT_EQ(CountYellow(image, around.translated(-16, -16)), 0) << "no number on the diamond";
    EXPECT_GT(bright(raised), 4) << "the diamond";
    EXPECT_LT(bright(raised), 30) << "not the disc";

    TPickLayers layers;
    layers.Altitudes = true;
    const auto handle = CollectHits(Doc, layers, 248 * 2048, 198 * 2048, 8, MaskHover, 0);
    ASSERT_EQ(handle.size(), 1u);
    EXPECT_EQ(handle[0].Kind, PickFlightAltitude);
    const auto waypoint = CollectHits(Doc, layers, 250 * 2048, 200 * 2048, 8, MaskHover, 0);
    ASSERT_EQ(waypoint.size(), 1u);
    EXPECT_EQ(waypoint[0].Kind, PickFlightWaypoint);
}

TEST_F(MapPaint, InfoBlockAnnouncesTheAltitudeViewWhileItIsOn) {
    Doc.World.Defined = true;
    State.InfoLines = true;
    // The fourth line of the block, under "View   : 0".
    const QRect fourthLine(5, 36, 120, 10);
    EXPECT_EQ(CountYellow(Render(), fourthLine), 0);
    State.View.Altitudes = true;
    EXPECT_GT(CountYellow(Render(), fourthLine), 20);
}

// In the altitude view the numbered disc sits where the black stem starts: its number is
// drawn yellow on a dark rim, as the labels are, so that the stem does not swallow it.
TEST_F(MapPaint, WaypointNumbersInTheAltitudeViewAreOutlined) {
    Doc.World.Current->Nations[0].Side = 1;
    TFlightRec& flight = AddFlight(0, {{240, 200}, {250, 200}});
    flight.Selected = true;
    flight.Waypoints[1].Altitude = 12800;
    State.View.Planes = true;
    View.Place(250, 200, 8);
    View.Layout();
    const QPoint ground(qRound(View.MapToScreenX(250 * 2048)),
                        qRound(View.MapToScreenY(200 * 2048)));
    const QRect disc(ground - QPoint(6, 6), QSize(13, 13));
    EXPECT_EQ(CountYellow(Render(), disc), 0) << "black on the disc in the plain view";
    State.View.Altitudes = true;
    EXPECT_GT(CountYellow(Render(), disc), 4);
}

// Two selected flights on one point: the second label goes under the first, where nothing
// was drawn before.
TEST_F(MapPaint, LabelsOfFlightsOnOnePointAreStaggered) {
    Doc.World.Current->Nations[0].Side = 1;
    TFlightRec& first = AddFlight(0, {{200, 200}, {220, 200}});
    State.View.Planes = State.View.Labels = true;
    View.Layout();
    const QPoint symbol(qRound(View.MapToScreenX(200 * 2048)),
                        qRound(View.MapToScreenY(200 * 2048)));
    const QRect below(symbol + QPoint(10, 14), QSize(60, 16));
    first.Selected = true;
    EXPECT_EQ(CountYellow(Render(), below), 0) << "one flight: one label";
    TFlightRec& second = AddFlight(0, {{200, 200}, {200, 220}});
    second.Selected = true;
    EXPECT_GT(CountYellow(Render(), below), 20);
}

// The editor draws a marker at each leg's midpoint of a selected route, to drag a new waypoint
// from; the printed card's map, drawn with the same painter, leaves it off. Along a level leg
// the line looks the same at its midpoint as a quarter along, unless a marker is there.
TEST_F(MapPaint, CardMapLeavesOffTheEditingHandles) {
    Doc.World.Current->Nations[0].Side = 1;
    TFlightRec& flight = AddFlight(0, {{100, 100}, {200, 100}});
    State.View.Planes = true;
    auto around = [](const QImage& image, const TMapViewModel& view, double x) {
        const QPoint at(qRound(view.MapToScreenX(x * 2048)), qRound(view.MapToScreenY(100 * 2048)));
        return image.copy(QRect(at - QPoint(5, 5), QSize(11, 11)));
    };

    flight.Selected = true;
    View.Layout();
    const QImage editor = Render();
    EXPECT_FALSE(around(editor, View, 150) == around(editor, View, 125)) << "the editor's handle";

    flight.Selected = false; // the card selects its flight itself
    // Nor does the card raise the route by its altitudes, away from the numbered waypoints,
    // as the editor's altitude view (on by default) does.
    for (TFlightWaypoint& w : flight.Waypoints) w.Altitude = 12800;
    const TMissionCard card = PlanFlightCard(Doc, 0, 0);
    ASSERT_TRUE(card.Ok) << card.Message;
    const QImage printed = CardMapImage(Doc, card, Art);
    const TMapViewModel view = CardMapView(card);
    EXPECT_GT(CountTint(printed,
                        QPointF(view.MapToScreenX(125 * 2048), view.MapToScreenY(100 * 2048)), 1,
                        Tint::Green),
              0)
        << "the route, on the ground through its waypoints";
    EXPECT_TRUE(around(printed, view, 150) == around(printed, view, 125)) << "a midpoint handle";
}
