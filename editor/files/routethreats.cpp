#include "routethreats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "document/missionclock.h"
#include "document/vocabulary.h"
#include "document/worldobjects.h"
#include "files/clock.h"

namespace {

constexpr int32_t AttackMobile = 1; // ATTACK positions
constexpr int32_t AttackStatic = 2;

constexpr double Forever = 1e300;

// Enemy against ally, either way; a neutral side or a nation of none fights nobody.
bool HostileSides(int a, int b) {
    return (a == 0 && b == 1) || (a == 1 && b == 0);
}

// One straight stretch of a ring's course: from P0 at T0 to P1 at T1. Where the group stands
// (before its first time, after its last, or always) P0 is P1 and the time runs on for ever.
struct TPart {
    size_t Ring;
    double T0, T1;
    TMapPointF P0, P1;
    double Radius;
    TMapPointF Speed{}; // map units a second; none where it stands
    TPart(size_t ring, double t0, double t1, TMapPointF p0, TMapPointF p1, double radius)
        : Ring(ring), T0(t0), T1(t1), P0(p0), P1(p1), Radius(radius) {
        if (T1 > T0 && T1 < Forever && T0 > -Forever)
            Speed = {(P1.X - P0.X) / (T1 - T0), (P1.Y - P0.Y) / (T1 - T0)};
    }
    TMapPointF At(double t) const {
        if (Speed.X == 0 && Speed.Y == 0) return P0;
        return {P0.X + Speed.X * (t - T0), P0.Y + Speed.Y * (t - T0)};
    }
};

// A grid over the map whose cells list what reaches into them; what lies off the map counts in
// the edge cells. Each layer is a grid of its own, filed row by row, so that the cells of a row
// follow one another: a look along a row costs little more for narrower cells, a row more.
template <class Item> class TGrid {
public:
    TGrid(double width, double height, size_t layers)
        : Height(height), PerWidth(1 / width), PerHeight(1 / height),
          Columns(static_cast<int>(MapUnits / width) + 1),
          Rows(static_cast<int>(MapUnits / height) + 1),
          Count(layers * static_cast<size_t>(Columns * Rows)) {}

    // Every cell within pad of the segment from a to b: row by row, fn(first, last) with the
    // cells under the part of the segment that lies within the row's band of y.
    template <class Fn> void ForRuns(TMapPointF a, TMapPointF b, double pad, Fn fn) const {
        const int r0 = RowOf(std::min(a.Y, b.Y) - pad), r1 = RowOf(std::max(a.Y, b.Y) + pad);
        const double dx = b.X - a.X, dy = b.Y - a.Y;
        const double perY = dy != 0 ? 1 / dy : 0;
        for (int row = r0; row <= r1; ++row) {
            double xa = a.X, xb = b.X;
            if (dy != 0 && r0 != r1) {
                const double lo = row == r0 ? -Forever : row * Height - pad;
                const double hi = row == r1 ? Forever : (row + 1) * Height + pad;
                double sa = (lo - a.Y) * perY, sb = (hi - a.Y) * perY;
                if (sa > sb) std::swap(sa, sb);
                const double s0 = std::max(0.0, sa), s1 = std::min(1.0, sb);
                if (s0 > s1) continue;
                xa = a.X + dx * s0;
                xb = a.X + dx * s1;
            }
            fn(row * Columns + ColumnOf(std::min(xa, xb) - pad),
               row * Columns + ColumnOf(std::max(xa, xb) + pad));
        }
    }
    template <class Fn> void ForCells(TMapPointF a, TMapPointF b, double pad, Fn fn) const {
        ForRuns(a, b, pad, [&](int first, int last) {
            for (int c = first; c <= last; ++c) fn(c);
        });
    }
    // Files the items by cell in one block, no list of its own per cell: emit(add) calls
    // add(layer, cell, item) for every entry; it runs twice, to count and to fill.
    template <class Emit> void Build(Emit emit) {
        Offsets.assign(Count + 1, 0);
        emit([&](size_t layer, int cell, const Item&) { ++Offsets[Key(layer, cell) + 1]; });
        for (size_t i = 0; i < Count; ++i) Offsets[i + 1] += Offsets[i];
        Items.resize(Offsets.back());
        std::vector<uint32_t> fill(Offsets.begin(), Offsets.end() - 1);
        emit([&](size_t layer, int cell, const Item& item) {
            Items[fill[Key(layer, cell)]++] = item;
        });
    }
    // The items of the cells first to last of a layer, as one run of positions in All().
    uint32_t RunBegin(size_t layer, int first) const { return Offsets[Key(layer, first)]; }
    uint32_t RunEnd(size_t layer, int last) const { return Offsets[Key(layer, last) + 1]; }
    const std::vector<Item>& All() const { return Items; }

private:
    static int CellOf(double v, double per, int count) {
        if (!(v > 0)) return 0;
        const double cell = v * per;
        return cell >= count - 1 ? count - 1 : static_cast<int>(cell);
    }
    int ColumnOf(double x) const { return CellOf(x, PerWidth, Columns); }
    int RowOf(double y) const { return CellOf(y, PerHeight, Rows); }
    size_t Key(size_t layer, int cell) const {
        return layer * static_cast<size_t>(Columns * Rows) + static_cast<size_t>(cell);
    }
    double Height, PerWidth, PerHeight;
    int Columns, Rows;
    size_t Count;
    std::vector<uint32_t> Offsets;
    std::vector<Item> Items;
};

// What a cell keeps of a standing ring (single precision: a first look only).
struct TDisk {
    float X, Y, Radius;
    uint32_t Part;
};
// What a cell keeps of a flight during a time slot: where it goes meanwhile.
struct TStop {
    float X, Y, Half; // the middle of the stretch and half its length
    uint32_t Leg;
};

// One leg of a flight with its times.
struct TLeg {
    int Mission, Slot, Leg, Side;
    TMapPointF A, B;
    double T0, T1;
    TMapPointF Speed{}; // map units a second
    TMapPointF At(double t) const { return {A.X + Speed.X * (t - T0), A.Y + Speed.Y * (t - T0)}; }
};

// The first looks, item by item into in, alike for every item so that they run side by side.
// Disks: near the leg from (ax, ay) along (ux, uy) for far, in the leg's own frame.
void LookAtDisks(const float* x, const float* y, const float* radius, size_t n, float ax, float ay,
                 float ux, float uy, float far, uint32_t* in) {
    for (size_t i = 0; i < n; ++i) {
        const float px = x[i] - ax, py = y[i] - ay, reach = radius[i] + 1;
        const float along = px * ux + py * uy, across = px * uy - py * ux;
        in[i] = !((across > reach) | (across < -reach) | (along < -reach) | (along > far + reach));
    }
}
// Stops: the flight's stretch in a slot against the ring's sweep from (sx, sy) along (ux, uy)
// for far; radius has the margin in it.
void LookAtStops(const float* x, const float* y, const float* half, size_t n, float sx, float sy,
                 float ux, float uy, float far, float radius, uint32_t* in) {
    for (size_t i = 0; i < n; ++i) {
        const float mx = x[i] - sx, my = y[i] - sy;
        const float along = std::clamp(mx * ux + my * uy, 0.0f, far);
        const float ox = mx - along * ux, oy = my - along * uy;
        const float reach = radius + half[i];
        in[i] = !(ox * ox + oy * oy > reach * reach);
    }
}

// The parts of the rings hostile to one side. Standing parts lie in a grid that each leg looks
// along. Moving parts sweep far in little time while flights stand nearly still, so the flights'
// legs go into a grid per time slot and each moving part looks along its own sweep.
class TReachIndex {
public:
    // The rings that take(r) admits.
    template <class Take>
    TReachIndex(const std::vector<TThreatPath>& paths, const std::vector<double>& radii, Take take)
        : Standing(CellWidth, CellHeight, 3), Moving(CellWidth, CellHeight, 0) {
        for (size_t r = 0; r < paths.size(); ++r) {
            if (!take(r)) continue;
            AddStanding(r, paths[r], radii[r]);
            AddMoving(r, paths[r], radii[r]);
        }
        Standing.Build([&](auto add) {
            for (size_t i = 0; i < Parts.size(); ++i) {
                const size_t layer = LayerOf(Parts[i]);
                Standing.ForCells(Parts[i].P0, Parts[i].P0, Parts[i].Radius, [&](int cell) {
                    add(layer, cell,
                        TDisk{float(Parts[i].P0.X), float(Parts[i].P0.Y), float(Parts[i].Radius),
                              uint32_t(i)});
                });
            }
        });
        const std::vector<TDisk>& disks = Standing.All();
        DiskX = Column(disks, [](const TDisk& d) { return d.X; });
        DiskY = Column(disks, [](const TDisk& d) { return d.Y; });
        DiskRadius = Column(disks, [](const TDisk& d) { return d.Radius; });
        for (const TDisk& d : disks) DiskPart.push_back(d.Part);
        for (const TPart& part : Parts) {
            if (LayerOf(part) == Until) LastUntil = std::max(LastUntil, part.T1);
            if (LayerOf(part) == From) FirstFrom = std::min(FirstFrom, part.T0);
        }
        Seen.assign(Parts.size(), 0);
        if (Sweeps.empty()) return;
        double first = Forever, last = -Forever;
        for (const TPart& part : Sweeps) {
            first = std::min(first, part.T0);
            last = std::max(last, part.T1);
        }
        Start = first;
        Slot = std::max(60.0, (last - first) / 64);
        Slots = static_cast<size_t>((last - first) / Slot) + 1;
    }

