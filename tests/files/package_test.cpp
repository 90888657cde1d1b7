/*
 * Tests mission packages end to end. A helper saves a mission into a scratch game folder; the set
 * is then packed, read, installed or unpacked through the library calls and the command line. The
 * game folder is compared byte for byte before and after. Snapshot captures every file and folder,
 * so a refused or failed install can be shown to change nothing. The second half builds zip
 * archives by hand with libzip and patches their header bytes. That gives packages with lying
 * sizes, encryption flags, links, duplicate names and bad manifests, which ReadPackageFile and the
 * unpack command must each refuse with its reason.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <functional>
#include <map>

#include "clirun.h"
#include "files/gamepaths.h"
#include "files/missionfiles.h"
#include "files/package.h"
#include "files/sha256.h"
#include "sampledocs.h"
#include "tempfolder.h"

namespace fs = std::filesystem;

namespace {

// Every file below the folder with its bytes, and every folder: what "unchanged" compares.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().lexically_relative(root).generic_string();
        // Folders map to a marker instead of bytes, so an empty folder made and left by a failed
        // install also makes two snapshots differ.
        files[name] = entry.is_directory() ? std::string("<folder>") : ReadBytes(entry.path());
    }
    return files;
}

// A game folder with the default lists and one saved mission in slot 0 of its add-on group.
fs::path GameWithMission(const fs::path& game, const std::string& name, const std::string& title,
                         TListType type, const std::string& briefingText = "Go") {
    fs::create_directories(game);
    // The default lists must be written cleanly before the save can find its list slot.
    EXPECT_EQ(WriteDefaultLists(game).Message, "");
    Document d = SampleDocument();
    // A multiplayer mission needs kind 1 here and group 1 below.
    if (type == TListType::Multiplayer) {
        d.World.Current->Kind = 1;
        d.World.Current->PlayerAircraft[1] = 12; // no gap in the player slots
    }
    const TStyledText briefing = StyledFromPlain({briefingText}, TBriefColour::Green);
    TSaveRequest request;
    request.GameFolder = game.string();
    request.Name = name;
    request.ListType = type;
    request.Group = type == TListType::Multiplayer ? 1 : 0;
    request.Slot = 0;
    request.MissionName = title;
    request.Briefing = &briefing;
    request.Stamp = TestStamp;
    const TSaveResult saved = SaveMissionFiles(d, request);
    // Both the files and the list slot must succeed; a ListMessage here would mean slot 0 was not
    // written.
    EXPECT_TRUE(saved.Ok && saved.ListMessage.empty()) << saved.Message << saved.ListMessage;
    return game;
}

// The set's relative paths: four files, plus the KDL for multiplayer. Install and unpack are
// checked against these.
std::vector<std::string> SetFiles(const std::string& base, TListType type) {
    std::vector<std::string> files = {"UDL/" + base + ".UDL", "PDL/" + base + ".PDL",
                                      "MDL/" + base + ".MDL", "Briefing/" + base + ".TXT"};
    if (type == TListType::Multiplayer) files.push_back("KDL/" + base + ".KDL");
    return files;
}

} // namespace

TEST(Package, PackThenUnpackGivesTheSameFilesAndTitleInAnotherGameFolder) {
    for (TListType type : {TListType::Training, TListType::Multiplayer}) {
        SCOPED_TRACE(PackageKindText(type));
        TempFolder scratch;
        const fs::path from = GameWithMission(scratch.Path / "from", "REDSEA", "Red Sea Run", type);
        const fs::path to = scratch.Path / "to";
        fs::create_directories(to);
        ASSERT_EQ(WriteDefaultLists(to).Message, "");
        const fs::path package = scratch.Path / "Red Sea Run.orvpack";

        const TRun pack =
            Cli(scratch, "pack " + from.string() + " REDSEA --out '" + package.string() + "'");
        ASSERT_EQ(pack.Code, 0) << pack.Err;
        // The pack output names the title and the kind's text.
        EXPECT_NE(pack.Out.find("'Red Sea Run' (" + PackageKindText(type) + ")"), std::string::npos)
            << pack.Out;
        const TRun unpack = Cli(scratch, "unpack '" + package.string() + "' " + to.string());
        ASSERT_EQ(unpack.Code, 0) << unpack.Err;

        // Each file of the set arrives with the same bytes under the same relative path in the
        // other game folder.
        for (const std::string& file : SetFiles("REDSEA", type))
            EXPECT_EQ(ReadBytes(to / file), ReadBytes(from / file)) << file;
        EXPECT_EQ(ListedTitle(to, type, "REDSEA"), "Red Sea Run");
        // The same code as the editor's: the package reads back to the same set.
        const TPackageResult read = ReadPackageFile(package);
        ASSERT_TRUE(read.Ok) << read.Message;
        EXPECT_EQ(read.Package.Type, type);
        // The package holds one entry per set file, five for multiplayer and four otherwise; the
        // manifest is not counted among them.
        EXPECT_EQ(read.Package.Files.size(), type == TListType::Multiplayer ? 5u : 4u);

        // An explicit slot is taken as given; slots count from 1 on the command line.
        const TRun slot3 =
            Cli(scratch, "unpack '" + package.string() + "' " + to.string() + " --slot 3");
        ASSERT_EQ(slot3.Code, 0) << slot3.Err;
        EXPECT_NE(slot3.Out.find("as REDSEA2 in slot 3"), std::string::npos) << slot3.Out;
        const TAddOnListRead list = ReadAddOnList(to, type);
        const int group = type == TListType::Multiplayer ? 1 : 0;
        EXPECT_EQ(list.List.Groups[group].Slots[2].Base, "REDSEA2");
    }
}

TEST(Package, InstallIntoATakenBaseNameLeavesTheOtherAddOnAsItWas) {
    TempFolder scratch;
    const fs::path from = GameWithMission(scratch.Path / "from", "REDSEA", "Red Sea Run",
                                          TListType::Training, "Ours");
    // Another add-on of the same base name, in slot 0, with other content.
    const fs::path to = GameWithMission(scratch.Path / "to", "REDSEA", "Someone else's",
                                        TListType::Training, "Theirs");
    // Their files are kept byte for byte, to check later that the install overwrote none of them.
    std::map<std::string, std::string> theirs;
    for (const std::string& file : SetFiles("REDSEA", TListType::Training))
        theirs[file] = ReadBytes(to / file);
    const std::vector<std::string> listBefore = LinesOf(ReadBytes(to / "T" / "T"));

    // The title and editor text go into the package's manifest; the stamp is passed as given.
    const TPackageResult packed = GatherPackage(from, "REDSEA", TListType::Training, "Red Sea Run",
                                                "9.9", "2026-12-15T00:00:00Z");
    ASSERT_TRUE(packed.Ok) << packed.Message;
    TInstallRequest request;
    request.GameFolder = to.string();
    const TInstallResult installed = InstallPackage(packed.Package, request);
    ASSERT_TRUE(installed.Ok) << installed.Message;
    // The base REDSEA is taken in the target, so the install picks REDSEA2.
    EXPECT_EQ(installed.Base, "REDSEA2");
    EXPECT_EQ(installed.Slot, 1); // slot 0 holds their mission: the first free one is next

    for (const auto& [file, bytes] : theirs) EXPECT_EQ(ReadBytes(to / file), bytes) << file;
    const std::vector<std::string> listAfter = LinesOf(ReadBytes(to / "T" / "T"));
    ASSERT_EQ(listAfter.size(), listBefore.size());
    const size_t ours =
        static_cast<size_t>(ReadAddOnList(to, TListType::Training).List.Groups[0].Slots[1].Line);
    for (size_t i = 0; i < listBefore.size(); ++i) {
        if (i != ours) {
            EXPECT_EQ(listAfter[i], listBefore[i]) << "line " << i;
        }
    }
    EXPECT_EQ(ListedTitle(to, TListType::Training, "REDSEA2"), "Red Sea Run");

    // The renamed set is whole: its world names its own files, and it loads.
    const std::string pdl = ReadBytes(to / "PDL" / "REDSEA2.PDL");
    // The world in the PDL now names REDSEA2's own MDL and UDL; without that rewrite the set would
    // load their REDSEA files.
    EXPECT_NE(pdl.find("MDL_FILE REDSEA2.MDL\r\n"), std::string::npos);
    EXPECT_NE(pdl.find("UDL_FILE REDSEA2.UDL\r\n"), std::string::npos);
    // The MDL names no other file, so it is copied unchanged under its new name.
    EXPECT_EQ(ReadBytes(to / "MDL" / "REDSEA2.MDL"), ReadBytes(from / "MDL" / "REDSEA.MDL"));
    Document loaded;
    TLoadRequest load;
    load.GameFolder = to.string();
    load.Name = "REDSEA2";
    const TLoadResult result = LoadMissionFiles(loaded, load);
    ASSERT_TRUE(result.Ok) << result.Message;
    // Loading REDSEA2 gives our briefing, Ours, not theirs.
    EXPECT_EQ(PlainText(result.Briefing.Lines.at(0)), "Ours");
}

// The set and the list slot are one commit: a write that fails on any of them leaves the game
// folder as it was.
TEST(Package, AnInstallThatFailsOnAnyFileWritesNothing) {
    TempFolder scratch;
    const fs::path from =
        GameWithMission(scratch.Path / "from", "REDSEA", "Red Sea Run", TListType::Training);
    const fs::path to =
        GameWithMission(scratch.Path / "to", "OTHER", "Theirs", TListType::Training);
    const TPackageResult packed = GatherPackage(from, "REDSEA", TListType::Training, "Red Sea Run",
                                                "9.9", "2026-12-15T00:00:00Z");
    ASSERT_TRUE(packed.Ok) << packed.Message;
    const std::map<std::string, std::string> before = Snapshot(to);
    // One failure per pass: a set file, the briefing, and the list file T. A failure at any of
    // them must roll back whatever was already written.
    for (const std::string failing : {"REDSEA.MDL", "REDSEA.TXT", "T"}) {
        SCOPED_TRACE(failing);
        TFileFaults faults;
        // FailWrite is asked about each target path; returning true makes that write fail.
        faults.FailWrite = [&](const fs::path& target) {
            return target.filename().string() == failing;
        };
        TInstallRequest request;
        request.GameFolder = to.string();
        request.Faults = &faults;
        const TInstallResult installed = InstallPackage(packed.Package, request);
        EXPECT_FALSE(installed.Ok);
        EXPECT_NE(installed.Message.find("The package \"Red Sea Run\" cannot be installed: "),
                  std::string::npos)
            << installed.Message;
        // Every file and folder of the target, the list included, is as the snapshot took it.
        EXPECT_EQ(Snapshot(to), before);
    }
}

TEST(Package, TheSuggestedFileNameHoldsNothingAFileSystemRefuses) {
    // Characters a file system refuses become underscores, and trailing dots and spaces are
    // dropped. A title that leaves nothing usable, such as .. or an empty one, falls back to
    // mission.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Red Sea Run", "Red Sea Run.orvpack"},
        {"Strike: Assab/Aden?", "Strike_ Assab_Aden_.orvpack"},
        {"Back\\slash <*>|\"", "Back_slash _____.orvpack"},
        {"Ends with dots. . ", "Ends with dots.orvpack"},
        {"..", "mission.orvpack"},
        {"", "mission.orvpack"},
    };
    for (const auto& [title, file] : cases) EXPECT_EQ(PackageFileNameFor(title), file) << title;
}

TEST(Package, ExportIsWholeOrNothing) {
    TempFolder scratch;
    const fs::path game =
        GameWithMission(scratch.Path / "game", "REDSEA", "Red Sea Run", TListType::Training);
    const TPackageResult packed = GatherPackage(game, "REDSEA", TListType::Training, "Red Sea Run",
                                                "9.9", "2026-12-15T00:00:00Z");
    ASSERT_TRUE(packed.Ok) << packed.Message;
    const fs::path target = scratch.Path / "out.orvpack";
    // An earlier package stands at the target, so the test can see whether a failed write damages
    // it.
    WriteBytes(target, "the earlier package");
    TFileFaults faults;
    faults.FailWrite = [](const fs::path&) { return true; };
    // Every write fails, so WritePackage returns a non-empty message and the earlier bytes remain.
    EXPECT_NE(WritePackage(packed.Package, target, &faults), "");
    EXPECT_EQ(ReadBytes(target), "the earlier package");
    EXPECT_EQ(Snapshot(scratch.Path / "game").size(), Snapshot(game).size());
    // No temporary file is left beside the target after the failed write.
    for (const auto& entry : fs::directory_iterator(scratch.Path))
        EXPECT_EQ(entry.path().filename().string().find("vorka-new"), std::string::npos);

    // Without faults, the same call replaces the old file with a package that reads back.
    ASSERT_EQ(WritePackage(packed.Package, target), "");
    EXPECT_TRUE(ReadPackageFile(target).Ok);
}

// The published vectors, and lengths around the padding's one-or-two-block boundary checked
// against another implementation.
TEST(Package, Sha256MatchesKnownDigests) {
    // SHA-256 pads with one byte and an eight-byte length. So 55 bytes fill exactly one block (55
    // + 1 + 8 = 64), while 56 need two; 64 and 1000 cross further block edges.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000, 'a'),
         "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(Sha256Hex(text), digest) << text.size();
}

namespace {

// An entry of a zip the test builds by hand, as a hostile package could be.
struct TZipEntry {
    std::string Name;
    std::string Bytes;
    // When set, BuildZip gives the entry Unix external attributes that mark it as a link.
    bool Link = false;
};

// Writes the entries into an in-memory zip and returns its bytes. zip_source_keep adds a
// reference, so the buffer outlives zip_close, which writes the archive into it. The buffer is
// then read back whole and freed. zip_source_buffer is given no ownership, so each entry's bytes
// must stay alive until zip_close.
std::string BuildZip(const std::vector<TZipEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_source_keep(buffer);
    for (const TZipEntry& entry : entries) {
        zip_source_t* source =
            zip_source_buffer(archive, entry.Bytes.data(), entry.Bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.Name.c_str(), source, 0);
        EXPECT_GE(index, 0) << entry.Name << ": " << zip_strerror(archive);
        // The Unix mode sits in the upper 16 bits of the external attributes, hence the shift.
        if (entry.Link)
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0,
                                             ZIP_OPSYS_UNIX, 0120777u << 16);
    }
    EXPECT_EQ(zip_close(archive), 0);
    zip_stat_t stat;
    zip_source_stat(buffer, &stat);
    std::string bytes(static_cast<size_t>(stat.size), '\0');
    zip_source_open(buffer);
    zip_source_read(buffer, bytes.data(), stat.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

// Reads four bytes as a little-endian word, starting from the highest: bytes 50 4B 03 04 give
// 0x04034b50.
uint32_t Word(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// Writes value as four little-endian bytes, the inverse of Word.
void PutWord(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// Calls `patch` with the offset of every local header (0x04034b50) and central directory
// entry (0x02014b50) whose name is `name`, and whether it is a central one.
void EachHeader(std::string& zip, const std::string& name,
                const std::function<void(size_t at, bool central)>& patch) {
    // Every offset is tried as a possible header start, and stopping 46 bytes short keeps the
    // larger fixed header inside the string.
    for (size_t at = 0; at + 46 < zip.size(); ++at) {
        const uint32_t signature = Word(zip, at);
        const bool central = signature == 0x02014b50;
        if (!central && signature != 0x04034b50) continue;
        // The name follows 30 fixed bytes in a local header and 46 in a central one. Its 16-bit
        // little-endian length sits at offset 26 or 28.
        const size_t nameAt = at + (central ? 46 : 30);
        const size_t nameLength = static_cast<unsigned char>(zip[at + (central ? 28 : 26)]) |
                                  static_cast<unsigned char>(zip[at + (central ? 29 : 27)]) << 8;
        // The length check keeps a longer name that merely starts with name from matching.
        if (zip.compare(nameAt, nameLength, name) == 0 && nameLength == name.size())
            patch(at, central);
    }
}

// The header's uncompressed size of the entry, in both of its headers, made to lie.
void LieAboutSize(std::string& zip, const std::string& name, uint32_t size) {
    // The uncompressed size field is at 22 in a local header and 24 in a central one; both are
    // changed so neither header tells the truth.
    EachHeader(zip, name,
               [&](size_t at, bool central) { PutWord(zip, at + (central ? 24 : 22), size); });
}

// The entry marked encrypted (general purpose flag bit 0) in both of its headers.
void MarkEncrypted(std::string& zip, const std::string& name) {
    // Bit 0 of the general purpose flag, at offset 6 in a local header and 8 in a central one.
    EachHeader(zip, name, [&](size_t at, bool central) { zip[at + (central ? 8 : 6)] |= 1; });
}

// The name's bytes replaced where the headers hold them (the same length).
void RenameInPlace(std::string& zip, const std::string& from, const std::string& to) {
    EachHeader(zip, from, [&](size_t at, bool central) {
        // Only as many bytes as to holds are overwritten, so with names of equal length no offset
        // in the archive shifts.
        zip.replace(at + (central ? 46 : 30), to.size(), to);
    });
}

// Builds the manifest text: key=value lines, then a file line per entry giving its name, size and
// SHA-256 hex digest. Format and type can be varied to build manifests the reader refuses.
std::string ManifestOf(const std::vector<TZipEntry>& files, const std::string& format = "1",
                       const std::string& type = "training") {
    std::string text = "format=" + format + "\ntitle=Red Sea Run\ntype=" + type +
                       "\neditor=9.9\nexported=2026-12-15T00:00:00Z\nbase=REDSEA\n";
    for (const TZipEntry& file : files)
        text += "file=" + file.Name + " " + std::to_string(file.Bytes.size()) + " " +
                Sha256Hex(file.Bytes) + "\n";
    return text;
}

} // namespace

// Each hostile package is refused with the package's name and the reason, and the game folder
// is the same to the byte after the attempt.
TEST(Package, HostilePackagesAreRefusedAndWriteNothing) {
    TempFolder scratch;
    const fs::path source =
        GameWithMission(scratch.Path / "source", "REDSEA", "Red Sea Run", TListType::Training);
    std::vector<TZipEntry> set;
    for (const std::string& file : SetFiles("REDSEA", TListType::Training))
        set.push_back({fs::path(file).filename().string(), ReadBytes(source / file)});
    // The manifest comes first and lists only files. The extra entries follow unlisted, which is
    // how the unknown, climbing and duplicate names get in.
    auto with = [&](std::vector<TZipEntry> extra, const std::vector<TZipEntry>& files) {
        std::vector<TZipEntry> entries = {{"manifest.txt", ManifestOf(files)}};
        entries.insert(entries.end(), files.begin(), files.end());
        entries.insert(entries.end(), extra.begin(), extra.end());
        return entries;
    };
    auto plain = [&](std::vector<TZipEntry> extra) { return BuildZip(with(extra, set)); };
    // A copy of the set with one file's bytes swapped. The manifest built from it agrees with it,
    // so only the later checks can refuse the package.
    auto replaced = [&](const std::string& name, std::string bytes) {
        std::vector<TZipEntry> files = set;
        for (TZipEntry& f : files)
            if (f.Name == name) f.Bytes = std::move(bytes);
        return files;
    };
    // 17 MB is over the 16 MB per-entry limit, and 15 MB is under it. Five 15 MB files total 75
    // MB, over the 64 MB total limit while each entry alone is allowed.
    const std::string big(17u << 20, '\0');
    const std::string fifteen(15u << 20, ' ');

    struct TCase {
        const char* Label;
        std::function<std::string()> Make;
        const char* Reason;
    };
    const std::vector<TCase> cases = {
        {"parent folder",
         [&] {
             return plain({{"../T/T", "x"}});
         },
         "\"../T/T\" leaves the target folder"},
        {"absolute path",
         [&] {
             return plain({{"/tmp/REDSEA.UDL", "x"}});
         },
         "leaves the target folder"},
        {"drive letter",
         [&] {
             return plain({{"C:REDSEA.UDL", "x"}});
         },
         "leaves the target folder"},
        {"climbing backslashes",
         [&] {
             return plain({{"..\\..\\REDSEA.UDL", "x"}});
         },
         "leaves the target folder"},
        {"link",
         [&] {
             std::vector<TZipEntry> files = set;
             files.back().Link = true; // the briefing, as a link to elsewhere
             return BuildZip(with({}, files));
         },
         "\"REDSEA.TXT\" is a link"},
        {"unknown name",
         [&] {
             return plain({{"README.TXT", "hello"}});
         },
         "\"README.TXT\" is no file of the mission set REDSEA"},
        {"duplicate entry",
         [&] {
             // The builder takes REDSEA.UDX as a distinct name. Renaming it in place afterwards
             // gives two entries named REDSEA.UDL without shifting any offset.
             std::string zip = plain({{"REDSEA.UDX", set[0].Bytes}});
             RenameInPlace(zip, "REDSEA.UDX", "REDSEA.UDL");
             return zip;
         },
         "it holds an entry twice"},
        {"duplicate entry in another case",
         [&] {
             // A name that differs only in case counts as the same file twice.
             return plain({{"redsea.udl", set[0].Bytes}});
         },
         "\"redsea.udl\" is there twice"},
        {"missing manifest", [&] { return BuildZip(set); }, "it has no manifest (manifest.txt)"},
        {"malformed manifest",
         [&] {
             std::vector<TZipEntry> entries = with({}, set);
             entries[0].Bytes = "format=1\ntitle Red Sea Run\n";
             return BuildZip(entries);
         },
         "its manifest, line 2, is not key=value"},
        {"newer manifest",
         [&] {
             std::vector<TZipEntry> entries = with({}, set);
             entries[0].Bytes = ManifestOf(set, "2");
             return BuildZip(entries);
         },
         "its format 2 is newer than this editor reads (1)"},
        {"size mismatch",
         [&] {
             std::vector<TZipEntry> entries = with({}, set);
             // entries[1] is REDSEA.UDL, the first set file after the manifest; the manifest still
             // carries its old size.
             entries[1].Bytes += "\r\n";
             return BuildZip(entries);
         },
         "the size of \"REDSEA.UDL\""},
        {"checksum mismatch",
         [&] {
             std::vector<TZipEntry> entries = with({}, set);
             // Flipping one bit keeps the size, so only the checksum can catch it.
             entries[1].Bytes[0] ^= 1;
             return BuildZip(entries);
         },
         "the checksum of \"REDSEA.UDL\" is not the manifest's"},
        {"more than 64 entries",
         [&] {
             std::vector<TZipEntry> extra;
             // The manifest, four set files and 60 extras make 65 entries, one over the limit.
             for (int i = 0; i < 60; ++i) extra.push_back({std::to_string(i) + ".X", ""});
             return plain(extra);
         },
         "it holds more than 64 entries"},
        {"entry over 16 MB behind a lying header",
         [&] {
             std::string zip = BuildZip(with({}, replaced("REDSEA.TXT", big)));
             // The headers now claim 424 bytes, so the reader must count what the entry actually
             // unpacks to in order to find the 17 MB.
             LieAboutSize(zip, "REDSEA.TXT", 424);
             return zip;
         },
         "\"REDSEA.TXT\" unpacks to more than 16 MB"},
        {"total over 64 MB behind lying headers",
         [&] {
             std::vector<TZipEntry> files = set;
             for (TZipEntry& f : files) f.Bytes = fifteen;
             files.push_back({"REDSEA.KDL", fifteen});
             std::vector<TZipEntry> entries = with({}, files);
             // The KDL belongs to the set only under the multiplayer type, so the manifest is
             // rebuilt with it.
             entries[0].Bytes = ManifestOf(files, "1", "multiplayer");
             std::string zip = BuildZip(entries);
             // Each header claims 100 bytes while each entry holds 15 MB.
             for (const TZipEntry& f : files) LieAboutSize(zip, f.Name, 100);
             return zip;
         },
         "it unpacks to more than 64 MB in all"},
        {"encrypted entry",
         [&] {
             std::string zip = plain({});
             MarkEncrypted(zip, "REDSEA.MDL");
             return zip;
         },
         "\"REDSEA.MDL\" is encrypted"},
        {"mission set the reader refuses",
         [&] {
             std::string pdl = set[1].Bytes;
             const size_t date = pdl.find("WORLD_TIME ") + 11;
             // Two characters after WORLD_TIME are overwritten. The manifest is built from this
             // copy, so the size and checksum pass and only the mission reader refuses the set.
             pdl[date] = pdl[date + 1] = 'x';
             return BuildZip(with({}, replaced("REDSEA.PDL", pdl)));
         },
         "the mission reader refuses its set"},
    };

    const fs::path game =
        GameWithMission(scratch.Path / "game", "OTHER", "Theirs", TListType::Training);
    // The target game folder is snapshotted once, and every case must leave it exactly so.
    const std::map<std::string, std::string> before = Snapshot(game);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        const fs::path package = scratch.Path / (std::string(c.Label) + ".orvpack");
        WriteBytes(package, c.Make());
        const TPackageResult read = ReadPackageFile(package);
        EXPECT_FALSE(read.Ok);
        EXPECT_NE(read.Message.find("The package " + package.string() + " is refused: "),
                  std::string::npos)
            << read.Message;
        EXPECT_NE(read.Message.find(c.Reason), std::string::npos) << read.Message;
        // The command line refuses it through the same reader and writes nothing.
        const TRun unpack = Cli(scratch, "unpack '" + package.string() + "' " + game.string());
        // The unpack command exits with 1 and prints the same reason on its error stream.
        EXPECT_EQ(unpack.Code, 1);
        EXPECT_NE(unpack.Err.find(c.Reason), std::string::npos) << unpack.Err;
        EXPECT_EQ(Snapshot(game), before);
    }
    // The same package whole is taken: the cases fail for their one fault.
    const fs::path good = scratch.Path / "good.orvpack";
    WriteBytes(good, plain({}));
    // The same set built with no fault is accepted, so each case above fails for its one change
    // alone.
    EXPECT_TRUE(ReadPackageFile(good).Ok) << ReadPackageFile(good).Message;
}
