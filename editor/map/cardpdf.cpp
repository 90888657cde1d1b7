/*
 * Prints a flight's mission card to PDF: page one holds the heading lines, a square map and the
 * waypoint table, and the following pages hold the briefing. CardMapView frames the card's square
 * of map in a fixed-size image. CardMapImage and DrawLabels both use that view, so labels drawn at
 * page resolution fall on the waypoints painted into the image. CardMapImage paints a copy of the
 * document with only the card's flight selected. DrawTable runs once to measure and once to draw,
 * so the map can take the height that is left.
 */
#include "map/cardpdf.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "document/route.h"
#include "map/mapart.h"
#include "map/mappainter.h"
#include "map/mapviewmodel.h"

namespace {

// All page geometry is in pixels at this resolution, e.g. a 15 mm margin is about 177 pixels.
constexpr int Dpi = 300;
// Side of the square map image; CardMapView's viewport and the scale in DrawLabels both rest on
// it.
constexpr int MapImageSize = 1200;
constexpr double LabelPoints = 8; // the waypoint numbers on the map, readable on paper

QString Q(const std::string& s) {
    // The document's texts are decoded with the system's local 8-bit encoding.
    return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size()));
}

QFont CardFont(double points, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The waypoint numbers as text of their own over the map image (mapRect on the page), each
// beside its waypoint: the map's own numbers would print far too small to read.
void DrawLabels(QPainter& p, const QRect& mapRect, const TMissionCard& card) {
    const TMapViewModel view = CardMapView(card);
    // Page pixels per image pixel, e.g. a map square 1800 page pixels wide gives 1.5.
    const double scale = double(mapRect.width()) / MapImageSize;
    // Clear of the waypoint symbol (13 image pixels wide) and of the route through it.
    const double gap = 9 * scale;
    p.save();
    p.setFont(CardFont(LabelPoints, true));
    const QFontMetrics metrics = p.fontMetrics();
    for (const TCardLabel& label : card.Labels) {
        const QPointF at(mapRect.left() + view.MapToScreenX(label.At.X) * scale,
                         mapRect.top() + view.MapToScreenY(label.At.Y) * scale);
        // A waypoint outside the printed square gets no label.
        if (!mapRect.contains(at.toPoint())) continue;
        const QString text = Q(label.Text);
        // The text width plus 0.4 of a line height as padding, one line high.
        const QSizeF size(metrics.horizontalAdvance(text) + metrics.height() * 0.4,
                          metrics.height());
        // The box goes above and to the right of the waypoint by default.
        QRectF box(at + QPointF(gap, -gap - size.height()), size);
        // Kept inside the map: to the other side of the waypoint at its right or top edge.
        if (box.right() > mapRect.right()) box.moveRight(at.x() - gap);
        if (box.top() < mapRect.top()) box.moveTop(at.y() + gap);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::white);
        p.drawRect(box);
        p.drawText(box, Qt::AlignCenter, text);
    }
    p.restore();
}

// Paper is white: the briefing's white prints black, its yellow a darker gold.
QColor PaperColour(TBriefColour colour) {
    // Every other colour, white included, prints black.
    switch (colour) {
    case TBriefColour::Red:
        return QColor(200, 0, 0);
    case TBriefColour::Green:
        return QColor(0, 140, 0);
    case TBriefColour::Yellow:
        return QColor(176, 136, 0);
    default:
        return Qt::black;
    }
}

void FillBriefing(QTextDocument& text, const TStyledText& briefing) {
    text.setDefaultFont(CardFont(10));
    QTextCursor cursor(&text);
    for (size_t l = 0; l < briefing.Lines.size(); ++l) {
        if (l > 0) cursor.insertBlock();
        const TStyledLine& line = briefing.Lines[l];
        size_t i = 0;
        while (i < line.size()) {
            size_t j = i;
            std::string run;
            // Neighbouring characters with the same colour and underline form one run, inserted
            // with one format.
            while (j < line.size() && line[j].Colour == line[i].Colour &&
                   line[j].Underline == line[i].Underline)
                run += line[j++].Ch;
            QTextCharFormat format;
            format.setForeground(PaperColour(line[i].Colour));
            format.setFontUnderline(line[i].Underline);
            cursor.insertText(Q(run), format);
            i = j;
        }
    }
}

