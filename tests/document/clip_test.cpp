#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../files/sampledocs.h"
#include "document/clip.h"
#include "document/matrices.h"
#include "document/worldobjects.h"
#include "files/reader.h"
#include "files/writer.h"

namespace {

// The sample mission, placed (so it takes pastes), with the given flights (mission, slot) and
// groups selected.
Document Sample(std::vector<std::pair<int, int>> flights, bool trucks = false) {
    Document d = SampleDocument();
    d.World.Defined = true;
    for (auto [m, f] : flights) d.PMission.Table.Row(m)->Flights[f].Selected = true;
    d.GMission.Table.Row(0)->Groups[0].Selected = trucks;
    return d;
}

// A placed mission with nothing in it but the sample's world.
Document EmptyTarget() {
    Document d = SampleDocument();
    d.PMission.ClearPlaneMissions();
    d.GMission.ClearGroundMissions();
    d.World.Defined = true;
    return d;
}

const TFlightRec* FindFlight(const Document& d, int32_t id, int* mission = nullptr) {
    for (int m = 0; m < d.PMission.Table.Count(); ++m) {
        const TPMissionRec& r = *d.PMission.Table.Row(m);
        for (int f = 0; f < r.FlightCount; ++f)
            if (r.Flights[f].FlightId == id) {
                if (mission) *mission = m;
                return &r.Flights[f];
            }
    }
    return nullptr;
}

const TGroupRec* FindGroup(const Document& d, int32_t id) {
    for (int m = 0; m < d.GMission.Table.Count(); ++m) {
        const TGMissionRec& r = *d.GMission.Table.Row(m);
        for (int g = 0; g < r.GroupCount; ++g)
            if (r.Groups[g].GroupId == id) return &r.Groups[g];
    }
    return nullptr;
}

std::vector<const TFlightRec*> SelectedFlights(const Document& d) {
    std::vector<const TFlightRec*> out;
    for (int m = 0; m < d.PMission.Table.Count(); ++m) {
        const TPMissionRec& r = *d.PMission.Table.Row(m);
        for (int f = 0; f < r.FlightCount; ++f)
            if (r.Flights[f].Selected) out.push_back(&r.Flights[f]);
    }
    return out;
}

// Everything a paste may change, to show that a refused one changed nothing.
std::string State(const Document& d) {
    std::string s(reinterpret_cast<const char*>(d.World.Current), sizeof(TWorldRec));
    for (int m = 0; m < d.PMission.Table.Count(); ++m)
        s.append(reinterpret_cast<const char*>(d.PMission.Table.Row(m)), sizeof(TPMissionRec));
    for (int m = 0; m < d.GMission.Table.Count(); ++m)
        s.append(reinterpret_cast<const char*>(d.GMission.Table.Row(m)), sizeof(TGMissionRec));
    return s;
}

TEST(Paste, DuplicateGivesFreshIdsAndCallsignsAndMovesEveryRouteByTheStep) {
    Document d = Sample({{0, 0}, {0, 1}});
    const TFlightRec eagle = d.PMission.Table.Row(0)->Flights[0];
    const TFlightRec wolf = d.PMission.Table.Row(0)->Flights[1];
    const TPasteResult r = PasteClip(d, CopySelection(d), TPastePlace{});
    ASSERT_TRUE(r.Ok) << r.Message;
    EXPECT_EQ(r.Flights, 2);
    EXPECT_EQ(r.Groups, 0);
    EXPECT_EQ(r.ClearedTargets, 1);

    // Both copies join their own mission, which had room for two more.
    const TPMissionRec& alpha = *d.PMission.Table.Row(0);
    ASSERT_EQ(alpha.FlightCount, 4);
    EXPECT_EQ(d.PMission.Table.Count(), 2);
    const std::vector<const TFlightRec*> selected = SelectedFlights(d);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0], &alpha.Flights[2]);
    EXPECT_EQ(selected[1], &alpha.Flights[3]);
    EXPECT_FALSE(d.GMission.Table.Row(0)->Groups[0].Selected);

    const TWorldRec& w = *d.World.Current;
    EXPECT_EQ(w.LastFlightId, 25);
    EXPECT_EQ(w.LastAircraftId, 19);
    std::set<int32_t> callsigns;
    for (int f = 0; f < 4; ++f) callsigns.insert(alpha.Flights[f].Callsign);
    callsigns.insert(d.PMission.Table.Row(1)->Flights[0].Callsign);
    EXPECT_EQ(callsigns.size(), 5u) << "every callsign is used once";

    // Each copy is its original but for ids, callsign, selection and the moved route; targets
    // of objects that stay in the document are kept. EAGLE's landing and WOLF's take-off have
    // left their airfields, with none in reach: they are plain waypoints now.
    ASSERT_EQ(r.Airfields.size(), 2u);
    EXPECT_EQ(r.Airfields[0].Waypoint, 2);
    EXPECT_EQ(r.Airfields[0].Action, PwLand);
    EXPECT_EQ(r.Airfields[0].Airfield, -1);
    EXPECT_EQ(r.Airfields[1].Waypoint, 0);
    EXPECT_EQ(r.Airfields[1].Action, PwTakeoff);
    int32_t nextAircraft = 16;
    for (auto [original, copy] :
         {std::pair{&eagle, &alpha.Flights[2]}, {&wolf, &alpha.Flights[3]}}) {
        TFlightRec expected = *original;
        expected.FlightId = copy->FlightId;
        expected.Callsign = copy->Callsign;
        EXPECT_TRUE(IsAllowed(NationCallsignMatrix, alpha.Nation, copy->Callsign));
        SetText(expected.Name, std::string("Flight ") + KeyOf(CALLSIGN, copy->Callsign));
        expected.Selected = true;
        for (int i = 0; i < expected.WaypointCount; ++i) {
            expected.Waypoints[i].X += PasteStep;
            expected.Waypoints[i].Y += PasteStep;
        }
        if (original == &eagle) {
            // The files hold no condition that an aircraft of the player's side be killed.
            expected.Aircraft[1].KilledCondition = false;
            // The landing takes over the waypoint before it, where it stands.
            TFlightWaypoint& land = expected.Waypoints[2];
            land = {expected.Waypoints[1].Action,   land.X, land.Y,
                    expected.Waypoints[1].Altitude, 0,      DefaultLegSpeed,
                    expected.Waypoints[1].Eta,      true};
        } else {
            // A lone take-off has no waypoint to take over: it becomes a cruise point.
            expected.Waypoints[0].Action = PwPass;
            expected.Waypoints[0].Altitude = 10000;
            expected.Waypoints[0].Place = 0;
        }
        for (int a = 0; a < expected.AircraftCount; ++a)
            expected.Aircraft[a].AircraftId = nextAircraft++;
        if (original == &eagle) expected.TargetGroup = -1; // flight 99 is gone
        EXPECT_EQ(*copy, expected) << GetText(original->Name);
    }
    EXPECT_EQ(alpha.Flights[2].FlightId, 24);
    EXPECT_EQ(alpha.Flights[3].FlightId, 25);
}

