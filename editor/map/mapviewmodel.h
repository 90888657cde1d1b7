#pragma once

#include <algorithm>

#include <cstdint>

// A rectangle of the map picture in map pixels (integer, as a stretch blit takes it).
struct TMapSource {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The map view's centre and zoom with their animated targets, and the derived
// map left/top that every paint and every coordinate conversion uses. Plain
// values only, so the rules can be exercised without a window.
class TMapViewModel {
public:
    static constexpr double MapSize = 400.0;  // map pixels on each axis
    static constexpr double MapUnit = 2048.0; // map units per map pixel
    static constexpr double MaxZoom = 256.0;

    // The viewport in screen pixels; its origin is where the map's top-left lands.
    void SetViewport(int left, int top, int width, int height);
    int ViewportLeft() const { return VpLeft; }
    int ViewportTop() const { return VpTop; }
    int ViewportWidth() const { return VpWidth; }
    int ViewportHeight() const { return VpHeight; }
    // The width of map the viewport shows, in map pixels, never more than the whole map (new
    // waypoints and groups are placed a tenth of it away).
    double VisibleMapPixels() const {
        return Zoom > 0 ? std::min<double>(VpWidth, MapSize * Zoom) / Zoom : MapSize;
    }

    // Sets the targets of the animated view; immediate makes the pan take one tick.
    void SetView(bool immediate, double x, double y, double zoom);
    // Places the view at once, without animation (settings, tests, the render command).
    void Place(double x, double y, double zoom);

    // One step of the 25 ms timer's zoom and pan animation; true while anything moved.
    bool Tick();
    bool Animating() const;

    // Derives map left/top (clamped so the map never leaves the viewport's
    // top-left corner or shows past its right and bottom edges) and the source
    // rectangle of the map picture. Runs at the start of every paint.
    TMapSource Layout();

    // Screen coordinate of a map-unit coordinate (valid after Layout).
    double MapToScreenX(double x) const { return VpLeft + Zoom * (x / MapUnit - MapLeft); }
    double MapToScreenY(double y) const { return VpTop + Zoom * (y / MapUnit - MapTop); }
    // Map units under a screen point (the inverse, for the status panels).
    double ScreenToMapX(double sx) const { return ((sx - VpLeft) / Zoom + MapLeft) * MapUnit; }
    double ScreenToMapY(double sy) const { return ((sy - VpTop) / Zoom + MapTop) * MapUnit; }

    double CenterX = 0, CenterY = 0;
    double TargetX = 0, TargetY = 0;
    double PanStepX = 0, PanStepY = 0;
    double Zoom = 2, TargetZoom = 2, ZoomStep = 0;
    double MinZoom = 1;
    int MapLeft = 0, MapTop = 0;
    bool Dirty = true;

private:
    int VpLeft = 0, VpTop = 0, VpWidth = 0, VpHeight = 0;
};
