/*
 * Measures distance, course and flying time between two map points and draws the result as a line
 * with a text box beside it. Each end is snapped through CollectHits onto the nearest waypoint,
 * airfield or site under it. ReadRuler or ReadRulerFrom then fill a TRulerReading with both ends,
 * a speed taken from the selected flight and MeasureLeg's figures. PaintRuler and RulerBounds both
 * place the text through TextRect, so the area reported for updates matches what is drawn.
 */
#include "map/ruler.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "document/geometry.h"
#include "document/worldobjects.h"
#include "files/flighttiming.h"
#include "map/mappainter.h"

namespace {

// The same gap is used on the vertical axis; TextRect applies it in both directions.
constexpr int TextGap = 8; // screen pixels between the line's end and its text

// Builds e.g. "flight A wp 2" for name "A" and index 1: the index is zero-based, the label
// one-based, and an empty name drops out together with its space, giving "flight wp 2".
std::string WaypointName(const char* what, const TText& name, int index) {
    const std::string shown(GetText(name));
    return std::string(what) + (shown.empty() ? "" : " " + shown) + " wp " +
           std::to_string(index + 1);
}

// For place hits Mission holds the catalogue position, so it is bounds-checked against the
// airfield or site count before indexing; every other kind gives nullptr.
const TPlaceRec* PlaceOfHit(const TPickRec& hit) {
    if (hit.Kind == PickAirfield && hit.Mission >= 0 && hit.Mission < AirfieldCount)
        return &Airfields[hit.Mission];
    if (hit.Kind == PickSite && hit.Mission >= 0 && hit.Mission < SiteCount)
        return &Sites[hit.Mission];
    return nullptr;
}

// The map point and the name of a hit, or false for hits that are no point of their own
// (leg midpoints).
bool EndOfHit(const Document& doc, const TPickRec& hit, TRulerEnd& end) {
    // Leg hits are excluded because their Index names the later waypoint, not the midpoint that
    // was hit.
    if (IsFlightPick(hit.Kind) && hit.Kind != PickFlightLeg) {
        const TPMissionRec* m = doc.PMission.Table.Row(hit.Mission);
        if (!m || hit.Slot < 0 || hit.Slot >= MaxFlights) return false;
        const TFlightRec& f = m->Flights[hit.Slot];
        // WaypointCount is clamped before the comparison so that a negative or oversized count
        // cannot let Index reach past the waypoint array.
        if (hit.Index < 0 || hit.Index >= std::clamp(f.WaypointCount, 0, MaxWaypoints))
            return false;
        end.At = {double(f.Waypoints[hit.Index].X), double(f.Waypoints[hit.Index].Y)};
        end.Name = WaypointName("flight", f.Name, hit.Index);
        return true;
    }
    if (IsGroundPick(hit.Kind) && hit.Kind != PickGroundLeg) {
        const TGMissionRec* m = doc.GMission.Table.Row(hit.Mission);
        if (!m || hit.Slot < 0 || hit.Slot >= MaxGroups) return false;
        const TGroupRec& g = m->Groups[hit.Slot];
        if (hit.Index < 0 || hit.Index >= std::clamp(g.WaypointCount, 0, MaxGroupWaypoints))
            return false;
        end.At = {double(g.Waypoints[hit.Index].X), double(g.Waypoints[hit.Index].Y)};
        end.Name = WaypointName("group", g.Name, hit.Index);
        return true;
    }
    if (const TPlaceRec* place = PlaceOfHit(hit)) {
        // Places keep catalogue coordinates, which PointOfCatalogue turns into map units; their
        // name is the hit's own description text.
        const TMapPoint p = PointOfCatalogue(place->X, place->Y);
        end.At = {double(p.X), double(p.Y)};
        end.Name = hit.Text;
        return true;
    }
    return false;
}

QPointF ScreenOf(const TMapViewModel& view, TMapPos at) {
    return {view.MapToScreenX(at.X), view.MapToScreenY(at.Y)};
}

QStringList RulerLines(const TRulerReading& reading) {
    QStringList lines{QString::fromStdString(RulerFigures(reading))};
    if (!reading.From.Name.empty())
        lines << QStringLiteral("from ") + QString::fromLatin1(reading.From.Name.c_str());
    if (!reading.To.Name.empty())
        lines << QStringLiteral("to ") + QString::fromLatin1(reading.To.Name.c_str());
    return lines;
}

// Where the text goes: beside the second end, on the side away from the first, so that the
// line never runs through it.
QRect TextRect(const TMapViewModel& view, const TRulerReading& reading) {
    const QFontMetrics metrics(MapLabelFont());
    int width = 0;
    const QStringList lines = RulerLines(reading);
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    const int height = metrics.height() * int(lines.size());
    const QPointF a = ScreenOf(view, reading.From.At), b = ScreenOf(view, reading.To.At);
    // Worked case: a at (100,100) and b at (200,50) give x = 208, because b lies right of a, and y
    // = 42 minus the text height, because b lies above a. The box therefore grows away from the
    // line.
    const int x = b.x() >= a.x() ? int(b.x()) + TextGap : int(b.x()) - TextGap - width;
    const int y = b.y() >= a.y() ? int(b.y()) + TextGap : int(b.y()) - TextGap - height;
    // The 3 and 2 pixel padding is the same offset PaintRuler uses to place its text inside the
    // box.
    return QRect(x, y, width, height).adjusted(-3, -2, 3, 2);
}

} // namespace

