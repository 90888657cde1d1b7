#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row of a keyword table: the file keyword (Key) and the text shown to the user (Name).
struct TKeywordRow {
    int32_t Id; // -1 marks the terminator row
    int32_t
        Extra; // map symbol class in PLANE and GROUNDUNIT, 1 ground / 2 naval in UNITTYPE, else -1
    char Key[25];
    char Name[63];
};

// The keyword tables, each ended by its terminator row. Document fields hold row positions.
extern const TKeywordRow NATION[];
extern const TKeywordRow MISSION[];
extern const TKeywordRow FLIGHT[];
extern const TKeywordRow PLANE[];
extern const TKeywordRow PWAYPOINT[];
extern const TKeywordRow WEAPON[];
extern const TKeywordRow LOADOUT[];
extern const TKeywordRow GROUNDUNIT[];
extern const TKeywordRow GWAYPOINT[];
extern const TKeywordRow FORMATION[];
extern const TKeywordRow FAILURE[];
extern const TKeywordRow PROTAGONIST[];
extern const TKeywordRow ALLIANCE[];
extern const TKeywordRow CALLSIGN[];
extern const TKeywordRow ATTACK[];
extern const TKeywordRow GMISSION[];
extern const TKeywordRow GROUPCLASS[];
extern const TKeywordRow GROLE[];
extern const TKeywordRow UNITTYPE[];
extern const TKeywordRow PILOT[];

// Number of selectable rows (the terminator excluded).
int RowCount(const TKeywordRow* table);

// A position outside the table gives the empty text.
const char* KeyOf(const TKeywordRow* table, int position);
const char* NameOf(const TKeywordRow* table, int position);

// Case-insensitive (ASCII) search for the first matching row; an unknown text gives position 0.
int PositionOfKey(const TKeywordRow* table, std::string_view text);
int PositionOfName(const TKeywordRow* table, std::string_view text);

// What a drop-down list shows: its item texts and the selected item (-1 none).
struct TListFill {
    std::vector<std::string> Items;
    std::vector<int> Positions; // the table row of each item: names are not unique in every table
    int Selected = -1;
};

inline constexpr int NoCurrent = -1;

// All Names of the table. withDefault selects the first item when nothing matched current
// (every list except FAILURE's).
TListFill FillList(const TKeywordRow* table, int current = NoCurrent, bool withDefault = true);

// The Names that every allow string admits ('1' at the row's position), plus the current row.
TListFill FillFilteredList(const TKeywordRow* table, const std::vector<std::string_view>& allow,
                           int current);

// The files hold keys, and a few tables repeat a key on a later row (CALLSIGN, WEAPON): such a
// row reads back as the first one of its key.
int FirstRowOfKey(const TKeywordRow* table, int position);
// The list without the items whose key an earlier item has: the files cannot tell them apart.
TListFill WithoutRepeatedKeys(const TKeywordRow* table, TListFill fill);
