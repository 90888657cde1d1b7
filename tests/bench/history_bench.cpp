// Taking and restoring an undo snapshot of a large document (99 flights, 200 ground groups,
// all with 27 waypoints), against the floor of copying the same number of bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "document/history.h"

namespace {

// Fills plane missions in table order, each up to MaxFlights, until 99 flights exist, then ground
// missions up to MaxGroups until 200 groups exist. Waypoint coordinates are multiples of 2048
// below 380 × 2048 (390 × 2048 for groups). For example, flight made = 1 at w = 2 gets X = (37 +
// 22) % 380 × 2048 = 59 × 2048.
Document MakeLarge() {
    Document d(8 * 3600);
    d.World.Defined = true;
    // The outer loop has no increment: made advances only in the inner loop. A new mission is
    // started only when the previous one is full and flights are still owed.
    for (int made = 0; made < 99;) {
        TPMissionRec& m = *d.PMission.Table.Row(d.PMission.NewPlaneMission());
        for (; m.FlightCount < MaxFlights && made < 99; ++made) {
            TFlightRec& f = m.Flights[m.FlightCount++];
            f = TFlightRec{};
            f.FlightId = made + 1;
            f.AircraftCount = 4;
            f.WaypointCount = MaxWaypoints;
            for (int w = 0; w < MaxWaypoints; ++w)
                f.Waypoints[w] = {2,
                                  (made * 37 + w * 11) % 380 * 2048,
                                  (made * 53 + w * 7) % 380 * 2048,
                                  1000 * w,
                                  0,
                                  400,
                                  0,
                                  false};
        }
    }
    // Ground groups follow the same fill-then-open pattern, with ids from 4000 so they stay apart
    // from the flight ids 1 to 99.
    for (int made = 0; made < 200;) {
        TGMissionRec& m = *d.GMission.Table.Row(d.GMission.NewGroundMission());
        for (; m.GroupCount < MaxGroups && made < 200; ++made) {
            TGroupRec& g = m.Groups[m.GroupCount++];
            g = TGroupRec{};
            g.GroupId = 4000 + made;
            g.UnitCount = MaxUnits;
            g.WaypointCount = MaxGroupWaypoints;
            for (int w = 0; w < MaxGroupWaypoints; ++w)
                g.Waypoints[w] = {(made * 29 + w * 5) % 390 * 2048,
                                  (made * 31 + w * 3) % 390 * 2048, 2, NotSet};
        }
    }
    return d;
}

// Built on the first call and kept for the process, so only the first caller pays for MakeLarge;
// every benchmark reads the same document.
const Document& Large() {
    static const Document d = MakeLarge();
    return d;
}

// Counts whole record sizes (one world record plus every row of both tables), so the floor copies
// as many bytes as a full copy of the rows would.
size_t DocumentBytes(const Document& d) {
    return sizeof(TWorldRec) +
           static_cast<size_t>(d.PMission.Table.Count()) * sizeof(TPMissionRec) +
           static_cast<size_t>(d.GMission.Table.Count()) * sizeof(TGMissionRec);
}

void Floor_CopyBytes(benchmark::State& state) {
    const size_t n = DocumentBytes(Large());
    // Both buffers are allocated and written before timing starts, so page faults stay out of the
    // measured copies.
    std::vector<char> from(n, 1), to(n);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), n);
        // Without these the compiler could drop the copy, since nothing reads the target buffer.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    // Lets the report show the floor as bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(Floor_CopyBytes);

// A whole new snapshot, nothing shared.
void Snapshot_Full(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TakeSnapshot(Large()));
}
BENCHMARK(Snapshot_Full);

// What an edit costs: comparing with the current state and snapshotting one changed row.
void Snapshot_RecordOneEdit(benchmark::State& state) {
    // A copy, so the moves below never touch the shared document that the other benchmarks read.
    Document doc = Large();
    THistory history({1u << 20, size_t(1) << 40});
    // Gives Record a first state to compare against, so each iteration records only the one
    // changed row.
    history.Reset(doc);
    int step = 0;
    for (auto _ : state) {
        // step % 300 changes on every iteration (299 goes back to 0), so each Record sees a real
        // change and never an unchanged document.
        doc.PMission.MoveFlightWaypoint(12, 1, false, 2048.0 * (step++ % 300), 100000, 3);
        benchmark::DoNotOptimize(history.Record(doc));
    }
}
BENCHMARK(Snapshot_RecordOneEdit);

void Snapshot_Restore(benchmark::State& state) {
    // Only the restore is timed; the snapshot is taken once, and doc is overwritten on each
    // iteration.
    const TDocSnapshot snapshot = TakeSnapshot(Large());
    Document doc;
    for (auto _ : state) {
        RestoreSnapshot(snapshot, doc);
        benchmark::DoNotOptimize(doc.PMission.Current);
    }
}
BENCHMARK(Snapshot_Restore);

// Memory of a history of 200 single-waypoint moves on the large document.
void History_Memory(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh copy and an empty history on each run, so the counters describe exactly 200
        // recorded moves.
        Document doc = Large();
        THistory history;
        history.Reset(doc);
        for (int i = 0; i < 200; ++i) {
            // With i below 200, 2048 × (i % 300) is different at every step, so every Record has a
            // change to keep.
            doc.PMission.MoveFlightWaypoint(i % 25, i % 4, false, 2048.0 * (i % 300), 100000, 3);
            history.Record(doc);
        }
        state.counters["steps"] = history.StepCount();
        state.counters["history_bytes"] = static_cast<double>(history.MemoryBytes());
        state.counters["document_bytes"] = static_cast<double>(DocumentBytes(doc));
    }
}
// One iteration, because it reports memory counters and not time.
BENCHMARK(History_Memory)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
