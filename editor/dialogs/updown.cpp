/*
 * Builds the up-down control from two tool buttons that both call Step, so clicks, auto-repeat and
 * the Up and Down keys all move the position and emit Click the same way. The position stays
 * within FMinimum to FMaximum; SetPosition clamps it without emitting.
 */
#include "dialogs/updown.h"

#include <QKeyEvent>
#include <QPainter>

#include "widgets/theme.h"

TUpDown::TUpDown(const QString& name, const QString& caption, QWidget* parent, int minimum,
                 int maximum, bool wrap)
    : QWidget(parent), Up(new QToolButton(this)), Down(new QToolButton(this)), FMinimum(minimum),
      FMaximum(maximum), FWrap(wrap) {
    setObjectName(name);
    setAccessibleName(caption);
    setFocusPolicy(Qt::TabFocus);
    const struct {
        QToolButton* Button;
        Qt::ArrowType Arrow;
        const char* Suffix;
        bool IsUp;
    } arrows[] = {{Up, Qt::UpArrow, "Up", true}, {Down, Qt::DownArrow, "Down", false}};
    for (const auto& a : arrows) {
        a.Button->setArrowType(a.Arrow);
        a.Button->setObjectName(name + QLatin1String(a.Suffix));
        a.Button->setAccessibleName(caption +
                                    (a.IsUp ? QStringLiteral(" up") : QStringLiteral(" down")));
        // The arrows take no focus, so the control itself keeps Tab focus, its key handling and
        // its focus frame.
        a.Button->setFocusPolicy(Qt::NoFocus);
        a.Button->setAutoRepeat(true);
        const bool up = a.IsUp;
        connect(a.Button, &QToolButton::clicked, this, [this, up] { Step(up); });
    }
    resize(17, 21);
}

void TUpDown::SetPosition(int position) {
    // Clamps and never wraps, unlike Step.
    FPosition = position < FMinimum ? FMinimum : (position > FMaximum ? FMaximum : position);
}

void TUpDown::Step(bool up) {
    int next = FPosition + (up ? 1 : -1);
    // With range 0 to 59 and wrap, Up at 59 gives 0 and Down at 0 gives 59; without wrap both stay
    // put. Click is emitted even when the position did not move.
    if (next > FMaximum) next = FWrap ? FMinimum : FMaximum;
    if (next < FMinimum) next = FWrap ? FMaximum : FMinimum;
    FPosition = next;
    emit Click(up);
}

void TUpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        Step(event->key() == Qt::Key_Up);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TUpDown::paintEvent(QPaintEvent*) {
    // Paints nothing but a focus frame, and only while focused.
    if (!hasFocus()) return;
    QPainter p(this);
    p.setPen(AccentColor());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TUpDown::resizeEvent(QResizeEvent*) {
    // At the default height of 21, half is 10: Up covers y 1 to 9 and Down covers y 10 to 19,
    // leaving a one-pixel border for the frame.
    const int half = height() / 2;
    Up->setGeometry(1, 1, width() - 2, half - 1);
    Down->setGeometry(1, half, width() - 2, height() - half - 1);
}
