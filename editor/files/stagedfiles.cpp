/*
 * Stages new contents for target files as temporaries written beside them, then replaces the
 * targets either singly or as a set guarded by a commit record. Stage writes one temporary per
 * call and, on the first failure, removes every temporary staged so far. Commit first checks that
 * each target still holds its expected bytes and is not a folder, then picks CommitOne or
 * CommitSet. Temporaries are removed on destruction unless a commit succeeded or a failed undo
 * left them for recovery.
 */
#include "stagedfiles.h"

#include <cerrno>
#include <system_error>

#include "commitrecord.h"
#include "diskcalls.h"
#include "gamepaths.h"

namespace fs = std::filesystem;

namespace {
// Turns an errno value into the standard message text, so an injected fault reads like the real
// error it imitates.
std::string SystemReason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string FolderInTheWay(const fs::path& target) {
    return "Unable to write " + target.string() + ": a folder of that name exists";
}

// Uses symlink_status so that a dangling link still counts as existing; a failed query reads as
// not existing.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}
} // namespace

// After a successful commit the temporaries have already been renamed into place, and after a
// failed undo they must stay beside the record.
TStagedFiles::~TStagedFiles() {
    if (!KeepTemporaries) RemoveTemporaries();
}

void TStagedFiles::KeepRecordIn(const fs::path& folder, std::string label) {
    RecordFolder = folder;
    Label = std::move(label);
}

std::string TStagedFiles::Stage(const fs::path& target, std::string_view bytes,
                                std::optional<std::string> expected) {
    // The temporary gets a free name beside the target, so the final rename stays within one
    // folder.
    TEntry entry{target, FreeNameBeside(target, false), std::move(expected)};
    std::string message;
    std::error_code ec;
    if (fs::is_directory(target, ec)) {
        message = FolderInTheWay(target);
    } else if (Faults && Faults->FailWrite && Faults->FailWrite(target)) {
        // An injected write fault is reported as a full disk.
        message = "Unable to write " + target.string() + ": " + SystemReason(ENOSPC);
    } else if (const std::error_code error = DiskCalls().WriteNew(entry.Temp, bytes, false)) {
        message = "Unable to write " + target.string() + ": " + error.message();
    }
    // The entry is recorded even on failure, so that the RemoveTemporaries call just after it also
    // deletes any partly written temporary.
    Entries.push_back(std::move(entry));
    if (!message.empty()) RemoveTemporaries();
    return message;
}

std::string TStagedFiles::CheckUnchanged(const TEntry& entry) const {
    // An entry staged without expected contents is never compared, so any current state of its
    // target is accepted.
    if (!entry.Expected) return {};
    std::string reason;
    // A target that cannot be read is reported as vanished, whatever the read error was.
    const std::optional<std::string> now = ReadWholeFile(entry.Target, &reason);
    if (!now) return entry.Target.string() + " vanished while the mission was saved";
    if (*now != *entry.Expected)
        return entry.Target.string() +
               " was changed by another program while the mission was saved";
    return {};
}

std::string TStagedFiles::Commit() {
    if (Faults && Faults->BeforeCommit) Faults->BeforeCommit();
    for (const TEntry& entry : Entries) {
        if (std::string message = CheckUnchanged(entry); !message.empty()) {
            RemoveTemporaries();
            return message + "; nothing was saved";
        }
        std::error_code ec;
        // This looks at the path itself rather than through a link, so a link to a folder does not
        // count as a folder here.
        if (fs::is_directory(fs::symlink_status(entry.Target, ec))) {
            RemoveTemporaries();
            return FolderInTheWay(entry.Target);
        }
    }
    // Exactly one entry takes the plain rename path; zero or several go to CommitSet, which
    // returns success at once when there are none.
    std::string message = Entries.size() == 1 ? CommitOne(Entries[0]) : CommitSet();
    if (message.empty()) KeepTemporaries = true;
    return message;
}

