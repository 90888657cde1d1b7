#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "vocabulary.h"

// A compatibility matrix: one allow string per row of the Rows table, with one character per row
// of the Columns table; '1' allows that combination, '.' does not. Rows and columns are positions.
struct TMatrix {
    const TKeywordRow* Rows;
    const TKeywordRow* Columns;
    std::span<const std::string_view> Strings;
};

extern const TMatrix MissionFlightMatrix;  // MISSION x FLIGHT: roles offered for a mission kind
extern const TMatrix FlightPlaneMatrix;    // FLIGHT x PLANE: aircraft offered for a role
extern const TMatrix MissionPlaneMatrix;   // MISSION x PLANE: aircraft offered for a mission kind
extern const TMatrix NationPlaneMatrix;    // NATION x PLANE: aircraft a nation flies
extern const TMatrix NationCallsignMatrix; // NATION x CALLSIGN: callsigns a nation uses
extern const TMatrix RoleWaypointMatrix;   // FLIGHT x PWAYPOINT: waypoint actions of a role
extern const TMatrix ClassUnitMatrix;      // UNITTYPE x GROUNDUNIT: unit types of a unit category
extern const TMatrix FlightTargetMatrix;   // FLIGHT x ATTACK: target kinds a role may be given
extern const TMatrix PlaneLoadoutMatrix;   // PLANE x LOADOUT: loadouts an aircraft may carry
extern const TMatrix FlightLoadoutMatrix;  // FLIGHT x LOADOUT: default loadout of a role
extern const TMatrix PlaneCallsignMatrix;  // PLANE x CALLSIGN: default callsign of an aircraft

// The row's allow string; a row outside the matrix gives the empty string, which allows nothing.
std::string_view AllowString(const TMatrix& matrix, int row);
bool IsAllowed(const TMatrix& matrix, int row, int column);
// The first allowed column of the row, 0 when it allows none.
int FirstAllowed(const TMatrix& matrix, int row);

// The CALLSIGN row a flight of the nation reads back as from the callsign's key: the first row
// of that key that the nation may use, else the first row of that key.
int HeldCallsign(int nation, int callsign);

// The three rules an aircraft type must all pass to be offered to a flight.
std::vector<std::string_view> PlaneAllowStrings(int role, int missionKind, int nation);

// The unit category (UNITTYPE position) of a map symbol class (GROUNDUNIT Extra).
int UnitCategoryOfClass(int symbolClass);
// The unit category of a GROUNDUNIT position, through its map symbol class.
int UnitCategoryOfUnit(int unitType);
