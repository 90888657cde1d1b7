#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document.h"
#include "geometry.h"
#include "route.h"
#include "worldobjects.h"

// How far a unit reaches aircraft: the nominal engagement radius of its weapons and the
// detection radius of its search radar, in nautical miles; 0 where it has none.
struct TThreatRadii {
    double EngageNm = 0;
    double DetectNm = 0;
};

// The radii of a GROUNDUNIT row; a type that does not shoot at aircraft has none.
TThreatRadii UnitThreat(int unitType);
// The radii of the AAA sites among the world's places (category 3).
TThreatRadii AAASiteThreat();

inline constexpr int AAASiteCategory = 3;

// Map units of a length in nautical miles, on the game's scale of 3 miles a map pixel.
double UnitsOfNm(double nm);

// One group's or one AAA site's reach: the largest radii of its units, and the unit type
// that gives the engagement radius.
struct TThreatRing {
    enum class TKind : uint8_t { Group, Site };
    TKind Kind = TKind::Group;
    int Mission = -1; // ground mission row and group slot
    int Slot = -1;
    int Site = -1; // row of Sites
    int UnitType = 0;
    int Nation = NoNation;
    TThreatRadii Radii;
};

// The ring's side as the player sees it (enemy, ally, neutral); a nation of no side is neutral.
int ThreatSide(const TWorldRec& world, const TThreatRing& ring);

// Every ring of the document's groups and of the world's AAA sites, groups first.
std::vector<TThreatRing> ThreatRings(const Document& doc);

// The radii of a group: the largest of its units'; UnitType receives the unit type giving the
// engagement radius.
TThreatRadii GroupThreat(const TGroupRec& group, int* unitType = nullptr);

// Where the ring stands at a clock time (seconds after midnight); without one, at the group's
// first waypoint.
TMapPointF ThreatCentre(const Document& doc, const TThreatRing& ring,
                        std::optional<double> clock = std::nullopt);

// A ring's course in time, as the mission clock moves its group: at Points[k] at Times[k],
// straight and at an even pace between, standing at the first point before the first time and
// at the last after the last. A ring that never moves has one point.
struct TThreatPath {
    std::vector<double> Times;
    std::vector<TMapPointF> Points;
    TMapPointF At(double clock) const;
};
TThreatPath ThreatPathOf(const Document& doc, const TThreatRing& ring);

// "SA 6" of "SA 6, Anti aircraft vehicle"; "AAA" for a site.
std::string ThreatTypeName(const TThreatRing& ring);
// "group 'Column Waiting' (France)" or "site 'Djibouti' (Djibouti)".
std::string ThreatOwnerText(const Document& doc, const TThreatRing& ring);
