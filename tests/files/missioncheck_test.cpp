/*
 * Checks CheckMission against a fixture mission that gives no findings, then against a table of
 * single changes, each expected to fire exactly a named set of rules. The fixture builds plane and
 * ground missions through the build helpers, and the accessors reach them by the row and slot
 * order the constructor left. A sea predicate splits the map into west land and east sea. Further
 * tests pin the object each finding points at, the error count, distinct texts for same-named
 * objects, and that rule names are unique with errors listed before warnings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "document/geometry.h"
#include "files/missioncheck.h"
#include "sampledocs.h"

namespace {

// The east of the map (x from map pixel 200 on) is sea, the west land.
bool EastIsSea(int32_t xs, int32_t) {
    // The predicate is given pixel coordinates, so only its first argument decides, and y is
    // ignored.
    return xs >= 200;
}

// At 2048 units a pixel, LandX lies at pixel 100 (land), SeaX at pixel 300 (sea) and MidY at pixel
// 200.
constexpr int32_t LandX = 100 * 2048, SeaX = 300 * 2048, MidY = 200 * 2048;

// A mission with nothing to find: the player leads a strike flight with a ground target and
// an escort beside it, an enemy convoy on land and an enemy ship at sea.
struct CleanMission {
    Document Doc{0};
    // A non-blank briefing keeps empty-briefing silent.
    TStyledText Briefing = StyledFromPlain({"Strike the convoy."});

    // The player's single seat is aircraft 1, the strike's first aircraft; USA and Sudan sit on
    // opposing sides, so the strike's target is an enemy.
    CleanMission() {
        TWorldRec& w = *Doc.World.Current;
        w.Time = 8 * 3600;
        w.PlayerNation = Row(NATION, "USA");
        w.PlayerCount = 1;
        w.PlayerAircraft[0] = 1;
        w.Nations[Row(NATION, "USA")] = {Row(PROTAGONIST, "NATO"), 1};
        w.Nations[Row(NATION, "SUDAN")] = {Row(PROTAGONIST, "ARAB_COALITION"), 0};
        using namespace build;
        TPMissionRec& m = PlaneMission(Doc, 1, Row(NATION, "USA"), Row(MISSION, "BAI"), "Alpha");
        TFlightRec& strike = Flight(m, 1, Row(CALLSIGN, "EAGLE"), Row(PLANE, "F16"),
                                    Row(FLIGHT, "GROUND_KILL"), "Strike");
        // 4000 is the tank group's id, and that group is Sudanese, so the target exists and
        // belongs to the other side.
        strike.TargetGroup = 4000;
        Waypoint(strike, PwTakeoff, DjiboutiX, DjiboutiY, 0, 400, 0, 60);
        // This pass point sits 20000 units north of the strike waypoint, over land.
        Waypoint(strike, Row(PWAYPOINT, "PASS"), LandX, MidY - 20000, 20000, 500);
        Waypoint(strike, Row(PWAYPOINT, "GRND_STRIKE_1"), LandX, MidY, 1000, 500);
        // The landing returns exactly to the take-off point, so airfield-away stays silent.
        Waypoint(strike, PwLand, DjiboutiX, DjiboutiY, 0, 400, 0);
        Aircraft(strike, 1);
        Aircraft(strike, 2);
        // The escort flies in the same plane mission as the strike, so guard-alone stays silent;
        // its pass point sits over land, away from the carrier at sea.
        TFlightRec& escort =
            Flight(m, 2, Row(CALLSIGN, "WOLF"), Row(PLANE, "F15C"), Row(FLIGHT, "ESCORT"), "Cover");
        Waypoint(escort, PwTakeoff, DjiboutiX, DjiboutiY, 0, 400, 0);
        Waypoint(escort, Row(PWAYPOINT, "PASS"), LandX, MidY - 20000, 25000, 500);
        Aircraft(escort, 3);

        TGMissionRec& g = GroundMission(Doc, 2, Row(GROUPCLASS, "GBASED"), Row(NATION, "SUDAN"),
                                        Row(GMISSION, "GB_CONVOY"), "Convoy");
        TGroupRec& tanks = Group(g, 4000, "Tanks", Row(FORMATION, "COLUMN"), Row(GROLE, "DRIVING"));
        // Times go 09:00, unset, 10:00. The cases show that a later waypoint is compared past an
        // unset one: setting the third to 09:00 minus one second fires negative-leg.
        GroupWaypoint(tanks, LandX, MidY, Row(GWAYPOINT, "GOTO"), 9 * 3600);
        // Each step moves two pixels east, so every tank waypoint stays on land.
        GroupWaypoint(tanks, LandX + 4096, MidY, Row(GWAYPOINT, "GOTO"), NotSet);
        GroupWaypoint(tanks, LandX + 8192, MidY, Row(GWAYPOINT, "GOTO"), 10 * 3600);
        Unit(tanks, 4000, Row(GROUNDUNIT, "T80"));
        TGMissionRec& s = GroundMission(Doc, 3, Row(GROUPCLASS, "SHIP"), Row(NATION, "SUDAN"),
                                        Row(GMISSION, "GB_DEFAULT"), "Navy");
        TGroupRec& ship =
            Group(s, 4001, "Carrier", Row(FORMATION, "COLUMN"), Row(GROLE, "DRIVING"));
        // The ship starts on the sea half with no time.
        GroupWaypoint(ship, SeaX, MidY, Row(GWAYPOINT, "GOTO"), NotSet);
        Unit(ship, 4001, Row(GROUNDUNIT, "NIMITZ"));
    }
    // These accessors depend on the constructor's order: plane row 0 holds strike then escort,
    // ground row 0 the convoy and row 1 the navy.
    TPMissionRec& Planes() { return *Doc.PMission.Table.Row(0); }
    TFlightRec& Strike() { return Planes().Flights[0]; }
    TFlightRec& Escort() { return Planes().Flights[1]; }
    TGroupRec& Tanks() { return Doc.GMission.Table.Row(0)->Groups[0]; }
    TGroupRec& Ship() { return Doc.GMission.Table.Row(1)->Groups[0]; }
    TWorldRec& World() { return *Doc.World.Current; }
    // A second plane mission, a CAP, of one air-intercept flight in the air over the land.
    void AddCap(const char* nation, const char* mission, const char* callsign, const char* plane,
                const char* flight) {
        // Order 4, flight id 5 and aircraft 9 avoid every id the fixture already uses.
        TPMissionRec& other =
            build::PlaneMission(Doc, 4, Row(NATION, nation), Row(MISSION, "CAP"), mission);
        TFlightRec& f = build::Flight(other, 5, Row(CALLSIGN, callsign), Row(PLANE, plane),
                                      Row(FLIGHT, "AIR_INTERCEPT"), flight);
        // The CAP has a single pass waypoint and no take-off, placed right over the strike's
        // target point.
        build::Waypoint(f, Row(PWAYPOINT, "PASS"), LandX, MidY, 20000, 400);
        build::Aircraft(f, 9);
    }

    // The check gets the document, the briefing and the sea predicate, in that order.
    std::vector<TFinding> Check() { return CheckMission({Doc, &Briefing, EastIsSea}); }
};

std::set<std::string> RulesOf(const std::vector<TFinding>& findings) {
    // A set keeps each rule once, so two findings of one rule count as one and their order is
    // lost.
    std::set<std::string> rules;
    for (const TFinding& f : findings) rules.insert(f.Rule);
    return rules;
}

struct RuleCase {
    const char* Name;
    std::function<void(CleanMission&)> Change;
    std::set<std::string> Fires; // empty: a near miss that fires nothing
    std::string TextHolds = "";  // a word the first finding's text names
};

} // namespace

TEST(MissionCheck, ACleanMissionHasNothingToFind) {
    CleanMission m;
    const std::vector<TFinding> findings = m.Check();
    for (const TFinding& f : findings) ADD_FAILURE() << f.Rule << ": " << f.Text;
}

// Every rule of the table fires on its mistake, alone, naming the object; the near misses
// beside it fire nothing.
TEST(MissionCheck, EachRuleFiresOnItsMistakeAndNotOnItsNearMiss) {
    // Each case starts from a fresh CleanMission, so changes never leak from one case to the next.
    const std::vector<RuleCase> cases = {
        {"no seat", [](CleanMission& m) { m.World().PlayerCount = 0; }, {"no-player"}},
        {"campaign mission without seats",
         [](CleanMission& m) {
             // With Kind 2 and no seats, no-player stays silent, unlike the first case.
             m.World().Kind = 2;
             m.World().PlayerCount = 0;
         },
         {}},
        {"seat on a gone aircraft",
         [](CleanMission& m) { m.World().PlayerAircraft[0] = 99; },
         {"no-player", "seat-empty"},
         "seat 1"},
        {"second seat on nothing",
         [](CleanMission& m) {
             // Raising the count to 2 exposes the second seat, which is set to EmptySeat.
             m.World().PlayerCount = 2;
             m.World().PlayerAircraft[1] = EmptySeat;
         },
         {"seat-empty"},
         "seat 2"},
        {"two seats, two aircraft",
         [](CleanMission& m) {
             m.World().PlayerCount = 2;
             // Aircraft 2 is the strike's second aircraft, so two seats on two distinct aircraft
             // fire nothing.
             m.World().PlayerAircraft[1] = 2;
         },
         {}},
        {"two seats, one aircraft",
         [](CleanMission& m) {
             m.World().PlayerCount = 2;
             // Both seats name aircraft 1, the strike's first aircraft.
             m.World().PlayerAircraft[1] = 1;
         },
         {"seat-shared"},
         "Eagle"},
        {"waypoint off the map",
         [](CleanMission& m) { m.Strike().Waypoints[1].X = -1; },
         {"off-map"},
         "waypoint 2 of flight Eagle"},
        {"group waypoint off the map",
         [](CleanMission& m) { m.Tanks().Waypoints[2].Y = MapUnits + 1; },
         {"off-map"},
         "waypoint 3 of group Tanks"},
        {"waypoint on the map's edge",
         [](CleanMission& m) { m.Strike().Waypoints[1].X = MapUnits; },
         {}},
        {"player's flight must be killed",
         [](CleanMission& m) {
             // Moving the plane mission to Sudan makes the player's own flight the one given a
             // kill condition.
             m.Planes().Nation = Row(NATION, "SUDAN");
             m.Tanks().Target = {}; // the convoy no longer shoots at its own side
             m.Strike().TargetGroup = -1;
             // A static target replaces the cleared target group, so no-target stays silent.
             m.Strike().Aircraft[0].Target = {2, 0, {290, 46, 110, 196}};
             m.Strike().KilledCondition = true;
         },
         {"kill-player"},
         "Eagle"},
        {"static to destroy without one",
         [](CleanMission& m) { m.Strike().Aircraft[1].TargetDestroyedCondition = true; },
         {"static-no-target"},
         "TWO of flight Eagle"},
        {"static to destroy with one",
         [](CleanMission& m) {
             // The same static target value as in the strike-on-a-static-target case, now on the
             // second aircraft, satisfies its destroyed condition.
             m.Strike().Aircraft[1].Target = {2, 0, {290, 46, 110, 196}};
             m.Strike().Aircraft[1].TargetDestroyedCondition = true;
         },
         {}},
        {"group due back in time",
         [](CleanMission& m) { m.Tanks().Waypoints[2].Time = 9 * 3600 - 1; },
         {"negative-leg"},
         "waypoint 3"},
        {"group due at the same time",
         [](CleanMission& m) { m.Tanks().Waypoints[2].Time = 9 * 3600; },
         {}},
        // The writer writes a time of 0 as an empty field, as it writes no time.
        {"group waypoint at time 0, which sets no order",
         [](CleanMission& m) { m.Tanks().Waypoints[1].Time = m.Tanks().Waypoints[2].Time = 0; },
         {}},
        {"take-off away from its airfield",
         [](CleanMission& m) { m.Strike().Waypoints[0].X += 3 * 2048; },
         {"airfield-away"},
         "Djibouti international"},
        {"landing just beside its airfield",
         [](CleanMission& m) { m.Strike().Waypoints[3].X += 2 * 2048; },
         {}},
        // Ashore away from the strike's route, whose legs its ring would cover.
        {"ship on land",
         [](CleanMission& m) {
             // Sixty pixels south of the route keeps the ship clear of the strike's legs.
             m.Ship().Waypoints[0].X = LandX;
             m.Ship().Waypoints[0].Y = MidY + 60 * 2048;
         },
         {"ship-on-land"},
         "Carrier"},
        {"tanks at sea",
         [](CleanMission& m) { m.Tanks().Waypoints[1].X = SeaX; },
         {"unit-at-sea"},
         "waypoint 2 of group Tanks"},
        {"strike without a target",
         [](CleanMission& m) { m.Strike().TargetGroup = -1; },
         {"no-target"},
         "Eagle"},
        {"strike on a static target only",
         [](CleanMission& m) {
             // With no target group but a static target on its first aircraft, the strike still
             // counts as having a target.
             m.Strike().TargetGroup = -1;
             m.Strike().Aircraft[0].Target = {2, 0, {290, 46, 110, 196}};
         },
         {}},
        {"attack air with an enemy flight in the air",
         [](CleanMission& m) {
             // An air-kill role with an enemy aircraft in the air but no target of its own fires
             // no-target; the next case, without the CAP, fires nothing.
             m.Escort().FlightRole = Row(FLIGHT, "AIR_KILL");
             m.AddCap("SUDAN", "Red", "IVAN", "MIG29M", "Bandit");
         },
         {"no-target"},
         "Wolf"},
        {"attack air with no enemy aircraft to give it",
         [](CleanMission& m) { m.Escort().FlightRole = Row(FLIGHT, "AIR_KILL"); },
         {}},
        {"strike on a group that is gone",
         [](CleanMission& m) { m.Strike().TargetGroup = 4999; },
         {"no-target"}},
        {"strike on its own side",
         [](CleanMission& m) { m.Doc.GMission.Table.Row(0)->Nation = Row(NATION, "USA"); },
         {"target-own-side"},
         "Eagle"},
        {"ship aims at an aircraft that is gone",
         [](CleanMission& m) {
             // An aim at missing aircraft 99 fires no rule.
             m.Ship().Target = {1, 99, {}};
         },
         {}},
        {"convoy aims at its own side's ship",
         [](CleanMission& m) {
             // 4001 is the ship group's id, which is Sudanese like the convoy.
             m.Tanks().Target = {1, 4001, {}};
         },
         {"target-own-side"},
         "Tanks"},
        {"escort alone",
         [](CleanMission& m) { m.Strike().FlightRole = Row(FLIGHT, "WW"); },
         {"guard-alone"},
         "Wolf"},
        {"same callsign, other side",
         [](CleanMission& m) {
             // Swapping every side keeps the player's callsign EAGLE unique on its own side while
             // the USA CAP reuses it.
             m.Planes().Nation = Row(NATION, "SUDAN");
             m.World().PlayerNation = Row(NATION, "SUDAN");
             m.AddCap("USA", "Bravo", "EAGLE", "F16", "Other");
             m.Doc.GMission.Table.Row(0)->Nation = Row(NATION, "USA");
             m.Doc.GMission.Table.Row(1)->Nation = Row(NATION, "USA");
         },
         {}},
        {"same callsign, same side",
         [](CleanMission& m) { m.Escort().Callsign = Row(CALLSIGN, "EAGLE"); },
         {"callsign-twice"},
         "Cover"},
        {"leg too slow",
         [](CleanMission& m) { m.Strike().Waypoints[1].Speed = 99; },
         {"speed-range"},
         "waypoint 2 of flight Eagle"},
        {"leg too fast",
         [](CleanMission& m) { m.Strike().Waypoints[2].Speed = 1101; },
         {"speed-range"}},
        {"legs at the dialog's limits",
         [](CleanMission& m) {
             // Speeds of exactly 100 and 1100 are accepted; 99 and 1101 fire speed-range.
             m.Strike().Waypoints[1].Speed = 100;
             m.Strike().Waypoints[2].Speed = 1100;
         },
         {}},
        {"last waypoint's unused speed",
         [](CleanMission& m) { m.Strike().Waypoints[3].Speed = 0; },
         {}},
        {"flight of the player's side must survive",
         [](CleanMission& m) { m.Escort().KilledCondition = true; },
         {"survive-dropped"},
         "Wolf"},
        {"unit of the player's side must survive",
         [](CleanMission& m) {
             // Moving the navy to the player's side makes its unit's kill condition a
             // survive-dropped case.
             m.Doc.GMission.Table.Row(1)->Nation = Row(NATION, "USA");
             m.Ship().Units[0].KilledCondition = true;
         },
         {"survive-dropped"},
         "Carrier"},
        {"enemy group must be killed",
         [](CleanMission& m) { m.Tanks().KilledCondition = true; },
         {}},
        {"the escort over the enemy carrier",
         [](CleanMission& m) { m.Escort().Waypoints[1].X = SeaX; },
         {"route-threat"},
         "flight WOLF, leg 1 to 2, is inside the NIMITZ ring of group 'Carrier' (Sudan)"},
        {"the strike's target convoy carries an SA 6",
         [](CleanMission& m) { m.Tanks().Units[0].UnitType = Row(GROUNDUNIT, "SA_6"); },
         {"route-threat"},
         "; it attacks that group"},
        {"empty briefing",
         [](CleanMission& m) {
             // Lines that are empty or only spaces still count as an empty briefing.
             m.Briefing = StyledFromPlain({"", "   "});
         },
         {"empty-briefing"}},
    };
    // Collects every rule that any case expects, for the coverage check below.
    std::set<std::string> covered;
    for (const RuleCase& k : cases) {
        SCOPED_TRACE(k.Name);
        CleanMission m;
        k.Change(m);
        const std::vector<TFinding> findings = m.Check();
        EXPECT_EQ(RulesOf(findings), k.Fires);
        covered.insert(k.Fires.begin(), k.Fires.end());
        // The text is matched against the last finding only, and only when some finding was made.
        if (!k.TextHolds.empty() && !findings.empty()) {
            EXPECT_NE(findings.back().Text.find(k.TextHolds), std::string::npos)
                << findings.back().Text;
        }
    }
    // Any rule listed by CheckRules that no case fires fails here.
    for (const TCheckRule& rule : CheckRules())
        EXPECT_TRUE(covered.count(rule.Name)) << rule.Name << " has no case that fires it";
}

TEST(MissionCheck, FindingsPointAtTheirObjectAndCountTheirErrors) {
    // Indices in TFindingObject are zero-based: flight 0 waypoint 2 is the strike's third
    // waypoint.
    CleanMission m;
    m.Strike().Waypoints[2].X = -5;   // off-map: an error at flight 0, waypoint 2
    m.Tanks().Waypoints[1].X = SeaX;  // a warning at group 0, waypoint 1
    m.Briefing = StyledFromPlain({}); // a warning with no object
    const std::vector<TFinding> findings = m.Check();
    ASSERT_EQ(findings.size(), 3u);
    // Only the off-map finding is an error; the unit at sea and the empty briefing are warnings.
    EXPECT_EQ(CountErrors(findings), 1);
    EXPECT_EQ(findings[0].Object, (TFindingObject{TFindingObject::TKind::Flight, 0, 0, 2}));
    EXPECT_EQ(findings[1].Object, (TFindingObject{TFindingObject::TKind::Group, 0, 0, 1}));
    EXPECT_EQ(findings[2].Object.Kind, TFindingObject::TKind::None);
    // Without a sea grid the ground rules are silent rather than guessing.
    EXPECT_EQ(RulesOf(CheckMission({m.Doc, &m.Briefing, {}})),
              (std::set<std::string>{"off-map", "empty-briefing"}));
}

TEST(MissionCheck, FindingsTellApartObjectsOfTheSameName) {
    // A second navy just like the first, and both ashore; a copy of the strike flight in the
    // same plane mission, both with a waypoint off the map.
    CleanMission m;
    // The first navy is moved ashore; the second is created ashore.
    m.Ship().Waypoints[0].X = LandX;
    TGMissionRec& navy =
        build::GroundMission(m.Doc, 5, Row(GROUPCLASS, "SHIP"), Row(NATION, "SUDAN"),
                             Row(GMISSION, "GB_DEFAULT"), "Navy");
    TGroupRec& ship =
        build::Group(navy, 4002, "Carrier", Row(FORMATION, "COLUMN"), Row(GROLE, "DRIVING"));
    build::GroupWaypoint(ship, LandX, MidY, Row(GWAYPOINT, "GOTO"), NotSet);
    build::Unit(ship, 4002, Row(GROUNDUNIT, "NIMITZ"));
    // The copy is appended as the third flight, with new flight and aircraft ids.
    TFlightRec& copy = m.Planes().Flights[m.Planes().FlightCount++] = m.Strike();
    copy.FlightId = 9;
    copy.Aircraft[0].AircraftId = 10;
    copy.Aircraft[1].AircraftId = 11;
    m.Strike().Waypoints[1].X = -1;
    copy.Waypoints[1].X = -1;
    std::set<std::string> texts;
    for (const TFinding& f : m.Check()) {
        // Only these two rules are compared; other findings, such as the copy's repeated EAGLE
        // callsign, are skipped.
        if (std::string(f.Rule) != "ship-on-land" && std::string(f.Rule) != "off-map") continue;
        // A text seen twice fails here, because insert reports no new element.
        EXPECT_TRUE(texts.insert(f.Text).second) << f.Text;
    }
    // Texts count missions and flights by position from 1, not by Order: the added navy, Order 5,
    // is ground mission 3, and the copy is flight 3.
    EXPECT_EQ(texts,
              (std::set<std::string>{
                  "waypoint 1 of ship group Carrier (ground mission 2, group 1) lies on land",
                  "waypoint 1 of ship group Carrier (ground mission 3, group 1) lies on land",
                  "waypoint 2 of flight Eagle (\"Strike\", plane mission 1, flight 1) lies off "
                  "the map",
                  "waypoint 2 of flight Eagle (\"Strike\", plane mission 1, flight 3) lies off "
                  "the map"}));
}

TEST(MissionCheck, RuleNamesAreUniqueAndErrorsComeFirst) {
    std::set<std::string> names;
    // Once a warning is seen the flag stays set, so any later error fails.
    bool warningSeen = false;
    for (const TCheckRule& rule : CheckRules()) {
        EXPECT_TRUE(names.insert(rule.Name).second) << rule.Name;
        if (rule.Severity == TSeverity::Warning) warningSeen = true;
        EXPECT_FALSE(warningSeen && rule.Severity == TSeverity::Error) << rule.Name;
    }
}
