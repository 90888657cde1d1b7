#include <gtest/gtest.h>

#include <QTimer>

#include "../gui/dlg_app.h"
#include "dialogs/mobileprop.h"
#include "dialogs/newmobile.h"
#include "dialogs/newworld.h"
#include "dlg_ground_fixture.h"
#include "dlg_widgets.h"
#include "document/worldobjects.h"
#include "shell/createwindows.h"
#include "shell/mainwindow.h"
#include "widgets/mess.h"

namespace {

// Runs `act` on the modal dialog of type D once it shows; any other modal window is closed so
// that the test cannot hang on it.
template <typename D> void WhenShown(std::function<void(D&)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<D*>(modal)) {
            act(*dialog);
            return;
        }
        ADD_FAILURE() << "expected dialog not shown: "
                      << (modal ? modal->metaObject()->className() : "none");
        if (modal) modal->close();
    });
}

TEST(GroundWindows, TheMainWindowsHooksOpenTheDialogsOverTheMap) {
    EnsureGuiApp();
    Document doc(0);
    TMain main(doc);
    TMess mess;
    main.Mess = &mess;
    CreateEditorWindows(main, doc);
    main.resize(1024, 700);
    main.move(30, 20);
    main.show();
    ASSERT_TRUE(main.Windows.OpenWorld && main.Windows.OpenNewMobile);
    ASSERT_TRUE(qobject_cast<TMobileProp*>(main.Windows.Prop(TPropId::MobileProp)));
    const TStyledText earlier = StyledFromPlain({"Strike the bridge at dawn."});
    main.Briefing->SetText(earlier);
    const QPoint overMap =
        main.pos() + QPoint(TMain::LeftPanelWidth + 10, TMain::TopBarHeight + 44);

    QPoint worldAt;
    WhenShown<TNewWorld>([&](TNewWorld& world) {
        worldAt = world.pos();
        EXPECT_EQ(world.Header->Title(), (QStringList{"New", "World"}));
        Click(world.Panel4);
    });
    main.Windows.OpenWorld(false);
    EXPECT_TRUE(doc.World.Defined);
    EXPECT_EQ(worldAt, overMap);
    EXPECT_EQ(doc.World.Current->Time, 50400);
    EXPECT_EQ(main.BriefingText(), TStyledText{}) << "not the last mission's briefing";

    // "Place Groundunit": the group at the clicked point.
    WhenShown<TNewMobile>([](TNewMobile& dialog) {
        Choose(dialog.AvailUnits, "SA 6, Anti aircraft vehicle");
        Click(dialog.Panel2);
    });
    main.Windows.OpenNewMobile(true, 100 * UnitsPerPixel, 150 * UnitsPerPixel);
    ASSERT_EQ(doc.GMission.Table.Count(), 1);
    EXPECT_EQ(doc.GMission.Table.Row(0)->Groups[0].Waypoints[0].X, 100 * UnitsPerPixel);
    EXPECT_EQ(doc.GMission.Table.Row(0)->Groups[0].Waypoints[0].Y, 150 * UnitsPerPixel);

    // "World": edit mode, the time only.
    WhenShown<TNewWorld>([](TNewWorld& world) {
        EXPECT_EQ(world.Header->Title(), (QStringList{"World"}));
        Click(world.Hours->Up);
        Click(world.Panel4);
    });
    main.Briefing->SetText(earlier);
    main.Windows.OpenWorld(true);
    EXPECT_EQ(doc.World.Current->Time, 54000);
    EXPECT_EQ(main.BriefingText(), earlier) << "editing the world keeps the briefing";
    EXPECT_EQ(doc.GMission.Table.Count(), 1);
    main.hide(); // closing would offer to save the mission
}

// A point (map units) well inside a nation's ground on the territory map.
TMapPoint InsideNation(int nation) {
    for (int y = 2; y < 398; y += 3)
        for (int x = 2; x < 398; x += 3) {
            bool inside = true;
            for (int dy = -2; dy <= 2 && inside; ++dy)
                for (int dx = -2; dx <= 2 && inside; ++dx)
                    inside = NationAt((x + dx) * UnitsPerPixel, (y + dy) * UnitsPerPixel) == nation;
            if (inside) return {x * UnitsPerPixel, y * UnitsPerPixel};
        }
    return {-1, -1};
}

// A group placed in a country starts as that country's when it takes part in the world, else
// as the player's.
TEST(GroundWindows, ANewGroupBelongsToTheCountryItIsPlacedIn) {
    EnsureGuiApp();
    Document doc = WorldWithSides();
    const int yemen = PositionOfKey(NATION, "YEMEN"), egypt = PositionOfKey(NATION, "EGYPT");
    const int saudi = PositionOfKey(NATION, "SAUDI");
    doc.World.Current->PlayerNation = saudi;
    doc.World.Current->Nations[yemen] = {PositionOfKey(PROTAGONIST, "ARAB_COALITION"), 0};
    doc.World.Current->Nations[egypt].Coalition = -1; // not in this world
    TMain main(doc);
    TMess mess;
    main.Mess = &mess;
    CreateEditorWindows(main, doc);
    main.show();
    const struct {
        int PlacedIn;
        int Nation;
    } cases[] = {{yemen, yemen}, {egypt, saudi}};
    for (const auto& c : cases) {
        SCOPED_TRACE(NameOf(NATION, c.PlacedIn));
        const TMapPoint at = InsideNation(c.PlacedIn);
        ASSERT_GE(at.X, 0);
        QString shown;
        WhenShown<TNewMobile>([&shown](TNewMobile& dialog) {
            shown = dialog.Nation->currentText();
            Choose(dialog.AvailUnits, "SA 6, Anti aircraft vehicle");
            Click(dialog.Panel2);
        });
        main.Windows.OpenNewMobile(true, at.X, at.Y);
        EXPECT_EQ(shown, QLatin1String(NameOf(NATION, c.Nation)));
        const TGMissionRec& made = *doc.GMission.Table.Row(doc.GMission.Table.Count() - 1);
        EXPECT_EQ(made.Nation, c.Nation);
        EXPECT_EQ(made.Groups[0].Waypoints[0].X, at.X);
    }
    main.hide(); // closing would offer to save the mission
}

} // namespace
