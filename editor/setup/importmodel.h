#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/document.h"
#include "files/briefing.h"
#include "files/listfiles.h"
#include "files/missionfiles.h"
#include "files/package.h"

// The texts the load/save form reports with.
inline constexpr const char* NoMissionsText = "No missions available";
inline constexpr const char* AddOnSavedText = "Add on successfully saved";
inline constexpr const char* CampaignSavedText = "Campaign successfully saved";
inline constexpr const char* NoGameFolderText =
    "No game folder is set: choose the game with System, Setup";
// Saving an add-on into a campaign slot would register it nowhere.
inline constexpr const char* CampaignSlotsText =
    "Campaign slots hold only campaign missions: choose Training or Multiplay";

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
    bool TypesEnabled = true; // false while installing: a package goes to the list of its kind
    std::vector<std::string> Groups; // MissionGroup
    bool GroupsEnabled = false;
    int Group = -1;
    std::vector<TListEntry> Entries; // AvailMissions, with the file field of each
    bool EntriesEnabled = false;
    int Entry = -1; // the selected, and after a mouse-down the chosen, entry
    std::string MissionName;
    bool MissionNameEnabled = true;
    // What an interrupted save in the game folder came to, found on opening the form or by a
    // load or save: for the window to tell once, and then to clear.
    std::string Recovered;
    bool CanConfirm = false;
    bool Chosen = false;    // an entry was clicked (OK is offered), usable or not
    std::string ChosenText; // load mode: becomes the Title

    // Loading offers OK on the selected entry; a save waits until a slot is chosen, and the
    // hint says so, since nothing else tells a first-time user why OK does nothing.
    bool OKEnabled() const { return LoadMode || Chosen; }
    std::string OKHint() const {
        return OKEnabled() ? std::string() : "Choose the slot to save into in the Missions list";
    }

    // The type, group and slot of the last confirmed load or save. Direct saves update this
    // slot, and a campaign mission is saved into this player's folder.
    TListType RememberedType = TListType::Training;
    int RememberedGroup = -1;
    int RememberedSlot = -1; // -1: no list slot to update
    // The document was loaded from or saved to the remembered place: Save may write to it
    // without asking. False for what no file holds yet (a new world, a generated mission).
    bool InSlot = false;
    // The base name of the files a save or install through the form just wrote, when the
    // world's own file name does not say it (a new world keeps its placeholder name).
    std::string HomeBase;
    // Marks the document as loaded from or saved to this place.
    void SetHome(TListType type, int group, int slot);
    // The document is one no slot holds: Save asks for a slot, and none is preselected.
    void ForgetHome();

    // Opening the game folder (a save that a crash interrupted is finished or undone), then
    // opening steps 1 and 2: the type list (refilled only while no type is selected), the
    // name field, and the groups and slots read afresh from the list files. In save mode no
    // slot is chosen unless the document came from or went to one of them.
    void Open(bool loadMode, const TWorldRec& world);
    // True when opening in save mode stores the mission at once instead of showing the form
    // (a campaign mission).
    static bool SavesWithoutForm(bool loadMode, const TWorldRec& world);

    void MissionTypeChange();
    void MissionGroupChange();
    // A mouse-down on entry `index` of the mission list (-1: below the entries).
    void AvailMissionsMouseDown(int index);

    // Puts the form where the new-world dialog and the wizard want it: type, its groups and
    // slots, group and name. It chooses no slot: the document is new, and the user picks where
    // it goes.
    void Preset(TListType type, int group, const std::string& missionName);

    // Whether the chosen entry can be used in this mode; empty when it can, else why not.
    std::string ChoiceRefusal() const;
    // Whether entry `index` can be used in this mode (unusable ones are shown disabled).
    bool EntryUsable(int index) const;
    // Save mode: the question before the chosen slot's add-on is written over; empty when the
    // slot holds none or holds this very mission.
    std::string ReplaceQuestion() const;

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
    // Save opens the form: a world never stored, or a document not loaded from or saved to
    // its files in this session.
    bool SaveNeedsForm(const TWorldRec& world) const;

    // Install mode: the form offers the package's list and title and chooses its first free
    // slot; OK writes the package's set and the slot together and loads the mission.
    std::optional<TPackage> Installing;
    void OpenInstall(TPackage package);
    // What the user is asked before the form: the package's title, kind and files.
    static std::string InstallQuestion(const TPackage& package);
    // The saved mission's set from the game folder, as one package file. Reports success and
    // failure alike.
    TImportOutcome ExportPackage(const Document& doc, const std::filesystem::path& file);

    // The wizard's result: reads base name `base` from the wizard folder as a mission of the
    // given type and gives it the form's mission name as its title.
    TImportOutcome LoadGenerated(Document& doc, const std::string& base, TListType type,
                                 int32_t now);

private:
    TListType SelectedType() const;
    // The groups and slots of the selected type afresh from the list file, on group `group`.
    void Refill(int group);
    TImportOutcome Install(Document& doc, int32_t now);
    TImportOutcome Save(Document& doc, const TStyledText& briefing, const std::string& name,
                        TListType type, int group, int slot, bool updateList);
};
