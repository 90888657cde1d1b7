#include "mappainter.h"

#include <QFont>
#include <QHash>
#include <QPolygonF>
#include <QStaticText>
#include <QVarLengthArray>

#include <cmath>

#include "document/geometry.h"
#include "document/missionclock.h"
#include "document/vocabulary.h"
#include "document/worldobjects.h"
#include "files/clock.h"
#include "map/stackedflights.h"
#include "map/threatpainter.h"
#include "widgets/fonts.h"
#include "widgets/objects.h"

namespace {

constexpr double StaticsZoom = 32; // static objects of the places appear from here on
constexpr double LargeZoom = 8;    // the large symbol lists from here on
constexpr double AltitudeScale = 6400;

struct CountryName {
    const char* Text;
    int X, Y; // map pixels, y from the top
};
constexpr CountryName CountryNames[] = {
    {"Egypt", 71, 72},      {"Sudan", 99, 256},         {"Eritrea", 217, 275},
    {"Ethiopia", 200, 344}, {"Djibouti", 281, 347},     {"Somalia", 338, 376},
    {"Yemen", 327, 273},    {"Saudi Arabia", 248, 130},
};

int Extra(const TKeywordRow* table, int position) {
    if (position < 0 || position >= RowCount(table)) return 0;
    return std::max(0, table[position].Extra);
}

// The dark rim of outlined text: the text in black one pixel off in each of eight directions.
void DrawOutline(QPainter& painter, QPointF at, const QString& text) {
    painter.setPen(QColor(0, 0, 0));
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx || dy) painter.drawText(at + QPointF(dx, dy), text);
        }
    }
}

