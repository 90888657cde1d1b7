/*
 * The document operations behind TNewMission, meant for the scratch Document. TNewMissionState
 * holds the row of the mission being built and the marked flight slot. Handlers fill that mission
 * slot by slot, and choosing a role on the first empty slot is what counts a flight.
 * CreateNewMission then gives the mission its order and each flight and aircraft its ids and first
 * waypoint. CommitNewMission copies the mission and the three counters those ids came from into
 * the real document.
 */
#include "dialogs/newmissionview.h"

#include "document/geometry.h"
#include "document/matrices.h"

namespace {

// Null for a missing mission or a slot outside 0..MaxFlights-1. It does not check FlightCount, so
// plane, pilots, callsign and name can be stored on a slot before a role counts it.
TFlightRec* SlotFlight(Document& document, const TNewMissionState& state) {
    TPMissionRec* mission = MissionAt(document, state.Row);
    if (!mission || state.Slot < 0 || state.Slot >= MaxFlights) return nullptr;
    return &mission->Flights[state.Slot];
}

TMapPoint FirstWaypointAt(const TNewMissionPlace& place) {
    // place.X is a map pixel, and 0 or less means no point. A zoom of 1 gives the map's middle;
    // otherwise the centre is scaled and truncated by the cast.
    if (place.X > 0) return {UnitsOfPixel(place.X), UnitsOfPixel(place.Y)};
    if (place.Zoom != 1)
        return {static_cast<int32_t>(place.CentreX * UnitsPerPixel),
                static_cast<int32_t>(place.CentreY * UnitsPerPixel)};
    return {MapUnits / 2, MapUnits / 2};
}

} // namespace

TNewMissionState BeginNewMission(Document& document) {
    TNewMissionState state;
    state.Row = document.PMission.NewPlaneMission();
    return state;
}

TNewMissionView NewMissionView(Document& document, const TNewMissionState& state) {
    TNewMissionView view;
    TPMissionRec* mission = MissionAt(document, state.Row);
    if (!mission) return view;
    view.Nation = FillList(NATION, mission->Nation);
    view.Mission = FillList(MISSION, mission->MissionKind);
    view.Flights = FlightPanels(*mission, false);
    view.Marker = state.Slot;
    const TFlightRec& flight = mission->Flights[state.Slot];
    view.FlightRole = RoleList(*mission, flight.FlightRole);
    view.Name = std::string(GetText(flight.Name));
    view.PilotCount = flight.AircraftCount;
    view.Plane = PlaneList(*mission, flight);
    view.Callsign = CallsignList(*mission, flight);
    return view;
}

void NewMissionNation(Document& document, const TNewMissionState& state, int nation) {
    if (TPMissionRec* mission = MissionAt(document, state.Row)) mission->Nation = nation;
}

void NewMissionKind(Document& document, const TNewMissionState& state, int kind) {
    if (TPMissionRec* mission = MissionAt(document, state.Row)) mission->MissionKind = kind;
}

void NewMissionRole(Document& document, const TNewMissionState& state, int role) {
    TPMissionRec* mission = MissionAt(document, state.Row);
    if (!mission || state.Slot < 0 || state.Slot >= MaxFlights) return;
    // Choosing a role on the first empty slot counts it: with FlightCount 2 and slot 2, the count
    // becomes 3.
    if (state.Slot == mission->FlightCount) ++mission->FlightCount;
    TFlightRec& flight = mission->Flights[state.Slot];
    flight.FlightRole = role;
    if (role == 0) {
        // The slot now holds the next flight (or nothing): its loadout is not this role's.
        document.PMission.DeleteFlight(state.Row, state.Slot, false);
        return;
    }
    // Each role change replaces the loadout with that role's default.
    flight.Loadout = DefaultLoadout(role);
}

