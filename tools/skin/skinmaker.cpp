// Paints the editor's skin pictures; see README.md.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "widgets/fonts.h"
#include "widgets/symbolart.h"

namespace {

// The shared palette: dark shadows, the amber accent line, metal highlights and khaki text.
const QColor Dark(0x12, 0x15, 0x0f);
const QColor Amber(0xb8, 0x91, 0x3a);
const QColor Highlight(0x76, 0x83, 0x5f);
const QColor Khaki(0xe6, 0xdf, 0xb5);
const QColor DimKhaki(0x9a, 0xa0, 0x83);
const QColor PanelBase(0x33, 0x3c, 0x2b);

// A fixed hash, so that the brushed texture is the same on every run.
int Grain(uint32_t n) {
    // Mixes the bits with xors, shifts and odd multipliers. The result n % 9 - 4 lies in -4..4 and
    // depends only on n.
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<int>(n % 9u) - 4;
}

// The canvas starts transparent, so pixels nothing paints over (as in Credit0 and Logo) stay
// see-through in the PNG.
QImage Blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Each channel is clamped to 0..255. The result is built from red, green and blue only, so it is
// fully opaque.
QColor Shift(const QColor& c, int d) {
    return QColor(std::clamp(c.red() + d, 0, 255), std::clamp(c.green() + d, 0, 255),
                  std::clamp(c.blue() + d, 0, 255));
}

// The top and bottom bars: a vertical sheen brushed along the rows, so that any horizontal
// piece tiles with any other.
void BarMetal(QImage& image, int barHeight, int firstRow) {
    for (int y = 0; y < image.height(); ++y) {
        // firstRow lets one gradient span several images. The bottom-bar pieces pass barHeight 40
        // and firstRow 20, so their rows take t from 0.5 to 0.975, the darker half of the
        // gradient.
        const double t = static_cast<double>(y + firstRow) / barHeight;
        const QColor top(0x4f, 0x5a, 0x44), bottom(0x2a, 0x31, 0x24);
        const QColor c(top.red() + (bottom.red() - top.red()) * t,
                       top.green() + (bottom.green() - top.green()) * t,
                       top.blue() + (bottom.blue() - top.blue()) * t);
        // The grain is seeded by the row alone and halved to -2..2, so every pixel in a row has
        // one colour and any horizontal slice tiles.
        const QColor row = Shift(c, Grain(static_cast<uint32_t>(y + firstRow) * 7919u) / 2);
        for (int x = 0; x < image.width(); ++x) image.setPixelColor(x, y, row);
    }
}

// The side pieces: brushed along the columns, so that vertical pieces tile.
void ColumnMetal(QImage& image, int firstColumn) {
    for (int x = 0; x < image.width(); ++x) {
        // The grain is seeded by the column alone, so every pixel in a column matches and the
        // pieces repeat vertically without seams.
        const QColor column =
            Shift(PanelBase, Grain(static_cast<uint32_t>(x + firstColumn) * 104729u) / 2);
        for (int y = 0; y < image.height(); ++y) image.setPixelColor(x, y, column);
    }
}

// Both ends are inclusive, and a reversed range draws nothing.
void HLine(QPainter& p, int x1, int x2, int y, const QColor& c) {
    if (x2 >= x1) p.fillRect(x1, y, x2 - x1 + 1, 1, c);
}

void VLine(QPainter& p, int x, int y1, int y2, const QColor& c) {
    if (y2 >= y1) p.fillRect(x, y1, 1, y2 - y1 + 1, c);
}

// A soft shadow offset down-right comes first. A head lit from the top-left goes over it, with the
// gradient's centre shifted up-left. save and restore keep the brush and antialiasing from leaking
// into the caller.
void Rivet(QPainter& p, QPointF at) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(at + QPointF(0.8, 0.8), 2.6, 2.6);
    QRadialGradient head(at - QPointF(0.9, 0.9), 3.2);
    head.setColorAt(0, QColor(0xc4, 0xc8, 0xb0));
    head.setColorAt(0.5, QColor(0x7c, 0x86, 0x68));
    head.setColorAt(1, QColor(0x3a, 0x42, 0x30));
    p.setBrush(head);
    p.drawEllipse(at, 2.4, 2.4);
    p.restore();
}

