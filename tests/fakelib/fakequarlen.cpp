// A stand-in for the generator library with the same exports: it shows its information box
// and then fails, so the wizard's handling of both can be watched.
#include "quarlen.h"

namespace {
TQuarlenInfoBox InfoBox = nullptr;
const char* Failure = "";
} // namespace

extern "C" {

QUARLEN_EXPORT void QUARLEN_CALL BuildMisFile(TMisParams, int32_t, const char*, const char*) {
    if (InfoBox) InfoBox("No friendly missions to escort", "Flying CAP instead");
    Failure = "stand-in generator: nothing written";
}

QUARLEN_EXPORT const char* QUARLEN_CALL QuarlenLastFailure(void) {
    return Failure;
}

QUARLEN_EXPORT void QUARLEN_CALL QuarlenSetInfoBox(TQuarlenInfoBox show) {
    InfoBox = show;
}
}
