/*
 * Holds the document side of the flight dialog, apart from any widgets. PlanePropView reads the
 * picked flight and its plane mission into a plain view; the change functions each write one field
 * back to the flight. Every function looks the flight up afresh with FlightOf and gives up when
 * the pick no longer names one. Campaign missions lock the flight role, the pilot count and the
 * player choice. A multiplayer player flight needs at least two pilots. PilotCountClick and
 * SelectAsPlayer both end in MakePlayers, which rebuilds the world's player list from the flight.
 */
#include "dialogs/planepropview.h"

#include <cstring>

#include "document/matrices.h"

namespace {

bool IsF22(const TFlightRec& flight) {
    // Compares the flight's key in the PLANE vocabulary, not its position.
    return std::strcmp(KeyOf(PLANE, flight.Plane), "F22") == 0;
}

// The whole flight in a multiplayer mission, the lead alone otherwise.
void MakePlayers(Document& document, const TPMissionRec& mission, const TFlightRec& flight) {
    TWorldRec& world = *document.World.Current;
    const int count = IsMultiplayer(document) ? flight.AircraftCount : 1;
    world.PlayerCount = count;
    // Bounded by MaxAircraft as well, so an oversized count cannot run past the array, although
    // PlayerCount keeps the full count.
    for (int a = 0; a < count && a < MaxAircraft; ++a)
        world.PlayerAircraft[a] = flight.Aircraft[a].AircraftId;
    world.PlayerNation = mission.Nation;
    // Sides may have turned: conditions that the files hold only off the player's side go.
    ClearUnheldConditions(document);
}

} // namespace

TPlanePropView PlanePropView(Document& document, const TPickRec& pick) {
    TPlanePropView view;
    TFlightRec* flight = FlightOf(document, pick);
    // The default view has Valid false, which makes the dialog close.
    if (!flight) return view;
    const TPMissionRec& mission = *document.PMission.Current;
    const bool campaign = IsCampaign(document);
    view.Valid = true;
    view.PlayerVisible = !campaign;
    view.Nationality = NameOf(NATION, mission.Nation);
    view.Mission = NameOf(MISSION, mission.MissionKind);
    view.Name = std::string(GetText(flight->Name));
    view.FlightRole.Fill = RoleList(mission, flight->FlightRole);
    view.PilotCount = flight->AircraftCount;
    view.Plane.Fill = PlaneList(mission, *flight);
    view.Callsign.Fill = CallsignList(mission, *flight);
    view.PlaneLoadout.Fill = FillFilteredList(
        LOADOUT, {AllowString(PlaneLoadoutMatrix, flight->Plane)}, flight->Loadout);
    view.Player = HoldsPlayer(*document.World.Current, *flight);
    // Parsed as (Player && multiplayer) ? 2 : 1. For example, the player's flight in a multiplayer
    // mission gets a minimum of 2.
    view.PilotMinimum = view.Player && IsMultiplayer(document) ? 2 : 1;
    view.WeaponsActive = IsF22(*flight);
    view.FlightRole.Enabled = !campaign;
    view.PilotCountEnabled = !campaign;
    return view;
}

bool WeaponsAvailable(Document& document, const TPickRec& pick) {
    const TFlightRec* flight = FlightOf(document, pick);
    return flight && IsF22(*flight);
}

void PlaneRoleChange(Document& document, const TPickRec& pick, int role) {
    // Campaigns are refused here too, not only by the greyed combo.
    if (IsCampaign(document)) return;
    if (TFlightRec* flight = FlightOf(document, pick)) flight->FlightRole = role;
}

void PlaneTypeChange(Document& document, const TPickRec& pick, int plane) {
    if (TFlightRec* flight = FlightOf(document, pick)) flight->Plane = plane;
}

void PlaneCallsignChange(Document& document, const TPickRec& pick, int callsign) {
    if (TFlightRec* flight = FlightOf(document, pick))
        flight->Callsign = HeldCallsign(document.PMission.Current->Nation, callsign);
}

void PlaneLoadoutChange(Document& document, const TPickRec& pick, int loadout) {
    TFlightRec* flight = FlightOf(document, pick);
    if (!flight) return;
    flight->Loadout = loadout;
    // The files hold pylons only for a custom loadout: another one leaves none behind.
    if (loadout != PositionOfKey(LOADOUT, "CUSTOM"))
        for (int32_t& pylon : flight->Pylons) pylon = 0;
}

void PilotCountClick(Document& document, const TPickRec& pick, int count) {
    TFlightRec* flight = FlightOf(document, pick);
    if (!flight || IsCampaign(document)) return;
    const TPMissionRec& mission = *document.PMission.Current;
    TWorldRec& world = *document.World.Current;
    const bool player = HoldsPlayer(world, *flight);
    const int minimum = player && IsMultiplayer(document) ? 2 : 1;
    // The count is clamped to the range from the minimum to MaxAircraft. For example, 1 on a
    // multiplayer player flight becomes 2.
    flight->AircraftCount = count < minimum ? minimum : count > MaxAircraft ? MaxAircraft : count;
    // Aircraft beyond the count are gone, as the files lose them: a later rise brings new ones,
    // and targets that named them are cleared.
    for (int a = flight->AircraftCount; a < MaxAircraft; ++a) flight->Aircraft[a] = TAircraftRec{};
    // Slots that the clear above left with id 0 take a copy of the lead and the next id. For
    // example, going from 2 to 4 with LastAircraftId 17 gives slots 2 and 3 the ids 18 and 19.
    for (int a = 1; a < flight->AircraftCount; ++a) {
        TAircraftRec& aircraft = flight->Aircraft[a];
        if (aircraft.AircraftId != 0) continue;
        aircraft = flight->Aircraft[0];
        aircraft.AircraftId = ++world.LastAircraftId;
    }
    if (player) MakePlayers(document, mission, *flight);
    ClearLostTargets(document);
}

bool SelectAsPlayer(Document& document, const TPickRec& pick, const TAsk& ask) {
    TFlightRec* flight = FlightOf(document, pick);
    if (!flight || IsCampaign(document)) return false;
    // A flight that already holds the player returns false without asking.
    if (HoldsPlayer(*document.World.Current, *flight)) return false;
    if (IsMultiplayer(document) && flight->AircraftCount < 2) {
        ask("Cannot assign a flight with only one pilot for multiplay missions", 1);
        return false;
    }
    // Anything but AnswerOK leaves the world unchanged.
    if (ask("Set this flight as Players flight ?", 3) != AnswerOK) return false;
    MakePlayers(document, *document.PMission.Current, *flight);
    return true;
}
