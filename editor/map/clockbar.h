#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "document/missionclock.h"

class TMapView;

// The plain rules of the running clock: a time within the mission's span that steps, runs at
// a rate and stops at the end.
struct TClockRun {
    TClockSpan Span;
    double Time = 0;
    bool Playing = false;
    int Rate = 60; // clock seconds per real second

    void Start(TClockSpan span);
    // A new span (the mission changed while the clock is shown): the time stays within it.
    void Respan(TClockSpan span);
    void Step(int seconds);
    void SetTime(double time);
    // Runs the clock on by realSeconds at Rate; Play stops at the end of the span.
    void Advance(double realSeconds);
    // Play from the end starts again from the start.
    void TogglePlay();
};

inline constexpr int ClockRates[] = {30, 60, 120, 600};

// The mission clock's time bar along the bottom of the map: the time to show, Play and Pause,
// the rate, and the button that leaves the clock. A view only: nothing of the document changes.
class TClockBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int BarHeight = 30;
    static constexpr int StepSeconds = 60; // Ctrl+Left and Ctrl+Right

    TClockBar(Document& document, TMapView& map, QWidget* parent = nullptr);

    // Shows the bar at the mission's earliest start and the map at that time.
    void Enter();
    // Hides the bar and returns the map to its plain view.
    void Leave();
    bool On() const { return !isHidden(); }
    // Ctrl+Left, Ctrl+Right, Space and Esc while the clock is shown; false for other keys.
    bool KeyPress(int key, Qt::KeyboardModifiers modifiers);

    void ClockSliderChange(int value);
    void ClockPlayClick();
    void ClockRateChange(int index);
    void PlayTimerTimer();

    QSlider* ClockSlider;
    QPushButton* ClockPlay;
    QComboBox* ClockRate;
    QLabel* ClockTime;
    QPushButton* ClockLeave;
    QTimer PlayTimer;
    TClockRun Run;
    // Called when the bar is entered or left (the main window's panel shows the state).
    std::function<void()> Changed;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A click beside the controls stays on the bar: the map below must not take it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Shows Run on the controls and the map.
    void Apply();

    Document& Doc;
    TMapView& Map;
    QElapsedTimer SinceTick;
};
