#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A Windows-style INI file kept as its lines, so that writing it back keeps the comments,
// sections and keys this program does not know. Sections and keys are matched without regard
// to case; the first of two equal keys wins, as the system's own reader does.
class TIniFile {
public:
    static TIniFile Parse(std::string_view text);

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::string Text(std::string_view section, std::string_view key,
                     std::string_view fallback = {}) const;
    // A value that is not a whole number in the range of int reads as the fallback.
    int Int(std::string_view section, std::string_view key, int fallback) const;
    bool Bool(std::string_view section, std::string_view key, bool fallback) const;

    // Replaces the key's value in place, or adds the key at the end of its section (and the
    // section at the end of the file). Line breaks in the value become blanks.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    void SetInt(std::string_view section, std::string_view key, int value);
    void SetBool(std::string_view section, std::string_view key, bool value);

    // The whole file, every line ended with CR LF.
    std::string Serialise() const;
    const std::vector<std::string>& Lines() const { return FLines; }

private:
    struct TKeyAt {
        size_t Line;
        std::string Value;
    };
    std::optional<TKeyAt> Find(std::string_view section, std::string_view key) const;
    // The line range [first, end) of the section's body, or nothing.
    bool SectionRange(std::string_view section, size_t& first, size_t& end) const;

    std::vector<std::string> FLines;
};

struct TIniRead {
    bool Exists = false;
    TIniFile File;
    std::string Message; // the file exists but could not be read
};

TIniRead ReadIniFile(const std::filesystem::path& path);

// Writes the file atomically (a temporary file renamed over the old one). Returns the empty
// text on success, else a message naming the path and the reason.
std::string WriteIniFile(const std::filesystem::path& path, const TIniFile& file);
