/*
 * Paints the wizard's three image lists in code from the map symbols' shapes. Each scene is a
 * lambda handed to AddPair, which draws it antialiased into a transparent image from a backdrop,
 * dashed tracks and symbols placed through DrawSymbol. AddPair then makes a greyed copy, frames
 * both and stores them as off at 2k and on at 2k + 1. The airfield list is built by its own loop,
 * one picture per airfield and state at 3i + state.
 */
#include "wizard/wizardart.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "widgets/symbolart.h"
#include "widgets/theme.h"

namespace {

const QColor Outline(16, 20, 24);
const QColor Nato(60, 200, 60);   // the map's green for NATO
const QColor Soviet(220, 40, 40); // and its red for the Arab/Soviet side
const QColor Grey(150, 150, 140);

// The plane, mobile and static symbol classes the pictures are made of.
enum { RaptorClass = 0, ChopperClass = 1, TankerClass = 2, AwacsClass = 4, FighterClass = 5 };
// The class numbers index separate tables: 1 is a chopper among planes but a warship among
// mobiles, so each enum goes only to its own lookup.
enum { WarshipClass = 1, LauncherClass = 7, TankClass = 8 };
enum { AirfieldSite = 0, AaaSite = 3, IndustrialSite = 5 };

// One symbol at a place of the picture: centre, size in pixels, heading in degrees clockwise.
void DrawSymbol(QPainter& p, const TSymbolArt& art, QPointF centre, double size, double heading,
                const QColor& colour) {
    // Save and restore keep the symbol's transform, pen and brush from reaching the caller's
    // painter.
    p.save();
    // The steps act on the symbol's points in reverse order. The grid is first shifted so its
    // middle sits at the origin, then scaled from SymbolGrid units to size pixels, rotated by
    // heading and moved to centre, so the symbol turns about its own middle.
    p.translate(centre);
    p.rotate(heading);
    p.scale(size / SymbolGrid, size / SymbolGrid);
    p.translate(-SymbolGrid / 2, -SymbolGrid / 2);
    // The gradient is set in grid coordinates, so it turns with the symbol: lighter at the top of
    // the shape in its own frame, darker at the bottom.
    QLinearGradient shade(0, 0, 0, SymbolGrid);
    shade.setColorAt(0.0, colour.lighter(150));
    shade.setColorAt(0.45, colour);
    shade.setColorAt(1.0, colour.darker(125));
    // The width is in grid units, and the scale turns it back into 1.4 pixels at any size. For
    // size 30 it is 1.4 * SymbolGrid / 30 units, times 30 / SymbolGrid.
    p.setPen(
        QPen(Outline, 1.4 * SymbolGrid / size * 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The outline is stroked first and the body filled over it without a pen. The fill hides the
    // stroke's inner half, leaving an outer rim of about 0.7 pixels.
    for (const QPainterPath& part : art.Body) p.drawPath(part);
    p.setPen(Qt::NoPen);
    for (const QPainterPath& part : art.Body) p.fillPath(part, shade);
    for (const QPainterPath& part : art.Detail) p.fillPath(part, Outline);
    p.restore();
}

void Plane(QPainter& p, int cls, QPointF at, double size, double heading, const QColor& c) {
    DrawSymbol(p, PlaneArt(cls), at, size, heading, c);
}
void Mobile(QPainter& p, int cls, QPointF at, double size, const QColor& c) {
    DrawSymbol(p, MobileArt(cls), at, size, 0, c);
}
void Site(QPainter& p, int cls, QPointF at, double size, const QColor& c) {
    DrawSymbol(p, StaticArt(cls), at, size, 0, c);
}

// A dashed track: contrails, missile paths and the bomb's fall.
void Track(QPainter& p, const QPainterPath& path, const QColor& c, double width = 1.5) {
    p.save();
    p.setPen(QPen(c, width, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

QPainterPath Segment(QPointF a, QPointF b) {
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

QPainterPath Curve(QPointF a, QPointF c, QPointF b) {
    QPainterPath path(a);
    path.quadTo(c, b);
    return path;
}

// Sky above, sea or land below, in the skin's olive tones.
void Backdrop(QPainter& p, QSize size, bool sea) {
    // The stops at 0.62 and 0.63 make a near-hard horizon at 62% of the height, about 50 pixels
    // down in an 80-pixel kind picture.
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x2a, 0x36, 0x44));
    sky.setColorAt(0.62, QColor(0x4f, 0x63, 0x6e));
    sky.setColorAt(0.63, sea ? QColor(0x1f, 0x3f, 0x57) : QColor(0x5a, 0x52, 0x38));
    sky.setColorAt(1, sea ? QColor(0x16, 0x2c, 0x3e) : QColor(0x3e, 0x38, 0x26));
    p.fillRect(QRect(QPoint(0, 0), size), sky);
}

// The off picture: the same scene greyed and dimmed, so the chosen one stands out.
QImage Dimmed(const QImage& on) {
    // Non-premultiplied ARGB32 lets each pixel be read and written as plain colour, with its alpha
    // kept apart.
    QImage off = on.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < off.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(off.scanLine(y));
        for (int x = 0; x < off.width(); ++x) {
            // Grey is squeezed into 20..211: a grey of 200 becomes 170 and black becomes 20. Blue
            // is taken 4 lower, and since the alpha is kept, transparent parts stay transparent.
            const int g = qGray(line[x]) * 3 / 4 + 20;
            line[x] = qRgba(g, g, g - 4, qAlpha(line[x]));
        }
    }
    return off;
}

// The chosen picture carries the skin's amber frame.
void Frame(QImage& image, const QColor& colour) {
    QPainter p(&image);
    p.setPen(QPen(colour, 2));
    // A 2-pixel pen centred on a rectangle inset by 1 covers exactly the outermost two pixels on
    // each side.
    p.drawRect(QRectF(1, 1, image.width() - 2, image.height() - 2));
}

template <typename Scene> void AddPair(TImageList& list, int index, QSize size, Scene scene) {
    QImage on(size, QImage::Format_ARGB32_Premultiplied);
    on.fill(Qt::transparent);
    {
        // The painter lives in its own block, so painting is finished before the image is copied
        // and dimmed.
        QPainter p(&on);
        p.setRenderHint(QPainter::Antialiasing);
        scene(p);
    }
    // The off copy is made before the on picture gets its amber frame, so it carries its own dull
    // frame rather than a greyed amber one.
    QImage off = Dimmed(on);
    Frame(off, QColor(0x55, 0x5a, 0x4e));
    Frame(on, AccentColor());
    // For Surprise, k = 2 fills slots 4 (off) and 5 (on).
    list.SetImage(2 * index, off);
    list.SetImage(2 * index + 1, on);
}

void QuestionMark(QPainter& p, QRectF box) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // The glyph's pixel size is the box height, 70 for the Surprise picture, so the mark fills the
    // box top to bottom.
    font.setPixelSize(static_cast<int>(box.height()));
    font.setBold(true);
    p.save();
    p.setFont(font);
    p.setPen(QPen(AccentColor()));
    p.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
    p.restore();
}

} // namespace

TImageList CombatKindImages() {
    const QSize size(KindImageWidth, KindImageHeight);
    TImageList list(size.width(), size.height(), 6);
    AddPair(list, 0, size, [&](QPainter& p) { // a dogfight: two fighters turning on each other
        Backdrop(p, size, true);
        Track(p, Curve({10, 62}, {30, 20}, {40, 34}), QColor(230, 230, 220, 160));
        Track(p, Curve({92, 18}, {70, 60}, {62, 44}), QColor(230, 230, 220, 160));
        Plane(p, RaptorClass, {40, 34}, 30, 60, Nato);
        Plane(p, FighterClass, {64, 44}, 30, 250, Soviet);
    });
    AddPair(list, 1, size, [&](QPainter& p) { // a composed mission: strikers, escort, a ship
        Backdrop(p, size, false);
        Mobile(p, WarshipClass, {78, 62}, 26, Soviet);
        Site(p, AaaSite, {24, 62}, 22, Soviet);
        Plane(p, FighterClass, {30, 22}, 24, 90, Nato);
        Plane(p, FighterClass, {52, 32}, 24, 90, Nato);
        Plane(p, AwacsClass, {80, 16}, 22, 90, Nato);
        Track(p, Segment({52, 40}, {74, 56}), QColor(250, 210, 90));
    });
    AddPair(list, 2, size, [&](QPainter& p) { // anything may come
        Backdrop(p, size, true);
        Plane(p, FighterClass, {22, 24}, 22, 120, Soviet);
        Plane(p, RaptorClass, {78, 24}, 22, 240, Nato);
        Mobile(p, TankClass, {22, 64}, 20, Nato);
        Mobile(p, WarshipClass, {78, 64}, 22, Soviet);
        QuestionMark(p, QRectF(30, 4, 40, 70));
    });
    return list;
}

TImageList StrikeImages() {
    const QSize size(StrikeImageWidth, StrikeImageHeight);
    TImageList list(size.width(), size.height(), 18);
    const QColor smoke(230, 230, 220, 170), fire(250, 200, 80);
    // Strike0..Strike8: Runway, Ship, Bombrun, CAP, Escort, Intercept, Rockets, WW, Pinpoint.
    AddPair(list, 0, size, [&](QPainter& p) {
        Backdrop(p, size, false);
        Site(p, AirfieldSite, {46, 38}, 22, Soviet);
        Plane(p, FighterClass, {18, 14}, 18, 120, Nato);
        Track(p, Curve({24, 20}, {40, 20}, {44, 34}), fire);
    });
    AddPair(list, 1, size, [&](QPainter& p) {
        Backdrop(p, size, true);
        Mobile(p, WarshipClass, {48, 38}, 24, Soviet);
        Plane(p, FighterClass, {16, 14}, 18, 110, Nato);
        Track(p, Segment({22, 20}, {42, 34}), fire);
    });
    AddPair(list, 2, size, [&](QPainter& p) {
        Backdrop(p, size, false);
        Mobile(p, TankClass, {26, 40}, 18, Soviet);
        Mobile(p, TankClass, {48, 41}, 18, Soviet);
        Plane(p, FighterClass, {36, 12}, 18, 90, Nato);
        // Three bomb paths fan out, from 6 pixels apart at the plane to 10 apart at the ground:
        // (30,18) to (26,34), (36,18) to (36,34), and (42,18) to (46,34).
        for (int k = 0; k < 3; ++k)
            Track(p, Segment({30.0 + 6 * k, 18}, {26.0 + 10 * k, 34}), fire, 1.2);
    });
    AddPair(list, 3, size, [&](QPainter& p) {
        Backdrop(p, size, false);
        QPainterPath loop;
        loop.addEllipse(QRectF(12, 8, 48, 22));
        Track(p, loop, smoke);
        Plane(p, FighterClass, {60, 19}, 18, 180, Nato);
        Site(p, AirfieldSite, {36, 40}, 16, Nato);
    });
    AddPair(list, 4, size, [&](QPainter& p) {
        Backdrop(p, size, false);
        Plane(p, TankerClass, {30, 24}, 28, 90, Nato);
        Plane(p, FighterClass, {56, 10}, 16, 90, Nato);
        Plane(p, FighterClass, {56, 38}, 16, 90, Nato);
    });
    AddPair(list, 5, size, [&](QPainter& p) {
        Backdrop(p, size, false);
        Plane(p, FighterClass, {16, 30}, 18, 70, Nato);
        Plane(p, FighterClass, {56, 16}, 18, 250, Soviet);
        Track(p, Curve({22, 28}, {36, 16}, {48, 17}), fire);
    });
    AddPair(list, 6, size, [&](QPainter& p) {
        Backdrop(p, size, false);
        Plane(p, ChopperClass, {18, 14}, 20, 110, Nato);
        Mobile(p, TankClass, {52, 40}, 18, Soviet);
        // Two parallel rocket paths, the second 3 pixels lower.
        for (int k = 0; k < 2; ++k)
            Track(p, Segment({24, 18.0 + 3 * k}, {46, 34.0 + 3 * k}), fire, 1.2);
    });
    AddPair(list, 7, size, [&](QPainter& p) {
        Backdrop(p, size, false);
        Mobile(p, LauncherClass, {50, 40}, 20, Soviet);
        Plane(p, FighterClass, {16, 14}, 18, 110, Nato);
        QPainterPath waves;
        // Ellipses of radius 6, 12 and 18 around the launcher, each 0.6 as tall as it is wide.
        for (int r = 6; r <= 18; r += 6) waves.addEllipse(QPointF(50, 34), r, r * 0.6);
        Track(p, waves, QColor(250, 210, 90, 140), 1);
    });
    AddPair(list, 8, size, [&](QPainter& p) {
        Backdrop(p, size, false);
        Site(p, IndustrialSite, {36, 34}, 22, Soviet);
        p.setPen(QPen(fire, 1.5));
        p.setBrush(Qt::NoBrush);
        // A ring of radius 14 with four ticks running from 18 to 10 pixels off the centre, so each
        // tick crosses the ring like a gun sight.
        p.drawEllipse(QPointF(36, 34), 14, 14);
        p.drawLine(QPointF(36, 16), QPointF(36, 24));
        p.drawLine(QPointF(36, 44), QPointF(36, 52));
        p.drawLine(QPointF(18, 34), QPointF(26, 34));
        p.drawLine(QPointF(46, 34), QPointF(54, 34));
    });
    return list;
}

TImageList AirfieldImages() {
    const int s = AirfieldImageSize;
    // Six airfields times three states fill the 18 slots.
    TImageList list(s, s, 18);
    const QColor colours[3] = {Grey, Soviet, Nato};
    for (int i = 0; i < 6; ++i) {
        for (int state = 0; state < 3; ++state) {
            QImage image(s, s, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter p(&image);
                p.setRenderHint(QPainter::Antialiasing);
                p.fillRect(image.rect(), QColor(0x4a, 0x45, 0x30));
                // An inactive airfield gets a dull frame rather than a grey one; the other two
                // states are framed in their side's colour.
                p.setPen(QPen(state ? colours[state] : QColor(0x70, 0x6c, 0x5a), 2));
                p.drawRect(QRectF(1, 1, s - 2, s - 2));
                Site(p, AirfieldSite, {s / 2.0, s / 2.0}, s * 0.8, colours[state]);
                if (state == 0) { // struck through: takes no part
                    p.setPen(QPen(QColor(30, 30, 30, 200), 3, Qt::SolidLine, Qt::RoundCap));
                    p.drawLine(QPointF(8, s - 8), QPointF(s - 8, 8));
                }
            }
            // Airfield 2 as NATO goes to slot 3 * 2 + 2 = 8, the same index RefreshWizard computes
            // for the airfield buttons.
            list.SetImage(3 * i + state, image);
        }
    }
    return list;
}
