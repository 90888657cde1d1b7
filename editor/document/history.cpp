/*
 * Keeps the undo history as a list of document snapshots whose rows are shared through shared_ptr
 * with the neighbouring snapshot while unchanged, so a step costs only the rows it altered. Record
 * compares the live document with the snapshot at Position. A selection-only change refreshes that
 * snapshot in place, while a content change discards the redo steps and appends a labelled step.
 * Undo and Redo restore whole snapshots. SavedStates maps each upper-cased world file name to the
 * step it was saved at, which Modified consults. Trim drops the oldest steps once the step or byte
 * limit is passed.
 */
#include "history.h"

#include <algorithm>
#include <unordered_set>

#include "asciicase.h"
#include "vocabulary.h"

namespace {

template <typename R>
std::shared_ptr<const R>
ShareOrCopy(const R& row, const std::vector<std::shared_ptr<const R>>* before, int index) {
    if (before) {
        // Only the same index and its two neighbours are tried, which finds an unchanged row after
        // one row was inserted or deleted before it; rows further away get a fresh copy.
        for (int at : {index, index - 1, index + 1}) {
            if (at < 0 || at >= static_cast<int>(before->size())) continue;
            const auto& candidate = (*before)[static_cast<size_t>(at)];
            // Rows are matched by value, and a match is shared, so an unchanged row is stored only
            // once across steps.
            if (*candidate == row) return candidate;
        }
    }
    return std::make_shared<const R>(row);
}

template <typename R>
std::vector<std::shared_ptr<const R>>
TakeRows(const TRamDB<R>& table, const std::vector<std::shared_ptr<const R>>* before) {
    std::vector<std::shared_ptr<const R>> rows;
    rows.reserve(static_cast<size_t>(table.Count()));
    for (int i = 0; i < table.Count(); ++i) rows.push_back(ShareOrCopy(*table.Row(i), before, i));
    return rows;
}

template <typename R>
void PutRows(const std::vector<std::shared_ptr<const R>>& rows, TRamDB<R>& table) {
    // The table is emptied first, so its row count ends equal to the snapshot's.
    table.Clear();
    for (const auto& row : rows) table.Append(*row);
}

// Clears the selection flags so that comparisons can tell a selection change from an edit.
TPMissionRec Unselected(TPMissionRec row) {
    for (TFlightRec& f : row.Flights) f.Selected = false;
    return row;
}
TGMissionRec Unselected(TGMissionRec row) {
    for (TGroupRec& g : row.Groups) g.Selected = false;
    return row;
}

// None, SelectionOnly or Content for one table against the state's rows.
template <typename R>
TDocDifference CompareRows(const std::vector<std::shared_ptr<const R>>& rows,
                           const TRamDB<R>& table) {
    // A changed row count is always content, because rows were added or removed.
    if (static_cast<int>(rows.size()) != table.Count()) return TDocDifference::Content;
    TDocDifference result = TDocDifference::None;
    for (int i = 0; i < table.Count(); ++i) {
        const R& now = *table.Row(i);
        const R& was = *rows[static_cast<size_t>(i)];
        if (now == was) continue;
        if (!(Unselected(now) == Unselected(was))) return TDocDifference::Content;
        // The loop keeps looking, because a later row may still hold a content change, which
        // overrides SelectionOnly.
        result = TDocDifference::SelectionOnly;
    }
    return result;
}

std::string FlightName(const TFlightRec& f) {
    const std::string_view name = GetText(f.Name);
    if (!name.empty()) return std::string(name);
    // An unnamed flight is described by its callsign key.
    return KeyOf(CALLSIGN, f.Callsign);
}

std::string GroupName(const TGroupRec& g) {
    return std::string(GetText(g.Name));
}

// The waypoints of a route that moved, changed altitude or changed otherwise.
struct TRouteChange {
    int Moved = 0, Raised = 0, Other = 0, First = -1;
};

TRouteChange CompareRoute(const TFlightRec& a, const TFlightRec& b) {
    TRouteChange c;
    // Only a's count bounds the loop; DescribeFlight calls this only after checking that both
    // waypoint counts are equal.
    for (int i = 0; i < std::min(a.WaypointCount, MaxWaypoints); ++i) {
        const TFlightWaypoint& x = a.Waypoints[i];
        const TFlightWaypoint& y = b.Waypoints[i];
        if (x == y) continue;
        if (c.First < 0) c.First = i;
        // Each differing waypoint is classed by copying y's position onto x: if that alone makes
        // them equal, the waypoint only moved; the same test is made for altitude. A waypoint that
        // both moved and changed altitude counts as Other.
        TFlightWaypoint moved = x;
        moved.X = y.X;
        moved.Y = y.Y;
        TFlightWaypoint raised = x;
        raised.Altitude = y.Altitude;
        if (moved == y)
            ++c.Moved;
        else if (raised == y)
            ++c.Raised;
        else
            ++c.Other;
    }
    return c;
}

std::string DescribeFlight(const TFlightRec& a, const TFlightRec& b) {
    const std::string name = FlightName(b);
    if (a.WaypointCount < b.WaypointCount) return "new waypoint of " + name;
    if (a.WaypointCount > b.WaypointCount) return "deletion of a waypoint of " + name;
    // Selection is cleared on both flights so that a selection toggle alone never blocks the route
    // wording.
    TFlightRec unselectedA = a, unselectedB = b;
    unselectedA.Selected = unselectedB.Selected = false;
    const TRouteChange c = CompareRoute(a, b);
    TFlightRec sameRoute = unselectedA;
    // sameRoute is a with b's route; if it then equals b, only waypoints differ, and the route
    // wording applies.
    std::copy(std::begin(b.Waypoints), std::end(b.Waypoints), std::begin(sameRoute.Waypoints));
    if (sameRoute == unselectedB && c.First >= 0) {
        const std::string number = std::to_string(c.First + 1);
        // When waypoint 2 alone moved, First is 1 and Moved is 1, which gives "move of waypoint 2
        // of" followed by the name; two moved waypoints give "move of the route of".
        if (c.Other == 0 && c.Raised == 0)
            return c.Moved > 1 ? "move of the route of " + name
                               : "move of waypoint " + number + " of " + name;
        if (c.Other == 0 && c.Moved == 0)
            return c.Raised > 1 ? "altitudes of " + name
                                : "altitude of waypoint " + number + " of " + name;
        return c.Moved + c.Raised + c.Other > 1 ? "route of " + name
                                                : "waypoint " + number + " of " + name;
    }
    // One property of the flight changed: name it.
    if (a.FlightRole != b.FlightRole) return "role of " + name;
    if (a.Plane != b.Plane) return "aircraft of " + name;
    if (a.Callsign != b.Callsign) return "callsign of " + name;
    if (a.AircraftCount != b.AircraftCount) return "number of aircraft of " + name;
    // The checks follow a fixed order, and the first differing property names the whole change,
    // even when other properties changed too.
    if (a.Loadout != b.Loadout ||
        !std::equal(std::begin(a.Pylons), std::end(a.Pylons), std::begin(b.Pylons)))
        return "loadout of " + name;
    if (a.TargetGroup != b.TargetGroup ||
        !std::equal(std::begin(a.Aircraft), std::end(a.Aircraft), std::begin(b.Aircraft)))
        return "targets of " + name;
    return "flight " + name;
}

std::string DescribeGroup(const TGroupRec& a, const TGroupRec& b) {
    const std::string name = GroupName(b);
    if (a.WaypointCount < b.WaypointCount) return "new waypoint of " + name;
    if (a.WaypointCount > b.WaypointCount) return "deletion of a waypoint of " + name;
    // A change in unit count is named before any route comparison is made.
    if (a.UnitCount != b.UnitCount) return "units of " + name;
    int moved = 0, first = -1;
    for (int i = 0; i < std::min(a.WaypointCount, MaxGroupWaypoints); ++i)
        if (!(a.Waypoints[i] == b.Waypoints[i])) {
            if (first < 0) first = i;
            ++moved;
        }
    TGroupRec sameRoute = a;
    // Selection is taken from b so that a selection change does not block the route wording.
    sameRoute.Selected = b.Selected;
    std::copy(std::begin(b.Waypoints), std::end(b.Waypoints), std::begin(sameRoute.Waypoints));
    if (sameRoute == b && moved > 0)
        return moved > 1 ? "move of the route of " + name
                         : "move of waypoint " + std::to_string(first + 1) + " of " + name;
    return "group " + name;
}

std::string DescribePlane(const TPMissionRec& a, const TPMissionRec& b) {
    // A grown mission is described by its last flight.
    if (a.FlightCount < b.FlightCount)
        return "new flight " + FlightName(b.Flights[b.FlightCount - 1]);
    if (a.FlightCount > b.FlightCount) {
        // The first slot whose FlightId differs after the deletion held the deleted flight: with
        // A, B and C where B was deleted, slot 1 now holds C and the text names B.
        for (int f = 0; f < a.FlightCount && f < MaxFlights; ++f)
            if (f >= b.FlightCount || a.Flights[f].FlightId != b.Flights[f].FlightId)
                return "deletion of flight " + FlightName(a.Flights[f]);
    }
    const TPMissionRec ua = Unselected(a), ub = Unselected(b);
    // With equal counts, or a deletion that was not found, the first flight that differs beyond
    // its selection is described.
    for (int f = 0; f < std::min(a.FlightCount, MaxFlights); ++f)
        if (!(ua.Flights[f] == ub.Flights[f])) return DescribeFlight(a.Flights[f], b.Flights[f]);
    return "mission " + std::string(GetText(b.Name));
}

std::string DescribeGround(const TGMissionRec& a, const TGMissionRec& b) {
    if (a.GroupCount < b.GroupCount) return "new group " + GroupName(b.Groups[b.GroupCount - 1]);
    if (a.GroupCount > b.GroupCount) {
        for (int g = 0; g < a.GroupCount && g < MaxGroups; ++g)
            if (g >= b.GroupCount || a.Groups[g].GroupId != b.Groups[g].GroupId)
                return "deletion of group " + GroupName(a.Groups[g]);
    }
    const TGMissionRec ua = Unselected(a), ub = Unselected(b);
    for (int g = 0; g < std::min(a.GroupCount, MaxGroups); ++g)
        if (!(ua.Groups[g] == ub.Groups[g])) return DescribeGroup(a.Groups[g], b.Groups[g]);
    return "ground mission " + std::string(GetText(b.Name));
}

template <typename R>
int FirstDifference(const std::vector<std::shared_ptr<const R>>& a,
                    const std::vector<std::shared_ptr<const R>>& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (!(Unselected(*a[i]) == Unselected(*b[i]))) return static_cast<int>(i);
    // Rows equal but for selection count as the same; when all shared rows match, a longer list
    // differs at its first extra index, so sizes 3 and 4 give 3.
    return a.size() == b.size() ? -1 : static_cast<int>(n);
}

// The files a state is saved in or loaded from, by its world file's name.
std::string FilesOf(const TDocSnapshot& state) {
    // The name is upper-cased, so file names that differ only in ASCII case share one entry in
    // SavedStates.
    return state.World ? UpperAscii(GetText(state.World->PdlFile)) : std::string();
}

bool SameFiles(const TWorldRec& a, const TWorldRec& b) {
    // The same PdlFile and Title mean the same files; DescribeChange calls any other difference a
    // load.
    return GetText(a.PdlFile) == GetText(b.PdlFile) && GetText(a.Title) == GetText(b.Title);
}

} // namespace

