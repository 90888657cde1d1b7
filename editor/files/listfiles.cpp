/*
 * Reads, edits and creates the game's mission list files. ParseAddOnList turns a list's lines into
 * groups, one for each MISS_TYPE line, and slots, one for each MISS line, and refuses slots whose
 * file names fail IsSafeFileName. ListEntries and ListedTitle read these lists for display;
 * campaigns instead come from CampaignSlots and the player folders. Slot updates take two steps:
 * PlanListSlotUpdate reads the list and builds the new text without writing, and UpdateListSlot
 * writes that text atomically. DefaultTrainingList and DefaultMultiplayerList build fixed list
 * contents, which WriteDefaultLists writes only where no list file exists.
 */
#include "listfiles.h"

#include <algorithm>
#include <array>

#include "campaign.h"
#include "document/asciicase.h"
#include "gamepaths.h"
#include "textfile.h"
#include "tokenizer.h"

namespace fs = std::filesystem;

std::string_view ListFileName(TListType type) {
    // Training and multiplayer each have a list file inside a folder of the same letter; campaigns
    // use PLAYERS.LST.
    switch (type) {
    case TListType::Training:
        return "T\\T";
    case TListType::Multiplayer:
        return "M\\M";
    case TListType::Campaigns:
        break;
    }
    // This is also the answer for any value outside the three cases.
    return "PLAYERS.LST";
}

namespace {

// A missing trailing field reads as empty text instead of failing.
std::string FieldOr(const std::vector<std::string>& fields, size_t i) {
    return i < fields.size() ? fields[i] : std::string();
}

std::string Refusal(std::string_view fileName, int line, std::string_view name) {
    // Line numbers in messages count from 1, while line holds the index from 0.
    return std::string(fileName) + " line " + std::to_string(line + 1) + ": the file name \"" +
           EchoText(name) + "\" is refused: " + std::string(UnsafeNameRule);
}

} // namespace

TAddOnList ParseAddOnList(const std::vector<std::string>& lines, std::string_view fileName) {
    TAddOnList list;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> fields = SplitFields(lines[i]);
        if (fields.empty()) continue;
        const int line = static_cast<int>(i);
        // MISS_TYPE opens a group titled by field 2; a MISS line before any group is ignored.
        if (fields[0] == "MISS_TYPE") {
            list.Groups.push_back({line, FieldOr(fields, 2), {}});
        } else if (fields[0] == "MISS" && !list.Groups.empty()) {
            // Every MISS line counts as a slot, so slot numbers agree with UpdateListSlot's.
            TListSlot slot{line, FieldOr(fields, 2), FieldOr(fields, 3), FieldOr(fields, 4), {}};
            // Fields 2 to 4 are title, world file and base. The world file is checked before the
            // base, and only the first refused name is reported. An empty field passes, because
            // IsSafeFileName accepts the empty name. A refused slot is still kept in its group.
            for (const std::string* name : {&slot.WorldFile, &slot.Base}) {
                if (!IsSafeFileName(*name)) {
                    slot.Refused = Refusal(fileName, line, *name);
                    break;
                }
            }
            list.Groups.back().Slots.push_back(std::move(slot));
        }
    }
    return list;
}

TAddOnListRead ReadAddOnList(const fs::path& game, TListType type) {
    TAddOnListRead result;
    const TLinesRead read = ReadTextLines(ResolveGamePath(game, ListFileName(type)));
    result.Exists = read.Exists;
    result.Message = read.Message;
    if (!read.Ok()) return result;
    // The lines are returned along with the list, which refers to them by index through each
    // group's and slot's Line.
    result.Lines = read.Lines;
    result.List = ParseAddOnList(result.Lines, ListFileName(type));
    return result;
}

