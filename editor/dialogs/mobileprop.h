#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <functional>

#include "dialogs/mobileview.h"
#include "dialogs/propdialog.h"
#include "document/document.h"

class TMess;

// Edits one ground group: its name, its units, the action of each waypoint and its
// completion conditions; adds and deletes waypoints. Changes go into the document at once.
class TMobileProp : public TPropDialog {
    Q_OBJECT
public:
    explicit TMobileProp(Document& document, QWidget* parent = nullptr);

    void Refresh() override;

    void Panel1MouseUp();
    void Panel2MouseUp();
    void Panel3MouseUp();
    void NameChange(const QString& text);
    void ActionChange(const QString& text);
    void Unit0Click(int slot);
    void AvailUnitsChange(const QString& text);
    void GroupCompletionClick(bool ticked);
    void UnitCompletionClick(bool ticked);

    QLabel* Nationality;
    QLabel* Mission;
    QLabel* Target;
    QLabel* WaypointNumber;
    QLineEdit* Name;
    QComboBox* Action;
    QCheckBox* GroupCompletion;
    std::array<TSlotPanel*, MaxUnits> Units{};
    TSlotMarker* Marker;
    QCheckBox* UnitCompletion;
    QComboBox* AvailUnits;
    TCommandPanel* Panel1;
    TCommandPanel* Panel2;
    TCommandPanel* Panel3;

    // The main window: its map needs redrawing (a changed route or symbol, or on closing).
    std::function<void()> MapChanged;
    // The width of the map that the view shows, in map pixels.
    std::function<double()> VisibleMapWidth;
    // The message box for the delete-group question; the program's one when unset.
    TMess* Messages = nullptr;

protected:
    void SelectMissionRow() override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Changed();

    Document& Doc;
};
