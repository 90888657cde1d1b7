#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// Where a box or dialog opens: near what it is about, and always whole on the screen.

// The box moved as little as needed to lie inside the area (its top-left corner when it is
// larger than the area).
QRect KeptInside(QRect box, QRect area);

// Centred over the owner window.
QRect CentredOver(QRect owner, QSize box, QRect screen);

// Beside a point, on the side with more room, vertically centred on it, so that the point stays
// visible. It keeps clear of the band below keepClearTop (a status bar) when the screen above
// it is tall enough for the box.
QRect BesidePoint(QPoint at, QSize box, QRect screen, int keepClearTop);

// Next to a window without covering it (right, left, below, above, whichever fits first on the
// screen), so that the window's own controls stay in view; over it only when nothing fits.
QRect BesideWindow(QRect window, QSize box, QRect screen);

// The largest rectangle of the area that none of the covers overlaps: the whole area when
// nothing covers it, an empty rectangle when nothing of it is free. Of two as large, the one
// nearer the area's middle, then the upper or left one.
QRect FreePart(QRect area, const std::vector<QRect>& covers);

// Where a form of the given size goes when asked to open at (x, y) on a screen of the given
// size: to the left of the point when it would leave the screen on the right, moved up to the
// screen's bottom edge when it would leave it at the bottom.
QPoint PlaceOnScreen(QPoint at, QSize form, QSize screen);
