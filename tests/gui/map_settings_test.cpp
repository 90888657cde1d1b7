/*
 * Checks ReadMainSettings in two ways. One test writes an INI file with CRLF lines into a
 * temporary folder and reads back values, clamps and defaults for absent or unparsable keys. The
 * other reads a missing path and expects the full default set, including the flags of every view
 * preset.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "map/mainsettings.h"

TEST(MapSettings, ReadsTheWindowAndMapKeys) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VORKA.INI"));
    {
        // The block closes the file, flushing its bytes, before the same path is read.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The game value holds a comma and a trailing backslash and must come back whole. Top is
        // negative, width is under the minimum and Center Y is not a number.
        file.write("[Folders]\r\nGame=C:\\Games\\ORV, the sequel\\\r\n"
                   "[Window]\r\nLeft=10\r\nTop=-5\r\nWidth=500\r\nHeight=700\r\nState=2\r\n"
                   "[map]\r\nzoom=1234\r\nCenter X=150500\r\nCenter Y=abc\r\nBorders=1\r\n"
                   "[View2]\r\nMobiles=1\r\nPlanes=0\r\nName=Ground\r\n"
                   "[Setup]\r\nValid=1\r\n");
    }
    const TMainSettings s = ReadMainSettings(path);
    EXPECT_EQ(s.GameFolder, QStringLiteral("C:\\Games\\ORV, the sequel\\"));
    EXPECT_EQ(s.Bounds, QRect(10, -5, 640, 700)); // width below 640 gives 640
    EXPECT_EQ(s.WindowState, 2);
    // Zoom and centres are stored in thousandths: 1234 reads as 1.234 and 150500 as 150.5.
    EXPECT_DOUBLE_EQ(s.Zoom, 1.234);
    EXPECT_DOUBLE_EQ(s.CenterX, 150.5);
    EXPECT_DOUBLE_EQ(s.CenterY, 0); // not a number: the default
    EXPECT_TRUE(s.Borders);
    // No MapType key is written, so it stays false.
    EXPECT_FALSE(s.MapType);
    EXPECT_TRUE(s.Valid);
    EXPECT_TRUE(s.Views[2].Mobiles);
    EXPECT_FALSE(s.Views[2].Planes);
    EXPECT_EQ(s.Views[2].Name, QStringLiteral("Ground"));
    // Keys the file lacks keep the preset's defaults.
    EXPECT_TRUE(s.Views[2].Altitudes);
    // The file sets nothing for view 0.
    EXPECT_TRUE(s.Views[0].Statics);
    EXPECT_EQ(s.Views[3].Name, QStringLiteral("View 3"));
}

TEST(MapSettings, MissingFileGivesTheDefaults) {
    const TMainSettings s = ReadMainSettings(QStringLiteral("/nonexistent/VORKA.INI"));
    EXPECT_FALSE(s.Valid);
    // A missing file leaves Valid false and gives the default bounds and zoom.
    EXPECT_EQ(s.Bounds, QRect(0, 0, 640, 480));
    EXPECT_DOUBLE_EQ(s.Zoom, 2);
    // One row per view; the columns follow the order of the got array below.
    const bool expected[ViewCount][8] = {{1, 0, 1, 1, 0, 1, 1, 0},
                                         {1, 1, 1, 1, 0, 0, 0, 0},
                                         {1, 0, 1, 1, 0, 0, 0, 0},
                                         {1, 0, 1, 1, 0, 1, 0, 0}};
    for (int n = 0; n < ViewCount; ++n) {
        const TView& v = s.Views[static_cast<size_t>(n)];
        const bool got[8] = {v.Planes,    v.Mobiles,   v.Labels,  v.Altitudes,
                             v.Waypoints, v.Airfields, v.Statics, v.Neutrals};
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(got[k], expected[n][k]) << "view " << n << " flag " << k;
        // Each preset is named after its index, and none sets Targets.
        EXPECT_EQ(v.Name, QStringLiteral("View %1").arg(n));
        EXPECT_FALSE(v.Targets);
    }
}