// Text pressed into the metal: a dark copy above-left, the text, a light copy below-right.
void Engraved(QPainter& p, const QRectF& box, int flags, const QString& text, const QFont& font,
              const QColor& colour) {
    // The dark copy is drawn one pixel right and down before the coloured text, so the text lies
    // over its own shadow. save and restore keep the font and pen local to this call.
    p.save();
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(box.translated(1, 1), flags, text);
    p.setPen(colour);
    p.drawText(box, flags, text);
    p.restore();
}

QFont Spaced(QFont font, double spacing) {
    // AbsoluteSpacing adds the given number of pixels between letters. The font is taken by value,
    // so the caller's font is not changed.
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// The roundel of the program: a ring with cross hairs and a fighter climbing through it.
void Roundel(QPainter& p, QPointF centre, double radius, const QColor& ring, const QColor& jet) {
    // The ring is drawn twice, first as a wider dark shadow offset by one pixel, then in the ring
    // colour. Line widths scale with the radius.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 150), radius * 0.22));
    p.drawEllipse(centre + QPointF(1, 1), radius, radius);
    p.setPen(QPen(ring, radius * 0.14));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(ring, radius * 0.08));
    // Four ticks at 90 degree steps run from 0.72 to 1.25 radii, crossing the ring.
    for (int q = 0; q < 4; ++q) {
        p.save();
        p.translate(centre);
        p.rotate(90.0 * q);
        p.drawLine(QPointF(0, -radius * 1.25), QPointF(0, -radius * 0.72));
        p.restore();
    }
    // The plane is tilted 35 degrees and scaled so that the symbol grid spans 1.5 radii. For
    // radius 11.5 the square is 17.25 pixels across. The grid centre is then moved onto the
    // roundel centre. These transforms are undone by the final restore.
    const TSymbolArt art = PlaneArt(5);
    p.translate(centre);
    p.rotate(35);
    const double s = radius * 1.5 / SymbolGrid;
    p.scale(s, s);
    p.translate(-SymbolGrid / 2, -SymbolGrid / 2);
    for (const QPainterPath& part : art.Body)
        p.fillPath(part.translated(0.6, 0.6), QColor(0, 0, 0, 150));
    for (const QPainterPath& part : art.Body) p.fillPath(part, jet);
    p.restore();
}

// --- the frame pieces -----------------------------------------------------------------------

constexpr int TopBar = 40, LeftPanel = 212, RightEdge = 20, BottomBar = 20;

// The top bar's lower rows around the map: amber line, then the shadow the map lies in.
void TopBarFoot(QPainter& p, int x1, int x2) {
    // Rows 37 to 39 of the 40-row bar.
    HLine(p, x1, x2, TopBar - 3, Amber);
    HLine(p, x1, x2, TopBar - 2, Dark);
    HLine(p, x1, x2, TopBar - 1, Dark);
}

void TopBarHead(QPainter& p, int width) {
    HLine(p, 0, width - 1, 0, Highlight);
    HLine(p, 0, width - 1, 1, Shift(Highlight, -24));
}

