#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "briefing.h"
#include "document/document.h"
#include "listfiles.h"
#include "reader.h"
#include "stagedfiles.h"

// Saving and loading one mission's file set in the game folder. The values
// the load/save form collects come in as plain values; results and messages
// go back as values for the GUI to show.

// The load's message naming what is missing: each file relative to the game folder, in this
// system's form (MDL/CSIM3.MDL here, MDL\CSIM3.MDL on Windows).
std::string MissingFilesText(const std::vector<std::string>& missing);

struct TSaveRequest {
    std::string GameFolder;
    std::string Name; // base-name text: the slot's file field, or the world's PdlFile
    TListType ListType = TListType::Training;
    int Group = 0; // list group; for a campaign mission the player's folder <g>
    int Slot = 0;
    std::string MissionName; // the form's mission-name text: the slot's title and the Title
    bool UpdateList = true;  // false: no list slot is touched
    const TStyledText* Briefing = nullptr; // nothing: an empty briefing
    std::string Stamp;                     // date and time of the files' last line; empty: now
    const TFileFaults* Faults = nullptr;   // tests only: failures to inject into the writes
};

struct TSaveResult {
    bool Ok = true;     // false: Message tells what failed; no file and no list slot changed
    bool Saved = false; // false with Ok: the name was empty, nothing was done
    std::string Name;   // the normalised base name
    std::string Message;
    std::string ListMessage;                  // why the list slot was not updated, when it was not
    std::vector<std::filesystem::path> Files; // written, in order
    std::string Recovered; // an interrupted earlier save finished or undone first: to tell once
};

// Writes the document's file set and the briefing and updates the list slot, all
// together or none of them; then stores the mission-name text as the Title.
// Numbers the document afresh and stores the flights' Etas back; a failed save
// leaves the document as it was.
TSaveResult SaveMissionFiles(Document& doc, const TSaveRequest& request);

struct TLoadRequest {
    std::string GameFolder;
    std::string Name;            // the list entry's file field ("SIM1.pdl") or a base name
    bool FromGameFolders = true; // false: every file from the game folder's wizard folder
    TListType MissionType = TListType::Training; // the remembered type: which files are needed
    int Group = 0;                               // campaign player <g>
    std::string EntryText;                       // becomes the Title
    int32_t StartTime = 0;                       // the current time of day, for the world's reset
};

struct TLoadResult {
    bool Ok = false;
    std::string Message; // the missing-files message, or what could not be read
    std::vector<TFileNote> Notes;
    TViewBox Box;
    TStyledText Briefing;
    std::string Recovered; // an interrupted save finished or undone first: to tell once
};

// Reads the set into a fresh document; only a complete read replaces doc.
TLoadResult LoadMissionFiles(Document& doc, const TLoadRequest& request);
