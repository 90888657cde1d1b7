#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/document.h"
#include "files/briefing.h"
#include "files/listfiles.h"
#include "files/missionfiles.h"

// The texts the load/save form reports with.
inline constexpr const char* NoMissionsText = "No missions available";
inline constexpr const char* AddOnSavedText = "Add on successfully saved";
inline constexpr const char* CampaignSavedText = "Campaign successfully saved";
inline constexpr const char* NoGameFolderText =
    "No game folder is set: choose the game with System, Setup";
// Saving an add-on into a campaign slot would register it nowhere.
inline constexpr const char* CampaignSlotsText =
    "Campaign slots hold only campaign missions: choose Training or Multiplay";
// The world file name a new world gets until it is stored in a slot.
inline constexpr const char* NewMissionFile = "NewMission.pdl";

// What a load or save through the form came to.
struct TImportOutcome {
    enum class TKind { Nothing, Loaded, Saved, Failed };
    TKind Kind = TKind::Nothing;
    std::string Message; // for the message box; empty: nothing to tell
    TLoadResult Load;    // after a load: the briefing, the notes and the mission's box
};

// The load/save form without its window: the type, group and slot lists, the choice and its
// confirmation, and the load or save they lead to. The form's window shows this state and
// passes its handlers on; the new-world dialog and the wizard preset it through Preset.
class TImportModel {
public:
    // Asked before any save writes a file; false leaves everything as it was.
    std::function<bool(const Document& doc, const TStyledText& briefing)> MayWrite;
    std::string GameFolder;
    bool LoadMode = true;

    std::vector<std::string> Types; // MissionType: "Training", "Multiplay"[, "Campaigns"]
    int Type = -1;
    std::vector<std::string> Groups; // MissionGroup
    bool GroupsEnabled = false;
    int Group = -1;
    std::vector<TListEntry> Entries; // AvailMissions, with the file field of each
    bool EntriesEnabled = false;
    int Entry = -1; // the selected, and after a mouse-down the chosen, entry
    std::string MissionName;
    bool MissionNameEnabled = true;
    bool CanConfirm = false;
    std::string ChosenText; // load mode: becomes the Title

    // The type, group and slot of the last confirmed load or save (or of a preset). Direct saves
    // update this slot, and a campaign mission is saved into this player's folder.
    TListType RememberedType = TListType::Training;
    int RememberedGroup = -1;
    int RememberedSlot = -1; // -1: no list slot to update

    // Opening steps 1 and 2: the type list (refilled only while no type is selected), the
    // name field, and in load mode the groups and slots of the selected type.
    void Open(bool loadMode, const TWorldRec& world);
    // True when opening in save mode stores the mission at once instead of showing the form
    // (a campaign mission).
    static bool SavesWithoutForm(bool loadMode, const TWorldRec& world);

    void MissionTypeChange();
    void MissionGroupChange();
    // A mouse-down on entry `index` of the mission list (-1: below the entries).
    void AvailMissionsMouseDown(int index);

    // Puts the form where the new-world dialog and the wizard want it: type, its groups and
    // slots, then group and entry, the name, and the choice confirmed. The slot becomes the
    // remembered one, so the first Save of the result updates it.
    void Preset(TListType type, int group, int entry, const std::string& missionName,
                bool canConfirm = true);

    // Runs when the form closes: nothing unless confirmed (ok and CanConfirm); then loads or
    // saves the chosen entry. Only a complete load replaces the document.
    TImportOutcome FormHide(bool ok, Document& doc, const TStyledText& briefing, int32_t now);
    // A campaign mission saved straight to its player's folder.
    TImportOutcome SaveCampaign(Document& doc, const TStyledText& briefing);
    // The main window's save of a mission that has a slot: straight to the world's files, the
    // remembered slot retitled. Reports only failures.
    TImportOutcome SaveDirect(Document& doc, const TStyledText& briefing);
    // True while the world was never stored in a slot, so Save opens the form.
    static bool NeedsForm(const TWorldRec& world);

    // The wizard's result: reads base name `base` from the wizard folder as a mission of the
    // given type and gives it the form's mission name as its title.
    TImportOutcome LoadGenerated(Document& doc, const std::string& base, TListType type,
                                 int32_t now);

private:
    TListType SelectedType() const;
    TImportOutcome Save(Document& doc, const TStyledText& briefing, const std::string& name,
                        TListType type, int group, int slot, bool updateList);
};
