/*
 * Paints the command panel's buttons, and the wells that hold them, by hand with QPainter instead
 * of through the style. It also sets when their hints appear. TPanelButton keeps two flags of its
 * own: Hot, from enter and leave events, and KeyFocus, from how the focus arrived. paintEvent
 * reads both together with the button's down, checked and enabled states. TPanelWell gives the
 * buttons inside it a tooltip style sheet, and THintStyle changes only the tooltip wake-up delay,
 * passing every other hint to the base style.
 */
#include "shell/panelbutton.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QLinearGradient>
#include <QPainter>

#include "widgets/fonts.h"
#include "widgets/theme.h"

namespace {
const QColor BevelLight(0x9a, 0xa5, 0x86);
const QColor BevelDark(0x12, 0x16, 0x0f);
const QColor Outline(0x0b, 0x0d, 0x09);
} // namespace

TPanelButton::TPanelButton(const QString& name, const QString& caption, QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(name);
    setFont(PointFont(TFace::MSSansSerif, 8, true));
    // Tab focus only: a click does not take the focus, so the dotted focus frame appears only
    // through keyboard navigation.
    setFocusPolicy(Qt::TabFocus);
    setToolTipDuration(5000);
    SetCaption(caption);
    // Starts at the fixed 80 by 24 size hint.
    resize(sizeHint());
}

void TPanelButton::SetCaption(const QString& caption) {
    setText(caption);
    setAccessibleName(caption);
}

void TPanelButton::enterEvent(QEnterEvent* event) {
    Hot = true;
    // Repaints at once so the lit face follows the mouse.
    update();
    QAbstractButton::enterEvent(event);
}

void TPanelButton::leaveEvent(QEvent* event) {
    Hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TPanelButton::focusInEvent(QFocusEvent* event) {
    // Only Tab and Shift+Tab turn the focus frame on; focus gained for any other reason is not
    // outlined.
    KeyFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void TPanelButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const bool enabled = isEnabled();
    // A checked toggle paints exactly like a held-down button, so an on state reads as pressed in.
    const bool sunken = isDown() || isChecked();
    // The hover light is ignored on a disabled button.
    const bool hot = enabled && Hot;

    // Face: a soft vertical gradient, lighter under the mouse, dark and flat when sunken.
    QLinearGradient face(0, 0, 0, r.height());
    // The face is chosen in priority order: disabled, then sunken, then hot, then the normal
    // raised face.
    if (!enabled) {
        face.setColorAt(0, QColor(0x3b, 0x42, 0x34));
        face.setColorAt(1, QColor(0x33, 0x3a, 0x2d));
    } else if (sunken) {
        face.setColorAt(0, QColor(0x1d, 0x22, 0x19));
        face.setColorAt(1, QColor(0x2b, 0x32, 0x25));
    } else if (hot) {
        face.setColorAt(0, QColor(0x6e, 0x7d, 0x5a));
        face.setColorAt(1, QColor(0x4d, 0x5a, 0x40));
    } else {
        face.setColorAt(0, QColor(0x5c, 0x69, 0x4b));
        face.setColorAt(1, QColor(0x3e, 0x48, 0x35));
    }
    p.fillRect(r, face);

    p.setPen(Outline);
    // With a one-pixel pen, drawRect covers one pixel more than the rectangle it is given, so it
    // is shrunk by one to keep the outline inside the widget.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const QRect inner = r.adjusted(1, 1, -2, -2);
    // The bevel inverts when sunken: dark on the top and left edges, lighter on the bottom and
    // right.
    const QColor topLeft = sunken ? BevelDark : enabled ? BevelLight : QColor(0x55, 0x5d, 0x4b);
    const QColor bottomRight = sunken ? QColor(0x4a, 0x54, 0x3e) : BevelDark;
    p.setPen(topLeft);
    p.drawLine(inner.topLeft(), inner.topRight());
    p.drawLine(inner.topLeft(), inner.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(inner.bottomLeft(), inner.bottomRight());
    p.drawLine(inner.topRight(), inner.bottomRight());

    if (hasFocus() && KeyFocus) {
        p.setPen(QPen(AccentColor(), 1, Qt::DotLine));
        // The dotted frame sits inside the two-pixel border and bevel.
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }

    QRect textRect = r;
    // Shifts the caption one pixel down and right while sunken, so the text seems pressed in with
    // the face.
    if (sunken) textRect.translate(1, 1);
    p.setFont(font());
    if (!enabled) {
        // Etched caption, as disabled controls of the skin show it.
        p.setPen(QColor(0x22, 0x27, 0x1d));
        // A dark copy is drawn one pixel down and right, then the lighter caption goes on top at
        // the normal place, giving the etched look.
        p.drawText(textRect.translated(1, 1), Qt::AlignCenter | Qt::TextSingleLine, text());
        p.setPen(QColor(0x7d, 0x85, 0x6f));
    } else if (sunken) {
        p.setPen(AccentColor());
    } else {
        p.setPen(hot ? QColor(0xff, 0xf6, 0xd2) : CaptionTextColor());
    }
    p.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text());
}

TPanelWell::TPanelWell(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    // The hints of the buttons inside, in the skin's colours.
    setStyleSheet(QStringLiteral("QToolTip { color: #ece5c2; background: #2b3225;"
                                 " border: 1px solid #d4a63a; padding: 2px; }"));
}

void TPanelWell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    // An alpha of 200 lets what lies behind the well show faintly through.
    p.fillRect(r, QColor(0x22, 0x28, 0x1d, 200));
    // Dark top and left edges over a lighter bottom and right make the well look sunken, the
    // reverse of a raised button.
    p.setPen(BevelDark);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(0x6b, 0x75, 0x5a));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

int THintStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    // Only the tooltip wake-up delay is changed; every other hint comes from the base style.
    if (hint == SH_ToolTip_WakeUpDelay) return WakeUpMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
