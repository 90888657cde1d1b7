/*
 * A modal dialog that builds a new plane mission in a scratch Document, not in the editor's
 * document. Execute resets the scratch from the document's world and starts a mission row in it.
 * Every control handler passes its choice to a NewMission* function on Scratch and State, and most
 * then call Refresh, which rebuilds the view and writes it back into the controls. Create finishes
 * the mission in the scratch and copies it with the world's id counters into the real document.
 * Cancel, Escape or the header just close the dialog, leaving the real document as it was. Execute
 * then repaints the main window whichever way the dialog ended.
 */
#include "dialogs/newmission.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include "map/editorshell.h"
#include "map/mapview.h"

namespace {
constexpr int Left = TDialogFrame::ContentLeft;
constexpr int Wide = 236;
// A 15-pixel caption above its control, plus spacing.
constexpr int Row = 40; // a caption and its control
} // namespace

TNewMission::TNewMission(Document& document, TEditorShell& main, QWidget* parent)
    : TDialogFrame({QStringLiteral("New"), QStringLiteral("Mission")}, 334, 340, parent),
      Doc(document), Main(main) {
    setObjectName(QStringLiteral("TNewMission"));
    // The action first, then Cancel, as in every dialog.
    Panel2 = AddCommand(QStringLiteral(" Create"));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel1 = AddCommand(QStringLiteral(" Cancel"));
    Panel1->setObjectName(QStringLiteral("Panel1"));

    int y = 4;
    AddLabel(QStringLiteral("Nationality"), Left, y);
    Nation = MakeCombo(this, "Nation", QStringLiteral("Nationality"), Left, y + 15, Wide);
    y += Row;
    AddLabel(QStringLiteral("Mission"), Left, y);
    Mission = MakeCombo(this, "Mission", QStringLiteral("Mission"), Left, y + 15, Wide);
    y += Row;
    AddLabel(QStringLiteral("Flights"), Left, y);
    Flights = MakeSlotRows(this, "Flight", Left, y + 15, Wide);
    // Room for the caption and four flight rows of RowHeight + 1 each, plus a 6-pixel gap.
    y += 15 + 4 * (TSlotPanel::RowHeight + 1) + 6;
    AddLabel(QStringLiteral("Flightrole"), Left, y);
    FlightRole = MakeCombo(this, "FlightRole", QStringLiteral("Flightrole"), Left, y + 15, Wide);
    y += Row;
    AddLabel(QStringLiteral("Name"), Left, y);
    Name = new QLineEdit(this);
    Name->setObjectName(QStringLiteral("Name"));
    Name->setAccessibleName(QStringLiteral("Name"));
    Name->setMaxLength(TextSize - 1);
    Name->setGeometry(Left, y + 15, Wide - 56, 21);
    PilotCount = MakePilotCount(this, Left + Wide - 48, y + 15);
    AddLabel(QStringLiteral("Pilots"), Left + Wide - 48, y);
    y += Row;
    AddLabel(QStringLiteral("Plane"), Left, y);
    Plane = MakeCombo(this, "Plane", QStringLiteral("Plane"), Left, y + 15, Wide);
    y += Row;
    AddLabel(QStringLiteral("Callsign"), Left, y);
    Callsign = MakeCombo(this, "Callsign", QStringLiteral("Callsign"), Left, y + 15, Wide);

    connect(Nation, &QComboBox::activated, this, &TNewMission::NationChange);
    connect(Mission, &QComboBox::activated, this, &TNewMission::MissionChange);
    connect(FlightRole, &QComboBox::activated, this, &TNewMission::FlightRoleChange);
    connect(Plane, &QComboBox::activated, this, &TNewMission::PlaneChange);
    connect(Callsign, &QComboBox::activated, this, &TNewMission::CallsignChange);
    // textEdited fires only on user edits, so Refresh's setText does not call NameChange back.
    connect(Name, &QLineEdit::textEdited, this, &TNewMission::NameChange);
    // valueChanged also fires on setValue, which is why Refresh blocks this box's signals.
    connect(PilotCount, &QSpinBox::valueChanged, this, &TNewMission::PilotCountClick);
    for (TSlotPanel* panel : Flights.Panels)
        connect(panel, &TSlotPanel::clicked, this, [this, panel] { Flight0Click(panel->Tag); });
    connect(Panel1, &TCommandPanel::clicked, this, &TNewMission::Panel1MouseUp);
    connect(Panel2, &TCommandPanel::clicked, this, &TNewMission::Panel2MouseUp);
    // Clicking the header cancels, like Cancel.
    connect(Header, &THeader::clicked, this, &TNewMission::Panel1MouseUp);

    QWidget* order[] = {Nation,
                        Mission,
                        Flights.Panels[0],
                        Flights.Panels[1],
                        Flights.Panels[2],
                        Flights.Panels[3],
                        FlightRole,
                        Name,
                        PilotCount,
                        Plane,
                        Callsign,
                        Panel2,
                        Panel1};
    // Links each control to the next in the listed order.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

int TNewMission::Execute(int x, int y) {
    FirstX = x;
    FirstY = y;
    // Resetting the scratch on every Execute drops the mission from any earlier run, and copying
    // the world lets the counters continue from the document's.
    BeginScratch(Scratch, Doc);
    State = BeginNewMission(Scratch);
    Refresh();
    Nation->setFocus();
    const int result = exec();
    Main.Invalidate();
    Main.Window().update();
    // Any result other than 1, such as closing the window, counts as cancelled.
    return result == 1 ? 1 : 2;
}

void TNewMission::Refresh() {
    View = NewMissionView(Scratch, State);
    ApplyFill(Nation, View.Nation);
    ApplyFill(Mission, View.Mission);
    ApplySlotRows(Flights, View.Flights, View.Marker);
    ApplyFill(FlightRole, View.FlightRole);
    // Set only when it differs, so a refresh leaves the edit's cursor and undo history alone when
    // the name did not change.
    if (Name->text() != Text(View.Name)) Name->setText(Text(View.Name));
    {
        const QSignalBlocker blocker(PilotCount);
        PilotCount->setValue(View.PilotCount);
    }
    ApplyFill(Plane, View.Plane);
    ApplyFill(Callsign, View.Callsign);
}

void TNewMission::NationChange() {
    // ChosenPosition turns the index in the filled list back into a position.
    NewMissionNation(Scratch, State, ChosenPosition(View.Nation, Nation->currentIndex()));
    // The aircraft and callsign lists depend on the nation.
    Refresh();
}

void TNewMission::MissionChange() {
    NewMissionKind(Scratch, State, ChosenPosition(View.Mission, Mission->currentIndex()));
    Refresh();
}

void TNewMission::Flight0Click(int slot) {
    // Only the marked slot changes; the document is not touched.
    State.Slot = slot;
    Refresh();
}

void TNewMission::FlightRoleChange() {
    NewMissionRole(Scratch, State, ChosenPosition(View.FlightRole, FlightRole->currentIndex()));
    Refresh();
}

void TNewMission::PlaneChange() {
    NewMissionPlane(Scratch, State, ChosenPosition(View.Plane, Plane->currentIndex()));
    Refresh();
}

void TNewMission::PilotCountClick() {
    NewMissionPilots(Scratch, State, PilotCount->value());
    Refresh();
}

void TNewMission::CallsignChange() {
    NewMissionCallsign(Scratch, State, ChosenPosition(View.Callsign, Callsign->currentIndex()));
    Refresh();
}

void TNewMission::NameChange() {
    // No Refresh here, unlike the other handlers; the edit already shows the text just stored.
    NewMissionName(Scratch, State, Name->text().toLatin1().toStdString());
}

void TNewMission::Panel1MouseUp() {
    // The scratch mission is simply left behind; the next Execute clears it.
    done(2);
}

void TNewMission::Panel2MouseUp() {
    const TMapViewModel& model = Main.MapView().Model;
    // FirstX and FirstY are -1 when there was no click, which FirstWaypointAt reads as no point.
    const TNewMissionPlace place{FirstX, FirstY, model.CenterX, model.CenterY, model.Zoom};
    // Without any flight the dialog stays open, unchanged.
    if (!CreateNewMission(Scratch, State, place)) return;
    // Only reached after the scratch mission was completed.
    CommitNewMission(Doc, Scratch, State);
    done(1);
}

void TNewMission::keyPressEvent(QKeyEvent* event) {
    // Return or Enter creates and Escape cancels, ahead of TDialogFrame's own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Panel2MouseUp();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        Panel1MouseUp();
        return;
    }
    TDialogFrame::keyPressEvent(event);
}
