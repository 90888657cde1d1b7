/*
 * Draws each map symbol as vector paths in a SymbolGrid-unit square, with symbols centred on
 * (10.5, 10.5), and returns each as a body and a detail. Small helpers turn polygons, lines,
 * rectangles, discs and arcs into fillable paths. Unite gathers parts into a TShape, and Map moves
 * a whole shape by a transform. The symbol functions compose these helpers, and PlaneArt,
 * MobileArt and StaticArt pick one by number. The painter fills the body in the side colour and
 * the detail in a dark shade over it, so detail parts read as holes, hubs and markings.
 */
#include "widgets/symbolart.h"

#include <QFont>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <initializer_list>

#include "widgets/fonts.h"

namespace {

QPainterPath Polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// A shape symmetric about the vertical centre line, given by its right half from top to bottom.
QPainterPath Mirrored(std::initializer_list<QPointF> rightHalf) {
    // Walks the right half backwards and appends each point reflected to SymbolGrid − x, so the
    // outline runs down the right side and back up the left. The first point's mirror comes last,
    // and closeSubpath joins it back to the start.
    QList<QPointF> points(rightHalf);
    for (auto it = rightHalf.end(); it != rightHalf.begin();) {
        --it;
        points.append(QPointF(SymbolGrid - it->x(), it->y()));
    }
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

// Turns a centre line into the filled outline that a pen of this width would draw, with round
// joins. This lets strokes be filled together with solid parts instead of being drawn with a pen.
QPainterPath Stroke(const QPainterPath& centre, double width, Qt::PenCapStyle cap = Qt::RoundCap) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(centre);
}

// Round caps, the default, extend the stroke half its width past each end; FlatCap ends it exactly
// at the points.
QPainterPath Line(double x1, double y1, double x2, double y2, double width,
                  Qt::PenCapStyle cap = Qt::RoundCap) {
    QPainterPath path(QPointF(x1, y1));
    path.lineTo(x2, y2);
    return Stroke(path, width, cap);
}

QPainterPath Rect(double x, double y, double w, double h) {
    QPainterPath path;
    path.addRect(x, y, w, h);
    return path;
}

QPainterPath Disc(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

QPainterPath Arc(double cx, double cy, double r, double startDeg, double spanDeg, double width) {
    QPainterPath path;
    // Moving to the start angle first keeps the path to the arc alone; without it, arcTo would add
    // a line from the origin. Angles are in degrees counter-clockwise from three o'clock, and flat
    // caps cut the ends square.
    path.arcMoveTo(cx - r, cy - r, 2 * r, 2 * r, startDeg);
    path.arcTo(cx - r, cy - r, 2 * r, 2 * r, startDeg, spanDeg);
    return Stroke(path, width, Qt::FlatCap);
}

TShape Unite(std::initializer_list<TShape> parts) {
    return TShape(parts);
}

TShape Map(const QTransform& t, const TShape& shape) {
    TShape mapped;
    // Applies the transform to each path of the shape, keeping their order.
    for (const QPainterPath& p : shape) mapped.append(t.map(p));
    return mapped;
}

// --- aircraft -------------------------------------------------------------------------------

TShape LargeAircraft(double dy = 0) {
    // A mirrored airframe outline plus four pods in mirrored pairs; for example, 13.6 to 14.9
    // mirrors 6.1 to 7.4 about 10.5. The dy argument shifts the whole airframe vertically.
    TShape body = Unite({
        Mirrored({{10.5, 1.6},
                  {11.5, 2.6},
                  {11.8, 7.2},
                  {19.6, 10.6},
                  {19.6, 12.2},
                  {11.8, 10.8},
                  {11.5, 16.4},
                  {15.6, 18.4},
                  {15.6, 19.6},
                  {10.5, 19.2}}),
        Rect(13.6, 7.4, 1.3, 3.0),
        Rect(6.1, 7.4, 1.3, 3.0),
        Rect(16.6, 8.6, 1.2, 2.8),
        Rect(3.2, 8.6, 1.2, 2.8),
    });
    return Map(QTransform::fromTranslate(0, dy), body);
}

TSymbolArt Fighter() {
    return {Mirrored({{10.5, 1.2},
                      {11.5, 4.6},
                      {11.8, 8.0},
                      {19.0, 13.4},
                      {19.0, 15.2},
                      {11.8, 13.4},
                      {11.6, 16.0},
                      {15.2, 18.4},
                      {15.2, 19.8},
                      {10.5, 18.9}}),
            Line(10.5, 5.2, 10.5, 7.0, 1.2)};
}

TSymbolArt Raptor() {
    // Chined nose, diamond wing and stabilators set close behind it.
    return {Mirrored({{10.5, 1.2},
                      {11.3, 3.4},
                      {13.0, 7.0},
                      {19.4, 13.0},
                      {19.4, 14.4},
                      {14.2, 14.4},
                      {17.6, 18.2},
                      {17.2, 19.6},
                      {12.6, 18.4},
                      {11.6, 19.6},
                      {10.5, 19.6}}),
            Unite({Line(12.8, 12.0, 13.8, 16.4, 0.9), Line(8.2, 12.0, 7.2, 16.4, 0.9)})};
}

TSymbolArt Helicopter() {
    // The rotor is two crossing strokes over the body disc, and the small dark disc marks the hub
    // at the disc's centre.
    TShape body = Unite({
        Disc(10.5, 9.0, 2.9, 4.4),
        Rect(9.9, 12.0, 1.2, 6.6),
        Line(7.6, 18.4, 13.4, 18.4, 1.6),
        Line(2.6, 2.6, 18.4, 15.4, 1.5),
        Line(18.4, 2.6, 2.6, 15.4, 1.5),
    });
    return {body, Disc(10.5, 9.0, 1.0, 1.0)};
}

TSymbolArt Tanker() {
    // Hoses trailing from the wing pods and the boom under the tail.
    TShape body = Unite({
        LargeAircraft(-1.0),
        Line(17.2, 11.0, 17.2, 17.0, 0.8),
        Line(3.8, 11.0, 3.8, 17.0, 0.8),
        Disc(17.2, 17.8, 1.2, 1.2),
        Disc(3.8, 17.8, 1.2, 1.2),
        Line(10.5, 17.0, 10.5, 20.4, 1.1),
    });
    return {body, QPainterPath()};
}

TSymbolArt Transport() {
    return {LargeAircraft(), QPainterPath()};
}

TSymbolArt Awacs() {
    // The rotodome sits aft of the wing: a dark disc split by its strut, which still reads as a
    // dot on the small symbol.
    QPainterPath dome = Disc(10.5, 13.8, 5.0, 5.0);
    TShape body = Unite({LargeAircraft(), dome});
    // A one-unit band is cut out of the inner disc, which leaves two dark halves inside the
    // body-coloured rim of the five-unit dome.
    TShape detail = Disc(10.5, 13.8, 4.0, 4.0).subtracted(Rect(5.0, 13.3, 11.0, 1.0));
    return {body, detail};
}

TSymbolArt Jstars() {
    // The long dark radar canoe under the forward fuselage.
    QPainterPath canoe;
    // The canoe joins the body, and the smaller rounded rectangle inside it is painted dark as
    // detail.
    canoe.addRoundedRect(QRectF(7.4, 1.6, 6.2, 10.2), 3.0, 3.0);
    QPainterPath radar;
    radar.addRoundedRect(QRectF(8.6, 2.8, 3.8, 7.8), 1.9, 1.9);
    TShape body = Unite({LargeAircraft(), canoe});
    TShape detail = radar;
    return {body, detail};
}

TSymbolArt Unknown() {
    QFont font = FaceFont(TFace::Arial, 100, true);
    QPainterPath glyph;
    glyph.addText(0, 0, font, QStringLiteral("?"));
    const QRectF box = glyph.boundingRect();
    // Scales by 16 divided by the glyph's height, so a glyph 80 units tall shrinks by 0.2. The
    // transform steps apply last-added first: each point is moved by minus the glyph's centre,
    // then scaled, then moved to (10.5, 10.5), which centres the glyph there.
    const double scale = 16.0 / box.height();
    QTransform t;
    t.translate(10.5, 10.5);
    t.scale(scale, scale);
    t.translate(-box.center().x(), -box.center().y());
    return {t.map(glyph), QPainterPath()};
}

// --- ships and vehicles ---------------------------------------------------------------------

QPainterPath Hull(double left, double top, double right, double bottom) {
    // A trapezoid whose top-right corner is raised 0.6 and whose bottom corners are inset 1.4 at
    // the left and 2.2 at the right. For example, Hull(1.2, 12.0, 20.2, 15.8) gives (1.2, 12),
    // (20.2, 11.4), (18, 15.8) and (2.6, 15.8).
    return Polygon({{left, top}, {right, top - 0.6}, {right - 2.2, bottom}, {left + 1.4, bottom}});
}

TSymbolArt SmallCraft() {
    TShape body = Unite({
        Polygon({{4.0, 12.6}, {17.6, 12.0}, {15.6, 15.8}, {5.2, 15.8}}),
        Rect(7.4, 9.6, 5.0, 3.2),
        Line(9.8, 6.4, 9.8, 10.0, 1.0),
        Line(14.0, 12.0, 16.4, 10.8, 0.9),
    });
    return {body, Rect(10.4, 10.4, 1.4, 1.2)};
}

TSymbolArt Warship() {
    TShape body = Unite({
        Hull(1.2, 12.0, 20.2, 15.8),
        Rect(5.4, 9.2, 8.2, 3.2),
        Rect(7.6, 6.6, 4.0, 2.8),
        Line(9.6, 2.2, 9.6, 7.0, 1.0),
        Line(8.0, 4.0, 11.2, 4.0, 0.8),
        Rect(3.2, 8.0, 1.8, 4.2),
        Rect(14.4, 10.2, 2.6, 2.0),
        Line(16.0, 10.8, 19.4, 9.6, 0.9),
    });
    return {body, Line(6.4, 10.6, 12.6, 10.6, 0.7, Qt::FlatCap)};
}

TSymbolArt Carrier() {
    TShape body = Unite({
        Polygon({{0.6, 9.2}, {20.4, 9.2}, {20.4, 10.8}, {0.6, 10.8}}),
        Polygon({{2.4, 10.6}, {19.0, 10.6}, {17.0, 15.6}, {3.6, 15.6}}),
        Rect(13.0, 5.6, 2.8, 3.8),
        Line(14.4, 2.6, 14.4, 6.0, 1.0),
    });
    return {body, Line(1.6, 10.0, 12.0, 10.0, 0.6, Qt::FlatCap)};
}

TSymbolArt PassengerShip() {
    TShape body = Unite({
        Hull(1.2, 11.8, 19.8, 15.8),
        Rect(3.8, 8.4, 13.0, 3.6),
        Rect(5.6, 5.8, 8.8, 2.8),
        Polygon({{8.6, 2.8}, {11.0, 2.8}, {10.8, 6.0}, {8.0, 6.0}}),
    });
    TShape detail = Unite({
        Line(14.4, 6.4, 14.4, 11.2, 1.2, Qt::FlatCap),
        Line(12.0, 8.8, 16.8, 8.8, 1.2, Qt::FlatCap),
        Line(4.6, 10.2, 10.6, 10.2, 0.8, Qt::FlatCap),
    });
    // The cross stands on its own plate so that it reads at the small size.
    return {Unite({body, Rect(11.6, 5.6, 5.6, 6.4)}), detail};
}

TSymbolArt Merchant() {
    TShape body = Unite({
        Hull(1.2, 11.6, 19.8, 15.8),
        Rect(2.4, 6.4, 3.6, 5.4),
        Rect(6.8, 8.4, 10.4, 3.4),
        Line(12.0, 3.4, 12.0, 8.6, 0.9),
        Line(12.0, 3.8, 16.4, 7.2, 0.8),
    });
    TShape detail = Unite({
        Line(10.3, 8.6, 10.3, 11.8, 0.7, Qt::FlatCap),
        Line(13.8, 8.6, 13.8, 11.8, 0.7, Qt::FlatCap),
        Rect(3.0, 7.2, 2.4, 1.0),
    });
    return {body, detail};
}

TSymbolArt SailBoat() {
    TShape body = Unite({
        Polygon({{3.6, 13.6}, {18.2, 13.6}, {15.8, 16.6}, {5.8, 16.6}}),
        Line(10.4, 1.8, 10.4, 13.8, 1.0),
        Polygon({{11.2, 2.2}, {11.2, 12.4}, {18.0, 12.4}}),
        Polygon({{9.6, 4.0}, {9.6, 12.4}, {4.0, 12.4}}),
    });
    return {body, QPainterPath()};
}

QPainterPath Wheels(std::initializer_list<double> xs, double y, double r) {
    // All the wheels share one height. Callers use it twice: a larger radius in the body and a
    // smaller one in the detail, which paints a dark hub inside a coloured tyre.
    QPainterPath all;
    for (double x : xs) all.addEllipse(QPointF(x, y), r, r);
    return all;
}

TSymbolArt ArmouredVehicle() {
    // A wheeled fighting vehicle with its gun raised: artillery and anti-aircraft pieces.
    TShape body = Unite({
        Polygon({{2.0, 10.0}, {14.4, 10.0}, {18.8, 13.0}, {17.8, 15.6}, {3.0, 15.6}, {2.0, 14.0}}),
        Polygon({{6.6, 7.4}, {11.4, 7.4}, {12.4, 10.2}, {5.8, 10.2}}),
        Line(10.6, 8.4, 17.0, 2.6, 1.3),
        Wheels({4.8, 8.4, 12.0, 15.4}, 15.6, 1.6),
    });
    return {body, Wheels({4.8, 8.4, 12.0, 15.4}, 15.6, 0.9)};
}

TShape Missile(double length) {
    // A missile lying along +x with its tail at the origin: a body ending 2.4 short of the tip, a
    // triangular nose and two fins at the tail.
    TShape m = Unite({
        Rect(0, -0.9, length - 2.4, 1.8),
        Polygon({{length - 2.4, -0.9}, {length, 0}, {length - 2.4, 0.9}}),
        Polygon({{0, -0.9}, {1.8, -0.9}, {0, -2.4}}),
        Polygon({{0, 0.9}, {1.8, 0.9}, {0, 2.4}}),
    });
    return m;
}

TSymbolArt MissileLauncher() {
    QTransform t;
    t.translate(4.2, 10.8);
    // The steps apply last-added first. The missile is rotated 38 degrees so that it points up and
    // to the right, since y grows downward, and then its tail is moved to (4.2, 10.8).
    t.rotate(-38);
    TShape body = Unite({
        Rect(1.4, 12.0, 17.8, 3.0),
        Polygon({{15.0, 8.6}, {18.2, 8.6}, {19.6, 10.8}, {19.6, 12.2}, {15.0, 12.2}}),
        Map(t, Missile(13.0)),
        Line(5.0, 12.2, 9.0, 8.8, 1.2),
        Wheels({4.4, 8.0, 15.8}, 15.4, 1.6),
    });
    return {body, Wheels({4.4, 8.0, 15.8}, 15.4, 0.9)};
}

TSymbolArt Tank() {
    QPainterPath track;
    // A rounded track, whose dark road wheels are drawn as detail.
    track.addRoundedRect(QRectF(1.6, 11.4, 16.4, 4.8), 2.4, 2.4);
    TShape body = Unite({
        track,
        Polygon({{3.6, 9.4}, {16.4, 9.4}, {18.4, 11.6}, {1.8, 11.6}}),
        Polygon({{6.0, 6.2}, {11.8, 6.2}, {13.2, 9.6}, {5.2, 9.6}}),
        Line(12.4, 7.6, 20.2, 7.6, 1.2, Qt::FlatCap),
    });
    return {body, Wheels({4.4, 7.6, 10.8, 14.0}, 13.8, 1.0)};
}

TSymbolArt Truck() {
    TShape body = Unite({
        Rect(1.4, 6.2, 12.6, 8.2),
        Polygon({{14.6, 8.0}, {17.6, 8.0}, {19.6, 11.0}, {19.6, 14.4}, {14.6, 14.4}}),
        Rect(1.4, 13.8, 18.2, 1.2),
        Wheels({4.6, 8.4, 16.6}, 15.2, 1.8),
    });
    TShape detail = Unite({
        Polygon({{15.4, 8.8}, {17.2, 8.8}, {18.6, 11.0}, {15.4, 11.0}}),
        Wheels({4.6, 8.4, 16.6}, 15.2, 1.0),
    });
    return {body, detail};
}

TSymbolArt LightVehicle() {
    TShape body = Unite({
        Polygon({{3.6, 10.8}, {15.4, 10.8}, {18.2, 12.4}, {18.2, 14.8}, {3.6, 14.8}}),
        Line(12.6, 10.8, 11.4, 7.2, 1.1),
        Line(5.2, 10.8, 5.2, 7.6, 1.0),
        Line(5.2, 7.6, 8.6, 7.6, 1.0),
        Wheels({7.0, 15.2}, 15.0, 2.0),
    });
    return {body, Wheels({7.0, 15.2}, 15.0, 1.1)};
}

TSymbolArt Train() {
    QPainterPath car;
    car.addRoundedRect(QRectF(1.0, 7.4, 18.6, 6.8), 1.2, 1.2);
    TShape body = Unite({
        car,
        Polygon({{16.6, 7.4}, {19.0, 7.4}, {20.4, 10.6}, {20.4, 14.2}, {16.6, 14.2}}),
        Line(0.4, 16.6, 20.6, 16.6, 0.9, Qt::FlatCap),
        Wheels({3.8, 6.6, 13.6, 16.4}, 15.0, 1.3),
    });
    TShape detail = Unite({
        Rect(3.0, 9.0, 2.0, 1.8),
        Rect(6.6, 9.0, 2.0, 1.8),
        Rect(10.2, 9.0, 2.0, 1.8),
        Polygon({{17.4, 8.8}, {18.6, 8.8}, {19.3, 10.8}, {17.4, 10.8}}),
    });
    return {body, detail};
}

// --- fixed places ---------------------------------------------------------------------------

TSymbolArt Airfield() {
    QTransform t;
    t.translate(10.5, 10.5);
    t.rotate(-35);
    // The runway is built centred on the origin, turned 35 degrees and moved to the centre. The
    // dashes are built in the same coordinates and mapped by the same transform, so they stay on
    // the runway's centre line.
    QPainterPath runway = t.map(Rect(-9.6, -1.7, 19.2, 3.4));
    TShape body = Unite({Disc(10.5, 10.5, 6.4, 6.4), runway});
    QPainterPath detail;
    for (double x : {-6.4, -2.8, 0.8, 4.4}) detail.addRect(x, -0.35, 1.8, 0.7);
    return {body, t.map(detail)};
}

TSymbolArt ArmyBase() {
    // Four merlons, each 2.8 wide and about 4.07 apart, span 3.0 to 18.0, so the outer ones sit
    // flush with the wall's edges.
    TShape body = Unite({
        Rect(3.0, 8.0, 15.0, 10.6),
        Rect(3.0, 4.6, 2.8, 4.0),
        Rect(7.07, 4.6, 2.8, 4.0),
        Rect(11.13, 4.6, 2.8, 4.0),
        Rect(15.2, 4.6, 2.8, 4.0),
    });
    QPainterPath gate;
    gate.moveTo(8.6, 18.6);
    gate.lineTo(8.6, 14.2);
    // Sweeping −180 degrees from 180 passes over the top of the 3.8-unit circle to its right side
    // at 12.4. This forms an arched doorway that the detail fills dark.
    gate.arcTo(8.6, 12.3, 3.8, 3.8, 180, -180);
    gate.lineTo(12.4, 18.6);
    gate.closeSubpath();
    return {body, gate};
}

TSymbolArt CommSite() {
    // Two pairs of arcs, spanning 100 and 80 degrees around three and nine o'clock, spread out
    // from the mast tip on either side.
    TShape body = Unite({
        Polygon({{10.5, 3.0}, {14.0, 18.8}, {7.0, 18.8}}),
        Disc(10.5, 4.0, 1.6, 1.6),
        Arc(10.5, 4.4, 4.2, -50, 100, 1.2),
        Arc(10.5, 4.4, 4.2, 130, 100, 1.2),
        Arc(10.5, 4.4, 7.6, -40, 80, 1.2),
        Arc(10.5, 4.4, 7.6, 140, 80, 1.2),
    });
    TShape detail = Unite({
        Line(9.6, 10.2, 12.4, 14.6, 0.7, Qt::FlatCap),
        Line(11.4, 10.2, 8.6, 14.6, 0.7, Qt::FlatCap),
        Line(8.3, 16.4, 12.7, 16.4, 0.7, Qt::FlatCap),
    });
    return {body, detail};
}

TSymbolArt AaaSite() {
    QPainterPath dome;
    dome.moveTo(2.4, 18.6);
    // The ellipse is centred on the base line y = 18.6, so the sweep from 180 to 0 degrees draws
    // its upper half, and closeSubpath closes it along the base.
    dome.arcTo(2.4, 10.6, 16.2, 16.0, 180, -180);
    dome.closeSubpath();
    TShape body = Unite({
        dome,
        Line(8.6, 12.0, 13.6, 2.6, 1.5),
        Line(11.4, 12.4, 17.4, 4.0, 1.5),
        Disc(10.2, 12.4, 2.6, 2.2),
    });
    return {body, Line(4.6, 16.8, 16.4, 16.8, 0.7, Qt::FlatCap)};
}

TSymbolArt NavalBase() {
    // A stroked ring, a shank, a stock, a crown arc from 200 to 340 degrees and two flukes, with
    // no detail.
    TShape body = Unite({
        Stroke(Disc(10.5, 3.8, 1.8, 1.8), 1.3),
        Line(10.5, 5.6, 10.5, 18.2, 1.7),
        Line(6.6, 8.0, 14.4, 8.0, 1.5),
        Arc(10.5, 11.4, 7.0, 200, 140, 1.7),
        Polygon({{2.2, 11.0}, {5.6, 13.4}, {3.0, 14.6}}),
        Polygon({{18.8, 11.0}, {15.4, 13.4}, {18.0, 14.6}}),
    });
    return {body, QPainterPath()};
}

TSymbolArt IndustrialSite() {
    // The roof rises in three saw-tooth steps from 11.0 to 8.0, and the detail adds four dark
    // windows along the front.
    TShape body = Unite({
        Polygon({{1.8, 18.8},
                 {1.8, 11.0},
                 {5.8, 8.0},
                 {5.8, 11.0},
                 {9.8, 8.0},
                 {9.8, 11.0},
                 {13.8, 8.0},
                 {13.8, 11.0},
                 {19.2, 11.0},
                 {19.2, 18.8}}),
        Rect(15.2, 2.6, 2.6, 9.0),
        Disc(17.6, 2.4, 1.6, 1.2),
    });
    QPainterPath detail;
    for (double x : {3.4, 7.4, 11.4, 15.4}) detail.addRect(x, 13.6, 2.0, 2.2);
    return {body, detail};
}

} // namespace

TSymbolArt PlaneArt(int symbolClass) {
    // Numbers 0 to 6 have their own art; 7 and any other number, negative ones included, get the
    // question mark.
    switch (symbolClass) {
    case 0:
        return Raptor();
    case 1:
        return Helicopter();
    case 2:
        return Tanker();
    case 3:
        return Transport();
    case 4:
        return Awacs();
    case 5:
        return Fighter();
    case 6:
        return Jstars();
    default:
        return Unknown();
    }
}

TSymbolArt MobileArt(int symbolClass) {
    // 11 and any number outside 0 to 10 get the train.
    switch (symbolClass) {
    case 0:
        return SmallCraft();
    case 1:
        return Warship();
    case 2:
        return Carrier();
    case 3:
        return PassengerShip();
    case 4:
        return Merchant();
    case 5:
        return SailBoat();
    case 6:
        return ArmouredVehicle();
    case 7:
        return MissileLauncher();
    case 8:
        return Tank();
    case 9:
        return Truck();
    case 10:
        return LightVehicle();
    default:
        return Train();
    }
}

TSymbolArt StaticArt(int category) {
    // 5 and any category outside 0 to 4 get the industrial site.
    switch (category) {
    case 0:
        return Airfield();
    case 1:
        return ArmyBase();
    case 2:
        return CommSite();
    case 3:
        return AaaSite();
    case 4:
        return NavalBase();
    default:
        return IndustrialSite();
    }
}