const TBriefingLines& BriefingOf(const TDocSnapshot& snapshot) {
    // A snapshot without briefing lines compares as an empty list.
    static const TBriefingLines none;
    return snapshot.Briefing ? *snapshot.Briefing : none;
}

TDocSnapshot TakeSnapshot(const Document& document, const TDocSnapshot* previous,
                          const TBriefingLines* briefing) {
    TDocSnapshot s;
    if (const TWorldRec* w = document.World.Table.Row(0)) {
        // An unchanged world reuses the previous snapshot's pointer instead of making a new shared
        // row.
        if (previous && previous->World && *previous->World == *w)
            s.World = previous->World;
        else
            s.World = std::make_shared<const TWorldRec>(*w);
    }
    s.WorldDefined = document.World.Defined;
    s.Generation = document.World.Generation;
    // An empty briefing is stored as no pointer, and BriefingOf reads it back as empty.
    if (briefing && !briefing->empty()) {
        if (previous && BriefingOf(*previous) == *briefing)
            s.Briefing = previous->Briefing;
        else
            s.Briefing = std::make_shared<const TBriefingLines>(*briefing);
    }
    s.Plane = TakeRows(document.PMission.Table, previous ? &previous->Plane : nullptr);
    s.Ground = TakeRows(document.GMission.Table, previous ? &previous->Ground : nullptr);
    // The Current pointers are stored as row indices, because restoring rebuilds the rows.
    s.PlaneCurrent = document.PMission.Table.IndexOf(document.PMission.Current);
    s.GroundCurrent = document.GMission.Table.IndexOf(document.GMission.Current);
    return s;
}

