#include "water.h"

#include <fstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

std::string TWaterGrid::Load(const std::filesystem::path& file) {
    // A grid of another size is another map, or a broken copy: ships would
    // sail on land. Only plain files are read, so a device never fills it.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "cannot open " + file.string();
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return "cannot read " + file.string();
    if (size != Cells.size())
        return file.string() + " holds " + std::to_string(size) +
               " bytes; a sea grid is exactly 400 x 400 = 160000 bytes";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot open " + file.string();
    std::vector<uint8_t> cells(Cells.size());
    in.read(reinterpret_cast<char*>(cells.data()), static_cast<std::streamsize>(cells.size()));
    if (in.gcount() != static_cast<std::streamsize>(cells.size()))
        return "cannot read " + file.string();
    Cells = std::move(cells);
    return {};
}

std::filesystem::path LibraryFolder() {
#ifdef _WIN32
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&LibraryFolder), &module))
        return {};
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    return std::filesystem::path(std::string(path, n)).parent_path();
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || !info.dli_fname) return {};
    std::error_code ec;
    auto path = std::filesystem::canonical(info.dli_fname, ec);
    return ec ? std::filesystem::path(info.dli_fname).parent_path() : path.parent_path();
#endif
}

#ifndef QUARLEN_DATA_FROM_LIBRARY
#define QUARLEN_DATA_FROM_LIBRARY ""
#endif

std::vector<std::filesystem::path> WaterCandidates() {
    std::vector<std::filesystem::path> paths{WaterFileName};
    if (auto folder = LibraryFolder(); !folder.empty()) {
        paths.push_back(folder / WaterFileName);
        // An installed library keeps its data apart from its code.
        const std::filesystem::path data = QUARLEN_DATA_FROM_LIBRARY;
        if (!data.empty()) paths.push_back((folder / data / WaterFileName).lexically_normal());
    }
    return paths;
}
