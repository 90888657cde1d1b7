#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Seconds as HH:MM:SS (hours may pass 23 for clocks beyond midnight); 0 is
// written as the empty text, which is what the game's files hold for it.
std::string FormatClock(int32_t seconds);
// The same, appended to out (the writers' hot path).
void AppendClock(std::string& out, int32_t seconds);
// The same for people to read: midnight too shows as a time, 00:00:00.
std::string ClockText(int32_t seconds);

// H:M:S with one or two digits per part and an optional AM or PM, following
// the 12-hour convention (12:xx AM is 00:xx, 12:xx PM stays 12:xx). A part
// before a colon counts as hours, the next as minutes, the rest as seconds.
// Gives nothing for text that holds something other than numbers there.
std::optional<int32_t> TryParseClock(std::string_view text);

// As TryParseClock, with 0 for unreadable text (for the dialogs' edit fields).
int32_t ParseClock(std::string_view text);
