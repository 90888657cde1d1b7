/*
 * Keeps a mission-clock time and shows it on a bar over the map. TClockRun holds the time, clamped
 * within the mission's span, and whether it plays and at what rate. TClockBar builds a row of
 * controls that stays hidden until Enter, which starts the run at the span's start. Every change
 * ends in Apply. Apply copies Run to the slider, the label, the Play button and the play timer,
 * and passes the time to the map as its clock state. The slider and Play handlers re-read the span
 * from the document first, so the bar follows mission edits made while it is shown. Leave clears
 * the map's clock state.
 */
#include "map/clockbar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>
#include <iterator>

#include "files/clock.h"
#include "map/mapview.h"

void TClockRun::Start(TClockSpan span) {
    Span = span;
    // A fresh start is always paused.
    Time = span.Start;
    Playing = false;
}

void TClockRun::Respan(TClockSpan span) {
    Span = span;
    // Re-clamping keeps Time inside a span that a mission edit has just shortened.
    SetTime(Time);
}

void TClockRun::SetTime(double time) {
    // The upper bound is max(Start, End), so a span whose End lies before its Start still gives a
    // valid range. For example, span 100..50 pins every time to 100.
    Time = std::clamp<double>(time, Span.Start, std::max(Span.Start, Span.End));
}

void TClockRun::Step(int seconds) {
    SetTime(Time + seconds);
}

void TClockRun::Advance(double realSeconds) {
    if (!Playing) return;
    // For example, a 0.04 s tick at rate 60 adds 2.4 clock seconds.
    SetTime(Time + realSeconds * Rate);
    // The clamp lands exactly on End, so the >= test stops play at the end.
    if (Time >= Span.End) Playing = false;
}

void TClockRun::TogglePlay() {
    Playing = !Playing;
    // Without the rewind, Play at the end would stop again on the next Advance.
    if (Playing && Time >= Span.End) Time = Span.Start;
}

namespace {
// Only the label text of a rate entry. ClockRateChange picks the rate from ClockRates by the
// entry's position.
QString RateText(int rate) {
    return QString::number(rate) + QChar(0xD7);
}
} // namespace

