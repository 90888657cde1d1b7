#pragma once

#include "ramdb.h"
#include "records.h"

inline constexpr int MaxFlights = 4;
inline constexpr int MaxWaypoints = 27;
inline constexpr int MaxAircraft = 4;
inline constexpr int PylonCount = 20;

// Positions in PWAYPOINT that the route operations treat specially.
inline constexpr int32_t PwTakeoff = 0;
inline constexpr int32_t PwLand = 1;
inline constexpr int32_t PwPass = 2;

// The speed (mph) of a leg that nothing else sets, and the one the files give a route's last
// waypoint, which starts no leg.
inline constexpr int32_t DefaultLegSpeed = 400;
// The longest take-off delay (seconds) the files hold.
inline constexpr int32_t MaxTakeoffDelay = 43200;

struct TFlightWaypoint {
    int32_t Action; // PWAYPOINT
    int32_t X;
    int32_t Y;
    int32_t Altitude;
    int32_t Place; // airfield catalogue position for TAKEOFF and LAND
    int32_t Speed;
    int32_t Eta;
    bool PassCondition;
    friend bool operator==(const TFlightWaypoint&, const TFlightWaypoint&) = default;
};

struct TAircraftRec {
    int32_t AircraftId;
    int32_t FileNumber;
    TTargetRec Target;
    int32_t Reserved;
    bool TargetDestroyedCondition;
    bool KilledCondition;
    friend bool operator==(const TAircraftRec&, const TAircraftRec&) = default;
};

struct TFlightRec {
    int32_t FlightId;
    int32_t FileNumber;
    bool Selected;
    TText Name;
    int32_t Callsign;   // CALLSIGN
    int32_t Plane;      // PLANE
    int32_t FlightRole; // FLIGHT
    int32_t HomeBase[2];
    int32_t CampPos[4];
    int32_t WaypointCount;
    TFlightWaypoint Waypoints[MaxWaypoints];
    int32_t Loadout;            // LOADOUT
    int32_t Pylons[PylonCount]; // WEAPON
    int32_t TargetGroup;        // flight or group id, -1 none
    int32_t Reserved;
    int32_t AircraftCount;
    TAircraftRec Aircraft[MaxAircraft];
    int32_t Fuel;
    bool KilledCondition;
    friend bool operator==(const TFlightRec&, const TFlightRec&) = default;
};

struct TPMissionRec {
    int32_t Order;
    TText Name;
    int32_t Nation;      // NATION
    int32_t MissionKind; // MISSION
    int32_t CampData[2];
    int32_t FlightCount;
    TFlightRec Flights[MaxFlights];
    friend bool operator==(const TPMissionRec&, const TPMissionRec&) = default;
};

// The plane missions of the document. Operations on a mission select it first; invalid
// mission, flight or waypoint indices are ignored.
class TPMission {
public:
    TPMission() = default;
    // Copies keep Current pointing at the same row of their own table.
    TPMission(const TPMission& other);
    TPMission& operator=(const TPMission& other);

    // Returns the index of the new row, which becomes Current.
    int NewPlaneMission();
    bool SelectPlaneMission(int index);
    void DeletePlaneMission(int index);
    void ClearPlaneMissions();

    void MoveFlightWaypoint(int mission, int flight, bool wholeRoute, double x, double y,
                            int waypoint);
    void SetFlightAltitude(int mission, int flight, bool all, int waypoint);
    void InsertFlightWaypoint(int mission, int flight, double x, double y, int position);
    void DeleteFlightWaypoint(int mission, int flight, int position);
    void DeleteFlight(int mission, int flight, bool deleteMissionWhenLast);

    TRamDB<TPMissionRec> Table;
    TPMissionRec* Current = nullptr;
    int32_t NewAltitude = 0;

private:
    // Selects the mission; the flight slot when both indices are valid, else none.
    TFlightRec* SelectFlight(int mission, int flight);
};
