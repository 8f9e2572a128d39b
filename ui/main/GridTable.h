#pragma once

#include "io/DataSetTable.h"

class TForm1;

// The main window's results table as the file reader and writer see it.
class GridTable : public DataSetTable {
public:
    explicit GridTable(TForm1& form) : form_(form) {}

    int32_t RowCount() const override;
    int32_t ColCount() const override;
    std::string_view Cell(int32_t col, int32_t row) const override;
    void SetCell(int32_t col, int32_t row, std::string_view text) override;
    int32_t BeginDataSet() override;
    void EndDataSet() override;

private:
    TForm1& form_;
};
