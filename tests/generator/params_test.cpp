/*
 * Tests the parameter step of the generator. TakeParams turns the host's TMisParams record into
 * TGenParams. CheckParams returns an empty string for usable parameters and a failure text
 * otherwise. DrawRandomParams fills every parameter from a TGenRandom, and DrawCounts draws the
 * counts, the player's flight and the start time into a TGenContext. The random tests pin exact
 * values and the generator state afterwards, so any change in the number or order of draws shows
 * up.
 */
#include <gtest/gtest.h>

#include <functional>

#include "context.h"

namespace {

// The wizard's record in its initial state: Obock home and NATO, the three
// Ethiopian airfields enemy, Yemen inactive.
TMisParams WizardRecord() {
    // Value-initialisation leaves every field not set below at zero, including MixedNations,
    // IncludeAwacs, FlyAsWingman and FlyAsAwacs.
    TMisParams r{};
    static const char* allegiance[6] = {"enemy",    "enemy",    "enemy",
                                        "friendly", "inactive", "inactive"};
    for (int i = 0; i < 6; ++i) r.Allegiance[i] = allegiance[i];
    r.HomeAirfield = "Obock";
    r.PlayerKind = 12;
    r.GroundEnemyShare = 45;
    r.AirEnemyShare = 50;
    r.StrikeShare = 30;
    r.ShipsMin = 10;
    r.ShipsMax = 20;
    r.GroupsMin = 20;
    r.GroupsMax = 40;
    r.FlightsMin = 20;
    r.FlightsMax = 40;
    r.PlayerSide = 1;
    r.EnemySide = 2;
    r.StartSpread = 7200;
    r.AirStartShare = 15;
    return r;
}

TEST(Params, RefusesWhatWouldLoopForeverOrOverrunATable) {
    // Each case starts from WizardRecord, applies Change and is checked under its own Mode. It
    // passes when the failure text contains Because.
    struct Case {
        const char* What;
        std::function<void(TMisParams&)> Change;
        int32_t Mode;
        const char* Because; // part of the failure text
    };
    // Names are compared as given: "Friendly", "obock" and a null home are all refused. Bounds are
    // tested at their edges, for example 100 flights, 65535 ships, -1 and 86401 seconds of spread,
    // and the largest int32_t.
    const std::vector<Case> cases = {
        {"no friendly airfield", [](TMisParams& r) { r.Allegiance[3] = "enemy"; }, bmAdvanced,
         "no airfield is \"friendly\""},
        {"no enemy airfield",
         [](TMisParams& r) { r.Allegiance[0] = r.Allegiance[1] = r.Allegiance[2] = "inactive"; },
         bmAdvanced, "no airfield is \"enemy\""},
        {"names compare exactly", [](TMisParams& r) { r.Allegiance[3] = "Friendly"; }, bmCoop,
         "no airfield is \"friendly\""},
        {"mixed nations without an inactive airfield",
         [](TMisParams& r) {
             r.MixedNations = 1;
             r.Allegiance[4] = r.Allegiance[5] = "enemy";
         },
         bmAdvanced, "\"inactive\""},
        {"home not friendly", [](TMisParams& r) { r.HomeAirfield = "Serba"; }, bmAdvanced,
         "home airfield \"Serba\" is not a \"friendly\""},
        {"home unknown", [](TMisParams& r) { r.HomeAirfield = "obock"; }, bmAdvanced,
         "is not one of the six"},
        {"home missing", [](TMisParams& r) { r.HomeAirfield = nullptr; }, bmAdvanced,
         "is not one of the six"},
        {"sides", [](TMisParams& r) { r.EnemySide = 1; }, bmAdvanced, "enemy side"},
        {"unknown kind", [](TMisParams& r) { r.PlayerKind = 14; }, bmAdvanced, "kind 14"},
        {"flights above 99", [](TMisParams& r) { r.FlightsMax = 100; }, bmAdvanced,
         "flights maximum 100 is above 99"},
        {"groups reversed", [](TMisParams& r) { r.GroupsMin = 41; }, bmAdvanced,
         "ground groups minimum 41 is above maximum 40"},
        {"ships above 99", [](TMisParams& r) { r.ShipsMax = 65535; }, bmAdvanced, "ships maximum"},
        {"no flight", [](TMisParams& r) { r.FlightsMin = 0; }, bmAdvanced, "at least 1"},
        {"AWACS flights beyond the table",
         [](TMisParams& r) {
             // With AWACS flights included, two flights are not enough: the text asks for at least
             // 3.
             r.IncludeAwacs = 1;
             r.FlightsMin = 2;
         },
         bmAdvanced, "at least 3"},
        {"co-op wingman's fourth player",
         [](TMisParams& r) {
             // A co-op wingman needs a second flight, so a single flight is refused with "at least
             // 2".
             r.FlyAsWingman = 1;
             r.FlightsMin = 1;
         },
         bmCoop, "at least 2"},
        {"negative spread", [](TMisParams& r) { r.StartSpread = -1; }, bmAdvanced, "negative"},
        {"spread beyond a day", [](TMisParams& r) { r.StartSpread = 86401; }, bmAdvanced,
         "start spread 86401 is above 86400 seconds (one day)"},
        {"largest spread", [](TMisParams& r) { r.StartSpread = 2147483647; }, bmAdvanced,
         "above 86400"},
    };
    // The unchanged record must pass first, so each later failure is due only to that case's
    // change.
    ASSERT_EQ(CheckParams(TakeParams(WizardRecord()), bmAdvanced), "");
    for (const Case& c : cases) {
        TMisParams r = WizardRecord();
        c.Change(r);
        const std::string why = CheckParams(TakeParams(r), c.Mode);
        EXPECT_NE(why.find(c.Because), std::string::npos) << c.What << ": " << why;
    }
}

TEST(Params, AcceptsEveryRoleTheCompositionCanGiveThePlayer) {
    // Kinds 0 to 13 are roles the composition builds for any flight; an AWACS
    // seat without AWACS flights sits in the flight after the player's.
    for (uint8_t kind = 0; kind <= 13; ++kind) {
        // Kind 14 is refused in the cases above, so kinds 0 through 13 make up the whole accepted
        // range.
        TMisParams r = WizardRecord();
        r.PlayerKind = kind;
        EXPECT_EQ(CheckParams(TakeParams(r), bmAdvanced), "") << "kind " << int(kind);
    }
    TMisParams awacs = WizardRecord();
    // FlyAsAwacs is accepted here while IncludeAwacs stays zero.
    awacs.FlyAsAwacs = 1;
    EXPECT_EQ(CheckParams(TakeParams(awacs), bmAdvanced), "");
}

TEST(Params, TakenSharesAboveAHundredActAsAHundred) {
    TMisParams r = WizardRecord();
    // 123, 100 and 255 all come out as 100, so the clamp is applied to each share on its own.
    r.GroundEnemyShare = 123;
    r.AirEnemyShare = 100;
    r.StrikeShare = 255;
    const TGenParams p = TakeParams(r);
    EXPECT_EQ(p.GroundEnemyShare, 100);
    EXPECT_EQ(p.AirEnemyShare, 100);
    EXPECT_EQ(p.StrikeShare, 100);
    // The allegiance and home names come through unchanged as text.
    EXPECT_EQ(p.Allegiance[3], "friendly");
    EXPECT_EQ(p.HomeAirfield, "Obock");
}

TEST(Params, TheRandomDrawFollowsItsOrderFromAFixedSeed) {
    // Expected values from an independent re-computation of the draw sequence;
    // After is the generator state once the draw is done, so one draw too many
    // or too few shows even where the values agree.
    struct Case {
        uint32_t Seed;
        // Counts holds, in order: flights minimum and maximum, groups minimum and maximum, ships
        // minimum and maximum.
        std::array<int32_t, 6> Counts; // flights, groups, ships: min and max
        int32_t AirStartShare;
        bool StartInAir;
        std::array<int32_t, 3> Shares; // air enemy, strike, ground enemy
        int32_t SkillMax, SkillMin;
        bool IncludeAwacs;
        std::array<const char*, 6> Allegiance;
        const char* Home;
        int32_t Kind;
        bool Mixed, Failures, Wingman;
        int32_t PlayerSide, TimeOfDay, Spread;
        // After is the generator state once DrawRandomParams returns.
        uint32_t After;
    };
    const std::vector<Case> cases = {
        // The ground share draws 105 and acts as 100; an inactive airfield allows mixed nations.
        {2,
         {21, 75, 23, 49, 2, 30},
         10,
         true,
         {72, 98, 100},
         2,
         1,
         false,
         {"friendly", "enemy", "inactive", "friendly", "enemy", "enemy"},
         "Lalibela",
         5,
         true,
         false,
         false,
         2,
         3,
         11023,
         3507285549u},
        // The air share draws 113 and acts as 100.
        {777,
         {26, 76, 15, 87, 3, 14},
         50,
         true,
         {100, 64, 47},
         1,
         0,
         true,
         {"enemy", "inactive", "enemy", "enemy", "friendly", "inactive"},
         "Al Hudaydah",
         5,
         false,
         false,
         false,
         2,
         0,
         39878,
         2537450089u},
    };
    for (const Case& c : cases) {
        TGenRandom random;
        // The state is set straight to the seed, so these cases can be recomputed from the small
        // seed values.
        random.State = c.Seed;
        const TGenParams p = DrawRandomParams(random);
        SCOPED_TRACE(c.Seed);
        EXPECT_EQ((std::array<int32_t, 6>{p.FlightsMin, p.FlightsMax, p.GroupsMin, p.GroupsMax,
                                          p.ShipsMin, p.ShipsMax}),
                  c.Counts);
        EXPECT_EQ(p.AirStartShare, c.AirStartShare);
        EXPECT_EQ(p.StartInAir, c.StartInAir);
        EXPECT_EQ((std::array<int32_t, 3>{p.AirEnemyShare, p.StrikeShare, p.GroundEnemyShare}),
                  c.Shares);
        EXPECT_EQ(p.SkillMax, c.SkillMax);
        EXPECT_EQ(p.SkillMin, c.SkillMin);
        EXPECT_EQ(p.IncludeAwacs, c.IncludeAwacs);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(p.Allegiance[i], c.Allegiance[i]) << "airfield " << i;
        EXPECT_EQ(p.HomeAirfield, c.Home);
        EXPECT_EQ(p.PlayerKind, c.Kind);
        EXPECT_EQ(p.MixedNations, c.Mixed);
        EXPECT_EQ(p.IncludeFailures, c.Failures);
        EXPECT_EQ(p.FlyAsWingman, c.Wingman);
        EXPECT_FALSE(p.FlyAsAwacs);
        EXPECT_EQ(p.PlayerSide, c.PlayerSide);
        // The enemy side is always the other of sides 1 and 2: a player side of 2 gives enemy side
        // 1.
        EXPECT_EQ(p.EnemySide, 3 - c.PlayerSide);
        EXPECT_EQ(p.TimeOfDay, c.TimeOfDay);
        EXPECT_EQ(p.StartSpread, c.Spread);
        EXPECT_EQ(random.State, c.After);
        // Every draw must also pass the checks for random mode.
        EXPECT_EQ(CheckParams(p, bmRandom), "");
    }
}

TEST(Params, RandomDrawsAlwaysMakeUsableParameters) {
    // 429 seeds, 0 through 2996 in steps of 7. Multiplying modulo 2^32 spreads neighbouring seeds
    // across the state range.
    for (uint32_t seed = 0; seed < 3000; seed += 7) {
        TGenRandom random;
        random.State = seed * 2654435761u;
        const TGenParams p = DrawRandomParams(random);
        ASSERT_EQ(CheckParams(p, bmRandom), "") << "seed " << seed;
        // Random draws stay below the checker's limits: ships at most 30 and a spread below 86399
        // seconds.
        ASSERT_LE(p.ShipsMax, 30);
        ASSERT_LT(p.StartSpread, 86399);
    }
}

TEST(Params, CountsFixThePlayersFlightAndTheStartTime) {
    struct Case {
        int32_t Flights, PlayerFlight;
    };
    // The player's flight is half the flight count, rounded down, but at least 1. For example, 3
    // flights give 1, 5 give 2 and 99 give 49.
    for (const Case& c : std::vector<Case>{{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {99, 49}}) {
        TGenContext ctx;
        ctx.Params.FlightsMin = ctx.Params.FlightsMax = c.Flights;
        DrawCounts(ctx);
        EXPECT_EQ(ctx.FlightCount, c.Flights);
        EXPECT_EQ(ctx.PlayerFlight, c.PlayerFlight) << c.Flights << " flights";
    }
    // Fixed starts for times of day 0 to 4: 05:45:00, 12:00:00, 18:00:00, 21:45:00 and 00:15:00.
    const std::vector<int32_t> startOf = {20700, 43200, 64800, 78300, 900};
    for (int32_t tod = 0; tod < 5; ++tod) {
        TGenContext ctx;
        ctx.Params.TimeOfDay = tod;
        DrawCounts(ctx);
        EXPECT_EQ(ctx.StartTime, startOf[tod]) << "time of day " << tod;
    }
    // Random time of day: 00:15:00 up to 23:49:58, one extra draw after the three counts.
    for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu, 123456789u}) {
        TGenContext ctx;
        ctx.Params.TimeOfDay = 5;
        ctx.Random.State = seed;
        DrawCounts(ctx);
        TGenRandom check;
        check.State = seed;
        // Three throwaway draws step the check generator past the three count draws, so its next
        // draw is the one DrawCounts uses for the start time.
        for (int i = 0; i < 3; ++i) check.GenRandom(1);
        // GenRandom(84899) gives 0 through 84898, so the start lies between 900 and 85798 seconds,
        // that is 00:15:00 to 23:49:58.
        EXPECT_EQ(ctx.StartTime, 900 + static_cast<int32_t>(check.GenRandom(84899)));
        EXPECT_GE(ctx.StartTime, 900);
        EXPECT_LE(ctx.StartTime, 85798);
    }
}

TEST(Params, TheCountsAreDrawnBetweenTheBounds) {
    TGenContext ctx;
    ctx.Params.FlightsMin = 5;
    ctx.Params.FlightsMax = 10;
    ctx.Params.GroupsMin = 0;
    ctx.Params.GroupsMax = 99;
    ctx.Params.ShipsMin = 7;
    ctx.Params.ShipsMax = 7;
    ctx.Random.State = 0xFFFFFFFFu; // the first draw is near the top of its range
    DrawCounts(ctx);
    // The count is minimum plus the scaled draw over the six values 5 to 10: 5 + 5 = 10.
    EXPECT_EQ(ctx.FlightCount, 10); // 4160191484 * 6 >> 32 = 5
    EXPECT_GE(ctx.GroupCount, 0);
    EXPECT_LE(ctx.GroupCount, 99);
    // With equal bounds the count is 7 whatever the draw.
    EXPECT_EQ(ctx.ShipCount, 7);
}

} // namespace
