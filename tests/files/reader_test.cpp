#include <gtest/gtest.h>

#include <algorithm>

#include "files/reader.h"
#include "files/writer.h"
#include "sampledocs.h"

using Lines = std::vector<std::string>;

namespace {
// Holds the document a read fills and the result it returns; Read hands it out through unique_ptr,
// so tests keep references into Doc while the holder lives.
struct TRead {
    Document Doc{0};
    TReadResult Result;
    // These accessors dereference without checking, so tests assert the mission count first
    // wherever a row might not exist.
    const TWorldRec& World() const { return *Doc.World.Current; }
    const TPMissionRec& Plane(int i) const { return *Doc.PMission.Table.Row(i); }
    const TGMissionRec& Ground(int i) const { return *Doc.GMission.Table.Row(i); }
    // True on the first note with exactly this file and line whose text contains part; a partial
    // match lets tests ignore the rest of the wording.
    bool Noted(const std::string& file, int line, const std::string& part) const {
        for (const TFileNote& n : Result.Notes)
            if (n.File == file && n.Line == line && n.Text.find(part) != std::string::npos)
                return true;
        return false;
    }
};

std::unique_ptr<TRead> Read(const Lines& world, const Lines& units, const Lines& missions,
                            int32_t startTime = 0) {
    auto r = std::make_unique<TRead>();
    TMissionSource source;
    source.WorldFile = "W.PDL";
    source.World = TTextLines::FromLines(world);
    source.UnitFile = "U.UDL";
    source.Units = TTextLines::FromLines(units);
    source.MissionFile = "M.MDL";
    source.Missions = TTextLines::FromLines(missions);
    TReadOptions options;
    options.StartTime = startTime;
    options.Title = "Entry";
    options.Kind = 1;
    options.PdlFile = "M.PDL";
    // The read fills r->Doc in place; the result only reports how it went.
    r->Result = ReadMissionSet(source, options, r->Doc);
    return r;
}

// Reads back the three texts of a saved set, split into lines, with the default start time of 0.
std::unique_ptr<TRead> ReadSet(const TMissionFileSet& set) {
    return Read(LinesOf(set.Pdl), LinesOf(set.Udl), LinesOf(set.Mdl));
}

// head + number + tail, built without the temporaries GCC 12 warns about falsely.
std::string Numbered(const char* head, int number, const char* tail) {
    std::string s = head;
    s += std::to_string(number);
    s += tail;
    return s;
}

// A plane mission of one flight with the given waypoint lines and aircraft 1.
Lines OneFlight(const Lines& waypoints) {
    Lines m = {"MISSION 0 PLANE USA CAP", "FLIGHT 0 EAGLE F16 AIR_INTERCEPT"};
    m.insert(m.end(), waypoints.begin(), waypoints.end());
    // Plane 1 as lead, then the closing lines of the flight and the mission.
    m.insert(m.end(), {"ASSIGN_PLANES 1 LEAD", "ENDFLIGHT", "ENDMISSION"});
    return m;
}
} // namespace

TEST(Reader, RoundTripGivesTheSameFilesAndDocument) {
    Document original = SampleDocument();
    original.World.Current->PlayerAircraft[1] = 12; // no gap in the player slots
    // The first save's files are the reference: they are read, and the document read back is saved
    // a second time.
    const TMissionFileSet first = BuildMissionFiles(original, "MYMISS", TestStamp);
    auto r = ReadSet(first);
    ASSERT_TRUE(r->Result.Ok) << r->Result.Message;
    // The streamed Notes.front() is only evaluated when the check fails, that is when there is a
    // note, so it never runs on an empty list.
    EXPECT_TRUE(r->Result.Notes.empty()) << r->Result.Notes.front().Text;

    // Each of the three files must come back line for line, so any field the reader drops or
    // alters shows up as a changed line.
    const TMissionFileSet second = BuildMissionFiles(r->Doc, "MYMISS", TestStamp);
    EXPECT_EQ(LinesOf(second.Udl), LinesOf(first.Udl));
    EXPECT_EQ(LinesOf(second.Pdl), LinesOf(first.Pdl));
    EXPECT_EQ(LinesOf(second.Mdl), LinesOf(first.Mdl));

    // Ids become the file numbers; the condition flags come back from the completion block.
    const TWorldRec& w = r->World();
    EXPECT_EQ(GetText(w.Title), "Entry");
    EXPECT_EQ(w.Kind, 1);
    EXPECT_EQ(GetText(w.PdlFile), "M.PDL");
    EXPECT_EQ(GetText(w.Date), "01/04/2016");
    // 28800 seconds after midnight is 08:00:00.
    EXPECT_EQ(w.Time, 28800);
    EXPECT_EQ(w.PlayerCount, 3);
    EXPECT_EQ(w.PlayerAircraft[2], 3);
    EXPECT_TRUE(w.LandCondition);
    EXPECT_EQ(w.Failures[Row(FAILURE, "HUD")].Percent, 50);
    EXPECT_EQ(w.Failures[Row(FAILURE, "HUD")].Delay, 600);
    EXPECT_EQ(w.Nations[Row(NATION, "UK")].Side, 1);
    EXPECT_EQ(w.Nations[Row(NATION, "SUDAN")].Side, 0);
    EXPECT_EQ(w.Nations[Row(NATION, "SUDAN")].Coalition, Row(PROTAGONIST, "ARAB_COALITION"));
    EXPECT_EQ(w.Nations[Row(NATION, "EGYPT")].Side, 2);
    EXPECT_EQ(w.Nations[Row(NATION, "EGYPT")].Coalition, -1);
    EXPECT_TRUE(r->Doc.World.Defined);
    // The highest numbers the read saw, which are checked against the sample's own numbering.
    EXPECT_EQ(w.LastFlightId, 2);
    EXPECT_EQ(w.LastAircraftId, 5);
    EXPECT_EQ(w.LastGroupId, 4000);
    EXPECT_EQ(w.LastUnitId, 4001);
    EXPECT_EQ(w.LastMissionOrder, 2);

    ASSERT_EQ(r->Doc.PMission.Table.Count(), 2);
    const TPMissionRec& alpha = r->Plane(0);
    EXPECT_EQ(GetText(alpha.Name), "Alpha");
    EXPECT_EQ(alpha.Order, 1);
    EXPECT_EQ(alpha.CampData[1], 9);
    const TFlightRec& eagle = alpha.Flights[0];
    EXPECT_EQ(eagle.FlightId, 0);
    EXPECT_EQ(GetText(eagle.Name), "Flight EAGLE");
    EXPECT_EQ(eagle.Fuel, 75);
    // No ATTACK line for this flight, so it has no target group, unlike wolf's 4000 below.
    EXPECT_EQ(eagle.TargetGroup, NotSet);
    ASSERT_EQ(eagle.WaypointCount, 3);
    EXPECT_EQ(eagle.Waypoints[0].Speed, 400);
    EXPECT_EQ(eagle.Waypoints[1].Speed, 800);
    EXPECT_TRUE(eagle.Waypoints[1].PassCondition);
    EXPECT_EQ(eagle.Waypoints[2].Place, 1); // Obock
    EXPECT_EQ(eagle.Waypoints[2].X, ObockX);
    EXPECT_EQ(eagle.Aircraft[0].Target.Kind, 0);
    EXPECT_FALSE(eagle.Aircraft[1].KilledCondition);
    const TFlightRec& wolf = alpha.Flights[1];
    EXPECT_EQ(wolf.Pylons[3], Row(WEAPON, "AIM120C"));
    EXPECT_EQ(wolf.TargetGroup, 4000);
    EXPECT_EQ(wolf.Waypoints[0].Eta, 600);
    EXPECT_TRUE(wolf.Aircraft[0].TargetDestroyedCondition);
    EXPECT_EQ(wolf.Aircraft[1].Target.Mobile, 4001);
    const TFlightRec& tiger = r->Plane(1).Flights[0];
    EXPECT_TRUE(tiger.KilledCondition);
    EXPECT_TRUE(tiger.Aircraft[0].KilledCondition);

    const TGroupRec& trucks = r->Ground(0).Groups[0];
    EXPECT_EQ(r->Ground(0).Order, 0);
    EXPECT_EQ(trucks.GroupId, 4000);
    EXPECT_TRUE(trucks.KilledCondition); // GROUP_KILL names the group's number
    EXPECT_TRUE(trucks.Commander);
    // Ground waypoint times: NotSet when the file gives none, 0 for midnight, and 36000 for
    // 10:00:00.
    EXPECT_EQ(trucks.Waypoints[0].Time, NotSet);
    EXPECT_EQ(trucks.Waypoints[1].Time, 0);
    EXPECT_EQ(trucks.Waypoints[2].Time, 36000);
    EXPECT_EQ(trucks.Units[1].UnitId, 4001);
    EXPECT_EQ(trucks.Units[1].Status, 1);
    EXPECT_EQ(trucks.Units[1].Munit, 8);
    EXPECT_TRUE(trucks.Units[1].KilledCondition);
    EXPECT_EQ(trucks.Target.Mobile, 1);

    // The view box spans the first waypoints of all flights and groups.
    EXPECT_EQ(r->Result.Box.MinX, 5000);
    EXPECT_EQ(r->Result.Box.MaxX, DjiboutiX);
}

