/*
 * Fills a TGenContext with a mission's contents: the side of each flight, the ground groups and
 * ships with their positions, and then, flight by flight, the aircraft type, role, plane count,
 * airfields, route, route points and start delay. Every choice comes from the context's draws, and
 * results that are thrown away are still drawn, so with the same seed the output depends on the
 * exact order of calls. Flights, groups, ships and the target reference tables keep an empty slot
 * 0 and number their items from 1. Later flights read the per-camp records (listed flights,
 * escorts used, the protectable flight) that earlier flights fill. CreateShips numbers its targets
 * after the final GroupCount, and DrawRole reads the ship tables, so ground groups come before
 * ships, and ships before ComposeFlights.
 */
#include "compose.h"

#include <algorithm>
#include <string>

#include "routes.h"

namespace {

// Linear search through a short brace list.
bool OneOf(int32_t v, std::initializer_list<int32_t> values) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

// ---- A. Flight sides ------------------------------------------------------

void GiveFlightSide(TGenContext& ctx, int32_t c, int32_t& others, int32_t& own) {
    // Balances the sides toward AirEnemyShare as flights are visited. own and others count the
    // flights given a side so far.
    const TGenParams& p = ctx.Params;
    int32_t& side = ctx.Flights[c].Side;
    // With mixed nations the side is drawn from 0..4. Otherwise it is 1 or 2.
    side = p.MixedNations ? ctx.Draw(0, 4) : ctx.Draw(1, 2);
    (side == p.PlayerSide ? own : others)++;
    // The shares compared exactly: others / (others + own) * 100 against the share.
    const int64_t total = others + own;
    // The shares are compared without division. With AirEnemyShare 50 and counts others 2, own 1,
    // the total is 3 and 200 > 150, so a flight on another side is moved to the player's side and
    // the counts become 1 and 2.
    if (others * 100LL > p.AirEnemyShare * total && side != p.PlayerSide) {
        side = p.PlayerSide;
        --others, ++own;
    } else if (p.AirEnemyShare * total > others * 100LL && side == p.PlayerSide) {
        // The redraw ends only on a side other than the player's. Draws from 0..4 always offer
        // other sides, so the loop can end.
        if (p.MixedNations) {
            do side = ctx.Draw(0, 4);
            while (side == p.PlayerSide);
        } else {
            side = p.EnemySide;
        }
        ++others, --own;
    }
    // Whatever the balancing did, the player's flight ends on the player's side, and the counts
    // are corrected so that later flights see the true split.
    if (c == ctx.PlayerFlight && side != p.PlayerSide) {
        side = p.PlayerSide;
        --others, ++own;
    }
}

// ---- B. and C. Ground groups and ships ---------------------------------------

// The side of a new ground group or ship, steering toward the ground enemy share.
int32_t DrawSurfaceSide(TGenContext& ctx, bool first, int32_t own, int32_t enemy) {
    const TGenParams& p = ctx.Params;
    // This draw is made on every call, even when its value is not used, so the number of draws
    // stays the same whatever the share.
    const int32_t drawn = ctx.Draw(1, 2);
    const int32_t share = p.GroundEnemyShare;
    // A share of 0 or less puts every group and ship on the player's side.
    if (share <= 0) return p.PlayerSide;
    // The first item has no counts to balance yet: a share above 50 goes to the enemy, below 50 to
    // the player, and exactly 50 takes the drawn 1 or 2.
    if (first) {
        if (share > 50) return p.EnemySide;
        if (share < 50) return p.PlayerSide;
        return drawn;
    }
    // The counts are taken before this item. With share 30, enemy 1 and own 2, 30 * 3 = 90 is less
    // than 100, so the item goes to the player's side.
    return share * int64_t(enemy + own) >= enemy * 100LL ? p.EnemySide : p.PlayerSide;
}

// Groups of these types pass their side and area on to their follow-up.
bool StartsOrContinuesChain(int32_t type) {
    // These are the chain starts and middles of GroundTypes (1 -> 2, 7 -> 8 -> 14, 9 -> 10 -> 11).
    // The chain ends 2, 11 and 14 leave the chain state unchanged.
    return OneOf(type, {1, 7, 8, 9, 10});
}

// On a draw of 0 the position lies within ±500 of the airfield's point. Otherwise it lies within
// ±250 of a random area target of that airfield. Yo is always offset before Xo.
TGenPos DrawGroundPosition(TGenContext& ctx, int32_t airfield) {
    TGenPos pos;
    if (ctx.Draw(0, 1) == 0) {
        pos = GenAirfields[airfield].Point;
        pos.Yo += ctx.Draw(0, 1000) - 500;
        pos.Xo += ctx.Draw(0, 1000) - 500;
    } else {
        const TGenTargetList list = AreaTargets(airfield);
        const int32_t entry = ctx.Draw(1, static_cast<int32_t>(list.size()));
        pos = list[entry - 1].Pos();
        pos.Yo += ctx.Draw(0, 500) - 250;
        pos.Xo += ctx.Draw(0, 500) - 250;
    }
    return pos;
}

// Draws airfields until accepts takes one. At least one of the six airfields must pass accepts, or
// the loop does not return.
int32_t DrawAirfieldWhere(TGenContext& ctx, auto accepts) {
    int32_t a;
    do a = ctx.Draw(0, 5);
    while (!accepts(a));
    return a;
}

// Inclusive ranges of map pixels, Ys first and then Xs.
struct TShipZone {
    int32_t YsLo, YsHi, XsLo, XsHi;
};

// Airfields 2, 3 and 5 have their own zone. Every other index uses the default zone.
TShipZone ShipZone(int32_t airfield) {
    switch (airfield) {
    case 2:
        return {70, 75, 290, 293};
    case 3:
        return {50, 60, 298, 305};
    case 5:
        return {55, 64, 310, 330};
    default:
        return {91, 100, 270, 280};
    }
}

// A zone without sea would make the position draw endless.
void RequireSea(const TGenContext& ctx, int32_t airfield) {
    // Checks every pixel of the zone once, stopping at the first sea pixel. The ship position loop
    // in CreateShips repeats until it lands on sea, so a zone without sea is turned into a
    // TGenFailure that names the water file and the airfield.
    const TShipZone z = ShipZone(airfield);
    for (int32_t ys = z.YsLo; ys <= z.YsHi; ++ys)
        for (int32_t xs = z.XsLo; xs <= z.XsHi; ++xs)
            if (ctx.Water.IsSea(xs, ys)) return;
    throw TGenFailure(std::string(WaterFileName) + " marks no sea in the ship zone of " +
                      GenAirfields[airfield].Name);
}

// ---- D. Flights --------------------------------------------------------------

TGenCamp& CampOfFlight(TGenContext& ctx, int32_t c) {
    return ctx.Camps[CampOf(ctx, ctx.Flights[c].Side)];
}

// True while a camp has listed flights beyond those already given an escort. EscortCount counts
// the listed positions 1..EscortCount, and ChooseRoute advances EscortsUsed.
bool Unescorted(const TGenCamp& camp) {
    return camp.EscortCount > camp.EscortsUsed;
}

// The other side's ships; third nations have none to fight.
bool OpposingShipsExist(const TGenContext& ctx, int32_t camp) {
    // A size above 1 means at least one ship, because slot 0 of each table is the empty
    // placeholder.
    if (camp == PlayerCamp) return ctx.EnemyShipRefs.size() > 1;
    if (camp == EnemyCamp) return ctx.OwnShipRefs.size() > 1;
    return false;
}

bool OwnShipsExist(const TGenContext& ctx, int32_t camp) {
    if (camp == PlayerCamp) return ctx.OwnShipRefs.size() > 1;
    if (camp == EnemyCamp) return ctx.EnemyShipRefs.size() > 1;
    return false;
}

// True as soon as any camp has listed at least one flight.
bool AnyCampListed(const TGenContext& ctx) {
    return std::any_of(ctx.Camps.begin(), ctx.Camps.end(),
                       [](const TGenCamp& camp) { return camp.EscortCount > 0; });
}

// D1: the running balance toward the strike share.
bool StrikeFlag(TGenContext& ctx, int32_t c) {
    // The draw is kept so that the sequence stays aligned. With StrikeShare 40, flight 1 strikes
    // (0 < 40), flight 2 does not (100 < 80 fails) and flight 3 does (100 < 120).
    ctx.Draw(0, 1); // made, without effect
    const bool flag = ctx.StrikeCount * 100LL < int64_t(ctx.Params.StrikeShare) * c;
    ctx.StrikeCount += flag;
    return flag;
}

// D2
void DrawAircraftType(TGenContext& ctx, int32_t c) {
    const TGenParams& p = ctx.Params;
    // m runs from 1 to 12 with AWACS and from 1 to 10 without. Each 12 drawn counts toward
    // TankerDraws, and from the fifth one on it is redrawn from 1..11. An 11 reached either way is
    // then handled the same way with JstarsDraws and a redraw from 1..10.
    int32_t m = ctx.Draw(1, p.IncludeAwacs ? 12 : 10);
    if (m == 12 && ++ctx.TankerDraws > 4) m = ctx.Draw(1, 11);
    if (m == 11 && ++ctx.JstarsDraws > 4) m = ctx.Draw(1, 10);
    // Index 0 is unused. m = 9 gives type 12 and m = 10 gives type 13.
    static constexpr int32_t TypeByDraw[] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15};
    int32_t type = TypeByDraw[m];
    if (c == ctx.PlayerFlight) type = 0;
    // With AWACS, the two flights that follow the player's are type 8, and this overrides the
    // draw.
    if (p.IncludeAwacs && (c == ctx.PlayerFlight + 1 || c == ctx.PlayerFlight + 2)) type = 8;
    // While any camp has listed a flight, types 2, 3, 6 and 13 are redrawn once: d = 0 gives type
    // 0, d = 1 gives type 1, and d = 2 keeps the drawn type.
    if (AnyCampListed(ctx) && OneOf(type, {2, 3, 6, 13})) {
        const int32_t d = ctx.Draw(0, 2);
        if (d == 0) type = 0;
        if (d == 1) type = 1;
    }
    ctx.Flights[c].Type = type;
}

