#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "../gui/map_mousewindow.h"
#include "files/clock.h"
#include "shell/edithistory.h"
#include "shell/mainwindow.h"
#include "shell/panelbutton.h"

namespace {

constexpr int32_t Eight = 8 * 3600;

void Key(TMain& main, int key, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent event(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(&main, &event);
}

// Drags the slider's handle by the mouse from where it is to the point at fraction of its
// groove.
void DragSlider(QSlider* slider, double fraction) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderHandle, slider);
    const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderGroove, slider);
    const int span = groove.width() - handle.width();
    const QPoint from = handle.center();
    const QPoint to(groove.left() + handle.width() / 2 + qRound(span * fraction), from.y());
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(slider, from + (to - from) * i / 4);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
}

// The window's flights at 08:00: A takes off at (100, 100) and flies two 150-mile legs at
// 400 mph (22:30 each), B flies one such leg from (100, 200); the group has no times.
struct ClockWindow : MapWindow {
    ClockWindow() {
        Doc.World.Current->Time = Eight;
        Main.Windows.History->Check();
        Main.Windows.History->Saved(false);
    }
    TClockBar& Bar() { return *Main.ClockBar; }
    void Enter() {
        Main.ShowPage(ViewPage);
        TPanelButton* button = Main.Menu[9];
        EXPECT_EQ(button->text(), QStringLiteral("Clock"));
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

} // namespace

// The time bar runs from the earliest start to the latest arrival; dragging it, Ctrl+Right and
// Ctrl+Left set the clock of the map, whose clock layer draws each flight where it is then;
// Space plays and pauses; Esc leaves. The document stays as it was, with no undo step.
TEST(MissionClock, TimeBarKeysAndPlayLeaveTheDocumentAlone) {
    ClockWindow w;
    const Document before = w.Doc;
    const QString undoBefore = w.Main.Windows.History->UndoHint();
    ASSERT_FALSE(w.Main.Windows.History->Modified());
    w.Enter();
    ASSERT_TRUE(w.Bar().isVisible());
    EXPECT_TRUE(w.Main.PanelInputs().ClockOn);
    EXPECT_EQ(w.Bar().Run.Span.Start, Eight);
    EXPECT_EQ(w.Bar().Run.Span.End, Eight + 2700);
    EXPECT_TRUE(w.Main.Map->State.Clock.On);
    EXPECT_EQ(w.Main.Map->State.Clock.Time, Eight);
    EXPECT_EQ(w.Bar().ClockTime->text(), QStringLiteral("08:00:00"));

    DragSlider(w.Bar().ClockSlider, 0.5);
    const double dragged = w.Main.Map->State.Clock.Time;
    EXPECT_NEAR(dragged, Eight + 1350, 60);
    EXPECT_EQ(w.Bar().ClockTime->text().toStdString(), ClockText(static_cast<int32_t>(dragged)));

    Key(w.Main, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(w.Main.Map->State.Clock.Time, dragged + 60);
    Key(w.Main, Qt::Key_Left, Qt::ControlModifier);
    Key(w.Main, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(w.Main.Map->State.Clock.Time, dragged - 60);
    for (int i = 0; i < 60; ++i) Key(w.Main, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(w.Main.Map->State.Clock.Time, Eight + 2700); // the end holds it

    // The map shows flight A at the clock time: the clock layer paints its symbol there and
    // no longer at its take-off.
    Key(w.Main, Qt::Key_Left, Qt::ControlModifier);
    const TFlightRec& a = w.Flight(0);
    const TClockPlace place = FlightPlaceAt(a, Eight, w.Main.Map->State.Clock.Time);
    EXPECT_EQ(place.Phase, TClockPhase::Moving);
    EXPECT_NEAR(place.Y, (100 + 50.0 * 1290 / 1350) * Px, 1);
    QImage withClock(w.Main.Map->size(), QImage::Format_RGB32);
    w.Main.Map->render(&withClock);
    const QPoint symbol(qRound(w.Main.Map->Model.MapToScreenX(place.X)),
                        qRound(w.Main.Map->Model.MapToScreenY(place.Y)));
    Key(w.Main, Qt::Key_Left, Qt::ControlModifier);
    Key(w.Main, Qt::Key_Left, Qt::ControlModifier);
    QImage earlier(w.Main.Map->size(), QImage::Format_RGB32);
    w.Main.Map->render(&earlier);
    int changed = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            changed +=
                withClock.pixel(symbol + QPoint(dx, dy)) != earlier.pixel(symbol + QPoint(dx, dy));
    EXPECT_GT(changed, 10) << "no flight symbol moved away from " << symbol.x() << ","
                           << symbol.y();

    // Space plays at 60 times real time, and pauses.
    w.Bar().Run.SetTime(Eight);
    Key(w.Main, Qt::Key_Space);
    EXPECT_EQ(w.Bar().ClockPlay->text(), QStringLiteral("Pause"));
    QTest::qWait(300);
    Key(w.Main, Qt::Key_Space);
    EXPECT_EQ(w.Bar().ClockPlay->text(), QStringLiteral("Play"));
    const double played = w.Main.Map->State.Clock.Time - Eight;
    EXPECT_GE(played, 0.25 * 60);
    EXPECT_LE(played, 3.0 * 60);
    QTest::qWait(100);
    EXPECT_EQ(w.Main.Map->State.Clock.Time - Eight, played);

    // Esc returns the plain view.
    Key(w.Main, Qt::Key_Escape);
    EXPECT_FALSE(w.Bar().isVisible());
    EXPECT_FALSE(w.Main.Map->State.Clock.On);
    EXPECT_FALSE(w.Main.PanelInputs().ClockOn);

    w.Main.Windows.History->Check();
    EXPECT_TRUE(*before.PMission.Table.Row(0) == *w.Doc.PMission.Table.Row(0));
    EXPECT_TRUE(*before.GMission.Table.Row(0) == *w.Doc.GMission.Table.Row(0));
    EXPECT_TRUE(*before.World.Current == *w.Doc.World.Current);
    EXPECT_FALSE(w.Main.Windows.History->Modified());
    EXPECT_EQ(w.Main.Windows.History->UndoHint(), undoBefore);
}

// The rate chosen runs the clock that many times faster; the button leaves the clock too.
TEST(MissionClock, RateAndLeaveButton) {
    ClockWindow w;
    w.Enter();
    // A screen reader names each button as it reads.
    for (const QPushButton* button : {w.Bar().ClockPlay, w.Bar().ClockLeave})
        EXPECT_EQ(button->accessibleName(), button->text());
    w.Bar().ClockRate->setCurrentIndex(3);
    emit w.Bar().ClockRate->activated(3);
    EXPECT_EQ(w.Bar().Run.Rate, 600);
    QTest::mouseClick(w.Bar().ClockPlay, Qt::LeftButton);
    QTest::qWait(300);
    EXPECT_GE(w.Main.Map->State.Clock.Time - Eight, 0.25 * 600);
    QTest::mouseClick(w.Bar().ClockLeave, Qt::LeftButton);
    EXPECT_FALSE(w.Bar().isVisible());
    EXPECT_FALSE(w.Bar().PlayTimer.isActive());
    EXPECT_FALSE(w.Main.Map->State.Clock.On);
}

// Tab reaches each control of the bar; Space on Leave leaves, as its click does.
TEST(MissionClock, BarControlsFromTheKeyboard) {
    ClockWindow w;
    w.Enter();
    for (const QWidget* control :
         {static_cast<QWidget*>(w.Bar().ClockPlay), static_cast<QWidget*>(w.Bar().ClockRate),
          static_cast<QWidget*>(w.Bar().ClockSlider), static_cast<QWidget*>(w.Bar().ClockLeave)})
        EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << control->objectName().toStdString();
    w.Bar().ClockLeave->setFocus();
    QTest::keyClick(w.Bar().ClockLeave, Qt::Key_Space);
    EXPECT_FALSE(w.Bar().isVisible());
    EXPECT_FALSE(w.Bar().Run.Playing);
}
