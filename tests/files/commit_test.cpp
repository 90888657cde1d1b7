#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <set>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "files/commitrecord.h"
#include "files/diskcalls.h"
#include "files/gamepaths.h"
#include "files/listfiles.h"
#include "files/missionfiles.h"
#include "files/textfile.h"
#include "interruptedsave.h"
#include "sampledocs.h"
#include "tempfolder.h"

// A save replaces its whole set as one transaction: a crash at any step leaves, once the game
// folder is opened again, either every old file or every new one, and nothing of ours beside.

namespace fs = std::filesystem;

namespace {

using TFiles = std::map<std::string, std::string>;

TFiles Contents(const fs::path& root) {
    TFiles files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).generic_string()] = ReadBytes(e.path());
    return files;
}

void Plant(const fs::path& root, const TFiles& files) {
    for (const auto& [relative, bytes] : files) WriteBytes(root / relative, bytes);
}

std::string FinishedText(const std::string& name) {
    return "An interrupted save of " + name +
           " was finished: the mission is as that save wrote it.";
}

std::string Describe(const TCommitEntry& e) {
    return e.Target + "|" + e.Temp + "|" + e.Backup + "|" + (e.Existed ? "1" : "0");
}

bool SaveSample(const fs::path& game, const char* date, int kind, const char* name) {
    Document doc = SampleDocument();
    doc.World.Current->Kind = kind;
    SetText(doc.World.Current->Date, date);
    TStyledText briefing = StyledFromPlain({date}, TBriefColour::Green);
    TSaveRequest request;
    request.GameFolder = game.string();
    request.Name = name;
    request.Slot = 2;
    request.MissionName = date;
    request.Briefing = &briefing;
    request.Stamp = TestStamp;
    if (kind == 2) {
        request.ListType = TListType::Campaigns;
        request.UpdateList = false;
    }
    return SaveMissionFiles(doc, request).Ok;
}

void WriteTrainingList(const fs::path& game) {
    fs::create_directories(game / "T");
    ASSERT_EQ(WriteTextLines(game / "T" / "T", DefaultTrainingList()), "");
}

} // namespace

TEST(CommitRecord, OnlyAWholeUnchangedRecordReadsBack) {
    TCommitRecord record;
    record.Label = "DEMO1";
    record.Entries = {
        {"UDL/DEMO1.UDL", "DEMO1.UDL.vorka-new-a1-0", "DEMO1.UDL.vorka-old-a1-1", true},
        {"My Briefings/DEMO1.TXT", "DEMO1.TXT.vorka-new-a1-2", "DEMO1.TXT.vorka-old-a1-3", false},
        {"T/T", "T.vorka-new-a1-4", "T.vorka-old-a1-5", true},
    };
    const std::string bytes = record.Serialise();
    const std::optional<TCommitRecord> read = TCommitRecord::Parse(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Label, "DEMO1");
    ASSERT_EQ(read->Entries.size(), record.Entries.size());
    for (size_t i = 0; i < record.Entries.size(); ++i)
        EXPECT_EQ(Describe(read->Entries[i]), Describe(record.Entries[i]));

    // Cut short anywhere, as by a crash while it was written: never whole, and what can be
    // read of it is the label and the first entries.
    for (size_t n = 0; n < bytes.size(); ++n) {
        TCommitRecord partial;
        EXPECT_FALSE(TCommitRecord::Parse(bytes.substr(0, n), &partial)) << n;
        ASSERT_LE(partial.Entries.size(), record.Entries.size()) << n;
        for (size_t i = 0; i < partial.Entries.size(); ++i)
            EXPECT_EQ(Describe(partial.Entries[i]), Describe(record.Entries[i])) << n;
    }
    // One changed bit anywhere.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::string changed = bytes;
        changed[n] = static_cast<char>(changed[n] ^ 4);
        EXPECT_FALSE(TCommitRecord::Parse(changed)) << n;
    }
}

