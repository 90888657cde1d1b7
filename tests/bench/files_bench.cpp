// Saving and loading a large mission against the floor of plain file I/O of
// the same bytes, measured in the same run. Run: files_bench
// (the ratios are printed after the table). The saves run twice: /0 in the
// system's temporary folder (a disk, as a rule), /1 in /dev/shm (memory), so
// that the cost of the flushes shows beside the save as it was before them. Export and
// Install of the same mission as one package count against the plain save on the disk.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>

#include "document/vocabulary.h"
#include "files/briefing.h"
#include "files/diskcalls.h"
#include "files/gamepaths.h"
#include "files/missioncheck.h"
#include "files/missionfiles.h"
#include "files/package.h"
#include "files/routethreats.h"
#include "files/tokenizer.h"
#include "files/writer.h"

namespace fs = std::filesystem;

namespace {

// 200 plane missions of 4 flights with 4 aircraft and 27 waypoints, and 200
// ground missions of 4 groups with 12 units and 27 waypoints.
Document LargeDocument() {
    Document d(8 * 3600);
    TWorldRec& w = *d.World.Current;
    w.PlayerCount = 1;
    w.PlayerAircraft[0] = 1;
    w.Nations[0] = {1, 1};
    w.Nations[4] = {3, 0};
    std::mt19937 random(7);
    auto coordinate = [&] { return static_cast<int32_t>(random() % 800000 + 10000); };
    int32_t flightId = 0, aircraftId = 0, groupId = GroundIdBase - 1, unitId = GroundIdBase - 1;
    for (int m = 0; m < 200; ++m) {
        TPMissionRec& pm = *d.PMission.Table.Row(d.PMission.NewPlaneMission());
        pm.Order = ++w.LastMissionOrder;
        pm.Nation = m % 2 ? 4 : 0;
        pm.MissionKind = m % 22;
        SetText(pm.Name, "Plane mission " + std::to_string(m));
        pm.CampData[0] = pm.CampData[1] = NotSet;
        for (int f = 0; f < MaxFlights; ++f) {
            TFlightRec& fl = pm.Flights[pm.FlightCount++];
            fl = TFlightRec{};
            fl.FlightId = ++flightId;
            SetText(fl.Name, "Flight " + std::to_string(flightId));
            fl.Callsign = f;
            fl.Plane = (m + f) % 60;
            fl.FlightRole = 1 + f;
            fl.Loadout = 2 + f;
            fl.Fuel = 100;
            fl.TargetGroup = flightId > 1 ? flightId - 1 : -1;
            for (int32_t& v : fl.HomeBase) v = NotSet;
            for (int32_t& v : fl.CampPos) v = NotSet;
            for (int k = 0; k < MaxWaypoints; ++k) {
                TFlightWaypoint& wp = fl.Waypoints[fl.WaypointCount++];
                wp = TFlightWaypoint{2 + k % 20, coordinate(), coordinate(), 20000, 0, 450,
                                     0,          k == 5};
            }
            for (int a = 0; a < MaxAircraft; ++a) {
                TAircraftRec& ac = fl.Aircraft[fl.AircraftCount++];
                ac = TAircraftRec{};
                ac.AircraftId = ++aircraftId;
                ac.Target = {1, aircraftId > 4 ? aircraftId - 4 : 1, {}};
                ac.KilledCondition = a == 0;
            }
        }
    }
    for (int m = 0; m < 200; ++m) {
        TGMissionRec& gm = *d.GMission.Table.Row(d.GMission.NewGroundMission());
        gm.Order = ++w.LastMissionOrder;
        gm.Nation = 4;
        gm.GroundMission = m % 6;
        gm.GroupClass = m % 3;
        SetText(gm.Name, "Ground mission " + std::to_string(m));
        for (int g = 0; g < MaxGroups; ++g) {
            TGroupRec& gr = gm.Groups[gm.GroupCount++];
            gr = TGroupRec{};
            gr.GroupId = ++groupId;
            SetText(gr.Name, "Group_" + std::to_string(groupId));
            gr.Formation = 4;
            gr.Role = 1;
            gr.KilledCondition = g == 0;
            for (int32_t& v : gr.CampData) v = NotSet;
            for (int k = 0; k < MaxGroupWaypoints; ++k)
                gr.Waypoints[gr.WaypointCount++] = {coordinate(), coordinate(), k % 5,
                                                    30000 + k * 60};
            for (int u = 0; u < MaxUnits; ++u) {
                TUnitRec& un = gr.Units[gr.UnitCount++];
                un = TUnitRec{++unitId, 0, 1 + u, 0, NotSet, u == 0};
            }
            gr.Target = {2, 0, {290, 46, 110, 196}};
        }
    }
    w.LastFlightId = flightId;
    w.LastAircraftId = aircraftId;
    w.LastGroupId = groupId;
    w.LastUnitId = unitId;
    return d;
}

// Where the saves go: 0 the system's temporary folder, 1 a memory file system.
fs::path BenchFolder(int where) {
    std::error_code ec;
    const fs::path base = where == 1 && fs::is_directory("/dev/shm", ec)
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    return base / ("vorka-files-bench-" + std::to_string(::getpid()) + "-" + std::to_string(where));
}

struct TFixture {
    fs::path Game;
    Document Doc = LargeDocument();
    std::vector<std::pair<fs::path, std::string>> Files; // what a save writes

