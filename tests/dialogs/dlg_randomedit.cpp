/*
 * Drives the mission editor with random user actions and checks that saving and reloading the
 * document loses nothing. TEditRandom gives reproducible choices from a seed. Each
 * TRandomEditor::Step builds a TCommands over the session and runs one weighted command through
 * the same dialog and map functions the user interface calls. RunRandomEdits keeps an edited
 * session and a twin that periodically restarts from a reload of it; both are stepped with equal
 * random states. After every step, the session is saved and read back in memory, and compared
 * field by field through Canon and FieldsOf. Optionally, a final save and load goes through a game
 * folder.
 */
#include "dlg_randomedit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <unordered_map>

#include "dialogs/failuresview.h"
#include "dialogs/loadoutview.h"
#include "dialogs/missionpropview.h"
#include "dialogs/mobileview.h"
#include "dialogs/newmissionview.h"
#include "dialogs/newworldview.h"
#include "dialogs/planepropview.h"
#include "dialogs/targetview.h"
#include "dialogs/wppropview.h"
#include "document/airfieldwaypoints.h"
#include "document/route.h"
#include "document/worldobjects.h"
#include "files/clipforms.h"
#include "files/missionfiles.h"
#include "files/reader.h"
#include "files/tokenizer.h"
#include "files/writer.h"
#include "map/picking.h"
#include "shell/briefingstyle.h"

namespace {

// ---- the random source ----

std::string Number(double v) {
    // Truncates toward zero for log text; 12.9 prints as "12".
    return std::to_string(static_cast<int64_t>(v));
}

// ---- where things are ----

struct TSlotRef {
    // -1 in both fields means no mission or slot is chosen.
    int Mission = -1;
    int Slot = -1;
};

// Lists every used flight slot of every plane mission in table order. An empty result means no
// flight command applies.
std::vector<TSlotRef> FlightRefs(const Document& doc) {
    std::vector<TSlotRef> refs;
    for (int m = 0; m < doc.PMission.Table.Count(); ++m)
        for (int f = 0; f < UsedSlots<MaxFlights>(doc.PMission.Table.Row(m)->FlightCount); ++f)
            refs.push_back({m, f});
    return refs;
}

std::vector<TSlotRef> GroupRefs(const Document& doc) {
    std::vector<TSlotRef> refs;
    for (int m = 0; m < doc.GMission.Table.Count(); ++m)
        for (int g = 0; g < UsedSlots<MaxGroups>(doc.GMission.Table.Row(m)->GroupCount); ++g)
            refs.push_back({m, g});
    return refs;
}

// Returns a live reference into the mission table. It stays valid only until the table changes.
TFlightRec& FlightOfRef(Document& doc, TSlotRef r) {
    return doc.PMission.Table.Row(r.Mission)->Flights[r.Slot];
}

TGroupRec& GroupOfRef(Document& doc, TSlotRef r) {
    return doc.GMission.Table.Row(r.Mission)->Groups[r.Slot];
}

// Index 0 picks the flight's symbol; any other index picks that waypoint.
TPickRec FlightPick(TSlotRef r, int index = 0) {
    TPickRec pick;
    pick.Kind = index == 0 ? PickFlightSymbol : PickFlightWaypoint;
    pick.Mission = r.Mission;
    pick.Slot = r.Slot;
    pick.Index = index;
    return pick;
}

TPickRec GroupPick(TSlotRef r, int index = 0) {
    TPickRec pick;
    pick.Kind = index == 0 ? PickGroundSymbol : PickGroundWaypoint;
    pick.Mission = r.Mission;
    pick.Slot = r.Slot;
    pick.Index = index;
    return pick;
}

std::string Where(TSlotRef r) {
    return std::to_string(r.Mission) + "." + std::to_string(r.Slot);
}

// An answerer that says OK or Cancel at random, as the user would.
TAsk Answers(TEditRandom& random) {
    return [&random](const std::string&, int buttons) {
        return buttons == 3 && random.Chance(30) ? 2 : AnswerOK;
    };
}

// ---- the commands ----

class TCommands {
public:
    // Binds World to the world current at construction. A new TCommands is built for each step, so
    // every command acts on the world as it stands at that step's start.
    TCommands(TEditRandom& random, TSession& session)
        : R(random), S(session), Doc(session.Doc), World(*session.Doc.World.Current) {}

    // Runs one randomly chosen command that applies and returns its log text, or "nothing to do".
    std::string Run();

private:
    using TCommand = std::string (TCommands::*)();
    struct TEntry {
        int Weight;
        TCommand Command;
    };

