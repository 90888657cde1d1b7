#include "output.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "compose.h"

namespace {

constexpr const char* Blank = " "; // the files' section separator

struct TRoleTexts {
    const char* MissionKey;
    const char* TypeText;
    const char* FlightKey;
    const char* Objective;
    const char* Loadout; // null: an empty line instead of the WEAPONS line
};

// clang-format off
constexpr TRoleTexts RoleTexts[] = {
    {"SUPPLY", "NOTHING", "TRANSPORT", "Transport/Ferry", " A2A1"},
    {"CAP", "ESCORT", "ESCORT", "Escort", " A2A1"},
    {"CAP", "AssetCAP", "AIR_KILL", "CAP", " A2A1"},
    {"LR_INTC", "Fighter Sweep", "AIR_INTERCEPT", "Air Intercept", " A2A1"},
    {"SR_INTC", "BaseCap/Ground Alert Intercept", "AIR_KILL", "Protect Friendly Airbase from Attack", " A2A1"},
    {"CAS", "Close Air Support", "GROUND_KILL", "Destroy Ground Targets", " MOB1"},
    {"LR_INTC", "Long Range Intercept", "AIR_INTERCEPT", "Fighter Sweep", " A2A1"},
    {"INTERDICTION", "Ground Attack", "GROUND_KILL", "Ground Attack", " BAI1"},
    {"SEAD", "Wild Weasel/Suppress Enemy Air Defenses", "WW", "Wild Weasel/Suppress Enemy Air Defense", " WW1"},
    {"INTERDICTION", "Pinpoint Strike", "GROUND_KILL", "Destroy Ground Target", " AFD2"},
    {"SHIPKILL", "Ship Attack", "GROUND_INTERCEPT", "Destroy Enemy Ship", " SHP1"},
    {"AWACS_PATROL", "AWACS Patrol", "HVA_PATROL", "AWACS Patrol", nullptr},
    {"AFDENIAL", "Attack Enemy Airbase", "GROUND_KILL", "Destroy Enemy Runway", " BAI1"},
    {"SUPPLY", "Observation/Reconnaissance", "TRANSPORT", "Observation/Reconnaissance", " A2A1"},
};
constexpr TRoleTexts JstarsPatrol = {"JSTARS_PATROL", "JSTARS Patrol", "HVA_PATROL", "JSTARS Patrol", nullptr};
constexpr TRoleTexts RefuellerPatrol = {"REFPATROL", "Refueller Patrol", "HVA_PATROL", "Refueller Patrol", nullptr};

constexpr const char* NatoCallsigns[] = {
    "AL_JUMA", "AMBER", "ARCHER", "BEAST", "BLACKACE", "BLADE", "COMBAT", "EAGLE", "GHAALI",
    "GHOST", "IRON", "MAGIC", "RAID", "RILEY", "SPAD", "STRIKER", "TEXACO", "TIGER", "VOODOO",
    "WOLF", "BULLET", "CARPET", "ECHO", "HOHOT", "INDIAN", "JINK", "RESCUE", "SANDY", "SLIP",
    "TOWER", "LOAD"};
constexpr const char* SovietCallsigns[] = {
    "GORKI", "ITNEEN", "IVAN", "IVANA", "KIEV", "KURSK", "KWAYYIS", "LUGA", "MAKTAB", "MOSCOW",
    "MUMTAZ", "NIKITA", "PETRAVICH", "RASPUTIN", "TAMANTA", "TIANSHUI", "URAD", "XIAN", "YOUQI",
    "YURI", "ZHOUZHI", "ZHUKOV", "AL_ARBIA", "AL_ITNEEN", "ALFEEN", "ARBAA", "AS_SABT", "ASHRA",
    "BAMA", "BAYAN", "CAPON", "COCA", "DATONG", "FUXIN", "HARBIN", "HERKY", "JILIN", "JOLLEY",
    "KARA", "KHALAZ", "KHAMAS", "KHAMSA", "MOLOT", "SABAA", "SHAR", "SHAZAM", "SHURTA", "SITTA",
    "WAHID"};

// The player's failures in writing order; the first strikes 1 in 10, the rest 1 in 5.
constexpr const char* Failures[] = {
    "ENGINE_FIRE_LEFT", "REHEAT_FIRE_LEFT", "ENGINE_FIRE_RIGHT", "REHEAT_FIRE_RIGHT", "AIRBRAKE",
    "AC_GENERATORS", "WEAPONS_BAY", "PRESSURIZATION", "AUX_POWER_UNIT", "HUD", "MFD1", "MFD2",
    "MFD3", "MFD4", "MFD5", "MFD6", "MFD7", "COMMUNICATIONS", "RADAR", "HYDRAULICS",
    "CONTROL_SURFACES", "UNDERCARRIAGE", "WHEEL_BRAKES", "VECTORED_THRUST", "NOSE_WHEEL_STEERING"};

constexpr const char* HostKeys[] = {"ETHIOPIA", "DJIBOUTI", "YEMEN"};
constexpr const char* NationKeys[] = {"ETHIOPIA", "USA", "RUSSIAN", "YEMEN", "DJIBOUTI"};
constexpr const char* Seats[] = {"LEAD", "TWO", "THREE", "FOUR"};
// clang-format on

const TRoleTexts& TextsOf(int32_t role, int32_t type) {
    if (role == 6 && type == 14) return JstarsPatrol;
    if (role == 6 && type == 15) return RefuellerPatrol;
    return RoleTexts[std::clamp(role, 0, 13)];
}

const char* TypeTextOf(int32_t role, int32_t capKind, int32_t type) {
    if (role == 2 && capKind == 2) return "ShipCAP";
    return TextsOf(role, type).TypeText;
}

const char* NationKey(int32_t nation) {
    return nation >= 0 && nation <= 4 ? NationKeys[nation] : "";
}

const char* SideKey(int32_t side) {
    return side == 1 ? "USA" : "RUSSIAN";
}

std::string Num(int64_t v) {
    return std::to_string(v);
}

std::string PosText(const TGenPos& p) {
    return Num(p.Xs) + " " + Num(p.Ys) + " " + Num(p.Xo) + " " + Num(p.Yo);
}

bool HighValuePatrol(const TGenFlight& f) {
    return f.Role == 11 || f.Type == 14 || f.Type == 15;
}

// ---- how the editor reads a flight's times ----
//
// The editor keeps no time of a flight but the clocks it reads: a leg that
// ends at a line without a time is flown at 400 mph, one that ends at a clock
// at the speed that reaches it, which must lie within what the waypoint
// dialog sets (100 to 1100 mph) or the editor changes it and says so. A
// flight starting in the air is at its first point when the world starts. The
// functions below follow its arithmetic (single precision, whole seconds)
// so that the clocks written read back as meant.

constexpr int32_t EditorUntimedSpeed = 400;
// A timed leg shorter than this (map units) fits no whole second; see TimeRoute.
constexpr float ShortestTimedLeg = 128;
// The speed of the minutes rule: a map pixel of 3 miles in 3/7 of a minute.
constexpr double CruiseSpeed = 420;
// A clock is kept only a little inside the dialog's range, so that a rounding
// of the editor's that differs from ours cannot take it out.
constexpr int32_t SlowestKept = 105, FastestKept = 1050;
// The editor takes a take-off more than twelve hours after the world's start
// as one at the start.
constexpr int32_t LatestTakeoff = 43200;

// Map units between two points as the editor reads them.
float EditorLegUnits(const TGenPos& a, const TGenPos& b) {
    const double dx = std::fabs((double(a.Xs) * 2048 + a.Xo) - (double(b.Xs) * 2048 + b.Xo));
    const double dy = std::fabs((double(a.Ys) * 2048 + a.Yo) - (double(b.Ys) * 2048 + b.Yo));
    const float fx = float(dx), fy = float(dy);
    return std::sqrt(fx * fx + fy * fy);
}

// Seconds after the world's start at which the editor has the flight at the
// end of the leg.
int32_t EditorArrival(float units, int32_t speed, int32_t eta) {
    const float mph = static_cast<float>(speed > 0 ? speed : EditorUntimedSpeed);
    const float t = units / 2048.0f * 3.0f / mph * 3600.0f + static_cast<float>(eta);
    return t > 2e9f ? 2000000000 : static_cast<int32_t>(t);
}

// The speed that covers the leg in seconds, before the editor's limits; 400
// for a leg of no time.
double ClockSpeed(float units, int64_t seconds) {
    const double hours = static_cast<double>(seconds) / 3600.0;
    const double miles = static_cast<double>(units) / 2048.0 * 3.0;
    return hours > 0.0000001 ? std::clamp(miles / hours, -2e9, 2e9) : EditorUntimedSpeed;
}

// The speed the editor gives a leg that ends at a clock seconds after the flight began it.
int32_t EditorLegSpeed(float units, int64_t seconds) {
    if (units > 0 && seconds <= 0) return EditorUntimedSpeed;
    return std::clamp(static_cast<int32_t>(ClockSpeed(units, seconds)), 100, 1100);
}

// Whether the editor takes a leg of that many seconds as it is; a leg of no
// length only in no time.
bool EditorLegInRange(float units, int64_t seconds) {
    if (units <= 0) return seconds == 0;
    if (seconds <= 0) return false;
    const auto speed = static_cast<int32_t>(ClockSpeed(units, seconds));
    return speed >= SlowestKept && speed <= FastestKept;
}

// Whole seconds for the leg at the cruise speed, at least one for a leg of any length.
int32_t CruiseSeconds(float units) {
    if (units <= 0) return 0;
    const double miles = static_cast<double>(units) / 2048.0 * 3.0;
    return std::max<int32_t>(1, static_cast<int32_t>(std::lround(miles * 3600.0 / CruiseSpeed)));
}

// Where the editor puts a TAKEOFF or LAND line, which names its airfield
// only: the corner of the airfield's map pixel.
TGenPos AirfieldPixel(const std::string& name, const TGenPos& otherwise) {
    const int a = AirfieldIndex(name);
    if (a < 0) return otherwise;
    return {GenAirfields[a].Point.Xs, 0, GenAirfields[a].Point.Ys, 0};
}

// Flights the files set against each other. Without mixed nations flights
// are USA or RUSSIAN; with them the host countries' row of the alliance
// matrix is allied to NATO's, the first, so RUSSIAN stands against all others.
bool Opposed(int32_t nation, int32_t other) {
    return (nation == 2) != (other == 2);
}

// Writes the lines of one call, holding the numbering and seats it decides.
class TMissionWriter {
public:
    explicit TMissionWriter(TGenContext& ctx) : Ctx(ctx), P(ctx.Params) {}

