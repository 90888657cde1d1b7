/*
 * Implements the ground group dialog's Qt side. The constructor lays out and connects the
 * controls, Refresh copies a TMobilePropView from MobilePropView into them, and each handler
 * passes its input to the matching Mobile function and refreshes. Pick and CurrentSlot choose the
 * group, waypoint and unit; Prev, Next and the unit panels move them. Changes that alter the map
 * call MapChanged through Changed, which also runs whenever the dialog hides. The delete-group
 * question goes to Messages, or to the program's message box when that is unset.
 */
#include "dialogs/mobileprop.h"

#include <QKeyEvent>

#include "dialogs/mobilewidgets.h"
#include "widgets/fonts.h"
#include "widgets/mess.h"

namespace {

QLabel* ValueLabel(QWidget* parent, const QString& name, int x, int y, int width) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(LabelFont());
    label->setGeometry(x, y, width, 16);
    return label;
}

QCheckBox* NamedCheck(QWidget* parent, const QString& name, int x, int y) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setFont(LabelFont());
    box->setGeometry(x, y, 240, 20);
    return box;
}

} // namespace

TMobileProp::TMobileProp(Document& document, QWidget* parent)
    : TPropDialog({QStringLiteral("Mobile")}, 340, 310, parent), Doc(document) {
    EditsObjectsOf(document);
    Panel1 = AddCommand(QStringLiteral(" Prev"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel2 = AddCommand(QStringLiteral(" Next"));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel3 = AddCommand(QStringLiteral(" Delete"));
    Panel3->setObjectName(QStringLiteral("Panel3"));

    AddLabel(QStringLiteral("Nation"), ContentLeft, 4);
    // Each value label sits 56 pixels right of its caption label.
    Nationality = ValueLabel(this, QStringLiteral("Nationality"), ContentLeft + 56, 4, 120);
    AddLabel(QStringLiteral("Mission"), ContentLeft, 20);
    Mission = ValueLabel(this, QStringLiteral("Mission"), ContentLeft + 56, 20, 120);
    AddLabel(QStringLiteral("Target"), ContentLeft, 36);
    Target = ValueLabel(this, QStringLiteral("Target"), ContentLeft + 56, 36, 120);
    AddLabel(QStringLiteral("Waypoint"), 262, 4);
    WaypointNumber = new QLabel(this);
    WaypointNumber->setObjectName(QStringLiteral("WaypointNumber"));
    WaypointNumber->setFont(FaceFont(TFace::Arial, 30, true));
    WaypointNumber->setGeometry(262, 16, 70, 36);

    AddLabel(QStringLiteral("Name"), ContentLeft, 58);
    Name = new QLineEdit(this);
    Name->setObjectName(QStringLiteral("Name"));
    Name->setAccessibleName(QStringLiteral("Name"));
    Name->setMaxLength(TextSize - 1);
    Name->setGeometry(ContentLeft, 74, 136, 22);
    AddLabel(QStringLiteral("Action"), ContentLeft + 142, 58);
    Action = NamedCombo(this, QStringLiteral("Action"), QStringLiteral("Action"));
    Action->setGeometry(ContentLeft + 142, 74, 104, 22);
    GroupCompletion = NamedCheck(this, QStringLiteral("GroupCompletion"), ContentLeft, 100);

    AddLabel(QStringLiteral("Units"), ContentLeft, 124);
    Units = MakeUnitPanels(this, ContentLeft, 140);
    Marker = new TSlotMarker(this);
    Marker->setObjectName(QStringLiteral("Marker"));
    UnitCompletion = NamedCheck(this, QStringLiteral("UnitCompletion"), ContentLeft, 242);
    AddLabel(QStringLiteral("Available Units"), ContentLeft, 266);
    AvailUnits = NamedCombo(this, QStringLiteral("AvailUnits"), QStringLiteral("Available Units"));
    AvailUnits->setGeometry(ContentLeft, 282, 246, 22);

    connect(Panel1, &TCommandPanel::clicked, this, [this] { Panel1MouseUp(); });
    connect(Panel2, &TCommandPanel::clicked, this, [this] { Panel2MouseUp(); });
    connect(Panel3, &TCommandPanel::clicked, this, [this] { Panel3MouseUp(); });
    connect(Header, &THeader::clicked, this, [this] { close(); });
    connect(Name, &QLineEdit::textEdited, this, [this](const QString& text) { NameChange(text); });
    // Action and AvailUnits pass the item's text rather than its index, so the handlers look
    // entries up by name.
    connect(Action, &QComboBox::activated, this,
            [this](int item) { ActionChange(Action->itemText(item)); });
    for (TSlotPanel* panel : Units)
        connect(panel, &TSlotPanel::clicked, this, [this, panel] { Unit0Click(panel->Tag); });
    connect(AvailUnits, &QComboBox::activated, this,
            [this](int item) { AvailUnitsChange(AvailUnits->itemText(item)); });
    connect(GroupCompletion, &QCheckBox::clicked, this,
            [this](bool ticked) { GroupCompletionClick(ticked); });
    connect(UnitCompletion, &QCheckBox::clicked, this,
            [this](bool ticked) { UnitCompletionClick(ticked); });
}

void TMobileProp::SelectMissionRow() {
    Doc.GMission.SelectGroundMission(Pick.Mission);
    // SlotOnOpening picks the unit slot to start on from the pick and the slot kept so far.
    CurrentSlot = SlotOnOpening(Doc, Pick, CurrentSlot);
}

void TMobileProp::Refresh() {
    // The ground mission is selected again on every refresh, not only on opening, before the view
    // is built.
    Doc.GMission.SelectGroundMission(Pick.Mission);
    const TMobilePropView view = MobilePropView(Doc, Pick, CurrentSlot);
    // An invalid view hides the dialog rather than closing it; hideEvent still calls Changed.
    if (!view.Valid) {
        // The group is gone (deleted, or a new mission loaded): nothing left to edit.
        hide();
        return;
    }
    Nationality->setText(QString::fromStdString(view.Nationality));
    Mission->setText(QString::fromStdString(view.Mission));
    Target->setText(QString::fromStdString(view.Target));
    WaypointNumber->setText(QString::fromStdString(view.WaypointNumber));
    // The text is replaced only when it differs, so the cursor stays put while the user types.
    if (Name->text() != QString::fromStdString(view.Name)) {
        Name->setText(QString::fromStdString(view.Name));
        Name->setCursorPosition(0); // a long name shows its beginning
    }
    ShowUnitPanels(Units, Marker, view.Units, view.Slot);
    FillCombo(Action, view.Action);
    // Each command panel takes its caption from the view, and an empty caption disables the panel.
    const struct {
        TCommandPanel* Panel;
        const std::string& Caption;
    } panels[] = {{Panel1, view.Prev}, {Panel2, view.Next}, {Panel3, view.AddDelete}};
    for (const auto& p : panels) {
        p.Panel->setText(QString::fromStdString(p.Caption));
        p.Panel->setEnabled(!p.Caption.empty());
    }
    FillCombo(AvailUnits, view.AvailUnits);
    AvailUnits->setEnabled(view.AvailUnitsEnabled);
    GroupCompletion->setChecked(view.GroupTicked);
    GroupCompletion->setText(QString::fromStdString(view.GroupCaption));
    UnitCompletion->setChecked(view.UnitTicked);
    UnitCompletion->setText(QString::fromStdString(view.UnitCaption));
    // The unit box is also disabled when the current slot lies beyond the panels or shows the "
    // New" caption.
    UnitCompletion->setEnabled(view.UnitEnabled && view.Slot < MaxUnits &&
                               view.Units[view.Slot].Caption != "   New");
    GroupCompletion->setEnabled(view.GroupEnabled);
    GroupCompletion->setVisible(view.CompletionVisible);
    UnitCompletion->setVisible(view.CompletionVisible);
}

void TMobileProp::Changed() {
    // MapChanged may be unset, in which case nothing is reported.
    if (MapChanged) MapChanged();
}

void TMobileProp::Panel1MouseUp() {
    MobilePrev(Pick);
    Refresh();
}

void TMobileProp::Panel2MouseUp() {
    MobileNext(Doc, Pick);
    Refresh();
}

void TMobileProp::Panel3MouseUp() {
    // Without a VisibleMapWidth callback, a width of 200 map pixels is used.
    MobileAddDelete(Doc, Pick, VisibleMapWidth ? VisibleMapWidth() : 200.0);
    Changed();
    Refresh();
}

void TMobileProp::NameChange(const QString& text) {
    // The name is passed on as the UTF-8 that QString::toStdString produces.
    MobileName(Doc, Pick, text.toStdString());
}

void TMobileProp::ActionChange(const QString& text) {
    MobileAction(Doc, Pick, text.toStdString());
}

void TMobileProp::Unit0Click(int slot) {
    CurrentSlot = slot;
    Refresh();
}

void TMobileProp::AvailUnitsChange(const QString& text) {
    switch (MobileUnit(Doc, Pick, CurrentSlot, text.toStdString())) {
    case TUnitChange::AskDeleteGroup: {
        TMess& mess = Messages ? *Messages : Mess();
        // Buttons 3 shows OK and Cancel. Only 1, OK, deletes the whole group, reports it to the
        // map and closes the dialog.
        if (mess.Prompt(this, QStringLiteral("This will delete the entire group|n Are you sure ?"),
                        3) == 1) {
            MobileDeleteGroup(Doc, Pick);
            Changed();
            close();
            return;
        }
        // After Cancel the group stays, and the dialog refreshes below.
        break;
    }
    // Only a changed symbol needs the map redrawn; other changes just refresh.
    case TUnitChange::SymbolChanged:
        Changed();
        break;
    case TUnitChange::Changed:
    case TUnitChange::None:
        break;
    }
    Refresh();
}

void TMobileProp::GroupCompletionClick(bool ticked) {
    MobileGroupCompletion(Doc, Pick, ticked);
    // Only a tick triggers a refresh, the same as for the unit box below.
    if (ticked) Refresh();
}

void TMobileProp::UnitCompletionClick(bool ticked) {
    MobileUnitCompletion(Doc, Pick, CurrentSlot, ticked);
    if (ticked) Refresh();
}

void TMobileProp::keyPressEvent(QKeyEvent* event) {
    // Text fields keep their own Delete key; only elsewhere does it remove the unit.
    if (event->key() == Qt::Key_Delete) {
        // Delete acts like choosing entry 0 of the ground unit table in AvailUnits, which removes
        // the current unit or asks to delete the group.
        AvailUnitsChange(QString::fromLatin1(NameOf(GROUNDUNIT, 0)));
        // A deleted group has already closed the dialog, so there is no refresh.
        if (!isVisible()) return;
        CurrentSlot = 0;
        Refresh();
        return;
    }
    TPropDialog::keyPressEvent(event);
}

void TMobileProp::hideEvent(QHideEvent* event) {
    // Every hide, including the one close performs, tells the main window to redraw the map.
    Changed();
    TPropDialog::hideEvent(event);
}
