/*
 * Checks the keyword tables, arrays of rows with Id, Key, Name and Extra, each closed by a
 * terminator row just after the last counted row. Lookups by key or name fold ASCII case, return
 * the first match and fall back to row 0. KeyOf and NameOf give empty text off the table. FillList
 * and FillFilteredList turn a table into list items with their table positions and a selected
 * index. FillFilteredList keeps the current value even when the filter rules exclude it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "document/vocabulary.h"

namespace {

// Gives the expected row count of a table and the Key of its terminator row; GROUPCLASS ends with
// the key GMISSION, not a key of its own.
struct TableShape {
    const TKeywordRow* Table;
    const char* Terminator;
    int Rows;
};

const std::vector<TableShape> kShapes = {
    {NATION, "NATION", 15},       {MISSION, "MISSION", 22},
    {FLIGHT, "FLIGHT", 13},       {PLANE, "PLANE", 65},
    {PWAYPOINT, "PWAYPOINT", 27}, {WEAPON, "WEAPON", 35},
    {LOADOUT, "LOADOUT", 34},     {GROUNDUNIT, "GROUNDUNIT", 69},
    {GWAYPOINT, "GWAYPOINT", 5},  {FORMATION, "FORMATION", 14},
    {FAILURE, "FAILURE", 25},     {PROTAGONIST, "PROTAGONIST", 7},
    {ALLIANCE, "ALLIANCE", 3},    {CALLSIGN, "CALLSIGN", 88},
    {ATTACK, "ATTACK", 3},        {GMISSION, "GMISSION", 6},
    {GROUPCLASS, "GMISSION", 3},  {GROLE, "GROLE", 4},
    {UNITTYPE, "UNITTYPE", 6},    {PILOT, "PILOT", 4},
};

// Collects the Id column in row order, stopping before the terminator.
std::vector<int> IdsOf(const TKeywordRow* table) {
    std::vector<int> ids;
    for (int i = 0; i < RowCount(table); ++i) ids.push_back(table[i].Id);
    return ids;
}

} // namespace

// The row at index RowCount must be the terminator: Id and Extra are -1, Key is the terminator
// text and Name is empty.
TEST(Vocabulary, EveryTableHasItsRowCountAndTerminator) {
    for (const auto& s : kShapes) {
        SCOPED_TRACE(s.Terminator);
        ASSERT_EQ(RowCount(s.Table), s.Rows);
        const TKeywordRow& end = s.Table[s.Rows];
        EXPECT_EQ(end.Id, -1);
        EXPECT_EQ(end.Extra, -1);
        EXPECT_STREQ(end.Key, s.Terminator);
        EXPECT_STREQ(end.Name, "");
    }
}

// LOADOUT's 34 rows carry ids 0 and 3 to 35, skipping 1 and 2, and UNITTYPE lacks id 1. In those
// two tables a position is therefore not an id; in every other table row i has Id i.
TEST(Vocabulary, IdsFollowPositionsExceptInLoadoutAndUnitType) {
    for (const auto& s : kShapes) {
        if (s.Table == LOADOUT || s.Table == UNITTYPE) continue;
        SCOPED_TRACE(s.Terminator);
        for (int i = 0; i < s.Rows; ++i) EXPECT_EQ(s.Table[i].Id, i);
    }
    std::vector<int> loadoutIds = {0};
    for (int id = 3; id <= 35; ++id) loadoutIds.push_back(id);
    EXPECT_EQ(IdsOf(LOADOUT), loadoutIds);
    EXPECT_EQ(IdsOf(UNITTYPE), (std::vector<int>{0, 2, 3, 4, 5, 6}));
}

// First, middle and last rows of every table; a shifted or mistyped row shows here.
TEST(Vocabulary, SpotRowsAtBothEndsAndTheMiddle) {
    struct Case {
        const TKeywordRow* Table;
        int Pos;
        const char* Key;
        const char* Name;
    };
    const std::vector<Case> cases = {
        {NATION, 0, "USA", "USA"},
        {NATION, 7, "DJIBOUTI", "Djibouti"},
        {NATION, 14, "ALIEN", "?????"},
        {MISSION, 0, "AFDENIAL", "Airfield denial"},
        {MISSION, 10, "DECAP", "Assasination"},
        {MISSION, 21, "SHIPKILL", "Ship attack"},
        {FLIGHT, 0, "", "No Flight"},
        {FLIGHT, 6, "GROUND_KILL", "Attack Ground"},
        {FLIGHT, 12, "AIR_DROP", "Air Drop"},
        {PLANE, 0, "F22", "F22 Raptor"},
        {PLANE, 32, "CHINOOK", "Chopper CH47 Chinook"},
        {PLANE, 49, "IL78R", "Refueller ILR78R Midas"},
        {PLANE, 64, "UFO2", "UFO 2"},
        {PWAYPOINT, 0, "TAKEOFF", "Takeoff"},
        {PWAYPOINT, 13, "GRND_STRIKE_1", "Ground, freefall weapon, 1.000 ft"},
        {PWAYPOINT, 26, "SUPPLY_DROP", "Supply drop, 250 ft"},
        {WEAPON, 0, "", "Empty"},
        {WEAPON, 19, "GBU24", "GBU24 paveway"},
        {WEAPON, 34, "TIALD_POD", "Tiald pod"},
        {LOADOUT, 0, "", "No weapons"},
        {LOADOUT, 6, "STANDARD A2A3S", "Air to Air with radar missles only (stealthy)"},
        {LOADOUT, 17, "STANDARD SHP2", "Ship attack with rockets"},
        {LOADOUT, 33, "STANDARD FERRY", "Ferry (extra fuel)"},
        {GROUNDUNIT, 0, "", "No unit"},
        {GROUNDUNIT, 6, "M_163_VULCAN", "M 163 Vulcan, Armoured personel carrier"},
        {GROUNDUNIT, 35, "CHARLES", "CHARLES DE GAUL, Carrier"},
        {GROUNDUNIT, 68, "USALT", "USALT"},
        {GWAYPOINT, 0, "GOTO", "Move"},
        {GWAYPOINT, 4, "DEPLOY", "Attack "},
        {FORMATION, 0, "NO_FORMATION", "No formation"},
        {FORMATION, 13, "FLOTILLA_1", "Flotilla"},
        {FAILURE, 0, "HUD", "HUD"},
        {FAILURE, 13, "AUX_POWER_UNIT", "Auxilary power unit"},
        {FAILURE, 22, "NOSE_WHEEL_STEERING", "Nose wheel steering"},
        {PROTAGONIST, 0, "", "No coalition"},
        {PROTAGONIST, 4, "ARAB_RUSSIAN_COALITION", "Arab/Russian Coalition"},
        {PROTAGONIST, 6, "NEUTRAL_NATIONS", "Neutral Nations"},
        {ALLIANCE, 0, "ENEMY", "Enemy"},
        {ALLIANCE, 2, "NEUTRAL", "Neutral"},
        {CALLSIGN, 0, "WOLF", "Wolf"},
        {CALLSIGN, 44, "HOHOT", "Hotot"},
        {CALLSIGN, 72, "AL_ITNEEN", "Al Itneen"},
        {CALLSIGN, 80, "AL_ARBIA", "Al Arbia"},
        {ATTACK, 0, "NO_TARGET", "No target"},
        {ATTACK, 2, "ATTACK_STATIC", "Attack static"},
        {GMISSION, 0, "GB_DEFAULT", "No mission"},
        {GMISSION, 5, "GB_SCUD", "Scud attack"},
        {GROUPCLASS, 0, "GBASED", "Ground unit"},
        {GROUPCLASS, 2, "SAM", "Sam"},
        {GROLE, 0, "WAITING", "Waiting"},
        {GROLE, 3, "ATTACKING_PLANES", "Attacking planes"},
        {UNITTYPE, 0, "Ground AAA", "AAA"},
        {UNITTYPE, 5, "Naval Civillian", "Naval Civillian"},
        {PILOT, 0, "LEAD", ""},
        {PILOT, 3, "FOUR", ""},
    };
    // Each failure is labelled with its key and position, so a shifted row shows where it moved.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + " at " + std::to_string(c.Pos));
        EXPECT_STREQ(KeyOf(c.Table, c.Pos), c.Key);
        EXPECT_STREQ(NameOf(c.Table, c.Pos), c.Name);
    }
}

// Builds the expected name from the key: underscores become spaces, and each word keeps its first
// character and lowercases the rest, so AL_ITNEEN gives Al Itneen.
TEST(Vocabulary, CallsignNamesAreCapitalisedKeys) {
    for (int i = 0; i < RowCount(CALLSIGN); ++i) {
        std::string expected;
        bool wordStart = true;
        for (const char* k = KeyOf(CALLSIGN, i); *k; ++k) {
            if (*k == '_') {
                expected += ' ';
                wordStart = true;
                continue;
            }
            expected += wordStart ? *k : static_cast<char>(std::tolower(*k));
            wordStart = false;
        }
        // HOHOT is the one key whose name breaks the rule: it is Hotot, where the rule gives
        // Hohot.
        if (std::string(KeyOf(CALLSIGN, i)) == "HOHOT") expected = "Hotot";
        EXPECT_EQ(NameOf(CALLSIGN, i), expected) << "position " << i;
    }
}

// How many rows draw each map symbol class; a wrong Extra shifts a count.
TEST(Vocabulary, SymbolClassesOfPlanesAndGroundUnits) {
    // Counts rows per Extra value. PLANE's counts add up to its 65 rows and GROUNDUNIT's to its
    // 69, so changing one row's Extra changes two buckets.
    auto histogram = [](const TKeywordRow* table) {
        std::map<int, int> h;
        for (int i = 0; i < RowCount(table); ++i) ++h[table[i].Extra];
        return h;
    };
    EXPECT_EQ(
        histogram(PLANE),
        (std::map<int, int>{{0, 1}, {1, 11}, {2, 2}, {3, 13}, {4, 2}, {5, 33}, {6, 1}, {7, 2}}));
    // Exactly one ground unit row has Extra -1.
    EXPECT_EQ(histogram(GROUNDUNIT), (std::map<int, int>{{-1, 1},
                                                         {0, 4},
                                                         {1, 19},
                                                         {2, 5},
                                                         {3, 2},
                                                         {4, 5},
                                                         {5, 1},
                                                         {6, 17},
                                                         {7, 4},
                                                         {8, 3},
                                                         {9, 5},
                                                         {10, 1},
                                                         {11, 2}}));
    // Among ground units, Extra 7 belongs to exactly these four keys.
    std::set<std::string> launchers;
    for (int i = 0; i < RowCount(GROUNDUNIT); ++i)
        if (GROUNDUNIT[i].Extra == 7) launchers.insert(GROUNDUNIT[i].Key);
    EXPECT_EQ(launchers, (std::set<std::string>{"SS23", "SA_6", "SA_11", "SA_17"}));
    // Classes 0 and 6 each hold a single plane, F22 and E8, which pins those rows beyond their
    // counts.
    EXPECT_EQ(PLANE[PositionOfKey(PLANE, "F22")].Extra, 0);
    EXPECT_EQ(PLANE[PositionOfKey(PLANE, "E8")].Extra, 6);
    // UNITTYPE rows 0 to 3 have Extra 1 and rows 4 and 5 have Extra 2.
    for (int i = 0; i < RowCount(UNITTYPE); ++i) EXPECT_EQ(UNITTYPE[i].Extra, i < 4 ? 1 : 2);
}

// Only the repeats the game's tables really have; a copy-paste slip adds one.
TEST(Vocabulary, OnlyTheKnownKeysAndNamesRepeat) {
    // A key or name whose insertion into its table's set fails is a repeat. The maps hold, per
    // terminator, each repeated text once.
    std::map<std::string, std::set<std::string>> repeatedKeys, repeatedNames;
    for (const auto& s : kShapes) {
        std::set<std::string> keys, names;
        for (int i = 0; i < s.Rows; ++i) {
            if (!keys.insert(KeyOf(s.Table, i)).second)
                repeatedKeys[s.Terminator].insert(KeyOf(s.Table, i));
            if (!names.insert(NameOf(s.Table, i)).second)
                repeatedNames[s.Terminator].insert(NameOf(s.Table, i));
        }
    }
    using Repeats = std::map<std::string, std::set<std::string>>;
    // A new repeat, or the loss of one of these, fails the comparison. PILOT repeats only because
    // all its names are empty.
    EXPECT_EQ(repeatedKeys,
              (Repeats{{"WEAPON", {"GBU24"}}, {"CALLSIGN", {"HOHOT", "SHAR", "SABAA"}}}));
    EXPECT_EQ(repeatedNames,
              (Repeats{{"LOADOUT", {"Airfield Denial with drones", "Ship attack with drones"}},
                       {"CALLSIGN", {"Hotot", "Shar", "Sabaa"}},
                       {"PILOT", {""}}}));
}

// Among repeats the first match wins: GBU24 is found at 8, HOHOT at 44, SHAR at 61 and SABAA at
// 64. Names compare whole, so the trailing space in "Attack " counts, and "Attack" alone falls
// back to 0. Unknown text, prefixes, padded text and a terminator's key also fall back to 0, so 0
// is both a real match and the fallback.
TEST(Vocabulary, LookupsFindTheFirstMatchIgnoringAsciiCase) {
    struct Case {
        const TKeywordRow* Table;
        bool ByKey;
        const char* Text;
        int Expected;
    };
    const std::vector<Case> cases = {
        {WEAPON, true, "gbu24", 8},
        {CALLSIGN, true, "HOHOT", 44},
        {CALLSIGN, true, "shar", 61},
        {CALLSIGN, true, "Sabaa", 64},
        {LOADOUT, false, "Airfield Denial with drones", 10},
        {LOADOUT, false, "SHIP ATTACK WITH DRONES", 19},
        {GWAYPOINT, false, "attack ", 4},
        {GWAYPOINT, false, "Attack", 0},
        {PLANE, true, "f117a", 7},
        {PLANE, true, "F-117", 0},     // unknown aircraft becomes F22
        {NATION, true, "ATLANTIS", 0}, // unknown nation becomes USA
        {NATION, true, "", 0},
        {WEAPON, true, "", 0},
        {LOADOUT, true, "standard ferry", 33},
        {UNITTYPE, true, "naval combat", 4},
        {NATION, true, "NATION", 0}, // the terminator is never compared
        {GROUPCLASS, true, "GMISSION", 0},
        {NATION, true, "US", 0}, // prefixes do not match
        {NATION, true, "USA ", 0},
        {NATION, false, "red sea", 11},
        {NATION, false,
         "R\xC9"
         "D SEA",
         0}, // only a to z change case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + (c.ByKey ? " by key" : " by name"));
        const int pos = c.ByKey ? PositionOfKey(c.Table, c.Text) : PositionOfName(c.Table, c.Text);
        EXPECT_EQ(pos, c.Expected);
    }
    // The second of two equal loadout items still reads back as the first row.
    EXPECT_STREQ(KeyOf(LOADOUT, PositionOfName(LOADOUT, NameOf(LOADOUT, 11))), "STANDARD AFD1D");
}

// Below 0, at the terminator index and far beyond it, both lookups return empty text.
TEST(Vocabulary, PositionsOutsideTheTableGiveEmptyText) {
    for (int pos : {-1, RowCount(NATION), 1000}) {
        EXPECT_STREQ(KeyOf(NATION, pos), "") << pos;
        EXPECT_STREQ(NameOf(NATION, pos), "") << pos;
    }
}

// Items hold every row's name in table order. With the default and no current value, row 0 is
// selected. FAILURE with neither a default nor a current value selects nothing, -1. NATION with 99
// and no default still selects 0.
TEST(Vocabulary, FillListSelectsCurrentOrDefault) {
    struct Case {
        const TKeywordRow* Table;
        int Current;
        bool WithDefault;
        int Selected;
    };
    const std::vector<Case> cases = {
        {NATION, 3, true, 3},
        {NATION, 14, true, 14},
        {NATION, NoCurrent, true, 0},
        {NATION, 99, false, 0}, // a current value out of the table still selects
        {UNITTYPE, NoCurrent, true, 0},
        {FAILURE, NoCurrent, false, -1}, // the failure list starts without selection
        {FAILURE, 5, false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Table[RowCount(c.Table)].Key) + " " + std::to_string(c.Current));
        const TListFill fill = FillList(c.Table, c.Current, c.WithDefault);
        ASSERT_EQ(static_cast<int>(fill.Items.size()), RowCount(c.Table));
        EXPECT_EQ(fill.Items.front(), NameOf(c.Table, 0));
        EXPECT_EQ(fill.Items.back(), NameOf(c.Table, RowCount(c.Table) - 1));
        EXPECT_EQ(fill.Selected, c.Selected);
    }
}

// A rule has one character per row, and '1' admits that row; two rules admit only the rows both
// mark, here 1 and 3. An excluded current value is added in table order and selected: 12 becomes
// item 2 and 0 becomes item 0. Selected therefore indexes Items, not the table.
TEST(Vocabulary, FilteredListKeepsCurrentValueTheRulesNoLongerAllow) {
    // Two rules together admit only the positions both mark: 1 and 3.
    const std::string_view a = "11.1...........";
    const std::string_view b = ".1.11..........";
    struct Case {
        int Current;
        std::vector<std::string> Items;
        int Selected;
    };
    const std::vector<Case> cases = {
        {3, {"UK", "Saudi Arabia"}, 1},
        {NoCurrent, {"UK", "Saudi Arabia"}, 0},
        {12, {"UK", "Saudi Arabia", "Russia"}, 2}, // disallowed, still shown and selected
        {0, {"USA", "UK", "Saudi Arabia"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Current);
        const TListFill fill = FillFilteredList(NATION, {a, b}, c.Current);
        EXPECT_EQ(fill.Items, c.Items);
        EXPECT_EQ(fill.Selected, c.Selected);
        // Read back by name: the selected item gives the stored position again.
        if (c.Current >= 0) {
            EXPECT_EQ(PositionOfName(NATION, fill.Items[fill.Selected]), c.Current);
        }
    }
}

// When no row is admitted, a current value that is a table position is listed alone (9 is Egypt),
// and an invalid one leaves the list empty with Selected -1. Rows past the end of a short rule are
// not admitted, so "1.1" gives positions 0 and 2. An empty rule list admits all five GWAYPOINT
// rows.
TEST(Vocabulary, FilteredListEdgeCases) {
    const std::string_view none = "...............";
    // Nothing admitted and a current value outside the table: empty, no selection.
    TListFill empty = FillFilteredList(NATION, {none}, 99);
    EXPECT_TRUE(empty.Items.empty());
    EXPECT_EQ(empty.Selected, -1);
    // Nothing admitted but a valid current value: that value alone.
    TListFill only = FillFilteredList(NATION, {none}, 9);
    EXPECT_EQ(only.Items, std::vector<std::string>{"Egypt"});
    EXPECT_EQ(only.Selected, 0);
    // A rule shorter than the table admits nothing past its end.
    TListFill shortRule = FillFilteredList(NATION, {"1.1"}, NoCurrent);
    EXPECT_EQ(shortRule.Items, (std::vector<std::string>{"USA", "France"}));
    // Without rules every row is admitted.
    EXPECT_EQ(FillFilteredList(GWAYPOINT, {}, 2).Items.size(), 5u);
}

// Positions runs parallel to Items and holds each item's table row, so a selection maps back to
// the exact row even when two rows share a name.
TEST(Vocabulary, ListPositionsTellRowsWithEqualNamesApart) {
    // Two LOADOUT rows share the name "Airfield Denial with drones": reading a choice back by
    // name would give the first of them for both.
    const int second = PositionOfKey(LOADOUT, "STANDARD AFD2D");
    ASSERT_EQ(PositionOfName(LOADOUT, NameOf(LOADOUT, second)), second - 1);
    const TListFill all = FillList(LOADOUT, second);
    ASSERT_EQ(all.Positions.size(), all.Items.size());
    EXPECT_EQ(all.Positions[all.Selected], second);
    // The rule admits rows 0 and 9, and the excluded current row is added after them, giving 0, 9,
    // second.
    const TListFill filtered = FillFilteredList(LOADOUT, {"1........1"}, second);
    EXPECT_EQ(filtered.Positions, (std::vector<int>{0, 9, second}));
    EXPECT_EQ(filtered.Positions[filtered.Selected], second);
}
