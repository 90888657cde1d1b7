/*
 * Defines the pack and unpack commands, each with its own flag loop rather than ParseMissionArgs.
 * pack settles the list type, either from --type or by looking at the multiplayer list and the KDL
 * folder. It takes the title from the list or from the base name, gathers the mission files into a
 * package and writes that package to --out. unpack reads the package file before opening the game
 * folder, then installs it with any slot and group given. It reports the base name, slot and group
 * that were used and every file written.
 */
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>

#include "command.h"
#include "files/gamepaths.h"
#include "files/listfiles.h"
#include "files/package.h"
#include "missionargs.h"

namespace {

constexpr const char* PackUsage =
    "usage: vorka-cli pack GAME NAME --out F.orvpack [--type training|multiplayer]\n"
    "\n"
    "Packs the saved mission NAME of the game folder GAME into one file, as the\n"
    "editor's Export does: its set (.UDL, .PDL, .MDL, .KDL when multiplayer, the\n"
    "briefing) and a manifest with the title from the list, the sizes and\n"
    "checksums. Without --type a mission that the multiplayer list names and\n"
    "that has a .KDL is packed as multiplayer, any other as training.\n";

constexpr const char* UnpackUsage =
    "usage: vorka-cli unpack F.orvpack GAME [--slot N] [--group G]\n"
    "\n"
    "Installs the package into the game folder GAME, as the editor's Install does:\n"
    "checks all of it first, gives the files the next free base name when theirs\n"
    "is taken, and writes them and the list slot together. Without --slot the\n"
    "first free slot (N counts from 1) of the add-on group is taken.\n";

// Unlike the group parser in missionargs, this accepts negative numbers; the caller checks the
// range.
bool ParseCount(const std::string& text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// It always returns ExitUsage, so callers can return its result directly.
int Usage(const char* command, const char* usage, const std::string& error) {
    std::cerr << "vorka-cli " << command << ": " << error << "\n" << usage;
    return ExitUsage;
}

int RunPack(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << PackUsage;
        return ExitOk;
    }
    std::vector<std::string> positionals;
    std::string out;
    std::optional<TListType> type;
    for (size_t i = 0; i < args.size(); ++i) {
        // Both valued options share this branch. After ++i, args[i - 1] is the option itself,
        // which is how the two are told apart.
        if (args[i] == "--out" || args[i] == "--type") {
            if (i + 1 >= args.size()) return Usage("pack", PackUsage, args[i] + " needs a value");
            const std::string& value = args[++i];
            if (args[i - 1] == "--out") {
                out = value;
            } else if (value == "training" || value == "multiplayer") {
                type = value == "training" ? TListType::Training : TListType::Multiplayer;
            } else {
                return Usage("pack", PackUsage, "unknown type '" + value + "'");
            }
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage("pack", PackUsage, "unknown option " + args[i]);
        } else {
            positionals.push_back(args[i]);
        }
    }
    if (positionals.size() != 2 || out.empty())
        return Usage("pack", PackUsage, "GAME, NAME and --out are needed");
    // Recovery runs before the list and the files are read below.
    OpenGameFolder("pack", positionals[0]);
    const std::filesystem::path game = GameRoot(positionals[0]);
    const std::string& name = positionals[1];
    if (!type) {
        // The base name is everything before the first dot, so "ALPHA.UDL" gives "ALPHA". A name
        // with no dot is kept whole, because substr up to npos takes all of it.
        const std::string base = name.substr(0, name.find('.'));
        // Detection needs both a multiplayer list entry and the file KDL\ALPHA.KDL; if either is
        // missing, the mission is packed as training.
        const bool multiplayer = !ListedTitle(game, TListType::Multiplayer, name).empty() &&
                                 GameFileExists(game, "KDL\\" + base + ".KDL");
        type = multiplayer ? TListType::Multiplayer : TListType::Training;
    }
    std::string title = ListedTitle(game, *type, name);
    // A mission with no list title is titled by its base name.
    if (title.empty()) title = name.substr(0, name.find('.'));
    const TPackageResult packed =
        GatherPackage(game, name, *type, title, EditorVersionText(), PackageStampNow());
    if (!packed.Ok) {
        std::cerr << "vorka-cli pack: " << packed.Message << "\n";
        return ExitFailure;
    }
    if (std::string message = WritePackage(packed.Package, out); !message.empty()) {
        std::cerr << "vorka-cli pack: " << message << "\n";
        return ExitFailure;
    }
    std::cout << "packed '" << packed.Package.Title << "' (" << PackageKindText(packed.Package.Type)
              << ") into " << out << "\n";
    for (const TPackageFile& file : packed.Package.Files)
        std::cout << "  " << file.Name << " " << file.Bytes.size() << " bytes\n";
    return ExitOk;
}

int RunUnpack(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << UnpackUsage;
        return ExitOk;
    }
    std::vector<std::string> positionals;
    TInstallRequest request;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--slot" || args[i] == "--group") {
            int value = 0;
            // The value is checked in the same test: --slot must be 1 or more and --group 0 or
            // more. A missing or non-numeric value gets the same message.
            if (i + 1 >= args.size() || !ParseCount(args[i + 1], value) ||
                value < (args[i] == "--slot" ? 1 : 0))
                return Usage("unpack", UnpackUsage, args[i] + " needs a number");
            if (args[i] == "--slot")
                request.Slot = value - 1;
            else
                request.Group = value;
            // This skips the value that was already read through args[i + 1].
            ++i;
        } else if (args[i].rfind("--", 0) == 0) {
            return Usage("unpack", UnpackUsage, "unknown option " + args[i]);
        } else {
            positionals.push_back(args[i]);
        }
    }
    if (positionals.size() != 2)
        return Usage("unpack", UnpackUsage, "F.orvpack and GAME are needed");
    // The package is read before OpenGameFolder, so a package that fails to read returns before
    // the game folder is opened.
    const TPackageResult read = ReadPackageFile(positionals[0]);
    if (!read.Ok) {
        std::cerr << "vorka-cli unpack: " << read.Message << "\n";
        return ExitFailure;
    }
    OpenGameFolder("unpack", positionals[1]);
    request.GameFolder = positionals[1];
    const TInstallResult installed = InstallPackage(read.Package, request);
    if (!installed.Ok) {
        // Install messages are passed through PlainLines, while pack's messages are printed as
        // they come.
        std::cerr << "vorka-cli unpack: " << PlainLines(installed.Message) << "\n";
        return ExitFailure;
    }
    std::cout << "installed '" << read.Package.Title << "' (" << PackageKindText(read.Package.Type)
              << ") as " << installed.Base << " in slot " << installed.Slot + 1 << " of group "
              << installed.Group << "\n";
    for (const auto& file : installed.Files) std::cout << "wrote " << file.string() << "\n";
    return ExitOk;
}

const CliCommand Pack("pack", "pack a saved mission into one .orvpack file", RunPack);
const CliCommand Unpack("unpack", "install a .orvpack package into a game folder", RunUnpack);

} // namespace
