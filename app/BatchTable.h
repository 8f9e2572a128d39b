#pragma once

#include "core/RowOrigins.h"
#include "io/DataSetTable.h"
#include "platform/CellStore.h"

#include <string_view>

// The results table as a fresh main window holds it, without the window: the header row, one
// empty data row and the next row 1, with the same cell store as the grid, and beside each row
// the numbers its results were computed from.
class BatchTable : public DataSetTable {
public:
    BatchTable();

    int32_t RowCount() const override { return cells_.RowCount(); }
    int32_t ColCount() const override { return cells_.ColCount(); }
    std::string_view Cell(int32_t col, int32_t row) const override { return cells_.Get(col, row); }
    void SetCell(int32_t col, int32_t row, std::string_view text) override { cells_.Set(col, row, text); }
    int32_t BeginDataSet() override;
    void EndDataSet() override { ++nextRow_; }
    void DataSetComputed(int32_t row, const DataSetNumbers& numbers) override { origins_.Computed(row, numbers); }

    int32_t NextRow() const { return nextRow_; }
    const RowOrigins& Origins() const { return origins_; }
    // Columns added at the right come empty.
    void SetColCount(int colCount) { cells_.SetColCount(colCount); }

private:
    CellStore cells_;
    RowOrigins origins_;
    int32_t nextRow_ = 1;
};