// D3 for the player's flight: the chosen kind, with the substitutions told.
int32_t PlayerRole(TGenContext& ctx, int32_t c) {
    // The checks run in this order, so a kind 8 turned into 9 is not checked again as a ship
    // attack. Each substitution shows its notice. Kind 3 is returned as role 6.
    const TGenCamp& camp = CampOfFlight(ctx, c);
    int32_t kind = ctx.Params.PlayerKind;
    if (kind == 1 && !Unescorted(camp)) {
        ctx.ShowInfo(NoEscortNotice.First, NoEscortNotice.Second);
        kind = 2;
    }
    // Wild weasel needs a protectable flight in the player's camp or an earlier target recorded by
    // JoinProtectedFlight.
    if (kind == 8 && camp.Protectable == 0 && ctx.LastWildWeaselTarget == 0) {
        ctx.ShowInfo(NoWildWeaselNotice.First, NoWildWeaselNotice.Second);
        kind = 9;
    }
    // A ship attack with no ship to attack would leave the ship pick nothing.
    if (kind == 10 && !OpposingShipsExist(ctx, PlayerCamp)) {
        ctx.ShowInfo(NoShipNotice.First, NoShipNotice.Second);
        kind = 9;
    }
    return kind == 3 ? 6 : kind;
}

// D3 for the other flights, by aircraft type.
int32_t DrawRole(TGenContext& ctx, int32_t c, bool strike) {
    // Gives the role of a flight other than the player's, based on its type. For some types a
    // strike flag, a protectable flight or an unescorted listed flight forces the role.
    const TGenFlight& f = ctx.Flights[c];
    const int32_t campIndex = CampOf(ctx, f.Side);
    const TGenCamp& camp = ctx.Camps[campIndex];
    const bool unescorted = Unescorted(camp);
    const bool protectable = camp.Protectable != 0;
    const bool ships = OpposingShipsExist(ctx, campIndex);
    int32_t v = 0;
    switch (f.Type) {
    case 0: {
        // The wider draw, when it applies, follows the narrow one and replaces it.
        do {
            // Both draws are made when ships exist, so the sequence advances twice each time
            // round.
            v = ctx.Draw(2, 10);
            if (ships) v = ctx.Draw(2, 13);
        } while (v == 8);
        if (strike) {
            if (protectable) v = 8;
        } else if (unescorted) {
            v = 1;
        }
        // v = 9 gives role 12, and v = 11 to 13 give role 10. Index 0 and 1 are reached only
        // through the forced values.
        static constexpr int32_t Roles[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 10, 10, 10};
        return Roles[v];
    }
    case 1: {
        v = ctx.Draw(2, 7);
        // An unescorted listed flight forces role 1, except for strike flights of the player's
        // camp.
        if (unescorted && (campIndex != PlayerCamp || !strike)) v = 1;
        static constexpr int32_t Roles[] = {0, 1, 2, 4, 6, 7, 12, 13};
        return Roles[v];
    }
    case 2:
        return ctx.Draw(0, 1) == 0 ? 2 : 13;
    case 3: {
        static constexpr int32_t Roles[] = {2, 3, 13};
        return Roles[ctx.Draw(0, 2)];
    }
    case 4:
    case 12:
        // Always gives 0. The draw is kept only to advance the sequence.
        ctx.Draw(0, 0);
        if (ships) return ctx.Draw(0, 1) == 0 ? 9 : 10;
        return 9;
    case 5:
    case 7: {
        do {
            v = ctx.Draw(1, 4);
            if (f.Type == 7 && ships) v = ctx.Draw(1, 7);
        } while (v == 3);
        if (protectable) v = 3;
        static constexpr int32_t Roles[] = {0, 5, 7, 8, 12, 10, 10, 10};
        return Roles[v];
    }
    case 6: {
        static constexpr int32_t Roles[] = {3, 4, 6};
        return Roles[ctx.Draw(0, 2)];
    }
    case 8:
        return 11;
    case 13:
        return ctx.Draw(0, 1) == 0 ? 3 : 4;
    // TypeByDraw yields 14 and 15 here, and both get role 6.
    default: // 14 and 15
        return 6;
    }
}

