/*
 * Turns every completion condition stored in the mission into one line of text. CompletionLines
 * reads the player's landing condition first. It then walks each plane mission's flights and each
 * ground mission's groups, and decides per mission whether it is on the player's side by comparing
 * its nation with the player's through SameSide. FlightLines and GroupLines append the lines for
 * one flight or group, using Fate to word them as surviving or being killed depending on that
 * side.
 */
#include "dialogs/completionsview.h"

#include "document/route.h"
#include "document/vocabulary.h"
#include "document/worldobjects.h"

namespace {

const char* Fate(bool friendly) {
    return friendly ? " must survive" : " must be killed";
}

void FlightLines(std::vector<std::string>& lines, const TFlightRec& f, bool friendly) {
    const std::string name(GetText(f.Name));
    // A flight's own condition is listed before those of its aircraft and waypoints.
    if (f.KilledCondition) lines.push_back(name + Fate(friendly));
    for (int a = 0; a < UsedSlots<MaxAircraft>(f.AircraftCount); ++a) {
        const TAircraftRec& aircraft = f.Aircraft[a];
        if (aircraft.KilledCondition)
            lines.push_back(name + " " + KeyOf(PILOT, a) + Fate(friendly));
        if (aircraft.TargetDestroyedCondition)
            lines.push_back(friendly ? "Static must be destroyed" : "Static must survive");
    }
    for (int w = 0; w < UsedSlots<MaxWaypoints>(f.WaypointCount); ++w)
        if (f.Waypoints[w].PassCondition)
            lines.push_back(name + " must pass waypoint " + std::to_string(w + 1));
}

void GroupLines(std::vector<std::string>& lines, const TGroupRec& g, bool friendly) {
    const std::string name(GetText(g.Name));
    if (g.KilledCondition) lines.push_back(name + Fate(friendly));
    for (int u = 0; u < UsedSlots<MaxUnits>(g.UnitCount); ++u)
        if (g.Units[u].KilledCondition)
            lines.push_back(name + " " + NameOf(GROUNDUNIT, g.Units[u].UnitType) + Fate(friendly));
}

} // namespace

std::vector<std::string> CompletionLines(const Document& document) {
    std::vector<std::string> lines;
    const TWorldRec& world = *document.World.Current;
    if (world.LandCondition) lines.emplace_back("Player must land safely");
    const auto& planes = document.PMission.Table;
    for (int m = 0; m < planes.Count(); ++m) {
        const TPMissionRec& mission = *planes.Row(m);
        const bool friendly = SameSide(world, mission.Nation, world.PlayerNation);
        for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f)
            FlightLines(lines, mission.Flights[f], friendly);
    }
    const auto& grounds = document.GMission.Table;
    for (int m = 0; m < grounds.Count(); ++m) {
        const TGMissionRec& mission = *grounds.Row(m);
        const bool friendly = SameSide(world, mission.Nation, world.PlayerNation);
        for (int g = 0; g < UsedSlots<MaxGroups>(mission.GroupCount); ++g)
            GroupLines(lines, mission.Groups[g], friendly);
    }
    return lines;
}
