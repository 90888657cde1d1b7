/*
 * Builds the custom loadout dialog's view from the picked flight and writes a weapon choice back
 * to it. Without a flight, or with a pylon outside 0 to LoadoutPylons - 1, the view stays invalid
 * and nothing changes.
 */
#include "dialogs/loadoutview.h"

std::string PylonText(int pylon) {
    return "Pylon " + std::to_string(pylon) + (pylon < 4 ? " (External)" : " (Internal)");
}

TLoadoutView LoadoutView(Document& document, const TPickRec& pick, int pylon) {
    TLoadoutView view;
    const TFlightRec* flight = FlightOf(document, pick);
    if (!flight || pylon < 0 || pylon >= LoadoutPylons) return view;
    view.Valid = true;
    for (int p = 0; p < LoadoutPylons; ++p) {
        view.Labels[p].Caption = KeyOf(WEAPON, flight->Pylons[p]);
        view.Labels[p].Hint = NameOf(WEAPON, flight->Pylons[p]);
    }
    view.WeaponLbl = PylonText(pylon);
    // The list is filled around the pylon's current weapon, and keys that appear more than once
    // are then dropped.
    view.Weapon = WithoutRepeatedKeys(WEAPON, FillList(WEAPON, flight->Pylons[pylon]));
    return view;
}

void WeaponChange(Document& document, const TPickRec& pick, int pylon, int weapon) {
    TFlightRec* flight = FlightOf(document, pick);
    if (!flight || pylon < 0 || pylon >= LoadoutPylons) return;
    flight->Loadout = PositionOfKey(LOADOUT, "CUSTOM");
    flight->Pylons[pylon] = FirstRowOfKey(WEAPON, weapon);
}
