#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

#include "../gui/map_mousewindow.h"
#include "dialogs/find.h"
#include "dialogs/wpprop.h"
#include "document/projection.h"
#include "shell/edithistory.h"
#include "shell/mainwindow.h"
#include "shell/panelbutton.h"

namespace {

// Real places, from an atlas.
const TLatLon Djibouti{11.588, 43.145};
const TLatLon Jeddah{21.543, 39.173};
const TLatLon Aden{12.800, 45.033};
const TLatLon PortSudan{19.616, 37.216};

// The window point of a real place (the view must show it).
QPoint AtPlace(const MapWindow& w, TLatLon place) {
    const TMapPos p = MapOfLatLon(place);
    return w.At(p.X / Px, p.Y / Px);
}

void Key(TMain& main, QEvent::Type type, int key, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent event(type, key, mods);
    QApplication::sendEvent(&main, &event);
}

// Latitude and longitude from a panel text like "11°35'N 43°09'E".
TLatLon ReadPosition(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("(\\d+)\u00b0(\\d\\d)'([NS]) (\\d+)\u00b0(\\d\\d)'([EW])"));
    const QRegularExpressionMatch m = form.match(text);
    EXPECT_TRUE(m.hasMatch()) << text.toStdString();
    if (!m.hasMatch()) return {};
    const double lat = m.captured(1).toInt() + m.captured(2).toInt() / 60.0;
    const double lon = m.captured(4).toInt() + m.captured(5).toInt() / 60.0;
    return {m.captured(3) == QLatin1String("S") ? -lat : lat,
            m.captured(6) == QLatin1String("W") ? -lon : lon};
}

bool SameMissions(const Document& a, const Document& b) {
    return *a.PMission.Table.Row(0) == *b.PMission.Table.Row(0) &&
           *a.GMission.Table.Row(0) == *b.GMission.Table.Row(0);
}

} // namespace

// The ruler between two towns, at several zooms: the length on the game's scale (3 miles a
// map pixel, which its flying times follow; the nautical miles are the same length), the
// course from map north; measuring changes nothing and records no undo step.
TEST(Ruler, MeasuresOnTheGamesScaleFromMapNorth) {
    struct Case {
        TLatLon From, To;
        double Zoom, Miles, Course;
    };
    const std::vector<Case> cases = {
        {Djibouti, Jeddah, 2, 680.70, 336.90},
        {Jeddah, PortSudan, 4, 160.50, 229.43},
        {Aden, Djibouti, 8, 127.93, 238.55},
    };
    for (const Case& c : cases) {
        MapWindow w;
        const TMapPos a = MapOfLatLon(c.From), b = MapOfLatLon(c.To);
        w.View((a.X + b.X) / 2 / Px, (a.Y + b.Y) / 2 / Px, c.Zoom);
        const Document before = w.Doc;
        Key(w.Main, QEvent::KeyPress, Qt::Key_M);
        w.Drag(AtPlace(w, c.From), AtPlace(w, c.To));
        const TRulerReading& ruler = w.Main.Map->Ruler();
        ASSERT_TRUE(ruler.Shown) << c.Miles;
        EXPECT_NEAR(ruler.Leg.Miles, c.Miles, c.Miles * 0.01);
        EXPECT_DOUBLE_EQ(ruler.Leg.Nm * 1.150779, ruler.Leg.Miles);
        EXPECT_NEAR(ruler.Leg.Course, c.Course, 1);
        EXPECT_EQ(ruler.Speed, 400); // the selected flight's first leg has no speed
        EXPECT_NEAR(ruler.Leg.Seconds, ruler.Leg.Miles / 400 * 3600, 1);
        EXPECT_TRUE(w.Main.Status->text().contains(QString::fromStdString(RulerFigures(ruler))));
        EXPECT_TRUE(SameMissions(before, w.Doc));
        EXPECT_FALSE(w.Main.Windows.History->History.CanUndo());
        // Releasing M ends measure mode; the measurement stays until Esc.
        Key(w.Main, QEvent::KeyRelease, Qt::Key_M);
        EXPECT_FALSE(w.Main.MeasureMode);
        EXPECT_TRUE(w.Main.Map->Ruler().Shown);
        Key(w.Main, QEvent::KeyPress, Qt::Key_Escape);
        EXPECT_FALSE(w.Main.Map->Ruler().Shown);
    }
}

