#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include "document/document.h"
#include "document/ramdb.h"
#include "map/picking.h"
#include "map/pickrec.h"

class QComboBox;
class QWidget;
class TMess;
class TSelectFrom;

// The pick state that the map and the dialogs share: the hits of the last pick, the current
// pick record and whether anything was found. Picks look around the mouse position that the
// main window keeps up to date here.
class TSearch : public QObject {
    Q_OBJECT
public:
    // Pick modes.
    static constexpr int Hover = 0;
    static constexpr int Ask = 2;
    static constexpr int First = 1;

    explicit TSearch(Document& document, QObject* parent = nullptr);

    // Collects the hits around the mouse; true when one was chosen, which becomes Current.
    // Mode Hover takes the last selected hit or the nearest, Ask lets the user choose among
    // several (false when cancelled), any other mode takes the first.
    bool Pick(int x, int y, int mask, int nation, int mode);
    // The only hit of the pick list, or the one the user chooses in TSelectFrom at the screen
    // point; false when the user cancels.
    bool ChooseHit(int x, int y, const QString& caption);
    // Applies Current to the selection; Ctrl toggles.
    void SelectHit();
    int TargetMask(int mission, int flight) const;
    // At the release of a flight waypoint or symbol drag: offers the target or the airfield
    // that the drag marked, then turns a take-off or landing waypoint dragged off its airfield
    // into a plain one.
    void AssignAfterDrag(int mission, int flight, int waypoint, bool targetMarker,
                         bool airfieldMarker);
    TPickRec DescribePlaceAt(int32_t X, int32_t Y) const;
    // Fills a list with the members of the flight or group that the id names.
    void FillTargetUnits(int32_t referenceId, int32_t mobileTargetId, QComboBox* list) const;
    TPickRec FindById(int32_t id) const;

    // Where picking looks, kept up to date by the main window.
    double MouseX = 0, MouseY = 0; // map units
    QPoint MouseScreen;            // global screen point, where choices open
    double Zoom = 2;
    TPickLayers Layers;
    bool Ctrl = false;

    // The windows that ask: the choice window and the message box (Mess() when none).
    TSelectFrom* SelectFrom = nullptr;
    TMess* MessBox = nullptr;
    QWidget* Owner = nullptr;

    TRamDB<TPickRec> PickList;
    TPickRec Current;
    bool Found = false;

private:
    bool Confirm(const QString& question);

    Document& Doc;
};

// Shows a target-units fill in a list control.
void ApplyTargetUnits(const TTargetUnitsFill& fill, QComboBox* list);
