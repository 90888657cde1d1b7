// The Find window over 300 objects: listing them all, against narrowing the list as the user
// types one more character of the filter.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>

#include "dialogs/find.h"
#include "document/document.h"
#include "document/vocabulary.h"

namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "gui_find_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// 100 flights in 25 plane missions and 200 ground groups in 50 ground missions, of many
// nations, roles, planes and units.
Document& ThreeHundredObjects() {
    static Document doc = [] {
        Document d(8 * 3600);
        d.World.Defined = true;
        for (int n = 0; n < NationCount; ++n) d.World.Current->Nations[n].Side = n % 3;
        for (int m = 0; m < 25; ++m) {
            TPMissionRec& mission = *d.PMission.Table.Row(d.PMission.NewPlaneMission());
            mission.Nation = m % NationCount;
            std::snprintf(mission.Name, sizeof mission.Name, "Strike %d", m);
            mission.FlightCount = MaxFlights;
            for (int f = 0; f < MaxFlights; ++f) {
                TFlightRec& flight = mission.Flights[f];
                flight = TFlightRec{};
                flight.Callsign = (m * 4 + f) % 80;
                flight.Plane = (m * 7 + f) % 60;
                flight.FlightRole = (m + f) % 12;
                flight.AircraftCount = 1 + f;
                flight.WaypointCount = 1;
            }
        }
        for (int m = 0; m < 50; ++m) {
            TGMissionRec& mission = *d.GMission.Table.Row(d.GMission.NewGroundMission());
            mission.Nation = (m * 3) % NationCount;
            std::snprintf(mission.Name, sizeof mission.Name, "Convoy %d", m);
            mission.GroupCount = MaxGroups;
            for (int g = 0; g < MaxGroups; ++g) {
                TGroupRec& group = mission.Groups[g];
                group = TGroupRec{};
                std::snprintf(group.Name, sizeof group.Name, "Group %d", m * 4 + g);
                group.Role = g % 4;
                group.UnitCount = 1 + g * 3;
                group.Units[0].UnitType = (m + g) % 60;
                group.WaypointCount = 1;
            }
        }
        return d;
    }();
    return doc;
}

// The floor: every object listed, no filter.
void BM_FindListAll(benchmark::State& st) {
    App();
    TFind find(ThreeHundredObjects());
    for (auto _ : st) {
        find.Relist();
        benchmark::DoNotOptimize(find.FindList->topLevelItemCount());
    }
    st.counters["rows"] = find.FindList->topLevelItemCount();
}

// One keystroke of a filter being typed and erased again: "e", "eg", "egy", ... and back.
void BM_FindKeystroke(benchmark::State& st) {
    App();
    TFind find(ThreeHundredObjects());
    find.Relist();
    const std::string word = "egypt";
    int step = 0;
    for (auto _ : st) {
        const int phase = step++ % (2 * int(word.size()));
        const int length = phase < int(word.size()) ? phase + 1 : 2 * int(word.size()) - phase;
        find.FindText->setText(QString::fromStdString(word.substr(0, size_t(length))));
        benchmark::DoNotOptimize(find.FindList->topLevelItemCount());
    }
}

} // namespace

BENCHMARK(BM_FindListAll)->Name("FindListAll")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindKeystroke)->Name("FindKeystroke")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
