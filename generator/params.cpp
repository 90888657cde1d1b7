/*
 * Turns either the host's record or a random draw into TGenParams, and says whether those
 * parameters can make a mission. TakeParams copies the record with no range checks.
 * DrawRandomParams draws every field in a fixed order from the shared TGenRandom, so a given seed
 * always gives the same parameters and leaves the generator in the same state. CheckParams then
 * tests both kinds of input against the rules that the composition relies on to end its loops and
 * stay inside its tables.
 */
#include "params.h"

#include <algorithm>

#include "catalogues.h"
#include "random.h"

namespace {

// A null text from the record becomes an empty string instead of being read.
std::string TextOf(const char* text) {
    return text ? std::string(text) : std::string();
}

// A share above 100 acts as 100 in every comparison the composition makes.
int32_t Share(uint8_t value) {
    return std::min<int32_t>(value, 100);
}

// Fills `count` empty allegiances with `word`, drawing airfields until an
// empty one comes up.
void GiveAllegiance(TGenRandom& random, TGenParams& p, int count, std::string_view word) {
    // taken advances only when the drawn slot is empty, so the loop ends only if at least count
    // slots are still empty. DrawRandomParams keeps enemies plus friends at six or fewer.
    for (int taken = 0; taken < count;) {
        auto& slot = p.Allegiance[random.GenRandom(AirfieldCount)];
        if (!slot.empty()) continue;
        slot = word;
        ++taken;
    }
}

} // namespace

bool TGenParams::Any(std::string_view allegiance) const {
    return std::find(Allegiance.begin(), Allegiance.end(), allegiance) != Allegiance.end();
}

// Copies field by field. WingmanRepeat, Multiplay, SpareBuffer and the unused and ignored bytes
// are not read. The byte flags become bools by != 0, the three shares pass through Share, and the
// other numbers are widened unchanged, so their ranges are left to CheckParams.
TGenParams TakeParams(const TMisParams& r) {
    TGenParams p;
    for (int i = 0; i < AirfieldCount; ++i) p.Allegiance[i] = TextOf(r.Allegiance[i]);
    p.PlayerKind = r.PlayerKind;
    p.IncludeAwacs = r.IncludeAwacs != 0;
    p.FlyAsWingman = r.FlyAsWingman != 0;
    p.SkillMax = r.SkillMax;
    p.SkillMin = r.SkillMin;
    p.IncludeFailures = r.IncludeFailures != 0;
    p.GroundEnemyShare = Share(r.GroundEnemyShare);
    p.AirEnemyShare = Share(r.AirEnemyShare);
    p.StrikeShare = Share(r.StrikeShare);
    p.ShipsMin = r.ShipsMin;
    p.ShipsMax = r.ShipsMax;
    p.GroupsMin = r.GroupsMin;
    p.GroupsMax = r.GroupsMax;
    p.FlightsMin = r.FlightsMin;
    p.FlightsMax = r.FlightsMax;
    p.HomeAirfield = TextOf(r.HomeAirfield);
    p.MixedNations = r.MixedNations != 0;
    p.PlayerSide = r.PlayerSide;
    p.EnemySide = r.EnemySide;
    p.TimeOfDay = r.TimeOfDay;
    p.StartSpread = r.StartSpread;
    p.FlyAsAwacs = r.FlyAsAwacs != 0;
    p.StartInAir = r.StartInAir != 0;
    p.AirStartShare = r.AirStartShare;
    return p;
}

