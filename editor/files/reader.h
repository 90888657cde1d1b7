#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/document.h"
#include "tokenizer.h"

// Something the tolerant reader let pass: an unknown key taken as row 0, a
// reference to nothing, an entry beyond a limit, a line it skipped.
struct TFileNote {
    std::string File;
    int Line = 0; // 1-based; 0 for the file as a whole
    std::string Text;
    bool Clamped = false; // a value outside the dialogs' range, brought into it
};

// What the editor tells once after a load that brought values into range:
// how many and where the first lay (message box text with its "|n " line
// breaks, short enough for the box); empty when nothing was.
std::string ClampNotice(const std::vector<TFileNote>& notes);

// One mission's files held in memory, each with the name its messages use.
struct TMissionSource {
    std::string WorldFile = "world";
    TTextLines World; // the .PDL, or a campaign's built-in world lines
    std::string UnitFile = "units";
    TTextLines Units; // .UDL
    std::string MissionFile = "missions";
    TTextLines Missions; // .MDL
};

// The values the load takes from outside the files.
struct TReadOptions {
    int32_t StartTime = 0; // the world is reset with this start time first
    std::string Title;     // the chosen list entry's text
    int32_t Kind = 0;      // 0 training, 1 multiplayer, 2 campaign
    std::string PdlFile;   // <NAME>.PDL
};

// The box around all first waypoints, in map units; the map view is placed on it.
struct TViewBox {
    int32_t MinX = 1000000000;
    int32_t MaxX = 0;
    int32_t MinY = 1000000000;
    int32_t MaxY = 0;
    bool Empty() const { return MinX > MaxX || MinY > MaxY; }
    void Widen(int32_t x, int32_t y);
};

struct TViewPlacement {
    int32_t CentreX = 200; // map pixels
    int32_t CentreY = 200;
    double Zoom = 1;
};

// Centre and zoom that show the box in a view of that size (screen pixels).
TViewPlacement PlaceView(const TViewBox& box, int viewWidth, int viewHeight);

struct TReadResult {
    bool Ok = false;
    std::string Message; // on failure: what could not be read, naming file and line
    std::vector<TFileNote> Notes;
    TViewBox Box;
};

// Builds the mission in doc (reset first) from the lines. On failure doc is
// half-built and must be thrown away; callers read into a fresh document.
TReadResult ReadMissionSet(const TMissionSource& source, const TReadOptions& options,
                           Document& doc);

// Moves a completely read document into the one the windows share, without
// copying its rows (row pointers into the read document stay valid).
void ReplaceDocument(Document& target, Document&& source);
