/*
 * Turns the host's Combat Wizard record into a four-file air-to-air mission. CheckQuickParams and
 * ResolveQuickSettings fix the numbers, PlanQuickCombat lays out flights and timed routes around a
 * randomly chosen patch of sea, WriteQuickCombat renders the plan as line lists, and
 * SaveQuickFiles puts them on disk. One TQuickRandom runs through the resolve and plan steps, so
 * the order of every draw is part of what a seed means. The plan's layout is a contract: mission 0
 * holds the player's single flight, mission 1 the opposition, and flights are numbered across both
 * in that order.
 */
#include "quickcombat.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double MilesPerPixel = 3;
constexpr int32_t MapPixels = 400;
// A map pixel is 2048 position units; Position splits coordinates into pixel and offset by it.
constexpr int32_t PixelUnits = 2048;

struct TPlace {
    const char* Name;
    double X, Y;
};

// Open water near the player's home, where the fight is put.
constexpr TPlace Areas[] = {
    {"the southern Red Sea", 276, 104},
    {"the straits north of Obock", 284, 88},
    {"the Gulf of Aden", 310, 60},
    {"the Red Sea off Al Hudaydah", 266, 118},
};
constexpr TPlace Home = {"Obock", 291, 55};
constexpr TPlace EnemyBase = {"Al Hudaydah", 285, 118};

struct TPlaneName {
    const char* Key;
    const char* Name;
};
// From the least to the most capable; a harder difficulty picks further along.
constexpr TPlaneName BanditPlanes[] = {
    {"MIG21", "MIG21 Fishbed"}, {"MIG29M", "MIG29M Fulcrum"}, {"SU27", "SU27 Flanker"},
    {"SU35", "SU35 Flanker"},   {"MIG35", "MIG35"},
};
constexpr TPlaneName PlayerPlane = {"F22", "F22 Raptor"};
constexpr TPlaneName Intruder = {"UFO1", "UFO"};

constexpr const char* PlayerCallsigns[] = {"WOLF",  "EAGLE",   "BLADE",   "GHOST",
                                           "AMBER", "STRIKER", "BLACKACE"};
constexpr const char* BanditCallsigns[] = {"IVAN",   "YURI",  "ZHUKOV", "MOLOT",
                                           "NIKITA", "KURSK", "KIEV",   "GORKI"};
constexpr const char* Seats[] = {"LEAD", "TWO", "THREE", "FOUR"};

constexpr int32_t PlayerSpeed = 480;
constexpr int32_t BanditSpeed = 520;
constexpr int32_t IntruderSpeed = 800; // the fastest leg the editor keeps
constexpr int32_t IntruderAltitude = 70000;

// Only the Random case consumes a draw, so switching between fixed and random loadouts shifts
// every later draw of the same seed. The empty key means guns only.
const char* LoadoutKey(TQuickLoadout loadout, TQuickRandom& random) {
    static constexpr const char* Mixed[] = {"", "STANDARD A2A1", "STANDARD A2A2"};
    switch (loadout) {
    case TQuickLoadout::GunsOnly:
        return "";
    case TQuickLoadout::Missiles:
        return "STANDARD A2A1";
    case TQuickLoadout::Random:
        break;
    }
    return Mixed[random.Below(3)];
}

// Any key that is neither a bandit type nor the player's falls through to the intruder's name.
const char* PlaneName(const char* key) {
    for (const TPlaneName& p : BanditPlanes)
        if (std::strcmp(p.Key, key) == 0) return p.Name;
    if (std::strcmp(key, PlayerPlane.Key) == 0) return PlayerPlane.Name;
    return Intruder.Name;
}

struct TVec {
    double X, Y;
    TVec operator+(TVec o) const { return {X + o.X, Y + o.Y}; }
    TVec operator-(TVec o) const { return {X - o.X, Y - o.Y}; }
    TVec operator*(double k) const { return {X * k, Y * k}; }
    double Length() const { return std::hypot(X, Y); }
    TVec Unit() const {
        const double l = Length();
        // A zero vector has no direction; north is taken so callers never divide by zero.
        return l > 0 ? TVec{X / l, Y / l} : TVec{0, 1};
    }
    // Turns a quarter left with y northward: east (1,0) becomes north (0,1).
    TVec Across() const { return {-Y, X}; }
};

