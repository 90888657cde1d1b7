#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Paths inside the game folder. The game runs on a case-blind file system and
// its own files mix cases (BRIEFING, Briefing; a2g.pdl, A2G.PDL), so every
// name below the game folder is matched without regard to case.

// The game folder as the settings hold it (may end with a separator).
std::filesystem::path GameRoot(std::string_view gameFolder);

// game + relative ("UDL\\CSIM3.UDL", either separator). Each component that
// exists in some case is taken with its case on disk; the rest as given.
std::filesystem::path ResolveGamePath(const std::filesystem::path& game, std::string_view relative);

bool GameFileExists(const std::filesystem::path& game, std::string_view relative);

// False for a name that could reach outside its folder: one holding '/', '\\',
// ':' or "..", or a control character.
bool IsSafeFileName(std::string_view name);

// Creates the folder and the missing folders above it below the game folder
// (taking existing ones in their case on disk). Returns the empty text on
// success, else a message naming the path and the system's reason.
std::string EnsureGameFolder(const std::filesystem::path& game, std::string_view relative);

// Writes to a temporary file beside the target and renames it over the
// target, so a failed write never leaves a truncated file. Returns the empty
// text on success, else a message naming the path and the system's reason.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The whole file, or nothing with the reason in message.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* message);
