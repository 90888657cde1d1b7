/*
 * Builds what a printed card shows of one flight. PlanMissionCard finds the flight by callsign, or
 * by a player seat's aircraft when no callsign is given, and hands its mission row and slot to
 * PlanFlightCard. PlanFlightCard works on a copy of the flight. It gathers the targets (the target
 * group's first waypoint, then each distinct static target of its aircraft), takes arrival clocks
 * from the flight timing and leg figures from the route measure, and emits one row and one shared
 * map label per waypoint. PlaceCut then fits a square map cut around the waypoints and targets, so
 * it must run after the targets are set.
 */
#include "missioncard.h"

#include <algorithm>
#include <cmath>

#include "clock.h"
#include "document/asciicase.h"
#include "document/route.h"
#include "document/vocabulary.h"
#include "document/worldobjects.h"
#include "flighttiming.h"
#include "legfigures.h"

namespace {

// The Target.Kind value of an aircraft sent against a fixed target; only these aircraft add a
// static target to the card.
constexpr int32_t AttackStatic = 2;

struct TFound {
    int Mission = -1;
    int Slot = -1;
};

// Walks plane missions and their used flight slots in table order and returns the first match.
// With a callsign, a flight matches on its callsign key or name in any case, and the aircraft are
// not looked at. Without one, a flight matches when any of its aircraft is the aircraft of any
// used player seat. The default {-1, -1} means nothing matched, which PlanMissionCard tests.
TFound FindFlight(const Document& doc, std::string_view callsign) {
    const TWorldRec& world = *doc.World.Current;
    for (int m = 0; m < doc.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *doc.PMission.Table.Row(m);
        for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f) {
            const TFlightRec& flight = mission.Flights[f];
            if (!callsign.empty()) {
                if (EqualNoCase(callsign, KeyOf(CALLSIGN, flight.Callsign)) ||
                    EqualNoCase(callsign, NameOf(CALLSIGN, flight.Callsign)))
                    return {m, f};
                continue;
            }
            for (int a = 0; a < UsedSlots<MaxAircraft>(flight.AircraftCount); ++a) {
                for (int s = 0; s < UsedSlots<MaxPlayers>(world.PlayerCount); ++s)
                    if (world.PlayerAircraft[s] == flight.Aircraft[a].AircraftId) return {m, f};
            }
        }
    }
    return {};
}

// The flight or group a target group id names: its name and first waypoint.
bool TargetGroupOf(const Document& doc, int32_t id, TCardTarget& out) {
    // Ids below GroundIdBase are searched among flights only, the rest among ground groups only. A
    // flight or group with no waypoint is passed over, so it yields no target.
    if (id < GroundIdBase) {
        for (int m = 0; m < doc.PMission.Table.Count(); ++m) {
            const TPMissionRec& mission = *doc.PMission.Table.Row(m);
            for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f) {
                const TFlightRec& t = mission.Flights[f];
                if (t.FlightId != id || t.WaypointCount < 1) continue;
                out = {{t.Waypoints[0].X, t.Waypoints[0].Y},
                       std::string("flight ") + NameOf(CALLSIGN, t.Callsign)};
                return true;
            }
        }
        return false;
    }
    for (int m = 0; m < doc.GMission.Table.Count(); ++m) {
        const TGMissionRec& mission = *doc.GMission.Table.Row(m);
        for (int g = 0; g < UsedSlots<MaxGroups>(mission.GroupCount); ++g) {
            const TGroupRec& t = mission.Groups[g];
            if (t.GroupId != id || t.WaypointCount < 1) continue;
            out = {{t.Waypoints[0].X, t.Waypoints[0].Y}, "group " + std::string(GetText(t.Name))};
            return true;
        }
    }
    return false;
}

