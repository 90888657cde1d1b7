#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "dialogs/dialogcontrols.h"
#include "dialogs/propdialog.h"
#include "dialogs/updown.h"
#include "dialogs/wppropview.h"

class TEditorShell;

// The modeless dialog of a flight's waypoints: action, altitude, speed, the take-off delay and
// the times at which the flight reaches them.
class TWpProp : public TPropDialog {
    Q_OBJECT
public:
    TWpProp(Document& document, TEditorShell& main, QWidget* parent = nullptr);

    void Refresh() override;

    void Panel1MouseUp();
    void Panel2MouseUp();
    void Panel3MouseUp();
    void Panel4MouseUp();
    void Panel5MouseUp();
    void ActionChange();
    void AltitudeChange();
    void SpeedChange();
    void WPHourClick(TUpDown* upDown, bool up);
    void UpDown1Click();
    void WPCompletionClick();
    // Enter in ArriveAt: the flight's start moves so that it is at this waypoint then.
    void ArriveAtChange();

    QLabel* WaypointNumber;
    QLabel* Nationality;
    QLabel* Flight;
    QLabel* FlightRole;
    QComboBox* Action;
    QCheckBox* WPCompletion;
    QLabel* AltitudeCaption;
    QSlider* Altitude;
    QLabel* AltLabel;
    QCheckBox* AltAll;
    QLabel* SpeedCaption;
    QSlider* Speed;
    QLabel* SpeedLabel;
    QCheckBox* SpeedAll;
    QLabel* TOW;
    QLineEdit* WPTime;
    class TTypedField* WPTimeTyping;
    TUpDown* WPHour;
    TUpDown* WPMinute;
    TUpDown* WPSecond;
    QLabel* Label4;
    QLineEdit* TimeAt;
    TUpDown* UpDown1;
    QLabel* LegFigures;
    QLabel* RouteFigures;
    QLineEdit* ArriveAt;
    TCommandPanel* Panel1;
    TCommandPanel* Panel2;
    TCommandPanel* Panel3;
    TCommandPanel* Panel4;
    TCommandPanel* Panel5;
    TWpPropState State;

protected:
    void SelectMissionRow() override;
    void Follow(const TPickRec& moved) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Document& Doc;
    TEditorShell& Main;
    TWpPropView View;
    QLabel* DelayCaptions[3];
    int DeleteY = 0; // Panel4's place when it reads " Delete"
};
