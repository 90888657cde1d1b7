#include <gtest/gtest.h>

#include <QFontInfo>
#include <vector>

#include "../gui/dlg_app.h"
#include "widgets/fonts.h"

namespace {

// The layout's widths depend on getting the metric-compatible font, not some fallback; a
// missing font package shows up here rather than as clipped labels.
TEST(Fonts, WindowsFacesResolveToInstalledCompatibleFonts) {
    EnsureGuiApp();
    struct Case {
        TFace Face;
        const char* Family;
    };
    const std::vector<Case> cases = {
        {TFace::Arial, "Liberation Sans"},      {TFace::MSSansSerif, "Liberation Sans"},
        {TFace::CourierNew, "Liberation Mono"}, {TFace::ArialBlack, "DejaVu Sans"},
        {TFace::SmallFonts, "DejaVu Sans"},
    };
    for (const Case& c : cases) {
        const QFont font = FaceFont(c.Face, 11, true);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.Family));
        EXPECT_EQ(QFontInfo(font).pixelSize(), 11);
    }
    // Windows' 96 dpi rule: the map's 6 and 8 point texts, the credits' 12 point.
    EXPECT_EQ(PointFont(TFace::SmallFonts, 6).pixelSize(), 8);
    EXPECT_EQ(PointFont(TFace::CourierNew, 8).pixelSize(), 11);
    EXPECT_EQ(PointFont(TFace::ArialBlack, 12).pixelSize(), 16);
}

} // namespace
