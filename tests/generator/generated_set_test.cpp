// The generator as hosts use it: the shared library loaded by file name.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../fuzz/fixedpoint.h"
#include "files/missioncheck.h"
#include "files/missionfiles.h"
#include "files/reader.h"
#include "files/writer.h"
#include "gen_fixture.h"
#include "quarlen.h"

namespace fs = std::filesystem;
using namespace genfixture;

namespace {

struct TLibrary {
    void* Handle = nullptr;
    TBuildMisFileSeeded BuildSeeded = nullptr;
    TQuarlenLastFailure LastFailure = nullptr;
    TQuarlenSetInfoBox SetInfoBox = nullptr;
    TLibrary() {
        Handle = dlopen(VORKA_BIN_DIR "/libquarlen.so", RTLD_NOW | RTLD_LOCAL);
        if (!Handle) return;
        BuildSeeded = reinterpret_cast<TBuildMisFileSeeded>(dlsym(Handle, "BuildMisFileSeeded"));
        LastFailure = reinterpret_cast<TQuarlenLastFailure>(dlsym(Handle, "QuarlenLastFailure"));
        SetInfoBox = reinterpret_cast<TQuarlenSetInfoBox>(dlsym(Handle, "QuarlenSetInfoBox"));
    }
    ~TLibrary() {
        if (Handle) dlclose(Handle);
    }
};

std::vector<std::string> InfoTexts;
void RecordInfo(const char* first, const char* second) {
    InfoTexts.push_back(std::string(first) + "  " + second);
}

std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << file << " does not end with CR LF";
    return lines;
}

std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string f; in >> f;) out.push_back(f);
    return out;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Parameter record whose texts stay alive with it.
struct TRecord {
    std::array<std::string, 6> Allegiance;
    std::string Home;
    TMisParams Params{};
    TRecord(std::array<std::string, 6> allegiance, std::string home)
        : Allegiance(std::move(allegiance)), Home(std::move(home)) {
        for (int i = 0; i < 6; ++i) Params.Allegiance[i] = Allegiance[i].c_str();
        Params.HomeAirfield = Home.c_str();
        Params.PlayerKind = 12;
        Params.GroundEnemyShare = 50;
        Params.AirEnemyShare = 50;
        Params.StrikeShare = 40;
        Params.PlayerSide = 1;
        Params.EnemySide = 2;
        Params.StartSpread = 7200;
        Params.AirStartShare = 20;
        Params.ShipsMin = 2, Params.ShipsMax = 10;
        Params.GroupsMin = 5, Params.GroupsMax = 30;
        Params.FlightsMin = 5, Params.FlightsMax = 20;
    }
    // The record with its texts pointing into this object, wherever it was copied.
    TMisParams Record() const {
        TMisParams p = Params;
        for (int i = 0; i < 6; ++i) p.Allegiance[i] = Allegiance[i].c_str();
        p.HomeAirfield = Home.c_str();
        return p;
    }
};

TRecord WizardLike() {
    return TRecord({"enemy", "enemy", "enemy", "friendly", "inactive", "inactive"}, "Obock");
}

TRecord Largest() {
    TRecord r({"friendly", "enemy", "friendly", "enemy", "inactive", "friendly"}, "Serba");
    TMisParams& p = r.Params;
    p.ShipsMin = p.ShipsMax = p.GroupsMin = p.GroupsMax = p.FlightsMin = p.FlightsMax = 99;
    p.IncludeAwacs = p.IncludeFailures = p.MixedNations = p.FlyAsWingman = 1;
    p.PlayerKind = 5;
    return r;
}

class GeneratedSet : public ::testing::Test {
protected:
    TLibrary Lib;
    TTempDir Dir{"library"};
    fs::path OldCwd = fs::current_path();
    std::vector<uint8_t> Grid;

