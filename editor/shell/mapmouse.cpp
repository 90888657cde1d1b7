/*
 * Turns presses, moves, releases and keys on the main window into map actions through the state in
 * State. Press records where it happened and what selected object lies under it. Move either turns
 * an Idle press into a box zoom, box selection, pan or object drag once it qualifies, or carries
 * on the running one; it also drags or sizes the window from its frame. Release finishes the
 * action in ReleaseInMap and goes back to Idle unless credits are shown. The search window in
 * Main.Windows.Search gets the mouse position on every update and does all the picking, so most
 * actions do nothing without it.
 */
#include "shell/mapmouse.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

#include "dialogs/propdialog.h"
#include "document/airfieldwaypoints.h"
#include "document/route.h"
#include "map/picking.h"
#include "map/search.h"
#include "map/stackedflights.h"
#include "shell/mainwindow.h"
#include "shell/panelbutton.h"

namespace {
constexpr int DragThreshold = 5;  // pixels before a press becomes a drag
constexpr int FrameCorner = 20;   // the sizing corner at the bottom right
constexpr int WindowButtons = 82; // the right end of the top bar that holds the window buttons
// Compared with the current world's Kind in Campaign().
constexpr int CampaignKind = 2;
// The ceiling DraggedAltitude clamps to before rounding.
constexpr int32_t MaxAltitude = 50000;
// Multiplies the mouse movement, in map units, while panning; Shift uses FastPanFactor, five times
// as far.
constexpr double PanFactor = 1.5;
constexpr double FastPanFactor = 7.5;

// Either axis is enough: (0,0) to (4,4) is not far, while (0,0) to (0,5) is.
bool Far(QPoint a, QPoint b) {
    return std::abs(a.x() - b.x()) >= DragThreshold || std::abs(a.y() - b.y()) >= DragThreshold;
}

// Indexed by the TMouseState value, so the order must match the enum from Idle through Measuring.
const char* const StateNames[] = {"Idle",     "Resizing", "Boxzooming",  "Boxselecting",
                                  "Panning",  "Moving",   "Application", "Escape",
                                  "Briefing", "Credits",  "Unknown",     "Measuring"};
} // namespace

// Values outside the enum's range give "Unknown" instead of reading past the table.
const char* MouseStateName(TMouseState state) {
    const int i = static_cast<int>(state);
    return i >= 0 && i <= static_cast<int>(TMouseState::Measuring) ? StateNames[i] : "Unknown";
}

// Each screen pixel the mouse is above the waypoint is worth 6400 / zoom; below it gives 0. The
// result is capped at 50000, truncated and rounded down to hundreds: at zoom 3, one pixel gives
// 2133.3, so 2133, so 2100. At zoom 2, ten pixels give 32000.
int32_t DraggedAltitude(double zoom, double waypointScreenY, double mouseY) {
    if (zoom <= 0) return 0;
    const double feet = std::min(6400.0 / zoom * std::max(0.0, waypointScreenY - mouseY),
                                 static_cast<double>(MaxAltitude));
    const int32_t whole = static_cast<int32_t>(std::trunc(feet));
    return whole / 100 * 100;
}

TMapMouse::TMapMouse(TMain& main, Document& document) : Main(main), Doc(document) {}

// Window coordinates, recomputed from the current size on every call so a resize is followed at
// once.
QRect TMapMouse::Viewport() const {
    return TMain::ViewportFor(Main.size());
}

// While a button pressed on the map is held, the mouse cannot leave it: a drag never puts a
// waypoint off the map.
QPoint TMapMouse::Confine(QPoint at) const {
    // Confined is set by a press inside the viewport and cleared by the release.
    if (!Confined) return at;
    const QRect viewport = Viewport();
    // QRect right() and bottom() are the last pixel inside, so the clamped point still passes
    // viewport.contains().
    return QPoint(std::clamp(at.x(), viewport.left(), viewport.right()),
                  std::clamp(at.y(), viewport.top(), viewport.bottom()));
}

