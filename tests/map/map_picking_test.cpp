#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../files/missionbuilder.h"
#include "../gui/map_testapp.h"
#include "document/vocabulary.h"
#include "document/worldobjects.h"
#include "map/picking.h"
#include "map/search.h"
#include "map/selectfrom.h"
#include "widgets/mess.h"

namespace {

constexpr int32_t Px = 2048;

int Row(const TKeywordRow* table, const char* key) {
    return PositionOfKey(table, key);
}

// Two Egyptian flights whose first waypoints lie 2 pixels apart at (100, 100), the second one
// selected, and a Sudanese ground group of three at (150, 150). Sides: Egypt 0, Sudan 1.
struct PickingDoc {
    Document Doc{0};
    PickingDoc() {
        Doc.World.Defined = true;
        TWorldRec& w = *Doc.World.Current;
        for (TNationSide& n : w.Nations) n.Side = 2;
        w.Nations[Row(NATION, "EGYPT")].Side = 0;
        w.Nations[Row(NATION, "SUDAN")].Side = 1;
        TPMissionRec& m = build::PlaneMission(Doc, 1, Row(NATION, "EGYPT"), 0, "M");
        for (int i = 0; i < 2; ++i) {
            TFlightRec& f = build::Flight(m, 10 + i, 0, Row(PLANE, "F16"),
                                          Row(FLIGHT, "AIR_INTERCEPT"), i ? "B" : "A");
            build::Waypoint(f, PwTakeoff, (100 + 2 * i) * Px, 100 * Px, 15000, 400);
            build::Waypoint(f, PwPass, (140 + 2 * i) * Px, 100 * Px, 25000, 400);
            build::Aircraft(f, 100 + 10 * i);
            build::Aircraft(f, 101 + 10 * i);
            f.Selected = i == 1;
        }
        TGMissionRec& g = build::GroundMission(Doc, 1, 0, Row(NATION, "SUDAN"), 0, "G");
        TGroupRec& group =
            build::Group(g, 4000, "Tanks", Row(FORMATION, "WEDGE"), Row(GROLE, "DRIVING"));
        build::GroupWaypoint(group, 150 * Px, 150 * Px, 0, NotSet);
        build::GroupWaypoint(group, 170 * Px, 150 * Px, 0, NotSet);
        for (int u = 0; u < 3; ++u) build::Unit(group, 4000 + u, 1 + u);
    }
    TFlightRec& Flight(int f) { return Doc.PMission.Table.Row(0)->Flights[f]; }
    TGroupRec& Group() { return Doc.GMission.Table.Row(0)->Groups[0]; }
};

TPickLayers NoPlaces() {
    TPickLayers layers;
    layers.Airfields = layers.Statics = false;
    return layers;
}

} // namespace

TEST(Picking, DescribesFlightsAndGroups) {
    PickingDoc d;
    const TWorldRec& world = *d.Doc.World.Current;
    const TPMissionRec& m = *d.Doc.PMission.Table.Row(0);
    EXPECT_EQ(FlightText(world, m, m.Flights[0], 15000), "2 F16, Egypt, Intercept Air @15000 Feet");
    d.Doc.World.Current->PlayerCount = 1;
    d.Doc.World.Current->PlayerAircraft[0] = 101;
    EXPECT_EQ(FlightText(world, m, m.Flights[0], 0),
              "2 F16, Egypt, Intercept Air @0 Feet [ Player ]");
    EXPECT_EQ(GroupText(*d.Doc.GMission.Table.Row(0), d.Group()), "3 Units, Sudan, Wedge Driving");
    d.Group().UnitCount = 1;
    EXPECT_EQ(GroupText(*d.Doc.GMission.Table.Row(0), d.Group()), "1 Unit, Sudan, Wedge Driving");
}

