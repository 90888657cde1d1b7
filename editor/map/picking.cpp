/*
 * Finds which airfields, sites, ground groups and flights lie within the pick radius of a map
 * point, and describes them in words. It also finds objects by id and applies picks to the
 * document. CollectHits feeds HoverChoice, while SelectHit and SelectInBox change the Selected
 * flags. AssignTarget, AssignAirfield and LeaveAirfield take the mission and slot indices that the
 * hits carry. For places, a hit's Mission field holds the catalogue position and its Slot holds
 * the place's Layout.
 */
#include "map/picking.h"

#include <algorithm>
#include <cmath>

#include "document/airfieldwaypoints.h"
#include "document/matrices.h"
#include "document/route.h"
#include "document/vocabulary.h"
#include "document/worldobjects.h"

namespace {

// AssignTarget also stores these values in Target.Kind.
constexpr int AttackAircraft = 0; // ATTACK column NO_TARGET stands for attacking aircraft
constexpr int AttackMobile = 1;   // ATTACK_MOBILE
constexpr int AttackStatic = 2;   // ATTACK_STATIC

struct TPointF {
    double X = 0, Y = 0;
};

double DistanceTo(TPointF mouse, double x, double y) {
    return std::hypot(mouse.X - x, mouse.Y - y);
}

// A mask with neither side bit rejects every object. Only CollectPlaces lets airfields through
// anyway, by way of MaskAnyAirfield.
bool PassesSide(int mask, const TWorldRec& world, int nation, int other) {
    const bool same = SameSide(world, nation, other);
    return ((mask & MaskSameSide) && same) || ((mask & MaskOtherSide) && !same);
}

// Neutral objects are hidden unless the Neutrals flag is set; what is not drawn is not picked.
bool Visible(const TPickLayers& layers, const TWorldRec& world, int nation) {
    return layers.Neutrals || SideOf(world, nation) != NeutralSide;
}

// Map units an altitude raises a point up and to the left in the altitude view.
double Raise(int32_t altitude) {
    // Altitude over AltitudeScale gives map pixels, and UnitsPerPixel turns them into map units:
    // 12800 feet raises a point by 2 × UnitsPerPixel on each axis.
    return altitude / AltitudeScale * UnitsPerPixel;
}

// The distance is narrowed to float for the record, and the text is stored through SetText.
TPickRec MakeHit(int32_t kind, int mission, int slot, int index, double distance, bool selected,
                 const std::string& text) {
    TPickRec hit;
    hit.Kind = kind;
    hit.Mission = mission;
    hit.Slot = slot;
    hit.Index = index;
    hit.Distance = static_cast<float>(distance);
    hit.Selected = selected;
    SetText(hit.Text, text);
    return hit;
}

// Airfields get " airfield" after their name. Sites get their category text appended directly,
// with no separator added here.
std::string PlaceText(const TPlaceRec& place, bool airfield) {
    return std::string(place.Name) +
           (airfield ? std::string(" airfield") : std::string(SiteCategoryText(place.Category)));
}

// The catalogue ends at the first entry with a negative Layout. The owning nation is looked up at
// the place's point. With MaskAnyAirfield, airfields skip the side test but not the Neutrals test.
// Only distances strictly below the radius count.
void CollectPlaces(std::vector<TPickRec>& hits, const TPlaceRec* places, bool airfields,
                   const TWorldRec& world, const TPickLayers& layers, TPointF mouse, double radius,
                   int mask, int nation) {
    for (int i = 0; places[i].Layout >= 0; ++i) {
        const TMapPoint at = PlacePoint(places[i]);
        const int owner = NationAt(at.X, at.Y);
        if (!Visible(layers, world, owner)) continue;
        if (!PassesSide(mask, world, nation, owner) && !(airfields && (mask & MaskAnyAirfield)))
            continue;
        const double d = DistanceTo(mouse, at.X, at.Y);
        if (d >= radius) continue;
        hits.push_back(MakeHit(airfields ? PickAirfield : PickSite, i, places[i].Layout, 0, d,
                               false, PlaceText(places[i], airfields)));
    }
}

// Each group gives at most one hit, at its first waypoint within the radius. When the Waypoints
// layer is off, only a selected group has its later waypoints tested. The hit's Index is the
// waypoint position.
void CollectGroups(std::vector<TPickRec>& hits, const Document& doc, const TPickLayers& layers,
                   TPointF mouse, double radius, int mask, int nation) {
    const TWorldRec& world = *doc.World.Current;
    for (int m = 0; m < doc.GMission.Table.Count(); ++m) {
        const TGMissionRec& mission = *doc.GMission.Table.Row(m);
        if (!Visible(layers, world, mission.Nation) ||
            !PassesSide(mask, world, nation, mission.Nation))
            continue;
        for (int g = 0; g < UsedSlots<MaxGroups>(mission.GroupCount); ++g) {
            const TGroupRec& group = mission.Groups[g];
            int count = UsedSlots<MaxGroupWaypoints>(group.WaypointCount);
            if (!layers.Waypoints && !group.Selected) count = std::min(count, 1);
            for (int w = 0; w < count; ++w) {
                const TGroupWaypoint& p = group.Waypoints[w];
                double d = DistanceTo(mouse, p.X, p.Y);
                int32_t kind = w == 0 ? PickGroundSymbol : PickGroundWaypoint;
                // On a selected group, the midpoint of the leg ending at this waypoint competes
                // with the waypoint itself, and the nearer of the two decides the distance and the
                // kind.
                if (group.Selected && w > 0) {
                    const TGroupWaypoint& q = group.Waypoints[w - 1];
                    const double dm =
                        DistanceTo(mouse, (p.X + double(q.X)) / 2, (p.Y + double(q.Y)) / 2);
                    if (dm < d) {
                        d = dm;
                        kind = PickGroundLeg;
                    }
                }
                if (d >= radius) continue;
                hits.push_back(
                    MakeHit(kind, m, g, w, d, group.Selected, GroupText(mission, group)));
                break;
            }
        }
    }
}

// These are the same rules as for ground groups, plus the altitude view. There, a selected route's
// leg midpoints and waypoints are tested where they are drawn raised, and an unselected flight's
// first waypoint is tested raised too. The altitude in the hit's text follows whichever point won.
void CollectFlights(std::vector<TPickRec>& hits, const Document& doc, const TPickLayers& layers,
                    TPointF mouse, double radius, int mask, int nation) {
    const TWorldRec& world = *doc.World.Current;
    for (int m = 0; m < doc.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *doc.PMission.Table.Row(m);
        if (!Visible(layers, world, mission.Nation) ||
            !PassesSide(mask, world, nation, mission.Nation))
            continue;
        for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f) {
            const TFlightRec& flight = mission.Flights[f];
            int count = UsedSlots<MaxWaypoints>(flight.WaypointCount);
            if (!layers.Waypoints && !flight.Selected) count = std::min(count, 1);
            // In the altitude view a selected route is drawn raised: its leg midpoints are
            // picked where they are drawn.
            const bool raised = layers.Altitudes && flight.Selected;
            for (int w = 0; w < count; ++w) {
                const TFlightWaypoint& p = flight.Waypoints[w];
                double d = DistanceTo(mouse, p.X, p.Y);
                int32_t kind = w == 0 ? PickFlightSymbol : PickFlightWaypoint;
                int32_t altitude = p.Altitude;
                if (flight.Selected && w > 0) {
                    const TFlightWaypoint& q = flight.Waypoints[w - 1];
                    // The two altitudes are added in 64 bits so that large values cannot overflow
                    // before halving.
                    const int32_t mean =
                        static_cast<int32_t>((int64_t(p.Altitude) + q.Altitude) / 2);
                    const double lift = raised ? Raise(mean) : 0;
                    const double dm = DistanceTo(mouse, (p.X + double(q.X)) / 2 - lift,
                                                 (p.Y + double(q.Y)) / 2 - lift);
                    if (dm < d) {
                        d = dm;
                        kind = PickFlightLeg;
                        altitude = mean;
                    }
                }
                // Only waypoints above zero altitude are raised. The raised point wins when it is
                // nearer than the waypoint or leg found so far.
                if (layers.Altitudes && (flight.Selected || w == 0) && p.Altitude > 0) {
                    const double lift = Raise(p.Altitude);
                    const double dh = DistanceTo(mouse, p.X - lift, p.Y - lift);
                    if (dh < d) {
                        d = dh;
                        kind = PickFlightAltitude;
                        altitude = p.Altitude;
                    }
                }
                if (d >= radius) continue;
                hits.push_back(MakeHit(kind, m, f, w, d, flight.Selected,
                                       FlightText(world, mission, flight, altitude)));
                break;
            }
        }
    }
}