// Top-left corner, 212 by 40 pixels: title, roundel and the turn of the amber line into the left
// panel.
QImage Frame1() {
    QImage image = Blank(LeftPanel, TopBar);
    BarMetal(image, TopBar, 0);
    QPainter p(&image);
    TopBarHead(p, LeftPanel);
    VLine(p, 0, 0, TopBar - 1, Highlight);
    // Where the left panel meets the map, the amber line turns downwards.
    TopBarFoot(p, LeftPanel - 4, LeftPanel - 1);
    // The rest of the bottom row takes the panel colour, so the bar runs into the panel pieces
    // below without a line.
    HLine(p, 1, LeftPanel - 5, TopBar - 1, Shift(PanelBase, 8));
    // Column 208 (LeftPanel - 4) is the column LeftPanelRail paints amber, so the line continues
    // into the panel pieces.
    VLine(p, LeftPanel - 4, TopBar - 3, TopBar - 1, Amber);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    Roundel(p, QPointF(21, 19.5), 11.5, Amber, Khaki);
    Engraved(p, QRectF(42, 3, 110, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VORKA"),
             Spaced(FaceFont(TFace::Arial, 24, true), 3.0), Khaki);
    const QFont small = Spaced(FaceFont(TFace::Arial, 9, true), 1.2);
    Engraved(p, QRectF(149, 8, 58, 12), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MISSION"),
             small, DimKhaki);
    Engraved(p, QRectF(149, 19, 58, 12), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("EDITOR"),
             small, DimKhaki);
    // A dark column next to a lighter one cuts a groove between the title and its subtitle.
    VLine(p, 144, 8, 30, Dark);
    VLine(p, 145, 8, 30, Shift(Highlight, -10));
    return image;
}

// A 64-pixel tile for the middle of the top bar. Its rows are uniform, so it repeats without
// seams.
QImage Frame2() {
    QImage image = Blank(64, TopBar);
    BarMetal(image, TopBar, 0);
    QPainter p(&image);
    TopBarHead(p, 64);
    TopBarFoot(p, 0, 63);
    return image;
}

// Top-right corner, 128 pixels wide.
QImage Frame3() {
    const int w = 128;
    QImage image = Blank(w, TopBar);
    BarMetal(image, TopBar, 0);
    QPainter p(&image);
    TopBarHead(p, w);
    // The amber line stops where the right edge begins and turns downwards there.
    const int turn = w - RightEdge + 2;
    TopBarFoot(p, 0, turn);
    HLine(p, turn + 1, w - 2, TopBar - 1, Shift(PanelBase, 8));
    HLine(p, turn + 1, w - 2, TopBar - 2, Shift(PanelBase, 4));
    HLine(p, turn + 1, w - 2, TopBar - 3, Shift(PanelBase, 4));
    VLine(p, turn, TopBar - 3, TopBar - 1, Amber);
    VLine(p, turn - 1, TopBar - 2, TopBar - 1, Dark);
    VLine(p, w - 1, 0, TopBar - 1, Dark);
    // The well behind the three window buttons, which sit 85 pixels from the right edge.
    const QRect well(w - 89, 5, 85, 28);
    // The well spans x 39..123 and y 5..32. Its dark edges are drawn on the top and left, and its
    // lit edges just outside the bottom and right, so it looks sunk into the metal.
    p.fillRect(well, QColor(0x1d, 0x22, 0x18));
    HLine(p, well.left(), well.right(), well.top(), Dark);
    VLine(p, well.left(), well.top(), well.bottom(), Dark);
    HLine(p, well.left(), well.right(), well.bottom() + 1, Shift(Highlight, -6));
    VLine(p, well.right() + 1, well.top(), well.bottom() + 1, Shift(Highlight, -6));
    // Two rivets at x 28, left of the well.
    Rivet(p, QPointF(w - 100, 12));
    Rivet(p, QPointF(w - 100, 27));
    return image;
}

// The left panel's right columns: amber line, then the shadow the map lies in.
void LeftPanelRail(QPainter& p, int height) {
    // Column 0 is a lit edge. Columns 206 to 211 run dark, lit, amber, then three dark columns
    // where the map's shadow begins.
    VLine(p, 0, 0, height - 1, Shift(Highlight, -8));
    VLine(p, LeftPanel - 6, 0, height - 1, Dark);
    VLine(p, LeftPanel - 5, 0, height - 1, Shift(Highlight, -14));
    VLine(p, LeftPanel - 4, 0, height - 1, Amber);
    VLine(p, LeftPanel - 3, 0, height - 1, Dark);
    VLine(p, LeftPanel - 2, 0, height - 1, Dark);
    VLine(p, LeftPanel - 1, 0, height - 1, Dark);
}

// The first left-panel piece under the top bar, 16 rows high.
QImage Frame4() {
    QImage image = Blank(LeftPanel, 16);
    ColumnMetal(image, 0);
    QPainter p(&image);
    // The top bar throws a soft shadow onto the panel.
    QLinearGradient shade(0, 0, 0, 10);
    shade.setColorAt(0, QColor(0, 0, 0, 120));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    // The shadow stops at column 206, where the rail starts.
    p.fillRect(0, 0, LeftPanel - 6, 10, shade);
    LeftPanelRail(p, 16);
    return image;
}

// A 32-row tile that repeats down the left panel.
QImage Frame5() {
    QImage image = Blank(LeftPanel, 32);
    ColumnMetal(image, 0);
    QPainter p(&image);
    LeftPanelRail(p, 32);
    return image;
}

QImage Frame6() {
    // Kept short and plain: the mission kind picture sits just above it in a small window.
    const int h = 24;
    QImage image = Blank(LeftPanel, h);
    ColumnMetal(image, 0);
    QPainter p(&image);
    LeftPanelRail(p, h);
    // A groove (a dark row, then a lit one) across the last two rows, stopping before the rail.
    HLine(p, 1, LeftPanel - 7, h - 2, Dark);
    HLine(p, 1, LeftPanel - 7, h - 1, Shift(Highlight, -14));
    // Rivets 10 pixels above the bottom, near both sides of the panel.
    Rivet(p, QPointF(11, h - 10));
    Rivet(p, QPointF(LeftPanel - 18, h - 10));
    return image;
}

// The bottom bar's top rows along the map: the shadow the map lies in, then the amber line.
void BottomBarHead(QPainter& p, int x1, int x2) {
    // The mirror of TopBarFoot: two dark rows, then amber on row 2.
    HLine(p, x1, x2, 0, Dark);
    HLine(p, x1, x2, 1, Dark);
    HLine(p, x1, x2, 2, Amber);
}

// Bottom-left corner, 212 by 20 pixels, with the darker half of a 40-row gradient.
QImage Frame7() {
    QImage image = Blank(LeftPanel, BottomBar);
    BarMetal(image, 2 * BottomBar, BottomBar);
    QPainter p(&image);
    VLine(p, 0, 0, BottomBar - 1, Shift(Highlight, -8));
    // The left panel's rail ends in the bar; its amber line turns to run along the map.
    VLine(p, LeftPanel - 6, 0, 1, Dark);
    VLine(p, LeftPanel - 5, 0, 1, Shift(Highlight, -14));
    BottomBarHead(p, LeftPanel - 3, LeftPanel - 1);
    // The amber column 208 reaches row 2 and meets the amber row that starts at column 209.
    VLine(p, LeftPanel - 4, 0, 2, Amber);
    HLine(p, 0, LeftPanel - 1, BottomBar - 1, Dark);
    p.setRenderHint(QPainter::TextAntialiasing);
    Engraved(p, QRectF(10, 3, 190, 16), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("VORKA 1.05"), Spaced(FaceFont(TFace::Arial, 9, true), 1.0), DimKhaki);
    return image;
}

// A 64-pixel tile for the middle of the bottom bar.
QImage Frame8() {
    QImage image = Blank(64, BottomBar);
    BarMetal(image, 2 * BottomBar, BottomBar);
    QPainter p(&image);
    BottomBarHead(p, 0, 63);
    HLine(p, 0, 63, BottomBar - 1, Dark);
    return image;
}

// Bottom-right corner, 40 pixels wide. turn is 22, again column 2 of the last 20.
QImage Frame9() {
    const int w = 40;
    QImage image = Blank(w, BottomBar);
    BarMetal(image, 2 * BottomBar, BottomBar);
    QPainter p(&image);
    const int turn = w - RightEdge + 2;
    BottomBarHead(p, 0, turn);
    VLine(p, turn, 0, 2, Amber);
    VLine(p, turn - 1, 0, 1, Dark);
    HLine(p, 0, w - 1, BottomBar - 1, Dark);
    VLine(p, w - 1, 0, BottomBar - 1, Dark);
    // The size grip: three rows of raised dots in a triangle.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col <= row; ++col) {
            // The dots form a right triangle in the bottom-right corner. Row 2 places dots at
            // (35,7), (31,11) and (27,15). Each dot is a lit 2x2 square, partly covered by a dark
            // square one pixel down-right, with its top-left pixel brightest.
            const int x = w - 5 - col * 4, y = BottomBar - 5 - (row - col) * 4;
            p.fillRect(x, y, 2, 2, Shift(Highlight, 30));
            p.fillRect(x + 1, y + 1, 2, 2, Dark);
            p.fillRect(x, y, 1, 1, QColor(0xc4, 0xc8, 0xb0));
        }
    return image;
}

