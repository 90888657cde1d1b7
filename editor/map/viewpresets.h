#pragma once

#include <array>

#include "map/view.h"

// The layers a view setting can switch on and off from the command panel.
enum class TViewFlag {
    Planes,
    Mobiles,
    Waypoints,
    Neutrals,
    Labels,
    Altitudes,
    Airfields,
    Statics
};

bool ViewFlag(const TView& view, TViewFlag flag);

// Toggles one layer. Flights and ground groups are never both hidden: turning one of them
// off turns the other on.
void ToggleViewFlag(TView& view, TViewFlag flag);

// Previous (step -1) or Next (step +1): the current setting is stored back into its slot
// first, so the changes made to the view that is left are kept, then the current setting
// becomes a copy of the neighbouring slot (wrapping around). Returns the new view number.
int StepView(std::array<TView, ViewCount>& stored, TView& current, int number, int step);
