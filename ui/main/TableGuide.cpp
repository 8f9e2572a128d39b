/*
 * Sets every header caption and tooltip from a fresh TableLayout inside Translate, so they are set
 * again in each new language, then attaches the empty-table hint and makes room for new columns.
 */
#include "ui/main/TableGuide.h"

#include "platform/ColumnRoom.h"
#include "platform/StringGrid.h"
#include "platform/Translation.h"
#include "core/TableColumns.h"
#include "ui/main/TableHint.h"
#include "ui/main/Unit1.h"

void GuideTable(TForm1& form)
{
    TStringGrid* grid = form.StringGrid1;
    Translate(grid, [grid] {
        const TableLayout fixed;
        for (int col = 0; col < fixed.ColCount(); ++col) {
            grid->SetHeaderCaption(col, QString::fromStdString(fixed.Caption(col)));
            grid->SetHeaderToolTip(col, QString::fromStdString(fixed.ToolTip(col)));
        }
    });
    // The grid owns the hint as its QObject parent.
    new TableHint(*grid);
    MakeRoomForNewColumns(grid);
}
