/*
 * Holds the argument parsing and loading steps that the mission commands share. ParseOrExit is the
 * usual entry point: it answers help, or else runs ParseMissionArgs. That parser fills
 * TMissionArgs from the flags the TMissionOptionSet allows and checks the count of positionals.
 * LoadForCli then opens the game folder and builds a load request from the first two positionals
 * and the list title. It also turns the editor's message-box text into terminal lines.
 */
#include "missionargs.h"

#include <charconv>
#include <ctime>
#include <iostream>

#include "command.h"
#include "files/commitrecord.h"
#include "files/gamepaths.h"
#include "files/listfiles.h"

namespace {
// Registers nothing: this file only holds what the mission commands share.
bool ParseGroup(const std::string& text, int& group) {
    // from_chars must consume the whole text, so "3x" and an empty string fail. A negative number
    // parses but is refused: "12" gives 12, while "-1" gives false.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), group);
    return ec == std::errc() && end == text.data() + text.size() && group >= 0;
}
} // namespace

// Every argument is checked, not only the first, so help wins even when it follows other options
// or a bad value.
bool WantsHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

namespace {

// The files' last line holds the time of saving in this one form.
bool IsStamp(const std::string& text) {
    // Each '0' in the form accepts any digit, and every other character must match exactly. A text
    // one character shorter fails on its length before any character is compared.
    constexpr std::string_view form = "00/00/0000 00:00:00";
    if (text.size() != form.size()) return false;
    for (size_t i = 0; i < form.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (form[i] == '0' ? !digit : text[i] != form[i]) return false;
    }
    return true;
}

} // namespace

std::string ParseMissionArgs(const std::vector<std::string>& args, const TMissionOptionSet& set,
                             TMissionArgs& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The lambda advances i past the option's value, so the loop does not read that value
        // again as a positional. It fails when the option is the last argument.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--type") {
            if (!value(v)) return "--type needs a value";
            if (v == "training") {
                out.Type = TListType::Training;
            } else if (v == "multiplayer") {
                out.Type = TListType::Multiplayer;
            } else if (v == "campaign") {
                out.Type = TListType::Campaigns;
            } else {
                return "unknown type '" + v + "' (training, multiplayer or campaign)";
            }
        } else if (a == "--group") {
            if (!value(v) || !ParseGroup(v, out.Group)) return "--group needs a number from 0 on";
        } else if (a == "--wizard" && set.Wizard) {
            out.Wizard = true;
        } else if (a == "--as" && set.As) {
            if (!value(out.As) || out.As.empty()) return "--as needs a name";
        } else if (a == "--stamp" && set.Stamp) {
            if (!value(out.Stamp) || !IsStamp(out.Stamp))
                return "--stamp needs a date and time as DD/MM/YYYY HH:MM:SS";
        } else if (a == "--json" && set.Json) {
            out.Json = true;
        } else if (a.starts_with("-") && a.size() > 1) {
            return "unknown option '" + a + "'";
        } else {
            out.Positionals.push_back(a);
        }
    }
    const size_t given = out.Positionals.size();
    // Example: with 2 required and 1 optional, 2 or 3 positionals pass, while 4 gives "expected 2
    // to 3 arguments, got 4". With no optional ones, the "to" part is left out.
    if (given < set.Positionals || given > set.Positionals + set.OptionalPositionals)
        return "expected " + std::to_string(set.Positionals) +
               (set.OptionalPositionals
                    ? " to " + std::to_string(set.Positionals + set.OptionalPositionals)
                    : std::string()) +
               " arguments, got " + std::to_string(given);
    return {};
}

// localtime can return null, and midnight (0) is used then. Example: 14:05:09 gives 14*3600 + 5*60
// + 9 = 50709.
int32_t TimeOfDay() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return local ? local->tm_hour * 3600 + local->tm_min * 60 + local->tm_sec : 0;
}

void OpenGameFolder(const char* command, const std::string& folder) {
    const std::string told = RecoverGameFolder(GameRoot(folder));
    if (!told.empty()) std::cerr << "vorka-cli " << command << ": " << told << "\n";
}

// Positionals[0] and [1] are read without checks, so every caller must require at least two
// positionals.
TLoadResult LoadForCli(const char* command, const TMissionArgs& args, Document& doc) {
    OpenGameFolder(command, args.Positionals[0]);
    TLoadRequest request;
    request.GameFolder = args.Positionals[0];
    request.Name = args.Positionals[1];
    // With --wizard, the game folders are not used and no list title is looked up, so the entry
    // text is the name exactly as given.
    request.FromGameFolders = !args.Wizard;
    request.MissionType = args.Type;
    request.Group = args.Group;
    // A listed mission is called by its list title, as the editor's Load form calls it.
    std::string title;
    if (!args.Wizard)
        title = ListedTitle(GameRoot(args.Positionals[0]), args.Type, args.Positionals[1]);
    // A mission the list does not name falls back to the name as typed.
    request.EntryText = title.empty() ? args.Positionals[1] : title;
    request.StartTime = TimeOfDay();
    TLoadResult result = LoadMissionFiles(doc, request);
    result.Message = PlainLines(result.Message);
    return result;
}

// Example: "Cannot load|n   file" becomes "Cannot load", a newline, then "file". Spaces after each
// break are dropped, and a '|' not followed by 'n' is kept as it is.
std::string PlainLines(std::string_view boxText) {
    std::string out;
    for (size_t i = 0; i < boxText.size(); ++i) {
        if (boxText[i] == '|' && i + 1 < boxText.size() && boxText[i + 1] == 'n') {
            out += '\n';
            ++i;
            while (i + 1 < boxText.size() && boxText[i + 1] == ' ') ++i;
        } else {
            out += boxText[i];
        }
    }
    return out;
}

std::optional<int> ParseOrExit(const char* command, const char* usage,
                               const std::vector<std::string>& args, const TMissionOptionSet& set,
                               TMissionArgs& out) {
    // Help is checked before parsing, so --help together with otherwise bad arguments still prints
    // the usage and returns 0.
    if (WantsHelp(args)) {
        std::cout << usage;
        return ExitOk;
    }
    if (std::string error = ParseMissionArgs(args, set, out); !error.empty()) {
        std::cerr << "vorka-cli " << command << ": " << error << "\n" << usage;
        return ExitUsage;
    }
    return std::nullopt;
}

// Each byte of 0x80 or above becomes two bytes: 0xC0 plus its top two bits, then 0x80 plus its low
// six bits. For example, 0xE9 becomes 0xC3 0xA9. Bytes below 0x80 pass through unchanged, so ASCII
// text is identical in both encodings.
std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}