// Waypoint numbers and labels repeat all over the map: each text is rendered once into an
// image, which is far cheaper to draw than laying the text out again. The texts come from
// small fixed sets (numbers, vocabulary names), so the cache stays small.
// With outline, the text gets a one-pixel dark rim, so that yellow labels read on the pale sand
// as well as on the sea.
const QImage& TextImage(const QString& text, QRgb colour, bool outline = false) {
    static QHash<QPair<QString, QRgb>, QImage> cache[2];
    const QPair<QString, QRgb> key(text, colour);
    auto found = cache[outline].constFind(key);
    if (found != cache[outline].constEnd()) return *found;
    const QFont font = MapLabelFont();
    const QFontMetrics metrics(font);
    QImage image(std::max(1, metrics.horizontalAdvance(text) + 2), metrics.height() + 2,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    const int baseline = metrics.ascent() + 1;
    if (outline) DrawOutline(painter, QPointF(1, baseline), text);
    painter.setPen(QColor::fromRgb(colour));
    painter.drawText(1, baseline, text);
    painter.end();
    return *cache[outline].insert(key, image);
}

// The waypoint symbol with its number on it, composed once per number. Outlined, the number
// is drawn as the labels are (yellow on a dark rim), so it reads over the altitude view's
// black stems.
const QImage& NumberedWaypoint(const QImage& symbol, int number, bool outlined = false) {
    static QHash<QPair<qint64, int>, QImage> cache[2];
    const QPair<qint64, int> key(symbol.cacheKey(), number);
    auto found = cache[outlined].constFind(key);
    if (found != cache[outlined].constEnd()) return *found;
    const QImage& text = outlined ? TextImage(QString::number(number), qRgb(255, 255, 0), true)
                                  : TextImage(QString::number(number), qRgb(0, 0, 0));
    const int width = std::max(symbol.width(), text.width());
    const int height = std::max(symbol.height(), text.height());
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage((width - symbol.width()) / 2, (height - symbol.height()) / 2, symbol);
    painter.drawImage((width - text.width()) / 2, (height - text.height()) / 2, text);
    painter.end();
    return *cache[outlined].insert(key, image);
}

// A fully opaque picture as RGB32, which the raster engine copies instead of blending pixel
// by pixel; the result is the same. Other pictures are returned as they are.
const QImage& Blittable(const QImage& image) {
    static QHash<qint64, QImage> cache;
    auto found = cache.constFind(image.cacheKey());
    if (found != cache.constEnd()) return *found;
    bool opaque = !image.isNull();
    for (int y = 0; opaque && y < image.height(); ++y) {
        for (int x = 0; opaque && x < image.width(); ++x) opaque = qAlpha(image.pixel(x, y)) == 255;
    }
    return *cache.insert(image.cacheKey(),
                         opaque ? image.convertToFormat(QImage::Format_RGB32) : image);
}

// The colour index of a nation's side; a value outside the three sides counts as neutral.
int SideIn(const TWorldRec& world, int nation) {
    const int side = SideOf(world, nation);
    return side >= 0 && side <= NeutralSide ? side : NeutralSide;
}

// Shared state of one paint.
class MapPainter {
public:
    MapPainter(QPainter& painter, const Document& document, const TMapViewModel& view,
               const TMapPaintState& state, const TMapArt& art)
        : P(painter), Doc(document), World(*document.World.Current), V(view), S(state),
          O(*art.Objects), Large(view.Zoom >= LargeZoom),
          Viewport(view.ViewportLeft(), view.ViewportTop(), view.ViewportWidth(),
                   view.ViewportHeight()),
          Cull(Viewport.adjusted(-150, -150, 150, 150)), WPMarker(Blittable(O.WPMarker.Image(0))) {}

    void Paint();
    void PaintClock();

private:
    QPointF Screen(int32_t x, int32_t y) const {
        return QPointF(V.MapToScreenX(x), V.MapToScreenY(y));
    }
    bool Shown(int side) const { return side != NeutralSide || S.View.Neutrals; }
    // Symbols far outside the viewport are skipped before any drawing work.
    bool Near(QPointF p) const {
        return p.x() >= Cull.left() && p.x() <= Cull.right() && p.y() >= Cull.top() &&
               p.y() <= Cull.bottom();
    }
    void Draw(const TImageList& list, int index, QPointF centre) const {
        if (Near(centre)) list.DrawCentered(P, centre, index);
    }
    void DrawMidpoint(QPointF from, QPointF to) const {
        const QPointF centre = (from + to) / 2;
        if (!S.LegHandles || !Near(centre) || WPMarker.isNull()) return;
        P.drawImage(qRound(centre.x()) - O.WPMarker.Width() / 2,
                    qRound(centre.y()) - O.WPMarker.Height() / 2, WPMarker);
    }
    // A route line; a selected one is drawn two pixels wide. Thin lines are the raster
    // engine's fast path, so the wide line is made of thin ones side by side.
    void Route(const QPointF* route, int count, const QColor& colour, bool wide) const {
        P.setPen(QPen(colour, 1));
        P.drawPolyline(route, count);
        if (!wide) return;
        QVarLengthArray<QPointF, std::max(MaxWaypoints, MaxGroupWaypoints)> shifted(count);
        for (const QPointF offset : {QPointF(1, 0), QPointF(0, 1)}) {
            for (int i = 0; i < count; ++i) shifted[i] = route[i] + offset;
            P.drawPolyline(shifted.data(), count);
        }
    }
    // The waypoint symbol with the waypoint's number (index + 1) centred on it.
    const QImage* Numbered(int number) {
        const QImage& symbol = O.Waypoints.Image(0);
        if (symbol.isNull()) return nullptr;
        if (number < 0 || number >= NumberedCount) return &::NumberedWaypoint(symbol, number);
        if (!NumberedImages[number]) NumberedImages[number] = &::NumberedWaypoint(symbol, number);
        return NumberedImages[number];
    }
    void NumberedWaypoint(QPointF centre, int number, bool outlined = false) {
        if (!Near(centre)) return;
        if (!S.WaypointNumbers) {
            Draw(O.Waypoints, 0, centre);
            return;
        }
        if (outlined && O.Waypoints.Image(0).isNull()) return;
        const QImage* numbered =
            outlined ? &::NumberedWaypoint(O.Waypoints.Image(0), number, true) : Numbered(number);
        if (!numbered) return;
        const QImage& image = *numbered;
        P.drawImage(
            QPoint(qRound(centre.x()) - image.width() / 2, qRound(centre.y()) - image.height() / 2),
            image);
    }
    void Label(QPointF symbol, int dx, const QString& first, const QString& second) const;
    // The height of a two-line label with a gap under it.
    static int LabelStep();

    void PaintPlaces();
    void PaintStaticsOf(const TPlaceRec& place);
    void PaintGroups(bool selected);
    void PaintFlights(bool selected);
    void PaintGhosts();
    void PaintCountryNames();
    void PaintMarkers();
    void PaintInfoLines();

    bool IsPlayerFlight(const TFlightRec& flight) const;
    // Where a flight's waypoint is drawn: raised by its altitude in the altitude view.
    QPointF Raised(const TFlightWaypoint& w, bool raise) const;

    QPainter& P;
    const Document& Doc;
    const TWorldRec& World;
    const TMapViewModel& V;
    const TMapPaintState& S;
    const TObjects& O;
    const bool Large;
    const QRectF Viewport;
    const QRectF Cull;
    const QImage& WPMarker; // the midpoint marker, drawn thousands of times
    static constexpr int NumberedCount = std::max(MaxWaypoints, MaxGroupWaypoints) + 1;
    const QImage* NumberedImages[NumberedCount] = {};
};

int MapPainter::LabelStep() {
    return 9 + TextImage(QStringLiteral("0"), qRgb(255, 255, 0), true).height();
}

void MapPainter::Label(QPointF symbol, int dx, const QString& first, const QString& second) const {
    if (!Near(symbol)) return;
    const QRgb yellow = qRgb(255, 255, 0);
    const double x = std::round(symbol.x() + dx), y = std::round(symbol.y());
    P.drawImage(QPointF(x, y - 9), TextImage(first, yellow, true));
    P.drawImage(QPointF(x, y - 1), TextImage(second, yellow, true));
}

void MapPainter::Paint() {
    P.save();
    P.setClipRect(Viewport);
    P.setFont(MapLabelFont());
    if (S.View.Airfields || S.View.Statics) PaintPlaces();
    // Under the routes and symbols, which must stay readable; while the clock is on, the rings
    // move with it and are drawn with its layer.
    if (S.Threats && !S.Clock.On) PaintThreatRings(P, Doc, V, S);
    if (S.View.Planes && S.View.Altitudes) PaintGhosts();
    PaintGroups(false);
    PaintFlights(false);
    PaintGroups(true);
    PaintFlights(true);
    if (S.Borders) PaintCountryNames();
    PaintMarkers();
    PaintInfoLines();
    P.restore();
}

void MapPainter::PaintPlaces() {
    const TImageList& list = Large ? O.LargeStatics : O.SmallStatics;
    const bool statics = V.Zoom >= StaticsZoom;
    auto paintCatalogue = [&](const TPlaceRec* places) {
        for (const TPlaceRec* place = places; place->Layout >= 0; ++place) {
            const TMapPoint at = PlacePoint(*place);
            const QPointF centre = Screen(at.X, at.Y);
            if (!Viewport.contains(centre)) continue;
            const int side = SideIn(World, NationAt(at.X, at.Y));
            if (!Shown(side)) continue;
            Draw(list, place->Category * 3 + side, centre);
            if (statics) PaintStaticsOf(*place);
        }
    };
    if (S.View.Airfields) paintCatalogue(Airfields);
    if (S.View.Statics) paintCatalogue(Sites);
}

void MapPainter::PaintStaticsOf(const TPlaceRec& place) {
    const int first = FirstStaticOf(place.Layout);
    if (first < 0) return;
    for (const TStaticRec* object = &Statics[first]; object->Layout == place.Layout; ++object) {
        if ((object->Shown & 0xFF) == 0) continue;
        const TMapPoint at = StaticPoint(place, *object);
        Draw(O.AltMarker, 1, Screen(at.X, at.Y));
    }
}

void MapPainter::PaintGroups(bool selected) {
    if (!S.View.Mobiles) return;
    const TImageList& list = Large ? O.LargeMobiles : O.SmallMobiles;
    const auto& table = Doc.GMission.Table;
    // Routes first, so that no line crosses a symbol.
    for (int m = 0; m < table.Count(); ++m) {
        const TGMissionRec& mission = *table.Row(m);
        const int side = SideIn(World, mission.Nation);
        if (!Shown(side)) continue;
        for (int g = 0; g < std::min(mission.GroupCount, MaxGroups); ++g) {
            const TGroupRec& group = mission.Groups[g];
            if (group.Selected != selected) continue;
            if (!S.View.Waypoints && !selected) continue;
            const int count = std::clamp(group.WaypointCount, 0, MaxGroupWaypoints);
            QPointF route[MaxGroupWaypoints];
            for (int w = 0; w < count; ++w)
                route[w] = Screen(group.Waypoints[w].X, group.Waypoints[w].Y);
            Route(route, count, SideColor(side), selected);
            if (!selected) continue;
            for (int w = 1; w < count; ++w) {
                DrawMidpoint(route[w - 1], route[w]);
            }
            for (int w = 1; w < count; ++w) NumberedWaypoint(route[w], w + 1);
        }
    }
    // With the clock on, its layer draws the symbols where they are at its time.
    if (S.Clock.On) return;
    for (int m = 0; m < table.Count(); ++m) {
        const TGMissionRec& mission = *table.Row(m);
        const int side = SideIn(World, mission.Nation);
        if (!Shown(side)) continue;
        for (int g = 0; g < std::min(mission.GroupCount, MaxGroups); ++g) {
            const TGroupRec& group = mission.Groups[g];
            if (group.Selected != selected || group.WaypointCount <= 0) continue;
            const QPointF at = Screen(group.Waypoints[0].X, group.Waypoints[0].Y);
            const int unitType = group.UnitCount > 0 ? group.Units[0].UnitType : 0;
            Draw(list, Extra(GROUNDUNIT, unitType) * 6 + (selected ? 3 : 0) + side, at);
            if (selected && S.View.Labels) {
                Label(at, 12, UnitCountLabel(group.UnitCount),
                      QString::fromLatin1(NameOf(GROLE, group.Role)));
            }
        }
    }
}

QPointF MapPainter::Raised(const TFlightWaypoint& w, bool raise) const {
    const QPointF ground = Screen(w.X, w.Y);
    if (!raise) return ground;
    const double lift = w.Altitude * V.Zoom / AltitudeScale;
    return ground - QPointF(lift, lift);
}

bool MapPainter::IsPlayerFlight(const TFlightRec& flight) const {
    const int players = std::clamp(World.PlayerCount, 0, MaxPlayers);
    for (int a = 0; a < std::clamp(flight.AircraftCount, 0, MaxAircraft); ++a) {
        for (int i = 0; i < players; ++i) {
            if (flight.Aircraft[a].AircraftId == World.PlayerAircraft[i]) return true;
        }
    }
    return false;
}

void MapPainter::PaintGhosts() {
    const TImageList& list = Large ? O.LargePlanes : O.SmallPlanes;
    const auto& table = Doc.PMission.Table;
    for (int m = 0; m < table.Count(); ++m) {
        const TPMissionRec& mission = *table.Row(m);
        if (!Shown(SideIn(World, mission.Nation))) continue;
        for (int f = std::min(mission.FlightCount, MaxFlights) - 1; f >= 0; --f) {
            const TFlightRec& flight = mission.Flights[f];
            if (flight.WaypointCount <= 0) continue;
            Draw(list, Extra(PLANE, flight.Plane) * 8,
                 Screen(flight.Waypoints[0].X, flight.Waypoints[0].Y));
        }
    }
}

void MapPainter::PaintFlights(bool selected) {
    if (!S.View.Planes) return;
    const TImageList& list = Large ? O.LargePlanes : O.SmallPlanes;
    const bool altitudes = S.View.Altitudes;
    const auto& table = Doc.PMission.Table;
    auto forEachFlight = [&](auto&& paint) {
        for (int m = 0; m < table.Count(); ++m) {
            const TPMissionRec& mission = *table.Row(m);
            const int side = SideIn(World, mission.Nation);
            if (!Shown(side)) continue;
            for (int f = std::min(mission.FlightCount, MaxFlights) - 1; f >= 0; --f) {
                const TFlightRec& flight = mission.Flights[f];
                if (flight.Selected != selected) continue;
                paint(flight, side, std::clamp(flight.WaypointCount, 0, MaxWaypoints));
            }
        }
    };
    // Routes first.
    forEachFlight([&](const TFlightRec& flight, int side, int count) {
        if (!selected && !S.View.Waypoints) return;
        const bool raise = selected && altitudes;
        QPointF route[MaxWaypoints];
        for (int w = 0; w < count; ++w) route[w] = Raised(flight.Waypoints[w], raise);
        if (raise) {
            QVarLengthArray<QLineF, MaxWaypoints> stems;
            for (int w = 0; w < count; ++w)
                stems.append(
                    QLineF(Screen(flight.Waypoints[w].X, flight.Waypoints[w].Y), route[w]));
            P.setPen(QPen(Qt::black, 1));
            P.drawLines(stems.data(), static_cast<int>(stems.size()));
        }
        Route(route, count, SideColor(side), selected);
        if (!selected) {
            for (int w = 1; w < count; ++w) Draw(O.SimpleWPMarker, 0, route[w]);
            return;
        }
        for (int w = 1; w < count; ++w) DrawMidpoint(route[w - 1], route[w]);
        // The numbered disc marks the waypoint itself, where it is grabbed to move; in the
        // altitude view the diamond on top marks the raised point, where it is grabbed to
        // change the altitude (a waypoint on the ground has no handle).
        for (int w = 1; w < count; ++w) {
            const TFlightWaypoint& p = flight.Waypoints[w];
            NumberedWaypoint(raise ? Screen(p.X, p.Y) : route[w], w + 1, raise);
        }
        if (raise) {
            for (int w = 1; w < count; ++w)
                if (flight.Waypoints[w].Altitude > 0) Draw(O.AltMarker, 0, route[w]);
        }
    });
    // Then the symbols, their labels and the player marker.
    if (S.Clock.On) return;
    forEachFlight([&](const TFlightRec& flight, int side, int count) {
        if (count == 0) return;
        const TFlightWaypoint& first = flight.Waypoints[0];
        const QPointF at = Raised(first, altitudes);
        if (altitudes) {
            P.setPen(QPen(Qt::black, 1));
            P.drawLine(Screen(first.X, first.Y), at);
        }
        Draw(list, Extra(PLANE, flight.Plane) * 8 + (selected ? 5 : 1) + side, at);
        if (selected && S.View.Labels) {
            // Flights on one point get their labels one under the other, so each can be read.
            const int stacked = StackPosition(Doc, flight);
            Label(at + QPointF(0, stacked * LabelStep()), 10,
                  QStringLiteral("%1 %2")
                      .arg(flight.AircraftCount)
                      .arg(QString::fromLatin1(KeyOf(PLANE, flight.Plane))),
                  QString::fromLatin1(NameOf(FLIGHT, flight.FlightRole)));
        }
        if (IsPlayerFlight(flight)) Draw(O.Special, 0, at);
    });
}

void MapPainter::PaintClock() {
    P.save();
    P.setClipRect(Viewport);
    const QString time = QString::fromStdString(ClockText(static_cast<int32_t>(S.Clock.Time)));
    const QRgb yellow = qRgb(255, 255, 0);
    // The time changes every frame: it is set from the cached images of its characters, so
    // that the text cache keeps to a small fixed set.
    auto label = [&](QPointF at, int dx, std::string_view name) {
        if (!S.View.Labels || !Near(at)) return;
        double x = std::round(at.x() + dx);
        const double y = std::round(at.y() - 5);
        const QImage& first = TextImage(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())), yellow, true);
        P.drawImage(QPointF(x, y), first);
        x += first.width() + 4;
        for (const QChar c : time) {
            const QImage& glyph = TextImage(QString(c), yellow, true);
            P.drawImage(QPointF(x, y), glyph);
            x += glyph.width() - 2;
        }
    };
    if (S.View.Mobiles) {
        const TImageList& list = Large ? O.LargeMobiles : O.SmallMobiles;
        const auto& table = Doc.GMission.Table;
        for (int m = 0; m < table.Count(); ++m) {
            const TGMissionRec& mission = *table.Row(m);
            const int side = SideIn(World, mission.Nation);
            if (!Shown(side)) continue;
            for (int g = 0; g < std::min(mission.GroupCount, MaxGroups); ++g) {
                const TGroupRec& group = mission.Groups[g];
                if (group.WaypointCount <= 0) continue;
                const TClockPlace place = GroupPlaceAt(group, S.Clock.Time);
                const QPointF at(V.MapToScreenX(place.X), V.MapToScreenY(place.Y));
                const int unitType = group.UnitCount > 0 ? group.Units[0].UnitType : 0;
                Draw(list, Extra(GROUNDUNIT, unitType) * 6 + (group.Selected ? 3 : 0) + side, at);
                label(at, 12, GetText(group.Name));
            }
        }
    }
    if (S.View.Planes) {
        const TImageList& list = Large ? O.LargePlanes : O.SmallPlanes;
        const auto& table = Doc.PMission.Table;
        for (int m = 0; m < table.Count(); ++m) {
            const TPMissionRec& mission = *table.Row(m);
            const int side = SideIn(World, mission.Nation);
            if (!Shown(side)) continue;
            for (int f = std::min(mission.FlightCount, MaxFlights) - 1; f >= 0; --f) {
                const TFlightRec& flight = mission.Flights[f];
                if (flight.WaypointCount <= 0) continue;
                const TClockPlace place = FlightPlaceAt(flight, World.Time, S.Clock.Time);
                const QPointF at(V.MapToScreenX(place.X), V.MapToScreenY(place.Y));
                Draw(list, Extra(PLANE, flight.Plane) * 8 + (flight.Selected ? 5 : 1) + side, at);
                // The player's ring is wider than the symbol: the label starts beyond it.
                const bool player = IsPlayerFlight(flight);
                label(at, player ? 16 : 10, KeyOf(CALLSIGN, flight.Callsign));
                if (player) Draw(O.Special, 0, at);
            }
        }
    }
    P.restore();
}

