#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The game folder as the set-up window prepares it: what the editor needs there for add-ons,
// and what it creates when that is missing. Plain code, no window.

// The game program that Browse looks for and Launch starts.
inline constexpr const char* GameProgram = "_hv9.exe";

// The folder of a picked game program: the path up to and including its last separator.
std::string GameFolderOfProgram(std::string_view pickedPath);

// What the game folder lacks for add-ons, in the order the set-up checks it: the lists "M\M"
// and "T\T", then the folders "KDL", "MDL", "PDL", "UDL" and "BRIEFING".
std::vector<std::string> MissingRequirements(const std::filesystem::path& game);

struct TPrepareResult {
    std::vector<std::string> Created;  // as the game names them ("M", "M\M", ..., "BRIEFING")
    std::vector<std::string> Messages; // what could not be created
};

// Creates, each only when missing and in this order, the folder M, the default M\M, the folder
// T, the default T\T and the folders KDL, MDL, PDL, UDL and BRIEFING. An existing list is never
// written; a folder that cannot be created does not stop the folders after it.
TPrepareResult PrepareGameFolder(const std::filesystem::path& game);

// True while the game program exists in the game folder (the launch command's state).
bool GameProgramExists(std::string_view gameFolder);
