/*
 * Packs one mission's file set into a zip package with a text manifest, checks packages read back,
 * and installs them into a game folder. Export runs GatherPackage, which reads the set from the
 * game folders and has the mission reader accept it, then PackageBytes or WritePackage, which zip
 * the manifest first and then the files. Import runs ReadPackageFile, then ReadPackageBytes, then
 * ReadEntries for header-only checks, then CheckEntries, which inflates, matches each file against
 * the manifest's size and SHA-256 and runs the mission reader. InstallPackage picks a group, slot
 * and free base name, then stages the files and the list slot and commits them as one. The
 * SetFiles table sets the order, folders and extensions that every step walks.
 */
#include "package.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "commitrecord.h"
#include "document/asciicase.h"
#include "document/document.h"
#include "document/folders.h"
#include "gamepaths.h"
#include "reader.h"
#include "sha256.h"
#include "tokenizer.h"
#include "writer.h"

namespace fs = std::filesystem;

namespace {

// The set's files in the order they are packed: extension, folder, needed.
struct TSetFile {
    // Upper-case and without the dot; it is matched against upper-cased entry names.
    const char* Extension;
    // The game subfolder the file lives in, joined to the name with a backslash in game-relative
    // paths.
    const char* Folder;
};
// The order here is the order files are gathered, packed, checked and installed, so a checked
// package's Files always run UDL, PDL, MDL, KDL, TXT, skipping the absent ones.
constexpr std::array<TSetFile, 5> SetFiles = {{
    {"UDL", "UDL"},
    {"PDL", "PDL"},
    {"MDL", "MDL"},
    {"KDL", "KDL"},
    {"TXT", "Briefing"},
}};

// A set file the package must hold. The briefing is always optional, KDL is required only for
// multiplayer, and every other extension is always required.
bool Needed(std::string_view extension, TListType type) {
    if (extension == "TXT") return false;
    if (extension == "KDL") return type == TListType::Multiplayer;
    return true;
}

// KDL is the one extension a non-multiplayer package may not carry; CheckEntries refuses a
// training package holding one.
bool Allowed(std::string_view extension, TListType type) {
    return extension != "KDL" || type == TListType::Multiplayer;
}

// The manifest's type value; ParseManifest accepts exactly these two words. Any type other than
// multiplayer, campaigns included, is written as training.
std::string TypeKey(TListType type) {
    return type == TListType::Multiplayer ? "multiplayer" : "training";
}

// The label is the file's path or whatever the caller passed to ReadPackageBytes.
std::string Refused(std::string_view label, const std::string& reason) {
    return "The package " + std::string(label) + " is refused: " + reason;
}

// EchoText bounds the echo to 60, so a long or odd name from a package cannot flood a message.
std::string Quoted(std::string_view name) {
    return "\"" + EchoText(name, 60) + "\"";
}

// A base name the game and our lists can hold: what a save would make of it.
bool UsableBase(std::string_view base) {
    // The base must survive NormaliseMissionName unchanged, so a name that a save would rewrite,
    // for instance by case or length, is refused rather than silently altered.
    return !base.empty() && IsSafeFileName(base) && NormaliseMissionName(base) == base;
}

// A title the list file can hold between its double quotes.
bool UsableTitle(std::string_view title) {
    // Counts bytes, not characters, so a 39-byte limit may hold fewer multibyte characters. Bytes
    // of 128 and above pass the test below.
    if (title.empty() || title.size() > 39) return false;
    return std::none_of(title.begin(), title.end(), [](char c) {
        return static_cast<unsigned char>(c) < 32 || c == '"' || c == 127;
    });
}

// One key=value line per field, then one "file=NAME SIZE SHA256" line per file in package order.
// ParseManifest reads exactly this layout back, so the two must change together.
std::string Manifest(const TPackage& package) {
    std::string text;
    text += "format=" + std::to_string(package.Format) + "\n";
    text += "title=" + package.Title + "\n";
    text += "type=" + TypeKey(package.Type) + "\n";
    text += "editor=" + package.EditorVersion + "\n";
    text += "exported=" + package.Exported + "\n";
    text += "base=" + package.Base + "\n";
    for (const TPackageFile& file : package.Files)
        text += "file=" + file.Name + " " + std::to_string(file.Bytes.size()) + " " +
                Sha256Hex(file.Bytes) + "\n";
    return text;
}

// What a manifest's file line promises; CheckEntries compares the inflated bytes against both
// fields.
struct TManifestFile {
    uint64_t Size = 0;
    std::string Sha256;
};

// Files is keyed by the upper-cased name, so listing the same file twice in different case counts
// as a duplicate.
struct TManifest {
    TPackage Package; // without the files' bytes
    std::map<std::string, TManifestFile> Files;
};

// Twelve digits at most, so the value stays under 10^12 and cannot overflow the 64-bit
// accumulator. "2048" gives 2048; "", "-1", "1e3" or thirteen digits give nothing.
std::optional<uint64_t> ParseSize(std::string_view text) {
    if (text.empty() || text.size() > 12) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

// The manifest's fields, or the reason it is malformed or newer than this editor reads.
std::optional<TManifest> ParseManifest(std::string_view text, std::string& reason) {
    // The manifest is walked line by line; any malformed line ends the parse with a reason that
    // names its line number.
    TManifest manifest;
    std::set<std::string> seen;
    size_t at = 0;
    int line = 0;
    // Each pass takes one line up to '\n', or up to the end for a last line without one.
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view row = text.substr(at, end - at);
        at = end + 1;
        ++line;
        // A CRLF line loses its '\r', so a manifest edited on Windows still reads.
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        // Blank lines are skipped but still counted, so the line numbers in reasons match an
        // editor's.
        if (row.empty()) continue;
        // Split at the first '=', so a value may itself contain '='.
        const size_t equals = row.find('=');
        const std::string where = "its manifest, line " + std::to_string(line);
        if (equals == std::string_view::npos) {
            reason = where + ", is not key=value";
            return std::nullopt;
        }
        const std::string key(row.substr(0, equals));
        const std::string_view value = row.substr(equals + 1);
        // Every key but file may appear once. Unknown keys are otherwise ignored, but they too are
        // recorded here and so may not repeat.
        if (key != "file" && !seen.insert(key).second) {
            reason = where + ", repeats " + key;
            return std::nullopt;
        }
        if (key == "format") {
            const auto format = ParseSize(value);
            if (!format) {
                reason = where + ", has no format number";
                return std::nullopt;
            }
            // An older or equal format is accepted. A newer one is refused because its rules may
            // differ.
            if (*format > static_cast<uint64_t>(PackageFormat)) {
                reason = "its format " + EchoText(value) + " is newer than this editor reads (" +
                         std::to_string(PackageFormat) + ")";
                return std::nullopt;
            }
            manifest.Package.Format = static_cast<int>(*format);
        } else if (key == "title") {
            manifest.Package.Title = value;
        } else if (key == "type") {
            if (value != "training" && value != "multiplayer") {
                reason = where + ", names the unknown type " + Quoted(value);
                return std::nullopt;
            }
            manifest.Package.Type =
                value == "multiplayer" ? TListType::Multiplayer : TListType::Training;
        } else if (key == "editor") {
            manifest.Package.EditorVersion = value;
        } else if (key == "exported") {
            manifest.Package.Exported = value;
        } else if (key == "base") {
            manifest.Package.Base = value;
        } else if (key == "file") {
            // The name runs up to the first space, so a listed name cannot hold a space. The size
            // sits between the first and second spaces, and the hash is all that follows. Example:
            // "SIM1.PDL 2048 " plus 64 hex digits.
            const size_t first = value.find(' ');
            const size_t second =
                first == std::string_view::npos ? first : value.find(' ', first + 1);
            const auto size = second == std::string_view::npos
                                  ? std::nullopt
                                  : ParseSize(value.substr(first + 1, second - first - 1));
            const std::string_view sha =
                second == std::string_view::npos ? std::string_view() : value.substr(second + 1);
            // Only lowercase hex passes, so the hash compares as text with Sha256Hex's result in
            // CheckEntries.
            if (!size || sha.size() != 64 ||
                sha.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
                reason = where + ", is not \"file=NAME SIZE SHA256\"";
                return std::nullopt;
            }
            const std::string name(value.substr(0, first));
            if (!manifest.Files.emplace(UpperAscii(name), TManifestFile{*size, std::string(sha)})
                     .second) {
                reason = where + ", lists " + Quoted(name) + " twice";
                return std::nullopt;
            }
        }
    }
    // editor and exported are optional; these four are required.
    for (const char* key : {"format", "title", "type", "base"}) {
        if (!seen.count(key)) {
            reason = "its manifest has no " + std::string(key);
            return std::nullopt;
        }
    }
    // The same title and base rules GatherPackage applies on export, so a hand-made manifest
    // cannot bring in a title the list file cannot quote or a base a save would rename.
    if (!UsableTitle(manifest.Package.Title)) {
        reason = "its manifest's title " + Quoted(manifest.Package.Title) +
                 " is empty, longer than 39 characters or holds control characters or quotes";
        return std::nullopt;
    }
    if (!UsableBase(manifest.Package.Base)) {
        reason = "its manifest's base name " + Quoted(manifest.Package.Base) +
                 " is no mission name (at most 8 characters; " + std::string(UnsafeNameRule) + ")";
        return std::nullopt;
    }
    return manifest;
}

// Why the mission reader refuses the set; empty when it reads it.
std::string CheckMissionSet(const TPackage& package) {
    // Files are routed by extension, compared case-insensitively. KDL and the briefing are not
    // given to the reader.
    TMissionSource source;
    for (const TPackageFile& file : package.Files) {
        const std::string extension = UpperAscii(fs::path(file.Name).extension().string());
        if (extension == ".PDL") {
            source.WorldFile = file.Name;
            source.World = TTextLines(file.Bytes);
        } else if (extension == ".UDL") {
            source.UnitFile = file.Name;
            source.Units = TTextLines(file.Bytes);
        } else if (extension == ".MDL") {
            source.MissionFile = file.Name;
            source.Missions = TTextLines(file.Bytes);
        }
    }
    // The options mirror what a load would pass: the package's title and type, and the world file
    // named from the base.
    TReadOptions options;
    options.Title = package.Title;
    options.Kind = static_cast<int32_t>(package.Type);
    options.PdlFile = package.Base + ".PDL";
    // A throwaway document: only the verdict matters, and nothing the reader builds is kept.
    Document doc;
    const TReadResult read = ReadMissionSet(source, options, doc);
    return read.Ok ? std::string() : "the mission reader refuses its set: " + read.Message;
}

// The zip library's objects, freed on every way out.
struct TZipCloser {
    // zip_discard closes without writing anything back, which suits archives opened only for
    // reading.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
// Closes one open entry stream when TZipFile goes out of scope.
struct TZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using TZip = std::unique_ptr<zip_t, TZipCloser>;
using TZipFile = std::unique_ptr<zip_file_t, TZipFileCloser>;

// Where an entry's name would put it; empty when it stays in the target folder.
bool LeavesFolder(std::string_view name) {
    // An empty name is not refused here.
    if (name.empty()) return false;
    if (name.front() == '/' || name.front() == '\\') return true;
    // Catches names such as "C:x" or "C:\\x" that would resolve against a drive rather than the
    // target.
    if (name.size() >= 2 && name[1] == ':') return true; // a drive letter
    // Each component between '/' or '\\' is tested, so "a/../b" and "..\\x" leave while "a..b"
    // does not. Running to size() inclusive also tests the empty component after a trailing
    // separator.
    size_t at = 0;
    while (at <= name.size()) {
        size_t end = name.find_first_of("/\\", at);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(at, end - at) == "..") return true;
        at = end + 1;
    }
    return false;
}

// Only entries made on Unix carry a file type; their mode is in the high 16 bits of the external
// attributes.
bool IsLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Attributes that cannot be read are treated as a plain file.
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    // The octal values are the POSIX file-type mask and the symbolic-link type.
    constexpr zip_uint32_t TypeMask = 0170000, Link = 0120000;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & TypeMask) == Link;
}

