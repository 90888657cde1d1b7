#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "dialogs/failuresview.h"
#include "dialogs/updown.h"
#include "document/document.h"
#include "widgets/dialogframe.h"

// The failures that may strike the player's aircraft: which system, when and how likely.
// Every change goes into the world at once.
class TFailures : public TDialogFrame {
    Q_OBJECT
public:
    explicit TFailures(Document& document, QWidget* parent = nullptr);

    // Fills FailType, refreshes and shows modally.
    int ShowFailures();
    // Everything ShowFailures does before it shows the dialog.
    void Prepare();
    void Refresh();

    void DamageClick(int line);
    void FailPctClick();
    void UpDown1Click(bool up);

    QComboBox* FailType;
    QLineEdit* FailTime;
    TUpDown* UpDown1;
    QLineEdit* Edit1;
    TUpDown* FailPct;
    QListWidget* Damage;
    TCommandPanel* Panel1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The FAILURE position chosen in FailType, -1 while none is.
    int ChosenFailure() const;
    void ShowPercent(int percent);
    void ShowFailure(int failure);

    Document& Doc;
    TFailuresView View;
};
