/*
 * Checks the TRamDB row table. Row pointers keep their addresses when earlier rows are deleted.
 * Out-of-range indices return -1 or nullptr and change nothing. Insert past the end appends, and
 * AppendBlank yields a zero-filled row the size of the record.
 */
#include <gtest/gtest.h>

#include "document/ramdb.h"
#include "document/world.h"

TEST(RamDB, PointerSurvivesDeletionOfEarlierRow) {
    TRamDB<int32_t> t;
    for (int v : {10, 20, 30}) t.Append(v);
    int32_t* third = t.Row(2);
    t.Delete(0);
    // Deleting row 0 renumbers the value 30 as row 1 without moving it in memory.
    EXPECT_EQ(third, t.Row(1));
    EXPECT_EQ(*third, 30);
}

TEST(RamDB, InvalidIndicesAreHarmless) {
    TRamDB<int32_t> t;
    t.Append(1);
    t.Append(2);
    EXPECT_EQ(t.Delete(5), -1);
    EXPECT_EQ(t.Delete(-1), -1);
    EXPECT_EQ(t.Count(), 2);
    int32_t out = 77;
    EXPECT_EQ(t.Read(2, out), -1);
    EXPECT_EQ(out, 77);
    EXPECT_EQ(t.Write(-1, out), -1);
    EXPECT_EQ(t.Row(2), nullptr);
    // Insert past the end or at -1 appends.
    EXPECT_EQ(t.Insert(2, 3), 2);
    EXPECT_EQ(t.Insert(-1, 4), 3);
    EXPECT_EQ(t.FindInt(4), 3);
    EXPECT_EQ(t.FindInt(99), -1);
    EXPECT_EQ(t.Insert(0, 0), 0);
    EXPECT_EQ(*t.Row(1), 1);
}

TEST(RamDB, AppendBlankIsZeroFilledWorldRecord) {
    TRamDB<TWorldRec> t;
    const TWorldRec* row = t.Row(t.AppendBlank());
    const auto* bytes = reinterpret_cast<const unsigned char*>(row);
    EXPECT_EQ(TRamDB<TWorldRec>::RowSize, static_cast<int>(sizeof(TWorldRec)));
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(row->LastGroupId, 0);
    EXPECT_EQ(row->Nations[14].Side, 0);
}