// Worked through: 300 miles in 45 minutes (2700 s) is 400 mph, and in 18 minutes (1080 s) it is
// 1000 mph. At 08:16:21 the leg took 981 s, which is 1100.9 mph, still read as 1100. Ten minutes
// would give 1800 and four hours 75, so both are clamped and noted.
TEST(Reader, LegSpeedsComeFromClockTimesWithinTheWaypointDialogsRange) {
    // Two waypoints 100 map pixels (300 miles) apart; the world starts at 08:00:00. Every
    // speed the dialog sets (100 to 1100 mph) reads back; only others are brought into it,
    // and noted.
    const struct {
        const char* arrival;
        int speed;
        const char* note;
    } cases[] = {{"08:45:00", 400, ""},
                 {"08:18:00", 1000, ""},
                 {"08:16:21", 1100, ""},
                 {"11:00:00", 100, ""},
                 {"08:10:00", 1100, "leg speed 1800 outside 100 to 1100; taken as 1100"},
                 {"12:00:00", 100, "leg speed 75 outside 100 to 1100; taken as 100"},
                 {"08:00:00", 400,
                  "clock time 08:00:00 leaves no time for the leg before it; leg speed taken "
                  "as 400"},
                 {"", 400, ""}};
    // Each case is a fresh read that differs only in the second waypoint's clock time; an empty
    // time gives the default speed with no note.
    for (const auto& c : cases) {
        auto r = Read({"WORLD_TIME 01/04/2016 08:00:00"}, {},
                      OneFlight({"WAYPOINT 0 PASS 10 10 0 0 1000 08:00:00",
                                 std::string("WAYPOINT 1 PASS 110 10 0 0 1000 ") + c.arrival}));
        ASSERT_TRUE(r->Result.Ok) << r->Result.Message;
        const TFlightRec& f = r->Plane(0).Flights[0];
        EXPECT_EQ(f.Waypoints[0].Speed, c.speed) << c.arrival;
        // The arrival is recomputed from the speed that was kept, so 1100 mph gives 1080000 / 1100
        // = 981 s and a clamped 100 mph gives 10800 s.
        EXPECT_EQ(f.Waypoints[1].Eta, 300 * 3600 / c.speed) << c.arrival;
        std::string notes;
        for (const TFileNote& n : r->Result.Notes) {
            EXPECT_TRUE(n.Clamped && n.File == "M.MDL" && n.Line == 4) << n.Text;
            notes += n.Text;
        }
        EXPECT_EQ(notes, c.note) << c.arrival;
    }
    // A leg saved at 1000 mph keeps its speed and the clock times after it.
    Document d(0);
    d.World.Current->Time = 8 * 3600;
    SetText(d.World.Current->Date, "01/04/2016");
    TPMissionRec& m = build::PlaneMission(d, 0, Row(NATION, "USA"), Row(MISSION, "CAP"), "A");
    TFlightRec& f = build::Flight(m, 0, Row(CALLSIGN, "WOLF"), Row(PLANE, "F16"),
                                  Row(FLIGHT, "AIR_INTERCEPT"), "Flight WOLF");
    build::Waypoint(f, Row(PWAYPOINT, "PASS"), 100000, 100000, 20000, 1000);
    build::Waypoint(f, Row(PWAYPOINT, "PASS"), 500000, 100000, 20000, 1100);
    build::Waypoint(f, Row(PWAYPOINT, "PASS"), 500000, 700000, 20000, 400);
    build::Aircraft(f, 1);
    const TMissionFileSet saved = BuildMissionFiles(d, "FAST", TestStamp);
    auto back = ReadSet(saved);
    ASSERT_TRUE(back->Result.Ok) << back->Result.Message;
    EXPECT_TRUE(back->Result.Notes.empty()) << back->Result.Notes.front().Text;
    EXPECT_EQ(back->Plane(0).Flights[0].Waypoints[0].Speed, 1000);
    EXPECT_EQ(back->Plane(0).Flights[0].Waypoints[1].Speed, 1100);
    // Comparing the whole mission text also checks that the clock times written after the fast leg
    // are unchanged.
    EXPECT_EQ(BuildMissionFiles(back->Doc, "FAST", TestStamp).Mdl, saved.Mdl);
}

// The first case is a mile in 3 s at 1100 mph. At 2 s the leg is too fast by more than the
// one-second allowance and is noted. At 100 mph, 37 s passes and 38 s is noted.
TEST(Reader, AClockCutToTheSecondIsNoMistake) {
    // Clocks are whole seconds at both ends of a leg: a leg took up to a second more or less
    // than they show. A mile saved at 1100 mph (3.27 s) may show 3 s, at 100 mph (36 s) 37 s,
    // a leg of 8 map units none; a leg that misses the range by more than that is noted.
    const struct {
        const char* to;
        const char* arrival;
        int speed;
        bool noted;
    } cases[] = {{"10 10 683 0", "08:00:03", 1100, false},
                 {"10 10 8 0", "08:00:00", 100, false},
                 {"10 10 683 0", "08:00:02", 1100, true},
                 {"10 10 683 0", "08:00:37", 100, false},
                 {"10 10 683 0", "08:00:38", 100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.to) + " at " + c.arrival);
        auto r = Read({"WORLD_TIME 01/04/2016 08:00:00"}, {},
                      OneFlight({"WAYPOINT 0 PASS 10 10 0 0 1000 08:00:00",
                                 std::string("WAYPOINT 1 PASS ") + c.to + " 1000 " + c.arrival}));
        ASSERT_TRUE(r->Result.Ok) << r->Result.Message;
        EXPECT_EQ(r->Plane(0).Flights[0].Waypoints[0].Speed, c.speed);
        // Exactly one note when the leg misses the range, and none when the clock could be just
        // rounding.
        EXPECT_EQ(r->Result.Notes.size(), c.noted ? 1u : 0u);
    }
}

