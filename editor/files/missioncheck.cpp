/*
 * Checks a mission document against a fixed table of rules and returns their findings.
 * CheckMission builds one TScope per call, holding the input, the document, its current world and
 * an index from every flight, aircraft, group and unit id to its mission row and slot. It then
 * runs each table entry in order with a TReport that stamps that rule's name and severity on what
 * it adds, so all findings land in one vector in table order. The rules only read the scope.
 * CheckRules exposes the same table's rule descriptions, and the counting and naming helpers
 * summarize the result.
 */
#include "missioncheck.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "document/geometry.h"
#include "document/route.h"
#include "document/vocabulary.h"
#include "document/worldobjects.h"
#include "files/flighttiming.h"
#include "files/routethreats.h"

namespace {

// ATTACK positions.
constexpr int32_t AttackMobile = 1;
// Target.Kind of an aircraft given a fixed target; mobile targets use AttackMobile and name an
// aircraft or unit id.
constexpr int32_t AttackStatic = 2;
// A ground mission with this GroupClass holds ships; GroundCheck separates ships from land units
// by it.
constexpr int32_t ShipClass = 1; // GROUPCLASS SHIP

// Also used for groups, where Slot is the group's slot in its ground mission.
struct TFlightAt {
    int Mission;
    int Slot;
};
// Also used for units, where Slot is the group slot and Index the unit's place in that group.
struct TAircraftAt {
    int Mission;
    int Slot;
    int Index;
};

// Where every id of the document lives, built once per check.
struct TIndex {
    // Filled with emplace, so when an id repeats, the entry points at its first occurrence in
    // table order.
    std::unordered_map<int32_t, TFlightAt> Flights;
    std::unordered_map<int32_t, TAircraftAt> Aircraft;
    std::unordered_map<int32_t, TFlightAt> Groups;
    std::unordered_map<int32_t, TAircraftAt> Units;
};

// Holds references only: the input and the document must outlive the check.
struct TScope {
    const TCheckInput& In;
    const Document& Doc;
    const TWorldRec& World;
    TIndex Index;

    const TPMissionRec& PlaneMission(int m) const { return *Doc.PMission.Table.Row(m); }
    const TGMissionRec& GroundMission(int m) const { return *Doc.GMission.Table.Row(m); }
    int PlaneMissions() const { return Doc.PMission.Table.Count(); }
    int GroundMissions() const { return Doc.GMission.Table.Count(); }
    bool OnPlayerSide(int nation) const { return SameSide(World, nation, World.PlayerNation); }

