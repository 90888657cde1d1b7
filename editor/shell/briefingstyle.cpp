/*
 * Applies the six text commands to a range of a styled text, one character at a time. Both ends
 * are clamped and then ordered, so a reversed or stale selection still styles the right
 * characters.
 */
#include "shell/briefingstyle.h"

#include <algorithm>
#include <utility>

namespace {
// Clamps a place to the text, so a stale selection never reaches past it.
TTextPos Clamp(const TStyledText& text, TTextPos pos) {
    if (text.Lines.empty()) return {};
    // A line past the end becomes the end of the last line; {5, 0} in a two-line text whose last
    // line holds 4 characters gives {1, 4}.
    if (pos.Line >= text.Lines.size()) return {text.Lines.size() - 1, text.Lines.back().size()};
    pos.Column = std::min(pos.Column, text.Lines[pos.Line].size());
    return pos;
}

// A colour command leaves the underline alone, and Underline and Normal touch only the underline
// flag.
void Style(TStyledChar& c, TTextStyle style) {
    switch (style) {
    case TTextStyle::Red:
        c.Colour = TBriefColour::Red;
        break;
    case TTextStyle::Green:
        c.Colour = TBriefColour::Green;
        break;
    case TTextStyle::Yellow:
        c.Colour = TBriefColour::Yellow;
        break;
    case TTextStyle::White:
        c.Colour = TBriefColour::White;
        break;
    case TTextStyle::Underline:
        c.Underline = true;
        break;
    case TTextStyle::Normal:
        c.Underline = false;
        break;
    }
}
} // namespace

void ApplyTextStyle(TStyledText& text, TTextPos from, TTextPos to, TTextStyle style) {
    from = Clamp(text, from);
    to = Clamp(text, to);
    if (to < from) std::swap(from, to);
    for (size_t line = from.Line; line <= to.Line && line < text.Lines.size(); ++line) {
        TStyledLine& chars = text.Lines[line];
        const size_t first = line == from.Line ? from.Column : 0;
        // The end column is exclusive, and the lines between the ends are styled whole.
        const size_t last = line == to.Line ? to.Column : chars.size();
        for (size_t i = first; i < last; ++i) Style(chars[i], style);
    }
}