// The right edge's left columns along the map: shadow, then the amber line.
void RightEdgeRail(QPainter& p, int height) {
    // Columns 0 to 4 run dark, dark, amber, dark, lit. Column 19 is the dark outer edge.
    VLine(p, 0, 0, height - 1, Dark);
    VLine(p, 1, 0, height - 1, Dark);
    VLine(p, 2, 0, height - 1, Amber);
    VLine(p, 3, 0, height - 1, Dark);
    VLine(p, 4, 0, height - 1, Shift(Highlight, -14));
    VLine(p, RightEdge - 1, 0, height - 1, Dark);
}

// The right-edge pieces, 20 pixels wide. top adds the top bar's shadow from column 4, right of the
// rail's dark and amber columns, and a rivet 20 pixels down. bottom adds a rivet 20 pixels above
// the foot.
QImage RightPiece(int height, bool top, bool bottom) {
    QImage image = Blank(RightEdge, height);
    ColumnMetal(image, 0);
    QPainter p(&image);
    if (top) {
        QLinearGradient shade(0, 0, 0, 10);
        shade.setColorAt(0, QColor(0, 0, 0, 120));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(4, 0, RightEdge - 4, 10, shade);
    }
    RightEdgeRail(p, height);
    if (top || bottom) Rivet(p, QPointF(11.5, top ? 20 : height - 20));
    return image;
}