    void SetUp() override {
        ASSERT_NE(Lib.Handle, nullptr) << dlerror();
        ASSERT_TRUE(Lib.BuildSeeded && Lib.LastFailure && Lib.SetInfoBox);
        // The committed sea grid when the build has placed it, so the checks
        // hold against the real data; otherwise one that marks the ship zones.
        const fs::path real = fs::path(VORKA_BIN_DIR) / "water.dat";
        if (fs::exists(real)) {
            const std::string bytes = ReadAll(real);
            Grid.assign(bytes.begin(), bytes.end());
        } else {
            Grid = ZoneSeaGrid();
        }
        Grid.resize(160000, 0);
        WriteGrid(Dir.Path / "water.dat", Grid);
        fs::current_path(Dir.Path);
        Lib.SetInfoBox(RecordInfo);
    }
    void TearDown() override {
        fs::current_path(OldCwd);
        if (Lib.SetInfoBox) Lib.SetInfoBox(nullptr);
    }

    bool IsSea(int xs, int ys) const {
        return xs >= 0 && xs < 400 && ys >= 0 && ys < 400 && Grid[ys * 400 + xs] != 0;
    }

    // Loads a generated set as the editor does after the wizard: from its wizard folder.
    static TLoadResult LoadGenerated(const fs::path& out, int32_t mode, Document& doc) {
        TLoadRequest request;
        request.GameFolder = out.parent_path().string() + "/";
        request.Name = "gen";
        request.FromGameFolders = false;
        request.MissionType = mode == bmCoop ? TListType::Multiplayer : TListType::Training;
        return LoadMissionFiles(doc, request);
    }

    // The mission check finds nothing the game would refuse in what the generator makes, nor
    // anything the generator places or times: ships on land, land units at sea, an attack
    // role with no target, a leg faster or slower than the waypoint dialog sets.
    void ExpectNoCheckErrors(const Document& doc, const TStyledText& briefing) {
        static const std::set<std::string> placed = {"ship-on-land", "unit-at-sea", "no-target",
                                                     "speed-range"};
        const auto sea = [this](int32_t xs, int32_t ys) { return IsSea(xs, ys); };
        for (const TFinding& f : CheckMission({doc, &briefing, sea}))
            if (f.Severity == TSeverity::Error || placed.count(f.Rule))
                ADD_FAILURE() << f.Rule << ": " << f.Text;
    }
    void ExpectNoCheckErrors(const fs::path& out, int32_t mode) {
        Document doc;
        const TLoadResult loaded = LoadGenerated(out, mode, doc);
        ASSERT_TRUE(loaded.Ok) << loaded.Message;
        ExpectNoCheckErrors(doc, loaded.Briefing);
    }

    // Generates into a fresh folder and returns it; the failure text in *failure.
    fs::path Generate(const TMisParams& p, int32_t mode, uint32_t seed, const std::string& tag,
                      std::string* failure = nullptr) {
        fs::remove_all(Dir.Path / tag);
        const fs::path out = Dir.Path / tag / "wizard";
        fs::create_directories(out);
        const std::string folder = out.string() + "/";
        Lib.BuildSeeded(p, mode, folder.c_str(), "gen", seed);
        const std::string why = Lib.LastFailure();
        if (failure)
            *failure = why;
        else
            EXPECT_EQ(why, "") << "seed " << seed;
        return out;
    }

