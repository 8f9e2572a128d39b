#pragma once

#include "io/DataSetTable.h"
#include "platform/CellStore.h"

#include <string_view>
#include <vector>

// The results table as a fresh main window holds it, without the window: the header row, one
// empty data row and the next row 1, with the same cell store as the grid.
class BatchTable : public DataSetTable {
public:
    explicit BatchTable(const std::vector<std::string_view>& headers);

    int32_t RowCount() const override { return cells_.RowCount(); }
    int32_t ColCount() const override { return cells_.ColCount(); }
    std::string_view Cell(int32_t col, int32_t row) const override { return cells_.Get(col, row); }
    void SetCell(int32_t col, int32_t row, std::string_view text) override { cells_.Set(col, row, text); }
    int32_t BeginDataSet() override;
    void EndDataSet() override { ++nextRow_; }

    int32_t NextRow() const { return nextRow_; }
    // Columns added at the right come empty.
    void SetColCount(int colCount) { cells_.SetColCount(colCount); }

private:
    CellStore cells_;
    int32_t nextRow_ = 1;
};
