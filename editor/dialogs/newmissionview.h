#pragma once

#include <array>
#include <string>
#include <string_view>

#include "dialogs/flightrules.h"

// The plain rules of the new-mission dialog: the row it appends, its current flight slot, what
// its controls show and what each handler does to the document.
struct TNewMissionState {
    int Row = -1;
    int Slot = 0;
};

struct TNewMissionView {
    TListFill Nation;
    TListFill Mission;
    TListFill FlightRole;
    TListFill Plane;
    TListFill Callsign;
    std::string Name;
    int PilotCount = 1;
    std::array<TSlotView, 4> Flights;
    int Marker = 0;
};

// Where the first waypoints of a created mission go: the requested map pixel (x > 0), else the
// view centre (map pixels) unless the map is at zoom 1, else the map centre.
struct TNewMissionPlace {
    int X = -1;
    int Y = -1;
    double CentreX = 0;
    double CentreY = 0;
    double Zoom = 1;
};

// Appends the mission row being built and starts on slot 0.
TNewMissionState BeginNewMission(Document& document);
TNewMissionView NewMissionView(Document& document, const TNewMissionState& state);

void NewMissionNation(Document& document, const TNewMissionState& state, int nation);
void NewMissionKind(Document& document, const TNewMissionState& state, int kind);
void NewMissionRole(Document& document, const TNewMissionState& state, int role);
void NewMissionPlane(Document& document, const TNewMissionState& state, int plane);
void NewMissionPilots(Document& document, const TNewMissionState& state, int count);
void NewMissionCallsign(Document& document, const TNewMissionState& state, int callsign);
void NewMissionName(Document& document, const TNewMissionState& state, std::string_view name);

// " Create": false (nothing changed) while the mission has no flight; otherwise numbers the
// mission and gives every flight its ids and its first waypoint.
bool CreateNewMission(Document& document, const TNewMissionState& state,
                      const TNewMissionPlace& place);
// " Cancel": removes the appended row again.
void CancelNewMission(Document& document, const TNewMissionState& state);

// The dialog builds the mission in a scratch copy of the world, so that the document (and its
// undo history) never holds a half-made mission: a created mission is appended to the document
// with the ids the scratch handed out. Returns the new row.
void BeginScratch(Document& scratch, const Document& document);
int CommitNewMission(Document& document, const Document& scratch, const TNewMissionState& state);