// Returns null for a null mission row or a slot beyond the flight count in use, so the callers can
// take raw indices from a hit.
TFlightRec* FlightAt(Document& doc, int mission, int flight) {
    TPMissionRec* m = doc.PMission.Table.Row(mission);
    if (!m || flight < 0 || flight >= UsedSlots<MaxFlights>(m->FlightCount)) return nullptr;
    return &m->Flights[flight];
}

const TGroupRec* GroupAt(const Document& doc, int mission, int group) {
    const TGMissionRec* m = doc.GMission.Table.Row(mission);
    if (!m || group < 0 || group >= UsedSlots<MaxGroups>(m->GroupCount)) return nullptr;
    return &m->Groups[group];
}

// The Kind decides which catalogue the Mission index belongs to, and an index outside that
// catalogue gives null.
const TPlaceRec* PlaceOf(const TPickRec& hit) {
    if (hit.Kind == PickAirfield && hit.Mission >= 0 && hit.Mission < AirfieldCount)
        return &Airfields[hit.Mission];
    if (hit.Kind == PickSite && hit.Mission >= 0 && hit.Mission < SiteCount)
        return &Sites[hit.Mission];
    return nullptr;
}

void SetPosition(TFlightWaypoint& w, double x, double y) {
    w.X = TruncateToMapUnit(x);
    w.Y = TruncateToMapUnit(y);
}

} // namespace