// Map units are measured from the viewport's top left. The search window gets the same position,
// zoom, layers and Ctrl, so its next pick looks where the mouse is.
void TMapMouse::UpdateMousePosition(QPoint at, QPoint global) {
    const QRect viewport = Viewport();
    const TMapViewModel& model = Main.Map->Model;
    MouseX = model.ScreenToMapX(at.x() - viewport.left());
    MouseY = model.ScreenToMapY(at.y() - viewport.top());
    InMap = viewport.contains(at);
    // Ctrl held at the last event decides whether a drag moves the whole route.
    WholeRoute = Ctrl;
    if (TSearch* search = Main.Windows.Search) {
        search->MouseX = MouseX;
        search->MouseY = MouseY;
        search->MouseScreen = global;
        search->Zoom = model.Zoom;
        search->Layers = Main.PickLayers();
        search->Ctrl = Ctrl;
    }
}

void TMapMouse::Press(QPoint at, QPoint global, Qt::MouseButton button,
                      Qt::KeyboardModifiers keys) {
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    Ctrl = keys & Qt::ControlModifier;
    Shift = keys & Qt::ShiftModifier;
    Alt = keys & Qt::AltModifier;
    // A release that never came (the window lost the mouse mid-drag) must not leave a drag
    // running that the next press would continue.
    const bool dragging =
        State != TMouseState::Idle && State != TMouseState::Escape && State != TMouseState::Credits;
    // With both buttons up but a drag state still set, no release came for the earlier press.
    if (!LeftDown && !RightDown && dragging) {
        ClearRubberBand();
        State = TMouseState::Idle;
    }
    const QRect viewport = Viewport();
    // The window keeps the mouse while a button is held (the toolkit's implicit grab).
    if (viewport.contains(at)) Confined = true;
    DownPoint = at;
    LastPoint = at;
    LastGlobal = global;
    UpdateMousePosition(at, global);
    // The press point in map units, which box zoom, box selection and the ruler start from.
    DownX = MouseX;
    DownY = MouseY;
    (button == Qt::LeftButton ? LeftDown : RightDown) = true;
    PressPick = TPickRec{};
    if (viewport.contains(at)) ClearRuler();
    // A measurement starts only from Idle with M held, and returns before picking so that nothing
    // under the press is grabbed.
    if (viewport.contains(at) && State == TMouseState::Idle && Main.MeasureMode &&
        button == Qt::LeftButton) {
        State = TMouseState::Measuring;
        Measure();
        return;
    }
    // PressPick is kept so that MoveIdle can still grab the object if the first move already left
    // it.
    if (viewport.contains(at) && State == TMouseState::Idle && !ZoomMode() &&
        button == Qt::LeftButton)
        PressPick = DraggableUnderMouse();
    // Only an idle press on the frame goes on: the sizing corner sizes the window, the top bar
    // left of the window buttons moves it.
    if (viewport.contains(at) || State != TMouseState::Idle) return;
    const bool corner =
        at.x() >= Main.width() - FrameCorner && at.y() >= Main.height() - FrameCorner;
    // A maximized window is not sized from the corner.
    if (corner && !Main.isMaximized())
        State = TMouseState::Resizing;
    else if (at.y() < TMain::TopBarHeight && at.x() < Main.width() - WindowButtons)
        State = TMouseState::Application;
    UpdateCursor();
}