QImage BackGround() {
    // A dark plotting sheet: fine grid every 16 pixels, a stronger line every 64.
    QImage image = Blank(64, 64);
    // Filled opaque over the transparent canvas, so the tile has no see-through pixels.
    image.fill(QColor(0x1b, 0x22, 0x1c));
    QPainter p(&image);
    for (int i = 0; i < 64; i += 16) {
        // The first line is stronger. Because the tile repeats every 64 pixels, the stronger line
        // falls every 64 pixels in the whole map.
        const QColor c = i == 0 ? QColor(0x2f, 0x3a, 0x2e) : QColor(0x24, 0x2d, 0x25);
        HLine(p, 0, 63, i, c);
        VLine(p, i, 0, 63, c);
    }
    for (int i = 8; i < 64; i += 16) {
        // One dot in the middle of each cell on the diagonal only: (8,8), (24,24), (40,40) and
        // (56,56).
        p.fillRect(i, i, 1, 1, QColor(0x2a, 0x34, 0x2a));
    }
    return image;
}

// --- mission kind pictures ------------------------------------------------------------------

void Jet(QPainter& p, QPointF centre, double size, double angle, const QColor& colour) {
    // size is the pixel span of the symbol grid square. A shadow offset by half a grid unit is
    // drawn under the body.
    const TSymbolArt art = PlaneArt(5);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(centre);
    p.rotate(angle);
    p.scale(size / SymbolGrid, size / SymbolGrid);
    p.translate(-SymbolGrid / 2, -SymbolGrid / 2);
    for (const QPainterPath& part : art.Body)
        p.fillPath(part.translated(0.5, 0.5), QColor(0, 0, 0, 170));
    for (const QPainterPath& part : art.Body) p.fillPath(part, colour);
    p.restore();
}

