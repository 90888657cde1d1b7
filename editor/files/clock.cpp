/*
 * Writes a count of seconds as H:M:S clock text and reads such text back, with an optional AM or
 * PM. Writing splits the count into hours, minutes and seconds of two digits each. Reading takes
 * up to two leading parts ended by colons, then the seconds, then applies the 12-hour shift and an
 * upper bound.
 */
#include "clock.h"

#include <cstdio>

#include "tokenizer.h"

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
    return s;
}

// Whether s ends with the two upper-case letters of suffix, in either case.
bool EndsWithNoCase(std::string_view s, const char (&suffix)[3]) {
    if (s.size() < 2) return false;
    return UpperAscii(s[s.size() - 2]) == suffix[0] && UpperAscii(s[s.size() - 1]) == suffix[1];
}

std::optional<int32_t> PartValue(std::string_view part) {
    part = Trim(part);
    for (char c : part)
        if (c < '0' || c > '9') return std::nullopt;
    // A part must be one to five digits, so its value is at most 99999.
    if (part.empty() || part.size() > 5) return std::nullopt;
    return ParseInt32(part);
}
} // namespace

void AppendClock(std::string& out, int32_t seconds) {
    // Zero writes nothing.
    if (seconds == 0) return;
    // For example, 3725 splits into 1, 2 and 5 and is written as 01:02:05. Parts outside 0 to 99,
    // such as hours above 99 or negative values, go through snprintf.
    const int32_t parts[3] = {seconds / 3600, seconds % 3600 / 60, seconds % 60};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) out.push_back(':');
        const int32_t v = parts[i];
        if (v >= 0 && v < 100) {
            out.push_back(static_cast<char>('0' + v / 10));
            out.push_back(static_cast<char>('0' + v % 10));
        } else {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%02d", v);
            out.append(buffer);
        }
    }
}

std::string FormatClock(int32_t seconds) {
    std::string out;
    AppendClock(out, seconds);
    return out;
}

std::string ClockText(int32_t seconds) {
    // Zero is spelled out here instead of being left empty.
    return seconds == 0 ? "00:00:00" : FormatClock(seconds);
}

std::optional<int32_t> TryParseClock(std::string_view text) {
    const std::string_view whole = Trim(text);
    std::string_view rest = whole;
    const bool pm = EndsWithNoCase(whole, "PM");
    const bool am = EndsWithNoCase(whole, "AM");
    if (pm || am) rest = Trim(rest.substr(0, rest.size() - 2));

    int32_t hours = 0;
    int32_t total = 0;
    if (const size_t colon = rest.find(':'); colon != std::string_view::npos) {
        // The first part counts as hours only when a colon follows it: "5:30" reads as 5 hours and
        // 30 seconds (18030), and "45" alone reads as 45 seconds.
        const auto h = PartValue(rest.substr(0, colon));
        if (!h) return std::nullopt;
        hours = *h;
        total += hours * 3600;
        rest = rest.substr(colon + 1);
    }
    if (const size_t colon = rest.find(':'); colon != std::string_view::npos) {
        const auto m = PartValue(rest.substr(0, colon));
        if (!m) return std::nullopt;
        total += *m * 60;
        rest = rest.substr(colon + 1);
    }
    rest = Trim(rest);
    if (!rest.empty()) {
        // The seconds are the first two characters, as the game reads them.
        const auto s = PartValue(rest.substr(0, 2));
        if (!s || PartValue(rest) == std::nullopt) return std::nullopt;
        total += *s;
    }
    // For example, "1:00:00 PM" gives 3600 + 43200 = 46800, and "12:00:00 AM" gives 43200 - 43200
    // = 0.
    if (pm && hours != 12) total += 43200;
    if (am && hours == 12) total -= 43200;
    // Beyond 99999:59:59 the time would be written with six hour digits,
    // which no reader takes back.
    if (total > 99999 * 3600 + 59 * 60 + 59) return std::nullopt;
    return total;
}

int32_t ParseClock(std::string_view text) {
    return TryParseClock(text).value_or(0);
}