// A leg of a few miles takes the same whole second at many speeds: the clock times alone would
// give back another one than the dialog set. The editor's note of the speeds keeps them, as
// long as they still give the file's clock times; a clock changed by hand wins over the note.
TEST(Reader, ShortLegsKeepTheirSpeedsFromTheEditorsNote) {
    // With legs of 2 pixels (4096 units) and 1 pixel (2048 units), many speeds give the same
    // whole-second clocks.
    Document d(0);
    d.World.Current->Time = 8 * 3600;
    SetText(d.World.Current->Date, "01/04/2016");
    TPMissionRec& m = build::PlaneMission(d, 0, Row(NATION, "USA"), Row(MISSION, "CAP"), "A");
    TFlightRec& f = build::Flight(m, 0, Row(CALLSIGN, "WOLF"), Row(PLANE, "F16"),
                                  Row(FLIGHT, "AIR_INTERCEPT"), "Flight WOLF");
    build::Waypoint(f, Row(PWAYPOINT, "PASS"), 100000, 100000, 20000, 537);
    build::Waypoint(f, Row(PWAYPOINT, "PASS"), 104096, 100000, 20000, 1013); // 2 pixels on
    build::Waypoint(f, Row(PWAYPOINT, "PASS"), 104096, 102048, 20000, 400);  // 1 pixel on
    build::Aircraft(f, 1);
    const TMissionFileSet saved = BuildMissionFiles(d, "SHORT", TestStamp);
    const Lines mdl = LinesOf(saved.Mdl);
    // The save must write its speed note as a comment line holding one number per leg, here two
    // legs.
    ASSERT_NE(std::find(mdl.begin(), mdl.end(), "; Leg speeds 537 1013"), mdl.end());
    auto back = ReadSet(saved);
    ASSERT_TRUE(back->Result.Ok) << back->Result.Message;
    const TFlightRec& read = back->Plane(0).Flights[0];
    EXPECT_EQ(read.Waypoints[0].Speed, 537);
    EXPECT_EQ(read.Waypoints[1].Speed, 1013);
    // The last waypoint starts no leg, so its 400 comes back as DefaultLegSpeed.
    EXPECT_EQ(read.Waypoints[2].Speed, DefaultLegSpeed);
    EXPECT_EQ(BuildMissionFiles(back->Doc, "SHORT", TestStamp).Mdl, saved.Mdl);

    // Without the note, or with one the clocks contradict, the clocks give the speeds.
    for (const std::string& note :
         {std::string("; Leg speeds 537 1013 400"), std::string("; Leg speeds 537 99"),
          std::string("; Leg speeds 900 1013"), std::string()}) {
        std::string text = saved.Mdl;
        const size_t at = text.find("; Leg speeds 537 1013");
        // The empty case replaces the note with an empty line instead of removing the line.
        text.replace(at, std::string("; Leg speeds 537 1013").size(), note);
        auto r = Read(LinesOf(saved.Pdl), LinesOf(saved.Udl), LinesOf(text));
        ASSERT_TRUE(r->Result.Ok) << r->Result.Message;
        EXPECT_NE(r->Plane(0).Flights[0].Waypoints[0].Speed, 537) << note;
    }
}

TEST(Reader, TakeoffDelayAndLandingLeg) {
    // A take-off clock after the 08:00:00 start gives a delay (08:20:00 is 1200 s). Clocks later
    // than the 11:00:00 landing or before the start, and an empty clock, all give 0.
    const struct {
        const char* takeoff;
        int eta;
    } cases[] = {{"08:20:00", 1200}, {"21:00:00", 0}, {"07:00:00", 0}, {"", 0}};
    for (const auto& c : cases) {
        auto r = Read(
            {"WORLD_TIME 01/04/2016 08:00:00"}, {},
            OneFlight({std::string("WAYPOINT 0 TAKEOFF \"djibouti INTERNATIONAL\" ") + c.takeoff,
                       "WAYPOINT 1 LAND \"Obock\" 11:00:00"}));
        ASSERT_TRUE(r->Result.Ok) << r->Result.Message;
        const TFlightRec& f = r->Plane(0).Flights[0];
        EXPECT_EQ(f.Waypoints[0].Eta, c.eta) << c.takeoff;
        EXPECT_EQ(f.Waypoints[0].X, DjiboutiX);
        EXPECT_EQ(f.Waypoints[0].Y, DjiboutiY);
        EXPECT_EQ(f.Waypoints[1].Place, 1);
        // About 27 miles at the dialog's slowest 100 mph: 977 seconds after the take-off.
        EXPECT_EQ(f.Waypoints[1].Eta, c.eta + 977);
        EXPECT_EQ(f.Waypoints[0].Speed, 100); // about 28 miles in three hours or so
    }
}

TEST(Reader, WorldLines) {
    // Three PROT lines: nations on none of them stay neutral; each line's nations take its
    // allegiance towards the first line.
    auto r = Read({"PLAYER 0 7 UK", "PLAYER 1 8", "WORLD_TIME 05/07/2016 ", "MISSION_SCORE 12",
                   "PROT NATO USA", "PROT ARAB_COALITION YEMEN SUDAN", "PROT NEUTRAL_NATIONS EGYPT",
                   "ALLMAT", "ALLY\tENEMY NEUTRAL", "ENEMY ALLY NEUTRAL", "NEUTRAL NEUTRAL ALLY",
                   "DAMAGE_PLAYER \"RADAR\" 30 120", "DAMAGE_PLAYER \"NO_SUCH\" 5 6",
                   "TCOM_SCRIPTS 1 orv1.tcs", "COMPLETION 72"},
                  {}, {}, 4242);
    ASSERT_TRUE(r->Result.Ok) << r->Result.Message;
    const TWorldRec& w = r->World();
    // A seat without a nation (the generator's co-op seats) keeps the first player's nation.
    EXPECT_EQ(w.PlayerCount, 2);
    EXPECT_EQ(w.PlayerAircraft[0], 7);
    EXPECT_EQ(w.PlayerAircraft[1], 8);
    EXPECT_EQ(w.PlayerNation, Row(NATION, "UK"));
    // A midnight start is written with an empty time: the date still counts.
    EXPECT_EQ(GetText(w.Date), "05/07/2016");
    EXPECT_EQ(w.Time, 0);
    EXPECT_EQ(w.MissionScore, 12);
    EXPECT_EQ(w.Nations[Row(NATION, "USA")].Side, 1);
    EXPECT_EQ(w.Nations[Row(NATION, "YEMEN")].Side, 0);
    EXPECT_EQ(w.Nations[Row(NATION, "SUDAN")].Side, 0);
    EXPECT_EQ(w.Nations[Row(NATION, "EGYPT")].Side, 2);
    EXPECT_EQ(w.Nations[Row(NATION, "EGYPT")].Coalition, Row(PROTAGONIST, "NEUTRAL_NATIONS"));
    EXPECT_EQ(w.Nations[Row(NATION, "CHINA")].Side, 2);
    EXPECT_EQ(w.Nations[Row(NATION, "CHINA")].Coalition, -1);
    EXPECT_EQ(w.Failures[Row(FAILURE, "RADAR")].Percent, 30);
    // The unknown key's values are still read, into failure row 0.
    EXPECT_EQ(w.Failures[0].Percent, 5); // unknown failure key: row 0
    EXPECT_TRUE(r->Noted("W.PDL", 13, "unknown FAILURE key \"NO_SUCH\""));
    EXPECT_TRUE(r->Noted("W.PDL", 0, "plane 7, which does not exist"));

    // More PLAYER lines than slots: the ninth and later are ignored.
    Lines players;
    // Ten slots, 0 to 9; the ninth line (slot 8) is the first past the slots and the one noted.
    for (int i = 0; i < 10; ++i) players.push_back(Numbered("PLAYER ", i, " 1 USA"));
    auto many = Read(players, {}, {});
    EXPECT_EQ(many->World().PlayerCount, MaxPlayers);
    EXPECT_TRUE(many->Noted("W.PDL", 9, "beyond the 8 player slots"));
}