// Index is the entry's position in the archive and is used to open it later. Bytes stays empty
// until Inflate fills it.
struct TEntry {
    zip_uint64_t Index = 0;
    std::string Name;
    std::string Bytes;
};

// Inflates one entry, counting what comes out: a header may lie about the size.
std::string Inflate(zip_t* archive, TEntry& entry, uint64_t& total) {
    // Entries are inflated one at a time in 64 KiB chunks and never all at once.
    TZipFile file(zip_fopen_index(archive, entry.Index, 0));
    if (!file)
        return "its entry " + Quoted(entry.Name) +
               " cannot be opened: " + zip_error_strerror(zip_get_error(archive));
    std::array<char, 64 * 1024> buffer{};
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
        if (got < 0)
            return "its entry " + Quoted(entry.Name) +
                   " cannot be read: " + zip_error_strerror(zip_file_get_error(file.get()));
        // A zero-byte read is the end of the entry: success, reported as an empty reason.
        if (got == 0) return {};
        const auto count = static_cast<uint64_t>(got);
        // Both caps are tested before appending, so neither the entry nor the running total ever
        // holds more than its cap. total is shared across all of one package's entries.
        if (entry.Bytes.size() + count > MaxPackageEntryBytes)
            return "its entry " + Quoted(entry.Name) + " unpacks to more than 16 MB";
        if (total + count > MaxPackageTotalBytes) return "it unpacks to more than 64 MB in all";
        entry.Bytes.append(buffer.data(), static_cast<size_t>(count));
        total += count;
    }
}

