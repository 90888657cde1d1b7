#pragma once

#include <QAbstractButton>

// One of the three window buttons of the main window's top bar, painted in the skin's colours.
class TSkinButton : public QAbstractButton {
public:
    enum class Glyph { Minimize, Maximize, Close };

    TSkinButton(Glyph glyph, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {24, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Glyph Shape;
    bool Hover = false;
};
