/*
 * Converts briefing text between the file's tagged lines and per-character styled text.
 * LoadBriefing scans each line for six fixed tags and carries the current colour and underline
 * from one line into the next. SaveBriefing writes a tag only where the style changes, and it
 * breaks up any plain text that would read as a tag. The file functions wrap these two with the
 * text line reader and writer, passing on the reader's message or the writer's result.
 */
#include "briefing.h"

#include <array>
#include <string_view>

#include "textfile.h"

namespace {

struct TTag {
    std::string_view Text;
    bool IsColour;
    TBriefColour Colour; // for colour tags
    bool Underline;      // for underline tags
};

// Closing tags set white or not-underlined rather than restoring an earlier state, so tags do not
// nest: "</c>" after two colour tags gives white, not the outer colour.
constexpr std::array<TTag, 6> Tags = {{
    {"<c=r>", true, TBriefColour::Red, false},
    {"<c=g>", true, TBriefColour::Green, false},
    {"<c=y>", true, TBriefColour::Yellow, false},
    {"</c>", true, TBriefColour::White, false},
    {"<u>", false, TBriefColour::White, true},
    {"</u>", false, TBriefColour::White, false},
}};

const TTag* TagAt(std::string_view line, size_t i) {
    // Matches at position i by prefix; substr clips at the line end, so a tag cut off by the end
    // never matches. No tag is a prefix of another, so their order here does not change the
    // result.
    for (const TTag& tag : Tags)
        if (line.substr(i, tag.Text.size()) == tag.Text) return &tag;
    return nullptr;
}

std::string_view ColourTag(TBriefColour colour) {
    switch (colour) {
    case TBriefColour::Red:
        return "<c=r>";
    case TBriefColour::Green:
        return "<c=g>";
    case TBriefColour::Yellow:
        return "<c=y>";
    case TBriefColour::White:
        break;
    }
    // White, and any value outside the four named colours, writes the closing colour tag.
    return "</c>";
}

} // namespace

TStyledText StyledFromPlain(const std::vector<std::string>& lines, TBriefColour colour,
                            bool underline) {
    TStyledText text;
    for (const std::string& line : lines) {
        TStyledLine& styled = text.Lines.emplace_back();
        // Every character gets the same colour and underline.
        for (char c : line) styled.push_back({c, colour, underline});
    }
    return text;
}

std::string PlainText(const TStyledLine& line) {
    std::string out;
    for (const TStyledChar& c : line) out += c.Ch;
    return out;
}

TStyledText LoadBriefing(const std::vector<std::string>& taggedLines) {
    TStyledText text;
    TBriefColour colour = TBriefColour::White;
    bool underline = false;
    for (const std::string& line : taggedLines) {
        TStyledLine& styled = text.Lines.emplace_back();
        for (size_t i = 0; i < line.size();) {
            // A tag takes no place in the styled line, and its effect lasts until the next tag of
            // its kind, even on later lines.
            if (const TTag* tag = TagAt(line, i)) {
                if (tag->IsColour)
                    colour = tag->Colour;
                else
                    underline = tag->Underline;
                i += tag->Text.size();
                continue;
            }
            styled.push_back({line[i], colour, underline});
            ++i;
        }
    }
    return text;
}

std::vector<std::string> SaveBriefing(const TStyledText& text) {
    std::vector<std::string> lines;
    bool colourKnown = false; // no colour written yet: the first character always opens one
    TBriefColour colour = TBriefColour::White;
    bool underline = false;
    for (const TStyledLine& styled : text.Lines) {
        std::string& line = lines.emplace_back();
        const std::string plain = PlainText(styled);
        for (size_t i = 0; i < styled.size(); ++i) {
            const TStyledChar& c = styled[i];
            // The style state is not reset per line, so a line opens with a tag only when its
            // first character differs in style from the last character written before it.
            if (!colourKnown || c.Colour != colour) {
                line += ColourTag(c.Colour);
                colour = c.Colour;
                colourKnown = true;
            }
            if (c.Underline != underline) {
                line += c.Underline ? "<u>" : "</u>";
                underline = c.Underline;
            }
            // For example, the plain text "<u>" with no underline gets "</u>" after its "<",
            // giving "<</u>u>". On loading, this reads as "<", a tag that changes nothing, then
            // "u>".
            line += c.Ch;
            // The mark-up has no escape: text that reads as a tag is broken up
            // by a tag that changes nothing, so that it loads back as text.
            if (TagAt(plain, i)) line += underline ? "<u>" : "</u>";
        }
    }
    return lines;
}

TStyledText LoadBriefingFile(const std::filesystem::path& path, std::string* message) {
    const TLinesRead read = ReadTextLines(path);
    // The message is passed on whether or not the read succeeded; a failed read yields an empty
    // text.
    if (message) *message = read.Message;
    if (!read.Ok()) return {};
    return LoadBriefing(read.Lines);
}

std::string SaveBriefingFile(const std::filesystem::path& path, const TStyledText& text) {
    return WriteTextLines(path, SaveBriefing(text));
}