void DrawCapKind(TGenContext& ctx, int32_t c) {
    TGenFlight& f = ctx.Flights[c];
    const int32_t camp = CampOf(ctx, f.Side);
    // Third-camp flights get kind 0. A camp whose own ships exist draws 1 or 2. All others get 1.
    if (camp == ThirdCamp)
        f.CapKind = 0;
    else if (OwnShipsExist(ctx, camp))
        f.CapKind = ctx.Draw(1, 2);
    else
        f.CapKind = 1;
}

// D2 to D4: type and role, redrawn until the role agrees with the strike flag.
void ChooseTypeAndRole(TGenContext& ctx, int32_t c, bool strike) {
    // The type is redrawn on every try, so the type counters in DrawAircraftType advance each time
    // round. The CapKind kept is the one from the last try.
    TGenFlight& f = ctx.Flights[c];
    for (;;) {
        DrawAircraftType(ctx, c);
        f.Role = c == ctx.PlayerFlight ? PlayerRole(ctx, c) : DrawRole(ctx, c, strike);
        if (f.Role == 2) DrawCapKind(ctx, c);
        // The player's flight and high-value types keep their first draw. The rest retry until
        // their attack status matches the strike flag.
        if (c == ctx.PlayerFlight || IsHighValueType(f.Type)) return;
        if (IsAttackRole(f.Role) == strike) return;
    }
}