    TGenFileSet Compose() {
        // Callsign indices come first, before any line.
        NatoIndex = Ctx.Draw(1, 31);
        SovietIndex = Ctx.Draw(1, 49);
        Plan();
        WritePdlHead();
        WriteUdl();
        WriteMdl();
        WriteBriefing();
        WriteCompletion();
        if (Ctx.Mode == bmCoop) WriteKdl();
        return std::move(Files);
    }

private:
    TGenContext& Ctx;
    const TGenParams& P;
    TGenFileSet Files;
    int32_t NatoIndex = 1, SovietIndex = 1;

    std::vector<TGenMissionGroup> Groups;
    std::vector<int32_t> FlightNumber, FirstAircraft, Delay;
    std::vector<int32_t> WaypointCount; // as written
    std::vector<std::string> Callsign;
    std::vector<int32_t> FirstUnit; // ground groups 1..G, then ships G+1..G+S
    int32_t Seat = 0, SeatAircraft = 0, WorldStart = 0;

    const TGenFlight& F(int32_t c) const { return Ctx.Flights[c]; }

    void Plan() {
        const int32_t n = Ctx.FlightCount;
        Seat = SeatFlight(Ctx);
        TGenFlight& seat = Ctx.Flights[Seat];
        if (Ctx.Mode == bmCoop) seat.Planes = 4;
        if (P.FlyAsWingman) seat.Planes = std::max(seat.Planes, 2);

        Groups = FormMissionGroups(Ctx);
        FlightNumber.assign(n + 1, 0);
        FirstAircraft.assign(n + 1, 0);
        int32_t flight = 0, aircraft = 0;
        for (const auto& g : Groups) {
            for (int32_t c : g.Flights) {
                FlightNumber[c] = flight++;
                FirstAircraft[c] = aircraft;
                aircraft += F(c).Planes;
            }
        }
        SeatAircraft = FirstAircraft[Seat] + (P.FlyAsWingman ? 1 : 0);

        // The player starts at the start time; his group keeps its spacing.
        Delay.assign(n + 1, 0);
        for (int32_t c = 1; c <= n; ++c) Delay[c] = F(c).StartDelay;
        const int32_t own = F(Seat).StartDelay;
        int32_t m = std::min(0, Ctx.SmallestDelay);
        for (int32_t c : Groups.front().Flights) {
            Delay[c] -= own;
            m = std::min(m, Delay[c]);
        }
        WorldStart = Ctx.StartTime + m;
        // The files hold times of day from midnight on: a group that would
        // start before midnight moves the whole mission later instead.
        if (WorldStart < 0) {
            Ctx.StartTime -= WorldStart;
            WorldStart = 0;
        }
        for (int32_t c = 1; c <= n; ++c)
            Delay[c] = std::min(Delay[c], WorldStart + LatestTakeoff - Ctx.StartTime);

        int32_t unit = 4000;
        FirstUnit.assign(Ctx.GroupCount + Ctx.ShipCount + 1, 0);
        for (int32_t i = 1; i <= Ctx.GroupCount; ++i) {
            FirstUnit[i] = unit;
            unit += Ctx.Groups[i].Units;
        }
        for (int32_t j = 1; j <= Ctx.ShipCount; ++j) FirstUnit[Ctx.GroupCount + j] = unit++;
    }

