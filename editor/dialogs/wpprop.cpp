/*
 * Builds and drives the waypoint property dialog. The constructor places every control at fixed
 * coordinates and connects each one to a handler that calls a Wp* function with the document and
 * State, then calls Refresh. Refresh takes a fresh view from WpPropRefresh and copies it into the
 * controls, closing the dialog when the view is invalid. State holds the flight pick and waypoint
 * index that Prev, Next and the edits act on; SelectMissionRow resets it from Pick. Edits that
 * change what the map draws call Main.Invalidate before refreshing.
 */
#include "dialogs/wpprop.h"

#include <QCloseEvent>

#include <QSignalBlocker>
#include <algorithm>

#include "dialogs/typedfield.h"
#include "files/clock.h"
#include "map/editorshell.h"
#include "map/editorwindows.h"
#include "map/mapview.h"
#include "widgets/fonts.h"

namespace {
constexpr int Left = TDialogFrame::ContentLeft;
constexpr int Right = 366; // right edge of the content
constexpr int BarWidth = Right - Left;

QSlider* MakeBar(QWidget* parent, const char* name, const QString& caption, int y, int minimum,
                 int maximum, int ticks) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setAccessibleName(caption);
    bar->setRange(minimum, maximum);
    bar->setTickInterval(ticks);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setGeometry(Left, y, BarWidth, 26);
    return bar;
}

QLineEdit* MakeTimeField(QWidget* parent, const char* name, const QString& caption, int x, int y) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(caption);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignCenter);
    field->setGeometry(x, y, 72, 24);
    return field;
}

// The blocker stops setValue from emitting valueChanged, which would run AltitudeChange or
// SpeedChange during Refresh and write the shown value back into the document.
void SetBar(QSlider* bar, int value, bool enabled) {
    const QSignalBlocker blocker(bar);
    bar->setValue(value);
    bar->setEnabled(enabled);
}
} // namespace

