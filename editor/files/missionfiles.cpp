/*
 * Saves a mission as a set of game files and loads one back into the Document. A save checks the
 * name and the campaign player, finishes any interrupted save, snapshots the rows, builds the
 * files, then stages every file and commits them together; on any failure the snapshot is pasted
 * back. A load takes the upper-case name, finishes any interrupted save, gathers every missing
 * file into one message, reads the files and briefing, and parses them into a fresh Document that
 * replaces the open one only when parsing succeeds.
 */
#include "missionfiles.h"

#include "campaign.h"
#include "commitrecord.h"
#include "document/folders.h"
#include "gamepaths.h"
#include "stagedfiles.h"
#include "tokenizer.h"
#include "writer.h"

namespace fs = std::filesystem;

namespace {
// Both save and load use this, so a refused name reads the same; the name goes through EchoText
// before it is quoted.
std::string RefusedName(const std::string& name) {
    return "The mission name \"" + EchoText(name) + "\" is refused: " + std::string(UnsafeNameRule);
}

// The rows' contents and the selections a save changes (file numbers, Etas,
// the current mission), to put back when the save fails. Rows are restored in
// place, so pointers the windows hold stay valid.
class TDocumentRows {
public:
    // The copies and the three Current pointers are taken when the object is built, so it must be
    // built before BuildMissionFiles changes anything.
    explicit TDocumentRows(Document& doc)
        : Doc(doc), World(Copy(doc.World.Table)), Plane(Copy(doc.PMission.Table)),
          Ground(Copy(doc.GMission.Table)), WorldCurrent(doc.World.Current),
          PlaneCurrent(doc.PMission.Current), GroundCurrent(doc.GMission.Current) {}

    // The Current pointers are the captured addresses; they stay valid only because Paste writes
    // into the existing rows instead of rebuilding the tables.
    void Restore() {
        Paste(Doc.World.Table, World);
        Paste(Doc.PMission.Table, Plane);
        Paste(Doc.GMission.Table, Ground);
        Doc.World.Current = WorldCurrent;
        Doc.PMission.Current = PlaneCurrent;
        Doc.GMission.Current = GroundCurrent;
    }

private:
    // Reads each row by index into a vector sized to Count.
    template <typename R> static std::vector<R> Copy(const TRamDB<R>& table) {
        std::vector<R> rows(static_cast<size_t>(table.Count()));
        for (int i = 0; i < table.Count(); ++i) table.Read(i, rows[static_cast<size_t>(i)]);
        return rows;
    }
    // Only the first min(Count, snapshot size) rows are written: with 5 rows now and 3 in the
    // snapshot, rows 0 to 2 go back and rows 3 and 4 keep their current contents.
    template <typename R> static void Paste(TRamDB<R>& table, const std::vector<R>& rows) {
        for (int i = 0; i < table.Count() && i < static_cast<int>(rows.size()); ++i)
            table.Write(i, rows[static_cast<size_t>(i)]);
    }

    Document& Doc;
    std::vector<TWorldRec> World;
    std::vector<TPMissionRec> Plane;
    std::vector<TGMissionRec> Ground;
    TWorldRec* WorldCurrent;
    TPMissionRec* PlaneCurrent;
    TGMissionRec* GroundCurrent;
};

// Stages one file of the set in its folder (created when missing).
std::string StageSetFile(TStagedFiles& files, const fs::path& game, const std::string& folder,
                         const std::string& fileName, std::string_view bytes) {
    // A folder that cannot be made ends the step before anything is staged; the path is joined
    // with a backslash, as the game names it.
    if (std::string message = EnsureGameFolder(game, folder); !message.empty()) return message;
    return files.Stage(ResolveGamePath(game, folder + "\\" + fileName), bytes);
}

// Every file of the set, the briefing and the list slot, put in place together.
std::string WriteSet(const Document& doc, const TSaveRequest& request, const std::string& name,
                     const TMissionFileSet& set, TSaveResult& result) {
    const TWorldRec& world = *doc.World.Current;
    const bool campaign = world.Kind == 2;
    const fs::path game = GameRoot(request.GameFolder);
    const std::string playerFolder = "PLAYERS\\" + std::to_string(request.Group);
    TLineWriter briefing;
    const TStyledText empty;
    for (const std::string& line : SaveBriefing(request.Briefing ? *request.Briefing : empty))
        briefing.Line(line);
    struct TStep {
        std::string Folder;
        std::string Extension;
        const std::string* Bytes;
        bool Wanted;
    };
    // Campaign missions put their UDL and MDL in PLAYERS\<group>; the PDL is written only for Kind
    // 0 or 1 and the KDL only for Kind 1. A Kind 2 mission therefore stages three files: UDL, MDL
    // and the briefing TXT.
    const TStep steps[] = {
        {campaign ? playerFolder : "UDL", ".UDL", &set.Udl, true},
        {"PDL", ".PDL", &set.Pdl, world.Kind == 0 || world.Kind == 1},
        {campaign ? playerFolder : "MDL", ".MDL", &set.Mdl, true},
        {"KDL", ".KDL", &set.Kdl, world.Kind == 1},
        {"Briefing", ".TXT", &briefing.Text, true},
    };
    // Every return before Commit skips it, so a failed step leaves none of the set committed by
    // this call.
    TStagedFiles files(request.Faults);
    files.KeepRecordIn(game, name);
    for (const TStep& step : steps) {
        if (!step.Wanted) continue;
        std::string message =
            StageSetFile(files, game, step.Folder, name + step.Extension, *step.Bytes);
        if (!message.empty()) return message;
    }
    // The targets are read before the list slot is staged, so result.Files names only the
    // mission's own files.
    std::vector<fs::path> setFiles = files.Targets(); // the list is no file of the set
    // Campaigns never touch a list. A plan that cannot be made only sets ListMessage and the save
    // goes on, but a list that fails to stage fails the whole save.
    if (request.UpdateList && request.ListType != TListType::Campaigns) {
        const TListSlotPlan plan = PlanListSlotUpdate(game, request.ListType, request.Group,
                                                      request.MissionName, name, request.Slot);
        if (!plan.Ok) {
            result.ListMessage = plan.Message;
        } else if (std::string message = files.Stage(plan.Path, plan.Text, plan.Original);
                   !message.empty()) {
            return message;
        }
    }
    if (std::string message = files.Commit(); !message.empty()) return message;
    result.Files = std::move(setFiles);
    return {};
}
} // namespace

