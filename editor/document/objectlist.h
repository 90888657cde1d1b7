#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document.h"

// Every flight and ground group of the document as one line of a list, so that a mission maker
// can find one by any word of its description.
struct TObjectRow {
    bool IsFlight = true;
    int Mission = 0;  // plane or ground mission row
    int Slot = 0;     // flight or group slot
    std::string Name; // the flight's callsign, the group's name
    std::string Type; // the plane, the group's first unit
    int Count = 0;    // aircraft or units
    std::string Nation;
    std::string Side; // Enemy, Allied, Neutral
    std::string Role;
    std::string MissionName; // the mission it belongs to
    int TargetWaypoint = -1; // a flight's (TargetWaypoint), -1 for none
    int32_t TargetClock = 0; // its arrival there: the time over target
    std::string Haystack;    // the columns in lower case, for filtering
};

// Flights first (mission by mission, slot by slot), then ground groups.
std::vector<TObjectRow> ListObjects(const Document& document);

// The rows (their positions) that hold the text in any column, ignoring case; every row for
// an empty text.
std::vector<int> FilterObjects(const std::vector<TObjectRow>& rows, std::string_view text);
