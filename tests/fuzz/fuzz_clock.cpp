// The clock parser on hostile input: whatever it accepts formats to a text it
// reads back as the same count of seconds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "files/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ParseClock(text);
    const std::optional<int32_t> seconds = TryParseClock(text);
    if (!seconds || *seconds <= 0) return 0;
    const std::optional<int32_t> again = TryParseClock(FormatClock(*seconds));
    if (again != seconds) {
        std::fprintf(stderr, "%d formats as %s, which reads as another time\n", *seconds,
                     FormatClock(*seconds).c_str());
        std::abort();
    }
    return 0;
}
