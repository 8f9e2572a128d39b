#include "ui/main/EditMenu.h"

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/Translation.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/TableOrigins.h"
#include "ui/main/TableStatus.h"
#include "ui/main/Unit1.h"
#include "ui/plot/TableEffects.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

EditMenu::EditMenu(TForm1& form) : QObject(&form), form_(form)
{
    TStringGrid* grid = form_.StringGrid1;
    copyAction = grid->CopyAction;
    copyAsTextAction = form_.Effects->CopyAsText;
    pasteAction = grid->PasteAction;
    selectAllAction = grid->SelectAllAction;

    clearCellsAction = new QAction(grid);
    clearCellsAction->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(clearCellsAction, &QAction::triggered, this,
            [this] { RunHandler([this] { ClearCellsClick(clearCellsAction); }); });
    grid->AddContextAction(clearCellsAction);
    clearTableAction = new QAction(grid);
    connect(clearTableAction, &QAction::triggered, this, [this] { RunHandler([this] { ClearTableClick(clearTableAction); }); });
    grid->AddContextAction(clearTableAction);

    editMenu = new QMenu(form_.MainMenu1);
    Translate(this, [this] {
        clearCellsAction->setText(tr("Ryd markerede celler"));
        clearTableAction->setText(tr("Ryd tabel"));
        editMenu->setTitle(tr("Rediger"));
    });
    form_.MainMenu1->insertMenu(form_.Vis1->menuAction(), editMenu);
    QMenu* context = grid->ContextMenu();
    context->clear();
    for (QMenu* menu : {editMenu, context}) {
        menu->addAction(copyAction);
        menu->addAction(copyAsTextAction);
        menu->addAction(pasteAction);
        menu->addAction(selectAllAction);
        menu->addSeparator();
        menu->addAction(clearCellsAction);
        menu->addAction(clearTableAction);
    }
    AssignAccessKeys(form_.MainMenu1);
}

QString EditMenu::ClearQuestion()
{
    return tr("Tabellen indeholder data, der ikke er gemt. Ryd den alligevel?");
}

void EditMenu::ClearCellsClick(QObject*)
{
    form_.StringGrid1->ClearSelectedCells();
}

bool EditMenu::TableHoldsData() const
{
    const TStringGrid* grid = form_.StringGrid1;
    if (grid->RowCount() > 2 || form_.NextRow > 1)
        return true;
    for (int col = 0; col < grid->ColCount(); ++col)
        if (!grid->CellText(col, 1).empty())
            return true;
    return false;
}

void EditMenu::ClearTableClick(QObject*)
{
    if (TableHoldsData() && !AskYesNo(Application ? Application->Title() : QString(), ClearQuestion(), false))
        return;
    form_.Columns->TableCleared();
    form_.Origins->Truncate(1);
    form_.StringGrid1->ClearRows(2);
    form_.NextRow = 1;
    TableStatus::Show(form_, [] { return tr("Tabellen er ryddet."); });
}