TEST(Paste, TheFirstWaypointLandsOnThePointAndNoRouteLeavesTheMap) {
    struct Case {
        const char* Name;
        TPastePlace Place;
        TMapPoint FirstAt; // where EAGLE's first waypoint ends
    };
    const TFlightRec eagle = SampleDocument().PMission.Table.Row(0)->Flights[0];
    const int32_t x0 = eagle.Waypoints[0].X, y0 = eagle.Waypoints[0].Y;
    // EAGLE's route runs 2 * 204800 east from its first waypoint; WOLF stands at Djibouti,
    // south of EAGLE's route.
    const std::vector<Case> cases = {
        {"inside", {true, 300000, 200000}, {300000, 200000}},
        {"east edge", {true, MapUnits - 1000, 200000}, {MapUnits - 2 * 204800, 200000}},
        {"south edge", {true, 300000, MapUnits + 5000}, {300000, MapUnits - (DjiboutiY - ObockY)}},
        {"no point", {}, {x0 + PasteStep, y0 + PasteStep}},
    };
    for (const Case& c : cases) {
        Document d = Sample({{0, 0}, {0, 1}});
        const TFlightRec wolf = d.PMission.Table.Row(0)->Flights[1];
        ASSERT_TRUE(PasteClip(d, CopySelection(d), c.Place).Ok) << c.Name;
        const std::vector<const TFlightRec*> copies = SelectedFlights(d);
        ASSERT_EQ(copies.size(), 2u) << c.Name;
        EXPECT_EQ(copies[0]->Waypoints[0].X, c.FirstAt.X) << c.Name;
        EXPECT_EQ(copies[0]->Waypoints[0].Y, c.FirstAt.Y) << c.Name;
        const int32_t dx = c.FirstAt.X - x0, dy = c.FirstAt.Y - y0;
        EXPECT_EQ(copies[1]->Waypoints[0].X, wolf.Waypoints[0].X + dx) << c.Name;
        EXPECT_EQ(copies[1]->Waypoints[0].Y, wolf.Waypoints[0].Y + dy) << c.Name;
        for (const TFlightRec* f : copies)
            for (int i = 0; i < f->WaypointCount; ++i) {
                EXPECT_TRUE(f->Waypoints[i].X >= 0 && f->Waypoints[i].X <= MapUnits) << c.Name;
                EXPECT_TRUE(f->Waypoints[i].Y >= 0 && f->Waypoints[i].Y <= MapUnits) << c.Name;
            }
    }
}

