#include "reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

#include "clock.h"
#include "document/matrices.h"
#include "document/worldobjects.h"
#include "flighttiming.h"
#include "gamepaths.h"
#include "keytables.h"
#include "writer.h"

namespace {
constexpr int32_t MapExtent = 819200;
constexpr int32_t MapPixel = 2048;
constexpr int32_t LastSecondOfDay = 86399; // the world dialog's clock wraps at midnight
constexpr int AttackMobile = 1;            // ATTACK rows
constexpr int AttackStatic = 2;
constexpr int EnemySide = 0; // ALLIANCE rows
constexpr int AllySide = 1;
constexpr int ArabCoalition = 3; // PROTAGONIST rows
constexpr int NeutralCoalition = 6;

// The side a first PROT line's nations are on, by its coalition.
int CoalitionSide(int coalition) {
    if (coalition == ArabCoalition) return EnemySide;
    if (coalition == NeutralCoalition) return NeutralSide;
    return AllySide;
}

// The side of a line standing so (ALLIANCE row) towards a first line on side first.
int SideTowards(int alliance, int first) {
    if (alliance == AllySide) return first;
    if (alliance == EnemySide)
        return first == AllySide ? EnemySide : first == EnemySide ? AllySide : NeutralSide;
    return alliance;
}

// Condition kinds of the completion block.
enum TConditionKind {
    MobileKill = 0,
    FlightKill = 1,
    PassWaypoint = 2,
    GroupKill = 3,
    StaticKill = 4
};

struct TCondition {
    int Kind;
    std::array<int32_t, 4> Values;
    int Line;
    bool PlayerFlight; // PASS_WAYPOINT with the waypoint only: the player's own flight
    bool Used;
};

// An error that ends the read; caught at the top and turned into the message.
struct TReadError {
    std::string Message;
};

// dd/mm/yyyy with a day and month that exist on some calendar page; the
// date is written back as one unquoted field, so nothing else survives.
bool IsFileDate(std::string_view text) {
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return false;
    for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    const int day = (text[0] - '0') * 10 + (text[1] - '0');
    const int month = (text[3] - '0') * 10 + (text[4] - '0');
    return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

struct TUnitLine {
    std::string Type; // GROUNDUNIT key
    bool Intact = false;
    bool Complete = false; // held all its fields
    int Line = 0;
};

class TReader {
public:
    TReader(const TMissionSource& source, const TReadOptions& options, Document& doc)
        : Source(source), Options(options), Doc(doc) {}

    TReadResult Run();

private:
    // Field access on the line being read.
    void Open(const std::string& file, int line, std::string_view text) {
        File = &file;
        LineNo = line;
        LineText = text;
        F.Split(text);
    }
    [[noreturn]] void Fail(const std::string& what) const {
        throw TReadError{*File + " line " + std::to_string(LineNo) + ": " + what};
    }
    void Note(const std::string& what) { Notes.push_back({*File, LineNo, what}); }
    // v, or the nearest end of the range the editor's dialogs allow, noted as clamped.
    int32_t InRange(int32_t v, int32_t lo, int32_t hi, const char* what,
                    std::string (*text)(int32_t) = nullptr) {
        if (v >= lo && v <= hi) return v;
        const int32_t kept = v < lo ? lo : hi;
        auto show = [&](int32_t x) { return text ? text(x) : std::to_string(x); };
        const std::string range = hi == std::numeric_limits<int32_t>::max()
                                      ? " below " + show(lo)
                                      : " outside " + show(lo) + " to " + show(hi);
        Notes.push_back({*File, LineNo,
                         std::string(what) + " " + show(v) + range + "; taken as " + show(kept),
                         true});
        return kept;
    }
    void NoteAt(const std::string& file, int line, const std::string& what) {
        Notes.push_back({file, line, what});
    }
    int32_t Int(size_t i) const {
        const auto v = ParseInt32(F[i]);
        if (!v) Fail("\"" + EchoText(F[i]) + "\" is not an integer");
        return *v;
    }
    int32_t Clock(std::string_view text) const {
        const auto v = TryParseClock(text);
        if (!v) Fail("\"" + EchoText(text) + "\" is not a time of day");
        return *v;
    }
    bool Enough(size_t needed) {
        if (F.Count() >= needed) return true;
        Note(std::string(F[0]) + " line skipped: it needs " + std::to_string(needed) +
             " fields, it has " + std::to_string(F.Count()));
        return false;
    }
    int Lookup(const TKeywordRow* table, const char* tableName, std::string_view text) {
        const int position = KeysOf(table).Find(text);
        if (position >= 0) return position;
        Note(std::string("unknown ") + tableName + " key \"" + EchoText(text) +
             "\" taken as row 0");
        return 0;
    }
    int32_t PositionX(size_t pixel, size_t remainder) const {
        return Coordinate(static_cast<int64_t>(Int(pixel)) * MapPixel + Int(remainder));
    }
    int32_t PositionY(size_t pixel, size_t remainder) const {
        return Coordinate(MapExtent - static_cast<int64_t>(Int(pixel)) * MapPixel - Int(remainder));
    }
    // Routes may leave the map, but not so far that their clock times outgrow
    // what the files can hold: one map's width beyond each edge.
    int32_t Coordinate(int64_t v) const {
        if (v < -MapExtent || v > 2 * int64_t{MapExtent}) Fail("position out of range");
        return static_cast<int32_t>(v);
    }
    // Whether the completion block asked for this condition; marks it as met.
    bool Holds(int kind, int32_t a, int32_t b = 0, int32_t c = 0, int32_t d = 0);

    void ReadWorld();
    void ReadAllegiance(size_t& i, int protLines);
    int FirstProtSide() const;
    void SettleSides();
    void ReadConditions(size_t& i);
    void ReadConditionLine();
    void ReadUnits();
    void ReadMissions();
    void OpenMission();
    void ReadFlightLine(TPMissionRec& mission);
    void ReadFlightWaypoint(TFlightRec& flight);
    int32_t LegSpeedOf(float distance, int32_t clock, int32_t startEta);
    void ReadAssignPlanes(TFlightRec& flight);
    void ReadGroupLine(TGMissionRec& mission);
    void ReadAssignGbased(TGroupRec& group);
    void Finish();

    const TMissionSource& Source;
    const TReadOptions& Options;
    Document& Doc;
    TWorldRec* World = nullptr;
    std::vector<TFileNote> Notes;
    TViewBox Box;

    const std::string* File = nullptr;
    int LineNo = 0;
    std::string_view LineText;
    TFieldList F;

    std::vector<TCondition> Conditions;
    struct TConditionHash {
        size_t operator()(const std::array<int32_t, 5>& k) const {
            size_t h = 0;
            for (int32_t v : k) h = h * 1000003u ^ static_cast<uint32_t>(v);
            return h;
        }
    };
    std::unordered_map<std::array<int32_t, 5>, std::vector<size_t>, TConditionHash> ConditionIndex;
    int ProtOf[NationCount]; // the PROT line each nation is on, -1 none
    std::unordered_map<int32_t, TUnitLine> UnitLines;
    std::unordered_map<const TGroupRec*, int> GroupLines; // where each group's GROUP line is
    std::unordered_map<TFlightRec*, std::vector<int32_t>> FlightClocks; // as the file gave them
    std::unordered_map<TFlightRec*, std::vector<int32_t>> FlightSpeeds; // the editor's note of them

    // The block being read in the mission file.
    enum class TBlock { None, Plane, Ground } Block = TBlock::None;
    int MissionLine = 0;
    int HeadPlaneMission = 0; // the row the last plane MISSION line opened
    TFlightRec* Flight = nullptr;
    TGroupRec* Group = nullptr;
    std::string_view Comment; // the comment line just before the current line

    // The editor's files name each mission and flight in the comment line
    // before it, an empty name too ("; Flight "); files without such a
    // comment give none.
    std::optional<std::string_view> CommentName(std::string_view heading) const {
        if (!Comment.starts_with(heading)) return std::nullopt;
        return Comment.substr(heading.size());
    }
};

bool TReader::Holds(int kind, int32_t a, int32_t b, int32_t c, int32_t d) {
    const auto it = ConditionIndex.find({kind, a, b, c, d});
    if (it == ConditionIndex.end()) return false;
    for (size_t i : it->second) Conditions[i].Used = true;
    return true;
}

void TReader::ReadWorld() {
    const TTextLines& lines = Source.World;
    int protLines = 0;
    for (size_t i = 0; i < lines.Count(); ++i) {
        Open(Source.WorldFile, static_cast<int>(i + 1), lines.Line(i));
        if (F.Count() == 0) continue;
        const std::string_view key = F[0];
        if (key == "PLAYER") {
            // The built-in campaign worlds, and worlds whose seats are all empty,
            // name only the player's nation.
            if (F.Count() == 2 && KeysOf(NATION).Find(F[1]) >= 0) {
                World->PlayerNation = KeysOf(NATION).Find(F[1]);
                continue;
            }
            // Co-op seats from the generator carry no nation: they fly for the first player's.
            if (!Enough(3)) continue;
            if (World->PlayerCount >= MaxPlayers) {
                Note("PLAYER beyond the " + std::to_string(MaxPlayers) + " player slots ignored");
                continue;
            }
            // A seat whose aircraft was gone when the set was written leaves a gap in the seat
            // numbers; it stays an empty seat, so the next save writes the same numbers.
            const int seat = Int(1);
            for (; World->PlayerCount < seat && World->PlayerCount < MaxPlayers - 1;
                 ++World->PlayerCount)
                World->PlayerAircraft[World->PlayerCount] = EmptySeat;
            World->PlayerAircraft[World->PlayerCount] = Int(2);
            if (F.Count() >= 4) World->PlayerNation = Lookup(NATION, "NATION", F[3]);
            ++World->PlayerCount;
        } else if (key == "WORLD_TIME") {
            // A start time of midnight is written as an empty field; the date still counts.
            if (!Enough(2)) continue;
            if (!IsFileDate(F[1])) Fail("date \"" + EchoText(F[1]) + "\" is not dd/mm/yyyy");
            SetText(World->Date, F[1]);
            World->Time = F.Count() >= 3
                              ? InRange(Clock(F[2]), 0, LastSecondOfDay, "start time", ClockText)
                              : 0;
        } else if (key == "MDL_FILE" || key == "UDL_FILE" || key == "KDL_FILE") {
            continue; // the file names always follow <NAME>
        } else if (key == "MISSION_SCORE") {
            if (Enough(2)) World->MissionScore = Int(1);
        } else if (key == "PROT") {
            if (!Enough(3)) continue;
            const int p = Lookup(PROTAGONIST, "PROTAGONIST", F[1]);
            // A line of no known coalition still holds its row of the matrix, but its nations
            // stay on no line: the writer could never write them back on one.
            for (size_t k = 2; k < F.Count() && p > 0; ++k) {
                const int n = Lookup(NATION, "NATION", F[k]);
                World->Nations[n].Coalition = p;
                World->Nations[n].Side = protLines;
                ProtOf[n] = protLines;
            }
            ++protLines;
        } else if (key == "ALLMAT") {
            ReadAllegiance(i, protLines);
        } else if (key == "DAMAGE_PLAYER") {
            if (!Enough(4)) continue;
            TFailureRec& f = World->Failures[Lookup(FAILURE, "FAILURE", F[1])];
            f.Percent = InRange(Int(2), 0, 100, "failure percent");
            f.Delay = InRange(Int(3), 0, std::numeric_limits<int32_t>::max(), "failure delay");
        } else if (key == "COMPLETION_CONDITION") {
            ReadConditions(i);
        } else if (!key.starts_with(';') && key != "WORLD" && key != "WEATHER" &&
                   key != "NUM_PROT" && key != "TCOM_SCRIPTS" && key != "COMPLETION" &&
                   key != "END_COMPLETION" && key != "IF_NOT" && key != "EOF" &&
                   key != "QUIT_MENU" && key != "DISPLAY" && key != "IF" && key != "THEN") {
            Note("unknown line skipped");
        }
    }
}

// Each PROT line's row of the matrix; its first word is that line's
// allegiance towards the first PROT line, which fixes its nations' side
// relative to that line's. The first row's first word is the first line's
// allegiance towards itself: a line is always its own ally, whatever a hand
// edit put there. Nations on no PROT line keep their side.
void TReader::ReadAllegiance(size_t& i, int protLines) {
    int side[NationCount];
    for (int n = 0; n < NationCount; ++n) side[n] = World->Nations[n].Side;
    const int first = FirstProtSide();
    for (int row = 0; row < protLines; ++row) {
        if (i + 1 >= Source.World.Count()) {
            Note("ALLMAT has fewer rows than there are PROT lines");
            break;
        }
        ++i;
        Open(Source.WorldFile, static_cast<int>(i + 1), Source.World.Line(i));
        const int toFirst = row == 0 ? AllySide : Lookup(ALLIANCE, "ALLIANCE", F[0]);
        const int a = SideTowards(toFirst, first);
        for (int n = 0; n < NationCount; ++n)
            if (ProtOf[n] == row) side[n] = a;
    }
    for (int n = 0; n < NationCount; ++n) World->Nations[n].Side = side[n];
}

// The sides as the next save's PROT lines and matrix give them back: one side
// per coalition (its last nation's, as the writer takes it), each line's side
// from its word towards the first line, and the first line's from its
// coalition. A file whose lines, order or matrix disagree with one another
// would otherwise read one way now and another after the next save.
void TReader::SettleSides() {
    constexpr int Coalitions = NeutralCoalition + 1;
    int lineSide[Coalitions] = {};
    bool used[Coalitions] = {};
    for (const TNationSide& n : World->Nations) {
        if (n.Coalition < 1 || n.Coalition >= Coalitions) continue;
        used[n.Coalition] = true;
        lineSide[n.Coalition] = n.Side;
    }
    int anchor = 1;
    while (anchor < Coalitions && !used[anchor]) ++anchor;
    if (anchor == Coalitions) return;
    const int first = CoalitionSide(anchor);
    for (int n = 0; n < NationCount; ++n) {
        TNationSide& nation = World->Nations[n];
        const int p = nation.Coalition;
        if (p < 1 || p >= Coalitions) continue;
        const int word =
            p == anchor ? AllySide : AllegianceBetween(p, lineSide[p], anchor, lineSide[anchor]);
        const int settled = SideTowards(word, first);
        if (nation.Side == settled) continue;
        static const char* const sideText[] = {"the enemies'", "the allies'", "the neutral"};
        NoteAt(Source.WorldFile, 0,
               "PROT lines and ALLMAT disagree on " + std::string(KeyOf(NATION, n)) +
                   "; taken as on " + sideText[settled] + " side");
        nation.Side = settled;
    }
}

// The side of the first PROT line's nations. The matrix only tells how the
// lines stand to one another; the coalition tells which side the first line
// itself is on, as the world dialog pairs them (Arab coalition the enemy,
// neutral nations neutral, any other the allies). The writer puts lines in
// coalition order, so the first line is the allies' whenever there are any.
int TReader::FirstProtSide() const {
    for (int n = 0; n < NationCount; ++n)
        if (ProtOf[n] == 0) return CoalitionSide(World->Nations[n].Coalition);
    return AllySide;
}

void TReader::ReadConditions(size_t& i) {
    const int start = LineNo;
    for (++i; i < Source.World.Count(); ++i) {
        Open(Source.WorldFile, static_cast<int>(i + 1), Source.World.Line(i));
        ReadConditionLine();
        for (std::string_view field : F.All()) {
            if (field == "QUIT_MENU" || field == "END_COMPLETION") return;
        }
    }
    NoteAt(Source.WorldFile, start, "completion block without QUIT_MENU or END_COMPLETION");
}

void TReader::ReadConditionLine() {
    auto isNumber = [&](size_t k) {
        return k < F.Count() && !F[k].empty() && F[k][0] >= '0' && F[k][0] <= '9';
    };
    auto add = [&](int kind, std::array<int32_t, 4> v, bool playerFlight) {
        Conditions.push_back({kind, v, LineNo, playerFlight, false});
        if (!playerFlight)
            ConditionIndex[{kind, v[0], v[1], v[2], v[3]}].push_back(Conditions.size() - 1);
    };
    for (size_t k = 0; k < F.Count(); ++k) {
        const std::string_view field = F[k];
        if (field == "LAND" || field == "LAND_AT") {
            World->LandCondition = true;
        } else if (field == "MOBILE_KILL" || field == "FLIGHT_KILL" || field == "GROUP_KILL") {
            const int kind = field == "MOBILE_KILL"   ? MobileKill
                             : field == "FLIGHT_KILL" ? FlightKill
                                                      : GroupKill;
            while (isNumber(k + 1)) add(kind, {Int(++k), 0, 0, 0}, false);
        } else if (field == "PASS_WAYPOINT") {
            if (!isNumber(k + 1)) {
                Note("PASS_WAYPOINT without a waypoint skipped");
                continue;
            }
            const int32_t first = Int(++k);
            if (isNumber(k + 1)) {
                add(PassWaypoint, {first, Int(++k), 0, 0}, false);
            } else {
                add(PassWaypoint, {-1, first, 0, 0}, true);
            }
        } else if (field == "STATIC_KILL") {
            if (k + 4 >= F.Count()) {
                Note("STATIC_KILL needs four numbers; skipped");
                break;
            }
            add(StaticKill, {Int(k + 1), Int(k + 2), Int(k + 3), Int(k + 4)}, false);
            k += 4;
        }
    }
}

void TReader::ReadUnits() {
    const TTextLines& lines = Source.Units;
    for (size_t i = 0; i < lines.Count(); ++i) {
        Open(Source.UnitFile, static_cast<int>(i + 1), lines.Line(i));
        if (F.Count() == 0) continue;
        const std::string_view key = F[0];
        const bool plane = key == "PLANE";
        if (!plane && key != "SHIP" && key != "GBASED" && key != "SAM") {
            if (!key.starts_with(';')) Note("unknown line skipped");
            continue;
        }
        if (plane) continue; // a plane's type comes from its flight
        TUnitLine unit;
        unit.Line = LineNo;
        int32_t number;
        if (F.Count() == 4 && ParseInt32(F[1])) {
            // A unit type with an empty key leaves its field out.
            number = Int(1);
            unit.Intact = F[3] == "OK";
            unit.Complete = true;
        } else {
            if (!Enough(3)) continue;
            number = Int(2);
            unit.Type = F[1];
            unit.Complete = F.Count() >= 5;
            unit.Intact = unit.Complete && F[4] == "OK";
        }
        if (!UnitLines.emplace(number, std::move(unit)).second) {
            Note("unit " + std::to_string(number) + " listed twice; the first line counts");
        }
    }
}

void TReader::ReadMissions() {
    const TTextLines& lines = Source.Missions;
    for (size_t i = 0; i < lines.Count(); ++i) {
        Open(Source.MissionFile, static_cast<int>(i + 1), lines.Line(i));
        if (F.Count() == 0) continue;
        const std::string_view key = F[0];
        if (key.starts_with(';')) {
            Comment = LineText;
            continue;
        }
        if (key == "MISSION") {
            if (!Enough(5)) continue;
            if (Block != TBlock::None) {
                NoteAt(Source.MissionFile, MissionLine, "mission without ENDMISSION");
            }
            OpenMission();
            Comment = {};
            continue;
        }
        if (Block == TBlock::None) {
            if (key != "ENDMISSION" && key != "EOF") Note("line outside a mission skipped");
            continue;
        }
        if (key == "ENDMISSION") {
            Block = TBlock::None;
            continue;
        }
        if (Block == TBlock::Plane) {
            ReadFlightLine(*Doc.PMission.Current);
        } else {
            ReadGroupLine(*Doc.GMission.Current);
        }
        Comment = {};
    }
    if (Block != TBlock::None) {
        NoteAt(Source.MissionFile, MissionLine, "mission without ENDMISSION");
    }
}

void TReader::OpenMission() {
    const int32_t order = Int(1);
    World->LastMissionOrder = std::max(World->LastMissionOrder, order);
    MissionLine = LineNo;
    Flight = nullptr;
    Group = nullptr;
    if (F[2] == "PLANE") {
        Block = TBlock::Plane;
        HeadPlaneMission = Doc.PMission.NewPlaneMission();
        TPMissionRec& m = *Doc.PMission.Table.Row(HeadPlaneMission);
        m.Order = order;
        SetText(m.Name, CommentName("; Mission ").value_or(""));
        m.Nation = Lookup(NATION, "NATION", F[3]);
        m.MissionKind = Lookup(MISSION, "MISSION", F[4]);
        m.CampData[0] = m.CampData[1] = NotSet;
    } else {
        Block = TBlock::Ground;
        TGMissionRec& m = *Doc.GMission.Table.Row(Doc.GMission.NewGroundMission());
        m.Order = order;
        SetText(m.Name, CommentName("; Mission ").value_or(""));
        m.Nation = Lookup(NATION, "NATION", F[3]);
        m.GroundMission = Lookup(GMISSION, "GMISSION", F[4]);
        m.GroupClass = Lookup(GROUPCLASS, "GROUPCLASS", F[2]);
    }
}

void TReader::ReadFlightLine(TPMissionRec& mission) {
    const std::string_view key = F[0];
    if (key == "FLIGHT") {
        // A flight without a role has an empty role key, so four fields suffice.
        if (!Enough(4)) return;
        const int32_t id = Int(1);
        if (id < 0 || id >= GroundIdBase)
            Fail("flight number " + std::to_string(id) + " out of range");
        // The generator puts up to ten flights in one mission; a mission
        // record holds four, so the rest go on in a copy of the mission rather
        // than being lost.
        TPMissionRec* m = &mission;
        if (m->FlightCount >= MaxFlights) {
            Note("flight beyond the " + std::to_string(MaxFlights) +
                 " of a mission: put in a continuation of the mission");
            const TPMissionRec head = *m;
            m = Doc.PMission.Table.Row(Doc.PMission.NewPlaneMission());
            m->Order = head.Order;
            m->Nation = head.Nation;
            m->MissionKind = head.MissionKind;
            std::memcpy(m->Name, head.Name, sizeof m->Name);
            m->CampData[0] = m->CampData[1] = NotSet;
        }
        TFlightRec& f = m->Flights[m->FlightCount++];
        f = TFlightRec{};
        f.FlightId = id;
        World->LastFlightId = std::max(World->LastFlightId, id);
        const std::optional<std::string_view> name = CommentName("; Flight ");
        SetText(f.Name, name ? std::string(*name) : "Flight " + std::string(F[2]));
        f.Callsign = HeldCallsign(m->Nation, Lookup(CALLSIGN, "CALLSIGN", F[2]));
        f.Plane = Lookup(PLANE, "PLANE", F[3]);
        f.FlightRole = Lookup(FLIGHT, "FLIGHT", F[4]);
        f.Fuel = 100;
        f.TargetGroup = NotSet;
        for (int32_t& v : f.HomeBase) v = NotSet;
        for (int32_t& v : f.CampPos) v = NotSet;
        f.KilledCondition = Holds(FlightKill, id);
        Flight = &f;
        return;
    }
    if (key == "CAMP_DATA") {
        if (!Enough(3)) return;
        // The mission the file named, not a continuation holding its fifth flight on.
        TPMissionRec& head = *Doc.PMission.Table.Row(HeadPlaneMission);
        head.CampData[0] = Int(1);
        head.CampData[1] = Int(2);
        return;
    }
    if (key == "ENDFLIGHT") return;
    const bool known = key == "WAYPOINT" || key == "HOME_LAND_BASE" || key == "CAMP_POS" ||
                       key == "WEAPONS" || key == "PYLON" || key == "ATTACK_GBASED_GROUP" ||
                       key == "ATTACK_PLANE_GROUP" || key == "ASSIGN_PLANES" || key == "FUEL";
    if (!known) {
        Note("unknown line skipped");
        return;
    }
    if (!Flight) {
        Note("line before the mission's first FLIGHT skipped");
        return;
    }
    TFlightRec& f = *Flight;
    if (key == "WAYPOINT") {
        if (Enough(3)) ReadFlightWaypoint(f);
    } else if (key == "HOME_LAND_BASE") {
        if (!Enough(3)) return;
        for (size_t k = 0; k < 2; ++k) f.HomeBase[k] = Int(k + 1);
    } else if (key == "CAMP_POS") {
        if (!Enough(5)) return;
        for (size_t k = 0; k < 4; ++k) f.CampPos[k] = Int(k + 1);
    } else if (key == "WEAPONS") {
        if (!Enough(2)) return;
        const std::string loadout =
            F.Count() >= 3 ? std::string(F[1]) + " " + std::string(F[2]) : std::string(F[1]);
        f.Loadout = Lookup(LOADOUT, "LOADOUT", loadout);
    } else if (key == "PYLON") {
        if (!Enough(3)) return;
        const int32_t p = Int(1);
        if (p < 0 || p >= PylonCount) {
            Note("pylon " + std::to_string(p) + " does not exist; line skipped");
            return;
        }
        f.Pylons[p] = Lookup(WEAPON, "WEAPON", F[2]);
    } else if (key == "ATTACK_GBASED_GROUP") {
        if (!Enough(2)) return;
        const int32_t n = Int(1);
        if (n < 0) Fail("group number " + std::to_string(n) + " out of range");
        f.TargetGroup = n + GroundIdBase;
    } else if (key == "ATTACK_PLANE_GROUP") {
        if (!Enough(2)) return;
        const int32_t n = Int(1);
        if (n < 0 || n >= GroundIdBase)
            Fail("flight number " + std::to_string(n) + " out of range");
        f.TargetGroup = n;
    } else if (key == "ASSIGN_PLANES") {
        if (Enough(3)) ReadAssignPlanes(f);
    } else if (key == "FUEL") {
        if (Enough(2)) f.Fuel = InRange(Int(1), 0, 100, "fuel");
    }
}

void TReader::ReadFlightWaypoint(TFlightRec& f) {
    if (f.WaypointCount >= MaxWaypoints) {
        Note("waypoint beyond the " + std::to_string(MaxWaypoints) + " of a flight ignored");
        return;
    }
    const int32_t action = Lookup(PWAYPOINT, "PWAYPOINT", F[2]);
    const bool airfield = action == PwTakeoff || action == PwLand;
    if (!airfield && F.Count() < 8) {
        Enough(8);
        return;
    }
    const int w = f.WaypointCount;
    if (w == 0) {
        if (const std::optional<std::string_view> noted = CommentName("; Leg speeds ")) {
            std::vector<int32_t>& speeds = FlightSpeeds[&f];
            for (const std::string& field : SplitFields(*noted))
                speeds.push_back(ParseInt32(field).value_or(0));
        }
    }
    TFlightWaypoint wp{};
    wp.Action = action;
    wp.Speed = DefaultLegSpeed; // until the next waypoint gives this leg's speed
    wp.PassCondition = Holds(PassWaypoint, f.FlightId, w);
    std::string_view clock;
    if (airfield) {
        wp.Place = AirfieldByName(F[3]);
        if (UpperAscii(AirfieldName(wp.Place)) != UpperAscii(F[3])) {
            Note("unknown airfield \"" + EchoText(F[3]) + "\" taken as row 0");
        }
        const TPlaceRec& place = Airfields[wp.Place];
        wp.X = UnitsXOfCatalogue(place.X);
        wp.Y = UnitsYOfCatalogue(place.Y);
        wp.Altitude = 0;
        if (F.Count() >= 5) clock = F[4];
    } else {
        wp.X = PositionX(3, 5);
        wp.Y = PositionY(4, 6);
        // Only below the ground: a quick-combat intruder flies above the
        // waypoint dialog's 50000 feet on purpose.
        wp.Altitude = InRange(Int(7), 0, std::numeric_limits<int32_t>::max(), "altitude");
        if (F.Count() >= 9) clock = F[8];
    }
    if (action == PwTakeoff) {
        const int32_t eta = clock.empty() ? 0 : Clock(clock) - World->Time;
        wp.Eta = eta < 0 || eta > MaxTakeoffDelay ? 0 : eta;
    } else if (w > 0) {
        // A landing is timed like any other waypoint: a flight may land and
        // fly on, and the legs after it start from its arrival.
        TFlightWaypoint& prev = f.Waypoints[w - 1];
        const float d = LegDistance(prev, wp);
        prev.Speed = clock.empty() ? DefaultLegSpeed : LegSpeedOf(d, Clock(clock), prev.Eta);
        const float t = LegArrival(d, prev.Speed, prev.Eta);
        wp.Eta = t > 2e9f ? 2000000000 : static_cast<int32_t>(t);
    }
    if (w == 0) {
        if (action != PwTakeoff) wp.Eta = 0;
        Box.Widen(wp.X, wp.Y);
    }
    f.Waypoints[f.WaypointCount++] = wp;
    FlightClocks[&f].push_back(clock.empty() ? -1 : Clock(clock));
}

// The speed of the leg that ends at this line's clock time, within what the
// waypoint dialog sets; a speed beyond it, or a clock that leaves no time for
// a leg of some length, is noted, unless the second each clock is cut to
// explains it (as a save of a short or a fast leg needs).
int32_t TReader::LegSpeedOf(float distance, int32_t clock, int32_t startEta) {
    const bool noTime = distance > 0 && static_cast<int64_t>(clock) - World->Time - startEta <= 0;
    const double exact = ClockLegSpeed(distance, clock, World->Time, startEta);
    if (noTime || exact < MinLegSpeed || exact >= MaxLegSpeed + 1) {
        if (const int32_t speed = SpeedWithinClockSecond(distance, clock, World->Time, startEta))
            return speed;
    }
    if (noTime) {
        Notes.push_back({*File, LineNo,
                         "clock time " + ClockText(clock) +
                             " leaves no time for the leg before it; leg speed taken as " +
                             std::to_string(DefaultLegSpeed),
                         true});
        return DefaultLegSpeed;
    }
    const double capped = std::clamp(exact, -2e9, 2e9);
    return InRange(static_cast<int32_t>(capped), MinLegSpeed, MaxLegSpeed, "leg speed");
}

void TReader::ReadAssignPlanes(TFlightRec& f) {
    if (f.AircraftCount >= MaxAircraft) {
        Note("aircraft beyond the " + std::to_string(MaxAircraft) + " of a flight ignored");
        return;
    }
    const int32_t id = Int(1);
    if (id < 0 || id >= GroundIdBase) Fail("plane number " + std::to_string(id) + " out of range");
    TAircraftRec a{};
    a.AircraftId = id;
    World->LastAircraftId = std::max(World->LastAircraftId, id);
    a.KilledCondition = Holds(MobileKill, id);
    a.Target.Kind = 0;
    if (F.Count() >= 5 && F[3] == "ATTACK_MOBILE") {
        a.Target.Kind = AttackMobile;
        a.Target.Mobile = Int(4);
    } else if (F.Count() >= 8 && F[3] == "ATTACK_STATIC") {
        a.Target.Kind = AttackStatic;
        for (size_t k = 0; k < 4; ++k) a.Target.Static[k] = Int(4 + k);
        const int32_t* s = a.Target.Static;
        a.TargetDestroyedCondition = Holds(StaticKill, s[0], s[1], s[2], s[3]);
    } else if (F.Count() >= 4) {
        Note("unreadable target of ASSIGN_PLANES ignored");
    }
    f.Aircraft[f.AircraftCount++] = a;
}

void TReader::ReadGroupLine(TGMissionRec& mission) {
    const std::string_view key = F[0];
    if (key == "GROUP") {
        if (!Enough(4)) return;
        const int32_t number = Int(1);
        if (number < 0 || number > 2000000000 - GroundIdBase)
            Fail("group number " + std::to_string(number) + " out of range");
        TGMissionRec* m = &mission;
        if (m->GroupCount >= MaxGroups) {
            Note("group beyond the " + std::to_string(MaxGroups) +
                 " of a mission: put in a continuation of the mission");
            const TGMissionRec head = *m;
            m = Doc.GMission.Table.Row(Doc.GMission.NewGroundMission());
            m->Order = head.Order;
            m->Nation = head.Nation;
            m->GroundMission = head.GroundMission;
            m->GroupClass = head.GroupClass;
            std::memcpy(m->Name, head.Name, sizeof m->Name);
        }
        TGroupRec& g = m->Groups[m->GroupCount++];
        g = TGroupRec{};
        g.GroupId = number + GroundIdBase;
        World->LastGroupId = std::max(World->LastGroupId, g.GroupId);
        // The completion block names groups by their number in the files.
        g.KilledCondition = Holds(GroupKill, number);
        GroupLines[&g] = LineNo;
        SetText(g.Name, F[2]);
        g.Formation = Lookup(FORMATION, "FORMATION", F[3]);
        g.Role = Lookup(GROLE, "GROLE", F[4]);
        g.Commander = F[5] == "COMMANDER";
        for (int32_t& v : g.CampData) v = NotSet;
        Group = &g;
        return;
    }
    if (key == "ENDGROUP") return;
    const bool known =
        key == "WAYPOINT" || key == "CAMP_DATA" || key == "MUNIT" || key == "ASSIGN_GBASED";
    if (!known) {
        Note("unknown line skipped");
        return;
    }
    if (!Group) {
        Note("line before the mission's first GROUP skipped");
        return;
    }
    TGroupRec& g = *Group;
    if (key == "WAYPOINT") {
        if (!Enough(7)) return;
        if (g.WaypointCount >= MaxGroupWaypoints) {
            Note("waypoint beyond the " + std::to_string(MaxGroupWaypoints) +
                 " of a group ignored");
            return;
        }
        TGroupWaypoint wp{};
        wp.X = PositionX(2, 4);
        wp.Y = PositionY(3, 5);
        wp.Action = Lookup(GWAYPOINT, "GWAYPOINT", F[6]);
        // A time of midnight is written as an empty last field (a trailing blank).
        const bool emptyTime = F.Count() == 7 && !LineText.empty() && LineText.back() == ' ';
        wp.Time = F.Count() >= 8 ? Clock(F[7]) : (emptyTime ? 0 : NotSet);
        if (g.WaypointCount == 0) Box.Widen(wp.X, wp.Y);
        g.Waypoints[g.WaypointCount++] = wp;
    } else if (key == "CAMP_DATA") {
        if (!Enough(5)) return;
        for (size_t k = 0; k < 4; ++k) g.CampData[k] = Int(k + 1);
    } else if (key == "MUNIT") {
        if (!Enough(2)) return;
        const size_t values = F.Count() - 1;
        if (values > static_cast<size_t>(g.UnitCount)) Note("MUNIT holds more values than units");
        for (size_t k = 0; k < values && k < static_cast<size_t>(g.UnitCount); ++k)
            g.Units[k].Munit = Int(k + 1);
    } else if (key == "ASSIGN_GBASED") {
        if (Enough(2)) ReadAssignGbased(g);
    }
}

void TReader::ReadAssignGbased(TGroupRec& g) {
    const TKeyTable& units = KeysOf(GROUNDUNIT);
    for (size_t k = 1; k < F.Count(); ++k) {
        if (F[k] == "ATTACK_MOBILE") {
            if (k + 1 >= F.Count()) {
                Note("ATTACK_MOBILE without a number ignored");
                return;
            }
            g.Target.Kind = AttackMobile;
            g.Target.Mobile = Int(k + 1);
            return;
        }
        if (F[k] == "ATTACK_STATIC") {
            if (k + 4 >= F.Count()) {
                Note("ATTACK_STATIC needs four numbers; ignored");
                return;
            }
            g.Target.Kind = AttackStatic;
            for (size_t s = 0; s < 4; ++s) g.Target.Static[s] = Int(k + 1 + s);
            return;
        }
        const int32_t n = Int(k);
        if (n < GroundIdBase) {
            Note("unit number " + std::to_string(n) + " below 4000 ignored");
            continue;
        }
        if (g.UnitCount >= MaxUnits) {
            Note("unit beyond the " + std::to_string(MaxUnits) + " of a group ignored");
            continue;
        }
        TUnitRec u{};
        u.UnitId = n;
        World->LastUnitId = std::max(World->LastUnitId, n);
        u.KilledCondition = Holds(MobileKill, n);
        u.Munit = NotSet;
        u.Status = 1;
        const auto it = UnitLines.find(n);
        if (it == UnitLines.end()) {
            Note("unit " + std::to_string(n) + " has no line in " + Source.UnitFile +
                 "; taken as destroyed");
        } else if (it->second.Complete) {
            u.Status = it->second.Intact ? 0 : 1;
            const int type = units.Find(it->second.Type);
            if (type < 0) {
                NoteAt(Source.UnitFile, it->second.Line,
                       "unknown GROUNDUNIT key \"" + it->second.Type + "\" taken as row 0");
            }
            u.UnitType = type < 0 ? 0 : type;
        } else {
            NoteAt(Source.UnitFile, it->second.Line,
                   "short unit line: unit taken as destroyed, of type row 0");
        }
        g.Units[g.UnitCount++] = u;
    }
}

// Resolves what needed the whole set and lists references to nothing.
void TReader::Finish() {
    std::unordered_map<int32_t, TFlightRec*> flights;
    std::unordered_map<int32_t, const TAircraftRec*> aircraft;
    std::unordered_map<int32_t, TFlightRec*> flightOfAircraft;
    std::unordered_map<int32_t, const TGroupRec*> groups;
    std::unordered_map<int32_t, const TUnitRec*> units;
    for (int m = 0; m < Doc.PMission.Table.Count(); ++m) {
        TPMissionRec& mission = *Doc.PMission.Table.Row(m);
        for (int i = 0; i < mission.FlightCount; ++i) {
            TFlightRec& f = mission.Flights[i];
            // The speeds the editor noted, when they give the file's clocks; else speeds
            // with which the next save writes the same clocks again, where the clock
            // times allow them.
            const auto it = FlightClocks.find(&f);
            if (it != FlightClocks.end() &&
                !TakeLegSpeeds(f, FlightSpeeds[&f], it->second, World->Time))
                FitLegSpeeds(f, it->second, World->Time);
            flights.emplace(f.FlightId, &f);
            for (int a = 0; a < f.AircraftCount; ++a) {
                aircraft.emplace(f.Aircraft[a].AircraftId, &f.Aircraft[a]);
                flightOfAircraft.emplace(f.Aircraft[a].AircraftId, &f);
            }
        }
    }
    for (int m = 0; m < Doc.GMission.Table.Count(); ++m) {
        TGMissionRec& mission = *Doc.GMission.Table.Row(m);
        for (int i = 0; i < mission.GroupCount; ++i) {
            TGroupRec& g = mission.Groups[i];
            // Only now are the units known that name a group without a name.
            const std::string name =
                GroupFieldName(GetText(g.Name), g.UnitCount > 0 ? g.Units[0].UnitType : -1);
            if (name != GetText(g.Name)) {
                NoteAt(Source.MissionFile, GroupLines[&g],
                       "group name \"" + std::string(GetText(g.Name)) + "\" taken as \"" + name +
                           "\"");
                SetText(g.Name, name);
            }
            groups.emplace(g.GroupId, &g);
            for (int u = 0; u < g.UnitCount; ++u) units.emplace(g.Units[u].UnitId, &g.Units[u]);
        }
    }

    // The waypoint-only PASS_WAYPOINT names the flight of the player's first aircraft.
    TFlightRec* playerFlight = nullptr;
    if (World->PlayerCount > 0) {
        const auto it = flightOfAircraft.find(World->PlayerAircraft[0]);
        if (it != flightOfAircraft.end()) playerFlight = it->second;
    }
    for (TCondition& c : Conditions) {
        if (!c.PlayerFlight) continue;
        const int32_t w = c.Values[1];
        if (playerFlight && w >= 0 && w < playerFlight->WaypointCount) {
            playerFlight->Waypoints[w].PassCondition = true;
            c.Used = true;
        }
    }

    const std::string& wf = Source.WorldFile;
    const std::string& mf = Source.MissionFile;
    for (int i = 0; i < World->PlayerCount; ++i) {
        if (!aircraft.count(World->PlayerAircraft[i]))
            NoteAt(wf, 0,
                   "player " + std::to_string(i) + " flies plane " +
                       std::to_string(World->PlayerAircraft[i]) + ", which does not exist");
    }
    static const char* const kindText[] = {"MOBILE_KILL", "FLIGHT_KILL", "PASS_WAYPOINT",
                                           "GROUP_KILL", "STATIC_KILL"};
    for (const TCondition& c : Conditions) {
        if (!c.Used)
            NoteAt(wf, c.Line,
                   std::string(kindText[c.Kind]) + " names nothing in the mission; dropped");
    }
    auto mobileExists = [&](int32_t id) {
        return id < GroundIdBase ? aircraft.count(id) > 0 : units.count(id) > 0;
    };
    for (int m = 0; m < Doc.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *Doc.PMission.Table.Row(m);
        for (int i = 0; i < mission.FlightCount; ++i) {
            const TFlightRec& f = mission.Flights[i];
            const std::string who = "flight " + std::to_string(f.FlightId);
            if (f.TargetGroup != NotSet &&
                !(f.TargetGroup < GroundIdBase ? flights.count(f.TargetGroup)
                                               : groups.count(f.TargetGroup)))
                NoteAt(mf, 0, who + " attacks a group that does not exist");
            if (f.AircraftCount == 0) NoteAt(mf, 0, who + " has no aircraft");
            if (f.WaypointCount == 0) NoteAt(mf, 0, who + " has no waypoints");
            for (int a = 0; a < f.AircraftCount; ++a) {
                const TTargetRec& t = f.Aircraft[a].Target;
                if (t.Kind == AttackMobile && !mobileExists(t.Mobile))
                    NoteAt(mf, 0,
                           "plane " + std::to_string(f.Aircraft[a].AircraftId) + " attacks " +
                               std::to_string(t.Mobile) + ", which does not exist");
            }
        }
    }
    for (int m = 0; m < Doc.GMission.Table.Count(); ++m) {
        const TGMissionRec& mission = *Doc.GMission.Table.Row(m);
        for (int i = 0; i < mission.GroupCount; ++i) {
            const TGroupRec& g = mission.Groups[i];
            const std::string who = "group " + std::to_string(g.GroupId - GroundIdBase);
            if (g.Target.Kind == AttackMobile && !mobileExists(g.Target.Mobile))
                NoteAt(mf, 0,
                       who + " attacks " + std::to_string(g.Target.Mobile) +
                           ", which does not exist");
            if (g.UnitCount == 0) NoteAt(mf, 0, who + " has no units");
            if (g.WaypointCount == 0) NoteAt(mf, 0, who + " has no waypoints");
        }
    }
    // A mission without aircraft and seats is a new world's: its seat names the first aircraft
    // to come, as the world dialog left it, which the save could not write.
    if (World->PlayerCount == 0 && aircraft.empty() && World->Kind != 2) {
        World->PlayerCount = 1;
        World->PlayerAircraft[0] = World->LastAircraftId + 1;
    }
}

TReadResult TReader::Run() {
    TReadResult result;
    try {
        Doc.Clear(Options.StartTime);
        World = Doc.World.Current;
        SetText(World->Title, Options.Title);
        World->Kind = Options.Kind;
        SetText(World->PdlFile, Options.PdlFile);
        for (int& p : ProtOf) p = -1;
        ReadWorld();
        SettleSides();
        ReadUnits();
        ReadMissions();
        Finish();
        Doc.World.Defined = true;
        result.Ok = true;
    } catch (const TReadError& e) {
        result.Message = e.Message;
    }
    result.Notes = std::move(Notes);
    result.Box = Box;
    return result;
}
} // namespace

void TViewBox::Widen(int32_t x, int32_t y) {
    MinX = std::min(MinX, x);
    MaxX = std::max(MaxX, x);
    MinY = std::min(MinY, y);
    MaxY = std::max(MaxY, y);
}

TViewPlacement PlaceView(const TViewBox& box, int viewWidth, int viewHeight) {
    TViewPlacement v;
    if (box.Empty()) {
        v.Zoom = std::min(viewWidth, viewHeight) / 400.0;
        return v;
    }
    v.CentreX = (box.MinX + (box.MaxX - box.MinX) / 2) / MapPixel;
    v.CentreY = (box.MinY + (box.MaxY - box.MinY) / 2) / MapPixel;
    // A box of one point would zoom without end; one map pixel is the least.
    const double w = std::max(1, (box.MaxX - box.MinX) / MapPixel);
    const double h = std::max(1, (box.MaxY - box.MinY) / MapPixel);
    v.Zoom = std::min(viewWidth / w, viewHeight / h) * 0.75;
    return v;
}

TReadResult ReadMissionSet(const TMissionSource& source, const TReadOptions& options,
                           Document& doc) {
    return TReader(source, options, doc).Run();
}

void ReplaceDocument(Document& target, Document&& source) {
    // The target holds another document now, whatever the source counted.
    target.World.Generation = std::max(target.World.Generation, source.World.Generation) + 1;
    target.World.Table = std::move(source.World.Table);
    target.World.Current = source.World.Current;
    target.World.Defined = source.World.Defined;
    target.PMission.Table = std::move(source.PMission.Table);
    target.PMission.Current = source.PMission.Current;
    target.GMission.Table = std::move(source.GMission.Table);
    target.GMission.Current = source.GMission.Current;
    source.World.Current = nullptr;
    source.PMission.Current = nullptr;
    source.GMission.Current = nullptr;
}

std::string ClampNotice(const std::vector<TFileNote>& notes) {
    const TFileNote* first = nullptr;
    size_t count = 0;
    for (const TFileNote& n : notes) {
        if (!n.Clamped) continue;
        if (!first) first = &n;
        ++count;
    }
    if (!first) return {};
    // The message box holds four short lines; vorka-cli check lists them all.
    const std::string where = std::filesystem::path(first->File).filename().string() + " line " +
                              std::to_string(first->Line);
    if (count == 1) return "A value was out of range|n and was brought into it:|n " + where;
    return std::to_string(count) +
           " values were out of range|n and were brought into it,|n the first in " + where;
}