TGenParams DrawRandomParams(TGenRandom& random) {
    TGenParams p;
    auto draw = [&](uint32_t n) { return static_cast<int32_t>(random.GenRandom(n)); };
    // Each maximum is its minimum plus a draw below the distance to 100, so it stays at most 99;
    // for example FlightsMin 30 gives FlightsMax 30..99. Ships use 31 instead, so ShipsMax is at
    // most 30.
    p.FlightsMin = 20 + draw(16);
    p.FlightsMax = p.FlightsMin + draw(100 - p.FlightsMin);
    p.GroupsMin = 10 + draw(24);
    p.GroupsMax = p.GroupsMin + draw(100 - p.GroupsMin);
    p.ShipsMin = 2 + draw(14);
    p.ShipsMax = p.ShipsMin + draw(31 - p.ShipsMin);
    p.AirStartShare = 10 + draw(99);
    p.StartInAir = draw(2) == 1;
    p.AirEnemyShare = Share(static_cast<uint8_t>(25 + draw(99)));
    p.StrikeShare = Share(static_cast<uint8_t>(25 + draw(99)));
    p.GroundEnemyShare = Share(static_cast<uint8_t>(20 + draw(99)));
    p.SkillMax = draw(4);
    p.SkillMin = draw(p.SkillMax); // GenRandom(0) is 0, so a maximum of 0 gives 0
    p.IncludeAwacs = draw(2) == 1;

    // enemies is 1..5 and friends is 1..(6 - enemies), so together they never exceed the six
    // airfields; enemies 4 gives friends 1 or 2. Enemy airfields are placed first, then friendly
    // ones, and the rest become inactive.
    const int enemies = 1 + draw(5);
    const int friends = 1 + draw(6 - enemies);
    GiveAllegiance(random, p, enemies, Enemy);
    GiveAllegiance(random, p, friends, Friendly);
    for (auto& a : p.Allegiance) {
        if (a.empty()) a = Inactive;
    }
    // This ends because at least one airfield was made friendly; draws repeat until one is hit.
    for (;;) {
        const int home = draw(AirfieldCount);
        if (p.Is(home, Friendly)) {
            p.HomeAirfield = GenAirfields[home].Name;
            break;
        }
    }
    static constexpr int32_t Kinds[] = {1, 2, 3, 5, 7, 8, 10, 11};
    p.PlayerKind = Kinds[draw(8)];
    // The coin is drawn even when mixed nations are then refused. Mixed nations come only with an
    // inactive airfield left over, as CheckParams requires.
    p.MixedNations = draw(2) == 1 && enemies + friends < AirfieldCount;
    p.IncludeFailures = draw(2) == 1;
    p.FlyAsWingman = draw(2) == 1;
    p.FlyAsAwacs = false;
    // PlayerSide is 1 or 2 and EnemySide is the other, the only pairs CheckParams accepts.
    p.PlayerSide = 1 + draw(2);
    p.EnemySide = 3 - p.PlayerSide;
    p.TimeOfDay = draw(5);
    static constexpr uint32_t Spreads[] = {67499, 43199, 21599, 13499, 86399};
    // The spread is below the time of day's table entry, so it is at most 86398, under
    // MaxStartSpread.
    p.StartSpread = draw(Spreads[p.TimeOfDay]);
    return p;
}

// The tests run in order and the first broken rule's text is returned; an empty result means every
// test passed.
std::string CheckParams(const TGenParams& p, int32_t mode) {
    if (!p.Any(Friendly)) return "no airfield is \"friendly\": the player's side has no airfield";
    if (!p.Any(Enemy)) return "no airfield is \"enemy\": the enemy side has no airfield";
    if (p.MixedNations && !p.Any(Inactive))
        return "mixed nations need an \"inactive\" airfield for the third nations' flights";
    // A negative index means the name matched none of the airfields.
    const int home = AirfieldIndex(p.HomeAirfield);
    if (home < 0) return "home airfield \"" + p.HomeAirfield + "\" is not one of the six airfields";
    if (!p.Is(home, Friendly))
        return "home airfield \"" + p.HomeAirfield + "\" is not a \"friendly\" airfield";
    if (!((p.PlayerSide == 1 && p.EnemySide == 2) || (p.PlayerSide == 2 && p.EnemySide == 1)))
        return "player side and enemy side must be 1 and 2 or 2 and 1";
    // Every role code is one the composition builds for some flight.
    if (p.PlayerKind < 0 || p.PlayerKind > 13)
        return "player mission kind " + std::to_string(p.PlayerKind) + " is unknown";
    struct Bounds {
        const char* What;
        int32_t Min, Max;
    };
    // Each pair is checked first for its order and then against MaxDrawnCount.
    for (const Bounds& b : {Bounds{"flights", p.FlightsMin, p.FlightsMax},
                            Bounds{"ground groups", p.GroupsMin, p.GroupsMax},
                            Bounds{"ships", p.ShipsMin, p.ShipsMax}}) {
        if (b.Min > b.Max)
            return std::string(b.What) + " minimum " + std::to_string(b.Min) +
                   " is above maximum " + std::to_string(b.Max);
        if (b.Max > MaxDrawnCount)
            return std::string(b.What) + " maximum " + std::to_string(b.Max) + " is above " +
                   std::to_string(MaxDrawnCount);
    }
    // The player's flight and the flights the rules place after it must exist.
    if (p.FlightsMin < 1) return "flights minimum must be at least 1: the player needs a flight";
    if (p.IncludeAwacs && p.FlightsMin < 3)
        return "include AWACS needs a flights minimum of at least 3 for the two AWACS flights";
    if (mode == bmCoop && p.FlyAsWingman && p.FlightsMin < 2)
        return "co-op as wingman needs a flights minimum of at least 2 to seat the fourth player";
    if (p.StartSpread < 0) return "start spread " + std::to_string(p.StartSpread) + " is negative";
    // The random mode draws below a day; much more and the clock times of the
    // set overflow or pass what a mission file can hold.
    if (p.StartSpread > MaxStartSpread)
        return "start spread " + std::to_string(p.StartSpread) + " is above " +
               std::to_string(MaxStartSpread) + " seconds (one day)";
    return {};
}
