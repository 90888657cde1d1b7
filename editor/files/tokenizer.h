#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/asciicase.h"

// The line grammar shared by every mission and list file: fields separated by
// blanks (any character up to code 32) and commas; a field in double quotes
// keeps its blanks and commas, and a doubled quote inside it is one quote.
// The tokenizer knows nothing of missions.
class TFieldList {
public:
    // Splits one line. The views stay valid until the next Split or destruction.
    void Split(std::string_view line);

    size_t Count() const { return Fields.size(); }
    std::string_view operator[](size_t i) const { return i < Fields.size() ? Fields[i] : ""; }
    const std::vector<std::string_view>& All() const { return Fields; }

private:
    std::vector<std::string_view> Fields;
    std::string Unquoted; // storage for quoted fields that held doubled quotes
};

std::vector<std::string> SplitFields(std::string_view line);

// A whole text file held in memory and cut into lines at CR LF (a lone CR or
// LF also ends a line, so files edited elsewhere still read).
class TTextLines {
public:
    TTextLines() = default;
    explicit TTextLines(std::string text);
    static TTextLines FromLines(const std::vector<std::string>& lines);

    size_t Count() const { return Spans.size(); }
    std::string_view Line(size_t i) const {
        return i < Spans.size() ? std::string_view(Text).substr(Spans[i].first, Spans[i].second)
                                : std::string_view();
    }

private:
    std::string Text;
    std::vector<std::pair<size_t, size_t>> Spans; // offset, length into Text
};

// Reads a whole field as a decimal integer (optional sign); nothing else may follow.
std::optional<int32_t> ParseInt32(std::string_view text);

// Builds a file's text line by line with CR LF line ends, the form every
// writer of the game's files uses.
class TLineWriter {
public:
    TLineWriter& operator<<(std::string_view text) {
        Text.append(text);
        return *this;
    }
    TLineWriter& operator<<(char c) {
        Text.push_back(c);
        return *this;
    }
    TLineWriter& operator<<(int32_t value);
    TLineWriter& operator<<(int64_t value);
    void EndLine() { Text.append("\r\n"); }
    void Line(std::string_view text) {
        Text.append(text);
        EndLine();
    }

    std::string Text;
};

// The lines of a text as written by TLineWriter (for tests and tools).
std::vector<std::string> LinesOf(std::string_view text);