// The player marker is added when any aircraft in use has the id of any of the world's player
// aircraft. PlayerCount is clamped to 0..MaxPlayers first.
std::string FlightText(const TWorldRec& world, const TPMissionRec& mission,
                       const TFlightRec& flight, int altitude) {
    std::string text = std::to_string(flight.AircraftCount) + " " + KeyOf(PLANE, flight.Plane) +
                       ", " + NameOf(NATION, mission.Nation) + ", " +
                       NameOf(FLIGHT, flight.FlightRole) + " @" + std::to_string(altitude) +
                       " Feet";
    const int players = std::clamp(world.PlayerCount, 0, MaxPlayers);
    bool player = false;
    for (int a = 0; a < UsedSlots<MaxAircraft>(flight.AircraftCount); ++a) {
        for (int i = 0; i < players; ++i)
            player = player || flight.Aircraft[a].AircraftId == world.PlayerAircraft[i];
    }
    if (player) text += " [ Player ]";
    return text;
}

std::string GroupText(const TGMissionRec& mission, const TGroupRec& group) {
    // "Unit" is singular only for exactly one unit. Zero and negative counts read "Units".
    return std::to_string(group.UnitCount) + (group.UnitCount == 1 ? " Unit, " : " Units, ") +
           NameOf(NATION, mission.Nation) + ", " + NameOf(FORMATION, group.Formation) + " " +
           NameOf(GROLE, group.Role);
}

std::vector<TPickRec> CollectHits(const Document& document, const TPickLayers& layers, double x,
                                  double y, double zoom, int mask, int nation) {
    std::vector<TPickRec> hits;
    // It returns no hits with an empty mask or no current world. It also returns none for a
    // non-positive zoom, which would make PickRadius divide by zero or go negative.
    if (mask == 0 || !document.World.Current || zoom <= 0) return hits;
    const TWorldRec& world = *document.World.Current;
    const TPointF mouse{x, y};
    const double radius = PickRadius(zoom);
    // A category is searched only when its mask bit is set and its view layer is on.
    if ((mask & MaskAirfields) && layers.Airfields)
        CollectPlaces(hits, Airfields, true, world, layers, mouse, radius, mask, nation);
    if ((mask & MaskSites) && layers.Statics)
        CollectPlaces(hits, Sites, false, world, layers, mouse, radius, mask, nation);
    if ((mask & MaskGroups) && layers.Mobiles)
        CollectGroups(hits, document, layers, mouse, radius, mask, nation);
    if ((mask & MaskFlights) && layers.Planes)
        CollectFlights(hits, document, layers, mouse, radius, mask, nation);
    return hits;
}

