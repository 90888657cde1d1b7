#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "document/missionclock.h"
#include "files/missioncheck.h"
#include "files/routethreats.h"
#include "sampledocs.h"

namespace {

constexpr int32_t Px = 2048;

// An allied flight EAGLE at 600 mph from map pixel (100, 200) to (200, 200), 300 miles in
// 1800 s from 08:00:00, then on to (200, 300); an enemy SA 6 at (150, 200) lifted off the leg
// by 3 map pixels.
struct LegFixture {
    Document Doc{8 * 3600};
    LegFixture() {
        TWorldRec& w = *Doc.World.Current;
        w.PlayerNation = Row(NATION, "USA");
        w.Nations[Row(NATION, "USA")] = {Row(PROTAGONIST, "NATO"), 1};
        w.Nations[Row(NATION, "FRANCE")] = {Row(PROTAGONIST, "ARAB_COALITION"), 0};
        using namespace build;
        TPMissionRec& m = PlaneMission(Doc, 1, Row(NATION, "USA"), Row(MISSION, "BAI"), "Alpha");
        TFlightRec& f = Flight(m, 1, Row(CALLSIGN, "EAGLE"), Row(PLANE, "F16"),
                               Row(FLIGHT, "ESCORT"), "Strike");
        Waypoint(f, Row(PWAYPOINT, "PASS"), 100 * Px, 200 * Px, 20000, 600);
        Waypoint(f, Row(PWAYPOINT, "PASS"), 200 * Px, 200 * Px, 20000, 600);
        Waypoint(f, Row(PWAYPOINT, "PASS"), 200 * Px, 300 * Px, 20000, 600);
        Aircraft(f, 1);
        TGMissionRec& g = GroundMission(Doc, 2, Row(GROUPCLASS, "SAM"), Row(NATION, "FRANCE"),
                                        Row(GMISSION, "GB_DEFAULT"), "Sams");
        TGroupRec& sam =
            Group(g, 4000, "Column Waiting", Row(FORMATION, "COLUMN"), Row(GROLE, "WAITING"));
        GroupWaypoint(sam, 150 * Px, 203 * Px, Row(GWAYPOINT, "GOTO"), NotSet);
        Unit(sam, 4000, Row(GROUNDUNIT, "SA_6"));
    }
    TFlightRec& Eagle() { return Doc.PMission.Table.Row(0)->Flights[0]; }
    TGroupRec& Sam() { return Doc.GMission.Table.Row(0)->Groups[0]; }
    std::vector<TFinding> Findings(const char* rule = "route-threat") {
        std::vector<TFinding> out;
        for (const TFinding& f : CheckMission({Doc, nullptr, {}}))
            if (std::string(f.Rule) == rule) out.push_back(f);
        return out;
    }
};

} // namespace

TEST(RouteThreats, EntryAndExitOfAStraightLegMatchTheHandComputation) {
    LegFixture fx;
    const std::vector<TThreatRing> rings = ThreatRings(fx.Doc);
    const std::vector<TThreatCrossing> crossings = ThreatCrossings(fx.Doc, rings);
    ASSERT_EQ(crossings.size(), 1u);
    const TThreatCrossing& c = crossings[0];
    EXPECT_EQ(c.Leg, 0);
    EXPECT_EQ(rings[c.Ring].Slot, 0);
    // 13 nm = 14.960 miles = 4.98671 map pixels = 10212.78 units. The centre lies 6144 units
    // off the leg, so the leg is inside for sqrt(10212.78^2 - 6144^2) = 8157.95 units either
    // side of its middle: 71.70 s of the 1800 s that its 204800 units take, around 900 s.
    EXPECT_NEAR(c.Entry, 8 * 3600 + 900 - 71.7007, 1e-3);
    EXPECT_NEAR(c.Exit, 8 * 3600 + 900 + 71.7007, 1e-3);
    EXPECT_FALSE(c.Attacks);

    const std::vector<TFinding> findings = fx.Findings();
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Severity, TSeverity::Warning);
    EXPECT_EQ(findings[0].Text, "flight EAGLE, leg 1 to 2, is inside the SA 6 ring of group "
                                "'Column Waiting' (France) for 2 min 24 s from 08:13:48");
    EXPECT_EQ(findings[0].Object, (TFindingObject{TFindingObject::TKind::Flight, 0, 0, 0, true}));
}

