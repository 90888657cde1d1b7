/*
 * Tests copy, paste and duplicate on the map window. A copy puts the selection on the clipboard in
 * its own format and as text; a paste or duplicate adds renumbered copies as one undo step; and a
 * campaign mission refuses both. ClipWindow sets the id counters and activates the window before
 * any key is sent.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCursor>
#include <QMimeData>

#include "../gui/map_mousewindow.h"
#include "document/clip.h"
#include "files/clipforms.h"
#include "shell/edithistory.h"

namespace {

// The map window with counters that match its objects, active so that its keys work.
struct ClipWindow : MapWindow {
    ClipWindow() {
        TWorldRec& w = *Doc.World.Current;
        // The counters match the sample objects, so pasted flights are numbered from 2 onward.
        w.LastFlightId = 1;
        w.LastAircraftId = 3;
        w.LastGroupId = 4000;
        w.LastUnitId = 4000;
        // Reset after setting the counters so that the undo checks can expect an unmodified
        // document.
        Main.Windows.History->Reset();
        Main.activateWindow();
        QApplication::setActiveWindow(&Main);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers keys = Qt::ControlModifier) {
        QTest::keyClick(&Main, key, keys);
        // Processing events lets the clipboard and the status bar catch up before the test reads
        // them.
        QCoreApplication::processEvents();
    }
    void CursorAt(QPoint p) { QCursor::setPos(Main.mapToGlobal(p)); }
    int Flights() const { return Doc.PMission.Table.Row(0)->FlightCount; }
};

TEST(MapClip, CopyPasteAtTheMouseIsOneStepThatUndoTakesBack) {
    ClipWindow w;
    w.Click(w.At(100, 100));
    // Control adds the second flight to the selection instead of replacing it.
    w.Click(w.At(100, 200), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(w.Flight(0).Selected && w.Flight(1).Selected);
    w.Key(Qt::Key_C);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasFormat(QString::fromLatin1(ClipMediaType)));
    EXPECT_TRUE(data->text().startsWith(QStringLiteral("; VORKA clipboard")));
    EXPECT_EQ(w.Main.Status->text(), QStringLiteral(" Copied 2 flights"));

    w.CursorAt(w.At(300, 120));
    // The first copied flight's start goes to the mouse, and the other flight keeps its offset of
    // 100 pixels below, as the originals stood.
    w.Key(Qt::Key_V);
    ASSERT_EQ(w.Flights(), 4);
    const TFlightRec& a = w.Flight(2);
    const TFlightRec& b = w.Flight(3);
    // The mouse stands on a whole screen pixel: half a map pixel at zoom 2.
    EXPECT_NEAR(a.Waypoints[0].X, 300 * Px, Px / 2);
    EXPECT_NEAR(a.Waypoints[0].Y, 120 * Px, Px / 2);
    EXPECT_EQ(b.Waypoints[0].X - a.Waypoints[0].X, 0);
    EXPECT_EQ(b.Waypoints[0].Y - a.Waypoints[0].Y, 100 * Px);
    EXPECT_EQ(a.FlightId, 2);
    EXPECT_EQ(b.FlightId, 3);
    EXPECT_EQ(b.Aircraft[0].AircraftId, 6);
    EXPECT_NE(a.Callsign, b.Callsign);
    EXPECT_NE(a.Callsign, w.Flight(0).Callsign);
    EXPECT_TRUE(a.Selected && b.Selected);
    EXPECT_FALSE(w.Flight(0).Selected || w.Flight(1).Selected);
    // A's take-off, carried away from where it stood, is a take-off no more: the files would
    // put it back there.
    EXPECT_EQ(w.Main.Status->text(),
              QStringLiteral(" Pasted 2 flights, take-off now a plain waypoint"));
    EXPECT_EQ(a.Waypoints[0].Action, PwPass);
    EXPECT_EQ(w.Main.Windows.History->UndoHint(), QStringLiteral("Undo paste of 2 flights"));

    // Alt+Backspace undoes the whole paste, both flights, in one step and leaves nothing modified.
    w.Key(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(w.Flights(), 2);
    EXPECT_FALSE(w.Main.Windows.History->Modified());
}

TEST(MapClip, DuplicateAndAPasteOffTheMapGoNextToTheOriginals) {
    ClipWindow w;
    w.Click(w.At(250, 250)); // the ground group
    w.Key(Qt::Key_D);
    const TGMissionRec& g = *w.Doc.GMission.Table.Row(0);
    ASSERT_EQ(g.GroupCount, 2);
    // The duplicate sits 10 map pixels right of and below the original at 250, 250, and takes the
    // next name.
    EXPECT_EQ(g.Groups[1].Waypoints[0].X, 260 * Px);
    EXPECT_EQ(g.Groups[1].Waypoints[0].Y, 260 * Px);
    EXPECT_EQ(GetText(g.Groups[1].Name), "T-2");
    EXPECT_EQ(w.Main.Windows.History->UndoHint(), QStringLiteral("Undo duplication of 1 group"));

    // Only text on the clipboard, as another build of the editor leaves it; the mouse on the
    // left panel.
    w.Click(w.At(100, 200));
    const TClip clip = CopySelection(w.Doc);
    QGuiApplication::clipboard()->setText(QString::fromLatin1(ClipText(clip, w.Doc)));
    // x 20 is on the left panel, off the map, so the paste goes beside the original: 100, 200
    // becomes 110, 210.
    w.CursorAt(QPoint(20, 300));
    w.Key(Qt::Key_V);
    ASSERT_EQ(w.Flights(), 3);
    EXPECT_EQ(w.Flight(2).Waypoints[0].X, 110 * Px);
    EXPECT_EQ(w.Flight(2).Waypoints[0].Y, 210 * Px);
    EXPECT_EQ(w.Flight(2).FlightId, 2);
}

TEST(MapClip, ACampaignMissionRefusesThePasteWithAMessage) {
    ClipWindow w;
    w.Doc.World.Current->Kind = 2;
    // Reset again so that the change of kind is not counted as an edit when Modified is checked.
    w.Main.Windows.History->Reset();
    w.Click(w.At(100, 100));
    w.Key(Qt::Key_C);
    QString asked;
    TMess::SetAnswerer([&](const QString& text, int) {
        asked = text;
        return 1;
    });
    w.Key(Qt::Key_V);
    // Both paste and duplicate are refused. The answerer keeps only the last message, which must
    // mention campaign.
    w.Key(Qt::Key_D);
    EXPECT_EQ(w.Flights(), 2);
    EXPECT_TRUE(asked.contains(QStringLiteral("campaign"))) << asked.toStdString();
    EXPECT_FALSE(w.Main.Windows.History->Modified());
}

} // namespace
