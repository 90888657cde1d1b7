#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/vocabulary.h"

// Fast, bounds-checked access to one keyword table for the file code: the
// writer never reads past a table for a stray position, and the reader finds
// keys by hashing instead of walking the table for every field it reads.
// Lookups follow PositionOfKey: ASCII case-blind, the first row wins.
class TKeyTable {
public:
    explicit TKeyTable(const TKeywordRow* table);
    // The index views into Upper: a copy would point into the original.
    TKeyTable(const TKeyTable&) = delete;
    TKeyTable& operator=(const TKeyTable&) = delete;
    TKeyTable(TKeyTable&&) = default;

    // The Key at position, or the empty text for a position outside the table.
    std::string_view Key(int position) const;
    int Count() const { return static_cast<int>(Keys.size()); }
    // The position of text, or -1 when no row has it.
    int Find(std::string_view text) const;

    const TKeywordRow* Source;

private:
    std::vector<std::string_view> Keys;
    std::unordered_map<std::string_view, int> Index; // upper-cased keys, in Upper
    std::vector<std::string> Upper;
};

// One cached TKeyTable per vocabulary table.
const TKeyTable& KeysOf(const TKeywordRow* table);