// What lies under the mouse, by where the mouse is: symbol, later waypoint, leg midpoint,
// altitude handle, ground group, empty map, and what the mask and layers leave out.
TEST(Picking, CollectsHitsByKindMaskAndLayers) {
    PickingDoc d;
    struct Case {
        const char* What;
        double X, Y; // map pixels
        int Mask;
        bool Altitudes;
        std::vector<int32_t> Kinds;
        int Index; // of the last hit
    };
    const double raise = 25000.0 / AltitudeScale; // waypoint 2 of flight B, raised
    const std::vector<Case> cases = {
        {"both symbols", 101, 100, MaskHover, false, {PickFlightSymbol, PickFlightSymbol}, 0},
        {"second waypoint of the selected flight",
         142,
         100.5,
         MaskHover,
         false,
         {PickFlightWaypoint, PickFlightWaypoint},
         1},
        {"leg midpoint of the selected flight only",
         122,
         100,
         MaskHover,
         false,
         {PickFlightLeg},
         1},
        {"altitude handle, altitude view",
         142 - raise,
         100 - raise,
         MaskHover,
         true,
         {PickFlightAltitude},
         1},
        {"ground group symbol", 150, 151, MaskHover, false, {PickGroundSymbol}, 0},
        {"ground waypoint of an unselected group",
         170,
         150,
         MaskHover,
         false,
         {PickGroundWaypoint},
         1},
        {"empty map", 300, 300, MaskHover, false, {}, 0},
        {"mask without groups", 150, 150, MaskSameSide | MaskOtherSide | MaskFlights, false, {}, 0},
        {"mask 0", 101, 100, 0, false, {}, 0},
        {"same side as Sudan leaves Egypt out",
         101,
         100,
         MaskSameSide | MaskFlights | MaskGroups,
         false,
         {},
         0},
    };
    for (const Case& c : cases) {
        TPickLayers layers = NoPlaces();
        layers.Altitudes = c.Altitudes;
        const auto hits =
            CollectHits(d.Doc, layers, c.X * Px, c.Y * Px, 2, c.Mask, Row(NATION, "SUDAN"));
        std::vector<int32_t> kinds;
        for (const TPickRec& h : hits) kinds.push_back(h.Kind);
        EXPECT_EQ(kinds, c.Kinds) << c.What;
        if (!hits.empty()) {
            EXPECT_EQ(hits.back().Index, c.Index) << c.What;
        }
    }
    // The leg midpoint describes the mean altitude of its waypoints.
    const auto leg = CollectHits(d.Doc, NoPlaces(), 122 * Px, 100 * Px, 2, MaskHover, 0);
    ASSERT_EQ(leg.size(), 1u);
    EXPECT_STREQ(leg[0].Text, "2 F16, Egypt, Intercept Air @20000 Feet");
    // Every layer hidden finds nothing.
    TPickLayers none{false, false, false, false, false, false, false};
    EXPECT_TRUE(CollectHits(d.Doc, none, 101 * Px, 100 * Px, 2, MaskHover, 0).empty());
    // A neutral flight is not drawn, so it is not picked until Neutrals is on.
    d.Doc.PMission.Table.Row(0)->Nation = Row(NATION, "USA");
    TPickLayers hidden = NoPlaces();
    hidden.Neutrals = false;
    EXPECT_TRUE(CollectHits(d.Doc, hidden, 101 * Px, 100 * Px, 2, MaskHover, 0).empty());
}

TEST(Picking, PlacesAreDescribedByPosition) {
    const TPickRec field = DescribePlaceAt(Airfields[1].X, Airfields[1].Y);
    EXPECT_EQ(field.Kind, PickAirfield);
    EXPECT_EQ(field.Mission, 1);
    EXPECT_EQ(field.Slot, Airfields[1].Layout);
    EXPECT_STREQ(field.Text, "Obock airfield");
    const TPickRec site = DescribePlaceAt(Sites[0].X, Sites[0].Y);
    EXPECT_EQ(site.Kind, PickSite);
    EXPECT_EQ(std::string(site.Text), "Djibouti" + std::string(SiteCategoryText(1)));
    EXPECT_EQ(DescribePlaceAt(1, 1).Mission, -1);
}

