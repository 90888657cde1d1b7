#pragma once

#include <QComboBox>
#include <array>

#include "dialogs/mobileview.h"
#include "document/vocabulary.h"
#include "widgets/dialogframe.h"

// Widget helpers shared by the two ground group dialogs.

QComboBox* NamedCombo(QWidget* parent, const QString& name, const QString& caption);
// Replaces the box's items and selection without running its handlers.
void FillCombo(QComboBox* box, const TListFill& fill);
// The twelve unit panels Unit0 .. Unit11 in two columns of six, from (x, y).
std::array<TSlotPanel*, MaxUnits> MakeUnitPanels(QWidget* parent, int x, int y);
void ShowUnitPanels(const std::array<TSlotPanel*, MaxUnits>& panels, TSlotMarker* marker,
                    const TUnitSlots& views, int current);
