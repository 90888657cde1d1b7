#pragma once

#include <cstddef>

#include "files/briefing.h"

// A place in a styled text: a line and a character within it (the end of a line is its size).
struct TTextPos {
    size_t Line = 0;
    size_t Column = 0;
    friend auto operator<=>(const TTextPos&, const TTextPos&) = default;
};

// The six text commands of the briefing editor; each maps onto one tag of the file.
enum class TTextStyle { Red, Green, Yellow, White, Underline, Normal };

// Gives the characters from `from` up to (not including) `to` the style: a colour, or
// underline on (Underline) or off (Normal). The ends may come in either order; places past
// the text are taken as its end.
void ApplyTextStyle(TStyledText& text, TTextPos from, TTextPos to, TTextStyle style);
