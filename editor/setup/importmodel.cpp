#include "setup/importmodel.h"

#include "document/asciicase.h"
#include "files/gamepaths.h"

namespace {

bool ValidIndex(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

bool StartsWithNA(const std::string& text) {
    return text.rfind("(NA)", 0) == 0;
}

TImportOutcome Failed(std::string message) {
    TImportOutcome outcome;
    outcome.Kind = TImportOutcome::TKind::Failed;
    outcome.Message = std::move(message);
    return outcome;
}

// Reads the set into the document; the document stays as it was when that fails.
TImportOutcome Loaded(Document& doc, const TLoadRequest& request) {
    TImportOutcome outcome;
    outcome.Load = LoadMissionFiles(doc, request);
    if (!outcome.Load.Ok) return Failed(outcome.Load.Message);
    outcome.Kind = TImportOutcome::TKind::Loaded;
    return outcome;
}

} // namespace

TListType TImportModel::SelectedType() const {
    return static_cast<TListType>(Type);
}

bool TImportModel::SavesWithoutForm(bool loadMode, const TWorldRec& world) {
    return !loadMode && world.Kind == 2;
}

bool TImportModel::NeedsForm(const TWorldRec& world) {
    const std::string_view pdl = GetText(world.PdlFile);
    return pdl.empty() || UpperAscii(pdl) == UpperAscii(NewMissionFile);
}

void TImportModel::Open(bool loadMode, const TWorldRec& world) {
    LoadMode = loadMode;
    if (Type < 0) {
        Types = {"Training", "Multiplay"};
        if (loadMode) Types.emplace_back("Campaigns");
    }
    if (loadMode) {
        MissionName.clear();
        MissionNameEnabled = false;
        MissionTypeChange();
    } else {
        MissionName = std::string(GetText(world.Title));
        MissionNameEnabled = true;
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
        exists = players.Exists && players.Message.empty();
        groups = std::move(players.Players);
    } else if (!GameFolder.empty()) {
        const TAddOnListRead list = ReadAddOnList(game, type);
        exists = list.Exists && list.Message.empty();
        for (const TListGroup& group : list.List.Groups) groups.push_back(group.Title);
    }
    CanConfirm = false;
    if (!exists) {
        Groups.clear();
        GroupsEnabled = false;
        Group = -1;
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
    if (!ValidIndex(Group, Groups.size())) Group = Groups.empty() ? -1 : 0;
    MissionGroupChange();
}

void TImportModel::MissionGroupChange() {
    Entries.clear();
    Entry = -1;
    CanConfirm = false;
    ChosenText.clear();
    if (!ValidIndex(Type, Types.size()) || Group < 0) return;
    Entries = ListEntries(GameRoot(GameFolder), SelectedType(), Group);
    if (!Entries.empty()) Entry = 0;
}

void TImportModel::AvailMissionsMouseDown(int index) {
    const bool hit = EntriesEnabled && ValidIndex(index, Entries.size());
    Entry = hit ? index : -1;
    if (LoadMode) {
        ChosenText = hit ? Entries[static_cast<size_t>(index)].Text : std::string();
        CanConfirm = hit && !StartsWithNA(ChosenText);
    } else {
        // Slots marked "(NA)" have no mission yet and may be saved over.
        CanConfirm = hit;
    }
}

void TImportModel::Preset(TListType type, int group, int entry, const std::string& missionName,
                          bool canConfirm) {
    const int typeIndex = static_cast<int>(type);
    // A preset prepares a save, which offers no campaign slots.
    if (!ValidIndex(typeIndex, Types.size())) Types = {"Training", "Multiplay"};
    Type = typeIndex;
    MissionTypeChange();
    if (ValidIndex(group, Groups.size()) && group != Group) {
        Group = group;
        MissionGroupChange();
    }
    Entry = ValidIndex(entry, Entries.size()) ? entry : -1;
    MissionName = missionName;
    CanConfirm = canConfirm;
    RememberedType = type;
    RememberedGroup = Group;
    RememberedSlot = Entry;
}

TImportOutcome TImportModel::Save(Document& doc, const TStyledText& briefing,
                                  const std::string& name, TListType type, int group, int slot,
                                  bool updateList) {
    if (MayWrite && !MayWrite(doc, briefing)) return {};
    TSaveRequest request;
    request.GameFolder = GameFolder;
    request.Name = name;
    request.ListType = type;
    request.Group = group;
    request.Slot = slot;
    request.MissionName = MissionName;
    request.UpdateList = updateList && slot >= 0 && type != TListType::Campaigns;
    request.Briefing = &briefing;
    const TSaveResult result = SaveMissionFiles(doc, request);
    if (!result.Ok) return Failed(result.Message);
    if (!result.Saved)
        return Failed("Nothing was saved: the mission has no file name (\"" + name + "\")");
    RememberedType = type;
    RememberedGroup = group;
    RememberedSlot = slot;
    TImportOutcome outcome;
    outcome.Kind = TImportOutcome::TKind::Saved;
    outcome.Message = doc.World.Current->Kind == 2 ? CampaignSavedText : AddOnSavedText;
    if (!result.ListMessage.empty())
        outcome.Message =
            "The mission files were saved, but the list was not updated:|n" + result.ListMessage;
    return outcome;
}

TImportOutcome TImportModel::FormHide(bool ok, Document& doc, const TStyledText& briefing,
                                      int32_t now) {
    if (!ok || !CanConfirm || !ValidIndex(Entry, Entries.size()) || !ValidIndex(Type, Types.size()))
        return {};
    if (GameFolder.empty()) return Failed(NoGameFolderText);
    const TListEntry& entry = Entries[static_cast<size_t>(Entry)];
    if (!entry.Refused.empty()) return Failed(entry.Refused);
    const TListType type = SelectedType();
    if (!LoadMode && type == TListType::Campaigns && doc.World.Current->Kind != 2)
        return Failed(CampaignSlotsText);
    if (!LoadMode) return Save(doc, briefing, entry.FileField, type, Group, Entry, true);

    TLoadRequest request;
    request.GameFolder = GameFolder;
    request.Name = entry.FileField;
    request.MissionType = type;
    request.Group = Group;
    request.EntryText = ChosenText;
    request.StartTime = now;
    TImportOutcome outcome = Loaded(doc, request);
    if (outcome.Kind != TImportOutcome::TKind::Loaded) return outcome;
    RememberedType = type;
    RememberedGroup = Group;
    RememberedSlot = Entry;
    return outcome;
}

TImportOutcome TImportModel::SaveCampaign(Document& doc, const TStyledText& briefing) {
    if (GameFolder.empty()) return Failed(NoGameFolderText);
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
    RememberedType = type;
    TLoadRequest request;
    request.GameFolder = GameFolder;
    request.Name = base;
    request.FromGameFolders = false;
    request.MissionType = type;
    request.Group = RememberedGroup;
    request.EntryText = MissionName;
    request.StartTime = now;
    return Loaded(doc, request);
}
