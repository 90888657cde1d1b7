/*
 * Implements route. It loads a mission, builds a TFlightRoute for every flight of every plane
 * mission (or only the flights matching FLIGHT), and prints each one as a fixed-width table. When
 * the JSON header was found at build time, it can instead print all of them as one JSON array.
 * Each TFlightRoute holds pointers into the loaded Document next to its measured legs and arrival
 * clocks, so the document must stay alive until printing ends.
 */
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "command.h"
#include "document/asciicase.h"
#include "document/missionclock.h"
#include "document/route.h"
#include "document/vocabulary.h"
#include "document/worldobjects.h"
#include "files/clock.h"
#include "files/legfigures.h"
#include "missionargs.h"

#if __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
// This is set only when the nlohmann JSON header is found; without it, --json is refused at run
// time.
#define VORKA_HAS_JSON 1
#endif

namespace {

constexpr const char* Usage =
    "usage: vorka-cli route GAME NAME [FLIGHT] [--type training|multiplayer|campaign]\n"
    "                       [--group G] [--wizard] [--json]\n"
    "\n"
    "Loads mission NAME from the game folder GAME as the editor's Load does and prints\n"
    "each flight's legs: waypoint, action, arrival (the clock time at which the flight is\n"
    "there, as the save writes it), speed (mph), altitude (feet), the\n"
    "leg that starts there (its length in nautical and in statute miles, one length on\n"
    "the game's scale of 3 miles a map pixel; its course from map north; its flying\n"
    "time) and the waypoint's latitude and longitude, then the route's totals.\n"
    "FLIGHT picks one flight by its callsign or name (any case). --json prints the same\n"
    "as a JSON array, one object per flight.\n";

// A flight matches on its callsign key, its callsign name or its own name, each compared without
// regard to case.
bool FlightMatches(const TFlightRec& flight, std::string_view wanted) {
    return EqualNoCase(wanted, KeyOf(CALLSIGN, flight.Callsign)) ||
           EqualNoCase(wanted, NameOf(CALLSIGN, flight.Callsign)) ||
           EqualNoCase(wanted, GetText(flight.Name));
}

// One flight with everything its table shows.
struct TFlightRoute {
    // These point into the Document and are valid only while it exists.
    const TPMissionRec* Mission;
    const TFlightRec* Flight;
    TRouteTable Table;
    std::vector<int32_t> Clocks; // each waypoint's arrival
};

// Arrivals are counted from the world's Time field, so the clock column follows the mission's
// start time.
TFlightRoute RouteOf(const Document& doc, const TPMissionRec& mission, const TFlightRec& flight) {
    return {&mission, &flight, MeasureRoute(flight),
            FlightArrivals(flight, doc.World.Current->Time)};
}

std::string Heading(const TFlightRoute& r) {
    return std::string("Mission \"") + std::string(GetText(r.Mission->Name)) + "\" (" +
           NameOf(NATION, r.Mission->Nation) + "), flight " + NameOf(CALLSIGN, r.Flight->Callsign) +
           ": " + std::to_string(r.Flight->AircraftCount) + " " + KeyOf(PLANE, r.Flight->Plane) +
           ", " + NameOf(FLIGHT, r.Flight->FlightRole);
}

void PrintText(std::ostream& out, const TFlightRoute& r) {
    // Heading joins 8-bit mission text with vocabulary names, so it is converted to UTF-8 for the
    // terminal.
    out << Latin1ToUtf8(Heading(r)) << "\n";
    out << " WP  Action         Arrival   Speed  Altitude     Nm     Mi  Course  Flying   "
           "Position\n";
    char line[256];
    for (const TRouteLeg& row : r.Table.Rows) {
        const TFlightWaypoint& w = r.Flight->Waypoints[row.Waypoint];
        // This blank field takes the place of the leg figures on the last row, which starts no
        // leg.
        std::string leg = "                                    ";
        if (!row.Last) {
            char figures[96];
            std::snprintf(figures, sizeof figures, "%6.1f %6.0f  %s    %-8s", row.Leg.Nm,
                          row.Leg.Miles, FormatCourse(row.Leg.Course).c_str(),
                          FormatDuration(row.Leg.Seconds).c_str());
            leg = figures;
        }
        // The last waypoint has no leg after it, so its speed shows as a dash.
        const std::string speed = row.Last ? "-" : std::to_string(w.Speed);
        // Waypoints are printed counting from 1, while row.Waypoint stays 0-based for indexing
        // Waypoints and Clocks.
        std::snprintf(line, sizeof line, "%3d  %-13s  %-8s  %5s  %8d  %s %s\n", row.Waypoint + 1,
                      KeyOf(PWAYPOINT, w.Action),
                      ClockText(r.Clocks[static_cast<size_t>(row.Waypoint)]).c_str(), speed.c_str(),
                      w.Altitude, leg.c_str(), FormatLatLon(row.Position).c_str());
        out << line;
    }
    std::snprintf(line, sizeof line, "Total %.1f nm / %.0f mi, %s\n\n", r.Table.TotalNm,
                  r.Table.TotalMiles, FormatDuration(r.Table.TotalSeconds).c_str());
    out << line;
}

#ifdef VORKA_HAS_JSON
// Carries the table's figures plus raw numbers. Arrival is the raw clock value next to its
// formatted Time. Speed and Leg are left out on the last waypoint, as the text table does.
nlohmann::json Json(const TFlightRoute& r) {
    using nlohmann::json;
    json waypoints = json::array();
    for (const TRouteLeg& row : r.Table.Rows) {
        const TFlightWaypoint& w = r.Flight->Waypoints[row.Waypoint];
        json item = {{"Waypoint", row.Waypoint + 1},
                     {"Action", KeyOf(PWAYPOINT, w.Action)},
                     {"Time", ClockText(r.Clocks[static_cast<size_t>(row.Waypoint)])},
                     {"Arrival", r.Clocks[static_cast<size_t>(row.Waypoint)]},
                     {"Altitude", w.Altitude},
                     {"Latitude", row.Position.Lat},
                     {"Longitude", row.Position.Lon},
                     {"Position", FormatLatLon(row.Position)}};
        if (!row.Last) {
            item["Speed"] = w.Speed;
            item["Leg"] = {{"Nm", row.Leg.Nm},
                           {"Miles", row.Leg.Miles},
                           {"Course", row.Leg.Course},
                           {"Seconds", row.Leg.Seconds}};
        }
        waypoints.push_back(item);
    }
    // Names read from the document are converted to UTF-8 before going into JSON.
    return {{"Mission", Latin1ToUtf8(GetText(r.Mission->Name))},
            {"Nation", NameOf(NATION, r.Mission->Nation)},
            {"Callsign", NameOf(CALLSIGN, r.Flight->Callsign)},
            {"Name", Latin1ToUtf8(GetText(r.Flight->Name))},
            {"Plane", KeyOf(PLANE, r.Flight->Plane)},
            {"Waypoints", waypoints},
            {"TotalNm", r.Table.TotalNm},
            {"TotalMiles", r.Table.TotalMiles},
            {"TotalSeconds", r.Table.TotalSeconds}};
}
#endif

int RunRoute(const std::vector<std::string>& args) {
    TMissionArgs parsed;
    // Two positionals are required, plus the optional FLIGHT.
    TMissionOptionSet options{2};
    options.Wizard = true;
    options.Json = true;
    options.OptionalPositionals = 1;
    if (auto exit = ParseOrExit("route", Usage, args, options, parsed)) return *exit;
#ifndef VORKA_HAS_JSON
    // The parser accepts --json in every build, so a build without JSON refuses it here, before
    // anything is loaded.
    if (parsed.Json) {
        std::cerr << "vorka-cli route: this build has no JSON support (nlohmann-json3-dev)\n";
        return ExitFailure;
    }
#endif
    Document doc;
    const TLoadResult result = LoadForCli("route", parsed, doc);
    if (!result.Ok) {
        std::cerr << "vorka-cli route: " << result.Message << "\n";
        return ExitFailure;
    }
    const std::string wanted = parsed.Positionals.size() > 2 ? parsed.Positionals[2] : "";
    std::vector<TFlightRoute> routes;
    for (int m = 0; m < doc.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *doc.PMission.Table.Row(m);
        // Plane missions are walked in table order and their flights in slot order, so output
        // follows the document's order.
        for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f)
            if (wanted.empty() || FlightMatches(mission.Flights[f], wanted))
                routes.push_back(RouteOf(doc, mission, mission.Flights[f]));
    }
    // An empty result is an error only when FLIGHT filters the flights; with no filter, a document
    // without flights prints nothing and exits 0.
    if (!wanted.empty() && routes.empty()) {
        std::cerr << "vorka-cli route: no flight called '" << wanted << "'\n";
        return ExitFailure;
    }
#ifdef VORKA_HAS_JSON
    if (parsed.Json) {
        nlohmann::json all = nlohmann::json::array();
        for (const TFlightRoute& r : routes) all.push_back(Json(r));
        // dump(2) indents by two spaces. Every route goes into one array, even when FLIGHT picked
        // a single flight.
        std::cout << all.dump(2) << "\n";
        return ExitOk;
    }
#endif
    for (const TFlightRoute& r : routes) PrintText(std::cout, r);
    return ExitOk;
}

const CliCommand Route("route", "print each flight's legs: distances, courses, times, positions",
                       RunRoute);

} // namespace
