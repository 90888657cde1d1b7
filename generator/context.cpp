/*
 * Prepares one generation: the parameters come from the caller's record (advanced, co-op) or are
 * drawn (random) and must pass CheckParams. Then the generator is reseeded, the sea grid is read
 * from the first candidate that is a regular file, and the counts and start time are drawn. Each
 * failure throws TGenFailure.
 */
#include "context.h"

#include <algorithm>
#include <iostream>

void TGenContext::ShowInfo(std::string_view first, std::string_view second) const {
    if (InfoBox) {
        // Copies make the texts null-terminated, which a string_view need not be.
        const std::string a(first), b(second);
        InfoBox(a.c_str(), b.c_str());
        return;
    }
    std::cerr << first << '\n' << second << '\n';
}

namespace {

void TakeOrDrawParams(TGenContext& ctx, const TMisParams& record) {
    switch (ctx.Mode) {
    case bmAdvanced:
    case bmCoop:
        ctx.Params = TakeParams(record);
        break;
    case bmRandom:
        ctx.GenRandomize();
        ctx.Params = DrawRandomParams(ctx.Random);
        break;
    default:
        throw TGenFailure("mode " + std::to_string(ctx.Mode) +
                          " is not supported: use 0 (advanced), 1 (random) or 2 (co-op)");
    }
    if (auto why = CheckParams(ctx.Params, ctx.Mode); !why.empty()) throw TGenFailure(why);
}

void LoadWater(TGenContext& ctx) {
    std::string tried;
    for (const auto& path : WaterCandidates()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            // A missing or unreadable path is only recorded, so the failure can list every place
            // looked at.
            tried += (tried.empty() ? "" : ", ") + path.string();
            continue;
        }
        if (auto why = ctx.Water.Load(path); !why.empty()) throw TGenFailure(why);
        return;
    }
    throw TGenFailure(std::string(WaterFileName) + " not found (looked for " + tried + ")");
}

int32_t StartTimeOf(TGenContext& ctx) {
    switch (ctx.Params.TimeOfDay) {
    case 0:
        return 20700;
    case 1:
        return 43200;
    case 2:
        return 64800;
    case 3:
        return 78300;
    case 4:
        return 900;
    default:
        // A time of day outside 0 to 4 draws the start, while those five values are fixed.
        return 900 + static_cast<int32_t>(ctx.GenRandom(84899));
    }
}

} // namespace

void DrawCounts(TGenContext& ctx) {
    const TGenParams& p = ctx.Params;
    ctx.FlightCount = ctx.Draw(p.FlightsMin, p.FlightsMax);
    ctx.GroupCount = ctx.Draw(p.GroupsMin, p.GroupsMax);
    ctx.ShipCount = ctx.Draw(p.ShipsMin, p.ShipsMax);
    // Half the flights, at least one: 5 flights give 2, and 1 flight gives 1.
    ctx.PlayerFlight = std::max(ctx.FlightCount / 2, 1);
    ctx.StartTime = StartTimeOf(ctx);
}

void PrepareGeneration(TGenContext& ctx, const TMisParams& record) {
    TakeOrDrawParams(ctx, record);
    ctx.GenRandomize();
    // The tanker, JSTARS and wild-weasel bookkeeping and the catalogues start
    // fresh with the context; the target lists are constant data.
    LoadWater(ctx);
    DrawCounts(ctx);
}