// An empty name after normalising returns at once with only Name set: Ok and Message are left as
// they were built and Saved is not set.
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
    if (doc.World.Current->Kind == 2 && request.Group < 0) {
        result.Ok = false;
        result.Message = "No campaign player is chosen for the campaign mission";
        return result;
    }
    // A save that a crash interrupted is finished or undone before this one starts.
    result.Recovered = RecoverGameFolder(GameRoot(request.GameFolder));
    TDocumentRows before(doc);
    const TMissionFileSet set =
        BuildMissionFiles(doc, name, request.Stamp.empty() ? CurrentStamp() : request.Stamp);
    // WriteSet returns an empty string on success. On failure the rows are pasted back, and any
    // list message is cleared because the list was not committed.
    result.Message = WriteSet(doc, request, name, set, result);
    if (!result.Message.empty()) {
        before.Restore();
        result.Ok = false;
        result.ListMessage.clear();
        return result;
    }
    // The title changes only after a successful write, so a failed save leaves it as it was.
    SetText(doc.World.Current->Title, request.MissionName);
    result.Saved = true;
    return result;
}

std::string MissingFilesText(const std::vector<std::string>& missing) {
    // The message box shows four lines: the last two names share one when there are four.
    std::string text = "Unable to import mission, missing:";
    // Each name goes on its own "|n " line except the fourth, which joins the third with ", ": for
    // A, B, C, D this gives "…missing:|n A|n B|n C, D".
    for (size_t i = 0; i < missing.size(); ++i) text += (i == 3 ? ", " : "|n ") + missing[i];
    return text;
}

TLoadResult LoadMissionFiles(Document& doc, const TLoadRequest& request) {
    TLoadResult result;
    // Keeps the text before the first dot, upper-cased: "abc.mdl" gives "ABC"; a name with no dot
    // is kept whole.
    const std::string name = UpperAscii(
        std::string_view(request.Name).substr(0, std::string_view(request.Name).find('.')));
    // An empty name is not refused here; it is reported below among the missing items.
    if (!name.empty() && !IsSafeFileName(name)) {
        result.Message = RefusedName(name);
        return result;
    }
    const fs::path game = GameRoot(request.GameFolder);
    // A save that a crash interrupted is finished or undone before anything is read.
    result.Recovered = RecoverGameFolder(game);
    const bool campaign = request.MissionType == TListType::Campaigns;
    const std::string wizard = "wizard\\";
    // Outside the game folders every file comes from wizard\. For a campaign, the UDL and MDL come
    // from PLAYERS\<group>\, while the PDL and KDL keep their own folders, though a campaign load
    // needs neither.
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
    std::vector<std::string> missing;
    // Every gap is collected so one message lists them all. With an empty name, need adds nothing,
    // so the name is the only file-related entry.
    if (name.empty()) missing.push_back("the mission's name");
    const auto need = [&](const std::string& relative) {
        // Told in this system's own form; the game's files name them with backslashes.
        if (!name.empty() && !GameFileExists(game, relative))
            missing.push_back(NativePath(relative));
    };
    if (!campaign) need(pdl);
    need(udl);
    need(mdl);
    // A campaign's world comes from CampaignWorldLines instead of a PDL file; an empty result
    // counts as missing, and so does a negative group.
    if (campaign) {
        campaignWorld = CampaignWorldLines(name);
        if (!name.empty() && campaignWorld.empty()) missing.push_back("campaign world " + name);
        if (request.Group < 0) missing.push_back("the campaign player");
    } else if (request.MissionType == TListType::Multiplayer) {
        need(kdl);
    }
    if (!missing.empty()) {
        result.Message = MissingFilesText(missing);
        return result;
    }

    TMissionSource source;
    // The label is set to the resolved path before reading, even when the read fails. A failure
    // stores the reader's message, and the caller returns with Ok not set.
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

    // Whatever LoadBriefingFile returns is kept in the result, but a non-empty message ends the
    // load before parsing.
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
    // Parsing into a separate Document keeps doc unchanged when reading fails. Notes and Box are
    // copied before the Ok check, so the caller gets them on failure as well.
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