    // fn(part) for every standing part that may come within reach of the leg, each once.
    template <class Fn> void NearStanding(const TLeg& leg, Fn fn) {
        if (Parts.empty()) return;
        ++Stamp;
        // A first look in the leg's own frame: along it and across it.
        const double dx = leg.B.X - leg.A.X, dy = leg.B.Y - leg.A.Y;
        const double length = std::sqrt(dx * dx + dy * dy);
        const float ux = length > 0 ? float(dx / length) : 1,
                    uy = length > 0 ? float(dy / length) : 0;
        const float ax = float(leg.A.X), ay = float(leg.A.Y), far = float(length);
        // Rings that stand only until some time, or only from some time, are looked at by the
        // legs flown then.
        const bool until = leg.T0 <= LastUntil, from = leg.T1 >= FirstFrom;
        // The first look runs over the runs of cells alone, without a branch; what passes it is
        // taken up after.
        size_t near = 0;
        auto look = [&](size_t layer, int first, int last) {
            const uint32_t begin = Standing.RunBegin(layer, first),
                           end = Standing.RunEnd(layer, last);
            LookAtDisks(DiskX.data() + begin, DiskY.data() + begin, DiskRadius.data() + begin,
                        end - begin, ax, ay, ux, uy, far, Room(near, end - begin));
            near = Keep(near, begin, end, DiskPart.data());
        };
        Standing.ForRuns(leg.A, leg.B, 0, [&](int first, int last) {
            look(Always, first, last);
            if (until) look(Until, first, last);
            if (from) look(From, first, last);
        });
        for (size_t k = 0; k < near; ++k) {
            const uint32_t i = Near[k];
            const TPart& part = Parts[i];
            if (part.T1 < leg.T0 || part.T0 > leg.T1 || Seen[i] == Stamp) continue;
            Seen[i] = Stamp;
            fn(part);
        }
    }

