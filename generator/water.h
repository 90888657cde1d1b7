#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogues.h"

// The sea grid: 400 rows of 400 bytes, row ys (northward) and column xs
// (eastward) in map pixels; nonzero is sea.
class TWaterGrid {
public:
    static constexpr int Size = 400;

    TWaterGrid() : Cells(Size * Size, 0) {}

    // Reads the grid; a file that is not exactly 400 x 400 bytes is refused
    // and the grid stays as it was. Returns an empty text, or why the file
    // could not be taken.
    std::string Load(const std::filesystem::path& file);

    // Off the map is neither sea nor land, so searches for either stay on it.
    bool IsSea(int32_t xs, int32_t ys) const {
        return Inside(xs, ys) && Cells[ys * Size + xs] != 0;
    }
    bool IsLand(int32_t xs, int32_t ys) const {
        return Inside(xs, ys) && Cells[ys * Size + xs] == 0;
    }

    // Where a position of the files lies: its offsets may carry it into a
    // neighbouring map pixel, and that pixel is the one that counts, as the
    // editor's mission check takes it. The map's far edges belong to the
    // last pixels; off the map is neither sea nor land.
    bool IsSeaAt(const TGenPos& p) const;
    bool IsLandAt(const TGenPos& p) const;

    // The position itself when it lies at sea (sea true) or on land, else
    // the point nearest to it of the nearest pixel that does, given as that
    // pixel and an offset well inside it. Unchanged when no pixel does.
    TGenPos Nearest(const TGenPos& p, bool sea) const;

private:
    static bool Inside(int32_t xs, int32_t ys) {
        return xs >= 0 && xs < Size && ys >= 0 && ys < Size;
    }
    std::vector<uint8_t> Cells;
};

inline constexpr const char* WaterFileName = "water.dat";

// Where water.dat is looked for, in order: the current folder, the folder of
// the library itself, then the installed data folder.
std::vector<std::filesystem::path> WaterCandidates();

// The folder of the module holding this code (the library, or a program it is
// linked into); empty when the system cannot tell.
std::filesystem::path LibraryFolder();
