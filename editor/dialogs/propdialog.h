#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

#include "map/pickrec.h"
#include "widgets/boxplacement.h"
#include "widgets/dialogframe.h"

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
    // The object moved in the document (a flight deleted before it, an undo): the pick record
    // follows it to its mission row, slot and waypoint there.
    virtual void Follow(const TPickRec& moved);

    TPickRec Pick;
    QPoint OpenedAt;
    int CurrentSlot = 0;

private:
    // The map point this dialog was opened beside, and the band it kept clear; none after ShowAt.
    std::optional<QPoint> BesideAt;
    int KeepClearTop = 0;

protected:
    // Makes the plane or ground mission row of the pick record the current one.
    virtual void SelectMissionRow() {}
};
