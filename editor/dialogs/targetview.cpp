/*
 * Computes the target dialog's view from the document and writes the dialog's edits back, all as
 * free functions that take the document, the pick naming a flight, and the current aircraft row.
 * TargetRefresh builds a fresh TTargetView on each call. It sets the type line from the flight's
 * TargetGroup, the rows and attack captions from the lead aircraft's attack kind, and the
 * completion boxes from the current row's aircraft. The edit functions find the aircraft again
 * through RowAircraft, so a row outside the flight changes nothing. Rows are always bounded by
 * both AircraftCount and MaxAircraft.
 */
#include "dialogs/targetview.h"

#include <algorithm>
#include <cstring>

#include "document/worldobjects.h"
#include "map/picking.h"

namespace {

// Compares key text: Kind is turned back into its ATTACK key. Any other key, such as NO_TARGET,
// fails both the ATTACK_STATIC and ATTACK_MOBILE tests.
bool KindIs(const TAircraftRec& aircraft, const char* key) {
    return std::strcmp(KeyOf(ATTACK, aircraft.Target.Kind), key) == 0;
}

// Null when the pick names no flight or the row is outside 0 to min(AircraftCount, MaxAircraft) -
// 1. For example, a two-aircraft flight gives null for row 2 and for row -1.
TAircraftRec* RowAircraft(Document& document, const TPickRec& pick, int row) {
    TFlightRec* flight = FlightOf(document, pick);
    if (!flight || row < 0 || row >= std::min(flight->AircraftCount, MaxAircraft)) return nullptr;
    return &flight->Aircraft[row];
}

// The static target rows: the place, its list and each aircraft's object.
void DescribeStaticTarget(const TFlightRec& flight, int row, TTargetView& view) {
    // The place is found from the lead aircraft's Static[0] and Static[1] only, so every row names
    // the lead's place. Only offsets [2] and [3] are read per aircraft.
    const int32_t* lead = flight.Aircraft[0].Target.Static;
    const TPickRec place = DescribePlaceAt(lead[0], lead[1]);
    const int count = std::min(flight.AircraftCount, MaxAircraft);
    // A negative Mission means no place was found. Every row gets the same caption and
    // AvailTargets keeps the disabled state set by the caller.
    if (place.Mission < 0) {
        view.TargetName = "Unknown Target";
        for (int a = 0; a < count; ++a) view.Attack[a] = " Unknown Target";
        return;
    }
    view.TargetName = place.Text;
    const int layout = place.Slot;
    const int32_t* own = flight.Aircraft[row].Target.Static;
    // The list is filled from the current row's offsets, so its selection shows what this row
    // attacks.
    const TStaticListFill fill = FillStaticList(layout, own[2], own[3]);
    view.AvailTargets.Fill.Items = fill.Items;
    view.AvailTargets.Fill.Selected = fill.Selected;
    view.AvailTargets.Enabled = fill.Enabled;
    for (int a = 0; a < count; ++a) {
        const TAircraftRec& aircraft = flight.Aircraft[a];
        // The object the list would show for this aircraft: the one at its offsets, or the
        // place's first when none is (a target at the place's centre).
        const TStaticListFill its =
            FillStaticList(layout, aircraft.Target.Static[2], aircraft.Target.Static[3]);
        // An aircraft whose own kind is not ATTACK_STATIC reads " No Target", even though the
        // lead's kind chose this path.
        view.Attack[a] =
            KindIs(aircraft, "ATTACK_STATIC") ? " " + its.Items[its.Selected] : " No Target";
    }
}

// The mobile target rows: the target flight's aircraft or the target group's units.
void DescribeMobileTarget(const Document& document, const TFlightRec& flight, int row,
                          TTargetView& view) {
    // PickNone means the id matches no flight or group. The rows then all read " Invalid target"
    // and the list stays disabled.
    const TPickRec target = FindById(document, flight.TargetGroup);
    const int count = std::min(flight.AircraftCount, MaxAircraft);
    if (target.Kind == PickNone) {
        view.TargetName = "Invalid Target";
        for (int a = 0; a < count; ++a) view.Attack[a] = " Invalid target";
        return;
    }
    // The list is filled from the current row's Mobile id, so its selection is this row's target.
    const TTargetUnitsFill fill =
        FillTargetUnits(document, flight.TargetGroup, flight.Aircraft[row].Target.Mobile);
    view.AvailTargets.Fill.Items = fill.Items;
    view.AvailTargets.Fill.Selected = fill.Selected;
    view.AvailTargets.Enabled = fill.Enabled;
    // The pick kind decides the table: a flight symbol reads the plane mission's Flights, and any
    // other kind reads the ground mission's Groups.
    if (target.Kind == PickFlightSymbol) {
        const TFlightRec& other = document.PMission.Table.Row(target.Mission)->Flights[target.Slot];
        view.TargetName = std::string(GetText(other.Name));
    } else {
        const TGroupRec& group = document.GMission.Table.Row(target.Mission)->Groups[target.Slot];
        view.TargetName = std::string(GetText(group.Name));
    }
    for (int a = 0; a < count; ++a) {
        const TTargetUnitsFill own =
            FillTargetUnits(document, flight.TargetGroup, flight.Aircraft[a].Target.Mobile);
        // A negative Selected means this aircraft's Mobile id matches none of the target's
        // members.
        view.Attack[a] = own.Selected >= 0 ? " " + own.Items[own.Selected] : " No Target";
    }
}

} // namespace

