// Painting the map viewport at 1920 x 1080 with a large document, against the
// floor of only stretching the map picture into the same viewport.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "document/missionclock.h"
#include "document/vocabulary.h"
#include "map/mappainter.h"
#include "map/picking.h"
#include "map/ruler.h"
#include "map/search.h"
#include "widgets/objects.h"

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

QApplication& App() {
    static int argc = 1;
    static char name[] = "gui_paint_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// 99 flights of 27 waypoints and 200 ground groups of 27 waypoints, spread over
// the whole map. The flights of the first plane mission and the groups of the
// first ground mission are selected, as while editing one mission.
Document& LargeDocument() {
    static Document doc = [] {
        Document d(8 * 3600);
        d.World.Defined = true;
        for (int n = 0; n < NationCount; ++n) d.World.Current->Nations[n].Side = n % 3;
        int flights = 0;
        for (int m = 0; flights < 99; ++m) {
            TPMissionRec& mission = *d.PMission.Table.Row(d.PMission.NewPlaneMission());
            mission.Nation = m % NationCount;
            mission.FlightCount = 0;
            for (int f = 0; f < MaxFlights && flights < 99; ++f, ++flights) {
                TFlightRec& flight = mission.Flights[mission.FlightCount++];
                flight = TFlightRec{};
                flight.Selected = m == 0;
                flight.Plane = (flights * 7) % 60;
                flight.FlightRole = flights % 12;
                flight.AircraftCount = 4;
                flight.WaypointCount = MaxWaypoints;
                for (int w = 0; w < MaxWaypoints; ++w) {
                    TFlightWaypoint& p = flight.Waypoints[w];
                    p.X = ((flights * 37 + w * 11) % 380 + 10) * 2048;
                    p.Y = ((flights * 53 + w * 7) % 380 + 10) * 2048;
                    p.Altitude = 1000 * (w % 30);
                    p.Speed = 400;
                }
            }
        }
        for (int g = 0; g < 200; ++g) {
            if (g % MaxGroups == 0) {
                TGMissionRec& mission = *d.GMission.Table.Row(d.GMission.NewGroundMission());
                mission.Nation = (g / 4) % NationCount;
                mission.GroupCount = 0;
            }
            TGMissionRec& mission = *d.GMission.Table.Row(d.GMission.Table.Count() - 1);
            TGroupRec& group = mission.Groups[mission.GroupCount++];
            group = TGroupRec{};
            group.Selected = g < MaxGroups;
            group.UnitCount = 1 + g % 12;
            group.Units[0].UnitType = 1 + g % 60;
            group.WaypointCount = MaxGroupWaypoints;
            for (int w = 0; w < MaxGroupWaypoints; ++w) {
                group.Waypoints[w].X = ((g * 29 + w * 5) % 390 + 5) * 2048;
                group.Waypoints[w].Y = ((g * 41 + w * 3) % 390 + 5) * 2048;
            }
        }
        return d;
    }();
    return doc;
}

TMapArt& Art() {
    static TMapArt art = [] {
        App();
        return LoadMapArt();
    }();
    return art;
}

TMapPaintState AllLayers() {
    TMapPaintState s;
    s.View.Planes = s.View.Mobiles = s.View.Labels = s.View.Altitudes = true;
    s.View.Waypoints = s.View.Airfields = s.View.Statics = s.View.Neutrals = true;
    s.Borders = true;
    s.TargetMarker = {200 * 2048, 200 * 2048};
    s.AirfieldMarker = {100 * 2048, 300 * 2048};
    return s;
}

// The same document with every flight and group selected: every route gets its
// numbers, markers and labels (the worst case).
Document& AllSelected() {
    static Document doc = [] {
        Document d = LargeDocument();
        for (int m = 0; m < d.PMission.Table.Count(); ++m)
            for (TFlightRec& f : d.PMission.Table.Row(m)->Flights) f.Selected = true;
        for (int m = 0; m < d.GMission.Table.Count(); ++m)
            for (TGroupRec& g : d.GMission.Table.Row(m)->Groups) g.Selected = true;
        return d;
    }();
    return doc;
}

template <bool Full> void BM_Paint(benchmark::State& st) {
    App();
    const double zoom = static_cast<double>(st.range(0));
    Document& doc = st.range(1) ? AllSelected() : LargeDocument();
    TMapArt& art = Art();
    const TMapPaintState state = AllLayers();
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    TMapViewModel view;
    view.SetViewport(0, 0, Width, Height);
    view.Place(200, 200, zoom);
    for (auto _ : st) {
        QPainter painter(&image);
        if (Full)
            PaintMap(painter, doc, view, state, art);
        else
            PaintMapPicture(painter, view, state, art);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// One frame of a waypoint drag as the main window runs it on every mouse move: the waypoint
// moves, the targets the flight may attack and its own side's airfields are picked at the
// mouse for the drop markers, and the map is painted again.
void BM_DragFrame(benchmark::State& st) {
    App();
    const double zoom = static_cast<double>(st.range(0));
    Document doc = LargeDocument();
    TMapArt& art = Art();
    TMapPaintState state = AllLayers();
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    TMapViewModel view;
    view.SetViewport(0, 0, Width, Height);
    view.Place(200, 200, zoom);
    TSearch search(doc);
    search.Zoom = zoom;
    const int mission = 0, flight = 0, waypoint = 5;
    const int nation = doc.PMission.Table.Row(mission)->Nation;
    const TFlightWaypoint start =
        doc.PMission.Table.Row(mission)->Flights[flight].Waypoints[waypoint];
    int step = 0;
    for (auto _ : st) {
        // Back and forth over a few pixels, as a hand drags.
        search.MouseX = start.X + (step % 16) * 2048.0 / zoom;
        search.MouseY = start.Y + (step % 16) * 1024.0 / zoom;
        ++step;
        doc.PMission.MoveFlightWaypoint(mission, flight, false, search.MouseX, search.MouseY,
                                        waypoint);
        state.TargetMarker = state.AirfieldMarker = TMapMarker{};
        const int mask = search.TargetMask(mission, flight);
        const TMapMarker here{static_cast<int32_t>(search.MouseX),
                              static_cast<int32_t>(search.MouseY)};
        if (mask && search.Pick(0, 0, mask, nation, TSearch::First)) state.TargetMarker = here;
        if (state.TargetMarker.X < 0 && search.Pick(0, 0, MaskOwnAirfields, nation, TSearch::First))
            state.AirfieldMarker = here;
        QPainter painter(&image);
        PaintMap(painter, doc, view, state, art);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// One move of the ruler as the main window runs it: the mouse end is snapped to what lies
// within the pick radius (the press end was snapped once, at the press), the figures are
// measured, and the viewport is shown again from the back buffer (all of it, though the window
// redraws only the line's and the text's rectangles) with the line and its text on top. The
// map itself is not painted again.
void BM_RulerFrame(benchmark::State& st) {
    App();
    const double zoom = static_cast<double>(st.range(0));
    Document doc = LargeDocument();
    TMapArt& art = Art();
    const TMapPaintState state = AllLayers();
    TMapViewModel view;
    view.SetViewport(0, 0, Width, Height);
    view.Place(200, 200, zoom);
    QImage backBuffer(Width, Height, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&backBuffer);
        PaintMap(painter, doc, view, state, art);
    }
    QImage screen(Width, Height, QImage::Format_ARGB32_Premultiplied);
    TPickLayers layers;
    layers.Altitudes = true;
    // From the first flight's fifth waypoint, so that the press end snaps as it often will.
    const TFlightWaypoint start = doc.PMission.Table.Row(0)->Flights[0].Waypoints[5];
    const TMapPos from{double(start.X), double(start.Y)};
    const TRulerEnd pressEnd = SnapRulerEnd(doc, layers, zoom, from);
    int step = 0;
    for (auto _ : st) {
        const TMapPos to{from.X + (8 + step % 16) * 2048.0 / zoom * 4,
                         from.Y + (8 + step % 16) * 1024.0 / zoom * 4};
        ++step;
        const TRulerReading reading = ReadRulerFrom(doc, layers, zoom, pressEnd, to);
        QPainter painter(&screen);
        painter.drawImage(0, 0, backBuffer);
        PaintRuler(painter, view, reading);
        painter.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// The large document with clock times on its ground groups too (ten minutes a waypoint from
// 08:00), so that the clock moves every flight and group.
Document& TimedDocument() {
    static Document doc = [] {
        Document d = LargeDocument();
        for (int m = 0; m < d.GMission.Table.Count(); ++m)
            for (TGroupRec& g : d.GMission.Table.Row(m)->Groups)
                for (int w = 0; w < MaxGroupWaypoints; ++w)
                    g.Waypoints[w].Time = 8 * 3600 + w * 600;
        return d;
    }();
    return doc;
}

// 300 ground groups spread over the map, every third of them shooting at aircraft (SA 6, SA 11,
// Shilka, Patriot, frigates), on the three sides; the flights of the large document beside them.
Document& ThreatDocument() {
    static Document doc = [] {
        Document d = LargeDocument();
        while (d.GMission.Table.Count() > 0) d.GMission.Table.Delete(0);
        const char* shooters[] = {"SA_6", "SA_11", "ZSU_23_4_SHILKA", "PATRIOT_1", "TYPE23"};
        for (int g = 0; g < 300; ++g) {
            if (g % MaxGroups == 0) {
                TGMissionRec& mission = *d.GMission.Table.Row(d.GMission.NewGroundMission());
                mission.Nation = (g / 4) % NationCount;
                mission.GroupCount = 0;
            }
            TGMissionRec& mission = *d.GMission.Table.Row(d.GMission.Table.Count() - 1);
            TGroupRec& group = mission.Groups[mission.GroupCount++];
            group = TGroupRec{};
            group.UnitCount = 1 + g % 12;
            for (int u = 0; u < group.UnitCount; ++u)
                group.Units[u].UnitType = g % 3 == 0
                                              ? PositionOfKey(GROUNDUNIT, shooters[g / 3 % 5])
                                              : PositionOfKey(GROUNDUNIT, "T80");
            group.WaypointCount = 4;
            for (int w = 0; w < 4; ++w) {
                group.Waypoints[w].X = ((g * 29 + w * 5) % 390 + 5) * 2048;
                group.Waypoints[w].Y = ((g * 41 + w * 3) % 390 + 5) * 2048;
                group.Waypoints[w].Time = NotSet;
            }
        }
        return d;
    }();
    return doc;
}

// One frame of the running clock as the map view shows it: the back buffer (painted once when
// the clock was entered, without the symbols that the clock moves) copied to the screen, and the
// clock's layer on top, every flight and ground group placed at the new time with its label.
// Measured against FullPaint at the same zoom: a frame must cost no more than a plain paint.
void BM_ClockFrame(benchmark::State& st) {
    App();
    const double zoom = static_cast<double>(st.range(0));
    Document& doc = TimedDocument();
    TMapArt& art = Art();
    TMapPaintState state = AllLayers();
    state.Clock = {true, 8 * 3600};
    TMapViewModel view;
    view.SetViewport(0, 0, Width, Height);
    view.Place(200, 200, zoom);
    QImage backBuffer(Width, Height, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&backBuffer);
        PaintMap(painter, doc, view, state, art);
    }
    QImage screen(Width, Height, QImage::Format_ARGB32_Premultiplied);
    const TClockSpan span = MissionClockSpan(doc);
    for (auto _ : st) {
        // 40 ms of a clock running at 600 times real time, round the mission's span.
        state.Clock.Time += 24;
        if (state.Clock.Time > span.End) state.Clock.Time = span.Start;
        QPainter painter(&screen);
        painter.drawImage(0, 0, backBuffer);
        PaintClockLayer(painter, doc, view, state, art);
        painter.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
}

// Painting with the threat rings on (1) against the same paint without them (0).
void BM_ThreatPaint(benchmark::State& st) {
    App();
    const double zoom = static_cast<double>(st.range(0));
    const bool threats = st.range(1) != 0;
    Document& doc = ThreatDocument();
    TMapArt& art = Art();
    TMapPaintState state = AllLayers();
    state.Threats = threats;
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    TMapViewModel view;
    view.SetViewport(0, 0, Width, Height);
    view.Place(200, 200, zoom);
    for (auto _ : st) {
        QPainter painter(&image);
        PaintMap(painter, doc, view, state, art);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

// Arguments: zoom (detection rings from 8 on), rings off (0) or on (1). Off and on alternate
// so that a change in the machine's load meets both alike.
BENCHMARK(BM_ThreatPaint)
    ->Name("ThreatPaint")
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({16, 0})
    ->Args({16, 1})
    ->Unit(benchmark::kMillisecond);

// Arguments: zoom.
BENCHMARK(BM_ClockFrame)->Name("ClockFrame")->Arg(2)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragFrame)->Name("DragFrame")->Arg(2)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RulerFrame)->Name("RulerFrame")->Arg(2)->Arg(16)->Unit(benchmark::kMillisecond);

// Arguments: zoom, and 1 for every object selected.
BENCHMARK(BM_Paint<false>)
    ->Name("MapPictureOnly")
    ->Args({2, 0})
    ->Args({16, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint<true>)
    ->Name("FullPaint")
    ->Args({2, 0})
    ->Args({16, 0})
    ->Args({2, 1})
    ->Args({16, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
