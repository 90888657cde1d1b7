/*
 * Holds the ten campaign missions in two fixed tables and turns them into text. It produces list
 * lines for the mission slots, parses those lines into slots, and builds the world lines that
 * stand in for a mission's world file. Slots are ordered by slot number and worlds by world
 * number, and the two orders differ: slot 1 holds orv10, while world 10 is the last row of Worlds.
 */
#include "campaign.h"

#include <array>

namespace {

struct TCampaignWorld {
    const char* DateTime;
    const char* Nato;
    const char* Arab;
    int Completion;
};

// Indexed by world number - 1 (ORV1 first).
constexpr std::array<TCampaignWorld, CampaignMissionCount> Worlds = {{
    {"01/04/2016 08:00:00", "ETHIOPIA ERITREA USA", "SUDAN", 72},
    {"04/04/2016 00:00:00", "USA ERITREA", "YEMEN RUSSIAN", 96},
    {"08/04/2016 08:00:00", "USA DJIBOUTI FRANCE", "SOMALIA CHINA", 40},
    {"12/04/2016 10:00:00", "USA SAUDI UK", "SUDAN FRANCE", 86},
    {"20/04/2016 06:00:00", "USA DJIBOUTI CHINA UK", "ERITREA RUSSIAN", 20},
    {"27/04/2016 12:00:00", "USA SUDAN SAUDI UK FRANCE", "YEMEN ERITREA ETHIOPIA CHINA", 132},
    {"06/05/2016 03:00:00", "USA DJIBOUTI SOMALIA ERITREA", "YEMEN", 46},
    {"20/05/2016 08:00:00", "USA DJIBOUTI CHINA UK", "YEMEN RUSSIAN", 112},
    {"08/06/2016 10:00:00", "USA DJIBOUTI SOMALIA", "YEMEN", 90},
    {"05/07/2016 18:00:00", "USA ERITREA RUSSIAN", "ETHIOPIA CHINA", 78},
}};

struct TCampaignSlot {
    const char* Title;
    const char* FileBase;
    int Bitmap;
};

// The slot index written after MISS is the position in this table; each Bitmap is one less than
// the number in its file base.
constexpr std::array<TCampaignSlot, CampaignMissionCount> Slots = {{
    {"Highland", "orv1", 0},
    {"Urgent_Shield", "orv10", 9},
    {"Strike_Force", "orv3", 2},
    {"Outcast", "orv4", 3},
    {"Flame_Out", "orv5", 4},
    {"Choke_Point", "orv6", 5},
    {"Thin_Line", "orv7", 6},
    {"Sea_Control", "orv8", 7},
    {"Sea_Breeze", "orv9", 8},
    {"Port_of_Call", "orv2", 1},
}};

} // namespace

std::vector<std::string> CampaignListLines() {
    std::vector<std::string> lines;
    for (size_t i = 0; i < Slots.size(); ++i) {
        const TCampaignSlot& s = Slots[i];
        // Slot 0, for example, gives "MISS 0 Highland orv1 orv1 -1 USE_BITMAP 0"; the file base is
        // written twice.
        lines.push_back("MISS " + std::to_string(i) + " " + s.Title + " " + s.FileBase + " " +
                        s.FileBase + " -1 USE_BITMAP " + std::to_string(s.Bitmap));
    }
    return lines;
}

std::vector<TListSlot> CampaignSlots() {
    // A group heading line goes first so that ParseAddOnList reads the slots as one group; the
    // result is the slots of that first group.
    std::vector<std::string> lines = {"MISS_TYPE 0 \"Campaign\" 10 0"};
    for (std::string& line : CampaignListLines()) lines.push_back(std::move(line));
    TAddOnList list = ParseAddOnList(lines, "campaign list");
    return std::move(list.Groups[0].Slots);
}

std::vector<std::string> CampaignWorldLines(std::string_view name) {
    // "ORV" then the world number 1 to 10, without regard to case.
    if (name.size() < 4 || name.size() > 5) return {};
    for (size_t i = 0; i < 3; ++i)
        if ((name[i] & ~0x20) != "ORV"[i]) return {};
    int k = 0;
    for (char c : name.substr(3)) {
        if (c < '0' || c > '9') return {};
        k = k * 10 + (c - '0');
    }
    // A leading zero is refused, so "ORV01" fails although k would be 1; "ORV10" gives k 10 and
    // reads Worlds[9].
    if (name[3] == '0' || k < 1 || k > CampaignMissionCount) return {};
    const TCampaignWorld& w = Worlds[static_cast<size_t>(k - 1)];
    // The script file name carries the world number, for example "orv7.tcs" for ORV7.
    return {"WORLD red1000",
            "WEATHER FINE",
            std::string("WORLD_TIME ") + w.DateTime,
            "NUM_PROT 2",
            std::string("PROT NATO ") + w.Nato,
            std::string("PROT ARAB_COALITION ") + w.Arab,
            "PLAYER USA",
            "ALLMAT",
            "ALLY\tENEMY",
            "ENEMY ALLY",
            "TCOM_SCRIPTS 1 orv" + std::to_string(k) + ".tcs",
            "COMPLETION\t" + std::to_string(w.Completion)};
}