TVec OnMap(TVec v) {
    // Keeps points four pixels inside the map, 4..396 on each axis.
    return {std::clamp(v.X, 4.0, MapPixels - 4.0), std::clamp(v.Y, 4.0, MapPixels - 4.0)};
}

// Appends a waypoint reached from the previous one at the given speed.
void Fly(std::vector<TQuickWaypoint>& route, const char* action, TVec at, int32_t altitude,
         int32_t speed, const char* airfield = nullptr) {
    // The first waypoint keeps Time 0 here; callers push their own start waypoint with t0 before
    // calling Fly.
    TQuickWaypoint w{action, at.X, at.Y, altitude, 0, airfield};
    if (!route.empty()) {
        const TQuickWaypoint& last = route.back();
        const double miles = std::hypot(at.X - last.X, at.Y - last.Y) * MilesPerPixel;
        // Leg time in whole seconds, truncated: 10 pixels is 30 miles, and at 480 mph that is 225
        // seconds after the previous waypoint.
        w.Time = last.Time + static_cast<int32_t>(miles / speed * 3600);
    }
    route.push_back(w);
}

std::string Num(int64_t v) {
    return std::to_string(v);
}

std::string Position(double x, double y) {
    // Rounded to units, then split: x 276.5 gives 566272 units, written as pixel 276 and offset
    // 1024.
    const auto ux = static_cast<int32_t>(std::lround(x * PixelUnits));
    const auto uy = static_cast<int32_t>(std::lround(y * PixelUnits));
    return Num(ux / PixelUnits) + " " + Num(uy / PixelUnits) + " " + Num(ux % PixelUnits) + " " +
           Num(uy % PixelUnits);
}

std::string Clock(int32_t seconds) {
    // Wraps into one day, negatives included: -60 becomes 86340, shown as 23:59:00, and a route
    // running past midnight starts again at 00:00:00.
    seconds = ((seconds % 86400) + 86400) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60,
                  seconds % 60);
    return text;
}

const char* Compass(TVec d) {
    static constexpr const char* Points[] = {"east", "north-east", "north", "north-west",
                                             "west", "south-west", "south", "south-east"};
    const double angle = std::atan2(d.Y, d.X) * 180 / Pi;
    // atan2 gives -180..180 degrees; adding 360 keeps the quotient positive before rounding to a
    // sector. Due south (0,-1) is -90, 270/45 = 6, south; -10 degrees rounds to 8, which % 8 turns
    // back into east.
    const int sector = static_cast<int>(std::lround((angle + 360) / 45)) % 8;
    return Points[sector];
}

std::string Closing(const std::string& stamp) {
    return "; " + stamp;
}

} // namespace

int32_t TQuickRandom::Below(int32_t n) {
    // The state advances before the n check, so even Below(0) uses up a step; unsigned overflow
    // gives the modulo 2^32.
    State = State * 134775813u + 1u;
    if (n <= 0) return 0;
    // The high 32 bits of State * n scale the state onto 0..n-1 without a modulo: State 2^31 and n
    // 3 give (2^31 * 3) >> 32 = 1.
    return static_cast<int32_t>((static_cast<uint64_t>(State) * static_cast<uint32_t>(n)) >> 32);
}

std::string CheckQuickParams(const TQuickParams& p) {
    // Fields marked random are skipped, since their given values are ignored; the first field out
    // of range is the one reported. The loadout and intruder flags are read only as set or not.
    if (!p.RandomCount && (p.Count < 1 || p.Count > MaxCount))
        return "bandit count " + Num(p.Count) + " is outside 1.." + Num(MaxCount);
    if (!p.RandomSkill && (p.Difficulty < 1 || p.Difficulty > 99))
        return "difficulty " + Num(p.Difficulty) + " is outside 1..99";
    if (!p.RandomProximity && (p.Proximity < 1 || p.Proximity > 9))
        return "proximity " + Num(p.Proximity) + " is outside 1..9";
    return {};
}