TEST(Reader, ALineIsItsOwnAllyWhateverTheMatrixDiagonalSays) {
    // The diagonal word of the first row once decided the first line's side; a hand-edited
    // ENEMY there put the nations on the wrong sides, and our own save (ALLY) flipped them back.
    for (const char* diagonal : {"ALLY", "ENEMY", "NEUTRAL", "BOGUS"}) {
        auto r = Read({"PROT NATO USA UK", "PROT ARAB_COALITION YEMEN", "ALLMAT",
                       std::string(diagonal) + " ENEMY", "ENEMY ENEMY"},
                      {}, {});
        ASSERT_TRUE(r->Result.Ok) << r->Result.Message;
        EXPECT_TRUE(r->Result.Notes.empty()) << diagonal << ": " << r->Result.Notes.front().Text;
        EXPECT_EQ(r->World().Nations[Row(NATION, "USA")].Side, 1) << diagonal;
        EXPECT_EQ(r->World().Nations[Row(NATION, "UK")].Side, 1) << diagonal;
        EXPECT_EQ(r->World().Nations[Row(NATION, "YEMEN")].Side, 0) << diagonal;
    }
}

TEST(Reader, SidesTheLinesAndMatrixDisagreeOnSettleAsTheNextSaveWritesThem) {
    // The save writes one line per coalition, in coalition order, and each line's word towards
    // the first; a file that says more than that reads as the save will give it back, and
    // says so.
    const struct {
        const char* what;
        Lines world;
        std::vector<std::pair<const char*, int>> sides;
        std::vector<const char*> changed;
    } cases[] = {
        {"one coalition on two lines, on two sides",
         {"PROT NATO USA", "PROT NATO UK", "ALLMAT", "ALLY ENEMY", "ENEMY ALLY"},
         {{"USA", 1}, {"UK", 1}},
         {"UK"}},
        {"the first line neutral towards two lines at war",
         {"PROT ARAB_COALITION YEMEN", "PROT NATO UK", "PROT SOVIET RUSSIAN", "ALLMAT",
          "ALLY NEUTRAL ENEMY", "NEUTRAL ALLY NEUTRAL", "ENEMY NEUTRAL ALLY"},
         {{"UK", 1}, {"RUSSIAN", 2}, {"YEMEN", 2}},
         {"UK", "RUSSIAN", "YEMEN"}},
        {"no matrix",
         {"PROT NATO USA", "PROT ARAB_COALITION YEMEN", "PROT SOVIET RUSSIAN"},
         {{"USA", 1}, {"RUSSIAN", 2}, {"YEMEN", 0}},
         {"USA", "YEMEN"}},
        {"a matrix that agrees, lines out of order",
         {"PROT ARAB_COALITION YEMEN", "PROT NATO UK", "ALLMAT", "ALLY ENEMY", "ENEMY ALLY"},
         {{"UK", 1}, {"YEMEN", 0}},
         {}},
    };
    for (const auto& c : cases) {
        auto r = Read(c.world, {}, {});
        ASSERT_TRUE(r->Result.Ok) << c.what << ": " << r->Result.Message;
        for (const auto& [nation, side] : c.sides)
            EXPECT_EQ(r->World().Nations[Row(NATION, nation)].Side, side)
                << c.what << ": " << nation;
        EXPECT_EQ(r->Result.Notes.size(), c.changed.size()) << c.what;
        for (const char* nation : c.changed)
            EXPECT_TRUE(r->Noted("W.PDL", 0, std::string("disagree on ") + nation)) << c.what;
        // Saving and reading again must leave every nation's side as the first read left it, so
        // the settled sides are a fixed point of save and load.
        auto again = ReadSet(BuildMissionFiles(r->Doc, "S", TestStamp));
        for (int n = 0; n < NationCount; ++n)
            EXPECT_EQ(again->World().Nations[n].Side, r->World().Nations[n].Side)
                << c.what << ": " << KeyOf(NATION, n);
    }
}

TEST(Reader, AnEmptyFlightNameStaysEmpty) {
    // The flight's heading comment names it; an empty name leaves "; Flight " alone, which is
    // not the same as no heading (then the flight is named after its callsign).
    for (const auto& [heading, name] :
         {std::pair{"; Flight ", ""}, std::pair{"; Flight Blue two", "Blue two"},
          std::pair{"; Flightless", "Flight EAGLE"}, std::pair{"; Mission", "Flight EAGLE"}}) {
        // The heading is inserted between the MISSION and FLIGHT lines, where a saved file writes
        // it.
        Lines missions = OneFlight({"WAYPOINT 0 PASS 10 10 0 0 1000 "});
        missions.insert(missions.begin() + 1, heading);
        auto r = Read({}, {}, missions);
        ASSERT_TRUE(r->Result.Ok) << r->Result.Message;
        EXPECT_EQ(GetText(r->Plane(0).Flights[0].Name), name) << heading;
        const Lines saved = LinesOf(BuildMissionFiles(r->Doc, "N", TestStamp).Mdl);
        // The saved mission file's third line is the flight heading, and it is written even when
        // the name is empty.
        EXPECT_EQ(saved[2], "; Flight " + std::string(name)) << heading;
    }
}

