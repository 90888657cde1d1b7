/*
 * Checks how a generated mission is composed. ComposeContext builds a TGenContext from parameters,
 * counts, a seed and a water grid file; the fixture then runs AssignFlightSides,
 * CreateGroundGroups, CreateShips and ComposeFlights in that order. Each test writes or keeps the
 * grid, composes over a range of seeds and checks rules that must hold for every seed: placement
 * on land or sea, strike shares, follow-up chains, sides at shares of 0 and 100, the player's
 * replaced kind with its notice, flight sizes and types, and Wild Weasel delays. Flights, groups,
 * ships and attack references are all used from index 1, with element 0 left out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "compose.h"
#include "gen_fixture.h"
#include "params.h"

using namespace genfixture;

namespace {

class Composition : public ::testing::Test {
protected:
    TTempDir Dir{"compose"};
    // The grid sits in the fixture's own folder, so SetUp can write the zone-sea grid before every
    // test and a test may overwrite it.
    std::filesystem::path Grid = Dir.Path / "water.dat";
    void SetUp() override { WriteGrid(Grid, ZoneSeaGrid()); }

    // The player's-kind test repeats these steps by hand so that it can set InfoBox before they
    // run.
    TGenContext Compose(const TGenParams& p, int32_t flights, int32_t groups, int32_t ships,
                        uint32_t seed) {
        TGenContext ctx = ComposeContext(p, flights, groups, ships, seed, Grid);
        AssignFlightSides(ctx);
        CreateGroundGroups(ctx);
        CreateShips(ctx);
        ComposeFlights(ctx);
        return ctx;
    }
};

// The player's flight is half the count rounded down, raised to 1: 1 gives 0 and becomes 1, 5
// gives 2, 99 gives 49. Equal minimum and maximum fix the count DrawCounts draws.
TEST(PlayerFlight, IsHalfTheFlightCountAndAtLeastTheFirst) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {{1, 1}, {2, 1}, {3, 1},
                                                            {4, 2}, {5, 2}, {99, 49}};
    for (const auto& [count, player] : cases) {
        TGenContext ctx;
        ctx.Params = BaseParams();
        ctx.Params.FlightsMin = ctx.Params.FlightsMax = count;
        DrawCounts(ctx);
        EXPECT_EQ(ctx.FlightCount, count);
        EXPECT_EQ(ctx.PlayerFlight, player) << count << " flights";
    }
}

TEST_F(Composition, ShipsLieAtSeaAndGroundGroupsOnLandWithTheirOffsets) {
    // Sea only in the ships' zones, so an offset past a zone's edge takes a
    // ship ashore; then sea everywhere but a few pixels around each airfield,
    // so nearly every ground position drawn is in the water.
    std::vector<uint8_t> islands(400 * 400, 1);
    // Sets a 7 by 7 patch around each airfield point to 0, land in this grid; the index Ys * 400 +
    // Xs reads the grid as 400 rows of 400.
    for (const TGenAirfield& a : GenAirfields)
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) islands[(a.Point.Ys + dy) * 400 + a.Point.Xs + dx] = 0;
    for (const auto& grid : {ZoneSeaGrid(), islands}) {
        WriteGrid(Grid, grid);
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            const TGenContext ctx = Compose(BaseParams(), 6, 12, 6, seed);
            for (int32_t i = 1; i <= ctx.GroupCount; ++i)
                EXPECT_TRUE(ctx.Water.IsLandAt(ctx.Groups[i].Pos)) << "group " << i;
            for (int32_t j = 1; j <= ctx.ShipCount; ++j)
                EXPECT_TRUE(ctx.Water.IsSeaAt(ctx.Ships[j].Pos)) << "ship " << j;
            // Attacks aim where the groups and ships are.
            for (const auto* refs : {&ctx.OwnGroundRefs, &ctx.EnemyGroundRefs})
                for (size_t k = 1; k < refs->size(); ++k)
                    EXPECT_EQ((*refs)[k].Pos, ctx.Groups[(*refs)[k].Unit - 3999].Pos);
            // Ground references carry 3999 plus the group's place, and ships are numbered on after
            // the groups: with GroupCount 14, unit 4000 is group 1, 4013 is group 14 and 4014 is
            // ship 1.
            for (const auto* refs : {&ctx.OwnShipRefs, &ctx.EnemyShipRefs})
                for (size_t k = 1; k < refs->size(); ++k)
                    EXPECT_EQ((*refs)[k].Pos,
                              ctx.Ships[(*refs)[k].Unit - 3999 - ctx.GroupCount].Pos);
        }
    }
}

TEST_F(Composition, StrikeFlagsFollowTheRunningShare) {
    // Share 30 among four flights: 0/1 < 0.3 sets flight 1; 1/2 and 1/3 are not
    // below; 1/4 is. At 50, 1/2 is not below, 1/3 is. Flight 2 is the player's
    // and keeps his own kind.
    struct Case {
        int32_t Share;
        bool Attack1, Attack3, Attack4;
    };
    for (const Case& k : {Case{30, true, false, true}, Case{50, true, true, false}}) {
        TGenParams p = BaseParams();
        p.StrikeShare = k.Share;
        for (uint32_t seed = 1; seed <= 25; ++seed) {
            SCOPED_TRACE("share " + std::to_string(k.Share) + " seed " + std::to_string(seed));
            const TGenContext ctx = Compose(p, 4, 0, 0, seed);
            // Both shares give two strike flights among the three that are not the player's:
            // flights 1 and 4 at 30, flights 1 and 3 at 50.
            EXPECT_EQ(ctx.StrikeCount, 2);
            EXPECT_EQ(IsAttackRole(ctx.Flights[1].Role), k.Attack1);
            EXPECT_EQ(IsAttackRole(ctx.Flights[3].Role), k.Attack3);
            EXPECT_EQ(IsAttackRole(ctx.Flights[4].Role), k.Attack4);
        }
    }
}

TEST_F(Composition, GroundFollowUpsFormTheirChainsAndAddToTheCount) {
    const std::vector<std::vector<int32_t>> chains = {{7, 8, 14}, {9, 10, 11}, {1, 2}};
    std::set<int32_t> chainsSeen, lastStartersSeen;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        // Over the 60 seeds the drawn count runs through 1 to 30 twice.
        const int32_t drawn = 1 + static_cast<int32_t>(seed % 30);
        const TGenContext ctx = Compose(BaseParams(), 2, drawn, 0, seed);
        const int32_t g = ctx.GroupCount;
        ASSERT_EQ(static_cast<int32_t>(ctx.Groups.size()), g + 1);
        int32_t starters = 0;
        // Groups that are not follow-ups are the drawn ones, so the follow-ups must come on top of
        // the drawn count.
        for (int32_t i = 1; i <= g; ++i) starters += !IsGroundFollowUp(ctx.Groups[i].Type);
        EXPECT_EQ(starters, drawn) << "seed " << seed << ": follow-ups come on top";

        for (int32_t i = 1; i <= g; ++i) {
            const TGenGroup& start = ctx.Groups[i];
            for (const auto& chain : chains) {
                if (start.Type != chain[0]) continue;
                // The last check requires at least one seed to hit this case, so that it is
                // exercised.
                if (i == g) {
                    lastStartersSeen.insert(start.Type); // the loop ends first
                    continue;
                }
                chainsSeen.insert(start.Type);
                ASSERT_LE(i + static_cast<int32_t>(chain.size()) - 1, g) << "seed " << seed;
                for (size_t k = 1; k < chain.size(); ++k) {
                    const TGenGroup& prev = ctx.Groups[i + k - 1];
                    const TGenGroup& next = ctx.Groups[i + k];
                    EXPECT_EQ(next.Type, chain[k]) << "seed " << seed << " group " << i + k;
                    EXPECT_EQ(next.Side, start.Side) << "seed " << seed << " group " << i + k;
                    // A follow-up shares the previous group's Xs and Ys and stays within 13 of its
                    // Xo and Yo.
                    EXPECT_EQ(next.Pos.Xs, prev.Pos.Xs);
                    EXPECT_EQ(next.Pos.Ys, prev.Pos.Ys);
                    EXPECT_LE(std::abs(next.Pos.Xo - prev.Pos.Xo), 13);
                    EXPECT_LE(std::abs(next.Pos.Yo - prev.Pos.Yo), 13);
                }
            }
        }
        // Every group is attackable under the reference 3999 + its place.
        std::set<int32_t> refs;
        for (const auto* list : {&ctx.OwnGroundRefs, &ctx.EnemyGroundRefs})
            for (size_t k = 1; k < list->size(); ++k) refs.insert((*list)[k].Unit);
        // A set of g distinct references running from 4000 to 3999 + g must hold each of them
        // exactly once.
        EXPECT_EQ(static_cast<int32_t>(refs.size()), g);
        EXPECT_EQ(*refs.begin(), 4000);
        EXPECT_EQ(*refs.rbegin(), 3999 + g);
    }
    // Across all seeds, each of the three chains has to start somewhere other than the last place.
    EXPECT_EQ(chainsSeen, (std::set<int32_t>{1, 7, 9}));
    EXPECT_FALSE(lastStartersSeen.empty()) << "no seed ended on a chain's first group";
}

TEST_F(Composition, ManyGroundGroupsAreAllKept) {
    // 99 drawn groups grow past 99 with their follow-ups; all are held.
    int32_t largest = 0;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        const TGenContext ctx = Compose(BaseParams(), 3, 99, 0, seed);
        EXPECT_EQ(static_cast<int32_t>(ctx.Groups.size()), ctx.GroupCount + 1);
        // The loops above skip element 0 of each reference list, and the +2 counts those two.
        EXPECT_EQ(ctx.OwnGroundRefs.size() + ctx.EnemyGroundRefs.size(),
                  static_cast<size_t>(ctx.GroupCount + 2));
        largest = std::max(largest, ctx.GroupCount);
    }
    EXPECT_GT(largest, 99);
}

TEST_F(Composition, SharesOfNoneAndAllDecideEverySide) {
    struct Case {
        int32_t GroundShare, AirShare;
        bool Awacs;
        int32_t GroundSide; // every group and ship
        int32_t FlightSide; // every flight, 0 for mixed
    };
    // An enemy ground share of 0 puts every group and ship on side 1, and 100 puts them on side 2;
    // an air share of 100 leaves the flights mixed, so only their ground side is checked.
    const std::vector<Case> cases = {
        {0, 0, true, 1, 1}, // P + 2 becomes a second AWACS of the player's side
        {100, 0, false, 2, 1},
        {0, 100, false, 1, 0},
    };
    for (const Case& k : cases) {
        TGenParams p = BaseParams();
        p.GroundEnemyShare = k.GroundShare;
        p.AirEnemyShare = k.AirShare;
        p.IncludeAwacs = k.Awacs;
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            const TGenContext ctx = Compose(p, 12, 8, 4, seed);
            for (size_t i = 1; i < ctx.Groups.size(); ++i)
                EXPECT_EQ(ctx.Groups[i].Side, k.GroundSide);
            for (size_t i = 1; i < ctx.Ships.size(); ++i)
                EXPECT_EQ(ctx.Ships[i].Side, k.GroundSide);
            if (k.FlightSide == 0) continue;
            for (int32_t c = 1; c <= 12; ++c) EXPECT_EQ(ctx.Flights[c].Side, k.FlightSide);
            // With 12 flights the player's is 6, so flights 7 and 8 must both be type 8.
            if (k.Awacs) {
                EXPECT_EQ(ctx.Flights[ctx.PlayerFlight + 1].Type, 8);
                EXPECT_EQ(ctx.Flights[ctx.PlayerFlight + 2].Type, 8);
            }
        }
    }
}

std::vector<std::string> Notices;
// Joins the two parts with two spaces, as the expected text is built below; Notices is cleared
// before each case.
void RecordNotice(const char* first, const char* second) {
    Notices.push_back(std::string(first) + "  " + second);
}

TEST_F(Composition, ThePlayersKindIsReplacedWhenItHasNothingToDo) {
    struct Case {
        int32_t Kind;
        TGenNotice Notice;
        int32_t Role;
    };
    // One flight: nothing to escort or protect before it, and no ships at all.
    const std::vector<Case> cases = {
        {1, NoEscortNotice, 2}, {8, NoWildWeaselNotice, 9}, {10, NoShipNotice, 9}};
    for (const Case& k : cases) {
        TGenParams p = BaseParams();
        p.PlayerKind = k.Kind;
        // The context is built directly so that InfoBox is set before the steps that can raise a
        // notice.
        TGenContext ctx = ComposeContext(p, 1, 2, 0, 11, Grid);
        ctx.InfoBox = RecordNotice;
        Notices.clear();
        AssignFlightSides(ctx);
        CreateGroundGroups(ctx);
        CreateShips(ctx);
        ComposeFlights(ctx);
        EXPECT_EQ(ctx.Flights[1].Role, k.Role) << "kind " << k.Kind;
        ASSERT_EQ(Notices.size(), 1u) << "kind " << k.Kind;
        EXPECT_EQ(Notices[0], std::string(k.Notice.First) + "  " + k.Notice.Second);
        EXPECT_FALSE(ctx.Flights[1].TargetName.empty()) << "the pinpoint strike has a target";
    }
    EXPECT_EQ(std::string(NoEscortNotice.First) + "  " + NoEscortNotice.Second,
              "There are no friendly missions to escort!  You have been assigned a CAP mission.");
    EXPECT_EQ(std::string(NoWildWeaselNotice.First) + "  " + NoWildWeaselNotice.Second,
              "There are no friendly missions that need Wild Weasel!  You have been assigned a "
              "PinPoint Strike mission.");
}

TEST_F(Composition, FlightsKeepTheirSizeAndTypeRules) {
    TGenParams p = BaseParams();
    p.IncludeAwacs = true;
    p.MixedNations = true;
    TGenParams noAwacs = BaseParams();
    int32_t escorts = 0, weasels = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        // Odd seeds use AWACS and mixed nations; on even seeds types 8, 14 and 15 must never
        // appear.
        const TGenContext ctx = Compose(seed % 2 ? p : noAwacs, 60, 20, 8, seed);
        int32_t tankers = 0, jstars = 0;
        for (int32_t c = 1; c <= 60; ++c) {
            const TGenFlight& f = ctx.Flights[c];
            SCOPED_TRACE("seed " + std::to_string(seed) + " flight " + std::to_string(c));
            if (!(seed % 2)) {
                EXPECT_TRUE(f.Type != 14 && f.Type != 15 && f.Type != 8);
            }
            tankers += f.Type == 15;
            jstars += f.Type == 14;
            // Role 11 and types 14 and 15 always fly a single plane.
            if (f.Role == 11 || f.Type == 14 || f.Type == 15) {
                EXPECT_EQ(f.Planes, 1);
            }
            // Roles 1 and 8 must link to an earlier flight and fly its number of route points;
            // role 1 needs at least two planes.
            if (f.Role == 1 || f.Role == 8) {
                escorts += f.Role == 1;
                weasels += f.Role == 8;
                EXPECT_GE(f.Planes, f.Role == 1 ? 2 : 1);
                ASSERT_GT(f.Linked, 0);
                EXPECT_LT(f.Linked, c);
                EXPECT_EQ(f.RoutePoints, ctx.Flights[f.Linked].RoutePoints);
            }
            EXPECT_GE(f.RoutePoints, 2);
            EXPECT_LE(f.RoutePoints, 5);
        }
        // These caps hold per seed; the escort and weasel counts below are summed over all seeds.
        EXPECT_LE(tankers, 4);
        EXPECT_LE(jstars, 4);
    }
    EXPECT_GT(escorts, 0);
    EXPECT_GT(weasels, 0);
}

TEST_F(Composition, AWildWeaselTakesOffJustBeforeTheFlightItProtects) {
    // The weasel's own route-point draw may call for an air start, but it
    // flies the protected flight's points; its delay must follow those.
    TGenParams p = BaseParams();
    p.AirStartShare = 60;
    p.StrikeShare = 80;
    int32_t joined = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const TGenContext ctx = Compose(p, 40, 10, 4, seed);
        // smallest starts at 0, so SmallestDelay must equal the least delay or 0, whichever is
        // lower.
        int32_t smallest = 0;
        for (int32_t c = 1; c <= 40; ++c) {
            const TGenFlight& f = ctx.Flights[c];
            smallest = std::min(smallest, f.StartDelay);
            // The player's flight is left out of this check.
            if (f.Role != 8 || f.Linked == 0 || c == ctx.PlayerFlight) continue;
            SCOPED_TRACE("seed " + std::to_string(seed) + " flight " + std::to_string(c));
            const TGenFlight& protectedFlight = ctx.Flights[f.Linked];
            // Five route points mean the weasel starts 180 before the flight it protects: a
            // protected delay of 600 gives 420. Any other count gives a delay of 0.
            if (f.RoutePoints == 5) {
                ++joined;
                EXPECT_EQ(f.StartDelay, protectedFlight.StartDelay - 180);
            } else {
                EXPECT_EQ(f.StartDelay, 0);
            }
        }
        EXPECT_EQ(ctx.SmallestDelay, smallest) << "seed " << seed;
    }
    // More than ten such weasels across the seeds make sure the five-point case is really tested.
    EXPECT_GT(joined, 10);
}

} // namespace
