#pragma once

#include <QImage>

#include "widgets/objects.h"

// The wizard's three image lists, painted in code from the map symbols' shapes.
inline constexpr int KindImageWidth = 100;
inline constexpr int KindImageHeight = 80;
inline constexpr int StrikeImageWidth = 72;
inline constexpr int StrikeImageHeight = 50;
inline constexpr int AirfieldImageSize = 40;

// ImageList1: two per combat kind, off and on (0/1 Quick Combat, 2/3 Advanced, 4/5 Surprise).
TImageList CombatKindImages();
// ImageList2: two per mission kind image Strike0..Strike8, off and on (2k, 2k + 1).
TImageList StrikeImages();
// ImageList3: three per airfield, inactive, Arab/Soviet and NATO (3i + state).
TImageList AirfieldImages();