TEST(RouteThreats, OnlyHostileRingsWithinReachCount) {
    const struct {
        const char* Name;
        void (*Change)(LegFixture&);
        size_t Findings;
    } cases[] = {
        {"as built", [](LegFixture&) {}, 1},
        {"5 pixels off: outside 4.99", [](LegFixture& fx) { fx.Sam().Waypoints[0].Y = 205 * Px; },
         0},
        {"an ally's SAM",
         [](LegFixture& fx) { fx.Doc.GMission.Table.Row(0)->Nation = Row(NATION, "USA"); }, 0},
        {"a neutral's SAM",
         [](LegFixture& fx) { fx.Doc.World.Current->Nations[Row(NATION, "FRANCE")].Side = 2; }, 0},
        {"tanks shoot no aircraft",
         [](LegFixture& fx) { fx.Sam().Units[0].UnitType = Row(GROUNDUNIT, "T80"); }, 0},
        {"the enemy's flight past our SAM",
         [](LegFixture& fx) {
             fx.Doc.PMission.Table.Row(0)->Nation = Row(NATION, "FRANCE");
             fx.Doc.GMission.Table.Row(0)->Nation = Row(NATION, "USA");
         },
         1},
        // On both legs: the corner at (200, 200) lies inside.
        {"at the corner", [](LegFixture& fx) { fx.Sam().Waypoints[0].X = 198 * Px; }, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        LegFixture fx;
        k.Change(fx);
        EXPECT_EQ(fx.Findings().size(), k.Findings);
    }
}

TEST(RouteThreats, AFlightSentAgainstTheGroupIsToldOnceAsInformation) {
    LegFixture fx;
    fx.Sam().Waypoints[0].X = 198 * Px; // the ring covers both legs
    const struct {
        const char* Name;
        void (*Target)(TFlightRec&);
    } targets[] = {
        {"target group", [](TFlightRec& f) { f.TargetGroup = 4000; }},
        {"a unit of it",
         [](TFlightRec& f) {
             f.Aircraft[0].Target = {1, 4000, {}};
         }},
    };
    for (const auto& t : targets) {
        SCOPED_TRACE(t.Name);
        LegFixture k;
        k.Sam().Waypoints[0].X = 198 * Px;
        k.Eagle().FlightRole = Row(FLIGHT, "GROUND_KILL");
        t.Target(k.Eagle());
        const std::vector<TFinding> findings = k.Findings();
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].Severity, TSeverity::Info);
        EXPECT_NE(findings[0].Text.find("leg 1 to 2"), std::string::npos) << findings[0].Text;
        EXPECT_NE(findings[0].Text.find("; it attacks that group"), std::string::npos);
        EXPECT_EQ(CountErrors(findings), 0);
    }
    EXPECT_EQ(fx.Findings().size(), 2u); // not sent against it: a warning per leg
}

TEST(RouteThreats, TextsReadAsTheFindingSays) {
    LegFixture fx;
    const std::vector<TThreatRing> rings = ThreatRings(fx.Doc);
    TThreatCrossing c;
    c.Mission = c.Slot = 0;
    c.Leg = 1;
    c.Ring = 0;
    c.Entry = 8 * 3600 + 31 * 60 + 10;
    c.Exit = c.Entry + 100.4;
    EXPECT_EQ(CrossingText(fx.Doc, rings, c),
              "flight EAGLE, leg 2 to 3, is inside the SA 6 ring of group 'Column Waiting' "
              "(France) for 1 min 40 s from 08:31:10");
    for (const auto& [seconds, text] : std::vector<std::pair<int, std::string>>{
             {0, "0 s"}, {59, "59 s"}, {60, "1 min"}, {3725, "62 min 5 s"}})
        EXPECT_EQ(SpanText(seconds), text);
}

TEST(RouteThreats, InsideSpanFollowsAMovingCentre) {
    // Flight along y = 0 from x 0 to 10; the centre from (10, 0) to (0, 0) in the same time,
    // radius 1: they meet halfway, closer than 1 while |10 - 20 s| < 1.
    const auto span = InsideSpan({0, 0}, {10, 0}, {10, 0}, {0, 0}, 1);
    ASSERT_TRUE(span);
    EXPECT_NEAR(span->From, 0.45, 1e-12);
    EXPECT_NEAR(span->To, 0.55, 1e-12);
    EXPECT_FALSE(InsideSpan({0, 0}, {10, 0}, {5, 2}, {5, 2}, 1));
    // Standing still inside: all of it.
    const auto still = InsideSpan({1, 1}, {1, 1}, {0, 0}, {0, 0}, 2);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->From, 0);
    EXPECT_EQ(still->To, 1);
}

