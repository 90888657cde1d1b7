#pragma once

#include <string>
#include <string_view>

// Folder and file-name helpers. Paths may use this platform's separator or the backslashes of
// the game's own files (the game folder text always ends with one); both count as separators.

inline constexpr char GameSeparator = '\\';

bool IsSeparator(char c);

// The empty text stays empty; a leading ".." becomes the current folder; trailing separators
// are removed.
std::string NormaliseFolder(std::string_view path);

// Creates the folder (one level) named by the normalised path; true when it exists afterwards.
bool CreateFolder(std::string_view path);

// Whether a file or folder matches the normalised path.
bool Exists(std::string_view path);

// The process's current folder, without a trailing separator.
std::string CurrentFolder();

// Everything up to and including the last separator; empty when there is none.
std::string FolderOf(std::string_view path);

// The name cut before its first '.'.
std::string StripExtension(std::string_view name);

// The path with every separator turned into this platform's, for handing to the system.
std::string NativePath(std::string_view path);