TQuickSettings ResolveQuickSettings(const TQuickParams& p, TQuickRandom& random) {
    TQuickSettings s;
    // Draws run count, difficulty, proximity, each only when its flag is set, so the flags decide
    // which draws a seed feeds.
    s.Count = p.RandomCount ? random.Between(2, MaxCount) : p.Count;
    s.Difficulty = p.RandomSkill ? random.Between(30, 99) : p.Difficulty;
    s.Proximity = p.RandomProximity ? random.Between(1, 9) : p.Proximity;
    // RandomLoadout wins over Missiles; with neither set the loadout is guns only, whatever
    // GunsOnly holds.
    s.Loadout = p.RandomLoadout ? TQuickLoadout::Random
                : p.Missiles    ? TQuickLoadout::Missiles
                                : TQuickLoadout::GunsOnly;
    s.Ufo = p.Ufo != 0;
    return s;
}

int32_t BanditsFor(int32_t count) {
    // Linear from count 2..50 onto 1..MaxBandits, rounded down: count 26 gives 1 + 24*11/48 = 6;
    // 50 gives 12; anything below 2 counts as 2.
    return 1 + (std::clamp(count, 2, MaxCount) - 2) * (MaxBandits - 1) / (MaxCount - 2);
}

const char* BanditPlaneFor(int32_t difficulty) {
    const int32_t last = static_cast<int32_t>(std::size(BanditPlanes)) - 1;
    // Splits 30..99 into five bands: difficulty 50 gives 20*5/70 = 1, the MIG29M; 99 gives 4, the
    // MIG35; below 30 clamps to the MIG21.
    return BanditPlanes[std::clamp((difficulty - 30) * (last + 1) / 70, 0, last)].Key;
}

int32_t BanditMilesFor(int32_t proximity) {
    return 10 + 10 * std::clamp(proximity, 1, 9);
}

