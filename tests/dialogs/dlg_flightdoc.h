#pragma once

#include <string>
#include <vector>

#include "dialogs/newmissionview.h"
#include "document/matrices.h"

// A small document for the flight dialogs, built through the new-mission rules themselves.

inline int Pos(const TKeywordRow* table, const char* key) {
    return PositionOfKey(table, key);
}

struct TFlightSpec {
    const char* Role;
    const char* Plane;
    int Aircraft;
};

// A defined world of the kind (0 training, 1 multiplayer, 2 campaign) whose player flies
// aircraft 1 for the USA, which is an ally; Egypt is an enemy.
inline Document WorldDocument(int kind) {
    Document doc(3600);
    TWorldRec& w = *doc.World.Current;
    w.Kind = kind;
    w.PlayerCount = 1;
    w.PlayerAircraft[0] = 1;
    w.PlayerNation = Pos(NATION, "USA");
    w.Nations[Pos(NATION, "USA")].Side = 1;
    w.Nations[Pos(NATION, "EGYPT")].Side = 0;
    doc.World.Defined = true;
    return doc;
}

// Appends a created mission with the flights; returns its row.
inline int AddMission(Document& doc, const std::vector<TFlightSpec>& flights,
                      const char* nation = "USA", const char* kind = "CAS", int x = 100,
                      int y = 200) {
    TNewMissionState s = BeginNewMission(doc);
    NewMissionNation(doc, s, Pos(NATION, nation));
    NewMissionKind(doc, s, Pos(MISSION, kind));
    for (const TFlightSpec& f : flights) {
        s.Slot = doc.PMission.Current->FlightCount;
        NewMissionRole(doc, s, Pos(FLIGHT, f.Role));
        NewMissionPlane(doc, s, Pos(PLANE, f.Plane));
        NewMissionPilots(doc, s, f.Aircraft);
        NewMissionName(doc, s, std::string(f.Role) + " " + f.Plane);
    }
    TNewMissionPlace place;
    place.X = x;
    place.Y = y;
    CreateNewMission(doc, s, place);
    return s.Row;
}

inline TPickRec PickOf(int mission, int slot, int index = 0) {
    TPickRec pick;
    pick.Kind = index == 0 ? PickFlightSymbol : PickFlightWaypoint;
    pick.Mission = mission;
    pick.Slot = slot;
    pick.Index = index;
    return pick;
}

// A scripted message box: records what was asked and gives the prepared answer.
struct TScriptedAsk {
    int Answer = AnswerOK;
    std::vector<std::string> Asked;
    TAsk Ask() {
        return [this](const std::string& text, int) {
            Asked.push_back(text);
            return Answer;
        };
    }
};
