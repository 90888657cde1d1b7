/*
 * Checks the legend dialog in two ways. ShowOver must open it modally at an offset from its owner
 * and return 1 once its OK panel or its header is clicked. LegendPicture must draw the fighter
 * symbols exactly as the map's image list holds them. Click sends a synthetic left press and
 * release to a widget's centre.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTimer>

#include "../gui/dlg_app.h"
#include "dialogs/legend.h"
#include "widgets/objects.h"

namespace {

void Click(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // The release reports NoButton as still held, as a real release does once the button is up;
    // sendEvent delivers both events at once.
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

TEST(Legend, PlacedOverTheMapAndClosedByOKOrHeader) {
    EnsureGuiApp();
    QWidget main;
    main.resize(800, 600);
    main.move(100, 50);
    TLegend legend;
    for (QWidget* closer :
         {static_cast<QWidget*>(legend.Panel1), static_cast<QWidget*>(legend.Header)}) {
        QPoint shownAt;
        // The test relies on ShowOver not returning until the legend closes, so the click is
        // queued to run from inside it. The legend is passed as context, so the call is dropped if
        // the legend is gone.
        QTimer::singleShot(0, &legend, [&] {
            shownAt = legend.pos();
            Click(closer);
        });
        EXPECT_EQ(legend.ShowOver(&main, 212, 40), 1);
        // Owner at (100, 50), plus the point (212, 40), plus a further (10, 44), gives (322, 134).
        EXPECT_EQ(shownAt, QPoint(100 + 212 + 10, 50 + 40 + 44));
        EXPECT_FALSE(legend.isVisible());
    }
}

// The key is painted from the map's own lists: each side's fighter appears in it unchanged.
TEST(Legend, PictureShowsTheMapSymbols) {
    EnsureGuiApp();
    const QImage picture = LegendPicture();
    ASSERT_EQ(picture.size(), QSize(400, 300));
    const TImageList& planes = Objects().LargePlanes;
    for (int side = 0; side < 3; ++side) {
        const QImage symbol = planes.Image(5 * 8 + 1 + side);
        bool found = false;
        // Every 21×21 window of the picture is tried, and both loops stop at the first match.
        for (int y = 0; y + 21 <= 300 && !found; ++y)
            for (int x = 0; x + 21 <= 400 && !found; ++x) {
                // Compare only the symbol's solid pixels: the background shows through the rest.
                bool same = true;
                for (int sy = 0; sy < 21 && same; ++sy)
                    for (int sx = 0; sx < 21 && same; ++sx) {
                        const QRgb s = symbol.pixel(sx, sy);
                        if (qAlpha(s) == 255) same = picture.pixel(x + sx, y + sy) == s;
                    }
                found = same;
            }
        EXPECT_TRUE(found) << "side " << side;
    }
}

} // namespace