    // Target references were made as 3999 + the group's (or ship's) place; the
    // unit attacked is the first one of that group, which the reference names
    // only when every group has a single unit.
    int32_t TargetUnitNumber(int32_t reference) const {
        const int32_t k = reference - 3999;
        if (k < 1 || k >= static_cast<int32_t>(FirstUnit.size())) return reference;
        return FirstUnit[k];
    }

    std::string NextCallsign(int32_t nation) {
        if (nation == 1) {
            std::string name = NatoCallsigns[NatoIndex - 1];
            NatoIndex = NatoIndex % 31 + 1;
            return name;
        }
        std::string name = SovietCallsigns[SovietIndex - 1];
        SovietIndex = SovietIndex % 49 + 1;
        return name;
    }

    // ---- .pdl ----

    void WritePdlHead() {
        auto& out = Files.Pdl;
        const char* side = P.PlayerSide == 1 ? " USA" : " RUSSIAN";
        out.push_back("PLAYER 0 " + Num(SeatAircraft) + side);
        if (Ctx.Mode == bmCoop) {
            for (int k = 1; k <= 3; ++k)
                out.push_back("PLAYER " + Num(k) + " " + Num(SeatAircraft + k));
        }
        out.push_back("WORLD RED1000");
        out.push_back("WEATHER FINE");
        out.push_back("WORLD_TIME 09/02/1998 " + FormatGenClock(WorldStart));
        out.push_back("MDL_FILE " + Ctx.Name + ".MDL");
        out.push_back("UDL_FILE " + Ctx.Name + ".UDL");
        if (Ctx.Mode == bmCoop) out.push_back("KDL_FILE " + Ctx.Name + ".KDL");
        out.push_back("MISSION_SCORE 100");
        WriteProtagonists();
        out.push_back(Blank);
        if (P.IncludeFailures && !P.FlyAsAwacs) {
            for (size_t i = 0; i < std::size(Failures); ++i) {
                const bool strikes = Ctx.Draw(0, i == 0 ? 9 : 4) == 0;
                if (!strikes) continue;
                const int32_t percent = Ctx.Draw(1, 100);
                const int32_t seconds = Ctx.Draw(0, 3599);
                out.push_back(std::string("DAMAGE_PLAYER \"") + Failures[i] + "\" " + Num(percent) +
                              " " + Num(seconds));
            }
            out.push_back(Blank);
        }
    }

    void WriteProtagonists() {
        auto& out = Files.Pdl;
        const auto hosts = DecideHostCountries(P);
        if (std::find(hosts.begin(), hosts.end(), HostMixed) != hosts.end()) {
            out.insert(out.end(), {"PROT NATO USA", "PROT SOVIET RUSSIAN",
                                   "PROT NEUTRAL_NATIONS ETHIOPIA DJIBOUTI YEMEN", "ALLMAT",
                                   "ALLY ENEMY ALLY", "ENEMY ALLY ALLY", "ALLY ALLY ALLY"});
            return;
        }
        auto countries = [&](int32_t allegiance) {
            std::string s;
            for (int k = 0; k < 3; ++k)
                if (hosts[k] == allegiance) s += std::string(" ") + HostKeys[k];
            return s;
        };
        const bool nato = P.PlayerSide == 1;
        out.push_back("PROT NATO USA" + countries(nato ? HostFriendly : HostEnemy));
        out.push_back("PROT SOVIET RUSSIAN" + countries(nato ? HostEnemy : HostFriendly));
        out.insert(out.end(), {"ALLMAT", "ALLY ENEMY", "ENEMY ALLY"});
    }

