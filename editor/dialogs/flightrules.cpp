/*
 * Plain functions the flight dialogs share: finding the flight a pick record names, building panel
 * captions and the filtered role, aircraft and callsign lists, choosing defaults from the allow
 * matrices, and testing for player aircraft. Several of them select the mission row in the
 * document as they go.
 */
#include "dialogs/flightrules.h"

#include "document/matrices.h"

TPMissionRec* MissionAt(Document& document, int row) {
    // SelectPlaneMission makes this row the document's current mission, so callers see it selected
    // afterwards.
    if (!document.PMission.SelectPlaneMission(row)) return nullptr;
    return document.PMission.Current;
}

TFlightRec* FlightOf(Document& document, const TPickRec& pick) {
    TPMissionRec* mission = MissionAt(document, pick.Mission);
    // The slot is checked against FlightCount, not against the size of the Flights array.
    if (!mission || pick.Slot < 0 || pick.Slot >= mission->FlightCount) return nullptr;
    return &mission->Flights[pick.Slot];
}

bool IsCampaign(const Document& document) {
    // With no current world, the document counts as neither campaign nor multiplayer.
    return document.World.Current && document.World.Current->Kind == 2;
}

bool IsMultiplayer(const Document& document) {
    return document.World.Current && document.World.Current->Kind == 1;
}

// Slots below FlightCount show their flight, and the slot equal to FlightCount shows "New"; later
// slots keep their default hidden state. Example: FlightCount 2 gives two flights, then New, then
// one hidden panel; FlightCount 4 gives no New panel.
std::array<TSlotView, 4> FlightPanels(const TPMissionRec& mission, bool withHints) {
    std::array<TSlotView, 4> panels;
    for (int slot = 0; slot < MaxFlights; ++slot) {
        TSlotView& panel = panels[slot];
        if (slot < mission.FlightCount) {
            const TFlightRec& f = mission.Flights[slot];
            const std::string count = std::to_string(f.AircraftCount);
            panel.Caption =
                "   " + count + " " + KeyOf(PLANE, f.Plane) + " / " + KeyOf(FLIGHT, f.FlightRole);
            if (withHints)
                panel.Hint =
                    count + " " + NameOf(PLANE, f.Plane) + " / " + NameOf(FLIGHT, f.FlightRole);
            panel.Visible = true;
        } else if (slot == mission.FlightCount) {
            panel.Caption = "   New";
            panel.Visible = true;
        }
    }
    return panels;
}

TListFill RoleList(const TPMissionRec& mission, int current) {
    return FillFilteredList(FLIGHT, {AllowString(MissionFlightMatrix, mission.MissionKind)},
                            current);
}

TListFill PlaneList(const TPMissionRec& mission, const TFlightRec& flight) {
    return FillFilteredList(
        PLANE, PlaneAllowStrings(flight.FlightRole, mission.MissionKind, mission.Nation),
        flight.Plane);
}

TListFill CallsignList(const TPMissionRec& mission, const TFlightRec& flight) {
    return WithoutRepeatedKeys(
        CALLSIGN, FillFilteredList(CALLSIGN, {AllowString(NationCallsignMatrix, mission.Nation)},
                                   flight.Callsign));
}

int DefaultLoadout(int role) {
    return FirstAllowed(FlightLoadoutMatrix, role);
}

int DefaultCallsign(int plane) {
    return FirstAllowed(PlaneCallsignMatrix, plane);
}

bool HoldsPlayer(const TWorldRec& world, const TFlightRec& flight) {
    // The player count is capped at MaxPlayers, so the scan stays within PlayerAircraft; the
    // aircraft loop is capped the same way by MaxAircraft.
    const int players = world.PlayerCount < MaxPlayers ? world.PlayerCount : MaxPlayers;
    for (int a = 0; a < flight.AircraftCount && a < MaxAircraft; ++a)
        for (int p = 0; p < players; ++p)
            if (world.PlayerAircraft[p] == flight.Aircraft[a].AircraftId) return true;
    return false;
}

// An index of -1 (nothing chosen) or one past the list gives 0.
int ChosenPosition(const TListFill& fill, int index) {
    if (index < 0 || index >= static_cast<int>(fill.Positions.size())) return 0;
    return fill.Positions[index];
}
