// The largest mission the generator makes (99 flights with AWACS, 99 drawn
// ground groups with their follow-ups, 99 ships), against the floor of
// writing the same bytes to the same files.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "quarlen.h"

namespace fs = std::filesystem;

namespace {

// One allegiance word per index 0 to 5, copied in order into the parameters by Largest().
const char* const Allegiance[6] = {"friendly", "enemy",    "friendly",
                                   "enemy",    "inactive", "friendly"};
// The four files a generation leaves. BM_WriteSameBytes pairs each read file with its extension by
// index, so this order is shared by both benchmarks.
const char* const Extensions[] = {".pdl", ".udl", ".mdl", ".txt"};

TMisParams Largest() {
    TMisParams p{};
    for (int i = 0; i < 6; ++i) p.Allegiance[i] = Allegiance[i];
    p.HomeAirfield = "Serba";
    p.PlayerKind = 5;
    p.IncludeAwacs = p.IncludeFailures = 1;
    p.GroundEnemyShare = p.AirEnemyShare = 50;
    p.StrikeShare = 40;
    // Minimum equal to maximum pins every count at 99, so every run asks for the same number of
    // ships, groups and flights.
    p.ShipsMin = p.ShipsMax = p.GroupsMin = p.GroupsMax = p.FlightsMin = p.FlightsMax = 99;
    p.PlayerSide = 1;
    p.EnemySide = 2;
    p.StartSpread = 7200;
    p.AirStartShare = 20;
    return p;
}

std::string Folder() {
    // Made once per process; the process id in the name keeps two runs at the same time apart.
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("genb-bench-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    // The trailing slash lets callers append a file name directly.
    return dir.string() + "/";
}

void Generate(benchmark::State& state, uint32_t seed) {
    // A callback that does nothing, so the generator's messages are dropped while timed.
    QuarlenSetInfoBox([](const char*, const char*) {});
    BuildMisFileSeeded(Largest(), bmAdvanced, Folder().c_str(), "big", seed);
    // A non-empty last failure marks the run as failed.
    if (*QuarlenLastFailure()) state.SkipWithError(QuarlenLastFailure());
}

void BM_GenerateLargestMission(benchmark::State& state) {
    // A new seed each iteration, so every pass generates a different mission.
    uint32_t seed = 1;
    for (auto _ : state) Generate(state, seed++);
    int64_t bytes = 0;
    // Sizes of the files the last iteration left.
    for (const char* ext : Extensions) bytes += fs::file_size(Folder() + "big" + ext);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GenerateLargestMission)->Unit(benchmark::kMillisecond);

// The floor: the same four files, written in one go each.
void BM_WriteSameBytes(benchmark::State& state) {
    // Generated once with seed 1, so the floor writes the bytes of a real mission.
    Generate(state, 1);
    std::vector<std::string> contents;
    for (const char* ext : Extensions) {
        std::ifstream in(Folder() + "big" + ext, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        contents.push_back(s.str());
    }
    int64_t bytes = 0;
    for (auto _ : state) {
        // Reset each pass, so it ends as one pass's total.
        bytes = 0;
        for (size_t i = 0; i < contents.size(); ++i) {
            // Named "floor", so the generated "big" files are left untouched.
            const std::string path = Folder() + "floor" + Extensions[i];
            std::FILE* f = std::fopen(path.c_str(), "wb");
            std::fwrite(contents[i].data(), 1, contents[i].size(), f);
            std::fclose(f);
            bytes += static_cast<int64_t>(contents[i].size());
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    return 0;
}
