#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "dialogs/dialogcontrols.h"
#include "dialogs/propdialog.h"
#include "dialogs/targetview.h"

class TEditorShell;

// The modeless dialog of what each aircraft of a flight attacks, and of its completion
// conditions. The target group or site itself is assigned on the map.
class TTarget : public TPropDialog {
    Q_OBJECT
public:
    TTarget(Document& document, TEditorShell& main, QWidget* parent = nullptr);

    void Refresh() override;

    void Pilot0Click(int row);
    void AvailTargetsChange();
    void Panel1MouseUp();
    void Panel2MouseUp();
    void PilotCompletionClick();
    void StaticCompletionClick();

    QLabel* TargetType;
    QLabel* TargetName;
    TSlotRows Pilots;
    std::array<TSlotPanel*, 4> Attack{};
    QComboBox* AvailTargets;
    QCheckBox* PilotCompletion;
    QCheckBox* StaticCompletion;
    TCommandPanel* Panel1;
    TCommandPanel* Panel2;

protected:
    void SelectMissionRow() override;

private:
    Document& Doc;
    TEditorShell& Main;
    TTargetView View;
};