    // The nation of what an id names (flight, aircraft, group or unit); NoNation when unknown.
    // Ids below GroundIdBase are the planes', the rest the ground's.
    template <class At>
    int NationOf(int32_t id, const std::unordered_map<int32_t, At>& planes,
                 const std::unordered_map<int32_t, At>& ground) const {
        const bool plane = id < GroundIdBase;
        const auto& index = plane ? planes : ground;
        const auto it = index.find(id);
        if (it == index.end()) return NoNation;
        // The nation is taken from the mission record, so every flight and group has its mission's
        // nation.
        return plane ? PlaneMission(it->second.Mission).Nation
                     : GroundMission(it->second.Mission).Nation;
    }
    int NationOfMobile(int32_t id) const { return NationOf(id, Index.Aircraft, Index.Units); }
    int NationOfGroup(int32_t id) const { return NationOf(id, Index.Flights, Index.Groups); }
    // A mobile target that names an object of the attacker's own side.
    bool TargetsOwnSide(const TTargetRec& t, int nation) const {
        if (t.Kind != AttackMobile) return false;
        const int target = NationOfMobile(t.Mobile);
        return target != NoNation && SameSide(World, target, nation);
    }
    bool GroupExists(int32_t id) const {
        // Looks only in the map that the id's range belongs to, so a flight id is never found
        // among groups.
        return id < GroundIdBase ? Index.Flights.count(id) > 0 : Index.Groups.count(id) > 0;
    }
};

// Collects one rule's findings with the rule's name and severity.
class TReport {
public:
    // Keeps references to the output vector and the rule; a report is made and used within one
    // rule's run.
    TReport(std::vector<TFinding>& out, const TCheckRule& rule) : Out(out), Rule(rule) {}
    void Add(std::string text, TFindingObject object = {}) {
        Out.push_back({Rule.Name, Rule.Severity, std::move(text), object});
    }
    // The finding gets Info severity whatever the rule's own severity is; RouteThreat uses this
    // for crossings a flight must make.
    void AddInfo(std::string text, TFindingObject object = {}) {
        Out.push_back({Rule.Name, TSeverity::Info, std::move(text), object});
    }

private:
    std::vector<TFinding>& Out;
    const TCheckRule& Rule;
};

// Callsigns and names repeat (the generator's lists wrap, a copied flight keeps its name), so
// a label also says where the object stands: which mission row, which slot in it.
std::string FlightLabel(const TFlightRec& f, int m, int slot) {
    // Numbers are 1-based: mission row 0, slot 2 gives "plane mission 1, flight 3".
    return std::string("flight ") + NameOf(CALLSIGN, f.Callsign) + " (\"" +
           std::string(GetText(f.Name)) + "\", plane mission " + std::to_string(m + 1) +
           ", flight " + std::to_string(slot + 1) + ")";
}
std::string GroupLabel(const TGroupRec& g, int m, int slot) {
    return "group " + std::string(GetText(g.Name)) + " (ground mission " + std::to_string(m + 1) +
           ", group " + std::to_string(slot + 1) + ")";
}
// A waypoint of -1 points the finding at the whole flight.
TFindingObject FlightObject(int m, int f, int waypoint = -1) {
    return {TFindingObject::TKind::Flight, m, f, waypoint};
}
TFindingObject GroupObject(int m, int g, int waypoint = -1) {
    return {TFindingObject::TKind::Group, m, g, waypoint};
}
std::string WaypointText(int w) {
    return "waypoint " + std::to_string(w + 1);
}

// Calls fn with the mission row, the slot, the mission and the flight for each used flight slot,
// in table order.
template <class Fn> void ForEachFlight(const TScope& s, Fn fn) {
    for (int m = 0; m < s.PlaneMissions(); ++m) {
        const TPMissionRec& mission = s.PlaneMission(m);
        for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f)
            fn(m, f, mission, mission.Flights[f]);
    }
}
template <class Fn> void ForEachGroup(const TScope& s, Fn fn) {
    for (int m = 0; m < s.GroundMissions(); ++m) {
        const TGMissionRec& mission = s.GroundMission(m);
        for (int g = 0; g < UsedSlots<MaxGroups>(mission.GroupCount); ++g)
            fn(m, g, mission, mission.Groups[g]);
    }
}

// The seats whose aircraft exist, and the rule texts of the seats.
bool SeatFlies(const TScope& s, int seat) {
    // The seat index is not checked here; callers stay below the used seat count.
    return s.Index.Aircraft.count(s.World.PlayerAircraft[seat]) > 0;
}

void NoPlayer(const TScope& s, TReport& r) {
    // A campaign's own world seats the player.
    if (s.World.Kind == 2) return;
    // One seat flying a known aircraft is enough to pass.
    for (int i = 0; i < UsedSlots<MaxPlayers>(s.World.PlayerCount); ++i)
        if (SeatFlies(s, i)) return;
    r.Add("the mission has no player flight");
}

// Gives one finding per used seat whose aircraft id is not in the index.
void SeatEmpty(const TScope& s, TReport& r) {
    for (int i = 0; i < UsedSlots<MaxPlayers>(s.World.PlayerCount); ++i) {
        if (!SeatFlies(s, i))
            r.Add("player seat " + std::to_string(i + 1) +
                  " has no aircraft; the save leaves it out");
    }
}

// Each flying seat is compared with the seats before it, and only the first earlier one sharing
// its aircraft is named. Three seats on one aircraft therefore give "1 and 2" and "1 and 3".
void SeatShared(const TScope& s, TReport& r) {
    const int seats = UsedSlots<MaxPlayers>(s.World.PlayerCount);
    for (int j = 1; j < seats; ++j) {
        if (!SeatFlies(s, j)) continue;
        for (int i = 0; i < j; ++i) {
            if (s.World.PlayerAircraft[i] != s.World.PlayerAircraft[j]) continue;
            // at() finds the id, because SeatFlies just confirmed seat j's aircraft and seat i
            // holds the same id.
            const TAircraftAt at = s.Index.Aircraft.at(s.World.PlayerAircraft[j]);
            const TFlightRec& f = s.PlaneMission(at.Mission).Flights[at.Slot];
            r.Add("player seats " + std::to_string(i + 1) + " and " + std::to_string(j + 1) +
                      " are both on aircraft " + KeyOf(PILOT, at.Index) + " of " +
                      FlightLabel(f, at.Mission, at.Slot),
                  FlightObject(at.Mission, at.Slot));
            break;
        }
    }
}

