#include "clip.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "asciicase.h"
#include "matrices.h"
#include "route.h"
#include "vocabulary.h"

namespace {

constexpr int32_t LastLowId = GroundIdBase - 1; // flight and aircraft ids stay below the boundary
constexpr int32_t LastHighId = std::numeric_limits<int32_t>::max();

using TIdMap = std::unordered_map<int32_t, int32_t>;
using TIdSet = std::unordered_set<int32_t>;

template <typename F> void ForClipFlights(const TClip& clip, F f) {
    for (const TPMissionRec& m : clip.Plane)
        for (int i = 0; i < UsedSlots<MaxFlights>(m.FlightCount); ++i) f(m, m.Flights[i]);
}

template <typename F> void ForClipGroups(const TClip& clip, F f) {
    for (const TGMissionRec& m : clip.Ground)
        for (int i = 0; i < UsedSlots<MaxGroups>(m.GroupCount); ++i) f(m, m.Groups[i]);
}

// The ids of the document's objects a target may name: flights and groups, aircraft and units.
struct TExisting {
    // The highest id of each kind in use: counters that lag behind them (a document put
    // together elsewhere) must not hand out an id twice.
    int32_t MaxFlight = 0, MaxAircraft = 0, MaxGroup = 0, MaxUnit = 0;
    TIdSet Groups;  // flight and ground group ids
    TIdSet Mobiles; // aircraft and unit ids
    std::vector<int32_t> Callsigns;
    std::vector<std::string> FlightNames;
    std::vector<std::string> GroupNames;
};

TExisting ExistingObjects(const Document& document) {
    TExisting e;
    for (int m = 0; m < document.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *document.PMission.Table.Row(m);
        for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f) {
            const TFlightRec& flight = mission.Flights[f];
            e.Groups.insert(flight.FlightId);
            e.MaxFlight = std::max(e.MaxFlight, flight.FlightId);
            e.Callsigns.push_back(flight.Callsign);
            e.FlightNames.emplace_back(GetText(flight.Name));
            for (int a = 0; a < UsedSlots<MaxAircraft>(flight.AircraftCount); ++a) {
                e.Mobiles.insert(flight.Aircraft[a].AircraftId);
                e.MaxAircraft = std::max(e.MaxAircraft, flight.Aircraft[a].AircraftId);
            }
        }
    }
    for (int m = 0; m < document.GMission.Table.Count(); ++m) {
        const TGMissionRec& mission = *document.GMission.Table.Row(m);
        for (int g = 0; g < UsedSlots<MaxGroups>(mission.GroupCount); ++g) {
            const TGroupRec& group = mission.Groups[g];
            e.Groups.insert(group.GroupId);
            e.MaxGroup = std::max(e.MaxGroup, group.GroupId);
            e.GroupNames.emplace_back(GetText(group.Name));
            for (int u = 0; u < UsedSlots<MaxUnits>(group.UnitCount); ++u) {
                e.Mobiles.insert(group.Units[u].UnitId);
                e.MaxUnit = std::max(e.MaxUnit, group.Units[u].UnitId);
            }
        }
    }
    return e;
}

// How many more ids a counter can hand out before passing its last value.
int64_t IdsLeft(int32_t counter, int32_t last) {
    return static_cast<int64_t>(last) - counter;
}

std::string Refusal(const std::string& why) {
    return "Nothing pasted:|n " + why;
}

// Why the ids would run out; empty when there is room.
std::string RoomMessage(const TWorldRec& world, const TClip& clip) {
    struct TNeed {
        int64_t Wanted;
        int64_t Left;
        const char* What;
        int32_t Last;
    };
    const TNeed needs[] = {
        {clip.FlightCount(), IdsLeft(world.LastFlightId, LastLowId), "flight", LastLowId},
        {clip.AircraftCount(), IdsLeft(world.LastAircraftId, LastLowId), "aircraft", LastLowId},
        {clip.GroupCount(), IdsLeft(world.LastGroupId, LastHighId), "group", LastHighId},
        {clip.UnitCount(), IdsLeft(world.LastUnitId, LastHighId), "unit", LastHighId},
    };
    for (const TNeed& n : needs) {
        if (n.Wanted <= n.Left) continue;
        return "it needs " + std::to_string(n.Wanted) + " new " + n.What +
               (n.Wanted == 1 ? " id,|n " : " ids,|n ") +
               std::to_string(std::max<int64_t>(0, n.Left)) + " left (" + n.What +
               " ids|n end at " + std::to_string(n.Last) + ")";
    }
    return {};
}

