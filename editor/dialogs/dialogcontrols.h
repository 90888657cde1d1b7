#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QString>

#include <array>
#include <string>

#include "dialogs/flightrules.h"

class TEditorShell;
class TDialogFrame;
class TSlotPanel;
class TSlotMarker;

// Small pieces the property dialogs build their forms from. Every control gets its form name
// as objectName and its caption as accessible name.

QString Text(const std::string& text);

// A drop-down list (no free text) at a place of the form.
QComboBox* MakeCombo(QWidget* parent, const char* name, const QString& caption, int x, int y,
                     int width);
QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, int x, int y);
// The flight's number of aircraft, 1 to 4, as the new-mission and flight dialogs show it.
QSpinBox* MakePilotCount(QWidget* parent, int x, int y);
// A label that shows a value rather than a caption.
QLabel* MakeValue(QWidget* parent, const char* name, int x, int y, int width);

// Fills the list without reporting a change: only the user's choices reach the handlers.
void ApplyFill(QComboBox* combo, const TListFill& fill, bool enabled = true);
void ApplyCheck(QCheckBox* check, bool ticked);

// The four flight panels of a list-like choice and their marker.
struct TSlotRows {
    std::array<TSlotPanel*, 4> Panels{};
    TSlotMarker* Marker = nullptr;
};
TSlotRows MakeSlotRows(QWidget* parent, const char* prefix, int x, int y, int width);
void ApplySlotRows(TSlotRows& rows, const std::array<TSlotView, 4>& panels, int marker);

// The message box of the main window, placed 20 pixels right of and below the owner.
TAsk AskOver(QWidget* owner, TEditorShell& main);
