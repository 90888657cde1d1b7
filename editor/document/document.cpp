/*
 * Keeps a document's plane missions, ground missions and world together and repairs them after
 * edits. It clears attack targets whose flight, group, aircraft or unit no longer exists, and it
 * drops killed and target-destroyed conditions that the nation's side, relative to the player,
 * cannot hold.
 */
#include "document.h"

#include <unordered_set>

#include "route.h"
#include "worldobjects.h"

void Document::Clear(int32_t startTime) {
    PMission.ClearPlaneMissions();
    GMission.ClearGroundMissions();
    World.Reset(startTime);
}

// A document with missions but no defined world is not empty.
bool IsEmpty(const Document& document) {
    return !document.World.Defined && document.PMission.Table.Count() == 0 &&
           document.GMission.Table.Count() == 0;
}

namespace {
constexpr int32_t AttackMobile = 1; // ATTACK_MOBILE
constexpr int32_t NoTarget = 0;     // NO_TARGET
} // namespace

// First gathers every flight and ground group id into one set and every aircraft and unit id into
// another, then checks each target against them. Returns how many flights and groups had anything
// cleared, so a flight that loses both its group and three aircraft targets counts once.
int ClearLostTargets(Document& document) {
    std::unordered_set<int32_t> groups, mobiles;
    for (int m = 0; m < document.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *document.PMission.Table.Row(m);
        for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f) {
            const TFlightRec& flight = mission.Flights[f];
            groups.insert(flight.FlightId);
            for (int a = 0; a < UsedSlots<MaxAircraft>(flight.AircraftCount); ++a)
                mobiles.insert(flight.Aircraft[a].AircraftId);
        }
    }
    for (int m = 0; m < document.GMission.Table.Count(); ++m) {
        const TGMissionRec& mission = *document.GMission.Table.Row(m);
        for (int g = 0; g < UsedSlots<MaxGroups>(mission.GroupCount); ++g) {
            const TGroupRec& group = mission.Groups[g];
            groups.insert(group.GroupId);
            for (int u = 0; u < UsedSlots<MaxUnits>(group.UnitCount); ++u)
                mobiles.insert(group.Units[u].UnitId);
        }
    }
    const auto lost = [&](TTargetRec& target) {
        // Only the kind is reset; the stale mobile id stays in the record.
        if (target.Kind != AttackMobile || mobiles.count(target.Mobile)) return false;
        target.Kind = NoTarget;
        return true;
    };
    int cleared = 0;
    for (int m = 0; m < document.PMission.Table.Count(); ++m) {
        TPMissionRec& mission = *document.PMission.Table.Row(m);
        for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f) {
            TFlightRec& flight = mission.Flights[f];
            bool any = false;
            if (flight.TargetGroup >= 0 && !groups.count(flight.TargetGroup)) {
                flight.TargetGroup = -1;
                any = true;
            }
            for (int a = 0; a < UsedSlots<MaxAircraft>(flight.AircraftCount); ++a) {
                TTargetRec& target = flight.Aircraft[a].Target;
                // Without its group a mobile target is not written either.
                if (flight.TargetGroup < 0 && target.Kind == AttackMobile) {
                    target.Kind = NoTarget;
                    any = true;
                }
                any = lost(target) || any;
            }
            cleared += any ? 1 : 0;
        }
    }
    for (int m = 0; m < document.GMission.Table.Count(); ++m) {
        TGMissionRec& mission = *document.GMission.Table.Row(m);
        for (int g = 0; g < UsedSlots<MaxGroups>(mission.GroupCount); ++g)
            cleared += lost(mission.Groups[g].Target) ? 1 : 0;
    }
    return cleared;
}

bool KillConditionHeld(const TWorldRec& world, int nation) {
    return !SameSide(world, nation, world.PlayerNation);
}

bool StaticConditionHeld(const TWorldRec& world, int nation) {
    return SameSide(world, nation, world.PlayerNation);
}

// A kill condition is kept only for a nation not on the player's side, and a target-destroyed
// condition only for one on it. Every aircraft slot is cleared, used or not.
void ClearUnheldConditions(const TWorldRec& world, int nation, TFlightRec& flight) {
    const bool kill = KillConditionHeld(world, nation);
    const bool destroy = StaticConditionHeld(world, nation);
    flight.KilledCondition = flight.KilledCondition && kill;
    for (TAircraftRec& aircraft : flight.Aircraft) {
        aircraft.KilledCondition = aircraft.KilledCondition && kill;
        aircraft.TargetDestroyedCondition = aircraft.TargetDestroyedCondition && destroy;
    }
}

void ClearUnheldConditions(const TWorldRec& world, int nation, TGroupRec& group) {
    // Groups on the player's side lose every killed condition: the group's own and each unit
    // slot's.
    if (KillConditionHeld(world, nation)) return;
    group.KilledCondition = false;
    for (TUnitRec& unit : group.Units) unit.KilledCondition = false;
}

void ClearUnheldConditions(Document& document) {
    // Needs a current world. Every flight and group slot of each mission is passed, including
    // unused ones.
    const TWorldRec& world = *document.World.Current;
    for (int m = 0; m < document.PMission.Table.Count(); ++m) {
        TPMissionRec& mission = *document.PMission.Table.Row(m);
        for (TFlightRec& flight : mission.Flights)
            ClearUnheldConditions(world, mission.Nation, flight);
    }
    for (int m = 0; m < document.GMission.Table.Count(); ++m) {
        TGMissionRec& mission = *document.GMission.Table.Row(m);
        for (TGroupRec& group : mission.Groups) ClearUnheldConditions(world, mission.Nation, group);
    }
}
