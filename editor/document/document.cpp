#include "document.h"

void Document::Clear(int32_t startTime) {
    PMission.ClearPlaneMissions();
    GMission.ClearGroundMissions();
    World.Reset(startTime);
}

bool IsEmpty(const Document& document) {
    return !document.World.Defined && document.PMission.Table.Count() == 0 &&
           document.GMission.Table.Count() == 0;
}