    // The cross-file checks every generated set must pass.
    void CheckConsistent(const fs::path& out, int32_t mode, int32_t minFlights,
                         int32_t maxFlights) {
        std::set<std::string> files;
        for (const auto& e : fs::directory_iterator(out))
            files.insert(e.path().filename().string());
        std::set<std::string> expected = {"gen.pdl", "gen.udl", "gen.mdl", "gen.txt"};
        if (mode == bmCoop) expected.insert("gen.kdl");
        ASSERT_EQ(files, expected);

        std::set<std::string> aircraft, units;
        for (const auto& line : ReadLines(out / "gen.udl")) {
            const auto f = Fields(line);
            ASSERT_GE(f.size(), 5u) << line;
            ASSERT_TRUE(f[0] == "PLANE" || f[0] == "GBASED" || f[0] == "SHIP") << line;
            EXPECT_FALSE(f[1].empty());
            EXPECT_TRUE((f[0] == "PLANE" ? aircraft : units).insert(f[2]).second) << line;
        }

        const auto pdl = ReadLines(out / "gen.pdl");
        int players = 0;
        for (const auto& line : pdl) {
            const auto f = Fields(line);
            if (!f.empty() && f[0] == "PLAYER") {
                ++players;
                EXPECT_TRUE(aircraft.count(f.at(2))) << line;
            }
            if (line.rfind("IF MOBILE_KILL", 0) == 0) {
                EXPECT_TRUE(units.count(f.at(2))) << line;
            }
        }
        EXPECT_EQ(players, mode == bmCoop ? 4 : 1);
        EXPECT_EQ(pdl.back(), "END_COMPLETION");

        // Mobile attacks name a unit of the group they attack; ships sail on
        // the sea and ground groups stand on land.
        std::map<std::string, std::set<std::string>> groupUnits;
        std::vector<std::pair<std::string, std::string>> mobileAttacks; // group, unit
        std::string kind, group, attackedGroup;
        int flights = 0;
        for (const auto& line : ReadLines(out / "gen.mdl")) {
            const auto f = Fields(line);
            if (f.empty()) continue;
            if (f[0] == "MISSION") kind = f.at(2);
            if (f[0] == "FLIGHT") ++flights;
            if (f[0] == "GROUP") group = f.at(1);
            if (f[0] == "ASSIGN_GBASED") groupUnits[group].insert(f.begin() + 1, f.end());
            if (f[0] == "ATTACK_GBASED_GROUP") attackedGroup = f.at(1);
            if (f[0] == "ASSIGN_PLANES") {
                EXPECT_TRUE(aircraft.count(f.at(1))) << line;
                if (f.size() > 3 && f[3] == "ATTACK_MOBILE")
                    mobileAttacks.push_back({attackedGroup, f.at(4)});
            }
            if (f[0] == "WAYPOINT" && (kind == "SHIP" || kind == "GBASED")) {
                // The pixel the offsets carry the point to, as the mission check takes it.
                auto pixel = [&](size_t at) {
                    const int units = std::stoi(f.at(at)) * 2048 + std::stoi(f.at(at + 2));
                    return units < 0 ? -1 : std::min(units / 2048, 399);
                };
                EXPECT_EQ(IsSea(pixel(2), pixel(3)), kind == "SHIP") << kind << " " << line;
            }
        }
        for (const auto& [g, unit] : mobileAttacks) {
            EXPECT_TRUE(units.count(unit)) << unit;
            EXPECT_TRUE(groupUnits[g].count(unit)) << "unit " << unit << " is not in group " << g;
        }
        EXPECT_GE(flights, minFlights);
        EXPECT_LE(flights, maxFlights);
        EXPECT_GE(ReadLines(out / "gen.txt").size(), 17u);
    }

    // The editor reads the set as the wizard makes it do: from the game
    // folder's wizard folder.
    void CheckEditorLoads(const fs::path& out, int32_t mode) {
        Document doc;
        const TLoadResult result = LoadGenerated(out, mode, doc);
        EXPECT_TRUE(result.Ok) << result.Message;
        EXPECT_EQ(doc.World.Current->PlayerCount, mode == bmCoop ? 4 : 1);
        // What the editor saves of it, it reads back to the same save.
        const TFixedPointResult fixed = CheckFixedPoint(
            SourceOf(ReadAll(out / "gen.pdl"), ReadAll(out / "gen.udl"), ReadAll(out / "gen.mdl")));
        EXPECT_TRUE(fixed.Loaded);
        EXPECT_EQ(fixed.Failure, "");
        // What the editor's tables and limits know less of than the generator
        // writes is tolerated; a reference to nothing or a malformed line is not.
        const std::vector<std::string> tolerated = {"unknown CALLSIGN key", "unknown FAILURE key",
                                                    "flight beyond the 4 of a mission"};
        for (const auto& note : result.Notes) {
            bool known = std::any_of(tolerated.begin(), tolerated.end(), [&](const auto& t) {
                return note.Text.find(t) != std::string::npos;
            });
            if (note.Text == "unknown line skipped") {
                const auto lines = ReadLines(note.File);
                known = note.Line >= 1 && lines.at(note.Line - 1) == "QUIT_MENU 1";
            }
            if (!known) ADD_FAILURE() << note.File << ":" << note.Line << ": " << note.Text;
        }
    }
};