// The entries with their bytes, or the reason the archive is refused.
std::optional<std::vector<TEntry>> ReadEntries(zip_t* archive, std::string& reason) {
    // A negative count, which is a library error, is refused with the same message as too many
    // entries.
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || static_cast<uint64_t>(count) > MaxPackageEntries) {
        reason = "it holds more than " + std::to_string(MaxPackageEntries) + " entries";
        return std::nullopt;
    }
    std::vector<TEntry> entries;
    std::set<std::string> names;
    // Only headers are checked here: every entry's name, kind and declared size is vetted before
    // CheckEntries inflates any byte.
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // Raw names are kept unconverted, so the checks below see the bytes that would become the
        // path.
        const char* raw = zip_get_name(archive, i, ZIP_FL_ENC_RAW);
        if (!raw || zip_stat_index(archive, i, ZIP_FL_ENC_RAW, &stat) != 0) {
            reason = "its entry " + std::to_string(i + 1) +
                     " cannot be read: " + zip_error_strerror(zip_get_error(archive));
            return std::nullopt;
        }
        const std::string name = raw;
        if (LeavesFolder(name)) {
            reason = "its entry " + Quoted(name) + " leaves the target folder";
            return std::nullopt;
        }
        if (IsLink(archive, i)) {
            reason = "its entry " + Quoted(name) + " is a link";
            return std::nullopt;
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            reason = "its entry " + Quoted(name) + " is encrypted";
            return std::nullopt;
        }
        // Names are compared upper-cased, so "sim1.pdl" and "SIM1.PDL" count as the same file and
        // are refused, just as they would collide on a case-insensitive disk.
        if (!names.insert(UpperAscii(name)).second) {
            reason = "its entry " + Quoted(name) + " is there twice";
            return std::nullopt;
        }
        // The declared size is tested only when the header carries one. Inflate enforces the cap
        // again on the real bytes.
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > MaxPackageEntryBytes) {
            reason = "its entry " + Quoted(name) + " unpacks to more than 16 MB";
            return std::nullopt;
        }
        entries.push_back({i, name, {}});
    }
    return entries;
}

