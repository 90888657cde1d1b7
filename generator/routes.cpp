/*
 * Builds each flight's five route slots from the shared context. The position of each slot and the
 * order of draws both come from ctx's random sequence, so the order of calls fixes the mission.
 * Attack roles choose a target at slot 3 and then place slots 2 and 4 around the midpoint of
 * takeoff and target. Patrol roles place slots around takeoff, a fixed target, a ship or a random
 * box. Wild weasels (role 8) take slots from the flight their camp protects, and escorts copy the
 * escorted flight.
 */
#include "routes.h"

#include <algorithm>

#include "compose.h"

namespace {

enum class Territory { Opposing, Own };

// Third-nation flights accept any airfield. Otherwise the player's camp wants friendly airfields
// as its own and enemy ones as opposing, and the enemy camp wants the reverse.
bool Accepts(const TGenContext& ctx, int32_t camp, Territory t, int32_t airfield) {
    if (camp == ThirdCamp) return true;
    const bool playerSide = camp == PlayerCamp;
    const bool wantFriendly = (t == Territory::Own) == playerSide;
    return ctx.Params.Is(airfield, wantFriendly ? Friendly : Enemy);
}

// Only the pixel fields are held to 5..395; the offsets inside the pixel are left as drawn.
void Clamp(TGenSlot& s) {
    s.Ys = std::clamp(s.Ys, 5, 395);
    s.Xs = std::clamp(s.Xs, 5, 395);
}

// Each of the four fields moved by a draw lo..hi, in the records' order.
void Jitter(TGenContext& ctx, TGenSlot& s, int32_t lo, int32_t hi) {
    // The four draws happen in this order every time; reordering them changes every later draw of
    // the mission.
    s.Ys += ctx.Draw(lo, hi);
    s.Yo += ctx.Draw(lo, hi);
    s.Xs += ctx.Draw(lo, hi);
    s.Xo += ctx.Draw(lo, hi);
}

void MovedFrom(TGenContext& ctx, TGenSlot& s, const TGenSlot& from, int32_t lo, int32_t hi) {
    s.SetPos(from.Pos());
    Jitter(ctx, s, lo, hi);
}

void RandomBoxPoint(TGenContext& ctx, TGenSlot& s) {
    s.Ys = ctx.Draw(30, 149);
    s.Yo = ctx.Draw(30, 149);
    s.Xs = ctx.Draw(170, 359);
    s.Xo = ctx.Draw(170, 359);
}

// Near the middle of the line from takeoff to target.
void PlaceBetween(TGenContext& ctx, int32_t c, int32_t d) {
    TGenFlight& f = ctx.Flights[c];
    const TGenSlot& a = f.Slots[1];
    const TGenSlot& b = f.Slots[3];
    TGenSlot& s = f.Slots[d];
    // Integer midpoint plus a jitter: takeoff Ys 100 and target Ys 200 give 140..159.
    s.Ys = (a.Ys + b.Ys) / 2 + ctx.Draw(-10, 9);
    s.Yo = (a.Yo + b.Yo) / 2 + ctx.Draw(-25, 24);
    s.Xs = (a.Xs + b.Xs) / 2 + ctx.Draw(-10, 9);
    s.Xo = (a.Xo + b.Xo) / 2 + ctx.Draw(-25, 24);
}

// Returns the entry picked (for a runway, the airfield's static).
TGenPick PickFixedTarget(TGenContext& ctx, int32_t c, int32_t d, Territory t) {
    TGenFlight& f = ctx.Flights[c];
    const int32_t camp = CampOf(ctx, f.Side);
    int32_t a;
    // This ends only if some airfield is acceptable; third nations take any.
    do a = ctx.Draw(0, 5);
    while (!Accepts(ctx, camp, t, a));
    const bool onAirfield = ctx.Draw(0, 1) == 1;
    TGenPick pick = PickStatic(ctx.Random, onAirfield ? AirfieldTargets(a) : AreaTargets(a));
    // The coin and the first pick are drawn for role 12 too, so the draws up to here are the same
    // whatever the role.
    if (f.Role == 12) {
        // The runway itself; the airfield's statics give the other aircraft's aims.
        pick = PickStatic(ctx.Random, AirfieldTargets(a));
        f.AttackTexts = pick.AttackTexts;
        f.Slots[d].SetPos(GenAirfields[a].Point);
        f.TargetKind = 2;
        f.TargetName = GenAirfields[a].RunwayName;
        return pick;
    }
    f.AttackTexts = pick.AttackTexts;
    f.Slots[d].SetPos(pick.Pos);
    // Only the target slot records the target's kind and name; slot 2 uses just the position and
    // the returned pick.
    if (d == 3) {
        f.TargetKind = 1;
        f.TargetName = pick.Name;
    }
    return pick;
}

// The opposing side's list of ground groups or ships, or null for third nations.
const std::vector<TGenTargetRef>* OpposingRefs(const TGenContext& ctx, int32_t camp, bool ships) {
    if (camp == PlayerCamp) return ships ? &ctx.EnemyShipRefs : &ctx.EnemyGroundRefs;
    if (camp == EnemyCamp) return ships ? &ctx.OwnShipRefs : &ctx.OwnGroundRefs;
    return nullptr;
}

// A ground group (role 5) or ship (role 10) of the other side; a fixed target
// when there is none to pick.
void PickSurfaceTarget(TGenContext& ctx, int32_t c, int32_t d, bool ships) {
    TGenFlight& f = ctx.Flights[c];
    const auto* refs = OpposingRefs(ctx, CampOf(ctx, f.Side), ships);
    // Entry 0 is never picked, so a list of one entry or none falls back to a fixed target on the
    // opposing side. With four entries the draw is 1..3.
    if (!refs || refs->size() <= 1) {
        PickFixedTarget(ctx, c, d, Territory::Opposing);
        return;
    }
    const TGenTargetRef& e = (*refs)[ctx.Draw(1, static_cast<int32_t>(refs->size()) - 1)];
    f.Slots[d].SetPos(e.Pos);
    if (d == 3) {
        f.TargetKind = ships ? 4 : 3;
        f.TargetUnit = e.Unit;
        f.TargetName = e.Name;
    }
}

void ChooseTarget(TGenContext& ctx, int32_t c) {
    switch (ctx.Flights[c].Role) {
    case 5:
        PickSurfaceTarget(ctx, c, 3, false);
        break;
    case 8:
        CopyFromProtected(ctx, c, 3);
        break;
    case 10:
        PickSurfaceTarget(ctx, c, 3, true);
        break;
    default: // 7, 9, 12
        PickFixedTarget(ctx, c, 3, Territory::Opposing);
        break;
    }
}

void BuildAttackSlot(TGenContext& ctx, int32_t c, int32_t d) {
    TGenFlight& f = ctx.Flights[c];
    // The player's camp gets its Protectable set here when it is still 0, whatever camp this
    // flight belongs to.
    if (f.Role == 8 && ctx.Camps[PlayerCamp].Protectable == 0)
        ctx.Camps[PlayerCamp].Protectable = ctx.LastWildWeaselTarget;
    if (d == 3) {
        ChooseTarget(ctx, c);
        // The target slot's altitude is drawn as 500..4999; the other attack slots use 500..15499.
        f.Slots[3].Alt = ctx.Draw(500, 4999);
        Clamp(f.Slots[3]);
        return;
    }
    if (f.Role == 8) CopyFromProtected(ctx, c, d);
    // Slot 2 was placed before the target was known; with slot 4 it is placed
    // again toward the target.
    if (d == 4) PlaceBetween(ctx, c, 2);
    PlaceBetween(ctx, c, d);
    f.Slots[d].Alt = ctx.Draw(500, 15499);
    Clamp(f.Slots[d]);
}

void BuildPatrolSlot(TGenContext& ctx, int32_t c, int32_t d) {
    TGenFlight& f = ctx.Flights[c];
    TGenSlot& s = f.Slots[d];
    switch (f.Role) {
    case 2:
        // CapKind 0 patrols around its takeoff. Otherwise slots 3 and 4 jitter around slot 2,
        // which CapKind 1 sets on a fixed target of its own side and other kinds set on a ship of
        // the flight's side.
        if (f.CapKind == 0) {
            MovedFrom(ctx, s, f.Slots[1], -15, 14);
        } else if (d > 2) {
            MovedFrom(ctx, s, f.Slots[2], -15, 14);
        } else if (f.CapKind == 1) {
            // A CAP over an asset of its own side names it; no attack.
            f.TargetName = PickFixedTarget(ctx, c, 2, Territory::Own).Name;
        } else {
            int32_t k;
            // Ships are indexed from 1 and redrawn until one of the flight's side comes up, so the
            // loop ends only if such a ship exists.
            do k = ctx.Draw(1, ctx.ShipCount);
            while (ctx.Ships[k].Side != f.Side);
            s.SetPos(ctx.Ships[k].Pos);
        }
        break;
    case 3:
    case 11:
        MovedFrom(ctx, s, f.Slots[1], -25, 24);
        break;
    case 4:
        s.SetPos(f.Slots[1].Pos());
        break;
    case 6:
        if (d > 2) {
            MovedFrom(ctx, s, f.Slots[2], -25, 24);
        } else if (ctx.Params.Any(Enemy)) {
            PickFixedTarget(ctx, c, 2, Territory::Opposing);
            // Only the pick's position is wanted, so the flight keeps no target kind from it.
            f.TargetKind = 0;
            Jitter(ctx, s, -25, 24);
            // Types 14 and 15 patrol halfway between the takeoff and the jittered point.
            if (f.Type == 14 || f.Type == 15) {
                const TGenSlot& a = f.Slots[1];
                s.Ys = (a.Ys + s.Ys) / 2;
                s.Yo = (a.Yo + s.Yo) / 2;
                s.Xs = (a.Xs + s.Xs) / 2;
                s.Xo = (a.Xo + s.Xo) / 2;
            }
        } else {
            RandomBoxPoint(ctx, s);
        }
        break;
    default:
        RandomBoxPoint(ctx, s);
        break;
    }
    // High-value types fly at 20000 without a draw, so they use one draw fewer per slot.
    s.Alt = IsHighValueType(f.Type) ? 20000 : ctx.Draw(1000, 25999);
    Clamp(s);
}

} // namespace