TEST_F(GeneratedSet, ManySeedsInEveryModeGiveConsistentFileSets) {
    struct Case {
        const char* Name;
        TRecord Record;
        int32_t Mode;
        int32_t MinFlights, MaxFlights;
    };
    TRecord coop = WizardLike();
    coop.Params.FlyAsWingman = 1;
    coop.Params.PlayerKind = 1;
    const std::vector<Case> cases = {
        {"advanced", WizardLike(), bmAdvanced, 5, 20},
        {"largest", Largest(), bmAdvanced, 99, 99},
        {"random", WizardLike(), bmRandom, 20, 99},
        {"coop", coop, bmCoop, 5, 20},
    };
    for (const Case& k : cases) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::string(k.Name) + " seed " + std::to_string(seed));
            const fs::path out = Generate(k.Record.Record(), k.Mode, seed * 7919, k.Name);
            CheckConsistent(out, k.Mode, k.MinFlights, k.MaxFlights);
            CheckEditorLoads(out, k.Mode);
        }
    }
}

TEST_F(GeneratedSet, EveryPlayerKindAndAnAwacsSeatWithoutAwacsGiveSetsTheEditorLoads) {
    struct Case {
        uint8_t Kind;
        bool FlyAsAwacs;
    };
    for (const Case& k :
         {Case{0, false}, Case{4, false}, Case{6, false}, Case{13, false}, Case{2, true}}) {
        TRecord r = WizardLike();
        r.Params.PlayerKind = k.Kind;
        r.Params.FlyAsAwacs = k.FlyAsAwacs;
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE("kind " + std::to_string(k.Kind) + " AWACS seat " +
                         std::to_string(k.FlyAsAwacs) + " seed " + std::to_string(seed));
            const fs::path out = Generate(r.Record(), bmAdvanced, seed, "kind");
            CheckConsistent(out, bmAdvanced, 5, 20);
            CheckEditorLoads(out, bmAdvanced);
        }
    }
}

// Reads a file set held in memory, as the editor's Load reads the files.
TReadResult ReadTexts(const TMissionFileSet& set, Document& doc) {
    TMissionSource source;
    source.World = TTextLines(set.Pdl);
    source.Units = TTextLines(set.Udl);
    source.Missions = TTextLines(set.Mdl);
    return ReadMissionSet(source, TReadOptions{}, doc);
}

// The first line where two texts differ, both ways round; empty when they are equal.
std::string FirstDifference(const std::string& a, const std::string& b) {
    const std::vector<std::string> x = LinesOf(a), y = LinesOf(b);
    for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const std::string l = i < x.size() ? x[i] : "(none)", r = i < y.size() ? y[i] : "(none)";
        if (l != r)
            return "line " + std::to_string(i + 1) + ": \"" + l + "\" against \"" + r + "\"";
    }
    return {};
}

bool IsContinuation(const TFileNote& note) {
    return note.Text.find(": put in a continuation of the mission") != std::string::npos;
}

// The wizard's record for a Complexity and Difficulty, its small draws fixed at r.
TRecord WizardRecord(int complexity, int difficulty, int r) {
    TRecord rec = WizardLike();
    TMisParams& p = rec.Params;
    p.GroundEnemyShare = static_cast<uint8_t>(r + difficulty);
    p.AirEnemyShare = static_cast<uint8_t>((r * 7) % 20 + difficulty);
    p.StrikeShare = static_cast<uint8_t>((r * 3) % 20 + 20);
    p.ShipsMin = static_cast<uint16_t>(complexity / 4);
    p.ShipsMax = static_cast<uint16_t>(complexity / 2);
    p.GroupsMin = p.FlightsMin = static_cast<uint16_t>(complexity / 2);
    p.GroupsMax = p.FlightsMax = static_cast<uint16_t>(complexity);
    p.AirStartShare = 10 + r;
    return rec;
}

