#include <gtest/gtest.h>

#include <QTest>

#include "../gui/dlg_app.h"
#include "dialogs/completions.h"
#include "dialogs/failures.h"
#include "dialogs/newworld.h"
#include "dialogs/typedvalue.h"
#include "dlg_widgets.h"
#include "document/vocabulary.h"

namespace {

TEST(TypedValues, ClocksAndNumbersAsTyped) {
    const struct {
        const char* Text;
        std::optional<int32_t> Clock;
    } clocks[] = {
        {"06:30:00", 23400}, {"6:5:7", 21907}, {"06:30:", 23400}, {"::", 0},
        {"25:00:00", 90000}, {"06:30", {}},    {"1:2:3:4", {}},   {"123:00:00", {}},
        {"ab:00:00", {}},    {"", {}},
    };
    for (const auto& c : clocks) EXPECT_EQ(TypedClock(c.Text), c.Clock) << c.Text;
    EXPECT_EQ(TypedNumber("50"), 50);
    EXPECT_EQ(TypedNumber(" 7 "), 7);
    EXPECT_EQ(TypedNumber(""), std::nullopt);
    EXPECT_EQ(TypedNumber("5x"), std::nullopt);
    EXPECT_EQ(TypedNumber("1234567"), std::nullopt);
    EXPECT_EQ(DelayToClock(3600, 5400), 1800);
    EXPECT_EQ(DelayToClock(3600, 60), 0) << "never before the start";
}

TEST(TypedValues, PartsOfAClock) {
    EXPECT_EQ(ClockPartAt("06:30:00", 0), 0);
    EXPECT_EQ(ClockPartAt("06:30:00", 2), 0);
    EXPECT_EQ(ClockPartAt("06:30:00", 3), 1);
    EXPECT_EQ(ClockPartAt("06:30:00", 8), 2);
    EXPECT_EQ(ClockPartSpan("06:30:00", 1).Start, 3);
    EXPECT_EQ(ClockPartSpan("06:30:00", 1).Length, 2);
    EXPECT_EQ(ClockPartSpan("6::00", 1).Start, 2);
    EXPECT_EQ(ClockPartSpan("6::00", 1).Length, 0);
}

class TypedWorldTime : public ::testing::Test {
protected:
    bool AppReady = (EnsureGuiApp(), true);
    Document Doc{3600};
    TFailures Failures{Doc};
    TCompletions Completions{Doc};
    TNewWorld Dialog{Doc};

    // The time field reached with Tab.
    void TabIntoTime() {
        Dialog.activateWindow();
        Dialog.Time->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), Dialog.Time);
    }
    void Type(const char* keys) { QTest::keyClicks(Dialog.Time, QString::fromLatin1(keys)); }
    void Key(Qt::Key key) { QTest::keyClick(Dialog.Time, key); }
};

// Digits, Tab to the next part, Tab out of the field to take it: 06:45:30 in eight keys.
TEST_F(TypedWorldTime, DigitsTabAndEnterSetTheStartTime) {
    Dialog.Prepare(false);
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    TabIntoTime();
    Type("06");
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Dialog.Time) << "Tab moves to the minutes";
    Type("45");
    Key(Qt::Key_Tab);
    Type("30");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Dialog.State.Time, 6 * 3600 + 45 * 60 + 30);
    EXPECT_EQ(Dialog.Time->text(), "06:45:30");
    EXPECT_EQ(Dialog.TimeOfDay->currentText(), "Dawn") << "the time of day it falls in";

    // Up and Down step the part under the cursor, as its arrows do, with their wrap.
    Dialog.Time->setFocus();
    Dialog.Time->setCursorPosition(1);
    Key(Qt::Key_Down);
    EXPECT_EQ(Dialog.Time->text(), "05:45:30");
    Dialog.Time->setCursorPosition(7);
    Key(Qt::Key_Up);
    EXPECT_EQ(Dialog.Time->text(), "05:45:31");

    // The arrows' wrap-around: a day has 24 hours, a minute 60 seconds. One Enter takes the
    // typed time and is the dialog's OK: the world has the typed time.
    Dialog.Time->selectAll();
    Type("25:75:00");
    Key(Qt::Key_Return);
    EXPECT_EQ(Dialog.Time->text(), "02:15:00");
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_EQ(Dialog.result(), 1);
    EXPECT_EQ(Doc.World.Current->Time, 2 * 3600 + 15 * 60);
}

