// An outside Quick Combat library as little as the wizard may count on: GoPelvrin and no other
// export, so it reports nothing. It composes with the real engine, except for a UFO mission,
// where it writes nothing at all.
#include "pelvrin.h"
#include "quickcombat.h"

extern "C" {

PELVRIN_EXPORT void PELVRIN_CALL GoPelvrin(TQuickParams params, const char* folder,
                                           const char* name) {
    if (params.Ufo || !folder || !name) return;
    try {
        TQuickRandom random(7);
        const TQuickPlan plan = PlanQuickCombat(ResolveQuickSettings(params, random), random);
        SaveQuickFiles(WriteQuickCombat(plan, name, "stand-in"), folder, name);
    } catch (...) {
        // Nothing may cross the boundary; the host finds no files.
    }
}
}
