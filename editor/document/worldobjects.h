#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geometry.h"

struct TWorldRec;

// A row of the airfield and site catalogues. Positions are catalogue pixels (y north).
struct TPlaceRec {
    int32_t Layout;   // group of static objects; -1 in the terminator row
    int32_t Category; // 0 airfield; sites: 1 armybase, 2 comm site, 3 AAA, 4 naval, 5 industrial
    char Name[40];
    int32_t X;
    int32_t Y;
};

// A row of the static object catalogue: a building or runway of every place of its layout.
struct TStaticRec {
    int32_t Layout; // 0 to 42; -1 in the terminator row
    int32_t Shown;  // drawn while its low byte is non-zero
    int32_t Dx;     // map units east of the place
    int32_t Dy;     // map units north of the place
    char Name[40];
};

inline constexpr int AirfieldCount = 95;
inline constexpr int SiteCount = 196;
inline constexpr int StaticCount = 190;
inline constexpr int LayoutCount = 43;

// The three fixed catalogues, each ended by a terminator row with Layout -1.
extern const TPlaceRec Airfields[AirfieldCount + 1];
extern const TPlaceRec Sites[SiteCount + 1];
extern const TStaticRec Statics[StaticCount + 1];

inline constexpr int NoNation = -1;
inline constexpr int NeutralSide = 2;

// The NATION position owning a point in map units (the territory map), or NoNation.
int NationAt(int32_t x, int32_t y);

// The side of a nation in the world; a point in no nation (NoNation) and any other invalid
// position count as neutral.
int SideOf(const TWorldRec& world, int nation);
bool SameSide(const TWorldRec& world, int a, int b);

// Name of an airfield row; empty for an invalid position.
std::string_view AirfieldName(int position);

// First airfield whose name equals the text after upper-casing both; 0 when none.
int AirfieldByName(std::string_view text);

// " armybase", " comm site", ... for categories 1 to 5; empty otherwise.
std::string_view SiteCategoryText(int category);

// Layout of the first airfield at exactly that catalogue position, else of the first site
// there; -1 when neither has one.
int PlaceLayoutAt(int32_t X, int32_t Y);

int FirstStaticOf(int layout);

// Position of the static object with exactly these values; 0 when none.
int StaticIndexOf(int layout, int32_t dx, int32_t dy);

// The static target list of a place: its objects' names, the one matching (dx, dy) selected.
struct TStaticListFill {
    std::vector<std::string> Items;
    int Selected = -1;   // item index
    int Position = -1;   // catalogue position of the matching object, -1 when none matched
    bool Enabled = true; // false when the layout has no objects
};
TStaticListFill FillStaticList(int layout, int32_t dx, int32_t dy);

// Map units of a place, and of one of its static objects.
TMapPoint PlacePoint(const TPlaceRec& place);
TMapPoint StaticPoint(const TPlaceRec& place, const TStaticRec& object);
