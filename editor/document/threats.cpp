#include "threats.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "missionclock.h"
#include "vocabulary.h"

namespace {

struct TThreatRow {
    const char* Key; // GROUNDUNIT key
    TThreatRadii Radii;
};

// Nominal public figures, rounded to the half mile: the reach of the unit's air defence
// weapon against a fighter-size target and the instrumented range of its own search radar.
// Ranges given in kilometres are divided by 1.852. Types not listed do not shoot at aircraft.
constexpr TThreatRow ThreatTable[] = {
    // M163 VADS: M61 gun, 1.2 km effective; VPS-2 range-only radar 5 km.
    {"M_163_VULCAN", {0.7, 2.7}},
    // MIM-72 Chaparral: missile 9 km; no radar on the vehicle, it aims by sight.
    {"CHAPPARAL", {4.9, 0}},
    // Crotale: missile 10 km; Mirador IV search radar 18.5 km.
    {"CROTALE", {5.4, 10}},
    // Jernas (Rapier 2000 for export): missile 8 km; Dagger search radar 15 km.
    {"JERNAS", {4.3, 8.1}},
    // MIM-104 Patriot launcher: PAC-2 missile about 70 km; the radar is the controller's.
    {"PATRIOT_1", {38, 0}},
    // Patriot control station with the AN/MPQ-53 radar, about 100 km: it sees, the
    // launchers beside it shoot.
    {"PATRIOT_2", {0, 54}},
    // Roland 2: missile 8 km; search radar 16.5 km.
    {"ROLAND", {4.3, 8.9}},
    // SA 6 (2K12 Kub): missile 24 km; 1S91 radar 75 km.
    {"SA_6", {13, 40}},
    // SA 11 (9K37 Buk): missile 32 km; 9S18 search radar 85 km against a fighter.
    {"SA_11", {17, 46}},
    // SA 17 (Buk-M2): missile 45 km; 9S18M1 search radar 100 km against a fighter.
    {"SA_17", {24, 54}},
    // ZSU-23-4 Shilka: guns 2.5 km; RPK-2 Tobol radar 20 km.
    {"ZSU_23_4_SHILKA", {1.3, 10.8}},
    // HMS Invincible: Sea Dart 74 km; Type 1022 search radar 265 km.
    {"INVINCIBLE", {40, 143}},
    // Nimitz: RIM-7 Sea Sparrow 19 km; AN/SPS-48E radar 400 km.
    {"NIMITZ", {10, 216}},
    // Charles de Gaulle: Aster 15 30 km; DRBJ 11B radar 366 km.
    {"CHARLES", {16, 198}},
    // Wasp: RIM-7 Sea Sparrow 19 km; AN/SPS-48E radar 400 km.
    {"WASP", {10, 216}},
    // Type 23 frigate: Sea Wolf (vertical launch) 10 km; Type 996 radar 115 km.
    {"TYPE23", {5.4, 62}},
    // Type 42 destroyer: Sea Dart 74 km; Type 1022 radar 265 km.
    {"TYPE42", {40, 143}},
    // Gepard frigate: SA-N-4 (Osa-M) 15 km; Positiv-ME1 radar 150 km.
    {"GEPARD", {8.1, 81}},
    // Oliver Hazard Perry: SM-1MR 46 km; AN/SPS-49 radar 460 km.
    {"OLIVER", {25, 248}},
    // No public figures for a class of this name; armed as the Type 42 it resembles.
    {"ANGLO", {40, 143}},
    // La Fayette frigate: Crotale Naval 13 km; DRBV 15C radar 120 km.
    {"LAFAY", {7, 65}},
    // Arleigh Burke: SM-2MR Block II 74 km; AN/SPY-1D radar 324 km.
    {"ARLEIGH", {40, 175}},
    // No public figures for a cruiser of this name; armed as a Ticonderoga (SM-2MR 74 km,
    // AN/SPY-1 324 km), the cruiser of its navy.
    {"VANGUARD", {40, 175}},
    // Admiral Kuznetsov: SA-N-9 (Kinzhal) 12 km; Fregat-MA radar 300 km.
    {"KUZNETSOV", {6.5, 162}},
    // Udaloy: SA-N-9 (Kinzhal) 12 km; Fregat-MA radar 300 km.
    {"UDALOY", {6.5, 162}},
    // Nanuchka corvette: SA-N-4 (Osa-M) 15 km; Peel Pair radar 65 km.
    {"NANUCHK", {8.1, 35}},
    // Neustrashimy frigate: SA-N-9 (Kinzhal) 12 km; Fregat-MA radar 300 km.
    {"NEUTRASHIMY", {6.5, 162}},
    // Kirov: SA-N-6 (S-300F) 90 km; Top Pair radar 300 km.
    {"KIROV", {49, 162}},
    // Slava: SA-N-6 (S-300F) 90 km; Top Pair radar 300 km.
    {"SLAVA", {49, 162}},
    // Akula: a submarine, defended on the surface by Igla shoulder-launched missiles, 5.2 km.
    {"AKULA", {2.8, 0}},
    // Ropucha landing ship: SA-N-5 (Strela-2) 4.2 km; Strut Curve radar 100 km.
    {"ROPUCH", {2.3, 54}},
    // Ivan Rogov: SA-N-4 (Osa-M) 15 km; Head Net-C radar 130 km.
    {"IVAN", {8.1, 70}},
    // Pomornik (Zubr) hovercraft: SA-N-5 (Strela-2) 4.2 km; no search radar for it.
    {"POMORNK", {2.3, 0}},
    // Dergach (Sivuch) missile hovercraft: SA-N-4 (Osa-M) 15 km; Positiv radar 100 km.
    {"DERGACH", {8.1, 54}},
    // Osa II missile boat: AK-230 guns 4 km; its radar searches the surface only.
    {"OSA2", {2.2, 0}},
    // US amphibious assault ship: RIM-7 Sea Sparrow 19 km; AN/SPS-48E radar 400 km.
    {"USALT", {10, 216}},
};

// AAA sites: a battery of 57 mm S-60 guns, 6 km, laid by a SON-9 fire control radar, 40 km.
constexpr TThreatRadii SiteRadii{3.2, 21.6};

const TThreatRadii* RadiiByPosition(int unitType) {
    static const std::vector<TThreatRadii> byPosition = [] {
        std::vector<TThreatRadii> out(static_cast<size_t>(RowCount(GROUNDUNIT)));
        for (const TThreatRow& row : ThreatTable) {
            const int at = PositionOfKey(GROUNDUNIT, row.Key);
            if (at > 0) out[static_cast<size_t>(at)] = row.Radii;
        }
        return out;
    }();
    if (unitType < 0 || unitType >= static_cast<int>(byPosition.size())) return nullptr;
    return &byPosition[static_cast<size_t>(unitType)];
}

} // namespace