bool OffMap(int32_t x, int32_t y) {
    // Coordinates from 0 to MapUnits inclusive are on the map.
    return x < 0 || x > MapUnits || y < 0 || y > MapUnits;
}

void OffTheMap(const TScope& s, TReport& r) {
    ForEachFlight(s, [&](int m, int f, const TPMissionRec&, const TFlightRec& flight) {
        for (int w = 0; w < UsedSlots<MaxWaypoints>(flight.WaypointCount); ++w) {
            if (OffMap(flight.Waypoints[w].X, flight.Waypoints[w].Y))
                r.Add(WaypointText(w) + " of " + FlightLabel(flight, m, f) + " lies off the map",
                      FlightObject(m, f, w));
        }
    });
    ForEachGroup(s, [&](int m, int g, const TGMissionRec&, const TGroupRec& group) {
        for (int w = 0; w < UsedSlots<MaxGroupWaypoints>(group.WaypointCount); ++w) {
            if (OffMap(group.Waypoints[w].X, group.Waypoints[w].Y))
                r.Add(WaypointText(w) + " of " + GroupLabel(group, m, g) + " lies off the map",
                      GroupObject(m, g, w));
        }
    });
}

void AirfieldAway(const TScope& s, TReport& r) {
    ForEachFlight(s, [&](int m, int f, const TPMissionRec&, const TFlightRec& flight) {
        for (int w = 0; w < UsedSlots<MaxWaypoints>(flight.WaypointCount); ++w) {
            const TFlightWaypoint& p = flight.Waypoints[w];
            if (p.Action != PwTakeoff && p.Action != PwLand) continue;
            const char* what = p.Action == PwTakeoff ? "take-off" : "landing";
            // A Place outside the airfield table gets its own finding and no distance test.
            if (p.Place < 0 || p.Place >= AirfieldCount) {
                r.Add(std::string("the ") + what + " at " + WaypointText(w) + " of " +
                          FlightLabel(flight, m, f) + " names no airfield",
                      FlightObject(m, f, w));
                continue;
            }
            const TMapPoint field = PlacePoint(Airfields[p.Place]);
            // The distance is reported as "far" once it reaches TooFar. Below AirfieldReach there
            // is no finding.
            const float d = Distance(p.X, p.Y, field.X, field.Y, TooFar);
            if (d <= AirfieldReach) continue;
            const std::string miles =
                d >= TooFar ? "far" : std::to_string(std::lround(MilesOfUnits(d))) + " miles";
            r.Add(std::string("the ") + what + " at " + WaypointText(w) + " of " +
                      FlightLabel(flight, m, f) + " lies " + miles + " from its airfield " +
                      std::string(AirfieldName(p.Place)),
                  FlightObject(m, f, w));
        }
    });
}

// The first waypoint of a group that lies on the wrong ground, or -1.
int WrongGround(const TScope& s, const TGroupRec& group, bool ship) {
    for (int w = 0; w < UsedSlots<MaxGroupWaypoints>(group.WaypointCount); ++w) {
        const TGroupWaypoint& p = group.Waypoints[w];
        // Off-map waypoints are left to the off-map rule.
        if (OffMap(p.X, p.Y)) continue;
        const int32_t xs = std::min(PixelOfUnits(p.X), MapPixels - 1);
        // IsSea reads pixel rows from the top, so the y unit value is flipped. Both coordinates
        // are clamped to the last pixel, so the edge values OffMap accepts stay inside the pixel
        // range.
        const int32_t ys = std::min(PixelOfUnits(MapUnits - p.Y), MapPixels - 1);
        // A ship expects sea and a land unit expects land; the first waypoint that differs is
        // returned.
        if (s.In.IsSea(xs, ys) != ship) return w;
    }
    return -1;
}

