#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include "document/document.h"
#include "document/geometry.h"
#include "map/pickrec.h"

class TMain;
class QMouseEvent;
class QKeyEvent;

// The mouse states of the main window. Briefing and Unknown are never entered.
enum class TMouseState {
    Idle = 0,
    Resizing = 1,
    Boxzooming = 2,
    Boxselecting = 3,
    Panning = 4,
    Moving = 5,
    Application = 6,
    Escape = 7,
    Briefing = 8,
    Credits = 9,
    Unknown = 10,
    Measuring = 11, // a left drag while M is held: the ruler
};
const char* MouseStateName(TMouseState state);

// The new altitude of an altitude-handle drag: 6400 / zoom feet per pixel above the waypoint,
// capped at 50000 and rounded down to hundreds; nothing below the waypoint.
int32_t DraggedAltitude(double zoom, double waypointScreenY, double mouseY);

// The main window's mouse and keyboard on the map: the state machine of presses, moves and
// releases (selecting, dragging, box zoom and selection, panning, moving and sizing the
// window), the status texts and the keyboard shortcuts. Positions are client coordinates of
// the main window.
class TMapMouse {
public:
    TMapMouse(TMain& main, Document& document);

    void Press(QPoint at, QPoint global, Qt::MouseButton button, Qt::KeyboardModifiers keys);
    void Move(QPoint at, QPoint global, Qt::KeyboardModifiers keys);
    void Release(QPoint at, QPoint global, Qt::MouseButton button, Qt::KeyboardModifiers keys);
    // Runs the move handling again at the last mouse position (after a repaint, or when Alt,
    // Ctrl or Shift changed). False when the keys did not change and force is off, and while a
    // release is being handled or a modal window is open.
    bool Resample(Qt::KeyboardModifiers keys, bool force);
    // True when the key was one of the map's shortcuts.
    bool KeyPress(QKeyEvent* event);
    bool KeyRelease(QKeyEvent* event);

    // A command's report in the status bar; it stays there until the mouse moves on.
    void Note(const QString& text);

    // Enters or leaves zoom mode (Z held or the zoom button down).
    void SetZoomMode(bool on);
    bool ZoomMode() const;
    // Enters or leaves measure mode (M held); a measurement being dragged goes on to the release.
    void SetMeasureMode(bool on);
    // Takes the ruler off the map (the next click, Esc).
    void ClearRuler();

    TMouseState State = TMouseState::Idle;
    bool LeftDown = false, RightDown = false;
    bool InMap = false;
    bool Alt = false, Ctrl = false, Shift = false;
    bool WholeRoute = false;
    double MouseX = 0, MouseY = 0; // map units under the mouse
    QPoint DownPoint;              // client point of the last press
    double DownX = 0, DownY = 0;   // map units of the last press
    QPoint LastPoint;              // client point of the previous move
    QPoint LastGlobal;
    TPickRec DragRec;

private:
    QRect Viewport() const;
    QPoint Confine(QPoint at) const;
    void UpdateMousePosition(QPoint at, QPoint global);
    void Hover();
    // Hover picking; the hit when it is a selected flight or group part that may be dragged.
    TPickRec DraggableUnderMouse();
    bool Campaign() const;
    void MoveIdle(QPoint at);
    void StartMoving();
    void Drag(QPoint at);
    void DragFlight();
    void DragAltitude(QPoint at);
    void DragGroup();
    void MarkDropTargets(int mission, int flight, int waypoint);
    void SettleAirfields();
    bool MoveAllowed() const;
    void ReleaseInMap(QPoint at, QPoint global, Qt::MouseButton button);
    void Click(QPoint at, QPoint global, Qt::MouseButton button);
    void OpenProperties(QPoint global);
    void Measure();
    void ShowPosition();
    void ShowRubberBand(QPoint at);
    void ClearRubberBand();
    void UpdateCursor();

    TMain& Main;
    Document& Doc;
    bool Confined = false;
    bool Releasing = false;  // inside Release, which may wait for the user in a modal window
    TPickRec PressPick;      // the draggable object the left button was pressed on
    bool RouteMoved = false; // the drag took a whole route along
    bool OverAltitudeHandle = false;
    bool AltitudeHeld = false; // A went down without Ctrl: its release ends the view
    QString NoteText;          // the report shown instead of the hover text
    QPoint NotePoint;          // where the mouse stood when it was given
};
