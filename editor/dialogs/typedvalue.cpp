/*
 * Reads typed clock and number text into values, and finds the parts of clock text that drive the
 * fields' cursor and selection. Each function works on its string alone, with no shared state.
 */
#include "dialogs/typedvalue.h"

#include <algorithm>

#include "files/clock.h"

namespace {

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// Spaces are dropped anywhere and exactly two colons are required. For example, "8: 5:" gives
// parts "8", "5" and "", which become "8:5:0" for TryParseClock; "1:2:3:4" fails at its third
// colon.
std::optional<int32_t> TypedClock(std::string_view text) {
    std::string parts[3];
    int part = 0;
    for (char c : text) {
        if (c == ':') {
            if (++part > 2) return std::nullopt;
        } else if (c != ' ') {
            parts[part] += c;
        }
    }
    if (part != 2) return std::nullopt;
    std::string whole;
    for (int i = 0; i < 3; ++i) {
        if (parts[i].size() > 2 || !AllDigits(parts[i])) return std::nullopt;
        whole += (parts[i].empty() ? std::string("0") : parts[i]) + (i < 2 ? ":" : "");
    }
    return TryParseClock(whole);
}

std::optional<int32_t> TypedNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty() || text.size() > 6 || !AllDigits(text)) return std::nullopt;
    int32_t value = 0;
    // At most six digits keeps the value below 1,000,000, well inside int32_t.
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

int ClockPartAt(std::string_view text, int cursor) {
    int part = 0;
    for (int i = 0; i < cursor && i < static_cast<int>(text.size()); ++i)
        if (text[static_cast<size_t>(i)] == ':') ++part;
    return std::min(part, 2);
}

// Scans to each colon or the end of the text. A part past the last one gives a zero-length span at
// the end. For example, "08:31:20" with part 1 gives Start 3 and Length 2.
TTextSpan ClockPartSpan(std::string_view text, int part) {
    TTextSpan span;
    int current = 0;
    for (int i = 0; i <= static_cast<int>(text.size()); ++i) {
        const bool end = i == static_cast<int>(text.size()) || text[static_cast<size_t>(i)] == ':';
        if (!end) continue;
        if (current == part) {
            span.Length = i - span.Start;
            return span;
        }
        ++current;
        span.Start = i + 1;
    }
    return {static_cast<int>(text.size()), 0};
}

// A clock before the start gives 0, never a negative delay.
int32_t DelayToClock(int32_t start, int32_t clock) {
    return std::max<int32_t>(0, clock - start);
}
