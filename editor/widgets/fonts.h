#pragma once

#include <QFont>

// The Windows faces the editor's look was laid out with. Each maps to an installed
// metric-compatible font so that texts keep the widths the layout expects.
enum class TFace { Arial, ArialBlack, CourierNew, MSSansSerif, SmallFonts };

// A font of the face with an em height of pixelSize pixels.
QFont FaceFont(TFace face, int pixelSize, bool bold = false);

// Windows' rule at 96 dpi (8 pt gives 11 px), so that sizes given in points come out the
// same on every screen and in off-screen pictures.
int PointPixels(int points);
QFont PointFont(TFace face, int points, bool bold = false);
