/*
 * Treats rows typed into the grid as data sets. Computing the row at NextRow moves NextRow past
 * it, and the grid's past-last-row handler adds an empty row only below a row above NextRow.
 */
#include "ui/main/TypedDataSets.h"

#include "platform/StringGrid.h"
#include "ui/main/RowRecompute.h"
#include "ui/main/TableHistory.h"
#include "ui/main/Unit1.h"

#include <QtGlobal>

bool RecomputeTypedRow(TForm1& form, int32_t row)
{
    const bool computed = RecomputeRow(form, row);
    if (computed && row == form.NextRow)
        ++form.NextRow;
    return computed;
}

void AddRowsBelowTypedDataSets(TForm1& form)
{
    form.StringGrid1->OnPastLastRow = [&form](QObject*, int row) {
        const HistoryStep step(form, QT_TRANSLATE_NOOP("TableHistory", "ny række"));
        // A complete row typed at NextRow is computed first, so the check below lets a new row
        // follow it.
        if (row == form.NextRow)
            RecomputeTypedRow(form, row);
        if (row >= form.NextRow)
            return false;
        form.StringGrid1->SetRowCount(row + 2);
        return true;
    };
}
