/*
 * Converts a clip of plane and ground missions to and from its two clipboard forms. The byte form
 * is a magic line, the two record sizes, and then each row vector as a count followed by raw
 * records. Reading the byte form checks all of these and repairs every bool and name, since the
 * bytes may come from any program. The text form builds a scratch document from the clip and the
 * source world and writes its unit, world and mission files under heading lines. Reading it splits
 * the text back at those headings, runs the mission reader on a fresh document and clears each
 * mission's Order.
 */
#include "files/clipforms.h"

#include <cstring>

#include "files/bytestream.h"
#include "files/reader.h"
#include "files/writer.h"

namespace {

constexpr char Magic[] = "VORKA CLIP 1\n";
// sizeof counts the terminating null, which is neither written nor compared.
constexpr size_t MagicSize = sizeof(Magic) - 1;

constexpr char TextMark[] = "; VORKA clipboard";
// Each section heading starts with TextMark, but the reader compares whole lines, so the opening
// line and the headings stay distinct.
constexpr char UnitsMark[] = "; VORKA clipboard: unit list";
constexpr char WorldMark[] = "; VORKA clipboard: world file";
constexpr char MissionsMark[] = "; VORKA clipboard: mission file";

// Clipboard text beyond this is not a clip the editor made; reading it would only stall.
constexpr size_t MaxClipText = 16u << 20;

template <typename R> void PutRows(std::string& out, const std::vector<R>& rows) {
    PutU32(out, static_cast<uint32_t>(rows.size()));
    for (const R& r : rows) PutBytes(out, &r, sizeof r);
}

// Bytes from the clipboard may come from anything that claims the media type: a flag byte
// other than 0 or 1 is no bool, and a name may lack its terminator.
void FixBool(bool& flag) {
    unsigned char raw = 0;
    // The stored byte is read as a raw byte rather than as a bool, and any non-zero value is then
    // written back as true.
    std::memcpy(&raw, &flag, 1);
    const bool value = raw != 0;
    std::memcpy(&flag, &value, 1);
}

void FixText(TText& text) {
    // Forces a null into the last byte, cutting short a name that filled the whole field.
    text[TextSize - 1] = '\0';
}

void Sanitise(TPMissionRec& m) {
    FixText(m.Name);
    for (TFlightRec& f : m.Flights) {
        FixText(f.Name);
        FixBool(f.Selected);
        FixBool(f.KilledCondition);
        for (TFlightWaypoint& w : f.Waypoints) FixBool(w.PassCondition);
        for (TAircraftRec& a : f.Aircraft) {
            FixBool(a.TargetDestroyedCondition);
            FixBool(a.KilledCondition);
        }
    }
}

void Sanitise(TGMissionRec& m) {
    FixText(m.Name);
    for (TGroupRec& g : m.Groups) {
        FixText(g.Name);
        FixBool(g.Selected);
        FixBool(g.Commander);
        FixBool(g.KilledCondition);
        for (TUnitRec& u : g.Units) FixBool(u.KilledCondition);
    }
}

template <typename R> bool TakeRows(TByteReader& in, std::vector<R>& rows) {
    // Count marks the reader Bad when n rows could not fit in the bytes left, so resize never
    // grows the vector to a size the data cannot back.
    const uint32_t n = in.Count(sizeof(R));
    if (in.Bad) return false;
    rows.resize(n);
    for (R& r : rows) {
        in.Take(&r, sizeof r);
        // Each row is repaired right after it is copied; a short read leaves Bad set, which makes
        // the function return false.
        Sanitise(r);
    }
    return !in.Bad;
}

void AppendSection(std::string& out, const char* mark, const std::string& file) {
    out += mark;
    out += "\r\n";
    out += file;
    // A file that already ends in a newline gets no extra line end; an empty file adds only its
    // heading line.
    if (!file.empty() && file.back() != '\n') out += "\r\n";
}

} // namespace

