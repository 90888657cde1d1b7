// The ruler and the position panel of the map's mouse handling.
#include "map/mainwindow.h"
#include "map/mapmouse.h"
#include "map/ruler.h"

void TMapMouse::Measure() {
    const TRulerReading reading =
        ReadRuler(Doc, Main.PickLayers(), Main.Map->Model.Zoom, {DownX, DownY}, {MouseX, MouseY});
    Main.Map->SetRuler(reading);
    Main.Status->setText(QLatin1Char(' ') + RulerText(reading));
}

void TMapMouse::ClearRuler() {
    if (!Main.Map->Ruler().Shown) return;
    Main.Map->SetRuler(TRulerReading{});
    Main.Status->setText(QStringLiteral(" No object"));
}

// A drag that is measuring goes on to its release: letting M go early must not lose the
// measurement or turn the rest of the drag into a selection box.
void TMapMouse::SetMeasureMode(bool on) {
    Main.MeasureMode = on;
    UpdateCursor();
}

void TMapMouse::ShowPosition() {
    const bool onMap =
        InMap && MouseX >= 0 && MouseX <= MapUnits && MouseY >= 0 && MouseY <= MapUnits;
    Main.GeoPos->setText(onMap ? QLatin1Char(' ') + QString::fromStdString(
                                                        FormatLatLon(LatLonOfMap({MouseX, MouseY})))
                               : QString());
}