// The package from its checked entries, or the reason it is refused.
std::optional<TPackage> CheckEntries(zip_t* archive, std::vector<TEntry>& entries,
                                     std::string& reason) {
    // The manifest name is matched exactly and case-sensitively, unlike the set files.
    const auto manifestEntry = std::find_if(entries.begin(), entries.end(), [](const TEntry& e) {
        return e.Name == PackageManifestName;
    });
    if (manifestEntry == entries.end()) {
        reason = "it has no manifest (" + std::string(PackageManifestName) + ")";
        return std::nullopt;
    }
    // Every name is checked before any byte is inflated.
    uint64_t total = 0;
    if (std::string why = Inflate(archive, *manifestEntry, total); !why.empty()) {
        reason = why;
        return std::nullopt;
    }
    std::optional<TManifest> manifest = ParseManifest(manifestEntry->Bytes, reason);
    if (!manifest) return std::nullopt;
    TPackage package = std::move(manifest->Package);
    std::map<std::string, TEntry*> byExtension;
    // Every other entry must be BASE.EXT, upper-cased, for a set file the package's type allows.
    // Names are unique, so each extension has at most one entry.
    for (TEntry& entry : entries) {
        if (&entry == &*manifestEntry) continue;
        const std::string upper = UpperAscii(entry.Name);
        const size_t dot = upper.rfind('.');
        const std::string extension = dot == std::string::npos ? "" : upper.substr(dot + 1);
        const bool known = dot != std::string::npos && upper.substr(0, dot) == package.Base &&
                           std::any_of(SetFiles.begin(), SetFiles.end(), [&](const TSetFile& f) {
                               return extension == f.Extension && Allowed(extension, package.Type);
                           });
        if (!known) {
            reason = "its entry " + Quoted(entry.Name) + " is no file of the mission set " +
                     package.Base;
            return std::nullopt;
        }
        byExtension[extension] = &entry;
    }
    // Walking SetFiles rather than the entries fixes the order of package.Files and catches needed
    // files that are absent.
    for (const TSetFile& file : SetFiles) {
        const std::string name = package.Base + "." + file.Extension;
        const auto entry = byExtension.find(file.Extension);
        const auto listed = manifest->Files.find(name);
        if (entry == byExtension.end()) {
            if (Needed(file.Extension, package.Type)) {
                reason = "it lacks " + name;
                return std::nullopt;
            }
            // An optional file that is absent must not be listed either; otherwise the manifest
            // would promise bytes that are not there.
            if (listed != manifest->Files.end()) {
                reason = "its manifest lists " + name + ", which it does not hold";
                return std::nullopt;
            }
            continue;
        }
        if (listed == manifest->Files.end()) {
            reason = "its manifest does not list " + Quoted(entry->second->Name);
            return std::nullopt;
        }
        // Inflated only once it is known to belong and to be listed; total carries on from the
        // manifest's bytes.
        if (std::string why = Inflate(archive, *entry->second, total); !why.empty()) {
            reason = why;
            return std::nullopt;
        }
        const std::string& bytes = entry->second->Bytes;
        if (bytes.size() != listed->second.Size) {
            reason = "the size of " + Quoted(entry->second->Name) + " (" +
                     std::to_string(bytes.size()) + " bytes) is not the manifest's (" +
                     std::to_string(listed->second.Size) + ")";
            return std::nullopt;
        }
        if (Sha256Hex(bytes) != listed->second.Sha256) {
            reason = "the checksum of " + Quoted(entry->second->Name) + " is not the manifest's";
            return std::nullopt;
        }
        package.Files.push_back({name, bytes});
    }
    // Every matched file was pushed once, so a larger manifest means it lists names outside the
    // set, such as "OTHER.DAT". Those names are never looked up above.
    if (manifest->Files.size() != package.Files.size()) {
        reason = "its manifest lists files it does not hold";
        return std::nullopt;
    }
    // The last and costliest check: the files are intact, and now the mission reader must accept
    // them as a set.
    if (std::string why = CheckMissionSet(package); !why.empty()) {
        reason = why;
        return std::nullopt;
    }
    return package;
}

