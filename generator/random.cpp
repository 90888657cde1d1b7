/*
 * Implements TGenRandom's draws on one multiply-add step of the 32-bit state, plus the clock
 * reading that a reseed falls back on.
 */
#include "random.h"

#include <chrono>

uint32_t TGenRandom::GenRandom(uint32_t n) {
    Step();
    // The upper 32 bits of State * n scale the state into 0..n-1; State 0x80000000 with n 6 gives
    // 3.
    return static_cast<uint32_t>((static_cast<uint64_t>(State) * n) >> 32);
}

double TGenRandom::GenRandomReal() {
    Step();
    return State / 4294967296.0;
}

int32_t TGenRandom::Draw(int32_t lo, int32_t hi) {
    // Unsigned arithmetic keeps the span right for negative bounds: Draw(-10, 9) spans 20 and
    // returns -10..9.
    const uint32_t span = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u;
    return static_cast<int32_t>(static_cast<uint32_t>(lo) + GenRandom(span));
}

void TGenRandom::GenRandomize() {
    State = FixedSeed ? *FixedSeed : MillisecondOfDay();
}

uint32_t MillisecondOfDay() {
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(now % (24LL * 60 * 60 * 1000));
}