TEST(Reader, CompletionBlock) {
    Lines world = {"PLAYER 0 2 USA",
                   "COMPLETION_CONDITION",
                   "IF \\",
                   "LAND_AT & \\",
                   "PASS_WAYPOINT 1 THEN \\", // waypoint only: the player's own flight
                   "GROUP_KILL 0 & \\",
                   "STATIC_KILL 290 46 -122 11 & \\",
                   "FLIGHT_KILL 7 & \\", // names no flight
                   "MOBILE_KILL 1 3 & \\"};
    // The condition table has no fixed size: 150 more unit conditions all count.
    for (int u = 0; u < 150; ++u) world.push_back(Numbered("MOBILE_KILL ", 4000 + u, " & \\"));
    // The failure branch and the MISSION_SCORE line after END_COMPLETION must not be taken as kill
    // conditions.
    world.insert(world.end(), {"THEN DISPLAY CENTER 15 10 SUCCESS 1 \\", "QUIT_MENU 1",
                               "IF_NOT PLAYER_DEAD THEN DISPLAY CENTER 15 10 FAILED 1 QUIT_MENU 1",
                               "END_COMPLETION", "MISSION_SCORE 3"});
    Lines missions = {"MISSION 0 PLANE USA CAP",
                      "FLIGHT 0 WOLF F22 ESCORT",
                      "WAYPOINT 0 PASS 10 10 0 0 1000 ",
                      "ASSIGN_PLANES 1 LEAD",
                      "ENDFLIGHT",
                      "FLIGHT 1 EAGLE F16 ESCORT",
                      "WAYPOINT 0 PASS 10 10 0 0 1000 ",
                      "WAYPOINT 1 PASS 20 10 0 0 1000 ",
                      "ASSIGN_PLANES 2 LEAD ATTACK_STATIC 290 46 -122 11",
                      "ASSIGN_PLANES 3 TWO",
                      "ENDFLIGHT",
                      "ENDMISSION",
                      "MISSION 1 GBASED YEMEN GB_DEFAULT",
                      "GROUP 0 AA COLUMN DRIVING",
                      "WAYPOINT 0 10 10 0 0 WAIT",
                      "ASSIGN_GBASED"};
    // The group holds units 4000 to 4011, so from 4012 on, MOBILE_KILL lines name no unit.
    for (int u = 0; u < 12; ++u) missions.back() += Numbered(" ", 4000 + u, "");
    missions.insert(missions.end(), {"ENDGROUP", "ENDMISSION"});
    auto r = Read(world, {}, missions);
    ASSERT_TRUE(r->Result.Ok) << r->Result.Message;
    EXPECT_TRUE(r->World().LandCondition);
    EXPECT_EQ(r->World().MissionScore, 3); // reading goes on after the block
    const TFlightRec& wolf = r->Plane(0).Flights[0];
    const TFlightRec& eagle = r->Plane(0).Flights[1];
    EXPECT_FALSE(wolf.Waypoints[0].PassCondition);
    // PASS_WAYPOINT 1 is taken on eagle because player slot 0 holds plane 2; wolf's waypoint 0
    // stays unmarked.
    EXPECT_TRUE(eagle.Waypoints[1].PassCondition); // eagle holds plane 2, the player's
    // STATIC_KILL with the same four numbers as plane 2's ATTACK_STATIC marks that plane's target,
    // and "MOBILE_KILL 1 3" marks planes 1 and 3.
    EXPECT_TRUE(eagle.Aircraft[0].TargetDestroyedCondition);
    EXPECT_TRUE(eagle.Aircraft[1].KilledCondition);
    EXPECT_TRUE(wolf.Aircraft[0].KilledCondition);
    const TGroupRec& aa = r->Ground(0).Groups[0];
    EXPECT_TRUE(aa.KilledCondition);
    for (int u = 0; u < 12; ++u) EXPECT_TRUE(aa.Units[u].KilledCondition) << u;
    EXPECT_TRUE(r->Noted("W.PDL", 8, "FLIGHT_KILL names nothing"));
    EXPECT_TRUE(r->Noted("W.PDL", 22, "MOBILE_KILL names nothing")); // unit 4012
}

TEST(Reader, MissionLinesToleranceAndLimits) {
    Lines missions = {"; Mission Strike",
                      "MISSION 3 PLANE USA NO_SUCH_KIND",
                      "WAYPOINT 0 PASS 10 10 0 0 1000", // before the first FLIGHT
                      "FLIGHT 4 GHOST NOPLANE",         // no role key: row 0
                      "WEAPONS STANDARD A2A1",
                      "PYLON 25 AIM9X",
                      "PYLON 2 AIM9X",
                      "WAYPOINT 0 PASS 10 10", // short: skipped
                      "ASSIGN_PLANES 0 LEAD",  // the generator counts from 0
                      "ATTACK_PLANE_GROUP 1",
                      "ENDFLIGHT"};
    // Flights 5 to 7 each assign plane 9, so the plane numbers are not taken as unique here.
    for (int f = 0; f < 3; ++f) {
        missions.insert(missions.end(),
                        {Numbered("FLIGHT ", 5 + f, " WOLF F22 ESCORT"),
                         "WAYPOINT 0 PASS 10 10 0 0 1000 ", "ASSIGN_PLANES 9 LEAD", "ENDFLIGHT"});
    }
    // Inserted ahead of flight 7's ASSIGN_PLANES and ENDFLIGHT, which gives that flight 29
    // waypoint lines.
    for (int w = 0; w < 28; ++w)
        missions.insert(missions.end() - 2, Numbered("WAYPOINT ", w, " PASS 1 1 0 0 5 "));
    // Planes 10 to 13 join flight 7 after plane 9; the second FOUR (plane 13) does not displace
    // plane 12 from the fourth slot.
    missions.insert(missions.end() - 1, {"ASSIGN_PLANES 10 TWO", "ASSIGN_PLANES 11 THREE",
                                         "ASSIGN_PLANES 12 FOUR", "ASSIGN_PLANES 13 FOUR"});
    // A fifth flight goes on in a continuation of the mission.
    missions.insert(missions.end(), {"FLIGHT 8 WOLF F22 ESCORT", "FUEL 60", "ENDFLIGHT"});
    missions.insert(missions.end(),
                    {"CAMP_DATA 1 2", "ENDMISSION", "BOGUS LINE",
                     "MISSION 4 SHIP RED_SEA GB_DEFAULT",
                     "WAYPOINT 0 1 1 0 0 GOTO", // before the first GROUP
                     "GROUP 0 Boats FLOTILLA_1 SAILING", "WAYPOINT 0 1 1 0 0 GOTO",
                     "ASSIGN_GBASED 4000 4001 ATTACK_MOBILE 4005", "MUNIT 3", "ENDGROUP"});
    auto r = Read({}, {"; GBased", "SHIP FFG7 4000 USA OK", "GBASED FFG7 4002 USA OK"}, missions);
    ASSERT_TRUE(r->Result.Ok) << r->Result.Message;
    ASSERT_EQ(r->Doc.PMission.Table.Count(), 2);
    const TPMissionRec& m = r->Plane(0);
    EXPECT_EQ(GetText(m.Name), "Strike");
    EXPECT_EQ(m.Order, 3);
    EXPECT_EQ(m.MissionKind, 0);
    // Four flights stay in the mission, and flight 8 starts a continuation that copies the name
    // and order.
    ASSERT_EQ(m.FlightCount, 4);
    const TPMissionRec& more = r->Plane(1);
    EXPECT_EQ(GetText(more.Name), "Strike");
    EXPECT_EQ(more.Order, 3);
    ASSERT_EQ(more.FlightCount, 1);
    EXPECT_EQ(more.Flights[0].FlightId, 8);
    EXPECT_EQ(more.Flights[0].Fuel, 60);
    // The mission's CAMP_DATA, after its last flight, stays with the mission.
    EXPECT_EQ(m.CampData[0], 1);
    EXPECT_EQ(more.CampData[0], NotSet);
    const TFlightRec& ghost = m.Flights[0];
    EXPECT_EQ(GetText(ghost.Name), "Flight GHOST");
    EXPECT_EQ(ghost.FlightRole, 0);
    EXPECT_EQ(ghost.Plane, 0);
    EXPECT_EQ(ghost.WaypointCount, 0);
    EXPECT_EQ(ghost.Pylons[2], Row(WEAPON, "AIM9X"));
    EXPECT_EQ(ghost.Loadout, Row(LOADOUT, "STANDARD A2A1"));
    EXPECT_EQ(ghost.Aircraft[0].AircraftId, 0);
    EXPECT_EQ(ghost.TargetGroup, 1);
    const TFlightRec& last = m.Flights[3];
    EXPECT_EQ(last.FlightId, 7);
    EXPECT_EQ(last.WaypointCount, MaxWaypoints); // 29 lines, 27 kept
    EXPECT_EQ(last.AircraftCount, MaxAircraft);
    EXPECT_EQ(last.Aircraft[3].AircraftId, 12);
    // 100 is the fuel of a flight with no FUEL line.
    EXPECT_EQ(last.Fuel, 100); // the FUEL line belonged to the fifth flight
    EXPECT_TRUE(r->Noted("M.MDL", 2, "unknown MISSION key \"NO_SUCH_KIND\""));
    EXPECT_TRUE(r->Noted("M.MDL", 3, "before the mission's first FLIGHT"));
    EXPECT_TRUE(r->Noted("M.MDL", 4, "unknown PLANE key"));
    EXPECT_TRUE(r->Noted("M.MDL", 6, "pylon 25 does not exist"));
    EXPECT_TRUE(r->Noted("M.MDL", 8, "needs 8 fields"));
    EXPECT_TRUE(r->Noted("M.MDL", 0, "flight 4 attacks a group that does not exist"));
    EXPECT_TRUE(r->Result.Notes.size() >= 8);

    const TGroupRec& boats = r->Ground(0).Groups[0];
    EXPECT_EQ(r->Ground(0).GroupClass, Row(GROUPCLASS, "SHIP"));
    EXPECT_EQ(boats.WaypointCount, 1);
    ASSERT_EQ(boats.UnitCount, 2);
    // MUNIT set the first unit only, and the second keeps NotSet.
    EXPECT_EQ(boats.Units[0].Status, 0);
    EXPECT_EQ(boats.Units[0].Munit, 3);
    EXPECT_EQ(boats.Units[1].Munit, NotSet);
    // A unit with no line in the unit file is still kept, destroyed and with type row 0.
    EXPECT_EQ(boats.Units[1].Status, 1); // no unit line 4001: destroyed, type row 0
    EXPECT_EQ(boats.Units[1].UnitType, 0);
    EXPECT_EQ(boats.Target.Kind, 1);
    EXPECT_EQ(boats.Target.Mobile, 4005);
    EXPECT_EQ(r->World().LastUnitId, 4001);
    EXPECT_EQ(r->World().LastFlightId, 8);

    // Five groups of one class: the fifth starts a continuation mission of the same class, and
    // GROUP 4 comes back as id 4004.
    Lines ground = {"MISSION 0 SAM YEMEN GB_DEFAULT"};
    for (int g = 0; g < 5; ++g)
        ground.insert(ground.end(), {Numbered("GROUP ", g, " SAM COLUMN WAITING"),
                                     "WAYPOINT 0 1 1 0 0 WAIT", "ENDGROUP"});
    ground.push_back("ENDMISSION");
    auto five = Read({}, {}, ground);
    ASSERT_EQ(five->Doc.GMission.Table.Count(), 2);
    EXPECT_EQ(five->Ground(0).GroupCount, 4);
    EXPECT_EQ(five->Ground(1).Groups[0].GroupId, 4004);
    EXPECT_EQ(five->Ground(1).GroupClass, Row(GROUPCLASS, "SAM"));
}

