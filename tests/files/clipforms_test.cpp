/*
 * Tests the two clipboard forms of a copied selection: the exact byte form written by ClipBytes
 * and read by ClipFromBytes, and the text form written by ClipText and read by ClipFromText. Each
 * test builds a clip with CopySelection from the sample document with everything selected, then
 * reads it back, damages it or pastes it. Damaged or unreadable input must fail and leave the
 * output clip empty. Pasting the text form must produce the same UDL, PDL and MDL files as pasting
 * the exact form.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "document/clip.h"
#include "files/clipforms.h"
#include "files/tokenizer.h"
#include "files/writer.h"
#include "sampledocs.h"

namespace {

// The sample with every flight and the convoy's group selected.
Document AllSelected() {
    Document d = SampleDocument();
    d.World.Defined = true;
    for (int m = 0; m < d.PMission.Table.Count(); ++m)
        for (TFlightRec& f : d.PMission.Table.Row(m)->Flights) f.Selected = true;
    d.GMission.Table.Row(0)->Groups[0].Selected = true;
    return d;
}

// Sizes are asserted first so that the element loops never index past the shorter clip.
void ExpectSameClip(const TClip& a, const TClip& b) {
    ASSERT_EQ(a.Plane.size(), b.Plane.size());
    ASSERT_EQ(a.Ground.size(), b.Ground.size());
    for (size_t i = 0; i < a.Plane.size(); ++i) EXPECT_EQ(a.Plane[i], b.Plane[i]) << i;
    for (size_t i = 0; i < a.Ground.size(); ++i) EXPECT_EQ(a.Ground[i], b.Ground[i]) << i;
}

TEST(ClipForms, TheExactFormReadsBackEveryRecordAndRefusesDamage) {
    const Document d = AllSelected();
    const TClip clip = CopySelection(d);
    ASSERT_EQ(clip.FlightCount(), 3);
    ASSERT_EQ(clip.GroupCount(), 1);
    const std::string bytes = ClipBytes(clip);
    TClip read;
    ASSERT_TRUE(ClipFromBytes(bytes, read));
    ExpectSameClip(read, clip);

    struct Case {
        const char* Name;
        std::string Bytes;
    };
    std::string otherSize = bytes;
    // Flipping one bit of the stored record size makes the bytes look as if another build wrote
    // them, with a different record layout.
    otherSize[13] ^= 1; // the plane mission record's size
    const std::vector<Case> damaged = {
        {"cut short", bytes.substr(0, bytes.size() - 1)},
        {"trailing bytes", bytes + "x"},
        {"other build", otherSize},
        {"not a clip", "VORKA RECOVERY 1\n" + bytes.substr(13)},
        {"empty", ""},
    };
    for (const Case& c : damaged) {
        // Starting from a full clip is what lets the Empty check show that a failed read clears
        // its output instead of leaving the old records.
        TClip out = clip;
        EXPECT_FALSE(ClipFromBytes(c.Bytes, out)) << c.Name;
        EXPECT_TRUE(out.Empty()) << c.Name;
    }
}

TEST(ClipForms, ForeignBytesBecomeSoundFlagsAndNames) {
    TClip clip = CopySelection(AllSelected());
    std::string bytes = ClipBytes(clip);
    // A flag byte of 7 and a name that fills its field: where they lie in the first record.
    const size_t record = bytes.find("Alpha") - offsetof(TPMissionRec, Name);
    const size_t flight0 = record + offsetof(TPMissionRec, Flights);
    bytes[flight0 + offsetof(TFlightRec, KilledCondition)] = 7;
    std::memset(&bytes[flight0 + offsetof(TFlightRec, Name)], 'N', TextSize);
    TClip read;
    ASSERT_TRUE(ClipFromBytes(bytes, read));
    unsigned char raw = 0;
    // The byte is copied out rather than read as a bool, whose stored value could only be read
    // reliably if it were 0 or 1; the 7 comes back as 1.
    std::memcpy(&raw, &read.Plane[0].Flights[0].KilledCondition, 1);
    EXPECT_EQ(raw, 1);
    // A name with no terminator in its field comes back cut to TextSize - 1 characters.
    EXPECT_EQ(GetText(read.Plane[0].Flights[0].Name), std::string(TextSize - 1, 'N'));
}

// The text form carries what the game's files carry: pasting it gives the files that pasting
// the exact form gives.
TEST(ClipForms, PastingTheTextWritesTheSameFilesAsPastingTheRecords) {
    const Document source = AllSelected();
    const TClip exact = CopySelection(source);
    const std::string text = ClipText(exact, source);
    EXPECT_EQ(text.rfind("; VORKA clipboard\r\n", 0), 0u);
    EXPECT_NE(text.find("FLIGHT 0 EAGLE F16"), std::string::npos) << text;
    TClip fromText;
    ASSERT_EQ(ClipFromText(text, fromText), "");
    EXPECT_EQ(fromText.FlightCount(), 3);
    EXPECT_EQ(fromText.GroupCount(), 1);

    Document a = source, b = source;
    const TPasteResult ra = PasteClip(a, exact, {});
    const TPasteResult rb = PasteClip(b, fromText, {});
    ASSERT_TRUE(ra.Ok && rb.Ok);
    EXPECT_EQ(ra.Flights, rb.Flights);
    const TMissionFileSet fa = BuildMissionFiles(a, "P", TestStamp);
    const TMissionFileSet fb = BuildMissionFiles(b, "P", TestStamp);
    size_t flights = 0;
    // The paste adds a copy of each of the three selected flights, so the MDL holds six FLIGHT
    // lines.
    for (const std::string& line : LinesOf(fa.Mdl)) flights += line.rfind("FLIGHT ", 0) == 0;
    EXPECT_EQ(flights, 6u) << "the three flights and their copies";
    EXPECT_EQ(fa.Udl, fb.Udl);
    EXPECT_EQ(fa.Pdl, fb.Pdl);
    EXPECT_EQ(fa.Mdl, fb.Mdl);

    // The text's mission numbers are its own: they draw no copy into the document's mission
    // that happens to have that number, but into the first of the nation and kind with room.
    Document c = source;
    c.PMission.Table.Row(1)->Nation = c.PMission.Table.Row(0)->Nation;
    c.PMission.Table.Row(1)->MissionKind = c.PMission.Table.Row(0)->MissionKind;
    // Row 1 now matches Alpha's nation, kind and number, so a paste that went by mission number
    // would land there.
    c.PMission.Table.Row(1)->Order = 1; // the number the text gives Alpha
    c.PMission.Table.Row(0)->Order = 2;
    TClip eagle;
    ASSERT_EQ(ClipFromText(ClipText(CopySelection(source), source), eagle), "");
    eagle.Plane.resize(1);
    // Keeps only the first mission and its first flight, so exactly one flight is pasted.
    eagle.Plane[0].FlightCount = 1;
    eagle.Ground.clear();
    ASSERT_TRUE(PasteClip(c, eagle, {}).Ok);
    EXPECT_EQ(c.PMission.Table.Row(0)->FlightCount, 3) << "the first with room";
    EXPECT_EQ(c.PMission.Table.Row(1)->FlightCount, 1);
}

TEST(ClipForms, TextThatIsNoClipOrDoesNotReadSaysSo) {
    TClip clip;
    EXPECT_NE(ClipFromText("just some words", clip).find("no flights or groups"),
              std::string::npos);
    EXPECT_TRUE(clip.Empty());
    const Document source = AllSelected();
    std::string text = ClipText(CopySelection(source), source);
    const size_t flight = text.find("FLIGHT 0 EAGLE");
    ASSERT_NE(flight, std::string::npos);
    // Eight characters cover "FLIGHT 0", so the flight index becomes 9999, which the text reader
    // refuses.
    text.replace(flight, 8, "FLIGHT 9999");
    const std::string why = ClipFromText(text, clip);
    EXPECT_NE(why.find("clipboard mission file"), std::string::npos) << why;
    EXPECT_TRUE(clip.Empty());
}

} // namespace