TWpProp::TWpProp(Document& document, TEditorShell& main, QWidget* parent)
    : TPropDialog({QStringLiteral("WP")}, 374, 318, parent), Doc(document), Main(main) {
    EditsObjectsOf(document);
    setObjectName(QStringLiteral("TWpProp"));
    Panel3 = AddCommand(QStringLiteral(" Flight"));
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel1 = AddCommand(QStringLiteral(" Prev"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel2 = AddCommand(QStringLiteral(" Next"));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // " Add" keeps one place whichever panel carries it, so that clicking it again adds again;
    // " Delete" sits below it.
    Panel5 = AddCommand(QStringLiteral(" Add"));
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel4 = AddCommand(QStringLiteral(" Delete"));
    Panel4->setObjectName(QStringLiteral("Panel4"));
    // Refresh moves Panel4 up to Panel5's place when it adds, and back to this remembered position
    // otherwise.
    DeleteY = Panel4->y();

    Nationality = MakeValue(this, "Nationality", Left, 4, 180);
    Flight = MakeValue(this, "Flight", Left, 20, 180);
    FlightRole = MakeValue(this, "FlightRole", Left, 36, 180);
    QLabel* caption = AddLabel(QStringLiteral("Waypoint"), Right - 60, 2);
    caption->setGeometry(Right - 80, 2, 80, 15);
    caption->setAlignment(Qt::AlignRight);
    WaypointNumber = MakeValue(this, "WaypointNumber", Right - 80, 15, 80);
    WaypointNumber->setFont(FaceFont(TFace::MSSansSerif, 32, true));
    WaypointNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    WaypointNumber->setFixedHeight(36);

    AddLabel(QStringLiteral("Action"), Left, 56);
    Action = MakeCombo(this, "Action", QStringLiteral("Action"), Left, 71, 164);
    WPCompletion =
        MakeCheck(this, "WPCompletion", QStringLiteral("Must be passed"), Left + 176, 73);

    AltitudeCaption = AddLabel(QStringLiteral("Altitude"), Left, 102);
    AltLabel = MakeValue(this, "AltLabel", Left + 60, 102, 110);
    AltAll = MakeCheck(this, "AltAll", QStringLiteral("All"), Right - 40, 101);
    Altitude = MakeBar(this, "Altitude", QStringLiteral("Altitude"), 117, 0, AltitudeBarMax, 20);
    Altitude->setPageStep(1);

    SpeedCaption = AddLabel(QStringLiteral("Speed"), Left, 150);
    SpeedLabel = MakeValue(this, "SpeedLabel", Left + 60, 150, 110);
    SpeedAll = MakeCheck(this, "SpeedAll", QStringLiteral("All"), Right - 40, 149);
    Speed = MakeBar(this, "Speed", QStringLiteral("Speed"), 165, SpeedBarMin, SpeedBarMax, 50);

    TOW = MakeValue(this, "TOW", Left, 200, 150);
    WPTime = MakeTimeField(this, "WPTime", QStringLiteral("Waypoint Time"), Left, 222);
    const char* names[] = {"WPHour", "WPMinute", "WPSecond"};
    const char* letters[] = {"h", "m", "s"};
    // Each arrow's Tag (3600, 60 or 1) goes to WpTakeoffStep as its step.
    const int tags[] = {3600, 60, 1};
    TUpDown** downs[] = {&WPHour, &WPMinute, &WPSecond};
    const QString captions[] = {QStringLiteral("Takeoff delay hours"),
                                QStringLiteral("Takeoff delay minutes"),
                                QStringLiteral("Takeoff delay seconds")};
    for (int i = 0; i < 3; ++i) {
        auto* upDown = new TUpDown(QString::fromLatin1(names[i]), captions[i], this, 0, 59, true);
        upDown->Tag = tags[i];
        upDown->move(Left + 78 + i * 22, 222);
        // The arrows' own positions are never read; WPHourClick passes only the Tag and the
        // direction.
        connect(upDown, &TUpDown::Click, this,
                [this, upDown](bool up) { WPHourClick(upDown, up); });
        *downs[i] = upDown;
        DelayCaptions[i] = AddLabel(QString::fromLatin1(letters[i]), Left + 83 + i * 22, 206);
    }

    // The takeoff time may be typed; other waypoints' times follow from the route.
    WPTimeTyping = new TTypedField(
        WPTime, TTypedField::Clock, [this](int32_t clock) { WpTakeoffTime(Doc, State, clock); },
        [this] { Refresh(); }, {WPHour, WPMinute, WPSecond});

    Label4 = MakeValue(this, "Label4", Right - 96, 200, 96);
    Label4->setText(QStringLiteral("Time at wp 0"));
    TimeAt = MakeTimeField(this, "TimeAt", QStringLiteral("Time at waypoint"), Right - 96, 222);
    // Stops at 0 and MaxWaypoints - 1 instead of wrapping. Refresh sets its position from
    // View.TimeWp after each change.
    UpDown1 = new TUpDown(QStringLiteral("UpDown1"), QStringLiteral("Waypoint for the time"), this,
                          0, MaxWaypoints - 1, false);
    UpDown1->move(Right - 20, 222);
    LegFigures = MakeValue(this, "LegFigures", Left, 252, BarWidth);
    LegFigures->setAccessibleName(QStringLiteral("Leg"));
    RouteFigures = MakeValue(this, "RouteFigures", Left, 268, BarWidth);
    RouteFigures->setAccessibleName(QStringLiteral("Route"));
    AddLabel(QStringLiteral("Arrive at"), Left, 293);
    ArriveAt = new QLineEdit(this);
    ArriveAt->setObjectName(QStringLiteral("ArriveAt"));
    ArriveAt->setAccessibleName(QStringLiteral("Arrive at"));
    ArriveAt->setAlignment(Qt::AlignCenter);
    ArriveAt->setGeometry(Left + 60, 288, 72, 24);
    ArriveAt->setToolTip(QStringLiteral("Type the time at which the flight is to be at this "
                                        "waypoint and press Enter: its start moves, its speeds "
                                        "stay"));

    connect(Action, &QComboBox::activated, this, &TWpProp::ActionChange);
    connect(Altitude, &QSlider::valueChanged, this, &TWpProp::AltitudeChange);
    connect(Speed, &QSlider::valueChanged, this, &TWpProp::SpeedChange);
    connect(AltAll, &QCheckBox::toggled, this, [this](bool on) { State.AltAll = on; });
    connect(SpeedAll, &QCheckBox::toggled, this, [this](bool on) { State.SpeedAll = on; });
    connect(WPCompletion, &QCheckBox::clicked, this, &TWpProp::WPCompletionClick);
    connect(UpDown1, &TUpDown::Click, this, &TWpProp::UpDown1Click);
    // Only Enter applies the arrival; leaving the field does not.
    connect(ArriveAt, &QLineEdit::returnPressed, this, &TWpProp::ArriveAtChange);
    connect(Panel1, &TCommandPanel::clicked, this, &TWpProp::Panel1MouseUp);
    connect(Panel2, &TCommandPanel::clicked, this, &TWpProp::Panel2MouseUp);
    connect(Panel3, &TCommandPanel::clicked, this, &TWpProp::Panel3MouseUp);
    connect(Panel4, &TCommandPanel::clicked, this, &TWpProp::Panel4MouseUp);
    connect(Panel5, &TCommandPanel::clicked, this, &TWpProp::Panel5MouseUp);
    connect(Header, &THeader::clicked, this, &TWpProp::close);
}

void TWpProp::SelectMissionRow() {
    // State copies the pick and its waypoint index. Both All boxes are unticked for each newly
    // selected flight.
    Doc.PMission.SelectPlaneMission(Pick.Mission);
    State.Pick = Pick;
    State.Index = Pick.Index;
    AltAll->setChecked(false);
    SpeedAll->setChecked(false);
}

void TWpProp::Follow(const TPickRec& moved) {
    TPropDialog::Follow(moved);
    // Prev and Next work on the state's flight: it goes along, on the waypoint it was on.
    State.Pick.Mission = moved.Mission;
    State.Pick.Slot = moved.Slot;
}

void TWpProp::Refresh() {
    View = WpPropRefresh(Doc, State);
    if (!View.Valid) {
        close();
        return;
    }
    WaypointNumber->setText(QString::number(View.WaypointNumber));
    Nationality->setText(Text(View.Nationality));
    Flight->setText(Text(View.Flight));
    FlightRole->setText(Text(View.FlightRole));
    ApplyFill(Action, View.Action);
    ApplyCheck(WPCompletion, View.CompletionTicked);
    WPCompletion->setEnabled(View.CompletionEnabled);
    WPCompletion->setVisible(View.CompletionVisible);

    SetBar(Altitude, View.Altitude, View.AltitudeEnabled);
    AltitudeCaption->setEnabled(View.AltitudeEnabled);
    AltLabel->setText(Text(View.AltLabel));
    AltAll->setVisible(View.AltAllVisible);
    SetBar(Speed, View.Speed, View.SpeedEnabled);
    SpeedCaption->setEnabled(View.SpeedEnabled);
    SpeedLabel->setText(Text(View.SpeedLabel));
    SpeedAll->setVisible(View.SpeedAllVisible);

    Panel1->setText(Text(View.Panel1));
    Panel2->setText(Text(View.Panel2));
    Panel4->setText(Text(View.Panel4));
    // Panel4 takes Panel5's place when it adds. It carries the add hint only while Panel5 is
    // hidden, which happens when AddAfter is empty.
    Panel4->move(0, View.Panel4Adds ? Panel5->y() : DeleteY);
    Panel4->setToolTip(View.AddAfter.empty() ? Text(View.AddHint) : QString());
    Panel5->setVisible(!View.AddAfter.empty());
    Panel5->setEnabled(View.AddAfterEnabled);
    Panel5->setToolTip(Text(View.AddHint));

    TOW->setText(Text(View.TOW));
    WPTime->setText(Text(View.WPTime));
    WPTime->setAccessibleName(Text(View.TOW));
    // The takeoff clock can be typed only where the delay arrows are shown.
    WPTimeTyping->SetTypable(View.DelayVisible);
    for (TUpDown* upDown : {WPHour, WPMinute, WPSecond}) upDown->setVisible(View.DelayVisible);
    for (QLabel* letter : DelayCaptions) letter->setVisible(View.DelayVisible);
    UpDown1->SetPosition(View.TimeWp);
    Label4->setText(Text(View.Label4));
    TimeAt->setText(Text(View.TimeAt));
    // Text the user is still editing in ArriveAt is kept; otherwise it shows the view's arrival.
    if (!ArriveAt->hasFocus() || !ArriveAt->isModified()) ArriveAt->setText(Text(View.ArriveAt));
    ArriveAt->setModified(false);
    LegFigures->setText(QString::fromStdString(View.LegFigures));
    RouteFigures->setText(QString::fromStdString(View.RouteFigures));
}

void TWpProp::Panel1MouseUp() {
    WpPrev(Doc, State);
    Refresh();
}

void TWpProp::Panel2MouseUp() {
    WpNext(Doc, State);
    Refresh();
}

void TWpProp::Panel3MouseUp() {
    Pick.Index = State.Index;
    HandOn(Main.EditorWindows().Prop(TPropId::PlaneProp));
}

void TWpProp::Panel4MouseUp() {
    // Read before the call, because Refresh replaces View.
    const bool adding = View.Panel4Adds;
    // A true result means the map must repaint.
    if (WpAddOrDelete(Doc, State, Main.MapView().Model.VisibleMapPixels())) Main.Invalidate();
    Refresh();
    // A key pressed again on the same button adds again rather than deleting what it added.
    if (adding && Panel4->hasFocus() && Panel5->isVisible()) Panel5->setFocus();
}

void TWpProp::Panel5MouseUp() {
    if (WpAddAfterLast(Doc, State, Main.MapView().Model.VisibleMapPixels())) Main.Invalidate();
    Refresh();
}

void TWpProp::ActionChange() {
    WpActionChange(Doc, State, ChosenPosition(View.Action, Action->currentIndex()));
    Main.Invalidate();
    Refresh();
}

void TWpProp::AltitudeChange() {
    WpAltitudeChange(Doc, State, Altitude->value());
    Main.Invalidate();
    Refresh();
}

void TWpProp::SpeedChange() {
    WpSpeedChange(Doc, State, Speed->value());
    // Unlike an altitude change, a speed change does not repaint the map.
    Refresh();
}

void TWpProp::WPHourClick(TUpDown* upDown, bool up) {
    WpTakeoffStep(Doc, State, upDown->Tag, up);
    Refresh();
}

void TWpProp::UpDown1Click() {
    WpTimeWaypoint(Doc, State, UpDown1->Position());
    Refresh();
}

void TWpProp::WPCompletionClick() {
    WpCompletionClick(Doc, State, WPCompletion->isChecked());
    Refresh();
}

void TWpProp::ArriveAtChange() {
    const std::optional<int32_t> clock = TryParseClock(ArriveAt->text().toStdString());
    if (!clock) {
        // Unreadable text shows a message and leaves the document unchanged.
        AskOver(this, Main)("Type the arrival as a time of day, for example 08:31:20.", 1);
        Refresh();
        return;
    }
    // The label is read before WpArriveAt changes the route. It is recorded only if the shift
    // succeeds.
    const std::string label = WpArrivalLabel(Doc, State);
    const TArrivalShift shift = WpArriveAt(Doc, State, *clock);
    if (!shift.Ok) {
        // A failed shift with an empty message fails silently.
        if (!shift.Message.empty()) AskOver(this, Main)(shift.Message, 1);
        Refresh();
        return;
    }
    // RecordStep is optional and is called only when set.
    if (Main.EditorWindows().RecordStep) Main.EditorWindows().RecordStep(label);
    Main.Invalidate();
    Refresh();
}

void TWpProp::closeEvent(QCloseEvent* event) {
    // Closing repaints the map and the main window before the base class handles the close.
    Main.Invalidate();
    Main.Window().update();
    TPropDialog::closeEvent(event);
}
