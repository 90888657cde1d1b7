/*
 * Qt helpers for the ground-group dialogs: named combo boxes, refilling a combo from a TListFill,
 * and a two-column grid of unit panels that ShowUnitPanels updates from a TUnitSlots with a marker
 * on the current slot.
 */
#include "dialogs/mobilewidgets.h"

QComboBox* NamedCombo(QWidget* parent, const QString& name, const QString& caption) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(caption);
    box->setMaxVisibleItems(20);
    return box;
}

void FillCombo(QComboBox* box, const TListFill& fill) {
    const QSignalBlocker block(box);
    box->clear();
    for (const std::string& item : fill.Items) box->addItem(QString::fromStdString(item));
    box->setCurrentIndex(fill.Selected);
}

std::array<TSlotPanel*, MaxUnits> MakeUnitPanels(QWidget* parent, int x, int y) {
    constexpr int Width = 115;
    std::array<TSlotPanel*, MaxUnits> panels{};
    for (int s = 0; s < MaxUnits; ++s) {
        auto* panel = new TSlotPanel(s, Width, parent);
        panel->setObjectName(QStringLiteral("Unit%1").arg(s));
        // Even slots go left, odd slots right. Slot 5 lands at x + 119, y + 2 * (RowHeight + 2).
        panel->move(x + (s % 2) * (Width + 4), y + (s / 2) * (TSlotPanel::RowHeight + 2));
        panels[s] = panel;
    }
    return panels;
}

void ShowUnitPanels(const std::array<TSlotPanel*, MaxUnits>& panels, TSlotMarker* marker,
                    const TUnitSlots& views, int current) {
    for (int s = 0; s < MaxUnits; ++s) {
        panels[s]->setText(QString::fromStdString(views[s].Caption));
        panels[s]->setToolTip(QString::fromStdString(views[s].Hint));
        panels[s]->setVisible(views[s].Visible);
    }
    // The marker moves only for an in-range slot and is hidden when that slot's panel is hidden.
    if (current >= 0 && current < MaxUnits) marker->PlaceOn(panels[current]);
    marker->setVisible(current >= 0 && current < MaxUnits && views[current].Visible);
}