template <typename W> void WidenBox(const W* waypoints, int count, int64_t box[4]) {
    for (int i = 0; i < count; ++i) {
        box[0] = std::min<int64_t>(box[0], waypoints[i].X);
        box[1] = std::max<int64_t>(box[1], waypoints[i].X);
        box[2] = std::min<int64_t>(box[2], waypoints[i].Y);
        box[3] = std::max<int64_t>(box[3], waypoints[i].Y);
    }
}

// One offset for every route: the first object's first waypoint onto the point (or the default
// step), held back so far that no waypoint leaves the map (unless one was off it already).
TMapPoint PasteOffset(const TClip& clip, const TPastePlace& place) {
    int64_t box[4] = {MapUnits, 0, MapUnits, 0};
    bool anchored = false;
    TMapPoint anchor;
    ForClipFlights(clip, [&](const TPMissionRec&, const TFlightRec& f) {
        const int n = UsedSlots<MaxWaypoints>(f.WaypointCount);
        WidenBox(f.Waypoints, n, box);
        if (!anchored && n > 0) anchor = {f.Waypoints[0].X, f.Waypoints[0].Y}, anchored = true;
    });
    ForClipGroups(clip, [&](const TGMissionRec&, const TGroupRec& g) {
        const int n = UsedSlots<MaxGroupWaypoints>(g.WaypointCount);
        WidenBox(g.Waypoints, n, box);
        if (!anchored && n > 0) anchor = {g.Waypoints[0].X, g.Waypoints[0].Y}, anchored = true;
    });
    int64_t dx = PasteStep, dy = PasteStep;
    if (place.AtPoint && anchored) {
        dx = static_cast<int64_t>(place.X) - anchor.X;
        dy = static_cast<int64_t>(place.Y) - anchor.Y;
    }
    if (anchored) {
        dx = std::clamp<int64_t>(dx, std::min<int64_t>(0, -box[0]),
                                 std::max<int64_t>(0, MapUnits - box[1]));
        dy = std::clamp<int64_t>(dy, std::min<int64_t>(0, -box[2]),
                                 std::max<int64_t>(0, MapUnits - box[3]));
    }
    return {static_cast<int32_t>(dx), static_cast<int32_t>(dy)};
}

template <typename W> void Shift(W* waypoints, int count, TMapPoint by) {
    for (int i = 0; i < count; ++i) {
        waypoints[i].X = TruncateToMapUnit(static_cast<double>(waypoints[i].X) + by.X);
        waypoints[i].Y = TruncateToMapUnit(static_cast<double>(waypoints[i].Y) + by.Y);
    }
}

// A callsign no flight of the document uses: the original when it is free, else the next free
// one of the nation's callsigns after it, else the first free one; the original when none is.
int32_t FreshCallsign(int32_t original, int nation, const std::vector<int32_t>& used) {
    auto free = [&](int32_t c) { return std::find(used.begin(), used.end(), c) == used.end(); };
    if (free(original)) return original;
    const int count = RowCount(CALLSIGN);
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = pass == 0 ? original + 1 : 0; c < count; ++c)
            if (IsAllowed(NationCallsignMatrix, nation, c) && HeldCallsign(nation, c) == c &&
                free(c))
                return c;
    }
    return original;
}

// A name no other object of its kind has: the original when it is free, else the name with
// the next free number after a dash ("M1-2", "M1-3"); numbering goes on from one already there.
std::string FreshName(std::string_view name, const std::vector<std::string>& used) {
    auto free = [&](std::string_view n) {
        return std::none_of(used.begin(), used.end(),
                            [&](const std::string& u) { return EqualNoCase(u, n); });
    };
    if (free(name)) return std::string(name);
    std::string_view base = name;
    int64_t number = 1;
    const size_t dash = name.rfind('-');
    if (dash != std::string_view::npos && dash > 0 && dash + 1 < name.size() &&
        name.size() - dash <= 6 &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(dash) + 1, name.end(),
                    [](char c) { return c >= '0' && c <= '9'; })) {
        base = name.substr(0, dash);
        number = std::stoll(std::string(name.substr(dash + 1)));
    }
    for (int64_t n = number + 1;; ++n) {
        const std::string number_text = std::to_string(n);
        const size_t keep =
            std::min(base.size(), static_cast<size_t>(TextSize - 2) - number_text.size());
        std::string candidate(base.substr(0, keep));
        candidate += '-';
        candidate += number_text;
        if (free(candidate)) return candidate;
    }
}

