#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The record that a save of several files keeps in the game folder while it puts them in
// place: each target, its new file (the temporary) and the name its old file steps aside to
// (the backup). It is flushed to the disk before the first target is touched and removed when
// the save has ended, so a record found on opening the game folder is a save that a crash
// interrupted, and it says how to finish or undo that save.
//
// The record is written once and never changed: where the save had got to is read from the
// files themselves. A temporary is gone only once it has been renamed over its target, so
// while any temporary is left, not every new file was in place and the save is undone; when
// none is left, it is finished. An undo puts the old files back before it removes the record,
// and the temporaries only after, so an undo cut short is undone again, never taken for a
// finished save.

// The record's name in the game folder.
inline constexpr const char* CommitRecordName = ".vorka-commit";

struct TCommitEntry {
    std::string Target;   // relative to the game folder, '/' between the names
    std::string Temp;     // the new file's name, beside the target
    std::string Backup;   // the old file's name while the commit runs, beside the target
    bool Existed = false; // the target existed: its old file steps aside to Backup
};

struct TCommitRecord {
    std::string Label; // the mission's name, for the message after a crash
    std::vector<TCommitEntry> Entries;

    std::string Serialise() const;
    // Nothing when the bytes are not a whole record (a crash while it was written, so no
    // target was touched yet); `partial` then gets the label and the entries that could be
    // read, so that their temporaries can be removed.
    static std::optional<TCommitRecord> Parse(std::string_view bytes,
                                              TCommitRecord* partial = nullptr);
};

// A free name beside target for a temporary (its new content) or a backup (its old content
// while a commit runs), of our own form: "<name>.vorka-new-<id>" or "<name>.vorka-old-<id>".
std::filesystem::path FreeNameBeside(const std::filesystem::path& target, bool backup);
// True for a file name of that form: a leftover of ours that no game file can be.
bool IsOwnSideFile(std::string_view fileName);

// Ends an interrupted or failed commit the one way or the other, and removes its record.
// Each step is safe to run again after a crash cut it short. Empty text on success, else what
// could not be done (the record is then kept for the next try).
// Undo: every old file back, every new one gone.
std::string UndoCommit(const std::filesystem::path& root, const TCommitRecord& record);
// Finish: every new file stays; the old ones set aside are removed.
std::string FinishCommit(const std::filesystem::path& root, const TCommitRecord& record);

// What every opening of a game folder runs first: finishes or undoes a save that a crash
// interrupted, then removes the temporaries and backups of our own naming that a crash left in
// the folders that saves write into. Returns what to tell the user once ("An interrupted save
// of DEMO1 was undone: ..."), or the empty text when there was nothing to do.
std::string RecoverGameFolder(const std::filesystem::path& game);

// Removes the temporaries and backups of our own naming from the folder itself (not from the
// folders below it): for files kept outside the game folder, such as the settings.
void RemoveStrayFiles(const std::filesystem::path& folder);
