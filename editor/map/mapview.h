#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>

#include "document/document.h"
#include "map/mapart.h"
#include "map/mappainter.h"
#include "map/mapviewmodel.h"

// The map viewport of the main window. It repaints its back buffer only when
// the view model is Dirty; any other expose just shows the buffer again.
class TMapView : public QWidget {
    Q_OBJECT

public:
    TMapView(Document& document, const TMapArt& art, QWidget* parent = nullptr);

    void Invalidate() { Model.Dirty = true; }
    // Shows the whole map, animated (the Fit command and a completed load).
    void ShowWholeMap();

    TMapViewModel Model;
    TMapPaintState State;

signals:
    // The map position under the mouse, in map units.
    void MouseAt(double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void RenderBackBuffer();

    Document& Doc;
    const TMapArt& Art;
    QPixmap BackBuffer;
    QElapsedTimer SinceStart;
};