// With no flight, the row comes back unchanged. Otherwise it is clamped to 0 to count - 1, and
// max(0, ...) keeps the range valid for a flight with no aircraft, giving 0. For example, row 3 in
// a two-aircraft flight gives 1.
int TargetRowOnOpening(Document& document, const TPickRec& pick, int row) {
    const TFlightRec* flight = FlightOf(document, pick);
    if (!flight) return row;
    const int count = std::min(flight->AircraftCount, MaxAircraft);
    return std::clamp(row, 0, std::max(0, count - 1));
}

TTargetView TargetRefresh(Document& document, const TPickRec& pick, int row) {
    TTargetView view;
    TFlightRec* flight = FlightOf(document, pick);
    // With no flight, or no aircraft in it, the default view comes back with Valid false.
    if (!flight || flight->AircraftCount < 1) return view;
    const TPMissionRec& mission = *document.PMission.Current;
    const TWorldRec& world = *document.World.Current;
    const int count = std::min(flight->AircraftCount, MaxAircraft);
    // Clamping is sound here because count is at least 1.
    row = std::clamp(row, 0, count - 1);
    view.Valid = true;

    const TAircraftRec& lead = flight->Aircraft[0];
    // The lead aircraft's kind decides the type line and which describer runs for the whole
    // flight.
    const bool atStatic = KindIs(lead, "ATTACK_STATIC");
    // A flight read from files without an attack-group line holds NotSet: no group either.
    if (flight->TargetGroup < 0)
        view.TargetType = atStatic ? "Ground Attack" : "No Target";
    else
        view.TargetType = flight->TargetGroup < GroundIdBase ? "Attack Plane" : "Attack Mobile";

    // Only existing aircraft get rows: with two aircraft, rows 0 and 1 of the four are shown.
    for (int a = 0; a < 4; ++a) view.Rows[a] = a < count;
    view.Marker = row;
    // The list starts disabled and only a describer enables it from its fill. A lead kind that is
    // neither static nor mobile leaves the list disabled and the attack captions empty.
    view.AvailTargets.Enabled = false;
    if (atStatic)
        DescribeStaticTarget(*flight, row, view);
    else if (KindIs(lead, "ATTACK_MOBILE"))
        DescribeMobileTarget(document, *flight, row, view);

    const TAircraftRec& current = flight->Aircraft[row];
    // The captions flip with the side. When the mission's nation is on the player's side, the
    // pilot must survive and the static must be destroyed; otherwise the reverse.
    const bool ours = SameSide(world, mission.Nation, world.PlayerNation);
    view.PilotCaption = ours ? "Pilot must survive" : "Pilot must be killed";
    view.PilotTicked = current.KilledCondition;
    view.StaticCaption = ours ? "Static must be destroyed" : "Static must survive";
    view.StaticTicked = current.TargetDestroyedCondition;
    // A box stays enabled while it is ticked, even when the world no longer holds the condition,
    // so it can still be unticked.
    view.PilotEnabled = KillConditionHeld(world, mission.Nation) || view.PilotTicked;
    view.StaticEnabled = StaticConditionHeld(world, mission.Nation) || view.StaticTicked;
    const bool campaign = IsCampaign(document);
    view.PilotVisible = !campaign;
    // In a campaign both boxes are hidden. The static box also needs a static attack.
    view.StaticVisible = !campaign && atStatic;
    return view;
}

