#pragma once

#include <string>
#include <vector>

#include "document/document.h"
#include "map/pickrec.h"

// The rules of picking, without any window: which objects lie near a map point, how they are
// described, what a flight may attack, and what a drop after a waypoint drag assigns.

// Pick mask bits.
enum TPickMask : int {
    MaskSameSide = 1,
    MaskOtherSide = 2,
    MaskAnyAirfield = 4, // airfields of any side
    MaskFlights = 8,
    MaskGroups = 16,
    MaskAirfields = 32,
    MaskSites = 64,
};
// Flights and ground groups of all sides, as a click picks them.
inline constexpr int MaskClick = MaskSameSide | MaskOtherSide | MaskFlights | MaskGroups;
// Everything, as hovering describes it.
inline constexpr int MaskHover = MaskClick | MaskAnyAirfield | MaskAirfields | MaskSites;
// Airfields of the same side, for the take-off and landing marker of a drag.
inline constexpr int MaskOwnAirfields = MaskSameSide | MaskAirfields;

// The view flags that decide what can be picked (those of the current view setting).
struct TPickLayers {
    bool Planes = true;
    bool Mobiles = true;
    bool Waypoints = true;
    bool Airfields = true;
    bool Statics = true;
    bool Altitudes = false;
    bool Neutrals = true;
};

// Feet per map pixel of the altitude view's raise.
inline constexpr double AltitudeScale = 6400;

// 8 screen pixels at any zoom, in map units.
inline double PickRadius(double zoom) {
    return 16384.0 / zoom;
}

// Every hit near (x, y) (map units) in collection order: airfields, sites, ground groups,
// flights. nation is the side reference of mask bits 1 and 2.
std::vector<TPickRec> CollectHits(const Document& document, const TPickLayers& layers, double x,
                                  double y, double zoom, int mask, int nation);

// The hit that hovering describes: the last selected one, else the nearest (first of equal).
int HoverChoice(const std::vector<TPickRec>& hits);

// "2 F16, Egypt, Intercept Air @15000 Feet" (plus " [ Player ]").
std::string FlightText(const TWorldRec& world, const TPMissionRec& mission,
                       const TFlightRec& flight, int altitude);
// "3 Units, Egypt, Column Defend".
std::string GroupText(const TGMissionRec& mission, const TGroupRec& group);

// The airfield, else the site, at exactly that catalogue position (Kind 263 or 264, Mission =
// position, Slot = Layout); Mission -1 when there is none.
TPickRec DescribePlaceAt(int32_t X, int32_t Y);

// The members of a flight (PILOT keys) or a ground group (GROUNDUNIT keys) named by an id, the
// one with the mobile target id selected; disabled when the id names nothing.
struct TTargetUnitsFill {
    std::vector<std::string> Items;
    int Selected = -1;
    bool Enabled = false;
};
TTargetUnitsFill FillTargetUnits(const Document& document, int32_t referenceId,
                                 int32_t mobileTargetId);

// Kind 259 (flight) or 262 (ground group) with mission and slot of the object with that id;
// kind 0 and mission -1 when none.
TPickRec FindById(const Document& document, int32_t id);

// The pick mask of the targets that the flight's role allows; 0 when none.
int TargetMask(const Document& document, int mission, int flight);

// Applies a hit to the selection: unless toggle (Ctrl), everything is unselected first; then
// the hit's flight or group is selected (with toggle: flipped). Places are never selected.
void SelectHit(Document& document, const TPickRec& hit, bool toggle);
// Selects exactly the flights and groups whose first waypoint lies in the rectangle (map
// units, ends included, corners in any order).
void SelectInBox(Document& document, double x1, double y1, double x2, double y2);

// The three steps of the assignment after a flight waypoint drag, each on its own.
// Step 1: the flight attacks the hit (a flight, a ground group or a place).
void AssignTarget(Document& document, int mission, int flight, int waypoint,
                  const TPickRec& target);
// Step 2: the waypoint takes off from or lands on the airfield hit.
void AssignAirfield(Document& document, int mission, int flight, int waypoint,
                    const TPickRec& airfield);
// Step 3: a take-off or landing waypoint dragged off its airfield becomes a plain one.
void LeaveAirfield(Document& document, int mission, int flight, int waypoint, double x, double y);
// The question of step 2: "Assign <airfield> for landing" / " for takeoff".
std::string AirfieldQuestion(const TPickRec& airfield, int waypoint);
// The question before a dropped-on object becomes the target: "Assign target " and the object
// as the status bar names it.
std::string TargetQuestion(const TPickRec& target);
