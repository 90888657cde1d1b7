#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dlg_randomedit.h"

namespace {

// The seeds the suite replays on every run: a spread of fresh ones (the first of them found the
// faults that Savable.* shows one by one), and each seed that a long run found a fault with:
// 100234 pylons that a custom loadout brought back (step 31) and a clipboard text whose mission
// numbers drew a copy into another mission (step 221).
const uint64_t SuiteSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 100234};
constexpr int SuiteSteps = 250;

uint64_t EnvNumber(const char* name, uint64_t otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : otherwise;
}

} // namespace

TEST(RandomEdit, EveryEditComesBackFromTheFilesAsItWasMade) {
    QTemporaryDir game;
    ASSERT_TRUE(game.isValid());
    const std::filesystem::path folder = game.path().toStdString();
    for (uint64_t seed : SuiteSeeds) {
        const TRoundTripRun run = RunRandomEdits(seed, SuiteSteps, &folder);
        EXPECT_EQ(run.Failure, "");
    }
}

// The long run, like the fuzzers' (see the read-me): VORKA_ROUNDTRIP_SECONDS=3600 runs fresh
// seeds from VORKA_ROUNDTRIP_SEED (1000 unless given) for that long and stops at the first
// find; without the variable the test does nothing.
TEST(RandomEdit, LongRun) {
    const uint64_t seconds = EnvNumber("VORKA_ROUNDTRIP_SECONDS", 0);
    if (seconds == 0) GTEST_SKIP() << "VORKA_ROUNDTRIP_SECONDS is not set";
    const uint64_t first = EnvNumber("VORKA_ROUNDTRIP_SEED", 1000);
    const int steps = static_cast<int>(EnvNumber("VORKA_ROUNDTRIP_STEPS", 400));
    QTemporaryDir game;
    ASSERT_TRUE(game.isValid());
    const std::filesystem::path folder = game.path().toStdString();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    uint64_t seed = first;
    int64_t executed = 0;
    for (; std::chrono::steady_clock::now() < end; ++seed) {
        const TRoundTripRun run = RunRandomEdits(seed, steps, &folder);
        executed += run.Steps;
        ASSERT_EQ(run.Failure, "") << "after " << seed - first << " clean seeds";
    }
    std::printf("round trip: seeds %llu to %llu clean, %lld commands\n",
                static_cast<unsigned long long>(first), static_cast<unsigned long long>(seed - 1),
                static_cast<long long>(executed));
}