TPlayersRead ReadCampaignPlayers(const fs::path& game) {
    TPlayersRead result;
    const TLinesRead read = ReadTextLines(ResolveGamePath(game, "PLAYERS.LST"));
    result.Exists = read.Exists;
    result.Message = read.Message;
    if (!read.Ok()) return result;
    for (const std::string& line : read.Lines) {
        const std::vector<std::string> fields = SplitFields(line);
        // "PLAYER name x" gives "name (x)"; lines with fewer than three fields are skipped.
        if (fields.size() >= 3 && fields[0] == "PLAYER")
            result.Players.push_back(fields[1] + " (" + fields[2] + ")");
    }
    return result;
}

namespace {

// The world file as the game's PDL folder holds it; ".PDL" is added to a name without a dot.
bool WorldFileExists(const fs::path& game, const std::string& worldFile) {
    std::string name = worldFile;
    // "SIM1" is looked for as "PDL\\SIM1.PDL", while "sim1.pdl" is used as written; both are
    // matched without regard to case.
    if (name.find('.') == std::string::npos) name += ".PDL";
    std::error_code ec;
    return fs::is_regular_file(ResolveGamePath(game, "PDL\\" + name), ec);
}

} // namespace

std::vector<TListEntry> ListEntries(const fs::path& game, TListType type, int group) {
    std::vector<TListEntry> entries;
    if (type == TListType::Campaigns) {
        if (group < 0) return entries;
        const std::string folder = "PLAYERS\\" + std::to_string(group) + "\\";
        for (const TListSlot& slot : CampaignSlots()) {
            std::error_code ec;
            if (fs::is_regular_file(ResolveGamePath(game, folder + slot.Base + ".MDL"), ec))
                entries.push_back({slot.Title, slot.Base, true, {}});
        }
        return entries;
    }
    const TAddOnListRead read = ReadAddOnList(game, type);
    // A group out of range gives no entries; the list file is read afresh on each call.
    if (group < 0 || group >= static_cast<int>(read.List.Groups.size())) return entries;
    for (const TListSlot& slot : read.List.Groups[static_cast<size_t>(group)].Slots) {
        // Unusable slots stay in the list with "(NA) " before the title, so entry positions keep
        // matching slot positions in the group.
        const bool usable = slot.Refused.empty() && WorldFileExists(game, slot.WorldFile);
        entries.push_back(
            {usable ? slot.Title : "(NA) " + slot.Title, slot.WorldFile, usable, slot.Refused});
    }
    return entries;
}

std::string ListedTitle(const fs::path& game, TListType type, std::string_view name) {
    const auto stem = [](std::string_view text) {
        // The stem is the part before the first dot, upper-cased, so "sim1.pdl" and "SIM1" both
        // give "SIM1".
        return UpperAscii(text.substr(0, text.find('.')));
    };
    const std::string wanted = stem(name);
    if (wanted.empty()) return {};
    const auto names = [&](const TListSlot& slot) {
        // A slot answers to its world file or its base; refused slots never match, and the first
        // match wins.
        return slot.Refused.empty() &&
               (stem(slot.WorldFile) == wanted || stem(slot.Base) == wanted);
    };
    if (type == TListType::Campaigns) {
        for (const TListSlot& slot : CampaignSlots())
            if (names(slot)) return slot.Title;
        return {};
    }
    for (const TListGroup& group : ReadAddOnList(game, type).List.Groups)
        for (const TListSlot& slot : group.Slots)
            if (names(slot)) return slot.Title;
    return {};
}

std::string RebuildSlotLine(std::string_view line, std::string_view title, std::string_view base) {
    std::vector<std::string> fields = SplitFields(line);
    // Fields 2 to 4 are always written; a short line is first padded with empty fields up to five.
    if (fields.size() < 5) fields.resize(5);
    fields[2] = title;
    // Example: title "New" and base "B" give field 3 "B.PDL" and field 4 "B"; the number and
    // USE_BITMAP fields after them stay as read.
    fields[3] = std::string(base) + ".PDL";
    fields[4] = base;
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& f = fields[i];
        // Other fields go back as they were read; one that needs quotes to stay one field
        // gets them.
        const bool quote =
            (i >= 2 && i <= 4) || f.empty() || std::any_of(f.begin(), f.end(), [](char c) {
                return static_cast<unsigned char>(c) <= 32 || c == ',' || c == '"';
            });
        out += quote ? QuoteField(f) : f;
        // Every field, the last one too, is followed by a blank.
        out += ' ';
    }
    return out;
}

