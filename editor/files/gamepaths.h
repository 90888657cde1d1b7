#pragma once

#include <cstdint>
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

// False for a name the game's system cannot store or that could reach outside
// its folder: blanks and control characters, any of <>:"/\|?*, "..", a final
// dot, or a device name (CON, PRN, AUX, NUL, COM0-9, LPT0-9, with any
// extension). Blanks are refused because the files write names unquoted.
bool IsSafeFileName(std::string_view name);

// What the messages say about a refused name.
inline constexpr std::string_view UnsafeNameRule =
    "a file name may not hold blanks, path separators or any of <>:\"|?*, nor \"..\", "
    "end with a dot, or be a device name such as CON";

// A name or field from a file as a message echoes it: control characters as
// '?', cut after `limit` characters.
std::string EchoText(std::string_view text, size_t limit = 40);

// Creates the folder and the missing folders above it below the game folder
// (taking existing ones in their case on disk). Returns the empty text on
// success, else a message naming the path and the system's reason.
std::string EnsureGameFolder(const std::filesystem::path& game, std::string_view relative);

// Writes to a temporary file beside the target, flushes it to the disk and
// renames it over the target in one step, so the file is never missing and
// never truncated, even after a crash. Returns the empty text on success, else
// a message naming the path and the system's reason.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// No game file, list or settings file comes near this size; anything larger
// is refused before it is read.
inline constexpr std::uintmax_t MaxGameFileBytes = 8 * 1024 * 1024;

// The whole file, or nothing with the reason in message. Only regular files
// (or links to them) of at most MaxGameFileBytes are read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* message);

// Why a file above MaxGameFileBytes is refused, for messages.
std::string TooLargeReason();