// The PDL names its mission and unit files: they follow the set to its new base name.
std::string RenamedWorld(std::string_view pdl, std::string_view from, std::string_view to) {
    // Lines keep their '\n' and any '\r', so the output differs from the input only in the
    // replaced base names.
    std::string out;
    size_t at = 0;
    while (at < pdl.size()) {
        size_t end = pdl.find('\n', at);
        end = end == std::string_view::npos ? pdl.size() : end + 1;
        std::string line(pdl.substr(at, end - at));
        at = end;
        for (const char* key : {"MDL_FILE ", "UDL_FILE ", "KDL_FILE "}) {
            const std::string prefix = key;
            // The match is on the upper-cased line. "mdl_file sim1.mdl" from SIM1 to SIM2 becomes
            // "mdl_file SIM2.mdl": the key's own case is kept, and only the base is swapped. Lines
            // with leading spaces do not match.
            if (UpperAscii(line).rfind(prefix + std::string(from) + ".", 0) == 0)
                line = line.substr(0, prefix.size()) + std::string(to) +
                       line.substr(prefix.size() + from.size());
        }
        out += line;
    }
    return out;
}

// The base names the add-on lists hold, by their slots' bases and world files: read once for
// a whole search of free names.
std::set<std::string> ListedBases(const fs::path& game) {
    // Both add-on lists are read, whatever the package's type, so a base is never reused across
    // lists.
    std::set<std::string> listed;
    for (TListType type : {TListType::Training, TListType::Multiplayer}) {
        const TAddOnListRead list = ReadAddOnList(game, type);
        for (const TListGroup& group : list.List.Groups)
            for (const TListSlot& slot : group.Slots) {
                listed.insert(UpperAscii(slot.Base));
                // A slot's world-file stem counts as taken too, since a slot's base and its world
                // file may name different files.
                listed.insert(UpperAscii(fs::path(slot.WorldFile).stem().string()));
            }
    }
    return listed;
}

// A base is taken if any set file of that name exists in its folder, whether or not it is listed,
// or if either list names it.
bool BaseTaken(const fs::path& game, const std::set<std::string>& listed, const std::string& base) {
    for (const TSetFile& file : SetFiles)
        if (GameFileExists(game, std::string(file.Folder) + "\\" + base + "." + file.Extension))
            return true;
    return listed.contains(base);
}

} // namespace

std::string PackageKindText(TListType type) {
    // Any type but multiplayer reads as Training, including campaigns.
    return type == TListType::Multiplayer ? "Multiplayer" : "Training";
}

std::string EditorVersionText() {
    return VORKA_VERSION;
}

// Turns a title into a file name Windows accepts: control bytes and <>:"/\|?* become '_', and
// trailing dots and spaces go. Example: "Night: Run." gives "Night_ Run" plus the package
// extension; a title of only dots or spaces gives "mission".
std::string PackageFileNameFor(std::string_view title) {
    std::string name;
    for (char c : title) {
        const bool refused = static_cast<unsigned char>(c) < 32 ||
                             std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
        name += refused ? '_' : c;
    }
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    if (name.empty()) name = "mission";
    return name + PackageExtension;
}