    // ---- .udl ----

    void WriteUdl() {
        auto& out = Files.Udl;
        for (const auto& g : Groups) {
            for (int32_t c : g.Flights) {
                const TGenFlight& f = F(c);
                for (int32_t k = 0; k < f.Planes; ++k) {
                    out.push_back("PLANE " + std::string(AircraftKey(f.Side, f.Type)) + " " +
                                  Num(FirstAircraft[c] + k) + " " + NationKey(f.Side) +
                                  " 0 0 0 OK");
                }
            }
        }
        for (int32_t i = 1; i <= Ctx.GroupCount; ++i) {
            const TGenGroup& g = Ctx.Groups[i];
            for (int32_t k = 0; k < g.Units; ++k) {
                out.push_back("GBASED " + std::string(GroundUnitKey(g.Type)) + " " +
                              Num(FirstUnit[i] + k) + " " + SideKey(g.Side) + " OK");
            }
        }
        for (int32_t j = 1; j <= Ctx.ShipCount; ++j) {
            const TGenShip& s = Ctx.Ships[j];
            out.push_back("SHIP " + std::string(ShipUnitKey(s.Type)) + " " +
                          Num(FirstUnit[Ctx.GroupCount + j]) + " " + SideKey(s.Side) + " OK");
        }
    }

    // ---- .mdl ----

    void WriteMdl() {
        int32_t mission = 0;
        Callsign.assign(Ctx.FlightCount + 1, std::string());
        WaypointCount.assign(Ctx.FlightCount + 1, 0);
        for (const auto& g : Groups) {
            for (size_t k = 0; k < g.Flights.size(); ++k)
                WriteFlight(g, g.Flights[k], k == 0 ? mission : -1);
            Files.Mdl.push_back("ENDMISSION");
            Files.Mdl.push_back(Blank);
            ++mission;
        }
        int32_t group = 0;
        for (int32_t i = 1; i <= Ctx.GroupCount; ++i) WriteGroundGroup(i, mission++, group++);
        for (int32_t j = 1; j <= Ctx.ShipCount; ++j) WriteShip(j, mission++, group++);
    }

    void WriteFlight(const TGenMissionGroup& g, int32_t c, int32_t mission) {
        auto& out = Files.Mdl;
        const TGenFlight& f = F(c);
        const TGenFlight& lead = F(g.Flights.front());
        if (mission >= 0) {
            out.push_back("MISSION " + Num(mission) + " PLANE " + NationKey(f.Side) + " " +
                          TextsOf(g.Role, lead.Type).MissionKey);
        }
        Callsign[c] = NextCallsign(f.Side);
        const std::string aircraftKey(AircraftKey(f.Side, f.Type));
        out.push_back("FLIGHT " + Num(FlightNumber[c]) + " " + Callsign[c] + " " + aircraftKey +
                      " " + TextsOf(f.Role, f.Type).FlightKey);
        WriteWaypoints(g, c);
        const char* loadout = TextsOf(f.Role, f.Type).Loadout;
        out.push_back(HighValuePatrol(f) || !loadout ? std::string()
                                                     : std::string("WEAPONS STANDARD") + loadout);
        WriteAssignments(c);
        out.push_back("FUEL 100");
        out.push_back("ENDFLIGHT");
    }

    static const char* SlotKeyword(const TGenFlight& f, int32_t s) {
        const bool interceptor =
            (f.Role == 3 || f.Role == 4 || f.Role == 6) && f.Type != 14 && f.Type != 15;
        switch (s) {
        case 1:
            return "TAKEOFF";
        case 2:
            return f.Role == 2 ? "PATROL" : interceptor ? "INTERCEPT" : "PASS";
        case 3:
            if (f.Type == 14) return "JSTARS_PATROL";
            if (f.Type == 15) return "REFUEL_PATROL";
            switch (f.Role) {
            case 1:
                return "TARGETCAP_1";
            case 3:
            case 4:
            case 6:
                return "INTERCEPT";
            case 5:
                return "GRND_STRIKE_2";
            case 7:
            case 12:
                return "GRND_STRIKE_1";
            case 8:
                return "SEARCH_4";
            case 9:
                return "GRND_STRIKE_3";
            case 10:
                return "MOBILE_STRIKE_3";
            case 11:
                return "AWACS_PATROL";
            default:
                return "PASS";
            }
        case 4:
            return f.Role == 2 ? "PATROL_LOOP" : interceptor ? "INTERCEPT" : "PASS";
        default:
            return HighValuePatrol(f) ? "PASS" : "LAND";
        }
    }

    // Patrols and the escorts of high-value aircraft carry one time only, on
    // their waypoint 2, when they are due at their patrol.
    bool PatrolTime(const TGenMissionGroup& g, int32_t c) const {
        const std::string_view missionKey = TextsOf(g.Role, F(c).Type).MissionKey;
        return missionKey == "AWACS_PATROL" || missionKey == "JSTARS_PATROL" ||
               missionKey == "REFPATROL" || F(c).TargetKind == 5;
    }