void GroundCheck(const TScope& s, TReport& r, bool ships) {
    // Without a sea mask neither rule reports anything.
    if (!s.In.IsSea) return;
    ForEachGroup(s, [&](int m, int g, const TGMissionRec& mission, const TGroupRec& group) {
        // Only groups whose mission class matches the kind being checked are looked at.
        if ((mission.GroupClass == ShipClass) != ships) return;
        const int w = WrongGround(s, group, ships);
        if (w < 0) return;
        r.Add(WaypointText(w) + " of " + (ships ? "ship " : "") + GroupLabel(group, m, g) +
                  " lies " + (ships ? "on land" : "at sea"),
              GroupObject(m, g, w));
    });
}
void ShipOnLand(const TScope& s, TReport& r) {
    GroundCheck(s, r, true);
}
void UnitAtSea(const TScope& s, TReport& r) {
    GroundCheck(s, r, false);
}

bool IsRole(const TFlightRec& f, const char* key) {
    // The role is compared with the position of the key in the FLIGHT vocabulary.
    return f.FlightRole == PositionOfKey(FLIGHT, key);
}
bool IsAttackRole(const TFlightRec& f) {
    return IsRole(f, "AIR_KILL") || IsRole(f, "GROUND_KILL") || IsRole(f, "GROUND_INTERCEPT");
}
bool IsGuardRole(const TFlightRec& f) {
    return IsRole(f, "ESCORT") || IsRole(f, "WW");
}

// Whether a flight of a side other than the nation's flies in the mission.
bool AnyFlightAgainst(const TScope& s, int nation) {
    for (int m = 0; m < s.PlaneMissions(); ++m) {
        const TPMissionRec& mission = s.PlaneMission(m);
        // A mission counts only when it has flights at all.
        if (mission.FlightCount > 0 && !SameSide(s.World, mission.Nation, nation)) return true;
    }
    return false;
}

void NoTarget(const TScope& s, TReport& r) {
    ForEachFlight(s, [&](int m, int f, const TPMissionRec& mission, const TFlightRec& flight) {
        // A flight passes when it has no attack role or its target group id is in the index.
        if (!IsAttackRole(flight) || s.GroupExists(flight.TargetGroup)) return;
        // With no aircraft to fight there is no air target to give.
        if (IsRole(flight, "AIR_KILL") && !AnyFlightAgainst(s, mission.Nation)) return;
        for (int a = 0; a < UsedSlots<MaxAircraft>(flight.AircraftCount); ++a)
            if (flight.Aircraft[a].Target.Kind == AttackStatic) return;
        r.Add(FlightLabel(flight, m, f) + " flies " + NameOf(FLIGHT, flight.FlightRole) +
                  " with no target",
              FlightObject(m, f));
    });
}

void TargetOwnSide(const TScope& s, TReport& r) {
    ForEachFlight(s, [&](int m, int f, const TPMissionRec& mission, const TFlightRec& flight) {
        // The target group counts only when it exists; the aircrafts' mobile targets are then
        // tried until one is found on own side. Each flight gives at most one finding.
        bool own = s.GroupExists(flight.TargetGroup) &&
                   SameSide(s.World, s.NationOfGroup(flight.TargetGroup), mission.Nation);
        for (int a = 0; a < UsedSlots<MaxAircraft>(flight.AircraftCount) && !own; ++a)
            own = s.TargetsOwnSide(flight.Aircraft[a].Target, mission.Nation);
        if (own) r.Add(FlightLabel(flight, m, f) + " attacks its own side", FlightObject(m, f));
    });
    ForEachGroup(s, [&](int m, int g, const TGMissionRec& mission, const TGroupRec& group) {
        if (s.TargetsOwnSide(group.Target, mission.Nation))
            r.Add(GroupLabel(group, m, g) + " attacks its own side", GroupObject(m, g));
    });
}

// Escorts and wild weasels guard the other flights of their plane mission.
void GuardAlone(const TScope& s, TReport& r) {
    ForEachFlight(s, [&](int m, int f, const TPMissionRec& mission, const TFlightRec& flight) {
        if (!IsGuardRole(flight)) return;
        // Any other flight in the mission that is not itself a guard is enough. A mission of only
        // escorts and wild weasels reports each of them.
        for (int o = 0; o < UsedSlots<MaxFlights>(mission.FlightCount); ++o)
            if (o != f && !IsGuardRole(mission.Flights[o])) return;
        r.Add(FlightLabel(flight, m, f) + " flies " + NameOf(FLIGHT, flight.FlightRole) +
                  " with no flight of its mission to protect",
              FlightObject(m, f));
    });
}