// Follows a reference to a copied object to its copy; keeps one to an object of the document;
// clears the rest. Returns false when it cleared the reference.
bool Resolve(int32_t& id, const TIdMap& copies, const TIdSet& existing) {
    if (const auto it = copies.find(id); it != copies.end()) {
        id = it->second;
        return true;
    }
    return existing.count(id) > 0;
}

class TPaster {
public:
    TPaster(Document& document, const TClip& clip)
        : Doc(document), Clip(clip), World(*document.World.Current),
          Existing(ExistingObjects(document)) {}

    TPasteResult Run(const TPastePlace& place) {
        TPasteResult result;
        if (const std::string why = Refused(); !why.empty()) {
            result.Message = Refusal(why);
            return result;
        }
        const TMapPoint offset = PasteOffset(Clip, place);
        Reach = place.Reach;
        RaiseCounters(World);
        HandOutIds();
        Unselect();
        ForClipFlights(Clip, [&](const TPMissionRec& m, const TFlightRec& f) {
            result.ClearedTargets += PasteFlight(m, f, offset) ? 0 : 1;
            ++result.Flights;
        });
        ForClipGroups(Clip, [&](const TGMissionRec& m, const TGroupRec& g) {
            result.ClearedTargets += PasteGroup(m, g, offset) ? 0 : 1;
            ++result.Groups;
        });
        result.Airfields = std::move(Settled);
        result.Ok = true;
        return result;
    }

private:
    // Why the document takes no paste; empty when it does.
    std::string Refused() const {
        if (!Doc.World.Defined) return "there is no mission yet";
        if (World.Kind == 2) return "a campaign mission takes|n no new flights or groups";
        if (Clip.Empty()) return "the clipboard holds|n no flights or groups";
        TWorldRec counters = World;
        RaiseCounters(counters);
        return RoomMessage(counters, Clip);
    }

    void RaiseCounters(TWorldRec& w) const {
        w.LastFlightId = std::max(w.LastFlightId, Existing.MaxFlight);
        w.LastAircraftId = std::max(w.LastAircraftId, Existing.MaxAircraft);
        w.LastGroupId = std::max(w.LastGroupId, Existing.MaxGroup);
        w.LastUnitId = std::max(w.LastUnitId, Existing.MaxUnit);
    }

    // Every copied object gets its new id first, so that targets among them can follow. The
    // copies take the ids in order (a clip from outside may repeat an id; its copies do not).
    void HandOutIds() {
        ForClipFlights(Clip, [&](const TPMissionRec&, const TFlightRec& f) {
            Groups.emplace(f.FlightId, NewIds.emplace_back(++World.LastFlightId));
            for (int a = 0; a < std::max(1, UsedSlots<MaxAircraft>(f.AircraftCount)); ++a)
                Mobiles.emplace(f.Aircraft[a].AircraftId,
                                NewIds.emplace_back(++World.LastAircraftId));
        });
        ForClipGroups(Clip, [&](const TGMissionRec&, const TGroupRec& g) {
            Groups.emplace(g.GroupId, NewIds.emplace_back(++World.LastGroupId));
            for (int u = 0; u < std::max(1, UsedSlots<MaxUnits>(g.UnitCount)); ++u)
                Mobiles.emplace(g.Units[u].UnitId, NewIds.emplace_back(++World.LastUnitId));
        });
    }
    int32_t NextId() { return NewIds[Next++]; }

    void Unselect() {
        for (int m = 0; m < Doc.PMission.Table.Count(); ++m)
            for (TFlightRec& f : Doc.PMission.Table.Row(m)->Flights) f.Selected = false;
        for (int m = 0; m < Doc.GMission.Table.Count(); ++m)
            for (TGroupRec& g : Doc.GMission.Table.Row(m)->Groups) g.Selected = false;
    }

    bool ResolveTarget(TTargetRec& target) {
        static const int mobile = PositionOfKey(ATTACK, "ATTACK_MOBILE");
        if (target.Kind != mobile || Resolve(target.Mobile, Mobiles, Existing.Mobiles)) return true;
        target = TTargetRec{};
        target.Kind = PositionOfKey(ATTACK, "NO_TARGET");
        return false;
    }

