/*
 * Turns user and game-file paths into folders and native paths, and queries the file system
 * through std::filesystem with error codes, so file-system failures come back as false or empty
 * text rather than as exceptions. CreateFolder and Exists both start with NormaliseFolder, which
 * resolves a leading ".." against CurrentFolder and drops trailing separators. NativePath then
 * turns every accepted separator into the platform's before the path reaches the system.
 */
#include "folders.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool IsSeparator(char c) {
    return c == GameSeparator || c == char(fs::path::preferred_separator) || c == '/';
}

std::string NormaliseFolder(std::string_view path) {
    std::string result;
    // Only the two dots are replaced: "..\Data" becomes the current folder followed by "\Data",
    // and the separator after the dots is kept.
    if (path.starts_with(".."))
        result = CurrentFolder() + std::string(path.substr(2));
    else
        result = std::string(path);
    while (!result.empty() && IsSeparator(result.back())) result.pop_back();
    return result;
}

std::string NativePath(std::string_view path) {
    std::string result(path);
    for (char& c : result)
        if (IsSeparator(c)) c = char(fs::path::preferred_separator);
    return result;
}

bool CreateFolder(std::string_view path) {
    const std::string folder = NormaliseFolder(path);
    if (folder.empty()) return false;
    std::error_code error;
    const fs::path native(NativePath(folder));
    fs::create_directory(native, error);
    // create_directory does not report an already existing folder as an error, so success rests on
    // the is_directory check made afterwards.
    return !error && fs::is_directory(native, error);
}

bool Exists(std::string_view path) {
    const std::string name = NormaliseFolder(path);
    if (name.empty()) return false;
    std::error_code error;
    return fs::exists(fs::path(NativePath(name)), error);
}

std::string CurrentFolder() {
    // The full folder even when it is long: a cut folder would name some other place.
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (error) return {};
    std::string text = current.string();
    // The root keeps its separator; anything else is returned without one.
    while (text.size() > 1 && IsSeparator(text.back())) text.pop_back();
    return text;
}

std::string FolderOf(std::string_view path) {
    // The scan runs from the end: for "a\b/c.pdl" the first separator met is '/' at index 3, which
    // gives "a\b/".
    for (size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1])) return std::string(path.substr(0, i));
    return {};
}

std::string StripExtension(std::string_view name) {
    // find returns npos when there is no '.', and substr then keeps the whole name; "a.b.pdl"
    // gives "a".
    return std::string(name.substr(0, name.find('.')));
}
