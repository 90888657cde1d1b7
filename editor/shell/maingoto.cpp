#include "mainwindow.h"

#include "map/gotoobject.h"
#include "map/search.h"

bool TMain::GoToObject(const TPickRec& object, int waypoint) {
    const TGotoView view = GotoObjectView(Doc, object, Map->Model.TargetZoom, waypoint);
    if (!view.Valid) return false;
    SelectAsClick(Doc, view.Hit);
    if (Windows.Search) {
        Windows.Search->Current = view.Hit;
        Windows.Search->Current.Selected = true;
        Windows.Search->Found = true;
    }
    Map->Model.SetView(false, view.CenterX, view.CenterY, view.Zoom);
    Status->setText(QLatin1Char(' ') + QString::fromLatin1(view.Hit.Text));
    Map->Invalidate();
    RefreshPanel();
    return true;
}