TEST(Paste, TargetsFollowCopiesStayOnObjectsThatExistAndAreClearedOtherwise) {
    // WOLF attacks the trucks (group 4000), its second aircraft their unit 4005; the trucks
    // attack aircraft 11 of EAGLE.
    const int mobile = PositionOfKey(ATTACK, "ATTACK_MOBILE");
    {
        SCOPED_TRACE("copied together: the targets follow the copies");
        Document d = Sample({{0, 1}}, true);
        ASSERT_TRUE(PasteClip(d, CopySelection(d), {}).Ok);
        const TFlightRec* wolf = FindFlight(d, 24);
        const TGroupRec* trucks = FindGroup(d, 4001);
        ASSERT_TRUE(wolf && trucks);
        EXPECT_EQ(wolf->TargetGroup, 4001);
        EXPECT_EQ(wolf->Aircraft[1].Target.Kind, mobile);
        EXPECT_EQ(wolf->Aircraft[1].Target.Mobile, 4007); // the copy of the second unit
        EXPECT_EQ(wolf->Aircraft[0].Target, d.PMission.Table.Row(0)->Flights[1].Aircraft[0].Target)
            << "a fixed target is kept";
        EXPECT_EQ(trucks->Target.Mobile, 11) << "EAGLE was not copied but is still there";
    }
    {
        SCOPED_TRACE("into another mission: what is not there is cleared, and counted");
        Document from = Sample({{0, 1}});
        Document into = EmptyTarget();
        const TPasteResult r = PasteClip(into, CopySelection(from), {});
        ASSERT_TRUE(r.Ok);
        EXPECT_EQ(r.ClearedTargets, 1) << "one flight lost its targets";
        const TFlightRec* wolf = FindFlight(into, 24);
        ASSERT_TRUE(wolf);
        EXPECT_EQ(wolf->TargetGroup, -1);
        EXPECT_EQ(wolf->Aircraft[1].Target, TTargetRec{});
        EXPECT_EQ(wolf->Aircraft[0].Target.Kind, PositionOfKey(ATTACK, "ATTACK_STATIC"));
        EXPECT_EQ(wolf->Callsign, Row(CALLSIGN, "WOLF")) << "a free callsign is kept";
    }
}

