/*
 * Checks route building in the generator. The first test composes contexts over a sea grid for 40
 * seeds, in a fixed order: sides, ground groups, ships, then flights. It then checks the slots of
 * every flight against rules chosen by the flight's role. Counters prove that each rule ran at
 * least once. The second test builds one route by hand: a role 8 flight paired with the ground
 * attack it protects.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compose.h"
#include "gen_fixture.h"
#include "routes.h"

using namespace genfixture;

namespace {

// Chebyshev distance in whole pixels with offsets ignored; (10, 20) and (13, 16) give 4.
int32_t PixelDistance(const TGenSlot& a, const TGenSlot& b) {
    return std::max(std::abs(a.Xs - b.Xs), std::abs(a.Ys - b.Ys));
}

TEST(Routes, FollowTheRolesOfTheirFlights) {
    TTempDir dir("routes");
    WriteGrid(dir.Path / "water.dat", ZoneSeaGrid());
    int32_t attacks = 0, runways = 0, caps = 0, sweeps = 0, escorts = 0, hvaEscorts = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        TGenParams p = BaseParams();
        p.IncludeAwacs = true;
        // Every third seed mixes nations.
        p.MixedNations = seed % 3 == 0;
        TGenContext ctx = ComposeContext(p, 50, 15, 6, seed, dir.Path / "water.dat");
        AssignFlightSides(ctx);
        CreateGroundGroups(ctx);
        CreateShips(ctx);
        // Flights are composed last, after the groups they may target; role 5 flights below index
        // ctx.Groups.
        ComposeFlights(ctx);
        // Flights are numbered from 1 and slots run 1 to 5.
        for (int32_t c = 1; c <= ctx.FlightCount; ++c) {
            const TGenFlight& f = ctx.Flights[c];
            const auto& s = f.Slots;
            SCOPED_TRACE("seed " + std::to_string(seed) + " flight " + std::to_string(c) +
                         " role " + std::to_string(f.Role));
            for (int d = 1; d <= 5; ++d) {
                EXPECT_GE(s[d].Xs, 5);
                EXPECT_LE(s[d].Xs, 395);
                EXPECT_GE(s[d].Ys, 5);
                EXPECT_LE(s[d].Ys, 395);
            }
            // Integer midpoint: s1 100 and s3 201 give 150, so slots 2 and 4 must lie within 140
            // to 160.
            if (IsAttackRole(f.Role) && f.Role != 8) {
                ++attacks;
                // Slots 2 and 4 lie near the middle of the way to the target.
                for (int d : {2, 4}) {
                    EXPECT_LE(std::abs(s[d].Xs - (s[1].Xs + s[3].Xs) / 2), 10);
                    EXPECT_LE(std::abs(s[d].Ys - (s[1].Ys + s[3].Ys) / 2), 10);
                }
                EXPECT_GE(s[3].Alt, 500);
                EXPECT_LE(s[3].Alt, 4999);
                EXPECT_NE(f.TargetKind, 0);
            }
            if (f.Role == 12) {
                ++runways;
                EXPECT_EQ(f.TargetKind, 2);
                bool named = false;
                // The runway target must name exactly one airfield's runway, and slot 3 must sit
                // on that airfield's point.
                for (const auto& a : GenAirfields) {
                    if (f.TargetName != a.RunwayName) continue;
                    named = true;
                    EXPECT_EQ(f.TargetName, std::string(a.Name) + " Runway");
                    EXPECT_EQ(s[3].Pos(), a.Point);
                }
                EXPECT_TRUE(named) << f.TargetName;
            }
            if (f.Role == 5 && f.TargetKind == 3) {
                EXPECT_EQ(f.TargetName, "Mobile SAM/AAA/Tank");
                // The unit number maps to a group index by subtracting 3999, so unit 4000 is group
                // 1.
                EXPECT_NE(ctx.Groups[f.TargetUnit - 3999].Side, f.Side);
                EXPECT_EQ(s[3].Pos(), ctx.Groups[f.TargetUnit - 3999].Pos);
            }
            if (f.Role == 2 && f.CapKind == 0) {
                ++caps;
                for (int d = 2; d <= 4; ++d) EXPECT_LE(PixelDistance(s[d], s[1]), 15);
            }
            if (f.Role == 3 || f.Role == 11) {
                ++sweeps;
                for (int d = 2; d <= 4; ++d) EXPECT_LE(PixelDistance(s[d], s[1]), 25);
            }
            if (f.Role == 1) {
                ++escorts;
                const TGenFlight& e = ctx.Flights[f.Linked];
                // Only the linked flight's last RoutePoints slots are shared; with 4 route points
                // these are slots 2 to 5.
                for (int d = 6 - e.RoutePoints; d <= 5; ++d) {
                    EXPECT_EQ(s[d].Pos(), e.Slots[d].Pos()) << "slot " << d;
                    EXPECT_EQ(s[d].Alt, e.Slots[d].Alt + 500) << "slot " << d;
                }
                EXPECT_EQ(f.TakeoffName, e.TakeoffName);
                // Types 14 and 15 of the escorted flight, and only those, give TargetKind 5.
                const bool hva = e.Type == 14 || e.Type == 15;
                hvaEscorts += hva;
                EXPECT_EQ(f.TargetKind == 5, hva);
            }
        }
    }
    // Every counter must be positive, so none of the checks above passed simply because no flight
    // reached it.
    EXPECT_GT(attacks, 0);
    EXPECT_GT(runways, 0);
    EXPECT_GT(caps, 0);
    EXPECT_GT(sweeps, 0);
    EXPECT_GT(escorts, 0);
    EXPECT_GT(hvaEscorts, 0);
}

TEST(Routes, AWildWeaselFliesWithTheFlightItProtects) {
    // Flight 1 a ground attack, flight 2 (the player) its wild weasel.
    TGenContext ctx = OutputContext(2);
    ctx.Params.PlayerKind = 8;
    // Camps are emptied before the player camp is marked protectable.
    ctx.Camps = {};
    TGenFlight& strike = ctx.Flights[1];
    strike.Role = 7;
    strike.TargetName = "Bridge";
    strike.TakeoffName = "Mekele";
    strike.RoutePoints = 4;
    strike.Slots[3] = {244, 0, 50, 0, 3000};
    ctx.Camps[PlayerCamp].Protectable = 1;
    TGenFlight& ww = ctx.Flights[2];
    ww.Role = 8;
    ww.TakeoffName = "Lalibela";
    // Only flight 2 is built; flight 1's fields are set by hand above and serve as the source it
    // copies.
    BuildRoute(ctx, 2);
    EXPECT_EQ(ww.Slots[1].Pos(), strike.Slots[1].Pos());
    EXPECT_EQ(ww.Slots[3].Pos(), strike.Slots[3].Pos());
    EXPECT_EQ(ww.TakeoffName, "Mekele");
    EXPECT_EQ(ww.RoutePoints, 4);
    EXPECT_EQ(ww.TargetKind, 0);
    EXPECT_EQ(ww.TargetName, "Bridge");
}

} // namespace
