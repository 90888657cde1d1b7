#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "document/document.h"
#include "files/reader.h"
#include "gen_fixture.h"
#include "output.h"

using namespace genfixture;
using Lines = std::vector<std::string>;

namespace {

TEST(GenOutput, ClockAndLegTimes) {
    EXPECT_EQ(FormatGenClock(20700), "05:45:00");
    EXPECT_EQ(FormatGenClock(85500 + 1800), "24:15:00"); // hours are not wrapped
    EXPECT_EQ(FormatGenClock(65), "00:01:05");
    // trunc(sqrt(81 + 25)) = 10 pixels; 10 * 3 div 7 = 4; * 60.
    EXPECT_EQ(LegSeconds({291, 0, 55, 0, 0}, {282, 0, 60, 0, 0}), 240);
    EXPECT_EQ(LegSeconds({100, 0, 100, 0, 0}, {102, 0, 100, 0, 0}), 0); // 2 * 3 div 7 = 0
}

TEST(GenOutput, AFourPointFlightWritesItsSlotsWithPointsBetween) {
    TGenContext ctx = OutputContext(1);
    TGenFlight& f = ctx.Flights[1];
    f.Role = 7;
    f.RoutePoints = 4;
    f.TargetKind = 1;
    f.AttackTexts = {"1 2 3 4", "5 6 7 8", "9 10 11 12"};
    f.Slots[2] = {282, 10, 60, 20, 9000};
    f.Slots[3] = {270, 0, 70, 0, 2000};
    const TGenFileSet files = ComposeFiles(ctx);
    const Lines wps = LinesFrom(files.Mdl, "WAYPOINT 0", 7);
    ASSERT_EQ(wps.size(), 7u);
    // The flight starts in the air: it is at slot 2 when the world starts, as the editor has it.
    EXPECT_EQ(wps[0], "WAYPOINT 0 PASS 282 60 10 20 9000 05:45:00");
    const std::vector<std::string> heads = {"WAYPOINT 1 PASS ", "WAYPOINT 2 GRND_STRIKE_1 ",
                                            "WAYPOINT 3 PASS ", "WAYPOINT 4 PASS ",
                                            "WAYPOINT 5 PASS ", "WAYPOINT 6 LAND \"Obock\""};
    for (size_t k = 0; k < heads.size(); ++k)
        EXPECT_EQ(wps[k + 1].rfind(heads[k], 0), 0u) << wps[k + 1];
    // Only the slots carry a time; the points between end with a blank.
    EXPECT_EQ(wps[1].back(), ' ');
    EXPECT_EQ(wps[3].back(), ' ');
    EXPECT_EQ(wps[5].back(), ' ');
    EXPECT_NE(wps[2].back(), ' ');
    EXPECT_NE(wps[4].back(), ' ');
    const Lines assigns = LinesFrom(files.Mdl, "ASSIGN_PLANES", 1);
    EXPECT_EQ(assigns, Lines{"ASSIGN_PLANES 0 LEAD ATTACK_STATIC 270 70 0 0"});
}

// The editor's reading of a generated set, with what it had to change or tell.
std::vector<TFileNote> EditorNotes(const TGenFileSet& files) {
    auto text = [](const Lines& lines) {
        std::string all;
        for (const std::string& line : lines) all += line + "\r\n";
        return TTextLines(all);
    };
    TMissionSource source;
    source.World = text(files.Pdl);
    source.Units = text(files.Udl);
    source.Missions = text(files.Mdl);
    Document doc;
    const TReadResult read = ReadMissionSet(source, TReadOptions{}, doc);
    EXPECT_TRUE(read.Ok) << read.Message;
    return read.Notes;
}

TEST(GenOutput, EveryLegReadsBackAtASpeedTheWaypointDialogSets) {
    // Routes whose slots the minutes rule times badly: legs of a pixel or two
    // get no time while the points drawn between them lie up to ten pixels
    // off; a base CAP's slots at its airfield; an AWACS due at its patrol
    // point two hours on, whatever the way; a take-off 14 hours after the start.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TGenContext ctx = OutputContext(4);
        ctx.Random.SetFixedSeed(seed);
        ctx.GenRandomize();
        auto& f = ctx.Flights;
        f[1].Role = 2;
        f[1].Slots[2] = {293, 0, 56, 0, 12000};
        f[1].Slots[3] = {292, 0, 57, 0, 12000};
        f[1].Slots[4] = {294, 0, 55, 0, 12000};
        f[2].Role = 4;
        f[2].RoutePoints = 2;
        f[3].Role = 11;
        f[3].Type = 8;
        f[3].RoutePoints = 4;
        f[3].Slots[2] = {300, 0, 60, 0, 20000};
        f[3].Slots[3] = {305, 0, 58, 0, 20000};
        f[4].StartDelay = 50000;
        f[4].Slots[3] = {296, 0, 50, 0, 20000};
        const TGenFileSet files = ComposeFiles(ctx);
        for (const TFileNote& note : EditorNotes(files))
            ADD_FAILURE() << note.File << ":" << note.Line << ": " << note.Text;
        // The late take-off is put at the latest the editor keeps: twelve hours after the start.
        EXPECT_EQ(LinesFrom(files.Mdl, "FLIGHT 3", 2).at(1),
                  "WAYPOINT 0 TAKEOFF \"Obock\" 17:45:00");
    }
}

