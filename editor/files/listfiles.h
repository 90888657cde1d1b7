#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The game's add-on lists (training T\T, multiplayer M\M) and its campaign player list.

// The load/save form's mission types, in the order it offers them.
enum class TListType { Training = 0, Multiplayer = 1, Campaigns = 2 };

// The list file's path inside the game folder, as the game names it ("T\T", "M\M",
// "PLAYERS.LST").
std::string_view ListFileName(TListType type);

struct TListSlot {
    int Line = -1;         // index of its MISS line in the file's lines
    std::string Title;     // field 2
    std::string WorldFile; // field 3: the entry's file field, e.g. "SIM1.pdl"
    std::string Base;      // field 4
    std::string Refused;   // why its names must not be used (a path in them); empty if usable
};

struct TListGroup {
    int Line = -1; // index of its MISS_TYPE line
    std::string Title;
    std::vector<TListSlot> Slots;
};

struct TAddOnList {
    std::vector<TListGroup> Groups;
};

// Groups in file order (the first MISS_TYPE line is group 0), each with the MISS lines that
// follow it. `fileName` names the file in messages.
TAddOnList ParseAddOnList(const std::vector<std::string>& lines, std::string_view fileName);

struct TAddOnListRead {
    bool Exists = false;
    std::vector<std::string> Lines;
    TAddOnList List;
    std::string Message; // the file exists but could not be read
};

// Reads T\T or M\M of the game folder (names resolved without regard to case).
TAddOnListRead ReadAddOnList(const std::filesystem::path& game, TListType type);

struct TPlayersRead {
    bool Exists = false;
    std::vector<std::string> Players; // "<name> (<field 2>)"; the index is the player's folder
    std::string Message;
};

// Reads PLAYERS.LST: every PLAYER line with at least three fields is one campaign player.
TPlayersRead ReadCampaignPlayers(const std::filesystem::path& game);

// One line of the form's mission list.
struct TListEntry {
    std::string Text;      // the title, "(NA) " first when its world file is missing
    std::string FileField; // what Load and Save are given
    bool Available = true; // false for "(NA)" entries and refused names
    std::string Refused;   // why the slot's names must not be used (file and line); usually empty
};

// The entries of one group as the load/save form lists them. Training and multiplayer slots
// are all listed; campaign slots only when the player's folder holds their .MDL.
std::vector<TListEntry> ListEntries(const std::filesystem::path& game, TListType type, int group);

// The title the load/save form shows for the mission a name stands for ("CSIM30", "SIM30.pdl"):
// that of the first usable slot of the list whose world file or base has the same stem, in any
// group; for campaigns, the built-in slot of that base. Empty when no slot names it.
std::string ListedTitle(const std::filesystem::path& game, TListType type, std::string_view name);

// The slot line rebuilt with a new title and base: every field followed by one blank, fields
// 2 to 4 (title, "<base>.PDL", base) in double quotes.
std::string RebuildSlotLine(std::string_view line, std::string_view title, std::string_view base);

// Rewrites slot `slot` of group `group` in the lines; false, with nothing changed, when the
// lines hold no such group or slot.
bool UpdateListSlotLines(std::vector<std::string>& lines, int group, std::string_view title,
                         std::string_view base, int slot);

struct TListUpdate {
    bool Written = false;
    std::string Message; // why nothing was written; empty when it was
};

struct TListSlotPlan {
    bool Ok = false;
    std::string Message;        // why no slot can be updated, when Ok is false
    std::filesystem::path Path; // the list file
    std::string Original;       // its content as read
    std::string Text;           // its content with the slot rewritten
};

// What UpdateListSlot would write, without writing it, so that a save can put the list in
// place together with the mission's files.
TListSlotPlan PlanListSlotUpdate(const std::filesystem::path& game, TListType list, int group,
                                 std::string_view title, std::string_view base, int slot);

// Points slot `slot` of group `group` of T\T or M\M at the mission files `base`. A group or
// slot the list does not have, a missing list or an unsafe base name writes nothing.
TListUpdate UpdateListSlot(const std::filesystem::path& game, TListType list, int group,
                           std::string_view title, std::string_view base, int slot);

// The lists written into a game folder that has none.
std::vector<std::string> DefaultTrainingList();
std::vector<std::string> DefaultMultiplayerList();

struct TDefaultListsResult {
    std::vector<std::string> Created; // what was created, as the game names it ("M", "M\M", ...)
    std::string Message;              // the failure that stopped it; empty on success
};

// Creates, each only when missing and in this order, the folder M, the default M\M, the
// folder T and the default T\T.
TDefaultListsResult WriteDefaultLists(const std::filesystem::path& game);
