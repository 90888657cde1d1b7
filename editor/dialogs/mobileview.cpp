/*
 * Works out what the two ground-group dialogs show and applies their edits to the document. The
 * new-group dialog builds group 0 of a ground mission row: it picks the class and role from a
 * category and adds or replaces units without ids. NewMobileCreate then gives that group its
 * mission order, group id, unit ids and first waypoint from the world's counters. The property
 * dialog works through a TPickRec (mission row, group slot, waypoint index), which PickedGroup and
 * PickedMission check again on each call, so a pick left over from a deleted group does nothing.
 * MobilePropView pulls the pick's waypoint index and the caller's unit slot back into range before
 * building the view. The unit and completion handlers then read that slot.
 */
#include "dialogs/mobileview.h"

#include <algorithm>
#include <cmath>

#include "document/matrices.h"
#include "document/route.h"
#include "document/worldobjects.h"

namespace {

// The world Kind value that IsCampaign and MobilePropView compare against; in that kind the unit
// list is disabled and the completion boxes are hidden.
constexpr int CampaignKind = 2;

// Null when the row is missing or the group is outside 0..MaxGroups-1. It does not check
// GroupCount, so it reaches group 0 of a mission whose group is not counted yet.
TGroupRec* GroupOf(TGMission& missions, int row, int group) {
    TGMissionRec* m = missions.Table.Row(row);
    if (!m || group < 0 || group >= MaxGroups) return nullptr;
    return &m->Groups[group];
}

// Most bounds below go through this instead of reading UnitCount itself.
int UnitsOf(const TGroupRec& g) {
    return UsedSlots<MaxUnits>(g.UnitCount);
}

int WaypointsOf(const TGroupRec& g) {
    return UsedSlots<MaxGroupWaypoints>(g.WaypointCount);
}

// The current value of AvailUnits: the slot's unit, or "No unit" on the "   New" slot.
int UnitTypeAt(const TGroupRec& g, int slot) {
    return slot >= 0 && slot < UnitsOf(g) ? g.Units[slot].UnitType : 0;
}

// The GROUNDUNIT list, filtered by the ClassUnitMatrix allow string of the category, with current
// preselected.
TListFill UnitChoices(int category, int current) {
    return FillFilteredList(GROUNDUNIT, {AllowString(ClassUnitMatrix, category)}, current);
}

bool IsCampaign(const Document& document) {
    return document.World.Current->Kind == CampaignKind;
}

// A unit appended to a group: a fresh id (a slot beyond the count may still hold the id of a
// unit that moved up, which must not appear twice), intact, without conditions.
void AppendUnit(TWorld& world, TGroupRec& g, int32_t unitType, bool withId) {
    // UnitsOf(g) is the first unused slot. Both callers reach here only when the slot is below
    // MaxUnits and equal to the unit count, so there is room.
    TUnitRec& u = g.Units[UnitsOf(g)];
    // Clearing the whole record drops whatever an earlier occupant left, including its
    // KilledCondition.
    u = {};
    // NewMobileUnit passes false: ids are handed out in NewMobileCreate, so units the user removes
    // before Create use up no id.
    u.UnitId = withId ? ++world.Current->LastUnitId : 0;
    u.UnitType = unitType;
    // The group writes MUNIT for all its units or for none, after its first unit.
    u.Munit = g.UnitCount > 0 && g.Units[0].Munit != NotSet ? 0 : NotSet;
    // Raised only after the MUNIT check, which must see the count as it was before this unit.
    ++g.UnitCount;
}

void RemoveUnitSlot(TGroupRec& g, int slot) {
    CloseSlot(g.Units, slot);
    --g.UnitCount;
    // After the slot is closed and the count lowered, the entry just past the new last unit is
    // cleared so no stale unit sits there.
    g.Units[UnitsOf(g)] = {};
}

} // namespace

