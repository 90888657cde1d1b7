/*
 * Paints a small window button of the top bar by hand: a rounded face whose colour follows hover
 * and press, and a minimize, maximize or close glyph. The enter and leave events set Hover and
 * repaint. paintEvent reads Hover and isDown() to choose the face.
 */
#include "skinbutton.h"

#include <QEnterEvent>
#include <QPainter>

TSkinButton::TSkinButton(Glyph glyph, QWidget* parent) : QAbstractButton(parent), Shape(glyph) {
    // NoFocus keeps a click from taking the keyboard focus away from the window's content.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // Starts at the 24 x 20 size hint.
    resize(sizeHint());
}

void TSkinButton::enterEvent(QEnterEvent* event) {
    Hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TSkinButton::leaveEvent(QEvent* event) {
    Hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TSkinButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel antialiased outline on whole pixels instead of
    // blurring it over two.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor face = isDown() ? QColor(38, 44, 34) : Hover ? QColor(92, 104, 78) : QColor(62, 70, 54);
    // Only the close button turns red, and only while hovered or pressed.
    if (Shape == Glyph::Close && (Hover || isDown()))
        face = isDown() ? QColor(120, 30, 24) : QColor(168, 48, 36);
    p.setPen(QColor(20, 24, 18));
    p.setBrush(face);
    p.drawRoundedRect(box, 3, 3);
    p.setPen(QColor(110, 122, 92));
    // A lighter line one pixel under the top edge, 3 pixels in from each side, as a highlight.
    p.drawLine(box.topLeft() + QPointF(3, 1), box.topRight() + QPointF(-3, 1));

    QPen pen(QColor(226, 220, 178), 1.6);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QPointF c = box.center();
    switch (Shape) {
    case Glyph::Minimize:
        p.drawLine(c + QPointF(-5, 4), c + QPointF(5, 4));
        break;
    case Glyph::Maximize:
        p.drawRect(QRectF(c - QPointF(5, 4.5), QSizeF(10, 9)));
        break;
    case Glyph::Close:
        p.drawLine(c + QPointF(-4.5, -4.5), c + QPointF(4.5, 4.5));
        p.drawLine(c + QPointF(-4.5, 4.5), c + QPointF(4.5, -4.5));
        break;
    }
}
