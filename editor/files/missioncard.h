#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "document/geometry.h"

// What a printed mission card shows of one flight: the part of the map around its route and
// targets, the targets, and one table row per waypoint. The GUI only lays it out.

struct TCardRow {
    std::string Number;   // 1-based, as the map numbers waypoints
    std::string Action;   // the action's name
    std::string Time;     // arrival as the save writes it, HH:MM:SS
    std::string Speed;    // of the leg that starts here, mph; empty on the last waypoint
    std::string Altitude; // feet
    // The length and course of that leg, as the waypoint dialog and vorka-cli route show them
    // on the waypoint the leg starts at; empty on the last waypoint.
    std::string Distance; // nautical miles
    std::string Miles;    // the same length in the game's miles
    std::string Course;   // degrees from map north
    std::string Target;   // on attack waypoints: what the flight attacks
};

// A waypoint number to print on the map: waypoints on one point share a label ("1, 5").
struct TCardLabel {
    TMapPoint At;
    std::string Text;
};

struct TCardTarget {
    TMapPoint At;
    std::string Name;
};

struct TMissionCard {
    bool Ok = false;
    std::string Message; // why there is no card
    int Mission = -1;
    int Slot = -1;
    std::string Title; // callsign, flight name and aircraft type
    std::string Role;  // role and mission kind
    std::vector<TCardTarget> Targets;
    std::vector<TCardRow> Rows;
    std::vector<TCardLabel> Labels;
    // The map cut in map pixels (y from the top), square, with a margin around route and targets.
    double Left = 0, Top = 0, Size = MapPixels;
};

// The card of the flight with that callsign (key or name, any case), or of the player's flight
// when callsign is empty.
TMissionCard PlanMissionCard(const Document& doc, std::string_view callsign);
// The card of the flight in that slot of that plane mission.
TMissionCard PlanFlightCard(const Document& doc, int mission, int slot);

// The column headings of the waypoint table.
const std::vector<std::string>& CardColumns();
