#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include <array>

#include "dialogs/dialogcontrols.h"
#include "dialogs/loadoutview.h"
#include "dialogs/propdialog.h"

class QPainter;
class TEditorShell;

// The fighter seen from above, nose to the left, with its pylon outlines: 305 x 232 pixels.
void DrawLoadoutAircraft(QPainter& painter);

// A pylon label over the picture: the weapon's key, white on black, black on white while it is
// the current pylon.
class TPylonButton : public QAbstractButton {
    Q_OBJECT
public:
    TPylonButton(int pylon, QWidget* parent);
    int Tag;
    bool Current = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The picture panel.
class TAircraftPanel : public QWidget {
    Q_OBJECT
public:
    explicit TAircraftPanel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The modeless custom loadout dialog of an F22 flight, pylon by pylon.
class TLoadout : public TPropDialog {
    Q_OBJECT
public:
    TLoadout(Document& document, TEditorShell& main, QWidget* parent = nullptr);

    void Refresh() override;

    void Label1Click(int pylon);
    void WeaponChange();
    void Panel2MouseUp();

    TAircraftPanel* Panel3;
    std::array<TPylonButton*, LoadoutPylons> Labels{};
    QLabel* WeaponLbl;
    QComboBox* Weapon;
    TCommandPanel* Panel2;

protected:
    void SelectMissionRow() override;

private:
    Document& Doc;
    TEditorShell& Main;
    TLoadoutView View;
};
