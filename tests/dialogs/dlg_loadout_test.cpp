/*
 * Checks that setting any pylon's weapon, or emptying it, switches a flight's loadout to CUSTOM.
 * It then checks that LoadoutView reports each pylon's caption and hint, the picked pylon's label
 * and its weapon list.
 */
#include <gtest/gtest.h>

#include "dialogs/loadoutview.h"
#include "dlg_flightdoc.h"

namespace {

TEST(Loadout, AnyPylonChoiceMakesTheLoadoutCustom) {
    Document doc = WorldDocument(0);
    const int row = AddMission(doc, {{"AIR_INTERCEPT", "F22", 2}});
    const TPickRec pick = PickOf(row, 0);
    TFlightRec& f = doc.PMission.Table.Row(row)->Flights[0];
    struct Case {
        int Pylon;
        const char* Weapon; // key; "" is "Empty"
    };
    for (const Case& c : std::vector<Case>{{1, "AIM120C"}, {7, "JDAM"}, {3, ""}}) {
        // The loadout is reset before each change, so each case on its own must turn it to CUSTOM.
        f.Loadout = Pos(LOADOUT, "STANDARD A2A1");
        WeaponChange(doc, pick, c.Pylon, Pos(WEAPON, c.Weapon));
        EXPECT_EQ(f.Loadout, Pos(LOADOUT, "CUSTOM")) << c.Pylon;
        EXPECT_EQ(f.Pylons[c.Pylon], Pos(WEAPON, c.Weapon));
    }
    // Pylon 7 is the one picked, so WeaponLbl and the list's selection follow it.
    const TLoadoutView v = LoadoutView(doc, pick, 7);
    EXPECT_EQ(v.Labels[1].Caption, "AIM120C");
    EXPECT_EQ(v.Labels[1].Hint, "AIM 120 AMRAAM C");
    EXPECT_EQ(v.Labels[7].Caption, "JDAM");
    EXPECT_EQ(v.Labels[3].Caption, "");
    EXPECT_EQ(v.Labels[3].Hint, "Empty");
    EXPECT_EQ(v.WeaponLbl, "Pylon 7 (Internal)");
    EXPECT_EQ(v.Weapon.Items[v.Weapon.Selected], "JDAM");
    EXPECT_EQ(v.Weapon.Items.front(), "Empty");
    EXPECT_EQ(PylonText(3), "Pylon 3 (External)");
    EXPECT_EQ(PylonText(4), "Pylon 4 (Internal)");
    // Pylons beyond the twelve of the picture are not touched.
    WeaponChange(doc, pick, 12, 1);
    EXPECT_EQ(f.Pylons[12], 0);
}

} // namespace
