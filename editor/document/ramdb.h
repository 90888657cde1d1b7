#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

// Ordered table of fixed-size plain records. Each row lives in its own block,
// so inserting or deleting rows moves pointers, never rows: a pointer from
// Row() stays valid until that very row is deleted or the table is cleared.
template <typename R> class TRamDB {
    static_assert(std::is_trivially_copyable_v<R>, "rows are copied as raw bytes");

public:
    static constexpr int RowSize = static_cast<int>(sizeof(R));

    TRamDB() = default;
    TRamDB(const TRamDB& other) { *this = other; }
    TRamDB& operator=(const TRamDB& other) {
        if (this == &other) return *this;
        std::vector<std::unique_ptr<R>> copy;
        copy.reserve(other.Rows.size());
        for (const auto& row : other.Rows) copy.push_back(MakeBlock(row.get()));
        Rows = std::move(copy);
        return *this;
    }
    TRamDB(TRamDB&&) noexcept = default;
    TRamDB& operator=(TRamDB&&) noexcept = default;

    int Count() const { return static_cast<int>(Rows.size()); }
    bool IsValid(int index) const { return index >= 0 && index < Count(); }

    int Append(const R& source) {
        // Allocate before touching the list so a failed allocation leaves no unfilled row.
        auto block = MakeBlock(&source);
        Rows.push_back(std::move(block));
        return Count() - 1;
    }
    int AppendBlank() {
        auto block = MakeBlock(nullptr);
        Rows.push_back(std::move(block));
        return Count() - 1;
    }

    int Insert(int index, const R& source) {
        if (!IsValid(index)) return Append(source);
        auto block = MakeBlock(&source);
        Rows.insert(Rows.begin() + index, std::move(block));
        return index;
    }

    int Delete(int index) {
        if (IsValid(index)) Rows.erase(Rows.begin() + index);
        return -1;
    }

    void Clear() { Rows.clear(); }

    R* Row(int index) { return IsValid(index) ? Rows[static_cast<size_t>(index)].get() : nullptr; }
    const R* Row(int index) const {
        return IsValid(index) ? Rows[static_cast<size_t>(index)].get() : nullptr;
    }

    int Read(int index, R& destination) const {
        if (!IsValid(index)) return -1;
        destination = *Rows[static_cast<size_t>(index)];
        return index;
    }
    int Write(int index, const R& source) {
        if (!IsValid(index)) return -1;
        *Rows[static_cast<size_t>(index)] = source;
        return index;
    }

    // Index of the row stored at this address, -1 when it is not one of this table's rows.
    int IndexOf(const R* row) const {
        for (int i = 0; i < Count(); ++i)
            if (Rows[static_cast<size_t>(i)].get() == row) return i;
        return -1;
    }

    // Linear search for tables of 4-byte rows (the writer's numbering lists).
    int FindInt(int32_t value) const requires(sizeof(R) == 4) {
        for (int i = 0; i < Count(); ++i) {
            int32_t content;
            static_assert(sizeof(content) == sizeof(R));
            std::memcpy(&content, Rows[static_cast<size_t>(i)].get(), 4);
            if (content == value) return i;
        }
        return -1;
    }

private:
    // A zero-filled block (padding included, so rows compare and hash as bytes), then
    // the source's bytes copied over it.
    static std::unique_ptr<R> MakeBlock(const R* source) {
        auto block = std::make_unique<R>();
        if (source) std::memcpy(static_cast<void*>(block.get()), source, sizeof(R));
        return block;
    }

    std::vector<std::unique_ptr<R>> Rows;
};
