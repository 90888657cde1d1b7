#pragma once

#include <string>
#include <string_view>

#include "ramdb.h"
#include "records.h"

inline constexpr int MaxGroups = 4;
inline constexpr int MaxGroupWaypoints = 27;
inline constexpr int MaxUnits = 12;

// Position in GWAYPOINT of the action given to inserted waypoints.
inline constexpr int32_t GwFollowRoute = 2;

struct TGroupWaypoint {
    int32_t X;
    int32_t Y;
    int32_t Action; // GWAYPOINT
    int32_t Time;   // seconds after midnight, NotSet when none
    friend bool operator==(const TGroupWaypoint&, const TGroupWaypoint&) = default;
};

struct TUnitRec {
    int32_t UnitId;
    int32_t FileNumber;
    int32_t UnitType; // GROUNDUNIT
    int32_t Status;   // 0 intact, 1 destroyed
    int32_t Munit;
    bool KilledCondition;
    friend bool operator==(const TUnitRec&, const TUnitRec&) = default;
};

struct TGroupRec {
    int32_t GroupId;
    int32_t FileNumber;
    bool Selected;
    TText Name;
    int32_t Formation; // FORMATION
    int32_t Role;      // GROLE
    bool Commander;
    int32_t CampData[4];
    int32_t WaypointCount;
    TGroupWaypoint Waypoints[MaxGroupWaypoints];
    int32_t UnitCount;
    TUnitRec Units[MaxUnits];
    TTargetRec Target;
    bool KilledCondition;
    friend bool operator==(const TGroupRec&, const TGroupRec&) = default;
};

struct TGMissionRec {
    int32_t Order;
    TText Name;
    int32_t Nation;        // NATION
    int32_t GroundMission; // GMISSION
    int32_t GroupClass;    // GROUPCLASS
    int32_t GroupCount;
    TGroupRec Groups[MaxGroups];
    friend bool operator==(const TGMissionRec&, const TGMissionRec&) = default;
};

// A group name as the GROUP line's single field: blanks (and other control
// characters), commas and double quotes become "_"; an empty name becomes
// the first unit's GROUNDUNIT key, as a new group is named, or "Group" when
// it has no unit.
std::string GroupFieldName(std::string_view name, int firstUnitType);

// The ground and naval missions of the document. Operations on a mission select it first;
// invalid mission, group, waypoint or unit indices are ignored.
class TGMission {
public:
    TGMission() = default;
    // Copies keep Current pointing at the same row of their own table.
    TGMission(const TGMission& other);
    TGMission& operator=(const TGMission& other);

    // Returns the index of the new row, which becomes Current.
    int NewGroundMission();
    bool SelectGroundMission(int index);
    void DeleteGroundMission(int index);
    void ClearGroundMissions();

    void MoveGroupWaypoint(int mission, int group, bool wholeRoute, double x, double y,
                           int waypoint);
    void InsertGroupWaypoint(int mission, int group, double x, double y, int position);
    void DeleteGroupWaypoint(int mission, int group, int position);
    void DeleteUnit(int mission, int group, bool deleteMissionWhenLast, int unit);

    TRamDB<TGMissionRec> Table;
    TGMissionRec* Current = nullptr;

private:
    // Selects the mission; the group slot when both indices are valid, else none.
    TGroupRec* SelectGroup(int mission, int group);
};
