/*
 * Reads, toggles and steps through the layer settings of a TView. FlagRef maps each TViewFlag onto
 * its bool field, so reading and toggling share one switch. StepView writes the current setting
 * back into its slot before copying the next slot out.
 */
#include "map/viewpresets.h"

namespace {
bool& FlagRef(TView& view, TViewFlag flag) {
    switch (flag) {
    case TViewFlag::Planes:
        return view.Planes;
    case TViewFlag::Mobiles:
        return view.Mobiles;
    case TViewFlag::Waypoints:
        return view.Waypoints;
    case TViewFlag::Neutrals:
        return view.Neutrals;
    case TViewFlag::Labels:
        return view.Labels;
    case TViewFlag::Altitudes:
        return view.Altitudes;
    case TViewFlag::Airfields:
        return view.Airfields;
    case TViewFlag::Statics:
        break;
    }
    // Statics, and any value outside the listed cases, land here.
    return view.Statics;
}
} // namespace

bool ViewFlag(const TView& view, TViewFlag flag) {
    return FlagRef(const_cast<TView&>(view), flag);
}

void ToggleViewFlag(TView& view, TViewFlag flag) {
    bool& value = FlagRef(view, flag);
    const bool wasOn = value;
    value = !value;
    if (wasOn && flag == TViewFlag::Planes) view.Mobiles = true;
    if (wasOn && flag == TViewFlag::Mobiles) view.Planes = true;
}

int StepView(std::array<TView, ViewCount>& stored, TView& current, int number, int step) {
    const int from = number >= 0 && number < ViewCount ? number : 0;
    stored[static_cast<size_t>(from)] = current;
    // Adding ViewCount keeps a negative remainder in range: from 0 with step -1 gives (-1 + 4) % 4
    // = 3, and from 3 with step +1 gives 0.
    const int to = ((from + step) % ViewCount + ViewCount) % ViewCount;
    current = stored[static_cast<size_t>(to)];
    return to;
}
