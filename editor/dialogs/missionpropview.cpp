/*
 * Holds the mission dialog's rules as plain functions on the document. MissionPropRefresh builds
 * the view and moves the map selection to the current flight. The other functions change names,
 * callsigns, roles and completion conditions, or add and delete flights. Each looks the mission up
 * from the pick record first and does nothing when it is gone. AvailFlightsChange is the one path
 * that deletes, and DeleteFlightClick asks its own question before calling it.
 */
#include "dialogs/missionpropview.h"

#include "document/matrices.h"
#include "document/worldobjects.h"

namespace {

TFlightRec* SlotFlight(Document& document, const TPickRec& pick, int slot) {
    TPMissionRec* mission = MissionAt(document, pick.Mission);
    // Returns null for a missing mission or for a slot outside the existing flights, including the
    // new-flight slot.
    if (!mission || slot < 0 || slot >= mission->FlightCount) return nullptr;
    return &mission->Flights[slot];
}

// The new flight is a copy of flight 0 with fresh ids.
void AddFlight(TWorldRec& world, TPMissionRec& mission, int role) {
    // Writes into the first unused entry; the caller has already checked that FlightCount is below
    // MaxFlights.
    TFlightRec& flight = mission.Flights[mission.FlightCount];
    flight = mission.Flights[0];
    flight.FlightRole = role;
    flight.FlightId = ++world.LastFlightId;
    // Each aircraft gets a new id from the world counter. For example, three aircraft after
    // LastAircraftId 10 get 11, 12 and 13.
    for (int a = 0; a < flight.AircraftCount && a < MaxAircraft; ++a)
        flight.Aircraft[a].AircraftId = ++world.LastAircraftId;
    ++mission.FlightCount;
}

} // namespace

void MissionNameChange(Document& document, const TPickRec& pick, std::string_view text) {
    TPMissionRec* mission = MissionAt(document, pick.Mission);
    if (!mission) return;
    std::string name(text);
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    SetText(mission->Name, name);
}

int MissionPropSlot(Document& document, const TPickRec& pick, int slot) {
    const TPMissionRec* mission = MissionAt(document, pick.Mission);
    if (!mission) return slot;
    // Clamps the slot to 0..FlightCount. For example, -1 gives 0, and 5 with three flights gives
    // 3, the new-flight slot.
    return slot < 0 ? 0 : slot > mission->FlightCount ? mission->FlightCount : slot;
}

TMissionPropView MissionPropRefresh(Document& document, TPickRec& pick, int slot, bool& dirty) {
    TMissionPropView view;
    TPMissionRec* mission = MissionAt(document, pick.Mission);
    if (!mission) return view;
    const TWorldRec& world = *document.World.Current;
    view.Valid = true;
    view.Nationality = NameOf(NATION, mission->Nation);
    view.Mission = NameOf(MISSION, mission->MissionKind);
    view.Name = GetText(mission->Name);
    view.Flights = FlightPanels(*mission, true);

    const bool existing = slot >= 0 && slot < mission->FlightCount;
    // Only a move to another existing flight changes the selection; the new-flight slot leaves the
    // selection alone.
    if (existing && slot != pick.Slot) {
        for (TFlightRec& f : mission->Flights) f.Selected = false;
        pick.Slot = slot;
        mission->Flights[slot].Selected = true;
        dirty = true;
    }

    view.Marker = slot;
    const int current = existing ? mission->Flights[slot].FlightRole : 0;
    view.AvailFlights.Fill = RoleList(*mission, current);

    view.CompletionCaption = SameSide(world, mission->Nation, world.PlayerNation)
                                 ? "Flight must survive"
                                 : "Flight must be killed";
    view.CompletionTicked = existing && mission->Flights[slot].KilledCondition;
    view.CompletionEnabled = KillConditionHeld(world, mission->Nation) || view.CompletionTicked;
    const bool campaign = IsCampaign(document);
    // In a campaign the roster is locked: no role changes, no completion box and no deletion.
    view.AvailFlights.Enabled = !campaign;
    view.CompletionVisible = !campaign;
    if (existing) view.Callsign.Fill = CallsignList(*mission, mission->Flights[slot]);
    view.Callsign.Enabled = existing;
    view.DeleteEnabled = existing && !campaign;
    return view;
}