void SetEscortEntry(TGenCamp& camp, int32_t position, int32_t c) {
    // The list grows with zeros, so any position can be written directly. A 0 entry leaves an
    // escort without a linked flight.
    if (static_cast<size_t>(position) >= camp.EscortList.size())
        camp.EscortList.resize(position + 1, 0);
    camp.EscortList[position] = c;
}

// D5
void ListFlight(TGenContext& ctx, int32_t c) {
    const TGenFlight& f = ctx.Flights[c];
    const int32_t campIndex = CampOf(ctx, f.Side);
    TGenCamp& camp = ctx.Camps[campIndex];
    // A role 8 flight is written at position EscortCount, the slot of the most recently listed
    // flight, without advancing the count. Only the player's flight is also added at the next
    // position.
    if (f.Role == 8) {
        if (campIndex == ThirdCamp) return;
        SetEscortEntry(camp, camp.EscortCount, c);
        if (c == ctx.PlayerFlight) SetEscortEntry(camp, ++camp.EscortCount, c);
        return;
    }
    // Only attack-type roles other than 8, plus types 14 and 15, are listed for escorting.
    if (!OneOf(f.Role, {5, 7, 9, 10, 11, 12}) && !OneOf(f.Type, {14, 15})) return;
    SetEscortEntry(camp, ++camp.EscortCount, c);
    // Protectable keeps the latest listed flight that is neither high-value nor role 10.
    if (!IsHighValueType(f.Type) && f.Role != 10) camp.Protectable = c;
}

