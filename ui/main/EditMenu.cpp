/*
 * Builds the main window's "Rediger" menu and the table's context menu from one list of actions,
 * so both menus show the same items in the same order. Most actions are taken from other objects:
 * the history, the grid, the report text, the recomputation and a RowNaming created here. Three
 * actions are made here: copy with headers, clearing the selected cells and clearing the table.
 * These are also registered as context actions of the grid, and their texts are set through
 * Translate. Both clearing handlers run through RunHandler and hold a HistoryStep while they
 * change the grid.
 */
#include "ui/main/EditMenu.h"

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/Translation.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/RecomputeSelected.h"
#include "ui/main/RowNaming.h"
#include "ui/main/TableHistory.h"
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
    undoAction = form_.History->undoAction;
    redoAction = form_.History->redoAction;
    copyAction = grid->CopyAction;
    copyAsTextAction = form_.Effects->CopyAsText;
    pasteAction = grid->PasteAction;
    selectAllAction = grid->SelectAllAction;
    recomputeSelectedAction = form_.Recompute->recomputeSelectedAction;
    naming = new RowNaming(form_);
    nameRowAction = naming->nameRowAction;

    copyWithHeadersAction = new QAction(grid);
    // CopyToClipboard(true) is the header-including copy that the header file describes for this
    // action.
    connect(copyWithHeadersAction, &QAction::triggered, grid, [grid] { grid->CopyToClipboard(true); });
    grid->AddContextAction(copyWithHeadersAction);

    clearCellsAction = new QAction(grid);
    // Delete is a shortcut of the action itself, so the key clears cells without opening any menu.
    clearCellsAction->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(clearCellsAction, &QAction::triggered, this,
            [this] { RunHandler([this] { ClearCellsClick(clearCellsAction); }); });
    grid->AddContextAction(clearCellsAction);
    clearTableAction = new QAction(grid);
    connect(clearTableAction, &QAction::triggered, this, [this] { RunHandler([this] { ClearTableClick(clearTableAction); }); });
    grid->AddContextAction(clearTableAction);

    editMenu = new QMenu(form_.MainMenu1);
    Translate(this, [this] {
        copyWithHeadersAction->setText(tr("Kopiér med overskrifter"));
        clearCellsAction->setText(tr("Ryd markerede celler"));
        clearTableAction->setText(tr("Ryd tabel"));
        editMenu->setTitle(tr("Rediger"));
    });
    // Inserted in front of the "Vis" menu's own action, which puts "Rediger" directly before "Vis"
    // in the menu bar.
    form_.MainMenu1->insertMenu(form_.Vis1->menuAction(), editMenu);
    QMenu* context = grid->ContextMenu();
    // Emptied first so that the context menu ends up holding exactly the list added below and
    // nothing the grid put there before.
    context->clear();
    for (QMenu* menu : {editMenu, context}) {
        menu->addAction(undoAction);
        menu->addAction(redoAction);
        menu->addSeparator();
        menu->addAction(copyAction);
        menu->addAction(copyWithHeadersAction);
        menu->addAction(copyAsTextAction);
        menu->addAction(pasteAction);
        menu->addAction(selectAllAction);
        menu->addSeparator();
        menu->addAction(nameRowAction);
        menu->addAction(recomputeSelectedAction);
        menu->addSeparator();
        menu->addAction(clearCellsAction);
        menu->addAction(clearTableAction);
    }
    // Access keys are assigned only after every menu item exists, so they are chosen among the
    // final captions of the whole menu bar.
    AssignAccessKeys(form_.MainMenu1);
}

QString EditMenu::ClearQuestion()
{
    return tr("Tabellen indeholder data, der ikke er gemt. Ryd den alligevel?");
}

void EditMenu::ClearCellsClick(QObject*)
{
    // The step lives until the method returns, so the clearing happens inside one step labelled
    // for the history.
    const HistoryStep step(form_, QT_TRANSLATE_NOOP("TableHistory", "rydning af celler"));
    form_.StringGrid1->ClearSelectedCells();
}

void EditMenu::ClearTableClick(QObject*)
{
    // Asks only when the table holds data and the history is not at its saved state; false makes
    // "no" the default answer, and a missing Application gives an empty title.
    if (TableHoldsData(form_) && !form_.History->Saved() &&
        !AskYesNo(Application ? Application->Title() : QString(), ClearQuestion(), false))
        return;
    // The history step opens only after the question, so a refused clear leaves no step behind.
    const HistoryStep step(form_, QT_TRANSLATE_NOOP("TableHistory", "rydning af tabellen"));
    // The computed columns are told first, then the origins keep only row 0 and the grid keeps two
    // rows. NextRow 1 makes the row just below the header the next row to fill.
    form_.Columns->TableCleared();
    form_.Origins->Truncate(1);
    form_.StringGrid1->ClearRows(2);
    form_.NextRow = 1;
    TableStatus::Show(form_, [] { return tr("Tabellen er ryddet."); });
}