// Text that cannot be read is not taken, and its Enter does not close the dialog either.
TEST_F(TypedWorldTime, AnUnreadableTimeKeepsTheDialogOpen) {
    Dialog.Prepare(false);
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    TabIntoTime();
    Dialog.Time->selectAll();
    Type("05:45");
    Key(Qt::Key_Return);
    EXPECT_TRUE(Dialog.isVisible());
    EXPECT_EQ(Dialog.Time->text(), "14:00:00");
    EXPECT_EQ(Dialog.TimeOfDay->currentText(), "Day");
}

TEST_F(TypedWorldTime, LettersAndExtraPartsAreRefusedAndLeavingTheFieldTakesTheValue) {
    Dialog.Prepare(true);
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    TabIntoTime();
    EXPECT_EQ(Dialog.Time->selectedText(), "01") << "Tab selects the hours, to be typed over";
    Type("x9");
    EXPECT_EQ(Dialog.Time->text(), "9:00:00");
    Dialog.Time->end(false);
    Type(":1");
    EXPECT_EQ(Dialog.Time->text(), "9:00:00") << "no fourth part";
    Dialog.Time->setCursorPosition(1); // the end of the hours
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Dialog.Hours) << "Tab after the seconds leaves";
    EXPECT_EQ(Dialog.Time->text(), "09:00:00");
    EXPECT_EQ(Dialog.State.Time, 9 * 3600);
}

// The point of a line edit where a click puts the cursor at the given position.
QPoint PointBefore(QLineEdit* field, int position) {
    for (int x = 0; x < field->width(); ++x) {
        const QPoint at(x, field->height() / 2);
        if (field->cursorPositionAt(at) == position) return at;
    }
    return {};
}

// A click into a part of the time or the date and digits replace that part, as a user who
// does not know about Tab would try first.
TEST_F(TypedWorldTime, AClickIntoAPartThenDigitsReplaceIt) {
    Dialog.Prepare(false);
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    Dialog.activateWindow();

    QTest::mouseClick(Dialog.Time, Qt::LeftButton, {}, PointBefore(Dialog.Time, 4));
    Type("45");

    auto* date = Dialog.Date->findChild<QLineEdit*>();
    ASSERT_TRUE(date);
    // The mouse lands on the date's text, the keys go to the date field itself; the click
    // takes the typed time first.
    QTest::mouseClick(date, Qt::LeftButton, {}, PointBefore(date, 1));
    EXPECT_EQ(Dialog.Time->text(), "14:45:00");
    QApplication::processEvents();
    QTest::keyClicks(Dialog.Date, "25");
    QTest::keyClick(Dialog.Date, Qt::Key_Tab);
    QTest::keyClicks(Dialog.Date, "12");
    QTest::keyClick(Dialog.Date, Qt::Key_Tab);
    QTest::keyClicks(Dialog.Date, "1941");
    EXPECT_EQ(Dialog.Date->text(), "25/12/1941");
    // Without Tab the field moves on by itself after each complete section.
    QTest::mouseClick(date, Qt::LeftButton, {}, PointBefore(date, 1));
    QApplication::processEvents();
    QTest::keyClicks(Dialog.Date, "07121941");
    EXPECT_EQ(Dialog.Date->text(), "07/12/1941");
    // One Enter takes the typed date and is the dialog's OK, as in every other field.
    QTest::keyClick(Dialog.Date, Qt::Key_Return);
    EXPECT_EQ(Dialog.State.Date, "07/12/1941");
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_EQ(Dialog.result(), 1);
    EXPECT_EQ(GetText(Doc.World.Current->Date), "07/12/1941");
    EXPECT_EQ(Doc.World.Current->Time, 14 * 3600 + 45 * 60);
}

