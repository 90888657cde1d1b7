/*
 * Keeps an INI file as its list of lines and edits those lines in place, so unknown content
 * survives a round trip. Parse splits the text. SectionRange finds the first header of a section
 * and the body up to the next header, and Find picks the first matching key in that body. The
 * typed readers all go through Value. Set replaces or inserts one line, Serialise joins the lines
 * with CR LF, and ReadIniFile and WriteIniFile connect this to ReadWholeFile and
 * WriteFileAtomically.
 */
#include "inifile.h"

#include <charconv>
#include <system_error>

#include "document/asciicase.h"
#include "gamepaths.h"

namespace fs = std::filesystem;

namespace {

// A CR is trimmed only at the end, for lines that still carry one.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    return UpperAscii(a) == UpperAscii(b);
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionOf(std::string_view line) {
    // "[ Main ] ; note" gives "Main": text after the first ']' is ignored, "[]" gives an empty
    // name, and "[Main" with no ']' is no header.
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    const size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

// Key and value of a "key=value" line; comments and other lines give nothing.
bool KeyOf(std::string_view line, std::string_view& key, std::string_view& value) {
    const std::string_view trimmed = Trim(line);
    // Lines starting with ';' or '#' are comments; a line starting with '=' has no key and is
    // skipped.
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return false;
    const size_t eq = trimmed.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    key = Trim(trimmed.substr(0, eq));
    // Values are trimmed but not unquoted: "a = \"b\" " gives key a and value "\"b\"".
    value = Trim(trimmed.substr(eq + 1));
    return !key.empty();
}

std::string OneLine(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

} // namespace

TIniFile TIniFile::Parse(std::string_view text) {
    TIniFile file;
    // Every leading byte-order mark goes: one kept would be written back and
    // lost at the next read.
    while (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // A final LF adds no empty line, because the loop ends when start reaches the size: "a\r\nb\n"
    // gives {"a", "b"}, while "a\n\n" gives {"a", ""}. An empty text gives no lines.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        file.FLines.emplace_back(line);
        start = end + 1;
    }
    return file;
}

bool TIniFile::SectionRange(std::string_view section, size_t& first, size_t& end) const {
    for (size_t i = 0; i < FLines.size(); ++i) {
        const auto name = SectionOf(FLines[i]);
        // Only the first header with this name is searched, so keys under a repeated section are
        // never found.
        if (!name || !SameName(*name, section)) continue;
        first = i + 1;
        // The body ends at the next header line or at the end of the file.
        end = first;
        while (end < FLines.size() && !SectionOf(FLines[end])) ++end;
        return true;
    }
    return false;
}

std::optional<TIniFile::TKeyAt> TIniFile::Find(std::string_view section,
                                               std::string_view key) const {
    size_t first = 0, end = 0;
    if (!SectionRange(section, first, end)) return std::nullopt;
    for (size_t i = first; i < end; ++i) {
        std::string_view k, v;
        // The first matching key wins; later duplicates stay in the lines untouched.
        if (KeyOf(FLines[i], k, v) && SameName(k, key)) return TKeyAt{i, std::string(v)};
    }
    return std::nullopt;
}

std::optional<std::string> TIniFile::Value(std::string_view section, std::string_view key) const {
    auto found = Find(section, key);
    if (!found) return std::nullopt;
    return std::move(found->Value);
}

std::string TIniFile::Text(std::string_view section, std::string_view key,
                           std::string_view fallback) const {
    auto value = Value(section, key);
    return value ? *value : std::string(fallback);
}

int TIniFile::Int(std::string_view section, std::string_view key, int fallback) const {
    const auto value = Value(section, key);
    if (!value || value->empty()) return fallback;
    const char* first = value->data();
    const char* last = first + value->size();
    // from_chars accepts no '+' sign, so it is skipped by hand. A value with trailing text such as
    // "12abc", or one outside the range of int, leaves ptr short of last or sets ec, and gives the
    // fallback.
    if (*first == '+') ++first;
    int result = 0;
    const auto [ptr, ec] = std::from_chars(first, last, result);
    if (ec != std::errc() || ptr != last) return fallback;
    return result;
}

bool TIniFile::Bool(std::string_view section, std::string_view key, bool fallback) const {
    // Any non-zero whole number reads as true; "yes" is not a number and gives the fallback.
    return Int(section, key, fallback ? 1 : 0) != 0;
}

void TIniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (const auto found = Find(section, key)) {
        std::string_view k, v;
        // The key keeps its spelling from the file, but the line is rewritten as key=value, so
        // blanks around '=' are lost.
        KeyOf(FLines[found->Line], k, v);
        FLines[found->Line] = std::string(k) + "=" + OneLine(value);
        return;
    }
    const std::string line = std::string(key) + "=" + OneLine(value);
    size_t first = 0, end = 0;
    // A missing section goes at the end of the file, header then key, with no blank line before
    // it.
    if (!SectionRange(section, first, end)) {
        std::string header(1, '[');
        header.append(section).push_back(']');
        FLines.push_back(std::move(header));
        FLines.push_back(line);
        return;
    }
    // After the section's last non-blank line, so blank separators stay between sections.
    size_t at = end;
    while (at > first && Trim(FLines[at - 1]).empty()) --at;
    // Example: lines [S], a=1, blank, [T] give first 1 and end 3; at steps back over the blank to
    // 2, so the key goes in before the blank.
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(at), line);
}

void TIniFile::SetInt(std::string_view section, std::string_view key, int value) {
    Set(section, key, std::to_string(value));
}

void TIniFile::SetBool(std::string_view section, std::string_view key, bool value) {
    // "1" and "0" read back through Bool as true and false.
    Set(section, key, value ? "1" : "0");
}

std::string TIniFile::Serialise() const {
    std::string out;
    for (const std::string& line : FLines) {
        // Each line ends with CR LF, the last one too, so a file read with bare LF is written back
        // with CR LF.
        out += line;
        out += "\r\n";
    }
    return out;
}

TIniRead ReadIniFile(const fs::path& path) {
    TIniRead result;
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, is no error: Exists stays false,
    // with an empty File and no Message.
    if (!fs::exists(path, ec)) return result;
    result.Exists = true;
    std::string message;
    const auto bytes = ReadWholeFile(path, &message);
    if (!bytes) {
        // A fallback message covers a failure that left message empty.
        result.Message = message.empty() ? path.string() + ": cannot be read" : message;
        return result;
    }
    result.File = TIniFile::Parse(*bytes);
    return result;
}

std::string WriteIniFile(const fs::path& path, const TIniFile& file) {
    return WriteFileAtomically(path, file.Serialise());
}
