#include "mapview.h"

#include <QMouseEvent>
#include <QPainter>

#include "map/threatpainter.h"

namespace {
// Smooth stretching is kept for the first moments only; pixel replication is cheaper.
constexpr qint64 HalftoneMs = 2000;
} // namespace

TMapView::TMapView(Document& document, const TMapArt& art, QWidget* parent)
    : QWidget(parent), Doc(document), Art(art) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The main window handles every mouse event on the map, in its own coordinates.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    SinceStart.start();
}

void TMapView::ShowWholeMap() {
    Model.SetView(false, 200, 200, Model.MinZoom);
}

void TMapView::RenderBackBuffer() {
    const qreal ratio = devicePixelRatioF();
    if (BackBuffer.size() != size() * ratio) {
        BackBuffer = QPixmap(size() * ratio);
        BackBuffer.setDevicePixelRatio(ratio);
    }
    State.Halftone = SinceStart.elapsed() < HalftoneMs;
    QPainter painter(&BackBuffer);
    PaintMap(painter, Doc, Model, State, Art);
    Model.Dirty = false;
}

void TMapView::SetRubberBand(const QRect& band) {
    if (band == FRubberBand) return;
    // Only the old and the new outline need to be drawn again from the buffer.
    update(FRubberBand.adjusted(-1, -1, 1, 1));
    FRubberBand = band;
    update(FRubberBand.adjusted(-1, -1, 1, 1));
}

void TMapView::SetRuler(const TRulerReading& ruler) {
    update(RulerBounds(Model, FRuler));
    FRuler = ruler;
    update(RulerBounds(Model, FRuler));
}

void TMapView::paintEvent(QPaintEvent*) {
    if (Model.Dirty || BackBuffer.size() != size() * devicePixelRatioF()) RenderBackBuffer();
    QPainter painter(this);
    painter.drawPixmap(0, 0, BackBuffer);
    // The clock moves the rings without painting the map again.
    if (State.Threats && State.Clock.On) PaintThreatRings(painter, Doc, Model, State);
    PaintClockLayer(painter, Doc, Model, State, Art);
    PaintRuler(painter, Model, FRuler);
    if (FRubberBand.isEmpty()) return;
    // A dotted white outline, without fill, on a black dash so that it shows on any colour.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(FRubberBand);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawRect(FRubberBand);
}

void TMapView::resizeEvent(QResizeEvent*) {
    Model.SetViewport(0, 0, width(), height());
}
