#include "textfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace textfile {

std::vector<std::string> SplitTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(bytes.substr(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
    return lines;
}

TLinesRead ReadTextLines(const fs::path& path) {
    TLinesRead result;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return result;
    result.Exists = true;
    if (fs::is_directory(status)) {
        result.Message = path.string() + ": is a folder, not a file";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.Message = path.string() + ": cannot be read: " + std::strerror(errno);
        return result;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        result.Message = path.string() + ": reading failed";
        return result;
    }
    result.Lines = SplitTextLines(bytes.view());
    return result;
}

std::string WriteTextLines(const fs::path& path, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return WriteFileAtomically(path, bytes);
}

std::string WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    // A name unique enough that two saves never share a temporary file.
    std::random_device random;
    std::string tempName = ".";
    tempName += path.filename().string();
    tempName += ".tmp";
    tempName += std::to_string(random());
    const fs::path temp = path.parent_path() / tempName;
    auto failure = [&](const std::string& reason) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return "Cannot write " + path.string() + ": " + reason;
    };
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return failure(std::strerror(errno));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) return failure(std::strerror(errno));
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) return failure(ec.message());
    return {};
}

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// The entry of `folder` named `name` in any case: the exact name when it exists, else the
// first match in name order (so the choice does not depend on the directory's order).
std::string EntryIgnoringCase(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(folder / name, ec))) return name;
    std::vector<std::string> matches;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (SameIgnoringCase(entry, name)) matches.push_back(std::move(entry));
    }
    if (matches.empty()) return name;
    return *std::min_element(matches.begin(), matches.end());
}

} // namespace

fs::path ResolveGamePath(const fs::path& game, std::string_view relative) {
    fs::path result = game;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string part(relative.substr(start, end - start));
        if (!part.empty()) result /= EntryIgnoringCase(result, part);
        start = end + 1;
    }
    return result;
}

bool IsSafeFileName(std::string_view name) {
    if (name.find_first_of("/\\:") != std::string_view::npos) return false;
    if (name.find("..") != std::string_view::npos) return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 32; });
}

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    auto isSeparator = [](char c) { return static_cast<unsigned char>(c) <= 32 || c == ','; };
    size_t i = 0;
    while (true) {
        while (i < line.size() && isSeparator(line[i])) ++i;
        if (i >= line.size()) break;
        std::string field;
        if (line[i] == '"') {
            ++i;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
        }
        // Text after a closing quote, or an unquoted field, runs to the next separator.
        while (i < line.size() && !isSeparator(line[i])) field += line[i++];
        fields.push_back(std::move(field));
    }
    return fields;
}

std::string QuoteField(std::string_view field) {
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace textfile