TEST_F(GeneratedSet, ASweepOfSeedsLoadsCleanlyAndSavesToAFixedPoint) {
    // Every mode, night among the times of day, the wizard's Advanced mission
    // and its extremes; each set loads with nothing to report but flights gone
    // on in a continuation (a mission record holds four), checks clean, and
    // what the editor saves loads and saves again to the same bytes.
    struct Case {
        const char* Name;
        TRecord Record;
        int32_t Mode;
        uint32_t Seeds;
    };
    TRecord night = WizardLike();
    night.Params.TimeOfDay = 4;
    TRecord nightLarge = Largest();
    nightLarge.Params.TimeOfDay = 4;
    nightLarge.Params.StartInAir = 1;
    TRecord any = Largest();
    any.Params.TimeOfDay = 5;
    any.Params.FlyAsWingman = 0;
    any.Params.MixedNations = 0;
    any.Params.PlayerKind = 8;
    any.Params.AirStartShare = 29;
    TRecord coop = WizardLike();
    coop.Params.FlyAsWingman = 1;
    coop.Params.TimeOfDay = 4;
    coop.Params.IncludeFailures = 1;
    TRecord hardest = WizardRecord(99, 80, 19);
    hardest.Params.IncludeAwacs = hardest.Params.StartInAir = 1;
    TRecord friendsOnly = WizardRecord(40, 0, 0); // no enemy in the air to attack
    friendsOnly.Params.AirEnemyShare = 0;
    const std::vector<Case> cases = {
        {"night", night, bmAdvanced, 80},
        {"night, largest", nightLarge, bmAdvanced, 40},
        {"random time", any, bmAdvanced, 40},
        {"random", WizardLike(), bmRandom, 100},
        {"co-op", coop, bmCoop, 40},
        {"wizard's first settings", WizardRecord(40, 40, 7), bmAdvanced, 40},
        {"wizard's hardest", hardest, bmAdvanced, 20},
        {"no enemy aircraft", friendsOnly, bmAdvanced, 10},
    };
    int continued = 0;
    for (const Case& k : cases) {
        for (uint32_t seed = 1; seed <= k.Seeds; ++seed) {
            SCOPED_TRACE(std::string(k.Name) + " seed " + std::to_string(seed));
            const fs::path out = Generate(k.Record.Record(), k.Mode, seed, "sweep");
            Document doc;
            const TLoadResult loaded = LoadGenerated(out, k.Mode, doc);
            ASSERT_TRUE(loaded.Ok) << loaded.Message;
            ExpectNoCheckErrors(doc, loaded.Briefing);
            for (const TFileNote& note : loaded.Notes) {
                if (IsContinuation(note)) {
                    ++continued;
                    continue;
                }
                ADD_FAILURE() << note.File << ":" << note.Line << ": " << note.Text;
            }
            const TMissionFileSet first = BuildMissionFiles(doc, "GEN", "14/12/2026 04:00:00");
            Document again;
            const TReadResult reread = ReadTexts(first, again);
            ASSERT_TRUE(reread.Ok) << reread.Message;
            // The editor's own save of it reads back without a word either.
            for (const TFileNote& note : reread.Notes)
                if (!IsContinuation(note))
                    ADD_FAILURE() << "saved: " << note.File << ":" << note.Line << ": "
                                  << note.Text;
            const TMissionFileSet second = BuildMissionFiles(again, "GEN", "14/12/2026 04:00:00");
            for (const auto& [again, once] :
                 {std::pair{&second.Pdl, &first.Pdl}, std::pair{&second.Udl, &first.Udl},
                  std::pair{&second.Mdl, &first.Mdl}})
                ASSERT_EQ(FirstDifference(*again, *once), "");
        }
    }
    EXPECT_GT(continued, 0); // the large missions do put flights in continuations
}

