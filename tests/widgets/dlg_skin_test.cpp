/*
 * Checks the skin pictures embedded under the Qt resource path ":/skin/<name>.png". It first
 * checks that each picture has its expected size. It then checks that the edge pixels of the frame
 * pieces agree wherever two pieces meet. Both tests start the GUI application and call Objects(),
 * discarding its result, before any picture is read.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "../gui/dlg_app.h"
#include "widgets/objects.h"

namespace {

// A name with no embedded picture gives a null image, whose size cannot match, so the missing
// picture shows up as a failure under its own name.
QImage Skin(const char* name) {
    return QImage(QStringLiteral(":/skin/%1.png").arg(QLatin1String(name)));
}

TEST(Skin, EveryPictureIsEmbeddedAtItsSize) {
    EnsureGuiApp();
    (void)Objects();
    struct Case {
        const char* Name;
        int W, H;
    };
    const std::vector<Case> cases = {
        {"Frame1", 212, 40},    {"Frame2", 64, 40},     {"Frame3", 128, 40},
        {"Frame4", 212, 16},    {"Frame5", 212, 32},    {"Frame6", 212, 24},
        {"Frame7", 212, 20},    {"Frame8", 64, 20},     {"Frame9", 40, 20},
        {"Frame10", 20, 40},    {"Frame11", 20, 32},    {"Frame12", 20, 40},
        {"BackGround", 64, 64}, {"MissType0", 144, 56}, {"MissType1", 144, 56},
        {"MissType2", 144, 56}, {"MissType3", 144, 56}, {"Credit0", 320, 120},
        {"Logo", 180, 64},
    };
    // The streamed name tells which picture failed.
    for (const Case& c : cases) EXPECT_EQ(Skin(c.Name).size(), QSize(c.W, c.H)) << c.Name;
}

// The frame around the map is drawn from separate pieces; the lines along the map must run on
// without a step wherever the pieces meet.
TEST(Skin, FramePiecesMeetWithoutSteps) {
    EnsureGuiApp();
    (void)Objects();
    // Compares one pixel from each image, both on row y, at the columns given for each.
    const auto sameRows = [](const QImage& a, int ax, const QImage& b, int bx, int y) {
        return a.pixel(ax, y) == b.pixel(bx, y);
    };
    const QImage f1 = Skin("Frame1"), f2 = Skin("Frame2"), f3 = Skin("Frame3");
    // Rows 37 to 39 are the bottom three rows of the 40-high top pieces. Frame2's right edge must
    // also match its own left edge, so copies of it can sit side by side.
    for (int y = 37; y < 40; ++y) {
        EXPECT_TRUE(sameRows(f1, 211, f2, 0, y)) << y;
        EXPECT_TRUE(sameRows(f2, 63, f3, 0, y)) << y;
        EXPECT_TRUE(sameRows(f2, 63, f2, 0, y)) << y;
    }
    const QImage f4 = Skin("Frame4"), f5 = Skin("Frame5"), f6 = Skin("Frame6");
    // Columns 206 to 211 are the right six columns of the 212-wide pieces. Frame4, Frame5 and
    // Frame6 stack downwards, and the last row of each (15 of 16, 31 of 32) must equal the first
    // row of the next.
    for (int x = 206; x < 212; ++x) {
        EXPECT_EQ(f4.pixel(x, 15), f5.pixel(x, 0)) << x;
        EXPECT_EQ(f5.pixel(x, 31), f6.pixel(x, 0)) << x;
        // The amber line and the shadow turn the corner; the panel's groove ends at the bar.
        if (x >= 208) {
            // Only columns 208 to 211 carry on from Frame1's bottom row into Frame4's top row;
            // columns 206 and 207 are left out.
            EXPECT_EQ(f1.pixel(x, 39), f4.pixel(x, 0)) << x;
        }
    }
    const QImage f10 = Skin("Frame10"), f11 = Skin("Frame11"), f12 = Skin("Frame12");
    // Columns 0 to 4 of the 20-wide pieces stack the same way, using last rows 39 and 31.
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(f10.pixel(x, 39), f11.pixel(x, 0)) << x;
        EXPECT_EQ(f11.pixel(x, 31), f12.pixel(x, 0)) << x;
        if (x <= 2) {
            // Frame3 columns 108 to 110 lead into Frame10 columns 0 to 2.
            EXPECT_EQ(f3.pixel(108 + x, 39), f10.pixel(x, 0)) << x;
        }
    }
    const QImage f7 = Skin("Frame7"), f8 = Skin("Frame8"), f9 = Skin("Frame9");
    // The top three rows must run on across the Frame7, Frame8 and Frame9 seams.
    for (int y = 0; y < 3; ++y) {
        EXPECT_TRUE(sameRows(f7, 211, f8, 0, y)) << y;
        EXPECT_TRUE(sameRows(f8, 63, f9, 0, y)) << y;
    }
}

} // namespace