void MapPainter::PaintCountryNames() {
    P.setFont(CountryFont());
    const QFontMetrics metrics(P.font());
    for (const CountryName& c : CountryNames) {
        const QPointF at(V.MapToScreenX(c.X * TMapViewModel::MapUnit),
                         V.MapToScreenY(c.Y * TMapViewModel::MapUnit) + metrics.ascent());
        const QString text = QString::fromLatin1(c.Text);
        P.setPen(Qt::black);
        P.drawText(at + QPointF(2, 2), text);
        P.setPen(Qt::yellow);
        P.drawText(at, text);
    }
    P.setFont(MapLabelFont());
}

void MapPainter::PaintMarkers() {
    if (S.TargetMarker.X >= 0) Draw(O.Special, 1, Screen(S.TargetMarker.X, S.TargetMarker.Y));
    if (S.AirfieldMarker.X >= 0) Draw(O.Special, 2, Screen(S.AirfieldMarker.X, S.AirfieldMarker.Y));
}

void MapPainter::PaintInfoLines() {
    if (!S.InfoLines || !Doc.World.Defined) return;
    P.setFont(InfoFont());
    P.setPen(Qt::yellow);
    const QFontMetrics metrics(P.font());
    const int t = ((World.Time % 86400) + 86400) % 86400;
    const QString lines[4] = {
        QStringLiteral("Time   : %1:%2:%3")
            .arg(t / 3600, 2, 10, QLatin1Char('0'))
            .arg(t / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(t % 60, 2, 10, QLatin1Char('0')),
        QStringLiteral("Player : ") + QString::fromLatin1(NameOf(NATION, World.PlayerNation)),
        QStringLiteral("View   : %1").arg(S.ViewNumber),
        QStringLiteral("Altitudes: on"),
    };
    // The altitude view changes what a drag does, so it is announced while it is on.
    const int count = S.View.Altitudes ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        const QPointF at(Viewport.left() + 5, Viewport.top() + 5 + 10 * i + metrics.ascent());
        DrawOutline(P, at, lines[i]);
        P.setPen(Qt::yellow);
        P.drawText(at, lines[i]);
    }
}

} // namespace