void Star(QPainter& p, QPointF centre, double radius, const QColor& colour) {
    QPainterPath star;
    // Ten vertices alternate between the full radius and 0.42 of it, starting straight up and
    // stepping 36 degrees, giving a five-pointed star.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? radius * 0.42 : radius;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt = centre + QPointF(r * std::cos(a), r * std::sin(a));
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(star.translated(1, 1), QColor(0, 0, 0, 170));
    p.fillPath(star, colour);
    p.restore();
}

// index must be 0 to 3, the size of the kinds and notes arrays. The picture is a 144 by 56 plate
// with a 44-pixel window.
QImage MissType(int index) {
    const int w = 144, h = 56;
    QImage image = Blank(w, h);
    // The gradient spans 86 rows from row 8, so the plate uses t from about 0.09 to 0.73, a
    // lighter slice than the bars.
    BarMetal(image, h + 30, 8);
    QPainter p(&image);
    // Raised plate with a recessed window for the pictogram.
    HLine(p, 0, w - 1, 0, Highlight);
    VLine(p, 0, 0, h - 1, Highlight);
    HLine(p, 0, w - 1, h - 1, Dark);
    VLine(p, w - 1, 0, h - 1, Dark);
    const QRect window(6, 6, 44, 44);
    p.fillRect(window, QColor(0x1b, 0x22, 0x1c));
    HLine(p, window.left(), window.right(), window.top(), Dark);
    VLine(p, window.left(), window.top(), window.bottom(), Dark);
    HLine(p, window.left(), window.right(), window.bottom() + 1, Shift(Highlight, -10));
    VLine(p, window.right() + 1, window.top(), window.bottom() + 1, Shift(Highlight, -10));
    // A faint grid every 9 pixels inside the window, one pixel in from its edges.
    for (int i = window.left() + 4; i < window.right(); i += 9)
        VLine(p, i, window.top() + 1, window.bottom(), QColor(0x24, 0x2d, 0x25));
    for (int i = window.top() + 4; i < window.bottom(); i += 9)
        HLine(p, window.left() + 1, window.right(), i, QColor(0x24, 0x2d, 0x25));

    const QPointF c = QRectF(window).center();
    // Kind 0 is drawn dimmed, both its pictogram and its name.
    const QColor lit = index == 0 ? DimKhaki : Khaki;
    switch (index) {
    case 0: {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(DimKhaki, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 11, 11);
        p.drawLine(c - QPointF(16, 0), c + QPointF(16, 0));
        p.drawLine(c - QPointF(0, 16), c + QPointF(0, 16));
        break;
    }
    case 1:
        Jet(p, c, 32, 0, Khaki);
        break;
    case 2:
        Jet(p, c + QPointF(-8, -6), 24, 0, Khaki);
        Jet(p, c + QPointF(9, 7), 24, 0, Amber);
        break;
    case 3:
        Star(p, c + QPointF(0, -1), 16, Amber);
        Jet(p, c + QPointF(0, 1), 14, 0, Khaki);
        break;
    }

    p.setRenderHint(QPainter::TextAntialiasing);
    Engraved(p, QRectF(58, 7, 82, 12), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MISSION"),
             Spaced(FaceFont(TFace::Arial, 9, true), 1.5), DimKhaki);
    // Indexed by index with no bounds check, so values outside 0 to 3 are not allowed.
    const char* kinds[] = {"NONE", "SINGLE", "MULTI", "CAMPAIGN"};
    Engraved(p, QRectF(58, 20, 84, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromLatin1(kinds[index]), FaceFont(TFace::Arial, 14, true), lit);
    const char* notes[] = {"no mission loaded", "training list", "multiplayer list",
                           "player's campaign"};
    Engraved(p, QRectF(58, 39, 84, 12), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromLatin1(notes[index]), FaceFont(TFace::Arial, 9), DimKhaki);
    return image;
}

// --- credit pictures ------------------------------------------------------------------------

QImage Credit0() {
    // A 320 by 120 credit picture with a transparent background: a large roundel, the title, an
    // amber rule and a subtitle.
    QImage image = Blank(320, 120);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    Roundel(p, QPointF(52, 56), 36, Amber, Khaki);
    Engraved(p, QRectF(104, 14, 212, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VORKA"),
             Spaced(FaceFont(TFace::ArialBlack, 50), 4.0), Khaki);
    p.fillRect(QRectF(106, 74, 200, 2), Amber);
    Engraved(p, QRectF(106, 80, 212, 18), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("MISSION EDITOR FOR HALVENOR"),
             Spaced(FaceFont(TFace::Arial, 11, true), 0.5), DimKhaki);
    return image;
}

QImage Logo() {
    QImage image = Blank(180, 64);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A chevron badge with the workshop's initials.
    QPainterPath badge;
    // A five-sided badge pointing down, filled over a shadow offset 1.5 pixels and outlined in
    // amber.
    badge.moveTo(8, 8);
    badge.lineTo(56, 8);
    badge.lineTo(56, 40);
    badge.lineTo(32, 56);
    badge.lineTo(8, 40);
    badge.closeSubpath();
    p.fillPath(badge.translated(1.5, 1.5), QColor(0, 0, 0, 160));
    p.fillPath(badge, QColor(0x35, 0x40, 0x2c));
    p.setPen(QPen(Amber, 2));
    p.drawPath(badge);
    // Flat caps and miter joins keep the two chevrons sharp.
    p.setPen(QPen(Amber, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(QPolygonF({{16, 32}, {32, 42}, {48, 32}}));
    p.drawPolyline(QPolygonF({{16, 24}, {32, 34}, {48, 24}}));
    Engraved(p, QRectF(14, 9, 36, 14), Qt::AlignCenter, QStringLiteral("VW"),
             FaceFont(TFace::Arial, 12, true), Khaki);
    Engraved(p, QRectF(66, 12, 114, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VORKA"),
             Spaced(FaceFont(TFace::Arial, 20, true), 2.0), Khaki);
    Engraved(p, QRectF(66, 34, 114, 16), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("WORKSHOP"), Spaced(FaceFont(TFace::Arial, 11, true), 3.0), DimKhaki);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // The application object is created first, because the painters below render text with fonts.
    QGuiApplication app(argc, argv);
    // A wrong argument count exits with 2; failing to create or write files exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: skinmaker OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath runs only when the folder is missing and creates any missing parents.
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "skinmaker: cannot create %s\n", argv[1]);
        return 1;
    }
    struct Output {
        QString Name;
        QImage Image;
    };
    // Every picture is painted before the first one is written.
    const Output outputs[] = {
        {"Frame1", Frame1()},
        {"Frame2", Frame2()},
        {"Frame3", Frame3()},
        {"Frame4", Frame4()},
        {"Frame5", Frame5()},
        {"Frame6", Frame6()},
        {"Frame7", Frame7()},
        {"Frame8", Frame8()},
        {"Frame9", Frame9()},
        {"Frame10", RightPiece(40, true, false)},
        {"Frame11", RightPiece(32, false, false)},
        {"Frame12", RightPiece(40, false, true)},
        {"BackGround", BackGround()},
        {"MissType0", MissType(0)},
        {"MissType1", MissType(1)},
        {"MissType2", MissType(2)},
        {"MissType3", MissType(3)},
        {"Credit0", Credit0()},
        {"Logo", Logo()},
    };
    // Writing stops at the first file that fails, leaving the files written before it in place.
    for (const Output& o : outputs) {
        const QString path = out.filePath(o.Name + ".png");
        if (!o.Image.save(path, "PNG")) {
            std::fprintf(stderr, "skinmaker: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
