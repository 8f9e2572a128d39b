/*
 * Tests CellChanges, which records edits to a CellStore so they can be taken back and made again.
 * A change is built on the store with the number of recorded columns. It must be told by Writing
 * before each cell write and by Shrinking before rows are cut, and it is ended by Close. Each
 * Apply then swaps the store between the state before and the state after, and InForce reports
 * which one holds. The tests check exact round trips, which writes are left out, the bounds of the
 * touched block, and that taking back a large load moves rows rather than copying them.
 */
#include "platform/CellChanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Snapshots and recording cover columns below this count.
constexpr int Recorded = 3;  // columns 0..2 recorded, column 3 derived

using Snapshot = std::vector<std::vector<std::string>>;

// Only recorded columns go into a snapshot, so column 3 never affects a comparison.
Snapshot Take(const CellStore& store)
{
    Snapshot rows;
    for (int row = 0; row < store.RowCount(); ++row) {
        std::vector<std::string> cells;
        for (int col = 0; col < Recorded; ++col)
            cells.emplace_back(store.Get(col, row));
        rows.push_back(cells);
    }
    return rows;
}

// The store as the grid's model changes it, with the recording told first.
struct RecordingStore {
    CellStore store{Recorded + 1};
    CellChanges* changes = nullptr;

    void Set(int col, int row, const std::string& text)
    {
        if (changes)
            changes->Writing(store, col, row, text);
        store.Set(col, row, text);
    }
    void SetRowCount(int rowCount)
    {
        if (changes && rowCount < store.RowCount())
            changes->Shrinking(store, rowCount);
        store.SetRowCount(rowCount);
    }
};

