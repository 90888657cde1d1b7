#include "mapview.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// Smooth stretching is kept for the first moments only; pixel replication is cheaper.
constexpr qint64 HalftoneMs = 2000;
} // namespace

TMapView::TMapView(Document& document, const TMapArt& art, QWidget* parent)
    : QWidget(parent), Doc(document), Art(art) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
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

void TMapView::paintEvent(QPaintEvent*) {
    if (Model.Dirty || BackBuffer.size() != size() * devicePixelRatioF()) RenderBackBuffer();
    QPainter(this).drawPixmap(0, 0, BackBuffer);
}

void TMapView::resizeEvent(QResizeEvent*) {
    Model.SetViewport(0, 0, width(), height());
}

void TMapView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    emit MouseAt(Model.ScreenToMapX(p.x()), Model.ScreenToMapY(p.y()));
    QWidget::mouseMoveEvent(event);
}
