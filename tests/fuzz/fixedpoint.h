#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "files/reader.h"
#include "files/writer.h"

// What the writer writes, the reader reads: a set that loads is saved, read
// back and saved again, and the two saves must be the same bytes. Shared by the
// fuzzer and the suite's sweep of generated sets.
struct TFixedPointResult {
    bool Loaded = false; // the input loaded at all
    std::string Failure; // empty: the property holds (or the input did not load)
};

inline TMissionSource SourceOf(std::string pdl, std::string udl, std::string mdl) {
    TMissionSource source;
    source.WorldFile = "X.PDL";
    source.World = TTextLines(std::move(pdl));
    source.UnitFile = "X.UDL";
    source.Units = TTextLines(std::move(udl));
    source.MissionFile = "X.MDL";
    source.Missions = TTextLines(std::move(mdl));
    return source;
}

inline TFixedPointResult CheckFixedPoint(const TMissionSource& source) {
    constexpr std::string_view stamp = "01/01/2027 00:00:00";
    TFixedPointResult result;
    TReadOptions options;
    options.PdlFile = "X.PDL";
    Document first;
    if (!ReadMissionSet(source, options, first).Ok) return result;
    result.Loaded = true;
    const TMissionFileSet saved = BuildMissionFiles(first, "X", stamp);
    Document second;
    const TReadResult reread =
        ReadMissionSet(SourceOf(saved.Pdl, saved.Udl, saved.Mdl), options, second);
    if (!reread.Ok) {
        result.Failure = "the saved set does not load: " + reread.Message;
        return result;
    }
    const TMissionFileSet again = BuildMissionFiles(second, "X", stamp);
    for (auto [name, a, b] :
         {std::tuple{"X.PDL", &saved.Pdl, &again.Pdl}, std::tuple{"X.UDL", &saved.Udl, &again.Udl},
          std::tuple{"X.MDL", &saved.Mdl, &again.Mdl}}) {
        if (*a == *b) continue;
        size_t at = 0;
        while (at < a->size() && at < b->size() && (*a)[at] == (*b)[at]) ++at;
        const size_t line = a->rfind('\n', at) == std::string::npos ? 0 : a->rfind('\n', at) + 1;
        result.Failure = std::string(name) + " differs on the second save:\n  " +
                         a->substr(line, a->find('\r', at) - line) + "\n  " +
                         b->substr(line, b->find('\r', at) - line);
        return result;
    }
    return result;
}
