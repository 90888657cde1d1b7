#include "widgets/mess.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "widgets/boxplacement.h"
#include "widgets/promptwrap.h"

namespace {

enum { ResultOK = PromptOK, ResultCancel = PromptCancel, ResultDiscard = PromptDiscard };

// Label widths in the narrow box; a wider box adds its extra width to each.
constexpr int WrapWidth = 157;
constexpr int LineWidth = 166;

// The part of the screen that windows may use, on the screen of the given window.
QRect ScreenArea(const QWidget* window) {
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
}

QLabel* MessageLabel(QWidget* parent, int y, int width) {
    auto* label = new QLabel(parent);
    label->setFont(LabelFont());
    label->setGeometry(92, y, width, 16);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TMess::TMess(QWidget* parent) : TDialogFrame({QStringLiteral("Info")}, 258, 102, parent) {
    // Label1's fixed width is the wrap width; the others may use the rest of the row.
    Label1 = MessageLabel(this, 2, WrapWidth);
    Label2 = MessageLabel(this, 20, LineWidth);
    Label3 = MessageLabel(this, 38, LineWidth);
    Label4 = MessageLabel(this, 56, LineWidth);
    CancelButton = new TCommandPanel(QStringLiteral(" Cancel"), this);
    CancelButton->move(86, 76);
    OKButton = new TCommandPanel(QStringLiteral(" OK"), this);
    OKButton->move(172, 76);
    DiscardButton = new TCommandPanel(QStringLiteral(" Don't save"), this);
    DiscardButton->hide();
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    OKButton->setObjectName(QStringLiteral("OKButton"));
    DiscardButton->setObjectName(QStringLiteral("DiscardButton"));
    setTabOrder(OKButton, DiscardButton);
    setTabOrder(DiscardButton, CancelButton);
    connect(OKButton, &TCommandPanel::clicked, this, [this] { done(ResultOK); });
    connect(DiscardButton, &TCommandPanel::clicked, this, [this] { done(ResultDiscard); });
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

void TMess::Prepare(QWidget* owner, const QString& text, int buttons, const QString& thirdCaption) {
    // Sized before it is placed, so that a box widened for a third answer is centred too.
    const TPromptLayout layout = PromptLayout(buttons, thirdCaption.toStdString());
    const int wider = layout.ClientWidth - TPromptLayout().ClientWidth;
    setFixedWidth(layout.ClientWidth);
    // The text uses the width that the third answer adds.
    Label1->resize(WrapWidth + wider, Label1->height());
    for (QLabel* label : {Label2, Label3, Label4})
        label->resize(LineWidth + wider, label->height());
    if (owner) {
        // Over the window that asks, where the user is looking.
        const QWidget* window = owner->window();
        move(CentredOver(window->frameGeometry(), size(), ScreenArea(window)).topLeft());
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    const std::pair<TCommandPanel*, const TPromptButton*> panels[] = {
        {OKButton, &layout.OK}, {CancelButton, &layout.Cancel}, {DiscardButton, &layout.Discard}};
    for (const auto& [panel, place] : panels) {
        panel->setText(QString::fromStdString(place->Caption));
        panel->move(place->X, 76);
        panel->setVisible(place->Visible);
    }

    const QFontMetrics metrics(font());
    const auto lines = WrapPrompt(text.toStdString(), Label1->width(), [&](std::string_view s) {
        return metrics.horizontalAdvance(
            QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
    });
    QLabel* labels[] = {Label1, Label2, Label3, Label4};
    for (size_t i = 0; i < lines.size(); ++i) labels[i]->setText(QString::fromStdString(lines[i]));
}

namespace {
TMess::TAnswerer& AnswererSlot() {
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

int TMess::Prompt(QWidget* owner, const QString& text, int buttons, const QString& thirdCaption) {
    Prepare(owner, text, buttons, thirdCaption);
    return Ask(owner, text, buttons);
}

int TMess::Ask(QWidget* owner, const QString& text, int buttons) {
    if (const TAnswerer& answer = Answerer()) return answer(text, buttons);
    const int result = exec();
    if (owner) ReactivateWindow(owner->window());
    return result;
}

void TMess::showEvent(QShowEvent* event) {
    TDialogFrame::showEvent(event);
    // Enter answers with the first answer until Tab moves on.
    if (OKButton->isVisibleTo(this))
        OKButton->setFocus(Qt::OtherFocusReason);
    else
        CancelButton->setFocus(Qt::OtherFocusReason);
}

int TMess::PromptBeside(QWidget* owner, QPoint at, int keepClearTop, const QString& text,
                        int buttons) {
    Prepare(owner, text, buttons);
    move(BesidePoint(at, size(), ScreenArea(owner ? owner->window() : nullptr), keepClearTop)
             .topLeft());
    return Ask(owner, text, buttons);
}

int TMess::PromptBesideWindow(QWidget* window, const QString& text, int buttons) {
    Prepare(window, text, buttons);
    move(BesideWindow(window->frameGeometry(), size(), ScreenArea(window)).topLeft());
    return Ask(window, text, buttons);
}

void TMess::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (TCommandPanel* panel : {CancelButton, DiscardButton}) {
            if (panel->hasFocus() && panel->isVisibleTo(this)) {
                panel->click();
                return;
            }
        }
        if (OKButton->isVisibleTo(this)) {
            done(ResultOK);
            return;
        }
    }
    TDialogFrame::keyPressEvent(event);
}

void ReactivateWindow(QWidget* window) {
    if (!window || !window->isVisible() || window->isMinimized()) return;
    window->raise();
    window->activateWindow();
}

namespace {
class TModalWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A window loses the keyboard as it hides, before its hide event: remember the last
        // window that had it.
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            LastActive = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->isModal() && window->parentWidget()) {
                // After the modal loop has ended; a box opened by another modal window gives
                // the keyboard back to that one.
                QPointer<QWidget> back = window->parentWidget()->window();
                QTimer::singleShot(0, this, [back] {
                    if (QWidget* modal = QApplication::activeModalWidget())
                        ReactivateWindow(modal);
                    else
                        ReactivateWindow(back);
                });
            } else if (window->isWindow() && window->parentWidget() && window == LastActive) {
                // A modeless window that had the keyboard (Find, Problems, a property dialog):
                // without a window manager nobody else gives it back, unless another window
                // took it meanwhile.
                QPointer<QWidget> back = window->parentWidget()->window();
                QPointer<QWidget> closed = window;
                QTimer::singleShot(0, this, [back, closed] {
                    const QWidget* active = QApplication::activeWindow();
                    if (QWidget* modal = QApplication::activeModalWidget())
                        ReactivateWindow(modal);
                    else if (!active || active == closed || !active->isVisible())
                        ReactivateWindow(back);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> LastActive;
};
} // namespace

void WatchModalWindows() {
    static TModalWatch* watch = nullptr;
    if (watch || !qApp) return;
    watch = new TModalWatch(qApp);
    qApp->installEventFilter(watch);
}

TMess& Mess() {
    static TMess* mess = new TMess;
    return *mess;
}
