#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/briefing.h"

// A piece of a credit line in one style.
struct TCreditRun {
    std::string Text;
    TBriefColour Colour = TBriefColour::White;
    bool Underline = false;
    bool Blink = false;
    friend bool operator==(const TCreditRun&, const TCreditRun&) = default;
};

// Splits a credit line at its tags: the briefing's colour and underline tags, and <b>, which
// makes the rest of the line blink. Each line starts white, not underlined, not blinking.
std::vector<TCreditRun> ParseCreditLine(std::string_view line);

// The scrolling lines of the credits screen.
const std::vector<std::string>& CreditLines();