    // -- choices --
    template <typename T> const T& Pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(R.Below(static_cast<int>(items.size())))];
    }
    // Returns a random index into a list's items; with an empty list it returns 0.
    int Item(const TListFill& fill) { return R.Below(static_cast<int>(fill.Items.size())); }
    bool FlightAvailable() { return !FlightRefs(Doc).empty(); }
    TSlotRef AnyFlight() { return Pick(FlightRefs(Doc)); }
    TSlotRef AnyGroup() { return Pick(GroupRefs(Doc)); }

    // A point of the map: anywhere, near an airfield, near another object, or at an edge.
    TMapPoint AnyPoint() {
        // Kinds 0 to 2 (three in ten) fall near an airfield, half of them exactly on it. Kind 3
        // falls near a site. Kind 4 lies on the left or right edge. Kinds 5 to 9 fall anywhere.
        const int kind = R.Below(10);
        if (kind < 3) {
            const TMapPoint at = PlacePoint(Airfields[R.Below(AirfieldCount)]);
            const int32_t spread = R.Chance(50) ? 0 : R.Between(-20000, 20000);
            // Y moves by half the X spread and the other way: a spread of 20000 gives X+20000 and
            // Y-10000.
            return Clamped(at.X + spread, at.Y - spread / 2);
        }
        if (kind == 3) {
            const TMapPoint at = PlacePoint(Sites[R.Below(SiteCount)]);
            return Clamped(at.X + R.Between(-3000, 3000), at.Y);
        }
        if (kind == 4) return {R.Chance(50) ? 0 : MapUnits, R.Between(0, MapUnits)};
        return {R.Between(0, MapUnits), R.Between(0, MapUnits)};
    }
    // Works in 64 bits so that sums near the map edge cannot overflow before they are brought into
    // 0..MapUnits.
    static TMapPoint Clamped(int64_t x, int64_t y) {
        return {static_cast<int32_t>(std::clamp<int64_t>(x, 0, MapUnits)),
                static_cast<int32_t>(std::clamp<int64_t>(y, 0, MapUnits))};
    }

    // Text as a user may type it: blanks, commas, quotes, tag-like and 8-bit characters too.
    std::string AnyText(int longest) {
        static const char* const pieces[] = {"a",    "Z",  "7",   " ",    ",",     "\"",   ";",
                                             "<",    ">",  "/",   "_",    "-",     "\xE9", "\xFF",
                                             "Wolf", "M1", "<u>", "</c>", "<c=r>", "  ",   "'"};
        std::string text;
        // Draws 0 to longest pieces, then cuts any overshoot. With longest 3 and the piece "Wolf",
        // the result is "Wol".
        const int parts = R.Below(longest + 1);
        for (int i = 0; i < parts && static_cast<int>(text.size()) < longest; ++i)
            text += pieces[R.Below(static_cast<int>(std::size(pieces)))];
        if (static_cast<int>(text.size()) > longest) text.resize(static_cast<size_t>(longest));
        return text;
    }

    // -- world --
    std::string NewWorld() {
        // Starts from the current world's settings, cycles up to 11 random nations, moves the time
        // up to a day either way, and sets a date from AnyDate. The player nation is then chosen
        // from the list the view offers after those changes.
        TNewWorldState state = StartWorldState(World, false);
        for (int i = R.Below(12); i > 0; --i) CycleNation(state, R.Below(NationCount));
        state.Time = StepTime(state.Time, R.Between(-86400, 86400));
        SetWorldDate(state, AnyDate());
        const TNewWorldView view = NewWorldView(state, World);
        const int player = ChosenPosition(view.PlayerNation, Item(view.PlayerNation));
        const bool multiplayer = R.Chance(30);
        ApplyNewWorld(Doc, state, player, multiplayer);
        return "new world, player " + std::to_string(player) + (multiplayer ? ", multiplayer" : "");
    }
    std::string AnyDate() {
        // Mixes well-formed dates with ones whose day, month or year is out of range or written
        // without leading zeros, so the date setter sees both kinds.
        static const char* const dates[] = {"01/01/2000", "31/12/1999", "29/02/2024",
                                            "12/04/1999", "1/1/2000",   "32/01/2000",
                                            "00/10/2010", "15/13/2001", "07/07/0000"};
        return dates[R.Below(static_cast<int>(std::size(dates)))];
    }
    std::string WorldTime() {
        // Only time and date change here, and each only some of the time, so the same world is
        // sometimes applied unchanged.
        TNewWorldState state = StartWorldState(World, true);
        if (R.Chance(70)) state.Time = StepTime(state.Time, R.Between(-40000, 40000));
        if (R.Chance(40)) SetWorldDate(state, AnyDate());
        ApplyWorldTime(Doc, state);
        return "world time " + std::to_string(World.Time) + " " + std::string(GetText(World.Date));
    }
    std::string Failure() {
        const int failure = R.Below(FailureCount);
        // Percent ranges from -5 to 105 so out-of-range values reach the setter, and is 0 three
        // times in ten.
        switch (R.Below(3)) {
        case 0:
            SetFailurePercent(World, failure, R.Chance(30) ? 0 : R.Between(-5, 105));
            return "failure " + std::to_string(failure) + " percent";
        case 1:
            StepFailureDelay(World, failure, R.Chance(60));
            return "failure " + std::to_string(failure) + " step";
        default:
            SetFailureTime(World, failure, R.Between(0, 90000));
            return "failure " + std::to_string(failure) + " time";
        }
    }

    // -- plane missions --
    std::string PlaceMission() {
        // Kind 2 (campaign) worlds accept no new missions.
        if (World.Kind == 2) return {};
        Document scratch;
        // The new-mission dialog works on a scratch copy, so a cancelled or failed creation leaves
        // Doc untouched until CommitNewMission.
        BeginScratch(scratch, Doc);
        TNewMissionState state = BeginNewMission(scratch);
        // The view is rebuilt after each choice because its lists depend on the choices made so
        // far.
        TNewMissionView view = NewMissionView(scratch, state);
        NewMissionNation(scratch, state, ChosenPosition(view.Nation, Item(view.Nation)));
        view = NewMissionView(scratch, state);
        NewMissionKind(scratch, state, ChosenPosition(view.Mission, Item(view.Mission)));
        const int flights = R.Between(1, 4);
        for (int f = 0; f < flights; ++f) {
            // Each new flight goes into the next free slot; the loop ends early once MaxFlights
            // slots are used.
            state.Slot = scratch.PMission.Current->FlightCount;
            if (state.Slot >= MaxFlights) break;
            view = NewMissionView(scratch, state);
            const int role = ChosenPosition(view.FlightRole, Item(view.FlightRole));
            NewMissionRole(scratch, state, role);
            // Role 0 is skipped: no plane, callsign, pilots or name are set for that slot.
            if (role == 0) continue;
            view = NewMissionView(scratch, state);
            NewMissionPlane(scratch, state, ChosenPosition(view.Plane, Item(view.Plane)));
            view = NewMissionView(scratch, state);
            if (R.Chance(50))
                NewMissionCallsign(scratch, state,
                                   ChosenPosition(view.Callsign, Item(view.Callsign)));
            NewMissionPilots(scratch, state, R.Between(1, 4));
            if (R.Chance(70)) NewMissionName(scratch, state, AnyText(39));
        }
        TNewMissionPlace place;
        const TMapPoint at = AnyPoint();
        // X is given as a map pixel four times in five and -1 otherwise; the remaining fields are
        // always set.
        place.X = R.Chance(80) ? at.X / UnitsPerPixel : -1;
        place.Y = at.Y / UnitsPerPixel;
        place.CentreX = R.Between(0, 400);
        place.CentreY = R.Between(0, 400);
        place.Zoom = S.Zoom;
        // CreateNewMission fails when no flight was set up, for example when every role drawn was
        // 0.
        if (!CreateNewMission(scratch, state, place)) return "new mission without flights";
        const int row = CommitNewMission(Doc, scratch, state);
        return "new mission " + std::to_string(row);
    }

    std::string AddFlight() {
        if (!FlightAvailable()) return {};
        const TSlotRef r = AnyFlight();
        TPickRec pick = FlightPick(r);
        bool dirty = false;
        // The slot past the last used flight is where the dialog's flight list adds a new one.
        const int slot = Doc.PMission.Table.Row(r.Mission)->FlightCount;
        const TMissionPropView view = MissionPropRefresh(Doc, pick, slot, dirty);
        if (!view.AvailFlights.Enabled || slot >= MaxFlights) return {};
        const int role = ChosenPosition(view.AvailFlights.Fill, Item(view.AvailFlights.Fill));
        AvailFlightsChange(Doc, pick, slot, role, Answers(R));
        return "add flight to " + std::to_string(r.Mission) + " role " + std::to_string(role);
    }

    std::string DeleteFlight() {
        if (!FlightAvailable()) return {};
        const TSlotRef r = AnyFlight();
        TPickRec pick = FlightPick(r);
        bool dirty = false;
        if (!MissionPropRefresh(Doc, pick, r.Slot, dirty).DeleteEnabled) return {};
        // Deletes either with the delete button or by choosing role 0 in the flight list, so both
        // paths are covered.
        if (R.Chance(50))
            DeleteFlightClick(Doc, pick, r.Slot, Answers(R));
        else
            AvailFlightsChange(Doc, pick, r.Slot, 0, Answers(R));
        return "delete flight " + Where(r);
    }

    std::string FlightProperty() {
        if (!FlightAvailable()) return {};
        const TSlotRef r = AnyFlight();
        const TPickRec pick = FlightPick(r);
        const TPlanePropView view = PlanePropView(Doc, pick);
        // Cases 0 to 5 edit one field each through the plane-properties dialog; the default case
        // uses the mission dialog. A case whose control is disabled or hidden returns empty so Run
        // draws again.
        switch (R.Below(7)) {
        case 0:
            if (!view.FlightRole.Enabled) return {};
            PlaneRoleChange(Doc, pick,
                            ChosenPosition(view.FlightRole.Fill, Item(view.FlightRole.Fill)));
            return "role of " + Where(r);
        case 1:
            PlaneTypeChange(Doc, pick, ChosenPosition(view.Plane.Fill, Item(view.Plane.Fill)));
            return "plane of " + Where(r);
        case 2:
            PlaneCallsignChange(Doc, pick,
                                ChosenPosition(view.Callsign.Fill, Item(view.Callsign.Fill)));
            return "callsign of " + Where(r);
        case 3:
            PlaneLoadoutChange(
                Doc, pick, ChosenPosition(view.PlaneLoadout.Fill, Item(view.PlaneLoadout.Fill)));
            return "loadout of " + Where(r);
        case 4: {
            if (!view.PilotCountEnabled) return {};
            // Stays within what the dialog allows: from PilotMinimum (2 for a multiplayer player's
            // flight) up to 4.
            const int count = R.Between(view.PilotMinimum, 4);
            PilotCountClick(Doc, pick, count);
            return "pilots of " + Where(r) + ": " + std::to_string(count);
        }
        case 5:
            if (!view.PlayerVisible) return {};
            SelectAsPlayer(Doc, pick, Answers(R));
            return "player " + Where(r);
        default: {
            // The mission dialog may adjust the pick while refreshing, so it gets a copy.
            TPickRec missionPick = pick;
            bool dirty = false;
            const TMissionPropView mission = MissionPropRefresh(Doc, missionPick, r.Slot, dirty);
            if (R.Chance(50)) {
                if (!mission.Callsign.Enabled) return {};
                MissionCallsignChange(
                    Doc, missionPick, r.Slot,
                    ChosenPosition(mission.Callsign.Fill, Item(mission.Callsign.Fill)));
                return "mission callsign of " + Where(r);
            }
            if (!mission.CompletionVisible || !mission.CompletionEnabled) return {};
            FlightCompletionClick(Doc, missionPick, r.Slot, R.Chance(60));
            return "flight completion of " + Where(r);
        }
        }
    }

    std::string Weapons() {
        if (!FlightAvailable()) return {};
        const TSlotRef r = AnyFlight();
        const TPickRec pick = FlightPick(r);
        if (!WeaponsAvailable(Doc, pick)) return {};
        // Chooses any pylon; WeaponsAvailable has already limited this to planes whose loadout can
        // be edited.
        const int pylon = R.Below(LoadoutPylons);
        const TLoadoutView view = LoadoutView(Doc, pick, pylon);
        WeaponChange(Doc, pick, pylon, ChosenPosition(view.Weapon, Item(view.Weapon)));
        return "weapon of " + Where(r) + " pylon " + std::to_string(pylon);
    }

    std::string TargetDialog() {
        if (!FlightAvailable()) return {};
        const TSlotRef r = AnyFlight();
        const TPickRec pick = FlightPick(r);
        // The random value is the row the dialog would open at; TargetRowOnOpening returns the row
        // it actually uses.
        const int row = TargetRowOnOpening(Doc, pick, R.Below(4));
        const TTargetView view = TargetRefresh(Doc, pick, row);
        if (!view.Valid) return {};
        switch (R.Below(4)) {
        case 0:
            if (!view.AvailTargets.Enabled || view.AvailTargets.Fill.Items.empty()) return {};
            AvailTargetsChange(Doc, pick, row, Item(view.AvailTargets.Fill));
            return "target of " + Where(r) + " row " + std::to_string(row);
        case 1:
            ClearTargets(Doc, pick);
            return "clear targets of " + Where(r);
        case 2:
            if (!view.PilotVisible || !view.PilotEnabled) return {};
            PilotCompletionClick(Doc, pick, row, R.Chance(60));
            return "pilot completion of " + Where(r);
        default:
            if (!view.StaticVisible || !view.StaticEnabled) return {};
            StaticCompletionClick(Doc, pick, row, R.Chance(60));
            return "static completion of " + Where(r);
        }
    }

    // -- the waypoint dialog --
    std::string WaypointDialog() {
        if (!FlightAvailable()) return {};
        const TSlotRef r = AnyFlight();
        TWpPropState state;
        state.Pick = FlightPick(r);
        const int waypoints = UsedSlots<MaxWaypoints>(FlightOfRef(Doc, r).WaypointCount);
        // One time in ten the index may point past the used waypoints, testing an invalid view;
        // such a draw is dropped.
        state.Index = R.Chance(10) ? R.Below(MaxWaypoints) : R.Below(waypoints);
        const TWpPropView view = WpPropRefresh(Doc, state);
        if (!view.Valid) return {};
        const std::string at = Where(r) + " waypoint " + std::to_string(state.Index);
        const double visible = R.Between(10, 400);
        // Routes grow often enough to have legs whose speeds, times and ends change.
        static const int cases[] = {0, 0, 1, 1, 1, 2, 2, 3, 4, 4, 4, 5, 6, 7, 8};
        // Each number is a case below, and its repeats are its weight out of 15: adding or
        // deleting a waypoint, for example, is drawn 5 times in 15.
        switch (cases[R.Below(static_cast<int>(std::size(cases)))]) {
        case 0:
            WpAddOrDelete(Doc, state, visible);
            return "add or delete at " + at;
        case 1:
            WpAddAfterLast(Doc, state, visible);
            return "add after last at " + at;
        case 2:
            WpActionChange(Doc, state, ChosenPosition(view.Action, Item(view.Action)));
            return "action at " + at;
        case 3:
            if (!view.AltitudeEnabled) return {};
            state.AltAll = R.Chance(30);
            WpAltitudeChange(Doc, state, R.Between(0, AltitudeBarMax));
            return "altitude at " + at + (state.AltAll ? " for all" : "");
        case 4:
            if (waypoints < 2) return {};
            // The speed is set from a waypoint that still has one after it. With 5 waypoints and
            // index 4, the index becomes 3. The view is refreshed because the index changed.
            state.Index = std::min(state.Index, waypoints - 2);
            if (!WpPropRefresh(Doc, state).SpeedEnabled) return {};
            state.SpeedAll = R.Chance(30);
            WpSpeedChange(Doc, state, R.Between(SpeedBarMin, SpeedBarMax));
            return "speed at " + at + (state.SpeedAll ? " for all" : "");
        case 5: {
            if (!view.DelayVisible) return {};
            // One hour, one minute or one second, stepped up or down.
            static const int steps[] = {3600, 60, 1};
            WpTakeoffStep(Doc, state, steps[R.Below(3)], R.Chance(70));
            return "takeoff step at " + at;
        }
        case 6:
            if (!view.DelayVisible) return {};
            WpTakeoffTime(Doc, state, R.Between(0, 100000));
            return "takeoff time at " + at;
        case 7:
            if (!view.CompletionEnabled || !view.CompletionVisible) return {};
            WpCompletionClick(Doc, state, R.Chance(60));
            return "waypoint completion at " + at;
        default:
            return AltitudeDrag(r, state.Index);
        }
    }

    std::string AltitudeDrag(TSlotRef r, int index) {
        // Drag altitudes are whole hundreds from 0 to 50000, set on the document before
        // SetFlightAltitude reads them.
        Doc.PMission.NewAltitude = R.Between(0, 500) * 100;
        const bool all = R.Chance(30);
        Doc.PMission.SetFlightAltitude(r.Mission, r.Slot, all, index);
        return "altitude drag " + Where(r) + " " + std::to_string(Doc.PMission.NewAltitude);
    }

    // -- the map --
    std::string LegClick() {
        if (!FlightAvailable()) return {};
        const TSlotRef r = AnyFlight();
        const TFlightRec& f = FlightOfRef(Doc, r);
        // A leg needs two waypoints. Index 1 to count-1 names the waypoint that ends the clicked
        // leg.
        if (f.WaypointCount < 2) return {};
        const int index = R.Between(1, f.WaypointCount - 1);
        // Casting one term to double makes the sum in double, so large coordinates do not
        // overflow. The new waypoint lands at the leg's midpoint, shifted up to 99 units in X.
        const double x = (f.Waypoints[index - 1].X + double(f.Waypoints[index].X)) / 2;
        const double y = (f.Waypoints[index - 1].Y + double(f.Waypoints[index].Y)) / 2;
        Doc.PMission.InsertFlightWaypoint(r.Mission, r.Slot, x + R.Between(-99, 99), y, index);
        return "leg click " + Where(r) + " before " + std::to_string(index);
    }

    // A drag of a selected flight's waypoint, symbol or leg and its drop, as the map's mouse
    // does it: the move, then the target and airfield offered at the drop, then the route's
    // take-offs and landings brought back to airfields.
    std::string FlightDrag() {
        if (!FlightAvailable()) return {};
        const TSlotRef r = AnyFlight();
        TFlightRec& f = FlightOfRef(Doc, r);
        // Campaign routes are not dragged. The flight is still drawn first, which uses the same
        // random draws in both sessions.
        if (World.Kind == 2) return {};
        int index = R.Below(UsedSlots<MaxWaypoints>(f.WaypointCount));
        const bool whole = R.Chance(40);
        // A leg drag needs a leg ending at index, so it is ruled out for the first waypoint and
        // for whole-route drags.
        const bool leg = !whole && index > 0 && R.Chance(30);
        TMapPoint drop = AnyPoint();
        if (leg) {
            const int before = f.WaypointCount;
            const double x = (f.Waypoints[index - 1].X + double(f.Waypoints[index].X)) / 2;
            const double y = (f.Waypoints[index - 1].Y + double(f.Waypoints[index].Y)) / 2;
            Doc.PMission.InsertFlightWaypoint(r.Mission, r.Slot, x, y, index);
            // A full route takes no new waypoint; the drag then stops there.
            if (f.WaypointCount == before) return "leg drag on a full route";
        }
        // RouteDragPoint turns the drop point into where the dragged point ends up, whether one
        // waypoint or the whole route moves.
        const TMapPointF to = RouteDragPoint(f.Waypoints, UsedSlots<MaxWaypoints>(f.WaypointCount),
                                             index, whole, drop.X, drop.Y);
        Doc.PMission.MoveFlightWaypoint(r.Mission, r.Slot, whole, to.X, to.Y, index);
        std::string what = std::string(leg     ? "leg"
                                       : whole ? "route"
                                               : "waypoint") +
                           " drag " + Where(r) + " " + std::to_string(index) + " to " +
                           Number(to.X) + "," + Number(to.Y);
        // A dropped waypoint or symbol goes through the drop offers; a waypoint just made from a
        // leg does not.
        if (!leg) what += Drop(r, index, to);
        // Only a whole-route move brings the route's take-offs and landings back to airfields
        // within the pick radius of the current zoom.
        if (!whole) return what;
        const std::vector<TAirfieldSettle> settled = SettleAirfieldWaypoints(
            World, Doc.PMission.Table.Row(r.Mission)->Nation, f, PickRadius(S.Zoom));
        if (!settled.empty()) what += ", " + AirfieldSettleText(settled);
        return what;
    }

    // What the drop offers: a target under the mouse, an airfield of the side for the first or
    // last waypoint, and otherwise a take-off or landing taken off its airfield.
    std::string Drop(TSlotRef r, int index, TMapPointF at) {
        const TPMissionRec& mission = *Doc.PMission.Table.Row(r.Mission);
        const TFlightRec& f = mission.Flights[r.Slot];
        const int mask = TargetMask(Doc, r.Mission, r.Slot);
        std::string what;
        TPickLayers layers;
        // Targets are looked for only away from the first waypoint and only when the flight can
        // take any (nonzero mask).
        const std::vector<TPickRec> targets =
            index > 0 && mask ? CollectHits(Doc, layers, at.X, at.Y, S.Zoom, mask, mission.Nation)
                              : std::vector<TPickRec>{};
        if (!targets.empty() && R.Chance(70)) {
            AssignTarget(Doc, r.Mission, r.Slot, index, Pick(targets));
            what += ", target";
        }
        const bool end = index == 0 || index == f.WaypointCount - 1;
        // Airfields are offered only at the first or last waypoint and only when no target was
        // under the drop.
        const std::vector<TPickRec> airfields =
            targets.empty() && end
                ? CollectHits(Doc, layers, at.X, at.Y, S.Zoom, MaskOwnAirfields, mission.Nation)
                : std::vector<TPickRec>{};
        if (!airfields.empty() && R.Chance(70)) {
            AssignAirfield(Doc, r.Mission, r.Slot, index, Pick(airfields));
            return what + ", airfield";
        }
        // Runs whenever no airfield was taken, including after a target was assigned.
        LeaveAirfield(Doc, r.Mission, r.Slot, index, at.X, at.Y);
        return what;
    }

    std::string GroundDrag() {
        if (GroupRefs(Doc).empty() || World.Kind == 2) return {};
        const TSlotRef r = AnyGroup();
        TGroupRec& g = GroupOfRef(Doc, r);
        const int index = R.Below(UsedSlots<MaxGroupWaypoints>(g.WaypointCount));
        const bool whole = R.Chance(40);
        const TMapPoint drop = AnyPoint();
        // Three in ten single-point drags first split the leg before index at its midpoint, then
        // drag the new point.
        if (!whole && index > 0 && R.Chance(30)) {
            const double x = (g.Waypoints[index - 1].X + double(g.Waypoints[index].X)) / 2;
            const double y = (g.Waypoints[index - 1].Y + double(g.Waypoints[index].Y)) / 2;
            Doc.GMission.InsertGroupWaypoint(r.Mission, r.Slot, x, y, index);
        }
        const TMapPointF to =
            RouteDragPoint(g.Waypoints, UsedSlots<MaxGroupWaypoints>(g.WaypointCount), index, whole,
                           drop.X, drop.Y);
        Doc.GMission.MoveGroupWaypoint(r.Mission, r.Slot, whole, to.X, to.Y, index);
        return "group drag " + Where(r) + " " + std::to_string(index);
    }

    std::string GroundLegClick() {
        if (GroupRefs(Doc).empty()) return {};
        const TSlotRef r = AnyGroup();
        const TGroupRec& g = GroupOfRef(Doc, r);
        if (g.WaypointCount < 2) return {};
        const int index = R.Between(1, g.WaypointCount - 1);
        // Inserts near the waypoint at index, offset by fixed amounts, not at the leg's midpoint.
        Doc.GMission.InsertGroupWaypoint(r.Mission, r.Slot, g.Waypoints[index].X + 17.5,
                                         g.Waypoints[index].Y - 3.25, index);
        return "group leg click " + Where(r);
    }

    std::string Select() {
        const std::vector<TSlotRef> flights = FlightRefs(Doc);
        const std::vector<TSlotRef> groups = GroupRefs(Doc);
        // Two in ten draws select by box between two random points, which may also select nothing.
        if (R.Chance(20)) {
            const TMapPoint a = AnyPoint(), b = AnyPoint();
            SelectInBox(Doc, a.X, a.Y, b.X, b.Y);
            return "box select";
        }
        if (flights.empty() && groups.empty()) return {};
        const bool toggle = R.Chance(50);
        // Draws over flights then groups as one list. With 3 flights and 2 groups, n = 4 picks
        // groups[1].
        const int n = R.Below(static_cast<int>(flights.size() + groups.size()));
        const TPickRec hit = n < static_cast<int>(flights.size())
                                 ? FlightPick(flights[static_cast<size_t>(n)])
                                 : GroupPick(groups[static_cast<size_t>(n) - flights.size()]);
        SelectHit(Doc, hit, toggle);
        return "select " + std::to_string(hit.Mission) + "." + std::to_string(hit.Slot) +
               (toggle ? " toggled" : "");
    }

    std::string Zoom() {
        // The 0.8 step zooms out; PickRadius and new placements depend on S.Zoom.
        static const double zooms[] = {1, 1.5, 2, 4, 8, 16, 0.8};
        S.Zoom = zooms[R.Below(static_cast<int>(std::size(zooms)))];
        return "zoom " + std::to_string(S.Zoom);
    }

    // -- the clipboard --
    std::string Copy() {
        TClip clip = CopySelection(Doc);
        // An empty selection leaves the clipboard as it was.
        if (clip.Empty()) return {};
        S.Clip = std::move(clip);
        return "copy";
    }

    std::string Paste(bool duplicate) {
        // Duplicate copies the current selection each time; paste reuses what Copy stored.
        TClip clip = duplicate ? CopySelection(Doc) : S.Clip;
        if (clip.Empty()) return {};
        std::string form = "";
        // A quarter of pastes go through the clipboard's byte form, and a quarter of the others
        // through its text form. Either form must read back, or the step reports it.
        if (!duplicate && R.Chance(25)) {
            TClip read;
            if (!ClipFromBytes(ClipBytes(clip), read)) return "clip bytes unreadable";
            clip = std::move(read);
            form = " (bytes)";
        } else if (!duplicate && R.Chance(25)) {
            TClip read;
            const std::string why = ClipFromText(ClipText(clip, Doc), read);
            if (!why.empty()) return "clip text unreadable: " + why;
            clip = std::move(read);
            form = " (text)";
        }
        TPastePlace place;
        if (!duplicate && R.Chance(70)) {
            const TMapPoint at = AnyPoint();
            place.AtPoint = true;
            place.X = at.X;
            place.Y = at.Y;
        }
        // The reach shrinks or grows with zoom, as PickRadius does for the mouse.
        place.Reach = PickRadius(S.Zoom);
        const TPasteResult result = PasteClip(Doc, clip, place);
        std::string what = std::string(duplicate ? "duplicate" : "paste") + form +
                           (place.AtPoint ? " at " + Number(place.X) + "," + Number(place.Y) : "");
        if (!result.Ok) return what + ", refused";
        if (!result.Airfields.empty()) what += ", " + AirfieldSettleText(result.Airfields);
        return what;
    }
    std::string PasteCommand() { return Paste(false); }
    std::string DuplicateCommand() { return Paste(true); }

    // -- ground groups --
    std::string PlaceGroup() {
        if (World.Kind == 2) return {};
        Document draft;
        // The new-group dialog builds its group as row 0 of a draft ground table; the row is
        // copied into Doc only if it got units.
        draft.GMission.NewGroundMission();
        const TListFill categories = FillList(UNITTYPE);
        const int category = Item(categories);
        NewMobileCategory(draft, 0, category);
        NewMobileNation(draft, 0, R.Below(RowCount(NATION)));
        int slot = 0;
        // Adds up to six units. The next slot is drawn between 0 and the unit count, capped at
        // MaxUnits-1, so a unit may replace an existing one or be appended.
        for (int i = R.Between(0, 6); i > 0; --i) {
            const TNewMobileView view = NewMobileView(draft, 0, category, slot);
            slot = view.Slot;
            if (view.AvailUnits.Items.empty()) break;
            NewMobileUnit(draft, 0, slot,
                          view.AvailUnits.Items[static_cast<size_t>(Item(view.AvailUnits))]);
            const int units = draft.GMission.Table.Row(0)->Groups[0].UnitCount;
            slot = R.Between(0, std::min(units, MaxUnits - 1));
        }
        const TGMissionRec& made = *draft.GMission.Table.Row(0);
        if (made.Groups[0].UnitCount <= 0) return "new group without units";
        // The row is appended before placing. NewMobileCreate works on that row, and a refused
        // placement removes it again so no unplaced group remains.
        const int row = Doc.GMission.Table.Append(made);
        const TMapPoint at = AnyPoint();
        if (!NewMobileCreate(
                Doc, row,
                NewGroupPoint(R.Chance(80), at, R.Between(0, 400), R.Between(0, 400), S.Zoom))) {
            Doc.GMission.DeleteGroundMission(row);
            return "new group refused";
        }
        return "new group " + std::to_string(row);
    }

    std::string GroupDialog() {
        if (GroupRefs(Doc).empty()) return {};
        const TSlotRef r = AnyGroup();
        // Any waypoint index may be drawn; an index the group lacks gives an invalid view and the
        // step is dropped.
        TPickRec pick = GroupPick(r, R.Below(MaxGroupWaypoints));
        int slot = SlotOnOpening(Doc, pick, R.Below(MaxUnits));
        const TMobilePropView view = MobilePropView(Doc, pick, slot);
        if (!view.Valid) return {};
        const std::string at = Where(r) + " waypoint " + std::to_string(pick.Index);
        switch (R.Below(6)) {
        case 0:
            MobileAddDelete(Doc, pick, R.Between(10, 400));
            return "group add or delete at " + at;
        case 1:
            MobileName(Doc, pick, AnyText(45));
            return "group name of " + at;
        case 2:
            MobileAction(Doc, pick, view.Action.Items[static_cast<size_t>(Item(view.Action))]);
            return "group action at " + at;
        case 3: {
            if (!view.AvailUnitsEnabled || view.AvailUnits.Items.empty()) return {};
            const std::string unit =
                view.AvailUnits.Items[static_cast<size_t>(Item(view.AvailUnits))];
            const TUnitChange change = MobileUnit(Doc, pick, slot, unit);
            // When the unit change asks whether to delete the now-empty group, the user agrees
            // seven times in ten.
            if (change == TUnitChange::AskDeleteGroup && R.Chance(70)) {
                MobileDeleteGroup(Doc, pick);
                return "delete group " + Where(r);
            }
            return "unit " + std::to_string(slot) + " of " + Where(r);
        }
        case 4:
            if (!view.CompletionVisible || !view.GroupEnabled) return {};
            MobileGroupCompletion(Doc, pick, R.Chance(60));
            return "group completion of " + Where(r);
        default:
            // The "   New" caption marks the empty row for adding a unit; it has no completion to
            // set.
            if (!view.CompletionVisible || !view.UnitEnabled || slot >= MaxUnits ||
                view.Units[static_cast<size_t>(slot)].Caption == "   New")
                return {};
            MobileUnitCompletion(Doc, pick, slot, R.Chance(60));
            return "unit completion of " + Where(r);
        }
    }

    // -- the briefing --
    TTextPos AnyPlace() {
        // Column runs from 0 to the line's length inclusive, so the end of a line can be chosen.
        // An empty text gives a default position.
        TStyledText& text = S.Briefing;
        if (text.Lines.empty()) return {};
        TTextPos pos;
        pos.Line = static_cast<size_t>(R.Below(static_cast<int>(text.Lines.size())));
        pos.Column =
            static_cast<size_t>(R.Below(static_cast<int>(text.Lines[pos.Line].size()) + 1));
        return pos;
    }

    // Typing: characters in the style of the one before them; Return splits the line.
    std::string Type() {
        TStyledText& text = S.Briefing;
        // A line is added first so typing into an empty briefing has somewhere to go.
        if (text.Lines.empty()) text.Lines.emplace_back();
        TTextPos pos = AnyPlace();
        TStyledLine& line = text.Lines[pos.Line];
        if (R.Chance(15)) {
            // Return moves everything from the column onward into a new line just below.
            TStyledLine rest(line.begin() + static_cast<std::ptrdiff_t>(pos.Column), line.end());
            line.resize(pos.Column);
            text.Lines.insert(text.Lines.begin() + static_cast<std::ptrdiff_t>(pos.Line) + 1, rest);
            return "briefing return";
        }
        // At column 0 the typed characters get default style.
        TStyledChar style = pos.Column > 0 ? line[pos.Column - 1] : TStyledChar{};
        const std::string typed = AnyText(12);
        for (char c : typed) {
            style.Ch = c == '\t' ? ' ' : c;
            // The column moves on after each insert, so the typed text stays in order.
            line.insert(line.begin() + static_cast<std::ptrdiff_t>(pos.Column++), style);
        }
        return "briefing typing";
    }

    std::string Style() {
        if (S.Briefing.Lines.empty()) return {};
        // Draws one of six TTextStyle values between two random places, in either order.
        ApplyTextStyle(S.Briefing, AnyPlace(), AnyPlace(), static_cast<TTextStyle>(R.Below(6)));
        return "briefing style";
    }

    std::string Erase() {
        TStyledText& text = S.Briefing;
        if (text.Lines.empty()) return {};
        TTextPos a = AnyPlace(), b = AnyPlace();
        if (b < a) std::swap(a, b);
        TStyledLine& first = text.Lines[a.Line];
        TStyledLine tail(text.Lines[b.Line].begin() + static_cast<std::ptrdiff_t>(b.Column),
                         text.Lines[b.Line].end());
        first.resize(a.Column);
        first.insert(first.end(), tail.begin(), tail.end());
        text.Lines.erase(text.Lines.begin() + static_cast<std::ptrdiff_t>(a.Line) + 1,
                         text.Lines.begin() + static_cast<std::ptrdiff_t>(b.Line) + 1);
        return "briefing erase";
    }

    TEditRandom& R;
    TSession& S;
    Document& Doc;
    TWorldRec& World;
};

