/*
 * Paints in code every image the map draws and keeps them in image lists of equal-sized slots.
 * Symbol shapes come from the art functions as paths. PaintArt fills them in a side colour, Halo
 * grows their coverage into an outline or a highlight ring, and Under lays the ring beneath the
 * fill. PlaneList, MobileList and StaticList store these per class at a fixed stride, while the
 * markers and special rings are drawn directly at fixed sizes. TObjects builds every list once in
 * its constructor, and Objects() hands out that single instance.
 */
#include "widgets/objects.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>

#include "widgets/fonts.h"
#include "widgets/symbolart.h"
#include "widgets/theme.h"

// A negative count gives an empty list, because the loop never runs. Every slot starts as a
// transparent image of the list's size, so a slot that is never set draws nothing.
TImageList::TImageList(int width, int height, int count) : FWidth(width), FHeight(height) {
    FImages.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        FImages.push_back(image);
    }
}

const QImage& TImageList::Image(int index) const {
    static const QImage none;
    return index >= 0 && index < Count() ? FImages[static_cast<size_t>(index)] : none;
}

// Out-of-range indexes are ignored. The image is cut from its top-left corner to the list's size,
// so every slot keeps the list's dimensions whatever is passed in.
void TImageList::SetImage(int index, const QImage& image) {
    if (index < 0 || index >= Count()) return;
    FImages[static_cast<size_t>(index)] =
        image.convertToFormat(QImage::Format_ARGB32_Premultiplied).copy(0, 0, FWidth, FHeight);
}

void TImageList::Draw(QPainter& painter, int x, int y, int index) const {
    if (index < 0 || index >= Count()) return;
    painter.drawImage(x, y, FImages[static_cast<size_t>(index)]);
}

// Rounds the centre to whole pixels, then steps back half the size using integer division. For
// 13-pixel images and a centre of (100.4, 50.6), the image is drawn at (94, 45), which puts pixel
// 6 of 0..12 on (100, 51).
void TImageList::DrawCentered(QPainter& painter, QPointF centre, int index) const {
    Draw(painter, qRound(centre.x()) - FWidth / 2, qRound(centre.y()) - FHeight / 2, index);
}

QColor SideColor(int side) {
    switch (side) {
    case 0:
        return QColor(232, 36, 28);
    case 1:
        return QColor(50, 232, 40);
    case 2:
        return QColor(40, 112, 255);
    default:
        return QColor(160, 160, 160);
    }
}

QColor HighlightColor() {
    return QColor(255, 230, 0);
}

namespace {

const QColor OutlineColor(16, 20, 24);

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The image's coverage grown by radius pixels, in one colour: the outline and highlight rings.
QImage Halo(const QImage& source, const QColor& colour, int radius) {
    // Each output pixel takes the highest source alpha within the radius, so the result covers the
    // source plus a band around it. With radius 1 the test dx²+dy² ≤ 2 admits all nine neighbours.
    // With radius 2 it admits offsets such as (2,1) but drops the (2,2) corners.
    const int w = source.width(), h = source.height();
    QImage halo = Blank(w, h);
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(halo.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int alpha = 0;
            for (int dy = -radius; dy <= radius; ++dy) {
                const int sy = y + dy;
                if (sy < 0 || sy >= h) continue;
                const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int sx = x + dx;
                    // A round pen for radii above one, so that corners do not turn square.
                    if (sx < 0 || sx >= w || dx * dx + dy * dy > radius * radius + 1) continue;
                    alpha = std::max(alpha, qAlpha(in[sx]));
                }
            }
            // Doubled, so that a ring around a soft edge still reads as a solid line.
            alpha = std::min(255, 2 * alpha);
            // Written premultiplied to match the canvas format; a raw qRgba with partial alpha
            // would come out too bright.
            out[x] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), alpha));
        }
    }
    return halo;
}

// Both layers are drawn at the origin in source-over mode, so they line up only when they are the
// same size.
QImage Under(const QImage& below, const QImage& above) {
    QImage result = below;
    QPainter p(&result);
    p.drawImage(0, 0, above);
    return result;
}

// Scales the SymbolGrid square to size pixels. With detail, the body gets a vertical gradient
// (lighter at the top, the plain colour at 45%, darker at the bottom) and the Detail paths are
// filled dark over it. Without detail, the body is one flat colour and Detail is skipped.
QImage PaintArt(const TSymbolArt& art, int size, const QColor& colour, bool withDetail) {
    QImage image = Blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / SymbolGrid, size / SymbolGrid);
    QLinearGradient shade(0, 0, 0, SymbolGrid);
    shade.setColorAt(0.0, withDetail ? colour.lighter(150) : colour);
    shade.setColorAt(0.45, colour);
    shade.setColorAt(1.0, withDetail ? colour.darker(125) : colour);
    for (const QPainterPath& part : art.Body) p.fillPath(part, shade);
    if (withDetail)
        for (const QPainterPath& part : art.Detail) p.fillPath(part, OutlineColor);
    return image;
}

