#include "compose.h"
#include "context.h"
#include "output.h"

void GenerateMission(TGenContext& ctx) {
    AssignFlightSides(ctx);
    CreateGroundGroups(ctx);
    CreateShips(ctx);
    ComposeFlights(ctx);
    // Every line is made (with the output's own draws) before a file is touched.
    const TGenFileSet files = ComposeFiles(ctx);
    WriteFileSet(ctx, files);
}