void TMapMouse::Move(QPoint rawAt, QPoint global, Qt::KeyboardModifiers keys) {
    Ctrl = keys & Qt::ControlModifier;
    Shift = keys & Qt::ShiftModifier;
    Alt = keys & Qt::AltModifier;
    const QPoint at = Confine(rawAt);
    UpdateMousePosition(at, global);
    const QRect viewport = Viewport();
    // The press point matters only while a button is held: without one, the status follows
    // the mouse even when the last press was on the frame.
    const bool buttonHeld = LeftDown || RightDown;
    // With a button held, a press outside the map (moving or sizing the window) makes map moves do
    // nothing.
    if (viewport.contains(at) && (!buttonHeld || viewport.contains(DownPoint))) {
        switch (State) {
        case TMouseState::Idle:
            MoveIdle(at);
            break;
        case TMouseState::Boxzooming:
        case TMouseState::Boxselecting:
            ShowRubberBand(at);
            break;
        case TMouseState::Panning: {
            TMapViewModel& model = Main.Map->Model;
            const double f = Shift ? FastPanFactor : PanFactor;
            // From the target, so that moves faster than the timer add up; never past the far
            // edges, so that panning back answers at once.
            const double halfW = model.ViewportWidth() / (2 * model.TargetZoom);
            const double halfH = model.ViewportHeight() / (2 * model.TargetZoom);
            // LastPoint minus the new point: moving the mouse right moves the centre left, so the
            // map follows the hand. Dividing by Zoom turns pixels into map units.
            const double x = model.TargetX + (LastPoint.x() - at.x()) / model.Zoom * f;
            const double y = model.TargetY + (LastPoint.y() - at.y()) / model.Zoom * f;
            model.SetView(true, std::min(x, std::max(halfW, TMapViewModel::MapSize - halfW)),
                          std::min(y, std::max(halfH, TMapViewModel::MapSize - halfH)),
                          model.TargetZoom);
            break;
        }
        case TMouseState::Moving:
            Drag(at);
            break;
        case TMouseState::Measuring:
            Measure();
            break;
        default:
            break;
        }
        // Map units over UnitsPerPixel. Y is counted up from the bottom edge, as MapUnits -
        // MouseY.
        Main.XPos->setText(QString::asprintf("%7.2f", MouseX / UnitsPerPixel));
        Main.YPos->setText(QString::asprintf("%7.2f", (MapUnits - MouseY) / UnitsPerPixel));
    }
    ShowPosition();
    const QPoint delta = global - LastGlobal;
    if (State == TMouseState::Resizing) {
        // The window is sized only after more than one pixel of movement, and LastGlobal waits
        // until then, so small steps add up. It never goes below its minimum size.
        if (std::abs(delta.x()) > 1 || std::abs(delta.y()) > 1) {
            Main.resize(std::max(Main.minimumWidth(), Main.width() + delta.x()),
                        std::max(Main.minimumHeight(), Main.height() + delta.y()));
            LastGlobal = global;
        }
    } else if (State == TMouseState::Application) {
        // The window follows the mouse's movement in screen coordinates.
        Main.move(Main.pos() + delta);
        LastGlobal = global;
    } else {
        LastGlobal = global;
    }
    // The confined point, which the next move and Resample start from.
    LastPoint = at;
    UpdateCursor();
}

// The text stays in the status bar until the mouse leaves NotePoint; Hover checks this.
void TMapMouse::Note(const QString& text) {
    NoteText = text;
    NotePoint = LastPoint;
    Main.Status->setText(text);
}

void TMapMouse::Hover() {
    // A report stays until the mouse moves on; what lies under the mouse is picked all the
    // same, so that a press where a drag ended grabs what is there now.
    const bool noted = !NoteText.isEmpty() && LastPoint == NotePoint;
    if (!noted) NoteText.clear();
    TSearch* search = Main.Windows.Search;
    if (!search) return;
    // Sets OverAltitudeHandle only for the altitude handle of a selected flight, which is the one
    // case where UpdateCursor shows the vertical cursor.
    const bool found = search->Pick(0, 0, MaskHover, 0, TSearch::Hover);
    OverAltitudeHandle =
        found && search->Current.Kind == PickFlightAltitude && search->Current.Selected;
    // A measurement keeps the status bar until it goes.
    if (noted || Main.Map->Ruler().Shown) return;
    Main.Status->setText(QString::fromLatin1(HoverStatus(Doc, found, search->Current)));
}

// Only selected objects whose Kind lies from PickFlightWaypoint to PickGroundSymbol count, so this
// depends on the order of the pick kinds. It also refreshes the hover status as a side effect.
TPickRec TMapMouse::DraggableUnderMouse() {
    Hover();
    const TSearch* search = Main.Windows.Search;
    const bool draggable = search && search->Found && search->Current.Selected &&
                           search->Current.Kind >= PickFlightWaypoint &&
                           search->Current.Kind <= PickGroundSymbol;
    return draggable ? search->Current : TPickRec{};
}

