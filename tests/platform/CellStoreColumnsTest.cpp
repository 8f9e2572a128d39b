/*
 * Checks CellStore::SetColCount on a 9000-row store. Widening from three to five columns keeps the
 * header cell, a long text at row 4500 and a cell in the last row, and the new columns read empty.
 * Narrowing drops what column 4 held, so widening again brings it back empty. Rows added
 * afterwards have the new width.
 */
#include "platform/CellStore.h"

#include <gtest/gtest.h>

#include <string>

// Columns added and removed at the right keep every other cell, across chunks of rows.
TEST(CellStoreColumns, AddingAndRemovingColumnsKeepsTheOthersAndNewOnesComeEmpty)
{
    CellStore store(3);
    store.SetRowCount(9000);
    const std::string longText = "a text longer than seven bytes";
    store.Set(0, 0, "head");
    store.Set(2, 4500, longText);
    store.Set(1, 8999, "last");

    store.SetColCount(5);
    EXPECT_EQ(store.ColCount(), 5);
    EXPECT_EQ(store.Get(0, 0), "head");
    EXPECT_EQ(store.Get(2, 4500), longText);
    EXPECT_EQ(store.Get(1, 8999), "last");
    EXPECT_EQ(store.Get(3, 4500), "");
    EXPECT_EQ(store.Get(4, 8999), "");
    // Written so that the narrowing below can be shown to clear it.
    store.Set(4, 8999, "bound");

    store.SetColCount(3);
    EXPECT_EQ(store.Get(4, 8999), "");
    store.SetColCount(5);
    EXPECT_EQ(store.Get(4, 8999), "") << "a removed column comes back empty";
    EXPECT_EQ(store.Get(2, 4500), longText);
    // The row added after the column changes has all five columns, empty.
    store.SetRowCount(9001);
    EXPECT_EQ(store.Get(4, 9000), "");
}
