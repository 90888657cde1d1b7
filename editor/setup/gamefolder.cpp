/*
 * Checks and prepares a game folder for add-ons. MissingRequirements and PrepareGameFolder walk
 * the same RequiredFolders table, so a folder added there is both reported and created. The two
 * required lists are checked by path here but written by WriteDefaultLists.
 */
#include "setup/gamefolder.h"

#include <system_error>

#include "files/gamepaths.h"
#include "files/listfiles.h"

namespace fs = std::filesystem;

namespace {
const char* const RequiredLists[] = {"M\\M", "T\\T"};
const char* const RequiredFolders[] = {"KDL", "MDL", "PDL", "UDL", "BRIEFING"};
} // namespace

std::string GameFolderOfProgram(std::string_view pickedPath) {
    // Either separator ends the folder: "Games\Sim\_hv9.exe" gives "Games\Sim\", and a bare name
    // with no separator gives an empty string.
    const size_t last = pickedPath.find_last_of("\\/");
    if (last == std::string_view::npos) return {};
    return std::string(pickedPath.substr(0, last + 1));
}

std::vector<std::string> MissingRequirements(const fs::path& game) {
    std::vector<std::string> missing;
    // With the error_code overloads, a path that cannot be examined counts as missing instead of
    // throwing.
    std::error_code ec;
    for (const char* list : RequiredLists)
        if (!fs::is_regular_file(ResolveGamePath(game, list), ec)) missing.emplace_back(list);
    for (const char* folder : RequiredFolders)
        if (!fs::is_directory(ResolveGamePath(game, folder), ec)) missing.emplace_back(folder);
    return missing;
}

TPrepareResult PrepareGameFolder(const fs::path& game) {
    TPrepareResult result;
    const TDefaultListsResult lists = WriteDefaultLists(game);
    result.Created = lists.Created;
    if (!lists.Message.empty()) result.Messages.push_back(lists.Message);
    for (const char* folder : RequiredFolders) {
        // A folder that fails is added to Messages and the loop goes on to the next one.
        std::error_code ec;
        if (fs::is_directory(ResolveGamePath(game, folder), ec)) continue;
        if (std::string message = EnsureGameFolder(game, folder); !message.empty())
            result.Messages.push_back(std::move(message));
        else
            result.Created.emplace_back(folder);
    }
    return result;
}

bool GameProgramExists(std::string_view gameFolder) {
    // An empty folder is never looked up on disk.
    if (gameFolder.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(ResolveGamePath(GameRoot(gameFolder), GameProgram), ec);
}