std::string TCommands::Run() {
    // Until a world is defined, no other command makes sense.
    if (!Doc.World.Defined) return NewWorld();
    // The weights add to 145, so each entry runs with probability weight/145; WaypointDialog, at
    // 20, is the most frequent.
    static const TEntry commands[] = {
        {1, &TCommands::NewWorld},
        {3, &TCommands::WorldTime},
        {5, &TCommands::Failure},
        {8, &TCommands::PlaceMission},
        {4, &TCommands::AddFlight},
        {3, &TCommands::DeleteFlight},
        {12, &TCommands::FlightProperty},
        {4, &TCommands::Weapons},
        {8, &TCommands::TargetDialog},
        {20, &TCommands::WaypointDialog},
        {6, &TCommands::LegClick},
        {14, &TCommands::FlightDrag},
        {4, &TCommands::GroundDrag},
        {3, &TCommands::GroundLegClick},
        {8, &TCommands::Select},
        {2, &TCommands::Zoom},
        {5, &TCommands::Copy},
        {6, &TCommands::PasteCommand},
        {4, &TCommands::DuplicateCommand},
        {6, &TCommands::PlaceGroup},
        {12, &TCommands::GroupDialog},
        {4, &TCommands::Type},
        {2, &TCommands::Style},
        {1, &TCommands::Erase},
    };
    int total = 0;
    for (const TEntry& e : commands) total += e.Weight;
    // Up to 30 draws; a command that does not apply returns empty, and the loop draws again. A run
    // of 30 empty draws reports nothing done.
    for (int attempt = 0; attempt < 30; ++attempt) {
        // Walks the weights, subtracting each one until n falls inside an entry. With n = 2:
        // NewWorld takes 1, leaving 1, which is below WorldTime's 3, so WorldTime runs.
        int n = R.Below(total);
        for (const TEntry& e : commands) {
            if (n >= e.Weight) {
                n -= e.Weight;
                continue;
            }
            std::string what = (this->*e.Command)();
            if (!what.empty()) return what;
            break;
        }
    }
    return "nothing to do";
}

