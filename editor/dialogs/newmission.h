#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "dialogs/dialogcontrols.h"
#include "dialogs/newmissionview.h"
#include "widgets/dialogframe.h"

class TEditorShell;

// The modal dialog that appends a plane mission and defines its flights.
class TNewMission : public TDialogFrame {
    Q_OBJECT
public:
    TNewMission(Document& document, TEditorShell& main, QWidget* parent = nullptr);

    // x, y: the map pixel of the first waypoint, or -1, -1 for the view centre. Returns 1 when
    // a mission was created, 2 when the user cancelled.
    int Execute(int x, int y);
    void Refresh();

    void NationChange();
    void MissionChange();
    void Flight0Click(int slot);
    void FlightRoleChange();
    void PlaneChange();
    void PilotCountClick();
    void CallsignChange();
    void NameChange();
    void Panel1MouseUp();
    void Panel2MouseUp();

    QComboBox* Nation;
    QComboBox* Mission;
    QComboBox* FlightRole;
    QComboBox* Plane;
    QComboBox* Callsign;
    QLineEdit* Name;
    QSpinBox* PilotCount;
    TSlotRows Flights;
    TCommandPanel* Panel1;
    TCommandPanel* Panel2;
    TNewMissionState State;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Document& Doc;
    TEditorShell& Main;
    Document Scratch;
    TNewMissionView View;
    int FirstX = -1;
    int FirstY = -1;
};
