#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "briefing.h"
#include "document/document.h"

// Mistakes in a mission that loads and saves: what the game would refuse (an error) or
// what would just play badly (a warning); and what is worth knowing though meant (information). The
// rules are one table, so the command line, the Problems window and the save guard list the same
// findings.

enum class TSeverity : uint8_t { Error, Warning, Info };

// What a finding points at, for selecting it on the map: a flight or a ground group by
// mission row and slot, and the waypoint when one is meant (-1 otherwise).
struct TFindingObject {
    enum class TKind : uint8_t { None, Flight, Group };
    TKind Kind = TKind::None;
    int Mission = -1;
    int Slot = -1;
    int Waypoint = -1;
    bool Leg = false; // the leg from Waypoint to the next one is meant
    friend bool operator==(const TFindingObject&, const TFindingObject&) = default;
};

struct TFinding {
    const char* Rule = "";
    TSeverity Severity = TSeverity::Warning;
    std::string Text; // names the object: callsign or group name, waypoint number
    TFindingObject Object;
};

// Whether a map pixel is sea: x east, y north from the south edge (the sea grid's rows).
using TSeaTest = std::function<bool(int32_t xs, int32_t ys)>;

struct TCheckInput {
    const Document& Doc;
    const TStyledText* Briefing = nullptr; // nothing: the briefing is not checked
    TSeaTest IsSea;                        // empty: ships and land units are not checked
};

struct TCheckRule {
    const char* Name;
    TSeverity Severity;
    const char* Summary;
};

// The rules in the order their findings are listed.
const std::vector<TCheckRule>& CheckRules();

std::vector<TFinding> CheckMission(const TCheckInput& input);

int CountErrors(const std::vector<TFinding>& findings);
int CountOf(const std::vector<TFinding>& findings, TSeverity severity);

const char* SeverityName(TSeverity severity);

// How far (map units) a take-off or landing waypoint may lie from its airfield.
inline constexpr float AirfieldReach = 2 * 2048;
