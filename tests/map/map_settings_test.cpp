#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "map/mainsettings.h"

TEST(MapSettings, ReadsTheWindowAndMapKeys) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VORKA.INI"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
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
    EXPECT_DOUBLE_EQ(s.Zoom, 1.234);
    EXPECT_DOUBLE_EQ(s.CenterX, 150.5);
    EXPECT_DOUBLE_EQ(s.CenterY, 0); // not a number: the default
    EXPECT_TRUE(s.Borders);
    EXPECT_FALSE(s.MapType);
    EXPECT_TRUE(s.Valid);
    EXPECT_TRUE(s.Views[2].Mobiles);
    EXPECT_FALSE(s.Views[2].Planes);
    EXPECT_EQ(s.Views[2].Name, QStringLiteral("Ground"));
    // Keys the file lacks keep the preset's defaults.
    EXPECT_TRUE(s.Views[2].Altitudes);
    EXPECT_TRUE(s.Views[0].Statics);
    EXPECT_EQ(s.Views[3].Name, QStringLiteral("View 3"));
}

TEST(MapSettings, MissingFileGivesTheDefaults) {
    const TMainSettings s = ReadMainSettings(QStringLiteral("/nonexistent/VORKA.INI"));
    EXPECT_FALSE(s.Valid);
    EXPECT_EQ(s.Bounds, QRect(0, 0, 640, 480));
    EXPECT_DOUBLE_EQ(s.Zoom, 2);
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
        EXPECT_EQ(v.Name, QStringLiteral("View %1").arg(n));
        EXPECT_FALSE(v.Targets);
    }
}

// Garbage in VORKA.INI (edited by hand, or broken) gives numbers in their sane range: no
// overflow in the window's rectangle, no giant window, no state or view outside its values.
TEST(MapSettings, GarbageNumbersAreClampedToTheirSaneRange) {
    const struct {
        const char* window;
        const char* map;
        QRect bounds;
        int state;
        double zoom, x, y;
    } cases[] = {
        {"Top=2147483647\r\nLeft=-2147483648\r\nWidth=100000\r\nHeight=2147483647\r\nState=7",
         "Zoom=2147483647\r\nCenter X=-5\r\nCenter Y=2147483647",
         QRect(-32767, 32767, 16384, 16384), 0, 1000, 0, 400},
        {"Top=-1\r\nLeft=0\r\nWidth=-640\r\nHeight=0\r\nState=-1", "Zoom=-3\r\nCenter X=400001",
         QRect(0, -1, 640, 480), 0, 0.001, 400, 0},
        {"Width=1920\r\nHeight=1080\r\nState=1", "Zoom=0", QRect(0, 0, 1920, 1080), 1, 0.001, 0, 0},
    };
    for (const auto& c : cases) {
        const TMainSettings s = SettingsFromIni(TIniFile::Parse(
            std::string("[Window]\r\n") + c.window + "\r\n[Map]\r\n" + c.map + "\r\n"));
        EXPECT_EQ(s.Bounds, c.bounds) << c.window;
        EXPECT_EQ(s.WindowState, c.state) << c.window;
        EXPECT_DOUBLE_EQ(s.Zoom, c.zoom) << c.map;
        EXPECT_DOUBLE_EQ(s.CenterX, c.x) << c.map;
        EXPECT_DOUBLE_EQ(s.CenterY, c.y) << c.map;
    }
}

TEST(MapSettings, TheWindowIsFittedToTheScreensItCanAppearOn) {
    const QList<QRect> two = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const struct {
        QRect wanted;
        QList<QRect> screens;
        QRect fitted;
    } cases[] = {
        {QRect(100, 50, 800, 600), two, QRect(100, 50, 800, 600)},          // already on a screen
        {QRect(2000, 100, 800, 600), two, QRect(2000, 100, 800, 600)},      // on the second
        {QRect(-32767, 32767, 16384, 16384), two, QRect(0, 0, 1920, 1080)}, // far off: first screen
        {QRect(1800, 900, 1000, 500), two, QRect(1920, 524, 1000, 500)},    // mostly on the second
        {QRect(1500, 0, 640, 480), two, QRect(1280, 0, 640, 480)},          // pulled onto the first
        {QRect(5, 5, 640, 480), {}, QRect(5, 5, 640, 480)},                 // no screen known
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitToScreens(c.wanted, c.screens), c.fitted) << c.wanted.x();
}

// Found by fuzzing: a file that starts with two byte-order marks wrote one back, and the next
// read lost it, so the file changed at every write.
TEST(MapSettings, ASettingsFileWritesBackWhatItReads) {
    for (const char* text : {"\xEF\xBB\xBF\xEF\xBB\xBFx\r\n[Window]\r\nTop=1\r\n", "[a]\r\nb=c"}) {
        const std::string saved = TIniFile::Parse(text).Serialise();
        EXPECT_EQ(TIniFile::Parse(saved).Serialise(), saved) << text;
    }
}
