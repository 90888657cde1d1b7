// The ruler and the position panel of the map's mouse handling.
#include "map/ruler.h"
#include "shell/mainwindow.h"
#include "shell/mapmouse.h"

void TMapMouse::Measure() {
    // The press clears the ruler, so one on show is this drag's: its press end is snapped
    // already, and each move looks up only the mouse end.
    const TPickLayers layers = Main.PickLayers();
    const double zoom = Main.Map->Model.Zoom;
    const TRulerReading& shown = Main.Map->Ruler();
    const TRulerReading reading =
        ReadRulerFrom(Doc, layers, zoom,
                      shown.Shown ? shown.From : SnapRulerEnd(Doc, layers, zoom, {DownX, DownY}),
                      {MouseX, MouseY});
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
