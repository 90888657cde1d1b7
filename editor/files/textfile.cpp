/*
 * Reads and writes whole text files as lists of lines. Reading checks the path's status first, so
 * a missing file and a folder are told apart from a failed read, then cuts the text with LinesOf.
 * Writing joins the lines with TLineWriter and hands the text to WriteFileAtomically.
 */
#include "textfile.h"

#include <system_error>

#include "gamepaths.h"
#include "tokenizer.h"

namespace fs = std::filesystem;

TLinesRead ReadTextLines(const fs::path& path) {
    TLinesRead result;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return result;
    result.Exists = true;
    if (fs::is_directory(status)) {
        result.Message = "Unable to read " + path.string() + ": it is a folder";
        return result;
    }
    if (const std::optional<std::string> text = ReadWholeFile(path, &result.Message))
        result.Lines = LinesOf(*text);
    return result;
}

std::string WriteTextLines(const fs::path& path, const std::vector<std::string>& lines) {
    TLineWriter out;
    for (const std::string& line : lines) out.Line(line);
    return WriteFileAtomically(path, out.Text);
}

std::string QuoteField(std::string_view field) {
    std::string out = "\"";
    for (char c : field) {
        // A quote inside is written twice, e.g. a"b becomes "a""b", which Split reads back as the
        // one field a"b.
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}
