/*
 * Runs the new-ground-group dialog over a private draft document. Begin resets the draft to a
 * single ground mission in row 0 and seeds its nation and category. Each control handler edits
 * that draft row, and most then call Refresh, which redraws the controls from NewMobileView. Only
 * " Create" touches the real document: it appends the draft row and lets NewMobileCreate finish
 * it. Execute wraps Begin, the modal loop and Finish in that order.
 */
#include "dialogs/newmobile.h"

#include <QKeyEvent>

#include "dialogs/mobilewidgets.h"

TNewMobile::TNewMobile(Document& document, QWidget* parent)
    : TDialogFrame({QStringLiteral("New"), QStringLiteral("Group")}, 330, 262, parent),
      Doc(document) {
    Panel2 = AddCommand(QStringLiteral(" Create"));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel1 = AddCommand(QStringLiteral(" Cancel"));
    Panel1->setObjectName(QStringLiteral("Panel1"));

    AddLabel(QStringLiteral("Nationality"), ContentLeft, 4);
    Nation = NamedCombo(this, QStringLiteral("Nation"), QStringLiteral("Nationality"));
    Nation->setGeometry(ContentLeft, 20, 234, 22);
    AddLabel(QStringLiteral("Unit Types"), ContentLeft, 48);
    UnitType = NamedCombo(this, QStringLiteral("UnitType"), QStringLiteral("Unit Types"));
    UnitType->setGeometry(ContentLeft, 64, 234, 22);
    AddLabel(QStringLiteral("Units"), ContentLeft, 92);
    Units = MakeUnitPanels(this, ContentLeft, 108);
    Marker = new TSlotMarker(this);
    Marker->setObjectName(QStringLiteral("Marker"));
    AddLabel(QStringLiteral("Available Units"), ContentLeft, 214);
    AvailUnits = NamedCombo(this, QStringLiteral("AvailUnits"), QStringLiteral("Available Units"));
    AvailUnits->setGeometry(ContentLeft, 230, 234, 22);

    connect(Nation, &QComboBox::activated, this, [this](int item) { NationChange(item); });
    connect(UnitType, &QComboBox::activated, this, [this](int item) { UnitTypeChange(item); });
    for (TSlotPanel* panel : Units)
        connect(panel, &TSlotPanel::clicked, this, [this, panel] { Unit0Click(panel->Tag); });
    connect(AvailUnits, &QComboBox::activated, this,
            [this](int item) { AvailUnitsChange(AvailUnits->itemText(item)); });
    connect(Panel2, &TCommandPanel::clicked, this, [this] { Panel2MouseUp(); });
    // Cancel and the header both end the loop with 2, which Finish passes on as a cancel.
    connect(Panel1, &TCommandPanel::clicked, this, [this] { done(2); });
    connect(Header, &THeader::clicked, this, [this] { done(2); });
}

int TNewMobile::Execute(TMapPoint at) {
    Begin(at);
    return Finish(exec());
}

void TNewMobile::Begin(TMapPoint at) {
    At = at;
    Row = -1;
    Draft.GMission.ClearGroundMissions();
    Draft.GMission.NewGroundMission();
    // The starting nation comes from the current world and the point where the group is placed.
    NewMobileNation(Draft, 0, NewGroupNation(*Doc.World.Current, at));
    Slot = 0;
    const TListFill categories = FillList(UNITTYPE);
    FillCombo(UnitType, categories);
    // The group takes the class and role of the category the box shows from the start.
    NewMobileCategory(Draft, 0, categories.Selected);
    Refresh();
    AvailUnits->setFocus();
}

int TNewMobile::Finish(int result) {
    // Only an accepted loop that also recorded a row counts as created; anything else reports 2,
    // including a close that ends exec with 0.
    return result == 1 && Row >= 0 ? 1 : 2;
}

void TNewMobile::Refresh() {
    const TNewMobileView view = NewMobileView(Draft, 0, UnitType->currentIndex(), Slot);
    // The view hands back the slot it used, which can differ from the one asked for; keeping it
    // keeps later unit picks on the highlighted panel.
    Slot = view.Slot;
    FillCombo(Nation, view.Nation);
    ShowUnitPanels(Units, Marker, view.Units, Slot);
    FillCombo(AvailUnits, view.AvailUnits);
}

void TNewMobile::NationChange(int item) {
    NewMobileNation(Draft, 0, item);
}

void TNewMobile::UnitTypeChange(int item) {
    NewMobileCategory(Draft, 0, item);
    Refresh();
}

void TNewMobile::Unit0Click(int slot) {
    Slot = slot;
    Refresh();
}

void TNewMobile::AvailUnitsChange(const QString& text) {
    // The picked unit goes into the slot last chosen with a panel click.
    NewMobileUnit(Draft, 0, Slot, text.toStdString());
    Refresh();
}

void TNewMobile::Panel2MouseUp() {
    // Without a unit there is nothing to create; the dialog stays open.
    if (Editing().Groups[0].UnitCount <= 0) return;
    // The draft row is appended to the document's ground-mission table, and the draft itself is
    // left as it is.
    const int row = Doc.GMission.Table.Append(Editing());
    // If creation fails, the appended row is removed again and the dialog stays open.
    if (!NewMobileCreate(Doc, row, At)) {
        Doc.GMission.DeleteGroundMission(row);
        return;
    }
    Row = row;
    done(1);
}

void TNewMobile::keyPressEvent(QKeyEvent* event) {
    // Return and Enter act as " Create" from any control, and Escape acts as " Cancel".
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Panel2MouseUp();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        done(2);
        return;
    }
    TDialogFrame::keyPressEvent(event);
}