bool UpdateListSlotLines(std::vector<std::string>& lines, int group, std::string_view title,
                         std::string_view base, int slot) {
    // The list is parsed without a file name, because only the line positions are used here.
    const TAddOnList list = ParseAddOnList(lines, {});
    if (group < 0 || group >= static_cast<int>(list.Groups.size())) return false;
    const std::vector<TListSlot>& slots = list.Groups[static_cast<size_t>(group)].Slots;
    // The slot is a position among the group's MISS lines, refused ones included, not the number
    // written after MISS.
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return false;
    std::string& line = lines[static_cast<size_t>(slots[static_cast<size_t>(slot)].Line)];
    line = RebuildSlotLine(line, title, base);
    return true;
}

TListSlotPlan PlanListSlotUpdate(const fs::path& game, TListType list, int group,
                                 std::string_view title, std::string_view base, int slot) {
    TListSlotPlan plan;
    const std::string fileName(ListFileName(list));
    if (list == TListType::Campaigns) {
        plan.Message = "Campaign missions have no list slot to update";
        return plan;
    }
    // The empty base is refused here explicitly, because IsSafeFileName lets it pass.
    if (base.empty() || !IsSafeFileName(base)) {
        plan.Message = "The mission name \"" + EchoText(base) +
                       "\" is refused: " + std::string(UnsafeNameRule);
        return plan;
    }
    // A title is one quoted field on one line: line breaks would split the list's line.
    std::string cleanTitle(title);
    // Byte values below 32 become blanks; quotes and all other characters are left to QuoteField.
    std::replace_if(
        cleanTitle.begin(), cleanTitle.end(),
        [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');

    plan.Path = ResolveGamePath(game, fileName);
    const TLinesRead read = ReadTextLines(plan.Path);
    // A missing list is reported and nothing more is done; no list is created here.
    if (!read.Exists) {
        plan.Message = plan.Path.string() + ": the list does not exist; no slot was updated";
        return plan;
    }
    if (!read.Ok()) {
        plan.Message = read.Message;
        return plan;
    }
    std::string original;
    // The file is read again as a whole so that Original holds its exact bytes, and the new lines
    // are built from those same bytes.
    if (auto bytes = ReadWholeFile(plan.Path, &plan.Message)) {
        original = std::move(*bytes);
    } else {
        return plan;
    }
    std::vector<std::string> lines = LinesOf(original);
    // The range check runs on the lines just read, so a slot that has since gone from the file is
    // reported here.
    if (!UpdateListSlotLines(lines, group, cleanTitle, base, slot)) {
        plan.Message = plan.Path.string() + " has no slot " + std::to_string(slot) + " in group " +
                       std::to_string(group) + " any more; no slot was updated";
        return plan;
    }
    TLineWriter out;
    // The plan carries the new text only; nothing is written until UpdateListSlot writes it.
    for (const std::string& line : lines) out.Line(line);
    plan.Original = std::move(original);
    plan.Text = std::move(out.Text);
    plan.Ok = true;
    return plan;
}

TListUpdate UpdateListSlot(const fs::path& game, TListType list, int group, std::string_view title,
                           std::string_view base, int slot) {
    TListUpdate result;
    const TListSlotPlan plan = PlanListSlotUpdate(game, list, group, title, base, slot);
    if (!plan.Ok) {
        result.Message = plan.Message;
        return result;
    }
    result.Message = WriteFileAtomically(plan.Path, plan.Text);
    // Written is true only when the write returned no message.
    result.Written = result.Message.empty();
    return result;
}

namespace {

struct TDefaultSlot {
    const char* Title;
    const char* WorldFile;
    const char* Base;
    // The value written after the base, separate from the slot's position in its group.
    int Number;
    // The value written after USE_BITMAP.
    int Bitmap;
    bool Tab = false; // separates base and number with a tab, as the game's own list does
};

struct TDefaultGroup {
    const char* TypeLine;
    // Lines written between the group's type line and its slots.
    std::vector<const char*> Settings;
    std::vector<TDefaultSlot> Slots;
};

std::string DefBmpLine(int i, const char* gap, const std::string& path) {
    // Indexes below 10 get two blanks so that the columns line up: DefBmpLine(3, " ", "p") gives
    // DEF_BMP 3  0 0 312 115 "p".
    return "DEF_BMP " + std::to_string(i) + (i < 10 ? "  " : " ") + "0 0" + gap + "312 115 \"" +
           path + "\"";
}

std::string SlotLine(int slot, const TDefaultSlot& s) {
    // SlotLine(0, {"Nile", "SIM3.pdl", "SIM3", 2, 2}) gives MISS 0 "Nile" "SIM3.pdl" "SIM3" 2
    // USE_BITMAP 2.
    return "MISS " + std::to_string(slot) + " \"" + s.Title + "\" \"" + s.WorldFile + "\" \"" +
           s.Base + "\"" + (s.Tab ? "\t" : " ") + std::to_string(s.Number) + " USE_BITMAP " +
           std::to_string(s.Bitmap);
}

} // namespace

std::vector<std::string> DefaultTrainingList() {
    static const std::array<const char*, 44> pictures = {
        "SIM1",    "SIM2",     "SIM3",     "SIM4",     "SIM30",  "SIM5",   "SIM6a",  "SIM7a",
        "SIM8a",   "SIM6engf", "SIM7hydf", "SIM7elcf", "SIM10a", "SIM10b", "SIM11a", "SIM11b",
        "SIM12a",  "SIM12b",   "SIM13a",   "SIM13b",   "SIM13c", "SIM14a", "SIM14b", "SIM14c",
        "SIM14cj", "SIM15a",   "SIM15b",   "SIM16a",   "SIM16b", "SIM16c", "SIM17a", "SIM17b",
        "SIM31",   "SIM32",    "SIM22",    "SIM24a",   "SIM25",  "SIM34",  "SIM24b", "SIM26",
        "SIM27",   "SIM28a",   "SIM28b",   "SIM35"};
    static const std::vector<TDefaultGroup> groups = {
        {"MISS_TYPE 1 \"Free Flight\" 6 0",
         {},
         {{"Ar Rub al Khali", "SIM1.pdl", "sim1", 0, 0},
          {"Harrat al Kishb", "SIM2.pdl", "SIM2", 1, 1},
          {"Nile", "SIM3.pdl", "SIM3", 2, 2},
          {"Khartoum To Lake Tana", "SIM4.pdl", "SIM4", 3, 3, true},
          {"Ethiopia", "SIM30.pdl", "SIM30", 4, 4, true},
          {"Red Sea Gate", "sim5.pdl", "sim5", 5, 5}}},
        {"MISS_TYPE 0 \"Flight Training\" 6 0",
         {},
         {{"Take-Off", "SIM6A.pdl", "SIM6A", 6, 6},
          {"Landing", "SIM7A.pdl", "SIM7A", 7, 7},
          {"Refueling", "SIM8A.pdl", "SIM8A", 8, 8},
          {"Engine Failure", "SIM6ENGF.pdl", "SIM6ENGF", 9, 9},
          {"Hydraulic Failure", "SIM7HYDF.pdl", "SIM7HYDF", 10, 10, true},
          {"Electrical Failure", "SIM7ELCF.pdl", "SIM7ELCF", 11, 11, true}}},
        {"MISS_TYPE 2 \"Weapons Training\" 11 0",
         {},
         {{"BVR AMRAAM", "SIM10A.pdl", "SIM10A", 12, 12},
          {"Dogfight Sidewinder", "SIM10B.pdl", "SIM10B", 13, 13},
          {"Maverick Mobile Attack", "SIM11A.pdl", "SIM11A", 14, 14},
          {"Cannon Strafe CAS", "SIM11B.pdl", "SIM11B", 15, 15},
          {"Harpoon Ship Kill", "SIM12A.pdl", "SIM12A", 16, 16},
          {"Rocket Attack", "SIM12B.pdl", "SIM12B", 17, 17},
          {"Bomb BAI", "SIM13A.pdl", "SIM13A", 18, 18},
          {"Cluster CAS", "SIM13C.pdl", "SIM13C", 20, 20},
          {"HARM SEAD", "SIM14A.pdl", "SIM14A", 21, 21},
          {"JDAM Interdiction", "SIM14B.pdl", "SIM14B", 22, 22},
          {"LGB Airfield", "SIM14C.pdl", "SIM14C", 23, 23}}},
        {"MISS_TYPE 5 \"Dogfighting Skills\" 9 0",
         {"USE_PALETTE \"\\iff\\256\\gui\\brushed3.iff\"", "TEXT_COLOUR 1 1"},
         {{"One on One MiG-31", "dog1.pdl", "dog1", 25, 25},
          {"One on One MiG-29M", "dog2.pdl", "dog2", 26, 26},
          {"One on One F-18E", "dog3.pdl", "dog3", 27, 27},
          {"One on One F22", "dog4.pdl", "dog4", 28, 28},
          {"One on Two MiG-29M", "dog5.pdl", "dog5", 29, 29},
          {"One on Two F22", "dog6.pdl", "dog6", 30, 30},
          {"Two on Two EF2000", "dog7.pdl", "dog7", 31, 31},
          {"Four on Four Su-27", "dog8.pdl", "dog8", 32, 32},
          {"Four on Four F22", "dog9.pdl", "dog9", 33, 25}}},
        {"MISS_TYPE 4 \"Wingmen\" 4 0",
         {},
         {{"Pickle", "SIM34.pdl", "SIM34", 37, 37},
          {"Engage My Target", "SIM22.pdl", "SIM22", 34, 34},
          {"Engage Bandits", "SIM24A.pdl", "SIM24A", 35, 35},
          {"Engage Hostiles", "SIM25.pdl", "SIM25", 36, 36}}},
        {"MISS_TYPE 3 \"AWACS Missions\" 4 0",
         {},
         {{"CAP Intercept", "SIM24B.pdl", "SIM24B", 76, 38},
          {"Vis-Ident", "SIM26.pdl", "SIM26", 77, 39},
          {"Refuel Strike", "SIM27.pdl", "SIM27", 78, 40},
          {"Covert Mission", "SIM35.pdl", "SIM35", 81, 43}}},
    };
    // NUM_BMPS and NUM_MISS_TYPES are literal text and equal the 44 pictures and six groups
    // written below.
    std::vector<std::string> lines = {"ORV_LOCK 166", "NUM_MISS_TYPES 6", "NUM_BMPS 44",
                                      "FADE_COLOURS 13 255"};
    // Picture i becomes bitmap i, written as \pcx\scenario\sim\<name>.pcx.
    for (int i = 0; i < static_cast<int>(pictures.size()); ++i)
        lines.push_back(DefBmpLine(i, "   ",
                                   std::string("\\pcx\\scenario\\sim\\") +
                                       pictures[static_cast<size_t>(i)] + ".pcx"));
    for (const TDefaultGroup& g : groups) {
        lines.push_back(g.TypeLine);
        for (const char* setting : g.Settings) lines.push_back(setting);
        // Slot numbers restart at 0 in each group, while Number and Bitmap come from the table.
        for (size_t s = 0; s < g.Slots.size(); ++s)
            lines.push_back(SlotLine(static_cast<int>(s), g.Slots[s]));
    }
    return lines;
}

std::vector<std::string> DefaultMultiplayerList() {
    static const std::array<const char*, 8> firstEight = {
        "sim\\SIM15a", "sim\\SIM16a", "tod\\eritrea", "sim\\sim16c",
        "sim\\SIM10b", "sim\\SIM34",  "tod\\tod6b",   "arcade\\arc09"};
    std::vector<std::string> pictures(firstEight.begin(), firstEight.end());
    // The eight pictures are repeated to make 16 entries. Index 14, the second copy of
    // "tod\\tod6b", then becomes "sim\\tod6b", and the first three are added again to make 19, the
    // count that NUM_BMPS states.
    pictures.insert(pictures.end(), firstEight.begin(), firstEight.end());
    pictures[14] = "sim\\tod6b";
    pictures.insert(pictures.end(), firstEight.begin(), firstEight.begin() + 3);

    std::vector<std::string> lines = {"ORV_LOCK 166", "NUM_MISS_TYPES 2", "NUM_BMPS 19"};
    for (int i = 0; i < static_cast<int>(pictures.size()); ++i)
        lines.push_back(
            DefBmpLine(i, " ", "\\pcx\\scenario\\" + pictures[static_cast<size_t>(i)] + ".pcx"));
    // Here FADE_COLOURS comes after the bitmaps, unlike in the training list.
    lines.push_back("FADE_COLOURS 13 255");

    static const std::array<const char*, 9> h2h = {
        "Canyon Chaos",     "Seaside Slaughter", "Mountain Madness",
        "Forest Fight",     "River Battle",      "Battle For The Isle",
        "Battle For Lahij", "Mountain Battle",   "Base Attack"};
    static const std::array<const char*, 10> coop = {
        "Scud Busters", "Egyptian Strike", "Escort Allies", "Airfield Denial", "Rescue CAP",
        "Naval Strike", "Air Force",       "Scramble!",     "Morning Raid",    "Strike San'a"};
    auto slot = [](int s, const char* title, const std::string& base, int bitmap,
                   const char* afterTitle) {
        // Each slot's world file is the base plus ".pdl", and its number is always -1.
        return "MISS " + std::to_string(s) + " \"" + title + "\"" + afterTitle + "\"" + base +
               ".pdl\" \"" + base + "\" -1 USE_BITMAP " + std::to_string(bitmap);
    };
    lines.push_back("MISS_TYPE 0 \"H2H\" 9 0");
    // H2H slots use bases kots1 to kots9 and bitmaps 0 to 8.
    for (int s = 0; s < 9; ++s)
        lines.push_back(
            slot(s, h2h[static_cast<size_t>(s)], "kots" + std::to_string(s + 1), s, " "));
    lines.push_back("MISS_TYPE 1 \"COOP\" 10 0");
    // COOP slots use bases co_op1 to co_op10 and bitmaps 9 to 18; the last one gets two blanks
    // after its title.
    for (int s = 0; s < 10; ++s)
        lines.push_back(slot(s, coop[static_cast<size_t>(s)], "co_op" + std::to_string(s + 1),
                             s + 9, s == 9 ? "  " : " "));
    return lines;
}

TDefaultListsResult WriteDefaultLists(const fs::path& game) {
    TDefaultListsResult result;
    struct TStep {
        const char* Folder;
        const char* File;
        std::vector<std::string> (*Lines)();
    };
    // Multiplayer is handled first, then training.
    for (const TStep& step :
         {TStep{"M", "M\\M", DefaultMultiplayerList}, TStep{"T", "T\\T", DefaultTrainingList}}) {
        std::error_code ec;
        // The folder is found in its case on disk, so an existing "m" folder is used rather than a
        // second one being made.
        const fs::path folder = ResolveGamePath(game, step.Folder);
        // An error while checking reads as missing and leads to an attempt to create the folder.
        if (!fs::exists(folder, ec)) {
            fs::create_directory(folder, ec);
            if (ec) {
                result.Message = "Cannot create " + folder.string() + ": " + ec.message();
                return result;
            }
            result.Created.push_back(step.Folder);
        }
        const fs::path file = ResolveGamePath(game, step.File);
        // An existing list is never overwritten.
        if (fs::exists(file, ec)) continue;
        result.Message = WriteTextLines(file, step.Lines());
        // The first failure stops the loop; Created then lists only what was made before it.
        if (!result.Message.empty()) return result;
        result.Created.push_back(step.File);
    }
    return result;
}
