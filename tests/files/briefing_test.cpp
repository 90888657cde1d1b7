#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/briefing.h"

namespace {

using C = TBriefColour;

// Compact picture of a styled line: each character followed by its colour letter
// (w r g y) and '_' when underlined.
std::string Picture(const TStyledLine& line) {
    std::string out;
    for (const TStyledChar& c : line) {
        out += c.Ch;
        out += "wrgy"[static_cast<int>(c.Colour)];
        if (c.Underline) out += '_';
    }
    return out;
}

std::vector<std::string> Pictures(const TStyledText& text) {
    std::vector<std::string> out;
    for (const TStyledLine& line : text.Lines) out.push_back(Picture(line));
    return out;
}

} // namespace

TEST(Briefing, LoadAppliesTagsUntilTheNextOfTheirKind) {
    struct Case {
        const char* name;
        std::vector<std::string> file;
        std::vector<std::string> styled;
    };
    const std::vector<Case> cases = {
        {"plain", {"Hi"}, {"Hwiw"}},
        {"colour word", {"<c=r>Re</c> t"}, {"Rrer wtw"}},
        {"underline across lines", {"<u>A", "B</u>C"}, {"Aw_", "Bw_Cw"}},
        {"colour across lines", {"<c=g>a", "", "b"}, {"ag", "", "bg"}},
        {"tags in a row", {"<c=y><u><c=r>x</u>"}, {"xr_"}},
        {"upper case is text",
         {"<C=R>x"},
         {"<w"
          "Cw"
          "=w"
          "Rw"
          ">w"
          "xw"}},
        {"broken tags are text",
         {"<c=r x<u"},
         {"<w"
          "cw"
          "=w"
          "rw"
          " w"
          "xw"
          "<w"
          "uw"}},
        {"tag at line end", {"a<c=y>", "b"}, {"aw", "by"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pictures(LoadBriefing(c.file)), c.styled);
    }
}

TEST(Briefing, TagReachesBeyond255Characters) {
    // A long red passage must stay red to its end, also over line breaks, so a loaded
    // briefing saves back with its colours.
    const std::vector<std::string> file = {"<c=r>" + std::string(300, 'a'), std::string(300, 'b')};
    const TStyledText text = LoadBriefing(file);
    ASSERT_EQ(text.Lines.size(), 2u);
    ASSERT_EQ(text.Lines[1].size(), 300u);
    EXPECT_EQ(text.Lines[0][299].Colour, C::Red);
    EXPECT_EQ(text.Lines[1][299].Colour, C::Red);
    EXPECT_EQ(SaveBriefing(text), file);
}

TEST(Briefing, SaveWritesTagsOnlyWhereTheStyleChanges) {
    struct Case {
        const char* name;
        std::vector<TStyledLine> lines;
        std::vector<std::string> file;
    };
    const std::vector<Case> cases = {
        {"white opens with a colour tag", {{{'H'}, {'i'}}}, {"</c>Hi"}},
        {"empty text", {}, {}},
        {"empty lines stay empty", {{}, {{'x', C::Green}}, {}}, {"", "<c=g>x", ""}},
        {"underline then plain, state runs across lines",
         {{{'A', C::White, true}, {'B'}}, {{'C'}}},
         {"</c><u>A</u>B", "C"}},
        {"colour tag before underline tag",
         {{{'a', C::Yellow}, {'b', C::Red, true}, {'c', C::White, true}}},
         {"<c=y>a<c=r><u>b</c>c"}},
        {"new line in another colour", {{{'a', C::Red}}, {{'b', C::Green}}}, {"<c=r>a", "<c=g>b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveBriefing(TStyledText{c.lines}), c.file);
    }
}

TEST(Briefing, RoundTripKeepsTextAndStyle) {
    const std::vector<std::string> file = {"<c=r>Red</c> text", "", "</c><u>Lead</u> <c=y>go",
                                           "on<u>!"};
    const TStyledText text = LoadBriefing(file);
    EXPECT_EQ(PlainText(text.Lines[0]), "Red text");
    EXPECT_EQ(text.Lines[0][2].Colour, C::Red);
    EXPECT_EQ(text.Lines[0][3].Colour, C::White);
    // The first file line has no tag before "Red"; saving adds nothing there but keeps the
    // meaning, so a second round trip is stable.
    const std::vector<std::string> saved = SaveBriefing(text);
    EXPECT_EQ(saved[0], "<c=r>Red</c> text");
    EXPECT_EQ(LoadBriefing(saved), text);
    EXPECT_EQ(SaveBriefing(LoadBriefing(saved)), saved);
}

// Typed text that reads as a tag (the mark-up has no escape) is broken up by a tag that
// changes nothing, so it comes back as typed instead of turning into formatting.
TEST(Briefing, TextThatLooksLikeATagLoadsBackAsText) {
    const struct {
        std::vector<std::string> typed;
        bool underline;
        std::vector<std::string> file;
    } cases[] = {
        {{"a</c>b"}, false, {"</c>a<</u>/c>b"}},
        {{"<u>x", "<<c=r>"}, true, {"</c><u><<u>u>x", "<<<u>c=r>"}},
        {{"</</u>c>"}, false, {"</c></<</u>/u>c>"}},
        {{"1 < 2 <c"}, false, {"</c>1 < 2 <c"}},
    };
    for (const auto& c : cases) {
        const TStyledText text = StyledFromPlain(c.typed, C::White, c.underline);
        const std::vector<std::string> saved = SaveBriefing(text);
        EXPECT_EQ(saved, c.file);
        EXPECT_EQ(LoadBriefing(saved), text) << c.file[0];
    }
}

TEST(Briefing, FilesReadAndWriteWithCrLf) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("vorka-brief-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "X.TXT";
    std::string message = "unchanged";
    EXPECT_TRUE(LoadBriefingFile(path, &message).Lines.empty()) << "an absent file is empty";
    EXPECT_EQ(message, "");

    const TStyledText text = LoadBriefing({"<c=g>Go", "\xE9t\xE9"});
    ASSERT_EQ(SaveBriefingFile(path, text), "");
    {
        // Closed before the folder goes: Windows removes no open file.
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes, "<c=g>Go\r\n\xE9t\xE9\r\n");
    }
    EXPECT_EQ(LoadBriefingFile(path), text);
    std::filesystem::remove_all(dir);
}
