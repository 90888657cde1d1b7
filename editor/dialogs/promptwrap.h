#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

// Width in pixels of a text in the message box's font.
using TMeasure = std::function<int(std::string_view)>;

// The message box's word wrap: "|n" followed by a blank forces a line break, a line never
// grows wider than wrapWidth, and text beyond the fourth line is dropped. Returns the texts of
// the four labels. A single word wider than a whole line is split between characters rather
// than dropped. Texts are UTF-8.
std::array<std::string, 4> WrapPrompt(std::string_view text, int wrapWidth,
                                      const TMeasure& measure);
