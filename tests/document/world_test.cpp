/*
 * Tests the document layer against its fixed catalogues and helpers: conversions between catalogue
 * pixels, file positions and map units; nation lookup from the green component of the country map
 * and side membership; the airfield, site and static object tables and their lookups; and the
 * folder and file name helpers. The tests read shared global tables (Airfields, Sites, Statics)
 * without changing them. Each test builds its own world, map or temporary folder, so they need no
 * particular order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "document/countrymap.h"
#include "document/folders.h"
#include "document/geometry.h"
#include "document/vocabulary.h"
#include "document/world.h"
#include "document/worldobjects.h"

namespace {

// Lets cases name nations by vocabulary key rather than by position, so the expectations survive a
// reordering of the NATION list.
int Nation(const char* key) {
    return PositionOfKey(NATION, key);
}

// Layout of every static object position range, as the catalogue orders them.
int StaticsOfLayout(int layout) {
    // Counts the rows of the static table whose Layout equals the argument; the comparison adds 1
    // per match.
    int n = 0;
    for (int i = 0; i < StaticCount; ++i) n += Statics[i].Layout == layout;
    return n;
}

} // namespace

TEST(WorldGeometry, CataloguePixelsTurnIntoMapUnitsWithYFromTheTop) {
    const TPlaceRec& djibouti = Airfields[0];
    ASSERT_STREQ(djibouti.Name, "Djibouti international");
    // With 2048 units per pixel on a 400-pixel map this is pixel (290, 46) counted from the top: x
    // = 290*2048 = 593920 and y = (400-46)*2048 = 724992.
    EXPECT_EQ(PlacePoint(djibouti), (TMapPoint{593920, 724992}));
    EXPECT_EQ(PointOfCatalogue(0, 400), (TMapPoint{0, 0}));
    EXPECT_EQ(PointOfCatalogue(400, 0), (TMapPoint{MapUnits, MapUnits}));
    // Offsets count north, so a positive Dy moves the object up the map.
    EXPECT_EQ(OffsetPoint({1000, 1000}, 110, 196), (TMapPoint{1110, 804}));
    // PixelOfUnits only divides by 2048 without flipping, so it gives 354 here, not the top-down
    // 46.
    EXPECT_EQ(PixelOfUnits(724992), 354);
    EXPECT_EQ(UnitsOfPixel(354), 724992);
}

TEST(WorldGeometry, FilePositionsSplitIntoPixelAndRemainderAndBack) {
    struct Case {
        int32_t X, Y;
        TFileAxis FileX, FileY;
    };
    // A file Y position counts down from MapUnits: units = MapUnits - Pixel*2048 - Remainder. For
    // example, 819200 - 0 - 1 = 819199 and 819200 - 200*2048 - 1 = 409599.
    const std::vector<Case> cases = {
        {593920, 724992, {290, 0}, {46, 0}},
        {2049, 819199, {1, 1}, {0, 1}},
        {0, 0, {0, 0}, {400, 0}},
        {409600 + 2047, 409600 - 1, {200, 2047}, {200, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        EXPECT_EQ(FileXOf(c.X), c.FileX);
        EXPECT_EQ(FileYOf(c.Y), c.FileY);
        EXPECT_EQ(UnitsXOfFile(c.FileX.Pixel, c.FileX.Remainder), c.X);
        EXPECT_EQ(UnitsYOfFile(c.FileY.Pixel, c.FileY.Remainder), c.Y);
    }
    // The generator's offsets may be negative or exceed a pixel; they still add up.
    EXPECT_EQ(UnitsXOfFile(198, 74), 198 * 2048 + 74);
    EXPECT_EQ(UnitsYOfFile(59, -165), MapUnits - 59 * 2048 + 165);
    // One pixel is 3 miles: 100 pixels give 300.
    EXPECT_FLOAT_EQ(MilesOfUnits(2048 * 100), 300.f);
}

TEST(WorldGeometry, DistanceRejectsPointsOutsideTheBoxWithoutARoot) {
    // The limit rejects a pair when either axis difference reaches it, but the root itself is not
    // compared with it. Diffs 3 and 4 pass a limit of 5 and return exactly 5, while a single diff
    // of 5 does not.
    EXPECT_FLOAT_EQ(Distance(0, 0, 3, 4, 5), 5.f);
    EXPECT_FLOAT_EQ(Distance(3, 4, 0, 0, 5), 5.f);
    EXPECT_EQ(Distance(0, 0, 3, 4, 4), TooFar); // y difference equals the limit
    EXPECT_EQ(Distance(0, 0, 5, 0, 5), TooFar);
    EXPECT_FLOAT_EQ(Distance(7, 7, 7, 7, 1), 0.f);
    EXPECT_FLOAT_EQ(Distance(0, 0, 2048 * 100, 0, 1e9f), 204800.f);
    // Far apart extremes must not overflow into a small difference.
    EXPECT_EQ(Distance(INT32_MIN, 0, INT32_MAX, 0, 1000), TooFar);
}

TEST(WorldNations, GreenComponentBandsNameTheNations) {
    // Each nation owns a band of 16 green values starting at 56. Nine bands end at 199, so values
    // below 56 or from 200 up name no nation.
    const std::vector<std::pair<int, int>> cases = {
        {0, -1},
        {55, -1},
        {56, Nation("EGYPT")},
        {71, Nation("EGYPT")},
        {72, Nation("SUDAN")},
        {88, Nation("ERITREA")},
        {104, Nation("ETHIOPIA")},
        {120, Nation("DJIBOUTI")},
        {136, Nation("SOMALIA")},
        {152, Nation("YEMEN")},
        {168, Nation("SAUDI")},
        {184, Nation("RED_SEA")},
        {199, Nation("RED_SEA")},
        {200, -1},
        {255, -1},
    };
    for (const auto& [green, nation] : cases) {
        SCOPED_TRACE(green);
        EXPECT_EQ(NationOfGreen(green), nation);
        if (nation >= 0) {
            // GreenOfNation must return a value inside the nation's own band.
            EXPECT_EQ(NationOfGreen(GreenOfNation(nation)), nation);
        }
    }
    // A nation with no band on the country map gets -1.
    EXPECT_EQ(GreenOfNation(Nation("USA")), -1);
}

TEST(WorldNations, NationAtReadsThePixelUnderThePoint) {
    // Row-major green values; NationAt reads pixel (x/2048, y/2048), so row py holds units py*2048
    // up to py*2048+2047.
    std::vector<uint8_t> green(TCountryMap::Size * TCountryMap::Size, 0);
    auto set = [&](int px, int py, uint8_t g) { green[size_t(py) * TCountryMap::Size + px] = g; };
    set(10, 20, 55);
    set(11, 20, 200);
    set(12, 20, 120);
    set(399, 399, 56);
    const TCountryMap map(green);
    EXPECT_EQ(map.NationAt(10 * 2048 + 2047, 20 * 2048), -1);
    EXPECT_EQ(map.NationAt(11 * 2048, 20 * 2048 + 2047), -1);
    EXPECT_EQ(map.NationAt(12 * 2048 + 1, 20 * 2048 + 1), Nation("DJIBOUTI"));
    // Pixel 13 was left at 0, which is below every band.
    EXPECT_EQ(map.NationAt(13 * 2048, 20 * 2048), -1);
    EXPECT_EQ(map.NationAt(819199, 819199), Nation("EGYPT"));
    // Off the map there is no nation, also just left of or above it.
    EXPECT_EQ(map.NationAt(MapUnits, 0), -1);
    EXPECT_EQ(map.NationAt(-1, 20 * 2048), -1);
    EXPECT_EQ(map.NationAt(12 * 2048, -5), -1);
}

TEST(WorldNations, APointInNoNationCountsAsNeutral) {
    // A default TWorld supplies Current, whose nation sides are set by hand below.
    TWorld world;
    TWorldRec& w = *world.Current;
    w.Nations[Nation("SAUDI")].Side = 1;
    w.Nations[Nation("YEMEN")].Side = 2;
    w.Nations[Nation("EGYPT")].Side = 0;
    // An index below zero or at NationCount has no nation, so SideOf answers NeutralSide rather
    // than reading out of range.
    EXPECT_EQ(SideOf(w, -1), NeutralSide);
    EXPECT_EQ(SideOf(w, NationCount), NeutralSide);
    // The pointless position pairs with YEMEN (side 2) but not with SAUDI (side 1).
    EXPECT_TRUE(SameSide(w, -1, Nation("YEMEN")));
    EXPECT_FALSE(SameSide(w, -1, Nation("SAUDI")));
    EXPECT_FALSE(SameSide(w, Nation("EGYPT"), Nation("SAUDI")));
    EXPECT_TRUE(SameSide(w, Nation("SAUDI"), Nation("SAUDI")));
}

TEST(WorldCatalogues, HaveTheirRowsTerminatorsAndTellingRows) {
    // Each table carries one extra row with Layout -1 at index Count, after its last real row.
    EXPECT_EQ(Airfields[AirfieldCount].Layout, -1);
    EXPECT_EQ(Sites[SiteCount].Layout, -1);
    EXPECT_EQ(Statics[StaticCount].Layout, -1);
    // Airfields use category 0, while sites use categories 1 to 5.
    for (int i = 0; i < AirfieldCount; ++i) EXPECT_EQ(Airfields[i].Category, 0) << i;

    const TPlaceRec& last = Airfields[94];
    EXPECT_STREQ(last.Name, "Al Ittihad");
    EXPECT_EQ(last.Layout, 21);
    EXPECT_EQ(last.X, 320);
    EXPECT_EQ(last.Y, 75);

    struct Site {
        int Position, Category, Layout, X, Y;
        const char* Name;
    };
    for (const Site& s : {Site{0, 1, 0, 289, 44, "Djibouti"}, Site{24, 2, 27, 291, 56, "Obock"},
                          Site{195, 5, 4, 284, 123, "Al Hudaydah i1"}}) {
        const TPlaceRec& row = Sites[s.Position];
        EXPECT_STREQ(row.Name, s.Name);
        EXPECT_EQ(row.Category, s.Category);
        EXPECT_EQ(row.Layout, s.Layout);
        EXPECT_EQ(row.X, s.X);
        EXPECT_EQ(row.Y, s.Y);
    }
    // Sites come ordered by category, starting where the categories start.
    const std::map<int, int> firstOfCategory = {{1, 0}, {2, 24}, {3, 63}, {4, 116}, {5, 162}};
    for (const auto& [category, first] : firstOfCategory) {
        EXPECT_EQ(Sites[first].Category, category);
        if (first > 0) {
            EXPECT_EQ(Sites[first - 1].Category, category - 1);
        }
    }

    struct Object {
        int Position, Layout, Dx, Dy;
        const char* Name;
    };
    for (const Object& o :
         {Object{0, 0, 110, 196, "Munitions building"},
          Object{1, 0, -122, 11, "Army base barracks"}, Object{189, 42, -350, 74, "Ewr dish 2"}}) {
        const TStaticRec& row = Statics[o.Position];
        EXPECT_STREQ(row.Name, o.Name);
        EXPECT_EQ(row.Layout, o.Layout);
        EXPECT_EQ(row.Dx, o.Dx);
        EXPECT_EQ(row.Dy, o.Dy);
    }
}

TEST(WorldCatalogues, StaticObjectsAreGroupedByLayoutAndSpreadAroundTheirPlace) {
    // Starting at 0 requires layouts to be non-negative as well as non-decreasing.
    int previous = 0;
    std::set<std::pair<int, std::pair<int, int>>> offsets;
    for (int i = 0; i < StaticCount; ++i) {
        const TStaticRec& s = Statics[i];
        SCOPED_TRACE(i);
        EXPECT_GE(s.Layout, previous);
        previous = s.Layout;
        EXPECT_EQ(s.Shown, 1);
        // 1000 units is under half a pixel (2048 units), so every object stays close to its
        // place's point.
        EXPECT_LE(std::hypot(s.Dx, s.Dy), 1000.0);
        // Two objects of one layout at one offset could never be told apart as targets.
        EXPECT_TRUE(offsets.insert({s.Layout, {s.Dx, s.Dy}}).second);
    }
    for (int layout = 0; layout < LayoutCount; ++layout) EXPECT_GT(StaticsOfLayout(layout), 0);
    // The list test below relies on these 27 objects.
    EXPECT_EQ(StaticsOfLayout(39), 27);
}

TEST(WorldCatalogues, AirportLayoutsShareTheGeneratorsObjectOffsets) {
    // The generator's airfield target lists name these objects at these offsets from the
    // airfield's pixel; a flight's target must be the same building in the editor.
    struct Case {
        int Layout;
        const char* Name;
        int Dx, Dy;
    };
    const std::vector<Case> cases = {
        {22, "Control tower", -10, -78},
        {22, "Runway 1", 133, 12},
        {22, "Hardened hangar 1", -48, 86},
        {22, "Hardened hangar 2", 101, -224},
        {22, "Hangar", 23, 180},
        {21, "Control tower", -150, 150},
        {21, "Runway", 74, -165},
        {21, "Wind sock", -165, 425},
        {21, "Hangar 1", -101, -71},
        {21, "Hangar 2", 80, 223},
        {21, "Hangar 3", 105, 150},
        {21, "Warehouse", 130, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A miss returns index 0, so checking the row's layout and name catches a lookup that
        // silently fell back.
        const int i = StaticIndexOf(c.Layout, c.Dx, c.Dy);
        EXPECT_EQ(Statics[i].Layout, c.Layout);
        EXPECT_STREQ(Statics[i].Name, c.Name);
    }
}

TEST(WorldCatalogues, EveryPlaceHasAPositionOfItsOwn) {
    // Mission files name a site's static target by the site's position, so PlaceLayoutAt must
    // find every place's own layout there.
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < AirfieldCount; ++i) {
        EXPECT_TRUE(seen.insert({Airfields[i].X, Airfields[i].Y}).second) << Airfields[i].Name;
        EXPECT_EQ(PlaceLayoutAt(Airfields[i].X, Airfields[i].Y), Airfields[i].Layout);
    }
    for (int i = 0; i < SiteCount; ++i) {
        const TPlaceRec& s = Sites[i];
        SCOPED_TRACE(s.Name);
        EXPECT_TRUE(seen.insert({s.X, s.Y}).second);
        EXPECT_EQ(PlaceLayoutAt(s.X, s.Y), s.Layout);
        // Strict bounds keep every site off the map's edge pixels.
        EXPECT_GT(s.X, 0);
        EXPECT_LT(s.X, MapPixels);
        EXPECT_GT(s.Y, 0);
        EXPECT_LT(s.Y, MapPixels);
    }
    // (0, 0) holds no place, which is reported as -1.
    EXPECT_EQ(PlaceLayoutAt(0, 0), -1);
}

TEST(WorldLookups, AirfieldsByNameIgnoreCaseAndFallBackToTheFirst) {
    // Names compare without case; an unknown or empty name falls back to airfield 0.
    EXPECT_EQ(AirfieldByName("Mecca"), 36);
    EXPECT_EQ(AirfieldByName("MECCA"), 36);
    EXPECT_EQ(AirfieldByName("al MADINAH"), 35);
    EXPECT_EQ(AirfieldByName("Kassala"), 68);
    EXPECT_EQ(AirfieldByName("Nowhere"), 0);
    EXPECT_EQ(AirfieldByName(""), 0);
    EXPECT_EQ(AirfieldName(36), "Mecca");
    // Indexes outside 0..AirfieldCount-1 give an empty name.
    EXPECT_EQ(AirfieldName(-1), "");
    EXPECT_EQ(AirfieldName(AirfieldCount), "");
}

TEST(WorldLookups, SiteCategoryTexts) {
    // Each text starts with a space; categories outside 1 to 5 give an empty string.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, ""},          {1, " armybase"},   {2, " comm site"},
        {3, " AAA site"}, {4, " naval base"}, {5, " industrial site"},
        {6, ""},          {-1, ""},
    };
    for (const auto& [category, text] : cases) EXPECT_EQ(SiteCategoryText(category), text);
}

TEST(WorldLookups, StaticObjectsByLayoutAndOffset) {
    // FirstStaticOf returns the lowest row with that layout, or -1 when none has it.
    EXPECT_EQ(FirstStaticOf(19), 63);
    EXPECT_STREQ(Statics[63].Name, "Barracks");
    EXPECT_EQ(FirstStaticOf(0), 0);
    EXPECT_EQ(FirstStaticOf(42), 187);
    EXPECT_EQ(FirstStaticOf(43), -1);
    EXPECT_EQ(FirstStaticOf(-1), -1);

    EXPECT_EQ(StaticIndexOf(42, -350, 74), 189);
    EXPECT_EQ(StaticIndexOf(0, -122, 11), 1);
    // The right offset in the wrong layout is no match; no match gives the first object.
    EXPECT_EQ(StaticIndexOf(1, -122, 11), 0);
    EXPECT_EQ(StaticIndexOf(42, 0, 0), 0);
}

TEST(WorldLookups, StaticListOffersTheLayoutsObjects) {
    const TStaticRec& third = Statics[FirstStaticOf(39) + 2];
    // Selects the third object of layout 39 by its offset, so Selected is 2 within the list and
    // Position is its row in the table.
    const TStaticListFill fill = FillStaticList(39, third.Dx, third.Dy);
    ASSERT_EQ(fill.Items.size(), 27u);
    EXPECT_EQ(fill.Items.front(), "Factory 1");
    EXPECT_EQ(fill.Items[2], "Mosque");
    EXPECT_EQ(fill.Items.back(), "Warehouse 3");
    EXPECT_EQ(fill.Selected, 2);
    EXPECT_EQ(fill.Position, FirstStaticOf(39) + 2);
    EXPECT_TRUE(fill.Enabled);

    // Layout 0 has two objects and neither sits at (1, 1). The list still fills and stays enabled,
    // with the first item shown but Position -1.
    const TStaticListFill unmatched = FillStaticList(0, 1, 1);
    EXPECT_EQ(unmatched.Items,
              (std::vector<std::string>{"Munitions building", "Army base barracks"}));
    EXPECT_EQ(unmatched.Selected, 0);
    EXPECT_EQ(unmatched.Position, -1);
    EXPECT_TRUE(unmatched.Enabled);

    for (int layout : {43, -1}) {
        // A layout with no objects gets a single placeholder item and a disabled list.
        const TStaticListFill none = FillStaticList(layout, 0, 0);
        EXPECT_EQ(none.Items, std::vector<std::string>{"No Available Targets"});
        EXPECT_FALSE(none.Enabled);
        EXPECT_EQ(none.Position, -1);
    }
}

TEST(WorldFolders, NamesSplitAtEitherSeparator) {
    // Either separator ends the folder, and the result keeps it.
    EXPECT_EQ(FolderOf("C:\\Games\\ORV\\UDL\\TRAIN1.UDL"), "C:\\Games\\ORV\\UDL\\");
    EXPECT_EQ(FolderOf("/home/pilot/orv/UDL/TRAIN1.UDL"), "/home/pilot/orv/UDL/");
    EXPECT_EQ(FolderOf("TRAIN1.UDL"), "");
    EXPECT_EQ(FolderOf(""), "");
    // The cut is at the first dot, so a double extension goes entirely and a leading dot leaves
    // nothing.
    EXPECT_EQ(StripExtension("brief.vrk.bak"), "brief");
    EXPECT_EQ(StripExtension("TRAIN1.UDL"), "TRAIN1");
    EXPECT_EQ(StripExtension("TRAIN1"), "TRAIN1");
    EXPECT_EQ(StripExtension(".hidden"), "");
}

TEST(WorldFolders, NormaliseFolderExpandsLeadingDotsAndDropsTrailingSeparators) {
    const std::string current = CurrentFolder();
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(std::filesystem::path(current), std::filesystem::current_path());
    EXPECT_EQ(NormaliseFolder(""), "");
    // A leading ".." is replaced by the current folder itself, not its parent. Inner separators
    // stay as written and trailing ones are dropped, so "\\\\" becomes empty.
    EXPECT_EQ(NormaliseFolder("..\\Games\\ORV\\\\"), current + "\\Games\\ORV");
    EXPECT_EQ(NormaliseFolder("../orv//"), current + "/orv");
    EXPECT_EQ(NormaliseFolder("C:\\Games\\ORV\\"), "C:\\Games\\ORV");
    EXPECT_EQ(NormaliseFolder("C:\\Games\\ORV"), "C:\\Games\\ORV");
    EXPECT_EQ(NormaliseFolder("\\\\"), "");
}

TEST(WorldFolders, CreateAndTestFoldersGivenWithGameSeparators) {
    namespace fs = std::filesystem;
    // The process id keeps concurrent runs apart; any leftover folder from an earlier run is
    // removed first so create_directory can succeed.
    const fs::path root = fs::temp_directory_path() / ("vorka_world_" + std::to_string(::getpid()));
    fs::remove_all(root);
    ASSERT_TRUE(fs::create_directory(root));
    const std::string base = root.string();

    // Backslash paths must work on every host, with or without a trailing separator.
    EXPECT_FALSE(Exists(base + "\\wizard\\"));
    EXPECT_TRUE(CreateFolder(base + "\\wizard\\"));
    EXPECT_TRUE(fs::is_directory(root / "wizard"));
    EXPECT_TRUE(Exists(base + "\\wizard"));
    // Creating an existing folder counts as success.
    EXPECT_TRUE(CreateFolder(base + "/wizard")); // already there
    // One level only: a missing parent is not created.
    EXPECT_FALSE(CreateFolder(base + "\\a\\b"));
    EXPECT_FALSE(Exists(base + "\\a"));

    { std::ofstream(root / "wizard" / "M.PDL") << "x"; }
    EXPECT_TRUE(Exists(base + "\\wizard\\M.PDL"));
    EXPECT_FALSE(Exists(base + "\\wizard\\N.PDL"));
    // An empty path neither exists nor can be created.
    EXPECT_FALSE(Exists(""));
    EXPECT_FALSE(CreateFolder(""));
    // Removes everything the test made, including the file written above.
    fs::remove_all(root);
}