    // The first mission of the nation and kind with a free slot, the flight's own (same Order)
    // first; a new one like it when none has room.
    TPMissionRec& PlaneMissionFor(const TPMissionRec& from) {
        int found = -1;
        for (int m = 0; m < Doc.PMission.Table.Count(); ++m) {
            const TPMissionRec& r = *Doc.PMission.Table.Row(m);
            if (r.Nation != from.Nation || r.MissionKind != from.MissionKind ||
                UsedSlots<MaxFlights>(r.FlightCount) >= MaxFlights)
                continue;
            if (found < 0 || r.Order == from.Order) found = m;
            if (r.Order == from.Order) break;
        }
        if (found >= 0) return *Doc.PMission.Table.Row(found);
        TPMissionRec& made = *Doc.PMission.Table.Row(Doc.PMission.NewPlaneMission());
        made.Order = ++World.LastMissionOrder;
        std::memcpy(made.Name, from.Name, sizeof made.Name);
        made.Nation = from.Nation;
        made.MissionKind = from.MissionKind;
        made.CampData[0] = made.CampData[1] = NotSet;
        return made;
    }

    TGMissionRec& GroundMissionFor(const TGMissionRec& from) {
        int found = -1;
        for (int m = 0; m < Doc.GMission.Table.Count(); ++m) {
            const TGMissionRec& r = *Doc.GMission.Table.Row(m);
            if (r.Nation != from.Nation || r.GroundMission != from.GroundMission ||
                r.GroupClass != from.GroupClass || UsedSlots<MaxGroups>(r.GroupCount) >= MaxGroups)
                continue;
            if (found < 0 || r.Order == from.Order) found = m;
            if (r.Order == from.Order) break;
        }
        if (found >= 0) return *Doc.GMission.Table.Row(found);
        TGMissionRec& made = *Doc.GMission.Table.Row(Doc.GMission.NewGroundMission());
        made.Order = ++World.LastMissionOrder;
        std::memcpy(made.Name, from.Name, sizeof made.Name);
        made.Nation = from.Nation;
        made.GroundMission = from.GroundMission;
        made.GroupClass = from.GroupClass;
        return made;
    }

    // False when a target was cleared.
    bool PasteFlight(const TPMissionRec& from, const TFlightRec& original, TMapPoint offset) {
        TFlightRec f = original;
        f.FlightId = NextId();
        f.Selected = true;
        f.WaypointCount = std::max(1, UsedSlots<MaxWaypoints>(f.WaypointCount));
        f.AircraftCount = std::max(1, UsedSlots<MaxAircraft>(f.AircraftCount));
        Shift(f.Waypoints, f.WaypointCount, offset);
        const std::vector<TAirfieldSettle> settled =
            SettleAirfieldWaypoints(World, from.Nation, f, Reach);
        Settled.insert(Settled.end(), settled.begin(), settled.end());
        const int32_t callsign =
            FreshCallsign(HeldCallsign(from.Nation, f.Callsign), from.Nation, Existing.Callsigns);
        if (callsign != f.Callsign) {
            // A name that only repeated the callsign follows it.
            if (GetText(f.Name) == std::string("Flight ") + KeyOf(CALLSIGN, f.Callsign))
                SetText(f.Name, std::string("Flight ") + KeyOf(CALLSIGN, callsign));
            f.Callsign = callsign;
        }
        Existing.Callsigns.push_back(f.Callsign);
        // Two flights of one name could not be told apart in the dialogs, nor in the file.
        if (GetText(f.Name)[0] != 0)
            SetText(f.Name, FreshName(GetText(f.Name), Existing.FlightNames));
        Existing.FlightNames.emplace_back(GetText(f.Name));
        // Copies from a mission of other sides may bring conditions the files cannot hold.
        ClearUnheldConditions(World, from.Nation, f);
        bool kept = true;
        if (f.TargetGroup >= 0 && !Resolve(f.TargetGroup, Groups, Existing.Groups)) {
            f.TargetGroup = -1;
            kept = false;
        }
        for (int a = 0; a < MaxAircraft; ++a) {
            TAircraftRec& aircraft = f.Aircraft[a];
            if (a >= f.AircraftCount) {
                // A later rise of the count must hand out new ids, not repeat the original's.
                aircraft.AircraftId = 0;
                continue;
            }
            aircraft.AircraftId = NextId();
            kept = ResolveTarget(aircraft.Target) && kept;
        }
        TPMissionRec& mission = PlaneMissionFor(from);
        mission.Flights[UsedSlots<MaxFlights>(mission.FlightCount)] = f;
        mission.FlightCount = UsedSlots<MaxFlights>(mission.FlightCount) + 1;
        return kept;
    }

