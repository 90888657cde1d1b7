#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include "../files/missionbuilder.h"
#include "../gui/map_mousewindow.h"
#include "document/worldobjects.h"
#include "map/search.h"
#include "map/selectfrom.h"
#include "widgets/mess.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

// The draw timer samples Alt, Ctrl and Shift every 25 ms. A change of them while a release
// waits for the user in a modal window must not pick or drag again under that window.
namespace {

// The modifiers the timer reads are the application's. With Ctrl released there, an event sent
// with Ctrl looks to the timer as if Ctrl had been let go at once.
bool ReleaseCtrl(QWidget* window) {
    QTest::keyRelease(window, Qt::Key_Control);
    return !(QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
}

} // namespace

// A Ctrl-click on two flights that lie on an airfield asks which one is meant. The hover pick
// also lists the airfield, so a pick under the open window would shift every row by one.
TEST(MapModifiers, TheChoiceWindowTakesTheRowTheUserClicks) {
    MapWindow w;
    ASSERT_TRUE(ReleaseCtrl(&w.Main));
    const TMapPoint field = PlacePoint(Airfields[0]);
    w.Main.Map->State.View.Airfields = true;
    w.View(field.X / double(Px), field.Y / double(Px), 2);
    w.Flight(0).Waypoints[1].X = field.X; // A's second waypoint on the airfield
    w.Flight(0).Waypoints[1].Y = field.Y;
    w.Flight(1).Waypoints[0].X = field.X + Px; // B's symbol beside it
    w.Flight(1).Waypoints[0].Y = field.Y;
    const TFlightRec before = w.Flight(0);

    TSelectFrom* window = w.Main.Windows.Search->SelectFrom;
    ASSERT_NE(window, nullptr);
    QString clicked;
    QTimer::singleShot(0, window, [&] {
        QTest::qWait(150); // the user takes a few timer ticks to choose
        for (TSlotPanel* row : window->Entries) {
            if (!row->text().contains(QStringLiteral("Escort"))) continue;
            clicked = row->text().mid(3);
            QTest::mouseClick(row, Qt::LeftButton);
            return;
        }
        window->reject();
    });
    w.Click(w.At(field.X / double(Px) + 0.5, field.Y / double(Px)), Qt::LeftButton,
            Qt::ControlModifier);

    ASSERT_FALSE(clicked.isEmpty()) << "B was offered";
    const TPickRec& taken = w.Main.Windows.Search->Current;
    EXPECT_EQ(QString::fromLatin1(taken.Text), clicked);
    EXPECT_EQ(taken.Slot, 1);
    EXPECT_TRUE(w.Flight(1).Selected);
    EXPECT_TRUE(w.Flight(0).Selected) << "Ctrl was held at the click: A stays selected";
    EXPECT_EQ(w.Flight(0).Waypoints[1].X, before.Waypoints[1].X) << "nothing was dragged";
    EXPECT_EQ(w.Flight(0).Waypoints[1].Y, before.Waypoints[1].Y);
    EXPECT_EQ(w.Main.Mouse.State, TMouseState::Idle);
}

// A whole route dragged with Ctrl onto two ground groups: the second one is chosen, and while
// the "Assign target" question is open the timer sees Ctrl released. The answer assigns the
// group that was chosen.
TEST(MapModifiers, TheTargetQuestionAssignsTheChosenTarget) {
    MapWindow w;
    ASSERT_TRUE(ReleaseCtrl(&w.Main));
    w.Flight(0).FlightRole = PositionOfKey(FLIGHT, "GROUND_KILL");
    TGroupRec& second = build::Group(*w.Doc.GMission.Table.Row(0), 4001, "U", 0, 0);
    build::GroupWaypoint(second, 251 * Px, 250 * Px, 0, NotSet);
    build::Unit(second, 4001, 1);

    TSelectFrom::SetAnswerer([](const QStringList& entries, const QString& caption) {
        return caption == QStringLiteral("Target") && entries.size() == 2 ? 1 : -1;
    });
    std::vector<QString> questions;
    QTimer::singleShot(0, &Mess(), [&] {
        questions.push_back(Mess().Label1->text().trimmed());
        QTest::qWait(150);
        QTest::mouseClick(Mess().OKButton, Qt::LeftButton);
    });
    const QPoint drop = w.At(250.5, 250);
    w.Drag(w.At(150, 150), drop, Qt::LeftButton, Qt::ControlModifier);

    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Assign target "))) << "names the target";
    EXPECT_EQ(w.Flight(0).TargetGroup, 4001);
    EXPECT_EQ(w.Flight(0).Aircraft[0].Target.Mobile, 4001);
    EXPECT_EQ(w.Main.Mouse.State, TMouseState::Idle);
}
