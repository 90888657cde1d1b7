#pragma once

#include <string>
#include <string_view>

#include "document/document.h"

// The text of one mission's file set, each file with CR LF line ends.
struct TMissionFileSet {
    std::string Name; // the normalised base name
    std::string Udl;
    std::string Pdl; // built for every kind; written for kinds 0 and 1 only
    std::string Mdl;
    std::string Kdl; // multiplayer kind only, else empty
};

// The mission base name from the caller's text: cut at the first dot, upper
// case, the game's own name prefixes (SIM, CO_OP, DOG, KOTS) marked with a C,
// at most 8 characters. Empty when nothing is left.
std::string NormaliseMissionName(std::string_view text);

// Current local date and time as dd/mm/yyyy hh:mm:ss, for the files' last line.
std::string CurrentStamp();

// Builds the file texts of the document under an already normalised name.
// Numbers the document afresh (FileNumber of flights, aircraft, groups and
// units) and stores the flights' computed Etas back, as the save does.
// stamp is the date and time of the closing comment line.
TMissionFileSet BuildMissionFiles(Document& doc, std::string_view name, std::string_view stamp);

// The ALLIANCE row (0 ENEMY, 1 ALLY, 2 NEUTRAL) the allegiance matrix holds
// between two different PROT lines, each given by its PROTAGONIST row and the
// side of its nations.
int AllegianceBetween(int protagonistA, int sideA, int protagonistB, int sideB);

// One file position: map pixel and remainder on each axis, y counted from the south.
std::string FormatPosition(int32_t x, int32_t y);
void AppendPosition(std::string& out, int32_t x, int32_t y);
