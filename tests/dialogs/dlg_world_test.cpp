/*
 * Drives the real new-world, failures and completions dialogs with simulated clicks, keys and list
 * choices, and tests the world-date parser. The fixture builds one Document and points all three
 * dialogs at it. It also counts the new-world dialog's repaint callbacks and keeps the load/save
 * preset that the dialog hands on. Allegiance map checks compare the dialog's picture with an
 * independent 4-connected flood fill of the artwork, so a colouring error in the dialog is not
 * checked by the same code that made it. Each widget test calls Prepare before show. Sub-dialogs
 * are read and closed from zero-delay timers queued before the click that opens them.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <vector>

#include "../gui/dlg_app.h"
#include "dialogs/completions.h"
#include "dialogs/failures.h"
#include "dialogs/newworld.h"
#include "dlg_ground_fixture.h"
#include "dlg_widgets.h"
#include "widgets/objects.h"

namespace {

// Gives the position of a nation key in the NATION table, which indexes both the Sides array and
// the world's nation records.
int Nation(const char* key) {
    return PositionOfKey(NATION, key);
}

// Which nation's area each pixel of the artwork belongs to (-1 none), found independently of
// the dialog's fill: the 4-connected pixels of the seed's colour.
std::vector<int> NationAreas(const QImage& artwork) {
    const int w = artwork.width(), h = artwork.height();
    // Holds one entry per pixel at index y * w + x. A pixel that no seed's fill reaches stays -1.
    std::vector<int> owner(static_cast<size_t>(w * h), -1);
    for (int n = 0; n < NationCount; ++n) {
        const TSeedPoint seed = SeedPointOf(n);
        // A negative seed X marks a nation with no area on the picture, such as the sea in the
        // click test below.
        if (seed.X < 0) continue;
        const QRgb colour = artwork.pixel(seed.X, seed.Y);
        // Uses an explicit stack instead of recursion, so a large area cannot exhaust the call
        // stack.
        std::vector<QPoint> todo{{seed.X, seed.Y}};
        while (!todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            // Neighbours are pushed unchecked, so bounds are tested here, when a point is taken
            // off the stack.
            if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h) continue;
            int& o = owner[static_cast<size_t>(p.y() * w + p.x())];
            // Skipping owned pixels makes the fill end. If two touching nations share a colour,
            // the lower-numbered nation claims both areas, because nations are filled in index
            // order.
            if (o >= 0 || artwork.pixel(p) != colour) continue;
            o = n;
            todo.insert(
                todo.end(),
                {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}});
        }
    }
    return owner;
}

// Counts the pixels that differ from what the sides say: each nation's area in its side's
// colour, everything else as in the artwork.
int WrongPixels(const QImage& shown, const std::array<int32_t, NationCount>& sides) {
    const QImage& artwork = AllegianceArtwork();
    // Computed once per process from the first artwork passed in. Every later call reuses it, so
    // the artwork must not change between calls.
    static const std::vector<int> owner = NationAreas(artwork);
    int wrong = 0;
    for (int y = 0; y < artwork.height(); ++y)
        for (int x = 0; x < artwork.width(); ++x) {
            const int n = owner[static_cast<size_t>(y * artwork.width() + x)];
            // An owned pixel must show its nation's side colour. Every other pixel, such as a
            // border, the sea or an unseeded spot, must match the artwork exactly, so a fill that
            // leaks onto a border line is counted too.
            const QRgb expected = n >= 0 ? SideColor(sides[n]).rgb() : artwork.pixel(x, y);
            if (shown.pixel(x, y) != expected) ++wrong;
        }
    return wrong;
}

QRgb PanelColour(QWidget* panel) {
    // Renders the panel and samples the pixel 4 from its right edge and 3 from its top.
    return panel->grab().toImage().pixel(panel->width() - 4, 3);
}

TEST(Allegiance, NationsThatTouchNeverBleedIntoEachOther) {
    EnsureGuiApp();
    // The artwork without its border lines: neighbouring nations meet directly.
    QImage artwork = AllegianceArtwork().copy();
    // Replaces each border-colour pixel with the pixel to its left, or the one above it in column
    // 0. The scan runs left to right, so a run of border pixels takes the colour of the nearest
    // non-border pixel on its left, and neighbouring nations end up touching.
    const QRgb border = qRgb(40, 40, 40);
    for (int y = 0; y < artwork.height(); ++y)
        for (int x = 0; x < artwork.width(); ++x)
            if (artwork.pixel(x, y) == border)
                artwork.setPixel(x, y, x > 0 ? artwork.pixel(x - 1, y) : artwork.pixel(x, y - 1));
    // Checks only each nation's seed pixel. If a fill leaked across a touching neighbour, it would
    // repaint that neighbour's seed once their sides differ.
    auto seedColours = [&](const std::array<int32_t, NationCount>& sides) {
        const QImage shown = ColouredAllegiance(artwork, sides);
        for (int n = 0; n < NationCount; ++n) {
            const TSeedPoint seed = SeedPointOf(n);
            if (seed.X < 0) continue;
            EXPECT_EQ(shown.pixel(seed.X, seed.Y), SideColor(sides[n]).rgb()) << KeyOf(NATION, n);
        }
    };
    std::array<int32_t, NationCount> sides{};
    sides.fill(2);
    seedColours(sides);
    // Every area was blue; Sudan alone turns red, then Egypt green.
    sides[Nation("SUDAN")] = 0;
    seedColours(sides);
    sides[Nation("EGYPT")] = 1;
    seedColours(sides);
}

class NewWorldDialog : public ::testing::Test {
protected:
    // The dialog's hooks write into fixture members, so a test can see how many repaints happened
    // and which preset was sent.
    NewWorldDialog() : Doc(WorldWithSides(1000)) {
        Dialog.Failures = &Failures;
        Dialog.Completions = &Completions;
        Dialog.Repaint = [this] { ++Repaints; };
        Dialog.PresetImport = [this](const TImportPreset& p) { Preset = p; };
    }

    // Members are initialised in declaration order, so this comma expression creates the
    // application before any of the widgets below are built.
    bool AppReady = (EnsureGuiApp(), true); // before any widget
    Document Doc;
    // Doc is declared before the dialogs that are built from it, so it already exists when they
    // are constructed.
    TFailures Failures{Doc};
    TCompletions Completions{Doc};
    TNewWorld Dialog{Doc};
    int Repaints = 0;
    // Starting every field at -1 lets a test tell that no preset was sent, as the edit-mode test
    // checks.
    TImportPreset Preset{-1, -1, -1, ""};
};

TEST_F(NewWorldDialog, AFreshWorldShowsTheDefaultSidesAndTime) {
    Dialog.Prepare(false);
    Dialog.show();
    EXPECT_EQ(Dialog.Header->Title(), (QStringList{"New", "World"}));
    EXPECT_EQ(Dialog.Time->text(), "14:00:00");
    EXPECT_EQ(Dialog.TimeOfDay->currentText(), "Day");
    EXPECT_EQ(WrongPixels(Dialog.Allegiance->Picture(), Dialog.State.Sides), 0);
    EXPECT_EQ(Dialog.Allegiance->Picture().pixel(40, 119), SideColor(2).rgb()); // Sudan
    // Each pair is a nation panel index and the side its panel should show on a fresh world.
    const std::vector<std::pair<int, int>> panels = {{0, 1}, {1, 2}, {2, 2}, {3, 0}, {4, 0}};
    for (const auto& [panel, side] : panels)
        EXPECT_EQ(PanelColour(Dialog.NationPanels[panel]), SideColor(side).rgb()) << panel;
    // A new world would be reset by " OK": failures and conditions wait for it.
    EXPECT_FALSE(Dialog.Panel11->isEnabled());
    EXPECT_FALSE(Dialog.Panel2->isEnabled());
}

TEST_F(NewWorldDialog, AClickedNationTurnsItsSideColourUpToItsBorders) {
    Dialog.Prepare(false);
    Dialog.show();
    const QPoint sudan(40, 119), egypt(20, 26), eritrea(94, 134), ethiopia(94, 175);
    QTest::mouseClick(Dialog.Allegiance, Qt::LeftButton, {}, sudan);
    EXPECT_EQ(Dialog.State.Sides[Nation("SUDAN")], 0);
    EXPECT_EQ(WrongPixels(Dialog.Allegiance->Picture(), Dialog.State.Sides), 0);
    // Neighbours in the same colour, then one of them changed again: each stays in its area.
    for (QPoint at : {egypt, eritrea, ethiopia, ethiopia, sudan})
        QTest::mouseClick(Dialog.Allegiance, Qt::LeftButton, {}, at);
    EXPECT_EQ(Dialog.State.Sides[Nation("EGYPT")], 0);
    EXPECT_EQ(Dialog.State.Sides[Nation("ETHIOPIA")], 1);
    EXPECT_EQ(Dialog.State.Sides[Nation("SUDAN")], 1);
    EXPECT_EQ(WrongPixels(Dialog.Allegiance->Picture(), Dialog.State.Sides), 0);
    // The sea is a nation of its own without an area to colour.
    QTest::mouseClick(Dialog.Allegiance, Qt::LeftButton, {}, QPoint(80, 60));
    EXPECT_EQ(Dialog.State.Sides[Nation("RED_SEA")], 0);
    EXPECT_EQ(WrongPixels(Dialog.Allegiance->Picture(), Dialog.State.Sides), 0);

    // The UK's panel starts at side 2, as the fresh-world test shows. Two clicks give 2 -> 0 -> 1.
    Click(Dialog.NationPanels[1]); // UK: neutral -> hostile
    Click(Dialog.NationPanels[1]); // -> allied
    EXPECT_EQ(Dialog.State.Sides[Nation("UK")], 1);
    EXPECT_EQ(PanelColour(Dialog.NationPanels[1]), SideColor(1).rgb());

    // Hovering over the map names the nation under the pointer in the country label.
    QTest::mouseMove(Dialog.Allegiance, egypt);
    EXPECT_EQ(Dialog.CountryLabel->text(), "Egypt");

    // From the keyboard: the arrows step through the nations on the map, Space changes one.
    Dialog.Allegiance->setFocus();
    QTest::keyClick(Dialog.Allegiance, Qt::Key_Right); // the first: Saudi Arabia
    EXPECT_EQ(Dialog.CountryLabel->text(), "Saudi Arabia");
    QTest::keyClick(Dialog.Allegiance, Qt::Key_Left); // round to the last: Somalia
    EXPECT_EQ(Dialog.CountryLabel->text(), "Somalia");
    QTest::keyClick(Dialog.Allegiance, Qt::Key_Space);
    EXPECT_EQ(Dialog.State.Sides[Nation("SOMALIA")], 0);
    EXPECT_EQ(WrongPixels(Dialog.Allegiance->Picture(), Dialog.State.Sides), 0);
}

TEST_F(NewWorldDialog, TimeUpDownsWrapAndPresetsSetTheTime) {
    Dialog.Prepare(false);
    Dialog.show();
    // Two hour steps down from 14:00:00 give 12:00:00, and twelve more reach 00:00:00. One second
    // down from midnight wraps back to 23:59:59.
    ClickTimes(Dialog.Hours->Down, 2);
    EXPECT_EQ(Dialog.Time->text(), "12:00:00");
    EXPECT_EQ(Dialog.TimeOfDay->currentText(), "Day") << "the time of day it falls in";
    ClickTimes(Dialog.Hours->Down, 12);
    EXPECT_EQ(Dialog.Time->text(), "00:00:00");
    Click(Dialog.Seconds->Down);
    EXPECT_EQ(Dialog.Time->text(), "23:59:59");
    // One minute up from 23:59:59 carries past midnight, so the result is 00:00:59.
    Click(Dialog.Minutes->Up);
    EXPECT_EQ(Dialog.Time->text(), "00:00:59");
    // Choosing a time of day replaces the whole time with that item's own time, so 00:00:59
    // becomes 20:00:00.
    ASSERT_TRUE(Choose(Dialog.TimeOfDay, "Dusk"));
    EXPECT_EQ(Dialog.Time->text(), "20:00:00");
    // The keyboard steps an up-down too.
    Dialog.Hours->setFocus();
    QTest::keyClick(Dialog.Hours, Qt::Key_Up);
    EXPECT_EQ(Dialog.Time->text(), "21:00:00");
}

TEST_F(NewWorldDialog, OkMakesTheNewWorldAndPresetsTheLoadSaveForm) {
    AddGroup(Doc, "USA", 1, {"M1"});
    Dialog.Prepare(false);
    Dialog.show();
    // The player's nation survives a refresh.
    ASSERT_TRUE(Choose(Dialog.PlayerNation, "France"));
    // A map click refreshes the dialog, which must not reset the chosen player nation.
    QTest::mouseClick(Dialog.Allegiance, Qt::LeftButton, {}, QPoint(40, 119));
    EXPECT_EQ(Dialog.PlayerNation->currentText(), "France");
    // The point (8, 10) is clicked inside the multiplayer control, and the world comes out with
    // Kind 1 and the multiplayer preset.
    QTest::mouseClick(Dialog.Multiplayer, Qt::LeftButton, {}, QPoint(8, 10));
    // Panel4 is the OK button. It resets the world, so the group added above is gone and the time
    // is 50400 s, that is 14:00:00.
    Click(Dialog.Panel4);
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_EQ(Dialog.result(), 1);
    EXPECT_EQ(Repaints, 1);
    const TWorldRec& w = *Doc.World.Current;
    EXPECT_EQ(w.Time, 50400);
    EXPECT_EQ(w.PlayerNation, Nation("FRANCE"));
    EXPECT_EQ(w.Kind, 1);
    EXPECT_EQ(w.Nations[Nation("SUDAN")].Side, 0);
    EXPECT_EQ(Doc.GMission.Table.Count(), 0);
    EXPECT_EQ(Preset.MissionName, "VORKA Multiplay Mission");
    EXPECT_EQ(Preset.MissionType, 1);
}

TEST_F(NewWorldDialog, EditModeChangesOnlyTheTime) {
    Doc.World.Current->Time = 3600;
    TWorldRec expected;
    // A byte copy, padding included, lets the memcmp below prove that OK changed nothing except
    // the time.
    std::memcpy(&expected, Doc.World.Current, sizeof expected);
    Dialog.Prepare(true);
    Dialog.show();
    EXPECT_EQ(Dialog.Header->Title(), (QStringList{"World"}));
    EXPECT_FALSE(Dialog.PlayerNation->isEnabled());
    EXPECT_FALSE(Dialog.TimeOfDay->isEnabled());
    EXPECT_FALSE(Dialog.Multiplayer->isEnabled());
    EXPECT_TRUE(Dialog.Panel11->isEnabled());
    const QImage before = Dialog.Allegiance->Picture();
    // In edit mode neither a map click nor a panel click may change the picture.
    QTest::mouseClick(Dialog.Allegiance, Qt::LeftButton, {}, QPoint(40, 119));
    Dialog.Panel5Click(Nation("UK"));
    EXPECT_EQ(Dialog.Allegiance->Picture(), before);
    // One minute up from 3600 s gives 3660 s, which Return then stores.
    Click(Dialog.Minutes->Up);
    QTest::keyClick(&Dialog, Qt::Key_Return);
    EXPECT_EQ(Dialog.result(), 1);
    expected.Time = 3660;
    EXPECT_EQ(std::memcmp(&expected, Doc.World.Current, sizeof expected), 0);
    EXPECT_EQ(Preset.MissionType, -1); // no preset for an edited world
}

TEST_F(NewWorldDialog, CancelKeepsTheWorld) {
    TWorldRec expected;
    std::memcpy(&expected, Doc.World.Current, sizeof expected);
    // Closes the dialog in three ways: the Panel1 button, Escape, and a click on the header. Each
    // must give result 2 and leave the world's bytes unchanged, even after the hours were stepped.
    for (int way = 0; way < 3; ++way) {
        Dialog.Prepare(false);
        Dialog.show();
        ClickTimes(Dialog.Hours->Up, 2);
        if (way == 0) Click(Dialog.Panel1);
        if (way == 1) QTest::keyClick(&Dialog, Qt::Key_Escape);
        if (way == 2) Click(Dialog.Header);
        EXPECT_EQ(Dialog.result(), 2);
        EXPECT_EQ(std::memcmp(&expected, Doc.World.Current, sizeof expected), 0) << way;
    }
}

TEST(WorldDate, OnlyDatesTheFilesReadBackAreTaken) {
    TNewWorldState state;
    EXPECT_EQ(state.Date, "12/04/1999") << "the date new missions got so far";
    const struct {
        const char* Text;
        bool Taken;
    } cases[] = {{"14/06/2016", true},  {"31/12/2099", true},  {"00/06/2016", false},
                 {"14/13/2016", false}, {"14-06-2016", false}, {"4/6/2016", false},
                 {"14/06/16", false}};
    for (const auto& c : cases) {
        TNewWorldState s;
        EXPECT_EQ(SetWorldDate(s, c.Text), c.Taken) << c.Text;
        EXPECT_EQ(s.Date, c.Taken ? c.Text : "12/04/1999") << c.Text;
    }
}

TEST_F(NewWorldDialog, TheDateIsPickedAndStoredAsShown) {
    Dialog.Prepare(false);
    Dialog.show();
    EXPECT_EQ(Dialog.Date->text(), "12/04/1999");
    EXPECT_TRUE(Dialog.Date->calendarPopup());
    // The day section stepped with the keyboard, then a date from the calendar.
    Dialog.Date->setFocus();
    // Stepping the day section up writes the new date into State.Date at once, without waiting for
    // OK.
    Dialog.Date->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(Dialog.Date, Qt::Key_Up);
    EXPECT_EQ(Dialog.State.Date, "13/04/1999");
    Dialog.Date->calendarWidget()->setSelectedDate(QDate(2016, 6, 14));
    // The click signal is emitted by hand after the selection, as a mouse click on a day in the
    // calendar would send it.
    emit Dialog.Date->calendarWidget()->clicked(QDate(2016, 6, 14));
    EXPECT_EQ(Dialog.Date->text(), "14/06/2016");
    Click(Dialog.Panel4);
    EXPECT_EQ(GetText(Doc.World.Current->Date), "14/06/2016");

    // A file's date that no calendar has stays as it was unless another is picked.
    SetText(Doc.World.Current->Date, "31/02/2016");
    Dialog.Prepare(true);
    Click(Dialog.Panel4);
    EXPECT_EQ(GetText(Doc.World.Current->Date), "31/02/2016");
    Dialog.Prepare(true);
    Dialog.Date->setDate(QDate(2017, 1, 2));
    Click(Dialog.Panel4);
    EXPECT_EQ(GetText(Doc.World.Current->Date), "02/01/2017");
}

TEST_F(NewWorldDialog, FailuresAndCompletionOpenBesideIt) {
    Dialog.Prepare(true);
    Dialog.show();
    Dialog.move(300, 200);
    QPoint failuresAt, completionsAt;
    // The timer is queued before the click that opens the failures dialog and fires while that
    // dialog is up. It records where the dialog opened and closes it, so the click can return.
    QTimer::singleShot(0, [&] {
        failuresAt = Failures.pos();
        Click(Failures.Panel1);
    });
    Click(Dialog.Panel11);
    QTimer::singleShot(0, [&] {
        completionsAt = Completions.pos();
        QTest::keyClick(&Completions, Qt::Key_Return);
    });
    Click(Dialog.Panel2);
    // Both sub-dialogs must open 20 pixels right of and below the dialog's own position.
    EXPECT_EQ(failuresAt, Dialog.pos() + QPoint(20, 20));
    EXPECT_EQ(completionsAt, Dialog.pos() + QPoint(20, 20));
    EXPECT_FALSE(Failures.isVisible());
    EXPECT_FALSE(Completions.isVisible());
}

TEST(FailuresDialog, SetsAFailureAndPicksItsLineBack) {
    EnsureGuiApp();
    Document doc(50400);
    TFailures dialog(doc);
    dialog.Prepare();
    dialog.show();
    const TFailureRec* failures = doc.World.Current->Failures;
    // Index -1 means no failure type is chosen yet, so the up-downs below have nothing to act on.
    EXPECT_EQ(dialog.FailType->currentIndex(), -1);
    // Nothing chosen: the up-downs change no failure.
    Click(dialog.FailPct->Up);
    Click(dialog.UpDown1->Up);
    for (int f = 0; f < FailureCount; ++f) EXPECT_EQ(failures[f].Percent, 0);
    EXPECT_EQ(dialog.Damage->count(), 0);

    ASSERT_TRUE(Choose(dialog.FailType, "HUD"));
    // The document starts at 50400 s, that is 14:00:00. Fifty percent steps and five one-minute
    // delay steps give 50% at 14:05:00.
    ClickTimes(dialog.FailPct->Up, 50);
    ClickTimes(dialog.UpDown1->Up, 5);
    ASSERT_EQ(dialog.Damage->count(), 1);
    EXPECT_EQ(dialog.Damage->item(0)->text(), "14:05:00  50% HUD");
    EXPECT_EQ(dialog.FailTime->text(), "14:05:00");
    EXPECT_EQ(dialog.Edit1->text(), "50");
    // Six steps down from a 5-minute delay stop at 0, because a failure never comes before the
    // start.
    ClickTimes(dialog.UpDown1->Down, 6);
    EXPECT_EQ(failures[0].Delay, 0);
    EXPECT_EQ(dialog.FailTime->text(), "14:00:00");
    // Sixty steps up from 50 are held at 100.
    ClickTimes(dialog.FailPct->Up, 60);
    EXPECT_EQ(failures[0].Percent, 100);

    ASSERT_TRUE(Choose(dialog.FailType, "Radar"));
    // The percent up-down steps from the value shown, which is still HUD's 100. Eighty steps down
    // therefore leave Radar at 20.
    ClickTimes(dialog.FailPct->Down, 80);
    EXPECT_EQ(failures[PositionOfKey(FAILURE, "RADAR")].Percent, 20);
    // Choosing a type alone changes nothing; clicking a line brings its values back.
    ASSERT_TRUE(Choose(dialog.FailType, "MFD3"));
    ASSERT_EQ(dialog.Damage->count(), 2);
    const QRect first = dialog.Damage->visualItemRect(dialog.Damage->item(0));
    // Lines are listed in failure-table order, so the first line is HUD even though Radar was set
    // later.
    QTest::mouseClick(dialog.Damage->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(dialog.FailType->currentText(), "HUD");
    EXPECT_EQ(dialog.Edit1->text(), "100");
    EXPECT_EQ(dialog.FailTime->text(), "14:00:00");

    // Acting on the chosen failure shows its values, not those of the one shown before.
    ASSERT_TRUE(Choose(dialog.FailType, "Radar"));
    ClickTimes(dialog.UpDown1->Up, 2);
    EXPECT_EQ(dialog.FailTime->text(), "14:02:00");
    EXPECT_EQ(dialog.Edit1->text(), "20");
    ASSERT_TRUE(Choose(dialog.FailType, "HUD"));
    // The percent steps from the 20 left showing by Radar, not from HUD's stored 100, so HUD
    // becomes 19.
    Click(dialog.FailPct->Down); // from the 20 shown
    EXPECT_EQ(failures[0].Percent, 19);
    EXPECT_EQ(dialog.FailTime->text(), "14:00:00");

    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(FailuresDialog, AMidnightLineIsReadBackRight) {
    EnsureGuiApp();
    Document doc(0);
    doc.World.Current->Failures[PositionOfKey(FAILURE, "AIRBRAKE")] = {30, 0};
    TFailures dialog(doc);
    dialog.Prepare();
    dialog.show();
    ASSERT_EQ(dialog.Damage->count(), 1);
    // A midnight time with no delay is still written as 00:00:00, and clicking the line must read
    // that text back.
    EXPECT_EQ(dialog.Damage->item(0)->text(), "00:00:00  30% Airbrake");
    const QRect line = dialog.Damage->visualItemRect(dialog.Damage->item(0));
    QTest::mouseClick(dialog.Damage->viewport(), Qt::LeftButton, {}, line.center());
    EXPECT_EQ(dialog.FailType->currentText(), "Airbrake");
    EXPECT_EQ(dialog.FailTime->text(), "00:00:00");
    EXPECT_EQ(dialog.Edit1->text(), "30");
}

TEST(CompletionsDialog, ListsTheConditionsOrNothing) {
    EnsureGuiApp();
    Document doc = WorldWithSides();
    const int row = AddGroup(doc, "RUSSIAN", 0, {"SA_6"});
    TCompletions dialog(doc);
    dialog.Prepare();
    // With no land or kill condition set, the text stays empty.
    EXPECT_EQ(dialog.Comp->toPlainText(), "");
    doc.World.Current->LandCondition = true;
    doc.GMission.Table.Row(row)->Groups[0].KilledCondition = true;
    dialog.Prepare();
    // The land condition comes first, then the group's kill condition, one line each.
    EXPECT_EQ(dialog.Comp->toPlainText(), "Player must land safely\nSA_6 must be killed");
    EXPECT_TRUE(dialog.Comp->isReadOnly());
}

} // namespace
