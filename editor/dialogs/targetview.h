#pragma once

#include <array>
#include <string>

#include "dialogs/flightrules.h"

// The plain rules of the target dialog: per aircraft (pilot row) of a flight, what it attacks
// among the members of the flight's target group or the statics of its target site, and the
// aircraft's completion conditions.
struct TTargetView {
    bool Valid = false;
    std::string TargetType;
    std::string TargetName;
    std::array<bool, 4> Rows{};        // pilot and attack panels shown
    std::array<std::string, 4> Attack; // the attack panels' captions
    int Marker = 0;
    TComboView AvailTargets;
    std::string PilotCaption;
    bool PilotTicked = false;
    bool PilotVisible = true;
    bool PilotEnabled = true; // the files hold the condition (or it is there to untick)
    std::string StaticCaption;
    bool StaticTicked = false;
    bool StaticVisible = false;
    bool StaticEnabled = true;
};

// The pilot panels' captions.
inline constexpr const char* PilotCaptions[4] = {"   Lead", "   Two", "   Three", "   Four"};

// The current row on opening: lowered to the flight's last aircraft.
int TargetRowOnOpening(Document& document, const TPickRec& pick, int row);
TTargetView TargetRefresh(Document& document, const TPickRec& pick, int row);

// A choice in AvailTargets (its item index) for the aircraft of the row.
void AvailTargetsChange(Document& document, const TPickRec& pick, int row, int item);
// " Clear": no target group and no target for any aircraft; the targets' data stay.
void ClearTargets(Document& document, const TPickRec& pick);
// Returns true when the dialog must refresh (ticking clears the flight's own condition).
bool PilotCompletionClick(Document& document, const TPickRec& pick, int row, bool ticked);
void StaticCompletionClick(Document& document, const TPickRec& pick, int row, bool ticked);