// In zoom mode, left becomes a box zoom and right a pan, both only past the threshold. Otherwise a
// left press on a draggable object starts moving with the first move, with no threshold.
void TMapMouse::MoveIdle(QPoint at) {
    if (ZoomMode()) {
        if (!Far(at, DownPoint)) return;
        if (LeftDown)
            State = TMouseState::Boxzooming;
        else if (RightDown)
            State = TMouseState::Panning;
        return;
    }
    const TPickRec under = DraggableUnderMouse();
    if (LeftDown) {
        // What the press was on counts too: a quick first move may already have left it.
        const TPickRec& grabbed = PressPick.Kind != PickNone ? PressPick : under;
        if (grabbed.Kind != PickNone) {
            DragRec = grabbed;
            StartMoving();
            Drag(at);
        } else if (Far(at, DownPoint)) {
            State = TMouseState::Boxselecting;
            ShowRubberBand(at);
        }
    } else if (RightDown && Far(at, DownPoint)) {
        State = TMouseState::Panning;
    }
}

// RouteMoved tells the release whether SettleAirfields has to run.
void TMapMouse::StartMoving() {
    State = TMouseState::Moving;
    RouteMoved = false;
    // A leg midpoint becomes a new waypoint before the leg's later waypoint, which is dragged.
    // On a full route nothing is inserted, and then nothing is dragged either: the leg's end
    // must not move in its place.
    if (DragRec.Kind == PickFlightLeg) {
        // f and g are references, so WaypointCount read after the insert shows whether a waypoint
        // was added.
        const TFlightRec& f = Doc.PMission.Table.Row(DragRec.Mission)->Flights[DragRec.Slot];
        const int before = f.WaypointCount;
        Doc.PMission.InsertFlightWaypoint(DragRec.Mission, DragRec.Slot, MouseX, MouseY,
                                          DragRec.Index);
        if (f.WaypointCount == before) DragRec.Kind = PickNone;
    } else if (DragRec.Kind == PickGroundLeg) {
        const TGroupRec& g = Doc.GMission.Table.Row(DragRec.Mission)->Groups[DragRec.Slot];
        const int before = g.WaypointCount;
        Doc.GMission.InsertGroupWaypoint(DragRec.Mission, DragRec.Slot, MouseX, MouseY,
                                         DragRec.Index);
        if (g.WaypointCount == before) DragRec.Kind = PickNone;
    }
}

bool TMapMouse::Campaign() const {
    return Doc.World.Current && Doc.World.Current->Kind == CampaignKind;
}

// In a campaign only single waypoints after the first move: waypoint 0 and whole routes stay.
bool TMapMouse::MoveAllowed() const {
    // Whole-route drags are already switched off in a campaign, so Index > 0 here means a single
    // later waypoint.
    return !Campaign() || DragRec.Index > 0;
}

// Redraws and refreshes the waypoint dialog after every step, including kinds that do nothing.
void TMapMouse::Drag(QPoint at) {
    switch (DragRec.Kind) {
    case PickFlightWaypoint:
    case PickFlightSymbol:
    case PickFlightLeg:
        DragFlight();
        break;
    case PickFlightAltitude:
        DragAltitude(at);
        break;
    case PickGroundWaypoint:
    case PickGroundLeg:
    case PickGroundSymbol:
        DragGroup();
        break;
    default:
        break;
    }
    Main.Map->Invalidate();
    Main.Map->update();
    // The waypoint dialog's leg figures follow the drag.
    TPropDialog* waypoints = Main.Windows.Prop(TPropId::WpProp);
    if (waypoints && waypoints->isVisible()) waypoints->Refresh();
}

void TMapMouse::DragFlight() {
    const TPMissionRec* m = Doc.PMission.Table.Row(DragRec.Mission);
    if (!m || DragRec.Slot < 0 || DragRec.Slot >= MaxFlights) return;
    const TFlightRec& f = m->Flights[DragRec.Slot];
    // A Ctrl drag moves the whole route, except in a campaign.
    const bool whole = WholeRoute && !Campaign();
    const TMapPointF to = RouteDragPoint(f.Waypoints, UsedSlots<MaxWaypoints>(f.WaypointCount),
                                         DragRec.Index, whole, MouseX, MouseY);
    if (MoveAllowed()) {
        Doc.PMission.MoveFlightWaypoint(DragRec.Mission, DragRec.Slot, whole, to.X, to.Y,
                                        DragRec.Index);
        // Stays true once any step moved the whole route, even if Ctrl is let go later.
        RouteMoved = RouteMoved || whole;
    }
    // The drop markers follow the mouse even when the move itself is not allowed.
    MarkDropTargets(DragRec.Mission, DragRec.Slot, DragRec.Index);
}