std::string TStagedFiles::CommitOne(const TEntry& entry) {
    if (const std::error_code error = DiskCalls().Flush({entry.Temp}, {})) {
        RemoveTemporaries();
        return "Unable to write " + entry.Target.string() + ": " + error.message();
    }
    if (const std::error_code error = DiskCalls().Rename(entry.Temp, entry.Target)) {
        RemoveTemporaries();
        return "Unable to write " + entry.Target.string() + ": " + error.message();
    }
    (void)DiskCalls().FlushFolder(entry.Target.parent_path());
    return {};
}

std::string TStagedFiles::CommitSet() {
    if (Entries.empty()) return {};
    // Each target is recorded relative to this root: the record folder if one was given, else the
    // first target's folder.
    const fs::path root = RecordFolder.empty() ? Entries[0].Target.parent_path() : RecordFolder;
    TCommitRecord record;
    record.Label = Label;
    for (const TEntry& entry : Entries)
        record.Entries.push_back(
            {entry.Target.lexically_relative(root).generic_string(), entry.Temp.filename().string(),
             FreeNameBeside(entry.Target, true).filename().string(), Exists(entry.Target)});
    const std::string text = record.Serialise();
    // Recovery reads back only what lies below the record's folder.
    if (!TCommitRecord::Parse(text)) {
        RemoveTemporaries();
        return "Unable to write " + Entries[0].Target.string() + ": not every file lies in " +
               root.string() + "; nothing was saved";
    }
    // Before the first target is touched, every new file and the record are on the disk, the
    // record named in its folder. They are flushed together: a crash before the flush has ended
    // finds the targets untouched, and the record (or its absence) says to undo.
    TDiskCalls& disk = DiskCalls();
    const fs::path recordPath = root / CommitRecordName;
    if (const std::error_code error = disk.WriteNew(recordPath, text, false)) {
        RemoveTemporaries();
        return "Unable to write " + recordPath.string() + ": " + error.message() +
               "; nothing was saved";
    }
    std::vector<fs::path> written{recordPath};
    for (const TEntry& entry : Entries) written.push_back(entry.Temp);
    if (const std::error_code error = disk.Flush(written, {root})) {
        (void)disk.Remove(recordPath);
        RemoveTemporaries();
        return "Unable to write " + Entries[0].Target.string() + ": " + error.message() +
               "; nothing was saved";
    }
    // Old targets step aside rather than being overwritten, so that a failure halfway can put
    // every one of them back.
    for (size_t i = 0; i < Entries.size(); ++i) {
        const TEntry& entry = Entries[i];
        const TCommitEntry& recorded = record.Entries[i];
        std::string message;
        // A target that did not exist has nothing to move aside, so only the new file is renamed
        // in.
        if (recorded.Existed) {
            const fs::path backup = entry.Target.parent_path() / recorded.Backup;
            if (const std::error_code error = disk.Rename(entry.Target, backup))
                message = "Unable to replace " + entry.Target.string() + ": " + error.message();
        }
        if (message.empty())
            if (const std::error_code error = disk.Rename(entry.Temp, entry.Target))
                message = "Unable to write " + entry.Target.string() + ": " + error.message();
        if (!message.empty()) {
            // A non-empty result means the undo itself failed partway.
            if (std::string undo = UndoCommit(root, record); !undo.empty()) {
                // The temporaries stay with the record: they tell recovery to undo.
                KeepTemporaries = true;
                message += "; " + undo +
                           ", so the next opening of the game folder puts the old files back";
            }
            return message;
        }
    }
    // Every new file is in place: the save has happened, whatever the clean-up comes to. What
    // it leaves is finished by the next opening of the game folder.
    (void)FinishCommit(root, record);
    return {};
}

void TStagedFiles::RemoveTemporaries() {
    // Removal errors are ignored, since a temporary may never have been written or may already
    // have been renamed.
    for (const TEntry& entry : Entries) (void)DiskCalls().Remove(entry.Temp);
}

std::vector<fs::path> TStagedFiles::Targets() const {
    std::vector<fs::path> targets;
    // Targets come back in the order they were staged.
    for (const TEntry& entry : Entries) targets.push_back(entry.Target);
    return targets;
}