// ---- the comparison ----

// A session's document as the files hold it: ids in document order, hidden fields cleared.
struct TCanon {
    TWorldRec World{};
    bool Defined = false;
    std::vector<TPMissionRec> Plane;
    std::vector<TGMissionRec> Ground;
    TStyledText Briefing;
};

// Any id not found among the document's flights, groups, aircraft or units maps to this value.
constexpr int32_t Dangling = -7; // a reference to an object the document does not hold

TCanon Canon(const TSession& s) {
    const Document& d = s.Doc;
    TCanon c;
    c.World = *d.World.Current;
    c.Defined = d.World.Defined;
    c.Briefing = s.Briefing;
    // One map holds flight and group ids, another aircraft and unit ids. Both number in table
    // order: plane ids count up from 1, ground ids from GroundIdBase. emplace keeps the first
    // number if an id repeats.
    std::unordered_map<int32_t, int32_t> groups, mobiles;
    int32_t nextFlight = 0, nextAircraft = 0, nextGroup = GroundIdBase - 1,
            nextUnit = GroundIdBase - 1;
    for (int m = 0; m < d.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *d.PMission.Table.Row(m);
        for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f) {
            const TFlightRec& flight = mission.Flights[f];
            groups.emplace(flight.FlightId, ++nextFlight);
            for (int a = 0; a < UsedSlots<MaxAircraft>(flight.AircraftCount); ++a)
                mobiles.emplace(flight.Aircraft[a].AircraftId, ++nextAircraft);
        }
    }
    for (int m = 0; m < d.GMission.Table.Count(); ++m) {
        const TGMissionRec& mission = *d.GMission.Table.Row(m);
        for (int g = 0; g < UsedSlots<MaxGroups>(mission.GroupCount); ++g) {
            const TGroupRec& group = mission.Groups[g];
            groups.emplace(group.GroupId, ++nextGroup);
            for (int u = 0; u < UsedSlots<MaxUnits>(group.UnitCount); ++u)
                mobiles.emplace(group.Units[u].UnitId, ++nextUnit);
        }
    }
    // Values carried through from files for the campaign are unset as a whole or not at all.
    auto unset = [](auto& values) {
        if (values[0] == NotSet) std::fill(std::begin(values), std::end(values), NotSet);
    };
    auto mapped = [](const std::unordered_map<int32_t, int32_t>& ids, int32_t id) {
        const auto it = ids.find(id);
        return it == ids.end() ? Dangling : it->second;
    };
    // Missions by their Order: the writer puts them into the file in that order.
    std::vector<int32_t> orders;
    for (int m = 0; m < d.PMission.Table.Count(); ++m)
        orders.push_back(d.PMission.Table.Row(m)->Order);
    for (int m = 0; m < d.GMission.Table.Count(); ++m)
        orders.push_back(d.GMission.Table.Row(m)->Order);
    std::sort(orders.begin(), orders.end());
    auto rank = [&](int32_t order) {
        return static_cast<int32_t>(std::lower_bound(orders.begin(), orders.end(), order) -
                                    orders.begin());
    };

    TWorldRec& w = c.World;
    // The last-used counters and file names are left out: they depend on history, not on content.
    w.LastMissionOrder = w.LastAircraftId = w.LastUnitId = w.LastFlightId = w.LastGroupId = 0;
    for (int p = 0; p < MaxPlayers; ++p)
        w.PlayerAircraft[p] = p < w.PlayerCount ? mapped(mobiles, w.PlayerAircraft[p]) : 0;
    std::memset(w.MdlFile, 0, sizeof w.MdlFile);
    std::memset(w.UdlFile, 0, sizeof w.UdlFile);
    std::memset(w.KdlFile, 0, sizeof w.KdlFile);

    // For kind 1 (a mobile), the mobile id is renumbered and the static name cleared. For kind 2,
    // only the mobile id is cleared. For any other kind, everything but the kind is cleared.
    auto target = [&](TTargetRec& t) {
        if (t.Kind == 1) {
            t.Mobile = mapped(mobiles, t.Mobile);
            std::memset(t.Static, 0, sizeof t.Static);
        } else if (t.Kind == 2) {
            t.Mobile = 0;
        } else {
            t = TTargetRec{t.Kind, 0, {}};
        }
    };
    for (int m = 0; m < d.PMission.Table.Count(); ++m) {
        TPMissionRec mission = *d.PMission.Table.Row(m);
        mission.Order = rank(mission.Order);
        unset(mission.CampData);
        const int flights = UsedSlots<MaxFlights>(mission.FlightCount);
        for (int f = 0; f < MaxFlights; ++f) {
            TFlightRec& flight = mission.Flights[f];
            if (f >= flights) {
                flight = TFlightRec{};
                continue;
            }
            flight.FlightId = mapped(groups, flight.FlightId);
            flight.FileNumber = 0;
            unset(flight.HomeBase);
            unset(flight.CampPos);
            flight.Selected = false;
            const int waypoints = UsedSlots<MaxWaypoints>(flight.WaypointCount);
            for (int i = 0; i < MaxWaypoints; ++i) {
                TFlightWaypoint& wp = flight.Waypoints[i];
                if (i >= waypoints) {
                    wp = TFlightWaypoint{};
                    continue;
                }
                // Place counts only on airfield actions.
                if (!IsAirfieldAction(wp.Action)) wp.Place = 0;
                // The save works the times out afresh; only the take-off delay is the user's.
                if (i > 0 || wp.Action != PwTakeoff) wp.Eta = 0;
            }
            // A negative TargetGroup means none and stays -1; any other value is renumbered.
            flight.TargetGroup = flight.TargetGroup < 0 ? -1 : mapped(groups, flight.TargetGroup);
            const int aircraft = UsedSlots<MaxAircraft>(flight.AircraftCount);
            for (int a = 0; a < MaxAircraft; ++a) {
                TAircraftRec& rec = flight.Aircraft[a];
                if (a >= aircraft) {
                    rec = TAircraftRec{};
                    continue;
                }
                rec.AircraftId = mapped(mobiles, rec.AircraftId);
                rec.FileNumber = 0;
                target(rec.Target);
            }
        }
        c.Plane.push_back(mission);
    }
    for (int m = 0; m < d.GMission.Table.Count(); ++m) {
        TGMissionRec mission = *d.GMission.Table.Row(m);
        mission.Order = rank(mission.Order);
        const int count = UsedSlots<MaxGroups>(mission.GroupCount);
        for (int g = 0; g < MaxGroups; ++g) {
            TGroupRec& group = mission.Groups[g];
            if (g >= count) {
                group = TGroupRec{};
                continue;
            }
            group.GroupId = mapped(groups, group.GroupId);
            group.FileNumber = 0;
            unset(group.CampData);
            group.Selected = false;
            for (int i = UsedSlots<MaxGroupWaypoints>(group.WaypointCount); i < MaxGroupWaypoints;
                 ++i)
                group.Waypoints[i] = TGroupWaypoint{};
            const int units = UsedSlots<MaxUnits>(group.UnitCount);
            for (int u = 0; u < MaxUnits; ++u) {
                TUnitRec& unit = group.Units[u];
                if (u >= units) {
                    unit = TUnitRec{};
                    continue;
                }
                unit.UnitId = mapped(mobiles, unit.UnitId);
                unit.FileNumber = 0;
            }
            target(group.Target);
        }
        c.Ground.push_back(mission);
    }
    return c;
}

