/*
 * Turns the waypoint dialog's state (pick record, current waypoint, the waypoint whose time is
 * shown, and the two "all" ticks) into a view record of labels, flags and times, and applies each
 * of the dialog's edits to the flight in the document. WpPropRefresh looks the flight up, clamps
 * the state's indices to the route and fills the view; the times come from ComputeFlightEtas run
 * on a copy of the flight. Each Wp* edit looks the flight up again through FlightOf and does
 * nothing when there is none, so a stale pick is harmless. Edits change waypoints in place, and
 * the dialog refreshes afterwards to show them.
 */
#include "dialogs/wppropview.h"

#include "dialogs/typedvalue.h"

#include <algorithm>
#include <cstring>

#include "document/airfieldwaypoints.h"
#include "document/geometry.h"
#include "document/matrices.h"
#include "files/clock.h"
#include "files/flighttiming.h"
#include "files/legfigures.h"

namespace {

// Compares the action's key text from the PWAYPOINT table, so the checks below depend on the
// table's keys, not on action numbers.
bool ActionIs(const TFlightWaypoint& w, const char* key) {
    return std::strcmp(KeyOf(PWAYPOINT, w.Action), key) == 0;
}

// A count of 0 and a count of 1 both give 0, so callers that need a real waypoint must check the
// count themselves.
int Last(const TFlightRec& flight) {
    return std::max(0, std::min(flight.WaypointCount, MaxWaypoints) - 1);
}

// Returns null when the flight is gone or Index lies outside the used waypoints, letting each edit
// bail out with one check.
TFlightWaypoint* CurrentWaypoint(Document& document, const TWpPropState& state) {
    TFlightRec* flight = FlightOf(document, state.Pick);
    if (!flight || state.Index < 0 || state.Index > Last(*flight)) return nullptr;
    return &flight->Waypoints[state.Index];
}

// Where " Add" puts a waypoint: above the given one by a tenth of the visible map, never off
// the top of the map.
double AddedY(const TFlightWaypoint& below, double visibleMapPixels) {
    // Map Y grows downward here, so subtracting moves up; e.g. 800 visible pixels gives 80 pixels
    // times UnitsPerPixel, and a waypoint nearer the top than that lands at Y 0.
    return std::max(0.0, below.Y - visibleMapPixels / 10 * UnitsPerPixel);
}

// A route goes on after its last waypoint unless it is full or ends with a landing.
bool CanAddAfterLast(const TFlightRec& flight) {
    // Only the last waypoint's action matters; a landing earlier in the route does not block
    // adding.
    return flight.WaypointCount < MaxWaypoints && !ActionIs(flight.Waypoints[Last(flight)], "LAND");
}

std::string AddHintFor(const TFlightRec& flight, int index) {
    const std::string number = std::to_string(index + 1);
    // A full route is reported before the landing case, so a full route that ends in a landing
    // says it is full.
    if (flight.WaypointCount >= MaxWaypoints) return "The route has as many waypoints as it can";
    if (index == Last(flight) && ActionIs(flight.Waypoints[index], "LAND"))
        return "The route ends with the landing at waypoint " + number;
    // index + 2 is the new waypoint's one-based number, since it goes right after index.
    return "Adds waypoint " + std::to_string(index + 2) + " after waypoint " + number +
           ", above it on the map";
}

} // namespace

