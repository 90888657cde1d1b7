#include "context.h"

// The composition, routes and output are still being built; until they land a
// call fails honestly instead of writing a partial mission.
void GenerateMission(TGenContext&) {
    throw TGenFailure("mission composition is not built yet");
}