// It searches backward so that the last selected hit wins. Otherwise the strict comparison keeps
// the first of equal distances. It returns -1 when there are no hits.
int HoverChoice(const std::vector<TPickRec>& hits) {
    if (hits.empty()) return -1;
    for (int i = static_cast<int>(hits.size()) - 1; i >= 0; --i)
        if (hits[static_cast<size_t>(i)].Selected) return i;
    int nearest = 0;
    for (size_t i = 1; i < hits.size(); ++i)
        if (hits[i].Distance < hits[static_cast<size_t>(nearest)].Distance)
            nearest = static_cast<int>(i);
    return nearest;
}

// The coordinates are matched exactly against the catalogue's X and Y fields. Airfields are
// searched before sites, and the first match is returned.
TPickRec DescribePlaceAt(int32_t X, int32_t Y) {
    for (const bool airfields : {true, false}) {
        const TPlaceRec* places = airfields ? Airfields : Sites;
        for (int i = 0; places[i].Layout >= 0; ++i) {
            if (places[i].X != X || places[i].Y != Y) continue;
            return MakeHit(airfields ? PickAirfield : PickSite, i, places[i].Layout, 0, 0, false,
                           PlaceText(places[i], airfields));
        }
    }
    TPickRec none;
    none.Mission = -1;
    return none;
}

TPickRec FindById(const Document& document, int32_t id) {
    TPickRec found;
    found.Kind = PickNone;
    found.Mission = -1;
    if (id < 0) return found;
    // Ids at or above GroundIdBase are looked for only among ground groups, and lower ids only
    // among flights. The first slot with that id is returned.
    if (id >= GroundIdBase) {
        for (int m = 0; m < document.GMission.Table.Count(); ++m) {
            const TGMissionRec& mission = *document.GMission.Table.Row(m);
            for (int g = 0; g < UsedSlots<MaxGroups>(mission.GroupCount); ++g) {
                if (mission.Groups[g].GroupId != id) continue;
                found.Kind = PickGroundSymbol;
                found.Mission = m;
                found.Slot = g;
                return found;
            }
        }
        return found;
    }
    for (int m = 0; m < document.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *document.PMission.Table.Row(m);
        for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f) {
            if (mission.Flights[f].FlightId != id) continue;
            found.Kind = PickFlightSymbol;
            found.Mission = m;
            found.Slot = f;
            return found;
        }
    }
    return found;
}

// Selected stays -1 when no member has the mobile target id. Flight members are keyed by their
// aircraft position, not their id. Enabled is true whenever the id names an object, even one with
// no members.
TTargetUnitsFill FillTargetUnits(const Document& document, int32_t referenceId,
                                 int32_t mobileTargetId) {
    TTargetUnitsFill fill;
    const TPickRec owner = FindById(document, referenceId);
    if (owner.Kind == PickGroundSymbol) {
        const TGroupRec& group = document.GMission.Table.Row(owner.Mission)->Groups[owner.Slot];
        for (int u = 0; u < UsedSlots<MaxUnits>(group.UnitCount); ++u) {
            fill.Items.emplace_back(KeyOf(GROUNDUNIT, group.Units[u].UnitType));
            if (group.Units[u].UnitId == mobileTargetId) fill.Selected = u;
        }
    } else if (owner.Kind == PickFlightSymbol) {
        const TFlightRec& flight = document.PMission.Table.Row(owner.Mission)->Flights[owner.Slot];
        for (int a = 0; a < UsedSlots<MaxAircraft>(flight.AircraftCount); ++a) {
            fill.Items.emplace_back(KeyOf(PILOT, a));
            if (flight.Aircraft[a].AircraftId == mobileTargetId) fill.Selected = a;
        }
    }
    fill.Enabled = owner.Kind != PickNone;
    return fill;
}

