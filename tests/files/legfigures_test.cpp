#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/geometry.h"
#include "files/legfigures.h"
#include "missionbuilder.h"

namespace {
constexpr int32_t Px = UnitsPerPixel;
} // namespace

// Game miles and flying times follow the game's own timing (3 miles a map pixel); the
// nautical miles and the course come from the real globe.
TEST(LegFigures, MeasureLegAgreesWithTheGameAndTheGlobe) {
    const TMapPos djibouti = MapOfLatLon({11.588, 43.145});
    const TMapPos jeddah = MapOfLatLon({21.543, 39.173});
    const TLegFigures leg = MeasureLeg(djibouti, jeddah, 400);
    EXPECT_NEAR(leg.Nm, 637.25, 637.25 * 0.02); // the geodesic distance of the two towns
    EXPECT_NEAR(leg.Course, 339.5, 2);
    const double pixels = std::hypot(jeddah.X - djibouti.X, jeddah.Y - djibouti.Y) / Px;
    EXPECT_DOUBLE_EQ(leg.Miles, pixels * 3);
    EXPECT_NEAR(leg.Seconds, leg.Miles / 400 * 3600, 0.5);

    // 100 pixels east at 400 mph: 300 miles in 2700 seconds, as the save times it.
    const TLegFigures east = MeasureLeg({100.0 * Px, 200.0 * Px}, {200.0 * Px, 200.0 * Px}, 400);
    EXPECT_DOUBLE_EQ(east.Miles, 300);
    EXPECT_FLOAT_EQ(east.Seconds, 2700);
    EXPECT_NEAR(east.Course, 90, 3);
    // No speed counts as 400 mph; a leg of no length has course 000 and takes no time.
    EXPECT_FLOAT_EQ(MeasureLeg({100.0 * Px, 200.0 * Px}, {200.0 * Px, 200.0 * Px}, 0).Seconds,
                    2700);
    const TLegFigures none = MeasureLeg(djibouti, djibouti, 400);
    EXPECT_EQ(none.Course, 0);
    EXPECT_EQ(none.Seconds, 0);
}

TEST(LegFigures, RouteTableSumsItsLegs) {
    Document doc(0);
    TPMissionRec& m = build::PlaneMission(doc, 1, 0, 0, "M");
    TFlightRec& f = build::Flight(m, 0, 0, 0, 0, "A");
    build::Waypoint(f, PwPass, 100 * Px, 200 * Px, 5000, 400);
    build::Waypoint(f, PwPass, 200 * Px, 200 * Px, 5000, 600);
    build::Waypoint(f, PwPass, 200 * Px, 100 * Px, 5000, 300);
    const TRouteTable table = MeasureRoute(f);
    ASSERT_EQ(table.Rows.size(), 3u);
    EXPECT_FALSE(table.Rows[1].Last);
    EXPECT_TRUE(table.Rows[2].Last);
    EXPECT_FLOAT_EQ(table.Rows[0].Leg.Seconds, 2700); // 300 miles at 400 mph
    EXPECT_FLOAT_EQ(table.Rows[1].Leg.Seconds, 1800); // 300 miles at 600 mph
    EXPECT_NEAR(table.Rows[1].Leg.Course, 0, 3);      // due north, up the map
    EXPECT_DOUBLE_EQ(table.TotalMiles, 600);
    EXPECT_FLOAT_EQ(table.TotalSeconds, 4500);
    EXPECT_DOUBLE_EQ(table.TotalNm, table.Rows[0].Leg.Nm + table.Rows[1].Leg.Nm);
    const TLatLon first = LatLonOfMap({100.0 * Px, 200.0 * Px});
    EXPECT_DOUBLE_EQ(table.Rows[0].Position.Lat, first.Lat);
}

TEST(LegFigures, Texts) {
    EXPECT_EQ(FormatCourse(45), "045\xC2\xB0");
    EXPECT_EQ(FormatCourse(0), "000\xC2\xB0");
    EXPECT_EQ(FormatDuration(3930.9), "1:05:30");
    EXPECT_EQ(FormatDuration(59), "0:00:59");
    EXPECT_EQ(FormatDuration(-3), "0:00:00");
    TLegFigures leg;
    leg.Nm = 123.46;
    leg.Miles = 131.4;
    EXPECT_EQ(FormatLegLength(leg), "123.5 nm / 131 mi");
}