    // fn(leg, part) for every leg of `side` and moving part that may meet, each pair once.
    template <class Fn> void NearMoving(const std::vector<TLeg>& legs, int side, Fn fn) {
        if (Slots == 0) return;
        Moving = TGrid<TStop>(CellWidth, CellHeight, Slots);
        Moving.Build([&](auto add) {
            for (size_t l = 0; l < legs.size(); ++l) {
                const TLeg& leg = legs[l];
                if (leg.Side != side) continue;
                ForSlots(leg.T0, leg.T1, [&](size_t slot, double t0, double t1) {
                    const TMapPointF from = leg.At(t0), to = leg.At(t1);
                    const TStop stop{float((from.X + to.X) / 2), float((from.Y + to.Y) / 2),
                                     float(std::sqrt((to.X - from.X) * (to.X - from.X) +
                                                     (to.Y - from.Y) * (to.Y - from.Y)) /
                                           2),
                                     uint32_t(l)};
                    Moving.ForCells(from, to, 0, [&](int cell) { add(slot, cell, stop); });
                });
            }
        });
        const std::vector<TStop>& stops = Moving.All();
        StopX = Column(stops, [](const TStop& s) { return s.X; });
        StopY = Column(stops, [](const TStop& s) { return s.Y; });
        StopHalf = Column(stops, [](const TStop& s) { return s.Half; });
        StopLeg.clear();
        for (const TStop& s : stops) StopLeg.push_back(s.Leg);
        std::vector<size_t> seen(legs.size(), Sweeps.size());
        for (size_t p = 0; p < Sweeps.size(); ++p) {
            const TPart& part = Sweeps[p];
            ForSlots(part.T0, part.T1, [&](size_t slot, double t0, double t1) {
                const TMapPointF from = part.At(t0), to = part.At(t1);
                // A first look: the flight's stretch in the slot against the ring's sweep.
                const double dx = to.X - from.X, dy = to.Y - from.Y;
                const double length = std::sqrt(dx * dx + dy * dy);
                const float ux = length > 0 ? float(dx / length) : 1;
                const float uy = length > 0 ? float(dy / length) : 0;
                const float sx = float(from.X), sy = float(from.Y), far = float(length);
                const float radius = float(part.Radius) + 1;
                size_t near = 0;
                Moving.ForRuns(from, to, part.Radius, [&](int first, int last) {
                    const uint32_t begin = Moving.RunBegin(slot, first),
                                   end = Moving.RunEnd(slot, last);
                    LookAtStops(StopX.data() + begin, StopY.data() + begin, StopHalf.data() + begin,
                                end - begin, sx, sy, ux, uy, far, radius, Room(near, end - begin));
                    near = Keep(near, begin, end, StopLeg.data());
                });
                for (size_t k = 0; k < near; ++k) {
                    const uint32_t l = Near[k];
                    if (seen[l] == p) continue;
                    seen[l] = p;
                    fn(legs[l], part);
                }
            });
        }
    }

private:
    // Cells narrow, so that a run holds little beside the leg, and tall, so that it takes few.
    static constexpr double CellWidth = 16 * UnitsPerPixel, CellHeight = 96 * UnitsPerPixel;
    // The standing grid's layers: rings that always stand, that stand until a time, from a time.
    static constexpr size_t Always = 0, Until = 1, From = 2;
    static size_t LayerOf(const TPart& part) {
        if (part.T0 > -Forever) return From;
        return part.T1 < Forever ? Until : Always;
    }
    void AddStanding(size_t r, const TThreatPath& path, double radius) {
        const size_t n = path.Points.size();
        if (n == 0) return;
        if (n == 1) {
            Parts.push_back({r, -Forever, Forever, path.Points[0], path.Points[0], radius});
            return;
        }
        Parts.push_back({r, -Forever, path.Times[0], path.Points[0], path.Points[0], radius});
        Parts.push_back(
            {r, path.Times[n - 1], Forever, path.Points[n - 1], path.Points[n - 1], radius});
    }
    void AddMoving(size_t r, const TThreatPath& path, double radius) {
        for (size_t k = 0; k + 1 < path.Points.size(); ++k) {
            if (!(path.Times[k + 1] > path.Times[k])) continue;
            Sweeps.push_back(
                {r, path.Times[k], path.Times[k + 1], path.Points[k], path.Points[k + 1], radius});
        }
    }
    // The time slots that [t0, t1] overlaps, each with the part of [t0, t1] within it.
    template <class Fn> void ForSlots(double t0, double t1, Fn fn) const {
        const double from = std::max(t0, Start), to = std::min(t1, Start + Slot * Slots);
        if (from > to) return;
        const auto first = std::min(Slots - 1, static_cast<size_t>((from - Start) / Slot));
        // What ends on a slot's edge stays out of the slot after it.
        const double end = std::ceil((to - Start) / Slot);
        const size_t last =
            std::clamp(static_cast<size_t>(std::max(end, 1.0)) - 1, first, Slots - 1);
        for (size_t s = first; s <= last; ++s)
            fn(s, std::max(from, Start + Slot * s), std::min(to, Start + Slot * (s + 1)));
    }

