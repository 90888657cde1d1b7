#include "water.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <utility>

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

namespace {

constexpr int64_t Pixel = 2048; // map units per map pixel
constexpr int64_t Extent = TWaterGrid::Size * Pixel;
// How far inside its pixel a moved point is put, so that it stays there
// whatever the small jitters that follow it.
constexpr int64_t Inset = 64;

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// The map pixel a coordinate in map units falls in; the far edge is the last pixel's.
int32_t PixelOfUnits(int64_t u) {
    return static_cast<int32_t>(std::min<int64_t>(FloorDiv(u, Pixel), TWaterGrid::Size - 1));
}

// A position in map units from the map's corner.
std::pair<int64_t, int64_t> UnitsOf(const TGenPos& p) {
    return {int64_t{p.Xs} * Pixel + p.Xo, int64_t{p.Ys} * Pixel + p.Yo};
}

// The map pixel a position lies in; none off the map.
std::optional<std::pair<int32_t, int32_t>> PixelOf(const TGenPos& p) {
    const auto [x, y] = UnitsOf(p);
    if (x < 0 || x > Extent || y < 0 || y > Extent) return std::nullopt;
    return std::pair{PixelOfUnits(x), PixelOfUnits(y)};
}

} // namespace

bool TWaterGrid::IsSeaAt(const TGenPos& p) const {
    const auto at = PixelOf(p);
    return at && IsSea(at->first, at->second);
}

bool TWaterGrid::IsLandAt(const TGenPos& p) const {
    const auto at = PixelOf(p);
    return at && IsLand(at->first, at->second);
}

TGenPos TWaterGrid::Nearest(const TGenPos& p, bool sea) const {
    if (sea ? IsSeaAt(p) : IsLandAt(p)) return p;
    const auto units = UnitsOf(p);
    const int64_t x = units.first, y = units.second;
    const int32_t cx = std::clamp(PixelOfUnits(x), 0, Size - 1);
    const int32_t cy = std::clamp(PixelOfUnits(y), 0, Size - 1);
    // The point of pixel (px, py) nearest to (x, y), kept Inset from its edges.
    auto into = [&](int32_t px, int32_t py) {
        return std::pair{std::clamp(x, px * Pixel + Inset, px * Pixel + Pixel - 1 - Inset),
                         std::clamp(y, py * Pixel + Inset, py * Pixel + Pixel - 1 - Inset)};
    };
    double best = -1;
    int32_t bx = 0, by = 0;
    auto consider = [&](int32_t px, int32_t py) {
        if (!(sea ? IsSea(px, py) : IsLand(px, py))) return;
        const auto [qx, qy] = into(px, py);
        const double d = std::hypot(double(qx - x), double(qy - y));
        if (best < 0 || d < best) best = d, bx = px, by = py;
    };
    // Rings of pixels around the point's own, until no further ring can be
    // nearer (a pixel of ring r lies at least r - 1 pixels away) or the rings
    // have left the map.
    for (int32_t r = 0; r <= Size; ++r) {
        if (best >= 0 && double(r - 1) * Pixel > best) break;
        if (r == 0) {
            consider(cx, cy);
            continue;
        }
        for (int32_t k = -r; k <= r; ++k) {
            consider(cx + k, cy - r);
            consider(cx + k, cy + r);
            if (k != -r && k != r) {
                consider(cx - r, cy + k);
                consider(cx + r, cy + k);
            }
        }
    }
    if (best < 0) return p;
    const auto [qx, qy] = into(bx, by);
    return {bx, static_cast<int32_t>(qx - bx * Pixel), by, static_cast<int32_t>(qy - by * Pixel)};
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