    // One waypoint line of a flight before it is written.
    struct TWaypointLine {
        std::string Keyword;
        TGenPos Pos; // where the editor reads it: TAKEOFF and LAND at the airfield's pixel
        int32_t Alt = 0;
        bool Slot = true;   // false: a point between slots
        int32_t Leg = 0;    // the slot's leg from the slot before it, by the minutes rule
        bool Timed = false; // the line carries a time
        int32_t Clock = 0;  // that time
    };

    // The lines of flight c with their positions, in writing order; the
    // points between slots are drawn here.
    std::vector<TWaypointLine> RouteLines(const TGenMissionGroup& g, int32_t c) {
        const TGenFlight& f = F(c);
        int32_t first = 6 - std::clamp(f.RoutePoints, 1, 5);
        int32_t last = 5;
        if (f.Role == 4) {
            first = Ctx.Draw(1, 2);
            last = first + 1;
        }
        const bool patrolTime = PatrolTime(g, c);
        const bool hva = std::string_view(TextsOf(f.Role, f.Type).FlightKey) == "HVA_PATROL";
        std::vector<TWaypointLine> lines;
        for (int32_t s = first; s <= last; ++s) {
            const std::string keyword = SlotKeyword(f, s);
            const TGenSlot& slot = f.Slots[s];
            if (keyword == "TAKEOFF" || keyword == "LAND") {
                const bool takeoff = keyword == "TAKEOFF";
                lines.push_back({keyword,
                                 AirfieldPixel(takeoff ? f.TakeoffName : f.LandingName, slot.Pos()),
                                 0, true, 0, takeoff});
                continue;
            }
            const int32_t number = static_cast<int32_t>(lines.size());
            lines.push_back({keyword, slot.Pos(), s == 5 ? 20000 : slot.Alt, true,
                             LegSeconds(f.Slots[s - 1], slot), !patrolTime || number == 2});
            // A point halfway to the next slot; the last slot has none.
            if (s == 5 || (hva && number + 1 == 7)) continue;
            const TGenSlot& next = f.Slots[s + 1];
            TGenPos mid;
            mid.Xs = (slot.Xs + next.Xs) / 2 + Ctx.Draw(-10, 9);
            mid.Ys = (slot.Ys + next.Ys) / 2 + Ctx.Draw(-10, 9);
            mid.Xo = (slot.Xo + next.Xo) / 2 + Ctx.Draw(-10, 9);
            mid.Yo = (slot.Yo + next.Yo) / 2 + Ctx.Draw(-10, 9);
            lines.push_back({"PASS", mid, lines.back().Alt, false});
        }
        return lines;
    }

    // Times the lines as the editor reads them back (above): a timed line
    // keeps its time by the minutes rule (or a patrol's two hours) when the
    // leg before it then flies at a speed the waypoint dialog sets, else it
    // gets the time of that leg at the cruise speed. The lines between slots
    // make the legs the editor sees, not the slots alone. Air starts are at
    // their first point when the world starts, as the editor has them.
    void TimeRoute(std::vector<TWaypointLine>& lines, int32_t c, bool patrolTime) {
        // A timed leg too short for any whole second to give it a speed in
        // range loses its point between slots, or is flown in no time.
        for (size_t k = 1; k < lines.size(); ++k) {
            if (!lines[k].Timed) continue;
            const float units = EditorLegUnits(lines[k - 1].Pos, lines[k].Pos);
            if (units <= 0 || units >= ShortestTimedLeg) continue;
            if (lines[k - 1].Slot)
                lines[k].Pos = lines[k - 1].Pos;
            else
                lines[k - 1].Pos = lines[k].Pos;
        }
        const int32_t start = Ctx.StartTime + Delay[c];
        int32_t t = start; // the minutes rule's running time
        int32_t eta = 0;   // the editor's, in seconds after the world's start
        for (size_t k = 0; k < lines.size(); ++k) {
            TWaypointLine& w = lines[k];
            if (k == 0) {
                const bool takeoff = w.Keyword == "TAKEOFF";
                t = takeoff ? start : WorldStart;
                eta = t - WorldStart;
                w.Clock = t;
                continue;
            }
            const float units = EditorLegUnits(lines[k - 1].Pos, w.Pos);
            if (w.Slot) t += w.Leg;
            if (!w.Timed) {
                eta = EditorArrival(units, EditorUntimedSpeed, eta);
                continue;
            }
            int32_t clock = patrolTime ? Ctx.StartTime + 7200 : t;
            if (!EditorLegInRange(units, int64_t{clock} - WorldStart - eta))
                clock = WorldStart + eta + CruiseSeconds(units);
            w.Clock = t = clock;
            eta =
                EditorArrival(units, EditorLegSpeed(units, int64_t{clock} - WorldStart - eta), eta);
        }
    }

    void WriteWaypoints(const TGenMissionGroup& g, int32_t c) {
        auto& out = Files.Mdl;
        const TGenFlight& f = F(c);
        std::vector<TWaypointLine> lines = RouteLines(g, c);
        TimeRoute(lines, c, PatrolTime(g, c));
        int32_t number = 0;
        for (const TWaypointLine& w : lines) {
            std::string line = "WAYPOINT " + Num(number++) + " " + w.Keyword + " ";
            if (w.Keyword == "TAKEOFF") {
                out.push_back(line + "\"" + f.TakeoffName + "\" " + FormatGenClock(w.Clock));
            } else if (w.Keyword == "LAND") {
                out.push_back(line + "\"" + f.LandingName + "\"");
            } else {
                out.push_back(line + PosText(w.Pos) + " " + Num(w.Alt) + " " +
                              (w.Timed ? FormatGenClock(w.Clock) : std::string()));
            }
        }
        WaypointCount[c] = number;
    }

