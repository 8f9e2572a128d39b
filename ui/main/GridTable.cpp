/*
 * Presents the form's grid to the file reader and writer through DataSetTable. Cell reads and
 * writes go straight to StringGrid1, starting and ending a data set go to the form, and computed
 * numbers go to the table's origins. With a progress, each FSquared cell written counts as one
 * result and each ended data set counts as one set.
 */
#include "ui/main/GridTable.h"

#include "platform/StringGrid.h"
#include "core/TableColumns.h"
#include "ui/main/TableOrigins.h"
#include "ui/main/TableStatus.h"
#include "ui/main/Unit1.h"

int32_t GridTable::RowCount() const
{
    return form_.StringGrid1->RowCount();
}

int32_t GridTable::ColCount() const
{
    return form_.StringGrid1->ColCount();
}

std::string_view GridTable::Cell(int32_t col, int32_t row) const
{
    return form_.StringGrid1->CellText(col, row);
}

void GridTable::SetCell(int32_t col, int32_t row, std::string_view text)
{
    form_.StringGrid1->SetCellText(col, row, text);
    if (progress_ && col == TableColumn::FSquared)
        progress_->ResultsWritten();
}

int32_t GridTable::BeginDataSet()
{
    return form_.BeginDataSet();
}

void GridTable::EndDataSet()
{
    form_.EndDataSet();
    if (progress_)
        progress_->DataSetAdded();
}

void GridTable::DataSetComputed(int32_t row, const DataSetNumbers& numbers)
{
    form_.Origins->Computed(row, numbers);
}
