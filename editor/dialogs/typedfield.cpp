#include "dialogs/typedfield.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

#include "dialogs/typedvalue.h"

TTypedField::TTypedField(QLineEdit* field, TKind kind, std::function<void(int32_t)> accept,
                         std::function<void()> show, std::vector<TUpDown*> steppers)
    : QObject(field), Field(field), Kind(kind), AcceptValue(std::move(accept)),
      Show(std::move(show)), Steppers(std::move(steppers)) {
    const QString pattern =
        kind == Clock ? QStringLiteral(R"(\d{0,2}:\d{0,2}:\d{0,2})") : QStringLiteral(R"(\d{0,6})");
    Field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), Field));
    Field->setReadOnly(false);
    Field->setFocusPolicy(Qt::StrongFocus);
    Field->installEventFilter(this);
    connect(Field, &QLineEdit::editingFinished, this, [this] { Accept(); });
    // Panels and arrows take no focus from a click, so the field would not see typing end: while
    // typed text waits, a click elsewhere in the window takes it first.
    connect(Field, &QLineEdit::textEdited, this, [this] { WatchClicks(true); });
}

void TTypedField::WatchClicks(bool on) {
    if (on == Watching) return;
    Watching = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TTypedField::SetTypable(bool on) {
    Field->setReadOnly(!on);
    Field->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

bool TTypedField::Accept() {
    WatchClicks(false);
    if (Field->isReadOnly() || !Field->isModified()) return true;
    Field->setModified(false);
    const std::string text = Field->text().toStdString();
    const std::optional<int32_t> value = Kind == Clock ? TypedClock(text) : TypedNumber(text);
    if (value) AcceptValue(*value);
    Show();
    return value.has_value();
}

int TTypedField::PartAtCursor() const {
    if (Kind != Clock) return 0;
    return ClockPartAt(Field->text().toStdString(), Field->cursorPosition());
}

void TTypedField::SelectPart(int part) {
    if (Kind != Clock) {
        Field->selectAll();
        return;
    }
    const TTextSpan span = ClockPartSpan(Field->text().toStdString(), part);
    Field->setSelection(span.Start, span.Length);
}

void TTypedField::StepPart(bool up) {
    if (Steppers.empty()) return;
    Accept();
    const int part = PartAtCursor();
    TUpDown* stepper = Steppers[std::min<size_t>(static_cast<size_t>(part), Steppers.size() - 1)];
    if (stepper && stepper->isEnabled()) stepper->Step(up);
    SelectPart(part);
}

bool TTypedField::eventFilter(QObject* watched, QEvent* event) {
    if (Watching && watched != Field && event->type() == QEvent::MouseButtonPress &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == Field->window()) {
        Accept();
        return false;
    }
    if (watched != Field || Field->isReadOnly()) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Tabbing in starts on the first part (Shift+Tab on the last), ready to be typed over.
        // The line edit selects everything on its own focus handling, so this comes after.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            const int part = reason == Qt::TabFocusReason ? 0 : 2;
            QMetaObject::invokeMethod(
                this, [this, part] { SelectPart(part); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonRelease && Kind == Clock &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !Field->hasSelectedText()) {
        // A plain click picks the part under it, so that digits typed next replace it: the
        // parts are two digits at most, and digits put between others would be refused.
        SelectPart(PartAtCursor());
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int part = PartAtCursor();
    switch (key->key()) {
    case Qt::Key_Tab:
        if (Kind == Clock && part < 2 && !(key->modifiers() & Qt::ShiftModifier)) {
            SelectPart(part + 1);
            return true;
        }
        Accept();
        return false;
    case Qt::Key_Backtab:
        if (Kind == Clock && part > 0) {
            SelectPart(part - 1);
            return true;
        }
        Accept();
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter takes the typed value; the dialog's own Enter follows at once where it acts,
        // else waits for the next press. Text that could not be read stops it either way.
        if (Field->isModified()) {
            if (Accept() && EnterActs) return false;
            SelectPart(part);
            return true;
        }
        return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
        StepPart(key->key() == Qt::Key_Up);
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

TTypedDate::TTypedDate(QDateTimeEdit* field) : QObject(field), Field(field) {
    Field->installEventFilter(this);
    if (QLineEdit* text = Field->findChild<QLineEdit*>()) text->installEventFilter(this);
}

bool TTypedDate::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Field) {
        // The click lands on the field's text: the section under it is picked (after the text
        // has placed its cursor), so that digits typed next replace it.
        const auto* text = qobject_cast<QLineEdit*>(watched);
        if (text && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            !text->hasSelectedText()) {
            Advanced = false;
            QMetaObject::invokeMethod(
                this, [this] { Field->setSelectedSection(Field->currentSection()); },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut) Advanced = false;
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab && Advanced) {
        // The field moved on by itself after a complete section: the user's Tab for it is
        // taken, so that "25 Tab 12 Tab 1941" and "25121941" both give the same date.
        Advanced = false;
        return true;
    }
    Advanced = false;
    // Enter among the rest: the field takes the typed date and passes Enter on to the dialog.
    if (key->text().isEmpty() || !key->text().at(0).isDigit())
        return QObject::eventFilter(watched, event);
    const QDateTimeEdit::Section before = Field->currentSection();
    static_cast<QObject*>(Field)->event(event);
    Advanced = Field->currentSection() != before;
    return true;
}