    void WriteAssignments(int32_t c) {
        auto& out = Files.Mdl;
        const TGenFlight& f = F(c);
        const int32_t kind = f.Role == 8 ? 0 : f.TargetKind;
        const int32_t planes = std::min(f.Planes, 4);
        if (kind == 3 || kind == 4)
            out.push_back("ATTACK_GBASED_GROUP " + Num(f.TargetUnit - 4000));
        if (std::string_view(TextsOf(f.Role, f.Type).FlightKey) == "AIR_KILL") {
            if (const int32_t o = NearestOpponent(c))
                out.push_back("ATTACK_PLANE_GROUP " + Num(FlightNumber[o]));
        }
        for (int32_t k = 0; k < planes; ++k) {
            std::string line = "ASSIGN_PLANES " + Num(FirstAircraft[c] + k) + " " + Seats[k];
            if (kind == 1 || kind == 2)
                line +=
                    " ATTACK_STATIC " + (k == 0 ? PosText(f.Slots[3].Pos()) : f.AttackTexts[k - 1]);
            else if (kind == 3 || kind == 4)
                line += " ATTACK_MOBILE " + Num(TargetUnitNumber(f.TargetUnit));
            out.push_back(line);
        }
    }

    // The flight set against flight c whose target or patrol point (slot 3)
    // lies nearest to c's, the first written of equals; 0 when none is.
    int32_t NearestOpponent(int32_t c) const {
        const TGenFlight& f = F(c);
        int32_t best = 0;
        float nearest = 0;
        for (const auto& g : Groups) {
            for (int32_t o : g.Flights) {
                if (!Opposed(f.Side, F(o).Side)) continue;
                const float d = EditorLegUnits(f.Slots[3].Pos(), F(o).Slots[3].Pos());
                if (best == 0 || d < nearest) best = o, nearest = d;
            }
        }
        return best;
    }

    // A land (or sea) pixel within ten of the given one. The caller has made
    // sure the neighbourhood holds one, so the redraws end. The offsets kept
    // may carry the point over a coast; then it goes to the nearest right ground.
    TGenPos NearbyPixel(const TGenPos& at, bool sea) {
        TGenPos p = at;
        do {
            p.Xs = at.Xs + Ctx.Draw(-10, 9);
            p.Ys = at.Ys + Ctx.Draw(-10, 9);
        } while (sea ? !Ctx.Water.IsSea(p.Xs, p.Ys) : !Ctx.Water.IsLand(p.Xs, p.Ys));
        return Ctx.Water.Nearest(p, sea);
    }

    void RequireNearby(const TGenPos& at, bool sea, const std::string& what) const {
        for (int32_t dy = -10; dy <= 9; ++dy)
            for (int32_t dx = -10; dx <= 9; ++dx)
                if (sea ? Ctx.Water.IsSea(at.Xs + dx, at.Ys + dy)
                        : Ctx.Water.IsLand(at.Xs + dx, at.Ys + dy))
                    return;
        throw TGenFailure(std::string(WaterFileName) + " marks no " + (sea ? "sea" : "land") +
                          " near " + what);
    }

    std::string AssignUnits(int32_t first, int32_t count) const {
        std::string line = "ASSIGN_GBASED ";
        for (int32_t k = 0; k < count; ++k) line += " " + Num(first + k);
        return line;
    }

    void WriteGroundGroup(int32_t i, int32_t mission, int32_t group) {
        auto& out = Files.Mdl;
        const TGenGroup& g = Ctx.Groups[i];
        const std::string nation = SideKey(g.Side);
        if (g.Kind == 1) {
            const bool aa = GroundUnitKey(g.Type) == "ZSU_23_4_SHILKA";
            out.push_back("MISSION " + Num(mission) + " GBASED " + nation + " GB_DEFAULT");
            out.push_back("GROUP " + Num(group) + (aa ? " AA" : " SAM") +
                          " COLUMN DRIVING COMMANDER");
            out.push_back("WAYPOINT 0 " + PosText(g.Pos) + " WAIT");
        } else {
            RequireNearby(g.Pos, false, "ground group " + Num(i));
            out.push_back("MISSION " + Num(mission) + " GBASED " + nation + " GB_CONVOY");
            out.push_back("GROUP " + Num(group) + " ARMOR2 COLUMN DRIVING COMMANDER");
            out.push_back("WAYPOINT 0 " + PosText(NearbyPixel(g.Pos, false)) + " GOTO");
            out.push_back("WAYPOINT 1 " + PosText(g.Pos) + " GOTO");
            out.push_back("WAYPOINT 2 " + PosText(NearbyPixel(g.Pos, false)) + " WAIT");
        }
        out.push_back(AssignUnits(FirstUnit[i], g.Units));
        out.insert(out.end(), {"ENDGROUP", "ENDMISSION", Blank});
    }

    void WriteShip(int32_t j, int32_t mission, int32_t group) {
        auto& out = Files.Mdl;
        const TGenShip& s = Ctx.Ships[j];
        RequireNearby(s.Pos, true, "ship " + Num(j));
        out.push_back("MISSION " + Num(mission) + " SHIP " + SideKey(s.Side) + " GB_DEFAULT");
        out.push_back("GROUP " + Num(group) + " SEA_DEFENSE FLOTILLA_1 SAILING");
        out.push_back("WAYPOINT 0 " + PosText(s.Pos) + " GOTO");
        out.push_back("WAYPOINT 1 " + PosText(NearbyPixel(s.Pos, true)) + " WAIT");
        out.push_back("ASSIGN_GBASED " + Num(FirstUnit[Ctx.GroupCount + j]));
        out.insert(out.end(), {"ENDGROUP", "ENDMISSION", Blank});
    }

    // ---- briefing ----