TClockBar::TClockBar(Document& document, TMapView& map, QWidget* parent)
    : QWidget(parent), Doc(document), Map(map) {
    setObjectName(QStringLiteral("ClockBar"));
    setAccessibleName(QStringLiteral("Mission clock"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    ClockPlay = new QPushButton(QStringLiteral("Play"), this);
    ClockPlay->setObjectName(QStringLiteral("ClockPlay"));
    ClockPlay->setAccessibleName(QStringLiteral("Play"));
    ClockRate = new QComboBox(this);
    ClockRate->setObjectName(QStringLiteral("ClockRate"));
    ClockRate->setAccessibleName(QStringLiteral("Clock rate"));
    for (const int rate : ClockRates) ClockRate->addItem(RateText(rate), rate);
    // Entry 1 is 60, matching Run.Rate's initial value.
    ClockRate->setCurrentIndex(1);
    ClockSlider = new QSlider(Qt::Horizontal, this);
    ClockSlider->setObjectName(QStringLiteral("ClockSlider"));
    ClockSlider->setAccessibleName(QStringLiteral("Clock time"));
    // Slider values are seconds counted from the span's start.
    ClockSlider->setSingleStep(StepSeconds);
    ClockSlider->setPageStep(10 * StepSeconds);
    ClockTime = new QLabel(this);
    ClockTime->setObjectName(QStringLiteral("ClockTime"));
    ClockTime->setAccessibleName(QStringLiteral("Shown time"));
    ClockTime->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0);"));
    // A full time text fits, so the layout does not shift as the digits change.
    ClockTime->setMinimumWidth(
        ClockTime->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 ")));
    ClockLeave = new QPushButton(QStringLiteral("Leave"), this);
    ClockLeave->setObjectName(QStringLiteral("ClockLeave"));
    ClockLeave->setAccessibleName(QStringLiteral("Leave"));
    row->addWidget(ClockPlay);
    row->addWidget(ClockRate);
    row->addWidget(ClockSlider, 1);
    row->addWidget(ClockTime);
    row->addWidget(ClockLeave);

    // The advance per tick uses the measured elapsed time, so a late tick does not slow the clock.
    PlayTimer.setInterval(40);
    connect(&PlayTimer, &QTimer::timeout, this, &TClockBar::PlayTimerTimer);
    connect(ClockSlider, &QSlider::valueChanged, this, &TClockBar::ClockSliderChange);
    connect(ClockPlay, &QPushButton::clicked, this, &TClockBar::ClockPlayClick);
    connect(ClockRate, &QComboBox::activated, this, &TClockBar::ClockRateChange);
    connect(ClockLeave, &QPushButton::clicked, this, &TClockBar::Leave);
    // The bar stays hidden until Enter; On() tests exactly this.
    hide();
}

void TClockBar::Enter() {
    Run.Start(MissionClockSpan(Doc));
    // Run.Start leaves Rate alone, so the rate is re-read from the combo.
    ClockRateChange(ClockRate->currentIndex());
    show();
    raise();
    // The back buffer goes without the symbols that the clock moves.
    Map.Invalidate();
    Apply();
    if (Changed) Changed();
}

void TClockBar::Leave() {
    // A second Leave would call Changed again.
    if (isHidden()) return;
    Run.Playing = false;
    PlayTimer.stop();
    // The keys go back to the map, not to the next control of the window.
    if (isAncestorOf(QApplication::focusWidget()) && parentWidget()) parentWidget()->setFocus();
    hide();
    // A default TMapClock replaces the {true, time} that Apply set.
    Map.State.Clock = TMapClock{};
    Map.Invalidate();
    Map.update();
    if (Changed) Changed();
}

bool TClockBar::KeyPress(int key, Qt::KeyboardModifiers modifiers) {
    // While the bar is hidden, every key goes to the caller.
    if (!On()) return false;
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Plain arrows are left to the map.
        if (!ctrl) return false;
        Run.Step(key == Qt::Key_Left ? -StepSeconds : StepSeconds);
        Apply();
        return true;
    case Qt::Key_Space:
        // A button of the bar reached by Tab takes Space as its own click.
        if (ClockLeave->hasFocus()) return false;
        ClockPlayClick();
        return true;
    case Qt::Key_Escape:
        Leave();
        return true;
    default:
        return false;
    }
}

void TClockBar::ClockSliderChange(int value) {
    // The span is re-read first, so the slider's value is measured from the current start.
    Run.Respan(MissionClockSpan(Doc));
    Run.SetTime(Run.Span.Start + value);
    Apply();
}

void TClockBar::ClockPlayClick() {
    Run.Respan(MissionClockSpan(Doc));
    Run.TogglePlay();
    Apply();
}

void TClockBar::ClockRateChange(int index) {
    // An index of -1 or past the end picks the nearest entry, for example -1 gives 30.
    Run.Rate = ClockRates[std::clamp(index, 0, static_cast<int>(std::size(ClockRates)) - 1)];
}

void TClockBar::PlayTimerTimer() {
    // restart() returns the milliseconds since the last tick and starts a new measurement.
    const double real = SinceTick.restart() / 1000.0;
    Run.Advance(real);
    Apply();
}

void TClockBar::Apply() {
    {
        // Without the blocker, setValue would call ClockSliderChange and re-enter Apply.
        const QSignalBlocker blocker(ClockSlider);
        // An empty or inverted span gives a range of 0..0.
        ClockSlider->setRange(0, std::max(0, Run.Span.End - Run.Span.Start));
        ClockSlider->setValue(static_cast<int>(Run.Time - Run.Span.Start));
    }
    // The label drops fractions of a second.
    const QString time = QString::fromStdString(ClockText(static_cast<int32_t>(Run.Time)));
    ClockTime->setText(time);
    ClockPlay->setText(Run.Playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    ClockPlay->setAccessibleName(ClockPlay->text());
    // Starting only an inactive timer keeps SinceTick from restarting on every tick.
    if (Run.Playing && !PlayTimer.isActive()) {
        SinceTick.start();
        PlayTimer.start();
    } else if (!Run.Playing) {
        PlayTimer.stop();
    }
    Map.State.Clock = TMapClock{true, Run.Time};
    // Only the clock's layer changes: the back buffer stays.
    Map.update();
}

void TClockBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(24, 28, 36, 220));
}

void TClockBar::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void TClockBar::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}
