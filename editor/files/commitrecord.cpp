#include "commitrecord.h"

#include <atomic>
#include <cstdint>
#include <random>
#include <set>
#include <system_error>

#include "diskcalls.h"
#include "gamepaths.h"
#include "textfile.h"
#include "tokenizer.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Magic = "VORKA COMMIT 1";
constexpr std::string_view NewMark = ".vorka-new-";
constexpr std::string_view OldMark = ".vorka-old-";

// The folders below the game folder that saves write into: where a crash before the record
// was written, or in a single file's replacement, leaves side files that no record names.
// PLAYERS is searched one level down, in each player's folder.
const char* const WrittenFolders[] = {"UDL", "PDL", "MDL", "KDL", "Briefing", "T", "M"};

uint64_t Checksum(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string Hex(uint64_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = digits[value & 15];
    return text;
}

bool IsId(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-')) return false;
    return true;
}

// `side` is `name` followed by the mark and an id.
bool IsSideOf(std::string_view side, std::string_view name, std::string_view mark) {
    return !name.empty() && side.size() > name.size() + mark.size() && side.starts_with(name) &&
           side.substr(name.size()).starts_with(mark) &&
           IsId(side.substr(name.size() + mark.size()));
}

// A target the record may name: a path below the game folder and nothing else.
bool IsSafeTarget(const std::string& target) {
    if (target.empty() || target.find_first_of("\\:") != std::string::npos) return false;
    const fs::path path(target);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const fs::path& part : path)
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

bool IsSound(const TCommitEntry& entry) {
    if (!IsSafeTarget(entry.Target)) return false;
    const std::string name = fs::path(entry.Target).filename().string();
    return IsSideOf(entry.Temp, name, NewMark) && IsSideOf(entry.Backup, name, OldMark);
}

fs::path TargetPath(const fs::path& root, const TCommitEntry& entry) {
    return root / fs::path(entry.Target).make_preferred();
}

fs::path SidePath(const fs::path& root, const TCommitEntry& entry, const std::string& side) {
    return TargetPath(root, entry).parent_path() / side;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

void FlushFolders(const fs::path& root, const TCommitRecord& record) {
    std::set<fs::path> folders;
    for (const TCommitEntry& entry : record.Entries)
        folders.insert(TargetPath(root, entry).parent_path());
    // A folder that cannot be flushed still holds the right names; only their durability
    // through a power cut is left to the system.
    (void)DiskCalls().Flush({}, {folders.begin(), folders.end()});
}

std::string Failure(const char* what, const fs::path& path, const std::error_code& error) {
    return std::string(what) + " " + path.string() + ": " + error.message();
}

void SweepGameFolders(const fs::path& game) {
    RemoveStrayFiles(game);
    std::error_code ec;
    for (const char* name : WrittenFolders) {
        const fs::path folder = ResolveGamePath(game, name);
        if (fs::is_directory(folder, ec)) RemoveStrayFiles(folder);
    }
    const fs::path players = ResolveGamePath(game, "PLAYERS");
    if (!fs::is_directory(players, ec)) return;
    for (fs::directory_iterator it(players, ec), end; !ec && it != end; it.increment(ec))
        if (std::error_code kind; it->is_directory(kind)) RemoveStrayFiles(it->path());
}

} // namespace

std::string TCommitRecord::Serialise() const {
    TLineWriter out;
    out.Line(Magic);
    out.Line("LABEL " + QuoteField(Label));
    for (const TCommitEntry& entry : Entries)
        out.Line(std::string("FILE ") + (entry.Existed ? "1 " : "0 ") + QuoteField(entry.Target) +
                 " " + QuoteField(entry.Temp) + " " + QuoteField(entry.Backup));
    const std::string body = out.Text;
    out.Line("END " + std::to_string(Entries.size()) + " " + Hex(Checksum(body)));
    return out.Text;
}

std::optional<TCommitRecord> TCommitRecord::Parse(std::string_view bytes, TCommitRecord* partial) {
    // A whole record ends with its END line: the number of entries and the checksum of all
    // that comes before it.
    std::string_view body = bytes;
    std::optional<std::string_view> endLine;
    if (bytes.size() > 2 && bytes.ends_with("\r\n")) {
        const size_t previous = bytes.rfind("\r\n", bytes.size() - 3);
        const size_t start = previous == std::string_view::npos ? 0 : previous + 2;
        if (bytes.substr(start).starts_with("END ")) {
            endLine = bytes.substr(start, bytes.size() - 2 - start);
            body = bytes.substr(0, start);
        }
    }
    // Only whole lines count: a line cut short could still read as a shorter name.
    const size_t lastEnd = body.rfind("\r\n");
    body = body.substr(0, lastEnd == std::string_view::npos ? 0 : lastEnd + 2);
    TCommitRecord read;
    const std::vector<std::string> lines = LinesOf(body);
    bool sound = !lines.empty() && lines[0] == Magic;
    for (size_t i = 1; i < lines.size() && sound; ++i) {
        const std::vector<std::string> fields = SplitFields(lines[i]);
        if (fields.size() == 2 && fields[0] == "LABEL") {
            read.Label = fields[1];
        } else if (fields.size() == 5 && fields[0] == "FILE" &&
                   (fields[1] == "0" || fields[1] == "1")) {
            TCommitEntry entry{fields[2], fields[3], fields[4], fields[1] == "1"};
            sound = IsSound(entry);
            if (sound) read.Entries.push_back(std::move(entry));
        } else {
            sound = false;
        }
    }
    if (partial) *partial = read;
    if (!sound || !endLine) return std::nullopt;
    const std::vector<std::string> end = SplitFields(*endLine);
    if (end.size() != 3 || end[1] != std::to_string(read.Entries.size()) ||
        end[2] != Hex(Checksum(body)))
        return std::nullopt;
    return read;
}

fs::path FreeNameBeside(const fs::path& target, bool backup) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}() & 0xfffff;
    auto hex = [](unsigned value) { return Hex(value).substr(8); };
    fs::path candidate;
    for (int attempt = 0; attempt < 100; ++attempt) {
        candidate = target;
        candidate += std::string(backup ? OldMark : NewMark) + hex(salt) + "-" + hex(counter++);
        if (!Exists(candidate)) break;
    }
    return candidate;
}