// D6
void DrawPlanes(TGenContext& ctx, int32_t c) {
    TGenFlight& f = ctx.Flights[c];
    // Starts with 1 to 4 planes. The real number is drawn every time, and a single plane becomes
    // two when it is above 0.3.
    f.Planes = 1 + ctx.Draw(0, 3);
    const double real = ctx.GenRandomReal();
    if (f.Planes == 1 && real > 0.3) f.Planes = 2;
    // The rules that follow take precedence: role 11 and types 14 and 15 always fly one plane, and
    // role 1 flies at least two.
    if (f.Role == 11 || OneOf(f.Type, {14, 15})) f.Planes = 1;
    if (f.Role == 1) f.Planes = std::max(f.Planes, 2);
}

// One airfield of the flight's allegiance. A draw follows the successful try.
int32_t DrawFlightAirfield(TGenContext& ctx, std::string_view word, int32_t first) {
    // Loops until it finds an airfield whose allegiance is word. At least one airfield must have
    // that allegiance. With first = 2 failing and the next draw 4 passing, the call returns 4
    // after two draws.
    int32_t a = first;
    for (;;) {
        const bool ok = ctx.Params.Is(a, word);
        const int32_t next = ctx.Draw(0, 5);
        if (ok) return a;
        a = next;
    }
}

// D7
void ChooseAirfields(TGenContext& ctx, int32_t c) {
    TGenFlight& f = ctx.Flights[c];
    const int32_t camp = CampOf(ctx, f.Side);
    std::string_view word = Friendly;
    // Only flights outside the player's flight look at their camp. Enemy-camp flights use enemy
    // airfields, and third-camp flights use inactive ones.
    if (c != ctx.PlayerFlight && camp == EnemyCamp) word = Enemy;
    if (c != ctx.PlayerFlight && camp == ThirdCamp) {
        word = Inactive;
        // A third-camp flight has no ships to fight, so role 10 becomes 8.
        if (f.Role == 10) f.Role = 8;
    }
    int32_t first = ctx.Draw(0, 5);
    // The draw is still made for the player's flight and then replaced by its home airfield.
    if (c == ctx.PlayerFlight) first = AirfieldIndex(ctx.Params.HomeAirfield);
    const int32_t takeoff = DrawFlightAirfield(ctx, word, first);
    // Slot 1 holds the takeoff point and slot 5 the landing point. The landing airfield starts
    // from a fresh draw.
    f.Slots[1].SetPos(GenAirfields[takeoff].Point);
    f.TakeoffName = GenAirfields[takeoff].Name;
    const int32_t landing = DrawFlightAirfield(ctx, word, ctx.Draw(0, 5));
    f.Slots[5].SetPos(GenAirfields[landing].Point);
    f.LandingName = GenAirfields[landing].Name;
}

// D8
void ChooseRoute(TGenContext& ctx, int32_t c) {
    TGenFlight& f = ctx.Flights[c];
    if (f.Role != 1) {
        BuildRoute(ctx, c);
        return;
    }
    TGenCamp& camp = CampOfFlight(ctx, c);
    // EscortsUsed is incremented before the read, so escorts take positions 1, 2 and so on. Past
    // the end of the list, or at a 0 entry, the escort gets no link.
    ++camp.EscortsUsed;
    f.Linked = camp.EscortsUsed < static_cast<int32_t>(camp.EscortList.size())
                   ? camp.EscortList[camp.EscortsUsed]
                   : 0;
    if (f.Linked == 0) return; // an escort is composed only while one is unescorted
    // A third-camp escort takes the side of the flight it escorts.
    if (CampOf(ctx, f.Side) == ThirdCamp) f.Side = ctx.Flights[f.Linked].Side;
    CopyEscortRoute(ctx, c);
}