int TargetMask(const Document& document, int mission, int flight) {
    const TPMissionRec* m = document.PMission.Table.Row(mission);
    if (!m || flight < 0 || flight >= UsedSlots<MaxFlights>(m->FlightCount)) return 0;
    const int role = m->Flights[flight].FlightRole;
    int mask = 0;
    // A static target allows both airfields and sites. MaskOtherSide is added without
    // MaskSameSide, so only the other side's objects can be picked as targets.
    if (IsAllowed(FlightTargetMatrix, role, AttackAircraft)) mask |= MaskFlights;
    if (IsAllowed(FlightTargetMatrix, role, AttackMobile)) mask |= MaskGroups;
    if (IsAllowed(FlightTargetMatrix, role, AttackStatic)) mask |= MaskAirfields | MaskSites;
    return mask == 0 ? 0 : mask | MaskOtherSide;
}

void SelectHit(Document& document, const TPickRec& hit, bool toggle) {
    // The clearing pass walks every array slot of every mission, in use or not. A place hit
    // without toggle therefore leaves nothing selected.
    if (!toggle) {
        for (int m = 0; m < document.PMission.Table.Count(); ++m)
            for (TFlightRec& f : document.PMission.Table.Row(m)->Flights) f.Selected = false;
        for (int m = 0; m < document.GMission.Table.Count(); ++m)
            for (TGroupRec& g : document.GMission.Table.Row(m)->Groups) g.Selected = false;
    }
    if (IsFlightPick(hit.Kind)) {
        if (TFlightRec* f = FlightAt(document, hit.Mission, hit.Slot))
            f->Selected = toggle ? !f->Selected : true;
    } else if (IsGroundPick(hit.Kind)) {
        TGMissionRec* m = document.GMission.Table.Row(hit.Mission);
        if (m && hit.Slot >= 0 && hit.Slot < UsedSlots<MaxGroups>(m->GroupCount)) {
            TGroupRec& g = m->Groups[hit.Slot];
            g.Selected = toggle ? !g.Selected : true;
        }
    }
}

// Every slot is assigned, so flights and groups outside the box, or slots not in use, end up
// unselected. A flight or group without waypoints is never selected.
void SelectInBox(Document& document, double x1, double y1, double x2, double y2) {
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    auto inside = [&](int32_t x, int32_t y) {
        return x >= left && x <= right && y >= top && y <= bottom;
    };
    for (int m = 0; m < document.PMission.Table.Count(); ++m) {
        TPMissionRec& mission = *document.PMission.Table.Row(m);
        for (int f = 0; f < MaxFlights; ++f) {
            TFlightRec& flight = mission.Flights[f];
            flight.Selected = f < UsedSlots<MaxFlights>(mission.FlightCount) &&
                              flight.WaypointCount > 0 &&
                              inside(flight.Waypoints[0].X, flight.Waypoints[0].Y);
        }
    }
    for (int m = 0; m < document.GMission.Table.Count(); ++m) {
        TGMissionRec& mission = *document.GMission.Table.Row(m);
        for (int g = 0; g < MaxGroups; ++g) {
            TGroupRec& group = mission.Groups[g];
            group.Selected = g < UsedSlots<MaxGroups>(mission.GroupCount) &&
                             group.WaypointCount > 0 &&
                             inside(group.Waypoints[0].X, group.Waypoints[0].Y);
        }
    }
}