std::string PackageStampNow() {
    const std::time_t now = std::time(nullptr);
    // The fallback stands when gmtime yields nothing.
    char buffer[32] = "1970-01-01T00:00:00Z";
    // One thread asks for the time.
    if (const std::tm* utc = std::gmtime(&now))
        std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", utc);
    return buffer;
}

// On failure Ok stays false and Message holds the reason; Package may already be partly filled.
TPackageResult GatherPackage(const fs::path& game, std::string_view name, TListType type,
                             std::string title, std::string editorVersion, std::string exported) {
    TPackageResult result;
    // The base is everything before the first dot, upper-cased, so a list entry's "sim1.pdl"
    // becomes "SIM1".
    const std::string base = UpperAscii(name.substr(0, name.find('.')));
    const std::string label = "The mission " + Quoted(base) + " cannot be exported: ";
    if (type == TListType::Campaigns) {
        result.Message = label + "only training and multiplayer missions are packed";
        return result;
    }
    if (!UsableBase(base)) {
        result.Message = label + "it is no mission name";
        return result;
    }
    if (!UsableTitle(title)) {
        result.Message = label + "its title " + Quoted(title) +
                         " is empty, longer than 39 characters or holds control characters or "
                         "quotes";
        return result;
    }
    TPackage& package = result.Package;
    package.Title = std::move(title);
    package.Type = type;
    package.EditorVersion = std::move(editorVersion);
    package.Exported = std::move(exported);
    package.Base = base;
    // Missing needed files are collected and reported together; an unreadable file stops at once.
    std::vector<std::string> missing;
    // Files the type does not allow are skipped, and absent optional ones, such as the briefing,
    // are left out without complaint.
    for (const TSetFile& file : SetFiles) {
        if (!Allowed(file.Extension, type)) continue;
        const std::string relative = std::string(file.Folder) + "\\" + base + "." + file.Extension;
        if (!GameFileExists(game, relative)) {
            if (Needed(file.Extension, type)) missing.push_back(NativePath(relative));
            continue;
        }
        std::string message;
        auto bytes = ReadWholeFile(ResolveGamePath(game, relative), &message);
        if (!bytes) {
            result.Message = label + message;
            return result;
        }
        package.Files.push_back({base + "." + file.Extension, std::move(*bytes)});
    }
    // Each missing file is named relative to the game folder in this system's path form.
    if (!missing.empty()) {
        std::string text = label + "missing";
        for (const std::string& file : missing) text += " " + file;
        result.Message = text;
        return result;
    }
    // The export must load as a set, so only a package the import side would also accept is
    // written.
    if (std::string why = CheckMissionSet(package); !why.empty()) {
        result.Message = label + why;
        return result;
    }
    result.Ok = true;
    return result;
}

// Builds the zip in memory; an empty result means failure, with the reason in *message when given.
std::string PackageBytes(const TPackage& package, std::string* message) {
    zip_error_t error;
    zip_error_init(&error);
    // An empty, growable buffer that the archive writes into when it is closed.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) {
        if (message) *message = zip_error_strerror(&error);
        zip_error_fini(&error);
        return {};
    }
    // On failure the archive has not taken the buffer, so it is freed here.
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        if (message) *message = zip_error_strerror(&error);
        zip_source_free(buffer);
        zip_error_fini(&error);
        return {};
    }
    zip_error_fini(&error);
    // The archive is closed into the buffer, which is read back after.
    zip_source_keep(buffer);
    const std::string manifest = Manifest(package);
    // One way out for every failure after the archive is open: it discards the archive and drops
    // the reference that zip_source_keep added.
    auto fail = [&](zip_t* open) {
        if (message) *message = zip_error_strerror(zip_get_error(open));
        zip_discard(open);
        zip_source_free(buffer);
        return std::string();
    };
    // The buffer sources point at the caller's bytes without owning them. Both the manifest local
    // and package.Files must therefore live until zip_close writes the data.
    auto add = [&](const std::string& name, const std::string& bytes) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source) return false;
        const zip_int64_t index =
            zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        // A fixed time, so that the same mission packs to the same bytes.
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 0, 0);
        // The fastest level: the mission's text packs to a fraction at any level, and the
        // export costs no more than a few saves.
        return zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                        1) == 0;
    };
    // The manifest goes in first, then the files in package order; with the fixed times and level,
    // the same package always yields the same bytes.
    if (!add(PackageManifestName, manifest)) return fail(archive);
    for (const TPackageFile& file : package.Files)
        if (!add(file.Name, file.Bytes)) return fail(archive);
    // Closing is what compresses and writes every entry into the buffer.
    if (zip_close(archive) != 0) return fail(archive);
    std::string bytes;
    zip_stat_t stat;
    // The buffer outlives the archive because of zip_source_keep, so it can be sized and read back
    // here.
    if (zip_source_stat(buffer, &stat) != 0 || zip_source_open(buffer) != 0) {
        if (message) *message = zip_error_strerror(zip_source_error(buffer));
        zip_source_free(buffer);
        return {};
    }
    bytes.resize(static_cast<size_t>(stat.size));
    const zip_int64_t got = zip_source_read(buffer, bytes.data(), stat.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    // A short read counts as failure, so a partial zip is never returned.
    if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) {
        if (message) *message = "the zip could not be read back";
        return {};
    }
    return bytes;
}