// A fixed target: the place at the site position and the object at the offsets.
TCardTarget StaticTarget(const int32_t (&s)[4]) {
    // s holds the site position in its first two values and the object's offsets in the last two.
    // The first airfield, then site, at exactly that position gives the name; each list ends at
    // the entry whose Layout is negative. The object found by StaticIndexOf is appended only when
    // its layout and offsets match exactly. An unmatched position falls back to "fixed target".
    const TMapPoint site = PointOfCatalogue(s[0], s[1]);
    std::string name;
    for (const TPlaceRec* places : {Airfields, Sites}) {
        for (const TPlaceRec* p = places; p->Layout >= 0 && name.empty(); ++p) {
            if (p->X != s[0] || p->Y != s[1]) continue;
            name = p->Name;
            const int object = StaticIndexOf(p->Layout, s[2], s[3]);
            const TStaticRec& o = Statics[object];
            if (o.Layout == p->Layout && o.Dx == s[2] && o.Dy == s[3])
                name += std::string(", ") + o.Name;
        }
    }
    if (name.empty()) name = "fixed target";
    return {OffsetPoint(site, s[2], s[3]), name};
}

// The target group comes first, then the static targets in aircraft order, with duplicates dropped
// by map point. Four aircraft sent at one bunker give one entry, and a static target on the
// group's first waypoint is not repeated.
std::vector<TCardTarget> TargetsOf(const Document& doc, const TFlightRec& flight) {
    std::vector<TCardTarget> targets;
    TCardTarget group;
    if (flight.TargetGroup >= 0 && TargetGroupOf(doc, flight.TargetGroup, group))
        targets.push_back(group);
    for (int a = 0; a < UsedSlots<MaxAircraft>(flight.AircraftCount); ++a) {
        const TTargetRec& t = flight.Aircraft[a].Target;
        if (t.Kind != AttackStatic) continue;
        TCardTarget fixed = StaticTarget(t.Static);
        const bool seen = std::any_of(targets.begin(), targets.end(),
                                      [&](const TCardTarget& o) { return o.At == fixed.At; });
        if (!seen) targets.push_back(std::move(fixed));
    }
    return targets;
}

// Tests the PWAYPOINT key of the action: any STRIKE variant, INTERCEPT, TARGETCAP_1 or any
// HELI_CAP variant. Only rows with these actions get the target text.
bool IsAttackAction(int32_t action) {
    const std::string_view key = KeyOf(PWAYPOINT, action);
    return key.find("STRIKE") != std::string_view::npos || key == "INTERCEPT" ||
           key == "TARGETCAP_1" || key.starts_with("HELI_CAP");
}

// Rounds to tenths and then splits them into whole and decimal parts: 12.34 gives 123 tenths and
// "12.3", while 12.35 rounds to 124 and gives "12.4".
std::string OneDecimal(double v) {
    const long tenths = std::lround(v * 10);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Waypoints on one point (a landing back at the take-off field) share one label.
void AddLabel(std::vector<TCardLabel>& labels, TMapPoint at, const std::string& number) {
    for (TCardLabel& label : labels) {
        if (label.At != at) continue;
        label.Text += ", " + number;
        return;
    }
    labels.push_back({at, number});
}

// Takes the bounding box of every used waypoint and every target, in map pixels. If there is no
// point at all, the card keeps its whole-map defaults.
void PlaceCut(TMissionCard& card, const TFlightRec& flight) {
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    auto widen = [&](TMapPoint p) {
        const double x = static_cast<double>(p.X) / UnitsPerPixel;
        const double y = static_cast<double>(p.Y) / UnitsPerPixel;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    };
    for (int w = 0; w < UsedSlots<MaxWaypoints>(flight.WaypointCount); ++w)
        widen({flight.Waypoints[w].X, flight.Waypoints[w].Y});
    for (const TCardTarget& t : card.Targets) widen(t.At);
    if (minX > maxX) return; // nothing to show: the whole map
    // A tenth of the route's extent, at least 8 map pixels, on every side.
    const double extent = std::max(maxX - minX, maxY - minY);
    // For example, an extent of 100 pixels gives a size of 136, which leaves 18 pixels on each
    // side of the longer axis. The size is capped at the map, so the clamps below always have a
    // lower bound of 0 that is not above the upper one.
    const double size = std::min<double>(MapPixels, extent * 1.2 + 16);
    card.Size = size;
    // Centres the square on the box, then pushes it back inside the map at an edge.
    card.Left = std::clamp((minX + maxX - size) / 2, 0.0, MapPixels - size);
    card.Top = std::clamp((minY + maxY - size) / 2, 0.0, MapPixels - size);
}

} // namespace

