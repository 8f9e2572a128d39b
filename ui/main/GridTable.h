#pragma once

#include "io/DataSetTable.h"

class LoadProgress;
class TForm1;

// The main window's results table as the file reader and writer see it. With a progress, the
// data sets and results that a load adds are counted there.
class GridTable : public DataSetTable {
public:
    explicit GridTable(TForm1& form, LoadProgress* progress = nullptr) : form_(form), progress_(progress) {}

    int32_t RowCount() const override;
    int32_t ColCount() const override;
    std::string_view Cell(int32_t col, int32_t row) const override;
    void SetCell(int32_t col, int32_t row, std::string_view text) override;
    int32_t BeginDataSet() override;
    void EndDataSet() override;
    void DataSetComputed(int32_t row, const DataSetNumbers& numbers) override;

private:
    TForm1& form_;
    LoadProgress* progress_;
};
