/*
 * Keeps the reader's rows one block at a time. BeginDataSet gives the row to fill and EndDataSet
 * closes it; once blockRows data sets are in, EndDataSet hands the table to blockFull_ and starts
 * a fresh block. The line count and the fault count run on over the whole file.
 */
#include "app/BatchTable.h"

#include "core/TableColumns.h"

#include <algorithm>

BatchTable::BatchTable(int32_t blockRows, BlockFull blockFull, bool goOnAfterFaults)
    : cells_(TableColumn::FirstChosen), blockRows_(blockRows), blockFull_(std::move(blockFull)),
      goOnAfterFaults_(goOnAfterFaults)
{
    StartBlock();
    // A fresh table also has the empty data row 1, which the first BeginDataSet fills; later
    // blocks start with the header row alone.
    cells_.SetRowCount(2);
}

void BatchTable::StartBlock()
{
    // A fresh store: the old one's room for long texts is not reused, so it would grow.
    cells_ = CellStore(TableColumn::FirstChosen);
    cells_.SetRowCount(1);
    const TableLayout fixed;
    for (int col = 0; col < fixed.ColCount(); ++col)
        cells_.Set(col, 0, fixed.Header(col));
    // Row origins are kept for row 0 only, so the new block's rows start with none.
    origins_.Truncate(1);
    notes_.clear();
    nextRow_ = 1;
}

int32_t BatchTable::BeginDataSet()
{
    const int32_t row = nextRow_;
    // Only the row just past the end is added; the row counts as used only once EndDataSet has
    // run.
    if (row == cells_.RowCount())
        cells_.SetRowCount(row + 1);
    return row;
}

void BatchTable::EndDataSet()
{
    ++nextRow_;
    // With blockRows 32768 the block is handed on after its 32768th data set. linesBefore_ then
    // grows by 32768, so row 1 of the next block is line linesBefore_ + 1.
    if (nextRow_ - 1 < blockRows_ || !blockFull_)
        return;
    blockFull_(*this);
    linesBefore_ += nextRow_ - 1;
    StartBlock();
}

bool BatchTable::ContinuesAfterFault(int32_t row, const std::exception& fault)
{
    if (!goOnAfterFaults_)
        return false;
    // No result of a faulting row stands, also not an eta_squared written before the fault.
    for (int col = TableColumn::FirstResult; col < cells_.ColCount(); ++col)
        cells_.Set(col, row, {});
    // Within a block the rows only grow, so notes_ stays sorted by row for Note's binary search.
    notes_.emplace_back(row, fault.what());
    // faults_ is not reset by StartBlock, so the count and the first fault cover the whole file.
    if (faults_++ == 0) {
        firstFaultLine_ = LineOf(row);
        firstFaultText_ = fault.what();
    }
    return true;
}

std::string_view BatchTable::Note(int32_t row) const
{
    const auto found = std::lower_bound(notes_.begin(), notes_.end(), row,
                                        [](const auto& note, int32_t wanted) { return note.first < wanted; });
    if (found == notes_.end() || found->first != row)
        return {};
    return found->second;
}
