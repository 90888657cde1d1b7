/*
 * Lets a reused property dialog keep track of the flight, group or mission it was opened for while
 * the document changes. DialogObjectOf records that object by keys that survive edits: the
 * document generation, the mission's Order and the flight or group id. FindDialogObject later
 * searches the plane or ground table for those keys and rewrites a pick to the object's current
 * row, slot and a waypoint index within range. TPropDialog stores the pick and places itself
 * either at a point or beside a map point. HandOn passes the pick and the placement on to the next
 * dialog.
 */
#include "dialogs/propdialog.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "widgets/boxplacement.h"

namespace {

// Counts are clamped to the array sizes, so the slot loops below never index past Flights or
// Groups, even with a bad count.
int SlotsOf(const TPMissionRec& m) {
    return std::clamp(m.FlightCount, 0, MaxFlights);
}
int SlotsOf(const TGMissionRec& m) {
    return std::clamp(m.GroupCount, 0, MaxGroups);
}
int32_t IdAt(const TPMissionRec& m, int slot) {
    return m.Flights[slot].FlightId;
}
int32_t IdAt(const TGMissionRec& m, int slot) {
    return m.Groups[slot].GroupId;
}
int WaypointsAt(const TPMissionRec& m, int slot) {
    return m.Flights[slot].WaypointCount;
}
int WaypointsAt(const TGMissionRec& m, int slot) {
    return m.Groups[slot].WaypointCount;
}

template <typename Row>
TDialogObject ObjectIn(const Row* mission, const TPickRec& pick, bool wholeMission) {
    TDialogObject object;
    const bool inSlot = mission && pick.Slot >= 0 && pick.Slot < SlotsOf(*mission);
    // A whole-mission dialog needs only the mission row. A flight or group dialog also needs a
    // slot in use; otherwise the object is not in the document.
    if (!mission || (!wholeMission && !inSlot)) return object;
    object.InDocument = true;
    object.Order = mission->Order;
    object.WholeMission = wholeMission;
    // A whole-mission object whose slot is out of range gets id 0.
    object.Id = inSlot ? IdAt(*mission, pick.Slot) : 0;
    return object;
}

// The object's mission row and slot in one kind of mission table; false when it is gone.
template <typename Row>
bool FindIn(const TRamDB<Row>& table, const TDialogObject& object, TPickRec& pick) {
    for (int m = 0; m < table.Count(); ++m) {
        const Row& mission = *table.Row(m);
        // Missions are matched by Order rather than by row, because rows can shift after deletes
        // and undos.
        if (mission.Order != object.Order) continue;
        const int used = SlotsOf(mission);
        int at = -1;
        if (object.WholeMission)
            // The mission dialog stays on its slot where the mission still has it.
            at = std::clamp(pick.Slot, 0, std::max(used - 1, 0));
        else
            for (int s = 0; s < used && at < 0; ++s)
                if (IdAt(mission, s) == object.Id) at = s;
        if (at < 0) return false;
        pick.Mission = m;
        pick.Slot = at;
        // at equals used only for a whole mission with no slots. That case counts as one waypoint,
        // so Index clamps to 0.
        const int waypoints = at < used ? WaypointsAt(mission, at) : 1;
        // Keeps the waypoint on its route. For example, 4 waypoints and index 6 gives 3.
        pick.Index = std::clamp(pick.Index, 0, std::max(1, waypoints) - 1);
        return true;
    }
    return false;
}

} // namespace

TDialogObject DialogObjectOf(const Document& document, const TPickRec& pick, bool wholeMission) {
    TDialogObject object;
    // Picks that are neither flight nor ground leave InDocument false but are still marked Known.
    if (IsFlightPick(pick.Kind))
        object = ObjectIn(document.PMission.Table.Row(pick.Mission), pick, wholeMission);
    else if (IsGroundPick(pick.Kind))
        object = ObjectIn(document.GMission.Table.Row(pick.Mission), pick, wholeMission);
    object.Known = true;
    object.Ground = IsGroundPick(pick.Kind);
    // A different generation marks the object as gone, as after loading or starting another world.
    object.Generation = document.World.Generation;
    return object;
}

bool FindDialogObject(const Document& document, const TDialogObject& object, TPickRec& pick) {
    if (object.Generation != document.World.Generation) return false;
    // Places are not document objects: they are always found and the pick is left as it is.
    if (!object.InDocument) return true;
    return object.Ground ? FindIn(document.GMission.Table, object, pick)
                         : FindIn(document.PMission.Table, object, pick);
}

void TPropDialog::EditsObjectsOf(const Document& document, bool wholeMission) {
    ObjectsOf = &document;
    WholeMission = wholeMission;
}

TFollow TPropDialog::FollowObject() {
    if (!ObjectsOf || !Object.Known) return TFollow::Same;
    // The search works on a copy, so Pick changes only through Follow, which subclasses can
    // extend.
    TPickRec now = Pick;
    if (!FindDialogObject(*ObjectsOf, Object, now)) return TFollow::Gone;
    if (now.Mission == Pick.Mission && now.Slot == Pick.Slot && now.Index == Pick.Index)
        return TFollow::Same;
    Follow(now);
    return TFollow::Moved;
}

void TPropDialog::ShowAt(int x, int y, const TPickRec& pick) {
    Pick = pick;
    // The object is taken afresh at every opening.
    if (ObjectsOf) Object = DialogObjectOf(*ObjectsOf, Pick, WholeMission);
    // The row is selected before Refresh, which reads the current mission.
    SelectMissionRow();
    OpenedAt = QPoint(x, y);
    // Cleared so that a later HandOn reuses the plain position; ShowBeside sets it again after
    // this call.
    BesideAt.reset();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A fallback size is used when no primary screen exists.
    const QSize screenSize = screen ? screen->size() : QSize(1280, 1024);
    setModal(false);
    show();
    // Placed once shown, when the size of the window frame is known.
    move(PlaceOnScreen(OpenedAt, frameGeometry().size(), screenSize));
    raise();
    Refresh();
}

void TPropDialog::Follow(const TPickRec& moved) {
    Pick.Mission = moved.Mission;
    Pick.Slot = moved.Slot;
    Pick.Index = moved.Index;
}

void TPropDialog::ShowBeside(QPoint at, const TPickRec& pick, int keepClearTop) {
    // ShowAt shows, places and refreshes the dialog first; the move below then replaces its
    // placement once the frame size is known.
    ShowAt(at.x(), at.y(), pick);
    BesideAt = at;
    KeepClearTop = keepClearTop;
    // Uses the screen under the point, else the primary one. With neither, the placement from
    // ShowAt stands.
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    move(BesidePoint(at, frameGeometry().size(), screen->availableGeometry(), keepClearTop)
             .topLeft());
}

void TPropDialog::HandOn(TPropDialog* next) {
    // Handing on to itself would close and then reopen the same dialog, so it is skipped.
    if (!next || next == this) return;
    const QPoint here = pos();
    const TPickRec pick = Pick;
    const std::optional<QPoint> beside = BesideAt;
    close();
    // A wider dialog at this one's place could cover the point both are about.
    if (beside)
        next->ShowBeside(*beside, pick, KeepClearTop);
    else
        next->ShowAt(here.x(), here.y(), pick);
    // The keyboard was in the dialog that closed: it goes on to the next, so that Esc and the
    // fields answer at once.
    next->activateWindow();
}