QImage Symbol(const TSymbolArt& art, int size, const QColor& colour) {
    const QImage fill = PaintArt(art, size, colour, true);
    return Under(Halo(fill, OutlineColor, 1), fill);
}

// A 21-pixel symbol gets a two-pixel highlight ring; a 13-pixel one gets a one-pixel ring.
int HighlightRadius(int size) {
    return size > 13 ? 2 : 1;
}

// The yellow ring is grown from the already outlined symbol, so it lies outside the dark outline
// instead of replacing it.
QImage Highlighted(const QImage& symbol) {
    return Under(Halo(symbol, HighlightColor(), HighlightRadius(symbol.width())), symbol);
}

QImage HighlightAlone(const QImage& symbol) {
    QImage ring = Halo(symbol, HighlightColor(), HighlightRadius(symbol.width()));
    QPainter p(&ring);
    // DestinationOut clears the ring wherever the symbol has coverage. What remains is a yellow
    // outline with a hole in the symbol's shape, and since that shape depends only on the art, it
    // fits every side's symbol.
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.drawImage(0, 0, symbol);
    return ring;
}

// The shadow left at the ground position while a flight is shown raised to its altitude.
QImage Ghost(const TSymbolArt& art, int size) {
    // Painted opaque first, then faded as a whole, so overlapping parts do not show darker.
    QImage ghost = PaintArt(art, size, QColor(24, 28, 32), false);
    QPainter p(&ghost);
    // DestinationIn keeps the colour and multiplies each pixel's alpha by 110/255, so the whole
    // shadow fades evenly to about 43%.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.fillRect(ghost.rect(), QColor(0, 0, 0, 110));
    return ghost;
}

// Each class takes 8 slots starting at c × 8: 0 is the ghost, 1 to 3 the sides, 4 the outline
// alone, and 5 to 7 the highlighted sides. For example, class 2 side 1 highlighted is 16 + 5 + 1 =
// 22. In the 13-pixel list, slot 4 stays transparent.
TImageList PlaneList(int size) {
    TImageList list(size, size, PlaneClasses * PlaneImages);
    for (int c = 0; c < PlaneClasses; ++c) {
        const TSymbolArt art = PlaneArt(c);
        const int base = c * PlaneImages;
        list.SetImage(base, Ghost(art, size));
        for (int side = 0; side < 3; ++side) {
            const QImage symbol = Symbol(art, size, SideColor(side));
            list.SetImage(base + 1 + side, symbol);
            list.SetImage(base + 5 + side, Highlighted(symbol));
        }
        // Only the large list carries the outline alone.
        if (size > 13) list.SetImage(base + 4, HighlightAlone(Symbol(art, size, SideColor(0))));
    }
    return list;
}

// Slots start at c × 6, with sides at 0 to 2 and their highlighted forms at 3 to 5. Class 11 side
// 2 highlighted is 66 + 3 + 2 = 71, the last of the 72.
TImageList MobileList(int size) {
    TImageList list(size, size, MobileClasses * MobileImages);
    for (int c = 0; c < MobileClasses; ++c) {
        const TSymbolArt art = MobileArt(c);
        for (int side = 0; side < 3; ++side) {
            const QImage symbol = Symbol(art, size, SideColor(side));
            list.SetImage(c * MobileImages + side, symbol);
            list.SetImage(c * MobileImages + 3 + side, Highlighted(symbol));
        }
    }
    return list;
}

// Static objects have no highlighted form, only c × 3 + side.
TImageList StaticList(int size) {
    TImageList list(size, size, StaticClasses * StaticImages);
    for (int c = 0; c < StaticClasses; ++c) {
        const TSymbolArt art = StaticArt(c);
        for (int side = 0; side < 3; ++side)
            list.SetImage(c * StaticImages + side, Symbol(art, size, SideColor(side)));
    }
    return list;
}

// Small markers are drawn pixel-exact without antialiasing: at 5 to 7 pixels every pixel counts.
QImage Marker(int size, const QColor& fill, bool round) {
    QImage image = Blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, round);
    p.setPen(QPen(OutlineColor, 1));
    p.setBrush(fill);
    // Squares are drawn without antialiasing, so the one-pixel pen on a size − 1 rectangle lands
    // exactly on the outer ring of pixels. The round marker is antialiased and inset half a pixel
    // so its pen sits on pixel centres.
    if (round)
        p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    else
        p.drawRect(0, 0, size - 1, size - 1);
    return image;
}

// Draws a dark diamond through the edge midpoints, then a fill diamond inset by 1.5, which leaves
// a dark rim. For size 7 the middle m is 3, giving outer points (3,0), (6,3), (3,6) and (0,3)
// before the half-pixel shift.
QImage DiamondMarker(int size, const QColor& fill) {
    QImage image = Blank(size, size);
    QPainter p(&image);
    const double m = (size - 1) / 2.0;
    const QPolygonF diamond({{m, 0}, {size - 1.0, m}, {m, size - 1.0}, {0, m}});
    p.setPen(Qt::NoPen);
    p.setBrush(OutlineColor);
    p.drawPolygon(diamond.translated(0.5, 0.5));
    p.setBrush(fill);
    p.drawPolygon(
        QPolygonF({{m, 1.5}, {size - 2.0, m}, {m, size - 2.0}, {1.5, m}}).translated(0.5, 0.5));
    return image;
}