// D9
void ChooseRoutePoints(TGenContext& ctx, int32_t c) {
    TGenFlight& f = ctx.Flights[c];
    // r runs from 0 to 100. An air start takes 2 to 4 points, or 4 to 5 for attack roles. A ground
    // start takes 5.
    const int32_t r = ctx.Draw(0, 100);
    if (r < ctx.Params.AirStartShare) {
        f.RoutePoints = ctx.Draw(2, 4);
        if (IsAttackRole(f.Role)) f.RoutePoints = ctx.Draw(4, 5);
    } else {
        f.RoutePoints = 5;
    }
    // The overrides run in order and the last one wins. A player's flight with role 4 therefore
    // gets 2 points, and a linked escort copies its charge's points unless role 11 or type 14 or
    // 15 sets 4.
    if (c == ctx.PlayerFlight) f.RoutePoints = ctx.Params.StartInAir ? 4 : 5;
    if (f.Role == 4) f.RoutePoints = 2;
    if (f.Role == 1 && f.Linked != 0) f.RoutePoints = ctx.Flights[f.Linked].RoutePoints;
    if (f.Role == 11 || OneOf(f.Type, {14, 15})) f.RoutePoints = 4;
}

// A flight that starts in the air is there when the mission starts.
void ApplyAirStartDelay(TGenContext& ctx, TGenFlight& f) {
    // A flight with fewer than 5 points starts in the air at once, except role 4, which keeps its
    // delay. SmallestDelay keeps the minimum over all flights.
    if (f.Role != 4 && f.RoutePoints < 5) f.StartDelay = 0;
    ctx.SmallestDelay = std::min(ctx.SmallestDelay, f.StartDelay);
}

// Whether flight c is a wild weasel that joins its camp's protected flight in D11.
bool JoinsProtectedFlight(TGenContext& ctx, int32_t c) {
    return ctx.Flights[c].Role == 8 && CampOfFlight(ctx, c).Protectable != 0;
}

// D10
void ChooseStartDelay(TGenContext& ctx, int32_t c) {
    TGenFlight& f = ctx.Flights[c];
    // Draws a delay from 1 to StartSpread. High-value types start at 0. A wild weasel with a
    // protectable flight starts 180 before it, and a linked escort starts 90 before its charge.
    f.StartDelay = ctx.Draw(1, ctx.Params.StartSpread);
    const TGenCamp& camp = CampOfFlight(ctx, c);
    if (IsHighValueType(f.Type)) f.StartDelay = 0;
    if (f.Role == 8 && camp.Protectable != 0)
        f.StartDelay = ctx.Flights[camp.Protectable].StartDelay - 180;
    if (f.Role == 1 && f.Linked != 0) f.StartDelay = ctx.Flights[f.Linked].StartDelay - 90;
    // A joining wild weasel flies the protected flight's route points, not the
    // ones it drew: its air start is decided once it has them (D11). Deciding
    // it now could start it on the ground hours before the flight it protects.
    if (!JoinsProtectedFlight(ctx, c)) ApplyAirStartDelay(ctx, f);
}

// D11
void JoinProtectedFlight(TGenContext& ctx, int32_t c) {
    TGenFlight& f = ctx.Flights[c];
    if (f.Role != 8) return;
    const int32_t campIndex = CampOf(ctx, f.Side);
    TGenCamp& camp = ctx.Camps[campIndex];
    if (camp.Protectable == 0) return;
    // Runs after ChooseStartDelay for the same flight, so the air-start rule sees the route points
    // copied from the protected flight.
    CopyFromProtected(ctx, c, 1);
    ApplyAirStartDelay(ctx, f);
    f.Linked = camp.Protectable;
    // Recording the target lets PlayerRole accept a later wild weasel kind once Protectable has
    // been cleared.
    if (campIndex == PlayerCamp) ctx.LastWildWeaselTarget = camp.Protectable;
    // Clearing the field gives each protected flight at most one joining wild weasel.
    camp.Protectable = 0;
}

} // namespace

