#pragma once

// Helpers shared by the generator's composition, route and output tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "context.h"

namespace genfixture {

// Sea exactly in the ships' zones, land everywhere else: every airfield and
// fixed target stands on land.
inline std::vector<uint8_t> ZoneSeaGrid() {
    std::vector<uint8_t> grid(400 * 400, 0);
    const int zones[][4] = {
        {91, 100, 270, 280}, {70, 75, 290, 293}, {50, 60, 298, 305}, {55, 64, 310, 330}};
    for (const auto& z : zones)
        for (int ys = z[0]; ys <= z[1]; ++ys)
            for (int xs = z[2]; xs <= z[3]; ++xs) grid[ys * 400 + xs] = 1;
    return grid;
}

inline void WriteGrid(const std::filesystem::path& file, const std::vector<uint8_t>& grid) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(grid.data()),
              static_cast<std::streamsize>(grid.size()));
}

// A scratch folder removed again at the end of the test.
struct TTempDir {
    std::filesystem::path Path;
    explicit TTempDir(const std::string& tag) {
        Path = std::filesystem::temp_directory_path() /
               ("genb-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
};

// The wizard's defaults: Lalibela, Mekele, Serba friendly, Obock and Al
// Hudaydah enemy, Al Ittihad inactive.
inline TGenParams BaseParams() {
    TGenParams p;
    p.Allegiance = {"friendly", "friendly", "friendly", "enemy", "enemy", "inactive"};
    p.HomeAirfield = "Lalibela";
    p.PlayerKind = 7;
    p.GroundEnemyShare = 50;
    p.AirEnemyShare = 50;
    p.StrikeShare = 40;
    p.PlayerSide = 1;
    p.EnemySide = 2;
    p.StartSpread = 7200;
    p.AirStartShare = 20;
    return p;
}

// A context ready for the composition: counts set, tables empty, seeded.
inline TGenContext ComposeContext(const TGenParams& p, int32_t flights, int32_t groups,
                                  int32_t ships, uint32_t seed, const std::filesystem::path& grid) {
    TGenContext ctx;
    ctx.Params = p;
    ctx.Random.SetFixedSeed(seed);
    ctx.GenRandomize();
    if (!grid.empty()) ctx.Water.Load(grid);
    ctx.FlightCount = flights;
    ctx.GroupCount = groups;
    ctx.ShipCount = ships;
    ctx.PlayerFlight = std::max(flights / 2, 1);
    ctx.StartTime = 20700;
    return ctx;
}

// A hand-built mission for the output: n fighter sweeps of one aircraft on
// the player's side, each in a group of its own, all slots at Obock.
inline TGenContext OutputContext(int32_t n) {
    TGenContext ctx = ComposeContext(BaseParams(), n, 0, 0, 7, {});
    ctx.Flights.assign(n + 1, TGenFlight{});
    for (int32_t c = 1; c <= n; ++c) {
        TGenFlight& f = ctx.Flights[c];
        f.Side = 1;
        f.Type = 3;
        f.Planes = 1;
        f.Role = 3;
        f.RoutePoints = 5;
        f.TakeoffName = f.LandingName = "Obock";
        for (auto& s : f.Slots) s = {291, 133, 55, 12, 10000};
    }
    ctx.Groups.assign(1, TGenGroup{});
    ctx.Ships.assign(1, TGenShip{});
    for (auto* refs :
         {&ctx.OwnGroundRefs, &ctx.EnemyGroundRefs, &ctx.OwnShipRefs, &ctx.EnemyShipRefs})
        refs->assign(1, TGenTargetRef{});
    return ctx;
}

// The lines of `lines` from the first that starts with `head`, `count` of them.
inline std::vector<std::string> LinesFrom(const std::vector<std::string>& lines,
                                          const std::string& head, size_t count) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(head, 0) == 0) {
            const size_t end = std::min(lines.size(), i + count);
            return {lines.begin() + static_cast<std::ptrdiff_t>(i),
                    lines.begin() + static_cast<std::ptrdiff_t>(end)};
        }
    }
    return {};
}

} // namespace genfixture