TEST(Reader, UnreadableNumbersStopTheReadNamingFileAndLine) {
    const struct {
        Lines world, units, missions;
        std::string message;
    } cases[] = {
        {{"MISSION_SCORE 1x"}, {}, {}, "W.PDL line 1: \"1x\" is not an integer"},
        {{"WORLD_TIME 01/04/2016 ab:00:00"}, {}, {}, "W.PDL line 1: \"ab:00:00\" is not a time"},
        {{}, {"; Planes", "GBASED M1 x400 USA OK"}, {}, "U.UDL line 2:"},
        {{}, {}, OneFlight({"WAYPOINT 0 PASS 10 ten 0 0 1000"}), "M.MDL line 3:"},
        {{}, {}, OneFlight({"WAYPOINT 0 PASS 999999999 10 0 0 1000"}), "position out of range"},
        {{}, {}, {"MISSION 0 PLANE USA CAP", "FLIGHT 4000 WOLF F22 ESCORT"}, "flight number"},
        {{"COMPLETION_CONDITION", "MOBILE_KILL 4x"}, {}, {}, "W.PDL line 2:"},
    };
    for (const auto& c : cases) {
        auto r = Read(c.world, c.units, c.missions);
        EXPECT_FALSE(r->Result.Ok);
        EXPECT_NE(r->Result.Message.find(c.message), std::string::npos) << r->Result.Message;
    }
}

// Worked through at 2048 units per pixel: the box spans 100 to 300 by 50 to 150 pixels, so its
// centre is (200, 100). The zoom is min(800/200, 600/100) * 0.75 = 3.
TEST(Reader, ViewPlacement) {
    TViewBox box;
    EXPECT_TRUE(box.Empty());
    box.Widen(100 * 2048, 50 * 2048);
    box.Widen(300 * 2048, 150 * 2048);
    const TViewPlacement v = PlaceView(box, 800, 600);
    EXPECT_EQ(v.CentreX, 200);
    EXPECT_EQ(v.CentreY, 100);
    EXPECT_DOUBLE_EQ(v.Zoom, 3.0); // min(800 / 200, 600 / 100) * 0.75
    TViewBox point;
    // A single point has zero extent, taken as one pixel: min(400/1, 400/1) * 0.75 = 300.
    point.Widen(4096, 4096);
    EXPECT_DOUBLE_EQ(PlaceView(point, 400, 400).Zoom,
                     300.0); // one pixel at least, no division by 0
}

TEST(Reader, ALandingInTheMiddleOfARouteTimesTheLegsAfterIt) {
    // Take off, land at Obock, fly on: the legs after the landing start from
    // its arrival, so speeds and clock times survive a load and a save.
    Document d(0);
    d.World.Current->Time = 8 * 3600;
    SetText(d.World.Current->Date, "01/04/2016");
    TPMissionRec& m = build::PlaneMission(d, 0, Row(NATION, "USA"), Row(MISSION, "CAP"), "A");
    TFlightRec& f = build::Flight(m, 0, Row(CALLSIGN, "WOLF"), Row(PLANE, "F16"),
                                  Row(FLIGHT, "AIR_INTERCEPT"), "Flight WOLF");
    // 204800 is 100 pixels and 102400 is 50, so the legs after the landing run east and then north
    // or south.
    build::Waypoint(f, Row(PWAYPOINT, "TAKEOFF"), DjiboutiX, DjiboutiY, 0, 300, 0, 600);
    build::Waypoint(f, Row(PWAYPOINT, "LAND"), ObockX, ObockY, 0, 500, 1);
    build::Waypoint(f, Row(PWAYPOINT, "PASS"), ObockX + 204800, ObockY, 20000, 650);
    build::Waypoint(f, Row(PWAYPOINT, "PASS"), ObockX + 204800, ObockY - 102400, 20000, 400);
    build::Aircraft(f, 1);
    const TMissionFileSet first = BuildMissionFiles(d, "MID", TestStamp);
    auto r = ReadSet(first);
    ASSERT_TRUE(r->Result.Ok) << r->Result.Message;
    const TFlightRec& back = r->Plane(0).Flights[0];
    // Arrival times must match exactly. Speeds may drift by 2 mph, since the times written are
    // whole seconds and a speed read back from them is rounded.
    for (int w = 0; w < 4; ++w) {
        EXPECT_EQ(back.Waypoints[w].Eta, f.Waypoints[w].Eta) << "waypoint " << w;
        if (w < 3) {
            EXPECT_NEAR(back.Waypoints[w].Speed, f.Waypoints[w].Speed, 2) << "leg " << w;
        }
    }
    const TMissionFileSet second = BuildMissionFiles(r->Doc, "MID", TestStamp);
    EXPECT_EQ(LinesOf(second.Mdl), LinesOf(first.Mdl));
}