void RestoreSnapshot(const TDocSnapshot& snapshot, Document& document) {
    // Row 0 is the only world row; when the snapshot has no world, the table stays empty and
    // Current gets Row(0) of the empty table.
    document.World.Table.Clear();
    if (snapshot.World) document.World.Table.Append(*snapshot.World);
    document.World.Current = document.World.Table.Row(0);
    document.World.Defined = snapshot.WorldDefined;
    document.World.Generation = snapshot.Generation;
    PutRows(snapshot.Plane, document.PMission.Table);
    PutRows(snapshot.Ground, document.GMission.Table);
    // The stored indices turn back into pointers into the rebuilt tables.
    document.PMission.Current = document.PMission.Table.Row(snapshot.PlaneCurrent);
    document.GMission.Current = document.GMission.Table.Row(snapshot.GroundCurrent);
}

TDocDifference Compare(const TDocSnapshot& state, const Document& document,
                       const TBriefingLines* briefing) {
    const TWorldRec* w = document.World.Table.Row(0);
    // A world present on only one side counts as content.
    if (static_cast<bool>(w) != static_cast<bool>(state.World)) return TDocDifference::Content;
    if (w && !(*w == *state.World)) return TDocDifference::Content;
    if (state.WorldDefined != document.World.Defined) return TDocDifference::Content;
    // A null briefing skips the briefing check.
    if (briefing && *briefing != BriefingOf(state)) return TDocDifference::Content;
    const TDocDifference plane = CompareRows(state.Plane, document.PMission.Table);
    if (plane == TDocDifference::Content) return plane;
    const TDocDifference ground = CompareRows(state.Ground, document.GMission.Table);
    if (ground == TDocDifference::Content) return ground;
    // Content in either table was already returned above; a selection change in either table comes
    // next.
    if (plane != TDocDifference::None) return plane;
    if (ground != TDocDifference::None) return ground;
    // With the tables equal, a new world Generation alone counts as selection-only, so it is
    // stored without adding a step.
    return state.Generation == document.World.Generation ? TDocDifference::None
                                                         : TDocDifference::SelectionOnly;
}

