#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Marks an optional integer field as unset; the writer leaves out what would carry it.
inline constexpr int32_t NotSet = -99999999;

// Ids below this boundary are flights and aircraft; from it on, ground groups and units.
inline constexpr int32_t GroundIdBase = 4000;

inline constexpr int TextSize = 40;
using TText = char[TextSize];

// Copies text into a fixed field, cutting it to the field's usable length.
template <size_t N> void SetText(char (&field)[N], std::string_view text) {
    const size_t n = text.size() < N - 1 ? text.size() : N - 1;
    if (n > 0) std::memcpy(field, text.data(), n); // an empty view may hold a null pointer
    std::memset(field + n, 0, N - n);
}

// Reads a fixed field even when it lacks its terminator.
template <size_t N> std::string_view GetText(const char (&field)[N]) {
    return std::string_view(field, strnlen(field, N));
}

struct TTargetRec {
    int32_t Kind;      // ATTACK
    int32_t Mobile;    // aircraft or unit id
    int32_t Static[4]; // site X, site Y (catalogue pixels), Dx, Dy
    friend bool operator==(const TTargetRec&, const TTargetRec&) = default;
};
