/*
 * Holds the library's C entry points. Both Go functions pass into Run, which checks the names and
 * the record, seeds a TQuickRandom from the given seed or the clock, then resolves settings,
 * plans, renders and saves in that order from that one generator. Run clears LastFailure first, so
 * PelvrinLastFailure always reports the latest call only.
 */
#include <chrono>
#include <ctime>
#include <exception>
#include <optional>
#include <string>

#include "quickcombat.h"

namespace {

// The library serves one call at a time; this outlives a call on purpose.
std::string LastFailure;

// Milliseconds since the epoch, cut to their low 32 bits; two calls within the same millisecond
// get the same seed and so the same mission.
uint32_t ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// A seeded run names its seed so the mission can be rebuilt; otherwise local date and time, and
// the plain title stays if localtime fails.
std::string Stamp(std::optional<uint32_t> seed) {
    if (seed) return "Quick Combat, seed " + std::to_string(*seed);
    const std::time_t now = std::time(nullptr);
    char text[32] = "Quick Combat";
    if (const std::tm* t = std::localtime(&now))
        std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", t);
    return text;
}

// Failures come back as the last-failure text, never as an exception across
// the boundary: the host is a GUI that must keep running.
void Run(const TQuickParams& params, const char* folder, const char* name,
         std::optional<uint32_t> seed) {
    LastFailure.clear();
    try {
        if (!folder || !name || !*name) {
            LastFailure = "no output folder or file name given";
            return;
        }
        if (std::string why = CheckQuickParams(params); !why.empty()) {
            LastFailure = why;
            return;
        }
        TQuickRandom random(seed ? *seed : ClockSeed());
        const TQuickSettings settings = ResolveQuickSettings(params, random);
        const TQuickPlan plan = PlanQuickCombat(settings, random);
        LastFailure = SaveQuickFiles(WriteQuickCombat(plan, name, Stamp(seed)), folder, name);
    } catch (const std::exception& e) {
        // An exception with an empty message still leaves a nonempty failure text, so the host
        // never takes it for success.
        LastFailure = *e.what() ? e.what() : "quick combat failed";
    } catch (...) {
        LastFailure = "quick combat failed";
    }
}

} // namespace

extern "C" {

PELVRIN_EXPORT void PELVRIN_CALL GoPelvrin(TQuickParams params, const char* folder,
                                           const char* name) {
    Run(params, folder, name, std::nullopt);
}

PELVRIN_EXPORT void PELVRIN_CALL GoPelvrinSeeded(TQuickParams params, const char* folder,
                                                 const char* name, uint32_t seed) {
    Run(params, folder, name, seed);
}

PELVRIN_EXPORT const char* PELVRIN_CALL PelvrinLastFailure(void) {
    return LastFailure.c_str();
}
}
