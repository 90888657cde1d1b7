/*
 * Finds the running program's folder and searches the library and data folders of a TInstallLayout
 * from it. The layout's two paths come from build-time macros. Both search functions use the
 * program folder as their base, and FindLibraryFolder returns empty rather than searching the
 * current folder.
 */
#include "files/installpaths.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

#ifndef VORKA_LIBRARIES_FROM_PROGRAMS
// Without the build's definition the path is empty, which means beside the program.
#define VORKA_LIBRARIES_FROM_PROGRAMS ""
#endif
#ifndef VORKA_DATA_FROM_PROGRAMS
#define VORKA_DATA_FROM_PROGRAMS ""
#endif

namespace {

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

} // namespace

TInstallLayout BuiltLayout() {
    return {VORKA_LIBRARIES_FROM_PROGRAMS, VORKA_DATA_FROM_PROGRAMS};
}

fs::path ProgramFolder() {
#ifdef _WIN32
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A result that fills the whole buffer may have been cut off, so it counts as unknown.
    if (n == 0 || n >= MAX_PATH) return {};
    return fs::path(std::wstring(path, n)).parent_path();
#else
    std::error_code ec;
    // On other systems the program's own path is read from the /proc/self/exe link; an error gives
    // the empty path.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
#endif
}

std::vector<fs::path> LibraryFolders(const fs::path& programFolder, const TInstallLayout& layout) {
    // The program folder is always searched first; the layout folder is normalised, so
    // "bin/../lib/x" reads as "lib/x".
    std::vector<fs::path> folders{programFolder};
    if (!layout.LibrariesFromPrograms.empty())
        folders.push_back((programFolder / layout.LibrariesFromPrograms).lexically_normal());
    return folders;
}

fs::path FindLibraryFolder(const fs::path& programFolder, const TInstallLayout& layout,
                           const std::string& fileName) {
    // An empty program folder would turn the search into one of the current folder.
    if (programFolder.empty()) return {};
    for (const fs::path& folder : LibraryFolders(programFolder, layout))
        if (IsFile(folder / fileName)) return folder;
    return programFolder;
}

fs::path FindDataFile(const fs::path& workFolder, const fs::path& programFolder,
                      const TInstallLayout& layout, const std::string& fileName) {
    std::vector<fs::path> candidates;
    // The order is working folder, program folder, then installed data folder; an empty folder is
    // left out rather than read as the current one.
    if (!workFolder.empty()) candidates.push_back(workFolder / fileName);
    if (!programFolder.empty()) {
        candidates.push_back(programFolder / fileName);
        if (!layout.DataFromPrograms.empty())
            candidates.push_back(
                (programFolder / layout.DataFromPrograms / fileName).lexically_normal());
    }
    for (const fs::path& path : candidates)
        if (IsFile(path)) return path;
    return {};
}