    explicit TFixture(int where = 0) : Game(BenchFolder(where)) {
        fs::create_directories(Game);
        Save(Doc);
        for (const auto& e : fs::recursive_directory_iterator(Game)) {
            if (!e.is_regular_file()) continue;
            std::FILE* f = std::fopen(e.path().c_str(), "rb");
            std::string bytes(fs::file_size(e.path()), '\0');
            if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
            std::fclose(f);
            Files.emplace_back(Game / "floor" / e.path().filename(), std::move(bytes));
        }
        fs::create_directories(Game / "floor");
    }
    ~TFixture() {
        std::error_code ec;
        fs::remove_all(Game, ec);
    }
    TSaveResult Save(Document& doc) const {
        TSaveRequest request;
        request.GameFolder = Game.string();
        request.Name = "LARGE";
        request.UpdateList = false;
        request.Stamp = "14/12/2026 04:00:00";
        return SaveMissionFiles(doc, request);
    }
    size_t Bytes() const {
        size_t n = 0;
        for (const auto& [path, bytes] : Files) n += bytes.size();
        return n;
    }
};

TFixture& Fixture(int where = 0) {
    static TFixture disk(0), memory(1);
    return where == 1 ? memory : disk;
}

// The save as it was before the commit record and the flushes, kept here as the baseline: the
// same files built the same way, each written beside its target without a flush, then every
// old target renamed aside, every new file renamed in, and the old ones removed.
std::string SaveAsBefore(const TFixture& fx, Document& doc) {
    const TMissionFileSet set = BuildMissionFiles(doc, "LARGE", "14/12/2026 04:00:00");
    TLineWriter briefing;
    for (const std::string& line : SaveBriefing(TStyledText{})) briefing.Line(line);
    const std::pair<const char*, const std::string*> files[] = {
        {"UDL\\LARGE.UDL", &set.Udl},
        {"PDL\\LARGE.PDL", &set.Pdl},
        {"MDL\\LARGE.MDL", &set.Mdl},
        {"Briefing\\LARGE.TXT", &briefing.Text}};
    struct TStaged {
        fs::path Target, Temp, Backup;
    };
    std::vector<TStaged> staged;
    for (const auto& [relative, bytes] : files) {
        const fs::path target = ResolveGamePath(fx.Game, relative);
        TStaged s{target, target.string() + ".tmp1-0", target.string() + ".old1-0"};
        std::FILE* f = std::fopen(s.Temp.c_str(), "wb");
        if (!f) return "cannot write " + s.Temp.string();
        const bool written = std::fwrite(bytes->data(), 1, bytes->size(), f) == bytes->size();
        if (std::fclose(f) != 0 || !written) return "cannot write " + s.Temp.string();
        staged.push_back(std::move(s));
    }
    for (const TStaged& s : staged) {
        fs::rename(s.Target, s.Backup);
        fs::rename(s.Temp, s.Target);
    }
    for (const TStaged& s : staged) fs::remove(s.Backup);
    return {};
}

// The system's calls less their flushes: the commit record and the renames as they are, so
// that what the flushes alone cost shows.
class TUnflushedCalls : public TDiskCalls {
public:
    std::error_code WriteNew(const fs::path& path, std::string_view bytes, bool) override {
        std::FILE* f = std::fopen(path.c_str(), "wbx");
        if (!f) return std::error_code(errno, std::generic_category());
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (std::fclose(f) != 0 || !written) return std::make_error_code(std::errc::io_error);
        return {};
    }
    std::error_code Flush(const std::vector<fs::path>&, const std::vector<fs::path>&) override {
        return {};
    }
};

// The same commit with its flushes one after another, each file as it is written: what
// running them side by side saves.
class TOneByOneCalls : public TDiskCalls {
public:
    std::error_code WriteNew(const fs::path& path, std::string_view bytes, bool) override {
        return TDiskCalls::WriteNew(path, bytes, true);
    }
    std::error_code Flush(const std::vector<fs::path>& files,
                          const std::vector<fs::path>& folders) override {
        for (const fs::path& file : files)
            if (std::error_code error = TDiskCalls::Flush({file}, {})) return error;
        for (const fs::path& folder : folders)
            if (std::error_code error = TDiskCalls::Flush({}, {folder})) return error;
        return {};
    }
};

// Saves the fixture over and over with the given disk calls (nullptr: the system's).
void RunSaves(benchmark::State& state, TDiskCalls* calls) {
    TFixture& fx = Fixture(static_cast<int>(state.range(0)));
    Document doc = fx.Doc;
    SetDiskCalls(calls);
    for (auto _ : state) {
        const TSaveResult r = fx.Save(doc);
        if (!r.Ok) state.SkipWithError(r.Message.c_str());
    }
    SetDiskCalls(nullptr);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fx.Bytes()));
}

