// The briefing's colour tags on hostile input: what is loaded saves to tags
// that load to the same styled text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "files/briefing.h"
#include "files/tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TStyledText text =
        LoadBriefing(LinesOf(std::string_view(reinterpret_cast<const char*>(data), size)));
    const TStyledText again = LoadBriefing(SaveBriefing(text));
    if (!(again == text)) {
        std::fprintf(stderr, "the saved briefing loads otherwise\n");
        std::abort();
    }
    return 0;
}