void AssignTarget(Document& document, int mission, int flight, int waypoint,
                  const TPickRec& target) {
    TFlightRec* f = FlightAt(document, mission, flight);
    if (!f) return;
    const int aircraft = UsedSlots<MaxAircraft>(f->AircraftCount);
    // The flight's aircraft are spread over the target's members in turn: four attackers against a
    // flight of two get targets 0, 1, 0 and 1. A target without members leaves the flight
    // unchanged.
    if (IsFlightPick(target.Kind)) {
        const TFlightRec* t = FlightAt(document, target.Mission, target.Slot);
        if (!t || t->AircraftCount <= 0) return;
        const int count = UsedSlots<MaxAircraft>(t->AircraftCount);
        f->TargetGroup = t->FlightId;
        for (int i = 0; i < aircraft; ++i) {
            f->Aircraft[i].Target.Kind = AttackMobile;
            f->Aircraft[i].Target.Mobile = t->Aircraft[i % count].AircraftId;
        }
    } else if (IsGroundPick(target.Kind)) {
        const TGroupRec* g = GroupAt(document, target.Mission, target.Slot);
        if (!g || g->UnitCount <= 0) return;
        const int count = UsedSlots<MaxUnits>(g->UnitCount);
        f->TargetGroup = g->GroupId;
        for (int i = 0; i < aircraft; ++i) {
            f->Aircraft[i].Target.Kind = AttackMobile;
            f->Aircraft[i].Target.Mobile = g->Units[i % count].UnitId;
        }
    } else if (const TPlaceRec* place = PlaceOf(target)) {
        // TargetGroup -1 marks a place target, which names no group.
        f->TargetGroup = -1;
        const int first = FirstStaticOf(place->Layout);
        int k = first;
        // All four slots, so that aircraft added later already have their object.
        for (TAircraftRec& a : f->Aircraft) {
            a.Target.Kind = AttackStatic;
            a.Target.Static[0] = place->X;
            a.Target.Static[1] = place->Y;
            a.Target.Static[2] = k >= 0 ? Statics[k].Dx : 0;
            a.Target.Static[3] = k >= 0 ? Statics[k].Dy : 0;
            // The index cycles through the Statics entries that share the place's Layout and goes
            // back to the first after the last one. With no static entry, the offsets are zero.
            if (k >= 0) k = Statics[k + 1].Layout == place->Layout ? k + 1 : first;
        }
        // When the waypoint index is in range, the dragged waypoint is also moved onto the place's
        // point.
        if (waypoint >= 0 && waypoint < UsedSlots<MaxWaypoints>(f->WaypointCount)) {
            const TMapPoint at = PlacePoint(*place);
            f->Waypoints[waypoint].X = at.X;
            f->Waypoints[waypoint].Y = at.Y;
        }
    }
}

std::string TargetQuestion(const TPickRec& target) {
    return "Assign target " + std::string(GetText(target.Text));
}

// Waypoint 0 is asked about as a takeoff and any other waypoint as a landing, matching the action
// that AssignAirfield chooses.
std::string AirfieldQuestion(const TPickRec& airfield, int waypoint) {
    return "Assign " + std::string(GetText(airfield.Text)) +
           (waypoint != 0 ? " for landing" : " for takeoff");
}

void AssignAirfield(Document& document, int mission, int flight, int waypoint,
                    const TPickRec& airfield) {
    TFlightRec* f = FlightAt(document, mission, flight);
    // Only an airfield hit with a valid catalogue position is used, and that position is passed on
    // as the airfield index.
    if (!f || !PlaceOf(airfield) || airfield.Kind != PickAirfield) return;
    if (waypoint < 0 || waypoint >= UsedSlots<MaxWaypoints>(f->WaypointCount)) return;
    PutOnAirfield(f->Waypoints[waypoint], waypoint == 0 ? PwTakeoff : PwLand, airfield.Mission);
}

void LeaveAirfield(Document& document, int mission, int flight, int waypoint, double x, double y) {
    TFlightRec* f = FlightAt(document, mission, flight);
    if (!f || waypoint < 0 || waypoint >= UsedSlots<MaxWaypoints>(f->WaypointCount)) return;
    // Only a take-off or landing waypoint is converted. SetPosition runs after MakePlainWaypoint,
    // so the dropped position is what the waypoint keeps.
    if (!IsAirfieldAction(f->Waypoints[waypoint].Action)) return;
    MakePlainWaypoint(*f, waypoint);
    SetPosition(f->Waypoints[waypoint], x, y);
}
