/*
 * Tests the symbol image lists held by Objects(): their sizes and counts, that each class draws as
 * a distinct shape in its side's colour, that the highlighted copies only add a yellow outline,
 * the plane lists' ghost and outline slots, and how Draw and DrawCentered behave. ListCase
 * describes each list's layout: a plain image sits at class * PerClass + FirstSide + side, and its
 * highlighted copy sits HighlightOffset further on. The pixel helpers count pixels by alpha
 * threshold, measure shape difference and find the dominant colour channel. Wherever colour
 * matters they work on straight-alpha copies of the images.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "../gui/dlg_app.h"
#include "widgets/objects.h"

namespace {

// For example, in SmallPlanes, class 2 on side 1 is plain at 2*8+1+1 = 18 and highlighted at 22.
struct ListCase {
    const char* Name;
    const TImageList* List;
    int Size;
    int Classes;
    int PerClass;
    int FirstSide;       // index within a class of the side-0 plain image
    int HighlightOffset; // offset of the highlighted images from the plain ones, 0 when none
};

// Planes use 8 slots per class, with plain sides at 1 to 3 and highlights at 5 to 7. Mobiles use 6
// slots, with plain sides at 0 to 2 and highlights at 3 to 5. Statics use 3 slots and have no
// highlight.
std::vector<ListCase> SymbolLists() {
    const TObjects& o = Objects();
    return {
        {"SmallPlanes", &o.SmallPlanes, 13, PlaneClasses, 8, 1, 4},
        {"LargePlanes", &o.LargePlanes, 21, PlaneClasses, 8, 1, 4},
        {"SmallMobiles", &o.SmallMobiles, 13, MobileClasses, 6, 0, 3},
        {"LargeMobiles", &o.LargeMobiles, 21, MobileClasses, 6, 0, 3},
        {"SmallStatics", &o.SmallStatics, 13, StaticClasses, 3, 0, 0},
        {"LargeStatics", &o.LargeStatics, 21, StaticClasses, 3, 0, 0},
    };
}

// Straight (not premultiplied) colours, so hues can be compared at any coverage.
QImage Straight(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Counts pixels that are more than half opaque (alpha above 127).
int OpaquePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 127;
    return n;
}

// Counts every pixel with any alpha at all, so faint antialiased edges count too.
int VisiblePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

// Pixels covered by one image and not the other, or clearly lighter in one: how different two
// symbols look (a dark radar dome on the same airframe counts).
int ShapeDistance(const QImage& a, const QImage& b) {
    // Loops over a's size; callers pass two images from the same list, which share one size.
    const QImage sa = Straight(a), sb = Straight(b);
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = sa.pixel(x, y), pb = sb.pixel(x, y);
            const bool ca = qAlpha(pa) > 127, cb = qAlpha(pb) > 127;
            // A pixel counts when exactly one image covers it, or when both cover it and their
            // grey levels differ by more than 80 out of 255.
            n += ca != cb || (ca && std::abs(qGray(pa) - qGray(pb)) > 80);
        }
    return n;
}

// Which of red, green, blue dominates the strongly coloured pixels.
int DominantChannel(const QImage& source) {
    const QImage image = Straight(source);
    long sum[3] = {0, 0, 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Only fully opaque pixels are summed, so edges blended towards transparency do not
            // tip the result.
            if (qAlpha(p) < 255) continue;
            sum[0] += qRed(p);
            sum[1] += qGreen(p);
            sum[2] += qBlue(p);
        }
    // Returns 0 for red, 1 for green and 2 for blue, matching the side numbers the tests compare
    // against. Ties go to the lower channel.
    return sum[0] >= sum[1] && sum[0] >= sum[2] ? 0 : sum[1] >= sum[2] ? 1 : 2;
}

bool IsYellow(QRgb p) {
    // Strong red and green with little blue. Any nonzero alpha counts, so the faint edge of an
    // outline is included.
    return qAlpha(p) > 0 && qRed(p) > 200 && qGreen(p) > 180 && qBlue(p) < 90;
}

int YellowPixels(const QImage& source) {
    const QImage image = Straight(source);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += IsYellow(image.pixel(x, y));
    return n;
}

class Symbols : public ::testing::Test {
protected:
    // One GUI application serves every test in the suite; it is created once, before the first
    // test runs.
    static void SetUpTestSuite() { EnsureGuiApp(); }
};

TEST_F(Symbols, ListsHaveTheSizesAndCountsTheMapIndexes) {
    for (const ListCase& c : SymbolLists()) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.List->Width(), c.Size);
        EXPECT_EQ(c.List->Height(), c.Size);
        // The count must be exactly classes times slots per class, with no extra images.
        EXPECT_EQ(c.List->Count(), c.Classes * c.PerClass);
        for (int i = 0; i < c.List->Count(); ++i)
            EXPECT_EQ(c.List->Image(i).size(), QSize(c.Size, c.Size)) << i;
    }
    const TObjects& o = Objects();
    struct Small {
        const TImageList* List;
        int W, Count;
    };
    // These smaller lists are only checked for width and count, and each image must have at least
    // one opaque pixel.
    for (const Small& s :
         {Small{&o.Waypoints, 13, 1}, Small{&o.WPMarker, 7, 1}, Small{&o.AltMarker, 7, 2},
          Small{&o.Special, 40, 3}, Small{&o.SimpleWPMarker, 5, 1}}) {
        EXPECT_EQ(s.List->Width(), s.W);
        EXPECT_EQ(s.List->Count(), s.Count);
        for (int i = 0; i < s.Count; ++i) EXPECT_GT(OpaquePixels(s.List->Image(i)), 0);
    }
}

// Every class must read as its own shape at both sizes, in the colour of its side.
TEST_F(Symbols, EachClassHasItsOwnShapeAndEachSideItsColour) {
    for (const ListCase& c : SymbolLists()) {
        SCOPED_TRACE(c.Name);
        for (int side = 0; side < 3; ++side) {
            for (int a = 0; a < c.Classes; ++a) {
                const QImage& image = c.List->Image(a * c.PerClass + c.FirstSide + side);
                // More than an eighth of the square must be opaque: above 21 pixels at size 13,
                // above 55 at size 21.
                EXPECT_GT(OpaquePixels(image), c.Size * c.Size / 8) << "class " << a;
                // Side 0 must be mostly red, side 1 mostly green and side 2 mostly blue.
                EXPECT_EQ(DominantChannel(image), side) << "class " << a;
                // Yellow is kept out of the plain images, so it can mark the highlight.
                EXPECT_EQ(YellowPixels(image), 0) << "class " << a;
                for (int b = a + 1; b < c.Classes; ++b) {
                    const QImage& other = c.List->Image(b * c.PerClass + c.FirstSide + side);
                    // Each pair of classes on the same side must differ in at least Size/3 pixels:
                    // 4 at size 13, 7 at size 21.
                    EXPECT_GE(ShapeDistance(image, other), c.Size / 3)
                        << "classes " << a << " and " << b << " look alike";
                }
            }
        }
    }
}

TEST_F(Symbols, HighlightedVariantsKeepTheSymbolInsideAYellowOutline) {
    for (const ListCase& c : SymbolLists()) {
        // Statics have an offset of 0, meaning they have no highlighted copies.
        if (c.HighlightOffset == 0) continue;
        SCOPED_TRACE(c.Name);
        for (int a = 0; a < c.Classes; ++a)
            for (int side = 0; side < 3; ++side) {
                const int plainIndex = a * c.PerClass + c.FirstSide + side;
                const QImage& plain = c.List->Image(plainIndex);
                const QImage& lit = c.List->Image(plainIndex + c.HighlightOffset);
                // The outline must have more yellow pixels than the side length, so more than 13
                // or 21.
                EXPECT_GT(YellowPixels(lit), c.Size) << a << "/" << side;
                // Only the plain image's fully opaque pixels must come through unchanged; the
                // outline may cover its partly transparent edges.
                int changed = 0;
                for (int y = 0; y < c.Size; ++y)
                    for (int x = 0; x < c.Size; ++x)
                        if (qAlpha(plain.pixel(x, y)) == 255)
                            changed += plain.pixel(x, y) != lit.pixel(x, y);
                EXPECT_EQ(changed, 0) << a << "/" << side;
            }
    }
}

TEST_F(Symbols, PlaneListSlotsGhostAndOutline) {
    const TObjects& o = Objects();
    for (int a = 0; a < PlaneClasses; ++a) {
        SCOPED_TRACE(a);
        // +4: empty in the small list, the yellow outline alone in the large one.
        EXPECT_EQ(OpaquePixels(o.SmallPlanes.Image(a * 8 + 4)), 0);
        const QImage& outline = o.LargePlanes.Image(a * 8 + 4);
        // At least 11 yellow pixels, and every visible pixel is yellow, so nothing but the outline
        // is drawn.
        EXPECT_GT(YellowPixels(outline), 10);
        EXPECT_EQ(YellowPixels(outline), VisiblePixels(outline));
        // +0: the see-through ground shadow of the altitude view, in the class's shape.
        for (const TImageList* list : {&o.SmallPlanes, &o.LargePlanes}) {
            const QImage& ghost = list->Image(a * 8);
            int seen = 0, solid = 0;
            for (int y = 0; y < ghost.height(); ++y)
                for (int x = 0; x < ghost.width(); ++x) {
                    // A pixel is "seen" above alpha 40 and "solid" above alpha 160. At least a
                    // tenth of the square must be seen, and none of it may be solid.
                    seen += qAlpha(ghost.pixel(x, y)) > 40;
                    solid += qAlpha(ghost.pixel(x, y)) > 160;
                }
            EXPECT_GT(seen, ghost.width() * ghost.height() / 10);
            EXPECT_EQ(solid, 0);
        }
    }
}

TEST_F(Symbols, InvalidIndicesDrawNothing) {
    const TImageList& list = Objects().SmallPlanes;
    QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    const QImage before = canvas;
    QPainter p(&canvas);
    // Tries an index below zero, one just past the last image, and one far beyond the end.
    for (int index : {-1, list.Count(), 1000}) {
        list.Draw(p, 5, 5, index);
        list.DrawCentered(p, QPointF(20, 20), index);
        EXPECT_TRUE(list.Image(index).isNull());
    }
    p.end();
    // Compared after the painter ends, so every draw call has been flushed to the canvas.
    EXPECT_EQ(canvas, before);
}

TEST_F(Symbols, DrawCenteredPutsTheMiddlePixelOnThePoint) {
    const TImageList& list = Objects().LargeStatics;
    QImage canvas(60, 60, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    list.DrawCentered(p, QPointF(30, 30), 0);
    p.end();
    // The 21-pixel static centred on (30,30) starts at 30 - 21/2 = 20 with integer halving, so its
    // middle pixel (10,10) lands exactly on the point.
    EXPECT_EQ(canvas.copy(20, 20, 21, 21), list.Image(0));
}

} // namespace