TWpPropView WpPropRefresh(Document& document, TWpPropState& state) {
    TWpPropView view;
    TFlightRec* flight = FlightOf(document, state.Pick);
    // A view with Valid false tells the dialog there is nothing to show.
    if (!flight || flight->WaypointCount < 1) return view;
    const TPMissionRec& mission = *document.PMission.Current;
    const TWorldRec& world = *document.World.Current;
    // Waypoints[0].Eta holds the take-off delay (the take-off functions below write it there), so
    // Refresh clears it in the document itself whenever the route does not begin with a take-off.
    if (!ActionIs(flight->Waypoints[0], "TAKEOFF")) flight->Waypoints[0].Eta = 0;
    const int last = Last(*flight);
    // Clamping here repairs an Index left past the end by a delete or by another window changing
    // the route.
    state.Index = std::clamp(state.Index, 0, last);
    state.TimeWp = std::clamp(state.TimeWp, 0, last);
    const TFlightWaypoint& w = flight->Waypoints[state.Index];

    view.Valid = true;
    view.WaypointNumber = state.Index + 1;
    view.Nationality = NameOf(NATION, mission.Nation);
    view.Flight = NameOf(MISSION, mission.MissionKind);
    view.FlightRole = NameOf(FLIGHT, flight->FlightRole);

    // The slider counts hundreds of feet: 12345 feet shows at position 123 while the label keeps
    // the exact 12345.
    view.Altitude = w.Altitude / 100;
    view.AltLabel = std::to_string(w.Altitude) + " Feet";
    if (state.Index < last) {
        view.Speed = w.Speed;
        view.SpeedLabel = std::to_string(w.Speed) + " MPH";
    } else {
        // The last waypoint starts no leg.
        view.Speed = SpeedBarMin;
        view.SpeedEnabled = false;
        view.SpeedAllVisible = false;
    }

    // The list holds only the actions the role matrix allows for this flight role, with the
    // waypoint's current action selected.
    view.Action = FillFilteredList(PWAYPOINT, {AllowString(RoleWaypointMatrix, flight->FlightRole)},
                                   w.Action);

    const bool single = flight->WaypointCount == 1;
    view.Panel1 = single ? " " : " Prev";
    view.Panel2 = single ? " " : " Next";
    view.Panel4Adds = single;
    view.Panel4 = single ? " Add" : " Delete";
    // With several waypoints Panel4 deletes, so adding is offered as a second button, and only on
    // the last waypoint.
    if (!single && state.Index == last) {
        view.AddAfter = " Add";
        view.AddAfterEnabled = CanAddAfterLast(*flight);
    }
    if (single || state.Index == last) view.AddHint = AddHintFor(*flight, state.Index);

    const bool takeoff = ActionIs(w, "TAKEOFF");
    const bool land = ActionIs(w, "LAND");
    view.TOW = takeoff ? "Takeoff Time" : land ? "Landing Time" : "Waypoint Time";
    // Take-off and landing altitudes are fixed at 0 by PutOnAirfield, so their slider and "all"
    // tick are off.
    view.AltitudeEnabled = !takeoff && !land;
    view.AltAllVisible = view.AltitudeEnabled;

    // The writer's own timing, on a copy: the dialog shows what the file will hold.
    TFlightRec timed = *flight;
    // Zeroed so any slot ComputeFlightEtas leaves unset formats as 0 rather than garbage.
    int32_t clocks[MaxWaypoints] = {};
    ComputeFlightEtas(timed, world.Time, clocks);
    view.WPTime = FormatClock(clocks[state.Index]);
    view.TimeWp = state.TimeWp;
    view.TimeAt = FormatClock(clocks[state.TimeWp]);
    view.ArriveAt = ClockText(clocks[state.Index]);
    view.Label4 = "At Waypoint " + std::to_string(state.TimeWp + 1);
    // The delay spinners show on any take-off waypoint, yet the delay they edit is always
    // Waypoints[0].Eta.
    view.DelayVisible = takeoff;

    view.CompletionTicked = w.PassCondition;
    // The pass condition cannot be set on the first waypoint, nor anywhere on a route that ends in
    // a landing.
    view.CompletionEnabled = state.Index > 0 && !ActionIs(flight->Waypoints[last], "LAND");
    view.CompletionVisible = !IsCampaign(document);

    const TRouteTable route = MeasureRoute(*flight);
    // MeasureRoute gives one row per waypoint, each row holding the leg that starts there; the
    // last row is marked Last.
    const TRouteLeg& leg = route.Rows[static_cast<size_t>(state.Index)];
    view.LegFigures = leg.Last ? "Leg: last waypoint"
                               : "Leg: " + FormatLegLength(leg.Leg) + ", " +
                                     FormatCourse(leg.Leg.Course) + ", " +
                                     FormatDuration(leg.Leg.Seconds);
    TLegFigures total;
    total.Nm = route.TotalNm;
    total.Miles = route.TotalMiles;
    view.RouteFigures = "Route: " + FormatLegLength(total) + ", " +
                        FormatDuration(route.TotalSeconds) + " to waypoint " +
                        std::to_string(last + 1);
    return view;
}