void CallsignTwice(const TScope& s, TReport& r) {
    struct TSeen {
        int Side;
        int32_t Callsign;
        const TFlightRec* Flight;
        int Mission;
        int Slot;
    };
    std::vector<TSeen> seen;
    ForEachFlight(s, [&](int m, int f, const TPMissionRec& mission, const TFlightRec& flight) {
        // Sides, not nations, decide a clash, so two allied nations cannot share a callsign.
        const int side = SideOf(s.World, mission.Nation);
        for (const TSeen& e : seen) {
            if (e.Side == side && e.Callsign == flight.Callsign) {
                r.Add(FlightLabel(flight, m, f) + " has the callsign of " +
                          FlightLabel(*e.Flight, e.Mission, e.Slot) + " on the same side",
                      FlightObject(m, f));
                // Only first holders are kept in seen. A third flight with the same callsign is
                // reported against the first, and each flight is reported at most once.
                return;
            }
        }
        // The flight pointer points into the document's rows, which stay in place during the
        // check.
        seen.push_back({side, flight.Callsign, &flight, m, f});
    });
}

void NegativeLeg(const TScope& s, TReport& r) {
    ForEachGroup(s, [&](int m, int g, const TGMissionRec&, const TGroupRec& group) {
        int32_t latest = NotSet;
        for (int w = 0; w < UsedSlots<MaxGroupWaypoints>(group.WaypointCount); ++w) {
            const int32_t t = group.Waypoints[w].Time;
            // A time of 0 is written as an empty field, as no time is: neither orders the route.
            if (t == NotSet || t == 0) continue;
            // Only the first backwards step of a group is reported. Times 100, 0, 90 skip the 0
            // and report waypoint 3, since 90 comes before 100.
            if (latest != NotSet && t < latest) {
                r.Add(GroupLabel(group, m, g) + " is due at " + WaypointText(w) +
                          " before it reaches the waypoint before it",
                      GroupObject(m, g, w));
                return;
            }
            latest = t;
        }
    });
}

void SpeedRange(const TScope& s, TReport& r) {
    ForEachFlight(s, [&](int m, int f, const TPMissionRec&, const TFlightRec& flight) {
        // The last waypoint starts no leg.
        for (int w = 0; w + 1 < UsedSlots<MaxWaypoints>(flight.WaypointCount); ++w) {
            const int32_t speed = flight.Waypoints[w].Speed;
            // Both bounds are allowed.
            if (speed >= MinLegSpeed && speed <= MaxLegSpeed) continue;
            r.Add("the leg from " + WaypointText(w) + " of " + FlightLabel(flight, m, f) +
                      " needs " + std::to_string(speed) + " mph; the waypoint dialog sets " +
                      std::to_string(MinLegSpeed) + " to " + std::to_string(MaxLegSpeed),
                  FlightObject(m, f, w));
        }
    });
}

// Conditions the save writes as kills: those on the other sides' flights and aircraft.
void KillPlayer(const TScope& s, TReport& r) {
    for (int i = 0; i < UsedSlots<MaxPlayers>(s.World.PlayerCount); ++i) {
        // Seats whose aircraft is not in the mission are left to the seat rules.
        const auto it = s.Index.Aircraft.find(s.World.PlayerAircraft[i]);
        if (it == s.Index.Aircraft.end()) continue;
        const TAircraftAt at = it->second;
        const TPMissionRec& mission = s.PlaneMission(at.Mission);
        if (s.OnPlayerSide(mission.Nation)) continue;
        const TFlightRec& f = mission.Flights[at.Slot];
        // Either the whole flight's killed condition or that aircraft's own one triggers the
        // finding.
        if (f.KilledCondition || f.Aircraft[at.Index].KilledCondition)
            r.Add(FlightLabel(f, at.Mission, at.Slot) + " must be killed, but player seat " +
                      std::to_string(i + 1) + " flies in it",
                  FlightObject(at.Mission, at.Slot));
    }
}

