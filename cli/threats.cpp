/*
 * Implements the threats command: it loads one mission, works out every threat ring and every
 * place a flight's leg crosses a hostile ring, and prints them as aligned text or as one JSON
 * object. RunThreats parses the arguments and loads the document. It then computes the rings, and
 * passes them on to compute the crossings, because each crossing refers to a ring by its position
 * in that list. Both outputs share PixelsOf and SideWord, and convert every 8-bit name with
 * Latin1ToUtf8. The JSON path is built only when the nlohmann/json header is available.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "document/threats.h"
#include "document/vocabulary.h"
#include "document/worldobjects.h"
#include "files/clock.h"
#include "files/routethreats.h"
#include "missionargs.h"

#if __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
// Gates ClockOf, Json and the --json branches in RunThreats, so a build without the header still
// compiles and rejects --json at run time.
#define VORKA_HAS_JSON 1
#endif

namespace {

constexpr const char* Usage =
    "usage: vorka-cli threats GAME NAME [--type training|multiplayer|campaign] [--group G]\n"
    "                         [--wizard] [--json]\n"
    "\n"
    "Loads mission NAME from the game folder GAME as the editor's Load does and lists\n"
    "every threat ring: each ground group that shoots at aircraft and each AAA site of\n"
    "the world, with the unit type that reaches farthest, its engagement radius and the\n"
    "detection radius of its search radar (nautical miles), its side as the player sees\n"
    "it and its position (map pixels, y from the south edge, at its first waypoint).\n"
    "Then every crossing: each stretch of a flight's leg inside the engagement ring of a\n"
    "group or site hostile to the flight, with the group where it is while the flight\n"
    "flies the leg, as the mission check words it. --json prints the same as one JSON\n"
    "object: Rings and Crossings.\n";

// Any side number other than 0 or 1 comes out as neutral, so an unexpected value still prints a
// word rather than nothing.
const char* SideWord(int side) {
    switch (side) {
    case 0:
        return "hostile";
    case 1:
        return "friendly";
    default:
        return "neutral";
    }
}

// Map pixels, y from the south edge, as the files and the status bar count them.
std::pair<double, double> PixelsOf(TMapPointF at) {
    // Dividing by UnitsPerPixel turns map units into pixels, and subtracting Y from MapUnits flips
    // the vertical axis, so a point at Y = MapUnits comes out at pixel row 0, the south edge.
    return {at.X / UnitsPerPixel, (MapUnits - at.Y) / UnitsPerPixel};
}

#ifdef VORKA_HAS_JSON
std::string ClockOf(double seconds) {
    // Rounds to whole seconds, then wraps into one day in both directions: -30 gives ((-30 %
    // 86400) + 86400) % 86400 = 86370, and 90000 gives 3600.
    const auto s = static_cast<int32_t>(std::lround(seconds));
    return ClockText(((s % 86400) + 86400) % 86400);
}
#endif

// Pads 8-bit text to width characters; padded after the UTF-8 conversion, a name with
// accented letters would come out short.
std::string Padded(std::string text, size_t width) {
    // The resize only ever lengthens the text, so a name longer than width keeps every character
    // and pushes the later columns to the right.
    text.resize(std::max(text.size(), width), ' ');
    return Latin1ToUtf8(text);
}

void PrintText(const Document& doc, const std::vector<TThreatRing>& rings,
               const std::vector<TThreatCrossing>& crossings) {
    std::cout << "Rings: " << rings.size() << "\n";
    // The name columns are as wide as the longest name, so that the figures stay in line.
    std::vector<std::string> owners, types;
    // The columns are never narrower than 44 and 10 characters. The first pass keeps each owner
    // and type text, so the second pass prints the same strings it measured.
    size_t ownerWidth = 44, typeWidth = 10;
    for (const TThreatRing& ring : rings) {
        owners.push_back(ThreatOwnerText(doc, ring));
        types.push_back(ThreatTypeName(ring));
        ownerWidth = std::max(ownerWidth, owners.back().size());
        typeWidth = std::max(typeWidth, types.back().size());
    }
    char figures[160];
    for (size_t r = 0; r < rings.size(); ++r) {
        const TThreatRing& ring = rings[r];
        const auto [x, y] = PixelsOf(ThreatCentre(doc, ring));
        // Radii are printed in nautical miles with one decimal, the side word is left-aligned in 8
        // characters, and the position is in the map pixels of PixelsOf.
        std::snprintf(figures, sizeof figures, " %5.1f nm  detects %5.1f nm  %-8s  at %.1f,%.1f\n",
                      ring.Radii.EngageNm, ring.Radii.DetectNm,
                      SideWord(ThreatSide(*doc.World.Current, ring)), x, y);
        std::cout << "  " << Padded(owners[r], ownerWidth) << " " << Padded(types[r], typeWidth)
                  << figures;
    }
    std::cout << "Crossings: " << crossings.size() << "\n";
    // Each crossing is one line whose wording comes from CrossingText, prefixed by whether the
    // crossing has Attacks set.
    for (const TThreatCrossing& c : crossings)
        std::cout << "  " << (c.Attacks ? "info: " : "warning: ")
                  << Latin1ToUtf8(CrossingText(doc, rings, c)) << "\n";
}

#ifdef VORKA_HAS_JSON
nlohmann::json Json(const Document& doc, const std::vector<TThreatRing>& rings,
                    const std::vector<TThreatCrossing>& crossings) {
    using nlohmann::json;
    json out = {{"Rings", json::array()}, {"Crossings", json::array()}};
    for (const TThreatRing& ring : rings) {
        const auto [x, y] = PixelsOf(ThreatCentre(doc, ring));
        // Site rings carry their Site index as it stands, while group rings carry a 1-based ground
        // mission and group number instead, so a consumer must check Kind before reading either
        // pair.
        const bool site = ring.Kind == TThreatRing::TKind::Site;
        json item = {{"Kind", site ? "site" : "group"},
                     {"Owner", Latin1ToUtf8(ThreatOwnerText(doc, ring))},
                     {"Unit", Latin1ToUtf8(ThreatTypeName(ring))},
                     {"EngageNm", ring.Radii.EngageNm},
                     {"DetectNm", ring.Radii.DetectNm},
                     {"Side", SideWord(ThreatSide(*doc.World.Current, ring))},
                     {"X", x},
                     {"Y", y}};
        if (site) {
            item["Site"] = ring.Site;
        } else {
            item["GroundMission"] = ring.Mission + 1;
            item["Group"] = ring.Slot + 1;
        }
        out["Rings"].push_back(item);
    }
    for (const TThreatCrossing& c : crossings) {
        // The flight is looked up from the crossing's plane mission row and slot only to print its
        // callsign key, so Mission and Slot must name an existing row and flight.
        const TFlightRec& flight = doc.PMission.Table.Row(c.Mission)->Flights[c.Slot];
        // LegFrom and LegTo are the 1-based numbers of the waypoints at each end of the leg: Leg 0
        // gives 1 to 2. Ring stays a 0-based index into the Rings array of the same object.
        out["Crossings"].push_back({{"Flight", KeyOf(CALLSIGN, flight.Callsign)},
                                    {"PlaneMission", c.Mission + 1},
                                    {"Slot", c.Slot + 1},
                                    {"LegFrom", c.Leg + 1},
                                    {"LegTo", c.Leg + 2},
                                    {"Ring", c.Ring},
                                    {"Entry", ClockOf(c.Entry)},
                                    {"Exit", ClockOf(c.Exit)},
                                    {"EntrySeconds", c.Entry},
                                    {"ExitSeconds", c.Exit},
                                    {"Attacks", c.Attacks},
                                    {"Text", Latin1ToUtf8(CrossingText(doc, rings, c))}});
    }
    return out;
}
#endif

int RunThreats(const std::vector<std::string>& args) {
    TMissionArgs parsed;
    TMissionOptionSet options{2};
    options.Wizard = true;
    options.Json = true;
    // ParseOrExit hands back an exit code when the command should stop here, for example on bad
    // arguments, and nothing when it should go on.
    if (auto exit = ParseOrExit("threats", Usage, args, options, parsed)) return *exit;
#ifndef VORKA_HAS_JSON
    // Checked before the mission is loaded, so the missing JSON support is reported without
    // reading any files.
    if (parsed.Json) {
        std::cerr << "vorka-cli threats: this build has no JSON support (nlohmann-json3-dev)\n";
        return ExitFailure;
    }
#endif
    Document doc;
    // LoadForCli fills doc; on failure its message is printed and nothing else is computed.
    const TLoadResult result = LoadForCli("threats", parsed, doc);
    if (!result.Ok) {
        std::cerr << "vorka-cli threats: " << result.Message << "\n";
        return ExitFailure;
    }
    // Rings must exist first: ThreatCrossings takes them, and each crossing's Ring indexes into
    // this vector.
    const std::vector<TThreatRing> rings = ThreatRings(doc);
    const std::vector<TThreatCrossing> crossings = ThreatCrossings(doc, rings);
#ifdef VORKA_HAS_JSON
    if (parsed.Json) {
        // dump(2) indents the JSON by two spaces per level.
        std::cout << Json(doc, rings, crossings).dump(2) << "\n";
        return ExitOk;
    }
#endif
    PrintText(doc, rings, crossings);
    return ExitOk;
}

// Names the command threats, with the one-line description and RunThreats as the function that
// runs it.
const CliCommand Threats("threats", "list the threat rings and where flights cross them",
                         RunThreats);

} // namespace