// Draws the table; returns its height. widths are fractions of the width.
int DrawTable(QPainter& p, const QRect& area, const TMissionCard& card, bool draw) {
    // Nine column fractions that add up to exactly 1.0; cells past the ninth are not drawn.
    static const double widths[] = {0.04, 0.28, 0.10, 0.07, 0.08, 0.07, 0.06, 0.07, 0.23};
    p.setFont(CardFont(8));
    // Rows are 1.3 font lines high; the measuring and drawing passes both use this regular 8-point
    // font, so both get the same height.
    const int rowHeight = p.fontMetrics().height() * 13 / 10;
    int y = area.top();
    auto row = [&](const std::vector<std::string>& cells, bool bold) {
        if (draw) {
            p.setFont(CardFont(8, bold));
            double x = area.left();
            for (size_t c = 0; c < cells.size() && c < std::size(widths); ++c) {
                const double w = widths[c] * area.width();
                // Each cell is inset 6 pixels on either side; text too long for it is cut off with
                // an ellipsis.
                const QRectF cell(x + 6, y, w - 12, rowHeight);
                p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft,
                           p.fontMetrics().elidedText(Q(cells[c]), Qt::ElideRight,
                                                      static_cast<int>(cell.width())));
                x += w;
            }
            p.setPen(QPen(Qt::gray, 1));
            p.drawLine(area.left(), y + rowHeight, area.right(), y + rowHeight);
            p.setPen(Qt::black);
        }
        // With draw false only y advances, which yields the table's height for the layout.
        y += rowHeight;
    };
    row(CardColumns(), true);
    for (const TCardRow& r : card.Rows)
        row({r.Number, r.Action, r.Time, r.Speed, r.Altitude, r.Distance, r.Miles, r.Course,
             r.Target},
            false);
    return y - area.top();
}

} // namespace

TMapViewModel CardMapView(const TMissionCard& card) {
    TMapViewModel view;
    view.SetViewport(0, 0, MapImageSize, MapImageSize);
    // The zoom is the image size over the card's size, held between 1 and MaxZoom, and the view is
    // centred on the middle of the card's square.
    const double zoom = std::clamp(MapImageSize / card.Size, 1.0, TMapViewModel::MaxZoom);
    view.Place(card.Left + card.Size / 2, card.Top + card.Size / 2, zoom);
    view.Layout();
    return view;
}

QImage CardMapImage(const Document& doc, const TMissionCard& card, const TMapArt& art) {
    // A copy is painted, so the selection set below leaves the caller's document unchanged.
    Document shown = doc;
    for (int m = 0; m < shown.PMission.Table.Count(); ++m) {
        TPMissionRec& mission = *shown.PMission.Table.Row(m);
        for (int f = 0; f < MaxFlights; ++f)
            mission.Flights[f].Selected = m == card.Mission && f == card.Slot;
    }
    for (int m = 0; m < shown.GMission.Table.Count(); ++m)
        for (TGroupRec& g : shown.GMission.Table.Row(m)->Groups) g.Selected = false;

    TMapViewModel view = CardMapView(card);
    TMapPaintState state;
    state.View.Mobiles = true;
    state.View.Waypoints = true;
    // What the flight flies past: the rings near its route.
    state.Threats = true;
    if (const TPMissionRec* mission = doc.PMission.Table.Row(card.Mission)) {
        // The slot is clamped before indexing; a mission row that is not found gives no points
        // near the route.
        const TFlightRec& flight = mission->Flights[std::clamp(card.Slot, 0, MaxFlights - 1)];
        for (int w = 0; w < UsedSlots<MaxWaypoints>(flight.WaypointCount); ++w)
            state.ThreatsNearRoute.push_back({flight.Waypoints[w].X, flight.Waypoints[w].Y});
    }
    state.InfoLines = false;
    // Nothing to drag on paper: no midpoint markers, and no altitude view, whose raised
    // points are handles too and would draw the route away from its numbered waypoints. The
    // numbers go on as text of their own.
    state.View.Altitudes = false;
    state.LegHandles = false;
    state.WaypointNumbers = false;
    QImage image(MapImageSize, MapImageSize, QImage::Format_RGB32);
    // The image is filled black before the map is painted over it.
    image.fill(Qt::black);
    QPainter painter(&image);
    PaintMap(painter, shown, view, state, art);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 64, 64), 4));
    painter.setBrush(Qt::NoBrush);
    // Each target gets a circle of radius 22 image pixels with four ticks from 12 to 32 pixels
    // out, drawn after the map so they lie on top.
    for (const TCardTarget& t : card.Targets) {
        const QPointF at(view.MapToScreenX(t.At.X), view.MapToScreenY(t.At.Y));
        painter.drawEllipse(at, 22, 22);
        painter.drawLine(at + QPointF(-32, 0), at + QPointF(-12, 0));
        painter.drawLine(at + QPointF(12, 0), at + QPointF(32, 0));
        painter.drawLine(at + QPointF(0, -32), at + QPointF(0, -12));
        painter.drawLine(at + QPointF(0, 12), at + QPointF(0, 32));
    }
    return image;
}

