#include "routethreats.h"

#include <algorithm>
#include <cmath>

#include "document/missionclock.h"
#include "document/vocabulary.h"
#include "document/worldobjects.h"
#include "files/clock.h"

namespace {

constexpr int32_t AttackMobile = 1; // ATTACK positions
constexpr int32_t AttackStatic = 2;

// A box of map units around everywhere a ring reaches while its group moves.
struct TBox {
    double Left = 0, Top = 0, Right = -1, Bottom = -1;
    void Add(TMapPointF p) {
        if (Right < Left) {
            Left = Right = p.X;
            Top = Bottom = p.Y;
            return;
        }
        Left = std::min(Left, p.X);
        Right = std::max(Right, p.X);
        Top = std::min(Top, p.Y);
        Bottom = std::max(Bottom, p.Y);
    }
    TBox Grown(double by) const { return {Left - by, Top - by, Right + by, Bottom + by}; }
    bool Meets(const TBox& o) const {
        return Left <= o.Right && o.Left <= Right && Top <= o.Bottom && o.Top <= Bottom;
    }
};

TBox ReachOf(const TThreatPath& path, double radius) {
    TBox box;
    for (const TMapPointF& p : path.Points) box.Add(p);
    return box.Grown(radius);
}

TMapPointF Along(TMapPointF a, TMapPointF b, double s) {
    return {a.X + (b.X - a.X) * s, a.Y + (b.Y - a.Y) * s};
}

// The stretches of one leg inside one ring, the ring's course cut at its turns.
void LegCrossings(const TThreatPath& path, double radius, TMapPointF from, TMapPointF to,
                  double start, double end, std::vector<double>& cuts,
                  std::vector<std::pair<double, double>>& out) {
    cuts.assign(1, start);
    const auto first = std::upper_bound(path.Times.begin(), path.Times.end(), start);
    for (auto t = first; t != path.Times.end() && *t < end; ++t) cuts.push_back(*t);
    cuts.push_back(end);
    const double length = end - start;
    auto at = [&](double t) { return length > 0 ? Along(from, to, (t - start) / length) : to; };
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double t0 = cuts[i], t1 = cuts[i + 1];
        const auto span = InsideSpan(at(t0), at(t1), path.At(t0), path.At(t1), radius);
        if (!span) continue;
        const double entry = t0 + span->From * (t1 - t0), exit = t0 + span->To * (t1 - t0);
        // A stretch that goes on across a turn is one stretch.
        if (!out.empty() && out.back().second >= entry - 1e-6)
            out.back().second = exit;
        else
            out.emplace_back(entry, exit);
    }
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
    const int a = SideOf(world, ring.Nation), b = SideOf(world, nation);
    return (a == 0 && b == 1) || (a == 1 && b == 0);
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
    std::vector<TThreatCrossing> out;
    const TWorldRec& world = *doc.World.Current;
    std::vector<TThreatPath> paths;
    std::vector<double> radii;
    std::vector<TBox> reach;
    for (const TThreatRing& ring : rings) {
        paths.push_back(ThreatPathOf(doc, ring));
        radii.push_back(UnitsOfNm(ring.Radii.EngageNm));
        reach.push_back(ReachOf(paths.back(), radii.back()));
    }
    std::vector<size_t> near;
    std::vector<double> cuts;
    std::vector<std::pair<double, double>> spans;
    for (int m = 0; m < doc.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *doc.PMission.Table.Row(m);
        for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f) {
            const TFlightRec& flight = mission.Flights[f];
            const int count = UsedSlots<MaxWaypoints>(flight.WaypointCount);
            if (count < 2) continue;
            TBox route;
            for (int w = 0; w < count; ++w)
                route.Add({double(flight.Waypoints[w].X), double(flight.Waypoints[w].Y)});
            near.clear();
            for (size_t r = 0; r < rings.size(); ++r)
                if (reach[r].Meets(route) && HostileTo(world, rings[r], mission.Nation))
                    near.push_back(r);
            if (near.empty()) continue;
            const TLegTimes times = FlightLegTimes(flight, world.Time);
            for (int k = 0; k + 1 < count; ++k) {
                const TMapPointF a{double(flight.Waypoints[k].X), double(flight.Waypoints[k].Y)};
                const TMapPointF b{double(flight.Waypoints[k + 1].X),
                                   double(flight.Waypoints[k + 1].Y)};
                TBox leg;
                leg.Add(a);
                leg.Add(b);
                const size_t first = out.size();
                for (size_t r : near) {
                    if (!reach[r].Meets(leg)) continue;
                    spans.clear();
                    LegCrossings(paths[r], radii[r], a, b, times.Start[size_t(k)],
                                 times.End[size_t(k)], cuts, spans);
                    const bool attacks = FlightAttacks(doc, flight, rings[r]);
                    for (const auto& [entry, exit] : spans)
                        out.push_back({m, f, k, r, entry, exit, attacks});
                }
                std::stable_sort(out.begin() + std::ptrdiff_t(first), out.end(),
                                 [](const TThreatCrossing& x, const TThreatCrossing& y) {
                                     return x.Entry < y.Entry;
                                 });
            }
        }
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
