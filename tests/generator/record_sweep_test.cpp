/*
 * A seeded sweep of 160 drawn parameter records runs PrepareGeneration and then GenerateMission
 * for each one in its own temporary folder. A TGenFailure from either call must carry a reason and
 * leave that folder empty. Otherwise the written set must load through LoadMissionFiles, and its
 * pdl, udl and mdl bytes must pass CheckFixedPoint. Random draws decide the record, the mode and
 * the generator seed, so a fixed rng seed makes every run repeat the same records.
 */
#include <gtest/gtest.h>

#include <random>

#include "../fuzz/fixedpoint.h"
#include "context.h"
#include "files/missionfiles.h"
#include "gen_fixture.h"

// Whatever record the host passes, the generator either refuses it with a
// reason or writes a set the editor loads and saves back unchanged.

namespace fs = std::filesystem;

namespace {
// Info-box callback that drops both strings, so generation runs show nothing.
void QuietInfo(const char*, const char*) {}

// A record with every field drawn: mostly sensible values, now and then the extremes of the
// field's type.
TMisParams DrawRecord(std::mt19937& rng) {
    // Draws usually take only the first three entries; one in six widens to all five, which brings
    // in the empty string and the capitalised variant.
    static const char* words[] = {"friendly", "enemy", "inactive", "", "Friendly"};
    static const char* homes[] = {"Lalibela",    "Mekele",     "Serba",  "Obock",
                                  "Al Hudaydah", "Al Ittihad", "Nowhere"};
    // pick(n) yields 0 to n - 1.
    auto pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
    // One draw in eight takes the extreme value instead of the usual one.
    auto wild = [&](uint32_t usual, uint32_t extreme) { return pick(8) == 0 ? extreme : usual; };
    TMisParams r{};
    for (auto& a : r.Allegiance) a = words[pick(pick(6) == 0 ? 5 : 3)];
    r.HomeAirfield = homes[pick(7)];
    r.PlayerKind = static_cast<uint8_t>(wild(pick(14), pick(256)));
    r.IncludeAwacs = static_cast<uint8_t>(pick(2));
    r.FlyAsWingman = static_cast<uint8_t>(pick(2));
    // Minimum and maximum skill are drawn independently, so the minimum may exceed the maximum.
    r.SkillMax = static_cast<uint8_t>(wild(pick(4), 255));
    r.SkillMin = static_cast<uint8_t>(wild(pick(4), 255));
    r.IncludeFailures = static_cast<uint8_t>(pick(2));
    r.GroundEnemyShare = static_cast<uint8_t>(pick(256));
    r.AirEnemyShare = static_cast<uint8_t>(pick(256));
    r.StrikeShare = static_cast<uint8_t>(pick(256));
    // Usually lo < usual and hi = lo + pick(usual), so hi >= lo; for usual 8, lo 3 and a pick of 5
    // give hi 8. A wild draw puts either bound anywhere in 0 to 65535, which allows hi < lo.
    auto bounds = [&](uint16_t& lo, uint16_t& hi, uint32_t usual) {
        lo = static_cast<uint16_t>(wild(pick(usual), pick(65536)));
        hi = static_cast<uint16_t>(wild(lo + pick(usual), pick(65536)));
    };
    bounds(r.ShipsMin, r.ShipsMax, 8);
    bounds(r.GroupsMin, r.GroupsMax, 12);
    bounds(r.FlightsMin, r.FlightsMax, 14);
    r.MixedNations = static_cast<uint8_t>(pick(2));
    r.PlayerSide = static_cast<uint8_t>(wild(1 + pick(2), pick(256)));
    // Usually the enemy is 3 - PlayerSide, so 1 gives 2 and 2 gives 1. A wild PlayerSide wraps on
    // the cast: 200 gives 59.
    r.EnemySide = static_cast<uint8_t>(pick(6) == 0 ? pick(4) : 3 - r.PlayerSide);
    r.TimeOfDay = static_cast<uint8_t>(wild(pick(6), pick(256)));
    // The extreme is a full 32-bit draw, which can turn negative as int32_t.
    r.StartSpread = static_cast<int32_t>(wild(pick(86401), rng()));
    r.FlyAsAwacs = static_cast<uint8_t>(pick(4) == 0);
    r.StartInAir = static_cast<uint8_t>(pick(2));
    r.AirStartShare = static_cast<int32_t>(wild(pick(110), rng()));
    return r;
}
} // namespace

TEST(RecordSweep, EveryRecordIsRefusedWithAReasonOrGivesASetTheEditorLoads) {
    genfixture::TTempDir dir("sweep");
    // The fixed seed fixes every record, so the refused and written counts checked at the end are
    // reproducible.
    std::mt19937 rng(20261214);
    int refused = 0, written = 0;
    for (int i = 0; i < 160; ++i) {
        const TMisParams record = DrawRecord(rng);
        // Mode is 0 to 3.
        const int32_t mode = static_cast<int32_t>(rng() % 4); // 3 is no mode
        const fs::path out = dir.Path / std::to_string(i) / "wizard";
        fs::create_directories(out);
        SCOPED_TRACE("record " + std::to_string(i) + " mode " + std::to_string(mode));
        try {
            TGenContext ctx;
            ctx.Folder = out.string() + "/";
            ctx.Name = "gen";
            ctx.Mode = mode;
            ctx.InfoBox = QuietInfo;
            // A different fixed generator seed per record keeps each record's output repeatable.
            ctx.Random.SetFixedSeed(static_cast<uint32_t>(i + 1));
            // Both calls sit inside the try, so a refusal from preparation or from generation
            // lands in the catch.
            PrepareGeneration(ctx, record);
            GenerateMission(ctx);
        } catch (const TGenFailure& failure) {
            EXPECT_STRNE(failure.what(), "");
            EXPECT_TRUE(fs::is_empty(out)) << "a refused record writes nothing";
            ++refused;
            continue;
        }
        ++written;
        Document doc;
        TLoadRequest load;
        // The loader's game folder is the record's folder, one level above the wizard folder the
        // files were written to.
        load.GameFolder = out.parent_path().string() + "\\";
        load.Name = "gen";
        load.FromGameFolders = false;
        // Coop mode loads as a multiplayer list and every other mode as training.
        load.MissionType = mode == bmCoop ? TListType::Multiplayer : TListType::Training;
        const TLoadResult loaded = LoadMissionFiles(doc, load);
        ASSERT_TRUE(loaded.Ok) << loaded.Message;
        const auto read = [&](const char* ext) {
            std::ifstream in(out / (std::string("gen.") + ext), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        // The three files are reread as raw bytes and checked as one source.
        const TFixedPointResult fixed =
            CheckFixedPoint(SourceOf(read("pdl"), read("udl"), read("mdl")));
        EXPECT_EQ(fixed.Failure, "");
        // Only written sets are removed; a refused record's folder is already empty.
        fs::remove_all(out.parent_path());
    }
    // The draw reaches both outcomes often enough to mean something.
    EXPECT_GE(refused, 40);
    EXPECT_GE(written, 40);
}
