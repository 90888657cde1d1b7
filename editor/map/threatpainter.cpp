#include "threatpainter.h"

#include <QHash>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "document/threats.h"
#include "document/worldobjects.h"
#include "widgets/objects.h"

namespace {

// Rings up to this radius (screen pixels) are copied from pictures.
constexpr double MaxRingImage = 48;

struct TCircle {
    QPointF Centre; // screen pixels
    double Radius;
};

// The arcs of circle i that no other circle covers, as [from, to] angles (radians, screen
// y down) from 0 to 2 pi; together they are the outline of the union of the circles.
std::vector<std::pair<double, double>> OpenArcs(const std::vector<TCircle>& circles, size_t i) {
    constexpr double Pi = std::numbers::pi;
    const TCircle& c = circles[i];
    std::vector<std::pair<double, double>> covered;
    for (size_t j = 0; j < circles.size(); ++j) {
        if (j == i) continue;
        const TCircle& o = circles[j];
        const double dx = o.Centre.x() - c.Centre.x(), dy = o.Centre.y() - c.Centre.y();
        const double reach = c.Radius + o.Radius;
        if (dx * dx + dy * dy >= reach * reach) continue;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d + o.Radius <= c.Radius) continue; // inside this one: hides none of its rim
        // Of two equal circles one keeps its rim.
        const bool same = d < 1e-9 && std::abs(c.Radius - o.Radius) < 1e-9;
        if (d + c.Radius <= o.Radius && (!same || j < i)) return {};
        if (same) continue;
        const double middle = std::atan2(dy, dx);
        const double half = std::acos(std::clamp(
            (c.Radius * c.Radius + d * d - o.Radius * o.Radius) / (2 * c.Radius * d), -1.0, 1.0));
        double from = middle - half, to = middle + half;
        from = std::fmod(from + 4 * Pi, 2 * Pi);
        to = from + 2 * half;
        if (to > 2 * Pi) {
            covered.emplace_back(from, 2 * Pi);
            covered.emplace_back(0, to - 2 * Pi);
        } else {
            covered.emplace_back(from, to);
        }
    }
    std::sort(covered.begin(), covered.end());
    std::vector<std::pair<double, double>> open;
    double at = 0;
    for (const auto& [from, to] : covered) {
        if (from > at) open.emplace_back(at, from);
        at = std::max(at, to);
    }
    if (at < 2 * Pi) open.emplace_back(at, 2 * Pi);
    return open;
}

// Points along a circle from one angle to another (radians, screen y down): as many as make
// the steps a few pixels long. Straight lines are the raster engine's cheapest shapes.
QPolygonF ArcPoints(const TCircle& c, double from, double to) {
    const int steps = std::clamp(static_cast<int>(c.Radius * (to - from) / 3), 8, 1024);
    QPolygonF points;
    points.reserve(steps + 1);
    // Each point is the one before turned by one step.
    const double step = (to - from) / steps, turnX = std::cos(step), turnY = std::sin(step);
    double x = std::cos(from) * c.Radius, y = std::sin(from) * c.Radius;
    for (int k = 0; k <= steps; ++k) {
        points.append(c.Centre + QPointF(x, y));
        const double nx = x * turnX - y * turnY;
        y = x * turnY + y * turnX;
        x = nx;
    }
    return points;
}

// A ring that meets no other, filled and outlined, drawn once per side and size and then
// copied: copying a small picture costs far less than drawing a shape.
const QImage& RingImage(int side, double radius, const QColor& fill) {
    static QHash<QPair<int, int>, QImage> cache;
    const QPair<int, int> key(side, qRound(radius * 4));
    const auto found = cache.constFind(key);
    if (found != cache.constEnd()) return *found;
    // Zooming passes through many sizes; the cache keeps to a few hundred pictures.
    if (cache.size() > 400) cache.clear();
    const int size = 2 * static_cast<int>(std::ceil(radius)) + 3;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(SideColor(side), 1));
    p.setBrush(fill);
    p.drawEllipse(QPointF(size / 2.0, size / 2.0), key.second / 4.0, key.second / 4.0);
    p.end();
    return *cache.insert(key, image);
}

// The circles that meet no other, and the rest.
void SplitAlone(const std::vector<TCircle>& circles, std::vector<TCircle>& alone,
                std::vector<TCircle>& joined) {
    for (size_t i = 0; i < circles.size(); ++i) {
        bool meets = false;
        for (size_t j = 0; j < circles.size() && !meets; ++j) {
            if (j == i) continue;
            const double dx = circles[j].Centre.x() - circles[i].Centre.x();
            const double dy = circles[j].Centre.y() - circles[i].Centre.y();
            const double reach = circles[i].Radius + circles[j].Radius;
            meets = dx * dx + dy * dy < reach * reach;
        }
        (meets ? joined : alone).push_back(circles[i]);
    }
}

