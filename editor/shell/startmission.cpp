/*
 * Looks up where a mission's base name is listed. FindListedMission searches the training list
 * first, then the multiplayer list. In each, it compares stems against a slot's world file and
 * base. The first unrefused match wins, and it falls back to an unlisted training mission.
 */
#include "startmission.h"

#include <optional>

#include "document/asciicase.h"
#include "files/gamepaths.h"

namespace {
// The part before the first dot, as the reader normalises a name.
std::string Stem(const std::string& name) {
    // find returns npos when there is no dot, and substr then keeps the whole name, so "SIM1.pdl"
    // and "SIM1" give the same stem.
    return UpperAscii(std::string_view(name).substr(0, name.find('.')));
}

std::optional<TListedMission> FindIn(const std::filesystem::path& game, TListType type,
                                     const std::string& stem) {
    const TAddOnListRead read = ReadAddOnList(game, type);
    // A list file that does not exist counts as not found, so the caller goes on to the next list.
    if (!read.Exists) return std::nullopt;
    for (size_t g = 0; g < read.List.Groups.size(); ++g) {
        const std::vector<TListSlot>& groupSlots = read.List.Groups[g].Slots;
        for (size_t s = 0; s < groupSlots.size(); ++s) {
            const TListSlot& slot = groupSlots[s];
            // Slots with a refusal are skipped.
            if (!slot.Refused.empty()) continue;
            // Matching either the world file or the base; the first hit in group, then slot order
            // is returned with its indices.
            if (Stem(slot.WorldFile) == stem || Stem(slot.Base) == stem)
                return TListedMission{type, slot.WorldFile, slot.Title, static_cast<int>(g),
                                      static_cast<int>(s)};
        }
    }
    return std::nullopt;
}
} // namespace

TListedMission FindListedMission(std::string_view gameFolder, const std::string& base) {
    const std::filesystem::path game = GameRoot(gameFolder);
    const std::string stem = Stem(base);
    if (auto found = FindIn(game, TListType::Training, stem)) return *found;
    if (auto found = FindIn(game, TListType::Multiplayer, stem)) return *found;
    // Group and Slot stay -1, and the base serves as both file field and title.
    return TListedMission{TListType::Training, base, base};
}
