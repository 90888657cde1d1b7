/*
 * Tests the libpelvrin shared library as the editor uses it. The fixture loads the library with
 * dlopen and resolves its entry points. Each run generates mission "a2a" into the wizard folder of
 * a temporary game folder, and LoadMissionFiles reads it back into a Document. Count tallies one
 * nation's flights, aircraft, planes, loadouts and highest altitude, and ExpectTargetsResolved
 * checks every set target against the flight ids. Failures are reported only through LastFailure,
 * which describes the latest Go call and is empty after a success, so it must be read right after
 * each call.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../files/tempfolder.h"
#include "document/document.h"
#include "document/vocabulary.h"
#include "files/missionfiles.h"
#include "pelvrin.h"
#include "quickcombat.h"

namespace fs = std::filesystem;

namespace {

// The wizard's record for its initial Air2Air page: Complexity 35, Difficulty 50, Proximity 4.
TQuickParams Wizard() {
    TQuickParams p{};
    // Integer division gives 35 / 2 + 1 = 18, the count used by the "wizard's defaults" case.
    p.Count = 35 / 2 + 1;
    p.Difficulty = 50;
    p.GunsOnly = 1;
    p.Proximity = 4;
    return p;
}

// The real shared library, loaded by its full path as the editor loads it, writing into the
// wizard folder of a temporary game folder that the editor's reader then loads.
class Pelvrin : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here rather
        // than at the first call.
        Handle = dlopen(VORKA_BIN_DIR "/libpelvrin.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(Handle, nullptr) << dlerror();
        Go = reinterpret_cast<TGoPelvrinSeeded>(dlsym(Handle, "GoPelvrinSeeded"));
        LastFailure = reinterpret_cast<TPelvrinLastFailure>(dlsym(Handle, "PelvrinLastFailure"));
        // GoPelvrin is only checked for presence; the tests call the seeded entry point so that
        // results repeat.
        ASSERT_TRUE(Go && LastFailure && dlsym(Handle, "GoPelvrin"));
        fs::create_directories(Game.Path / "wizard");
        // Kept with a trailing separator, as is the GameFolder in GenerateAndLoad.
        Folder = (Game.Path / "wizard").string() + "/";
    }
    void TearDown() override {
        // Handle stays null when SetUp's assertion failed, so TearDown closes nothing in that
        // case.
        if (Handle) dlclose(Handle);
    }

    // Generates "a2a" and loads it; the document is empty when the load failed.
    TLoadResult GenerateAndLoad(const TQuickParams& p, uint32_t seed, Document& doc) {
        // The return value of Go is ignored; an empty LastFailure is what marks success.
        Go(p, Folder.c_str(), "a2a", seed);
        EXPECT_STREQ(LastFailure(), "");
        TLoadRequest request;
        request.GameFolder = Game.Path.string() + "/";
        request.Name = "a2a";
        request.FromGameFolders = false;
        // The test expects this same text as the loaded document's title.
        request.EntryText = "VORKA Quick Mission";
        return LoadMissionFiles(doc, request);
    }

    void* Handle = nullptr;
    TGoPelvrinSeeded Go = nullptr;
    TPelvrinLastFailure LastFailure = nullptr;
    TempFolder Game;
    std::string Folder;
};

struct Side {
    int Flights = 0;
    int Aircraft = 0;
    std::set<std::string> Planes, Loadouts;
    int MaxAltitude = 0;
};

// Each mission's nation is matched by its vocabulary key rather than its number. All flights of
// matching missions are summed, and every waypoint is scanned for the highest altitude.
Side Count(const Document& doc, const char* nation) {
    Side s;
    for (int m = 0; m < doc.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *doc.PMission.Table.Row(m);
        if (std::string(KeyOf(NATION, mission.Nation)) != nation) continue;
        for (int f = 0; f < mission.FlightCount; ++f) {
            const TFlightRec& flight = mission.Flights[f];
            ++s.Flights;
            s.Aircraft += flight.AircraftCount;
            s.Planes.insert(KeyOf(PLANE, flight.Plane));
            s.Loadouts.insert(KeyOf(LOADOUT, flight.Loadout));
            for (int w = 0; w < flight.WaypointCount; ++w)
                s.MaxAltitude = std::max(s.MaxAltitude, flight.Waypoints[w].Altitude);
        }
    }
    return s;
}

// Every flight's target is a flight of the document.
void ExpectTargetsResolved(const Document& doc) {
    // The first pass collects every FlightId, so a target is accepted wherever its flight appears
    // in the table.
    std::set<int32_t> ids;
    for (int m = 0; m < doc.PMission.Table.Count(); ++m)
        for (int f = 0; f < doc.PMission.Table.Row(m)->FlightCount; ++f)
            ids.insert(doc.PMission.Table.Row(m)->Flights[f].FlightId);
    for (int m = 0; m < doc.PMission.Table.Count(); ++m) {
        for (int f = 0; f < doc.PMission.Table.Row(m)->FlightCount; ++f) {
            const int32_t target = doc.PMission.Table.Row(m)->Flights[f].TargetGroup;
            // Negative values and NotSet both count as having no target.
            if (target >= 0 && target != NotSet) {
                EXPECT_TRUE(ids.count(target)) << target;
            }
        }
    }
}

TEST_F(Pelvrin, WritesAnEngagementTheEditorLoadsWhole) {
    struct Case {
        const char* What;
        int32_t Count;
        uint16_t Difficulty;
        int Loadout; // 0 guns, 1 missiles, 2 random
        int Bandits;
        const char* Plane;
    };
    // For each record, the expected bandit total and plane type are listed.
    const std::vector<Case> cases = {
        {"fewest, easiest, guns", 2, 30, 0, 1, "MIG21"},
        {"the wizard's defaults", 18, 50, 0, 4, "MIG29M"},
        {"most, hardest, missiles", 50, 99, 1, 12, "MIG35"},
        {"middle, random loadouts", 26, 80, 2, 6, "SU35"},
    };
    for (const Case& c : cases) {
        TQuickParams p = Wizard();
        p.Count = c.Count;
        p.Difficulty = c.Difficulty;
        p.GunsOnly = c.Loadout == 0;
        p.Missiles = c.Loadout == 1;
        p.RandomLoadout = c.Loadout == 2;
        Document doc;
        const TLoadResult loaded = GenerateAndLoad(p, 11, doc);
        ASSERT_TRUE(loaded.Ok) << c.What << ": " << loaded.Message;
        // gtest streams the message only when the check fails, and Notes is then non-empty, so
        // front() is valid.
        EXPECT_TRUE(loaded.Notes.empty()) << c.What << ": " << loaded.Notes.front().Text;
        EXPECT_STREQ(doc.World.Current->Title, "VORKA Quick Mission");
        const Side player = Count(doc, "USA"), bandits = Count(doc, "RUSSIAN");
        EXPECT_EQ(player.Flights, 1) << c.What;
        EXPECT_EQ(player.Planes, std::set<std::string>{"F22"}) << c.What;
        EXPECT_EQ(bandits.Aircraft, c.Bandits) << c.What;
        // (Bandits + 3) / 4 is the bandit count divided by four and rounded up: 1 gives 1, 4 gives
        // 1, 6 gives 2, 12 gives 3.
        EXPECT_EQ(bandits.Flights, (c.Bandits + 3) / 4) << c.What;
        EXPECT_EQ(bandits.Planes, std::set<std::string>{c.Plane}) << c.What;
        // Random loadouts are drawn by the library, so their set is not checked.
        if (c.Loadout == 0) {
            EXPECT_EQ(bandits.Loadouts, std::set<std::string>{""}) << c.What;
        } else if (c.Loadout == 1) {
            EXPECT_EQ(bandits.Loadouts, std::set<std::string>{"STANDARD A2A1"}) << c.What;
        }
        ASSERT_EQ(doc.World.Current->PlayerCount, 1);
        EXPECT_NE(doc.World.Current->PlayerAircraft[0], NotSet);
        ExpectTargetsResolved(doc);
        const std::string briefing = ReadBytes(Game.Path / "wizard" / "a2a.txt");
        // The briefing must name the bandit total, as in "12 x ".
        EXPECT_NE(briefing.find(std::to_string(c.Bandits) + " x "), std::string::npos) << briefing;
    }
}

TEST_F(Pelvrin, ProximityMovesTheBanditsAway) {
    // The same seed puts the fight in the same area; only the bandits' distance differs.
    std::vector<double> distance;
    // Seed 5 is the same for every proximity, so only the distance setting varies between runs.
    for (int32_t proximity : {1, 5, 9}) {
        TQuickParams p = Wizard();
        p.Proximity = proximity;
        Document doc;
        ASSERT_TRUE(GenerateAndLoad(p, 5, doc).Ok);
        // The first mission's first flight is taken as the player's and the second mission's as
        // the bandits'.
        const TFlightRec& own = doc.PMission.Table.Row(0)->Flights[0];
        const TFlightRec& bandit = doc.PMission.Table.Row(1)->Flights[0];
        // Dividing by 2048 turns map units into map pixels, and multiplying by 3 puts the result
        // in the units of BanditMilesFor.
        distance.push_back(std::hypot(bandit.Waypoints[0].X - own.Waypoints[0].X,
                                      bandit.Waypoints[0].Y - own.Waypoints[0].Y) /
                           2048.0 * 3);
    }
    // A tolerance of 3 is allowed at both ends; the middle setting only has to fall between them.
    EXPECT_NEAR(distance[0], BanditMilesFor(1), 3);
    EXPECT_NEAR(distance[2], BanditMilesFor(9), 3);
    EXPECT_LT(distance[0], distance[1]);
    EXPECT_LT(distance[1], distance[2]);
}

TEST_F(Pelvrin, UfoIsOneFastHighIntruder) {
    TQuickParams p = Wizard();
    p.Ufo = 1;
    Document doc;
    const TLoadResult loaded = GenerateAndLoad(p, 3, doc);
    ASSERT_TRUE(loaded.Ok) << loaded.Message;
    const Side ufo = Count(doc, "ALIEN");
    EXPECT_EQ(ufo.Aircraft, 1);
    EXPECT_EQ(ufo.Planes, std::set<std::string>{"UFO1"});
    EXPECT_GE(ufo.MaxAltitude, 60000);
    // With Ufo set, the intruder replaces the Russian bandits entirely.
    EXPECT_EQ(Count(doc, "RUSSIAN").Flights, 0);
    const TFlightRec& intruder = doc.PMission.Table.Row(1)->Flights[0];
    EXPECT_GE(intruder.Waypoints[0].Speed, 790); // the fastest leg the reader keeps
    ExpectTargetsResolved(doc);
    EXPECT_NE(ReadBytes(Game.Path / "wizard" / "a2a.txt").find("unidentified"), std::string::npos);
}

TEST_F(Pelvrin, SeedRepeatsTheMissionAndRandomMissionDrawsItsOwnSettings) {
    TQuickParams p = Wizard();
    // Reruns the generation and returns the .mdl bytes, so identical seeds must give identical
    // files and different seeds different ones.
    const auto mdl = [&](uint32_t seed, const TQuickParams& q) {
        Go(q, Folder.c_str(), "a2a", seed);
        return ReadBytes(Game.Path / "wizard" / "a2a.mdl");
    };
    EXPECT_EQ(mdl(42, p), mdl(42, p));
    EXPECT_NE(mdl(42, p), mdl(43, p));

    // Random flags make the record's own count, difficulty and proximity irrelevant, even out
    // of range, and over a few seeds the draws differ.
    TQuickParams random = p;
    random.RandomCount = random.RandomSkill = random.RandomProximity = 1;
    random.Count = 0;
    random.Difficulty = 0;
    random.Proximity = 0;
    std::set<int> bandits;
    // Six seeds must give at least two distinct bandit totals.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        Document doc;
        ASSERT_TRUE(GenerateAndLoad(random, seed, doc).Ok) << seed;
        bandits.insert(Count(doc, "RUSSIAN").Aircraft);
    }
    EXPECT_GT(bandits.size(), 1u);
}

TEST_F(Pelvrin, RefusedRecordsAndUnwritableFoldersLeaveAReasonAndNoFile) {
    struct Case {
        const char* What;
        TQuickParams Params;
        std::string Folder;
        const char* Because;
    };
    // Copies the wizard record and applies one change to it.
    auto with = [](auto change) {
        TQuickParams p = Wizard();
        change(p);
        return p;
    };
    // Each case is just outside the accepted range, except the last, whose folder "none" is never
    // created.
    const std::vector<Case> cases = {
        {"no bandits", with([](TQuickParams& p) { p.Count = 0; }), Folder, "bandit count 0"},
        {"too many", with([](TQuickParams& p) { p.Count = 51; }), Folder, "bandit count 51"},
        {"difficulty", with([](TQuickParams& p) { p.Difficulty = 100; }), Folder, "difficulty 100"},
        {"proximity", with([](TQuickParams& p) { p.Proximity = 10; }), Folder, "proximity 10"},
        {"missing folder", Wizard(), (Game.Path / "none").string() + "/", "cannot write"},
    };
    for (const Case& c : cases) {
        Go(c.Params, c.Folder.c_str(), "a2a", 1);
        EXPECT_NE(std::string(LastFailure()).find(c.Because), std::string::npos)
            << c.What << ": " << LastFailure();
        // These cases run before any successful write, so the wizard folder must still be empty.
        EXPECT_TRUE(fs::is_empty(Game.Path / "wizard")) << c.What;
    }
    // A set that cannot be written whole leaves the previous one as it was.
    Go(Wizard(), Folder.c_str(), "a2a", 1);
    const std::string before = ReadBytes(Game.Path / "wizard" / "a2a.mdl");
    // A directory at a2a.mdl.new blocks that one file. The run must fail naming a2a.mdl, keep the
    // earlier .mdl bytes, and leave none of the other .new files behind.
    fs::create_directory(Game.Path / "wizard" / "a2a.mdl.new"); // in the way of one file
    Go(Wizard(), Folder.c_str(), "a2a", 2);
    EXPECT_NE(std::string(LastFailure()).find("a2a.mdl"), std::string::npos) << LastFailure();
    EXPECT_EQ(ReadBytes(Game.Path / "wizard" / "a2a.mdl"), before);
    for (const char* left : {"a2a.pdl.new", "a2a.udl.new", "a2a.txt.new"})
        EXPECT_FALSE(fs::exists(Game.Path / "wizard" / left)) << left;
    // Cleared so that the calls below can succeed.
    fs::remove(Game.Path / "wizard" / "a2a.mdl.new");

    // A null folder must set a reason, and the next successful call must reset LastFailure to
    // empty.
    Go(Wizard(), nullptr, "a2a", 1);
    EXPECT_STRNE(LastFailure(), "");
    Go(Wizard(), Folder.c_str(), "a2a", 1);
    EXPECT_STREQ(LastFailure(), "");
}

} // namespace
