/*
 * Keeps the mission's single world record: Reset clears the table, appends one row of defaults
 * (every nation in no coalition and neutral) and moves Generation on, while the copy operations
 * point Current at row 0 of their own table.
 */
#include "world.h"

TWorld::TWorld(int32_t startTime) {
    Reset(startTime);
}

TWorld::TWorld(const TWorld& other)
    : Table(other.Table), Defined(other.Defined), Current(Table.Row(0)),
      Generation(other.Generation) {}

TWorld& TWorld::operator=(const TWorld& other) {
    Table = other.Table;
    Defined = other.Defined;
    // Row 0 of this table, never other.Current, because a copied pointer would still aim into the
    // other world's table.
    Current = Table.Row(0);
    Generation = other.Generation;
    return *this;
}

void TWorld::Reset(int32_t startTime) {
    ++Generation;
    Table.Clear();
    Current = Table.Row(Table.AppendBlank());
    TWorldRec& w = *Current;
    w.Reserved = 103;
    SetText(w.Date, "12/04/1999");
    w.Time = startTime;
    for (TNationSide& n : w.Nations) n = {-1, 2};
    w.LastUnitId = GroundIdBase - 1;
    w.LastGroupId = GroundIdBase - 1;
}
