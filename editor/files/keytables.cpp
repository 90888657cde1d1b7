#include "keytables.h"

#include <memory>

#include "tokenizer.h"

TKeyTable::TKeyTable(const TKeywordRow* table) : Source(table) {
    const int count = RowCount(table);
    Keys.reserve(static_cast<size_t>(count));
    Upper.reserve(static_cast<size_t>(count)); // never grows again: the index views stay valid
    for (int i = 0; i < count; ++i) {
        Keys.emplace_back(KeyOf(table, i));
        Upper.push_back(UpperAscii(Keys.back()));
    }
    for (int i = 0; i < count; ++i) Index.emplace(Upper[static_cast<size_t>(i)], i); // first wins
}

std::string_view TKeyTable::Key(int position) const {
    return position >= 0 && position < Count() ? Keys[static_cast<size_t>(position)]
                                               : std::string_view();
}

int TKeyTable::Find(std::string_view text) const {
    // Keys hold at most 24 characters; longer text matches nothing.
    if (text.size() > 24) return -1;
    char upper[24];
    for (size_t i = 0; i < text.size(); ++i) upper[i] = UpperAscii(text[i]);
    const auto it = Index.find(std::string_view(upper, text.size()));
    return it == Index.end() ? -1 : it->second;
}

const TKeyTable& KeysOf(const TKeywordRow* table) {
    // Built once, all together, by the thread-safe initialisation of a local static.
    struct TCache {
        std::vector<std::pair<const TKeywordRow*, TKeyTable>> Tables;
        TCache() {
            Tables.reserve(20);
            for (const TKeywordRow* t :
                 {NATION,     MISSION,   FLIGHT,     PLANE,   PWAYPOINT,   WEAPON,   LOADOUT,
                  GROUNDUNIT, GWAYPOINT, FORMATION,  FAILURE, PROTAGONIST, ALLIANCE, CALLSIGN,
                  ATTACK,     GMISSION,  GROUPCLASS, GROLE,   UNITTYPE,    PILOT})
                Tables.emplace_back(t, TKeyTable(t));
        }
    };
    static const TCache cache;
    for (const auto& [t, keys] : cache.Tables)
        if (t == table) return keys;
    // Not one of the vocabulary tables: a table of its own, kept for the program's life.
    static std::vector<std::unique_ptr<TKeyTable>> others;
    for (const auto& k : others)
        if (k->Source == table) return *k;
    others.push_back(std::make_unique<TKeyTable>(table));
    return *others.back();
}