// Every field, as "path=value" lines keyed by path.
using TFields = std::map<std::string, std::string>;

// Fields are kept in a map sorted by path, so two documents compare path by path no matter the
// order the fields were put in.
void Put(TFields& fields, const std::string& path, int64_t value) {
    fields[path] = std::to_string(value);
}
// Quotes text so an empty name differs from a missing field in the output.
void Put(TFields& fields, const std::string& path, std::string_view text) {
    fields[path] = "\"" + std::string(text) + "\"";
}
template <size_t N> void PutText(TFields& fields, const std::string& path, const char (&text)[N]) {
    Put(fields, path, GetText(text));
}
template <typename T, size_t N>
void PutArray(TFields& fields, const std::string& path, const T (&values)[N]) {
    // Each element gets its own path, such as "World.PlayerAircraft[2]".
    for (size_t i = 0; i < N; ++i) Put(fields, path + "[" + std::to_string(i) + "]", values[i]);
}

void PutTarget(TFields& fields, const std::string& path, const TTargetRec& t) {
    Put(fields, path + ".Kind", t.Kind);
    Put(fields, path + ".Mobile", t.Mobile);
    PutArray(fields, path + ".Static", t.Static);
}

// Names every record field under a path. Plane missions are "P" plus their index, flights ".F",
// waypoints ".W" and aircraft ".A"; ground missions are "G", groups ".G" and units ".U". Only used
// flights, waypoints, aircraft, groups and units are listed.
TFields FieldsOf(const TCanon& c) {
    TFields f;
    const TWorldRec& w = c.World;
    Put(f, "Defined", c.Defined);
    PutText(f, "World.Title", w.Title);
    Put(f, "World.Kind", w.Kind);
    Put(f, "World.Reserved", w.Reserved);
    PutText(f, "World.Date", w.Date);
    Put(f, "World.Time", w.Time);
    PutText(f, "World.PdlFile", w.PdlFile);
    Put(f, "World.PlayerCount", w.PlayerCount);
    PutArray(f, "World.PlayerAircraft", w.PlayerAircraft);
    Put(f, "World.PlayerNation", w.PlayerNation);
    Put(f, "World.LandCondition", w.LandCondition);
    Put(f, "World.MissionScore", w.MissionScore);
    for (int n = 0; n < NationCount; ++n) {
        Put(f, "World.Nations[" + std::to_string(n) + "].Coalition", w.Nations[n].Coalition);
        Put(f, "World.Nations[" + std::to_string(n) + "].Side", w.Nations[n].Side);
    }
    for (int i = 0; i < FailureCount; ++i) {
        Put(f, "World.Failures[" + std::to_string(i) + "].Percent", w.Failures[i].Percent);
        Put(f, "World.Failures[" + std::to_string(i) + "].Delay", w.Failures[i].Delay);
    }
    Put(f, "PlaneMissions", static_cast<int64_t>(c.Plane.size()));
    for (size_t m = 0; m < c.Plane.size(); ++m) {
        const TPMissionRec& mission = c.Plane[m];
        const std::string mp = "P" + std::to_string(m);
        Put(f, mp + ".Order", mission.Order);
        PutText(f, mp + ".Name", mission.Name);
        Put(f, mp + ".Nation", mission.Nation);
        Put(f, mp + ".MissionKind", mission.MissionKind);
        PutArray(f, mp + ".CampData", mission.CampData);
        Put(f, mp + ".FlightCount", mission.FlightCount);
        for (int i = 0; i < UsedSlots<MaxFlights>(mission.FlightCount); ++i) {
            const TFlightRec& fl = mission.Flights[i];
            const std::string fp = mp + ".F" + std::to_string(i);
            Put(f, fp + ".FlightId", fl.FlightId);
            PutText(f, fp + ".Name", fl.Name);
            Put(f, fp + ".Callsign", fl.Callsign);
            Put(f, fp + ".Plane", fl.Plane);
            Put(f, fp + ".FlightRole", fl.FlightRole);
            PutArray(f, fp + ".HomeBase", fl.HomeBase);
            PutArray(f, fp + ".CampPos", fl.CampPos);
            Put(f, fp + ".WaypointCount", fl.WaypointCount);
            for (int k = 0; k < UsedSlots<MaxWaypoints>(fl.WaypointCount); ++k) {
                const TFlightWaypoint& wp = fl.Waypoints[k];
                const std::string wpp = fp + ".W" + std::to_string(k);
                Put(f, wpp + ".Action", wp.Action);
                Put(f, wpp + ".X", wp.X);
                Put(f, wpp + ".Y", wp.Y);
                Put(f, wpp + ".Altitude", wp.Altitude);
                Put(f, wpp + ".Place", wp.Place);
                Put(f, wpp + ".Speed", wp.Speed);
                Put(f, wpp + ".Eta", wp.Eta);
                Put(f, wpp + ".PassCondition", wp.PassCondition);
            }
            Put(f, fp + ".Loadout", fl.Loadout);
            PutArray(f, fp + ".Pylons", fl.Pylons);
            Put(f, fp + ".TargetGroup", fl.TargetGroup);
            Put(f, fp + ".Reserved", fl.Reserved);
            Put(f, fp + ".AircraftCount", fl.AircraftCount);
            for (int a = 0; a < UsedSlots<MaxAircraft>(fl.AircraftCount); ++a) {
                const TAircraftRec& rec = fl.Aircraft[a];
                const std::string ap = fp + ".A" + std::to_string(a);
                Put(f, ap + ".AircraftId", rec.AircraftId);
                PutTarget(f, ap + ".Target", rec.Target);
                Put(f, ap + ".Reserved", rec.Reserved);
                Put(f, ap + ".TargetDestroyedCondition", rec.TargetDestroyedCondition);
                Put(f, ap + ".KilledCondition", rec.KilledCondition);
            }
            Put(f, fp + ".Fuel", fl.Fuel);
            Put(f, fp + ".KilledCondition", fl.KilledCondition);
        }
    }
    Put(f, "GroundMissions", static_cast<int64_t>(c.Ground.size()));
    for (size_t m = 0; m < c.Ground.size(); ++m) {
        const TGMissionRec& mission = c.Ground[m];
        const std::string mp = "G" + std::to_string(m);
        Put(f, mp + ".Order", mission.Order);
        PutText(f, mp + ".Name", mission.Name);
        Put(f, mp + ".Nation", mission.Nation);
        Put(f, mp + ".GroundMission", mission.GroundMission);
        Put(f, mp + ".GroupClass", mission.GroupClass);
        Put(f, mp + ".GroupCount", mission.GroupCount);
        for (int i = 0; i < UsedSlots<MaxGroups>(mission.GroupCount); ++i) {
            const TGroupRec& g = mission.Groups[i];
            const std::string gp = mp + ".G" + std::to_string(i);
            Put(f, gp + ".GroupId", g.GroupId);
            PutText(f, gp + ".Name", g.Name);
            Put(f, gp + ".Formation", g.Formation);
            Put(f, gp + ".Role", g.Role);
            Put(f, gp + ".Commander", g.Commander);
            PutArray(f, gp + ".CampData", g.CampData);
            Put(f, gp + ".WaypointCount", g.WaypointCount);
            for (int k = 0; k < UsedSlots<MaxGroupWaypoints>(g.WaypointCount); ++k) {
                const TGroupWaypoint& wp = g.Waypoints[k];
                const std::string wpp = gp + ".W" + std::to_string(k);
                Put(f, wpp + ".X", wp.X);
                Put(f, wpp + ".Y", wp.Y);
                Put(f, wpp + ".Action", wp.Action);
                Put(f, wpp + ".Time", wp.Time);
            }
            Put(f, gp + ".UnitCount", g.UnitCount);
            for (int u = 0; u < UsedSlots<MaxUnits>(g.UnitCount); ++u) {
                const TUnitRec& unit = g.Units[u];
                const std::string up = gp + ".U" + std::to_string(u);
                Put(f, up + ".UnitId", unit.UnitId);
                Put(f, up + ".UnitType", unit.UnitType);
                Put(f, up + ".Status", unit.Status);
                Put(f, up + ".Munit", unit.Munit);
                Put(f, up + ".KilledCondition", unit.KilledCondition);
            }
            PutTarget(f, gp + ".Target", g.Target);
            Put(f, gp + ".KilledCondition", g.KilledCondition);
        }
    }
    Put(f, "Briefing.Lines", static_cast<int64_t>(c.Briefing.Lines.size()));
    for (size_t l = 0; l < c.Briefing.Lines.size(); ++l) {
        std::string styles;
        for (const TStyledChar& ch : c.Briefing.Lines[l])
            styles += static_cast<char>('0' + static_cast<int>(ch.Colour) + (ch.Underline ? 4 : 0));
        Put(f, "Briefing.L" + std::to_string(l), PlainText(c.Briefing.Lines[l]));
        Put(f, "Briefing.S" + std::to_string(l), styles);
    }
    return f;
}

