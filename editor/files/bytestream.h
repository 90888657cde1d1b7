#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The editor's own binary forms (the recovery file, the clipboard's exact form): words and
// records as they lie in memory, for the same build to read back.

inline void PutBytes(std::string& out, const void* data, size_t size) {
    out.append(static_cast<const char*>(data), size);
}
inline void PutU32(std::string& out, uint32_t v) {
    PutBytes(out, &v, sizeof v);
}

// Reads from the bytes in order; any read past the end makes it Bad for good.
struct TByteReader {
    std::string_view Bytes;
    size_t At = 0;
    bool Bad = false;

    bool Take(void* into, size_t size) {
        if (Bad || size > Bytes.size() - At) {
            Bad = true;
            return false;
        }
        std::memcpy(into, Bytes.data() + At, size);
        At += size;
        return true;
    }
    uint32_t U32() {
        uint32_t v = 0;
        Take(&v, sizeof v);
        return v;
    }
    // A row count that the rest of the bytes can hold.
    uint32_t Count(size_t rowSize) {
        const uint32_t n = U32();
        if (!Bad && n > (Bytes.size() - At) / rowSize) Bad = true;
        return Bad ? 0 : n;
    }
};
