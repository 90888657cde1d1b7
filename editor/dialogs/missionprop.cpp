/*
 * Implements the mission dialog's Qt side. The constructor builds and wires the controls, Refresh
 * copies a TMissionPropView from MissionPropRefresh into them, and each handler passes the user's
 * choice to the matching document function and then refreshes. CurrentSlot is the dialog's own
 * state: it is clamped before every refresh and reset to the first flight after a deletion.
 * Handlers that may delete return a TMissionPropEffect, which ApplyEffect turns into a map redraw
 * and, when the mission is gone, into closing the dialog.
 */
#include "dialogs/missionprop.h"

#include <QKeyEvent>

#include "map/editorshell.h"
#include "map/editorwindows.h"

namespace {
constexpr int Left = TDialogFrame::ContentLeft;
constexpr int Wide = 236;
} // namespace

TMissionProp::TMissionProp(Document& document, TEditorShell& main, QWidget* parent)
    : TPropDialog({QStringLiteral("Mission")}, 334, 290, parent), Doc(document), Main(main) {
    EditsObjectsOf(document, true);
    setObjectName(QStringLiteral("TMissionProp"));
    Panel1 = AddCommand(QStringLiteral(" Flight"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    DeleteFlight = AddCommand(QStringLiteral(" Delete flight"));
    DeleteFlight->setObjectName(QStringLiteral("DeleteFlight"));

    Nationality = MakeValue(this, "Nationality", Left, 4, Wide);
    Mission = MakeValue(this, "Mission", Left, 22, Wide);
    AddLabel(QStringLiteral("Mission name"), Left, 44);
    MissionName = new QLineEdit(this);
    MissionName->setObjectName(QStringLiteral("MissionName"));
    MissionName->setAccessibleName(QStringLiteral("Mission name"));
    MissionName->setMaxLength(TextSize - 1);
    MissionName->setGeometry(Left, 59, Wide, 22);
    AddLabel(QStringLiteral("Flights"), Left, 84);
    Flights = MakeSlotRows(this, "Flight", Left, 99, Wide);
    AvailLabel = AddLabel(QStringLiteral("Available Flights"), Left, 170);
    AvailLabel->setObjectName(QStringLiteral("AvailLabel"));
    AvailFlights =
        MakeCombo(this, "AvailFlights", QStringLiteral("Available Flights"), Left, 185, Wide);
    FlightCompletion =
        MakeCheck(this, "FlightCompletion", QStringLiteral("Flight must survive"), Left, 216);
    AddLabel(QStringLiteral("Callsign"), Left, 238);
    Callsign = MakeCombo(this, "Callsign", QStringLiteral("Callsign"), Left, 253, Wide);

    // Each slot panel reports its Tag, the slot it stands for, so one handler serves all the rows.
    for (TSlotPanel* panel : Flights.Panels)
        connect(panel, &TSlotPanel::clicked, this, [this, panel] { Flight0Click(panel->Tag); });
    connect(MissionName, &QLineEdit::textEdited, this, &TMissionProp::MissionNameChange);
    connect(AvailFlights, &QComboBox::activated, this, &TMissionProp::AvailFlightsChange);
    connect(FlightCompletion, &QCheckBox::clicked, this, &TMissionProp::FlightCompletionClick);
    connect(Panel1, &TCommandPanel::clicked, this, &TMissionProp::Panel1MouseUp);
    connect(Callsign, &QComboBox::activated, this, &TMissionProp::CallsignChange);
    connect(DeleteFlight, &TCommandPanel::clicked, this, &TMissionProp::DeleteFlightClick);
    connect(Header, &THeader::clicked, this, &TMissionProp::close);
}

void TMissionProp::SelectMissionRow() {
    Doc.PMission.SelectPlaneMission(Pick.Mission);
    // The map's current pick names the flight to start on.
    CurrentSlot = Pick.Slot;
}

void TMissionProp::Refresh() {
    bool dirty = false;
    // The slot is clamped before the view is built. For example, slot 3 with two flights left
    // becomes 2, the new-flight slot.
    CurrentSlot = MissionPropSlot(Doc, Pick, CurrentSlot);
    View = MissionPropRefresh(Doc, Pick, CurrentSlot, dirty);
    // dirty is set when the refresh moved the map's selection to another flight.
    if (dirty) Main.Invalidate();
    if (!View.Valid) {
        // The mission no longer exists, so the dialog has nothing left to show.
        close();
        return;
    }
    Nationality->setText(Text(View.Nationality));
    Mission->setText(Text(View.Mission));
    // The text is replaced only when it differs, so a refresh while the user types keeps the
    // cursor where it is.
    if (MissionName->text() != Text(View.Name)) {
        MissionName->setText(Text(View.Name));
        MissionName->setCursorPosition(0); // a long name shows its beginning
    }
    ApplySlotRows(Flights, View.Flights, View.Marker);
    ApplyFill(AvailFlights, View.AvailFlights.Fill, View.AvailFlights.Enabled);
    FlightCompletion->setText(Text(View.CompletionCaption));
    FlightCompletion->setAccessibleName(Text(View.CompletionCaption));
    FlightCompletion->adjustSize();
    ApplyCheck(FlightCompletion, View.CompletionTicked);
    FlightCompletion->setVisible(View.CompletionVisible);
    FlightCompletion->setEnabled(View.CompletionEnabled);
    ApplyFill(Callsign, View.Callsign.Fill, View.Callsign.Enabled);
    DeleteFlight->setEnabled(View.DeleteEnabled);
}

void TMissionProp::MissionNameChange(const QString& text) {
    // The files hold 8-bit text; what it cannot hold shows as "?".
    ::MissionNameChange(Doc, Pick, text.toLatin1().toStdString());
}

void TMissionProp::CallsignChange() {
    // ChosenPosition maps the combo index back to a list position through the fill of the last
    // refresh.
    MissionCallsignChange(Doc, Pick, CurrentSlot,
                          ChosenPosition(View.Callsign.Fill, Callsign->currentIndex()));
}

void TMissionProp::DeleteFlightClick() {
    // Returns at once while the button is disabled, as on the new-flight slot or in a campaign.
    if (!DeleteFlight->isEnabled()) return;
    const TMissionPropEffect effect =
        ::DeleteFlightClick(Doc, Pick, CurrentSlot, AskOver(this, Main));
    // As after the Delete key, the first flight becomes the current one.
    if (effect.Dirty && !effect.MissionGone) CurrentSlot = 0;
    ApplyEffect(effect);
}

void TMissionProp::ApplyEffect(const TMissionPropEffect& effect) {
    if (effect.Dirty) Main.Invalidate();
    if (effect.MissionGone) {
        // The main window is updated so the deleted mission disappears before the dialog closes.
        Main.Window().update();
        close();
        return;
    }
    Refresh();
}

void TMissionProp::Flight0Click(int slot) {
    CurrentSlot = slot;
    Refresh();
}

void TMissionProp::RunAvailFlights(int role) {
    ApplyEffect(::AvailFlightsChange(Doc, Pick, CurrentSlot, role, AskOver(this, Main)));
}

void TMissionProp::AvailFlightsChange() {
    RunAvailFlights(ChosenPosition(View.AvailFlights.Fill, AvailFlights->currentIndex()));
}

void TMissionProp::FlightCompletionClick() {
    // The document function returns true when the box must be redrawn: when a tick was refused, or
    // when a tick cleared the aircraft conditions.
    if (::FlightCompletionClick(Doc, Pick, CurrentSlot, FlightCompletion->isChecked())) Refresh();
}

void TMissionProp::Panel1MouseUp() {
    // Passes on to the plane properties dialog that the editor windows hold.
    HandOn(Main.EditorWindows().Prop(TPropId::PlaneProp));
}

void TMissionProp::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        // Delete works like choosing position 0 in AvailFlights, which deletes the current flight.
        RunAvailFlights(0);
        // If the whole mission was deleted, the dialog has already closed and must not refresh.
        if (!isVisible()) return;
        CurrentSlot = 0;
        Refresh();
        return;
    }
    TPropDialog::keyPressEvent(event);
}