QString UnitCountLabel(int count) {
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? QStringLiteral("Unit")
                                                             : QStringLiteral("Units"));
}

QFont MapLabelFont() {
    return PointFont(TFace::SmallFonts, 6);
}

QFont CountryFont() {
    return PointFont(TFace::ArialBlack, 8);
}

QFont InfoFont() {
    return PointFont(TFace::CourierNew, 8);
}

void PaintMapPicture(QPainter& painter, TMapViewModel& view, const TMapPaintState& state,
                     const TMapArt& art) {
    const TMapSource source = view.Layout();
    const QRect viewport(view.ViewportLeft(), view.ViewportTop(), view.ViewportWidth(),
                         view.ViewportHeight());
    painter.save();
    painter.setClipRect(viewport);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, state.Halftone);
    const QPixmap& map = art.Maps[(state.SecondStyle ? 1 : 0) + (state.Borders ? 2 : 0)];
    const QRectF target(viewport.left(), viewport.top(), source.Width * view.Zoom,
                        source.Height * view.Zoom);
    if (!map.isNull()) {
        // The pictures may be stored larger than 400 pixels; scale the source to match.
        const double k = map.width() / TMapViewModel::MapSize;
        painter.drawPixmap(
            target, map,
            QRectF(source.Left * k, source.Top * k, source.Width * k, source.Height * k));
    }
    // Tiles fill what the map leaves free on the right and at the bottom.
    const QRectF right(target.right(), viewport.top(), viewport.right() + 1 - target.right(),
                       viewport.height());
    const QRectF bottom(viewport.left(), target.bottom(), target.width(),
                        viewport.bottom() + 1 - target.bottom());
    for (const QRectF& free : {right, bottom}) {
        if (free.width() <= 0 || free.height() <= 0) continue;
        if (art.BackGround.isNull())
            painter.fillRect(free, QColor(40, 44, 40));
        else
            painter.drawTiledPixmap(free, art.BackGround, free.topLeft() - viewport.topLeft());
    }
    painter.restore();
}

void PaintMap(QPainter& painter, const Document& document, TMapViewModel& view,
              const TMapPaintState& state, const TMapArt& art) {
    PaintMapPicture(painter, view, state, art);
    if (art.Objects) MapPainter(painter, document, view, state, art).Paint();
}

void PaintClockLayer(QPainter& painter, const Document& document, const TMapViewModel& view,
                     const TMapPaintState& state, const TMapArt& art) {
    if (state.Clock.On && art.Objects) MapPainter(painter, document, view, state, art).PaintClock();
}