    std::vector<TPart> Parts;  // standing
    std::vector<TPart> Sweeps; // moving
    TGrid<TDisk> Standing;
    TGrid<TStop> Moving;
    double LastUntil = -Forever, FirstFrom = Forever;
    double Start = 0, Slot = 60;
    size_t Slots = 0;
    std::vector<unsigned> Seen;
    unsigned Stamp = 0;
    // The first looks: the items of a run side by side, so that the looks run as one, each into
    // In; what passed them is kept in Near.
    uint32_t* Room(size_t near, size_t count) {
        if (In.size() < count) In.resize(2 * count);
        if (Near.size() < near + count) Near.resize(2 * (near + count));
        return In.data();
    }
    size_t Keep(size_t near, uint32_t begin, uint32_t end, const uint32_t* ids) {
        uint32_t* out = Near.data() + near;
        for (uint32_t i = begin; i < end; ++i) {
            *out = ids[i];
            out += In[i - begin];
        }
        return size_t(out - Near.data());
    }
    template <class Item, class Get>
    static std::vector<float> Column(const std::vector<Item>& items, Get get) {
        std::vector<float> out(items.size());
        for (size_t i = 0; i < items.size(); ++i) out[i] = get(items[i]);
        return out;
    }
    std::vector<float> DiskX, DiskY, DiskRadius, StopX, StopY, StopHalf;
    std::vector<uint32_t> DiskPart, StopLeg;
    std::vector<uint32_t> In, Near;
};

// A stable sort for the few crossings of one leg, with no buffer to allocate.
template <class It, class Less> void InsertionSort(It begin, It end, Less less) {
    for (It i = begin; i != end; ++i) {
        auto item = *i;
        It j = i;
        for (; j != begin && less(item, *(j - 1)); --j) *j = *(j - 1);
        *j = item;
    }
}

// The stretch of the leg inside the part's ring, if any: the times at which the flight, seen
// from the ring's centre, enters and leaves the circle, both moving evenly meanwhile.
bool PartCrossing(const TLeg& leg, const TPart& part, double& entry, double& exit) {
    const double u0 = std::max(leg.T0, part.T0), u1 = std::min(leg.T1, part.T1);
    if (!(u1 > u0)) return false;
    const TMapPointF flight = leg.At(u0), centre = part.At(u0);
    const double dx = flight.X - centre.X, dy = flight.Y - centre.Y;
    const double vx = leg.Speed.X - part.Speed.X, vy = leg.Speed.Y - part.Speed.Y;
    const double a = vx * vx + vy * vy, b = 2 * (dx * vx + dy * vy);
    const double c = dx * dx + dy * dy - part.Radius * part.Radius;
    if (a <= 0) {
        if (c >= 0) return false;
        entry = u0;
        exit = u1;
        return true;
    }
    const double disc = b * b - 4 * a * c;
    if (disc <= 0) return false;
    const double root = std::sqrt(disc);
    entry = std::max(u0, u0 + (-b - root) / (2 * a));
    exit = std::min(u1, u0 + (-b + root) / (2 * a));
    return entry < exit;
}

} // namespace

