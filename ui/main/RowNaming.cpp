/*
 * Lets the user name the current row through a grid context action that runs inside RunHandler. It
 * prompts with the row's Number cell and, once the user accepts, stores the simplified name in one
 * history step.
 */
#include "ui/main/RowNaming.h"

#include "core/TableColumns.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/Translation.h"
#include "ui/main/TableHistory.h"
#include "ui/main/Unit1.h"

#include <QAction>

RowNaming::RowNaming(TForm1& form) : QObject(&form), form_(form)
{
    nameRowAction = new QAction(form_.StringGrid1);
    connect(nameRowAction, &QAction::triggered, this, [this] { RunHandler([this] { NameRowClick(nameRowAction); }); });
    form_.StringGrid1->AddContextAction(nameRowAction);
    Translate(this, [this] { nameRowAction->setText(tr("Navngiv række…")); });
}

QString RowNaming::Caption()
{
    return tr("Navngiv række");
}

QString RowNaming::Prompt(int row)
{
    return tr("Navn på række %1:").arg(row);
}

void RowNaming::NameRowClick(QObject*)
{
    TStringGrid& grid = *form_.StringGrid1;
    grid.CloseEditor();
    const int row = grid.Row();
    // Row 0 holds the headers and cannot be named.
    if (row < 1)
        return;
    QString name = grid.Cells(TableColumn::Number, row);
    // Cancelling returns before any history step opens, so nothing is recorded.
    if (!InputQuery(Caption(), Prompt(row), name))
        return;
    const HistoryStep step(form_, QT_TRANSLATE_NOOP("TableHistory", "navngivning"));
    // simplified trims the ends and collapses inner whitespace runs to single spaces.
    grid.SetCells(TableColumn::Number, row, name.simplified());
}