// The headings follow TCardRow's fields in order, so a new column needs a field in the same place.
const std::vector<std::string>& CardColumns() {
    static const std::vector<std::string> columns = {"WP", "Action", "Time",   "mph",   "Alt ft",
                                                     "Nm", "Mi",     "Course", "Target"};
    return columns;
}

// The message tells whether no player flight or no flight with that callsign was found; either way
// the card stays not Ok.
TMissionCard PlanMissionCard(const Document& doc, std::string_view callsign) {
    TMissionCard card;
    const TFound found = FindFlight(doc, callsign);
    if (found.Mission < 0) {
        card.Message = callsign.empty() ? "the mission has no player flight"
                                        : "no flight has the callsign " + std::string(callsign);
        return card;
    }
    return PlanFlightCard(doc, found.Mission, found.Slot);
}

TMissionCard PlanFlightCard(const Document& doc, int missionRow, int slot) {
    TMissionCard card;
    // The slot must be within the used flights of that row, not merely below MaxFlights.
    if (missionRow < 0 || missionRow >= doc.PMission.Table.Count() || slot < 0 ||
        slot >= UsedSlots<MaxFlights>(doc.PMission.Table.Row(missionRow)->FlightCount)) {
        card.Message = "no such flight";
        return card;
    }
    const TPMissionRec& mission = *doc.PMission.Table.Row(missionRow);
    TFlightRec flight = mission.Flights[slot]; // a copy: the timing stores its Etas
    card.Ok = true;
    card.Mission = missionRow;
    card.Slot = slot;
    card.Title = std::string(NameOf(CALLSIGN, flight.Callsign)) + " - " +
                 std::string(GetText(flight.Name)) + " - " + std::to_string(flight.AircraftCount) +
                 " x " + NameOf(PLANE, flight.Plane);
    card.Role = std::string(NameOf(FLIGHT, flight.FlightRole)) + ", " +
                NameOf(MISSION, mission.MissionKind) + ", " + NameOf(NATION, mission.Nation);
    card.Targets = TargetsOf(doc, flight);

    const int count = UsedSlots<MaxWaypoints>(flight.WaypointCount);
    int32_t clocks[MaxWaypoints] = {};
    // Fills the arrival clock of each used waypoint, starting from the world's mission time;
    // unused entries stay 0.
    ComputeFlightEtas(flight, doc.World.Current->Time, clocks);
    // The same figures as the ruler, the waypoint dialog and vorka-cli route give.
    const TRouteTable route = MeasureRoute(flight);
    std::string targetText;
    // Every attack waypoint shows all of the flight's targets, joined with "; ".
    for (const TCardTarget& t : card.Targets)
        targetText += (targetText.empty() ? "" : "; ") + t.Name;
    for (int w = 0; w < count; ++w) {
        const TFlightWaypoint& p = flight.Waypoints[w];
        TCardRow row;
        row.Number = std::to_string(w + 1);
        row.Action = NameOf(PWAYPOINT, p.Action);
        if (p.Action == PwTakeoff || p.Action == PwLand)
            row.Action += std::string(" ") + std::string(AirfieldName(p.Place));
        row.Time = ClockText(clocks[w]);
        row.Altitude = std::to_string(p.Altitude);
        const TRouteLeg& leg = route.Rows[static_cast<size_t>(w)];
        // Row w of the route describes the leg that starts at waypoint w. The last one starts no
        // leg, so its speed, distance, miles and course stay empty.
        if (!leg.Last) {
            row.Speed = std::to_string(p.Speed);
            row.Distance = OneDecimal(leg.Leg.Nm);
            row.Miles = std::to_string(std::lround(leg.Leg.Miles));
            const std::string course = std::to_string(leg.Leg.Course);
            // Pads the course to three digits: 5 becomes "005", 45 becomes "045", and 270 stays as
            // it is.
            row.Course = std::string(course.size() < 3 ? 3 - course.size() : 0, '0') + course;
        }
        if (IsAttackAction(p.Action)) row.Target = targetText;
        // A landing back on the take-off point joins the take-off's label, giving "1, 5" instead
        // of two labels on top of each other.
        AddLabel(card.Labels, {p.X, p.Y}, row.Number);
        card.Rows.push_back(std::move(row));
    }
    // Must follow TargetsOf, because the cut also has to enclose card.Targets.
    PlaceCut(card, flight);
    return card;
}
