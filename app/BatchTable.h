#pragma once

#include "core/RowOrigins.h"
#include "io/DataSetTable.h"
#include "platform/CellStore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The results table as a fresh main window holds it, without the window: the header row, one
// empty data row and the next row 1, with the same cell store as the grid, and beside each row
// the numbers its results were computed from.
//
// It holds one block of rows at a time, so that batch mode's memory does not grow with the
// file: when a block is full it is handed on, and the table starts again with the header row
// alone and the next row 1. Row numbers count within the block; LineOf gives the data line.
class BatchTable : public DataSetTable {
public:
    // Gets the table with a full block, to compute and write it.
    using BlockFull = std::function<void(BatchTable&)>;

    // With goOnAfterFaults, a row whose computation faults is left without results, with the
    // fault's text as its note, and the reading goes on; without, the fault ends the reading.
    BatchTable(int32_t blockRows, BlockFull blockFull, bool goOnAfterFaults);

    int32_t RowCount() const override { return cells_.RowCount(); }
    int32_t ColCount() const override { return cells_.ColCount(); }
    std::string_view Cell(int32_t col, int32_t row) const override { return cells_.Get(col, row); }
    void SetCell(int32_t col, int32_t row, std::string_view text) override { cells_.Set(col, row, text); }
    int32_t BeginDataSet() override;
    void EndDataSet() override;
    void DataSetComputed(int32_t row, const DataSetNumbers& numbers) override { origins_.Computed(row, numbers); }
    bool ContinuesAfterFault(int32_t row, const std::exception& fault) override;
    void LinesBeforeData(int64_t lines) override { linesBefore_ += lines; }

    int32_t NextRow() const { return nextRow_; }
    const RowOrigins& Origins() const { return origins_; }
    // Columns added at the right come empty.
    void SetColCount(int colCount) { cells_.SetColCount(colCount); }

    // The line of the data that a row of this block was read from, counted from 1.
    int64_t LineOf(int32_t row) const { return linesBefore_ + row; }
    // The fault's text of a row that was left without results; empty for every other row.
    std::string_view Note(int32_t row) const;
    // Faults that the reading went on after, over the whole file; the first one's line and text.
    int64_t Faults() const { return faults_; }
    int64_t FirstFaultLine() const { return firstFaultLine_; }
    const std::string& FirstFaultText() const { return firstFaultText_; }

private:
    void StartBlock();

    CellStore cells_;
    RowOrigins origins_;
    int32_t nextRow_ = 1;
    int32_t blockRows_;
    BlockFull blockFull_;
    bool goOnAfterFaults_ = false;
    int64_t linesBefore_ = 0;
    std::vector<std::pair<int32_t, std::string>> notes_;  // by row, in order
    int64_t faults_ = 0;
    int64_t firstFaultLine_ = 0;
    std::string firstFaultText_;
};
