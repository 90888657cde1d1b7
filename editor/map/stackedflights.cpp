/*
 * Finds flights whose first waypoints lie on exactly the same map point, counts them and ranks
 * each among them, and builds the hover status text from that. All of these answers come from one
 * walk, ForEachSharing, so the count and the positions agree on the same drawing order.
 */
#include "map/stackedflights.h"

#include <algorithm>

namespace {

// Returns null for a mission or slot out of range and for a flight without waypoints, which has no
// point to share.
const TFlightRec* FlightAt(const Document& document, int mission, int flight) {
    const auto& table = document.PMission.Table;
    if (mission < 0 || mission >= table.Count()) return nullptr;
    const TPMissionRec& m = *table.Row(mission);
    if (flight < 0 || flight >= std::min(m.FlightCount, MaxFlights)) return nullptr;
    const TFlightRec& f = m.Flights[flight];
    return f.WaypointCount > 0 ? &f : nullptr;
}

// Compares the first waypoints exactly; nearby points do not count.
bool SamePoint(const TFlightRec& a, const TFlightRec& b) {
    return a.Waypoints[0].X == b.Waypoints[0].X && a.Waypoints[0].Y == b.Waypoints[0].Y;
}

// Calls visit(mission, flight) for every flight standing on the point of the given one, in
// drawing order, until visit returns false.
template <typename Visit>
void ForEachSharing(const Document& document, const TFlightRec& at, Visit&& visit) {
    const auto& table = document.PMission.Table;
    for (int m = 0; m < table.Count(); ++m) {
        const TPMissionRec& mission = *table.Row(m);
        // Flights are walked from the highest slot down, and the walk includes the given flight
        // itself.
        for (int f = std::min(mission.FlightCount, MaxFlights) - 1; f >= 0; --f) {
            const TFlightRec& other = mission.Flights[f];
            if (other.WaypointCount > 0 && SamePoint(other, at) && !visit(m, f)) return;
        }
    }
}

} // namespace

int FlightsSharingPoint(const Document& document, int mission, int flight) {
    const TFlightRec* at = FlightAt(document, mission, flight);
    if (!at) return 0;
    int count = 0;
    ForEachSharing(document, *at, [&](int, int) { return ++count, true; });
    return count;
}

int StackPosition(const Document& document, int mission, int flight) {
    const TFlightRec* at = FlightAt(document, mission, flight);
    return at ? StackPosition(document, *at) : 0;
}

int StackPosition(const Document& document, const TFlightRec& flight) {
    if (flight.WaypointCount <= 0) return 0;
    int position = 0;
    ForEachSharing(document, flight, [&](int m, int f) {
        // Identity is by address, so the flight must lie in this document's table. The walk stops
        // on reaching it, and position counts the flights visited before it.
        if (&document.PMission.Table.Row(m)->Flights[f] == &flight) return false;
        ++position;
        return true;
    });
    return position;
}

std::string HoverStatus(const Document& document, bool found, const TPickRec& hit) {
    if (!found) return " No object";
    if (hit.Kind == PickFlightAltitude && hit.Selected)
        return " Drag up or down to set the altitude";
    if (hit.Kind == PickFlightSymbol) {
        const int here = FlightsSharingPoint(document, hit.Mission, hit.Slot);
        // Applies only when several flights share the symbol's point: three flights, for example,
        // give " 3 flights here: " followed by the description.
        if (here > 1) {
            std::string text = " ";
            text.append(std::to_string(here)).append(" flights here: ").append(hit.Text);
            return text;
        }
    }
    std::string text = " ";
    return text.append(hit.Text);
}
