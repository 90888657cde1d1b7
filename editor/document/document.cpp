#include "document.h"

void Document::Clear(int32_t startTime) {
    PMission.ClearPlaneMissions();
    GMission.ClearGroundMissions();
    World.Reset(startTime);
}
