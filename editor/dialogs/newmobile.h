#pragma once

#include <QComboBox>
#include <array>

#include "dialogs/mobileview.h"
#include "document/document.h"
#include "widgets/dialogframe.h"

// Creates a ground mission with one group: its nation, its unit category and up to twelve
// units. The mission is built in a draft of its own and joins the document on " Create" only,
// so the document never holds a half-made mission (which the undo history would record).
class TNewMobile : public TDialogFrame {
    Q_OBJECT
public:
    explicit TNewMobile(Document& document, QWidget* parent = nullptr);

    // Runs the dialog for a group whose first waypoint is at the point (map units). Returns
    // 1 when a group was created, 2 when cancelled.
    int Execute(TMapPoint at);
    // What Execute does before and after the modal loop.
    void Begin(TMapPoint at);
    int Finish(int result);
    void Refresh();

    void NationChange(int item);
    void UnitTypeChange(int item);
    void Unit0Click(int slot);
    void AvailUnitsChange(const QString& text);
    void Panel2MouseUp();

    QComboBox* Nation;
    QComboBox* UnitType;
    std::array<TSlotPanel*, MaxUnits> Units{};
    TSlotMarker* Marker;
    QComboBox* AvailUnits;
    TCommandPanel* Panel1;
    TCommandPanel* Panel2;

    // The mission being built, and after " Create" its row in the document.
    const TGMissionRec& Editing() const { return *Draft.GMission.Table.Row(0); }
    int Row = -1;
    int Slot = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Document& Doc;
    Document Draft{0};
    TMapPoint At;
};