TEST(Paste, FlightsAndGroupsJoinAMissionOfTheirKindWithRoomElseANewOne) {
    Document d = Sample({{0, 0}, {0, 1}}, true);
    const TClip clip = CopySelection(d);
    ASSERT_TRUE(PasteClip(d, clip, {}).Ok); // Alpha is full now
    ASSERT_TRUE(PasteClip(d, clip, {}).Ok);
    ASSERT_EQ(d.PMission.Table.Count(), 3);
    const TPMissionRec& alpha = *d.PMission.Table.Row(0);
    const TPMissionRec& made = *d.PMission.Table.Row(2);
    EXPECT_EQ(made.FlightCount, 2);
    EXPECT_EQ(made.Nation, alpha.Nation);
    EXPECT_EQ(made.MissionKind, alpha.MissionKind);
    EXPECT_EQ(GetText(made.Name), "Alpha");
    EXPECT_EQ(made.CampData[0], NotSet);
    // The ground copies joined the convoy, which had room.
    const TGMissionRec& convoy = *d.GMission.Table.Row(0);
    ASSERT_EQ(convoy.GroupCount, 3);
    EXPECT_EQ(d.GMission.Table.Count(), 1);
    EXPECT_EQ(GetText(convoy.Groups[1].Name), "Trucks-2");
    EXPECT_EQ(GetText(convoy.Groups[2].Name), "Trucks-3");
    EXPECT_EQ(convoy.Groups[2].UnitCount, 2);
    EXPECT_EQ(made.Order, 8) << "a new mission takes the next order number";
    EXPECT_EQ(d.World.Current->LastMissionOrder, 8);

    // A group of another class never joins the convoy.
    Document e = Sample({}, true);
    TClip ships = CopySelection(e);
    ships.Ground[0].GroupClass = Row(GROUPCLASS, "SHIP");
    ASSERT_TRUE(PasteClip(e, ships, {}).Ok);
    ASSERT_EQ(e.GMission.Table.Count(), 2);
    EXPECT_EQ(e.GMission.Table.Row(1)->GroupClass, Row(GROUPCLASS, "SHIP"));
    EXPECT_EQ(e.GMission.Table.Row(1)->GroupCount, 1);
}

TEST(Paste, NamesAndCallsignsTakeTheNextFreeOne) {
    Document d = Sample({{1, 0}});
    TGroupRec& trucks = d.GMission.Table.Row(0)->Groups[0];
    trucks.Selected = true;
    SetText(trucks.Name, "SA_6");
    const TClip clip = CopySelection(d);
    std::vector<std::string> names;
    std::vector<int32_t> callsigns;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(PasteClip(d, clip, {}).Ok);
        const TGMissionRec& convoy = *d.GMission.Table.Row(0);
        names.emplace_back(GetText(convoy.Groups[convoy.GroupCount - 1].Name));
        callsigns.push_back(SelectedFlights(d)[0]->Callsign);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"SA_6-2", "SA_6-3", "SA_6-4"}));
    // TIGER, then the Sudanese callsigns after it in table order.
    const int tiger = Row(CALLSIGN, "TIGER");
    std::vector<int32_t> expected;
    for (int c = tiger + 1; expected.size() < 3; ++c)
        if (IsAllowed(NationCallsignMatrix, Row(NATION, "SUDAN"), c)) expected.push_back(c);
    EXPECT_EQ(callsigns, expected);

    // Past the end of the nation's callsigns the search starts again from the first.
    Document e = Sample({{1, 0}});
    int last = 0;
    for (int c = 0; c < RowCount(CALLSIGN); ++c)
        if (IsAllowed(NationCallsignMatrix, Row(NATION, "SUDAN"), c)) last = c;
    e.PMission.Table.Row(1)->Flights[0].Callsign = last;
    ASSERT_TRUE(PasteClip(e, CopySelection(e), {}).Ok);
    EXPECT_EQ(SelectedFlights(e)[0]->Callsign,
              FirstAllowed(NationCallsignMatrix, Row(NATION, "SUDAN")));
}

