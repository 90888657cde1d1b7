/*
 * Computes where boxes and dialogs open. Each helper takes rectangles and returns a rectangle or
 * point, without touching widgets. KeptInside is the clamp that CentredOver, BesidePoint and
 * BesideWindow all finish with. FreePart searches every rectangle whose edges lie on area or cover
 * edges.
 */
#include "widgets/boxplacement.h"

#include <QRectF>

#include <algorithm>

namespace {
constexpr int Gap = 16; // between the point and the box, so the cursor does not cover the edge
}

QRect KeptInside(QRect box, QRect area) {
    // QRect's right() is left + width - 1, so right() + 1 - width is the last x that keeps the box
    // inside. Area 0..99 with a 30-wide box at x 90 gives 70. Since max is applied last, a box
    // wider than the area lands on its left edge.
    const int x = std::max(area.left(), std::min(box.x(), area.right() + 1 - box.width()));
    const int y = std::max(area.top(), std::min(box.y(), area.bottom() + 1 - box.height()));
    return QRect(QPoint(x, y), box.size());
}

QRect CentredOver(QRect owner, QSize box, QRect screen) {
    // Integer halves; a box larger than the owner gets a negative offset before clamping.
    const QPoint topLeft(owner.x() + (owner.width() - box.width()) / 2,
                         owner.y() + (owner.height() - box.height()) / 2);
    return KeptInside(QRect(topLeft, box), screen);
}

QRect BesidePoint(QPoint at, QSize box, QRect screen, int keepClearTop) {
    const int roomRight = screen.right() - at.x();
    const int roomLeft = at.x() - screen.left();
    // On a tie the box goes to the right of the point.
    const int x = roomRight >= roomLeft ? at.x() + Gap : at.x() - Gap - box.width();
    QRect area = screen;
    // The band below keepClearTop is excluded only when the box fits above it. With screen top 0,
    // keepClearTop 1000 and box height 100, the bottom becomes 999; otherwise the whole screen is
    // used.
    if (keepClearTop > screen.top() && keepClearTop - screen.top() >= box.height())
        area.setBottom(std::min(screen.bottom(), keepClearTop - 1));
    return KeptInside(QRect(QPoint(x, at.y() - box.height() / 2), box), area);
}

QRect BesideWindow(QRect window, QSize box, QRect screen) {
    const int midY = window.center().y() - box.height() / 2;
    const int midX = window.center().x() - box.width() / 2;
    // Tried in this order: right, left, below, above.
    const QRect candidates[] = {
        {QPoint(window.right() + 1, midY), box},
        {QPoint(window.left() - box.width(), midY), box},
        {QPoint(midX, window.bottom() + 1), box},
        {QPoint(midX, window.top() - box.height()), box},
    };
    for (const QRect& c : candidates) {
        const QRect kept = KeptInside(c, screen);
        // The overlap test comes after clamping, because moving a candidate onto the screen can
        // push it over the window.
        if (!kept.intersects(window)) return kept;
    }
    return CentredOver(window, box, screen);
}

QRect FreePart(QRect area, const std::vector<QRect>& covers) {
    // A largest free rectangle has each of its edges on an edge of the area or of a cover.
    std::vector<int> xs{area.left(), area.right() + 1}, ys{area.top(), area.bottom() + 1};
    for (const QRect& c : covers) {
        for (int x : {c.left(), c.right() + 1})
            if (x > area.left() && x <= area.right()) xs.push_back(x);
        for (int y : {c.top(), c.bottom() + 1})
            if (y > area.top() && y <= area.bottom()) ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    const QPointF middle = QRectF(area).center();
    QRect best;
    double bestAway = 0;
    // Every pair of x edges with every pair of y edges, each checked against all covers.
    for (size_t l = 0; l < xs.size(); ++l)
        for (size_t r = l + 1; r < xs.size(); ++r)
            for (size_t t = 0; t < ys.size(); ++t)
                for (size_t b = t + 1; b < ys.size(); ++b) {
                    const QRect part(QPoint(xs[l], ys[t]), QPoint(xs[r] - 1, ys[b] - 1));
                    // isEmpty catches parts between two equal coordinates.
                    if (part.isEmpty() ||
                        std::any_of(covers.begin(), covers.end(),
                                    [&](const QRect& c) { return c.intersects(part); }))
                        continue;
                    const qint64 size = qint64(part.width()) * part.height();
                    const qint64 bestSize = qint64(best.width()) * best.height();
                    const QPointF off = QRectF(part).center() - middle;
                    const double away = off.x() * off.x() + off.y() * off.y();
                    // Among equal sizes the smaller squared distance to the middle wins. On a full
                    // tie the first found stays, and the loops run from the smallest left edge.
                    if (best.isEmpty() || size > bestSize ||
                        (size == bestSize && away < bestAway)) {
                        best = part;
                        bestAway = away;
                    }
                }
    // Stays a default, empty QRect when no part is free.
    return best;
}

QPoint PlaceOnScreen(QPoint at, QSize form, QSize screen) {
    int x = at.x();
    int y = at.y();
    // A form that would cross the right edge is put to the left of the point: at (900, 700), a 200
    // x 150 form on a 1024 x 768 screen goes to (700, 618).
    if (x + form.width() > screen.width()) x -= form.width();
    if (y + form.height() > screen.height()) y = screen.height() - form.height();
    return {x, y};
}