void AvailTargetsChange(Document& document, const TPickRec& pick, int row, int item) {
    TAircraftRec* aircraft = RowAircraft(document, pick, row);
    // A negative item means nothing is chosen in the combo.
    if (!aircraft || item < 0) return;
    TFlightRec& flight = *FlightOf(document, pick);
    TTargetRec& target = aircraft->Target;
    if (KindIs(*aircraft, "ATTACK_STATIC")) {
        // The item counts from the first static of the place's layout. For example, with the first
        // static at 40, item 2 is object 42, accepted only if Statics[42] belongs to the same
        // layout; otherwise nothing changes.
        const int layout = PlaceLayoutAt(target.Static[0], target.Static[1]);
        if (layout < 0) return;
        const int first = FirstStaticOf(layout);
        if (first < 0) return;
        const int object = first + item;
        if (object >= StaticCount || Statics[object].Layout != layout) return;
        // Only the offsets are stored; the place values in [0] and [1] stay.
        target.Static[2] = Statics[object].Dx;
        target.Static[3] = Statics[object].Dy;
    } else if (KindIs(*aircraft, "ATTACK_MOBILE")) {
        // The item indexes the target flight's aircraft or the group's units. An item past the
        // member count leaves Mobile unchanged.
        const TPickRec owner = FindById(document, flight.TargetGroup);
        if (owner.Kind == PickFlightSymbol) {
            const TFlightRec& other =
                document.PMission.Table.Row(owner.Mission)->Flights[owner.Slot];
            if (item < std::min(other.AircraftCount, MaxAircraft))
                target.Mobile = other.Aircraft[item].AircraftId;
        } else if (owner.Kind == PickGroundSymbol) {
            const TGroupRec& group = document.GMission.Table.Row(owner.Mission)->Groups[owner.Slot];
            if (item < std::min(group.UnitCount, MaxUnits))
                target.Mobile = group.Units[item].UnitId;
        }
    }
}

// Walks the whole Aircraft array, not just AircraftCount. Static and Mobile values are kept, so
// only the group id and each kind are reset.
void ClearTargets(Document& document, const TPickRec& pick) {
    TFlightRec* flight = FlightOf(document, pick);
    if (!flight) return;
    flight->TargetGroup = -1;
    for (TAircraftRec& aircraft : flight->Aircraft)
        aircraft.Target.Kind = PositionOfKey(ATTACK, "NO_TARGET");
}

// Returns false with no aircraft or after unticking. Ticking is refused, returning true so the box
// is redrawn unticked, when the world does not hold the condition. An accepted tick clears the
// flight's own KilledCondition and also returns true.
bool PilotCompletionClick(Document& document, const TPickRec& pick, int row, bool ticked) {
    TAircraftRec* aircraft = RowAircraft(document, pick, row);
    if (!aircraft) return false;
    if (ticked && !KillConditionHeld(*document.World.Current, document.PMission.Current->Nation))
        return true;
    aircraft->KilledCondition = ticked;
    if (!ticked) return false;
    FlightOf(document, pick)->KilledCondition = false;
    return true;
}

// Follows the same refusal rule for ticking, but with no flight-level reset and no return value.
// Unticking is always applied.
void StaticCompletionClick(Document& document, const TPickRec& pick, int row, bool ticked) {
    TAircraftRec* aircraft = RowAircraft(document, pick, row);
    if (!aircraft || (ticked && !StaticConditionHeld(*document.World.Current,
                                                     document.PMission.Current->Nation)))
        return;
    aircraft->TargetDestroyedCondition = ticked;
}
