// The mission set reader on hostile input. One input is the set's three files
// (.PDL, .UDL, .MDL) joined by NUL bytes. Every set that loads is saved, loaded
// again and saved again, which should give the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fixedpoint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string parts[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = i < 2 ? input.find('\0', start) : std::string_view::npos;
        parts[i] = std::string(
            input.substr(start, end == std::string_view::npos ? input.npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // The suite's short runs stop only at crashes and sanitizer findings; a
    // longer run with VORKA_FUZZ_FIXED_POINT set also stops where the second
    // save differs.
    static const bool strict = std::getenv("VORKA_FUZZ_FIXED_POINT") != nullptr;
    const TFixedPointResult r =
        CheckFixedPoint(SourceOf(std::move(parts[0]), std::move(parts[1]), std::move(parts[2])));
    if (strict && !r.Failure.empty()) {
        std::fprintf(stderr, "%s\n", r.Failure.c_str());
        std::abort();
    }
    return 0;
}
