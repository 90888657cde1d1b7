/*
 * Declares the mission dialog. The constructor connects the public handlers to the controls, and
 * the dialog keeps the document, the main shell and the last view it built.
 */
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "dialogs/dialogcontrols.h"
#include "dialogs/missionpropview.h"
#include "dialogs/propdialog.h"

class TEditorShell;

// The modeless dialog of one plane mission: its flights, adding, re-roling and deleting them,
// and a flight's completion condition.
class TMissionProp : public TPropDialog {
    Q_OBJECT
public:
    TMissionProp(Document& document, TEditorShell& main, QWidget* parent = nullptr);

    void Refresh() override;

    // Makes the given slot current and refreshes the dialog.
    void Flight0Click(int slot);
    void AvailFlightsChange();
    void FlightCompletionClick();
    void Panel1MouseUp();
    void CallsignChange();
    void MissionNameChange(const QString& text);
    void DeleteFlightClick();

    QLabel* Nationality;
    QLabel* Mission;
    QLineEdit* MissionName;
    QLabel* AvailLabel;
    TSlotRows Flights;
    QComboBox* AvailFlights;
    QCheckBox* FlightCompletion;
    TCommandPanel* Panel1;
    TCommandPanel* DeleteFlight;
    QComboBox* Callsign;

protected:
    void SelectMissionRow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Shared by the AvailFlights choice and the Delete key.
    void RunAvailFlights(int role);
    void ApplyEffect(const TMissionPropEffect& effect);

    Document& Doc;
    TEditorShell& Main;
    // The view from the last Refresh. The combo handlers read its fills to turn indexes into
    // positions.
    TMissionPropView View;
};
