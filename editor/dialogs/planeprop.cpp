/*
 * Builds the flight property dialog and its "Select as Player" picture button. The constructor
 * lays out a column of labelled rows and connects each control to a handler. Each handler turns
 * the control's value into a document position, using the fills of the last Refresh, and calls the
 * matching function from planepropview. Most handlers then refresh; those that change what the map
 * shows also invalidate the main window. Refresh rebuilds View from the document and the stored
 * pick, and closes the dialog once the flight is gone. The four command panels hand the pick on to
 * the waypoint, mission, target and loadout dialogs.
 */
#include "dialogs/planeprop.h"

#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

#include "map/editorshell.h"
#include "map/editorwindows.h"
#include "widgets/theme.h"

namespace {
// Wide is the width of the control column. Row is the step from one labelled row to the next: the
// label at y and its control at y + 15.
constexpr int Left = TDialogFrame::ContentLeft;
constexpr int Wide = 236;
constexpr int Row = 40;

// Head and shoulders of a pilot in his helmet, on a 40 x 40 grid.
QPainterPath PilotFigure() {
    // The head is an ellipse centred on (20, 15). The shoulders are a closed curve from (7, 35) up
    // to (20, 23.5) and back down to (33, 35), symmetric about x = 20.
    QPainterPath figure;
    figure.addEllipse(QPointF(20, 15), 7, 7.5);
    QPainterPath shoulders;
    shoulders.moveTo(7, 35);
    shoulders.cubicTo(7, 26, 12, 23.5, 20, 23.5);
    shoulders.cubicTo(28, 23.5, 33, 26, 33, 35);
    shoulders.closeSubpath();
    figure.addPath(shoulders);
    return figure;
}
} // namespace

// The fixed 40 x 40 size matches the pixmap that Picture draws. TabFocus lets the keyboard reach
// the button, and paintEvent shows that focus.
TPlayerImage::TPlayerImage(QWidget* parent) : QAbstractButton(parent) {
    resize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

// Schedules a repaint so that the picture follows the new state.
void TPlayerImage::SetPlayer(bool player) {
    FPlayer = player;
    update();
}

// Drawn anew on every call, so it follows the current theme colours. The player's version fills
// the frame with the accent colour; any other flight gets a slightly darkened face colour and the
// inactive caption text colour.
QPixmap TPlayerImage::Picture(bool player) {
    QPixmap picture(40, 40);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ActiveCaptionColor(), 1.5));
    p.setBrush(player ? AccentColor() : DialogFaceColor().darker(108));
    // The frame is inset by 1 px so that the 1.5 px pen stays inside the pixmap.
    p.drawRoundedRect(QRectF(1, 1, 38, 38), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(player ? ActiveCaptionColor() : InactiveCaptionTextColor());
    p.drawPath(PilotFigure());
    // The visor.
    p.setBrush(player ? AccentColor() : DialogFaceColor());
    // The visor spans x 15 to 25, centred on the head at x = 20, and y 13 to 17.
    p.drawRoundedRect(QRectF(15, 13, 10, 4), 2, 2);
    return picture;
}

void TPlayerImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, Picture(FPlayer));
    // paintEvent replaces the button's own drawing, so focus has to be drawn here. The rectangle
    // is shrunk by one pixel so that its right and bottom edges fall inside the widget.
    if (hasFocus()) {
        p.setPen(QPen(ActiveCaptionColor(), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

TPlaneProp::TPlaneProp(Document& document, TEditorShell& main, QWidget* parent)
    : TPropDialog({QStringLiteral("Flight")}, 334, 254, parent), Doc(document), Main(main) {
    // Must come before any ShowAt, so that openings record the flight by its id and the dialog can
    // follow it after edits.
    EditsObjectsOf(document);
    setObjectName(QStringLiteral("TPlaneProp"));
    // Panel numbers do not follow the captions in order: Panel2 is " Mission" and Panel1 "
    // Waypoints". The handlers below are tied to the numbers.
    Panel2 = AddCommand(QStringLiteral(" Mission"));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel1 = AddCommand(QStringLiteral(" Waypoints"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel3 = AddCommand(QStringLiteral(" Targets"));
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel4 = AddCommand(QStringLiteral(" Weapons"));
    Panel4->setObjectName(QStringLiteral("Panel4"));

    // These are 48 px narrower than the column to leave room for Image1, which is 40 px wide at
    // Left + Wide - 40.
    Nationality = MakeValue(this, "Nationality", Left, 4, Wide - 48);
    Mission = MakeValue(this, "Mission", Left, 22, Wide - 48);
    Image1 = new TPlayerImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("Select as Player"));
    Image1->setAccessibleName(QStringLiteral("Select as Player"));
    Image1->move(Left + Wide - 40, 2);

    // Rows start below Image1, which ends at y = 42.
    int y = 46;
    AddLabel(QStringLiteral("Name"), Left, y);
    Name = new QLineEdit(this);
    Name->setObjectName(QStringLiteral("Name"));
    Name->setAccessibleName(QStringLiteral("Name"));
    Name->setReadOnly(true);
    Name->setMaxLength(TextSize - 1);
    // This is 56 px narrower than the column to leave room for the Pilots spin box at Left + Wide
    // - 48.
    Name->setGeometry(Left, y + 15, Wide - 56, 21);
    AddLabel(QStringLiteral("Pilots"), Left + Wide - 48, y);
    PilotCount = MakePilotCount(this, Left + Wide - 48, y + 15);
    y += Row;
    AddLabel(QStringLiteral("Flightrole"), Left, y);
    FlightRole = MakeCombo(this, "FlightRole", QStringLiteral("Flightrole"), Left, y + 15, Wide);
    y += Row;
    AddLabel(QStringLiteral("Plane"), Left, y);
    Plane = MakeCombo(this, "Plane", QStringLiteral("Plane"), Left, y + 15, Wide);
    y += Row;
    AddLabel(QStringLiteral("Callsign"), Left, y);
    Callsign = MakeCombo(this, "Callsign", QStringLiteral("Callsign"), Left, y + 15, Wide);
    y += Row;
    AddLabel(QStringLiteral("Loadout"), Left, y);
    PlaneLoadout = MakeCombo(this, "PlaneLoadout", QStringLiteral("Loadout"), Left, y + 15, Wide);

    // QComboBox::activated fires only on a user's choice, so refilling the combos in Refresh does
    // not call these handlers back.
    connect(FlightRole, &QComboBox::activated, this, &TPlaneProp::FlightRoleChange);
    connect(Plane, &QComboBox::activated, this, &TPlaneProp::PlaneChange);
    connect(Callsign, &QComboBox::activated, this, &TPlaneProp::CallsignChange);
    connect(PlaneLoadout, &QComboBox::activated, this, &TPlaneProp::PlaneLoadoutChange);
    // valueChanged also fires on programmatic changes, which is why Refresh blocks this box's
    // signals.
    connect(PilotCount, &QSpinBox::valueChanged, this, &TPlaneProp::PilotCountClick);
    connect(Image1, &TPlayerImage::clicked, this, &TPlaneProp::Image1Click);
    connect(Panel1, &TCommandPanel::clicked, this, &TPlaneProp::Panel1MouseUp);
    connect(Panel2, &TCommandPanel::clicked, this, &TPlaneProp::Panel2MouseUp);
    connect(Panel3, &TCommandPanel::clicked, this, &TPlaneProp::Panel3MouseUp);
    connect(Panel4, &TCommandPanel::clicked, this, &TPlaneProp::Panel4MouseUp);
    connect(Header, &THeader::clicked, this, &TPlaneProp::close);
}

void TPlaneProp::SelectMissionRow() {
    Doc.PMission.SelectPlaneMission(Pick.Mission);
}

void TPlaneProp::Refresh() {
    // View is kept because the handlers map combo rows to document positions through its fills.
    View = PlanePropView(Doc, Pick);
    // The view is invalid when the pick no longer names a flight.
    if (!View.Valid) {
        close();
        return;
    }
    Image1->setVisible(View.PlayerVisible);
    // Hidden and disabled together, so that in a campaign neither the mouse nor Tab reaches it.
    Image1->setEnabled(View.PlayerVisible);
    Image1->SetPlayer(View.Player);
    Nationality->setText(Text(View.Nationality));
    Mission->setText(Text(View.Mission));
    Name->setText(Text(View.Name));
    ApplyFill(FlightRole, View.FlightRole.Fill, View.FlightRole.Enabled);
    {
        // Without the blocker, setMinimum may clamp the value and setValue emits valueChanged.
        // Either would call PilotCountClick and write to the document in the middle of a refresh.
        const QSignalBlocker blocker(PilotCount);
        PilotCount->setMinimum(View.PilotMinimum);
        PilotCount->setValue(View.PilotCount);
        PilotCount->setEnabled(View.PilotCountEnabled);
    }
    // Only FlightRole carries an enabled flag; these three combos stay enabled in every mission.
    ApplyFill(Plane, View.Plane.Fill);
    ApplyFill(Callsign, View.Callsign.Fill);
    ApplyFill(PlaneLoadout, View.PlaneLoadout.Fill);
    // " Weapons" leads somewhere only for the F22: greyed for the others.
    Panel4->setEnabled(View.WeaponsActive);
}

void TPlaneProp::FlightRoleChange() {
    // The combo row is translated through the fill from the last Refresh. The refresh afterwards
    // rebuilds every list from the changed flight.
    PlaneRoleChange(Doc, Pick, ChosenPosition(View.FlightRole.Fill, FlightRole->currentIndex()));
    Refresh();
}

void TPlaneProp::PlaneChange() {
    // A new plane type changes the map drawing and the loadout list, which is filtered by plane.
    PlaneTypeChange(Doc, Pick, ChosenPosition(View.Plane.Fill, Plane->currentIndex()));
    Main.Invalidate();
    Refresh();
}

void TPlaneProp::PilotCountClick() {
    ::PilotCountClick(Doc, Pick, PilotCount->value());
    Main.Invalidate();
}

void TPlaneProp::CallsignChange() {
    // Changes no other control and nothing on the map, so there is neither a refresh nor a redraw.
    PlaneCallsignChange(Doc, Pick, ChosenPosition(View.Callsign.Fill, Callsign->currentIndex()));
}

void TPlaneProp::PlaneLoadoutChange() {
    ::PlaneLoadoutChange(Doc, Pick,
                         ChosenPosition(View.PlaneLoadout.Fill, PlaneLoadout->currentIndex()));
    Refresh();
}

void TPlaneProp::Image1Click() {
    // SelectAsPlayer returns true only when the player list changed, and only then are the map and
    // the main window redrawn. Refresh runs in every case.
    if (SelectAsPlayer(Doc, Pick, AskOver(this, Main))) {
        Main.Invalidate();
        Main.Window().update();
    }
    Refresh();
}

void TPlaneProp::Panel1MouseUp() {
    // Closes this dialog and opens the waypoint dialog for the same pick, at this place.
    HandOn(Main.EditorWindows().Prop(TPropId::WpProp));
}

void TPlaneProp::Panel2MouseUp() {
    HandOn(Main.EditorWindows().Prop(TPropId::MissionProp));
}

void TPlaneProp::Panel3MouseUp() {
    HandOn(Main.EditorWindows().Prop(TPropId::Target));
}

void TPlaneProp::Panel4MouseUp() {
    // Checked again even though Panel4 is greyed for other planes: the flight may have changed
    // since the last Refresh.
    if (WeaponsAvailable(Doc, Pick)) HandOn(Main.EditorWindows().Prop(TPropId::Loadout));
}