// Clears both markers, then shows at most one at the mouse. A target marker needs a waypoint after
// the first and a target of the flight's mask under the mouse. An airfield marker needs no target
// marker, the first or last waypoint, and an airfield of the mission's nation.
void TMapMouse::MarkDropTargets(int mission, int flight, int waypoint) {
    TMapPaintState& paint = Main.Map->State;
    paint.TargetMarker = TMapMarker{};
    paint.AirfieldMarker = TMapMarker{};
    TSearch* search = Main.Windows.Search;
    const TPMissionRec* m = Doc.PMission.Table.Row(mission);
    if (!search || !m || flight < 0 || flight >= MaxFlights) return;
    const TMapMarker here{static_cast<int32_t>(MouseX), static_cast<int32_t>(MouseY)};
    if (waypoint > 0) {
        const int mask = search->TargetMask(mission, flight);
        if (mask && search->Pick(0, 0, mask, m->Nation, TSearch::First)) paint.TargetMarker = here;
    }
    const int last = m->Flights[flight].WaypointCount - 1;
    // The checks treat a marker with X < 0 as no marker.
    if (paint.TargetMarker.X < 0 && (waypoint == 0 || waypoint == last) &&
        search->Pick(0, 0, MaskOwnAirfields, m->Nation, TSearch::First))
        paint.AirfieldMarker = here;
}

// A whole route moved takes its take-offs and landings off their airfields: each takes an
// airfield that a drop there would, or becomes a plain waypoint.
void TMapMouse::SettleAirfields() {
    TPMissionRec* m = Doc.PMission.Table.Row(DragRec.Mission);
    // Checked against the mission's used flights, not just the array size, because the whole
    // flight record is passed on.
    if (!m || DragRec.Slot < 0 || DragRec.Slot >= UsedSlots<MaxFlights>(m->FlightCount)) return;
    const std::vector<TAirfieldSettle> settled = SettleAirfieldWaypoints(
        *Doc.World.Current, m->Nation, m->Flights[DragRec.Slot], PickRadius(Main.Map->Model.Zoom));
    // Note keeps this report in the status bar until the mouse moves on.
    if (!settled.empty())
        Note(QLatin1Char(' ') + QString::fromLatin1(AirfieldSettleText(settled).c_str()));
}

void TMapMouse::DragAltitude(QPoint at) {
    const TPMissionRec* m = Doc.PMission.Table.Row(DragRec.Mission);
    if (!m || DragRec.Slot < 0 || DragRec.Slot >= MaxFlights) return;
    const TFlightRec& flight = m->Flights[DragRec.Slot];
    // Bounded by both the flight's count and the array, so that a bad count cannot index past
    // Waypoints.
    if (DragRec.Index < 0 || DragRec.Index >= std::min(flight.WaypointCount, MaxWaypoints)) return;
    const TFlightWaypoint& w = flight.Waypoints[DragRec.Index];
    const TMapViewModel& model = Main.Map->Model;
    const QRect viewport = Viewport();
    // The waypoint's screen position, in window coordinates, from which the altitude and the
    // hint's place are measured.
    const double wx = viewport.left() + model.MapToScreenX(w.X);
    const double wy = viewport.top() + model.MapToScreenY(w.Y);
    Doc.PMission.NewAltitude = DraggedAltitude(model.Zoom, wy, at.y());
    Main.MyHint->setText(QStringLiteral("%1 ").arg(Doc.PMission.NewAltitude));
    Main.MyHint->adjustSize();
    // The hint sits 8 pixels right of the waypoint, centred on it vertically.
    Main.MyHint->move(static_cast<int>(wx) + 8, static_cast<int>(wy) - Main.MyHint->height() / 2);
    Main.MyHint->show();
    Main.MyHint->raise();
    // Writes NewAltitude to one waypoint or, with Ctrl, to the whole route; a campaign does not
    // prevent the whole-route case here.
    Doc.PMission.SetFlightAltitude(DragRec.Mission, DragRec.Slot, WholeRoute, DragRec.Index);
}