// Returns empty on success, otherwise a message. The zip is built fully in memory, then staged and
// committed, so a failed write leaves no half-written package at path.
std::string WritePackage(const TPackage& package, const fs::path& path, const TFileFaults* faults) {
    std::string why;
    const std::string bytes = PackageBytes(package, &why);
    if (bytes.empty()) return "The package " + path.string() + " cannot be made: " + why;
    TStagedFiles files(faults);
    if (std::string message = files.Stage(path, bytes); !message.empty()) return message;
    return files.Commit();
}

// label names the package in messages, usually its path. The bytes are not copied and need only
// outlive this call.
TPackageResult ReadPackageBytes(std::string_view bytes, std::string_view label) {
    TPackageResult result;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        result.Message = Refused(label, zip_error_strerror(&error));
        zip_error_fini(&error);
        return result;
    }
    // ZIP_CHECKCONS makes the library check the archive's directories for consistency while
    // opening.
    TZip archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // The zip library itself refuses an archive that names one entry twice.
        result.Message =
            Refused(label, zip_error_code_zip(&error) == ZIP_ER_EXISTS
                               ? std::string("it holds an entry twice")
                               : std::string("it is no zip: ") + zip_error_strerror(&error));
        // The failed open did not take the source, so it is freed here; once open, TZip's discard
        // releases it.
        zip_source_free(source);
        zip_error_fini(&error);
        return result;
    }
    zip_error_fini(&error);
    std::string reason;
    std::optional<std::vector<TEntry>> entries = ReadEntries(archive.get(), reason);
    std::optional<TPackage> package;
    // CheckEntries runs only on entries that passed every header check; either step fills reason
    // when it refuses.
    if (entries) package = CheckEntries(archive.get(), *entries, reason);
    if (!package) {
        result.Message = Refused(label, reason);
        return result;
    }
    result.Package = std::move(*package);
    result.Ok = true;
    return result;
}

TPackageResult ReadPackageFile(const fs::path& path) {
    TPackageResult result;
    std::error_code ec;
    // If the size cannot be read, nothing is read and the error's text goes into the message.
    const auto size = fs::file_size(path, ec);
    // A package is its files packed: never larger than what it may unpack to.
    if (!ec && size > MaxPackageTotalBytes) {
        result.Message = Refused(path.string(), "it is larger than 64 MB");
        return result;
    }
    std::string message;
    std::optional<std::string> bytes;
    if (!ec) {
        std::ifstream in(path, std::ios::binary);
        std::string data(static_cast<size_t>(size), '\0');
        // A short read leaves bytes empty and gives a message without detail.
        if (in && in.read(data.data(), static_cast<std::streamsize>(size))) bytes = std::move(data);
    }
    if (!bytes) {
        result.Message = "The package " + path.string() + " cannot be read" +
                         (ec ? ": " + ec.message() : std::string());
        return result;
    }
    return ReadPackageBytes(*bytes, path.string());
}

// Multiplayer prefers group 1 and training group 0. A multiplayer list with only one group gets 0.
int DefaultPackageGroup(const fs::path& game, TListType type) {
    const TAddOnListRead list = ReadAddOnList(game, type);
    const int wanted = type == TListType::Multiplayer ? 1 : 0;
    return wanted < static_cast<int>(list.List.Groups.size()) ? wanted : 0;
}

// The first entry whose Available is false and whose Refused is empty counts as free; -1 when none
// does.
int FirstFreeSlot(const fs::path& game, TListType type, int group) {
    const std::vector<TListEntry> entries = ListEntries(game, type, group);
    for (size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].Available && entries[i].Refused.empty()) return static_cast<int>(i);
    return -1;
}