struct ChangeCase {
    const char* name;
    std::function<void(RecordingStore&)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Long texts alternate with short ones such as "x" and "short", so a cell changes in both
// directions.
const std::string Long = "a text too long for the entry itself";

class CellChangesCase : public ::testing::TestWithParam<ChangeCase> {};

// Whatever the change did, taking it back gives the table it started from, and making it again
// the table it left, as often as the user goes back and forth.
TEST_P(CellChangesCase, TakingBackAndMakingAgainGivesBothTablesExactly)
{
    RecordingStore table;
    // 6000 rows with every seventh from row 1 filled; odd rows get a long text, even rows "short".
    table.store.SetRowCount(6000);
    for (int row = 1; row < 6000; row += 7) {
        table.store.Set(0, row, std::to_string(row));
        table.store.Set(1, row, row % 2 ? Long + std::to_string(row) : "short");
    }
    const Snapshot before = Take(table.store);

    // Recording starts only after the fill, so the fill belongs to the state before.
    CellChanges changes(table.store, Recorded);
    table.changes = &changes;
    GetParam().change(table);
    // Close must come before the first Apply.
    changes.Close(table.store);
    table.changes = nullptr;
    const Snapshot after = Take(table.store);
    ASSERT_FALSE(changes.Empty());

    // In each round the first Apply takes the change back and the second makes it again.
    for (int round = 0; round < 3; ++round) {
        changes.Apply(table.store);
        EXPECT_FALSE(changes.InForce());
        ASSERT_EQ(Take(table.store), before) << "round " << round;
        changes.Apply(table.store);
        EXPECT_TRUE(changes.InForce());
        ASSERT_EQ(Take(table.store), after) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CellChangesCase,
    ::testing::Values(
        ChangeCase{"OneCellTyped", [](RecordingStore& t) { t.Set(2, 8, "9"); }},
        ChangeCase{"OneCellTypedKeyByKey",
                   [](RecordingStore& t) {
                       // The same cell is written three times; taking back must give the original
                       // text, not "2" or "2.".
                       t.Set(1, 8, "2");
                       t.Set(1, 8, "2.");
                       t.Set(1, 8, "2.5");
                   }},
        ChangeCase{"LongTextsOverShortAndShortOverLong",
                   [](RecordingStore& t) {
                       t.Set(0, 1, Long);
                       t.Set(1, 1, "x");
                       t.Set(1, 8, Long + Long);
                   }},
        ChangeCase{"RowsAddedAndFilled",
                   [](RecordingStore& t) {
                       // Row 5999 is the last existing row; rows are then added one at a time up
                       // to 20000, each reported only by its growth.
                       t.Set(0, 5999, "overwritten");
                       for (int row = 6000; row < 20000; ++row) {
                           t.SetRowCount(row + 1);
                           t.Set(0, row, std::to_string(row));
                           t.Set(1, row, Long);
                       }
                   }},
        ChangeCase{"AllRowsClearedAndTwoEmptyOnesAdded",
                   [](RecordingStore& t) {
                       // Cutting to one row leaves only the header; the row added after it must be
                       // empty in the state after.
                       t.SetRowCount(1);
                       t.SetRowCount(2);
                   }},
        ChangeCase{"RowsCutMidChunkThenOthersWrittenAndAdded",
                   [](RecordingStore& t) {
                       // Row 4500 is written and later cut away, so taking back must restore the
                       // text it held before the write.
                       t.Set(0, 4500, "written, then cut");
                       t.Set(0, 1, "kept");
                       t.SetRowCount(4200);
                       t.Set(1, 4199, "last kept");
                       t.SetRowCount(7000);
                       t.Set(2, 6999, Long);
                   }},
        ChangeCase{"RowsAddedThenCutBackBelowTheStart",
                   [](RecordingStore& t) {
                       // Cutting to 2000 goes below the starting 6000. Rows 2000 to 2499 then come
                       // back empty after, but full before.
                       t.SetRowCount(9000);
                       t.Set(0, 8000, "added");
                       t.SetRowCount(3000);
                       t.Set(0, 2999, "x");
                       t.SetRowCount(2000);
                       t.SetRowCount(2500);
                   }},
        ChangeCase{"RowsAddedThenPartlyDroppedAgain",
                   [](RecordingStore& t) {
                       // Row 7999 is written and dropped again, while row 6500, also added,
                       // survives the cut to 7000.
                       t.SetRowCount(8000);
                       t.Set(1, 7999, "gone again");
                       t.Set(1, 6500, "stays");
                       t.SetRowCount(7000);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellChanges, TheHeaderAndTheDerivedColumnsAreNotRecordedAndNeitherIsAWriteThatChangesNothing)
{
    CellStore store(Recorded + 1);
    store.SetRowCount(3);
    store.Set(0, 1, "same");
    CellChanges changes(store, Recorded);
    // A header write (row 0), a write to the first derived column, and a write of the text already
    // there.
    for (const auto& [col, row, text] : {std::tuple{0, 0, "header"}, {Recorded, 1, "derived"}, {0, 1, "same"}}) {
        changes.Writing(store, col, row, text);
        store.Set(col, row, text);
    }
    changes.Close(store);
    // None of the three is recorded, so Close leaves the change empty.
    EXPECT_TRUE(changes.Empty());
}

TEST(CellChanges, TheTouchedBlockCoversWrittenCellsAndAddedRows)
{
    CellStore store(Recorded + 1);
    store.SetRowCount(10);
    CellChanges changes(store, Recorded);
    changes.Writing(store, 2, 4, "x");
    store.Set(2, 4, "x");
    changes.Writing(store, 1, 7, "y");
    store.Set(1, 7, "y");
    // After two writes the block spans rows 4 to 7 and columns 1 to 2.
    EXPECT_EQ(std::tuple(changes.FirstRow(), changes.LastRow(), changes.FirstCol(), changes.LastCol()),
              std::tuple(4, 7, 1, 2));
    // Rows added up to 15 stretch the block to row 14 and across all recorded columns, 0 to 2, but
    // not the derived one.
    store.SetRowCount(15);
    changes.Close(store);
    EXPECT_EQ(std::tuple(changes.FirstRow(), changes.LastRow(), changes.FirstCol(), changes.LastCol()),
              std::tuple(4, 14, 0, 2));
}

// Taking back a load of many rows moves them out of the table into the change, and making it
// again moves them back: at no point are they held twice.
TEST(CellChanges, RowsAddedMoveOutWhenTakenBackRatherThanBeingCopied)
{
    CellStore store(Recorded + 1);
    store.SetRowCount(2);
    CellChanges changes(store, Recorded);
    // 199998 rows are added after recording starts, so the whole load belongs to the change.
    store.SetRowCount(200000);
    for (int row = 2; row < 200000; ++row)
        store.Set(0, row, Long);
    changes.Close(store);
    const std::size_t loaded = store.Bytes();
    // While the change is in force the rows live in the store alone.
    EXPECT_LT(changes.Bytes(), 1024u) << "while in force, the change holds no rows";
    changes.Apply(store);
    // Taking back moves the load into the change: the store falls below 1% of its loaded size, and
    // the change holds no more than the load.
    EXPECT_LT(store.Bytes(), loaded / 100);
    EXPECT_LE(changes.Bytes(), loaded);
    changes.Apply(store);
    // Making it again moves the rows back, leaving the change under 1 KiB and the last row's text
    // intact.
    EXPECT_LT(changes.Bytes(), 1024u);
    EXPECT_LE(store.Bytes(), loaded);
    EXPECT_EQ(store.Get(0, 199999), Long);
}

}  // namespace