void WpPrev(Document& document, TWpPropState& state) {
    // Stops at the first waypoint; there is no wrap-around.
    if (FlightOf(document, state.Pick) && state.Index > 0) --state.Index;
}

void WpNext(Document& document, TWpPropState& state) {
    const TFlightRec* flight = FlightOf(document, state.Pick);
    if (flight && state.Index < Last(*flight)) ++state.Index;
}

// With one waypoint this adds a second at index 1; with several it deletes the current one unless
// it is the first. With several and Index 0 nothing changes, yet true is still returned.
bool WpAddOrDelete(Document& document, TWpPropState& state, double visibleMapPixels) {
    TFlightRec* flight = FlightOf(document, state.Pick);
    if (!flight) return false;
    const int m = state.Pick.Mission;
    const int f = state.Pick.Slot;
    if (flight->WaypointCount == 1) {
        const TFlightWaypoint& first = flight->Waypoints[0];
        // Above the first waypoint, but never off the top of the map.
        document.PMission.InsertFlightWaypoint(m, f, first.X, AddedY(first, visibleMapPixels), 1);
        flight->Selected = true;
        // The new waypoint is the one the user goes on to set, and the last: its " Add" extends
        // the route further.
        state.Index = 1;
    } else if (state.Index > 0) {
        document.PMission.DeleteFlightWaypoint(m, f, state.Index);
        // After deleting the last waypoint, Index moves back onto the new last one.
        if (state.Index >= flight->WaypointCount) state.Index = flight->WaypointCount - 1;
    }
    return true;
}

bool WpAddAfterLast(Document& document, TWpPropState& state, double visibleMapPixels) {
    TFlightRec* flight = FlightOf(document, state.Pick);
    // Refuses unless the current waypoint is the last of at least two and CanAddAfterLast allows
    // it, which matches when Refresh enables AddAfter.
    if (!flight || flight->WaypointCount < 2 || state.Index != Last(*flight) ||
        !CanAddAfterLast(*flight))
        return false;
    const int last = Last(*flight);
    // Copied before the insert, so the new waypoint's position comes from the old last waypoint
    // whatever the insert does to the array.
    const TFlightWaypoint previous = flight->Waypoints[last];
    document.PMission.InsertFlightWaypoint(state.Pick.Mission, state.Pick.Slot, previous.X,
                                           AddedY(previous, visibleMapPixels), last + 1);
    // The old last waypoint starts the new leg, which flies at the speed of the one before it.
    flight->Waypoints[last].Speed = flight->Waypoints[last - 1].Speed;
    state.Index = last + 1;
    return true;
}

void WpActionChange(Document& document, const TWpPropState& state, int action) {
    TFlightWaypoint* w = CurrentWaypoint(document, state);
    if (!w) return;
    if (IsAirfieldAction(action)) {
        // The files name a take-off's or landing's airfield and put the waypoint there: it goes
        // to its own airfield, or the nearest of its side; without one it stays what it was.
        const int airfield =
            IsAirfieldAction(w->Action) && !AwayFromAirfield(*w)
                ? w->Place
                : NearestOwnAirfield(*document.World.Current, document.PMission.Current->Nation,
                                     w->X, w->Y, 2.0 * MapUnits);
        // With no airfield in reach, neither the action nor the position changes.
        if (airfield >= 0) PutOnAirfield(*w, action, airfield);
        return;
    }
    w->Action = action;
    // A plain action names no airfield, so Place is cleared.
    w->Place = 0;
}