// Ends near a waypoint snap onto it, even on a selected flight that a plain drag would move;
// the time is at the selected flight's first leg speed; the next click takes the ruler away.
TEST(Ruler, SnapsToWaypointsAndTimesAtTheSelectedFlightsSpeed) {
    MapWindow w;
    w.Flight(0).Waypoints[0].Speed = 600;
    const TFlightWaypoint dragged = w.Flight(0).Waypoints[1];
    Key(w.Main, QEvent::KeyPress, Qt::Key_M);
    w.Drag(w.At(150.5, 101), w.At(151, 201)); // A's second waypoint to B's second
    const TRulerReading& ruler = w.Main.Map->Ruler();
    EXPECT_EQ(w.Flight(0).Waypoints[1], dragged);
    EXPECT_DOUBLE_EQ(ruler.From.At.X, 150 * Px);
    EXPECT_DOUBLE_EQ(ruler.From.At.Y, 100 * Px);
    EXPECT_DOUBLE_EQ(ruler.To.At.Y, 200 * Px);
    EXPECT_DOUBLE_EQ(ruler.Leg.Miles, 300);
    EXPECT_EQ(ruler.Speed, 600);
    EXPECT_NEAR(ruler.Leg.Seconds, 1800, 1);
    EXPECT_NEAR(ruler.Leg.Course, 180, 3);
    const QString status = w.Main.Status->text();
    EXPECT_TRUE(status.contains(QStringLiteral("from flight A wp 2"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("to flight B wp 2"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("0:30:00 at 600 mph"))) << status.toStdString();
    // Hovering elsewhere keeps the measurement in the status bar.
    w.MoveTo(w.At(100, 200));
    EXPECT_EQ(w.Main.Status->text(), status);
    Key(w.Main, QEvent::KeyRelease, Qt::Key_M);
    w.Click(w.At(300, 60));
    EXPECT_FALSE(w.Main.Map->Ruler().Shown);
    EXPECT_EQ(w.Main.Mouse.State, TMouseState::Idle);
}

TEST(Ruler, PositionPanelShowsTheRealPlaceUnderTheMouse) {
    MapWindow w;
    const TMapPos p = MapOfLatLon(Djibouti);
    w.View(p.X / Px, p.Y / Px, 16);
    w.MoveTo(AtPlace(w, Djibouti));
    const TLatLon shown = ReadPosition(w.Main.GeoPos->text());
    EXPECT_NEAR(shown.Lat, Djibouti.Lat, 0.1);
    EXPECT_NEAR(shown.Lon, Djibouti.Lon, 0.1);
    // Beside the map (the background tiles at the smallest zoom) there is no position.
    w.View(200, 200, w.Main.Map->Model.MinZoom);
    const QPoint beside = w.At(410, 200);
    ASSERT_LT(beside.x(), TMain::LeftPanelWidth + w.Main.Map->Model.ViewportWidth());
    w.MoveTo(beside);
    EXPECT_EQ(w.Main.GeoPos->text(), QString());
}

// The waypoint dialog's leg and route figures, and how they follow the speed and the map.
TEST(WpPropLegs, FollowSpeedAndPosition) {
    MapWindow w;
    w.Click(w.At(150, 200), Qt::RightButton); // B's second waypoint opens the dialog
    auto* wp = static_cast<TWpProp*>(w.Main.Windows.Prop(TPropId::WpProp));
    ASSERT_TRUE(wp->isVisible());
    EXPECT_EQ(wp->LegFigures->text(), QStringLiteral("Leg: last waypoint"));
    QTest::mouseClick(wp->Panel1, Qt::LeftButton); // Prev: the first leg, 150 miles
    const QString leg = wp->LegFigures->text();
    EXPECT_TRUE(leg.contains(QStringLiteral("130.3 nm / 150 mi, 090\u00b0"))) << leg.toStdString();
    EXPECT_TRUE(leg.endsWith(QStringLiteral(", 0:22:30"))) << leg.toStdString();
    EXPECT_TRUE(wp->RouteFigures->text().contains(QStringLiteral("0:22:30 to waypoint 2")));
    wp->Speed->setValue(600);
    EXPECT_TRUE(wp->LegFigures->text().endsWith(QStringLiteral(", 0:15:00")));
    // B is selected now: dragging its second waypoint 50 pixels further east doubles the leg.
    wp->Speed->setValue(400);
    w.Drag(w.At(150, 200), w.At(200, 200));
    EXPECT_TRUE(wp->LegFigures->text().contains(QStringLiteral("260.7 nm / 300 mi, ")))
        << wp->LegFigures->text().toStdString();
    EXPECT_TRUE(wp->RouteFigures->text().contains(QStringLiteral("260.7 nm / 300 mi, 0:45:00")))
        << wp->RouteFigures->text().toStdString();
}

namespace {
TFind* OpenFind(MapWindow& w) {
    Key(w.Main, QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);
    auto* find = w.Main.findChild<TFind*>();
    EXPECT_NE(find, nullptr);
    return find;
}

QStringList Roles(const TFind& find) {
    QStringList roles;
    for (int i = 0; i < find.FindList->topLevelItemCount(); ++i)
        roles << find.FindList->topLevelItem(i)->text(5);
    return roles;
}
} // namespace

// Ctrl+F lists every flight and group; typing filters on any column; Down and Enter go to the
// object as a click on it would, and close the window.
TEST(Find, FiltersAndGoesToTheObject) {
    MapWindow w;
    TFind* find = OpenFind(w);
    ASSERT_TRUE(find && find->isVisible());
    EXPECT_EQ(find->windowTitle(), QStringLiteral("Find"));
    ASSERT_EQ(find->FindList->topLevelItemCount(), 3);
    const QTreeWidgetItem* a = find->FindList->topLevelItem(0);
    EXPECT_EQ(a->text(1), QStringLiteral("F16"));
    EXPECT_EQ(a->text(2), QStringLiteral("2"));
    EXPECT_EQ(a->text(3), QStringLiteral("Egypt"));
    EXPECT_EQ(a->text(5), QStringLiteral("Intercept Air"));
    EXPECT_EQ(a->text(6), QStringLiteral("M"));
    EXPECT_EQ(find->FindList->topLevelItem(2)->text(3), QStringLiteral("Sudan"));

    struct Case {
        const char* Typed;
        int Rows;
    };
    for (const Case& c : std::vector<Case>{{"SUD", 1}, {"escort", 1}, {"xyz", 0}, {"f1", 2}}) {
        find->FindText->clear();
        QTest::keyClicks(find->FindText, QLatin1String(c.Typed));
        EXPECT_EQ(find->FindList->topLevelItemCount(), c.Rows) << c.Typed;
    }
    QTest::keyClick(find->FindText, Qt::Key_Down);
    EXPECT_EQ(find->FindList->currentItem(), find->FindList->topLevelItem(1));
    QTest::keyClick(find->FindText, Qt::Key_Return);
    EXPECT_FALSE(find->isVisible());
    EXPECT_FALSE(w.Flight(0).Selected);
    EXPECT_TRUE(w.Flight(1).Selected);
    EXPECT_DOUBLE_EQ(w.Main.Map->Model.TargetX, 100);
    EXPECT_DOUBLE_EQ(w.Main.Map->Model.TargetY, 200);
    EXPECT_DOUBLE_EQ(w.Main.Map->Model.TargetZoom, 8);
}

// Rows follow recorded changes while the window is open; Esc closes it; the View page's Find
// button opens it too.
TEST(Find, FollowsTheDocumentAndClosesWithEsc) {
    MapWindow w;
    TFind* find = OpenFind(w);
    ASSERT_TRUE(find);
    EXPECT_TRUE(Roles(*find).contains(QStringLiteral("Escort")));
    w.Doc.PMission.DeleteFlight(0, 1, false); // B, the escort
    w.Main.Windows.History->Check();
    EXPECT_EQ(find->FindList->topLevelItemCount(), 2);
    EXPECT_FALSE(Roles(*find).contains(QStringLiteral("Escort")));
    QTest::keyClick(find->FindText, Qt::Key_Escape);
    EXPECT_FALSE(find->isVisible());

    w.Main.ShowPage(ViewPage);
    TPanelButton* button = w.Main.Menu[8];
    EXPECT_EQ(button->text(), QStringLiteral("Find"));
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(find->isVisible());
}

// Every name reads in full: the columns are as wide as their longest text.
TEST(Find, ColumnsShowLongNamesInFull) {
    MapWindow w;
    w.Flight(0).FlightRole = 2; // "High Value Asset Patrol"
    TFind* find = OpenFind(w);
    ASSERT_TRUE(find);
    const QFontMetrics metrics(find->FindList->font());
    int rolesSeen = 0;
    for (int i = 0; i < find->FindList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = find->FindList->topLevelItem(i);
        rolesSeen += item->text(5) == QStringLiteral("High Value Asset Patrol");
        for (int c = 0; c < find->FindList->columnCount() - 1; ++c)
            EXPECT_LE(metrics.horizontalAdvance(item->text(c)) + 8, find->FindList->columnWidth(c))
                << item->text(c).toStdString();
    }
    EXPECT_EQ(rolesSeen, 1);
}

// Letting M go before the button finishes the measurement where the button is released; the
// rest of the drag does not become a selection box.
TEST(Ruler, LettingMGoMidDragFinishesTheMeasurement) {
    MapWindow w;
    Key(w.Main, QEvent::KeyPress, Qt::Key_M);
    const QPoint from = w.At(300, 60), to = w.At(300, 160);
    w.Press(from);
    w.MoveTo(from + QPoint(0, 20), Qt::LeftButton);
    Key(w.Main, QEvent::KeyRelease, Qt::Key_M);
    w.MoveTo(to, Qt::LeftButton);
    w.Release(to);
    EXPECT_FALSE(w.Main.MeasureMode);
    EXPECT_NEAR(w.Main.Map->Ruler().To.At.Y / Px, 160, 0.5);
    EXPECT_TRUE(w.Flight(0).Selected);
    EXPECT_EQ(w.Main.Mouse.State, TMouseState::Idle);
}