void StaticNoTarget(const TScope& s, TReport& r) {
    ForEachFlight(s, [&](int m, int f, const TPMissionRec& mission, const TFlightRec& flight) {
        // Only flights on the player's side are checked.
        if (!s.OnPlayerSide(mission.Nation)) return;
        for (int a = 0; a < UsedSlots<MaxAircraft>(flight.AircraftCount); ++a) {
            const TAircraftRec& aircraft = flight.Aircraft[a];
            if (aircraft.TargetDestroyedCondition && aircraft.Target.Kind != AttackStatic)
                r.Add(std::string("aircraft ") + KeyOf(PILOT, a) + " of " +
                          FlightLabel(flight, m, f) + " must destroy a static target but has none",
                      FlightObject(m, f));
        }
    });
}

void SurviveDropped(const TScope& s, TReport& r) {
    const std::string dropped = ", which the mission files cannot hold";
    ForEachFlight(s, [&](int m, int f, const TPMissionRec& mission, const TFlightRec& flight) {
        // Opposite sides to KillPlayer: killed conditions on friendly flights, aircraft and
        // ground, and target-destroyed conditions on hostile aircraft, are each reported here.
        const bool friendly = s.OnPlayerSide(mission.Nation);
        if (flight.KilledCondition && friendly)
            r.Add(FlightLabel(flight, m, f) + " must survive" + dropped, FlightObject(m, f));
        for (int a = 0; a < UsedSlots<MaxAircraft>(flight.AircraftCount); ++a) {
            const TAircraftRec& aircraft = flight.Aircraft[a];
            const std::string who =
                std::string("aircraft ") + KeyOf(PILOT, a) + " of " + FlightLabel(flight, m, f);
            if (aircraft.KilledCondition && friendly)
                r.Add(who + " must survive" + dropped, FlightObject(m, f));
            if (aircraft.TargetDestroyedCondition && !friendly)
                r.Add("the static target of " + who + " must survive" + dropped,
                      FlightObject(m, f));
        }
    });
    ForEachGroup(s, [&](int m, int g, const TGMissionRec& mission, const TGroupRec& group) {
        // Hostile groups and units are not reported here.
        if (!s.OnPlayerSide(mission.Nation)) return;
        if (group.KilledCondition)
            r.Add(GroupLabel(group, m, g) + " must survive" + dropped, GroupObject(m, g));
        for (int u = 0; u < UsedSlots<MaxUnits>(group.UnitCount); ++u) {
            if (group.Units[u].KilledCondition)
                r.Add(std::string("unit ") + std::to_string(u + 1) + " (" +
                          NameOf(GROUNDUNIT, group.Units[u].UnitType) + ") of " +
                          GroupLabel(group, m, g) + " must survive" + dropped,
                      GroupObject(m, g));
        }
    });
}

// A flight sent against the group or site is told once, as information: it has to go in.
void RouteThreat(const TScope& s, TReport& r) {
    // The rings are computed once and shared by the crossings and their texts, so ring indexes
    // agree.
    const std::vector<TThreatRing> rings = ThreatRings(s.Doc);
    std::vector<std::pair<const TFlightRec*, size_t>> told;
    for (const TThreatCrossing& c : ThreatCrossings(s.Doc, rings)) {
        TFindingObject object = FlightObject(c.Mission, c.Slot, c.Leg);
        // Marks that the waypoint index names the leg starting there, not the point itself.
        object.Leg = true;
        // A crossing that does not attack the ring's owner is reported every time, at the rule's
        // severity.
        if (!c.Attacks) {
            r.Add(CrossingText(s.Doc, rings, c), object);
            continue;
        }
        const std::pair<const TFlightRec*, size_t> key(&s.PlaneMission(c.Mission).Flights[c.Slot],
                                                       c.Ring);
        // Attack crossings are keyed by the flight's address and the ring, so a flight crossing
        // one ring on several legs is told once.
        if (std::find(told.begin(), told.end(), key) != told.end()) continue;
        told.push_back(key);
        r.AddInfo(CrossingText(s.Doc, rings, c), object);
    }
}

void EmptyBriefing(const TScope& s, TReport& r) {
    // Without a briefing nothing is reported.
    if (!s.In.Briefing) return;
    for (const TStyledLine& line : s.In.Briefing->Lines)
        for (const TStyledChar& c : line)
            if (static_cast<unsigned char>(c.Ch) > ' ') return;
    r.Add("the briefing is empty");
}

struct TRuleEntry {
    TCheckRule Rule;
    void (*Run)(const TScope&, TReport&);
};

constexpr TSeverity E = TSeverity::Error;
constexpr TSeverity W = TSeverity::Warning;

