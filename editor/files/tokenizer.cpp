/*
 * Implements the shared line grammar, the cutting of a text into lines, and the reading and
 * writing of integers. Split returns views straight into the caller's line wherever a field can be
 * used as it stands. It copies into its own Unquoted buffer only for a quoted field that holds a
 * doubled quote or has text glued after its closing quote. TTextLines keeps one string plus an
 * (offset, length) span per line, and LinesOf turns those spans back into strings.
 */
#include "tokenizer.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace {
bool IsSeparator(char c) {
    // Every control character, the space and the comma end a field; the unsigned cast keeps bytes
    // above 127, negative as char, from counting as separators.
    return static_cast<unsigned char>(c) <= 32 || c == ',';
}
} // namespace

void TFieldList::Split(std::string_view line) {
    Fields.clear();
    Unquoted.clear();
    // Unquoted text is never longer than the line, so the views into it stay put.
    Unquoted.reserve(line.size());
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        while (i < n && IsSeparator(line[i])) ++i;
        if (i >= n) break;
        if (line[i] != '"') {
            const size_t start = i;
            while (i < n && !IsSeparator(line[i])) ++i;
            Fields.push_back(line.substr(start, i - start));
            continue;
        }
        // Quoted field: up to the closing quote; "" stands for one quote.
        ++i;
        const size_t start = i;
        bool doubled = false;
        // A quote that is never closed runs to the end of the line, and all the rest becomes the
        // field.
        while (i < n) {
            if (line[i] == '"') {
                if (i + 1 < n && line[i + 1] == '"') {
                    doubled = true;
                    i += 2;
                    continue;
                }
                break;
            }
            ++i;
        }
        const std::string_view inner = line.substr(start, i - start);
        if (i < n) ++i; // the closing quote
        // Text glued to the closing quote belongs to the same field.
        const size_t tailStart = i;
        while (i < n && !IsSeparator(line[i])) ++i;
        const std::string_view tail = line.substr(tailStart, i - tailStart);
        // The common case needs no copy: the field is a view into the line itself.
        if (!doubled && tail.empty()) {
            Fields.push_back(inner);
            continue;
        }
        const size_t from = Unquoted.size();
        // Each doubled quote is kept once: after copying the first quote, the index also skips the
        // second, so inner a""b becomes a"b.
        for (size_t k = 0; k < inner.size(); ++k) {
            Unquoted.push_back(inner[k]);
            if (inner[k] == '"') ++k;
        }
        // For example, "ab"cd yields the single field abcd.
        Unquoted.append(tail);
        Fields.push_back(std::string_view(Unquoted).substr(from));
    }
}

std::vector<std::string> SplitFields(std::string_view line) {
    TFieldList f;
    f.Split(line);
    // Copied into strings because the views may point into f's Unquoted buffer, which dies on
    // return.
    return {f.All().begin(), f.All().end()};
}

TTextLines::TTextLines(std::string text) : Text(std::move(text)) {
    // memchr finds both line-end characters far faster than a byte loop.
    const char* const begin = Text.data();
    const char* const end = begin + Text.size();
    // Returns end when the character does not occur again, so the last line stops at the end of
    // the text.
    auto next = [&](const char* from, char c) {
        const void* p =
            from < end ? std::memchr(from, c, static_cast<size_t>(end - from)) : nullptr;
        return p ? static_cast<const char*>(p) : end;
    };
    Spans.reserve(Text.size() / 32);
    const char* start = begin;
    const char* cr = next(begin, '\r');
    const char* lf = next(begin, '\n');
    while (start < end) {
        // A search is redone only after the cursor has passed its last hit, so each character's
        // search goes over the text once in all.
        if (cr < start) cr = next(start, '\r');
        if (lf < start) lf = next(start, '\n');
        const char* stop = cr < lf ? cr : lf;
        Spans.emplace_back(static_cast<size_t>(start - begin), static_cast<size_t>(stop - start));
        if (stop == end) break;
        // CR directly followed by LF is one line end: "a\n\rb" gives a, an empty line and b, and a
        // final line end adds no empty last line.
        start = stop + ((stop == cr && stop + 1 == lf) ? 2 : 1);
    }
}

TTextLines TTextLines::FromLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) {
        text += l;
        text += "\r\n";
    }
    return TTextLines(std::move(text));
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        i = 1;
    }
    // An empty field or a lone sign is rejected; ten digits always fit in int64, so the range is
    // checked after the sign, e.g. "2147483648" fails and "-2147483648" passes.
    if (i == text.size() || text.size() - i > 10) return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        // Characters below '0' wrap to large unsigned values, so one comparison rejects every
        // non-digit.
        const unsigned digit = static_cast<unsigned char>(text[i]) - '0';
        if (digit > 9) return std::nullopt;
        value = value * 10 + digit;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

TLineWriter& TLineWriter::operator<<(int32_t value) {
    // 16 characters hold any int32, sign included, so to_chars cannot run out of room.
    char buffer[16];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    Text.append(buffer, r.ptr);
    return *this;
}

TLineWriter& TLineWriter::operator<<(int64_t value) {
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    Text.append(buffer, r.ptr);
    return *this;
}

std::vector<std::string> LinesOf(std::string_view text) {
    // TTextLines owns its text, so the view is copied into a string first.
    TTextLines lines{std::string(text)};
    std::vector<std::string> out;
    out.reserve(lines.Count());
    for (size_t i = 0; i < lines.Count(); ++i) out.emplace_back(lines.Line(i));
    return out;
}