void BM_SaveFlushingOneByOne(benchmark::State& state) {
    TOneByOneCalls oneByOne;
    RunSaves(state, &oneByOne);
}

void BM_Save(benchmark::State& state) {
    RunSaves(state, nullptr);
}

void BM_SaveUnflushed(benchmark::State& state) {
    TUnflushedCalls unflushed;
    RunSaves(state, &unflushed);
}

void BM_SaveBefore(benchmark::State& state) {
    TFixture& fx = Fixture(static_cast<int>(state.range(0)));
    Document doc = fx.Doc;
    for (auto _ : state) {
        const std::string failure = SaveAsBefore(fx, doc);
        if (!failure.empty()) state.SkipWithError(failure.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fx.Bytes()));
}

void BM_FloorWrite(benchmark::State& state) {
    TFixture& fx = Fixture();
    for (auto _ : state) {
        for (const auto& [path, bytes] : fx.Files) {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fx.Bytes()));
}

TPackageResult LargePackage(const TFixture& fx) {
    return GatherPackage(fx.Game, "LARGE", TListType::Training, "Large", "bench",
                         "2026-12-15T00:00:00Z");
}

// Export: the saved set gathered, checked and written as one package file.
void BM_Export(benchmark::State& state) {
    TFixture& fx = Fixture();
    const fs::path out = fx.Game / "LARGE.orvpack";
    for (auto _ : state) {
        const TPackageResult packed = LargePackage(fx);
        if (!packed.Ok) state.SkipWithError(packed.Message.c_str());
        if (const std::string failure = WritePackage(packed.Package, out); !failure.empty())
            state.SkipWithError(failure.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fx.Bytes()));
}

// Install: the package read and checked, then its set and list slot written in one commit,
// each time into a game folder where the name is free (the last install's files removed
// between the timed runs).
void BM_Install(benchmark::State& state) {
    TFixture& fx = Fixture();
    const fs::path package = fx.Game / "install.orvpack";
    const fs::path game = fx.Game / "installed";
    fs::create_directories(game);
    WriteDefaultLists(game);
    const std::string list = *ReadWholeFile(game / "T" / "T", nullptr);
    if (const std::string failure = WritePackage(LargePackage(fx).Package, package);
        !failure.empty())
        state.SkipWithError(failure.c_str());
    for (auto _ : state) {
        const TPackageResult read = ReadPackageFile(package);
        if (!read.Ok) state.SkipWithError(read.Message.c_str());
        TInstallRequest request;
        request.GameFolder = game.string();
        const TInstallResult installed = InstallPackage(read.Package, request);
        if (!installed.Ok) state.SkipWithError(installed.Message.c_str());
        state.PauseTiming();
        for (const fs::path& file : installed.Files) fs::remove(file);
        WriteFileAtomically(game / "T" / "T", list);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fx.Bytes()));
}

// The editor's Load of the large set.
TLoadRequest LargeRequest(const TFixture& fx) {
    TLoadRequest request;
    request.GameFolder = fx.Game.string();
    request.Name = "LARGE.PDL";
    return request;
}

void BM_Load(benchmark::State& state) {
    TFixture& fx = Fixture();
    Document doc;
    const TLoadRequest request = LargeRequest(fx);
    for (auto _ : state) {
        const TLoadResult r = LoadMissionFiles(doc, request);
        if (!r.Ok) state.SkipWithError(r.Message.c_str());
        benchmark::DoNotOptimize(doc.PMission.Table.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fx.Bytes()));
}