TQuickPlan PlanQuickCombat(const TQuickSettings& settings, TQuickRandom& random) {
    TQuickPlan plan;
    plan.Settings = settings;
    // A whole minute between 07:00 and 17:00, as seconds of the day.
    plan.StartTime = random.Between(7 * 60, 17 * 60) * 60;
    const TPlace& area = Areas[random.Below(static_cast<int32_t>(std::size(Areas)))];
    plan.Area = area.Name;
    const TVec home{Home.X, Home.Y}, centre{area.X, area.Y};
    // Direction from home out to the area; the player starts 7 pixels, 21 miles, back from the
    // area's centre toward home.
    const TVec out = (centre - home).Unit();
    const TVec start = OnMap(centre - out * 7);
    // A lone bandit faces a lone player; otherwise, and always against the intruder, the player
    // leads a pair.
    const bool one = !settings.Ufo && BanditsFor(settings.Count) == 1;
    const int32_t t0 = plan.StartTime;

    // Target 1 is the first enemy flight, since flights are numbered across missions and the
    // player's is 0. Its callsign and loadout draws come before any enemy draw.
    TQuickFlight player{PlayerCallsigns[random.Below(7)],
                        PlayerPlane.Key,
                        "AIR_INTERCEPT",
                        LoadoutKey(settings.Loadout, random),
                        one ? 1 : 2,
                        1,
                        {}};
    TQuickMission own{"USA", "CAP", {}};
    TQuickMission enemy{settings.Ufo ? "ALIEN" : "RUSSIAN", settings.Ufo ? "ELINT" : "LR_INTC", {}};

    TVec merge = centre;
    if (settings.Ufo) {
        // The intruder crosses the area high and fast, from one side to the other.
        const TVec across = out.Across() * (random.Below(2) ? 1 : -1);
        TQuickFlight ufo{"MAGIC", Intruder.Key, "TRANSPORT", "", 1, -1, {}};
        // The start waypoint is pushed at t0 and then moved to the entry point, so Fly times the
        // next legs from there: 45 pixels is 135 miles, 607 seconds at 800 mph unless the map edge
        // shortens it.
        ufo.Route.push_back({"PASS", 0, 0, IntruderAltitude, t0});
        const TVec from = OnMap(centre + across * 45);
        ufo.Route.back().X = from.X;
        ufo.Route.back().Y = from.Y;
        Fly(ufo.Route, "PASS", centre, IntruderAltitude, IntruderSpeed);
        Fly(ufo.Route, "PASS", OnMap(centre - across * 45), IntruderAltitude, IntruderSpeed);
        enemy.Flights.push_back(std::move(ufo));
    } else {
        const int32_t bandits = BanditsFor(settings.Count);
        // At most four aircraft per flight: 6 bandits make 2 flights of 3, and 5 make flights of 3
        // and 2, the remainder going to the first flights.
        const int32_t flights = (bandits + 3) / 4;
        // The bandits come from within 35 degrees either side of the line from home through the
        // area.
        const double bearing = std::atan2(out.Y, out.X) + (random.Between(-35, 35)) * Pi / 180;
        const TVec way{std::cos(bearing), std::sin(bearing)};
        // Miles to pixels: proximity 5 gives 60 miles, 20 pixels from the player's start.
        const double reach = BanditMilesFor(settings.Proximity) / MilesPerPixel;
        const TVec pack = start + way * reach;
        // The meeting point lies 45% of the way from the player's start toward the pack; both
        // sides' intercept waypoints aim at it.
        merge = OnMap(start + way * (reach * 0.45));
        for (int32_t i = 0; i < flights; ++i) {
            // Flights sit 4 pixels apart across the bearing, centred: three flights get -4, 0 and
            // 4.
            const double spread = (i - (flights - 1) / 2.0) * 4;
            const TVec from = OnMap(pack + way.Across() * spread);
            const int32_t altitude = random.Between(15, 35) * 1000;
            TQuickFlight f{BanditCallsigns[random.Below(8)],
                           BanditPlaneFor(settings.Difficulty),
                           "AIR_KILL",
                           LoadoutKey(settings.Loadout, random),
                           bandits / flights + (i < bandits % flights ? 1 : 0),
                           0,
                           {}};
            f.Route.push_back({"PASS", from.X, from.Y, altitude, t0});
            Fly(f.Route, "INTERCEPT", OnMap(merge + way.Across() * spread), altitude, BanditSpeed);
            Fly(f.Route, "PASS", from, altitude, BanditSpeed);
            Fly(f.Route, "LAND", {EnemyBase.X, EnemyBase.Y}, 0, BanditSpeed, EnemyBase.Name);
            enemy.Flights.push_back(std::move(f));
        }
    }

    // Start, intercept at merge, back to start 2000 feet lower, land at home, timed from the same
    // t0 as the opposition.
    player.Route.push_back({"PASS", start.X, start.Y, 22000, t0});
    Fly(player.Route, "INTERCEPT", merge, 22000, PlayerSpeed);
    Fly(player.Route, "PASS", start, 20000, PlayerSpeed);
    Fly(player.Route, "LAND", home, 0, PlayerSpeed, Home.Name);
    own.Flights.push_back(std::move(player));
    plan.Missions.push_back(std::move(own));
    plan.Missions.push_back(std::move(enemy));
    return plan;
}

