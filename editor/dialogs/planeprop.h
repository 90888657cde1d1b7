#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "dialogs/dialogcontrols.h"
#include "dialogs/planepropview.h"
#include "dialogs/propdialog.h"

class TEditorShell;

// The 40 x 40 "Select as Player" picture: image 0 of the Player list for another flight,
// image 1 for the player's own.
class TPlayerImage : public QAbstractButton {
    Q_OBJECT
public:
    explicit TPlayerImage(QWidget* parent);
    void SetPlayer(bool player);
    bool Player() const { return FPlayer; }
    static QPixmap Picture(bool player);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool FPlayer = false;
};

// The modeless dialog of one flight, and the crossroads to its waypoints, mission, targets
// and loadout.
class TPlaneProp : public TPropDialog {
    Q_OBJECT
public:
    TPlaneProp(Document& document, TEditorShell& main, QWidget* parent = nullptr);

    void Refresh() override;

    void FlightRoleChange();
    void PlaneChange();
    void PilotCountClick();
    void CallsignChange();
    void PlaneLoadoutChange();
    void Image1Click();
    void Panel1MouseUp();
    void Panel2MouseUp();
    void Panel3MouseUp();
    void Panel4MouseUp();

    QLabel* Nationality;
    QLabel* Mission;
    QLineEdit* Name;
    QComboBox* FlightRole;
    QComboBox* Plane;
    QComboBox* Callsign;
    QComboBox* PlaneLoadout;
    QSpinBox* PilotCount;
    TPlayerImage* Image1;
    TCommandPanel* Panel1;
    TCommandPanel* Panel2;
    TCommandPanel* Panel3;
    TCommandPanel* Panel4;

protected:
    void SelectMissionRow() override;

private:
    Document& Doc;
    TEditorShell& Main;
    TPlanePropView View;
};