// Works like DragFlight but with no drop markers and no RouteMoved, so a group's route never
// settles airfields.
void TMapMouse::DragGroup() {
    const TGMissionRec* m = Doc.GMission.Table.Row(DragRec.Mission);
    if (!m || DragRec.Slot < 0 || DragRec.Slot >= MaxGroups) return;
    const TGroupRec& g = m->Groups[DragRec.Slot];
    const bool whole = WholeRoute && !Campaign();
    const TMapPointF to = RouteDragPoint(g.Waypoints, UsedSlots<MaxGroupWaypoints>(g.WaypointCount),
                                         DragRec.Index, whole, MouseX, MouseY);
    if (MoveAllowed())
        Doc.GMission.MoveGroupWaypoint(DragRec.Mission, DragRec.Slot, whole, to.X, to.Y,
                                       DragRec.Index);
}

void TMapMouse::Release(QPoint rawAt, QPoint global, Qt::MouseButton button,
                        Qt::KeyboardModifiers keys) {
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    // True until this method returns, so that Resample does nothing while the release's dialogs or
    // menus are open.
    const QScopedValueRollback<bool> releasing(Releasing, true);
    Ctrl = keys & Qt::ControlModifier;
    Shift = keys & Qt::ShiftModifier;
    Alt = keys & Qt::AltModifier;
    const QPoint at = Confine(rawAt);
    // Cleared after confining, so this last point still stays on the map and a confined drag
    // always ends inside the viewport.
    Confined = false;
    UpdateMousePosition(at, global);
    if (Viewport().contains(at)) ReleaseInMap(at, global, button);
    LeftDown = RightDown = false;
    // Every release ends the action, including one let go outside the map, whose box or pan is
    // dropped.
    if (State != TMouseState::Credits) State = TMouseState::Idle;
    UpdateCursor();
}

void TMapMouse::ReleaseInMap(QPoint at, QPoint global, Qt::MouseButton button) {
    TMapViewModel& model = Main.Map->Model;
    switch (State) {
    case TMouseState::Boxzooming: {
        ClearRubberBand();
        // The zoom makes the box fill the viewport along its tighter side. At zoom 1, with an 800
        // by 600 viewport and a 200 by 100 box, the zoom is min(4, 6) = 4. A box with zero width
        // or height changes nothing.
        const int w = std::abs(at.x() - DownPoint.x()), h = std::abs(at.y() - DownPoint.y());
        if (w > 0 && h > 0) {
            const double zoom =
                std::min(double(model.ViewportWidth()) / w, double(model.ViewportHeight()) / h) *
                model.Zoom;
            // The centre is the middle of the box in map units, divided by UnitsPerPixel as
            // SetView takes it.
            model.SetView(false, (DownX + MouseX) / 2 / UnitsPerPixel,
                          (DownY + MouseY) / 2 / UnitsPerPixel, zoom);
        }
        break;
    }
    case TMouseState::Measuring:
        // One last reading at the release point; the ruler stays on show until the next press.
        Measure();
        break;
    case TMouseState::Boxselecting:
        ClearRubberBand();
        SelectInBox(Doc, DownX, DownY, MouseX, MouseY);
        Main.Map->Invalidate();
        break;
    case TMouseState::Moving: {
        Drag(at);
        const bool waypointDrag =
            DragRec.Kind == PickFlightWaypoint || DragRec.Kind == PickFlightSymbol;
        // Only waypoint and symbol drags that actually moved let the search window assign what the
        // markers show under the drop.
        if (waypointDrag && MoveAllowed()) {
            TMapPaintState& paint = Main.Map->State;
            if (TSearch* search = Main.Windows.Search)
                search->AssignAfterDrag(DragRec.Mission, DragRec.Slot, DragRec.Index,
                                        paint.TargetMarker.X >= 0, paint.AirfieldMarker.X >= 0);
        }
        if (IsFlightPick(DragRec.Kind) && RouteMoved) SettleAirfields();
        Main.Map->State.TargetMarker = TMapMarker{};
        Main.Map->State.AirfieldMarker = TMapMarker{};
        Main.Map->Invalidate();
        break;
    }
    // A click in zoom mode doubles the zoom for left and halves it for right, centred on the
    // mouse.
    case TMouseState::Idle:
        if (ZoomMode()) {
            const double factor = button == Qt::LeftButton ? 2.0 : 0.5;
            model.SetView(false, MouseX / UnitsPerPixel, MouseY / UnitsPerPixel,
                          model.TargetZoom * factor);
        } else {
            Click(at, global, button);
        }
        break;
    default:
        break;
    }
    Main.MyHint->hide();
}