TEST(CommitRecord, NamesOnlyFilesBelowTheGameFolderAndSideFilesOfOurOwn) {
    const TCommitEntry refused[] = {
        {"../X.UDL", "X.UDL.vorka-new-1-1", "X.UDL.vorka-old-1-2", true},
        {"/etc/X.UDL", "X.UDL.vorka-new-1-1", "X.UDL.vorka-old-1-2", true},
        {"C:/X.UDL", "X.UDL.vorka-new-1-1", "X.UDL.vorka-old-1-2", true},
        {"UDL\\X.UDL", "X.UDL.vorka-new-1-1", "X.UDL.vorka-old-1-2", true},
        {"UDL/../../X.UDL", "X.UDL.vorka-new-1-1", "X.UDL.vorka-old-1-2", true},
        {"UDL/X.UDL", "Y.UDL.vorka-new-1-1", "X.UDL.vorka-old-1-2", true},
        {"UDL/X.UDL", "X.UDL.vorka-new-1-1", "X.UDL.old12345-0", true},
        {"UDL/X.UDL", "X.UDL.vorka-new-", "X.UDL.vorka-old-1-2", true},
        {"UDL/X.UDL", "X.UDL.vorka-new-1-1", "../X.UDL.vorka-old-1-2", true},
        {"UDL/X.UDL", "X.UDL.vorka-old-1-1", "X.UDL.vorka-new-1-2", true},
    };
    for (const TCommitEntry& entry : refused) {
        TCommitRecord record{"X", {entry}};
        EXPECT_FALSE(TCommitRecord::Parse(record.Serialise())) << Describe(entry);
    }

    const std::pair<const char*, bool> names[] = {
        {"DEMO1.UDL.vorka-new-1a2b3-0", true},
        {"T.vorka-old-ff-12", true},
        {"VORKA.INI.vorka-new-0-0", true},
        {"DEMO1.UDL.old12345-0", false}, // an older naming, which the game's own files could share
        {"DEMO1.UDL", false},
        {".vorka-new-1-1", false},
        {"X.vorka-new-", false},
        {"X.vorka-new-1G", false},
        {"X.VORKA-NEW-1-1", false},
        {"X.vorka-new-1-1.UDL", false},
    };
    for (const auto& [name, own] : names) EXPECT_EQ(IsOwnSideFile(name), own) << name;
    const fs::path temp = FreeNameBeside("game/UDL/DEMO1.UDL", false);
    const fs::path backup = FreeNameBeside("game/UDL/DEMO1.UDL", true);
    EXPECT_TRUE(IsOwnSideFile(temp.filename().string())) << temp;
    EXPECT_TRUE(IsOwnSideFile(backup.filename().string())) << backup;
    EXPECT_EQ(temp.parent_path(), fs::path("game/UDL"));
}

// An interrupted save is undone (a new file was still staged) or finished (none was), told
// once, and only what the record names or what is of our own naming is touched.
TEST(CommitRecovery, FinishesOrUndoesFromTheRecordAndTouchesNothingElse) {
    const TFiles foreign = {
        {"UDL/DEMO1.UDL.old12345-0", "older naming"},
        {"UDL/notes.tmp", "the user's"},
        {"MDL/X.MDL.vorka-new-", "no id"},
        {"SOUNDS/X.WAV.vorka-new-1-1", "a folder that saves never write into"},
        {"PLAYERS/3/DATA.LST", "campaign"},
    };
    const TFiles strays = {
        {"T/T.vorka-new-2-1", "staged list"},
        {"MDL/DEMO1.MDL.vorka-old-2-2", "old copy"},
        {"PLAYERS/3/C1.MDL.vorka-new-2-3", "staged campaign file"},
        {"VORKA.INI.vorka-new-2-4", "settings"},
    };
    for (const bool finished : {false, true}) {
        TempFolder game;
        TFiles expected = PlantInterruptedSave(game.Path, "DEMO1");
        if (finished) {
            // The second rename pair done too: every new file in place.
            const fs::path pdl = game.Path / "PDL" / "DEMO1.PDL";
            fs::rename(pdl, game.Path / "PDL" / "DEMO1.PDL.vorka-old-1-4");
            fs::rename(game.Path / "PDL" / "DEMO1.PDL.vorka-new-1-3", pdl);
            expected = {{"UDL/DEMO1.UDL", "new units\r\n"}, {"PDL/DEMO1.PDL", "new world\r\n"}};
        }
        Plant(game.Path, foreign);
        Plant(game.Path, strays);
        expected.insert(foreign.begin(), foreign.end());

        EXPECT_EQ(RecoverGameFolder(game.Path),
                  finished ? FinishedText("DEMO1") : UndoneText("DEMO1"));
        EXPECT_EQ(Contents(game.Path), expected);
        EXPECT_EQ(RecoverGameFolder(game.Path), "") << "told once";
    }
}