// Each used slot shows its key and has its name as the hint. The first free slot shows "   New",
// and the rest keep the hidden defaults. With 3 units, slots 0-2 are units, 3 is New and 4..11 are
// hidden. A full group has no New slot, because s never equals units inside the loop.
TUnitSlots UnitSlots(const TGroupRec& group) {
    TUnitSlots views;
    const int units = UnitsOf(group);
    for (int s = 0; s < MaxUnits; ++s) {
        TUnitSlotView& v = views[s];
        if (s < units) {
            v.Caption = std::string("   ") + KeyOf(GROUNDUNIT, group.Units[s].UnitType);
            v.Hint = NameOf(GROUNDUNIT, group.Units[s].UnitType);
            v.Visible = true;
        } else if (s == units) {
            v.Caption = "   New";
            v.Visible = true;
        }
    }
    return views;
}

// ---- TNewMobile ----

TCategoryPreset CategoryPreset(int category) {
    // Ground-based and driving unless category 0 (SAM, waiting) or category 4 or 5 (ship,
    // sailing). Both are returned as list positions of those keys.
    const char* groupClass = "GBASED";
    const char* role = "DRIVING";
    if (category == 0) {
        groupClass = "SAM";
        role = "WAITING";
    } else if (category == 4 || category == 5) {
        groupClass = "SHIP";
        role = "SAILING";
    }
    return {PositionOfKey(GROUPCLASS, groupClass), PositionOfKey(GROLE, role)};
}

TNewMobileView NewMobileView(const Document& document, int row, int category, int slot) {
    TNewMobileView view;
    const TGMissionRec* m = document.GMission.Table.Row(row);
    // A missing row gives the default, empty view.
    if (!m) return view;
    const TGroupRec& g = m->Groups[0];
    // A negative slot, one past the New slot, or MaxUnits itself falls back to 0. With 2 units,
    // slot 5 becomes 0 and slot 2 (New) stays 2.
    view.Slot = slot < 0 || slot > UnitsOf(g) || slot >= MaxUnits ? 0 : slot;
    view.Nation = FillList(NATION, m->Nation);
    view.Units = UnitSlots(g);
    view.AvailUnits = UnitChoices(category, UnitTypeAt(g, view.Slot));
    return view;
}

// An owner outside 0..NationCount-1 falls through to the player's nation, and a player nation
// outside that range gives nation 0.
int NewGroupNation(const TWorldRec& world, TMapPoint at) {
    const int owner = NationAt(at.X, at.Y);
    if (owner >= 0 && owner < NationCount && world.Nations[owner].Coalition > 0) return owner;
    return world.PlayerNation >= 0 && world.PlayerNation < NationCount ? world.PlayerNation : 0;
}

void NewMobileNation(Document& document, int row, int nation) {
    TGMissionRec* m = document.GMission.Table.Row(row);
    // A nation outside the NATION list is ignored.
    if (m && nation >= 0 && nation < RowCount(NATION)) m->Nation = nation;
}

void NewMobileCategory(Document& document, int row, int category) {
    TGMissionRec* m = document.GMission.Table.Row(row);
    if (!m) return;
    const TCategoryPreset preset = CategoryPreset(category);
    m->GroupClass = preset.GroupClass;
    m->Groups[0].Role = preset.Role;
    // Only the count is reset; the old unit records stay until AppendUnit clears each slot it
    // reuses.
    m->Groups[0].UnitCount = 0;
}

void NewMobileUnit(Document& document, int row, int slot, std::string_view unitName) {
    TGroupRec* g = GroupOf(document.GMission, row, 0);
    // Only a used slot or the New slot (slot == unit count) is accepted.
    if (!g || slot < 0 || slot >= MaxUnits || slot > UnitsOf(*g)) return;
    const int type = PositionOfName(GROUNDUNIT, unitName);
    // On the New slot a unit is appended first, so the naming below runs for it as for an existing
    // slot.
    if (slot == UnitsOf(*g)) {
        if (type == 0) return; // "No unit" on the "   New" slot adds nothing
        AppendUnit(document.World, *g, type, false);
    }
    if (type == 0) {
        // The group is not in the mission's count yet, so this is not DeleteUnit's case.
        RemoveUnitSlot(*g, slot);
        // The group carries the name of its first unit, also when that one moved up.
        if (slot == 0)
            SetText(g->Name, UnitsOf(*g) > 0 ? KeyOf(GROUNDUNIT, g->Units[0].UnitType) : "");
        return;
    }
    // Replaces the type in place; the unit keeps its position and its MUNIT setting.
    g->Units[slot].UnitType = type;
    if (slot == 0) SetText(g->Name, KeyOf(GROUNDUNIT, type));
}

