#include "ui/main/TableGuide.h"

#include "platform/ColumnRoom.h"
#include "platform/StringGrid.h"
#include "ui/main/ResultColumns.h"
#include "ui/main/TableHint.h"
#include "ui/main/Unit1.h"

void GuideTable(TForm1& form)
{
    TStringGrid* grid = form.StringGrid1;
    for (int col = 0; col < static_cast<int>(ResultColumnToolTips.size()); ++col)
        grid->SetHeaderToolTip(col, QString::fromUtf8(ResultColumnToolTips[col].data(),
                                                      static_cast<qsizetype>(ResultColumnToolTips[col].size())));
    new TableHint(*grid);
    MakeRoomForNewColumns(grid);
}
