#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

#include "document/document.h"
#include "map/pickrec.h"
#include "widgets/boxplacement.h"
#include "widgets/dialogframe.h"

// What a property dialog is about, in terms that outlive edits and undos: the document by its
// generation, the mission by its order, the flight or group by its id. The mission dialog's
// object is the mission itself. Other picks (places) name no object of the document.
struct TDialogObject {
    bool Known = false;      // taken from a document
    bool InDocument = false; // a flight, a group or a mission of it
    uint32_t Generation = 0;
    bool Ground = false;
    int32_t Order = 0;
    bool WholeMission = false;
    int32_t Id = 0; // FlightId or GroupId
};
TDialogObject DialogObjectOf(const Document& document, const TPickRec& pick, bool wholeMission);
// Where the object is now: true with the pick's mission and slot set to its place and its
// waypoint kept on its route; false when it is gone (deleted, undone, or another document).
bool FindDialogObject(const Document& document, const TDialogObject& object, TPickRec& pick);

enum class TFollow { Same, Moved, Gone };

// A modeless property dialog. Created once and reused: it keeps the pick record it was opened
// with, the point it was opened at and its own current slot between openings.
class TPropDialog : public TDialogFrame {
    Q_OBJECT
public:
    using TDialogFrame::TDialogFrame;

    // Stores the pick record, selects the row it names, places the form at the point (kept on
    // the screen), shows it modeless and refreshes it.
    void ShowAt(int x, int y, const TPickRec& pick);
    // As ShowAt, from a click on the map: beside the point, on the side with more room, so that
    // the point stays visible, and clear of the screen band from keepClearTop down (the status
    // bar) when the screen above it is tall enough.
    void ShowBeside(QPoint at, const TPickRec& pick, int keepClearTop);
    // Passes the stored pick record on to another dialog at this dialog's place, or beside the
    // same map point when this one was opened beside it, then closes.
    void HandOn(TPropDialog* next);
    // Refills every control from the document and the pick record.
    virtual void Refresh() {}
    // After the document changed: the pick record follows the object the dialog was opened for
    // to its place now (Moved), or the object is gone.
    TFollow FollowObject();

    // The object the dialog was opened for (none when it was given no document).
    TDialogObject Object;

    TPickRec Pick;
    QPoint OpenedAt;
    int CurrentSlot = 0;

private:
    // The map point this dialog was opened beside, and the band it kept clear; none after ShowAt.
    std::optional<QPoint> BesideAt;
    int KeepClearTop = 0;

    const Document* ObjectsOf = nullptr;
    bool WholeMission = false;

protected:
    // The document whose objects the dialog edits, and whether its object is a whole mission
    // rather than a flight or group: from then on ShowAt notes the object it is opened for.
    void EditsObjectsOf(const Document& document, bool wholeMission = false);
    // Makes the plane or ground mission row of the pick record the current one.
    virtual void SelectMissionRow() {}
    // The object moved: the pick record (and what the dialog keeps of it) goes to its new place.
    virtual void Follow(const TPickRec& moved);
};
