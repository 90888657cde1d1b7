#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a user types into the dialogs' clock and number fields, read the way the arrows beside
// them count: the result is handed to the same setter the arrows use, which keeps its limits
// and wrap-around.

// "hh:mm:ss" with one or two digits per part; an empty part counts as 0, so that clearing the
// seconds and pressing Enter means ":00". Nothing for other text.
std::optional<int32_t> TypedClock(std::string_view text);

// A whole number of up to six digits; nothing for other text (an empty field included).
std::optional<int32_t> TypedNumber(std::string_view text);

// The part of "hh:mm:ss" that holds the cursor: 0 hours, 1 minutes, 2 seconds.
int ClockPartAt(std::string_view text, int cursor);
// The first character and the length of a part of "hh:mm:ss" as written.
struct TTextSpan {
    int Start = 0;
    int Length = 0;
};
TTextSpan ClockPartSpan(std::string_view text, int part);

// The delay from the start time to a typed clock, never before the start (as the arrows stop
// there). A clock past midnight is typed with hours beyond 23, as the fields show it.
int32_t DelayToClock(int32_t start, int32_t clock);
