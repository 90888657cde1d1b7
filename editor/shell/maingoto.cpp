#include "mainwindow.h"

#include <QApplication>
#include <QScreen>

#include "map/gotoobject.h"
#include "map/search.h"
#include "widgets/boxplacement.h"

namespace {

// A free part of the map smaller than this on either side shows too little around the object.
constexpr int MinFreePart = 96;

// The parts of the map (in its own pixels) that the editor's other windows cover: the window
// that asked to go there, an open property dialog.
std::vector<QRect> CoveredParts(const QWidget& main, const QWidget& map) {
    std::vector<QRect> covers;
    const QRect onScreen(map.mapToGlobal(QPoint(0, 0)), map.size());
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window == &main || !window->isVisible() || window->isMinimized() ||
            window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            continue;
        const QRect part = window->frameGeometry().intersected(onScreen);
        if (!part.isEmpty()) covers.push_back(part.translated(-onScreen.topLeft()));
    }
    return covers;
}

// Windows over a screen point move beside it, on the side with more room.
void MoveAsideFrom(const QWidget& main, QPoint point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = main.screen();
    if (!screen) return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == &main || !window->isVisible() || window->windowType() == Qt::Popup ||
            !window->frameGeometry().contains(point))
            continue;
        window->move(
            BesidePoint(point, window->frameGeometry().size(), screen->availableGeometry(), 0)
                .topLeft());
    }
}

} // namespace

bool TMain::GoToObject(const TPickRec& object, int waypoint, bool leg) {
    TGotoView view = GotoObjectView(Doc, object, Map->Model.TargetZoom, waypoint, leg);
    if (!view.Valid) return false;
    SelectAsClick(Doc, view.Hit);
    if (Windows.Search) {
        Windows.Search->Current = view.Hit;
        Windows.Search->Current.Selected = true;
        Windows.Search->Found = true;
    }
    // The object shows in the middle of what the other windows leave free of the map; when
    // they leave too little, in the middle of the map, and they move aside.
    const QRect free = FreePart(Map->rect(), CoveredParts(*this, *Map));
    const QPointF middle = QRectF(Map->rect()).center();
    const bool roomy = free.width() >= MinFreePart && free.height() >= MinFreePart;
    if (roomy) {
        const QPointF spot = QRectF(free).center();
        OffsetView(view, spot.x() - middle.x(), spot.y() - middle.y());
    }
    Map->Model.SetView(false, view.CenterX, view.CenterY, view.Zoom);
    if (!roomy) MoveAsideFrom(*this, Map->mapToGlobal(middle.toPoint()));
    Status->setText(QLatin1Char(' ') + QString::fromLatin1(view.Hit.Text));
    Map->Invalidate();
    RefreshPanel();
    return true;
}