size_t SnapshotBytes(const std::vector<const TDocSnapshot*>& snapshots) {
    // Each shared row is counted once across all the given snapshots, by its address.
    std::unordered_set<const void*> seen;
    size_t bytes = 0;
    auto count = [&](const void* row, size_t size) {
        if (row && seen.insert(row).second) bytes += size;
    };
    for (const TDocSnapshot* s : snapshots) {
        count(s->World.get(), sizeof(TWorldRec));
        // Briefing lines count their string object plus their characters.
        if (s->Briefing && seen.insert(s->Briefing.get()).second)
            for (const std::string& line : *s->Briefing) bytes += sizeof(line) + line.size();
        for (const auto& row : s->Plane) count(row.get(), sizeof(TPMissionRec));
        for (const auto& row : s->Ground) count(row.get(), sizeof(TGMissionRec));
        // Pointer slots are counted for every snapshot, whether their rows are shared or not.
        bytes += (s->Plane.size() + s->Ground.size()) * sizeof(std::shared_ptr<const void>);
    }
    return bytes;
}

std::string DescribeChange(const TDocSnapshot& before, const TDocSnapshot& after) {
    // A change of world files is a load, named by the title or, when the title is empty, by the
    // world file.
    if (before.World && after.World && !SameFiles(*before.World, *after.World))
        return "load of " + std::string(GetText(after.World->Title).empty()
                                            ? GetText(after.World->PdlFile)
                                            : GetText(after.World->Title));
    // A grown mission list is named by its last row.
    if (before.Plane.size() < after.Plane.size())
        return "new mission " + std::string(GetText(after.Plane.back()->Name));
    if (before.Ground.size() < after.Ground.size())
        return "new ground mission " + std::string(GetText(after.Ground.back()->Name));
    if (const int i = FirstDifference(before.Plane, after.Plane); i >= 0) {
        // When the list shrank, a first difference past the shorter list's end, or at a row whose
        // Order changed, marks a deletion; otherwise the two rows at i are described in detail.
        if (before.Plane.size() > after.Plane.size() &&
            (static_cast<size_t>(i) >= after.Plane.size() ||
             before.Plane[static_cast<size_t>(i)]->Order !=
                 after.Plane[static_cast<size_t>(i)]->Order))
            return "deletion of mission " +
                   std::string(GetText(before.Plane[static_cast<size_t>(i)]->Name));
        return DescribePlane(*before.Plane[static_cast<size_t>(i)],
                             *after.Plane[static_cast<size_t>(i)]);
    }
    if (const int i = FirstDifference(before.Ground, after.Ground); i >= 0) {
        if (before.Ground.size() > after.Ground.size() &&
            (static_cast<size_t>(i) >= after.Ground.size() ||
             before.Ground[static_cast<size_t>(i)]->Order !=
                 after.Ground[static_cast<size_t>(i)]->Order))
            return "deletion of ground mission " +
                   std::string(GetText(before.Ground[static_cast<size_t>(i)]->Name));
        return DescribeGround(*before.Ground[static_cast<size_t>(i)],
                              *after.Ground[static_cast<size_t>(i)]);
    }
    // With no missions on either side, a change in Defined alone means a world was made.
    if (before.Plane.empty() && before.Ground.empty() && after.Plane.empty() &&
        after.Ground.empty() && before.WorldDefined != after.WorldDefined)
        return "new world";
    const bool sameWorld = before.WorldDefined == after.WorldDefined &&
                           (before.World == after.World ||
                            (before.World && after.World && *before.World == *after.World));
    // The briefing is named only when the world itself is unchanged; every other remaining change
    // is called world settings.
    if (sameWorld && BriefingOf(before) != BriefingOf(after)) return "briefing";
    return "world settings";
}