// Refuses while the group has no unit. Otherwise it draws the mission order, the group id and one
// id per unit from the world's counters, in that order.
bool NewMobileCreate(Document& document, int row, TMapPoint at) {
    TGMissionRec* m = document.GMission.Table.Row(row);
    if (!m || UnitsOf(m->Groups[0]) == 0) return false;
    TWorldRec& w = *document.World.Current;
    m->Order = ++w.LastMissionOrder;
    // Counting the group makes it the mission's only group, which PickedGroup accepts from now on.
    m->GroupCount = 1;
    TGroupRec& g = m->Groups[0];
    g.GroupId = ++w.LastGroupId;
    g.Selected = true;
    g.WaypointCount = 1;
    g.CampData[0] = NotSet;
    g.Formation = PositionOfKey(FORMATION, "COLUMN");
    // No time at the start: a zero would be written as an order to act at midnight.
    g.Waypoints[0] = {at.X, at.Y, 0, NotSet};
    // Units were appended without ids, so each gets one here. MUNIT is reset on all of them, which
    // keeps AppendUnit's all-or-none rule.
    for (int u = 0; u < UnitsOf(g); ++u) {
        g.Units[u].UnitId = ++w.LastUnitId;
        g.Units[u].Munit = NotSet;
    }
    // Selects the new ground mission.
    document.GMission.SelectGroundMission(row);
    return true;
}

// A clicked X of 0 or less counts as no click. A zoom of exactly 1 gives the map's middle.
// Otherwise the centre in pixels is scaled by UnitsPerPixel and truncated.
TMapPoint NewGroupPoint(bool atPoint, TMapPoint clicked, double centreX, double centreY,
                        double zoom) {
    if (atPoint && clicked.X > 0) return clicked;
    if (zoom == 1) return {MapUnits / 2, MapUnits / 2};
    return {TruncateToMapUnit(centreX * UnitsPerPixel), TruncateToMapUnit(centreY * UnitsPerPixel)};
}

// ---- TMobileProp ----

TGroupRec* PickedGroup(Document& document, const TPickRec& pick) {
    // Unlike GroupOf, this checks the slot against GroupCount, so a group deleted since the pick
    // gives null.
    TGMissionRec* m = document.GMission.Table.Row(pick.Mission);
    if (!m || pick.Slot < 0 || pick.Slot >= UsedSlots<MaxGroups>(m->GroupCount)) return nullptr;
    return &m->Groups[pick.Slot];
}

const TGMissionRec* PickedMission(const Document& document, const TPickRec& pick) {
    const TGMissionRec* m = document.GMission.Table.Row(pick.Mission);
    if (!m || pick.Slot < 0 || pick.Slot >= UsedSlots<MaxGroups>(m->GroupCount)) return nullptr;
    return m;
}

// With 3 units, slot 5 becomes 2 and -1 becomes 0; with no units it gives 0. Unlike
// MobilePropView, it also lowers the New slot (slot == units) to the last unit.
int SlotOnOpening(const Document& document, const TPickRec& pick, int slot) {
    const TGMissionRec* m = PickedMission(document, pick);
    if (!m) return slot;
    const int units = UnitsOf(m->Groups[pick.Slot]);
    return slot >= units ? std::max(units - 1, 0) : std::max(slot, 0);
}

