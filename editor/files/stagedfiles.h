#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Faults a test injects into a save, for what a real system rarely shows on
// demand: a full disk, or a file changed by someone else during the save.
struct TFileFaults {
    // True: writing the new content of this target fails as on a full disk.
    std::function<bool(const std::filesystem::path& target)> FailWrite;
    // Runs after every file is staged, before any target is replaced.
    std::function<void()> BeforeCommit;
};

// Files that are replaced together: each new content goes to a temporary file beside its
// target first, written and flushed to the disk, and only when all are written are they put in
// place. A single file is replaced by one rename of its temporary, so there is no moment
// without it. Several files are one transaction: a commit record in the record folder (the
// game folder) names them all before the first target is touched, so that a crash at any point
// is finished or undone from it by whoever next opens that folder (RecoverGameFolder). A
// failure at any point leaves every target as it was and removes the temporary files.
// Messages name the targets, never the temporary files.
class TStagedFiles {
public:
    explicit TStagedFiles(const TFileFaults* faults = nullptr) : Faults(faults) {}
    ~TStagedFiles();
    TStagedFiles(const TStagedFiles&) = delete;
    TStagedFiles& operator=(const TStagedFiles&) = delete;

    // Where the commit record of several files is kept (every target lies below it), and the
    // mission's name that recovery tells the user. Without it, the first target's folder.
    void KeepRecordIn(const std::filesystem::path& folder, std::string label);

    // Writes the bytes to a temporary file beside target. `expected`: the
    // target's content when it was read; the commit refuses to replace a
    // target that has changed since (or vanished). Returns a message or "".
    std::string Stage(const std::filesystem::path& target, std::string_view bytes,
                      std::optional<std::string> expected = std::nullopt);

    // Puts every staged file in place, or none. Returns a message or "".
    std::string Commit();

    std::vector<std::filesystem::path> Targets() const;

private:
    struct TEntry {
        std::filesystem::path Target;
        std::filesystem::path Temp;
        std::optional<std::string> Expected;
    };
    std::string CheckUnchanged(const TEntry& entry) const;
    std::string CommitOne(const TEntry& entry);
    std::string CommitSet();
    void RemoveTemporaries();

    const TFileFaults* Faults;
    std::vector<TEntry> Entries;
    std::filesystem::path RecordFolder;
    std::string Label;
    // Placed, or left with the record for recovery: no longer ours to remove.
    bool KeepTemporaries = false;
};
