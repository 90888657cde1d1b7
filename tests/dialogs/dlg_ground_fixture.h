#pragma once

#include <initializer_list>
#include <string>

#include "dialogs/mobileview.h"
#include "document/document.h"

// A world with sides (USA allied, Russia hostile, the rest neutral) and the player in the USA.
inline Document WorldWithSides(int32_t time = 50400) {
    Document doc(time);
    doc.World.Defined = true;
    TWorldRec& w = *doc.World.Current;
    w.PlayerNation = PositionOfKey(NATION, "USA");
    w.Nations[PositionOfKey(NATION, "USA")].Side = 1;
    w.Nations[PositionOfKey(NATION, "RUSSIAN")].Side = 0;
    return doc;
}

// A ground mission of one group made as the new-group dialog makes it: the nation, the
// category, then the units by key. Returns its row.
inline int AddGroup(Document& doc, const char* nation, int category,
                    std::initializer_list<const char*> unitKeys, TMapPoint at = {409600, 409600}) {
    const int row = doc.GMission.NewGroundMission();
    NewMobileNation(doc, row, PositionOfKey(NATION, nation));
    NewMobileCategory(doc, row, category);
    int slot = 0;
    for (const char* key : unitKeys)
        NewMobileUnit(doc, row, slot++, NameOf(GROUNDUNIT, PositionOfKey(GROUNDUNIT, key)));
    NewMobileCreate(doc, row, at);
    return row;
}

inline TPickRec GroupPick(int row, int group = 0, int waypoint = 0) {
    TPickRec pick;
    pick.Kind = PickGroundSymbol;
    pick.Mission = row;
    pick.Slot = group;
    pick.Index = waypoint;
    return pick;
}

inline std::string UnitKey(const TGroupRec& g, int slot) {
    return KeyOf(GROUNDUNIT, g.Units[slot].UnitType);
}