TRulerEnd SnapRulerEnd(const Document& document, const TPickLayers& layers, double zoom,
                       TMapPos at) {
    const int mask = MaskSameSide | MaskOtherSide | MaskAnyAirfield | MaskFlights | MaskGroups |
                     MaskAirfields | MaskSites;
    // Until a hit snaps, best is the raw point with an empty name.
    TRulerEnd best{at, {}};
    float nearest = 0;
    for (const TPickRec& hit : CollectHits(document, layers, at.X, at.Y, zoom, mask, 0)) {
        TRulerEnd end;
        if (!EndOfHit(document, hit, end)) continue;
        // While best.Name is empty, any snapping hit is taken. Once it holds a name, only a
        // strictly nearer hit replaces it, so equal distances keep the earlier hit.
        if (!best.Name.empty() && hit.Distance >= nearest) continue;
        best = end;
        nearest = hit.Distance;
    }
    return best;
}

int32_t RulerSpeed(const Document& document) {
    // Searches missions in table order and their flights in slot order. The first selected flight
    // that has a waypoint decides, and a non-positive first-waypoint speed falls back to
    // DefaultLegSpeed.
    for (int m = 0; m < document.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *document.PMission.Table.Row(m);
        for (int f = 0; f < std::clamp(mission.FlightCount, 0, MaxFlights); ++f) {
            const TFlightRec& flight = mission.Flights[f];
            if (flight.Selected && flight.WaypointCount > 0)
                return flight.Waypoints[0].Speed > 0 ? flight.Waypoints[0].Speed : DefaultLegSpeed;
        }
    }
    return DefaultLegSpeed;
}

TRulerReading ReadRuler(const Document& document, const TPickLayers& layers, double zoom,
                        TMapPos from, TMapPos to) {
    // Snaps the start here; a drag instead calls ReadRulerFrom with the start it snapped at the
    // press.
    return ReadRulerFrom(document, layers, zoom, SnapRulerEnd(document, layers, zoom, from), to);
}

TRulerReading ReadRulerFrom(const Document& document, const TPickLayers& layers, double zoom,
                            const TRulerEnd& from, TMapPos to) {
    TRulerReading reading;
    reading.Shown = true;
    reading.From = from;
    reading.To = SnapRulerEnd(document, layers, zoom, to);
    // Speed is re-read for every reading, so selecting another flight changes the timing of the
    // next reading.
    reading.Speed = RulerSpeed(document);
    reading.Leg = MeasureLeg(reading.From.At, reading.To.At, reading.Speed);
    return reading;
}

std::string RulerFigures(const TRulerReading& reading) {
    // The speed is printed as stored, in mph; length, course and duration come from the leg
    // formatters.
    return FormatLegLength(reading.Leg) + ", " + FormatCourse(reading.Leg.Course) + ", " +
           FormatDuration(reading.Leg.Seconds) + " at " + std::to_string(reading.Speed) + " mph";
}

QString RulerText(const TRulerReading& reading) {
    return RulerLines(reading).join(QLatin1Char(' '));
}

void PaintRuler(QPainter& painter, const TMapViewModel& view, const TRulerReading& reading) {
    // A reading that was never filled draws nothing.
    if (!reading.Shown) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF a = ScreenOf(view, reading.From.At), b = ScreenOf(view, reading.To.At);
    // A white line on a black one shows on sea, sand and every side's colour.
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(a, b);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(a, b);
    // The end dots have a white fill and a black rim, with radius 3.
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(a, 3, 3);
    painter.drawEllipse(b, 3, 3);
    const QRect box = TextRect(view, reading);
    // The text box is drawn aliased, filled black at alpha 170 so the map shows through.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(box, QColor(0, 0, 0, 170));
    painter.setFont(MapLabelFont());
    painter.setPen(Qt::yellow);
    const QFontMetrics metrics(painter.font());
    // The first baseline sits one ascent below the box's top padding of 2, and each later line one
    // font height lower. This matches TextRect's height of line count times font height.
    int y = box.top() + 2 + metrics.ascent();
    for (const QString& line : RulerLines(reading)) {
        painter.drawText(box.left() + 3, y, line);
        y += metrics.height();
    }
    painter.restore();
}

QRect RulerBounds(const TMapViewModel& view, const TRulerReading& reading) {
    if (!reading.Shown) return {};
    const QPointF a = ScreenOf(view, reading.From.At), b = ScreenOf(view, reading.To.At);
    // The 5-pixel margin covers the 3-pixel black pen and the end dots of radius 3; a hidden
    // reading returns an empty rect above.
    const QRect line = QRectF(a, b).normalized().toAlignedRect().adjusted(-5, -5, 5, 5);
    return line.united(TextRect(view, reading));
}
