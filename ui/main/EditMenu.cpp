#include "ui/main/EditMenu.h"

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "ui/main/IntervalColumns.h"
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
    Kopir1 = grid->CopyAction;
    Kopirsomtekst1 = form_.Effects->CopyAsText;
    Indst1 = grid->PasteAction;
    Markralt1 = grid->SelectAllAction;

    Rydmarkeredeceller1 = new QAction(QStringLiteral("Ryd markerede celler"), grid);
    Rydmarkeredeceller1->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(Rydmarkeredeceller1, &QAction::triggered, this,
            [this] { RunHandler([this] { Rydmarkeredeceller1Click(Rydmarkeredeceller1); }); });
    grid->AddContextAction(Rydmarkeredeceller1);
    Rydtabel1 = new QAction(QStringLiteral("Ryd tabel"), grid);
    connect(Rydtabel1, &QAction::triggered, this, [this] { RunHandler([this] { Rydtabel1Click(Rydtabel1); }); });
    grid->AddContextAction(Rydtabel1);

    Rediger1 = new QMenu(QStringLiteral("Rediger"), form_.MainMenu1);
    form_.MainMenu1->insertMenu(form_.Vis1->menuAction(), Rediger1);
    QMenu* context = grid->ContextMenu();
    context->clear();
    for (QMenu* menu : {Rediger1, context}) {
        menu->addAction(Kopir1);
        menu->addAction(Kopirsomtekst1);
        menu->addAction(Indst1);
        menu->addAction(Markralt1);
        menu->addSeparator();
        menu->addAction(Rydmarkeredeceller1);
        menu->addAction(Rydtabel1);
    }
    AssignAccessKeys(form_.MainMenu1);
}

QString EditMenu::ClearQuestion()
{
    return QStringLiteral("Tabellen indeholder data, der ikke er gemt. Ryd den alligevel?");
}

void EditMenu::Rydmarkeredeceller1Click(QObject*)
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

void EditMenu::Rydtabel1Click(QObject*)
{
    if (TableHoldsData() && !AskYesNo(Application ? Application->Title() : QString(), ClearQuestion(), false))
        return;
    form_.Intervals->TableCleared();
    form_.Origins->Truncate(1);
    form_.StringGrid1->ClearRows(2);
    form_.NextRow = 1;
    TableStatus::Show(form_, QStringLiteral("Tabellen er ryddet."));
}