bool IsAttackRole(int32_t role) {
    return OneOf(role, {5, 7, 8, 9, 10, 12});
}

bool IsHighValueType(int32_t type) {
    return OneOf(type, {8, 14, 15});
}

// The player's side is tested first. Any side that is neither the player's nor the enemy's falls
// into the third camp.
int32_t CampOf(const TGenContext& ctx, int32_t side) {
    if (side == ctx.Params.PlayerSide) return PlayerCamp;
    if (side == ctx.Params.EnemySide) return EnemyCamp;
    return ThirdCamp;
}

void AssignFlightSides(TGenContext& ctx) {
    const int32_t n = ctx.FlightCount;
    // Slot 0 stays empty, so flights are numbered 1..n.
    ctx.Flights.assign(n + 1, TGenFlight{});
    std::vector<bool> visited(n + 1, false);
    int32_t others = 0, own = 0;
    for (int32_t k = 0; k < n; ++k) {
        int32_t c;
        // Visits the flights in random order: each visit redraws until it finds an unvisited
        // index, and the balance in GiveFlightSide sees the flights in that order.
        do c = ctx.Draw(1, n);
        while (visited[c]);
        visited[c] = true;
        GiveFlightSide(ctx, c, others, own);
    }
    // The two AWACS flights; the balance is not told of them.
    const TGenParams& p = ctx.Params;
    // These assignments come after the loop and leave the counts untouched. The enemy AWACS is
    // placed only when AirEnemyShare is nonzero, and only when that flight index exists.
    if (p.IncludeAwacs) {
        if (ctx.PlayerFlight + 1 <= n) ctx.Flights[ctx.PlayerFlight + 1].Side = p.PlayerSide;
        if (ctx.PlayerFlight + 2 <= n && p.AirEnemyShare != 0)
            ctx.Flights[ctx.PlayerFlight + 2].Side = p.EnemySide;
    }
}

void CreateGroundGroups(TGenContext& ctx) {
    const TGenParams& p = ctx.Params;
    // Every group is kept, follow-ups past the drawn count included: the
    // tables grow with them and nothing is written past their end.
    ctx.Groups.assign(1, TGenGroup{});
    ctx.OwnGroundRefs.assign(1, TGenTargetRef{});
    ctx.EnemyGroundRefs.assign(1, TGenTargetRef{});
    int32_t own = 0, enemy = 0;
    int32_t pending = 0, chainSide = 0, chainArea = 0;
    std::array<int32_t, 3> sevens{};
    for (int32_t i = 1; i <= ctx.GroupCount; ++i) {
        TGenGroup g;
        do g.Type = ctx.Draw(1, 16);
        while (IsGroundFollowUp(g.Type));
        g.Side = DrawSurfaceSide(ctx, i == 1, own, enemy);
        // Type 7 is capped at 99 per side. The redraw leaves out the chain types 2, 7, 8, 10, 11
        // and 14.
        if (g.Type == 7 && sevens[g.Side] >= 99) {
            do g.Type = ctx.Draw(1, 16);
            while (OneOf(g.Type, {2, 7, 8, 10, 11, 14}));
        }
        // A pending follow-up replaces the drawn type, and GroupCount grows so that the loop runs
        // once more. GroupCount 3 with a 7 drawn first gives groups 7, 8 and 14 and then one more
        // drawn group, five in all. The type and side draws for this iteration are still made.
        if (pending != 0) {
            ++ctx.GroupCount;
            g.Type = pending;
        }
        pending = GroundFollowUp(g.Type);
        g.Units = ctx.Draw(1, 4);
        const bool followUp = IsGroundFollowUp(g.Type);
        if (followUp) g.Side = chainSide;
        if (StartsOrContinuesChain(g.Type)) chainSide = g.Side;

        const int32_t a =
            DrawAirfieldWhere(ctx, [&](int32_t x) { return p.Is(x, Friendly) || p.Is(x, Enemy); });
        // Kind 1 when the group's side agrees with the airfield: player side at a friendly field,
        // or another side at a non-friendly one. Otherwise kind 2.
        const bool home = (g.Side == p.PlayerSide) == p.Is(a, Friendly);
        g.Kind = home ? 1 : 2;
        const int32_t area = followUp ? chainArea : a;
        if (StartsOrContinuesChain(g.Type)) chainArea = area;

        // The position draws are made even for follow-ups, which then replace the result with the
        // previous group's position offset by ±13.
        g.Pos = DrawGroundPosition(ctx, area);
        if (followUp) {
            g.Pos = ctx.Groups[i - 1].Pos;
            g.Pos.Yo += ctx.Draw(0, 26) - 13;
            g.Pos.Xo += ctx.Draw(0, 26) - 13;
        }
        // A target by the shore, or an offset past it, would put the vehicles in the water.
        g.Pos = ctx.Water.Nearest(g.Pos, false);
        if (g.Type == 7) ++sevens[g.Side];
        ctx.Groups.push_back(g);
        const bool mine = g.Side == p.PlayerSide;
        (mine ? ctx.OwnGroundRefs : ctx.EnemyGroundRefs)
            .push_back({"Mobile SAM/AAA/Tank", 3999 + i, g.Pos});
        ++(mine ? own : enemy);
    }
}

