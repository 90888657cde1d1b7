/*
 * Implements the lists command. It checks that its one argument names an existing folder, runs the
 * shared recovery step on that folder, and asks WriteDefaultLists to write whichever default lists
 * are missing. Each file that was created is reported on standard output, and a message from the
 * writer turns the run into a failure.
 */
#include <filesystem>
#include <iostream>
#include <system_error>

#include "command.h"
#include "files/gamepaths.h"
#include "files/listfiles.h"
#include "missionargs.h"

namespace {

constexpr const char* Usage =
    "usage: vorka-cli lists GAME\n"
    "\n"
    "Writes the default training list (T\\T) and multiplayer list (M\\M)\n"
    "into the game folder GAME, each only when it is missing. Existing\n"
    "lists, in any case of their names, are left as they are.\n";

int RunLists(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << Usage;
        return ExitOk;
    }
    // Any argument that starts with a dash is refused here, so a help flag mixed with other
    // arguments, or any other option, is a usage error rather than a folder name.
    if (args.size() != 1 || args[0].starts_with("-")) {
        std::cerr << "vorka-cli lists: expected exactly one game folder\n" << Usage;
        return ExitUsage;
    }
    const std::filesystem::path game = GameRoot(args[0]);
    std::error_code ec;
    if (!std::filesystem::is_directory(game, ec)) {
        std::cerr << "vorka-cli lists: " << game.string() << " is not a folder\n";
        return ExitFailure;
    }
    // Recovery runs only after the folder is known to exist, and before the lists in it are
    // checked.
    OpenGameFolder("lists", args[0]);
    const TDefaultListsResult result = WriteDefaultLists(game);
    // Created names are printed before the error check, so files written before a failure are
    // still reported.
    for (const std::string& created : result.Created) std::cout << "created " << created << "\n";
    if (!result.Message.empty()) {
        std::cerr << "vorka-cli lists: " << result.Message << "\n";
        return ExitFailure;
    }
    // An empty Created list with no message means both lists were already there.
    if (result.Created.empty()) std::cout << "both lists exist; nothing to do\n";
    return ExitOk;
}

const CliCommand Lists("lists", "write the default training and multiplayer lists when missing",
                       RunLists);

} // namespace