TMissionPropEffect AvailFlightsChange(Document& document, const TPickRec& pick, int slot, int role,
                                      const TAsk& ask) {
    TMissionPropEffect effect;
    TPMissionRec* mission = MissionAt(document, pick.Mission);
    if (!mission || slot < 0 || IsCampaign(document)) return effect;
    TWorldRec& world = *document.World.Current;
    if (slot < mission->FlightCount) {
        TFlightRec& flight = mission->Flights[slot];
        // A non-zero role on an existing flight only changes its role, and the effect asks for no
        // redraw.
        if (role != 0) {
            flight.FlightRole = role;
            return effect;
        }
        effect.Dirty = true;
        if (HoldsPlayer(world, flight)) {
            // The player's flight is never deleted here; with buttons 1, the box only informs and
            // shows OK alone.
            ask("Players flight can not be deleted", 1);
        } else if (mission->FlightCount == 1) {
            // Buttons 3 shows OK and Cancel. Only OK deletes, and the effect then reports the
            // mission as gone.
            if (ask("This will delete the entire mission|n Are you sure ?", 3) == AnswerOK) {
                document.PMission.DeleteFlight(pick.Mission, slot, true);
                effect.MissionGone = true;
            }
        } else {
            document.PMission.DeleteFlight(pick.Mission, slot, false);
        }
        // Runs on every deletion path, including those where the user declined and nothing was
        // deleted.
        ClearLostTargets(document);
        return effect;
    }
    // On the new-flight slot, a role other than 0 adds a flight while fewer than MaxFlights exist.
    if (slot == mission->FlightCount && slot < MaxFlights && role != 0) {
        AddFlight(world, *mission, role);
        effect.Dirty = true;
    }
    return effect;
}

void MissionCallsignChange(Document& document, const TPickRec& pick, int slot, int callsign) {
    if (TFlightRec* flight = SlotFlight(document, pick, slot))
        flight->Callsign = HeldCallsign(document.PMission.Current->Nation, callsign);
}

TMissionPropEffect DeleteFlightClick(Document& document, const TPickRec& pick, int slot,
                                     const TAsk& ask) {
    const TPMissionRec* mission = MissionAt(document, pick.Mission);
    const TFlightRec* flight = SlotFlight(document, pick, slot);
    if (!mission || !flight || IsCampaign(document)) return {};
    // In these two cases AvailFlightsChange puts its own question, so none is asked here first.
    const bool asksItself =
        HoldsPlayer(*document.World.Current, *flight) || mission->FlightCount == 1;
    if (!asksItself) {
        // The name is built from the aircraft count and the table keys of the plane and the role,
        // for example "4 <plane> / <role>".
        const std::string name = std::to_string(flight->AircraftCount) + " " +
                                 KeyOf(PLANE, flight->Plane) + " / " +
                                 KeyOf(FLIGHT, flight->FlightRole);
        if (ask("Delete the flight " + name + " ?", 3) != AnswerOK) return {};
    }
    return AvailFlightsChange(document, pick, slot, 0, ask);
}

bool FlightCompletionClick(Document& document, const TPickRec& pick, int slot, bool ticked) {
    TFlightRec* flight = SlotFlight(document, pick, slot);
    if (!flight) return false;
    // A tick is refused while the nation does not hold the condition. Returning true makes the
    // dialog refresh, which unticks the box again.
    if (ticked && !KillConditionHeld(*document.World.Current, document.PMission.Current->Nation))
        return true;
    flight->KilledCondition = ticked;
    if (!ticked) return false;
    // A ticked flight condition clears every aircraft's own condition.
    for (TAircraftRec& aircraft : flight->Aircraft) aircraft.KilledCondition = false;
    return true;
}