void TMapMouse::Click(QPoint, QPoint global, Qt::MouseButton button) {
    TSearch* search = Main.Windows.Search;
    if (!search) return;
    // If nothing is picked, a right click opens the map's pop-up menu, but only when the search
    // window found nothing at all.
    if (!search->Pick(global.x(), global.y(), MaskClick, 0, TSearch::Ask)) {
        if (button == Qt::RightButton && !search->Found)
            Main.OpenGeneralPopup(global, MouseX, MouseY);
        return;
    }
    const TPickRec hit = search->Current;
    // A click on an unselected object selects it, and Ctrl always passes the click to the
    // selection.
    if (!hit.Selected || Ctrl) {
        search->SelectHit();
        Main.Map->Invalidate();
    }
    // A right click opens the matching properties dialog; a left click on a leg inserts a waypoint
    // at the mouse.
    if (button == Qt::RightButton) {
        OpenProperties(global);
    } else if (hit.Kind == PickFlightLeg) {
        Doc.PMission.InsertFlightWaypoint(hit.Mission, hit.Slot, MouseX, MouseY, hit.Index);
        Main.Map->Invalidate();
    } else if (hit.Kind == PickGroundLeg) {
        Doc.GMission.InsertGroupWaypoint(hit.Mission, hit.Slot, MouseX, MouseY, hit.Index);
        Main.Map->Invalidate();
    }
}

void TMapMouse::OpenProperties(QPoint global) {
    const TPickRec& hit = Main.Windows.Search->Current;
    TPropDialog* dialog = nullptr;
    switch (hit.Kind) {
    case PickFlightWaypoint:
    case PickFlightAltitude:
        dialog = Main.Windows.Prop(TPropId::WpProp);
        break;
    case PickFlightSymbol:
        dialog = Main.Windows.Prop(TPropId::PlaneProp);
        break;
    case PickGroundWaypoint:
    case PickGroundSymbol:
        dialog = Main.Windows.Prop(TPropId::MobileProp);
        break;
    default:
        break;
    }
    // The top of the bottom bar in screen coordinates, passed on so that the dialog's placement
    // can take the status bar into account.
    const int statusTop = Main.mapToGlobal(QPoint(0, Main.height() - TMain::BottomBarHeight)).y();
    if (dialog) dialog->ShowBeside(global, hit, statusTop);
}

bool TMapMouse::Resample(Qt::KeyboardModifiers keys, bool force) {
    // The choice window, a question or the release that opened them works on the pick list
    // and the drag as they stood: a pick now would refill the list under the open window, and
    // a drag step would move what is being asked about.
    if (Releasing || QApplication::activeModalWidget()) return false;
    const bool alt = keys & Qt::AltModifier, ctrl = keys & Qt::ControlModifier,
               shift = keys & Qt::ShiftModifier;
    // Without force, nothing happens unless Alt, Ctrl or Shift changed since the last event.
    if (!force && alt == Alt && ctrl == Ctrl && shift == Shift) return false;
    Alt = alt;
    Ctrl = ctrl;
    Shift = shift;
    // Replays the last move with the new keys, so that a whole-route drag or a fast pan picks up
    // the change without any mouse movement.
    Move(LastPoint, LastGlobal, keys);
    return true;
}

void TMapMouse::ShowRubberBand(QPoint at) {
    const QRect viewport = Viewport();
    // Normalized so that boxes dragged up or left work, and moved into viewport coordinates for
    // the map view.
    Main.Map->SetRubberBand(QRect(DownPoint, at).normalized().translated(-viewport.topLeft()));
}

void TMapMouse::ClearRubberBand() {
    Main.Map->SetRubberBand(QRect());
}

bool TMapMouse::ZoomMode() const {
    return Main.ZoomMode;
}

void TMapMouse::SetZoomMode(bool on) {
    // Turning zoom mode off in the middle of a box zoom drops the box, since the release would no
    // longer zoom.
    if (!on && State == TMouseState::Boxzooming) {
        ClearRubberBand();
        State = TMouseState::Idle;
    }
    Main.ZoomMode = on;
    if (Main.ZoomButton) Main.ZoomButton->setChecked(on);
    UpdateCursor();
}

