/*
 * Saves a document as a byte image and loads it back. The image holds a magic line, the three
 * record sizes, the write time, the world's Defined flag and the indexes of the current plane and
 * ground missions. Then come each table's rows as raw bytes after a count, and the briefing lines
 * as length-prefixed text. Reading checks the magic and the sizes and fills a fresh Document. It
 * assigns to the caller's document only after every byte was taken with no bad read.
 */
#include "files/recovery.h"

#include "files/bytestream.h"
#include "files/gamepaths.h"

namespace {

constexpr char Magic[] = "VORKA RECOVERY 1\n";
constexpr size_t MagicSize = sizeof(Magic) - 1;

void PutText(std::string& out, const std::string& text) {
    PutU32(out, static_cast<uint32_t>(text.size()));
    out += text;
}

std::string TakeText(TByteReader& in) {
    const uint32_t n = in.U32();
    // Compares n with the bytes left instead of adding it to At, so a huge length cannot wrap
    // around. A short file marks the reader bad and yields empty text.
    if (in.Bad || n > in.Bytes.size() - in.At) {
        in.Bad = true;
        return {};
    }
    std::string s(in.Bytes.substr(in.At, n));
    in.At += n;
    return s;
}

template <typename R> void PutTable(std::string& out, const TRamDB<R>& table) {
    PutU32(out, static_cast<uint32_t>(table.Count()));
    for (int i = 0; i < table.Count(); ++i) PutBytes(out, table.Row(i), sizeof(R));
}

template <typename R> void TakeTable(TByteReader& in, TRamDB<R>& table) {
    const uint32_t n = in.Count(sizeof(R));
    for (uint32_t i = 0; i < n && !in.Bad; ++i) {
        R row;
        if (in.Take(&row, sizeof row)) table.Append(row);
    }
}

} // namespace

std::string WriteRecovery(const std::filesystem::path& path, const Document& document,
                          const std::vector<std::string>& briefing, int64_t written) {
    std::string out(Magic, MagicSize);
    PutU32(out, sizeof(TWorldRec));
    PutU32(out, sizeof(TPMissionRec));
    PutU32(out, sizeof(TGMissionRec));
    // The time is kept in its in-memory byte order; the stored record sizes already tie the file
    // to one build.
    PutBytes(out, &written, sizeof written);
    PutU32(out, document.World.Defined ? 1 : 0);
    // Current rows are saved as indexes because pointers mean nothing in another run; ReadRecovery
    // turns them back into row pointers.
    PutU32(out, static_cast<uint32_t>(document.PMission.Table.IndexOf(document.PMission.Current)));
    PutU32(out, static_cast<uint32_t>(document.GMission.Table.IndexOf(document.GMission.Current)));
    PutTable(out, document.World.Table);
    PutTable(out, document.PMission.Table);
    PutTable(out, document.GMission.Table);
    PutU32(out, static_cast<uint32_t>(briefing.size()));
    for (const std::string& line : briefing) PutText(out, line);
    return WriteFileAtomically(path, out);
}

std::string ReadRecovery(const std::filesystem::path& path, Document& document, TRecovery& info) {
    std::string message;
    const std::optional<std::string> bytes = ReadWholeFile(path, &message);
    if (!bytes) return message;
    const std::string unusable = path.string() + ": not a recovery file of this version of VORKA";
    if (bytes->compare(0, MagicSize, Magic) != 0) return unusable;
    TByteReader in{*bytes, MagicSize};
    if (in.U32() != sizeof(TWorldRec) || in.U32() != sizeof(TPMissionRec) ||
        in.U32() != sizeof(TGMissionRec))
        return unusable;
    TRecovery read;
    in.Take(&read.Written, sizeof read.Written);
    Document restored;
    // The fresh world table is emptied so that the row read from the file is its only one, as the
    // check below requires.
    restored.World.Table.Clear();
    restored.World.Defined = in.U32() != 0;
    const int planeCurrent = static_cast<int>(in.U32());
    const int groundCurrent = static_cast<int>(in.U32());
    TakeTable(in, restored.World.Table);
    TakeTable(in, restored.PMission.Table);
    TakeTable(in, restored.GMission.Table);
    const uint32_t lines = in.Count(sizeof(uint32_t));
    for (uint32_t i = 0; i < lines && !in.Bad; ++i) read.Briefing.push_back(TakeText(in));
    // Trailing bytes count as damage too, as does any world count other than exactly one row.
    if (in.Bad || in.At != bytes->size() || restored.World.Table.Count() != 1)
        return path.string() + ": the recovery file is damaged";
    restored.World.Current = restored.World.Table.Row(0);
    restored.PMission.Current = restored.PMission.Table.Row(planeCurrent);
    restored.GMission.Current = restored.GMission.Table.Row(groundCurrent);
    read.Title = std::string(GetText(restored.World.Current->Title));
    read.File = std::string(GetText(restored.World.Current->PdlFile));
    // The caller's document changes only here, after every check has passed.
    document = restored;
    info = std::move(read);
    return {};
}