void CreateShips(TGenContext& ctx) {
    const TGenParams& p = ctx.Params;
    ctx.Ships.assign(1, TGenShip{});
    ctx.OwnShipRefs.assign(1, TGenTargetRef{});
    ctx.EnemyShipRefs.assign(1, TGenTargetRef{});
    int32_t own = 0, enemy = 0;
    std::array<int32_t, 3> sevens{};
    for (int32_t i = 1; i <= ctx.ShipCount; ++i) {
        TGenShip s;
        // Types 2, 8, 10 and 11 are never used for ships, and type 7 is capped at two per side.
        do s.Type = ctx.Draw(1, 13);
        while (OneOf(s.Type, {2, 8, 10, 11}));
        s.Side = DrawSurfaceSide(ctx, i == 1, own, enemy);
        if (s.Type == 7 && sevens[s.Side] >= 2) {
            do s.Type = ctx.Draw(1, 13);
            while (s.Type == 7);
        }
        const bool mine = s.Side == p.PlayerSide;
        const std::string_view word = mine ? Friendly : Enemy;
        // The ship sits by an airfield of its own allegiance, friendly for the player's side and
        // enemy otherwise.
        const int32_t a = DrawAirfieldWhere(ctx, [&](int32_t x) { return p.Is(x, word); });
        RequireSea(ctx, a);
        const TShipZone z = ShipZone(a);
        do {
            s.Pos.Ys = ctx.Draw(z.YsLo, z.YsHi);
            s.Pos.Xs = ctx.Draw(z.XsLo, z.XsHi);
            s.Pos.Yo = ctx.Draw(-250, 250);
            s.Pos.Xo = ctx.Draw(-250, 250);
        } while (!ctx.Water.IsSea(s.Pos.Xs, s.Pos.Ys));
        // The offsets may carry the ship over the coast into a land pixel.
        s.Pos = ctx.Water.Nearest(s.Pos, true);
        if (s.Type == 7) ++sevens[s.Side];
        ctx.Ships.push_back(s);
        (mine ? ctx.OwnShipRefs : ctx.EnemyShipRefs)
            .push_back({"Enemy Ship", 3999 + ctx.GroupCount + i, s.Pos});
        ++(mine ? own : enemy);
    }
}

void ComposeFlights(TGenContext& ctx) {
    // Resets the per-run counters and the camp records. Then each flight runs steps D1 to D11 in a
    // fixed order, reading the camps, delays and routes left by earlier flights.
    ctx.GenRandomize();
    ctx.StrikeCount = 0;
    ctx.Camps = {};
    for (int32_t c = 1; c <= ctx.FlightCount; ++c) {
        const bool strike = StrikeFlag(ctx, c);
        ChooseTypeAndRole(ctx, c, strike);
        ListFlight(ctx, c);
        DrawPlanes(ctx, c);
        ChooseAirfields(ctx, c);
        ChooseRoute(ctx, c);
        ChooseRoutePoints(ctx, c);
        ChooseStartDelay(ctx, c);
        JoinProtectedFlight(ctx, c);
    }
}