TEST(Reader, ADateThatIsNotDayMonthYearStopsTheReadNamingFileAndLine) {
    // The rejected forms are a quoted date with spaces, missing leading zeros, year first, day 32,
    // month 13, dashes, and a two-digit year.
    for (const char* date : {"\"01 04 2016\"", "1/4/2016", "2016/04/01", "32/01/2016", "01/13/2016",
                             "01-04-2016", "01/04/16"}) {
        auto r = Read({"; Players", std::string("WORLD_TIME ") + date + " 08:00:00"}, {}, {});
        EXPECT_FALSE(r->Result.Ok) << date;
        EXPECT_EQ(r->Result.Message.rfind("W.PDL line 2: date ", 0), 0u) << r->Result.Message;
        EXPECT_NE(r->Result.Message.find("is not dd/mm/yyyy"), std::string::npos);
    }
    // A quoted date is accepted when its form is right, and 29 February is taken in a leap year.
    auto good = Read({"WORLD_TIME \"29/02/2016\" 08:00:00"}, {}, {});
    ASSERT_TRUE(good->Result.Ok) << good->Result.Message;
    EXPECT_EQ(GetText(good->World().Date), "29/02/2016");
}

TEST(Reader, CampaignValuesOfAMissionStayWithItWhenItsFlightsGoOnInAContinuation) {
    Lines missions = {"MISSION 0 PLANE USA CAP"};
    // Six flights read as four in the mission and two in its continuation.
    for (int f = 0; f < 6; ++f)
        missions.insert(missions.end(), {Numbered("FLIGHT ", f, " WOLF F22 ESCORT"),
                                         "WAYPOINT 0 PASS 10 10 0 0 1000 ",
                                         Numbered("ASSIGN_PLANES ", f + 1, " LEAD"), "ENDFLIGHT"});
    missions.insert(missions.end(), {"CAMP_DATA 8 9", "ENDMISSION"});
    auto r = Read({}, {}, missions);
    ASSERT_TRUE(r->Result.Ok) << r->Result.Message;
    ASSERT_EQ(r->Doc.PMission.Table.Count(), 2);
    EXPECT_EQ(r->Plane(0).CampData[0], 8);
    EXPECT_EQ(r->Plane(0).CampData[1], 9);
    EXPECT_EQ(r->Plane(1).FlightCount, 2);
    EXPECT_EQ(r->Plane(1).CampData[0], NotSet);
    const Lines saved = LinesOf(BuildMissionFiles(r->Doc, "C", TestStamp).Mdl);
    // The saved line keeps a trailing space, and no ENDMISSION before it shows it was written
    // inside the first mission's block.
    const auto camp = std::find(saved.begin(), saved.end(), "CAMP_DATA 8 9 ");
    ASSERT_NE(camp, saved.end());
    EXPECT_EQ(std::count(saved.begin(), camp, "ENDMISSION"), 0); // in the first mission block
}

TEST(Reader, EveryNationComesBackOnItsOwnSide) {
    // Worlds as the world dialog makes them (coalition by side) and as files
    // bring them (two coalitions on one side, a neutral side in a coalition).
    const int nato = Row(PROTAGONIST, "NATO"), soviet = Row(PROTAGONIST, "SOVIET"),
              arab = Row(PROTAGONIST, "ARAB_COALITION"),
              asian = Row(PROTAGONIST, "ARAB_ASIAN_COALITION"),
              neutral = Row(PROTAGONIST, "NEUTRAL_NATIONS");
    const int usa = Row(NATION, "USA"), russia = Row(NATION, "RUSSIAN"),
              china = Row(NATION, "CHINA"), egypt = Row(NATION, "EGYPT"),
              yemen = Row(NATION, "YEMEN");
    using World = std::vector<std::pair<int, TNationSide>>;
    // Each case sets only the listed nations; all others keep what Document d(0) gives them, and
    // every nation's side and coalition must survive the save and read.
    const std::vector<std::pair<const char*, World>> cases = {
        {"the dialog's new world",
         {{usa, {nato, 1}}, {russia, {arab, 0}}, {china, {arab, 0}}, {egypt, {neutral, 2}}}},
        {"no nation on side 1", {{russia, {arab, 0}}, {china, {arab, 0}}, {egypt, {neutral, 2}}}},
        {"enemies only", {{russia, {arab, 0}}}},
        {"neutrals only", {{egypt, {neutral, 2}}, {yemen, {neutral, 2}}}},
        {"allies only", {{usa, {nato, 1}}}},
        {"two coalitions allied", {{usa, {nato, 1}}, {china, {asian, 1}}, {russia, {soviet, 0}}}},
        {"a neutral coalition", {{usa, {nato, 1}}, {russia, {soviet, 2}}, {china, {arab, 0}}}},
        {"neutral nations on a side",
         {{usa, {nato, 1}}, {russia, {soviet, 0}}, {egypt, {neutral, 1}}}},
        {"neutral nations with the enemy",
         {{usa, {nato, 1}}, {russia, {soviet, 0}}, {egypt, {neutral, 0}}}},
        {"neutral nations against the allies only", {{usa, {nato, 1}}, {egypt, {neutral, 0}}}},
    };
    for (const auto& [what, nations] : cases) {
        Document d(0);
        for (const auto& [n, side] : nations) d.World.Current->Nations[n] = side;
        auto r = ReadSet(BuildMissionFiles(d, "X", TestStamp));
        ASSERT_TRUE(r->Result.Ok) << what << ": " << r->Result.Message;
        for (int n = 0; n < NationCount; ++n) {
            EXPECT_EQ(r->World().Nations[n].Side, d.World.Current->Nations[n].Side)
                << what << ": " << KeyOf(NATION, n);
            EXPECT_EQ(r->World().Nations[n].Coalition, d.World.Current->Nations[n].Coalition)
                << what << ": " << KeyOf(NATION, n);
        }
    }
}

