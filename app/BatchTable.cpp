#include "app/BatchTable.h"

BatchTable::BatchTable(const std::vector<std::string_view>& headers)
    : cells_(static_cast<int>(headers.size()))
{
    cells_.SetRowCount(2);
    for (std::size_t col = 0; col < headers.size(); ++col)
        cells_.Set(static_cast<int>(col), 0, headers[col]);
}

int32_t BatchTable::BeginDataSet()
{
    const int32_t row = nextRow_;
    if (row == cells_.RowCount())
        cells_.SetRowCount(row + 1);
    return row;
}