TEST(GenOutput, AnAttackAirFlightAttacksTheNearestFlightSetAgainstIt) {
    // Flight 1 patrols at Obock: flight 3, an enemy whose target lies beside
    // it, is its target rather than flight 2, an enemy far off, or flight 4, a
    // friend. With no enemy flying there is nothing to name.
    TGenContext ctx = OutputContext(4);
    ctx.PlayerFlight = 1;
    ctx.Flights[1].Role = 2;
    ctx.Flights[2].Side = ctx.Flights[3].Side = 2;
    ctx.Flights[2].Slots[3] = {200, 0, 120, 0, 10000};
    ctx.Flights[3].Slots[3] = {293, 0, 56, 0, 10000};
    const TGenFileSet files = ComposeFiles(ctx);
    EXPECT_EQ(LinesFrom(files.Mdl, "ATTACK_PLANE_GROUP", 2),
              (Lines{"ATTACK_PLANE_GROUP 2", "ASSIGN_PLANES 0 LEAD"}));
    // Fighter sweeps fly Air Intercept, which names no target.
    EXPECT_EQ(std::count_if(
                  files.Mdl.begin(), files.Mdl.end(),
                  [](const std::string& line) { return line.starts_with("ATTACK_PLANE_GROUP"); }),
              1);

    ctx.Flights[2].Side = ctx.Flights[3].Side = 1;
    EXPECT_TRUE(LinesFrom(ComposeFiles(ctx).Mdl, "ATTACK_PLANE_GROUP", 1).empty());
}

TEST(GenOutput, ATakeoffAfterMidnightRunsPast24Hours) {
    TGenContext ctx = OutputContext(2);
    ctx.StartTime = 85500; // 23:45:00
    ctx.Flights[2].StartDelay = 1800;
    const TGenFileSet files = ComposeFiles(ctx);
    EXPECT_EQ(LinesFrom(files.Mdl, "FLIGHT 1", 2).at(1), "WAYPOINT 0 TAKEOFF \"Obock\" 24:15:00");
    EXPECT_EQ(LinesFrom(files.Pdl, "WORLD_TIME", 1).at(0), "WORLD_TIME 09/02/1998 23:45:00");
}

TEST(GenOutput, AnAwacsPlayerMustSeeTheEnemyFlightsNumberedUpTo15Downed) {
    struct Case {
        std::vector<int32_t> Enemies; // flight indices on the enemy side
        Lines Condition;
    };
    // 20 flights, player flight 10, the AWACS seat flight 11 is written first:
    // flights 11, 2..10, 1, 12..20 get the numbers 0..19.
    const std::vector<Case> cases = {
        {{}, {"IF LAND THEN \\"}},
        {{17, 18, 20}, {"IF \\ ", "THEN \\"}},
        {{1, 16, 20}, {"IF \\ ", "FLIGHT_KILL 10 \\", "& FLIGHT_KILL 15 \\", "THEN \\"}},
    };
    for (const Case& k : cases) {
        TGenContext ctx = OutputContext(20);
        ctx.Params.FlyAsAwacs = true;
        ctx.Flights[11].Role = 11;
        ctx.Flights[11].Type = 8;
        for (int32_t c : k.Enemies) ctx.Flights[c].Side = 2;
        const TGenFileSet files = ComposeFiles(ctx);
        Lines expected = {"COMPLETION_CONDITION"};
        expected.insert(expected.end(), k.Condition.begin(), k.Condition.end());
        expected.push_back("DISPLAY CENTER 15 10 SUCCESS 1 \\");
        EXPECT_EQ(LinesFrom(files.Pdl, "COMPLETION_CONDITION", expected.size()), expected);
        EXPECT_EQ(files.Txt.at(0), "<c=r>Dynamic AWACS Mission Briefing</c>");
    }
}