TMobilePropView MobilePropView(const Document& document, TPickRec& pick, int& slot) {
    TMobilePropView view;
    const TGMissionRec* m = PickedMission(document, pick);
    if (!m) return view;
    const TGroupRec& g = m->Groups[pick.Slot];
    const TWorldRec& world = *document.World.Current;
    view.Valid = true;

    // At least one waypoint, so the clamp's upper bound never drops below 0 and the index falls to
    // 0 on a group without waypoints.
    const int waypoints = std::max(WaypointsOf(g), 1);
    pick.Index = std::clamp(pick.Index, 0, waypoints - 1);
    const int units = UnitsOf(g);
    // The New slot (== units) is kept unless the group is full, where the bound is MaxUnits-1.
    // With 4 units, slot 4 stays and slot 7 becomes 3; with 12 units, slot 12 becomes 11.
    if (slot < 0 || slot > std::min(units, MaxUnits - 1)) slot = std::max(units - 1, 0);

    view.Nationality = NameOf(NATION, m->Nation);
    view.Mission = NameOf(GMISSION, m->GroundMission);
    view.WaypointNumber = std::to_string(pick.Index + 1);
    view.Target = "No target";
    view.Name = std::string(GetText(g.Name));
    view.Units = UnitSlots(g);
    view.Slot = slot;
    view.Action = FillList(GWAYPOINT, g.Waypoints[pick.Index].Action);
    // With one waypoint, Prev and Next stay empty strings and only Add is offered.
    if (waypoints == 1) {
        view.AddDelete = " Add";
    } else {
        view.Prev = " Prev";
        view.Next = " Next";
        view.AddDelete = " Delete";
    }
    view.AvailUnits =
        UnitChoices(UnitCategoryOfUnit(units > 0 ? g.Units[0].UnitType : 0), UnitTypeAt(g, slot));
    view.GroupTicked = g.KilledCondition;
    // Always unticked on the New slot, which has no unit.
    view.UnitTicked = slot < units && g.Units[slot].KilledCondition;
    // Captions depend on whether the group's nation is on the player's side.
    const bool friendly = SameSide(world, m->Nation, world.PlayerNation);
    view.GroupCaption = friendly ? "Group must survive" : "Group must be killed";
    view.UnitCaption = friendly ? "Unit must survive" : "Unit must be killed";
    // An already ticked box stays enabled, so it can be unticked even where KillConditionHeld
    // fails.
    view.GroupEnabled = KillConditionHeld(world, m->Nation) || view.GroupTicked;
    view.UnitEnabled = KillConditionHeld(world, m->Nation) || view.UnitTicked;
    const bool campaign = world.Kind == CampaignKind;
    view.AvailUnitsEnabled = !campaign;
    view.CompletionVisible = !campaign;
    return view;
}

void MobilePrev(TPickRec& pick) {
    if (pick.Index > 0) --pick.Index;
}

void MobileNext(const Document& document, TPickRec& pick) {
    const TGMissionRec* m = PickedMission(document, pick);
    // Stops at the last waypoint; a missing pick does nothing.
    if (m && pick.Index < WaypointsOf(m->Groups[pick.Slot]) - 1) ++pick.Index;
}

void MobileAddDelete(Document& document, TPickRec& pick, double visibleMapWidth) {
    TGroupRec* g = PickedGroup(document, pick);
    if (!g) return;
    if (WaypointsOf(*g) <= 1) {
        const TGroupWaypoint& first = g->Waypoints[0];
        // Kept on the map: a group near the top edge gets its new waypoint at the edge.
        const double y = std::max(0.0, first.Y - visibleMapWidth / 10 * UnitsPerPixel);
        document.GMission.InsertGroupWaypoint(pick.Mission, pick.Slot, first.X, y, 1);
        // Checked after the insert, so the time is reset only when the second waypoint was really
        // added.
        if (WaypointsOf(*g) == 2) g->Waypoints[1].Time = NotSet;
        g->Selected = true;
        return;
    }
    // Index 0 is never deleted.
    if (pick.Index <= 0) return;
    document.GMission.DeleteGroupWaypoint(pick.Mission, pick.Slot, pick.Index);
    // Deleting the last waypoint moves the index onto the new last one. With 3 waypoints and index
    // 2 deleted, 2 remain and the index becomes 1.
    if (pick.Index >= WaypointsOf(*g)) pick.Index = WaypointsOf(*g) - 1;
}

