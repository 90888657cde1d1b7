#include <gtest/gtest.h>

#include <vector>

#include "document/geometry.h"
#include "files/legfigures.h"
#include "missionbuilder.h"

namespace {
constexpr int32_t Px = UnitsPerPixel;
} // namespace

// A leg's length is measured on the game's own scale (3 miles a map pixel), the scale its
// flying times come from, wherever on the map it lies; nautical miles are that length in
// another unit, and the course is from map north (document y grows southward).
TEST(LegFigures, MeasureLegOnTheGamesScaleFromMapNorth) {
    struct Case {
        double Dx, Dy; // map pixels, y south
        double Miles;
        int Course;
    };
    const std::vector<Case> cases = {
        {100, 0, 300, 90},        {-100, 0, 300, 270},      {0, -100, 300, 0},
        {0, 100, 300, 180},       {100, -100, 424.264, 45}, {-100, 100, 424.264, 225},
        {-1, -100, 300.015, 359}, {-0.5, -100, 300.004, 0}, // 359.7 rounds to north
        {0.5, -100, 300.004, 0},  {30, 40, 150, 143},
    };
    // The same legs in the north and in the south of the map, where a degree of longitude
    // is of different length on the globe: the figures do not change.
    for (const TMapPos start : {TMapPos{150.0 * Px, 40.0 * Px}, TMapPos{200.0 * Px, 300.0 * Px}}) {
        for (const Case& c : cases) {
            const TMapPos end{start.X + c.Dx * Px, start.Y + c.Dy * Px};
            const TLegFigures leg = MeasureLeg(start, end, 400);
            SCOPED_TRACE(testing::Message() << c.Dx << ", " << c.Dy << " from " << start.Y / Px);
            EXPECT_NEAR(leg.Miles, c.Miles, 0.001);
            EXPECT_DOUBLE_EQ(leg.Nm * 1.150779, leg.Miles); // one length in two units
            EXPECT_EQ(leg.Course, c.Course);
            EXPECT_NEAR(leg.Seconds, leg.Miles / 400 * 3600, 0.5); // the time follows the miles
        }
    }

    // 100 pixels east at 400 mph: 300 miles, 260.7 nm, in 2700 seconds, as the save times it.
    const TLegFigures east = MeasureLeg({100.0 * Px, 200.0 * Px}, {200.0 * Px, 200.0 * Px}, 400);
    EXPECT_DOUBLE_EQ(east.Miles, 300);
    EXPECT_FLOAT_EQ(east.Seconds, 2700);
    EXPECT_EQ(FormatLegLength(east), "260.7 nm / 300 mi");
    // No speed counts as 400 mph; a leg of no length has course 000 and takes no time.
    EXPECT_FLOAT_EQ(MeasureLeg({100.0 * Px, 200.0 * Px}, {200.0 * Px, 200.0 * Px}, 0).Seconds,
                    2700);
    const TMapPos djibouti = MapOfLatLon({11.588, 43.145});
    const TLegFigures none = MeasureLeg(djibouti, djibouti, 400);
    EXPECT_EQ(none.Nm, 0);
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
    EXPECT_EQ(table.Rows[0].Leg.Course, 90);
    EXPECT_EQ(table.Rows[1].Leg.Course, 0); // straight up the map
    EXPECT_DOUBLE_EQ(table.TotalMiles, 600);
    EXPECT_DOUBLE_EQ(table.TotalNm * 1.150779, 600);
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