void THistory::Reset(const Document& document) {
    States.clear();
    const TBriefingLines briefing = BriefingNow();
    // The first step has no label and owns its full size.
    States.push_back({TakeSnapshot(document, nullptr, &briefing), {}, 0});
    Recount(0);
    Position = 0;
    // The reset document counts as saved under its own files at step 0; ResetUnsaved clears this
    // mark.
    SavedStates = {{FilesOf(States[0].State), 0}};
}

void THistory::ResetUnsaved(const Document& document) {
    Reset(document);
    SavedStates.clear();
}

bool THistory::IsSaved(int position) const {
    for (const auto& [files, at] : SavedStates)
        if (at == position) return true;
    return false;
}

bool THistory::Amend(const Document& document) {
    // Amend folds a change into the current step, but never into step 0, a saved step, or a step
    // with redo steps after it: those cases take a normal Record.
    if (Position <= 0 || IsSaved(Position) || CanRedo()) return Record(document);
    TStep& current = States[static_cast<size_t>(Position)];
    const TBriefingLines briefing = BriefingNow();
    if (Compare(current.State, document, &briefing) == TDocDifference::None) return false;
    current.State = TakeSnapshot(document, &current.State, &briefing);
    Recount(Position);
    // The next step's own bytes depend on what it shares with this step, so both are recounted.
    Recount(Position + 1);
    return true;
}

void THistory::Recount(int index) {
    if (index < 0 || index >= static_cast<int>(States.size())) return;
    const TDocSnapshot& state = States[static_cast<size_t>(index)].State;
    if (index == 0) {
        States[0].OwnBytes = SnapshotBytes({&state});
        return;
    }
    const TDocSnapshot& before = States[static_cast<size_t>(index) - 1].State;
    // A step owns what the pair holds beyond the step before it: with 10 shared rows and one
    // changed row, it owns that one row plus its own pointer slots.
    States[static_cast<size_t>(index)].OwnBytes =
        SnapshotBytes({&before, &state}) - SnapshotBytes({&before});
}