void WpAltitudeChange(Document& document, const TWpPropState& state, int barPosition) {
    TFlightRec* flight = FlightOf(document, state.Pick);
    TFlightWaypoint* current = CurrentWaypoint(document, state);
    if (!flight || !current) return;
    // E.g. bar 123 gives 12300 feet, kept within 0 and AltitudeBarMax hundred feet.
    const int altitude = std::clamp(barPosition * 100, 0, AltitudeBarMax * 100);
    if (!state.AltAll) {
        current->Altitude = altitude;
        return;
    }
    for (int i = 0; i <= Last(*flight); ++i) {
        TFlightWaypoint& w = flight->Waypoints[i];
        // With AltAll ticked every waypoint gets the altitude except take-offs and landings, which
        // are forced to 0.
        w.Altitude = ActionIs(w, "TAKEOFF") || ActionIs(w, "LAND") ? 0 : altitude;
    }
}

void WpSpeedChange(Document& document, const TWpPropState& state, int speed) {
    TFlightRec* flight = FlightOf(document, state.Pick);
    TFlightWaypoint* current = CurrentWaypoint(document, state);
    if (!flight || !current) return;
    // The last waypoint starts no leg; its speed stays the one the files give it.
    if (state.Index >= Last(*flight)) return;
    speed = std::clamp(speed, SpeedBarMin, SpeedBarMax);
    if (!state.SpeedAll) {
        current->Speed = speed;
        return;
    }
    // Stops before the last waypoint, whose speed no leg uses.
    for (int i = 0; i < Last(*flight); ++i) flight->Waypoints[i].Speed = speed;
}

void WpTakeoffStep(Document& document, const TWpPropState& state, int seconds, bool up) {
    TFlightRec* flight = FlightOf(document, state.Pick);
    if (!flight) return;
    int32_t& delay = flight->Waypoints[0].Eta;
    // E.g. a delay of 3500 with an hour up becomes 7100, then is capped at MaxTakeoffDelay; a step
    // down never goes below 0.
    delay = std::clamp(up ? delay + seconds : delay - seconds, 0, MaxTakeoffDelay);
}

void WpTakeoffTime(Document& document, const TWpPropState& state, int32_t clock) {
    TFlightRec* flight = FlightOf(document, state.Pick);
    if (!flight) return;
    // Only the upper bound is applied here; any lower bound comes from DelayToClock.
    flight->Waypoints[0].Eta =
        std::min(DelayToClock(document.World.Current->Time, clock), MaxTakeoffDelay);
}

TArrivalShift WpArriveAt(Document& document, const TWpPropState& state, int32_t clock) {
    TFlightRec* flight = FlightOf(document, state.Pick);
    if (!flight) return {};
    // The shift is computed on the real flight; the callsign's key goes into the result, so its
    // Message can name the flight.
    const TArrivalShift shift =
        ShiftFlightArrival(*flight, document.World.Current->Time, state.Index, clock,
                           KeyOf(CALLSIGN, flight->Callsign));
    // The new delay is stored only for an accepted shift on a flight that starts with a take-off.
    if (shift.Ok && flight->Waypoints[0].Action == PwTakeoff)
        flight->Waypoints[0].Eta = shift.Delay;
    return shift;
}

std::string WpArrivalLabel(Document& document, const TWpPropState& state) {
    const TFlightRec* flight = FlightOf(document, state.Pick);
    if (!flight) return {};
    return "arrival at waypoint " + std::to_string(state.Index + 1) + " of " +
           KeyOf(CALLSIGN, flight->Callsign);
}

void WpTimeWaypoint(Document& document, TWpPropState& state, int position) {
    const TFlightRec* flight = FlightOf(document, state.Pick);
    if (!flight) return;
    // Keeps the time-shown waypoint within the route's used waypoints.
    state.TimeWp = std::clamp(position, 0, Last(*flight));
}

void WpCompletionClick(Document& document, const TWpPropState& state, bool ticked) {
    if (TFlightWaypoint* w = CurrentWaypoint(document, state)) w->PassCondition = ticked;
}
