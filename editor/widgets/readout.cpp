/*
 * Lets a status bar readout report its label and its current text separately to screen readers.
 * The first TReadout constructed installs a factory, once per process. For objects of class
 * TReadout, that factory returns an interface whose name comes from accessibleName and whose
 * description, value and text come from the label's text with its padding trimmed. The text
 * interface is read-only, with no selection, cursor or character geometry.
 */
#include "widgets/readout.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A label's own interface gives its text as the name, so a fixed name would hide the value:
// this one keeps both, and offers the value as read-only text.
class TReadoutAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TReadoutAccessible(TReadout* readout)
        : QAccessibleWidget(readout, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return widget()->accessibleName();
        case QAccessible::Description:
        case QAccessible::Value:
            return Value();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // Exposes the text interface so that a screen reader can read the value character by
        // character.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // There is no selection or cursor, and every attempt to change them is ignored.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // Offsets count into the trimmed value, so they agree with characterCount.
    QString text(int start, int end) const override { return Value().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Value().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = *end = 0;
        return {};
    }

private:
    // The panels pad their texts with blanks for the eye.
    QString Value() const { return static_cast<const QLabel*>(widget())->text().trimmed(); }
};

QAccessibleInterface* ReadoutInterface(const QString& key, QObject* object) {
    // Qt asks each factory with the object's class name. Returning null for anything else leaves
    // those objects to other factories or the default interface.
    if (key != QLatin1String("TReadout")) return nullptr;
    auto* readout = qobject_cast<TReadout*>(object);
    return readout ? new TReadoutAccessible(readout) : nullptr;
}

} // namespace

TReadout::TReadout(const QString& name, const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    // The static local runs the comma expression only once, so the factory is installed by the
    // first readout alone.
    static const bool installed = (QAccessible::installFactory(ReadoutInterface), true);
    (void)installed;
    setAccessibleName(name);
}
