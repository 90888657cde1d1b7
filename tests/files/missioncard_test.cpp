#include <gtest/gtest.h>

#include "document/vocabulary.h"
#include "files/missioncard.h"
#include "missionbuilder.h"

namespace {
constexpr int32_t Px = UnitsPerPixel;
} // namespace

// Each row carries the leg that departs from its waypoint, as the waypoint dialog and
// vorka-cli route show it: speed, length in nm and miles, course from map north; the last
// waypoint departs on no leg. Waypoints on one point share one label on the map.
TEST(MissionCard, LegFiguresOnTheRowTheyDepartFrom) {
    Document doc(0);
    TPMissionRec& m = build::PlaneMission(doc, 1, 0, 0, "M");
    TFlightRec& f = build::Flight(m, 0, 0, 0, 0, "A");
    build::Waypoint(f, PwTakeoff, 100 * Px, 200 * Px, 0, 400);
    build::Waypoint(f, PwPass, 200 * Px, 200 * Px, 5000, 600); // 100 pixels east
    build::Waypoint(f, PwPass, 200 * Px, 150 * Px, 5000, 300); // 50 pixels north
    build::Waypoint(f, PwLand, 100 * Px, 200 * Px, 0, 400);    // back to the take-off point
    const TMissionCard card = PlanFlightCard(doc, 0, 0);
    ASSERT_TRUE(card.Ok) << card.Message;
    ASSERT_EQ(card.Rows.size(), 4u);

    struct Expected {
        const char *Speed, *Nm, *Miles, *Course;
    };
    const Expected rows[] = {
        {"400", "260.7", "300", "090"},
        {"600", "130.3", "150", "000"},
        {"300", "291.5", "335", "243"}, // 111.8 pixels back south-west
        {"", "", "", ""},
    };
    for (size_t r = 0; r < card.Rows.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(card.Rows[r].Number, std::to_string(r + 1));
        EXPECT_EQ(card.Rows[r].Speed, rows[r].Speed);
        EXPECT_EQ(card.Rows[r].Distance, rows[r].Nm);
        EXPECT_EQ(card.Rows[r].Miles, rows[r].Miles);
        EXPECT_EQ(card.Rows[r].Course, rows[r].Course);
    }
    EXPECT_EQ(card.Rows[1].Time, "00:45:00"); // 300 miles at 400 mph from a start at midnight

    ASSERT_EQ(card.Labels.size(), 3u);
    EXPECT_EQ(card.Labels[0].Text, "1, 4");
    EXPECT_EQ(card.Labels[0].At, (TMapPoint{100 * Px, 200 * Px}));
    EXPECT_EQ(card.Labels[1].Text, "2");
    EXPECT_EQ(card.Labels[2].Text, "3");
    EXPECT_EQ(card.Labels[2].At, (TMapPoint{200 * Px, 150 * Px}));
}
