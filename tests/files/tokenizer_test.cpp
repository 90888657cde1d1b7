#include <gtest/gtest.h>

#include "files/clock.h"
#include "files/tokenizer.h"

using Fields = std::vector<std::string>;

TEST(Tokenizer, SplitsAtBlanksCommasAndKeepsQuotedFields) {
    const struct {
        std::string line;
        Fields fields;
    } cases[] = {
        {"PLANE F22 1 USA 0 0 0 OK", {"PLANE", "F22", "1", "USA", "0", "0", "0", "OK"}},
        // Runs of blanks, tabs and commas make one separator; a trailing blank adds nothing.
        {"MISS 2\t\"Nile\"  \"sim3.pdl\",x ", {"MISS", "2", "Nile", "sim3.pdl", "x"}},
        {"WORLD_TIME 01/04/2016 ", {"WORLD_TIME", "01/04/2016"}},
        {"WAYPOINT 0 TAKEOFF \"Djibouti international\" 08:00:00",
         {"WAYPOINT", "0", "TAKEOFF", "Djibouti international", "08:00:00"}},
        {"A \"say \"\"hi\"\", all\" B", {"A", "say \"hi\", all", "B"}},
        {"\"\" x", {"", "x"}},
        {"\"unterminated, field", {"unterminated, field"}},
        {"\"glued\"tail next", {"gluedtail", "next"}},
        {"   ", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitFields(c.line), c.fields) << c.line;
}

TEST(Tokenizer, FieldListIsReusableAcrossLines) {
    TFieldList f;
    f.Split("A \"x\"\"y\" B");
    EXPECT_EQ(f[1], "x\"y");
    f.Split("ONE");
    EXPECT_EQ(f.Count(), 1u);
    EXPECT_EQ(f[0], "ONE");
    EXPECT_EQ(f[5], ""); // past the end reads as empty, never out of bounds
}

TEST(Tokenizer, LinesEndAtCrLfOrLoneCrOrLf) {
    TTextLines lines(std::string("a\r\nb\nc\rd\r\n\r\ne"));
    ASSERT_EQ(lines.Count(), 6u);
    EXPECT_EQ(lines.Line(0), "a");
    EXPECT_EQ(lines.Line(3), "d");
    EXPECT_EQ(lines.Line(4), "");
    EXPECT_EQ(lines.Line(5), "e");
    EXPECT_EQ(TTextLines(std::string("x\r\n")).Count(), 1u);
}

TEST(Tokenizer, IntegersMustBeWholeFields) {
    EXPECT_EQ(ParseInt32("4000"), 4000);
    EXPECT_EQ(ParseInt32("-122"), -122);
    EXPECT_EQ(ParseInt32("+7"), 7);
    for (const char* bad : {"", "-", "4x", "1.5", " 3", "99999999999"})
        EXPECT_FALSE(ParseInt32(bad).has_value()) << bad;
}

TEST(Clock, FormatsTwoDigitPartsAndZeroAsEmpty) {
    EXPECT_EQ(FormatClock(0), "");
    EXPECT_EQ(FormatClock(1), "00:00:01");
    EXPECT_EQ(FormatClock(8 * 3600 + 5 * 60 + 9), "08:05:09");
    EXPECT_EQ(FormatClock(86399), "23:59:59");
    EXPECT_EQ(FormatClock(90000), "25:00:00"); // arrivals after midnight are not wrapped
}

TEST(Clock, ParsesClockTexts) {
    const struct {
        const char* text;
        int32_t seconds;
    } cases[] = {
        {"08:00:00", 28800},
        {"8:0:5", 28805},
        {"23:59:59", 86399},
        {"25:00:00", 90000},
        {"", 0},
        {"07:30:00 PM", 70200},
        {"12:30:00 PM", 45000},
        {"12:30:00 AM", 1800},
        {"12:30:00 am", 1800},
        {"11:00:00AM", 39600},
        {"08:30", 28830},  // a lone second part counts as seconds
        {"00:00:123", 12}, // the seconds are the first two characters
        {"99999:59:59", 359999999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TryParseClock(c.text), c.seconds) << c.text;
        EXPECT_EQ(ParseClock(FormatClock(c.seconds)), c.seconds) << c.text;
    }
    // Beyond the last time a file can hold (found by fuzzing: it was read, then written with
    // six hour digits that no reader takes back).
    for (const char* bad : {"xx:00:00", "08:yy:00", "08:00:zz", "8h", "99999:95:59", "99999:60:00"})
        EXPECT_FALSE(TryParseClock(bad).has_value()) << bad;
    EXPECT_EQ(ParseClock("nonsense:1:1"), 0);
}