void NewMissionPlane(Document& document, const TNewMissionState& state, int plane) {
    if (TFlightRec* flight = SlotFlight(document, state)) {
        flight->Plane = plane;
        // A new plane resets the callsign to the plane's default, looked up for the nation of
        // PMission's current record.
        flight->Callsign = HeldCallsign(document.PMission.Current->Nation, DefaultCallsign(plane));
    }
}

void NewMissionPilots(Document& document, const TNewMissionState& state, int count) {
    if (TFlightRec* flight = SlotFlight(document, state))
        flight->AircraftCount = count < 1 ? 1 : count > MaxAircraft ? MaxAircraft : count;
}

void NewMissionCallsign(Document& document, const TNewMissionState& state, int callsign) {
    if (TFlightRec* flight = SlotFlight(document, state))
        flight->Callsign = HeldCallsign(document.PMission.Current->Nation, callsign);
}

void NewMissionName(Document& document, const TNewMissionState& state, std::string_view name) {
    if (TFlightRec* flight = SlotFlight(document, state)) SetText(flight->Name, name);
}

bool CreateNewMission(Document& document, const TNewMissionState& state,
                      const TNewMissionPlace& place) {
    TPMissionRec* mission = MissionAt(document, state.Row);
    // Without a flight nothing is changed and the dialog stays open.
    if (!mission || mission->FlightCount == 0) return false;
    TWorldRec& world = *document.World.Current;
    // These counters belong to the scratch world; CommitNewMission copies them back.
    mission->Order = ++world.LastMissionOrder;
    mission->CampData[0] = NotSet;
    const TMapPoint at = FirstWaypointAt(place);
    for (int f = 0; f < mission->FlightCount; ++f) {
        TFlightRec& flight = mission->Flights[f];
        flight.TargetGroup = -1;
        flight.HomeBase[0] = NotSet;
        flight.CampPos[0] = NotSet;
        flight.FlightId = ++world.LastFlightId;
        // The nation may have changed since the callsign was chosen: the files give the row of
        // its key that this nation uses.
        flight.Callsign = HeldCallsign(mission->Nation, flight.Callsign);
        flight.Selected = true;
        // Full tanks: a flight read back from files without a FUEL line has 100 too.
        flight.Fuel = 100;
        flight.WaypointCount = 1;
        TFlightWaypoint& first = flight.Waypoints[0];
        first.X = at.X;
        first.Y = at.Y;
        // Every new flight starts with these fixed altitude, action and speed values.
        first.Altitude = 10000;
        first.Action = PositionOfKey(PWAYPOINT, "PASS");
        first.Speed = 400;
        // One id per aircraft in use, each with no target.
        for (int a = 0; a < flight.AircraftCount; ++a) {
            flight.Aircraft[a].AircraftId = ++world.LastAircraftId;
            flight.Aircraft[a].Target.Kind = PositionOfKey(ATTACK, "NO_TARGET");
        }
    }
    return true;
}

void CancelNewMission(Document& document, const TNewMissionState& state) {
    // Only when the row still exists.
    if (MissionAt(document, state.Row)) document.PMission.DeletePlaneMission(state.Row);
}

void BeginScratch(Document& scratch, const Document& document) {
    // Plane missions emptied and ground missions reset, so the scratch holds only the mission
    // being built.
    scratch.PMission.ClearPlaneMissions();
    scratch.GMission = TGMission();
    scratch.World = document.World;
}

int CommitNewMission(Document& document, const Document& scratch, const TNewMissionState& state) {
    const TPMissionRec* made = scratch.PMission.Table.Row(state.Row);
    if (!made) return -1;
    const int row = document.PMission.NewPlaneMission();
    *document.PMission.Current = *made;
    TWorldRec& world = *document.World.Current;
    const TWorldRec& counters = *scratch.World.Current;
    // Only these three counters come back; the rest of the scratch world is dropped.
    world.LastMissionOrder = counters.LastMissionOrder;
    world.LastFlightId = counters.LastFlightId;
    world.LastAircraftId = counters.LastAircraftId;
    // The new row, or -1 above when the scratch has no such mission.
    return row;
}
