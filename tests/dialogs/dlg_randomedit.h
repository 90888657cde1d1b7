#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "document/clip.h"
#include "document/document.h"
#include "files/briefing.h"

// The random-edit round trip: long random sequences of the editor's document commands, each
// issued through the plain rule that its window calls, with the document saved and loaded
// again after every step. The reloaded document must equal the edited one field for field,
// up to the normalisations that Differences lists; and a session that goes on from the
// reloaded document must go on exactly as the edited one does.

// What a user's session holds besides the document: the briefing, the clipboard, and the
// map's zoom, which decides how far a drop or a paste reaches for an airfield.
struct TSession {
    Document Doc;
    TStyledText Briefing;
    TClip Clip;
    double Zoom = 1;
};

// The random source: a small generator of our own, so that a seed gives the same sequence
// with any standard library.
class TEditRandom {
public:
    explicit TEditRandom(uint64_t seed) : State(seed) { State = Next(); }
    uint64_t Next();
    // 0 to n - 1; 0 when n is not positive.
    int Below(int n);
    int Between(int low, int high); // both ends included
    bool Chance(int percent);

private:
    uint64_t State;
};

// One command of the editor at random, as a user could give it in the session's state. A copy
// of the editor goes on with the same choices.
class TRandomEditor {
public:
    explicit TRandomEditor(uint64_t seed) : Random(seed) {}
    // Applies one command; returns what it did, for the failure report.
    std::string Step(TSession& session);

    TEditRandom Random;
};

// The session saved and loaded back, through the texts of the files in memory, or through a
// game folder with the load/save form's own calls. Empty failure: it loaded.
TSession ReloadedInMemory(TSession& session, std::string& failure);
TSession ReloadedFromFolder(TSession& session, const std::filesystem::path& folder,
                            std::string& failure);

// The fields in which two sessions differ (at most a few, "P0.F1.W3.Speed: 537 / 531"),
// after the normalisations that the files force and nothing shows:
// - ids and file numbers: the save numbers flights, aircraft, groups and units afresh and the
//   references follow, so ids are compared by the object they name; the id counters only
//   keep new ids apart;
// - selection, which is the map's, not the mission's;
// - the arrival times (Etas) of the waypoints after the first, which every save works out
//   afresh from the speeds and stores back;
// - what no window shows and no later edit brings back: the slots beyond a route's, a
//   flight's or a group's count, the airfield of a waypoint that is no take-off or landing,
//   the target data of an aircraft that attacks nothing;
// - campaign values carried through from files, which are unset as a whole: the files give
//   every one of them, or none;
// - the MDL, UDL and KDL names of the world, which nothing reads.
// The twin check (a session that goes on from the reloaded document) proves the hidden fields
// hidden: a difference there that a later command brought out would show up as a twin that
// parted from the edited session.
std::vector<std::string> Differences(const TSession& edited, const TSession& reloaded);

struct TRoundTripRun {
    std::string Failure; // empty: every step round-tripped
    int Steps = 0;
};

// `steps` random commands from the seed, each followed by the in-memory round trip and the
// twin check; a round trip through a game folder at the end when one is given.
TRoundTripRun RunRandomEdits(uint64_t seed, int steps, const std::filesystem::path* folder);