    void WriteBriefing() {
        auto& out = Files.Txt;
        const TGenMissionGroup& g = Groups.front();
        const TGenFlight& lead = F(g.Flights.front());
        const TGenFlight& me = F(Seat);
        const char* title = P.FlyAsAwacs         ? "Dynamic AWACS Mission Briefing"
                            : Ctx.Mode == bmCoop ? "Dynamic Co-Op Mission Briefing"
                                                 : "Dynamic Mission Briefing";
        auto item = [&](const std::string& label, const std::string& value) {
            out.push_back("<c=g>" + label + "</c>  " + value);
        };
        out.push_back(std::string("<c=r>") + title + "</c>");
        out.push_back(Blank);
        item("Mission Start Time:", FormatGenClock(WorldStart));
        item("Takeoff from:", me.RoutePoints == 5 ? me.TakeoffName : "Start in the air");
        item("Land at:", me.LandingName);
        item("Your CallSign:", Callsign[Seat]);
        item("Mission Type:", TypeTextOf(g.Role, lead.CapKind, lead.Type));
        item("Mission Target:", lead.TargetName);
        item("Your Flight Objective:", TextsOf(me.Role, me.Type).Objective);
        const std::string leadFlight =
            Num(lead.Planes) + " " + std::string(AircraftKey(lead.Side, lead.Type)) + "s";
        if (me.Role == 1) item("You will be escorting a flight of:", leadFlight);
        if (me.Role == 8) item("You will be flying wild weasel for a flight of:", leadFlight);
        item("You will be flying for:",
             std::string(P.PlayerSide == 1 ? "NATO" : "SOVIET") + " forces");
        item("You will be flying a flight of:",
             Num(me.Planes) + " " + std::string(AircraftKey(me.Side, me.Type)) + "'s");
        const char* seat = Ctx.Mode == bmCoop ? "Online Pilot"
                           : P.FlyAsWingman   ? "Wingman"
                                              : "Flight Leader";
        out.push_back(std::string("<c=g>Your role</c>, should you choose to accept this mission, "
                                  "will be <c=r>") +
                      seat + "</c>");
        out.push_back(Blank);
        out.push_back("<c=r>Generated by quarlen, the VORKA mission generator, for ORV Halvenor");
        out.push_back("by the VORKA developers, 2026</c>");
        out.push_back("<c=g>VORKA project pages: https://vorka.example/");
        out.push_back("Write to: developers@vorka.example</c>");
    }

    // ---- completion condition, at the end of the .pdl ----

    void WriteCompletion() {
        auto& out = Files.Pdl;
        const TGenFlight& me = F(Seat);
        const std::string h = Num(FlightNumber[Groups.front().Flights.front()]);
        const std::string fl = Num(FlightNumber[Seat]);
        out.push_back("COMPLETION_CONDITION");
        const int32_t kind = me.TargetKind;
        if (me.Role == 1 || me.Role == 8) {
            WritePassConditions(Groups.front().Flights.front(), 4);
        } else if (IsAttackRole(me.Role) && kind >= 1 && kind <= 4) {
            const std::string kill = kind <= 2
                                         ? "STATIC_KILL " + PosText(me.Slots[3].Pos())
                                         : "MOBILE_KILL " + Num(TargetUnitNumber(me.TargetUnit));
            out.push_back("IF " + kill + " & LAND THEN \\");
        } else if (me.Role == 11) {
            WriteAwacsCompletion();
        } else {
            WritePassConditions(Seat, 3);
        }
        out.insert(out.end(), {"DISPLAY CENTER 15 10 SUCCESS 1 \\", "QUIT_MENU 1",
                               "IF_NOT PLAYER_DEAD THEN DISPLAY CENTER 15 10 FAILED 1 \\",
                               "QUIT_MENU 1", "END_COMPLETION"});
    }

    // Waypoints 1 to last of flight c passed, then a landing. A short route
    // (a base CAP flies two slots) names only the waypoints it has, or the
    // mission could never be won.
    void WritePassConditions(int32_t c, int32_t last) {
        auto& out = Files.Pdl;
        const std::string n = Num(FlightNumber[c]);
        last = std::min(last, WaypointCount[c] - 1);
        if (last < 1) {
            out.push_back("IF LAND THEN \\");
            return;
        }
        out.push_back("IF PASS_WAYPOINT " + n + " 1 \\");
        for (int w = 2; w <= last; ++w)
            out.push_back("& PASS_WAYPOINT " + n + " " + Num(w) + " \\");
        out.push_back("& LAND THEN \\");
    }

    // Every enemy flight shot down; the condition names only flights 0 to 15.
    void WriteAwacsCompletion() {
        auto& out = Files.Pdl;
        std::vector<int32_t> enemies;
        for (const auto& g : Groups)
            for (int32_t c : g.Flights)
                if (F(c).Side == P.EnemySide) enemies.push_back(FlightNumber[c]);
        if (enemies.empty()) {
            out.push_back("IF LAND THEN \\");
            return;
        }
        out.push_back("IF \\ ");
        bool first = true;
        for (int32_t number : enemies) {
            if (number > 15) continue;
            out.push_back((first ? "FLIGHT_KILL " : "& FLIGHT_KILL ") + Num(number) + " \\");
            first = false;
        }
        out.push_back("THEN \\");
    }

    // ---- .kdl ----

