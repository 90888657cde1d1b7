#pragma once

#include <array>
#include <string>

#include "dialogs/flightrules.h"

// The plain rules of the mission dialog. Its state is the pick record it was opened with and
// its current flight slot (the slot equal to FlightCount is the new-flight slot).
struct TMissionPropView {
    bool Valid = false;
    std::string Nationality;
    std::string Mission;
    std::string Name; // the mission's own name, which the files carry
    std::array<TSlotView, 4> Flights;
    int Marker = 0;
    TComboView AvailFlights;
    std::string CompletionCaption;
    bool CompletionTicked = false;
    bool CompletionVisible = true;
    bool CompletionEnabled = true; // the files hold the condition (or it is there to untick)
    TComboView Callsign;           // the current flight's; disabled on the new-flight slot
    bool DeleteEnabled = false;
};

// What a handler asks of the window after it changed the document.
struct TMissionPropEffect {
    bool Dirty = false;       // the map must be redrawn
    bool MissionGone = false; // the whole mission was deleted: close the dialog
};

// The current slot brought back to the new-flight slot when flights went away meanwhile (the
// map, an undo).
int MissionPropSlot(Document& document, const TPickRec& pick, int slot);

// Refresh: besides the view, selects the current flight on the map when the slot moved to
// another existing flight (the pick record follows it).
TMissionPropView MissionPropRefresh(Document& document, TPickRec& pick, int slot, bool& dirty);

// A choice in AvailFlights (also the Delete key, with position 0).
TMissionPropEffect AvailFlightsChange(Document& document, const TPickRec& pick, int slot, int role,
                                      const TAsk& ask);
// The mission's name as typed: line breaks and other control characters, which its line in the
// files cannot hold, become blanks; at most 39 characters are kept.
void MissionNameChange(Document& document, const TPickRec& pick, std::string_view text);
// Callsign: the current flight's callsign, from the same list as at creation.
void MissionCallsignChange(Document& document, const TPickRec& pick, int slot, int callsign);
// " Delete flight": asks before it deletes, then follows the Delete key's rules (which ask on
// their own for the player's flight and for the mission's only flight).
TMissionPropEffect DeleteFlightClick(Document& document, const TPickRec& pick, int slot,
                                     const TAsk& ask);
// The flight's own completion box; true when the dialog must refresh.
bool FlightCompletionClick(Document& document, const TPickRec& pick, int slot, bool ticked);
