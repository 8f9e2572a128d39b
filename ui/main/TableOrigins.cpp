#include "ui/main/TableOrigins.h"

#include "core/EffectSizes.h"
#include "core/Exceptions.h"
#include "core/Format.h"
#include "core/Numbers.h"
#include "platform/StringGrid.h"
#include "ui/main/IntervalColumns.h"
#include "ui/main/RowRecompute.h"
#include "ui/main/Unit1.h"

TableOrigins::TableOrigins(TForm1& form) : QObject(&form), form_(form)
{
    TStringGrid& grid = *form_.StringGrid1;
    grid.SetDimmedCells([this](int col, int row) { return col >= FirstComputedCol && origins_.State(row) == RowState::Stale; },
                        StaleNote());
    // RowsEdited comes first: every edit puts its rows out of date, and an edit of the cell
    // editor that restores the computed texts brings its row back.
    connect(&grid, &TStringGrid::RowsEdited, this, &TableOrigins::RowsEdited);
    connect(&grid, &TStringGrid::CellEdited, this, &TableOrigins::CellEdited);
}

QString TableOrigins::StaleNote()
{
    return QStringLiteral("Ændret efter beregningen – flyt til eta_squared for at genberegne");
}

void TableOrigins::SetState(int row, RowState before)
{
    // Only an out-of-date row looks different.
    const RowState after = origins_.State(row);
    if (after != before && (after == RowState::Stale || before == RowState::Stale))
        form_.StringGrid1->RestyleRows(row, row);
}

void TableOrigins::Computed(int row, const DataSetNumbers& numbers)
{
    const RowState before = origins_.State(row);
    origins_.Computed(row, numbers);
    SetState(row, before);
}

void TableOrigins::Replacing(int row)
{
    const RowState before = origins_.State(row);
    origins_.Changed(row);
    SetState(row, before);
}

void TableOrigins::Interrupted(int row)
{
    Replacing(row);
}

void TableOrigins::Truncate(int rowCount)
{
    origins_.Truncate(rowCount);
}

void TableOrigins::Restore(int row, const RowOrigins::Saved& saved)
{
    const RowState before = origins_.State(row);
    origins_.Restore(row, saved);
    SetState(row, before);
}

void TableOrigins::RowsEdited(int first, int last)
{
    bool any = false;
    for (int row = first; row <= last; ++row) {
        any = any || origins_.IsCurrent(row);
        origins_.Changed(row);
    }
    if (any)
        form_.StringGrid1->RestyleRows(first, last);
}

void TableOrigins::CellEdited(int col, int row)
{
    // A typed-over bound is never checked again; the inputs and results are.
    if (col >= IntervalColumns::FirstBoundCol || origins_.State(row) != RowState::Stale || !TextsMatch(row))
        return;
    origins_.Confirmed(row);
    form_.StringGrid1->RestyleRows(row, row);
}

bool TableOrigins::TextsMatch(int row) const
{
    using namespace ResultsTable;
    const std::optional<RowInputs> inputs = origins_.Inputs(row);
    if (!inputs)
        return false;
    const TStringGrid& grid = *form_.StringGrid1;
    const DataSetNumbers read = ReadDataSet(grid.CellText(N1Col, row), grid.CellText(N2Col, row), grid.CellText(TCol, row));
    if (!read.tRead || read.n1 != inputs->n1 || read.n2 != inputs->n2 || !read.t.SameBits(inputs->t))
        return false;
    const std::optional<RowResultValues> values = ResultsOf(*inputs);
    return values && grid.CellText(EtaCol, row) == FormatResult(values->etaSquared) &&
           grid.CellText(FCol, row) == FormatResult(values->fSquared);
}
