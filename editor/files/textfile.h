#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The game's files are 8-bit text with CR LF line ends. Bytes pass through unchanged.

namespace textfile {

struct TLinesRead {
    bool Exists = false;            // false: no such file (Message stays empty)
    std::vector<std::string> Lines; // without their line ends
    std::string Message;            // set when the file exists but could not be read
    bool Ok() const { return Exists && Message.empty(); }
};

// Splits at CR LF, and also at a lone LF or CR so files edited elsewhere read the same.
std::vector<std::string> SplitTextLines(std::string_view bytes);

TLinesRead ReadTextLines(const std::filesystem::path& path);

// Writes every line followed by CR LF into a temporary file beside the target, then renames
// it over the target, so a failed write never leaves a truncated file. Returns an empty text
// on success, else a message naming the path and the system's reason.
std::string WriteTextLines(const std::filesystem::path& path,
                           const std::vector<std::string>& lines);

// The same for bytes already laid out.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The path of `relative` (components separated by '\' or '/', as the game names them) inside
// the game folder. Each component that exists with another case is taken as it exists on
// disk, because the game runs on a case-blind file system; missing ones keep the given case.
std::filesystem::path ResolveGamePath(const std::filesystem::path& game, std::string_view relative);

// False for a name that could reach outside its folder: one holding '/', '\', ':' or "..",
// or a control character.
bool IsSafeFileName(std::string_view name);

// Splits a line into fields at blanks (any character of code 32 or below) and commas; a field
// in double quotes keeps its blanks and commas, and a doubled quote inside it is one quote.
std::vector<std::string> SplitFields(std::string_view line);

// The field as a double-quoted text, quotes inside doubled.
std::string QuoteField(std::string_view field);

} // namespace textfile
