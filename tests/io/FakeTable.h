#pragma once

#include "io/DataSetTable.h"

#include <array>
#include <string>
#include <vector>

// The results table as the main window starts it: the header row and one empty row, the next
// data set going into row 1.
class FakeTable : public DataSetTable {
public:
    using Row = std::array<std::string, 6>;

    FakeTable() : rows_(2) { rows_[0] = {"Nummer", "n1", "n2", "t", "eta_squared", "f_squared"}; }

    int32_t RowCount() const override { return static_cast<int32_t>(rows_.size()); }
    int32_t ColCount() const override { return 6; }
    std::string_view Cell(int32_t col, int32_t row) const override { return rows_.at(row).at(col); }
    void SetCell(int32_t col, int32_t row, std::string_view text) override
    {
        rows_.at(row).at(col) = std::string(text);
    }
    int32_t BeginDataSet() override
    {
        if (nextRow_ == RowCount())
            rows_.emplace_back();
        return nextRow_;
    }
    void EndDataSet() override { ++nextRow_; }

    int32_t NextRow() const { return nextRow_; }
    const Row& At(int32_t row) const { return rows_.at(row); }
    void Reserve(std::size_t rows) { rows_.reserve(rows); }

private:
    std::vector<Row> rows_;
    int32_t nextRow_ = 1;
};
