/*
 * Keeps the map view's centre and zoom moving toward their targets in steps and turns them into
 * the map rectangle a paint shows. SetViewport and SetView set limits and targets, Tick advances
 * one animation step, and Layout derives MapLeft/MapTop for the coordinate conversions. Any change
 * sets Dirty, and the view clears it after painting. Layout can snap the centre onto its target,
 * so it changes the animation state as well as reading it.
 */
#include "mapviewmodel.h"

#include <algorithm>
#include <cmath>

namespace {
// Moves value toward target by step, landing on the target once it is within reach.
double StepToward(double value, double target, double step) {
    const double remaining = target - value;
    if (std::fabs(remaining) <= step) return target;
    return value + (remaining > 0 ? step : -step);
}

// Compares whole parts of absolute values, so a pan counts as arrived once centre and target share
// a whole map pixel: 10.3 and 10.9 match, and so do -0.5 and 0.5.
bool SameWhole(double a, double b) {
    return std::trunc(std::fabs(a)) == std::trunc(std::fabs(b));
}
} // namespace

void TMapViewModel::SetViewport(int left, int top, int width, int height) {
    VpLeft = left;
    VpTop = top;
    VpWidth = std::max(0, width);
    VpHeight = std::max(0, height);
    // The smallest zoom still fills the viewport's shorter side with the 400-pixel map, and is
    // never below 1: an 800x600 viewport gives 600 / 400 = 1.5.
    MinZoom = std::max(1.0, std::min(VpWidth, VpHeight) / MapSize);
    Dirty = true;
}

void TMapViewModel::SetView(bool immediate, double x, double y, double zoom) {
    if (zoom != Zoom) {
        zoom = std::clamp(zoom, MinZoom, MaxZoom);
        TargetZoom = zoom;
        // The zoom moves a fifth of the distance each tick, so it takes about five ticks, and the
        // last step lands exactly on the target.
        ZoomStep = std::fabs(zoom - Zoom) * 0.2;
        Dirty = true;
    }
    // The centre may not come closer to the map's left or top edge than half the visible width or
    // height: with an 800-pixel-wide viewport at zoom 2, x is at least 200.
    x = std::max(x, VpWidth / (2 * TargetZoom));
    y = std::max(y, VpHeight / (2 * TargetZoom));
    // When the target stays in the same whole pixels, the running pan steps are kept. A zoom
    // change above has already set Dirty.
    if (std::trunc(x) == std::trunc(TargetX) && std::trunc(y) == std::trunc(TargetY)) return;
    PanStepX = std::fabs(x - TargetX);
    PanStepY = std::fabs(y - TargetY);
    if (!immediate) {
        PanStepX *= 0.2;
        PanStepY *= 0.2;
    }
    TargetX = x;
    TargetY = y;
    Dirty = true;
}

void TMapViewModel::Place(double x, double y, double zoom) {
    Zoom = TargetZoom = std::clamp(zoom, 1.0, MaxZoom);
    ZoomStep = 0;
    CenterX = TargetX = x;
    CenterY = TargetY = y;
    PanStepX = PanStepY = 0;
    Dirty = true;
}

// Zoom moves by its fixed step. Each axis moves by its pan step, or jumps to its target when that
// step is zero. Dirty is set only when something moved.
bool TMapViewModel::Tick() {
    bool moved = false;
    if (Zoom != TargetZoom) {
        if (std::fabs(TargetZoom - Zoom) < ZoomStep || ZoomStep <= 0)
            Zoom = TargetZoom;
        else
            Zoom += TargetZoom > Zoom ? ZoomStep : -ZoomStep;
        moved = true;
    }
    if (!SameWhole(CenterX, TargetX) || !SameWhole(CenterY, TargetY)) {
        // A zero step (a pan that a later call cancelled) would never arrive: jump instead.
        CenterX = PanStepX > 0 ? StepToward(CenterX, TargetX, PanStepX) : TargetX;
        CenterY = PanStepY > 0 ? StepToward(CenterY, TargetY, PanStepY) : TargetY;
        moved = true;
    }
    if (moved) Dirty = true;
    return moved;
}

bool TMapViewModel::Animating() const {
    return Zoom != TargetZoom || !SameWhole(CenterX, TargetX) || !SameWhole(CenterY, TargetY);
}

TMapSource TMapViewModel::Layout() {
    // The width and height shown, in map pixels, never exceed the whole map: a 1000-pixel viewport
    // at zoom 2 shows min(1000, 800) / 2 = 400.
    const double w = std::min<double>(VpWidth, MapSize * Zoom) / Zoom;
    const double h = std::min<double>(VpHeight, MapSize * Zoom) / Zoom;
    MapLeft = static_cast<int>(std::trunc(CenterX - VpWidth / (2 * Zoom)));
    MapTop = static_cast<int>(std::trunc(CenterY - VpHeight / (2 * Zoom)));
    // When the view is clamped against an edge, the centre on that axis jumps to its target. The
    // pan then counts as finished instead of pressing on against the edge.
    if (MapLeft < 0) {
        MapLeft = 0;
        CenterX = TargetX;
    }
    if (MapTop < 0) {
        MapTop = 0;
        CenterY = TargetY;
    }
    if (MapLeft + w > MapSize) {
        MapLeft = static_cast<int>(std::trunc(MapSize - w));
        CenterX = TargetX;
    }
    if (MapTop + h > MapSize) {
        MapTop = static_cast<int>(std::trunc(MapSize - h));
        CenterY = TargetY;
    }
    TMapSource source{MapLeft, MapTop, static_cast<int>(w), static_cast<int>(h)};
    // One more pixel at the far ends covers the partly visible last column and row.
    if (source.Left + source.Width < MapSize) ++source.Width;
    if (source.Top + source.Height < MapSize) ++source.Height;
    return source;
}
