#pragma once

#include <string>

#include "dialogs/flightrules.h"
#include "document/missionclock.h"

// The plain rules of the waypoint dialog for the flight its pick record names.
struct TWpPropState {
    TPickRec Pick;
    int Index = 0;  // the current waypoint
    int TimeWp = 0; // UpDown1: the waypoint whose time TimeAt shows
    bool AltAll = false;
    bool SpeedAll = false;
};

struct TWpPropView {
    bool Valid = false;
    int WaypointNumber = 1;
    std::string Nationality;
    std::string Flight;
    std::string FlightRole;
    TListFill Action;
    bool CompletionTicked = false;
    bool CompletionEnabled = false;
    bool CompletionVisible = true;
    int Altitude = 0; // track bar, hundreds of feet
    bool AltitudeEnabled = true;
    std::string AltLabel;
    bool AltAllVisible = true;
    int Speed = 100;
    bool SpeedEnabled = true;
    std::string SpeedLabel;
    bool SpeedAllVisible = true;
    std::string Panel1;      // " Prev" or blank with one waypoint
    std::string Panel2;      // " Next" or blank
    std::string Panel4;      // " Delete", or " Add" with one waypoint
    bool Panel4Adds = false; // the one-waypoint case: Panel4 takes Add's place
    std::string AddAfter;    // " Add" on the last of several waypoints, else empty
    bool AddAfterEnabled = false;
    std::string AddHint; // where " Add" puts the new waypoint
    std::string TOW;
    std::string WPTime;
    bool DelayVisible = false; // WPHour, WPMinute, WPSecond
    std::string Label4;
    std::string TimeAt;
    int TimeWp = 0;
    std::string ArriveAt; // the current waypoint's arrival, HH:MM:SS, midnight too
    // The leg that starts at the current waypoint ("123.4 nm / 131 mi, 045°, 0:19:40" or
    // "Last waypoint") and the whole route from the first waypoint to the last (UTF-8).
    std::string LegFigures;
    std::string RouteFigures;
};

inline constexpr int AltitudeBarMax = 500;
inline constexpr int SpeedBarMin = 100;
inline constexpr int SpeedBarMax = 1100;

// Refresh: a flight that does not start with a take-off has no take-off delay; a current or
// chosen waypoint past the end of the route is brought back to its last waypoint.
TWpPropView WpPropRefresh(Document& document, TWpPropState& state);

void WpPrev(Document& document, TWpPropState& state);
void WpNext(Document& document, TWpPropState& state);
// " Add" (one waypoint: a second one a tenth of the visible map width above the first) or
// " Delete" (never the first). Returns true when the map must be redrawn.
bool WpAddOrDelete(Document& document, TWpPropState& state, double visibleMapPixels);
// The second " Add", on the last waypoint: a new last waypoint as far above it as the first
// " Add" places one, with the leg's speed; it becomes the current waypoint. Returns true when
// the map must be redrawn.
bool WpAddAfterLast(Document& document, TWpPropState& state, double visibleMapPixels);
void WpActionChange(Document& document, const TWpPropState& state, int action);
void WpAltitudeChange(Document& document, const TWpPropState& state, int barPosition);
void WpSpeedChange(Document& document, const TWpPropState& state, int speed);
// An arrow of WPHour (3600), WPMinute (60) or WPSecond (1): the delay stays within 0 and the
// files' MaxTakeoffDelay.
void WpTakeoffStep(Document& document, const TWpPropState& state, int seconds, bool up);
// A typed takeoff time: the delay from the start time, never before it nor beyond the files'
// MaxTakeoffDelay.
void WpTakeoffTime(Document& document, const TWpPropState& state, int32_t clock);
// "Arrive at": the flight's start moves so that it reaches the current waypoint at clock, with
// its speeds as they are. Changes nothing when the shift is refused (its Message says why).
TArrivalShift WpArriveAt(Document& document, const TWpPropState& state, int32_t clock);
// The undo step's name: "arrival at waypoint 3 of EAGLE".
std::string WpArrivalLabel(Document& document, const TWpPropState& state);
void WpTimeWaypoint(Document& document, TWpPropState& state, int position);
void WpCompletionClick(Document& document, const TWpPropState& state, bool ticked);