bool THistory::Record(const Document& document, std::string label) {
    if (States.empty()) {
        // An empty history is started from the document, and no step is recorded.
        Reset(document);
        return false;
    }
    TStep& current = States[static_cast<size_t>(Position)];
    const TBriefingLines briefing = BriefingNow();
    switch (Compare(current.State, document, &briefing)) {
    case TDocDifference::None:
        return false;
    case TDocDifference::SelectionOnly:
        // A selection-only change updates the current step without adding an undo step.
        current.State = TakeSnapshot(document, &current.State, &briefing);
        Recount(Position);
        Recount(Position + 1);
        return false;
    case TDocDifference::Content:
        break;
    }
    TDocSnapshot next = TakeSnapshot(document, &current.State, &briefing);
    if (label.empty()) label = DescribeChange(current.State, next);
    // Steps after Position are redo steps; a new change discards them, along with any saved marks
    // pointing into them.
    States.resize(static_cast<size_t>(Position) + 1);
    std::erase_if(SavedStates, [this](const auto& saved) { return saved.second > Position; });
    States.push_back({std::move(next), std::move(label), 0});
    ++Position;
    Recount(Position);
    Trim();
    return true;
}

void THistory::Trim() {
    auto tooBig = [&] {
        return static_cast<size_t>(StepCount()) > Limits.MaxSteps ||
               MemoryBytes() > Limits.MaxBytes;
    };
    // Trimming stops when one state is left, so the current state survives even above the limits.
    while (States.size() > 1 && tooBig()) {
        States.erase(States.begin());
        // The new first state owns all its rows, because nothing comes before it.
        Recount(0);
        --Position;
        // Saved marks move with the steps, and a mark whose step was dropped is removed.
        for (auto& saved : SavedStates) --saved.second;
        std::erase_if(SavedStates, [](const auto& saved) { return saved.second < 0; });
    }
}

void THistory::MarkSaved(const Document& document) {
    if (States.empty()) {
        Reset(document);
        return;
    }
    TStep& current = States[static_cast<size_t>(Position)];
    const TBriefingLines briefing = BriefingNow();
    current.State = TakeSnapshot(document, &current.State, &briefing);
    Recount(Position);
    Recount(Position + 1);
    // The current step is marked saved under its files, and a step saved under other files keeps
    // its own entry.
    SavedStates[FilesOf(current.State)] = Position;
}

std::string THistory::UndoLabel() const {
    return CanUndo() ? States[static_cast<size_t>(Position)].Label : std::string();
}

std::string THistory::RedoLabel() const {
    return CanRedo() ? States[static_cast<size_t>(Position) + 1].Label : std::string();
}

bool THistory::Undo(Document& document) {
    if (!CanUndo()) return false;
    --Position;
    RestoreSnapshot(States[static_cast<size_t>(Position)].State, document);
    return true;
}

bool THistory::Redo(Document& document) {
    if (!CanRedo()) return false;
    ++Position;
    RestoreSnapshot(States[static_cast<size_t>(Position)].State, document);
    return true;
}

bool THistory::Modified(const Document& document) const {
    // Nothing is lost with an empty workspace, whatever was there before it.
    if (States.empty() || IsEmpty(document)) return false;
    const TDocSnapshot& state = States[static_cast<size_t>(Position)].State;
    const auto saved = SavedStates.find(FilesOf(state));
    // The document counts as unsaved when its current files were never saved or were saved at
    // another step.
    if (saved == SavedStates.end() || saved->second != Position) return true;
    const TBriefingLines briefing = BriefingNow();
    // At the saved step, only a content difference counts, so selection changes do not make the
    // document modified.
    return Compare(state, document, &briefing) == TDocDifference::Content;
}

size_t THistory::MemoryBytes() const {
    size_t bytes = 0;
    // Each step's label capacity is counted as part of its memory.
    for (const TStep& s : States) bytes += s.OwnBytes + s.Label.capacity();
    return bytes;
}

const TDocSnapshot* THistory::Current() const {
    return States.empty() ? nullptr : &States[static_cast<size_t>(Position)].State;
}