TEST(Picking, FindsByIdAndFillsTargetUnits) {
    PickingDoc d;
    struct Case {
        int32_t Id, Mobile;
        int32_t Kind;
        int Mission, Slot;
        std::vector<std::string> Items;
        int Selected;
        bool Enabled;
    };
    const std::vector<Case> cases = {
        {11, 111, PickFlightSymbol, 0, 1, {"LEAD", "TWO"}, 1, true},
        {10, 5, PickFlightSymbol, 0, 0, {"LEAD", "TWO"}, -1, true},
        {4000,
         4002,
         PickGroundSymbol,
         0,
         0,
         {KeyOf(GROUNDUNIT, 1), KeyOf(GROUNDUNIT, 2), KeyOf(GROUNDUNIT, 3)},
         2,
         true},
        {4001, 4000, PickNone, -1, 0, {}, -1, false},
        {12, 0, PickNone, -1, 0, {}, -1, false},
        {-1, 0, PickNone, -1, 0, {}, -1, false},
    };
    for (const Case& c : cases) {
        const TPickRec found = FindById(d.Doc, c.Id);
        EXPECT_EQ(found.Kind, c.Kind) << c.Id;
        EXPECT_EQ(found.Mission, c.Mission) << c.Id;
        if (c.Kind != PickNone) {
            EXPECT_EQ(found.Slot, c.Slot) << c.Id;
        }
        const TTargetUnitsFill fill = FillTargetUnits(d.Doc, c.Id, c.Mobile);
        EXPECT_EQ(fill.Items, c.Items) << c.Id;
        EXPECT_EQ(fill.Selected, c.Selected) << c.Id;
        EXPECT_EQ(fill.Enabled, c.Enabled) << c.Id;
    }
}

TEST(Picking, TargetMaskFollowsTheRole) {
    PickingDoc d;
    const std::vector<std::pair<const char*, int>> cases = {
        {"ESCORT", 0},
        {"AIR_INTERCEPT", MaskOtherSide | MaskFlights},
        {"GROUND_KILL", MaskOtherSide | MaskGroups | MaskAirfields | MaskSites},
    };
    for (const auto& [role, mask] : cases) {
        d.Flight(0).FlightRole = Row(FLIGHT, role);
        EXPECT_EQ(TargetMask(d.Doc, 0, 0), mask) << role;
    }
    EXPECT_EQ(TargetMask(d.Doc, 0, 3), 0); // an empty slot
    EXPECT_EQ(TargetMask(d.Doc, 5, 0), 0);
}

TEST(Picking, SelectionByHitAndByBox) {
    PickingDoc d;
    TPickRec hit;
    hit.Kind = PickGroundWaypoint;
    hit.Mission = 0;
    hit.Slot = 0;
    SelectHit(d.Doc, hit, false);
    EXPECT_TRUE(d.Group().Selected);
    EXPECT_FALSE(d.Flight(1).Selected);
    hit.Kind = PickFlightSymbol;
    SelectHit(d.Doc, hit, true); // Ctrl adds
    EXPECT_TRUE(d.Flight(0).Selected);
    EXPECT_TRUE(d.Group().Selected);
    SelectHit(d.Doc, hit, true); // and toggles
    EXPECT_FALSE(d.Flight(0).Selected);

    // Corners in either order select the same: flight B's first waypoint (102, 100) and the
    // group's (150, 150) inside, flight A's (100, 100) outside.
    for (bool reversed : {false, true}) {
        double x1 = 101 * Px, y1 = 99 * Px, x2 = 150 * Px, y2 = 150 * Px;
        if (reversed) std::swap(x1, x2), std::swap(y1, y2);
        SelectInBox(d.Doc, x1, y1, x2, y2);
        EXPECT_FALSE(d.Flight(0).Selected);
        EXPECT_TRUE(d.Flight(1).Selected);
        EXPECT_TRUE(d.Group().Selected) << "ends are included";
    }
}

