/*
 * Edits the table of ground and naval missions through a Current pointer into the table's rows,
 * and each operation sets that pointer by selecting the mission first. Copying rebuilds Current
 * from the source row's index, so it points into the copy's own table. Deleting or clearing drops
 * Current when its row goes. Route and unit edits hand the shifting of array slots to OpenSlot,
 * CloseSlot and MoveRoute, and the stored counts pass through UsedSlots against each array's size
 * before they are used as bounds.
 */
#include "gmission.h"

#include "route.h"
#include "vocabulary.h"

// Current is carried over by index: copying the pointer itself would leave the copy editing the
// source table's row.
TGMission::TGMission(const TGMission& other)
    : Table(other.Table), Current(Table.Row(other.Table.IndexOf(other.Current))) {}

TGMission& TGMission::operator=(const TGMission& other) {
    if (this == &other) return *this;
    Table = other.Table;
    Current = Table.Row(other.Table.IndexOf(other.Current));
    return *this;
}

int TGMission::NewGroundMission() {
    const int index = Table.AppendBlank();
    Current = Table.Row(index);
    // The new mission starts with no groups.
    Current->GroupCount = 0;
    return index;
}

bool TGMission::SelectGroundMission(int index) {
    if (!Table.IsValid(index)) return false;
    Current = Table.Row(index);
    return true;
}

void TGMission::DeleteGroundMission(int index) {
    // Current must never outlive its row.
    if (Current && Table.Row(index) == Current) Current = nullptr;
    Table.Delete(index);
}

void TGMission::ClearGroundMissions() {
    Table.Clear();
    Current = nullptr;
}

TGroupRec* TGMission::SelectGroup(int mission, int group) {
    if (!SelectGroundMission(mission) || group < 0 || group >= MaxGroups) return nullptr;
    return &Current->Groups[group];
}

void TGMission::MoveGroupWaypoint(int mission, int group, bool wholeRoute, double x, double y,
                                  int waypoint) {
    TGroupRec* g = SelectGroup(mission, group);
    if (!g) return;
    MoveRoute(g->Waypoints, UsedSlots<MaxGroupWaypoints>(g->WaypointCount), wholeRoute, x, y,
              waypoint);
}

void TGMission::InsertGroupWaypoint(int mission, int group, double x, double y, int position) {
    TGroupRec* g = SelectGroup(mission, group);
    if (!g) return;
    // Waypoint 0 is the group's position; nothing goes before it or beyond the route's end.
    const int count = g->WaypointCount;
    // With 3 waypoints, positions 1 to 3 are accepted, and 3 appends after the last one; position
    // 0 is refused, and a full route of 27 takes no more.
    if (position <= 0 || count >= MaxGroupWaypoints || position > count) return;
    // The waypoints from this position on move one place later, so the new waypoint lands at the
    // requested position.
    OpenSlot(g->Waypoints, position);
    TGroupWaypoint& w = g->Waypoints[position];
    // Time stays that of the waypoint that stood here before the shift.
    w.Action = GwFollowRoute;
    w.X = TruncateToMapUnit(x);
    w.Y = TruncateToMapUnit(y);
    ++g->WaypointCount;
}

void TGMission::DeleteGroupWaypoint(int mission, int group, int position) {
    TGroupRec* g = SelectGroup(mission, group);
    // Position 0 is refused, as in insertion, so deletion never removes the group's own position.
    if (!g || position <= 0 || position >= UsedSlots<MaxGroupWaypoints>(g->WaypointCount)) return;
    CloseSlot(g->Waypoints, position);
    --g->WaypointCount;
}

void TGMission::DeleteUnit(int mission, int group, bool deleteMissionWhenLast, int unit) {
    if (!SelectGroundMission(mission)) return;
    TGMissionRec& m = *Current;
    if (group < 0 || group >= UsedSlots<MaxGroups>(m.GroupCount)) return;
    TGroupRec& g = m.Groups[group];
    if (unit < 0 || unit >= UsedSlots<MaxUnits>(g.UnitCount)) return;
    // A unit's slot is closed only while another unit remains; removing the last unit goes through
    // its group instead.
    if (g.UnitCount > 1) {
        CloseSlot(g.Units, unit);
        --g.UnitCount;
        return;
    }
    // The group's last unit takes the group with it, and the mission's last group the mission.
    if (m.GroupCount == 1) {
        if (deleteMissionWhenLast)
            DeleteGroundMission(mission);
        else
            m.GroupCount = 0; // a mission still being built keeps its row
        return;
    }
    // Removing group 1 of 3 shifts group 2 into slot 1, and GroupCount then drops to 2.
    CloseSlot(m.Groups, group);
    --m.GroupCount;
}

std::string GroupFieldName(std::string_view name, int firstUnitType) {
    std::string text(name);
    // A negative unit type means the group has no unit, and it leaves the text empty for the
    // fallback below.
    if (text.empty()) text = firstUnitType >= 0 ? KeyOf(GROUNDUNIT, firstUnitType) : "";
    if (text.empty()) text = "Group";
    // The cast to unsigned char keeps bytes above 127: as a signed char they would be negative and
    // pass the <= 32 test.
    for (char& c : text)
        if (static_cast<unsigned char>(c) <= 32 || c == ',' || c == '"') c = '_';
    return text;
}
