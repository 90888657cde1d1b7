#pragma once

#include <QPixmap>
#include <QWidget>

#include <vector>

#include "shell/creditlines.h"

// The credits screen that replaces the map: the credit lines scroll up over the background
// tiles, a picture above the first line and the logo below the last. Esc ends it early.
class TCredits : public QWidget {
    Q_OBJECT
public:
    static constexpr int LineHeight = 18;
    static constexpr int StepPixels = 3;

    TCredits(const QPixmap& background, QWidget* parent);

    void Start();
    void Stop();
    bool Running() const { return isVisible(); }
    // One 25 ms step: scrolls 3 pixels up; stops once everything has left the top.
    void Tick(bool blinkPhase);
    int Scrolled() const { return FScrolled; }

signals:
    void Finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Top of the first line for the current scroll.
    int FirstLineTop() const { return height() - FScrolled; }
    int ContentBottom() const;

    QPixmap Background;
    QPixmap Picture;
    QPixmap Logo;
    std::vector<std::vector<TCreditRun>> Lines;
    int FScrolled = 0;
    bool Blink = false;
};
