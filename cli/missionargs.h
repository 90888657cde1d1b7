#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "files/missionfiles.h"

// The arguments that show, resave and check share: GAME NAME, the list type,
// the campaign group and (for show) the wizard folder.
struct TMissionArgs {
    std::vector<std::string> Positionals;
    TListType Type = TListType::Training;
    int Group = 0;
    bool Wizard = false;
    std::string As;    // resave --as
    std::string Stamp; // resave --stamp
    bool Json = false; // check and route --json
};

struct TMissionOptionSet {
    size_t Positionals;
    bool Wizard = false;
    bool As = false;
    bool Stamp = false;
    bool Json = false;
    size_t OptionalPositionals = 0; // allowed after the required ones
};

// Parses args; the empty text on success, else what was wrong (for a usage error).
std::string ParseMissionArgs(const std::vector<std::string>& args, const TMissionOptionSet& set,
                             TMissionArgs& out);

bool WantsHelp(const std::vector<std::string>& args);

// The opening every mission command shares: prints the usage for --help (exit 0) or after a
// usage error (exit 2) and returns that exit code; nothing when out holds the arguments.
std::optional<int> ParseOrExit(const char* command, const char* usage,
                               const std::vector<std::string>& args, const TMissionOptionSet& set,
                               TMissionArgs& out);

// A message box text for a terminal: its "|n" line breaks as real ones.
std::string PlainLines(std::string_view boxText);

// Every command that reads or writes a game folder opens it through here first: a save there
// that a crash interrupted is finished or undone, and the user is told so on the error stream.
void OpenGameFolder(const char* command, const std::string& folder);

// Opens GAME and loads NAME as the editor's Load does; the message in plain lines.
TLoadResult LoadForCli(const char* command, const TMissionArgs& args, Document& doc);

// The current time of day in seconds, the start time a load resets the world with.
int32_t TimeOfDay();

// The game's 8-bit text as UTF-8, for JSON and the terminal.
std::string Latin1ToUtf8(std::string_view text);