    void WriteKdl() {
        Files.Kdl = {"PLAYER_RESTART 0",
                     "GAME_OPEN 0",
                     "COOP 1",
                     "",
                     "TEAM WHITE",
                     "",
                     "WEAPON 0 \"Default Weapons\""};
    }
};

int32_t HostOf(const TGenParams& p, std::initializer_list<int> airfields) {
    bool friendly = true, enemy = true;
    for (int a : airfields) {
        friendly = friendly && (p.Is(a, Friendly) || p.Is(a, Inactive));
        enemy = enemy && (p.Is(a, Enemy) || p.Is(a, Inactive));
    }
    return friendly ? HostFriendly : enemy ? HostEnemy : HostMixed;
}

// The temporary beside a file of the set, and where its previous version waits.
std::string TempPath(const std::string& path) {
    return path + ".part";
}
std::string OldPath(const std::string& path) {
    return path + ".old";
}

void WriteTemporary(const std::string& path, const std::vector<std::string>& lines) {
    std::string content;
    for (const auto& line : lines) content += line + "\r\n";
    const std::string temp = TempPath(path);
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw TGenFailure("cannot write " + path + ": " + std::strerror(errno));
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        throw TGenFailure("cannot write " + path + ": " + std::strerror(errno));
    }
}

} // namespace

std::array<int32_t, 3> DecideHostCountries(const TGenParams& p) {
    if (p.MixedNations) return {HostMixed, HostMixed, HostMixed};
    return {HostOf(p, {0, 1, 2}), HostOf(p, {3}), HostOf(p, {4, 5})};
}

int32_t SeatFlight(const TGenContext& ctx) {
    if (ctx.Params.FlyAsAwacs && ctx.PlayerFlight + 1 <= ctx.FlightCount)
        return ctx.PlayerFlight + 1;
    return ctx.PlayerFlight;
}

std::vector<TGenMissionGroup> FormMissionGroups(const TGenContext& ctx) {
    constexpr size_t MaxFlightsPerGroup = 10;
    std::vector<TGenMissionGroup> groups;
    std::vector<int32_t> groupOf(ctx.FlightCount + 1, -1);
    for (int32_t c = 1; c <= ctx.FlightCount; ++c) {
        const TGenFlight& f = ctx.Flights[c];
        int32_t g = f.Linked > 0 && f.Linked < c ? groupOf[f.Linked] : -1;
        // A full group sends its next companion into a group of its own.
        if (g < 0 || groups[g].Flights.size() >= MaxFlightsPerGroup) {
            g = static_cast<int32_t>(groups.size());
            groups.push_back({f.Role, {}});
        }
        groups[g].Flights.push_back(c);
        groupOf[c] = g;
    }
    const int32_t mine = groupOf[SeatFlight(ctx)];
    if (mine > 0) std::swap(groups[0], groups[mine]);
    return groups;
}

std::string FormatGenClock(int32_t seconds) {
    const bool negative = seconds < 0;
    const int64_t s = negative ? -int64_t(seconds) : seconds;
    char text[32];
    std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", negative ? "-" : "",
                  static_cast<long long>(s / 3600), static_cast<long long>(s % 3600 / 60),
                  static_cast<long long>(s % 60));
    return text;
}

int32_t LegSeconds(const TGenSlot& from, const TGenSlot& to) {
    const double dx = double(to.Xs) - from.Xs;
    const double dy = double(to.Ys) - from.Ys;
    const auto pixels = static_cast<int64_t>(std::sqrt(dx * dx + dy * dy));
    return static_cast<int32_t>(pixels * 3 / 7 * 60);
}

TGenFileSet ComposeFiles(TGenContext& ctx) {
    return TMissionWriter(ctx).Compose();
}

std::string OutputPath(const TGenContext& ctx, const char* extension) {
    return ctx.Folder + ctx.Name + extension;
}

void WriteFileSet(const TGenContext& ctx, const TGenFileSet& files) {
    struct TFile {
        std::string Path;
        const std::vector<std::string>* Lines;
        bool Written = false; // its temporary exists
        bool Kept = false;    // the previous file waits at OldPath
    };
    std::vector<TFile> set = {{OutputPath(ctx, ".pdl"), &files.Pdl},
                              {OutputPath(ctx, ".udl"), &files.Udl},
                              {OutputPath(ctx, ".mdl"), &files.Mdl},
                              {OutputPath(ctx, ".txt"), &files.Txt}};
    if (ctx.Mode == bmCoop) set.push_back({OutputPath(ctx, ".kdl"), &files.Kdl});
    namespace fs = std::filesystem;
    std::error_code ec;
    // Whatever fails, the folder goes back to the previous set, whole.
    auto undo = [&](size_t placed) {
        for (size_t i = 0; i < set.size(); ++i) {
            if (i < placed) fs::remove(set[i].Path, ec);
            if (set[i].Written && i >= placed) fs::remove(TempPath(set[i].Path), ec);
            if (set[i].Kept) fs::rename(OldPath(set[i].Path), set[i].Path, ec);
        }
    };
    for (TFile& f : set) {
        try {
            WriteTemporary(f.Path, *f.Lines);
        } catch (const TGenFailure&) {
            undo(0);
            throw;
        }
        f.Written = true;
    }
    for (TFile& f : set) {
        const fs::file_status status = fs::symlink_status(f.Path, ec);
        if (!fs::exists(status)) continue;
        if (!fs::is_regular_file(status)) {
            undo(0);
            throw TGenFailure("cannot write " + f.Path + ": something other than a file is there");
        }
        fs::rename(f.Path, OldPath(f.Path), ec);
        if (ec) {
            const std::string why = ec.message();
            undo(0);
            throw TGenFailure("cannot write " + f.Path + ": " + why);
        }
        f.Kept = true;
    }
    for (size_t i = 0; i < set.size(); ++i) {
        fs::rename(TempPath(set[i].Path), set[i].Path, ec);
        if (ec) {
            const std::string why = ec.message();
            undo(i);
            throw TGenFailure("cannot write " + set[i].Path + ": " + why);
        }
    }
    for (const TFile& f : set)
        if (f.Kept) fs::remove(OldPath(f.Path), ec);
}