QImage WaypointImage() {
    QImage image = Blank(13, 13);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(OutlineColor, 1.2));
    // The gradient's centre sits up and left of the disc's middle, so the face looks lit from the
    // upper left.
    QRadialGradient face(QPointF(5.0, 4.5), 8.0);
    face.setColorAt(0, QColor(255, 255, 250));
    face.setColorAt(1, QColor(222, 218, 200));
    p.setBrush(face);
    p.drawEllipse(QRectF(0.6, 0.6, 11.8, 11.8));
    return image;
}

// Draws a special marker twice: a dark wide pass, then the colour on top.
template <typename F> QImage SpecialImage(const QColor& colour, F shape) {
    // The 4-pixel dark pass leaves one dark pixel on each side of the 2-pixel coloured line. The
    // callback must draw the same geometry both times, because only the pen changes between the
    // calls.
    QImage image = Blank(40, 40);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(OutlineColor, 4.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    shape(p);
    p.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    shape(p);
    return image;
}

TImageList SpecialList() {
    TImageList list(40, 40, 3);
    const QPointF c(19.5, 19.5);
    list.SetImage(0, SpecialImage(HighlightColor(), [&](QPainter& p) {
                      p.drawEllipse(c, 13.0, 13.0);
                      p.drawLine(QPointF(19.5, 1.5), QPointF(19.5, 9.5));
                      p.drawLine(QPointF(19.5, 29.5), QPointF(19.5, 37.5));
                      p.drawLine(QPointF(1.5, 19.5), QPointF(9.5, 19.5));
                      p.drawLine(QPointF(29.5, 19.5), QPointF(37.5, 19.5));
                  }));
    // The cross hair lines stop 4 units short of the centre on each side, which leaves the target
    // itself uncovered.
    list.SetImage(1, SpecialImage(QColor(255, 255, 255), [&](QPainter& p) {
                      p.drawEllipse(c, 11.0, 11.0);
                      p.drawLine(QPointF(19.5, 2.5), QPointF(19.5, 15.5));
                      p.drawLine(QPointF(19.5, 23.5), QPointF(19.5, 36.5));
                      p.drawLine(QPointF(2.5, 19.5), QPointF(15.5, 19.5));
                      p.drawLine(QPointF(23.5, 19.5), QPointF(36.5, 19.5));
                  }));
    list.SetImage(2, SpecialImage(QColor(90, 230, 255), [&](QPainter& p) {
                      // Four arrows in the corners, pointing at the centre.
                      for (int q = 0; q < 4; ++q) {
                          // Each pass rotates the single top-left arrow by a further 90 degrees
                          // about the centre. Save and restore keep the rotations from adding up.
                          p.save();
                          p.translate(c);
                          p.rotate(90.0 * q);
                          p.translate(-c);
                          p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
                          p.drawPolyline(QPolygonF({{13.0, 6.0}, {13.0, 13.0}, {6.0, 13.0}}));
                          p.restore();
                      }
                  }));
    return list;
}

TImageList Single(const QImage& image) {
    TImageList list(image.width(), image.height(), 1);
    list.SetImage(0, image);
    return list;
}

} // namespace

// AltMarker starts as two blank 7-pixel slots and is filled in the body, because its two images
// come from different painters.
TObjects::TObjects()
    : SmallPlanes(PlaneList(13)), LargePlanes(PlaneList(21)), SmallMobiles(MobileList(13)),
      LargeMobiles(MobileList(21)), SmallStatics(StaticList(13)), LargeStatics(StaticList(21)),
      Waypoints(Single(WaypointImage())), WPMarker(Single(Marker(7, QColor(250, 250, 240), false))),
      AltMarker(7, 7, 2), Special(SpecialList()),
      SimpleWPMarker(Single(Marker(5, QColor(235, 235, 225), true))),
      HeaderFont(FaceFont(TFace::Arial, 37, true)), HeaderColor(CaptionTextColor()) {
    AltMarker.SetImage(0, DiamondMarker(7, QColor(250, 250, 240)));
    AltMarker.SetImage(1, Marker(7, QColor(255, 140, 0), false));
}

// The skin pictures are compiled into this static library, where nothing refers to their
// resource object; registering them here brings them in wherever the symbols are used, before
// any window loads a picture.
static const int DialogResources = [] {
    Q_INIT_RESOURCE(widgets);
    return 0;
}();

const TObjects& Objects() {
    // A function-local static is built on the first call and shared after that; the language
    // guarantees it is constructed once, even when first calls run concurrently.
    static const TObjects objects;
    return objects;
}
