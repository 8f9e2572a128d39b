#include "ui/main/TableOrigins.h"

#include "core/EffectSizes.h"
#include "core/Exceptions.h"
#include "core/Format.h"
#include "core/Numbers.h"
#include "platform/StringGrid.h"
#include "platform/Translation.h"
#include "core/TableColumns.h"
#include "ui/main/Unit1.h"

TableOrigins::TableOrigins(TForm1& form) : QObject(&form), form_(form)
{
    TStringGrid& grid = *form_.StringGrid1;
    Translate(this, [this, &grid] {
        grid.SetDimmedCells(
            [this](int col, int row) { return col >= TableColumn::FirstResult && origins_.State(row) == RowState::Stale; },
            StaleNote());
    });
    // RowsEdited comes first: every edit puts its rows out of date, and an edit of the cell
    // editor that restores the computed texts brings its row back.
    connect(&grid, &TStringGrid::RowsEdited, this, &TableOrigins::RowsEdited);
    connect(&grid, &TStringGrid::CellEdited, this, &TableOrigins::CellEdited);
}

QString TableOrigins::StaleNote()
{
    return tr("Ændret efter beregningen – flyt til eta_squared for at genberegne");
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
    emit RowsReplaced();
}

void TableOrigins::Interrupted(int row)
{
    Replacing(row);
}

void TableOrigins::Truncate(int rowCount)
{
    origins_.Truncate(rowCount);
    emit RowsReplaced();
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
    if (col >= TableColumn::FirstChosen || origins_.State(row) != RowState::Stale || !TextsMatch(row))
        return;
    origins_.Confirmed(row);
    form_.StringGrid1->RestyleRows(row, row);
}

bool TableOrigins::TextsMatch(int row) const
{
    const std::optional<RowInputs> inputs = origins_.Inputs(row);
    if (!inputs)
        return false;
    // With the mark the row's t was read with, so a row read with the other mark comes back too.
    const TStringGrid& grid = *form_.StringGrid1;
    const DataSetNumbers read = ReadDataSet(grid.CellText(TableColumn::N1, row), grid.CellText(TableColumn::N2, row),
                                            grid.CellText(TableColumn::T, row), inputs->decimalMark);
    if (!read.tRead || read.n1 != inputs->n1 || read.n2 != inputs->n2 || !read.t.SameBits(inputs->t))
        return false;
    const std::optional<RowResultValues> values = ResultsOf(*inputs);
    return values && grid.CellText(TableColumn::EtaSquared, row) == FormatResult(values->etaSquared) &&
           grid.CellText(TableColumn::FSquared, row) == FormatResult(values->fSquared);
}
