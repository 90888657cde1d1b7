#pragma once

#include <QPixmap>

#include <array>

class TObjects;

// Every picture the map view paints with: the four map styles, the tile that
// fills the viewport beside the map, and the symbol image lists.
struct TMapArt {
    std::array<QPixmap, 4> Maps; // Map1, Map2, Map1B, Map2B
    QPixmap BackGround;
    const TObjects* Objects = nullptr;
};

// The pictures from the program's resources and the one symbol holder.
TMapArt LoadMapArt();