// Keeps printable ASCII and writes every other byte as \x and two hex digits, so a newline appears
// as \x0A in failure messages.
std::string Printable(const std::string& text) {
    std::string out;
    for (unsigned char ch : text) {
        if (ch >= 32 && ch < 127) {
            out += static_cast<char>(ch);
        } else {
            static const char* const hex = "0123456789ABCDEF";
            out += "\\x";
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    return out;
}

// Presents the in-memory files under fixed names to the reader.
TMissionSource SourceOfSet(const TMissionFileSet& set) {
    TMissionSource source;
    source.WorldFile = "TRIP.PDL";
    source.World = TTextLines(set.Pdl);
    source.UnitFile = "TRIP.UDL";
    source.Units = TTextLines(set.Udl);
    source.MissionFile = "TRIP.MDL";
    source.Missions = TTextLines(set.Mdl);
    return source;
}

} // namespace

// Each call advances State and mixes it. Two generators with the same State give the same
// sequence, which is what keeps the edited session and its twin in step.
uint64_t TEditRandom::Next() {
    // splitmix64
    uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int TEditRandom::Below(int n) {
    // Returns 0 to n-1, and 0 when n is zero or negative.
    return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n));
}

int TEditRandom::Between(int low, int high) {
    // Inclusive at both ends: Between(1, 4) gives 1, 2, 3 or 4.
    return low + Below(high - low + 1);
}