void BM_FloorRead(benchmark::State& state) {
    TFixture& fx = Fixture();
    // The files that the floor of writing leaves, when it has not run.
    for (const auto& [path, bytes] : fx.Files) {
        std::error_code ec;
        if (fs::exists(path, ec)) continue;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return state.SkipWithError(("cannot write " + path.string()).c_str());
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    for (auto _ : state) {
        for (const auto& [path, bytes] : fx.Files) {
            std::FILE* f = std::fopen(path.c_str(), "rb");
            std::string text(bytes.size(), '\0');
            const size_t n = std::fread(text.data(), 1, text.size(), f);
            std::fclose(f);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fx.Bytes()));
}

// Not a floor the aim counts against, but the share of a load that the line
// grammar alone costs: read the same files, cut them into lines and fields.
void BM_ReadAndSplitFields(benchmark::State& state) {
    TFixture& fx = Fixture();
    TFieldList fields;
    for (auto _ : state) {
        size_t count = 0;
        for (const auto& [path, bytes] : fx.Files) {
            std::string message;
            TTextLines lines(*ReadWholeFile(path, &message));
            for (size_t i = 0; i < lines.Count(); ++i) {
                fields.Split(lines.Line(i));
                count += fields.Count();
            }
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fx.Bytes()));
}

// The mission check the Problems window runs after every edit, on the same document as loaded.
void BM_Check(benchmark::State& state) {
    TFixture& fx = Fixture();
    Document doc;
    const TLoadResult loaded = LoadMissionFiles(doc, LargeRequest(fx));
    if (!loaded.Ok) state.SkipWithError(loaded.Message.c_str());
    // A sea grid of bands, so both ground rules look at every group.
    std::vector<uint8_t> grid(400 * 400);
    for (size_t i = 0; i < grid.size(); ++i) grid[i] = (i / 400) % 50 < 20;
    const TSeaTest sea = [&grid](int32_t xs, int32_t ys) { return grid[ys * 400 + xs] != 0; };
    size_t findings = 0;
    for (auto _ : state) {
        findings = CheckMission({doc, &loaded.Briefing, sea}).size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
}

// The route check alone: every flight's legs against the rings of the groups and sites hostile
// to it, each where it is when the flight flies the leg.
void BM_RouteCheck(benchmark::State& state) {
    TFixture& fx = Fixture();
    Document doc;
    const TLoadResult loaded = LoadMissionFiles(doc, LargeRequest(fx));
    if (!loaded.Ok) state.SkipWithError(loaded.Message.c_str());
    size_t crossings = 0, rings = 0;
    for (auto _ : state) {
        const std::vector<TThreatRing> all = ThreatRings(doc);
        crossings = ThreatCrossings(doc, all).size();
        rings = all.size();
        benchmark::DoNotOptimize(crossings);
    }
    state.counters["rings"] = static_cast<double>(rings);
    state.counters["crossings"] = static_cast<double>(crossings);
}

BENCHMARK(BM_FloorWrite)->Unit(benchmark::kMillisecond);
// Before, without flushes and as it is, on a disk (0) and in memory (1), interleaved so that a
// change in the machine's load meets all three alike.
BENCHMARK(BM_SaveBefore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUnflushed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFlushingOneByOne)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Install)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSplitFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteCheck)->Unit(benchmark::kMillisecond);

// Prints the table as usual, then each operation's time against its floor.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                Times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto ratio = [&](const char* op, const char* floor) {
            if (!Times.count(op) || !Times.count(floor)) return;
            std::cout << op << " / " << floor << " = " << Times[op] / Times[floor] << "\n";
        };
        std::cout << "Files: " << Fixture().Files.size() << ", " << Fixture().Bytes() << " bytes\n";
        for (const char* where : {"/0", "/1"}) {
            const std::string save = std::string("BM_Save") + where;
            ratio(save.c_str(), (std::string("BM_SaveBefore") + where).c_str());
            ratio(save.c_str(), (std::string("BM_SaveUnflushed") + where).c_str());
            ratio((std::string("BM_SaveFlushingOneByOne") + where).c_str(), save.c_str());
        }
        std::cout << "(/0: " << Fixture(0).Game.parent_path().string()
                  << ", /1: " << Fixture(1).Game.parent_path().string() << ")\n";
        ratio("BM_Save/0", "BM_FloorWrite");
        ratio("BM_Export", "BM_Save/0");
        ratio("BM_Install", "BM_Save/0");
        ratio("BM_Load", "BM_FloorRead");
        ratio("BM_Load", "BM_ReadAndSplitFields");
        ratio("BM_Check", "BM_Load");
        ratio("BM_RouteCheck", "BM_Load");
    }

private:
    std::map<std::string, double> Times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