TEST(Picking, AssignsTargetsInTurn) {
    PickingDoc d;
    TFlightRec& attacker = d.Flight(0);
    build::Aircraft(attacker, 102); // three aircraft
    TPickRec flightHit;
    flightHit.Kind = PickFlightWaypoint;
    flightHit.Mission = 0;
    flightHit.Slot = 1;
    AssignTarget(d.Doc, 0, 0, 1, flightHit);
    EXPECT_EQ(attacker.TargetGroup, 11);
    const int32_t flightTargets[] = {110, 111, 110};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(attacker.Aircraft[i].Target.Kind, Row(ATTACK, "ATTACK_MOBILE"));
        EXPECT_EQ(attacker.Aircraft[i].Target.Mobile, flightTargets[i]);
    }

    TPickRec groupHit = flightHit;
    groupHit.Kind = PickGroundSymbol;
    groupHit.Slot = 0;
    d.Group().UnitCount = 2;
    AssignTarget(d.Doc, 0, 0, 1, groupHit);
    EXPECT_EQ(attacker.TargetGroup, 4000);
    const int32_t unitTargets[] = {4000, 4001, 4000};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(attacker.Aircraft[i].Target.Mobile, unitTargets[i]);

    // A site of layout 0 (two static objects): objects 1, 2, 1, 2 in the four slots, and the
    // waypoint onto the site.
    const TPickRec site = DescribePlaceAt(Sites[0].X, Sites[0].Y);
    ASSERT_EQ(site.Slot, 0);
    AssignTarget(d.Doc, 0, 0, 1, site);
    EXPECT_EQ(attacker.TargetGroup, -1);
    const int first = FirstStaticOf(0);
    for (int i = 0; i < MaxAircraft; ++i) {
        const TTargetRec& t = attacker.Aircraft[i].Target;
        const TStaticRec& object = Statics[first + i % 2];
        EXPECT_EQ(t.Kind, Row(ATTACK, "ATTACK_STATIC"));
        EXPECT_EQ((std::vector<int32_t>{t.Static[0], t.Static[1], t.Static[2], t.Static[3]}),
                  (std::vector<int32_t>{Sites[0].X, Sites[0].Y, object.Dx, object.Dy}));
    }
    EXPECT_EQ(attacker.Waypoints[1].X, Sites[0].X * Px);
    EXPECT_EQ(attacker.Waypoints[1].Y, (400 - Sites[0].Y) * Px);
}

TEST(Picking, AirfieldActionsAfterADrop) {
    PickingDoc d;
    TFlightRec& f = d.Flight(0);
    // Onto an airfield: landing for a later waypoint.
    const TPickRec obock = DescribePlaceAt(Airfields[1].X, Airfields[1].Y);
    EXPECT_EQ(AirfieldQuestion(obock, 1), "Assign Obock airfield for landing");
    EXPECT_EQ(AirfieldQuestion(obock, 0), "Assign Obock airfield for takeoff");
    AssignAirfield(d.Doc, 0, 0, 1, obock);
    EXPECT_EQ(f.Waypoints[1].Action, PwLand);
    EXPECT_EQ(f.Waypoints[1].Altitude, 0);
    EXPECT_EQ(f.Waypoints[1].Place, 1);
    EXPECT_EQ(f.Waypoints[1].X, Airfields[1].X * Px);

    // Off an airfield: a take-off of a flight whose next waypoint is a landing cannot copy it
    // (nor the missing one before): it becomes a plain cruise point where it was dropped.
    LeaveAirfield(d.Doc, 0, 0, 0, 50.5 * Px, 60 * Px);
    EXPECT_EQ(f.Waypoints[0].Action, PwPass);
    EXPECT_EQ(f.Waypoints[0].Altitude, 10000);
    EXPECT_EQ(f.Waypoints[0].X, static_cast<int32_t>(50.5 * Px));
    // The landing then copies the waypoint before it.
    LeaveAirfield(d.Doc, 0, 0, 1, 70 * Px, 80 * Px);
    EXPECT_EQ(f.Waypoints[1].Action, PwPass);
    EXPECT_EQ(f.Waypoints[1].Altitude, 10000);
    EXPECT_EQ(f.Waypoints[1].Y, 80 * Px);
    // A single take-off waypoint.
    f.WaypointCount = 1;
    f.Waypoints[0].Action = PwTakeoff;
    LeaveAirfield(d.Doc, 0, 0, 0, 1 * Px, 1 * Px);
    EXPECT_EQ(f.Waypoints[0].Action, PwPass);
}

