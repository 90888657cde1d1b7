#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A briefing as the editor shows it: lines of characters, each with a colour and an
// underline flag. The main window maps its rich-text control onto this.
enum class TBriefColour : uint8_t { White, Red, Green, Yellow };

struct TStyledChar {
    char Ch = ' ';
    TBriefColour Colour = TBriefColour::White;
    bool Underline = false;
    friend bool operator==(const TStyledChar&, const TStyledChar&) = default;
};

using TStyledLine = std::vector<TStyledChar>;

struct TStyledText {
    std::vector<TStyledLine> Lines;
    friend bool operator==(const TStyledText&, const TStyledText&) = default;
};

// Plain text lines in one style.
TStyledText StyledFromPlain(const std::vector<std::string>& lines,
                            TBriefColour colour = TBriefColour::White, bool underline = false);
// The characters of a line without their styles.
std::string PlainText(const TStyledLine& line);

// Tagged briefing file lines to styled text. A tag holds until the next tag of its kind,
// however far away, and across line ends; text before any tag is white, not underlined.
TStyledText LoadBriefing(const std::vector<std::string>& taggedLines);

// Styled text to tagged file lines: the first character opens with its colour tag, and tags
// follow only where the colour or the underline changes (the state runs on across lines).
std::vector<std::string> SaveBriefing(const TStyledText& text);

// The briefing file at `path`; an absent file gives an empty text. `message` is set when the
// file exists but cannot be read.
TStyledText LoadBriefingFile(const std::filesystem::path& path, std::string* message = nullptr);

// Writes the tagged lines to `path` (CR LF, replaced atomically); empty text or a message.
std::string SaveBriefingFile(const std::filesystem::path& path, const TStyledText& text);