bool TMapMouse::KeyPress(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // The clock bar gets every key first and may consume it.
    if (Main.ClockBar->KeyPress(event->key(), event->modifiers())) return true;
    switch (event->key()) {
    case Qt::Key_Escape:
        ClearRubberBand();
        ClearRuler();
        // A drag stops where it is: nothing is offered for the drop.
        Main.Map->State.TargetMarker = TMapMarker{};
        Main.Map->State.AirfieldMarker = TMapMarker{};
        Main.MyHint->hide();
        if (Main.CreditsShown()) Main.StopCredits();
        // Escape waits for the release of the button that was down; with none down, the next
        // click is a click of its own and must not be swallowed.
        if (LeftDown || RightDown)
            State = TMouseState::Escape;
        else if (State != TMouseState::Credits)
            State = TMouseState::Idle;
        Main.Map->Invalidate();
        Main.Map->update();
        Main.RefreshPanel();
        return true;
    case Qt::Key_A:
        // Plain A shows altitudes only while it is held; Ctrl+A toggles them and stays.
        // Auto-repeat is swallowed so the view is not set again and again.
        if (event->isAutoRepeat()) return true;
        AltitudeHeld = !ctrl;
        Main.SetAltitudeView(ctrl ? !Main.Map->State.View.Altitudes : true);
        return true;
    case Qt::Key_F:
        // Not handled when there is no find hook or no world, so the key can go elsewhere.
        if (!ctrl || !Main.Windows.OpenFind || !Doc.World.Defined) return false;
        Main.Windows.OpenFind();
        return true;
    case Qt::Key_M:
        if (ctrl) return false;
        if (!event->isAutoRepeat()) SetMeasureMode(true);
        return true;
    case Qt::Key_T:
        if (ctrl) return false;
        if (!event->isAutoRepeat()) Main.ToggleThreats();
        return true;
    case Qt::Key_Z:
        if (event->isAutoRepeat()) return true;
        // Ctrl+Z fits the whole map; a plain Z holds zoom mode until KeyRelease.
        if (ctrl) {
            SetZoomMode(false);
            Main.FitMap();
        } else {
            SetZoomMode(true);
        }
        return true;
    default:
        return false;
    }
}

bool TMapMouse::KeyRelease(QKeyEvent* event) {
    // Auto-repeat releases of the keys that are held are consumed without acting, so that zoom,
    // measure and the altitude view do not flicker off.
    if (event->isAutoRepeat())
        return event->key() == Qt::Key_A || event->key() == Qt::Key_Z || event->key() == Qt::Key_M;
    switch (event->key()) {
    case Qt::Key_M:
        SetMeasureMode(false);
        return true;
    case Qt::Key_A:
        // Only a plain A is held; Ctrl is often let go before the A of Ctrl+A.
        if (AltitudeHeld) Main.SetAltitudeView(false);
        AltitudeHeld = false;
        return true;
    case Qt::Key_Z:
        SetZoomMode(false);
        return true;
    default:
        return false;
    }
}

// The cursor is only set when its shape changes.
void TMapMouse::UpdateCursor() {
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (State) {
    case TMouseState::Panning:
        shape = Qt::ClosedHandCursor;
        break;
    case TMouseState::Moving:
        shape = DragRec.Kind == PickFlightAltitude ? Qt::SizeVerCursor : Qt::SizeAllCursor;
        break;
    case TMouseState::Resizing:
        shape = Qt::SizeFDiagCursor;
        break;
    case TMouseState::Boxzooming:
    case TMouseState::Boxselecting:
    case TMouseState::Measuring:
        shape = Qt::CrossCursor;
        break;
    default:
        // Covers Idle, Escape, Application and Credits: the cross cursor for zoom or measure mode
        // over the map, or the vertical cursor over an altitude handle.
        if ((ZoomMode() || Main.MeasureMode) && InMap)
            shape = Qt::CrossCursor;
        else if (State == TMouseState::Idle && InMap && OverAltitudeHandle)
            shape = Qt::SizeVerCursor;
        break;
    }
    if (Main.cursor().shape() != shape) Main.setCursor(shape);
}
