/*
 * Builds and fills the small controls that property dialogs are made of. Each Make function
 * creates a control with the given parent, which owns it and deletes it with itself, and sets its
 * object name, font and fixed place. The Apply functions write document values into existing
 * controls while a QSignalBlocker is held, so handlers connected to change signals see only the
 * user's edits. MakeSlotRows stacks four TSlotPanel rows with one marker, and ApplySlotRows later
 * sets their captions, hints and visibility and moves the marker. AskOver wraps the main window's
 * message box as a TAsk callback.
 */
#include "dialogs/dialogcontrols.h"

#include <QSignalBlocker>

#include "map/editorshell.h"
#include "widgets/dialogframe.h"
#include "widgets/mess.h"

QString Text(const std::string& text) {
    // Each byte becomes one character, and the explicit length means the conversion reads the
    // whole string rather than stopping at a zero byte.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QComboBox* MakeCombo(QWidget* parent, const char* name, const QString& caption, int x, int y,
                     int width) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setAccessibleName(caption);
    combo->setEditable(false);
    combo->setFont(LabelFont());
    combo->setMaxVisibleItems(16);
    combo->setGeometry(x, y, width, 21);
    return combo;
}

QSpinBox* MakePilotCount(QWidget* parent, int x, int y) {
    auto* count = new QSpinBox(parent);
    count->setObjectName(QStringLiteral("PilotCount"));
    count->setAccessibleName(QStringLiteral("Pilots"));
    count->setToolTip(QStringLiteral("Number of aircraft"));
    // The minimum of 1 means a flight can never be set to zero aircraft here.
    count->setRange(1, MaxAircraft);
    count->setGeometry(x, y, 48, 21);
    return count;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, int x, int y) {
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(QString::fromLatin1(name));
    check->setAccessibleName(caption);
    check->setFont(LabelFont());
    check->move(x, y);
    // The check box takes the size its caption needs, which is why it has no width argument.
    check->adjustSize();
    return check;
}

QLabel* MakeValue(QWidget* parent, const char* name, int x, int y, int width) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(LabelFont());
    // Plain text, so a value containing markup characters is shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(x, y, width, 15);
    return label;
}

void ApplyFill(QComboBox* combo, const TListFill& fill, bool enabled) {
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const std::string& item : fill.Items) combo->addItem(Text(item));
    // All of clear, fill and select happen under the blocker. A Selected of -1 leaves the list
    // with no current item.
    combo->setCurrentIndex(fill.Selected);
    combo->setEnabled(enabled);
}

void ApplyCheck(QCheckBox* check, bool ticked) {
    const QSignalBlocker blocker(check);
    check->setChecked(ticked);
}

TSlotRows MakeSlotRows(QWidget* parent, const char* prefix, int x, int y, int width) {
    TSlotRows rows;
    for (int slot = 0; slot < 4; ++slot) {
        auto* panel = new TSlotPanel(slot, width, parent);
        panel->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(slot));
        // Each row sits one pixel below the previous: slot 2 starts at y + 2 * (RowHeight + 1).
        panel->move(x, y + slot * (TSlotPanel::RowHeight + 1));
        rows.Panels[slot] = panel;
    }
    rows.Marker = new TSlotMarker(parent);
    rows.Marker->setObjectName(QStringLiteral("Marker"));
    return rows;
}

void ApplySlotRows(TSlotRows& rows, const std::array<TSlotView, 4>& panels, int marker) {
    for (int slot = 0; slot < 4; ++slot) {
        TSlotPanel* panel = rows.Panels[slot];
        panel->setText(Text(panels[slot].Caption));
        panel->setToolTip(Text(panels[slot].Hint));
        panel->setVisible(panels[slot].Visible);
    }
    // A marker outside 0 to 3, such as -1, leaves the marker where it was.
    if (marker >= 0 && marker < 4) rows.Marker->PlaceOn(rows.Panels[marker]);
}

TAsk AskOver(QWidget* owner, TEditorShell& main) {
    // The callback keeps owner and a reference to main, so the shell must outlive every copy of
    // it.
    return [owner, &main](const std::string& text, int buttons) {
        TMess& box = main.MessBox();
        return box.Prompt(owner, Text(text), buttons);
    };
}
