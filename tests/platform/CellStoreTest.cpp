#include "platform/CellStore.h"

#include <gtest/gtest.h>

#include <string>

TEST(CellStore, KeepsShortAndLongTextsAndStartsEmpty)
{
    CellStore store(6);
    store.SetRowCount(3);
    const std::string texts[] = {"", "7", "1234567", "12345678", " 0.238", "9007199254740991.000", std::string(5000, 'x'),
                                 std::string("a\0b", 3)};
    int col = 0;
    for (const std::string& text : texts) {
        store.Set(col % 6, 1 + col / 6, text);
        ++col;
    }
    col = 0;
    for (const std::string& text : texts) {
        EXPECT_EQ(store.Get(col % 6, 1 + col / 6), text) << text;
        ++col;
    }
    EXPECT_EQ(store.Get(2, 2), "");
}

TEST(CellStore, OverwritingAndGrowingKeepsOtherCells)
{
    CellStore store(2);
    store.SetRowCount(1);
    store.Set(0, 0, "a long text in the arena");
    store.Set(1, 0, "short");
    store.Set(0, 0, "x");
    store.Set(1, 0, "now longer than seven");
    store.SetRowCount(100000);
    EXPECT_EQ(store.Get(0, 0), "x");
    EXPECT_EQ(store.Get(1, 0), "now longer than seven");
    EXPECT_EQ(store.Get(1, 99999), "");
    store.Set(1, 99999, "last row");
    EXPECT_EQ(store.Get(1, 99999), "last row");
}

TEST(CellStore, RowsRemovedAndAddedAgainComeBackEmptyAndOutOfRangeIsIgnored)
{
    CellStore store(2);
    store.SetRowCount(5000);
    store.Set(1, 4999, "gone");
    store.Set(0, 10, "kept");
    store.SetRowCount(11);
    store.SetRowCount(5000);
    EXPECT_EQ(store.Get(1, 4999), "");
    EXPECT_EQ(store.Get(0, 10), "kept");
    store.Set(2, 0, "no such column");
    store.Set(0, 5000, "no such row");
    EXPECT_EQ(store.Get(2, 0), "");
    EXPECT_EQ(store.Get(0, 5000), "");
}

// A missing word arrives as a view without storage; under UBSan a null memcpy source aborts.
TEST(CellStore, EmptyViewWithoutStorageClearsTheCell)
{
    CellStore store(1);
    store.SetRowCount(1);
    store.Set(0, 0, "text");
    store.Set(0, 0, std::string_view());
    EXPECT_EQ(store.Get(0, 0), "");
}

TEST(CellStore, ColumnsAddedAndRemovedKeepTheOtherCells)
{
    CellStore store(3);
    store.SetRowCount(5000);
    store.Set(0, 0, "head");
    store.Set(2, 4999, "a text kept in the arena");
    store.Set(1, 4096, "short");
    store.SetColCount(7);
    EXPECT_EQ(store.ColCount(), 7);
    EXPECT_EQ(store.Get(0, 0), "head");
    EXPECT_EQ(store.Get(2, 4999), "a text kept in the arena");
    EXPECT_EQ(store.Get(1, 4096), "short");
    EXPECT_EQ(store.Get(6, 4999), "");
    store.Set(6, 4999, "new column");
    store.SetColCount(2);
    EXPECT_EQ(store.Get(1, 4096), "short");
    EXPECT_EQ(store.Get(2, 4999), "");
    store.SetColCount(7);
    EXPECT_EQ(store.Get(6, 4999), "");
    EXPECT_EQ(store.Get(0, 0), "head");
}
