#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>

#include "../gui/map_testapp.h"
#include "shell/mainwindow.h"

namespace {
// Runs the event loop for a while, so that timers fire and windows paint.
void Wait(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}
} // namespace

TEST(MapWindow, StartsPaintsTheMapAndQuits) {
    EnsureMapTestApp();
    Document doc(6 * 3600);
    TMain main(doc);
    main.resize(1024, 700);
    main.show();
    Wait(200); // a few timer ticks: the view animates and repaints
    ASSERT_TRUE(main.isVisible());

    const QRect viewport = TMain::ViewportFor(main.size());
    EXPECT_EQ(main.Map->geometry(), viewport);
    EXPECT_EQ(viewport, QRect(212, 40, 1024 - 232, 700 - 60));
    const QImage shot = main.grab().toImage();
    // The map picture is drawn in the viewport: it is not one flat colour.
    const QImage map = shot.copy(viewport);
    int colours = 0;
    QRgb last = map.pixel(0, 0);
    for (int y = 0; y < map.height(); y += 7) {
        for (int x = 0; x < map.width(); x += 7) {
            if (map.pixel(x, y) != last) ++colours;
            last = map.pixel(x, y);
        }
    }
    EXPECT_GT(colours, 100);
    // The window buttons stay 85 pixels from the right edge, the status inside the bottom bar.
    EXPECT_EQ(main.SystemPanel->x(), 1024 - 85);
    EXPECT_LE(main.Status->geometry().right(), 1024 - 8);
    EXPECT_GE(main.Status->y(), 700 - 20);

    main.resize(500, 300); // never below 640 x 480
    Wait(50);
    EXPECT_GE(main.width(), 640);
    EXPECT_GE(main.height(), 480);

    EXPECT_TRUE(main.close());
    EXPECT_FALSE(main.isVisible());
}