TEST(Reader, GroupNamesStayOneFieldOfTheGroupLine) {
    // A group name must come back as one field: an empty name becomes the first unit's type key. A
    // space, comma, quote or tab each becomes one underscore, so say "hi" gives say__hi_.
    const int m1 = Row(GROUNDUNIT, "M1"), sa6 = Row(GROUNDUNIT, "SA_6");
    const int column = Row(FORMATION, "COLUMN"), driving = Row(GROLE, "DRIVING");
    const struct {
        const char* Name;
        int FirstUnit;
        const char* Read;
    } cases[] = {{"", m1, "M1"},
                 {"My group", sa6, "My_group"},
                 {"a,b", m1, "a_b"},
                 {"say \"hi\"", m1, "say__hi_"},
                 {"tab\there", m1, "tab_here"},
                 {"Boats", m1, "Boats"}};
    Document d(0);
    TGMissionRec& m =
        build::GroundMission(d, 0, Row(GROUPCLASS, "GBASED"), Row(NATION, "USA"), 0, "Ground");
    int id = 4000;
    for (const auto& c : cases) {
        // When a mission is full, another one is started, and groups always go into the last
        // mission in the table.
        if (m.GroupCount == MaxGroups) build::GroundMission(d, 0, 0, Row(NATION, "USA"), 0, "More");
        TGMissionRec& into = *d.GMission.Table.Row(d.GMission.Table.Count() - 1);
        TGroupRec& g = build::Group(into, id, c.Name, column, driving);
        g.Commander = true;
        build::GroupWaypoint(g, 100000, 100000, 0, NotSet);
        build::Unit(g, 4000 + id, c.FirstUnit);
        ++id;
    }
    auto r = ReadSet(BuildMissionFiles(d, "G", TestStamp));
    ASSERT_TRUE(r->Result.Ok) << r->Result.Message;
    // These names were changed when saving, so the read gives no notes.
    EXPECT_TRUE(r->Result.Notes.empty()) << r->Result.Notes.front().Text;
    size_t k = 0;
    // The groups are walked in table order across all missions, so k pairs each one with its case;
    // the final check shows none was lost or added.
    for (int mi = 0; mi < r->Doc.GMission.Table.Count(); ++mi) {
        for (int gi = 0; gi < r->Ground(mi).GroupCount; ++gi, ++k) {
            const TGroupRec& g = r->Ground(mi).Groups[gi];
            EXPECT_EQ(GetText(g.Name), cases[k].Read);
            EXPECT_EQ(g.Formation, column) << cases[k].Read;
            EXPECT_EQ(g.Role, driving) << cases[k].Read;
            EXPECT_TRUE(g.Commander) << cases[k].Read;
        }
    }
    EXPECT_EQ(k, std::size(cases));

    // A name read from a file keeps to one field on the next save, and check says so.
    auto quoted = Read({}, {"GBASED M1 4000 USA OK"},
                       {"MISSION 0 GBASED USA GB_DEFAULT", "GROUP 0 \"Red, team\" COLUMN DRIVING",
                        "WAYPOINT 0 1 1 0 0 WAIT", "ASSIGN_GBASED 4000", "ENDGROUP", "ENDMISSION"});
    ASSERT_TRUE(quoted->Result.Ok) << quoted->Result.Message;
    EXPECT_EQ(GetText(quoted->Ground(0).Groups[0].Name), "Red__team");
    EXPECT_TRUE(quoted->Noted("M.MDL", 2, "group name \"Red, team\" taken as \"Red__team\""));
}

TEST(Reader, GeneratorCallsignsAndFailuresSurviveASave) {
    // Keys the generator writes beyond the editor's own rows are kept, shown
    // and written back; the rows before them keep their places.
    for (const char* callsign : {"IRON", "SPAD", "RESCUE", "SANDY", "TOWER", "ITNEEN", "AS_SABT"}) {
        auto r = Read(
            {"DAMAGE_PLAYER \"ENGINE_FIRE_RIGHT\" 40 120",
             "DAMAGE_PLAYER \"ENGINE_FIRE_LEFT\" 10 5"},
            {},
            {"MISSION 0 PLANE USA CAP", std::string("FLIGHT 0 ") + callsign + " F16 AIR_INTERCEPT",
             "WAYPOINT 0 PASS 10 10 0 0 1000 ", "ASSIGN_PLANES 1 LEAD", "ENDFLIGHT", "ENDMISSION"});
        ASSERT_TRUE(r->Result.Ok) << r->Result.Message;
        EXPECT_TRUE(r->Result.Notes.empty()) << callsign << ": " << r->Result.Notes.front().Text;
        const int row = r->Plane(0).Flights[0].Callsign;
        EXPECT_GE(row, 81) << callsign;
        EXPECT_STREQ(KeyOf(CALLSIGN, row), callsign);
        const TMissionFileSet saved = BuildMissionFiles(r->Doc, "K", TestStamp);
        EXPECT_NE(saved.Mdl.find(std::string("FLIGHT 0 ") + callsign + " F16"), std::string::npos);
        // The saved world file ends its lines with "\r\n", and the generator's failure keys are
        // written back with their values.
        EXPECT_NE(saved.Pdl.find("DAMAGE_PLAYER \"ENGINE_FIRE_RIGHT\" 40 120\r\n"),
                  std::string::npos);
        EXPECT_NE(saved.Pdl.find("DAMAGE_PLAYER \"ENGINE_FIRE_LEFT\" 10 5\r\n"), std::string::npos);
    }
    EXPECT_STREQ(KeyOf(CALLSIGN, 80), "AL_ARBIA");
    EXPECT_STREQ(KeyOf(FAILURE, 22), "NOSE_WHEEL_STEERING");
}

TEST(Reader, ValuesOutsideTheDialogsRangesAreBroughtIntoThemAndNamed) {
    auto r = Read({"WORLD_TIME 01/04/2016 99:00:00", "DAMAGE_PLAYER \"HUD\" 250 -30",
                   "DAMAGE_PLAYER \"RADAR\" 40 600"},
                  {},
                  OneFlight({"WAYPOINT 0 PASS 10 10 0 0 -7000 ", "WAYPOINT 1 PASS 20 10 0 0 61000 ",
                             "FUEL -40"}));
    ASSERT_TRUE(r->Result.Ok) << r->Result.Message;
    const TWorldRec& w = r->World();
    const TFlightRec& f = r->Plane(0).Flights[0];
    EXPECT_EQ(w.Time, 86399);
    EXPECT_EQ(w.Failures[Row(FAILURE, "HUD")].Percent, 100);
    EXPECT_EQ(w.Failures[Row(FAILURE, "HUD")].Delay, 0);
    EXPECT_EQ(w.Failures[Row(FAILURE, "RADAR")].Percent, 40);
    EXPECT_EQ(w.Failures[Row(FAILURE, "RADAR")].Delay, 600);
    EXPECT_EQ(f.Waypoints[0].Altitude, 0);
    EXPECT_EQ(f.Waypoints[1].Altitude, 61000); // above the dialog's top, as intruders fly
    EXPECT_EQ(f.Fuel, 0);
    const struct {
        const char* File;
        int Line;
        const char* Text;
    } expected[] = {
        {"W.PDL", 1, "start time 99:00:00 outside 00:00:00 to 23:59:59; taken as 23:59:59"},
        {"W.PDL", 2, "failure percent 250 outside 0 to 100; taken as 100"},
        {"W.PDL", 2, "failure delay -30 below 0; taken as 0"},
        {"M.MDL", 3, "altitude -7000 below 0; taken as 0"},
        {"M.MDL", 5, "fuel -40 outside 0 to 100; taken as 0"},
    };
    // Only clamp notes are compared, in the order the read made them, which here is by file and
    // then by line.
    std::vector<const TFileNote*> clamped;
    for (const TFileNote& n : r->Result.Notes)
        if (n.Clamped) clamped.push_back(&n);
    ASSERT_EQ(clamped.size(), std::size(expected));
    for (size_t i = 0; i < clamped.size(); ++i) {
        EXPECT_EQ(clamped[i]->File, expected[i].File);
        EXPECT_EQ(clamped[i]->Line, expected[i].Line);
        EXPECT_EQ(clamped[i]->Text, expected[i].Text);
    }
    // Told once, with the first one's place; a clean read tells nothing.
    EXPECT_EQ(ClampNotice(r->Result.Notes),
              "5 values were out of range|n and were brought into it,|n the first in W.PDL line 1");
    EXPECT_EQ(ClampNotice({r->Result.Notes.back()}),
              "A value was out of range|n and was brought into it:|n M.MDL line 5");
    // After saving the clamped values and reading them again nothing is out of range, so the
    // notice is empty.
    EXPECT_EQ(ClampNotice(ReadSet(BuildMissionFiles(r->Doc, "R", TestStamp))->Result.Notes), "");
}
