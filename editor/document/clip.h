#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "airfieldwaypoints.h"
#include "document.h"
#include "geometry.h"

// Flights and ground groups lifted out of a document for pasting. Each lies in a copy of its
// mission record that holds only the copied flights or groups, so the mission's nation, kind
// and class travel with them; ids and targets are those of the document they came from.
struct TClip {
    std::vector<TPMissionRec> Plane;
    std::vector<TGMissionRec> Ground;

    int FlightCount() const;
    int AircraftCount() const;
    int GroupCount() const;
    int UnitCount() const;
    bool Empty() const { return FlightCount() == 0 && GroupCount() == 0; }
};

// The selected flights and ground groups, in document order.
TClip CopySelection(const Document& document);

// Where a paste puts the first copied object's first waypoint: at a map point, or (no point)
// this far south-east of where it was. Every route moves by the same offset.
inline constexpr int32_t PasteStep = 10 * UnitsPerPixel;
// A take-off or landing that the move takes off its airfield takes the nearest airfield of its
// side within Reach (map units), as a drop onto it would, or becomes a plain waypoint.
struct TPastePlace {
    bool AtPoint = false;
    int32_t X = 0; // map units
    int32_t Y = 0;
    double Reach = 0;
};

struct TPasteResult {
    bool Ok = false;
    std::string Message; // why nothing was pasted (message box text, "|n" line breaks)
    int Flights = 0;
    int Groups = 0;
    // Pasted flights and groups that lost a target: it named an object that was not copied and
    // that this document does not hold.
    int ClearedTargets = 0;
    // Take-offs and landings of the pasted flights that the move took off their airfields.
    std::vector<TAirfieldSettle> Airfields;
};

// Adds the clip to the document as new flights and groups with fresh ids, callsigns, flight
// and group names, moved to the place; they become the selection and nothing else stays selected. A
// flight joins a plane mission of its nation and kind that has a free slot, else a new one;
// a group likewise a ground mission of its nation, kind and class. Targets among the copied
// objects follow the copies. Changes nothing when the paste is refused (a campaign mission,
// no mission yet, an empty clip, ids that would run out).
TPasteResult PasteClip(Document& document, const TClip& clip, const TPastePlace& place);

// "3 flights", "1 flight and 2 groups".
std::string ClipObjectsText(int flights, int groups);
