#include "widgets/promptwrap.h"

namespace {

constexpr std::string_view ForcedBreak = "|n ";

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Length of the longest start of word, on a character boundary, that fits the width; at least
// one character so that wrapping always moves on.
size_t FittingPrefix(std::string_view word, int wrapWidth, const TMeasure& measure) {
    size_t best = 0;
    for (size_t i = 1; i <= word.size(); ++i) {
        if (i < word.size() && (static_cast<unsigned char>(word[i]) & 0xC0) == 0x80) continue;
        if (measure(word.substr(0, i)) > wrapWidth) break;
        best = i;
    }
    if (best == 0) {
        best = 1;
        while (best < word.size() && (static_cast<unsigned char>(word[best]) & 0xC0) == 0x80)
            ++best;
    }
    return best;
}

} // namespace

std::array<std::string, 4> WrapPrompt(std::string_view text, int wrapWidth,
                                      const TMeasure& measure) {
    std::array<std::string, 4> labels;
    std::string rest(text);
    rest += ' ';
    std::string line;
    size_t count = 0;
    while (!rest.empty() && count < labels.size()) {
        const std::string word = rest.substr(0, rest.find(' ') + 1);
        const bool forced = EndsWith(line, ForcedBreak);
        if (!forced && measure(line + word) <= wrapWidth) {
            line += word;
            rest.erase(0, word.size());
            continue;
        }
        if (!forced && line.empty()) {
            // The word alone is wider than a line. Without this it would stay in front of the
            // rest forever and leave every label empty.
            const std::string_view whole(word);
            const std::string_view visible =
                EndsWith(whole, ForcedBreak) ? whole.substr(0, whole.size() - ForcedBreak.size())
                                             : whole.substr(0, whole.size() - 1);
            if (measure(visible) <= wrapWidth) {
                // Only its blank or its break did not fit: the word ends the line.
                labels[count++] = visible;
                rest.erase(0, word.size());
            } else {
                const size_t fit = FittingPrefix(visible, wrapWidth, measure);
                labels[count++] = visible.substr(0, fit);
                rest.erase(0, fit);
            }
            continue;
        }
        if (forced) line.erase(line.size() - ForcedBreak.size());
        labels[count++] = line;
        line.clear();
    }
    // A break at the very end of the text has nothing after it, but must not show either.
    if (EndsWith(line, ForcedBreak)) line.erase(line.size() - ForcedBreak.size());
    if (!line.empty() && count < labels.size()) labels[count] = line;
    return labels;
}

TPromptLayout PromptLayout(int buttons, std::string_view thirdCaption) {
    constexpr int Step = 86; // a command panel and the gap after it
    TPromptLayout layout;
    const bool three = (buttons & 4) != 0;
    layout.OK = {(buttons & 1) != 0, three ? " Save" : " OK", three ? 3 * Step : 2 * Step};
    layout.Cancel = {(buttons & 2) != 0, " Cancel", three ? 2 * Step : Step};
    // Kept away from Save, so that a slip of the mouse does not drop the work.
    layout.Discard = {three, thirdCaption.empty() ? " Don't save" : std::string(thirdCaption),
                      Step};
    if (three) layout.ClientWidth += Step;
    return layout;
}