bool TEditRandom::Chance(int percent) {
    // Chance(30) is true when Below(100) gives 0 to 29.
    return Below(100) < percent;
}

std::string TRandomEditor::Step(TSession& session) {
    return TCommands(Random, session).Run();
}

TSession ReloadedInMemory(TSession& session, std::string& failure) {
    const TWorldRec& world = *session.Doc.World.Current;
    // The fixed stamp keeps repeated saves of the same document identical.
    const TMissionFileSet set = BuildMissionFiles(session.Doc, "TRIP", "01/01/2027 00:00:00");
    TReadOptions options;
    options.Title = std::string(GetText(world.Title));
    options.Kind = world.Kind;
    options.PdlFile = std::string(GetText(world.PdlFile));
    TSession reloaded;
    reloaded.Zoom = session.Zoom;
    // Zoom and clipboard are not in the files, so they are carried across to keep the sessions
    // comparable.
    reloaded.Clip = session.Clip;
    const TReadResult read = ReadMissionSet(SourceOfSet(set), options, reloaded.Doc);
    if (!read.Ok) {
        failure = "the saved set does not load: " + read.Message;
        return reloaded;
    }
    // Reading a file set defines a world, so an edited session with no world defined yet would
    // otherwise differ in the Defined field.
    if (!session.Doc.World.Defined) reloaded.Doc.World.Defined = false;
    TLineWriter briefing;
    // The briefing goes through its save form and the line reader and back, as it would through a
    // file.
    for (const std::string& line : SaveBriefing(session.Briefing)) briefing.Line(line);
    const TTextLines lines(briefing.Text);
    std::vector<std::string> tagged;
    for (size_t i = 0; i < lines.Count(); ++i) tagged.emplace_back(lines.Line(i));
    reloaded.Briefing = LoadBriefing(tagged);
    return reloaded;
}

