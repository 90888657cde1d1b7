#pragma once

#include <string>
#include <string_view>

#include "dialogs/flightrules.h"

// The plain rules of the flight dialog, for the flight its pick record names.
struct TPlanePropView {
    bool Valid = false;
    std::string Nationality;
    std::string Mission;
    std::string Name;
    TComboView FlightRole;
    TComboView Plane;
    TComboView Callsign;
    TComboView PlaneLoadout;
    int PilotCount = 1;
    int PilotMinimum = 1;
    bool PilotCountEnabled = true;
    bool Player = false;        // which picture Image1 shows
    bool PlayerVisible = true;  // Image1
    bool WeaponsActive = false; // " Weapons" leads somewhere only for the F22
};

TPlanePropView PlanePropView(Document& document, const TPickRec& pick);

bool WeaponsAvailable(Document& document, const TPickRec& pick);

void PlaneRoleChange(Document& document, const TPickRec& pick, int role);
void PlaneTypeChange(Document& document, const TPickRec& pick, int plane);
void PlaneCallsignChange(Document& document, const TPickRec& pick, int callsign);
void PlaneLoadoutChange(Document& document, const TPickRec& pick, int loadout);
// New aircraft copy the lead with fresh ids. When the flight is the player's, the player list
// follows it: the whole flight in a multiplayer mission, the lead alone otherwise.
void PilotCountClick(Document& document, const TPickRec& pick, int count);
// "Select as Player"; true when the player list changed.
bool SelectAsPlayer(Document& document, const TPickRec& pick, const TAsk& ask);
