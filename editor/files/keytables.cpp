#include "keytables.h"

#include <map>
#include <memory>
#include <mutex>

#include "tokenizer.h"

TKeyTable::TKeyTable(const TKeywordRow* table) {
    const int count = RowCount(table);
    Keys.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Keys.emplace_back(KeyOf(table, i));
        Index.emplace(UpperAscii(Keys.back()), i); // keeps the first of equal keys
    }
}

std::string_view TKeyTable::Key(int position) const {
    return position >= 0 && position < Count() ? Keys[static_cast<size_t>(position)]
                                               : std::string_view();
}

int TKeyTable::Find(std::string_view text) const {
    const auto it = Index.find(UpperAscii(text));
    return it == Index.end() ? -1 : it->second;
}

const TKeyTable& KeysOf(const TKeywordRow* table) {
    static std::mutex lock;
    static std::map<const TKeywordRow*, std::unique_ptr<TKeyTable>> cache;
    std::lock_guard<std::mutex> guard(lock);
    auto& entry = cache[table];
    if (!entry) entry = std::make_unique<TKeyTable>(table);
    return *entry;
}