TSession ReloadedFromFolder(TSession& session, const std::filesystem::path& folder,
                            std::string& failure) {
    // Saves with the fixed stamp and reloads from the game folder under the name TRIP, with the
    // same list type and entry text.
    const std::string game = folder.string() + "/";
    TSaveRequest save;
    save.GameFolder = game;
    save.Name = "TRIP";
    save.ListType =
        session.Doc.World.Current->Kind == 1 ? TListType::Multiplayer : TListType::Training;
    save.MissionName = std::string(GetText(session.Doc.World.Current->Title));
    save.UpdateList = false;
    save.Briefing = &session.Briefing;
    save.Stamp = "01/01/2027 00:00:00";
    TSession reloaded;
    reloaded.Zoom = session.Zoom;
    const TSaveResult saved = SaveMissionFiles(session.Doc, save);
    if (!saved.Ok || !saved.Saved) {
        failure = "the save failed: " + saved.Message;
        return reloaded;
    }
    TLoadRequest load;
    load.GameFolder = game;
    load.Name = "TRIP";
    load.MissionType = save.ListType;
    load.EntryText = save.MissionName;
    TLoadResult loaded = LoadMissionFiles(reloaded.Doc, load);
    if (!loaded.Ok) {
        failure = "the saved set does not load: " + loaded.Message;
        return reloaded;
    }
    reloaded.Briefing = std::move(loaded.Briefing);
    // The load names the world after the files it came from.
    SetText(session.Doc.World.Current->PdlFile, GetText(reloaded.Doc.World.Current->PdlFile));
    return reloaded;
}

std::vector<std::string> Differences(const TSession& edited, const TSession& reloaded) {
    const TCanon a = Canon(edited), b = Canon(reloaded);
    const TFields fa = FieldsOf(a), fb = FieldsOf(b);
    std::vector<std::string> out;
    // Reports at most six differing paths. A path missing on one side shows as "(none)".
    for (const auto& [path, value] : fa) {
        const auto it = fb.find(path);
        const std::string other = it == fb.end() ? "(none)" : it->second;
        if (other != value && out.size() < 6)
            out.push_back(path + ": " + Printable(value) + " / " + Printable(other));
    }
    for (const auto& [path, value] : fb)
        if (!fa.count(path) && out.size() < 6)
            out.push_back(path + ": (none) / " + Printable(value));
    // The field list must hold every field: records that differ where it shows nothing mean a
    // field is missing from it.
    if (out.empty() && (!(a.World == b.World) || a.Plane != b.Plane || a.Ground != b.Ground))
        out.push_back("the records differ in a field that FieldsOf does not list");
    return out;
}

TRoundTripRun RunRandomEdits(uint64_t seed, int steps, const std::filesystem::path* folder) {
    TRoundTripRun run;
    // Both editors start from the same seed. The twin's session goes on from reloaded documents,
    // so its choices must match the edited session's at every step.
    TRandomEditor editor(seed);
    TRandomEditor twinEditor(seed);
    TSession edited, twin;
    std::vector<std::string> log;
    auto fail = [&](const std::string& what, const std::vector<std::string>& differences) {
        run.Failure =
            "seed " + std::to_string(seed) + ", step " + std::to_string(run.Steps) + ": " + what;
        for (const std::string& d : differences) run.Failure += "\n    " + d;
        run.Failure += "\n  the last steps:";
        for (size_t i = log.size() > 12 ? log.size() - 12 : 0; i < log.size(); ++i)
            run.Failure += "\n    " + log[i];
    };
    int nextTwin = 0;
    // Read once per process; when set, each step is printed to standard error with its seed.
    static const bool trace = std::getenv("VORKA_ROUNDTRIP_TRACE") != nullptr;
    for (run.Steps = 1; run.Steps <= steps; ++run.Steps) {
        const std::string what = editor.Step(edited);
        const std::string twinWhat = twinEditor.Step(twin);
        log.push_back(std::to_string(run.Steps) + " " + what);
        if (trace)
            std::fprintf(stderr, "%llu %s\n", static_cast<unsigned long long>(seed),
                         log.back().c_str());
        // A different command text means the reloaded document offered other choices, so the runs
        // parted.
        if (twinWhat != what) {
            fail("the reloaded session went another way: " + twinWhat, {});
            return run;
        }
        TSession copy = edited;
        std::string failure;
        // Works on a copy of the edited session, leaving the edited session itself untouched for
        // the next step.
        const TSession reloaded = ReloadedInMemory(copy, failure);
        if (!failure.empty()) {
            fail(failure, {});
            return run;
        }
        if (const auto d = Differences(copy, reloaded); !d.empty()) {
            fail("the reloaded document differs", d);
            return run;
        }
        if (const auto d = Differences(edited, twin); !d.empty()) {
            fail("the session that went on from the reloaded document differs", d);
            return run;
        }
        // Now and then the user saves and loads, and goes on from what was loaded.
        if (run.Steps >= nextTwin) {
            // failure is not checked here; a failed read would show up as differences at the next
            // step.
            twin = ReloadedInMemory(edited, failure);
            // The loaded mission has nothing selected and the clipboard's ids are the old ones:
            // both sessions go on from there.
            edited.Clip = twin.Clip = TClip{};
            // A box at -1 on both corners selects nothing, matching the unselected reload.
            SelectInBox(edited.Doc, -1, -1, -1, -1);
            // The draw is made before twinEditor copies editor, so both random states stay equal
            // from here on.
            nextTwin = run.Steps + editor.Random.Between(1, 30);
            twinEditor = editor;
            log.push_back("   (saved and loaded)");
        }
    }
    // The loop leaves Steps one past the count; it is set back to the steps taken.
    run.Steps = steps;
    if (folder) {
        std::string failure;
        const TSession reloaded = ReloadedFromFolder(edited, *folder, failure);
        if (!failure.empty()) {
            fail(failure, {});
            return run;
        }
        if (const auto d = Differences(edited, reloaded); !d.empty())
            fail("the document loaded from the game folder differs", d);
    }
    return run;
}
