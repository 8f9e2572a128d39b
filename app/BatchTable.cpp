#include "app/BatchTable.h"

#include "core/TableColumns.h"

BatchTable::BatchTable() : cells_(TableColumn::FirstChosen)
{
    const TableLayout fixed;
    cells_.SetRowCount(2);
    for (int col = 0; col < fixed.ColCount(); ++col)
        cells_.Set(col, 0, fixed.Header(col));
}

int32_t BatchTable::BeginDataSet()
{
    const int32_t row = nextRow_;
    if (row == cells_.RowCount())
        cells_.SetRowCount(row + 1);
    return row;
}