TEST(CommitRecovery, AnUndoThatFailsKeepsTheRecordForTheNextOpening) {
    TempFolder game;
    const TFiles old = PlantInterruptedSave(game.Path, "DEMO1");
    // Something in the way of the old file's return.
    const fs::path udl = game.Path / "UDL" / "DEMO1.UDL";
    fs::remove(udl);
    WriteBytes(udl / "inside", "x");
    const std::string told = RecoverGameFolder(game.Path);
    EXPECT_EQ(told.rfind("An interrupted save of DEMO1 could not be undone: Unable to put back " +
                             udl.string(),
                         0),
              0u)
        << told;
    EXPECT_TRUE(fs::exists(game.Path / CommitRecordName));
    EXPECT_TRUE(fs::exists(game.Path / "PDL" / "DEMO1.PDL.vorka-new-1-3"))
        << "still marks the undo";

    fs::remove_all(udl);
    EXPECT_EQ(RecoverGameFolder(game.Path), UndoneText("DEMO1"));
    EXPECT_EQ(Contents(game.Path), old);
}

namespace {

// The steps that make a save durable, in their order: every new file written before the
// record; every new file, the record and the record's folder flushed before the first rename;
// every target's folder after the last rename and before the first old file goes; the record
// removed last.
class TStepLog : public TDiskCalls {
public:
    struct TStep {
        char Kind; // W write, S flush a file, R rename, D remove, F flush a folder
        fs::path Path, To;
    };
    std::vector<TStep> Steps;
    std::error_code WriteNew(const fs::path& path, std::string_view bytes, bool flush) override {
        Steps.push_back({'W', path, {}});
        if (flush) Steps.push_back({'S', path, {}});
        return TDiskCalls::WriteNew(path, bytes, flush);
    }
    std::error_code Rename(const fs::path& from, const fs::path& to) override {
        Steps.push_back({'R', from, to});
        return TDiskCalls::Rename(from, to);
    }
    std::error_code Remove(const fs::path& path) override {
        Steps.push_back({'D', path, {}});
        return TDiskCalls::Remove(path);
    }
    std::error_code Flush(const std::vector<fs::path>& files,
                          const std::vector<fs::path>& folders) override {
        for (const fs::path& file : files) Steps.push_back({'S', file, {}});
        for (const fs::path& folder : folders) Steps.push_back({'F', folder, {}});
        return TDiskCalls::Flush(files, folders);
    }
    // The index of the first step from `from` on that fits, or Steps.size().
    size_t Find(size_t from, const std::function<bool(const TStep&)>& fits) const {
        while (from < Steps.size() && !fits(Steps[from])) ++from;
        return from;
    }
};

class TLogged {
public:
    TLogged() { SetDiskCalls(&Log); }
    ~TLogged() { SetDiskCalls(nullptr); }
    TStepLog Log;
};

} // namespace