    bool PasteGroup(const TGMissionRec& from, const TGroupRec& original, TMapPoint offset) {
        TGroupRec g = original;
        g.GroupId = NextId();
        g.Selected = true;
        g.WaypointCount = std::max(1, UsedSlots<MaxGroupWaypoints>(g.WaypointCount));
        g.UnitCount = std::max(1, UsedSlots<MaxUnits>(g.UnitCount));
        Shift(g.Waypoints, g.WaypointCount, offset);
        const std::string name = FreshName(GetText(g.Name), Existing.GroupNames);
        SetText(g.Name, name);
        Existing.GroupNames.push_back(name);
        for (int u = 0; u < MaxUnits; ++u) {
            TUnitRec& unit = g.Units[u];
            unit.UnitId = u < g.UnitCount ? NextId() : 0;
        }
        const bool kept = ResolveTarget(g.Target);
        ClearUnheldConditions(World, from.Nation, g);
        TGMissionRec& mission = GroundMissionFor(from);
        mission.Groups[UsedSlots<MaxGroups>(mission.GroupCount)] = g;
        mission.GroupCount = UsedSlots<MaxGroups>(mission.GroupCount) + 1;
        return kept;
    }

    Document& Doc;
    const TClip& Clip;
    TWorldRec& World;
    TExisting Existing;
    TIdMap Groups;  // copied flight and group ids to the copies' ids
    TIdMap Mobiles; // copied aircraft and unit ids to the copies' ids
    std::vector<int32_t> NewIds;
    size_t Next = 0;
    double Reach = 0;
    std::vector<TAirfieldSettle> Settled;
};

} // namespace

int TClip::FlightCount() const {
    int n = 0;
    for (const TPMissionRec& m : Plane) n += UsedSlots<MaxFlights>(m.FlightCount);
    return n;
}

int TClip::AircraftCount() const {
    int n = 0;
    ForClipFlights(*this, [&](const TPMissionRec&, const TFlightRec& f) {
        n += std::max(1, UsedSlots<MaxAircraft>(f.AircraftCount));
    });
    return n;
}

int TClip::GroupCount() const {
    int n = 0;
    for (const TGMissionRec& m : Ground) n += UsedSlots<MaxGroups>(m.GroupCount);
    return n;
}

int TClip::UnitCount() const {
    int n = 0;
    ForClipGroups(*this, [&](const TGMissionRec&, const TGroupRec& g) {
        n += std::max(1, UsedSlots<MaxUnits>(g.UnitCount));
    });
    return n;
}

TClip CopySelection(const Document& document) {
    TClip clip;
    for (int m = 0; m < document.PMission.Table.Count(); ++m) {
        const TPMissionRec& mission = *document.PMission.Table.Row(m);
        TPMissionRec copy = mission;
        copy.FlightCount = 0;
        for (int f = 0; f < UsedSlots<MaxFlights>(mission.FlightCount); ++f)
            if (mission.Flights[f].Selected) copy.Flights[copy.FlightCount++] = mission.Flights[f];
        if (copy.FlightCount > 0) clip.Plane.push_back(copy);
    }
    for (int m = 0; m < document.GMission.Table.Count(); ++m) {
        const TGMissionRec& mission = *document.GMission.Table.Row(m);
        TGMissionRec copy = mission;
        copy.GroupCount = 0;
        for (int g = 0; g < UsedSlots<MaxGroups>(mission.GroupCount); ++g)
            if (mission.Groups[g].Selected) copy.Groups[copy.GroupCount++] = mission.Groups[g];
        if (copy.GroupCount > 0) clip.Ground.push_back(copy);
    }
    return clip;
}

TPasteResult PasteClip(Document& document, const TClip& clip, const TPastePlace& place) {
    if (!document.World.Current) {
        TPasteResult refused;
        refused.Message = Refusal("there is no mission yet");
        return refused;
    }
    return TPaster(document, clip).Run(place);
}

std::string ClipObjectsText(int flights, int groups) {
    auto count = [](int n, const char* one) {
        return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
    };
    if (groups == 0) return count(flights, "flight");
    if (flights == 0) return count(groups, "group");
    return count(flights, "flight") + " and " + count(groups, "group");
}