// The pick state through TSearch: hover prefers the selected one of two overlapping flights;
// a click asks which is meant and gives nothing on cancel; a drop offers the target and, with
// every question declined, turns a take-off into a copy of the second waypoint.
TEST(Search, HoverClickAndDropThroughTheAnswerers) {
    EnsureMapTestApp();
    PickingDoc d;
    TSearch search(d.Doc);
    search.Layers = NoPlaces();
    search.MouseX = 101 * Px;
    search.MouseY = 100 * Px;
    ASSERT_TRUE(search.Pick(0, 0, MaskHover, 0, TSearch::Hover));
    EXPECT_EQ(search.Current.Slot, 1);
    EXPECT_EQ(search.PickList.Count(), 2);

    std::vector<QStringList> asked;
    int answer = 0;
    TSelectFrom::SetAnswerer([&](const QStringList& entries, const QString&) {
        asked.push_back(entries);
        return answer;
    });
    ASSERT_TRUE(search.Pick(0, 0, MaskClick, 0, TSearch::Ask));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].size(), 2);
    EXPECT_EQ(search.Current.Slot, 0);
    answer = 1;
    ASSERT_TRUE(search.Pick(0, 0, MaskClick, 0, TSearch::Ask));
    EXPECT_EQ(search.Current.Slot, 1);
    answer = -1;
    EXPECT_FALSE(search.Pick(0, 0, MaskClick, 0, TSearch::Ask));
    EXPECT_TRUE(search.Found);

    // Flight A's take-off dropped at (200, 210) onto flight B's first waypoint: the target is
    // offered and declined, the take-off becomes a copy of the second waypoint.
    TFlightRec& a = d.Flight(0);
    a.Waypoints[0].X = 102 * Px;
    search.MouseX = a.Waypoints[0].X;
    search.MouseY = a.Waypoints[0].Y;
    std::vector<QString> questions;
    TMess::SetAnswerer([&](const QString& text, int) {
        questions.push_back(text);
        return 2;
    });
    answer = 0;
    ASSERT_TRUE(search.Pick(0, 0, TargetMask(d.Doc, 0, 0) | MaskSameSide, 0, TSearch::First));
    const TFlightWaypoint second = a.Waypoints[1];
    search.AssignAfterDrag(0, 0, 0, true, false);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0],
              QStringLiteral("Assign target ") + QString::fromLatin1(GetText(search.Current.Text)));
    EXPECT_TRUE(questions[0].size() > 14) << "names the target";
    EXPECT_EQ(a.TargetGroup, -1);
    EXPECT_EQ(a.Waypoints[0].Action, second.Action);
    EXPECT_EQ(a.Waypoints[0].Altitude, second.Altitude);
    EXPECT_EQ(a.Waypoints[0].X, 102 * Px);
    EXPECT_EQ(a.Waypoints[0].Y, 100 * Px);

    // Confirmed, the offer assigns the flight chosen in the list.
    TMess::SetAnswerer([](const QString&, int) { return 1; });
    answer = 1;
    ASSERT_TRUE(search.Pick(0, 0, MaskClick, 0, TSearch::First));
    search.AssignAfterDrag(0, 0, 1, true, false);
    EXPECT_EQ(a.TargetGroup, 11);
    TMess::SetAnswerer(nullptr);
    TSelectFrom::SetAnswerer(nullptr);
}