TEST(CommitFlush, FilesAreFlushedBeforeTheRecordAndFoldersAfterTheRenames) {
    TempFolder game;
    WriteTrainingList(game.Path);
    ASSERT_TRUE(SaveSample(game.Path, "01/04/2016", 1, "SIM3.pdl"));
    TLogged logged;
    ASSERT_TRUE(SaveSample(game.Path, "02/05/2017", 1, "SIM3.pdl"));
    const TStepLog& log = logged.Log;
    const auto is = [](char kind, const fs::path& path) {
        return [kind, path](const TStepLog::TStep& s) { return s.Kind == kind && s.Path == path; };
    };
    const auto kind = [](char k) { return [k](const TStepLog::TStep& s) { return s.Kind == k; }; };

    const fs::path record = game.Path / CommitRecordName;
    const size_t written = log.Find(0, is('W', record));
    ASSERT_LT(written, log.Steps.size());
    EXPECT_EQ(written, 6u) << "the six staged files first: UDL, PDL, MDL, KDL, briefing, list";
    const size_t firstRename = log.Find(0, kind('R'));
    EXPECT_LT(log.Find(written, is('S', record)), firstRename) << "the record";
    EXPECT_LT(log.Find(written, is('F', game.Path)), firstRename) << "the record's folder";

    std::set<fs::path> folders;
    size_t lastRename = 0;
    for (size_t i = firstRename; i < log.Steps.size(); ++i) {
        const TStepLog::TStep& step = log.Steps[i];
        if (step.Kind != 'R' || !IsOwnSideFile(step.Path.filename().string()) ||
            step.Path.filename().string().find(".vorka-new-") == std::string::npos)
            continue;
        EXPECT_LT(log.Find(0, is('W', step.Path)), written) << "staged: " << step.Path;
        EXPECT_LT(log.Find(0, is('S', step.Path)), firstRename) << "flushed: " << step.Path;
        folders.insert(step.To.parent_path());
        lastRename = i;
    }
    EXPECT_EQ(folders.size(), 6u);
    const size_t firstRemoval = log.Find(lastRename, kind('D'));
    ASSERT_LT(firstRemoval, log.Steps.size());
    for (const fs::path& folder : folders)
        EXPECT_LT(log.Find(lastRename, is('F', folder)), firstRemoval) << folder;
    EXPECT_EQ(log.Find(firstRemoval, is('D', record)), log.Steps.size() - 1);

    // A single file: its flushed temporary renamed over it, then its folder flushed.
    logged.Log.Steps.clear();
    const fs::path settings = game.Path / "VORKA.INI";
    ASSERT_EQ(WriteFileAtomically(settings, "[Setup]\r\n"), "");
    ASSERT_EQ(log.Steps.size(), 4u);
    EXPECT_EQ(log.Steps[0].Kind, 'W');
    EXPECT_EQ(log.Steps[1].Kind, 'S');
    EXPECT_EQ(log.Steps[1].Path, log.Steps[0].Path);
    EXPECT_EQ(log.Steps[2].Kind, 'R');
    EXPECT_EQ(log.Steps[2].Path, log.Steps[0].Path);
    EXPECT_EQ(log.Steps[2].To, settings);
    EXPECT_EQ(log.Steps[3].Kind, 'F');
    EXPECT_EQ(log.Steps[3].Path, game.Path);
}

