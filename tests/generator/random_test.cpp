#include <gtest/gtest.h>

#include "random.h"

namespace {

TEST(GenRandom, FollowsTheRecurrenceAndTakesTheHighWord) {
    // Each row: the state before, n, the result and the state after; worked by hand
    // from state' = state * 134775813 + 1 (mod 2^32), result = (state' * n) >> 32.
    struct Case {
        uint32_t Before;
        uint32_t N;
        uint32_t Result;
        uint32_t After;
    };
    const std::vector<Case> cases = {
        {0, 100, 0, 1},                                       // 1 * 100 < 2^32
        {1, 100, 3, 134775814},                               // 13477581400 / 4294967296 = 3.14
        {0xFFFFFFFFu, 7, 6, 4160191484u},                     // 2^32 - 134775812; * 7 / 2^32 = 6.78
        {1, 0, 0, 134775814},                                 // n = 0 yields 0 but still steps
        {0xFFFFFFFFu, 0xFFFFFFFFu, 4160191483u, 4160191484u}, // the top of the range
    };
    for (const Case& c : cases) {
        TGenRandom r;
        r.State = c.Before;
        EXPECT_EQ(r.GenRandom(c.N), c.Result) << "state " << c.Before << ", n " << c.N;
        EXPECT_EQ(r.State, c.After) << "state " << c.Before;
    }
}

TEST(GenRandom, RealAndDrawUseTheSameStep) {
    TGenRandom r;
    r.State = 1;
    EXPECT_DOUBLE_EQ(r.GenRandomReal(), 134775814 / 4294967296.0);
    r.State = 1;
    EXPECT_EQ(r.Draw(-10, 9), -10 + 0); // 134775814 * 20 >> 32 = 0.63
    r.State = 0xFFFFFFFFu;
    EXPECT_EQ(r.Draw(500, 506), 506); // GenRandom(7) = 6 from this state
}

TEST(GenRandom, AFixedSeedStandsInForEveryClockReading) {
    TGenRandom r;
    r.SetFixedSeed(12345);
    r.GenRandomize();
    const uint32_t first = r.GenRandom(1000000);
    r.GenRandom(17);
    r.GenRandomize();
    EXPECT_EQ(r.State, 12345u);
    EXPECT_EQ(r.GenRandom(1000000), first);
}

TEST(GenRandom, TheClockSeedIsTheMillisecondOfTheDay) {
    TGenRandom r;
    r.GenRandomize();
    EXPECT_LT(r.State, 86400000u);
}

} // namespace