TEST(GenOutput, CoopSeatsFourPlayersFromTheWingmansSeat) {
    TGenContext ctx = OutputContext(3); // player flight 1
    ctx.Mode = bmCoop;
    ctx.Params.FlyAsWingman = true;
    const TGenFileSet files = ComposeFiles(ctx);
    // The player's flight grows to four aircraft (0..3); the fourth player
    // takes the next flight's first aircraft.
    EXPECT_EQ(LinesFrom(files.Pdl, "PLAYER 0", 4),
              (Lines{"PLAYER 0 1 USA", "PLAYER 1 2", "PLAYER 2 3", "PLAYER 3 4"}));
    EXPECT_EQ(LinesFrom(files.Udl, "PLANE", 5).at(4), "PLANE F15C 4 USA 0 0 0 OK");
    EXPECT_EQ(LinesFrom(files.Pdl, "KDL_FILE", 1), Lines{"KDL_FILE " + ctx.Name + ".KDL"});
    EXPECT_EQ(files.Kdl, (Lines{"PLAYER_RESTART 0", "GAME_OPEN 0", "COOP 1", "", "TEAM WHITE", "",
                                "WEAPON 0 \"Default Weapons\""}));
    EXPECT_EQ(files.Txt.at(0), "<c=r>Dynamic Co-Op Mission Briefing</c>");
}

TEST(GenOutput, MobileTargetsNameTheTargetGroupsFirstUnit) {
    // Group 1 has three units (4000-4002); group 2 starts at 4003. The
    // reference 3999 + 2 names group 2, whatever the unit counts before it.
    TGenContext ctx = OutputContext(1);
    ctx.GroupCount = 2;
    ctx.Groups.push_back({2, 4, 1, {250, 0, 50, 0}, 3});
    ctx.Groups.push_back({2, 3, 1, {252, 0, 52, 0}, 2});
    TGenFlight& f = ctx.Flights[1];
    f.Role = 5;
    f.Planes = 2;
    f.TargetKind = 3;
    f.TargetUnit = 4001;
    const TGenFileSet files = ComposeFiles(ctx);
    EXPECT_EQ(LinesFrom(files.Mdl, "ATTACK_GBASED_GROUP", 3),
              (Lines{"ATTACK_GBASED_GROUP 1", "ASSIGN_PLANES 0 LEAD ATTACK_MOBILE 4003",
                     "ASSIGN_PLANES 1 TWO ATTACK_MOBILE 4003"}));
    EXPECT_EQ(LinesFrom(files.Pdl, "IF MOBILE_KILL", 1),
              Lines{"IF MOBILE_KILL 4003 & LAND THEN \\"});
    EXPECT_EQ(LinesFrom(files.Mdl, "ASSIGN_GBASED", 2),
              (Lines{"ASSIGN_GBASED  4000 4001 4002", "ENDGROUP"}));
}

TEST(GenOutput, GroupsGatherCompanionsAndPutThePlayersFirst) {
    // Flight 3 (the player) protects 2, flight 7 escorts 2, flight 4 escorts 1,
    // flight 6 escorts 5.
    TGenContext ctx = OutputContext(7);
    for (auto [c, linked] : std::vector<std::pair<int, int>>{{3, 2}, {7, 2}, {4, 1}, {6, 5}})
        ctx.Flights[c].Linked = linked;
    const auto groups = FormMissionGroups(ctx);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].Flights, (std::vector<int32_t>{2, 3, 7}));
    EXPECT_EQ(groups[1].Flights, (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(groups[2].Flights, (std::vector<int32_t>{5, 6}));

    // A group holds ten flights; an eleventh companion starts its own.
    TGenContext big = OutputContext(12);
    for (int32_t c = 2; c <= 12; ++c) big.Flights[c].Linked = 1;
    const auto full = FormMissionGroups(big);
    ASSERT_EQ(full.size(), 3u);
    EXPECT_EQ(full[0].Flights.size(), 10u);
}

TEST(GenOutput, HostCountriesFollowTheirAirfields) {
    struct Case {
        std::array<std::string, 6> Allegiance;
        std::array<int32_t, 3> Hosts;
    };
    const std::string F = "friendly", E = "enemy", I = "inactive";
    const std::vector<Case> cases = {
        {{F, F, F, E, E, E}, {HostFriendly, HostEnemy, HostEnemy}},
        {{F, I, F, I, F, F}, {HostFriendly, HostFriendly, HostFriendly}},
        {{E, F, I, E, F, I}, {HostMixed, HostEnemy, HostFriendly}},
        {{I, I, I, F, F, E}, {HostFriendly, HostFriendly, HostMixed}},
    };
    for (const Case& k : cases) {
        TGenParams p = BaseParams();
        p.Allegiance = k.Allegiance;
        EXPECT_EQ(DecideHostCountries(p), k.Hosts);
    }
    // The player on the Soviet side takes the friendly countries.
    TGenContext ctx = OutputContext(1);
    ctx.Params.Allegiance = {F, F, F, E, E, E};
    ctx.Params.PlayerSide = 2;
    ctx.Params.EnemySide = 1;
    ctx.Flights[1].Side = 2;
    const TGenFileSet files = ComposeFiles(ctx);
    EXPECT_EQ(LinesFrom(files.Pdl, "PROT", 5),
              (Lines{"PROT NATO USA DJIBOUTI YEMEN", "PROT SOVIET RUSSIAN ETHIOPIA", "ALLMAT",
                     "ALLY ENEMY", "ENEMY ALLY"}));
    ctx.Params.Allegiance[5] = F;
    EXPECT_EQ(LinesFrom(ComposeFiles(ctx).Pdl, "PROT", 4).at(2),
              "PROT NEUTRAL_NATIONS ETHIOPIA DJIBOUTI YEMEN");
}

} // namespace

