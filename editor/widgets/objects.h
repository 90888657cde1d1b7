#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <vector>

class QPainter;

// A row of equally sized images addressed by number, as the map draws its symbols.
class TImageList {
public:
    TImageList() = default;
    TImageList(int width, int height, int count);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return static_cast<int>(FImages.size()); }

    // A null image for an index outside the list.
    const QImage& Image(int index) const;
    void SetImage(int index, const QImage& image);

    // Both ignore an index outside the list.
    void Draw(QPainter& painter, int x, int y, int index) const;
    // Centred on the point: the image's middle pixel lands on it.
    void DrawCentered(QPainter& painter, QPointF centre, int index) const;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<QImage> FImages;
};

inline constexpr int PlaneClasses = 8;   // Extra of the PLANE rows
inline constexpr int MobileClasses = 12; // Extra of the GROUNDUNIT rows
inline constexpr int StaticClasses = 6;  // airfield and the five site categories
inline constexpr int PlaneImages = 8;    // per class: ghost, 3 sides, outline, 3 sides highlighted
inline constexpr int MobileImages = 6;   // per class: 3 sides, 3 sides highlighted
inline constexpr int StaticImages = 3;   // per class: 3 sides

// The colour of a side: 0 red, 1 lime green, 2 blue. Any other side gets grey.
QColor SideColor(int side);
// The yellow that marks selected symbols and the map's texts.
QColor HighlightColor();

// The never-shown holder of the map symbols and the dialog title font. Painted in code once;
// read-only afterwards.
class TObjects {
public:
    TObjects();

    TImageList SmallPlanes;    // 13x13, 64
    TImageList LargePlanes;    // 21x21, 64
    TImageList SmallMobiles;   // 13x13, 72
    TImageList LargeMobiles;   // 21x21, 72
    TImageList SmallStatics;   // 13x13, 18
    TImageList LargeStatics;   // 21x21, 18
    TImageList Waypoints;      // 13x13, 1
    TImageList WPMarker;       // 7x7, 1
    TImageList AltMarker;      // 7x7, 2: 0 raised waypoint, 1 static object
    TImageList Special;        // 40x40, 3: 0 player ring, 1 target cross hairs, 2 corner arrows
    TImageList SimpleWPMarker; // 5x5, 1

    // The font and colour of every dialog title (the HeaderFont label).
    QFont HeaderFont;
    QColor HeaderColor;
};

// The one instance, built on first use (needs a QGuiApplication for the glyph symbols).
const TObjects& Objects();
