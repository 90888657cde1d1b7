#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>

#include "document/document.h"
#include "map/mapart.h"
#include "map/mappainter.h"
#include "map/mapviewmodel.h"
#include "map/ruler.h"

// The map viewport of the main window. It repaints its back buffer only when
// the view model is Dirty; any other expose just shows the buffer again.
class TMapView : public QWidget {
    Q_OBJECT

public:
    TMapView(Document& document, const TMapArt& art, QWidget* parent = nullptr);

    void Invalidate() { Model.Dirty = true; }
    // Shows the whole map, animated (the Fit command and a completed load).
    void ShowWholeMap();

    // The zoom or selection rectangle being dragged (viewport coordinates); empty for none.
    // Drawn over the back buffer, so showing, moving and erasing it costs no map repaint.
    void SetRubberBand(const QRect& band);
    const QRect& RubberBand() const { return FRubberBand; }
    // The ruler's line and text, drawn over the back buffer like the rubber band; Shown false
    // for none.
    void SetRuler(const TRulerReading& ruler);
    const TRulerReading& Ruler() const { return FRuler; }

    TMapViewModel Model;
    TMapPaintState State;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RenderBackBuffer();

    Document& Doc;
    const TMapArt& Art;
    QPixmap BackBuffer;
    QElapsedTimer SinceStart;
    QRect FRubberBand;
    TRulerReading FRuler;
};
