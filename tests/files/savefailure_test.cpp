/*
 * Tests that a mission save either completes or leaves everything as it was. Injected write
 * faults, a list deleted or rewritten during the save, a full tmpfs and a read-only folder are
 * each checked against the same rule. After a failed save the old files must be byte-for-byte as
 * before, no extra file may remain, the message must name the real path, and the document rows
 * must not have changed. TOldSet saves once, snapshots the folder with Contents and then swaps in
 * a changed document, while RowBytes snapshots that document. A last test plants FIFOs, links to
 * /dev/zero, oversized files and folders where game files belong, and expects a prompt refusal
 * with a message.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "files/gamepaths.h"
#include "files/listfiles.h"
#include "files/missionfiles.h"
#include "files/stagedfiles.h"
#ifndef _WIN32
#include "mountedfolder.h"
#endif
#include "sampledocs.h"
#include "tempfolder.h"

// A save is one set: whatever fails, every old file stays whole, no temporary
// file is left, the message names the real file and the document is unchanged.

namespace fs = std::filesystem;

namespace {
// Keys are paths relative to root with forward slashes, and only regular files are recorded. A
// leftover temporary file therefore changes the map, but an empty leftover folder does not.
std::map<std::string, std::string> Contents(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).generic_string()] = ReadBytes(e.path());
    return files;
}

// Every row of the document as bytes, with the selections.
std::string RowBytes(const Document& d) {
    std::string bytes;
    // Appends the raw bytes of every row of a table and then the selected row's address as decimal
    // text. A changed field or a moved selection both alter the string.
    auto add = [&](const auto& table, const void* current) {
        for (int i = 0; i < table.Count(); ++i)
            bytes.append(reinterpret_cast<const char*>(table.Row(i)), sizeof(*table.Row(i)));
        // The address itself is recorded, not the row it points to, so selecting a different row
        // shows up even when all row bytes match.
        bytes += std::to_string(reinterpret_cast<uintptr_t>(current));
    };
    add(d.World.Table, d.World.Current);
    add(d.PMission.Table, d.PMission.Current);
    add(d.GMission.Table, d.GMission.Current);
    return bytes;
}

struct TOldSet {
    TempFolder Game;
    Document Doc = SampleDocument();
    std::map<std::string, std::string> Before;

    // A multiplayer set saved into the Nile slot, then a changed document.
    TOldSet() {
        std::string list;
        for (const std::string& line : DefaultTrainingList()) list += line + "\r\n";
        // The training list is written with CRLF endings so the save has a list to update.
        // Together with the five files of the set it makes the six counted below.
        WriteBytes(Game.Path / "T" / "T", list);
        Doc.World.Current->Kind = 1;
        const TSaveResult first = SaveMissionFiles(Doc, Request());
        EXPECT_TRUE(first.Ok) << first.Message;
        Before = Contents(Game.Path);
        EXPECT_EQ(Before.size(), 6u);
        // The rebuilt document carries a new date, so any save that succeeded would differ from
        // Before. The failing saves must therefore leave Before intact.
        Doc = SampleDocument();
        Doc.World.Current->Kind = 1;
        SetText(Doc.World.Current->Date, "02/05/2017");
    }
    TSaveRequest Request() const {
        TSaveRequest r;
        // The trailing backslash is kept as part of the request, and the first save in TOldSet
        // expects it to succeed.
        r.GameFolder = Game.Path.string() + "\\";
        r.Name = "SIM3.pdl";
        r.Slot = 2;
        r.MissionName = "Second title";
        r.Stamp = TestStamp;
        return r;
    }
};

void ExpectNothingChanged(const TOldSet& old, const Document& doc, const std::string& rowsBefore,
                          const TSaveResult& r) {
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.Saved);
    // The message must not mention a name containing ".vorka-"; it has to name the real target.
    EXPECT_EQ(r.Message.find(".vorka-"), std::string::npos) << r.Message;
    EXPECT_EQ(Contents(old.Game.Path), old.Before) << "old set and list whole, no temporary left";
    EXPECT_EQ(RowBytes(doc), rowsBefore);
}
} // namespace

TEST(SaveFailure, AFailedWriteOfAnyFileLeavesTheOldSetWhole) {
    // Each file of the set and the list fail in turn. A fresh TOldSet for each case keeps the runs
    // independent.
    for (const char* failing :
         {"CSIM3.UDL", "CSIM3.PDL", "CSIM3.MDL", "CSIM3.KDL", "CSIM3.TXT", "T"}) {
        TOldSet old;
        TFileFaults faults;
        // FailWrite is asked for every target path. Returning true for one filename makes only
        // that write fail, and its message must follow that name.
        faults.FailWrite = [&](const fs::path& target) { return target.filename() == failing; };
        TSaveRequest request = old.Request();
        request.Faults = &faults;
        const std::string rows = RowBytes(old.Doc);
        const TSaveResult r = SaveMissionFiles(old.Doc, request);
        ExpectNothingChanged(old, old.Doc, rows, r);
        EXPECT_NE(r.Message.find(std::string(failing) + ": No space left on device"),
                  std::string::npos)
            << r.Message;
    }
    // The same save without a fault replaces the set and changes the document, so the checks
    // above are not vacuous.
    TOldSet old;
    // This control run shows the checks can fail. Success changes both the rows and the files
    // while keeping six files, so the set is replaced rather than added beside.
    const std::string rows = RowBytes(old.Doc);
    ASSERT_TRUE(SaveMissionFiles(old.Doc, old.Request()).Ok);
    EXPECT_NE(RowBytes(old.Doc), rows);
    EXPECT_NE(Contents(old.Game.Path), old.Before);
    EXPECT_EQ(Contents(old.Game.Path).size(), old.Before.size());
}

TEST(SaveFailure, AListThatVanishesOrChangesDuringTheSaveStopsIt) {
    for (const bool vanish : {true, false}) {
        TOldSet old;
        const fs::path list = old.Game.Path / "T" / "T";
        TFileFaults faults;
        // The hook runs inside the save and either deletes the list or gives it other contents.
        // The save must notice this, name the list's path and replace no file of the set.
        faults.BeforeCommit = [&] {
            if (vanish) {
                fs::remove(list);
            } else {
                WriteBytes(list, "MISS_TYPE 0 \"Changed\" 0 0\r\n");
            }
        };
        TSaveRequest request = old.Request();
        request.Faults = &faults;
        const std::string rows = RowBytes(old.Doc);
        const TSaveResult r = SaveMissionFiles(old.Doc, request);
        EXPECT_NE(r.Message.find(list.string()), std::string::npos) << r.Message;
        EXPECT_NE(r.Message.find("nothing was saved"), std::string::npos) << r.Message;
        // The expected folder is the old one with only the test's own change to T/T.
        auto expected = old.Before;
        if (vanish) {
            expected.erase("T/T");
        } else {
            expected["T/T"] = "MISS_TYPE 0 \"Changed\" 0 0\r\n";
        }
        EXPECT_EQ(Contents(old.Game.Path), expected) << "no file of the set replaced";
        EXPECT_EQ(RowBytes(old.Doc), rows);
    }
}

// Real full and read-only file systems, pipes and devices: POSIX only.
#ifndef _WIN32
TEST(SaveFailure, AFullFileSystem) {
    TempFolder scratch;
    TMountedFolder disk(scratch.Path / "disk", "64k");
    // A 64 KB tmpfs gives a real "No space left on device" error. Where mounting is refused, the
    // test is skipped rather than faked.
    if (!disk.Mounted) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    Document doc = SampleDocument();
    TSaveRequest request;
    request.GameFolder = disk.Path.string();
    request.Name = "FULL";
    request.Stamp = TestStamp;
    ASSERT_TRUE(SaveMissionFiles(doc, request).Ok);
    const auto before = Contents(disk.Path);
    // Fill the disk to its last page: the new set cannot fit beside the old one.
    {
        std::FILE* f = std::fopen((disk.Path / "filler").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string block(1024, 'x');
        // Writes 1024-byte blocks, flushing after each, until a write or a flush fails, which
        // means the disk is full.
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() &&
               std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
    // Then frees 4096 bytes. Small writes can still succeed, but the whole new set cannot fit next
    // to the old one.
    fs::resize_file(disk.Path / "filler", fs::file_size(disk.Path / "filler") - 4096);
    // The later time makes the new set differ from the saved one.
    doc.World.Current->Time = 9 * 3600;
    const std::string rows = RowBytes(doc);
    const TSaveResult r = SaveMissionFiles(doc, request);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Message.find("No space left on device"), std::string::npos) << r.Message;
    EXPECT_EQ(r.Message.find(".vorka-"), std::string::npos) << r.Message;
    auto after = Contents(disk.Path);
    // The filler is the test's own file, so it is left out of the comparison.
    after.erase("filler");
    EXPECT_EQ(after, before);
    EXPECT_EQ(RowBytes(doc), rows);
}

TEST(SaveFailure, AReadOnlyGameFolder) {
    TempFolder scratch;
    TMountedFolder disk(scratch.Path / "disk", "1m");
    // Root ignores permission bits, so without a mount it cannot get a read-only folder and the
    // test skips.
    const bool root = ::geteuid() == 0;
    const fs::path game = disk.Mounted ? disk.Path : scratch.Path / "game";
    Document doc = SampleDocument();
    TSaveRequest request;
    request.GameFolder = game.string();
    request.Name = "RO";
    request.Stamp = TestStamp;
    ASSERT_TRUE(SaveMissionFiles(doc, request).Ok);
    const auto before = Contents(game);
    if (disk.Mounted) {
        ASSERT_TRUE(disk.MakeReadOnly());
    } else if (!root) {
        for (const auto& e : fs::recursive_directory_iterator(game))
            if (e.is_directory())
                fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::remove);
        fs::permissions(game, fs::perms::owner_write, fs::perm_options::remove);
    } else {
        GTEST_SKIP() << "root without mounting: no read-only folder can be made";
    }
    doc.World.Current->Time = 9 * 3600;
    const std::string rows = RowBytes(doc);
    const TSaveResult r = SaveMissionFiles(doc, request);
    // The top folder gets its permissions back straight after the save; the subfolders get theirs
    // back at the end, undoing the removal.
    if (!disk.Mounted) fs::permissions(game, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_FALSE(r.Ok);
    // The message must carry the full path of the set's UDL file.
    EXPECT_NE(r.Message.find((game / "UDL" / "RO.UDL").string()), std::string::npos) << r.Message;
    EXPECT_EQ(Contents(game), before);
    EXPECT_EQ(RowBytes(doc), rows);
    if (!disk.Mounted)
        for (const auto& e : fs::recursive_directory_iterator(game))
            if (e.is_directory())
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
}

// Links to devices, pipes and oversized files in place of game files: refused at once with a
// message naming the file, never read without end and never waited on.
TEST(HostileFiles, OnlyRegularFilesOfASaneSizeAreRead) {
    enum class Kind { Fifo, DevZero, Oversized, Folder };
    const struct {
        const char* file;
        Kind kind;
        const char* reason;
    } cases[] = {
        {"Briefing/X.TXT", Kind::DevZero, "not a regular file"},
        {"Briefing/X.TXT", Kind::Fifo, "not a regular file"},
        {"MDL/X.MDL", Kind::Fifo, "missing:|n MDL/X.MDL"}, // the set's files are plain files
        {"MDL/X.MDL", Kind::Oversized, "larger than 8 MB"},
        {"UDL/X.UDL", Kind::Folder, "missing:|n UDL/X.UDL"},
        {"T/T", Kind::Fifo, "not a regular file"},
        {"M/M", Kind::DevZero, "not a regular file"},
        {"PLAYERS.LST", Kind::Fifo, "not a regular file"},
        {"PLAYERS.LST", Kind::Oversized, "larger than 8 MB"},
    };
    for (const auto& c : cases) {
        TempFolder game;
        Document saved = SampleDocument();
        TSaveRequest request;
        request.GameFolder = game.Path.string();
        request.Name = "X";
        request.Stamp = TestStamp;
        ASSERT_TRUE(SaveMissionFiles(saved, request).Ok);
        const fs::path path = game.Path / c.file;
        fs::create_directories(path.parent_path());
        // Removing the just-saved file first lets the FIFO, link or folder take its exact name.
        fs::remove(path);
        switch (c.kind) {
        case Kind::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Kind::DevZero:
            // Reading /dev/zero never reaches end of file, so a reader that followed the link
            // unchecked would not stop.
            fs::create_symlink("/dev/zero", path);
            break;
        case Kind::Oversized:
            WriteBytes(path, "");
            // The file is one byte over the limit. resize_file gives it that size without writing
            // the bytes.
            fs::resize_file(path, MaxGameFileBytes + 1);
            break;
        case Kind::Folder:
            fs::create_directories(path / "inner");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        std::string message;
        // The two list files go to ReadAddOnList, with the first letter choosing the list type.
        // PLAYERS.LST goes to ReadCampaignPlayers, and the set's files go to LoadMissionFiles.
        if (std::string_view(c.file) == "T/T" || std::string_view(c.file) == "M/M") {
            message = ReadAddOnList(game.Path,
                                    c.file[0] == 'T' ? TListType::Training : TListType::Multiplayer)
                          .Message;
        } else if (std::string_view(c.file) == "PLAYERS.LST") {
            message = ReadCampaignPlayers(game.Path).Message;
        } else {
            Document d = SampleDocument();
            TLoadRequest load;
            load.GameFolder = game.Path.string();
            load.Name = "X";
            const TLoadResult r = LoadMissionFiles(d, load);
            EXPECT_FALSE(r.Ok) << c.file;
            // A refused load must leave the target document as SampleDocument built it.
            EXPECT_EQ(GetText(d.PMission.Table.Row(0)->Name), "Alpha");
            message = r.Message;
        }
        // Five seconds catches an open that blocks on a FIFO or a read that never ends.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.file;
        // Cases expecting "missing:" are reported by their relative name, so the full-path check
        // applies only to the others.
        if (std::string_view(c.reason).find("missing:") == std::string_view::npos) {
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        }
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}
#endif