TThreatRadii UnitThreat(int unitType) {
    const TThreatRadii* radii = RadiiByPosition(unitType);
    return radii ? *radii : TThreatRadii{};
}

TThreatRadii AAASiteThreat() {
    return SiteRadii;
}

double UnitsOfNm(double nm) {
    return nm * MilesPerNauticalMile / MilesPerPixel * UnitsPerPixel;
}

TThreatRadii GroupThreat(const TGroupRec& group, int* unitType) {
    TThreatRadii out;
    int type = 0;
    for (int u = 0; u < UsedSlots<MaxUnits>(group.UnitCount); ++u) {
        const TThreatRadii r = UnitThreat(group.Units[u].UnitType);
        if (r.EngageNm > out.EngageNm) {
            out.EngageNm = r.EngageNm;
            type = group.Units[u].UnitType;
        }
        out.DetectNm = std::max(out.DetectNm, r.DetectNm);
    }
    if (unitType) *unitType = type;
    return out;
}

int ThreatSide(const TWorldRec& world, const TThreatRing& ring) {
    const int side = SideOf(world, ring.Nation);
    return side >= 0 && side <= NeutralSide ? side : NeutralSide;
}

std::vector<TThreatRing> ThreatRings(const Document& doc) {
    std::vector<TThreatRing> rings;
    const auto& table = doc.GMission.Table;
    for (int m = 0; m < table.Count(); ++m) {
        const TGMissionRec& mission = *table.Row(m);
        for (int g = 0; g < UsedSlots<MaxGroups>(mission.GroupCount); ++g) {
            const TGroupRec& group = mission.Groups[g];
            if (group.WaypointCount <= 0) continue;
            TThreatRing ring;
            ring.Radii = GroupThreat(group, &ring.UnitType);
            // A radar alone shoots nothing: no ring to fly around.
            if (ring.Radii.EngageNm <= 0) continue;
            ring.Kind = TThreatRing::TKind::Group;
            ring.Mission = m;
            ring.Slot = g;
            ring.Nation = mission.Nation;
            rings.push_back(ring);
        }
    }
    for (int s = 0; s < SiteCount; ++s) {
        if (Sites[s].Category != AAASiteCategory) continue;
        TThreatRing ring;
        ring.Kind = TThreatRing::TKind::Site;
        ring.Site = s;
        ring.Radii = SiteRadii;
        const TMapPoint at = PlacePoint(Sites[s]);
        ring.Nation = NationAt(at.X, at.Y);
        rings.push_back(ring);
    }
    return rings;
}

