// An outside generator library as little as the wizard may count on: BuildMisFile and no other
// export, so it reports nothing and has no information box. It generates with the real engine,
// except for a Surprise mission, where it writes nothing at all.
#include "context.h"
#include "quarlen.h"

extern "C" {

QUARLEN_EXPORT void QUARLEN_CALL BuildMisFile(TMisParams params, int32_t mode, const char* folder,
                                              const char* name) {
    if (mode == bmRandom || !folder || !name) return;
    try {
        TGenContext ctx;
        ctx.Folder = folder;
        ctx.Name = name;
        ctx.Mode = mode;
        ctx.Random.SetFixedSeed(7);
        PrepareGeneration(ctx, params);
        GenerateMission(ctx);
    } catch (...) {
        // Nothing may cross the boundary; the host finds no files.
    }
}
}
