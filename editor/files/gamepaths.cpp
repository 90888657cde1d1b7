#include "gamepaths.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <vector>

#include "tokenizer.h"

namespace fs = std::filesystem;

namespace {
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
    if (fs::exists(folder / name, ec)) return name;
    const std::string wanted = UpperAscii(name);
    std::optional<std::string> best;
    fs::directory_iterator it(folder, ec);
    if (ec) return std::nullopt;
    for (const fs::directory_entry& entry : it) {
        std::string candidate = entry.path().filename().string();
        if (UpperAscii(candidate) == wanted && (!best || candidate < *best))
            best = std::move(candidate);
    }
    return best;
}

std::string SystemReason(int error) {
    return std::error_code(error, std::generic_category()).message();
}
} // namespace

fs::path GameRoot(std::string_view gameFolder) {
    std::string text(gameFolder);
    while (text.size() > 1 && (text.back() == '\\' || text.back() == '/')) text.pop_back();
    return fs::path(text);
}

fs::path ResolveGamePath(const fs::path& game, std::string_view relative) {
    fs::path result = game;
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
    return fs::is_regular_file(ResolveGamePath(game, relative), ec);
}

bool IsSafeFileName(std::string_view name) {
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
    }
    return true;
}

std::string EnsureGameFolder(const fs::path& game, std::string_view relative) {
    std::error_code ec;
    if (!fs::is_directory(game, ec)) return "The game folder " + game.string() + " does not exist";
    fs::path folder = game;
    for (const std::string& part : Components(relative)) {
        if (auto match = MatchInFolder(folder, part)) {
            folder /= *match;
        } else {
            folder /= part;
        }
        if (fs::is_directory(folder, ec)) continue;
        if (!fs::create_directory(folder, ec) && !fs::is_directory(folder)) {
            return "Unable to create folder " + folder.string() + ": " +
                   (ec ? ec.message() : std::string("a file of that name exists"));
        }
    }
    return {};
}

std::string WriteFileAtomically(const fs::path& target, std::string_view content) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    fs::path temp;
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target;
        temp += ".tmp" + std::to_string(salt % 100000) + "-" + std::to_string(counter++);
        if (!fs::exists(temp, ec)) break;
    }
    errno = 0;
    std::FILE* file = std::fopen(temp.string().c_str(), "wb");
    if (!file) return "Unable to create " + temp.string() + ": " + SystemReason(errno);

    bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    int error = ok ? 0 : errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        fs::remove(temp, ec);
        return "Unable to write " + target.string() + ": " + SystemReason(error);
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return "Unable to write " + target.string() + ": " + ec.message();
    }
    return {};
}

std::optional<std::string> ReadWholeFile(const fs::path& path, std::string* message) {
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file) {
        if (message) *message = "Unable to read " + path.string() + ": " + SystemReason(errno);
        return std::nullopt;
    }
    std::string text;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!ec) text.reserve(static_cast<size_t>(size));
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        if (message) *message = "Unable to read " + path.string() + ": " + SystemReason(error);
        return std::nullopt;
    }
    return text;
}