std::optional<TInsideSpan> InsideSpan(TMapPointF from, TMapPointF to, TMapPointF c0, TMapPointF c1,
                                      double radius) {
    // The flight seen from the ring's centre moves along a straight line too: d(s) = d0 + s v.
    const double dx = from.X - c0.X, dy = from.Y - c0.Y;
    const double vx = (to.X - from.X) - (c1.X - c0.X), vy = (to.Y - from.Y) - (c1.Y - c0.Y);
    const double a = vx * vx + vy * vy;
    const double b = 2 * (dx * vx + dy * vy);
    const double c = dx * dx + dy * dy - radius * radius;
    if (a <= 0) {
        if (c < 0) return TInsideSpan{0, 1};
        return std::nullopt;
    }
    const double disc = b * b - 4 * a * c;
    if (disc <= 0) return std::nullopt;
    const double root = std::sqrt(disc);
    const double s0 = std::max(0.0, (-b - root) / (2 * a));
    const double s1 = std::min(1.0, (-b + root) / (2 * a));
    if (s0 >= s1) return std::nullopt;
    return TInsideSpan{s0, s1};
}

// The arrival clocks the map's clock moves the flight by, so both tell the same time.
TLegTimes FlightLegTimes(const TFlightRec& flight, int32_t worldTime) {
    const std::vector<int32_t> clocks = FlightArrivals(flight, worldTime);
    TLegTimes out;
    for (size_t k = 0; k + 1 < clocks.size(); ++k) {
        out.Start.push_back(clocks[k]);
        out.End.push_back(clocks[k + 1]);
    }
    return out;
}

