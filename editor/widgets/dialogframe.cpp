/*
 * Provides the parts the editor's dialogs are built from. They are caption panels, slot rows with
 * a marker, a header with an upward title, and a fixed-size frame that stacks them. AddCommand
 * places each panel 26 pixels below the last. It then re-places the Header, as resizeEvent does
 * too. PlaceHeader is virtual so a dialog with another arrangement can put the Header elsewhere.
 * THeader emits clicked on a left release over it, and a dialog connects that as it chooses.
 */
#include "widgets/dialogframe.h"

#include <QMouseEvent>
#include <QPainter>

#include "widgets/fonts.h"
#include "widgets/objects.h"
#include "widgets/theme.h"

QFont LabelFont() {
    return FaceFont(TFace::MSSansSerif, 11, true);
}
QFont CommandFont() {
    return FaceFont(TFace::MSSansSerif, 13, true);
}

TCommandPanel::TCommandPanel(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    resize(PanelWidth, PanelHeight);
    setFont(CommandFont());
    setCursor(Qt::PointingHandCursor);
    // Tab reaches a panel, but a mouse click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    setText(caption);
}

void TCommandPanel::setText(const QString& caption) {
    QAbstractButton::setText(caption);
    // Trimmed, so " OK" is found under the accessible name "OK".
    setAccessibleName(caption.trimmed());
}

void TCommandPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A checked panel is drawn as pressed, so a checkable panel stays marked.
    const bool pressed = isDown() || isChecked();
    // A disabled panel is never lit, even when hovered or focused.
    const bool lit = isEnabled() && (FHot || pressed || hasFocus());
    p.fillRect(rect(), lit ? HotCaptionColor() : ActiveCaptionColor());
    // A 3-pixel bar at the left edge marks the pressed or focused panel; the leading spaces of
    // captions keep the text clear of it.
    if (pressed || hasFocus()) p.fillRect(0, 0, 3, height(), CaptionTextColor());
    p.setFont(font());
    p.setPen(isEnabled() ? CaptionTextColor() : InactiveCaptionTextColor());
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

void TCommandPanel::enterEvent(QEnterEvent*) {
    FHot = true;
    update();
}

void TCommandPanel::leaveEvent(QEvent*) {
    FHot = false;
    update();
}

TSlotPanel::TSlotPanel(int slot, int width, QWidget* parent)
    : TCommandPanel(QStringLiteral("   Empty"), parent) {
    Tag = slot;
    resize(width, RowHeight);
    // Replaces the command font set by the base constructor.
    setFont(LabelFont());
}

TSlotMarker::TSlotMarker(QWidget* parent) : QWidget(parent) {
    resize(5, 11);
    // Mouse events pass through to the row beneath, so the marker never blocks a click on it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TSlotMarker::PlaceOn(const QWidget* row) {
    if (!row) return;
    // Coordinates are in the row's parent. raise() keeps the marker above the row it marks, and a
    // null row leaves it where it was.
    move(row->x() + 2, row->y() + 2);
    raise();
}

void TSlotMarker::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), CaptionTextColor());
}

void DrawHeaderTitle(QPainter& painter, int headerHeight, const QStringList& words) {
    const TObjects& objects = Objects();
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(objects.HeaderFont);
    painter.setPen(objects.HeaderColor);
    const int ascent = painter.fontMetrics().ascent();
    // Words past the second are not drawn.
    for (int i = 0; i < words.size() && i < 2; ++i) {
        painter.save();
        // The origin sits 10 pixels above the header's bottom, and each word 35 pixels further
        // right.
        painter.translate(i * 35, headerHeight - 10);
        // After turning by -90 degrees, text advances upwards, and the ascent offset puts the
        // glyph tops on the column's left line.
        painter.rotate(-90);
        painter.drawText(QPointF(0, ascent), words[i]);
        painter.restore();
    }
    painter.restore();
}

THeader::THeader(QWidget* parent) : QWidget(parent) {}

void THeader::SetTitle(const QStringList& words) {
    FTitle = words;
    update();
}

void THeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ActiveCaptionColor());
    DrawHeaderTitle(p, height(), FTitle);
}

void THeader::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release inside the header emits clicked, so pressing and dragging off it does
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

TDialogFrame::TDialogFrame(const QStringList& title, int clientWidth, int clientHeight,
                           QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Header(new THeader(this)) {
    // The caption is a single space, leaving the title bar blank.
    setWindowTitle(QStringLiteral(" "));
    // Fixed, so the user cannot resize it.
    setFixedSize(clientWidth, clientHeight);
    setFont(LabelFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, DialogFaceColor());
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    Header->SetTitle(title);
    PlaceHeader();
}

TCommandPanel* TDialogFrame::AddCommand(const QString& caption) {
    auto* panel = new TCommandPanel(caption, this);
    // The nth panel goes to y = n * 26: 0, 26, 52, 78.
    panel->move(0, FCommands * (TCommandPanel::PanelHeight + 1));
    ++FCommands;
    PlaceHeader();
    return panel;
}

QLabel* TDialogFrame::AddLabel(const QString& text, int x, int y) {
    auto* label = new QLabel(text, this);
    label->setFont(LabelFont());
    label->move(x, y);
    label->adjustSize();
    return label;
}

void TDialogFrame::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceHeader();
}

void TDialogFrame::PlaceHeader() {
    const int top = FCommands * (TCommandPanel::PanelHeight + 1);
    // The Header fills the column from below the last panel to the bottom; with no panels it takes
    // the whole column.
    Header->setGeometry(0, top, ColumnWidth, height() - top);
}
