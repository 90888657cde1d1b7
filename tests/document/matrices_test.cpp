/*
 * Checks the allow matrices and the helpers that read them. Each matrix holds one string per row
 * keyword, with one '1' or '.' for each column keyword. IsAllowed, AllowString and FirstAllowed
 * read those strings, while FillFilteredList turns one or more of them into a list of names that
 * always keeps the current row. The tests check shape and mark totals, spot rows, rules that
 * follow from other tables (callsign ranges, symbol classes), unit categories, the lists built for
 * dialogs, the default-only matrices, and rows or columns outside a matrix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/matrices.h"

namespace {

// Short form of PositionOfKey for the many key lookups below.
int Pos(const TKeywordRow* table, const char* key) {
    return PositionOfKey(table, key);
}

// The column positions a row allows.
std::vector<int> Allowed(const TMatrix& m, int row) {
    // Collected in ascending column order, so the result can be compared with Range or with
    // vectors written in table order.
    std::vector<int> columns;
    for (int c = 0; c < RowCount(m.Columns); ++c)
        if (IsAllowed(m, row, c)) columns.push_back(c);
    return columns;
}

// Covers both ends: Range(0, 27) holds 28 positions, and first > last gives an empty vector.
std::vector<int> Range(int first, int last) {
    std::vector<int> r;
    for (int i = first; i <= last; ++i) r.push_back(i);
    return r;
}

} // namespace

TEST(Matrices, EveryRowHasOneMarkPerColumn) {
    struct Case {
        const TMatrix& M;
        const char* Name;
        const TKeywordRow* Rows;
        const TKeywordRow* Columns;
        int Marks; // '1's in the whole matrix: any flipped mark changes it
    };
    const std::vector<Case> cases = {
        {MissionFlightMatrix, "MissionFlight", MISSION, FLIGHT, 142},
        {FlightPlaneMatrix, "FlightPlane", FLIGHT, PLANE, 315},
        {MissionPlaneMatrix, "MissionPlane", MISSION, PLANE, 721},
        {NationPlaneMatrix, "NationPlane", NATION, PLANE, 759},
        {NationCallsignMatrix, "NationCallsign", NATION, CALLSIGN, 394},
        {RoleWaypointMatrix, "RoleWaypoint", FLIGHT, PWAYPOINT, 181},
        {ClassUnitMatrix, "ClassUnit", UNITTYPE, GROUNDUNIT, 78},
        {FlightTargetMatrix, "FlightTarget", FLIGHT, ATTACK, 6},
        {PlaneLoadoutMatrix, "PlaneLoadout", PLANE, LOADOUT, 645},
        {FlightLoadoutMatrix, "FlightLoadout", FLIGHT, LOADOUT, 13},
        {PlaneCallsignMatrix, "PlaneCallsign", PLANE, CALLSIGN, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each matrix records the row and column tables it was built for. Both are checked so that
        // a matrix paired with the wrong table fails here.
        EXPECT_EQ(c.M.Rows, c.Rows);
        EXPECT_EQ(c.M.Columns, c.Columns);
        // There must be one string per row keyword before the strings can be counted row by row.
        ASSERT_EQ(static_cast<int>(c.M.Strings.size()), RowCount(c.Rows));
        int marks = 0;
        for (int r = 0; r < RowCount(c.Rows); ++r) {
            const std::string_view s = AllowString(c.M, r);
            marks += static_cast<int>(std::count(s.begin(), s.end(), '1'));
            // Every row is as long as the column table and holds only '1' and '.'.
            EXPECT_EQ(static_cast<int>(s.size()), RowCount(c.Columns)) << "row " << r;
            EXPECT_EQ(s.find_first_not_of("1."), std::string_view::npos) << "row " << r;
        }
        EXPECT_EQ(marks, c.Marks);
    }
}

// clang-format off
TEST(Matrices, SpotRowsAtBothEndsAndTheMiddle) {
    struct Case {
        const TMatrix& M;
        int Row;
        std::string_view Expected;
    };
    // The whole row string is compared. Characters follow the column table's order, so a shifted
    // column fails as well as a flipped mark.
    const std::vector<Case> cases = {
        {MissionFlightMatrix, 0, "1..11111111.1"}, // AFDENIAL
        {MissionFlightMatrix, 10, "11.11111..1.."}, // DECAP
        {MissionFlightMatrix, 21, "11.11111..1.."}, // SHIPKILL
        {FlightPlaneMatrix, 0, "................................................................."}, // no role
        {FlightPlaneMatrix, 6, "111111111111111111111111111111.1.111111.........................."}, // GROUND_KILL
        {FlightPlaneMatrix, 12, "..............................1.1.11111111111...................."}, // AIR_DROP
        {MissionPlaneMatrix, 0, "111111111111111111111111111111111111111........................11"}, // AFDENIAL
        {MissionPlaneMatrix, 15, "111111111111111..11111111111......................1111111...11111"}, // ELINT
        {MissionPlaneMatrix, 21, "1111111111111111111111111111...................................11"}, // SHIPKILL
        {NationPlaneMatrix, 0, "11111111111111111...........111111.....1111..1.11.1111...11111.11"}, // USA
        {NationPlaneMatrix, 8, "111111111111111111111111111111111111111111111...11..11111111...11"}, // SUDAN
        {NationPlaneMatrix, 12, ".................11111111111......11111....11.1..1....111111..111"}, // RUSSIAN
        {NationPlaneMatrix, 14, "11111111111111111111111111111111111111111111111111111111111111111"}, // ALIEN
        {RoleWaypointMatrix, 0, "11111111111.1.............."}, // no role
        {RoleWaypointMatrix, 6, "11111111111.111111111......"}, // GROUND_KILL
        {RoleWaypointMatrix, 11, "111..1....................1"}, // LVA_PATROL
        {ClassUnitMatrix, 0, "1...............11111111111.........................................."}, // Ground AAA
        {ClassUnitMatrix, 3, "1..........................111111...................................."}, // Ground Civillian
        {ClassUnitMatrix, 5, "1..........................................................11111111.."}, // Naval Civillian
        {PlaneLoadoutMatrix, 0, "1111.11111..1111.................."}, // F22
        {PlaneLoadoutMatrix, 33, "1.1..........1.......11111........"}, // COBRA
        {PlaneLoadoutMatrix, 39, "1................................."}, // C17
        {PlaneLoadoutMatrix, 64, "1.1..............................."}, // UFO2
    };
    for (const auto& c : cases) EXPECT_EQ(AllowString(c.M, c.Row), c.Expected) << "row " << c.Row;
}
// clang-format on

// The callsign ranges of the keyword table decide each nation's row on their own.
TEST(Matrices, NationsUseTheirCallsignRanges) {
    // Callsign positions 0 to 27, 28 to 46, 47 to 58 and 59 to 80 form the four ranges.
    const std::vector<int> western = Range(0, 27), russian = Range(28, 46), chinese = Range(47, 58),
                           arabic = Range(59, 80);
    for (int n = 0; n < RowCount(NATION); ++n) {
        SCOPED_TRACE(KeyOf(NATION, n));
        const std::string key = KeyOf(NATION, n);
        // USA, UK and FRANCE share the western range, ALIEN gets all of 0 to 80, and every nation
        // not named takes the Arabic range.
        const std::vector<int>& expected = key == "USA" || key == "UK" || key == "FRANCE" ? western
                                           : key == "RUSSIAN"                             ? russian
                                           : key == "CHINA"                               ? chinese
                                           : key == "ALIEN" ? Range(0, 80)
                                                            : arabic;
        EXPECT_EQ(Allowed(NationCallsignMatrix, n), expected);
    }
}

// Rows that follow from the aircraft's map symbol class.
TEST(Matrices, RolesThatFollowAircraftClasses) {
    std::vector<int> helicopters, notUnidentified;
    for (int p = 0; p < RowCount(PLANE); ++p) {
        // Extra holds the aircraft's symbol class. Class 1 rows must match the TOUCH_DOWN row
        // exactly, and every class but 7 must match the TRANSPORT row.
        if (PLANE[p].Extra == 1) helicopters.push_back(p);
        if (PLANE[p].Extra != 7) notUnidentified.push_back(p);
    }
    EXPECT_EQ(Allowed(FlightPlaneMatrix, Pos(FLIGHT, "TOUCH_DOWN")), helicopters);
    EXPECT_EQ(Allowed(FlightPlaneMatrix, Pos(FLIGHT, "TRANSPORT")), notUnidentified);
    // Row 0, with no role, allows no aircraft, and neither does EECM.
    EXPECT_TRUE(Allowed(FlightPlaneMatrix, 0).empty());
    EXPECT_TRUE(Allowed(FlightPlaneMatrix, Pos(FLIGHT, "EECM")).empty());
    // Every mission offers "No Flight", every aircraft may fly without weapons, every role may
    // take off, land and pass.
    for (int k = 0; k < RowCount(MISSION); ++k) EXPECT_TRUE(IsAllowed(MissionFlightMatrix, k, 0));
    for (int p = 0; p < RowCount(PLANE); ++p) EXPECT_TRUE(IsAllowed(PlaneLoadoutMatrix, p, 0));
    for (int r = 0; r < RowCount(FLIGHT); ++r)
        for (int a = 0; a < 3; ++a) EXPECT_TRUE(IsAllowed(RoleWaypointMatrix, r, a));
}

TEST(Matrices, UnitCategoriesKeepGroundAndShipsApart) {
    // A ship (symbol class 0 to 5) belongs to the naval categories only, a vehicle to the ground
    // ones; "No unit" belongs to every category and every unit to at least one.
    std::vector<int> categories(RowCount(GROUNDUNIT), 0);
    for (int cat = 0; cat < RowCount(UNITTYPE); ++cat) {
        // A category whose Extra is 2 is a naval one.
        const bool naval = UNITTYPE[cat].Extra == 2;
        EXPECT_TRUE(IsAllowed(ClassUnitMatrix, cat, 0));
        for (int u = 1; u < RowCount(GROUNDUNIT); ++u) {
            if (!IsAllowed(ClassUnitMatrix, cat, u)) continue;
            ++categories[u];
            // A unit's symbol class of 5 or less must go with a naval category, and above 5 with a
            // ground one.
            EXPECT_EQ(GROUNDUNIT[u].Extra <= 5, naval) << KeyOf(GROUNDUNIT, u) << " in " << cat;
        }
    }
    // Starts at 1 because column 0 belongs to every category.
    for (int u = 1; u < RowCount(GROUNDUNIT); ++u)
        EXPECT_GE(categories[u], 1) << KeyOf(GROUNDUNIT, u);
}

TEST(Matrices, UnitCategoryFromSymbolClass) {
    struct Case {
        int SymbolClass;
        int Category;
    };
    // Classes 0 to 2 give category 4, 3 to 5 give 5, 6 and 7 give 0, 8 gives 1, 9 and 10 give 2.
    // The value -1, 11 and anything higher, such as 42, fall to category 3.
    const std::vector<Case> cases = {
        {-1, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 5},  {4, 5},  {5, 5},
        {6, 0},  {7, 0}, {8, 1}, {9, 2}, {10, 2}, {11, 3}, {42, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitCategoryOfClass(c.SymbolClass), c.Category) << c.SymbolClass;

    struct UnitCase {
        const char* Key;
        const char* Category;
    };
    const std::vector<UnitCase> units = {
        {"", "Ground Civillian"},        {"SA_6", "Ground AAA"},
        {"M1", "Ground Combat"},         {"HUMVEE", "Ground Supply"},
        {"DETRAIN", "Ground Civillian"}, {"NIMITZ", "Naval Combat"},
        {"LCAC", "Naval Combat"},        {"DHOW", "Naval Civillian"},
        {"HOSPITAL", "Naval Civillian"},
    };
    // Each unit is mapped through its symbol class, and the category is checked by its key.
    for (const auto& u : units)
        EXPECT_STREQ(KeyOf(UNITTYPE, UnitCategoryOfUnit(Pos(GROUNDUNIT, u.Key))), u.Category)
            << u.Key;
    // A damaged unit type counts as "No unit".
    EXPECT_EQ(UnitCategoryOfUnit(-3), 3);
    // Both a negative position and one just past the table end give category 3, the same as the
    // empty key.
    EXPECT_EQ(UnitCategoryOfUnit(RowCount(GROUNDUNIT)), 3);
}

TEST(Matrices, CapMissionOffersOnlyInterceptAndAttackAir) {
    // The single rule string is the CAP row. Current row 0 is an allowed one, so nothing extra is
    // listed.
    const TListFill roles =
        FillFilteredList(FLIGHT, {AllowString(MissionFlightMatrix, Pos(MISSION, "CAP"))}, 0);
    EXPECT_EQ(roles.Items, (std::vector<std::string>{"No Flight", "Intercept Air", "Attack Air"}));
    // Selected is the current row's index within Items, not its table position.
    EXPECT_EQ(roles.Selected, 0);
}

TEST(Matrices, AircraftListOfAUsaCapInterceptFlight) {
    const auto rules =
        PlaneAllowStrings(Pos(FLIGHT, "AIR_INTERCEPT"), Pos(MISSION, "CAP"), Pos(NATION, "USA"));
    // F22 to F16U are adjacent in the table, so Range lists them.
    std::vector<int> expected = Range(Pos(PLANE, "F22"), Pos(PLANE, "F16U"));
    expected.push_back(Pos(PLANE, "F18E"));
    for (int p : Range(Pos(PLANE, "JSF"), Pos(PLANE, "MIRAGE"))) expected.push_back(p);
    expected.push_back(Pos(PLANE, "UFO1"));
    expected.push_back(Pos(PLANE, "UFO2"));

    std::vector<std::string> names;
    for (int p : expected) names.push_back(NameOf(PLANE, p));
    // The list holds only aircraft allowed by all three rule strings, that is by role, mission and
    // nation together.
    const TListFill fill = FillFilteredList(PLANE, rules, Pos(PLANE, "F15C"));
    EXPECT_EQ(fill.Items, names);
    EXPECT_EQ(PositionOfName(PLANE, fill.Items[fill.Selected]), Pos(PLANE, "F15C"));

    // An A10 stored before the mission became a CAP stays listed and selected, in table order.
    const TListFill kept = FillFilteredList(PLANE, rules, Pos(PLANE, "A10"));
    ASSERT_EQ(kept.Items.size(), names.size() + 1);
    EXPECT_EQ(kept.Items[kept.Selected], "A10 Warthog");
    EXPECT_EQ(kept.Items[kept.Selected - 1], "Mirage 2000");
    EXPECT_EQ(kept.Items[kept.Selected + 1], "UFO 1");
    // The role, not the nation, rules out F117A and A10; the nation rules out SU27.
    EXPECT_FALSE(IsAllowed(FlightPlaneMatrix, Pos(FLIGHT, "AIR_INTERCEPT"), Pos(PLANE, "F117A")));
    EXPECT_TRUE(IsAllowed(NationPlaneMatrix, Pos(NATION, "USA"), Pos(PLANE, "F117A")));
    EXPECT_FALSE(IsAllowed(FlightPlaneMatrix, Pos(FLIGHT, "AIR_INTERCEPT"), Pos(PLANE, "A10")));
    EXPECT_TRUE(IsAllowed(FlightPlaneMatrix, Pos(FLIGHT, "AIR_INTERCEPT"), Pos(PLANE, "SU27")));
    EXPECT_FALSE(IsAllowed(NationPlaneMatrix, Pos(NATION, "USA"), Pos(PLANE, "SU27")));
}

TEST(Matrices, CallsignListsOfRussiaAndAliens) {
    const TListFill russian = FillFilteredList(
        CALLSIGN, {AllowString(NationCallsignMatrix, Pos(NATION, "RUSSIAN"))}, NoCurrent);
    // Russia's range, 28 to 46, holds 19 callsigns.
    ASSERT_EQ(russian.Items.size(), 19u);
    EXPECT_EQ(russian.Items.front(), "Ivana");
    EXPECT_EQ(russian.Items.back(), "Urad");
    // With NoCurrent, Selected is 0.
    EXPECT_EQ(russian.Selected, 0);
    const TListFill alien =
        FillFilteredList(CALLSIGN, {AllowString(NationCallsignMatrix, Pos(NATION, "ALIEN"))}, 80);
    EXPECT_EQ(alien.Items.size(), 81u);
    // The ALIEN list holds every position from 0 to 80, so position 80 sits at index 80.
    EXPECT_EQ(alien.Selected, 80);
}

TEST(Matrices, DefaultLoadoutsAndCallsigns) {
    struct Case {
        const TMatrix& M;
        const TKeywordRow* RowTable;
        const char* Row;
        const char* Default;
    };
    const std::vector<Case> cases = {
        {FlightLoadoutMatrix, FLIGHT, "", ""},
        {FlightLoadoutMatrix, FLIGHT, "AIR_INTERCEPT", "STANDARD A2A1"},
        {FlightLoadoutMatrix, FLIGHT, "WW", "STANDARD WW1"},
        {FlightLoadoutMatrix, FLIGHT, "GROUND_KILL", "STANDARD MOB2"},
        {FlightLoadoutMatrix, FLIGHT, "EECM", "STANDARD A2A1"},
        {FlightLoadoutMatrix, FLIGHT, "AIR_DROP", ""},
        {PlaneCallsignMatrix, PLANE, "F22", "WOLF"},
        {PlaneCallsignMatrix, PLANE, "F117A", "GHOST"},
        {PlaneCallsignMatrix, PLANE, "MIG29M", "PETRAVICH"},
        {PlaneCallsignMatrix, PLANE, "KA50", "KURSK"},
        {PlaneCallsignMatrix, PLANE, "IL76MF", "LUGA"},
        {PlaneCallsignMatrix, PLANE, "U2S", "WOLF"}, // holds no mark: the first column
        {PlaneCallsignMatrix, PLANE, "TU300", "VLADIMIR"},
        {PlaneCallsignMatrix, PLANE, "UFO2", "GHOST"},
    };
    // FirstAllowed gives a column position, and KeyOf on the column table turns it into the
    // default's key.
    for (const auto& c : cases)
        EXPECT_STREQ(KeyOf(c.M.Columns, FirstAllowed(c.M, Pos(c.RowTable, c.Row))), c.Default)
            << c.Row;

    // These two matrices only carry a default: one mark a row, none for U2S.
    for (const TMatrix* m : {&FlightLoadoutMatrix, &PlaneCallsignMatrix}) {
        for (int r = 0; r < RowCount(m->Rows); ++r) {
            // U2S is the only row with no mark, so it is the only exception to one mark per row.
            const bool u2s = m == &PlaneCallsignMatrix && r == Pos(PLANE, "U2S");
            EXPECT_EQ(Allowed(*m, r).size(), u2s ? 0u : 1u) << KeyOf(m->Rows, r);
        }
    }
}

TEST(Matrices, TargetKindsOfFlightRoles) {
    struct Case {
        const char* Role;
        // Allowed returns column positions in ascending order, so a role that allows no kind gives
        // an empty vector.
        std::vector<int> Kinds; // 0 aircraft, 1 ground units and ships, 2 fixed objects
    };
    const std::vector<Case> cases = {
        {"GROUND_KILL", {1, 2}},
        {"ESCORT", {}},
        {"AIR_INTERCEPT", {0}},
        {"AIR_KILL", {0}},
        {"WW", {1}},
        {"", {}},
        {"AIR_DROP", {}},
        {"GROUND_INTERCEPT", {1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Allowed(FlightTargetMatrix, Pos(FLIGHT, c.Role)), c.Kinds) << c.Role;
}

TEST(Matrices, AirDropFlights) {
    std::vector<int> missions;
    for (int k = 0; k < RowCount(MISSION); ++k)
        if (IsAllowed(MissionFlightMatrix, k, Pos(FLIGHT, "AIR_DROP"))) missions.push_back(k);
    EXPECT_EQ(missions, (std::vector<int>{Pos(MISSION, "AFDENIAL"), Pos(MISSION, "BASE_CAPTURE"),
                                          Pos(MISSION, "CAS"), Pos(MISSION, "SUPPLY"),
                                          Pos(MISSION, "CIVILLIAN")}));
    // Their waypoint actions are those of transport flights, the supply drop among them.
    const int airDrop = Pos(FLIGHT, "AIR_DROP");
    // Comparing the whole strings shows the two roles allow exactly the same actions.
    EXPECT_EQ(AllowString(RoleWaypointMatrix, airDrop),
              AllowString(RoleWaypointMatrix, Pos(FLIGHT, "TRANSPORT")));
    EXPECT_TRUE(IsAllowed(RoleWaypointMatrix, airDrop, Pos(PWAYPOINT, "SUPPLY_DROP")));
    // Every aircraft an air drop allows is a transport aircraft too.
    for (int p = 0; p < RowCount(PLANE); ++p)
        if (IsAllowed(FlightPlaneMatrix, airDrop, p)) {
            EXPECT_TRUE(IsAllowed(FlightPlaneMatrix, Pos(FLIGHT, "TRANSPORT"), p))
                << KeyOf(PLANE, p);
        }
}

TEST(Matrices, RowsAndColumnsOutsideTheMatrixAllowNothing) {
    // A row outside the matrix gives an empty string, not a row of dots.
    EXPECT_EQ(AllowString(FlightTargetMatrix, -1), "");
    EXPECT_EQ(AllowString(FlightTargetMatrix, RowCount(FLIGHT)), "");
    EXPECT_FALSE(IsAllowed(NationPlaneMatrix, Pos(NATION, "ALIEN"), -1));
    EXPECT_FALSE(IsAllowed(NationPlaneMatrix, Pos(NATION, "ALIEN"), RowCount(PLANE)));
    // Row 99 is out of range for the nation table.
    EXPECT_FALSE(IsAllowed(NationPlaneMatrix, 99, 0));
    // An out-of-range row still gets column 0 as its default.
    EXPECT_EQ(FirstAllowed(PlaneCallsignMatrix, 1000), 0);
    // A list filtered by a missing row shows only the current value.
    const TListFill fill = FillFilteredList(PWAYPOINT, {AllowString(RoleWaypointMatrix, 40)}, 2);
    EXPECT_EQ(fill.Items, std::vector<std::string>{"No action"});
}

TEST(Matrices, NoNationOffersTheCallsignsKeptOnlyForTheFiles) {
    // A flight holding one still shows it: the current row is always listed.
    for (int n = 0; n < RowCount(NATION); ++n) {
        const std::string_view allow = AllowString(NationCallsignMatrix, n);
        // Callsign positions from 81 on are allowed by no nation.
        for (int c = 81; c < RowCount(CALLSIGN); ++c)
            EXPECT_FALSE(IsAllowed(NationCallsignMatrix, n, c));
        // The current callsign, 82, is listed even though no rule allows it.
        const TListFill fill = FillFilteredList(CALLSIGN, {allow}, 82);
        ASSERT_GE(fill.Selected, 0);
        EXPECT_EQ(fill.Items[static_cast<size_t>(fill.Selected)], "Spad");
        // "Iron" must not appear in any nation's list.
        EXPECT_EQ(std::count(fill.Items.begin(), fill.Items.end(), "Iron"), 0);
    }
}
