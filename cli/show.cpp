/*
 * Implements show, which loads a mission and prints the whole document as one JSON object. Small
 * builders turn each record into a json value: Vocab pairs a keyword position with its key, Text
 * reads a fixed char field, and Array copies a fixed array. World, PlaneMission, GroundMission,
 * Flight and Group nest these builders. PrintDocument writes the top-level object by hand,
 * building and printing one mission at a time through PrintValue. PrintValue converts the value's
 * strings to UTF-8 and indents it to its depth. Without the JSON library, the command still parses
 * its arguments and then exits 1.
 */
#include <cmath>
#include <iostream>

#include "command.h"
#include "document/projection.h"
#include "document/vocabulary.h"
#include "document/worldobjects.h"
#include "missionargs.h"

#if __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
// Every builder below exists only when this is defined.
#define VORKA_HAS_JSON 1
#endif

namespace {

constexpr const char* Usage =
    "usage: vorka-cli show GAME NAME [--type training|multiplayer|campaign] [--group G]\n"
    "                      [--wizard]\n"
    "\n"
    "Loads mission NAME from the game folder GAME (or from its wizard folder) as the\n"
    "editor's Load does and prints the whole document as JSON: every record field\n"
    "under its own name, keyword values as {\"Position\", \"Key\"}, and the briefing\n"
    "as its tagged lines. Exits 1 with the editor's message when the load fails.\n";

#ifdef VORKA_HAS_JSON
using nlohmann::json;

// Key stays null when the position lies outside the table, so a stored value the table does not
// know still appears with its number. Example: position -1 gives {"Position": -1, "Key": null}.
json Vocab(const TKeywordRow* table, int position) {
    json v = {{"Position", position}, {"Key", nullptr}};
    if (position >= 0 && position < RowCount(table)) v["Key"] = KeyOf(table, position);
    return v;
}

// The field is taken by array reference, so its size is part of the type; the text is copied into
// a std::string before it becomes a json value.
template <size_t N> json Text(const char (&field)[N]) {
    return std::string(GetText(field));
}

// Where a waypoint really is, to a few metres.
void AddLatLon(json& waypoint, int32_t x, int32_t y) {
    const TLatLon at = LatLonOfMap({double(x), double(y)});
    // Rounding keeps five decimals: a latitude of 51.4778723 gives round(5147787.23) = 5147787,
    // divided by 1e5, which is 51.47787.
    waypoint["Latitude"] = std::round(at.Lat * 1e5) / 1e5;
    waypoint["Longitude"] = std::round(at.Lon * 1e5) / 1e5;
}

// All N elements are copied, whatever count field the record holds.
template <typename T, size_t N> json Array(const T (&values)[N]) {
    return json(std::vector<T>(values, values + N));
}

json Target(const TTargetRec& t) {
    return {{"Kind", Vocab(ATTACK, t.Kind)}, {"Mobile", t.Mobile}, {"Static", Array(t.Static)}};
}

json World(const TWorld& world) {
    const TWorldRec& w = *world.Current;
    json nations = json::array();
    // Every nation index and every failure index up to its count is listed, whatever the mission
    // uses.
    for (int n = 0; n < NationCount; ++n) {
        nations.push_back({{"Nation", Vocab(NATION, n)},
                           {"Coalition", Vocab(PROTAGONIST, w.Nations[n].Coalition)},
                           {"Side", Vocab(ALLIANCE, w.Nations[n].Side)}});
    }
    json failures = json::array();
    for (int f = 0; f < FailureCount; ++f) {
        failures.push_back({{"Failure", Vocab(FAILURE, f)},
                            {"Percent", w.Failures[f].Percent},
                            {"Delay", w.Failures[f].Delay}});
    }
    // nlohmann::json keeps object keys sorted, so the order written here does not decide the order
    // in the output.
    return {{"Defined", world.Defined},
            {"Title", Text(w.Title)},
            {"Kind", w.Kind},
            {"Reserved", w.Reserved},
            {"Date", Text(w.Date)},
            {"Time", w.Time},
            {"PdlFile", Text(w.PdlFile)},
            {"MdlFile", Text(w.MdlFile)},
            {"UdlFile", Text(w.UdlFile)},
            {"KdlFile", Text(w.KdlFile)},
            {"PlayerCount", w.PlayerCount},
            {"PlayerAircraft", Array(w.PlayerAircraft)},
            {"PlayerNation", Vocab(NATION, w.PlayerNation)},
            {"LandCondition", w.LandCondition},
            {"MissionScore", w.MissionScore},
            {"Nations", nations},
            {"Failures", failures},
            {"LastMissionOrder", w.LastMissionOrder},
            {"LastAircraftId", w.LastAircraftId},
            {"LastUnitId", w.LastUnitId},
            {"LastFlightId", w.LastFlightId},
            {"LastGroupId", w.LastGroupId}};
}

json Flight(const TFlightRec& f) {
    json waypoints = json::array();
    // Both the stored count and MaxWaypoints bound the loop, so a count larger than the array
    // stops at its end, and a negative count gives an empty list.
    for (int i = 0; i < f.WaypointCount && i < MaxWaypoints; ++i) {
        const TFlightWaypoint& w = f.Waypoints[i];
        // Place keeps its raw number next to the airfield name.
        waypoints.push_back({{"Action", Vocab(PWAYPOINT, w.Action)},
                             {"X", w.X},
                             {"Y", w.Y},
                             {"Altitude", w.Altitude},
                             {"Place", {{"Position", w.Place}, {"Name", AirfieldName(w.Place)}}},
                             {"Speed", w.Speed},
                             {"Eta", w.Eta},
                             {"PassCondition", w.PassCondition}});
        // Latitude and longitude are added after the push, because AddLatLon edits the element
        // already in the array through back().
        AddLatLon(waypoints.back(), w.X, w.Y);
    }
    json pylons = json::array();
    // Every pylon is listed; no count limits them.
    for (int p : f.Pylons) pylons.push_back(Vocab(WEAPON, p));
    json aircraft = json::array();
    // As with waypoints, the stored count is bounded by the array size MaxAircraft.
    for (int i = 0; i < f.AircraftCount && i < MaxAircraft; ++i) {
        const TAircraftRec& a = f.Aircraft[i];
        aircraft.push_back({{"AircraftId", a.AircraftId},
                            {"FileNumber", a.FileNumber},
                            {"Target", Target(a.Target)},
                            {"Reserved", a.Reserved},
                            {"TargetDestroyedCondition", a.TargetDestroyedCondition},
                            {"KilledCondition", a.KilledCondition}});
    }
    return {{"FlightId", f.FlightId},
            {"FileNumber", f.FileNumber},
            {"Selected", f.Selected},
            {"Name", Text(f.Name)},
            {"Callsign", Vocab(CALLSIGN, f.Callsign)},
            {"Plane", Vocab(PLANE, f.Plane)},
            {"FlightRole", Vocab(FLIGHT, f.FlightRole)},
            {"HomeBase", Array(f.HomeBase)},
            {"CampPos", Array(f.CampPos)},
            {"WaypointCount", f.WaypointCount},
            {"Waypoints", waypoints},
            {"Loadout", Vocab(LOADOUT, f.Loadout)},
            {"Pylons", pylons},
            {"TargetGroup", f.TargetGroup},
            {"Reserved", f.Reserved},
            {"AircraftCount", f.AircraftCount},
            {"Aircraft", aircraft},
            {"Fuel", f.Fuel},
            {"KilledCondition", f.KilledCondition}};
}

json Group(const TGroupRec& g) {
    json waypoints = json::array();
    for (int i = 0; i < g.WaypointCount && i < MaxGroupWaypoints; ++i) {
        const TGroupWaypoint& w = g.Waypoints[i];
        waypoints.push_back(
            {{"X", w.X}, {"Y", w.Y}, {"Action", Vocab(GWAYPOINT, w.Action)}, {"Time", w.Time}});
        AddLatLon(waypoints.back(), w.X, w.Y);
    }
    json units = json::array();
    for (int i = 0; i < g.UnitCount && i < MaxUnits; ++i) {
        const TUnitRec& u = g.Units[i];
        units.push_back({{"UnitId", u.UnitId},
                         {"FileNumber", u.FileNumber},
                         {"UnitType", Vocab(GROUNDUNIT, u.UnitType)},
                         {"Status", u.Status},
                         {"Munit", u.Munit},
                         {"KilledCondition", u.KilledCondition}});
    }
    return {{"GroupId", g.GroupId},
            {"FileNumber", g.FileNumber},
            {"Selected", g.Selected},
            {"Name", Text(g.Name)},
            {"Formation", Vocab(FORMATION, g.Formation)},
            {"Role", Vocab(GROLE, g.Role)},
            {"Commander", g.Commander},
            {"CampData", Array(g.CampData)},
            {"WaypointCount", g.WaypointCount},
            {"Waypoints", waypoints},
            {"UnitCount", g.UnitCount},
            {"Units", units},
            {"Target", Target(g.Target)},
            {"KilledCondition", g.KilledCondition}};
}

json PlaneMission(const TPMissionRec& r) {
    json flights = json::array();
    for (int f = 0; f < r.FlightCount && f < MaxFlights; ++f)
        flights.push_back(Flight(r.Flights[f]));
    return {{"Order", r.Order},
            {"Name", Text(r.Name)},
            {"Nation", Vocab(NATION, r.Nation)},
            {"MissionKind", Vocab(MISSION, r.MissionKind)},
            {"CampData", Array(r.CampData)},
            {"FlightCount", r.FlightCount},
            {"Flights", flights}};
}

json GroundMission(const TGMissionRec& r) {
    json groups = json::array();
    for (int g = 0; g < r.GroupCount && g < MaxGroups; ++g) groups.push_back(Group(r.Groups[g]));
    return {{"Order", r.Order},
            {"Name", Text(r.Name)},
            {"Nation", Vocab(NATION, r.Nation)},
            {"GroundMission", Vocab(GMISSION, r.GroundMission)},
            {"GroupClass", Vocab(GROUPCLASS, r.GroupClass)},
            {"GroupCount", r.GroupCount},
            {"Groups", groups}};
}

// Walks arrays and objects recursively and converts only string values. Object keys are not
// reached by iterating an object; here they are plain ASCII literals.
void ToUtf8(json& j) {
    if (j.is_string()) {
        j = Latin1ToUtf8(j.get<std::string>());
    } else if (j.is_structured()) {
        for (auto& child : j) ToUtf8(child);
    }
}

// One value as dump(2) prints it `depth` levels down. Mission texts are 8-bit; JSON wants
// UTF-8, so bytes above 127 are taken as Latin-1.
void PrintValue(std::ostream& out, json value, int depth) {
    // value is a by-value parameter, so the conversion does not alter the caller's tree.
    ToUtf8(value);
    const std::string text = value.dump(2);
    // dump(2) indents nested lines as if the value sat at the top level. Adding 2*depth spaces
    // after each newline moves them to the value's place in the outer object.
    const std::string indent(static_cast<size_t>(2 * depth), ' ');
    for (char c : text) {
        // The first line gets no extra indent, because the caller has already written the key or
        // the leading spaces.
        out << c;
        if (c == '\n') out << indent;
    }
}

// The whole document as one JSON object, the same bytes as dumping it at once, but built
// one mission at a time: a large mission costs a small multiple of its file, not a tree of
// every value. Keys in the order dump gives them.
void PrintDocument(std::ostream& out, const Document& doc, const TStyledText& briefing) {
    // Writes one array member of the top-level object. An empty table prints [] on one line, as
    // dump(2) does for an empty array. Each member ends with a comma, because World always
    // follows.
    auto list = [&](const char* key, int count, const auto& item) {
        out << "  \"" << key << "\": ";
        if (count == 0) {
            out << "[],\n";
            return;
        }
        out << "[\n";
        for (int i = 0; i < count; ++i) {
            out << "    ";
            PrintValue(out, item(i), 2);
            // The last item gets no comma, as JSON requires.
            out << (i + 1 < count ? ",\n" : "\n");
        }
        out << "  ],\n";
    };
    // Members are written in the sorted key order that dump would give: Briefing, GroundMissions,
    // PlaneMissions, World. That keeps the bytes the same as dumping one tree.
    out << "{\n  \"Briefing\": ";
    PrintValue(out, SaveBriefing(briefing), 1);
    out << ",\n";
    list("GroundMissions", doc.GMission.Table.Count(),
         [&](int m) { return GroundMission(*doc.GMission.Table.Row(m)); });
    list("PlaneMissions", doc.PMission.Table.Count(),
         [&](int m) { return PlaneMission(*doc.PMission.Table.Row(m)); });
    out << "  \"World\": ";
    PrintValue(out, World(doc.World), 1);
    // World is the last member, so it is closed without a comma.
    out << "\n}\n";
}
#endif

int RunShow(const std::vector<std::string>& args) {
    TMissionArgs parsed;
    // Two positionals and --wizard only; --json is not offered, since the output is always JSON.
    TMissionOptionSet options{2};
    options.Wizard = true;
    // Parsing runs in every build, so help and usage errors behave the same with or without JSON
    // support.
    if (auto exit = ParseOrExit("show", Usage, args, options, parsed)) return *exit;
#ifdef VORKA_HAS_JSON
    Document doc;
    const TLoadResult result = LoadForCli("show", parsed, doc);
    if (!result.Ok) {
        std::cerr << "vorka-cli show: " << result.Message << "\n";
        return ExitFailure;
    }
    PrintDocument(std::cout, doc, result.Briefing);
    return ExitOk;
#else
    std::cerr << "vorka-cli show: this build has no JSON support (nlohmann-json3-dev)\n";
    return ExitFailure;
#endif
}

const CliCommand Show("show", "print a mission as JSON, loaded as the editor loads it", RunShow);

} // namespace
