#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <array>
#include <string>
#include <vector>

#include "../gui/dlg_app.h"
#include "widgets/mess.h"
#include "widgets/promptwrap.h"

namespace {

using Labels = std::array<std::string, 4>;

// Every character the same width: the wrap points can be worked out by counting.
TMeasure FixedWidth(int perCharacter) {
    return [perCharacter](std::string_view s) { return static_cast<int>(s.size()) * perCharacter; };
}

struct WrapCase {
    const char* Text;
    int CharWidth;
    Labels Expected;
};

TEST(PromptWrap, LabelTextsForATableOfTexts) {
    // 157 pixels hold 15 characters of 10 pixels, 39 of 4 pixels.
    const std::vector<WrapCase> cases = {
        {"", 10, {" ", "", "", ""}},
        {"Hello world", 10, {"Hello world ", "", "", ""}},
        // The trailing blank of the word counts: "delete " would make the line 17 wide.
        {"This will delete the entire mission|n Are you sure ?",
         10,
         {"This will ", "delete the ", "entire ", "mission"}},
        {"This will delete the entire mission|n Are you sure ?",
         4,
         {"This will delete the entire mission", "Are you sure ? ", "", ""}},
        {"Unsaved work will be lost |n Are you sure ?",
         4,
         {"Unsaved work will be lost ", "Are you sure ? ", "", ""}},
        // Five forced breaks: only the first four lines show.
        {"one|n two|n three|n four|n five|n six", 10, {"one", "two", "three", "four"}},
        // Too long for four lines by width alone.
        {"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj",
         10,
         {"aaaa bbbb cccc ", "dddd eeee ffff ", "gggg hhhh iiii ", "jjjj "}},
        // A break needs its blank; "|n" inside a word is text.
        {"x|ny z", 10, {"x|ny z ", "", "", ""}},
        // A break at the very end leaves no trace.
        {"Saved|n", 10, {"Saved", "", "", ""}},
        // A word wider than a line is split instead of leaving every label empty.
        {"Missing C:\\GAMES\\HALVENOR\\UDL\\X.UDL",
         10,
         {"Missing ", "C:\\GAMES\\HALVEN", "OR\\UDL\\X.UDL ", ""}},
        {"ABCDEFGHIJKLMNO next", 10, {"ABCDEFGHIJKLMNO", "next ", "", ""}},
        {"ABCDEFGHIJKLMNOP|n next", 10, {"ABCDEFGHIJKLMNO", "P", "next ", ""}},
        {"ABCDEFGHIJKLM|n next", 10, {"ABCDEFGHIJKLM", "next ", "", ""}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(WrapPrompt(c.Text, 157, FixedWidth(c.CharWidth)), c.Expected);
    }
}

TEST(PromptWrap, ForcedBreakStartsANewLabelWhateverTheFontWidth) {
    const std::string text = "This will delete the entire mission|n Are you sure ?";
    for (int width = 1; width <= 12; ++width) {
        SCOPED_TRACE(width);
        const Labels labels = WrapPrompt(text, 157, FixedWidth(width));
        bool sawAre = false;
        for (const std::string& label : labels) {
            EXPECT_EQ(label.find("|n"), std::string::npos) << label;
            if (label.find("Are") != std::string::npos) {
                EXPECT_EQ(label.rfind("Are", 0), 0u) << label;
                sawAre = true;
            }
        }
        // Narrow fonts leave room for the second sentence.
        if (width <= 6) {
            EXPECT_TRUE(sawAre);
        }
    }
}

TEST(PromptWrap, SplitsLongWordsOnCharacterBoundaries) {
    // Two-byte characters must never be cut in half.
    const std::string word = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    const auto perCharacter = [](std::string_view s) {
        int n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n * 40;
    };
    const Labels labels = WrapPrompt(word, 157, perCharacter);
    EXPECT_EQ(labels[0], "\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(labels[1], "\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(labels[2], "");
}

void Click(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

class MessBox : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApp(); }

    // Runs Prompt while the action acts on the shown box; returns Prompt's result.
    int PromptWith(QWidget* owner, int buttons, const std::function<void()>& action) {
        QTimer::singleShot(0, &Mess, [action] { action(); });
        return Mess.Prompt(owner, QStringLiteral("Unsaved work will be lost |n Are you sure ?"),
                           buttons);
    }

    TMess Mess;
};

TEST_F(MessBox, ResultsOfButtonsHeaderAndCloseBox) {
    struct Case {
        const char* What;
        std::function<void(TMess&)> Act;
        int Expected;
    };
    const std::vector<Case> cases = {
        {"OK", [](TMess& m) { Click(m.OKButton); }, 1},
        {"Cancel", [](TMess& m) { Click(m.CancelButton); }, 2},
        {"Header", [](TMess& m) { Click(m.Header); }, 2},
        {"close box", [](TMess& m) { m.close(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(PromptWith(nullptr, 3, [&] { c.Act(Mess); }), c.Expected);
        EXPECT_FALSE(Mess.isVisible());
    }
}

TEST_F(MessBox, ShowsTheButtonsOfTheButtonSetAndTheWrappedText) {
    bool okShown = false, cancelShown = true;
    QString first, second;
    PromptWith(nullptr, 1, [&] {
        okShown = Mess.OKButton->isVisible();
        cancelShown = Mess.CancelButton->isVisible();
        first = Mess.Label1->text();
        second = Mess.Label2->text();
        Click(Mess.OKButton);
    });
    EXPECT_TRUE(okShown);
    EXPECT_FALSE(cancelShown);
    // Whatever the installed font, the words after the break begin a label of their own.
    EXPECT_FALSE(first.contains("|n"));
    EXPECT_TRUE(first.startsWith("Unsaved"));
    const QStringList all = {Mess.Label1->text(), Mess.Label2->text(), Mess.Label3->text(),
                             Mess.Label4->text()};
    EXPECT_EQ(all.filter(QRegularExpression("^Are you sure \\? $")).size(), 1);
    EXPECT_EQ(Mess.Label1->width(), 157);
}

// The question before unsaved work goes: Save, Don't save and Cancel, the box one panel
// wider; Enter saves, Esc cancels, Tab then Enter gives the focused answer.
TEST_F(MessBox, TheSaveQuestionHasThreeAnswersFromMouseAndKeyboard) {
    struct Case {
        const char* What;
        std::function<void(TMess&)> Act;
        int Expected;
    };
    const std::vector<Case> cases = {
        {"Save", [](TMess& m) { Click(m.OKButton); }, PromptOK},
        {"Don't save", [](TMess& m) { Click(m.DiscardButton); }, PromptDiscard},
        {"Cancel", [](TMess& m) { Click(m.CancelButton); }, PromptCancel},
        {"Enter", [](TMess& m) { QTest::keyClick(&m, Qt::Key_Return); }, PromptOK},
        {"Esc", [](TMess& m) { QTest::keyClick(&m, Qt::Key_Escape); }, PromptCancel},
        {"Tab, Enter",
         [](TMess&) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         },
         PromptDiscard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(PromptWith(nullptr, PromptSaveButtons, [&] { c.Act(Mess); }), c.Expected);
    }
    QStringList captions;
    int width = 0, wrapWidth = 0;
    PromptWith(nullptr, PromptSaveButtons, [&] {
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(Mess.OKButton),
                                   static_cast<QAbstractButton*>(Mess.DiscardButton),
                                   static_cast<QAbstractButton*>(Mess.CancelButton)})
            if (b->isVisible()) captions << b->accessibleName();
        width = Mess.width();
        wrapWidth = Mess.Label1->width();
        Mess.close();
    });
    EXPECT_EQ(captions, (QStringList{"Save", "Don't save", "Cancel"}));
    EXPECT_EQ(width, 258 + 86);
    // The text wraps in the wider box too, not in the narrow one's width.
    EXPECT_EQ(wrapWidth, 157 + 86);
    // The usual set is back to OK alone afterwards.
    PromptWith(nullptr, 1, [&] {
        EXPECT_EQ(Mess.OKButton->accessibleName(), QStringLiteral("OK"));
        EXPECT_FALSE(Mess.DiscardButton->isVisible());
        EXPECT_EQ(Mess.width(), 258);
        EXPECT_EQ(Mess.Label1->width(), 157);
        Mess.close();
    });
}

TEST_F(MessBox, PlacedOverItsOwnerOrCentredOnTheScreen) {
    QWidget owner;
    owner.resize(400, 300);
    owner.move(300, 200);
    owner.show();
    QPoint ownedAt, freeAt;
    PromptWith(&owner, 1, [&] {
        ownedAt = Mess.pos();
        Mess.close();
    });
    // Centred over the window that asks.
    EXPECT_EQ(QRect(ownedAt, Mess.size()).center(), owner.frameGeometry().center());
    // A box's first question with three answers is centred at its own, wider size.
    TMess fresh;
    QRect saveAt;
    QTimer::singleShot(0, &fresh, [&] {
        saveAt = QRect(fresh.pos(), fresh.size());
        fresh.close();
    });
    fresh.Prompt(&owner, QStringLiteral("Save changes to Sentry before closing?"),
                 PromptSaveButtons);
    EXPECT_EQ(saveAt.center(), owner.frameGeometry().center());

    PromptWith(nullptr, 1, [&] {
        freeAt = Mess.pos();
        Mess.close();
    });
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(freeAt.x() + Mess.width() / 2.0, screen.x() + screen.width() / 2.0, 1.0);
    EXPECT_NEAR(freeAt.y() + Mess.height() / 2.0, screen.y() + screen.height() / 2.0, 1.0);
    EXPECT_NE(freeAt, QPoint(20, 20));
}

} // namespace