// The wanted base if it is free, else the base cut so that it and a number fit in 8 characters:
// "SIM1" tries SIM12, SIM13 and so on; "LONGNAME" tries LONGNAM2, then LONGNA10 from 10. Empty
// when every candidate is taken.
std::string FreeBaseName(const fs::path& game, std::string_view base) {
    const std::string wanted(base);
    // The lists are read once here rather than once per candidate.
    const std::set<std::string> listed = ListedBases(game);
    if (!BaseTaken(game, listed, wanted)) return wanted;
    for (int n = 2; n < 100000; ++n) {
        const std::string tail = std::to_string(n);
        const std::string name = wanted.substr(0, 8 - std::min<size_t>(8, tail.size())) + tail;
        if (UsableBase(name) && !BaseTaken(game, listed, name)) return name;
    }
    return {};
}

// Nothing in the game folder changes unless every file and the list slot commit together; on any
// failure Ok is false and Files is empty.
TInstallResult InstallPackage(const TPackage& package, const TInstallRequest& request) {
    TInstallResult result;
    const fs::path game = GameRoot(request.GameFolder);
    const std::string label = "The package " + Quoted(package.Title) + " cannot be installed: ";
    if (request.GameFolder.empty()) {
        result.Message = label + "no game folder is set";
        return result;
    }
    // An interrupted earlier save or install is finished or undone before the list is read, so the
    // slot and name choices see a settled folder.
    result.Recovered = RecoverGameFolder(game);
    const TAddOnListRead list = ReadAddOnList(game, package.Type);
    // A list that is absent or that reads with a message stops the install; slots can only be
    // planned in a clean list.
    if (!list.Exists || !list.Message.empty()) {
        result.Message = label + (list.Message.empty() ? "the game folder has no list " +
                                                             NativePath(ListFileName(package.Type))
                                                       : list.Message);
        return result;
    }
    // A negative group or slot asks for the default.
    result.Group = request.Group >= 0 ? request.Group : DefaultPackageGroup(game, package.Type);
    result.Slot =
        request.Slot >= 0 ? request.Slot : FirstFreeSlot(game, package.Type, result.Group);
    if (result.Slot < 0) {
        result.Message = label + "the list " + NativePath(ListFileName(package.Type)) +
                         " has no free slot; choose one to replace";
        return result;
    }
    // The base may differ from the package's. The PDL's references and every target name below use
    // result.Base.
    result.Base = FreeBaseName(game, package.Base);
    if (result.Base.empty()) {
        result.Message = label + "no free file name is left for " + package.Base;
        return result;
    }
    // Planned before any file is staged, so a refused slot costs nothing.
    const TListSlotPlan plan = PlanListSlotUpdate(game, package.Type, result.Group, package.Title,
                                                  result.Base, result.Slot);
    if (!plan.Ok) {
        result.Message = label + plan.Message;
        return result;
    }
    TStagedFiles files(request.Faults);
    // The commit record is kept under the new base, which lets RecoverGameFolder finish or undo
    // this install if it is interrupted.
    files.KeepRecordIn(game, result.Base);
    for (const TPackageFile& file : package.Files) {
        const std::string extension =
            UpperAscii(fs::path(file.Name).extension().string()).substr(1);
        const auto set = std::find_if(SetFiles.begin(), SetFiles.end(),
                                      [&](const TSetFile& f) { return extension == f.Extension; });
        // Only set files are installed, each into its own folder under the new base.
        if (set == SetFiles.end()) continue;
        if (std::string message = EnsureGameFolder(game, set->Folder); !message.empty()) {
            result.Message = label + message;
            return result;
        }
        // Only the world file names other files, so it alone is rewritten, and only when the base
        // changed.
        const std::string bytes = extension == "PDL" && result.Base != package.Base
                                      ? RenamedWorld(file.Bytes, package.Base, result.Base)
                                      : file.Bytes;
        const fs::path target = ResolveGamePath(game, std::string(set->Folder) + "\\" +
                                                          result.Base + "." + set->Extension);
        if (std::string message = files.Stage(target, bytes); !message.empty()) {
            result.Message = label + message;
            return result;
        }
    }
    // Taken before the list file is staged, so Files holds only the mission's own files in staging
    // order.
    result.Files = files.Targets();
    // The list's original text is passed along, so the commit can tell whether the list changed
    // since it was planned.
    if (std::string message = files.Stage(plan.Path, plan.Text, plan.Original); !message.empty()) {
        result.Message = label + message;
        result.Files.clear();
        return result;
    }
    if (std::string message = files.Commit(); !message.empty()) {
        result.Message = label + message;
        result.Files.clear();
        return result;
    }
    result.Ok = true;
    return result;
}
