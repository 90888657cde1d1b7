#include "widgets/fonts.h"

#include <QStringList>

namespace {

// Families tried in order; the first installed one wins. The Windows name comes last so that a
// machine that has the original font still gets a metric-compatible one first.
QStringList FamiliesOf(TFace face) {
    switch (face) {
    case TFace::Arial:
    case TFace::MSSansSerif:
        return {"Liberation Sans", "Arimo", "DejaVu Sans", "Arial"};
    case TFace::ArialBlack:
        return {"DejaVu Sans", "Liberation Sans", "Arial Black"};
    case TFace::CourierNew:
        return {"Liberation Mono", "Cousine", "DejaVu Sans Mono", "Courier New"};
    case TFace::SmallFonts:
        return {"DejaVu Sans", "Liberation Sans", "Small Fonts"};
    }
    return {"Liberation Sans"};
}

} // namespace

QFont FaceFont(TFace face, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(FamiliesOf(face));
    font.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    // The wide black face is imitated by the heaviest weight of a wide sans.
    font.setWeight(face == TFace::ArialBlack ? QFont::Black : bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(face == TFace::CourierNew ? QFont::TypeWriter : QFont::SansSerif);
    if (face == TFace::SmallFonts) font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

int PointPixels(int points) {
    return (points * 96 + 36) / 72;
}

QFont PointFont(TFace face, int points, bool bold) {
    return FaceFont(face, PointPixels(points), bold);
}
