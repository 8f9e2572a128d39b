#include "ui/main/RowRecompute.h"

#include "core/EffectSizes.h"
#include "core/Format.h"
#include "core/Numbers.h"
#include "platform/StringGrid.h"
#include "ui/main/IntervalColumns.h"
#include "ui/main/Unit1.h"

bool RecomputeRow(TForm1& form, int32_t row)
{
    using namespace ResultsTable;
    TStringGrid& grid = *form.StringGrid1;
    const DataSetNumbers numbers =
        ReadDataSet(grid.CellText(N1Col, row), grid.CellText(N2Col, row), grid.CellText(TCol, row));
    if (!ValidByTableRule(numbers))
        return false;
    form.Intervals->RowComputed(row, numbers);
    const double etaSquared = ComputeEffectSizes::EtaSquaredStep(numbers.n1, numbers.n2, numbers.t);
    char text[FormatResultMaxLength];
    grid.SetCellText(EtaCol, row, std::string_view(text, FormatResult(etaSquared, text)));
    const double fSquared = ComputeEffectSizes::FSquaredStep(etaSquared);
    grid.SetCellText(FCol, row, std::string_view(text, FormatResult(fSquared, text)));
    return true;
}