bool IsOwnSideFile(std::string_view fileName) {
    for (std::string_view mark : {NewMark, OldMark}) {
        const size_t at = fileName.rfind(mark);
        if (at != std::string_view::npos && at > 0 &&
            IsSideOf(fileName, fileName.substr(0, at), mark))
            return true;
    }
    return false;
}

std::string UndoCommit(const fs::path& root, const TCommitRecord& record) {
    TDiskCalls& disk = DiskCalls();
    for (auto it = record.Entries.rbegin(); it != record.Entries.rend(); ++it) {
        const fs::path target = TargetPath(root, *it);
        const fs::path backup = SidePath(root, *it, it->Backup);
        if (Exists(backup)) {
            // Over the new file, or into the gap between the two renames.
            if (const std::error_code error = disk.Rename(backup, target))
                return Failure("Unable to put back", target, error);
        } else if (!it->Existed && !Exists(SidePath(root, *it, it->Temp)) && Exists(target)) {
            // A new file where there was none: its temporary is gone, so this is that file.
            if (const std::error_code error = disk.Remove(target))
                return Failure("Unable to remove", target, error);
        }
    }
    FlushFolders(root, record);
    const fs::path recordPath = root / CommitRecordName;
    if (const std::error_code error = disk.Remove(recordPath))
        return Failure("Unable to remove", recordPath, error);
    // Only now: a temporary left marks the undo as one to finish again, should it be cut short.
    for (const TCommitEntry& entry : record.Entries)
        (void)disk.Remove(SidePath(root, entry, entry.Temp));
    return {};
}

std::string FinishCommit(const fs::path& root, const TCommitRecord& record) {
    TDiskCalls& disk = DiskCalls();
    // The renames are on the disk before the old files go.
    FlushFolders(root, record);
    for (const TCommitEntry& entry : record.Entries) {
        if (!entry.Existed) continue;
        const fs::path backup = SidePath(root, entry, entry.Backup);
        if (const std::error_code error = disk.Remove(backup))
            return Failure("Unable to remove", backup, error);
    }
    const fs::path recordPath = root / CommitRecordName;
    if (const std::error_code error = disk.Remove(recordPath))
        return Failure("Unable to remove", recordPath, error);
    return {};
}

std::string RecoverGameFolder(const fs::path& game) {
    std::error_code ec;
    if (game.empty() || !fs::is_directory(game, ec)) return {};
    const fs::path recordPath = game / CommitRecordName;
    std::string told;
    if (Exists(recordPath)) {
        std::string readFailure;
        const std::optional<std::string> bytes = ReadWholeFile(recordPath, &readFailure);
        if (!bytes) return "An interrupted save could not be finished or undone: " + readFailure;
        TCommitRecord partial;
        const std::optional<TCommitRecord> record = TCommitRecord::Parse(*bytes, &partial);
        bool undone = true;
        std::string failure;
        if (!record) {
            // Cut short while the record was written: no target was touched yet.
            for (const TCommitEntry& entry : partial.Entries)
                (void)DiskCalls().Remove(SidePath(game, entry, entry.Temp));
            if (const std::error_code error = DiskCalls().Remove(recordPath))
                failure = Failure("Unable to remove", recordPath, error);
        } else {
            bool placed = true;
            for (const TCommitEntry& entry : record->Entries)
                placed = placed && !Exists(SidePath(game, entry, entry.Temp));
            undone = !placed;
            failure = placed ? FinishCommit(game, *record) : UndoCommit(game, *record);
        }
        const std::string label = EchoText(record ? record->Label : partial.Label);
        const std::string save =
            label.empty() ? "An interrupted save" : "An interrupted save of " + label;
        // The record stays for the next try, and so do the files that it names.
        if (!failure.empty())
            return save + " could not be " + (undone ? "undone" : "finished") + ": " + failure;
        told = save + (undone ? " was undone: the mission is as it was before that save."
                              : " was finished: the mission is as that save wrote it.");
    }
    SweepGameFolders(game);
    return told;
}

void RemoveStrayFiles(const fs::path& folder) {
    std::vector<fs::path> strays;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (std::error_code kind;
            IsOwnSideFile(it->path().filename().string()) && !it->is_directory(kind))
            strays.push_back(it->path());
    for (const fs::path& stray : strays) (void)DiskCalls().Remove(stray);
}
