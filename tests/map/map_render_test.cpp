/*
 * Tests the vorka-cli render command from end to end. Each test saves a one-flight mission into a
 * temporary game folder, runs the binary through the shell, and checks either the PNG it writes or
 * the exit code and stderr it returns. Render sends stdout to /dev/null and stderr to a file in
 * the same temporary folder, then reads that file back. SaveSample has to run before Render,
 * because the command loads the mission by name from that game folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>
#include <sys/wait.h>

#include "../gui/map_testapp.h"
#include "files/missionfiles.h"

namespace {
// Code holds the process exit status, or -1 when the process did not exit normally; Err holds
// everything the command wrote to stderr.
struct CliRun {
    int Code;
    QString Err;
};

CliRun Render(const QTemporaryDir& dir, const QString& args) {
    const QString err = dir.filePath(QStringLiteral("stderr"));
    const QString command = QStringLiteral(VORKA_BIN_DIR "/vorka-cli render ") + args +
                            QStringLiteral(" >/dev/null 2>") + err;
    // std::system returns a wait status rather than the exit code. WIFEXITED and WEXITSTATUS
    // decode it, so a run killed by a signal is reported as -1.
    const int status = std::system(command.toLocal8Bit().constData());
    QFile file(err);
    file.open(QIODevice::ReadOnly);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, QString::fromLocal8Bit(file.readAll())};
}

// An allied (NATO) flight flying east along map row 100, saved as RTEST.
void SaveSample(const QString& game) {
    Document doc(8 * 3600);
    doc.World.Current->Nations[0] = {1, 1}; // USA in NATO
    doc.World.Current->Nations[4] = {3, 0}; // YEMEN in the Arab coalition
    TPMissionRec& mission = *doc.PMission.Table.Row(doc.PMission.NewPlaneMission());
    mission.Nation = 0;
    mission.FlightCount = 1;
    TFlightRec& flight = mission.Flights[0];
    flight.Plane = 4;
    flight.AircraftCount = 1;
    flight.WaypointCount = 2;
    for (int w = 0; w < 2; ++w) {
        flight.Waypoints[w].Action = 2; // PASS
        // Coordinates are map pixels times 2048. The two waypoints sit at map pixels (100, 100)
        // and (300, 100), so the route runs east along row 100 between columns 100 and 300.
        flight.Waypoints[w].X = (100 + 200 * w) * 2048;
        flight.Waypoints[w].Y = 100 * 2048;
        flight.Waypoints[w].Speed = 400;
    }
    TSaveRequest request;
    request.GameFolder = game.toStdString() + "/";
    request.Name = "RTEST";
    request.UpdateList = false;
    QDir().mkpath(game);
    const TSaveResult saved = SaveMissionFiles(doc, request);
    // An ASSERT inside a void helper only returns from the helper, so a failed save still lets the
    // calling test go on to its own checks.
    ASSERT_TRUE(saved.Ok) << saved.Message;
}
} // namespace

TEST(MapRender, WritesThePictureOfTheLoadedMission) {
    EnsureMapTestApp();
    QTemporaryDir dir;
    const QString game = dir.filePath(QStringLiteral("game"));
    SaveSample(game);
    const QString out = dir.filePath(QStringLiteral("map.png"));

    const CliRun run =
        Render(dir, game + QStringLiteral(" RTEST --out ") + out +
                        QStringLiteral(" --size 400x400 --layers planes --select all"));
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    const QImage image(out);
    ASSERT_EQ(image.size(), QSize(400, 400));
    // The whole map at zoom 1: the selected allied route is green along row 100.
    const QRgb onRoute = image.pixel(150, 100);
    EXPECT_GT(qGreen(onRoute), 150);
    EXPECT_LT(qRed(onRoute), 100);

    // The route lies 100 pixels below the top, 300 above the south edge: centred on it by
    // the files' y, it crosses the picture's middle.
    const CliRun zoomed =
        Render(dir, game + QStringLiteral(" RTEST --out ") + out +
                        QStringLiteral(" --size 300x200 --zoom 4 --center 200,300 --layers planes"
                                       " --select all"));
    ASSERT_EQ(zoomed.Code, 0) << zoomed.Err.toStdString();
    const QImage centred(out);
    EXPECT_EQ(centred.size(), QSize(300, 200));
    // At zoom 4 the 300-pixel width covers 75 map pixels, from 162.5 to 237.5, all on the route.
    // Picture x 40 maps to 172.5 and x 260 to 227.5, while the midpoint marker at map 200 falls at
    // x 150. Row 100 sits in the middle of the 200-pixel height.
    for (const int x : {40, 260}) { // either side of the leg's midpoint marker
        EXPECT_GT(qGreen(centred.pixel(x, 100)), 150) << x;
        EXPECT_LT(qRed(centred.pixel(x, 100)), 100) << x;
    }
}

TEST(MapRender, ReportsUnloadableMissionsAndBadOptions) {
    QTemporaryDir dir;
    const QString game = dir.filePath(QStringLiteral("game"));
    SaveSample(game);
    const QString out = QStringLiteral(" --out ") + dir.filePath(QStringLiteral("x.png"));

    const CliRun missing = Render(dir, game + QStringLiteral(" NOSUCH") + out);
    // An unloadable mission exits with 1, while every malformed command line below exits with 2.
    EXPECT_EQ(missing.Code, 1);
    EXPECT_TRUE(missing.Err.contains(QStringLiteral("Unable to import mission")))
        << missing.Err.toStdString();
    // A failed load must not leave a picture behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.png"))));

    const QString usage[] = {
        game + QStringLiteral(" RTEST"),                              // no --out
        game + QStringLiteral(" RTEST --size 0x10") + out,            // empty picture
        game + QStringLiteral(" RTEST --zoom 300") + out,             // beyond 256
        game + QStringLiteral(" RTEST --layers planes,clouds") + out, // unknown layer
        game + QStringLiteral(" RTEST --type arcade") + out,          // unknown type
        game + out,                                                   // no NAME
    };
    for (const QString& args : usage) EXPECT_EQ(Render(dir, args).Code, 2) << args.toStdString();
}