namespace {

TEST(GenOutput, FailuresStrikeOnlyAPilotWhoFliesAFighter) {
    struct Case {
        bool Include, Awacs;
        bool Expected;
    };
    for (const Case& k :
         {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        size_t lines = 0;
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            TGenContext ctx = OutputContext(3);
            ctx.Random.SetFixedSeed(seed);
            ctx.GenRandomize();
            ctx.Params.IncludeFailures = k.Include;
            ctx.Params.FlyAsAwacs = k.Awacs;
            const TGenFileSet files = ComposeFiles(ctx);
            for (const auto& line : files.Pdl) {
                if (line.rfind("DAMAGE_PLAYER", 0) != 0) continue;
                ++lines;
                // DAMAGE_PLAYER "KEY" percent seconds
                const auto q = line.find('"', 15);
                ASSERT_EQ(line[14], '"') << line;
                ASSERT_NE(q, std::string::npos) << line;
                int percent = -1, seconds = -1;
                ASSERT_EQ(std::sscanf(line.c_str() + q + 1, " %d %d", &percent, &seconds), 2);
                EXPECT_GE(percent, 1);
                EXPECT_LE(percent, 100);
                EXPECT_GE(seconds, 0);
                EXPECT_LE(seconds, 3599);
            }
        }
        // About five of 25 failures strike each flight.
        EXPECT_EQ(lines > 0, k.Expected) << k.Include << " " << k.Awacs;
    }
}

TEST(GenOutput, AGroupThatWouldStartBeforeMidnightMovesTheMissionLater) {
    // The player (flight 1) leaves 5000 s after the 00:15:00 start; a flight
    // of his group leaving at the start would put the world start at -01:08:20.
    TGenContext ctx = OutputContext(2);
    ctx.StartTime = 900;
    ctx.Flights[1].StartDelay = 5000;
    ctx.Flights[2].Linked = 1;
    const TGenFileSet files = ComposeFiles(ctx);
    EXPECT_EQ(LinesFrom(files.Pdl, "WORLD_TIME", 1).at(0), "WORLD_TIME 09/02/1998 00:00:00");
    EXPECT_EQ(LinesFrom(files.Mdl, "FLIGHT 0", 2).at(1), "WAYPOINT 0 TAKEOFF \"Obock\" 01:23:20");
    EXPECT_EQ(LinesFrom(files.Mdl, "FLIGHT 1", 2).at(1), "WAYPOINT 0 TAKEOFF \"Obock\" 00:00:00");
    for (const auto* file : {&files.Pdl, &files.Mdl, &files.Txt})
        for (const std::string& line : *file)
            EXPECT_FALSE(std::regex_search(line, std::regex(" -[0-9]+:"))) << line;
}

TEST(GenOutput, APlayersShortRouteIsNeverAskedToPassAWaypointItLacks) {
    // A base CAP flies two slots: three or four waypoints, never a fourth PASS.
    std::set<size_t> counts;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        TGenContext ctx = OutputContext(1);
        ctx.Random.SetFixedSeed(seed);
        ctx.GenRandomize();
        ctx.Flights[1].Role = 4;
        ctx.Flights[1].RoutePoints = 2;
        const TGenFileSet files = ComposeFiles(ctx);
        size_t waypoints = 0;
        for (const std::string& line : files.Mdl) waypoints += line.rfind("WAYPOINT ", 0) == 0;
        counts.insert(waypoints);
        for (const std::string& line : files.Pdl) {
            const size_t at = line.find("PASS_WAYPOINT 0 ");
            if (at == std::string::npos) continue;
            EXPECT_LT(std::stoul(line.substr(at + 16)), waypoints) << line;
        }
        EXPECT_NE(std::find(files.Pdl.begin(), files.Pdl.end(), "IF PASS_WAYPOINT 0 1 \\"),
                  files.Pdl.end());
    }
    EXPECT_EQ(counts, (std::set<size_t>{3, 4}));
}

} // namespace
