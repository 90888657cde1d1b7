#pragma once

#include <cstdint>
#include <optional>

// The generator's own linear congruential generator. The mission is decided
// by the exact sequence of its draws, so every draw goes through here.
class TGenRandom {
public:
    // A value in 0..n-1; 0 for n = 0. Advances the state even then.
    uint32_t GenRandom(uint32_t n);
    // A value in [0, 1), from one step.
    double GenRandomReal();
    // lo + GenRandom(hi - lo + 1): the "draw lo..hi" of the rules.
    int32_t Draw(int32_t lo, int32_t hi);

    // Reseeds from the UTC time of day in milliseconds, or from the fixed
    // seed when one is set, so a seeded run repeats at every reseed.
    void GenRandomize();
    void SetFixedSeed(std::optional<uint32_t> seed) { FixedSeed = seed; }

    uint32_t State = 0;

private:
    void Step() { State = State * 134775813u + 1u; }
    std::optional<uint32_t> FixedSeed;
};

// Milliseconds since midnight UTC, the clock reading a reseed takes.
uint32_t MillisecondOfDay();