// Real crashes: a child process ended at one file-system step, every step in turn. POSIX only.
#ifndef _WIN32
namespace {

constexpr int KilledCode = 86;

// Ends the process at its Nth file-system step, as a crash or a power cut does: before a
// rename, removal or folder flush, or halfway through a write.
class TStepKiller : public TDiskCalls {
public:
    explicit TStepKiller(int killAt) : KillAt(killAt) {}
    std::error_code WriteNew(const fs::path& path, std::string_view bytes, bool flush) override {
        if (Reached()) {
            (void)TDiskCalls::WriteNew(path, bytes.substr(0, bytes.size() / 2), flush);
            ::_exit(KilledCode);
        }
        return TDiskCalls::WriteNew(path, bytes, flush);
    }
    std::error_code Rename(const fs::path& from, const fs::path& to) override {
        if (Reached()) ::_exit(KilledCode);
        return TDiskCalls::Rename(from, to);
    }
    std::error_code Remove(const fs::path& path) override {
        if (Reached()) ::_exit(KilledCode);
        return TDiskCalls::Remove(path);
    }
    std::error_code Flush(const std::vector<fs::path>& files,
                          const std::vector<fs::path>& folders) override {
        if (Reached()) ::_exit(KilledCode);
        return TDiskCalls::Flush(files, folders);
    }

private:
    bool Reached() { return ++Step == KillAt; }
    int KillAt;
    int Step = 0;
};

// Runs act in a child process ended at its Nth step. True when it was; false when act ran to
// its end first.
bool EndedAtStep(int step, const std::function<bool()>& act) {
    const pid_t child = ::fork();
    if (child == 0) {
        TStepKiller killer(step);
        SetDiskCalls(&killer);
        ::_exit(act() ? 0 : 3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    EXPECT_TRUE(code == 0 || code == KilledCode) << "step " << step << ": exit " << code;
    return code == KilledCode;
}

// The kill tests run on a memory file system where there is one: they end hundreds of saves.
class TCrashFolder {
public:
    TCrashFolder() {
        std::error_code ec;
        const fs::path shm = "/dev/shm";
        Path = (fs::is_directory(shm, ec) ? shm : fs::temp_directory_path()) /
               ("vorka-crash-" + std::to_string(::getpid()) + "-" + std::to_string(Count++));
        fs::remove_all(Path, ec);
        fs::create_directories(Path);
    }
    ~TCrashFolder() {
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
    TCrashFolder(const TCrashFolder&) = delete;
    TCrashFolder& operator=(const TCrashFolder&) = delete;
    fs::path Path;

private:
    static inline int Count = 0;
};

struct TCrashCase {
    const char* Name;
    std::function<void(const fs::path& game)> Before; // the old state
    std::function<bool(const fs::path& game)> Save;   // true when it succeeded
    std::string Mission; // the name recovery tells; empty: files replaced one by one
};

std::vector<TCrashCase> CrashCases() {
    return {
        {"a multiplayer set and its list slot over the old ones",
         [](const fs::path& game) {
             WriteTrainingList(game);
             ASSERT_TRUE(SaveSample(game, "01/04/2016", 1, "SIM3.pdl"));
         },
         [](const fs::path& game) { return SaveSample(game, "02/05/2017", 1, "SIM3.pdl"); },
         "CSIM3"},
        {"a new set into a list slot", [](const fs::path& game) { WriteTrainingList(game); },
         [](const fs::path& game) { return SaveSample(game, "02/05/2017", 0, "NEW1"); }, "NEW1"},
        {"a campaign mission over the old one in its player's folder",
         [](const fs::path& game) { ASSERT_TRUE(SaveSample(game, "01/04/2016", 2, "C1")); },
         [](const fs::path& game) { return SaveSample(game, "02/05/2017", 2, "C1"); }, "C1"},
        {"a list slot alone", [](const fs::path& game) { WriteTrainingList(game); },
         [](const fs::path& game) {
             return UpdateListSlot(game, TListType::Training, 0, "Renamed", "SIM9", 1).Written;
         },
         ""},
        {"the default lists of a new game folder", [](const fs::path&) {},
         [](const fs::path& game) { return WriteDefaultLists(game).Message.empty(); }, ""},
        {"the settings file",
         [](const fs::path& game) { WriteBytes(game / "VORKA.INI", "[Setup]\r\nValid=0\r\n"); },
         [](const fs::path& game) {
             return WriteFileAtomically(game / "VORKA.INI", "[Setup]\r\nValid=1\r\n").empty();
         },
         ""},
    };
}

// Each file is wholly old, wholly new, or (for a file the save creates) absent.
void ExpectEachFileWhole(const TFiles& after, const TFiles& old, const TFiles& updated,
                         const std::string& where) {
    std::set<std::string> paths;
    for (const TFiles* files : {&after, &old, &updated})
        for (const auto& [path, bytes] : *files) paths.insert(path);
    for (const std::string& path : paths) {
        const auto now = after.find(path), before = old.find(path), then = updated.find(path);
        const bool whole =
            (now == after.end() && before == old.end()) ||
            (now != after.end() && ((before != old.end() && now->second == before->second) ||
                                    (then != updated.end() && now->second == then->second)));
        EXPECT_TRUE(whole) << where << ": " << path;
    }
}

} // namespace

// The flushes as the system sees them, where strace can watch a real save: `vorka-cli resave`
// over an old set, then `vorka-cli lists` writing single files.
TEST(CommitFlush, TheSystemSeesEachFileFlushedBeforeItsRenameAndEachFolderAfter) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "no strace here";
    TempFolder scratch;
    const fs::path game = scratch.Path / "game", out = scratch.Path / "out";
    fs::create_directories(game);
    fs::create_directories(out);
    ASSERT_TRUE(SaveSample(game, "01/04/2016", 1, "SIM3.pdl"));
    ASSERT_TRUE(SaveSample(out, "01/04/2016", 1, "SIM3.pdl"));
    struct TCall {
        std::string Name, Path, To;
    };
    const auto traced = [&](const std::string& args) {
        const fs::path log = scratch.Path / "strace.log";
        // LeakSanitizer cannot run under ptrace; the sanitized suite checks leaks elsewhere.
        const std::string command =
            "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
            "strace -f -y -qq -e "
            "trace=openat,fsync,fdatasync,rename,renameat,renameat2,unlink,unlinkat "
            "-o " +
            log.string() + " " + VORKA_BIN_DIR + "/vorka-cli " + args + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        // The flushes run on threads of their own: a call may be cut into an unfinished and a
        // resumed line, of which the first names the file.
        static const std::regex flush(R"re((fsync|fdatasync)\(\d+<([^>]*)>)re");
        static const std::regex created(R"re((openat)\([^,]*, "([^"]*)", [^)]*O_CREAT)re");
        static const std::regex rename(
            R"re((rename\w*)\((?:\w+, )?"([^"]*)", (?:\w+, )?"([^"]*)")re");
        static const std::regex unlink(R"re((unlink\w*)\((?:\w+, )?"([^"]*)")re");
        std::vector<TCall> calls;
        for (const std::string& line : LinesOf(ReadBytes(log))) {
            std::smatch m;
            if (std::regex_search(line, m, flush) || std::regex_search(line, m, unlink) ||
                std::regex_search(line, m, created))
                calls.push_back({m[1], m[2], {}});
            else if (std::regex_search(line, m, rename))
                calls.push_back({m[1], m[2], m[3]});
        }
        return calls;
    };
    const auto flushedBetween = [](const std::vector<TCall>& calls, size_t from, size_t to,
                                   const fs::path& path) {
        for (size_t i = from; i < to && i < calls.size(); ++i)
            if (calls[i].Name.find("sync") != std::string::npos && fs::path(calls[i].Path) == path)
                return true;
        return false;
    };

    for (const bool set : {true, false}) {
        const std::vector<TCall> calls = traced(set ? "resave " + game.string() + " CSIM3 " +
                                                          out.string() + " --type multiplayer"
                                                    : "lists " + game.string());
        std::vector<size_t> renames;
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].Name.find("rename") != std::string::npos &&
                calls[i].Path.find(".vorka-new-") != std::string::npos)
                renames.push_back(i);
        ASSERT_EQ(renames.size(), set ? 5u : 2u) << "resave: the set; lists: M\\M and T\\T";
        size_t end = renames.back();
        while (end < calls.size() && calls[end].Name.find("unlink") == std::string::npos) ++end;
        for (const size_t i : renames) {
            EXPECT_TRUE(flushedBetween(calls, 0, i, calls[i].Path)) << calls[i].Path;
            const fs::path folder = fs::path(calls[i].To).parent_path();
            EXPECT_TRUE(flushedBetween(calls, i + 1, end, folder)) << folder;
        }
        if (set) {
            size_t record = 0;
            while (record < calls.size() && fs::path(calls[record].Path) != out / CommitRecordName)
                ++record;
            EXPECT_LT(record, renames.front());
            EXPECT_EQ(calls[record].Name, "openat") << "the record is created first";
            EXPECT_TRUE(flushedBetween(calls, record + 1, renames.front(), out / CommitRecordName));
            EXPECT_TRUE(flushedBetween(calls, record + 1, renames.front(), out));
        }
    }
}

TEST(CommitCrash, EveryStepOfASaveLeavesTheWholeOldOrTheWholeNewSet) {
    for (const TCrashCase& c : CrashCases()) {
        SCOPED_TRACE(c.Name);
        // The old and the new state, from a save that was not interrupted.
        TCrashFolder reference;
        c.Before(reference.Path);
        const TFiles old = Contents(reference.Path);
        ASSERT_TRUE(c.Save(reference.Path));
        const TFiles updated = Contents(reference.Path);
        ASSERT_NE(updated, old);

        int step = 1, endedOld = 0, endedNew = 0;
        for (;; ++step) {
            ASSERT_LT(step, 200) << "the save never ran to its end";
            TCrashFolder game;
            c.Before(game.Path);
            if (!EndedAtStep(step, [&] { return c.Save(game.Path); })) break;
            const std::string where = "ended at step " + std::to_string(step);
            const bool recorded = fs::exists(game.Path / CommitRecordName);
            const std::string told = RecoverGameFolder(game.Path);
            const TFiles after = Contents(game.Path);
            if (!c.Mission.empty()) {
                EXPECT_TRUE(after == old || after == updated) << where;
                // Told once the record exists: it names the mission.
                const std::string expected = !recorded      ? ""
                                             : after == old ? UndoneText(c.Mission)
                                                            : FinishedText(c.Mission);
                EXPECT_EQ(told, expected) << where;
            } else {
                ExpectEachFileWhole(after, old, updated, where);
                EXPECT_EQ(told, "") << where;
            }
            EXPECT_FALSE(fs::exists(game.Path / CommitRecordName)) << where;
            endedOld += after == old;
            endedNew += after == updated;
        }
        // Not vacuous: the save took many steps, and crashes left both outcomes.
        EXPECT_GE(step, 4);
        if (!c.Mission.empty()) {
            EXPECT_GT(endedOld, 3);
            EXPECT_GT(endedNew, 0);
        }
    }
}

// A crash during the recovery itself, at each of its steps: the next opening still ends with
// the whole old or the whole new set.
TEST(CommitCrash, ARecoveryCutShortIsFinishedByTheNextOpening) {
    const TCrashCase c = CrashCases()[0];
    TCrashFolder reference;
    c.Before(reference.Path);
    const TFiles old = Contents(reference.Path);
    ASSERT_TRUE(c.Save(reference.Path));
    const TFiles updated = Contents(reference.Path);

    int recoveries = 0;
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 200);
        TCrashFolder crashed;
        c.Before(crashed.Path);
        if (!EndedAtStep(step, [&] { return c.Save(crashed.Path); })) break;
        if (!fs::exists(crashed.Path / CommitRecordName)) continue;
        for (int again = 1;; ++again) {
            ASSERT_LT(again, 100);
            TCrashFolder game;
            fs::copy(crashed.Path, game.Path, fs::copy_options::recursive);
            if (!EndedAtStep(again, [&] { return !RecoverGameFolder(game.Path).empty(); })) break;
            ++recoveries;
            const std::string told = RecoverGameFolder(game.Path);
            const TFiles after = Contents(game.Path);
            EXPECT_TRUE(after == old || after == updated)
                << "save ended at step " << step << ", recovery at step " << again;
            // What the first recovery had decided stands.
            const std::string decided =
                after == old ? UndoneText(c.Mission) : FinishedText(c.Mission);
            EXPECT_TRUE(told.empty() || told == decided) << told;
        }
    }
    EXPECT_GT(recoveries, 10);
}
#endif
