/*
 * Tests CellStore cell by cell and in bulk. Texts of any length, including an embedded NUL, are
 * kept exactly. Overwrites and growth leave other cells alone. Cut rows and dropped columns come
 * back empty, and writes outside the table are ignored. TakeRows moves the rows from a cut point
 * to the end into a Rows value, and PutRows appends them again, keeping the columns both widths
 * share. Repeated take-and-put rounds must not let the store's memory grow.
 */
#include "platform/CellStore.h"

#include <gtest/gtest.h>

#include <string>

TEST(CellStore, KeepsShortAndLongTextsAndStartsEmpty)
{
    CellStore store(6);
    store.SetRowCount(3);
    // Eight texts across six columns by col % 6 and row 1 + col / 6. The first six land on row 1
    // and the last two on row 2, columns 0 and 1. They include 7- and 8-byte texts, a 5000-byte
    // text and "a\0b", kept by its length.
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
    // Row 2, column 2 was never written.
    EXPECT_EQ(store.Get(2, 2), "");
}

TEST(CellStore, OverwritingAndGrowingKeepsOtherCells)
{
    CellStore store(2);
    store.SetRowCount(1);
    store.Set(0, 0, "a long text in the arena");
    store.Set(1, 0, "short");
    // A long text is overwritten by a short one and a short by a long one; then growth to 100000
    // rows must keep both.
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
    // Cutting to 11 rows keeps row 10, and growing again brings row 4999 back empty.
    store.SetRowCount(11);
    store.SetRowCount(5000);
    EXPECT_EQ(store.Get(1, 4999), "");
    EXPECT_EQ(store.Get(0, 10), "kept");
    // Column 2 and row 5000 lie outside the table; both writes are ignored, and reading there
    // gives "".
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
    // Widening from 3 to 7 columns keeps cells in the header, row 4096 and the last row.
    store.SetColCount(7);
    EXPECT_EQ(store.ColCount(), 7);
    EXPECT_EQ(store.Get(0, 0), "head");
    EXPECT_EQ(store.Get(2, 4999), "a text kept in the arena");
    EXPECT_EQ(store.Get(1, 4096), "short");
    EXPECT_EQ(store.Get(6, 4999), "");
    store.Set(6, 4999, "new column");
    // Narrowing to 2 drops column 2's text; widening again brings column 6 back without "new
    // column".
    store.SetColCount(2);
    EXPECT_EQ(store.Get(1, 4096), "short");
    EXPECT_EQ(store.Get(2, 4999), "");
    store.SetColCount(7);
    EXPECT_EQ(store.Get(6, 4999), "");
    EXPECT_EQ(store.Get(0, 0), "head");
}

namespace {

// Each long text names its cell, so a text moved to the wrong place is caught.
std::string LongText(int row, int col)
{
    return "a long text of row " + std::to_string(row) + ", column " + std::to_string(col);
}

// Every third cell holds a long text, the others a short one.
void Fill(CellStore& store, int fromRow)
{
    // Example: row 4, column 2 gives (4+2) % 3 == 0 and so a long text, while row 4, column 0
    // gives "4".
    for (int row = fromRow; row < store.RowCount(); ++row)
        for (int col = 0; col < store.ColCount(); ++col)
            store.Set(col, row, (row + col) % 3 == 0 ? LongText(row, col) : std::to_string(row % 1000));
}

// Checks only the first colCount columns. An ASSERT leaves this function at the first mismatch,
// and the caller's test is marked failed.
void ExpectFilled(const CellStore& store, int fromRow, int colCount)
{
    for (int row = fromRow; row < store.RowCount(); ++row)
        for (int col = 0; col < colCount; ++col)
            ASSERT_EQ(store.Get(col, row), (row + col) % 3 == 0 ? LongText(row, col) : std::to_string(row % 1000))
                << "row " << row << ", column " << col;
}

}  // namespace

// Rows taken from the end of the store come back as they were, wherever the cut falls in the
// store's chunks of rows.
TEST(CellStore, RowsTakenOutComeBackAsTheyWere)
{
    // Cut points from just after the header row to the last row, 9999.
    for (const int first : {1, 4095, 4096, 5000, 8192, 9999}) {
        SCOPED_TRACE(first);
        CellStore store(3);
        store.SetRowCount(10000);
        Fill(store, 0);
        // The store keeps rows 0 up to first - 1; the Rows value starts at first and holds the
        // rest.
        CellStore::Rows rows = store.TakeRows(first);
        EXPECT_EQ(store.RowCount(), first);
        EXPECT_EQ(rows.First(), first);
        EXPECT_EQ(rows.Count(), 10000 - first);
        ExpectFilled(store, 0, 3);
        // The rows that stay are still the store's own: a row added now is empty.
        store.SetRowCount(first + 1);
        EXPECT_EQ(store.Get(0, first), "");
        // The row added for the check is cut again, so the store ends where the taken rows begin
        // before PutRows.
        store.SetRowCount(first);
        store.PutRows(std::move(rows));
        EXPECT_EQ(store.RowCount(), 10000);
        ExpectFilled(store, 0, 3);
    }
}

TEST(CellStore, RowsPutBackAfterColumnsChangedKeepTheColumnsTheyShare)
{
    CellStore store(4);
    store.SetRowCount(6000);
    Fill(store, 0);
    // Rows 3000 to 5999 are taken out, the store narrowed to 2 columns, and the rows put back;
    // only columns 0 and 1 are checked.
    CellStore::Rows rows = store.TakeRows(3000);
    store.SetColCount(2);
    store.PutRows(std::move(rows));
    ExpectFilled(store, 0, 2);

    rows = store.TakeRows(3000);
    // The second narrowing dropped columns 2 and 3 from these rows, and column 4 is new, so row
    // 5999 reads empty there.
    store.SetColCount(5);
    store.PutRows(std::move(rows));
    ExpectFilled(store, 0, 2);
    EXPECT_EQ(store.Get(4, 5999), "") << "a column added since comes back empty";
}

// Taking rows out and putting them back any number of times keeps the memory where it was:
// the texts that moved out are given back.
TEST(CellStore, TakingAndPuttingBackAgainAndAgainKeepsTheMemoryBounded)
{
    CellStore store(3);
    store.SetRowCount(20000);
    // Filling from row 1 leaves the header row empty.
    Fill(store, 1);
    const std::size_t filled = store.Bytes();
    for (int round = 0; round < 20; ++round) {
        // The cut moves each round, from row 1 to row 134.
        CellStore::Rows rows = store.TakeRows(1 + round * 7);
        store.PutRows(std::move(rows));
    }
    ExpectFilled(store, 1, 3);
    // After 20 rounds the store stays within twice its filled size plus 4096 × 3 × 8 bytes.
    EXPECT_LE(store.Bytes(), 2 * filled + 4096 * 3 * 8);
}
