#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Whole text files as lists of lines, for the list and briefing files.

struct TLinesRead {
    bool Exists = false;            // false: no such file (Message stays empty)
    std::vector<std::string> Lines; // without their line ends
    std::string Message;            // set when the file exists but could not be read
    bool Ok() const { return Exists && Message.empty(); }
};

TLinesRead ReadTextLines(const std::filesystem::path& path);

// Writes every line followed by CR LF, replacing the file atomically. Returns the empty text
// on success, else a message naming the path and the system's reason.
std::string WriteTextLines(const std::filesystem::path& path,
                           const std::vector<std::string>& lines);

// The field as a double-quoted text, quotes inside doubled, so that it reads back as one field.
std::string QuoteField(std::string_view field);
