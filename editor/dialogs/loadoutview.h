#pragma once

#include <array>
#include <string>

#include "dialogs/flightrules.h"

// The plain rules of the custom loadout dialog: pylons 0 to 3 hang under the wings, 4 to 11 sit
// in the bays.
inline constexpr int LoadoutPylons = 12;

struct TPylonLabel {
    std::string Caption; // the weapon's key, empty for none
    std::string Hint;    // its name
};

struct TLoadoutView {
    bool Valid = false;
    std::array<TPylonLabel, LoadoutPylons> Labels;
    std::string WeaponLbl;
    TListFill Weapon;
};

TLoadoutView LoadoutView(Document& document, const TPickRec& pick, int pylon);
// "Pylon 3 (External)", "Pylon 7 (Internal)".
std::string PylonText(int pylon);
// Any choice, "Empty" included, makes the loadout CUSTOM.
void WeaponChange(Document& document, const TPickRec& pick, int pylon, int weapon);