// Panels and arrows take no focus from a click: typed text must not be lost to them.
TEST_F(TypedWorldTime, AClickElsewhereInTheDialogTakesTheTypedTimeFirst) {
    Dialog.Prepare(false);
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    Dialog.activateWindow();
    QTest::mouseClick(Dialog.Time, Qt::LeftButton, {}, PointBefore(Dialog.Time, 1));
    Type("09");
    Key(Qt::Key_Tab);
    Type("30");
    // A nation's panel: its side changes and the typed time stays.
    const auto sides = Dialog.State.Sides;
    QTest::mouseClick(Dialog.NationPanels[2], Qt::LeftButton);
    EXPECT_NE(Dialog.State.Sides, sides);
    EXPECT_EQ(Dialog.Time->text(), "09:30:00");
    EXPECT_EQ(Dialog.State.Time, 9 * 3600 + 30 * 60);
    // An arrow steps from what was typed.
    QTest::mouseClick(Dialog.Time, Qt::LeftButton, {}, PointBefore(Dialog.Time, 1));
    Type("07");
    QTest::mouseClick(Dialog.Hours->Up, Qt::LeftButton);
    EXPECT_EQ(Dialog.State.Time, 8 * 3600 + 30 * 60);
    EXPECT_EQ(Dialog.Time->text(), "08:30:00");
}

TEST(TypedFailure, TimeAndPercentKeepTheArrowsLimits) {
    EnsureGuiApp();
    Document doc(50400);
    TFailures dialog(doc);
    dialog.Prepare();
    dialog.show();
    const TFailureRec& hud = doc.World.Current->Failures[PositionOfKey(FAILURE, "HUD")];

    // Nothing chosen: typing changes no failure and the field shows its value again.
    dialog.Edit1->setFocus();
    dialog.Edit1->selectAll();
    QTest::keyClicks(dialog.Edit1, "50");
    QTest::keyClick(dialog.Edit1, Qt::Key_Return);
    for (int f = 0; f < FailureCount; ++f) EXPECT_EQ(doc.World.Current->Failures[f].Percent, 0);
    EXPECT_EQ(dialog.Edit1->text(), "0");

    ASSERT_TRUE(Choose(dialog.FailType, "HUD"));
    const struct {
        const char* Percent;
        int32_t Held;
    } percents[] = {{"50", 50}, {"150", 100}, {"", 100}, {"0", 0}};
    for (const auto& p : percents) {
        dialog.Edit1->setFocus();
        dialog.Edit1->selectAll();
        QTest::keyClick(dialog.Edit1, Qt::Key_Backspace);
        QTest::keyClicks(dialog.Edit1, p.Percent);
        QTest::keyClick(dialog.Edit1, Qt::Key_Return);
        EXPECT_EQ(hud.Percent, p.Held) << p.Percent;
        EXPECT_EQ(dialog.Edit1->text(), QString::number(p.Held)) << p.Percent;
    }
    QTest::keyClick(dialog.Edit1, Qt::Key_Up);
    EXPECT_EQ(hud.Percent, 1) << "Up steps as the arrow does";

    const struct {
        const char* Time;
        int32_t Delay;
        const char* Shown;
    } times[] = {{"14:30:00", 1800, "14:30:00"},
                 {"13:00:00", 0, "14:00:00"}, // never before the start
                 {"25:00:00", 11 * 3600, "25:00:00"}};
    for (const auto& t : times) {
        dialog.FailTime->setFocus();
        dialog.FailTime->selectAll();
        QTest::keyClicks(dialog.FailTime, t.Time);
        QTest::keyClick(dialog.FailTime, Qt::Key_Return);
        EXPECT_EQ(hud.Delay, t.Delay) << t.Time;
        EXPECT_EQ(dialog.FailTime->text(), t.Shown) << t.Time;
    }
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