bool HostileTo(const TWorldRec& world, const TThreatRing& ring, int nation) {
    return HostileSides(SideOf(world, ring.Nation), SideOf(world, nation));
}

bool FlightAttacks(const Document& doc, const TFlightRec& flight, const TThreatRing& ring) {
    const int aircraft = UsedSlots<MaxAircraft>(flight.AircraftCount);
    if (ring.Kind == TThreatRing::TKind::Site) {
        if (ring.Site < 0 || ring.Site >= SiteCount) return false;
        const TPlaceRec& site = Sites[ring.Site];
        for (int a = 0; a < aircraft; ++a) {
            const TTargetRec& t = flight.Aircraft[a].Target;
            if (t.Kind == AttackStatic && t.Static[0] == site.X && t.Static[1] == site.Y)
                return true;
        }
        return false;
    }
    const TGroupRec& group = doc.GMission.Table.Row(ring.Mission)->Groups[ring.Slot];
    if (flight.TargetGroup == group.GroupId) return true;
    for (int a = 0; a < aircraft; ++a) {
        const TTargetRec& t = flight.Aircraft[a].Target;
        if (t.Kind != AttackMobile) continue;
        for (int u = 0; u < UsedSlots<MaxUnits>(group.UnitCount); ++u)
            if (group.Units[u].UnitId == t.Mobile) return true;
    }
    return false;
}

