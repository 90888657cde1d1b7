#pragma once

#include <cstdint>

// Kinds of hit: what a pick record points at.
enum TPickKind : int32_t {
    PickNone = 0,
    PickFlightWaypoint = 256,
    PickFlightAltitude = 257,
    PickFlightLeg = 258,
    PickFlightSymbol = 259,
    PickGroundWaypoint = 260,
    PickGroundLeg = 261,
    PickGroundSymbol = 262,
    PickAirfield = 263,
    PickSite = 264,
};

// One object under the mouse, handed from the map to the property dialogs and between them.
struct TPickRec {
    bool Selected = false;
    char Text[83] = {};
    int32_t Kind = PickNone;
    int32_t Mission = -1; // plane or ground mission row; for places, the catalogue position
    int32_t Slot = 0;     // flight or group slot; for places, the Layout
    int32_t Index = 0;    // waypoint index (for a leg midpoint: the leg's later waypoint)
    float Distance = 0;
};

inline bool IsFlightPick(int32_t kind) {
    return kind >= PickFlightWaypoint && kind <= PickFlightSymbol;
}
inline bool IsGroundPick(int32_t kind) {
    return kind >= PickGroundWaypoint && kind <= PickGroundSymbol;
}