TEST(RouteThreats, TheRingIsWhereItsGroupIsWhenTheFlightFliesTheLeg) {
    // The SA 6 drives south across the leg, timed 08:00 at (150, 190) and 08:30 at (150, 210),
    // by an untimed waypoint at (150, 200) that it reaches at 08:15, as EAGLE reaches x 150.
    LegFixture fx;
    TGroupRec& sam = fx.Sam();
    sam.WaypointCount = 0;
    build::GroupWaypoint(sam, 150 * Px, 190 * Px, Row(GWAYPOINT, "GOTO"), 8 * 3600);
    build::GroupWaypoint(sam, 150 * Px, 200 * Px, Row(GWAYPOINT, "GOTO"), NotSet);
    build::GroupWaypoint(sam, 150 * Px, 210 * Px, Row(GWAYPOINT, "GOTO"), 8 * 3600 + 1800);
    const std::vector<TThreatRing> rings = ThreatRings(fx.Doc);
    const TMapPointF at = ThreatCentre(fx.Doc, rings[0], 8 * 3600 + 450);
    EXPECT_NEAR(at.X, 150 * Px, 1e-6);
    EXPECT_NEAR(at.Y, 195 * Px, 1e-6);
    // The check's course of the ring is the clock's: the untimed waypoint reached halfway.
    const TThreatPath path = ThreatPathOf(fx.Doc, rings[0]);
    EXPECT_EQ(path.Times, (std::vector<double>{8 * 3600, 8 * 3600 + 900, 8 * 3600 + 1800}));
    for (double t : {0.0, 8 * 3600 + 100.0, 8 * 3600 + 1000.0, 8 * 3600 + 1799.5, 1e5}) {
        const TClockPlace place = GroupPlaceAt(sam, t);
        EXPECT_NEAR(path.At(t).X, place.X, 1e-6) << t;
        EXPECT_NEAR(path.At(t).Y, place.Y, 1e-6) << t;
    }
    // Seen from the group the flight moves (100, -20) pixels in the 1800 s, passing through its
    // centre at 900 s: inside while |s - 0.5| * sqrt(100^2 + 20^2) < 4.986709 pixels, that is
    // for 0.0488987 * 1800 = 88.018 s either side; one stretch across the turn.
    const std::vector<TThreatCrossing> crossings = ThreatCrossings(fx.Doc, rings);
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_NEAR(crossings[0].Entry, 8 * 3600 + 900 - 88.018, 1e-2);
    EXPECT_NEAR(crossings[0].Exit, 8 * 3600 + 900 + 88.018, 1e-2);
    // Had it driven the hour earlier, it would stand south of the leg by then.
    for (int w = 0; w < 3; w += 2) sam.Waypoints[w].Time -= 3600;
    EXPECT_TRUE(ThreatCrossings(fx.Doc, ThreatRings(fx.Doc)).empty());
}

namespace {
// Every crossing by the plain way: each leg against each hostile ring, cut at the ring's turns.
std::vector<TThreatCrossing> EveryPairCrossings(const Document& doc,
                                                const std::vector<TThreatRing>& rings) {
    std::vector<TThreatCrossing> out;
    const TWorldRec& world = *doc.World.Current;
    for (int m = 0; m < doc.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *doc.PMission.Table.Row(m);
        for (int f = 0; f < mission.FlightCount; ++f) {
            const TFlightRec& flight = mission.Flights[f];
            const TLegTimes times = FlightLegTimes(flight, world.Time);
            for (size_t k = 0; k < times.Start.size(); ++k) {
                const double t0 = times.Start[k], t1 = times.End[k];
                const TMapPointF a{double(flight.Waypoints[k].X), double(flight.Waypoints[k].Y)};
                const TMapPointF b{double(flight.Waypoints[k + 1].X),
                                   double(flight.Waypoints[k + 1].Y)};
                auto at = [&](double t) {
                    const double s = t1 > t0 ? (t - t0) / (t1 - t0) : 0;
                    return TMapPointF{a.X + (b.X - a.X) * s, a.Y + (b.Y - a.Y) * s};
                };
                for (size_t r = 0; r < rings.size(); ++r) {
                    if (!HostileTo(world, rings[r], mission.Nation)) continue;
                    const TThreatPath path = ThreatPathOf(doc, rings[r]);
                    std::vector<double> cuts{t0};
                    for (double t : path.Times)
                        if (t > t0 && t < t1) cuts.push_back(t);
                    cuts.push_back(t1);
                    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
                        const double u0 = cuts[i], u1 = cuts[i + 1];
                        if (!(u1 > u0)) continue;
                        const auto span = InsideSpan(at(u0), at(u1), path.At(u0), path.At(u1),
                                                     UnitsOfNm(rings[r].Radii.EngageNm));
                        if (!span || !(span->To > span->From)) continue;
                        const double entry = u0 + span->From * (u1 - u0);
                        const double exit = u0 + span->To * (u1 - u0);
                        TThreatCrossing* last = out.empty() ? nullptr : &out.back();
                        if (last && last->Mission == m && last->Slot == f && last->Leg == int(k) &&
                            last->Ring == r && entry <= last->Exit + 1e-6)
                            last->Exit = exit;
                        else
                            out.push_back({m, f, int(k), r, entry, exit, false});
                    }
                }
            }
        }
    }
    return out;
}
} // namespace

