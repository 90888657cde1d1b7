#include "pmission.h"

#include "route.h"

TPMission::TPMission(const TPMission& other)
    : Table(other.Table), Current(Table.Row(other.Table.IndexOf(other.Current))),
      NewAltitude(other.NewAltitude) {}

TPMission& TPMission::operator=(const TPMission& other) {
    if (this == &other) return *this;
    Table = other.Table;
    Current = Table.Row(other.Table.IndexOf(other.Current));
    NewAltitude = other.NewAltitude;
    return *this;
}

int TPMission::NewPlaneMission() {
    const int index = Table.AppendBlank();
    Current = Table.Row(index);
    Current->FlightCount = 0;
    for (TFlightRec& f : Current->Flights) f.AircraftCount = 1;
    return index;
}

bool TPMission::SelectPlaneMission(int index) {
    if (!Table.IsValid(index)) return false;
    Current = Table.Row(index);
    return true;
}

void TPMission::DeletePlaneMission(int index) {
    // Current must never outlive its row.
    if (Current && Table.Row(index) == Current) Current = nullptr;
    Table.Delete(index);
}

void TPMission::ClearPlaneMissions() {
    Table.Clear();
    Current = nullptr;
}

TFlightRec* TPMission::SelectFlight(int mission, int flight) {
    if (!SelectPlaneMission(mission) || flight < 0 || flight >= MaxFlights) return nullptr;
    return &Current->Flights[flight];
}

void TPMission::MoveFlightWaypoint(int mission, int flight, bool wholeRoute, double x, double y,
                                   int waypoint) {
    TFlightRec* f = SelectFlight(mission, flight);
    if (!f) return;
    MoveRoute(f->Waypoints, UsedSlots<MaxWaypoints>(f->WaypointCount), wholeRoute, x, y, waypoint);
}

void TPMission::SetFlightAltitude(int mission, int flight, bool all, int waypoint) {
    TFlightRec* f = SelectFlight(mission, flight);
    if (!f) return;
    const int count = UsedSlots<MaxWaypoints>(f->WaypointCount);
    for (int i = 0; i < count; ++i) {
        TFlightWaypoint& w = f->Waypoints[i];
        if ((all || i == waypoint) && w.Action != PwTakeoff && w.Action != PwLand)
            w.Altitude = NewAltitude;
    }
}

void TPMission::InsertFlightWaypoint(int mission, int flight, double x, double y, int position) {
    TFlightRec* f = SelectFlight(mission, flight);
    if (!f) return;
    // Nothing goes before the take-off waypoint or beyond the end of the route.
    const int count = f->WaypointCount;
    if (position <= 0 || count >= MaxWaypoints || position > count) return;
    const int64_t a = f->Waypoints[position - 1].Altitude;
    const int64_t b = position == count ? a : f->Waypoints[position].Altitude;
    OpenSlot(f->Waypoints, position);
    TFlightWaypoint& w = f->Waypoints[position];
    // Speed and PassCondition stay those of the waypoint that stood here before the shift. A
    // new last waypoint holds what the files would give it, not what an unused slot held.
    if (position == count) {
        w.Speed = DefaultLegSpeed;
        w.PassCondition = false;
    }
    w.Action = PwPass;
    w.X = TruncateToMapUnit(x);
    w.Y = TruncateToMapUnit(y);
    w.Altitude = static_cast<int32_t>((a + b) / 2);
    w.Place = 0;
    w.Eta = 0;
    ++f->WaypointCount;
}

void TPMission::DeleteFlightWaypoint(int mission, int flight, int position) {
    TFlightRec* f = SelectFlight(mission, flight);
    // The first waypoint cannot be deleted; positions beyond the route name nothing.
    if (!f || position <= 0 || position >= UsedSlots<MaxWaypoints>(f->WaypointCount)) return;
    CloseSlot(f->Waypoints, position);
    --f->WaypointCount;
    // A new last waypoint starts no leg: its speed is the files' one.
    if (position == f->WaypointCount) f->Waypoints[position - 1].Speed = DefaultLegSpeed;
}

void TPMission::DeleteFlight(int mission, int flight, bool deleteMissionWhenLast) {
    if (!SelectPlaneMission(mission)) return;
    TPMissionRec& m = *Current;
    if (flight < 0 || flight >= UsedSlots<MaxFlights>(m.FlightCount)) return;
    if (m.FlightCount == 1) {
        if (deleteMissionWhenLast)
            DeletePlaneMission(mission);
        else
            m.FlightCount = 0; // a mission still being built keeps its row
        return;
    }
    CloseSlot(m.Flights, flight);
    --m.FlightCount;
}
