/*
 * Implements the reused message box. Prepare places the box, shows the buttons the bit set asks
 * for, widens the box for the third button and wraps the text over the four labels. Prompt then
 * either hands the prepared box to the process-wide answerer or runs it modally. Every exit ends
 * in done() with 1, 2 or 3, and Enter counts as OK only while OK is shown.
 */
#include "dialogs/mess.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "dialogs/promptwrap.h"

namespace {

// These are the codes passed to done(), which exec() and so Prompt return.
enum { ResultOK = 1, ResultCancel = 2, ResultThird = 3 };

QLabel* MessageLabel(QWidget* parent, int y, int width) {
    auto* label = new QLabel(parent);
    label->setFont(LabelFont());
    // The labels sit at x 92, 18 pixels apart, each one 16-pixel line high.
    label->setGeometry(92, y, width, 16);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TMess::TMess(QWidget* parent) : TDialogFrame({QStringLiteral("Info")}, 258, 102, parent) {
    // Label1's fixed width is the wrap width; the others may use the rest of the row.
    Label1 = MessageLabel(this, 2, 157);
    Label2 = MessageLabel(this, 20, 166);
    Label3 = MessageLabel(this, 38, 166);
    Label4 = MessageLabel(this, 56, 166);
    CancelButton = new TCommandPanel(QStringLiteral(" Cancel"), this);
    CancelButton->move(86, 76);
    OKButton = new TCommandPanel(QStringLiteral(" OK"), this);
    OKButton->move(172, 76);
    ThirdButton = new TCommandPanel(QString(), this);
    ThirdButton->move(258, 76);
    ThirdButton->hide();
    connect(OKButton, &TCommandPanel::clicked, this, [this] { done(ResultOK); });
    connect(ThirdButton, &TCommandPanel::clicked, this, [this] { done(ResultThird); });
    // Cancel and the Header both go through reject, so they return 2, the same as closing the
    // window.
    connect(CancelButton, &TCommandPanel::clicked, this, &TMess::reject);
    connect(Header, &THeader::clicked, this, &TMess::reject);
    PlaceHeader();
}

void TMess::PlaceHeader() {
    Header->setGeometry(0, 0, ColumnWidth, 101);
}

void TMess::reject() {
    done(ResultCancel);
}

void TMess::Prepare(QWidget* owner, const QString& text, int buttons) {
    if (owner) {
        const QWidget* window = owner->window();
        // With an owner, the box sits 20 pixels right of and below the owner's top-level window.
        move(window->x() + 20, window->y() + 20);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Without an owner, the box is centred on the primary screen. For example, a 258-wide box
        // on a 1920-wide screen at x 0 goes to x (1920 - 258) / 2 = 831.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    OKButton->setVisible(buttons & 1);
    CancelButton->setVisible(buttons & 2);
    // The third button widens the box by one button to the right.
    ThirdButton->setText(ThirdCaption);
    ThirdButton->setVisible(buttons & 4);
    // 344 is 258 plus the 86 pixels between neighbouring button positions (86, 172, 258).
    setFixedWidth(buttons & 4 ? 344 : 258);

    const QFontMetrics metrics(font());
    // Lines are wrapped to Label1's width and measured with the dialog's own font.
    const auto lines = WrapPrompt(text.toStdString(), Label1->width(), [&](std::string_view s) {
        return metrics.horizontalAdvance(
            QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
    });
    QLabel* labels[] = {Label1, Label2, Label3, Label4};
    for (size_t i = 0; i < lines.size(); ++i) labels[i]->setText(QString::fromStdString(lines[i]));
}

namespace {
TMess::TAnswerer& AnswererSlot() {
    // A function-local static, so one answerer is shared by every TMess from its first use.
    static TMess::TAnswerer answerer;
    return answerer;
}
} // namespace

void TMess::SetAnswerer(TAnswerer answerer) {
    AnswererSlot() = std::move(answerer);
}

const TMess::TAnswerer& TMess::Answerer() {
    return AnswererSlot();
}

int TMess::Prompt(QWidget* owner, const QString& text, int buttons) {
    Prepare(owner, text, buttons);
    // An empty std::function tests false, so exec() runs only while no answerer is set.
    if (const TAnswerer& answer = Answerer()) return answer(text, buttons);
    return exec();
}

void TMess::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        OKButton->isVisibleTo(this)) {
        done(ResultOK);
        return;
    }
    TDialogFrame::keyPressEvent(event);
}

TMess& Mess() {
    static TMess* mess = new TMess;
    return *mess;
}