// A pasted take-off or landing never stands away from an airfield: the files would put it
// back onto the original's on reading. It takes the nearest airfield of its side within reach,
// or becomes a plain waypoint; and the pasted flight reloads exactly where the paste put it.
TEST(Paste, TakeoffsAndLandingsTakeAnAirfieldOfTheirSideInReachOrBecomePlainWaypoints) {
    const int djibouti = AirfieldByName("Djibouti international");
    const TMapPoint field = PlacePoint(Airfields[djibouti]);
    const int32_t px = UnitsPerPixel;
    struct Case {
        const char* Name;
        int DjiboutiSide; // 1: on the flight's (USA's) side, 0: the enemy's
        TPastePlace Place;
        int Airfield; // what WOLF's take-off names afterwards; -1 a plain waypoint
    };
    const std::vector<Case> cases = {
        {"over open sea", 1, {true, 200 * px, 200 * px, 8.0 * px}, -1},
        {"beside an own airfield",
         1,
         {true, field.X + 3 * px, field.Y - 2 * px, 8.0 * px},
         djibouti},
        {"beside it, out of reach", 1, {true, field.X + 3 * px, field.Y - 2 * px, 3.0 * px}, -1},
        {"beside an enemy airfield", 0, {true, field.X + 3 * px, field.Y - 2 * px, 8.0 * px}, -1},
        {"onto its own airfield", 0, {true, DjiboutiX, DjiboutiY, 0}, djibouti},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Document d = Sample({{0, 1}});
        d.World.Current->Nations[Row(NATION, "DJIBOUTI")].Side = c.DjiboutiSide;
        const TPasteResult r = PasteClip(d, CopySelection(d), c.Place);
        ASSERT_TRUE(r.Ok) << r.Message;
        const TFlightRec& wolf = *SelectedFlights(d)[0];
        const TFlightWaypoint& w = wolf.Waypoints[0];
        if (c.Airfield >= 0) {
            EXPECT_EQ(w.Action, PwTakeoff);
            EXPECT_EQ(w.Place, c.Airfield);
            EXPECT_EQ((TMapPoint{w.X, w.Y}), PlacePoint(Airfields[c.Airfield]));
            const bool moved = c.Place.X != DjiboutiX || c.Place.Y != DjiboutiY;
            EXPECT_EQ(r.Airfields.size(), moved ? 1u : 0u);
        } else {
            EXPECT_EQ(w.Action, PwPass);
            EXPECT_EQ((TMapPoint{w.X, w.Y}), (TMapPoint{c.Place.X, c.Place.Y}));
            ASSERT_EQ(r.Airfields.size(), 1u);
            EXPECT_EQ(r.Airfields[0].Airfield, -1);
            EXPECT_EQ(AirfieldSettleText(r.Airfields), "take-off now a plain waypoint");
        }

        // What the map shows is what the files give back.
        const TFlightRec shown = wolf;
        const TMissionFileSet set = BuildMissionFiles(d, "X", TestStamp);
        TMissionSource source;
        source.World = TTextLines(set.Pdl);
        source.Units = TTextLines(set.Udl);
        source.Missions = TTextLines(set.Mdl);
        Document read;
        ASSERT_TRUE(ReadMissionSet(source, TReadOptions{}, read).Ok);
        const TFlightRec& back = read.PMission.Table.Row(0)->Flights[2];
        ASSERT_EQ(GetText(back.Name), GetText(shown.Name));
        EXPECT_EQ(back.Waypoints[0].X, shown.Waypoints[0].X);
        EXPECT_EQ(back.Waypoints[0].Y, shown.Waypoints[0].Y);
        EXPECT_EQ(back.Waypoints[0].Action, shown.Waypoints[0].Action);
    }
    EXPECT_EQ(AirfieldSettleText({{2, PwLand, djibouti}}), "landing now at Djibouti international");
    EXPECT_EQ(AirfieldSettleText({{0, PwTakeoff, djibouti}, {3, PwLand, -1}, {4, PwLand, -1}}),
              "1 take-off or landing at other airfields, 2 now plain waypoints");
}

