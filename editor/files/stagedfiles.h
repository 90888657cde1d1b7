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

// Files that are replaced together: each new content goes to a temporary file
// beside its target first, and only when all are written are they renamed over
// their targets. A failure at any point leaves every target as it was and
// removes the temporary files. Messages name the targets, never the temporary
// files.
class TStagedFiles {
public:
    explicit TStagedFiles(const TFileFaults* faults = nullptr) : Faults(faults) {}
    ~TStagedFiles();
    TStagedFiles(const TStagedFiles&) = delete;
    TStagedFiles& operator=(const TStagedFiles&) = delete;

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
        std::filesystem::path Backup; // the old target while the commit runs
        std::optional<std::string> Expected;
        bool Existed = false;
        bool Placed = false;
    };
    std::string CheckUnchanged(const TEntry& entry) const;
    void RollBack();
    void RemoveTemporaries();

    const TFileFaults* Faults;
    std::vector<TEntry> Entries;
    bool Committed = false;
};
