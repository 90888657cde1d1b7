/*
 * Maps relative game paths onto the game folder by matching each component without regard to case,
 * and provides the checked file operations the editor uses there. ResolveGamePath and
 * EnsureGameFolder both split a path with Components and pick each folder entry with
 * MatchInFolder. ResolveGamePath stops listing folders at the first missing component, while
 * EnsureGameFolder creates that component and goes on. IsSafeFileName and EchoText shape names for
 * messages, ReadWholeFile enforces MaxGameFileBytes both before and during the read, and
 * WriteFileAtomically hands the write to TStagedFiles.
 */
#include "gamepaths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "stagedfiles.h"
#include "tokenizer.h"

namespace fs = std::filesystem;

namespace {
// Splits on both separators and drops empty components, so "UDL//x\\" gives {"UDL", "x"}; a
// leading or doubled separator adds nothing.
std::vector<std::string> Components(std::string_view relative) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : relative) {
        if (c == '\\' || c == '/') {
            if (!current.empty()) parts.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

// The entry of folder whose name equals name without regard to case; an exact
// match wins, otherwise the smallest matching name, so the choice never
// depends on the order in which the system lists the folder.
std::optional<std::string> MatchInFolder(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    // A name that exists as spelled is returned without listing the folder; on a case-blind system
    // this check also succeeds for every other spelling.
    if (fs::exists(folder / name, ec)) return name;
    const std::string wanted = UpperAscii(name);
    std::optional<std::string> best;
    fs::directory_iterator it(folder, ec);
    // A folder that is missing or cannot be listed gives nothing, which ResolveGamePath and
    // EnsureGameFolder both treat as a component not on disk.
    if (ec) return std::nullopt;
    for (const fs::directory_entry& entry : it) {
        std::string candidate = entry.path().filename().string();
        if (UpperAscii(candidate) == wanted && (!best || candidate < *best))
            best = std::move(candidate);
    }
    return best;
}

// Turns an errno value into the standard library's text for it.
std::string SystemReason(int error) {
    return std::error_code(error, std::generic_category()).message();
}
} // namespace

fs::path GameRoot(std::string_view gameFolder) {
    // Trailing separators are removed but a lone one stays, so "D:\\Game\\\\" gives "D:\\Game" and
    // "/" stays "/".
    std::string text(gameFolder);
    while (text.size() > 1 && (text.back() == '\\' || text.back() == '/')) text.pop_back();
    return fs::path(text);
}

fs::path ResolveGamePath(const fs::path& game, std::string_view relative) {
    fs::path result = game;
    // Once a component is missing no later one can exist, so the folders below it are not listed.
    // Example: "udl\\new\\x.udl" with UDL on disk and no "new" below it gives game/UDL/new/x.udl.
    bool onDisk = true;
    for (const std::string& part : Components(relative)) {
        if (onDisk) {
            if (auto match = MatchInFolder(result, part)) {
                result /= *match;
                continue;
            }
            onDisk = false;
        }
        result /= part;
    }
    return result;
}

bool GameFileExists(const fs::path& game, std::string_view relative) {
    std::error_code ec;
    // The path is resolved first, so a file stored in another case counts; any error from the
    // check reads as false.
    return fs::is_regular_file(ResolveGamePath(game, relative), ec);
}

bool IsSafeFileName(std::string_view name) {
    // The empty name passes here; PlanListSlotUpdate refuses an empty base itself.
    if (name.empty()) return true;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        // Byte values up to 32 cover the blank and all control characters.
        if (static_cast<unsigned char>(c) <= 32 ||
            std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            return false;
    }
    if (name.back() == '.') return false;
    // Windows keeps these names for devices, whatever extension follows.
    const std::string stem = UpperAscii(name.substr(0, name.find('.')));
    // The stem ends at the first dot: "con.txt" and "Com1.log" give "CON" and "COM1", both
    // refused, while "COM10" has a five-letter stem and passes.
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return false;
    if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
        stem[3] >= '0' && stem[3] <= '9')
        return false;
    return true;
}

std::string EchoText(std::string_view text, size_t limit) {
    std::string out;
    // "ab\ncd" gives "ab?cd"; a 45-character text keeps its first 40 characters and gains "...".
    for (char c : text.substr(0, limit))
        out.push_back(static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c);
    if (text.size() > limit) out += "...";
    return out;
}

std::string EnsureGameFolder(const fs::path& game, std::string_view relative) {
    std::error_code ec;
    if (!fs::is_directory(game, ec)) return "The game folder " + game.string() + " does not exist";
    fs::path folder = game;
    // Each part is matched in its case on disk, including parts inside folders this loop has just
    // created.
    for (const std::string& part : Components(relative)) {
        if (auto match = MatchInFolder(folder, part)) {
            folder /= *match;
        } else {
            folder /= part;
        }
        if (fs::is_directory(folder, ec)) continue;
        // create_directory gives false when the folder already exists, so a folder made elsewhere
        // since the check above still counts as success; when the system reports no error, the
        // message blames a file of that name.
        if (!fs::create_directory(folder, ec) && !fs::is_directory(folder)) {
            return "Unable to create folder " + folder.string() + ": " +
                   (ec ? ec.message() : std::string("a file of that name exists"));
        }
    }
    return {};
}

std::string WriteFileAtomically(const fs::path& target, std::string_view content) {
    TStagedFiles files;
    // A staging failure returns its message at once, and nothing is committed.
    if (std::string message = files.Stage(target, content); !message.empty()) return message;
    return files.Commit();
}

std::optional<std::string> ReadWholeFile(const fs::path& path, std::string* message) {
    auto fail = [&](const std::string& reason) -> std::optional<std::string> {
        if (message) *message = "Unable to read " + path.string() + ": " + reason;
        return std::nullopt;
    };
    // Links are followed, but what they lead to must be a plain file: a device
    // never ends and a pipe blocks for ever.
    std::error_code ec;
    // status follows links, so a link to a regular file is read and a link to anything else is
    // refused.
    const fs::file_status status = fs::status(path, ec);
    if (ec) return fail(ec.message());
    if (!fs::is_regular_file(status)) return fail("it is not a regular file");
    // The size is checked before opening, so an oversized file is never read into memory.
    const auto size = fs::file_size(path, ec);
    if (ec) return fail(ec.message());
    if (size > MaxGameFileBytes) return fail(TooLargeReason());

    // errno is cleared so that a failed open reports its own reason rather than an older one.
    errno = 0;
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file) return fail(SystemReason(errno));
    std::string text;
    text.reserve(static_cast<size_t>(size));
    char buffer[65536];
    size_t n;
    // The limit holds even for a file that grows while it is read.
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() <= MaxGameFileBytes)
        text.append(buffer, n);
    // The loop stops once text passes the limit, so at most one 64 KiB buffer beyond
    // MaxGameFileBytes is held before the refusal below. The error state and errno are taken
    // before fclose, which may change errno.
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) return fail(SystemReason(error));
    if (text.size() > MaxGameFileBytes) return fail(TooLargeReason());
    return text;
}

std::string TooLargeReason() {
    // With 8 MiB and a 1 MiB divisor this says "larger than 8 MB"; the division rounds down.
    return "it is larger than " + std::to_string(MaxGameFileBytes / (1024 * 1024)) +
           " MB, far more than any mission holds";
}