// Two flights of one name cannot be told apart: a pasted flight takes the next free number,
// unless its name only repeated its callsign, which it follows.
TEST(Paste, APastedFlightKeepsANameOfItsOwn) {
    Document d = Sample({{0, 1}});
    SetText(d.PMission.Table.Row(0)->Flights[1].Name, "Wolf");
    SetText(d.PMission.Table.Row(1)->Flights[0].Name, "wolf-2");
    const TClip clip = CopySelection(d);
    std::vector<std::string> names;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(PasteClip(d, clip, {}).Ok);
        names.emplace_back(GetText(SelectedFlights(d)[0]->Name));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Wolf-3", "Wolf-4"}));
}

TEST(Paste, IdsStayFreshWhenTheCountersLagBehindTheDocument) {
    Document d = Sample({{0, 0}}, true);
    TWorldRec& w = *d.World.Current;
    w.LastFlightId = 0, w.LastAircraftId = 0, w.LastGroupId = 3999, w.LastUnitId = 3999;
    ASSERT_TRUE(PasteClip(d, CopySelection(d), {}).Ok);
    EXPECT_EQ(SelectedFlights(d)[0]->FlightId, 24);
    EXPECT_EQ(SelectedFlights(d)[0]->Aircraft[0].AircraftId, 16);
    const TGMissionRec& convoy = *d.GMission.Table.Row(0);
    EXPECT_EQ(convoy.Groups[1].GroupId, 4001);
    EXPECT_EQ(convoy.Groups[1].Units[0].UnitId, 4006);
    EXPECT_EQ(w.LastUnitId, 4007);
}

TEST(Paste, ARefusedPasteChangesNothingAndSaysWhy) {
    struct Case {
        const char* Name;
        void (*Prepare)(Document&);
        const char* Why;
    };
    const std::vector<Case> cases = {
        {"campaign", [](Document& d) { d.World.Current->Kind = 2; }, "campaign"},
        {"no mission", [](Document& d) { d.World.Defined = false; }, "no mission"},
        {"aircraft ids", [](Document& d) { d.World.Current->LastAircraftId = 3998; },
         "it needs 2 new aircraft ids,|n 1 left (aircraft ids|n end at 3999)"},
        {"flight ids", [](Document& d) { d.World.Current->LastFlightId = 3999; },
         "it needs 1 new flight id,|n 0 left"},
    };
    for (const Case& c : cases) {
        Document d = Sample({{0, 0}});
        c.Prepare(d);
        const TClip clip = CopySelection(d);
        const std::string before = State(d);
        const TPasteResult r = PasteClip(d, clip, {});
        EXPECT_FALSE(r.Ok) << c.Name;
        EXPECT_NE(r.Message.find(c.Why), std::string::npos) << c.Name << ": " << r.Message;
        EXPECT_EQ(State(d), before) << c.Name;
    }
    // Exactly as many ids as are left is fine: EAGLE's two aircraft take 3998 and 3999.
    Document d = Sample({{0, 0}});
    d.World.Current->LastAircraftId = 3997;
    Document full = d;
    full.World.Current->LastAircraftId = 3998;
    EXPECT_TRUE(PasteClip(d, CopySelection(d), {}).Ok);
    EXPECT_FALSE(PasteClip(full, CopySelection(full), {}).Ok);
    Document empty = Sample({});
    EXPECT_NE(PasteClip(empty, CopySelection(empty), {}).Message.find("no flights or groups"),
              std::string::npos);
}

} // namespace
