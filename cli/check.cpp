#include <iostream>

#include "command.h"
#include "missionargs.h"

namespace {

constexpr const char* Usage =
    "usage: vorka-cli check GAME NAME [--type training|multiplayer|campaign] [--group G]\n"
    "                       [--wizard]\n"
    "\n"
    "Loads mission NAME from the game folder GAME (or from its wizard folder) as\n"
    "the editor's Load does and\n"
    "lists, with file and line, everything the tolerant reader let pass: unknown\n"
    "keywords taken as the table's first row, references to planes, units,\n"
    "flights or groups that do not exist, entries beyond the limits, values\n"
    "outside what the dialogs set (leg speeds outside 100 to 1100 mph, for\n"
    "one), lines it skipped. Exits 0 when nothing was found, 1 otherwise.\n";

int RunCheck(const std::vector<std::string>& args) {
    TMissionArgs parsed;
    TMissionOptionSet options{2};
    options.Wizard = true;
    if (auto exit = ParseOrExit("check", Usage, args, options, parsed)) return *exit;
    Document doc;
    const TLoadResult result = LoadForCli(parsed, doc);
    for (const TFileNote& note : result.Notes) {
        std::cout << note.File;
        if (note.Line > 0) std::cout << ":" << note.Line;
        std::cout << ": " << note.Text << "\n";
    }
    if (!result.Ok) {
        std::cerr << "vorka-cli check: " << result.Message << "\n";
        return ExitFailure;
    }
    return result.Notes.empty() ? ExitOk : ExitFailure;
}

const CliCommand Check("check", "list what the mission reader tolerated in a mission", RunCheck);

} // namespace