void MobileName(Document& document, const TPickRec& pick, std::string_view text) {
    TGroupRec* g = PickedGroup(document, pick);
    if (!g) return;
    // One field of the GROUP line: blanks, commas and quotes become "_", and
    // an empty name is the first unit's key, as a new group is named.
    SetText(g->Name, GroupFieldName(text, g->UnitCount > 0 ? g->Units[0].UnitType : -1));
}

void MobileAction(Document& document, const TPickRec& pick, std::string_view actionName) {
    TGroupRec* g = PickedGroup(document, pick);
    // Ignored unless the pick's index names an existing waypoint.
    if (!g || pick.Index < 0 || pick.Index >= WaypointsOf(*g)) return;
    g->Waypoints[pick.Index].Action = PositionOfName(GWAYPOINT, actionName);
}

TUnitChange MobileUnit(Document& document, const TPickRec& pick, int slot,
                       std::string_view unitName) {
    TGroupRec* g = PickedGroup(document, pick);
    // A campaign's units are the campaign's: neither the list nor the Delete key changes them.
    if (!g || IsCampaign(document) || slot < 0 || slot >= MaxUnits) return TUnitChange::None;
    const int type = PositionOfName(GROUNDUNIT, unitName);
    const int units = UnitsOf(*g);
    if (slot < units) {
        if (type != 0) {
            // The same type again changes nothing and asks for no redraw.
            if (g->Units[slot].UnitType == type) return TUnitChange::None;
            g->Units[slot].UnitType = type;
        } else if (units == 1) {
            return TUnitChange::AskDeleteGroup;
        } else {
            document.GMission.DeleteUnit(pick.Mission, pick.Slot, false, slot);
            // Every DeleteUnit here and in MobileDeleteGroup is followed by ClearLostTargets.
            ClearLostTargets(document);
        }
        // Slot 0 reports SymbolChanged both when its type changes and when it is removed.
        return slot == 0 ? TUnitChange::SymbolChanged : TUnitChange::Changed;
    }
    // A slot past the New slot, or "No unit" on the New slot, does nothing.
    if (slot != units || type == 0) return TUnitChange::None;
    // The group already exists in the document, so the unit gets its id at once, unlike in
    // NewMobileUnit.
    AppendUnit(document.World, *g, type, true);
    return TUnitChange::Changed;
}

void MobileDeleteGroup(Document& document, const TPickRec& pick) {
    TGroupRec* g = PickedGroup(document, pick);
    // Checks the only-unit case again, so it acts only where MobileUnit returned AskDeleteGroup.
    if (!g || IsCampaign(document) || UnitsOf(*g) != 1) return;
    document.GMission.DeleteUnit(pick.Mission, pick.Slot, true, 0);
    ClearLostTargets(document);
}

void MobileGroupCompletion(Document& document, const TPickRec& pick, bool ticked) {
    TGroupRec* g = PickedGroup(document, pick);
    // Ticking needs KillConditionHeld for the mission's nation; unticking is always allowed. The
    // row lookup cannot fail here because PickedGroup already found it.
    if (!g || (ticked && !KillConditionHeld(*document.World.Current,
                                            document.GMission.Table.Row(pick.Mission)->Nation)))
        return;
    g->KilledCondition = ticked;
    // Group and unit conditions exclude each other. Ticking the group clears the condition in
    // every array slot, used or not.
    if (ticked)
        for (TUnitRec& u : g->Units) u.KilledCondition = false;
}

void MobileUnitCompletion(Document& document, const TPickRec& pick, int slot, bool ticked) {
    TGroupRec* g = PickedGroup(document, pick);
    // Only a used unit slot takes a condition.
    if (!g || slot < 0 || slot >= UnitsOf(*g)) return;
    if (ticked && !KillConditionHeld(*document.World.Current,
                                     document.GMission.Table.Row(pick.Mission)->Nation))
        return;
    g->Units[slot].KilledCondition = ticked;
    // Ticking a unit clears the group's condition, the other side of the rule in
    // MobileGroupCompletion.
    if (ticked) g->KilledCondition = false;
}
