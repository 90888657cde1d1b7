/*
 * Holds the load, save and install form's state and rules, apart from any widget.
 * MissionTypeChange reads the groups of the chosen list from the game folder and calls
 * MissionGroupChange, which reads that group's entries. AvailMissionsMouseDown records the choice,
 * and FormHide turns a confirmed choice into a load, a save or an install. The home fields
 * (RememberedType, RememberedGroup, RememberedSlot, InSlot, HomeBase) record where the current
 * mission was last loaded, saved or installed. They decide whether a later Save can skip the form.
 */
#include "setup/importmodel.h"

#include <algorithm>

#include "document/asciicase.h"
#include "document/folders.h"
#include "files/commitrecord.h"
#include "files/gamepaths.h"

namespace {

bool ValidIndex(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

// rfind from position 0 can only match at the start, so this is a prefix test: "(NA) Dawn"
// matches, "Dawn (NA)" does not.
bool StartsWithNA(const std::string& text) {
    return text.rfind("(NA)", 0) == 0;
}

// A failed outcome carries only its kind and its message.
TImportOutcome Failed(std::string message) {
    TImportOutcome outcome;
    outcome.Kind = TImportOutcome::TKind::Failed;
    outcome.Message = std::move(message);
    return outcome;
}

// Reads the set into the document; the document stays as it was when that fails.
TImportOutcome Loaded(Document& doc, const TLoadRequest& request, std::string& recovered) {
    TImportOutcome outcome;
    outcome.Load = LoadMissionFiles(doc, request);
    // Recovery notes are kept even when the load fails.
    recovered += outcome.Load.Recovered;
    if (!outcome.Load.Ok) return Failed(outcome.Load.Message);
    outcome.Kind = TImportOutcome::TKind::Loaded;
    return outcome;
}

} // namespace

TListType TImportModel::SelectedType() const {
    return static_cast<TListType>(Type);
}

// Kind 2 is the world kind that ExportPackage files under the campaign list. Such a world is saved
// in place without the form, but only outside load mode.
bool TImportModel::SavesWithoutForm(bool loadMode, const TWorldRec& world) {
    return !loadMode && world.Kind == 2;
}

bool TImportModel::NeedsForm(const TWorldRec& world) {
    const std::string_view pdl = GetText(world.PdlFile);
    // Case does not matter in the comparison with NewMissionFile.
    return pdl.empty() || UpperAscii(pdl) == UpperAscii(NewMissionFile);
}

bool TImportModel::SaveNeedsForm(const TWorldRec& world) const {
    // A mission that is not known to sit in a slot needs the form too, even when it has a proper
    // file name.
    return NeedsForm(world) || !InSlot;
}

void TImportModel::SetHome(TListType type, int group, int slot) {
    RememberedType = type;
    RememberedGroup = group;
    RememberedSlot = slot;
    InSlot = true;
    // HomeBase is cleared here. Save and Install set it right after; a load leaves it empty, so
    // ExportPackage falls back to the world's file name.
    HomeBase.clear();
}

void TImportModel::ForgetHome() {
    // RememberedType is kept, but with InSlot false it no longer picks a home, and SaveNeedsForm
    // asks for a slot.
    RememberedGroup = -1;
    RememberedSlot = -1;
    InSlot = false;
    HomeBase.clear();
}

void TImportModel::Open(bool loadMode, const TWorldRec& world) {
    // A form opened for load or save drops any install still pending.
    Installing.reset();
    TypesEnabled = true;
    // Notes from recovering an interrupted write in the game folder are collected for TImport to
    // tell.
    if (!GameFolder.empty()) Recovered += RecoverGameFolder(GameRoot(GameFolder));
    LoadMode = loadMode;
    // The type names are set only while no type has been chosen yet; load mode adds the campaign
    // list as a third type.
    if (Type < 0) {
        Types = {"Training", "Multiplay"};
        if (loadMode) Types.emplace_back("Campaigns");
    }
    if (loadMode) {
        MissionName.clear();
        MissionNameEnabled = false;
        MissionTypeChange();
        return;
    }
    MissionName = std::string(GetText(world.Title));
    MissionNameEnabled = true;
    // The slot this mission came from or went to is the one choice made for the user.
    const int homeType = static_cast<int>(RememberedType);
    // The home slot is offered only when its type exists in Types and is not the campaign list.
    const bool home = InSlot && RememberedSlot >= 0 && RememberedType != TListType::Campaigns &&
                      ValidIndex(homeType, Types.size());
    if (home) Type = homeType;
    Refill(home ? RememberedGroup : Group);
    // The slot is chosen only when Refill actually reached the home group. A home group missing
    // from the list leaves the default group with no choice.
    if (home && Group == RememberedGroup) AvailMissionsMouseDown(RememberedSlot);
}

void TImportModel::Refill(int group) {
    // MissionTypeChange first resets Group to the type's default, so the group passed in is
    // applied only when it is valid and differs from that default.
    MissionTypeChange();
    if (ValidIndex(group, Groups.size()) && group != Group) {
        Group = group;
        MissionGroupChange();
    }
}

void TImportModel::MissionTypeChange() {
    if (!ValidIndex(Type, Types.size())) return;
    const TListType type = SelectedType();
    const std::filesystem::path game = GameRoot(GameFolder);
    bool exists = false;
    std::vector<std::string> groups;
    // Without a game folder every path would name the current folder instead.
    if (!GameFolder.empty() && type == TListType::Campaigns) {
        TPlayersRead players = ReadCampaignPlayers(game);
        // A list that exists but reported a message is treated as missing.
        exists = players.Exists && players.Message.empty();
        groups = std::move(players.Players);
    } else if (!GameFolder.empty()) {
        const TAddOnListRead list = ReadAddOnList(game, type);
        exists = list.Exists && list.Message.empty();
        for (const TListGroup& group : list.List.Groups) groups.push_back(group.Title);
    }
    CanConfirm = false;
    Chosen = false;
    if (!exists) {
        Groups.clear();
        GroupsEnabled = false;
        Group = -1;
        // A single disabled placeholder entry stands in for the whole list.
        Entries = {{NoMissionsText, {}, false, {}}};
        EntriesEnabled = false;
        Entry = -1;
        return;
    }
    Groups = std::move(groups);
    GroupsEnabled = true;
    Entries.clear();
    EntriesEnabled = true;
    // The multiplayer list's second group (COOP) is the one add-ons go to.
    Group = type == TListType::Multiplayer ? 1 : 0;
    // With only one group, the multiplayer default falls back to group 0. With no groups, Group
    // becomes -1 and MissionGroupChange leaves the entries empty.
    if (!ValidIndex(Group, Groups.size())) Group = Groups.empty() ? -1 : 0;
    MissionGroupChange();
}

void TImportModel::MissionGroupChange() {
    Entries.clear();
    Entry = -1;
    CanConfirm = false;
    Chosen = false;
    ChosenText.clear();
    if (!ValidIndex(Type, Types.size()) || Group < 0) return;
    // Entries are reread from the game folder on every group change. In load mode entry 0 is
    // highlighted, yet Chosen and CanConfirm stay false until the user picks.
    Entries = ListEntries(GameRoot(GameFolder), SelectedType(), Group);
    // A save chooses no slot by itself: OK waits for the user's choice.
    if (!Entries.empty() && LoadMode) Entry = 0;
}

void TImportModel::AvailMissionsMouseDown(int index) {
    // A miss (index -1, or any index while the list is disabled) clears the choice.
    const bool hit = EntriesEnabled && ValidIndex(index, Entries.size());
    Entry = hit ? index : -1;
    Chosen = hit;
    if (LoadMode) {
        ChosenText = hit ? Entries[static_cast<size_t>(index)].Text : std::string();
        CanConfirm = hit && !StartsWithNA(ChosenText);
    } else {
        // Slots marked "(NA)" have no mission yet and may be saved over.
        CanConfirm = hit;
    }
}

void TImportModel::Preset(TListType type, int group, const std::string& missionName) {
    const int typeIndex = static_cast<int>(type);
    // A preset prepares a save, which offers no campaign slots.
    if (!ValidIndex(typeIndex, Types.size())) Types = {"Training", "Multiplay"};
    LoadMode = false;
    Type = typeIndex;
    Refill(group);
    MissionName = missionName;
    // ForgetHome comes last, so the first Save of the prepared mission shows the form.
    ForgetHome();
}

namespace {
std::string TitleOf(const TListEntry& entry) {
    const std::string_view text = entry.Text;
    // Five characters are dropped from a marked entry, the mark and the one after it: "(NA) Dawn"
    // gives "Dawn". The min keeps a bare "(NA)" from going out of range.
    return std::string(StartsWithNA(entry.Text) ? text.substr(std::min<size_t>(5, text.size()))
                                                : text);
}
} // namespace

bool TImportModel::EntryUsable(int index) const {
    if (!EntriesEnabled || !ValidIndex(index, Entries.size())) return false;
    const TListEntry& entry = Entries[static_cast<size_t>(index)];
    // A load needs the entry's Available flag; a save needs only the absence of a refusal.
    return LoadMode ? entry.Available : entry.Refused.empty();
}

std::string TImportModel::ChoiceRefusal() const {
    if (!Chosen || EntryUsable(Entry)) return {};
    const TListEntry& entry = Entries[static_cast<size_t>(Entry)];
    if (!entry.Refused.empty()) return entry.Refused;
    // A chosen unusable entry without its own refusal is reported as lacking its world file.
    // FileField "ALPHA" gives PDL\ALPHA.PDL in the platform's path form, while a name that has a
    // dot keeps its own extension.
    std::string world = entry.FileField;
    if (world.find('.') == std::string::npos) world += ".PDL";
    std::string text = "'";
    text += TitleOf(entry);
    text += "' cannot be loaded:|n its world file ";
    text += NativePath("PDL\\" + world);
    text += " is missing";
    return text;
}

std::string TImportModel::ReplaceQuestion() const {
    if (LoadMode || !Chosen || !EntryUsable(Entry)) return {};
    const TListEntry& entry = Entries[static_cast<size_t>(Entry)];
    if (!entry.Available) return {}; // "(NA)": no add-on is there
    // The user's own home slot is overwritten without asking, except during an install.
    const bool own = !Installing && InSlot && RememberedType == SelectedType() &&
                     RememberedGroup == Group && RememberedSlot == Entry;
    if (own) return {};
    // Slots are told one-based: Entry 2 asks about slot 3.
    return "Replace the add-on '" + entry.Text + "' in slot " + std::to_string(Entry + 1) + "?";
}

TImportOutcome TImportModel::Save(Document& doc, const TStyledText& briefing,
                                  const std::string& name, TListType type, int group, int slot,
                                  bool updateList) {
    // MayWrite, when set, can stop the save before anything is written; the outcome is then empty.
    if (MayWrite && !MayWrite(doc, briefing)) return {};
    TSaveRequest request;
    request.GameFolder = GameFolder;
    request.Name = name;
    request.ListType = type;
    request.Group = group;
    request.Slot = slot;
    request.MissionName = MissionName;
    // The list is updated only for a real slot outside the campaign list, so slot -1 from
    // SaveCampaign never touches it.
    request.UpdateList = updateList && slot >= 0 && type != TListType::Campaigns;
    request.Briefing = &briefing;
    const TSaveResult result = SaveMissionFiles(doc, request);
    Recovered += result.Recovered;
    if (!result.Ok) return Failed(result.Message);
    // Saved false with Ok true is reported as a failure that names the file name used.
    if (!result.Saved)
        return Failed("Nothing was saved: the mission has no file name (\"" + name + "\")");
    // Only a written save moves the home to this type, group and slot.
    SetHome(type, group, slot);
    HomeBase = result.Name;
    TImportOutcome outcome;
    outcome.Kind = TImportOutcome::TKind::Saved;
    outcome.Message = doc.World.Current->Kind == 2 ? CampaignSavedText : AddOnSavedText;
    // A list left unchanged replaces the success text, so SaveDirect's silence does not hide it.
    if (!result.ListMessage.empty())
        outcome.Message =
            "The mission files were saved, but the list was not updated:|n" + result.ListMessage;
    return outcome;
}

TImportOutcome TImportModel::FormHide(bool ok, Document& doc, const TStyledText& briefing,
                                      int32_t now) {
    // Cancel, no confirmable choice or out-of-range indices end the run with an empty outcome and
    // drop a pending install.
    if (!ok || !CanConfirm || !ValidIndex(Entry, Entries.size()) ||
        !ValidIndex(Type, Types.size())) {
        Installing.reset();
        return {};
    }
    if (GameFolder.empty()) return Failed(NoGameFolderText);
    const TListEntry& entry = Entries[static_cast<size_t>(Entry)];
    if (!entry.Refused.empty()) return Failed(entry.Refused);
    const TListType type = SelectedType();
    // Campaign slots take only a campaign world.
    if (!LoadMode && type == TListType::Campaigns && doc.World.Current->Kind != 2)
        return Failed(CampaignSlotsText);
    // Install is checked before the save, since an install also runs in save mode.
    if (Installing) return Install(doc, now);
    if (!LoadMode) return Save(doc, briefing, entry.FileField, type, Group, Entry, true);

    TLoadRequest request;
    request.GameFolder = GameFolder;
    request.Name = entry.FileField;
    request.MissionType = type;
    request.Group = Group;
    request.EntryText = ChosenText;
    request.StartTime = now;
    TImportOutcome outcome = Loaded(doc, request, Recovered);
    if (outcome.Kind != TImportOutcome::TKind::Loaded) return outcome;
    // A load makes the chosen slot the home, so the next Save goes straight back to it.
    SetHome(type, Group, Entry);
    return outcome;
}

TImportOutcome TImportModel::SaveCampaign(Document& doc, const TStyledText& briefing) {
    if (GameFolder.empty()) return Failed(NoGameFolderText);
    // The campaign's title becomes the saved mission name; the group is the remembered one, and no
    // slot is used.
    MissionName = std::string(GetText(doc.World.Current->Title));
    return Save(doc, briefing, std::string(GetText(doc.World.Current->PdlFile)),
                TListType::Campaigns, RememberedGroup, -1, false);
}

TImportOutcome TImportModel::SaveDirect(Document& doc, const TStyledText& briefing) {
    if (GameFolder.empty()) return Failed(NoGameFolderText);
    MissionName = std::string(GetText(doc.World.Current->Title));
    const int slot = RememberedSlot;
    TImportOutcome outcome = Save(doc, briefing, std::string(GetText(doc.World.Current->PdlFile)),
                                  RememberedType, RememberedGroup, slot, true);
    // A direct save is silent; only a failure, or a list left as it was, is told.
    if (outcome.Kind == TImportOutcome::TKind::Saved &&
        (outcome.Message == AddOnSavedText || outcome.Message == CampaignSavedText))
        outcome.Message.clear();
    return outcome;
}

TImportOutcome TImportModel::LoadGenerated(Document& doc, const std::string& base, TListType type,
                                           int32_t now) {
    if (GameFolder.empty()) return Failed(NoGameFolderText);
    TLoadRequest request;
    request.GameFolder = GameFolder;
    request.Name = base;
    // The wizard's set is read from where it was written, not from the game's list folders, and
    // its entry text is the MissionName the preset gave it.
    request.FromGameFolders = false;
    request.MissionType = type;
    request.EntryText = MissionName;
    request.StartTime = now;
    TImportOutcome outcome = Loaded(doc, request, Recovered);
    // No slot holds it yet: the first Save asks where it goes.
    if (outcome.Kind == TImportOutcome::TKind::Loaded) ForgetHome();
    return outcome;
}

void TImportModel::OpenInstall(TPackage package) {
    // Type is fixed to the package's kind and the type box is disabled. Installing is set after
    // MissionTypeChange, which does not clear it.
    if (!GameFolder.empty()) Recovered += RecoverGameFolder(GameRoot(GameFolder));
    LoadMode = false;
    Types = {"Training", "Multiplay"};
    Type = static_cast<int>(package.Type);
    TypesEnabled = false;
    MissionTypeChange();
    MissionName = package.Title;
    MissionNameEnabled = false;
    Installing = std::move(package);
    // Free slots first: the first one is chosen; any other, or an occupied one, is the user's.
    if (Group >= 0) {
        const int free = FirstFreeSlot(GameRoot(GameFolder), SelectedType(), Group);
        // When FirstFreeSlot returns -1, no slot is chosen and OK waits for the user.
        if (free >= 0) AvailMissionsMouseDown(free);
    }
}

std::string TImportModel::InstallQuestion(const TPackage& package) {
    // The message box holds four lines: the set's files by their kinds.
    std::string files;
    for (const TPackageFile& file : package.Files) {
        // Only the part after the last dot is kept: "A.PDL" and "A.TXT" give "PDL, TXT". A name
        // without a dot stays whole, because npos + 1 wraps to 0.
        const size_t dot = file.Name.rfind('.');
        files += (files.empty() ? "" : ", ") + file.Name.substr(dot + 1);
    }
    return "Install the " + PackageKindText(package.Type) + " mission|n '" + package.Title +
           "'|n (" + package.Base + ": " + files + ")?";
}

TImportOutcome TImportModel::Install(Document& doc, int32_t now) {
    // The package is moved out and Installing is cleared before anything is written, so a failed
    // install leaves nothing pending.
    const TPackage package = std::move(*Installing);
    Installing.reset();
    TInstallRequest request;
    request.GameFolder = GameFolder;
    request.Group = Group;
    request.Slot = Entry;
    const TInstallResult installed = InstallPackage(package, request);
    Recovered += installed.Recovered;
    if (!installed.Ok) return Failed(installed.Message);
    TLoadRequest load;
    load.GameFolder = GameFolder;
    load.Name = installed.Base;
    load.MissionType = package.Type;
    load.Group = Group;
    load.EntryText = package.Title;
    load.StartTime = now;
    TImportOutcome outcome = Loaded(doc, load, Recovered);
    // where names the installed base and the one-based slot, for both messages below.
    const std::string where = installed.Base + " in slot " + std::to_string(Entry + 1);
    // A set that is installed but fails to load stays installed, the message says both, and the
    // home is not moved.
    if (outcome.Kind != TImportOutcome::TKind::Loaded) {
        outcome.Message = "'" + package.Title + "' is installed as " + where +
                          ", but it could not be loaded:|n " + outcome.Message;
        return outcome;
    }
    SetHome(package.Type, Group, Entry);
    HomeBase = installed.Base;
    outcome.Message = "'" + package.Title + "' is installed as " + where;
    return outcome;
}

TImportOutcome TImportModel::ExportPackage(const Document& doc, const std::filesystem::path& file) {
    if (GameFolder.empty()) return Failed(NoGameFolderText);
    const TWorldRec& world = *doc.World.Current;
    // Kind 1 exports as multiplayer, Kind 2 as campaign, and any other kind as training.
    const TListType type = world.Kind == 1
                               ? TListType::Multiplayer
                               : (world.Kind == 2 ? TListType::Campaigns : TListType::Training);
    const TPackageResult packed = GatherPackage(
        GameRoot(GameFolder), HomeBase.empty() ? std::string(GetText(world.PdlFile)) : HomeBase,
        type, std::string(GetText(world.Title)), EditorVersionText(), PackageStampNow());
    if (!packed.Ok) return Failed(packed.Message);
    if (std::string message = WritePackage(packed.Package, file); !message.empty())
        return Failed(message);
    // A successful export leaves Kind at its default and carries only the message.
    TImportOutcome outcome;
    outcome.Message = "'" + packed.Package.Title + "' is exported to|n " + file.string();
    return outcome;
}