std::vector<TThreatCrossing> ThreatCrossings(const Document& doc,
                                             const std::vector<TThreatRing>& rings) {
    const TWorldRec& world = *doc.World.Current;
    std::vector<TThreatPath> paths;
    std::vector<double> radii;
    for (const TThreatRing& ring : rings) {
        paths.push_back(ThreatPathOf(doc, ring));
        radii.push_back(UnitsOfNm(ring.Radii.EngageNm));
    }
    // One index for each side that flies against another: only the rings hostile to it.
    auto hostile = [&](int side) {
        return [&, side](size_t r) { return HostileSides(side, SideOf(world, rings[r].Nation)); };
    };
    TReachIndex indexes[2] = {TReachIndex(paths, radii, hostile(0)),
                              TReachIndex(paths, radii, hostile(1))};
    std::vector<TLeg> legs;
    for (int m = 0; m < doc.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *doc.PMission.Table.Row(m);
        const int side = SideOf(world, mission.Nation);
        if (side < 0 || side > 1) continue;
        for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f) {
            const TFlightRec& flight = mission.Flights[f];
            const int count = UsedSlots<MaxWaypoints>(flight.WaypointCount);
            if (count < 2) continue;
            // The clocks FlightLegTimes gives, without its lists.
            const std::vector<int32_t> clocks = FlightArrivals(flight, world.Time);
            for (int k = 0; k + 1 < count; ++k) {
                const TFlightWaypoint& a = flight.Waypoints[k];
                const TFlightWaypoint& b = flight.Waypoints[k + 1];
                TLeg leg{m,
                         f,
                         k,
                         side,
                         {double(a.X), double(a.Y)},
                         {double(b.X), double(b.Y)},
                         double(clocks[size_t(k)]),
                         double(clocks[size_t(k) + 1])};
                if (leg.T1 > leg.T0)
                    leg.Speed = {(leg.B.X - leg.A.X) / (leg.T1 - leg.T0),
                                 (leg.B.Y - leg.A.Y) / (leg.T1 - leg.T0)};
                legs.push_back(leg);
            }
        }
    }
    struct TStretch {
        size_t Leg;
        size_t Ring;
        double Entry, Exit;
    };
    std::vector<TStretch> stretches;
    auto meet = [&](size_t l, const TPart& part) {
        double entry = 0, exit = 0;
        if (PartCrossing(legs[l], part, entry, exit))
            stretches.push_back({l, part.Ring, entry, exit});
    };
    for (size_t l = 0; l < legs.size(); ++l)
        indexes[legs[l].Side].NearStanding(legs[l], [&](const TPart& part) { meet(l, part); });
    for (int side = 0; side < 2; ++side)
        indexes[side].NearMoving(legs, side, [&](const TLeg& leg, const TPart& part) {
            meet(static_cast<size_t>(&leg - legs.data()), part);
        });

    // A stretch that goes on across a turn of its group is one stretch; a leg's crossings come
    // in the order the flight enters them. Legs are in flight order already, so the stretches
    // are filed by leg and only each leg's few are sorted.
    std::vector<uint32_t> first(legs.size() + 1, 0);
    for (const TStretch& s : stretches) ++first[s.Leg + 1];
    for (size_t l = 0; l < legs.size(); ++l) first[l + 1] += first[l];
    std::vector<TStretch> byLeg(stretches.size());
    std::vector<uint32_t> fill(first.begin(), first.end() - 1);
    for (const TStretch& s : stretches) byLeg[fill[s.Leg]++] = s;
    std::vector<TThreatCrossing> out;
    for (size_t l = 0; l < legs.size(); ++l) {
        if (first[l] == first[l + 1]) continue;
        const auto begin = byLeg.begin() + first[l], end = byLeg.begin() + first[l + 1];
        InsertionSort(begin, end, [](const TStretch& x, const TStretch& y) {
            return x.Ring != y.Ring ? x.Ring < y.Ring : x.Entry < y.Entry;
        });
        const TLeg& leg = legs[l];
        const TFlightRec& flight = doc.PMission.Table.Row(leg.Mission)->Flights[leg.Slot];
        const size_t legStart = out.size();
        for (auto s = begin; s != end; ++s) {
            TThreatCrossing* last = out.size() > legStart ? &out.back() : nullptr;
            if (last && last->Ring == s->Ring && s->Entry <= last->Exit + 1e-6) {
                last->Exit = std::max(last->Exit, s->Exit);
                continue;
            }
            out.push_back({leg.Mission, leg.Slot, leg.Leg, s->Ring, s->Entry, s->Exit,
                           FlightAttacks(doc, flight, rings[s->Ring])});
        }
        InsertionSort(
            out.begin() + static_cast<std::ptrdiff_t>(legStart), out.end(),
            [](const TThreatCrossing& x, const TThreatCrossing& y) { return x.Entry < y.Entry; });
    }
    return out;
}

std::string SpanText(int seconds) {
    const int minutes = seconds / 60, rest = seconds % 60;
    if (minutes == 0) return std::to_string(rest) + " s";
    if (rest == 0) return std::to_string(minutes) + " min";
    return std::to_string(minutes) + " min " + std::to_string(rest) + " s";
}

std::string CrossingText(const Document& doc, const std::vector<TThreatRing>& rings,
                         const TThreatCrossing& c) {
    const TThreatRing& ring = rings[c.Ring];
    const TFlightRec& flight = doc.PMission.Table.Row(c.Mission)->Flights[c.Slot];
    const auto entry = static_cast<int32_t>(std::lround(c.Entry));
    const auto exit = static_cast<int32_t>(std::lround(c.Exit));
    std::string text = std::string("flight ") + KeyOf(CALLSIGN, flight.Callsign) + ", leg " +
                       std::to_string(c.Leg + 1) + " to " + std::to_string(c.Leg + 2) +
                       ", is inside the " + ThreatTypeName(ring) + " ring of " +
                       ThreatOwnerText(doc, ring) + " for " + SpanText(exit - entry) + " from " +
                       ClockText(((entry % 86400) + 86400) % 86400);
    if (c.Attacks)
        text += ring.Kind == TThreatRing::TKind::Site ? "; it attacks that site"
                                                      : "; it attacks that group";
    return text;
}