QString WriteCardPdf(const Document& doc, const TStyledText& briefing, const TMissionCard& card,
                     TCardPaper paper, const QString& file) {
    QPdfWriter writer(file);
    writer.setResolution(Dpi);
    writer.setPageLayout(
        QPageLayout(QPageSize(paper == TCardPaper::Letter ? QPageSize::Letter : QPageSize::A4),
                    QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    writer.setTitle(Q(card.Title));
    writer.setCreator(QStringLiteral("VORKA"));
    QPainter p;
    if (!p.begin(&writer)) return QStringLiteral("Cannot write %1").arg(file);
    // Moved to start at 0,0, because the painter's origin lies at the corner inside the margins.
    const QRect page = writer.pageLayout().paintRectPixels(Dpi).translated(
        -writer.pageLayout().paintRectPixels(Dpi).topLeft());

    // Page 1: heading, map, waypoint table.
    int y = 0;
    p.setPen(Qt::black);
    p.setFont(CardFont(14, true));
    const int titleHeight = p.fontMetrics().height();
    p.drawText(QRect(0, y, page.width(), titleHeight), Qt::AlignLeft, Q(card.Title));
    y += titleHeight;
    p.setFont(CardFont(9));
    const int lineHeight = p.fontMetrics().height();
    p.drawText(QRect(0, y, page.width(), lineHeight), Qt::AlignLeft,
               Q(card.Role + " - " + std::string(GetText(doc.World.Current->Title))));
    y += lineHeight;
    std::string targets;
    for (const TCardTarget& t : card.Targets) targets += (targets.empty() ? "" : "; ") + t.Name;
    p.drawText(QRect(0, y, page.width(), lineHeight), Qt::AlignLeft,
               Q("Target: " + (targets.empty() ? std::string("none") : targets)));
    // Half a line of space before the map.
    y += lineHeight * 3 / 2;

    // The table is only measured here, to learn how much height the map may take.
    const int tableHeight = DrawTable(p, page, card, false);
    // The smaller of the page width and the height left, at least 100: on A4 with y 300 and a
    // table 900 high, 3153 - 300 - 900 - 40 = 1913, below the 2126 width.
    const int mapSide = std::max(100, std::min(page.width(), page.height() - y - tableHeight - 40));
    // The map is centred across the page.
    const QRect mapRect((page.width() - mapSide) / 2, y, mapSide, mapSide);
    p.drawImage(mapRect, CardMapImage(doc, card, LoadMapArt()));
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(mapRect);
    DrawLabels(p, mapRect, card);
    // The 30-pixel gap uses part of the 40 pixels kept free in mapSide.
    y += mapSide + 30;
    p.setPen(Qt::black);
    DrawTable(p, QRect(0, y, page.width(), tableHeight), card, true);

    // Page 2 on: the briefing.
    writer.newPage();
    p.setFont(CardFont(14, true));
    p.drawText(QRect(0, 0, page.width(), titleHeight), Qt::AlignLeft, QStringLiteral("Briefing"));
    QTextDocument text;
    // Laid out for the writer's resolution, so points on paper are points.
    text.documentLayout()->setPaintDevice(&writer);
    text.setDocumentMargin(0);
    FillBriefing(text, briefing);
    text.setTextWidth(page.width());
    const int heading = titleHeight * 3 / 2;
    const double pageText = page.height() - heading;
    const double total = text.size().height();
    // top == 0 gives one page even for an empty briefing; each pass shows the slice of the text
    // from top down by pageText, so a text 5000 high with pageText 2900 gives the slices at 0 and
    // 2900.
    for (double top = 0; top == 0 || top < total; top += pageText) {
        if (top > 0) writer.newPage();
        p.save();
        // The text's y = top lands just under the heading space, which every briefing page keeps
        // clear.
        p.translate(0, heading - top);
        text.drawContents(&p, QRectF(0, top, page.width(), pageText));
        p.restore();
    }
    if (!p.end()) return QStringLiteral("Cannot write %1").arg(file);
    // The file's existence is checked as well as the painter's result.
    if (!QFileInfo(file).exists()) return QStringLiteral("Cannot write %1").arg(file);
    return {};
}