// The order here is the order the rules run in and the order of the findings: errors first, then
// warnings.
const std::vector<TRuleEntry>& Table() {
    static const std::vector<TRuleEntry> table = {
        {{"no-player", E, "no player seat flies an aircraft of the mission"}, NoPlayer},
        {{"seat-shared", E, "two player seats on one aircraft"}, SeatShared},
        {{"off-map", E, "a waypoint outside the map"}, OffTheMap},
        {{"kill-player", E, "a flight must be killed that a player flies in"}, KillPlayer},
        {{"static-no-target", E, "a static target must be destroyed that was never given"},
         StaticNoTarget},
        {{"negative-leg", E, "a group is due at a waypoint before the one before it"}, NegativeLeg},
        {{"seat-empty", W, "a player seat whose aircraft is not in the mission"}, SeatEmpty},
        {{"airfield-away", W, "a take-off or landing waypoint away from its airfield"},
         AirfieldAway},
        {{"ship-on-land", W, "a ship on land"}, ShipOnLand},
        {{"unit-at-sea", W, "a land unit at sea"}, UnitAtSea},
        {{"no-target", W, "an attack role with no target"}, NoTarget},
        {{"target-own-side", W, "a target on the attacker's own side"}, TargetOwnSide},
        {{"guard-alone", W, "an escort or wild weasel with no flight to protect"}, GuardAlone},
        {{"callsign-twice", W, "two flights with one callsign on one side"}, CallsignTwice},
        {{"speed-range", W, "a leg speed outside what the waypoint dialog sets"}, SpeedRange},
        {{"survive-dropped", W, "a \"must survive\" condition, which the files cannot hold"},
         SurviveDropped},
        {{"empty-briefing", W, "an empty briefing"}, EmptyBriefing},
        {{"route-threat", W, "a leg inside the engagement ring of a hostile group or site"},
         RouteThreat},
    };
    return table;
}

// Rebuilt for every check, so it always matches the document being checked.
TIndex BuildIndex(const Document& doc) {
    TIndex index;
    for (int m = 0; m < doc.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *doc.PMission.Table.Row(m);
        for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f) {
            const TFlightRec& flight = mission.Flights[f];
            index.Flights.emplace(flight.FlightId, TFlightAt{m, f});
            for (int a = 0; a < UsedSlots<MaxAircraft>(flight.AircraftCount); ++a)
                index.Aircraft.emplace(flight.Aircraft[a].AircraftId, TAircraftAt{m, f, a});
        }
    }
    for (int m = 0; m < doc.GMission.Table.Count(); ++m) {
        const TGMissionRec& mission = *doc.GMission.Table.Row(m);
        for (int g = 0; g < UsedSlots<MaxGroups>(mission.GroupCount); ++g) {
            const TGroupRec& group = mission.Groups[g];
            index.Groups.emplace(group.GroupId, TFlightAt{m, g});
            for (int u = 0; u < UsedSlots<MaxUnits>(group.UnitCount); ++u)
                index.Units.emplace(group.Units[u].UnitId, TAircraftAt{m, g, u});
        }
    }
    return index;
}

} // namespace

const std::vector<TCheckRule>& CheckRules() {
    // Built once from the table, in the same order.
    static const std::vector<TCheckRule> rules = [] {
        std::vector<TCheckRule> out;
        for (const TRuleEntry& e : Table()) out.push_back(e.Rule);
        return out;
    }();
    return rules;
}

std::vector<TFinding> CheckMission(const TCheckInput& input) {
    // The document's current world must be set.
    const TScope scope{input, input.Doc, *input.Doc.World.Current, BuildIndex(input.Doc)};
    std::vector<TFinding> findings;
    for (const TRuleEntry& e : Table()) {
        TReport report(findings, e.Rule);
        e.Run(scope, report);
    }
    return findings;
}

int CountOf(const std::vector<TFinding>& findings, TSeverity severity) {
    int n = 0;
    // Each match adds the bool as 1.
    for (const TFinding& f : findings) n += f.Severity == severity;
    return n;
}

int CountErrors(const std::vector<TFinding>& findings) {
    return CountOf(findings, TSeverity::Error);
}

const char* SeverityName(TSeverity severity) {
    switch (severity) {
    case TSeverity::Error:
        return "error";
    case TSeverity::Warning:
        return "warning";
    // Any value other than Error or Warning is named "info".
    default:
        return "info";
    }
}
