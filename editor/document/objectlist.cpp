/*
 * Builds one searchable row for each flight and each ground group, in mission order with flights
 * first, and filters rows by a case-folded substring. ListObjects fills each row's own columns and
 * hands it to AddRow, which adds the mission's nation, side and name and builds the lowered search
 * text. FilterObjects matches a lowered needle against that text and returns the positions of
 * matching rows.
 */
#include "objectlist.h"

#include <algorithm>

#include "missionclock.h"
#include "route.h"
#include "vocabulary.h"

namespace {

char Lower(char c) {
    // Folds only A to Z; every other byte, non-ASCII included, passes through unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

std::string SideName(const TWorldRec& world, int nation) {
    // A nation outside the table gets an empty side name.
    if (nation < 0 || nation >= NationCount) return {};
    return NameOf(ALLIANCE, world.Nations[nation].Side);
}

// Adds the row with the columns its mission gives. The haystack joins the columns with a
// separator no text holds, so that a search never matches across two of them.
template <typename M>
void AddRow(std::vector<TObjectRow>& rows, TObjectRow row, const TWorldRec& world,
            const M& mission) {
    row.Nation = NameOf(NATION, mission.Nation);
    row.Side = SideName(world, mission.Nation);
    row.MissionName = GetText(mission.Name);
    for (const std::string* column :
         {&row.Name, &row.Type, &row.Nation, &row.Side, &row.Role, &row.MissionName}) {
        row.Haystack += Lowered(*column);
        row.Haystack += '\n';
    }
    // The count follows the last separator, so a search for "4" also finds a count of 4.
    row.Haystack += std::to_string(row.Count);
    rows.push_back(std::move(row));
}

} // namespace

std::vector<TObjectRow> ListObjects(const Document& document) {
    std::vector<TObjectRow> rows;
    // The world's current row is dereferenced without a check, so it must be set.
    const TWorldRec& world = *document.World.Current;
    for (int m = 0; m < document.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *document.PMission.Table.Row(m);
        for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f) {
            const TFlightRec& flight = mission.Flights[f];
            TObjectRow row;
            row.Mission = m;
            row.Slot = f;
            row.Name = NameOf(CALLSIGN, flight.Callsign);
            row.Type = KeyOf(PLANE, flight.Plane);
            row.Count = flight.AircraftCount;
            row.Role = NameOf(FLIGHT, flight.FlightRole);
            row.TargetWaypoint = TargetWaypoint(flight);
            if (row.TargetWaypoint >= 0)
                row.TargetClock = FlightArrivals(flight, world.Time)[size_t(row.TargetWaypoint)];
            AddRow(rows, std::move(row), world, mission);
        }
    }
    for (int m = 0; m < document.GMission.Table.Count(); ++m) {
        const TGMissionRec& mission = *document.GMission.Table.Row(m);
        for (int g = 0; g < UsedSlots<MaxGroups>(mission.GroupCount); ++g) {
            const TGroupRec& group = mission.Groups[g];
            TObjectRow row;
            row.IsFlight = false;
            row.Mission = m;
            row.Slot = g;
            row.Name = GetText(group.Name);
            // A group is typed by its first unit; with no units the type is empty.
            row.Type = group.UnitCount > 0 ? NameOf(GROUNDUNIT, group.Units[0].UnitType) : "";
            row.Count = group.UnitCount;
            row.Role = NameOf(GROLE, group.Role);
            AddRow(rows, std::move(row), world, mission);
        }
    }
    return rows;
}

std::vector<int> FilterObjects(const std::vector<TObjectRow>& rows, std::string_view text) {
    const std::string needle = Lowered(text);
    std::vector<int> shown;
    shown.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        if (needle.empty() || rows[i].Haystack.find(needle) != std::string::npos)
            shown.push_back(static_cast<int>(i));
    return shown;
}
