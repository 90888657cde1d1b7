/*
 * Answers questions about the fixed airfield, site and static-object catalogues and about the
 * sides nations take in a world. It looks up names, finds the layout at a catalogue position, and
 * lists a layout's static objects and their map points. Each lookup scans a catalogue in row order
 * and stops at its first match, so when two rows match, the earlier one wins. On a miss, each
 * function falls back to its own value: 0, -1 or an empty text.
 */
#include "worldobjects.h"

#include "asciicase.h"
#include "countrymap.h"
#include "world.h"

int NationAt(int32_t x, int32_t y) {
    return TCountryMap::Theatre().NationAt(x, y);
}

int SideOf(const TWorldRec& world, int nation) {
    // Any position outside the table, NoNation (-1) included, counts as neutral, so SameSide pairs
    // an unowned point with any neutral nation.
    if (nation < 0 || nation >= NationCount) return NeutralSide;
    return world.Nations[nation].Side;
}

bool SameSide(const TWorldRec& world, int a, int b) {
    return SideOf(world, a) == SideOf(world, b);
}

std::string_view AirfieldName(int position) {
    if (position < 0 || position >= AirfieldCount) return {};
    return Airfields[position].Name;
}

int AirfieldByName(std::string_view text) {
    for (int i = 0; i < AirfieldCount; ++i)
        if (EqualNoCase(Airfields[i].Name, text)) return i;
    // A miss gives 0, the same answer as a match on the first airfield.
    return 0;
}

std::string_view SiteCategoryText(int category) {
    static constexpr std::string_view texts[] = {" armybase", " comm site", " AAA site",
                                                 " naval base", " industrial site"};
    // Category 0 (an airfield) gives the empty text; category 3 gives texts[2], " AAA site".
    if (category < 1 || category > 5) return {};
    return texts[category - 1];
}

int PlaceLayoutAt(int32_t X, int32_t Y) {
    // Airfields are searched before sites, so an airfield wins where both share a position.
    for (int i = 0; i < AirfieldCount; ++i)
        if (Airfields[i].X == X && Airfields[i].Y == Y) return Airfields[i].Layout;
    for (int i = 0; i < SiteCount; ++i)
        if (Sites[i].X == X && Sites[i].Y == Y) return Sites[i].Layout;
    return -1;
}

int FirstStaticOf(int layout) {
    for (int i = 0; i < StaticCount; ++i)
        if (Statics[i].Layout == layout) return i;
    return -1;
}

int StaticIndexOf(int layout, int32_t dx, int32_t dy) {
    for (int i = 0; i < StaticCount; ++i) {
        const TStaticRec& s = Statics[i];
        if (s.Layout == layout && s.Dx == dx && s.Dy == dy) return i;
    }
    // A miss gives 0, the same as a match on the first catalogue row.
    return 0;
}

TStaticListFill FillStaticList(int layout, int32_t dx, int32_t dy) {
    TStaticListFill fill;
    for (int i = 0; i < StaticCount; ++i) {
        const TStaticRec& s = Statics[i];
        if (s.Layout != layout) continue;
        // Only the first matching object is selected. Selected counts list items of this layout,
        // and Position counts catalogue rows: for objects at rows 10, 11 and 12 with the match at
        // 12, the result is Selected 2 and Position 12.
        if (fill.Position < 0 && s.Dx == dx && s.Dy == dy) {
            fill.Position = i;
            fill.Selected = int(fill.Items.size());
        }
        fill.Items.emplace_back(s.Name);
    }
    // A layout with no objects gets one disabled placeholder item; with objects but no match, the
    // first item is selected while Position stays -1.
    if (fill.Items.empty()) {
        fill.Items.emplace_back("No Available Targets");
        fill.Enabled = false;
        fill.Selected = 0;
    } else if (fill.Selected < 0) {
        fill.Selected = 0;
    }
    return fill;
}

TMapPoint PlacePoint(const TPlaceRec& place) {
    return PointOfCatalogue(place.X, place.Y);
}

// The object's Dx and Dy are added to the place's own point in map units.
TMapPoint StaticPoint(const TPlaceRec& place, const TStaticRec& object) {
    return OffsetPoint(PlacePoint(place), object.Dx, object.Dy);
}
