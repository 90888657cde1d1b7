/*
 * Turns the credits text into styled runs: ParseCreditLine walks a line character by character,
 * and each tag from the Tags table closes the text gathered so far and changes the style that
 * later text carries. CreditLines holds the fixed text, built once on the first call and kept for
 * the program's life.
 */
#include "shell/creditlines.h"

#include <array>

namespace {
struct TTag {
    std::string_view Text;
    void (*Apply)(TCreditRun&);
};

// Every tag is tried at each position, and none is a prefix of another, so at most one matches. A
// tag-like sequence not in this table, such as <x>, is copied as plain text.
const std::array<TTag, 7> Tags = {{
    {"<c=r>", [](TCreditRun& r) { r.Colour = TBriefColour::Red; }},
    {"<c=g>", [](TCreditRun& r) { r.Colour = TBriefColour::Green; }},
    {"<c=y>", [](TCreditRun& r) { r.Colour = TBriefColour::Yellow; }},
    {"</c>", [](TCreditRun& r) { r.Colour = TBriefColour::White; }},
    {"<u>", [](TCreditRun& r) { r.Underline = true; }},
    {"</u>", [](TCreditRun& r) { r.Underline = false; }},
    {"<b>", [](TCreditRun& r) { r.Blink = true; }},
}};
} // namespace

std::vector<TCreditRun> ParseCreditLine(std::string_view line) {
    std::vector<TCreditRun> runs;
    TCreditRun current;
    size_t i = 0;
    while (i < line.size()) {
        const TTag* tag = nullptr;
        for (const TTag& t : Tags)
            if (line.substr(i, t.Text.size()) == t.Text) tag = &t;
        if (!tag) {
            current.Text += line[i++];
            continue;
        }
        // Style carries past tags, so "<c=g>Halvenor</c> - combat" gives a green "Halvenor" run,
        // then a white " - combat" run; two adjacent tags make no empty run.
        if (!current.Text.empty()) runs.push_back(current);
        current.Text.clear();
        tag->Apply(current);
        i += tag->Text.size();
    }
    // A line that is empty or holds only tags gives an empty vector.
    if (!current.Text.empty()) runs.push_back(current);
    return runs;
}

const std::vector<std::string>& CreditLines() {
    static const std::vector<std::string> lines = {
        "<c=y>VORKA",
        "Mission editor for ORV",
        "<c=g>Halvenor</c> - combat flight over the Red Sea",
        "",
        "<u>Design and programming</u>",
        "The VORKA team",
        "",
        "<u>Mission generator</u>",
        "<c=y>quarlen</c> by the VORKA team",
        "",
        "<u>Maps and symbols</u>",
        "The VORKA art desk",
        "",
        "<u>Testing</u>",
        "Everyone who flew the missions",
        "and told us what broke",
        "",
        "<u>Thanks</u>",
        "The ORV community for its",
        "missions, maps and patience",
        "",
        "<u>Contact</u>",
        "Bug reports and ideas:",
        "the VORKA issue tracker",
        "Mail: <c=y>vorka-team@example.org",
        "",
        "<c=r>VORKA version 1.05",
        "",
        "<b><c=g>Have a good flight!",
    };
    return lines;
}