namespace {
const TGroupRec* GroupOf(const Document& doc, const TThreatRing& ring) {
    if (ring.Kind != TThreatRing::TKind::Group) return nullptr;
    if (ring.Mission < 0 || ring.Mission >= doc.GMission.Table.Count()) return nullptr;
    const TGMissionRec& mission = *doc.GMission.Table.Row(ring.Mission);
    if (ring.Slot < 0 || ring.Slot >= UsedSlots<MaxGroups>(mission.GroupCount)) return nullptr;
    return &mission.Groups[ring.Slot];
}
} // namespace

TMapPointF ThreatCentre(const Document& doc, const TThreatRing& ring, std::optional<double> clock) {
    if (ring.Kind == TThreatRing::TKind::Site) {
        if (ring.Site < 0 || ring.Site >= SiteCount) return {};
        const TMapPoint at = PlacePoint(Sites[ring.Site]);
        return {double(at.X), double(at.Y)};
    }
    const TGroupRec* group = GroupOf(doc, ring);
    if (!group || group->WaypointCount <= 0) return {};
    if (!clock) return {double(group->Waypoints[0].X), double(group->Waypoints[0].Y)};
    const TClockPlace at = GroupPlaceAt(*group, *clock);
    return {at.X, at.Y};
}

TMapPointF TThreatPath::At(double clock) const {
    if (Points.empty()) return {};
    if (Points.size() == 1 || clock <= Times.front()) return Points.front();
    if (clock >= Times.back()) return Points.back();
    const size_t k =
        static_cast<size_t>(std::upper_bound(Times.begin(), Times.end(), clock) - Times.begin());
    const double span = Times[k] - Times[k - 1];
    const double s = span > 0 ? (clock - Times[k - 1]) / span : 1;
    const TMapPointF a = Points[k - 1], b = Points[k];
    return {a.X + (b.X - a.X) * s, a.Y + (b.Y - a.Y) * s};
}

TThreatPath ThreatPathOf(const Document& doc, const TThreatRing& ring) {
    TThreatPath path;
    const TGroupRec* group = GroupOf(doc, ring);
    if (!group) {
        path.Times.push_back(0);
        path.Points.push_back(ThreatCentre(doc, ring));
        return path;
    }
    // The clock at each waypoint as GroupPlaceAt moves the group: its own time where it has
    // one, else shared out by distance between the times on either side.
    const TGroupWaypoint* w = group->Waypoints;
    auto point = [&](int k) { return TMapPointF{double(w[k].X), double(w[k].Y)}; };
    const int count = UsedSlots<MaxGroupWaypoints>(group->WaypointCount);
    int previous = -1;
    double previousTime = 0;
    for (int i = 0; i < count; ++i) {
        if (w[i].Time == NotSet) continue;
        const double time = previous < 0 ? w[i].Time : std::max<double>(previousTime, w[i].Time);
        // Waypoints between two times share out the time by distance; next to each other there is
        // nothing to share.
        if (previous >= 0 && i > previous + 1) {
            double length = 0;
            for (int k = previous; k < i; ++k)
                length += std::hypot(double(w[k + 1].X) - w[k].X, double(w[k + 1].Y) - w[k].Y);
            double covered = 0;
            for (int k = previous + 1; k < i; ++k) {
                covered += std::hypot(double(w[k].X) - w[k - 1].X, double(w[k].Y) - w[k - 1].Y);
                path.Times.push_back(length > 0
                                         ? previousTime + (time - previousTime) * covered / length
                                         : previousTime);
                path.Points.push_back(point(k));
            }
        }
        path.Times.push_back(time);
        path.Points.push_back(point(i));
        previous = i;
        previousTime = time;
    }
    if (path.Points.empty() && count > 0) {
        path.Times.push_back(0);
        path.Points.push_back(point(0));
    }
    return path;
}

std::string ThreatTypeName(const TThreatRing& ring) {
    if (ring.Kind == TThreatRing::TKind::Site) return "AAA";
    const std::string_view name = NameOf(GROUNDUNIT, ring.UnitType);
    return std::string(name.substr(0, name.find(',')));
}

std::string ThreatOwnerText(const Document& doc, const TThreatRing& ring) {
    const bool known = ring.Nation >= 0 && ring.Nation < RowCount(NATION);
    const std::string nation = known ? NameOf(NATION, ring.Nation) : "no nation";
    if (ring.Kind == TThreatRing::TKind::Site) {
        const std::string name =
            ring.Site >= 0 && ring.Site < SiteCount ? Sites[ring.Site].Name : "";
        return "site '" + name + "' (" + nation + ")";
    }
    const TGroupRec* group = GroupOf(doc, ring);
    const std::string name = group ? std::string(GetText(group->Name)) : std::string();
    return "group '" + name + "' (" + nation + ")";
}
