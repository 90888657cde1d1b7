/*
 * Exported C entry points: the two build calls each run one generation in a fresh context, one
 * with a fixed seed, and turn any exception into the last failure text. The host reads that text
 * afterwards and may register the info box that later builds pass to their context.
 */
#include <exception>
#include <optional>
#include <string>

#include "context.h"

namespace {

// The library serves one call at a time; these outlive a call on purpose.
std::string LastFailure;
TQuarlenInfoBox InfoBox = nullptr;

void Run(const TMisParams& params, int32_t mode, const char* folder, const char* name,
         std::optional<uint32_t> seed) {
    // Cleared first, so an empty text after a call means it succeeded.
    LastFailure.clear();
    try {
        if (!folder || !name) throw TGenFailure("no output folder or file name given");
        TGenContext ctx;
        ctx.Folder = folder;
        ctx.Name = name;
        ctx.Mode = mode;
        ctx.InfoBox = InfoBox;
        ctx.Random.SetFixedSeed(seed);
        PrepareGeneration(ctx, params);
        GenerateMission(ctx);
    } catch (const std::exception& e) {
        LastFailure = e.what();
        // An exception with no message still leaves a non-empty failure text.
        if (LastFailure.empty()) LastFailure = "generation failed";
    } catch (...) {
        LastFailure = "generation failed";
    }
}

} // namespace

extern "C" {

QUARLEN_EXPORT void QUARLEN_CALL BuildMisFile(TMisParams params, int32_t mode, const char* folder,
                                              const char* name) {
    Run(params, mode, folder, name, std::nullopt);
}

QUARLEN_EXPORT void QUARLEN_CALL BuildMisFileSeeded(TMisParams params, int32_t mode,
                                                    const char* folder, const char* name,
                                                    uint32_t seed) {
    Run(params, mode, folder, name, seed);
}

QUARLEN_EXPORT const char* QUARLEN_CALL QuarlenLastFailure(void) {
    // The pointer stays valid only until the next build changes the text.
    return LastFailure.c_str();
}

QUARLEN_EXPORT void QUARLEN_CALL QuarlenSetInfoBox(TQuarlenInfoBox show) {
    InfoBox = show;
}
}