namespace {

void WriteBriefing(const TQuickPlan& plan, std::vector<std::string>& out) {
    // Relies on PlanQuickCombat's layout: the player's flight first in mission 0 and at least one
    // flight in mission 1.
    const TQuickFlight& player = plan.Missions[0].Flights[0];
    const auto& enemy = plan.Missions[1].Flights;
    out.push_back("<c=y><u>Quick Combat</u></c>");
    out.push_back("");
    out.push_back("Area: " + std::string(plan.Area) + ", " + Clock(plan.StartTime) + ".");
    out.push_back("<c=g>Your flight:</c> " + Num(player.Planes) + " x " + PlaneName(player.Plane) +
                  ", callsign " + player.Callsign + ", home base " + Home.Name + ".");
    const TQuickWaypoint& from = enemy.front().Route.front();
    // Measured from the player's start to the first enemy flight's first waypoint, which for the
    // intruder is its entry point.
    const TVec where = TVec{from.X, from.Y} - TVec{player.Route[0].X, player.Route[0].Y};
    const int32_t miles = static_cast<int32_t>(std::lround(where.Length() * MilesPerPixel));
    if (plan.Settings.Ufo) {
        out.push_back("<c=r>Threat:</c> an unidentified object, " + Num(miles) + " miles to the " +
                      Compass(where) + ", crossing at " + Num(IntruderAltitude) + " feet and " +
                      Num(IntruderSpeed) + " miles an hour.");
        out.push_back("Catch it before it leaves the area and shoot it down.");
    } else {
        int32_t bandits = 0;
        // Aircraft are summed over the flights built, so the text matches what the files hold.
        for (const TQuickFlight& f : enemy) bandits += f.Planes;
        out.push_back("<c=r>Threat:</c> " + Num(bandits) + " x " + PlaneName(enemy.front().Plane) +
                      " in " + Num(static_cast<int64_t>(enemy.size())) +
                      (enemy.size() == 1 ? " flight, " : " flights, ") + Num(miles) +
                      " miles to the " + Compass(where) + ".");
        out.push_back("Destroy every bandit and bring your flight home.");
    }
    const char* weapons = plan.Settings.Loadout == TQuickLoadout::GunsOnly   ? "guns only"
                          : plan.Settings.Loadout == TQuickLoadout::Missiles ? "air-to-air missiles"
                                                                             : "mixed loadouts";
    out.push_back(std::string("Weapons: ") + weapons + ".");
}

} // namespace

TQuickFiles WriteQuickCombat(const TQuickPlan& plan, const std::string& name,
                             const std::string& stamp) {
    TQuickFiles files;
    // Plane numbers run from 1 through every flight in mission order; the .mdl loop walks flights
    // in the same order with its own counter, so firstPlane[flight] lines up.
    std::vector<int32_t> firstPlane; // per flight in file order
    int32_t plane = 1;
    files.Udl.push_back("; Planes");
    for (const TQuickMission& m : plan.Missions) {
        for (const TQuickFlight& f : m.Flights) {
            firstPlane.push_back(plane);
            for (int32_t k = 0; k < f.Planes; ++k)
                files.Udl.push_back(std::string("PLANE ") + f.Plane + " " + Num(plane++) + " " +
                                    m.Nation + " 0 0 0 OK");
        }
    }
    files.Udl.insert(files.Udl.end(), {"; GBased", "", Closing(stamp)});

    auto& pdl = files.Pdl;
    pdl.insert(pdl.end(), {"; Players",
                           "PLAYER 0 1 USA",
                           "",
                           "; World",
                           "WORLD RED1000",
                           "WEATHER FINE",
                           "WORLD_TIME 01/04/2016 " + Clock(plan.StartTime),
                           "",
                           "; Files",
                           "MDL_FILE " + name + ".MDL",
                           "UDL_FILE " + name + ".UDL",
                           "",
                           "; Protagonists",
                           "PROT NATO USA",
                           std::string("PROT SOVIET ") + plan.Missions[1].Nation,
                           "",
                           "; Allegiance",
                           "ALLMAT",
                           "ALLY ENEMY ",
                           "ENEMY ALLY ",
                           "",
                           "; Completion",
                           "COMPLETION_CONDITION",
                           "IF \\"});
    const size_t enemies = plan.Missions[1].Flights.size();
    // Enemy flights are numbered 1..n after the player's 0; every line ends in a continuation
    // backslash and all but the last add &, so every enemy flight must be destroyed.
    for (size_t i = 0; i < enemies; ++i)
        pdl.push_back("FLIGHT_KILL " + Num(static_cast<int64_t>(i + 1)) +
                      (i + 1 < enemies ? " & \\" : " \\"));
    pdl.insert(pdl.end(),
               {"THEN DISPLAY CENTER 15 10 SUCCESS 1 \\", "QUIT_MENU 1",
                "IF_NOT PLAYER_DEAD THEN DISPLAY CENTER 15 10 FAILED 1 QUIT_MENU 1",
                "END_COMPLETION", "", "; Mission score", "MISSION_SCORE 100", "", Closing(stamp)});

    auto& mdl = files.Mdl;
    int32_t flight = 0;
    for (size_t m = 0; m < plan.Missions.size(); ++m) {
        const TQuickMission& mission = plan.Missions[m];
        mdl.push_back("; Mission " + std::string(m == 0 ? "Player" : "Bandits"));
        mdl.push_back("MISSION " + Num(static_cast<int64_t>(m)) + " PLANE " + mission.Nation + " " +
                      mission.Kind);
        for (const TQuickFlight& f : mission.Flights) {
            mdl.push_back("; Flight " + f.Callsign);
            mdl.push_back("FLIGHT " + Num(flight) + " " + f.Callsign + " " + f.Plane + " " +
                          f.Role);
            // Guns-only flights have an empty key and get no weapons line.
            if (*f.Loadout) mdl.push_back(std::string("WEAPONS ") + f.Loadout);
            for (size_t w = 0; w < f.Route.size(); ++w) {
                const TQuickWaypoint& p = f.Route[w];
                std::string line =
                    "WAYPOINT " + Num(static_cast<int64_t>(w)) + " " + p.Action + " ";
                // Airfield waypoints name their field instead of giving position and altitude.
                if (p.Airfield)
                    line += std::string("\"") + p.Airfield + "\" ";
                else
                    line += Position(p.X, p.Y) + " " + Num(p.Altitude) + " ";
                mdl.push_back(line + Clock(p.Time));
            }
            // Only flights with a target get an attack order; in this plan that is the player's.
            if (f.Target >= 0) mdl.push_back("ATTACK_PLANE_GROUP " + Num(f.Target));
            for (int32_t k = 0; k < f.Planes; ++k)
                mdl.push_back("ASSIGN_PLANES " + Num(firstPlane[flight] + k) + " " + Seats[k]);
            mdl.push_back("ENDFLIGHT");
            ++flight;
        }
        mdl.insert(mdl.end(), {"ENDMISSION", ""});
    }
    mdl.push_back(Closing(stamp));

    WriteBriefing(plan, files.Txt);
    return files;
}