uint64_t Fnv1a64(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A set as its golden text: per file its line count and digest, and the
// lines themselves for files small enough to read in a review.
std::string GoldenText(const fs::path& out, int32_t mode) {
    std::string text;
    std::vector<std::string> extensions = {"pdl", "udl", "mdl", "txt"};
    if (mode == bmCoop) extensions.push_back("kdl");
    for (const std::string& ext : extensions) {
        const std::string bytes = ReadAll(out / ("gen." + ext));
        const std::vector<std::string> lines = ReadLines(out / ("gen." + ext));
        char digest[17];
        std::snprintf(digest, sizeof digest, "%016llx",
                      static_cast<unsigned long long>(Fnv1a64(bytes)));
        text += "== gen." + ext + " " + std::to_string(lines.size()) + " lines, fnv1a64 " + digest +
                "\n";
        if (bytes.size() <= 12000)
            for (const std::string& line : lines) text += line + "\n";
    }
    return text;
}

TEST_F(GeneratedSet, GoldenSetsPinEveryDraw) {
    // A slip in any step of the composition, the routes or the output (a draw
    // missing, made in another order or over another range) changes these.
    struct Case {
        const char* Name;
        TRecord Record;
        int32_t Mode;
        uint32_t Seed;
    };
    TRecord simple = WizardRecord(10, 1, 0);
    simple.Params.PlayerKind = 5;
    TRecord complex = WizardRecord(99, 80, 19);
    complex.Params.IncludeAwacs = complex.Params.IncludeFailures = 1;
    complex.Params.PlayerKind = 8;
    TRecord mixed = WizardRecord(30, 40, 7);
    mixed.Params.FlyAsWingman = mixed.Params.MixedNations = 1;
    mixed.Params.TimeOfDay = 4;
    mixed.Params.PlayerKind = 1;
    TRecord awacs = WizardRecord(20, 60, 11);
    awacs.Params.IncludeAwacs = awacs.Params.FlyAsAwacs = awacs.Params.StartInAir = 1;
    awacs.Params.TimeOfDay = 3;
    TRecord ships = WizardRecord(60, 30, 3);
    ships.Params.PlayerKind = 10;
    ships.Params.IncludeFailures = 1;
    ships.Params.TimeOfDay = 5;
    const std::vector<Case> cases = {
        {"simple-easy", simple, bmAdvanced, 101},
        {"complex-hard-awacs", complex, bmAdvanced, 102},
        {"wingman-mixed-night", mixed, bmAdvanced, 103},
        {"ships-random-time", ships, bmAdvanced, 104},
        {"random", WizardLike(), bmRandom, 105},
        {"random-2", WizardLike(), bmRandom, 106},
        {"coop-awacs-seat", awacs, bmCoop, 107},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        const fs::path out = Generate(k.Record.Record(), k.Mode, k.Seed, k.Name);
        ExpectNoCheckErrors(out, k.Mode);
        const std::string actual = GoldenText(out, k.Mode);
        const fs::path golden = fs::path(VORKA_SOURCE_DIR) / "tests" / "generator" / "golden" /
                                (std::string(k.Name) + ".txt");
        if (ReadAll(golden) == actual) continue;
        const fs::path kept =
            fs::temp_directory_path() / ("quarlen-golden-" + std::string(k.Name) + ".txt");
        std::ofstream(kept, std::ios::binary) << actual;
        ADD_FAILURE() << "the set differs from " << golden << "; it is kept in " << kept;
    }
}

TEST_F(GeneratedSet, TheSeedDecidesTheMission) {
    const TRecord r = Largest();
    for (int32_t mode : {bmAdvanced, bmRandom, bmCoop}) {
        const fs::path a = Generate(r.Record(), mode, 4242, "a");
        const fs::path b = Generate(r.Record(), mode, 4242, "b");
        const fs::path c = Generate(r.Record(), mode, 4243, "c");
        for (const char* ext : {".pdl", ".udl", ".mdl", ".txt"}) {
            const std::string name = std::string("gen") + ext;
            EXPECT_EQ(ReadAll(a / name), ReadAll(b / name)) << "mode " << mode << " " << name;
        }
        EXPECT_NE(ReadAll(a / "gen.mdl"), ReadAll(c / "gen.mdl")) << "mode " << mode;
    }
}

TEST_F(GeneratedSet, AShipAttackWithoutShipsBecomesAPinpointStrike) {
    TRecord r = WizardLike();
    r.Params.PlayerKind = 10;
    r.Params.ShipsMin = r.Params.ShipsMax = 0;
    InfoTexts.clear();
    const fs::path out = Generate(r.Record(), bmAdvanced, 5, "ship");
    ASSERT_EQ(InfoTexts.size(), 1u);
    EXPECT_EQ(
        InfoTexts[0],
        "There are no enemy ships to attack!  You have been assigned a PinPoint Strike mission.");
    const auto mdl = ReadLines(out / "gen.mdl");
    ASSERT_GE(mdl.size(), 2u);
    EXPECT_EQ(Fields(mdl[0]).back(), "INTERDICTION");
    const auto txt = ReadLines(out / "gen.txt");
    EXPECT_NE(std::find(txt.begin(), txt.end(), "<c=g>Mission Type:</c>  Pinpoint Strike"),
              txt.end());
}

TEST_F(GeneratedSet, AFileThatCannotBeWrittenFailsTheCallAndLeavesThePreviousSetWhole) {
    const TRecord r = WizardLike();
    auto listing = [](const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(folder))
            files[e.path().filename().string()] =
                fs::is_directory(e.path()) ? "folder" : ReadAll(e.path());
        return files;
    };
    // A folder stands where the .mdl should go: nothing of the set is written.
    const fs::path out = Dir.Path / "blocked";
    fs::create_directories(out / "gen.mdl");
    const std::string folder = out.string() + "/";
    Lib.BuildSeeded(r.Record(), bmAdvanced, folder.c_str(), "gen", 3);
    const std::string why = Lib.LastFailure();
    EXPECT_NE(why.find("gen.mdl"), std::string::npos) << why;
    EXPECT_EQ(listing(out), (std::map<std::string, std::string>{{"gen.mdl", "folder"}}));

    // The briefing cannot be written beside a previous set: the previous set
    // stays as it was, byte for byte, with nothing of the new one beside it.
    for (const char* blocked : {"gen.txt.part", "gen.pdl.part"}) {
        SCOPED_TRACE(blocked);
        const fs::path previous = Generate(r.Record(), bmAdvanced, 11, "previous");
        auto before = listing(previous);
        fs::create_directories(previous / blocked);
        before[blocked] = "folder";
        const std::string into = previous.string() + "/";
        Lib.BuildSeeded(r.Record(), bmAdvanced, into.c_str(), "gen", 12);
        EXPECT_NE(std::string(Lib.LastFailure()).find("gen."), std::string::npos);
        EXPECT_EQ(listing(previous), before);
    }

    // A folder that does not exist: nothing is written, the text says where.
    const std::string missing = (Dir.Path / "nowhere").string() + "/";
    Lib.BuildSeeded(r.Record(), bmAdvanced, missing.c_str(), "gen", 3);
    EXPECT_NE(std::string(Lib.LastFailure()).find("nowhere"), std::string::npos);
    EXPECT_FALSE(fs::exists(Dir.Path / "nowhere"));

    // The next good call clears the failure.
    Generate(r.Record(), bmAdvanced, 3, "good");
}

} // namespace