// The outline of the union of the circles.
// Only the runs of an arc that lie in the viewport are drawn: a detection ring seen close up
// runs far beyond it.
void DrawArc(QPainter& p, const TCircle& c, double from, double to, const QRectF& viewport) {
    const QPolygonF points = ArcPoints(c, from, to);
    const QRectF near = viewport.adjusted(-8, -8, 8, 8);
    qsizetype start = -1;
    for (qsizetype k = 0; k <= points.size(); ++k) {
        const bool in = k < points.size() &&
                        (near.contains(points[k]) || (k > 0 && near.contains(points[k - 1])) ||
                         (k + 1 < points.size() && near.contains(points[k + 1])));
        if (in && start < 0) start = k;
        if (!in && start >= 0) {
            if (k - start > 1) p.drawPolyline(points.constData() + start, int(k - start));
            start = -1;
        }
    }
}

void DrawUnionOutline(QPainter& p, const std::vector<TCircle>& circles, const QRectF& viewport) {
    for (size_t i = 0; i < circles.size(); ++i)
        for (const auto& [from, to] : OpenArcs(circles, i))
            if (to > from) DrawArc(p, circles[i], from, to, viewport);
}

// Whether a ring comes within reach (map units) of the route.
bool NearRoute(TMapPointF centre, double radius, const std::vector<TMapPoint>& route,
               double reach) {
    if (route.empty()) return true;
    const double limit = radius + reach;
    for (size_t k = 0; k < route.size(); ++k) {
        const TMapPointF a{double(route[k].X), double(route[k].Y)};
        const TMapPointF b =
            k + 1 < route.size() ? TMapPointF{double(route[k + 1].X), double(route[k + 1].Y)} : a;
        const double vx = b.X - a.X, vy = b.Y - a.Y;
        const double length = vx * vx + vy * vy;
        double s = length > 0 ? ((centre.X - a.X) * vx + (centre.Y - a.Y) * vy) / length : 0;
        s = std::clamp(s, 0.0, 1.0);
        if (std::hypot(a.X + s * vx - centre.X, a.Y + s * vy - centre.Y) <= limit) return true;
    }
    return false;
}

} // namespace

void PaintThreatRings(QPainter& painter, const Document& document, const TMapViewModel& view,
                      const TMapPaintState& state) {
    const TWorldRec& world = *document.World.Current;
    const std::optional<double> clock =
        state.Clock.On ? std::optional<double>(state.Clock.Time) : std::nullopt;
    const QRectF viewport(view.ViewportLeft(), view.ViewportTop(), view.ViewportWidth(),
                          view.ViewportHeight());
    const bool detection = view.Zoom >= DetectionRingZoom;
    const double pixels = view.Zoom / UnitsPerPixel; // screen pixels per map unit
    std::vector<TCircle> engage[3], detect[3];
    for (const TThreatRing& ring : ThreatRings(document)) {
        const int side = ThreatSide(world, ring);
        if (side == NeutralSide && !state.View.Neutrals) continue;
        const TMapPointF at = ThreatCentre(document, ring, clock);
        const double radius = UnitsOfNm(ring.Radii.EngageNm);
        if (!NearRoute(at, radius, state.ThreatsNearRoute, UnitsOfNm(ThreatRouteReachNm))) continue;
        const QPointF centre(view.MapToScreenX(at.X), view.MapToScreenY(at.Y));
        auto add = [&](std::vector<TCircle>& to, double units) {
            const double r = units * pixels;
            if (r < 0.5) return;
            const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
            if (box.intersects(viewport)) to.push_back({centre, r});
        };
        add(engage[side], radius);
        if (detection && ring.Radii.DetectNm > ring.Radii.EngageNm)
            add(detect[side], UnitsOfNm(ring.Radii.DetectNm));
    }
    painter.save();
    painter.setClipRect(viewport);
    // Aliased: the rings must cost little beside the map they lie on (the outline hides the
    // fill's steps).
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int side = 0; side <= NeutralSide; ++side) {
        if (engage[side].empty() && detect[side].empty()) continue;
        const QColor colour = SideColor(side);
        QColor fill = colour;
        fill.setAlpha(56);
        // A ring that meets no other is one plain ellipse, the cheapest thing to draw; the
        // others go into one path with winding fill, so that overlaps are filled once, not
        // darker, and share one outline.
        std::vector<TCircle> alone, joined;
        SplitAlone(engage[side], alone, joined);
        const QPen pen(colour, 0);
        painter.setPen(pen);
        painter.setBrush(fill);
        for (const TCircle& c : alone) {
            if (c.Radius > MaxRingImage) {
                painter.drawEllipse(c.Centre, c.Radius, c.Radius);
                continue;
            }
            const QImage& image = RingImage(side, c.Radius, fill);
            painter.drawImage(QPoint(qRound(c.Centre.x()) - image.width() / 2,
                                     qRound(c.Centre.y()) - image.height() / 2),
                              image);
        }
        painter.setBrush(Qt::NoBrush);
        if (!joined.empty()) {
            QPainterPath area;
            area.setFillRule(Qt::WindingFill);
            for (const TCircle& c : joined) area.addPolygon(ArcPoints(c, 0, 2 * std::numbers::pi));
            painter.fillPath(area, fill);
            DrawUnionOutline(painter, joined, viewport);
        }
        alone.clear();
        joined.clear();
        SplitAlone(detect[side], alone, joined);
        painter.setPen(QPen(colour, 0, Qt::DashLine));
        for (const TCircle& c : alone) DrawArc(painter, c, 0, 2 * std::numbers::pi, viewport);
        DrawUnionOutline(painter, joined, viewport);
    }
    painter.restore();
}
