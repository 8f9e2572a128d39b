#include "ui/main/TablePaste.h"

#include "core/Numbers.h"
#include "core/TableColumns.h"
#include "platform/StringGrid.h"
#include "ui/main/DecimalMarkOffer.h"
#include "ui/main/RowRecompute.h"
#include "ui/main/TableStatus.h"
#include "ui/main/Unit1.h"

void ConnectTableClipboard(TForm1& form)
{
    TStringGrid& grid = *form.StringGrid1;
    grid.SetCopyWithUserDecimal(TableColumn::EtaSquared, true);
    grid.SetCopyWithUserDecimal(TableColumn::FSquared, true);
    grid.OnPaste = [&form](QObject*, const TGridPaste& paste) { TablePasted(form, paste); };
}

void TablePasted(TForm1& form, const TGridPaste& paste)
{
    const TGridRect& block = paste.Range;
    if (block.Empty())
        return;
    if (block.Bottom >= form.NextRow)
        form.NextRow = block.Bottom + 1;
    const int rows = block.Bottom - block.Top + 1;
    TableStatus::Show(form, [rows, cut = paste.CutAtLastCol] { return TableStatus::Pasted(rows, cut); });
    if (block.Left > TableColumn::T || block.Right < TableColumn::N1)
        return;
    StringGridUpdate update(*form.StringGrid1);
    for (int32_t row = block.Top; row <= block.Bottom; ++row) {
        try {
            RecomputeRow(form, row);
        } catch (...) {
            TableStatus::Show(form, [rows, row] { return TableStatus::PasteStopped(rows, row); });
            throw;
        }
    }
    form.MarkOffer->Pasted(block.Top, block.Bottom, DecimalSeparator());
}
