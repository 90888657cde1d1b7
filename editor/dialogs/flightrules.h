#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "document/document.h"
#include "document/vocabulary.h"
#include "map/pickrec.h"

// Rules the flight dialogs share, in plain code: which flight a pick record names, the flight
// panel captions, the filtered lists and the player test.

// How a dialog asks the user: the text and the button set of the message box (1 OK, 3 OK and
// Cancel); returns 1 for OK, 2 for Cancel.
using TAsk = std::function<int(const std::string& text, int buttons)>;

inline constexpr int AnswerOK = 1;

// A drop-down list as a dialog shows it.
struct TComboView {
    TListFill Fill;
    bool Enabled = true;
};

// One flight panel of the new-mission and mission dialogs.
struct TSlotView {
    std::string Caption;
    std::string Hint;
    bool Visible = false;
};

// The mission row, selected; nullptr when the row no longer exists.
TPMissionRec* MissionAt(Document& document, int row);
// The flight the pick record names (its mission row selected); nullptr when the mission or the
// flight no longer exists.
TFlightRec* FlightOf(Document& document, const TPickRec& pick);

bool IsCampaign(const Document& document);
bool IsMultiplayer(const Document& document);

// "   2 F16 / AIR_INTERCEPT" for flights, "   New" for the slot after the last, hidden beyond.
std::array<TSlotView, 4> FlightPanels(const TPMissionRec& mission, bool withHints);

// The roles a mission kind offers, the aircraft a role, kind and nation allow, the callsigns
// of a nation; the current value is always listed.
TListFill RoleList(const TPMissionRec& mission, int current);
TListFill PlaneList(const TPMissionRec& mission, const TFlightRec& flight);
TListFill CallsignList(const TPMissionRec& mission, const TFlightRec& flight);

// Defaults when a role or an aircraft type changes.
int DefaultLoadout(int role);
int DefaultCallsign(int plane);

// The flight holds an aircraft of the world's player list.
bool HoldsPlayer(const TWorldRec& world, const TFlightRec& flight);

// The row position of the chosen item of a list, 0 for an index outside it.
int ChosenPosition(const TListFill& fill, int index);
