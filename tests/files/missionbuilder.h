/*
 * Appends plane missions, flights, waypoints, aircraft, ground missions, groups and units to a
 * Document, each returning a reference so a test can hang children on the record it just made.
 * Each child helper writes into the next free slot of its parent's fixed array and then increments
 * the parent's count, so records sit in the order of the calls and a parent must exist before its
 * children.
 */
#pragma once

#include "document/document.h"

// Small documents built in code for the file tests, with the defaults the
// dialogs give (no target group, no campaign values, full fuel).
namespace build {

inline TPMissionRec& PlaneMission(Document& d, int order, int nation, int kind, const char* name) {
    // NewPlaneMission gives the new row's index, and Row turns it into the record that is filled
    // in and returned.
    TPMissionRec& m = *d.PMission.Table.Row(d.PMission.NewPlaneMission());
    m.Order = order;
    m.Nation = nation;
    m.MissionKind = kind;
    SetText(m.Name, name);
    m.CampData[0] = m.CampData[1] = NotSet;
    return m;
}

inline TFlightRec& Flight(TPMissionRec& m, int id, int callsign, int plane, int role,
                          const char* name) {
    TFlightRec& f = m.Flights[m.FlightCount++];
    // The slot is reset first so no field of an earlier record in it survives.
    f = TFlightRec{};
    f.FlightId = id;
    SetText(f.Name, name);
    f.Callsign = callsign;
    f.Plane = plane;
    f.FlightRole = role;
    // A target group of -1 stands for no target group.
    f.TargetGroup = -1;
    f.Fuel = 100;
    for (int32_t& v : f.HomeBase) v = NotSet;
    for (int32_t& v : f.CampPos) v = NotSet;
    return f;
}

inline TFlightWaypoint& Waypoint(TFlightRec& f, int action, int32_t x, int32_t y, int alt,
                                 int speed, int place = 0, int eta = 0) {
    TFlightWaypoint& w = f.Waypoints[f.WaypointCount++];
    // The parameters take speed before place, but the record stores place before speed, so the
    // order here is deliberate.
    w = TFlightWaypoint{action, x, y, alt, place, speed, eta, false};
    return w;
}

inline TAircraftRec& Aircraft(TFlightRec& f, int id) {
    TAircraftRec& a = f.Aircraft[f.AircraftCount++];
    a = TAircraftRec{};
    a.AircraftId = id;
    return a;
}

inline TGMissionRec& GroundMission(Document& d, int order, int groupClass, int nation, int kind,
                                   const char* name) {
    TGMissionRec& m = *d.GMission.Table.Row(d.GMission.NewGroundMission());
    m.Order = order;
    m.GroupClass = groupClass;
    m.Nation = nation;
    m.GroundMission = kind;
    SetText(m.Name, name);
    return m;
}

inline TGroupRec& Group(TGMissionRec& m, int id, const char* name, int formation, int role) {
    TGroupRec& g = m.Groups[m.GroupCount++];
    g = TGroupRec{};
    g.GroupId = id;
    SetText(g.Name, name);
    g.Formation = formation;
    g.Role = role;
    for (int32_t& v : g.CampData) v = NotSet;
    return g;
}

inline void GroupWaypoint(TGroupRec& g, int32_t x, int32_t y, int action, int32_t time) {
    g.Waypoints[g.WaypointCount++] = TGroupWaypoint{x, y, action, time};
}

inline TUnitRec& Unit(TGroupRec& g, int id, int type, int status = 0) {
    TUnitRec& u = g.Units[g.UnitCount++];
    u = TUnitRec{};
    u.UnitId = id;
    u.UnitType = type;
    u.Status = status;
    u.Munit = NotSet;
    return u;
}

} // namespace build
