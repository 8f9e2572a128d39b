/*
 * Reads a row's n1, n2 and t through ReadDataSet and, when ValidByTableRule accepts them, writes
 * eta_squared and then the f_squared computed from it, each formatted by FormatResult into a stack
 * buffer. Only after both cells are written are the row's origin and chosen columns told; a fault
 * between the two writes marks the row interrupted instead and rethrows.
 */
#include "ui/main/RowRecompute.h"

#include "core/EffectSizes.h"
#include "core/Format.h"
#include "core/Numbers.h"
#include "core/TableColumns.h"
#include "platform/StringGrid.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/TableOrigins.h"
#include "ui/main/Unit1.h"

bool RecomputeRow(TForm1& form, int32_t row)
{
    return RecomputeRow(form, row, DecimalSeparator());
}

bool RecomputeRow(TForm1& form, int32_t row, char decimalMark)
{
    TStringGrid& grid = *form.StringGrid1;
    const DataSetNumbers numbers = ReadDataSet(grid.CellText(TableColumn::N1, row), grid.CellText(TableColumn::N2, row),
                                               grid.CellText(TableColumn::T, row), decimalMark);
    if (!ValidByTableRule(numbers))
        return false;
    const double etaSquared = ComputeEffectSizes::EtaSquaredStep(numbers.n1, numbers.n2, numbers.t);
    char text[FormatResultMaxLength];
    // FormatResult returns the length it wrote, so the view covers only those characters; the same
    // buffer is reused for f_squared.
    grid.SetCellText(TableColumn::EtaSquared, row, std::string_view(text, FormatResult(etaSquared, text)));
    double fSquared = 0;
    try {
        fSquared = ComputeEffectSizes::FSquaredStep(etaSquared);
    } catch (...) {
        // The new eta_squared beside the old f_squared belong to no one computation.
        form.Origins->Interrupted(row);
        throw;
    }
    grid.SetCellText(TableColumn::FSquared, row, std::string_view(text, FormatResult(fSquared, text)));
    // The chosen columns follow the results they belong to, and only once both are written.
    form.Origins->Computed(row, numbers);
    form.Columns->RowComputed(row, numbers);
    return true;
}