// Only the player's camp falls back on LastWildWeaselTarget when its Protectable is 0. Other camps
// return theirs as it is, with 0 meaning none.
int32_t ProtectedFlight(const TGenContext& ctx, int32_t c) {
    const int32_t camp = CampOf(ctx, ctx.Flights[c].Side);
    const int32_t protectable = ctx.Camps[camp].Protectable;
    if (camp == PlayerCamp && protectable == 0) return ctx.LastWildWeaselTarget;
    return protectable;
}

void CopyFromProtected(TGenContext& ctx, int32_t c, int32_t d) {
    const int32_t p = ProtectedFlight(ctx, c);
    // With no protected flight, the slot and the flight are left as they were.
    if (p == 0) return;
    TGenFlight& f = ctx.Flights[c];
    const TGenFlight& from = ctx.Flights[p];
    f.Slots[d].SetPos(from.Slots[d].Pos());
    f.TakeoffName = from.TakeoffName;
    f.RoutePoints = from.RoutePoints;
    if (d == 3) {
        f.TargetKind = 0;
        f.TargetName = from.TargetName;
    }
    // A third-nation weasel joins the side of the flight it protects.
    if (CampOf(ctx, f.Side) == ThirdCamp) f.Side = from.Side;
}

// Slots are filled strictly from 1 to 5, because slots 2 to 4 read slot 1 and the attack rules
// also read slot 3.
void BuildRoute(TGenContext& ctx, int32_t c) {
    TGenFlight& f = ctx.Flights[c];
    // Slot 1: the takeoff airfield.
    if (f.Role == 8) CopyFromProtected(ctx, c, 1);
    // Slot 1 sits on the ground at 0, except for high-value types, which start at 20000.
    f.Slots[1].Alt = IsHighValueType(f.Type) ? 20000 : 0;
    Clamp(f.Slots[1]);
    // Slots 2 to 4: the way out, the target or patrol, the way back.
    for (int32_t d = 2; d <= 4; ++d) {
        if (IsAttackRole(f.Role))
            BuildAttackSlot(ctx, c, d);
        else
            BuildPatrolSlot(ctx, c, d);
    }
    // Slot 5: the landing airfield.
    if (f.Role == 8) CopyFromProtected(ctx, c, 5);
    f.Slots[5].Alt = 0;
    Clamp(f.Slots[5]);
}

void CopyEscortRoute(TGenContext& ctx, int32_t c) {
    TGenFlight& f = ctx.Flights[c];
    const TGenFlight& e = ctx.Flights[f.Linked];
    // Only the escorted flight's last RoutePoints slots are copied: RoutePoints 3 gives slots 3 to
    // 5, and 5 or more gives all five.
    for (int32_t s = std::max(1, 6 - e.RoutePoints); s <= 5; ++s) {
        f.Slots[s].SetPos(e.Slots[s].Pos());
        f.Slots[s].Alt = e.Slots[s].Alt + 500;
    }
    f.TakeoffName = e.TakeoffName;
    // Escorting a flight of type 14 or 15 gives target kind 5.
    if (e.Type == 14 || e.Type == 15) f.TargetKind = 5;
}
