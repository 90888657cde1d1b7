// The add-on list reader and the slot rewrite on hostile input: a slot that is
// rewritten reads back with the new title and base, and nothing else moves.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/listfiles.h"
#include "files/tokenizer.h"

namespace {
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> lines =
        LinesOf(std::string_view(reinterpret_cast<const char*>(data), size));
    const TAddOnList list = ParseAddOnList(lines, "T\\T");
    if (list.Groups.empty()) return 0;
    // One slot per input, chosen by its size, keeps each run cheap.
    const size_t g = size % list.Groups.size();
    if (list.Groups[g].Slots.empty()) return 0;
    const size_t s = size / 7 % list.Groups[g].Slots.size();
    std::vector<std::string> copy = lines;
    Check(UpdateListSlotLines(copy, static_cast<int>(g), "A \"new\", title", "CNEW",
                              static_cast<int>(s)),
          "a listed slot could not be rewritten");
    const TAddOnList again = ParseAddOnList(copy, "T\\T");
    Check(again.Groups.size() == list.Groups.size(), "the rewrite changed the groups");
    const TListSlot& slot = again.Groups[g].Slots.at(s);
    Check(slot.Title == "A \"new\", title" && slot.Base == "CNEW" && slot.WorldFile == "CNEW.PDL",
          "the rewritten slot reads back otherwise");
    return 0;
}
