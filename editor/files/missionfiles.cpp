#include "missionfiles.h"

#include "campaign.h"
#include "gamepaths.h"
#include "writer.h"

namespace fs = std::filesystem;

namespace {
std::string RefusedName(const std::string& name) {
    return "The mission name \"" + name +
           "\" is refused: it would reach outside the game's mission folders";
}

// Writes one file of the set into its folder (created when missing).
std::string WriteSetFile(const fs::path& game, const std::string& folder,
                         const std::string& fileName, std::string_view bytes,
                         std::vector<fs::path>& written) {
    if (std::string message = EnsureGameFolder(game, folder); !message.empty()) return message;
    const fs::path path = ResolveGamePath(game, folder + "\\" + fileName);
    if (std::string message = WriteFileAtomically(path, bytes); !message.empty()) return message;
    written.push_back(path);
    return {};
}
} // namespace

TSaveResult SaveMissionFiles(Document& doc, const TSaveRequest& request) {
    TSaveResult result;
    const std::string name = NormaliseMissionName(request.Name);
    result.Name = name;
    if (name.empty()) return result;
    if (!IsSafeFileName(name)) {
        result.Ok = false;
        result.Message = RefusedName(name);
        return result;
    }
    TWorldRec& world = *doc.World.Current;
    const bool campaign = world.Kind == 2;
    if (campaign && request.Group < 0) {
        result.Ok = false;
        result.Message = "No campaign player is chosen for the campaign mission";
        return result;
    }
    const fs::path game = GameRoot(request.GameFolder);
    const TMissionFileSet set =
        BuildMissionFiles(doc, name, request.Stamp.empty() ? CurrentStamp() : request.Stamp);

    const std::string playerFolder = "PLAYERS\\" + std::to_string(request.Group);
    struct TStep {
        std::string Folder;
        std::string Extension;
        const std::string* Bytes;
        bool Wanted;
    };
    const TStep steps[] = {
        {campaign ? playerFolder : "UDL", ".UDL", &set.Udl, true},
        {"PDL", ".PDL", &set.Pdl, world.Kind == 0 || world.Kind == 1},
        {campaign ? playerFolder : "MDL", ".MDL", &set.Mdl, true},
        {"KDL", ".KDL", &set.Kdl, world.Kind == 1},
    };
    for (const TStep& step : steps) {
        if (!step.Wanted) continue;
        result.Message =
            WriteSetFile(game, step.Folder, name + step.Extension, *step.Bytes, result.Files);
        if (!result.Message.empty()) {
            result.Ok = false;
            return result;
        }
    }

    if (std::string message = EnsureGameFolder(game, "Briefing"); !message.empty()) {
        result.Ok = false;
        result.Message = message;
        return result;
    }
    const fs::path briefing = ResolveGamePath(game, "Briefing\\" + name + ".TXT");
    const TStyledText empty;
    result.Message = SaveBriefingFile(briefing, request.Briefing ? *request.Briefing : empty);
    if (!result.Message.empty()) {
        result.Ok = false;
        return result;
    }
    result.Files.push_back(briefing);

    if (request.UpdateList && request.ListType != TListType::Campaigns) {
        const TListUpdate update = UpdateListSlot(game, request.ListType, request.Group,
                                                  request.MissionName, name, request.Slot);
        if (!update.Written) result.ListMessage = update.Message;
    }
    SetText(world.Title, request.MissionName);
    result.Saved = true;
    return result;
}

TLoadResult LoadMissionFiles(Document& doc, const TLoadRequest& request) {
    TLoadResult result;
    const std::string name = UpperAscii(
        std::string_view(request.Name).substr(0, std::string_view(request.Name).find('.')));
    if (!name.empty() && !IsSafeFileName(name)) {
        result.Message = RefusedName(name);
        return result;
    }
    const fs::path game = GameRoot(request.GameFolder);
    const bool campaign = request.MissionType == TListType::Campaigns;
    const std::string wizard = "wizard\\";
    auto folder = [&](const char* own) {
        if (!request.FromGameFolders) return wizard;
        if (campaign && std::string_view(own) != "PDL" && std::string_view(own) != "KDL")
            return "PLAYERS\\" + std::to_string(request.Group) + "\\";
        return std::string(own) + "\\";
    };
    const std::string mdl = folder("MDL") + name + ".MDL";
    const std::string udl = folder("UDL") + name + ".UDL";
    const std::string pdl = folder("PDL") + name + ".PDL";
    const std::string kdl = folder("KDL") + name + ".KDL";

    std::vector<std::string> campaignWorld;
    bool missing = name.empty() || !GameFileExists(game, mdl) || !GameFileExists(game, udl);
    if (campaign) {
        campaignWorld = CampaignWorldLines(name);
        missing = missing || campaignWorld.empty() || request.Group < 0;
    } else {
        missing = missing || !GameFileExists(game, pdl);
        if (request.MissionType == TListType::Multiplayer)
            missing = missing || !GameFileExists(game, kdl);
    }
    if (missing) {
        result.Message = MissingFilesMessage;
        return result;
    }

    TMissionSource source;
    auto load = [&](const std::string& relative, std::string& label, TTextLines& lines) {
        const fs::path path = ResolveGamePath(game, relative);
        label = path.string();
        std::string message;
        auto bytes = ReadWholeFile(path, &message);
        if (!bytes) {
            result.Message = message;
            return false;
        }
        lines = TTextLines(std::move(*bytes));
        return true;
    };
    if (campaign) {
        source.WorldFile = "campaign world " + name;
        source.World = TTextLines::FromLines(campaignWorld);
    } else if (!load(pdl, source.WorldFile, source.World)) {
        return result;
    }
    if (!load(udl, source.UnitFile, source.Units) ||
        !load(mdl, source.MissionFile, source.Missions))
        return result;

    const std::string briefingFolder = request.FromGameFolders ? "Briefing\\" : wizard;
    std::string briefingMessage;
    result.Briefing =
        LoadBriefingFile(ResolveGamePath(game, briefingFolder + name + ".TXT"), &briefingMessage);
    if (!briefingMessage.empty()) {
        result.Message = briefingMessage;
        return result;
    }

    TReadOptions options;
    options.StartTime = request.StartTime;
    options.Title = request.EntryText;
    options.Kind = static_cast<int32_t>(request.MissionType);
    options.PdlFile = name + ".PDL";
    Document fresh;
    TReadResult read = ReadMissionSet(source, options, fresh);
    result.Notes = std::move(read.Notes);
    result.Box = read.Box;
    if (!read.Ok) {
        result.Message = std::move(read.Message);
        return result;
    }
    ReplaceDocument(doc, std::move(fresh));
    result.Ok = true;
    return result;
}
