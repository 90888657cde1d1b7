#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/document.h"
#include "document/geometry.h"
#include "document/vocabulary.h"
#include "map/pickrec.h"

// Plain rules of the two ground group dialogs: what their controls show and what their
// handlers do to the document.

// One of the twelve unit panels: a unit ("   " + key, name as hint), the "   New" slot, or
// hidden.
struct TUnitSlotView {
    std::string Caption;
    std::string Hint;
    bool Visible = false;
};
using TUnitSlots = std::array<TUnitSlotView, MaxUnits>;
TUnitSlots UnitSlots(const TGroupRec& group);

// ---- TNewMobile ----

// What a unit category (UNITTYPE position) makes of a new group.
struct TCategoryPreset {
    int32_t GroupClass; // GROUPCLASS
    int32_t Role;       // GROLE
};
TCategoryPreset CategoryPreset(int category);

struct TNewMobileView {
    TListFill Nation;
    TUnitSlots Units;
    int Slot = 0; // the marked slot, lowered to 0 when beyond the units
    TListFill AvailUnits;
};
// The new group lives in group 0 of the given ground mission row.
TNewMobileView NewMobileView(const Document& document, int row, int category, int slot);

// The nation a new group starts with: the one that owns the ground at its point when that
// nation takes part in the world (it belongs to a coalition), else the player's.
int NewGroupNation(const TWorldRec& world, TMapPoint at);
void NewMobileNation(Document& document, int row, int nation);
// Sets the group class and role of the category and drops every unit chosen so far.
void NewMobileCategory(Document& document, int row, int category);
// A unit chosen in AvailUnits for the slot: the "   New" slot grows the group, the first unit
// names it, "No unit" removes the slot's unit.
void NewMobileUnit(Document& document, int row, int slot, std::string_view unitName);
// " Create": gives the group and its units their ids and the first waypoint at the point.
// False (and nothing changed) while the group has no unit.
bool NewMobileCreate(Document& document, int row, TMapPoint at);
// Where a new group goes: the clicked point (map units) when there is one east of the map's
// left edge, else the view centre (map pixels), or the map's middle when the whole map shows.
TMapPoint NewGroupPoint(bool atPoint, TMapPoint clicked, double centreX, double centreY,
                        double zoom);

// ---- TMobileProp ----

// The group a pick record names, or null when it names none (deleted since, or not a group).
TGroupRec* PickedGroup(Document& document, const TPickRec& pick);
const TGMissionRec* PickedMission(const Document& document, const TPickRec& pick);

struct TMobilePropView {
    bool Valid = false;
    std::string Nationality;
    std::string Mission;
    std::string Target;
    std::string WaypointNumber;
    std::string Name;
    TUnitSlots Units;
    int Slot = 0;
    TListFill Action;
    std::string Prev, Next, AddDelete;
    TListFill AvailUnits;
    bool AvailUnitsEnabled = true;
    bool GroupTicked = false;
    bool UnitTicked = false;
    std::string GroupCaption;
    std::string UnitCaption;
    bool CompletionVisible = true;
    // The files hold the conditions (or they are there to untick).
    bool GroupEnabled = true;
    bool UnitEnabled = true;
};
// Keeps the pick's waypoint index and the slot within the group as it now is.
TMobilePropView MobilePropView(const Document& document, TPickRec& pick, int& slot);
// The slot to show when the dialog opens on a group: a slot beyond its units is lowered to
// its last unit.
int SlotOnOpening(const Document& document, const TPickRec& pick, int slot);

void MobilePrev(TPickRec& pick);
void MobileNext(const Document& document, TPickRec& pick);
// " Add" on a group of one waypoint puts a second one north of the first, a tenth of the
// visible map width away; " Delete" removes the current waypoint (never the first).
void MobileAddDelete(Document& document, TPickRec& pick, double visibleMapWidth);
void MobileName(Document& document, const TPickRec& pick, std::string_view text);
void MobileAction(Document& document, const TPickRec& pick, std::string_view actionName);

enum class TUnitChange {
    None,           // nothing to do
    Changed,        // the group's units changed
    SymbolChanged,  // ... and its first unit, which the map draws
    AskDeleteGroup, // removing the only unit takes the group: ask first
};
TUnitChange MobileUnit(Document& document, const TPickRec& pick, int slot,
                       std::string_view unitName);
// After the question was answered OK: removes the only unit and the group with it (and the
// mission with its last group).
void MobileDeleteGroup(Document& document, const TPickRec& pick);

void MobileGroupCompletion(Document& document, const TPickRec& pick, bool ticked);
void MobileUnitCompletion(Document& document, const TPickRec& pick, int slot, bool ticked);