namespace {

TEST_F(GeneratedSet, AnAllLandSeaGridRefusesShipsInsteadOfSearchingForever) {
    TRecord r = WizardLike();
    // A grid of the wrong size (here empty) is refused with the library's failure text.
    WriteGrid(Dir.Path / "water.dat", {});
    std::string refused;
    const fs::path none = Generate(r.Record(), bmAdvanced, 9, "emptygrid", &refused);
    EXPECT_NE(refused.find("holds 0 bytes"), std::string::npos) << refused;
    EXPECT_TRUE(fs::is_empty(none));

    WriteGrid(Dir.Path / "water.dat", std::vector<uint8_t>(160000, 0));
    r.Params.ShipsMin = r.Params.ShipsMax = 0;
    Generate(r.Record(), bmAdvanced, 9, "landlocked");
    EXPECT_TRUE(fs::exists(Dir.Path / "landlocked" / "wizard" / "gen.mdl"));

    r.Params.ShipsMin = r.Params.ShipsMax = 2;
    std::string why;
    const fs::path out = Generate(r.Record(), bmAdvanced, 9, "shipless", &why);
    EXPECT_NE(why.find("no sea in the ship zone"), std::string::npos) << why;
    EXPECT_TRUE(fs::is_empty(out));
}

} // namespace
