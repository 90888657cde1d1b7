#include <gtest/gtest.h>

#include <cmath>

#include "map/mapviewmodel.h"

namespace {
TMapViewModel ViewOf(int width, int height, double x, double y, double zoom) {
    TMapViewModel v;
    v.SetViewport(0, 0, width, height);
    v.Place(x, y, zoom);
    return v;
}

int Ticks(TMapViewModel& v, int limit = 100) {
    int n = 0;
    while (v.Tick() && n < limit) ++n;
    return n;
}
} // namespace

TEST(MapViewModel, LayoutClampsMapLeftAndTopToTheMap) {
    struct Case {
        int width, height;
        double x, y, zoom;
        int left, top;  // map left and top after the clamps
        int srcW, srcH; // source rectangle size (with the extra far pixel)
    };
    const Case cases[] = {
        // The whole map fills 800 x 800 at zoom 2 from the centre (100, 100).
        {800, 800, 100, 100, 2, 0, 0, 400, 400},
        // Near the right and bottom edges the view is pulled back to end at 400.
        {800, 800, 390, 390, 2, 0, 0, 400, 400},
        {600, 400, 390, 395, 4, 250, 300, 150, 100},
        // Inside the map: left/top follow the centre, the far edge gets one more pixel.
        {600, 400, 200, 150, 4, 125, 100, 151, 101},
        // A zoom whose visible width is fractional: left pulled back by truncation.
        {1000, 1000, 399, 399, 3, 66, 66, 334, 334},
    };
    for (const Case& c : cases) {
        TMapViewModel v = ViewOf(c.width, c.height, c.x, c.y, c.zoom);
        const TMapSource s = v.Layout();
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " @" << c.x << "," << c.y << " z" << c.zoom);
        EXPECT_EQ(v.MapLeft, c.left);
        EXPECT_EQ(v.MapTop, c.top);
        EXPECT_EQ(s.Left, c.left);
        EXPECT_EQ(s.Width, c.srcW);
        EXPECT_EQ(s.Height, c.srcH);
        EXPECT_LE(s.Left + s.Width, 400);
        EXPECT_LE(s.Top + s.Height, 400);
    }
}

TEST(MapViewModel, MapToScreenFollowsMapLeftAndZoom) {
    TMapViewModel v;
    v.SetViewport(212, 40, 800, 600);
    v.Place(200, 200, 4);
    v.Layout();
    EXPECT_EQ(v.MapLeft, 100);
    EXPECT_EQ(v.MapTop, 125);
    // Map pixel (100, 125) is the viewport's top-left corner.
    EXPECT_DOUBLE_EQ(v.MapToScreenX(100 * 2048), 212);
    EXPECT_DOUBLE_EQ(v.MapToScreenY(125 * 2048), 40);
    EXPECT_DOUBLE_EQ(v.MapToScreenX(200 * 2048 + 1024), 212 + 402);
    EXPECT_DOUBLE_EQ(v.ScreenToMapX(v.MapToScreenX(12345)), 12345);
}

TEST(MapViewModel, SetViewClampsZoomAndCentre) {
    struct Case {
        int width, height;
        double zoom, expected;
    };
    const Case cases[] = {
        {800, 800, 300, 256},  // upper limit
        {600, 500, 0.5, 1.25}, // minimum: the whole map fits the smaller side
        {300, 200, 0.5, 1},    // the minimum is never below 1
        {800, 800, 8, 8},
    };
    for (const Case& c : cases) {
        TMapViewModel v = ViewOf(c.width, c.height, 200, 200, 2);
        v.SetView(false, 200, 200, c.zoom);
        EXPECT_DOUBLE_EQ(v.TargetZoom, c.expected) << c.zoom;
    }
    // The centre never starts left of or above the map at the target zoom.
    TMapViewModel v = ViewOf(800, 600, 200, 200, 2);
    v.SetView(false, 10, 20, 4);
    EXPECT_DOUBLE_EQ(v.TargetX, 100);
    EXPECT_DOUBLE_EQ(v.TargetY, 75);
}

TEST(MapViewModel, AnimationTakesFiveTicksAndLands) {
    TMapViewModel v = ViewOf(800, 800, 200, 200, 2);
    v.Dirty = false;
    v.SetView(false, 300, 100, 12);
    EXPECT_TRUE(v.Dirty);
    EXPECT_DOUBLE_EQ(v.ZoomStep, 2);
    EXPECT_DOUBLE_EQ(v.PanStepX, 20);
    const int ticks = Ticks(v);
    EXPECT_GE(ticks, 5);
    EXPECT_LE(ticks, 6);
    EXPECT_DOUBLE_EQ(v.Zoom, 12);
    EXPECT_DOUBLE_EQ(v.CenterX, 300);
    EXPECT_DOUBLE_EQ(v.CenterY, 100);
    EXPECT_FALSE(v.Animating());

    // Immediate: the pan takes one tick, the zoom still animates.
    v.SetView(true, 150, 250, 12);
    v.Tick();
    EXPECT_DOUBLE_EQ(v.CenterX, 150);
    EXPECT_DOUBLE_EQ(v.CenterY, 250);

    // The same whole-pixel target changes nothing and does not mark the view.
    v.Dirty = false;
    v.SetView(false, 150.7, 250.2, 12);
    EXPECT_FALSE(v.Dirty);
    EXPECT_FALSE(v.Tick());
}

TEST(MapViewModel, PanIntoTheFarEdgeSnapsTheCentreToItsTarget) {
    TMapViewModel v = ViewOf(800, 800, 300, 300, 16);
    v.SetView(false, 395, 395, 16);
    for (int i = 0; i < 3; ++i) v.Tick();
    v.Layout();
    EXPECT_LT(v.CenterX, 395); // still travelling: 357
    v.Tick();
    v.Layout();
    // At 376 the right edge would pass 400: pulled back, and the centre lands on its target.
    EXPECT_EQ(v.MapLeft, 350);
    EXPECT_DOUBLE_EQ(v.CenterX, 395);
    EXPECT_FALSE(v.Animating());

    // Zooming out there ends with the whole map in view.
    v.SetView(false, 395, 395, 2);
    Ticks(v);
    v.Layout();
    EXPECT_EQ(v.MapLeft, 0);
    EXPECT_EQ(v.MapTop, 0);
}