std::string SaveQuickFiles(const TQuickFiles& files, const std::string& folder,
                           const std::string& name) {
    const std::pair<const char*, const std::vector<std::string>*> sets[] = {
        {".pdl", &files.Pdl}, {".udl", &files.Udl}, {".mdl", &files.Mdl}, {".txt", &files.Txt}};
    // Every file is written beside its target first and the four are put in place only when
    // all were written, so a failure leaves the previous set whole instead of a mixed one.
    std::vector<std::string> written;
    // The non-throwing remove skips a temporary already renamed away without failing.
    auto dropWritten = [&] {
        std::error_code ec;
        for (const std::string& temporary : written) std::filesystem::remove(temporary, ec);
    };
    for (const auto& [extension, lines] : sets) {
        // folder is joined to name as text, so it must end in its own separator.
        const std::string path = folder + name + extension + ".new";
        std::string text;
        // Each line ends in CR LF; binary mode keeps the stream from translating them.
        for (const std::string& line : *lines) text += line + "\r\n";
        // Cleared so the message reports only what this open, write or close set; when nothing
        // did, it names the file alone.
        errno = 0;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        // Recorded as soon as it opens, so a later write or close failure still deletes it.
        if (file) written.push_back(path);
        if (file) file.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (file) file.close();
        if (!file) {
            const int error = errno;
            dropWritten();
            return "cannot write " + folder + name + extension +
                   (error ? std::string(": ") + std::strerror(error) : "");
        }
    }
    // Reached only when all four temporaries exist, so written[i] lines up with sets[i].
    for (size_t i = 0; i < written.size(); ++i) {
        const std::string target = folder + name + sets[i].first;
        std::error_code ec;
        std::filesystem::rename(written[i], target, ec);
        if (ec) {
            dropWritten();
            return "cannot write " + target + ": " + ec.message();
        }
    }
    return {};
}
