/*
 * Implements resave. It parses three positionals plus --as, --wizard and --stamp through the
 * shared parser, loads the mission as the editor does, and saves it into another game folder. The
 * output folder is created and run through recovery before SaveMissionFiles. The save runs with
 * the list update off and is given the briefing that the load produced.
 */
#include <filesystem>
#include <iostream>
#include <system_error>

#include "command.h"
#include "files/writer.h"
#include "missionargs.h"

namespace {

constexpr const char* Usage =
    "usage: vorka-cli resave GAME NAME OUT [--type training|multiplayer|campaign] [--group G]\n"
    "                        [--as NEWNAME] [--wizard] [--stamp \"DD/MM/YYYY HH:MM:SS\"]\n"
    "\n"
    "Loads mission NAME from the game folder GAME (or from its wizard folder) as\n"
    "the editor's Load does, then\n"
    "saves it as the editor's Save does into the game folder OUT (its mission\n"
    "folders are created; no list slot is touched), under NEWNAME when given.\n"
    "A campaign mission goes to OUT's PLAYERS folder of group G. The files' last\n"
    "line holds the time of saving, or the --stamp given, so that two saves can be\n"
    "compared byte for byte.\n";

int RunResave(const std::vector<std::string>& args) {
    TMissionArgs parsed;
    // Three positionals are required: GAME, NAME and OUT.
    TMissionOptionSet options{3};
    options.As = true;
    options.Wizard = true;
    options.Stamp = true;
    if (auto exit = ParseOrExit("resave", Usage, args, options, parsed)) return *exit;
    Document doc;
    const TLoadResult loaded = LoadForCli("resave", parsed, doc);
    if (!loaded.Ok) {
        std::cerr << "vorka-cli resave: " << loaded.Message << "\n";
        return ExitFailure;
    }
    const std::filesystem::path out = parsed.Positionals[2];
    std::error_code ec;
    // create_directories sets no error when OUT already exists, so resaving into an existing game
    // folder goes ahead.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::cerr << "vorka-cli resave: cannot create " << out.string() << ": " << ec.message()
                  << "\n";
        return ExitFailure;
    }
    OpenGameFolder("resave", out.string());
    TSaveRequest request;
    request.GameFolder = out.string();
    request.Name = parsed.As.empty() ? parsed.Positionals[1] : parsed.As;
    request.ListType = parsed.Type;
    request.Group = parsed.Group;
    // The mission name comes from the loaded world's title, not from the file name.
    request.MissionName = std::string(GetText(doc.World.Current->Title));
    request.UpdateList = false;
    // The pointer refers into loaded, which lives until this function returns, after the save.
    request.Briefing = &loaded.Briefing;
    request.Stamp = parsed.Stamp;
    const TSaveResult saved = SaveMissionFiles(doc, request);
    if (!saved.Ok) {
        std::cerr << "vorka-cli resave: " << saved.Message << "\n";
        return ExitFailure;
    }
    // Ok with Saved false is its own outcome: nothing failed, but no file was written.
    if (!saved.Saved) {
        std::cerr << "vorka-cli resave: the name '" << request.Name << "' is empty once its "
                  << "extension is cut; nothing was written\n";
        return ExitFailure;
    }
    for (const auto& file : saved.Files) std::cout << "wrote " << file.string() << "\n";
    return ExitOk;
}

const CliCommand Resave("resave", "load a mission and save it again as the editor does", RunResave);

} // namespace
