#pragma once

#include <string>

#include "document/document.h"
#include "map/pickrec.h"

// Flights whose symbols stand on the same map point (a new mission places all its flights at
// the click point). The positions stay as they are; only the labels are set apart.

// How many flights have their first waypoint exactly where this flight has its own (itself
// included); 0 when the flight does not exist.
int FlightsSharingPoint(const Document& document, int mission, int flight);

// This flight's place among the flights sharing its point, counted in drawing order (missions
// in table order, flights in reverse slot order): 0 for the first, whose label stays put.
int StackPosition(const Document& document, int mission, int flight);
// The same for a flight of the document given by reference.
int StackPosition(const Document& document, const TFlightRec& flight);

// The status bar text for the object under the mouse: " No object" when nothing is there, a
// hint over a selected flight's altitude handle, and the number of flights over a symbol that
// several flights share.
std::string HoverStatus(const Document& document, bool found, const TPickRec& hit);
