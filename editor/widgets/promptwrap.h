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

// The message box's answers.
enum TPromptResult { PromptOK = 1, PromptCancel = 2, PromptDiscard = 3 };

// Button set bit 0 shows " OK", bit 1 " Cancel", bit 2 a third answer for questions about
// unsaved work: the first answer then reads " Save" and the third " Don't save", or the
// caller's own third caption.
inline constexpr int PromptSaveButtons = 7;

struct TPromptButton {
    bool Visible = false;
    std::string Caption;
    int X = 0;
};

// Where the box puts its answers for a button set, and how wide the box is: the third answer
// widens it by one panel so that no answer covers the text.
struct TPromptLayout {
    int ClientWidth = 258;
    TPromptButton OK, Cancel, Discard;
};
TPromptLayout PromptLayout(int buttons, std::string_view thirdCaption = {});
