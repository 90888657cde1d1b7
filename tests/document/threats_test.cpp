/*
 * Checks the engage and detect radii, in nautical miles, that UnitThreat gives ground unit types.
 * Also checks how ThreatRings turns a ground mission's groups and the catalogue's AAA sites into
 * rings, with the names, owners and centres reported for them.
 */
#include <gtest/gtest.h>

#include "document/threats.h"
#include "document/vocabulary.h"

namespace {
int Unit(const char* key) {
    return PositionOfKey(GROUNDUNIT, key);
}
} // namespace

// Only shooters get an engage radius. PATRIOT_2 only detects, CHAPPARAL only engages, and T80,
// SS23, OILBIG and AVENGR have neither.
TEST(Threats, RadiiComeFromTheTableAndOnlyShootersHaveThem) {
    const struct {
        const char* Key;
        double Engage, Detect;
    } cases[] = {
        {"SA_6", 13, 40},      {"ZSU_23_4_SHILKA", 1.3, 10.8},
        {"CHAPPARAL", 4.9, 0}, {"PATRIOT_2", 0, 54},
        {"NIMITZ", 10, 216},   {"USALT", 10, 216},
        {"T80", 0, 0},         {"SS23", 0, 0},
        {"OILBIG", 0, 0},      {"AVENGR", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        const TThreatRadii r = UnitThreat(Unit(c.Key));
        EXPECT_DOUBLE_EQ(r.EngageNm, c.Engage);
        EXPECT_DOUBLE_EQ(r.DetectNm, c.Detect);
    }
    // Positions outside GROUNDUNIT give zero radii.
    EXPECT_DOUBLE_EQ(UnitThreat(-1).EngageNm, 0);
    EXPECT_DOUBLE_EQ(UnitThreat(RowCount(GROUNDUNIT) + 5).EngageNm, 0);
    EXPECT_DOUBLE_EQ(AAASiteThreat().EngageNm, 3.2);
    // The game's scale: a map pixel of 3 miles is 2048 units.
    EXPECT_NEAR(UnitsOfNm(3 / MilesPerNauticalMile), 2048, 1e-9);
}

// The group ring takes the largest engage radius (13 from the SA 6, beating 1.3) and the largest
// detect radius (54 from the Patriot, beating 40), and names the unit with the farthest reach.
// Groups whose units engage nothing get no ring, even the lone Patriot, so the rings are group 0
// plus one per AAA site.
TEST(Threats, AGroupRingIsTheLargestOfItsUnitsAndEveryAAASiteHasOne) {
    Document doc(0);
    TGMissionRec& m = *doc.GMission.Table.Row(doc.GMission.NewGroundMission());
    // Nation position 2 is France, which ThreatOwnerText prints after the group's name.
    m.Nation = 2;
    m.GroupCount = 3;
    // A Shilka escorting an SA 6 beside a Patriot radar: the SA 6 reaches farthest, the
    // Patriot radar sees farthest.
    TGroupRec& mixed = m.Groups[0];
    SetText(mixed.Name, "Column Waiting");
    mixed.WaypointCount = 1;
    mixed.Waypoints[0] = {1000, 2000, 0, NotSet};
    mixed.UnitCount = 3;
    mixed.Units[0].UnitType = Unit("ZSU_23_4_SHILKA");
    mixed.Units[1].UnitType = Unit("SA_6");
    mixed.Units[2].UnitType = Unit("PATRIOT_2");
    // Tanks and a radar alone shoot nothing: no ring.
    m.Groups[1].WaypointCount = m.Groups[2].WaypointCount = 1;
    m.Groups[1].UnitCount = m.Groups[2].UnitCount = 1;
    m.Groups[1].Units[0].UnitType = Unit("T80");
    m.Groups[2].Units[0].UnitType = Unit("PATRIOT_2");

    const std::vector<TThreatRing> rings = ThreatRings(doc);
    int sites = 0;
    for (int s = 0; s < SiteCount; ++s) sites += Sites[s].Category == AAASiteCategory;
    ASSERT_EQ(rings.size(), size_t(1 + sites));
    const TThreatRing& ring = rings[0];
    EXPECT_EQ(ring.Slot, 0);
    EXPECT_EQ(ring.UnitType, Unit("SA_6"));
    EXPECT_DOUBLE_EQ(ring.Radii.EngageNm, 13);
    EXPECT_DOUBLE_EQ(ring.Radii.DetectNm, 54);
    EXPECT_EQ(ThreatTypeName(ring), "SA 6");
    EXPECT_EQ(ThreatOwnerText(doc, ring), "group 'Column Waiting' (France)");
    // A group ring is centred on the group's first waypoint.
    const TMapPointF at = ThreatCentre(doc, ring);
    EXPECT_EQ(at.X, 1000);
    EXPECT_EQ(at.Y, 2000);
    const TThreatRing& site = rings[1];
    EXPECT_EQ(site.Kind, TThreatRing::TKind::Site);
    EXPECT_EQ(ThreatTypeName(site), "AAA");
    // A site ring's nation is the territory map's nation at the site's place.
    const TMapPoint place = PlacePoint(Sites[site.Site]);
    EXPECT_EQ(site.Nation, NationAt(place.X, place.Y));
}
