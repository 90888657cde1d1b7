#include "stagedfiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include "gamepaths.h"

namespace fs = std::filesystem;

namespace {
std::string SystemReason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// A name beside target that no other file has.
fs::path FreeNameBeside(const fs::path& target, const char* kind) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    fs::path candidate;
    std::error_code ec;
    for (int attempt = 0; attempt < 100; ++attempt) {
        candidate = target;
        candidate += std::string(".") + kind + std::to_string(salt % 100000) + "-" +
                     std::to_string(counter++);
        if (!fs::exists(fs::symlink_status(candidate, ec))) break;
    }
    return candidate;
}

std::string WriteNewFile(const fs::path& temp, const fs::path& target, std::string_view bytes) {
    errno = 0;
    std::FILE* file = std::fopen(temp.string().c_str(), "wb");
    if (!file) return "Unable to create " + target.string() + ": " + SystemReason(errno);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int error = ok ? 0 : errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) return "Unable to write " + target.string() + ": " + SystemReason(error);
    return {};
}
} // namespace

TStagedFiles::~TStagedFiles() {
    if (!Committed) RemoveTemporaries();
}

std::string TStagedFiles::Stage(const fs::path& target, std::string_view bytes,
                                std::optional<std::string> expected) {
    TEntry entry;
    entry.Target = target;
    entry.Temp = FreeNameBeside(target, "tmp");
    entry.Expected = std::move(expected);
    std::string message;
    std::error_code ec;
    if (fs::is_directory(target, ec)) {
        message = "Unable to write " + target.string() + ": a folder of that name exists";
    } else if (Faults && Faults->FailWrite && Faults->FailWrite(target)) {
        message = "Unable to write " + target.string() + ": " + SystemReason(ENOSPC);
    } else {
        message = WriteNewFile(entry.Temp, target, bytes);
    }
    Entries.push_back(std::move(entry));
    if (!message.empty()) RemoveTemporaries();
    return message;
}

std::string TStagedFiles::CheckUnchanged(const TEntry& entry) const {
    if (!entry.Expected) return {};
    std::string reason;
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
    }
    // Old targets step aside rather than being overwritten, so that a failure
    // halfway can put every one of them back.
    for (TEntry& entry : Entries) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(entry.Target, ec);
        if (fs::is_directory(status)) {
            const std::string message =
                "Unable to write " + entry.Target.string() + ": a folder of that name exists";
            RollBack();
            return message;
        }
        entry.Existed = fs::exists(status);
        if (entry.Existed) {
            entry.Backup = FreeNameBeside(entry.Target, "old");
            fs::rename(entry.Target, entry.Backup, ec);
            if (ec) {
                entry.Existed = false;
                const std::string message =
                    "Unable to replace " + entry.Target.string() + ": " + ec.message();
                RollBack();
                return message;
            }
        }
        fs::rename(entry.Temp, entry.Target, ec);
        if (ec) {
            const std::string message =
                "Unable to write " + entry.Target.string() + ": " + ec.message();
            RollBack();
            return message;
        }
        entry.Placed = true;
    }
    Committed = true;
    for (const TEntry& entry : Entries) {
        std::error_code ec;
        if (entry.Existed) fs::remove(entry.Backup, ec);
    }
    return {};
}

void TStagedFiles::RollBack() {
    for (auto it = Entries.rbegin(); it != Entries.rend(); ++it) {
        std::error_code ec;
        if (it->Placed) fs::remove(it->Target, ec);
        if (it->Existed) fs::rename(it->Backup, it->Target, ec);
        it->Placed = false;
        it->Existed = false;
    }
    RemoveTemporaries();
}

void TStagedFiles::RemoveTemporaries() {
    for (const TEntry& entry : Entries) {
        std::error_code ec;
        if (!entry.Placed) fs::remove(entry.Temp, ec);
    }
}

std::vector<fs::path> TStagedFiles::Targets() const {
    std::vector<fs::path> targets;
    for (const TEntry& entry : Entries) targets.push_back(entry.Target);
    return targets;
}