std::string ClipBytes(const TClip& clip) {
    std::string out(Magic, MagicSize);
    // The record sizes are written so that a build whose records differ in size refuses these
    // bytes.
    PutU32(out, sizeof(TPMissionRec));
    PutU32(out, sizeof(TGMissionRec));
    PutRows(out, clip.Plane);
    PutRows(out, clip.Ground);
    return out;
}

bool ClipFromBytes(std::string_view bytes, TClip& clip) {
    // The clip is cleared first, so every failing return leaves it empty; rows go into a separate
    // clip that replaces it only when all checks pass.
    clip = TClip{};
    if (bytes.substr(0, MagicSize) != std::string_view(Magic, MagicSize)) return false;
    TByteReader in{bytes, MagicSize};
    TClip read;
    // The checks run in order, and || stops at the first failure: both record sizes, the plane
    // rows, the ground rows, and finally that no bytes are left over.
    if (in.U32() != sizeof(TPMissionRec) || in.U32() != sizeof(TGMissionRec) ||
        !TakeRows(in, read.Plane) || !TakeRows(in, read.Ground) || in.At != bytes.size())
        return false;
    clip = std::move(read);
    return true;
}

std::string ClipText(const TClip& clip, const Document& source) {
    Document scratch(0);
    // When the source has no world record, the scratch document keeps its own world.
    if (source.World.Current) scratch.World = source.World;
    // The player's seats belong to the document the clip came from.
    scratch.World.Current->PlayerCount = 0;
    for (const TPMissionRec& m : clip.Plane) scratch.PMission.Table.Append(m);
    for (const TGMissionRec& m : clip.Ground) scratch.GMission.Table.Append(m);
    const TMissionFileSet set = BuildMissionFiles(scratch, "CLIP", CurrentStamp());
    std::string text = std::string(TextMark) + "\r\n";
    AppendSection(text, UnitsMark, set.Udl);
    AppendSection(text, WorldMark, set.Pdl);
    AppendSection(text, MissionsMark, set.Mdl);
    return text;
}

std::string ClipFromText(std::string_view text, TClip& clip) {
    clip = TClip{};
    const std::string notClip = "the clipboard holds|n no flights or groups";
    // Oversized text is refused before it is split into lines.
    if (text.size() > MaxClipText) return notClip;
    const std::vector<std::string> lines = LinesOf(text);
    // The first line must equal TextMark exactly; lines that come before the first heading are
    // dropped.
    if (lines.empty() || lines[0] != TextMark) return notClip;
    std::vector<std::string> units, world, missions;
    std::vector<std::string>* into = nullptr;
    for (size_t i = 1; i < lines.size(); ++i) {
        // A heading that appears again switches back to its section and adds more lines to it.
        if (lines[i] == UnitsMark)
            into = &units;
        else if (lines[i] == WorldMark)
            into = &world;
        else if (lines[i] == MissionsMark)
            into = &missions;
        else if (into)
            into->push_back(lines[i]);
    }
    TMissionSource source;
    source.UnitFile = "clipboard unit list";
    source.Units = TTextLines::FromLines(units);
    source.WorldFile = "clipboard world file";
    source.World = TTextLines::FromLines(world);
    source.MissionFile = "clipboard mission file";
    source.Missions = TTextLines::FromLines(missions);
    Document read(0);
    // Reading uses a fresh document and default options; on failure the reader's message is
    // returned and the clip stays empty.
    const TReadResult result = ReadMissionSet(source, TReadOptions{}, read);
    if (!result.Ok) return result.Message;
    TClip made;
    // The text numbers its missions afresh: the numbers name no mission of the document it is
    // pasted into, which would take a copy in by chance.
    for (int m = 0; m < read.PMission.Table.Count(); ++m) {
        made.Plane.push_back(*read.PMission.Table.Row(m));
        // Order is set to NotSet, for the reason given above.
        made.Plane.back().Order = NotSet;
    }
    for (int m = 0; m < read.GMission.Table.Count(); ++m) {
        made.Ground.push_back(*read.GMission.Table.Row(m));
        made.Ground.back().Order = NotSet;
    }
    clip = std::move(made);
    return {};
}