// The search that looks only near each leg finds what trying every pair finds, on random
// missions of standing, driving and teleporting groups, some beyond the map's edge.
TEST(RouteThreats, TheNearbySearchFindsWhatEveryPairFinds) {
    std::mt19937 random(11);
    // A corner of the map, its edge crossed, so that the rings are met often.
    auto coordinate = [&] { return int32_t(random() % 140000) - 20000; };
    const char* units[] = {"SA_6", "ZSU_23_4_SHILKA", "NIMITZ", "T80"};
    size_t total = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        LegFixture fx;
        fx.Doc.GMission.Table.Row(0)->GroupCount = 0;
        TGMissionRec& g = *fx.Doc.GMission.Table.Row(0);
        for (int n = 0; n < 4; ++n) {
            TGroupRec& group =
                build::Group(g, 4000 + n, "G", Row(FORMATION, "COLUMN"), Row(GROLE, "WAITING"));
            const int waypoints = 1 + int(random() % 6);
            int32_t time = 8 * 3600 + int32_t(random() % 3600);
            for (int w = 0; w < waypoints; ++w) {
                time += int32_t(random() % 1200);
                build::GroupWaypoint(group, coordinate(), coordinate(), Row(GWAYPOINT, "GOTO"),
                                     random() % 3 ? time : NotSet);
            }
            build::Unit(group, 4100 + n, Row(GROUNDUNIT, units[random() % 4]));
        }
        TFlightRec& eagle = fx.Eagle();
        eagle.WaypointCount = 0;
        for (int w = 0; w < 8; ++w)
            build::Waypoint(eagle, Row(PWAYPOINT, "PASS"), coordinate(), coordinate(), 20000,
                            200 + int(random() % 900));
        // A second flight, later, whose legs the search files beside the first one's.
        TFlightRec& hawk = build::Flight(*fx.Doc.PMission.Table.Row(0), 2, Row(CALLSIGN, "HAWK"),
                                         Row(PLANE, "F16"), Row(FLIGHT, "ESCORT"), "Second");
        for (int w = 0; w < 5; ++w)
            build::Waypoint(hawk, Row(PWAYPOINT, "PASS"), coordinate(), coordinate(), 20000,
                            200 + int(random() % 900));
        hawk.Waypoints[0].Action = Row(PWAYPOINT, "TAKEOFF");
        hawk.Waypoints[0].Eta = int32_t(random() % 3600);
        const std::vector<TThreatRing> rings = ThreatRings(fx.Doc);
        std::vector<TThreatCrossing> got = ThreatCrossings(fx.Doc, rings);
        std::vector<TThreatCrossing> want = EveryPairCrossings(fx.Doc, rings);
        // By flight, leg and entry, as the check tells them.
        EXPECT_TRUE(std::is_sorted(got.begin(), got.end(), [](const auto& x, const auto& y) {
            return std::tie(x.Mission, x.Slot, x.Leg, x.Entry) <
                   std::tie(y.Mission, y.Slot, y.Leg, y.Entry);
        }));
        auto order = [](const TThreatCrossing& x, const TThreatCrossing& y) {
            return std::tie(x.Slot, x.Leg, x.Ring, x.Entry) <
                   std::tie(y.Slot, y.Leg, y.Ring, y.Entry);
        };
        std::sort(got.begin(), got.end(), order);
        std::sort(want.begin(), want.end(), order);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Slot, want[i].Slot);
            EXPECT_EQ(got[i].Leg, want[i].Leg);
            EXPECT_EQ(got[i].Ring, want[i].Ring);
            EXPECT_NEAR(got[i].Entry, want[i].Entry, 1e-3);
            EXPECT_NEAR(got[i].Exit, want[i].Exit, 1e-3);
        }
        total += got.size();
    }
    EXPECT_GT(total, 100u); // the rounds do cross rings, often
}
