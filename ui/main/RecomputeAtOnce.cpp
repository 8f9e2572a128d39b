#include "ui/main/RecomputeAtOnce.h"

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/StringGrid.h"
#include "platform/Translation.h"
#include "core/TableColumns.h"
#include "ui/main/TypedDataSets.h"
#include "ui/main/Unit1.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QMenu>
#include <QTimer>

RecomputeAtOnce::RecomputeAtOnce(TForm1& form) : QObject(&form), form_(form)
{
    Genberegnstraks1 = AddMenuItem(form_.Vis1, QString(), [this](QObject*) {
        SetOn(Genberegnstraks1->isChecked());
    });
    Translate(Genberegnstraks1, [this] { Genberegnstraks1->setText(tr("Genberegn straks")); });
    Genberegnstraks1->setCheckable(true);
    AssignAccessKeys(form_.MainMenu1);

    TStringGrid& grid = *form_.StringGrid1;
    connect(&grid, &TStringGrid::CellEdited, this, &RecomputeAtOnce::CellEdited);
    // A move of the current cell leaves the cell before the move's own recomputation.
    auto selectCell = std::move(grid.OnSelectCell);
    grid.OnSelectCell = [this, selectCell](QObject* sender, int col, int row, bool& canSelect) {
        Left();
        if (selectCell)
            selectCell(sender, col, row, canSelect);
    };
    // Enter, or the focus going elsewhere, closes the editor without a move; the row is
    // recomputed once the editor is gone, so that a fault's report finds a settled table.
    connect(grid.itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        QTimer::singleShot(0, this, [this] { RunHandler([this] { Left(); }); });
    });
}

bool RecomputeAtOnce::On() const
{
    return Genberegnstraks1->isChecked();
}

void RecomputeAtOnce::SetOn(bool on)
{
    Genberegnstraks1->setChecked(on);
    editedRow_ = -1;
}

void RecomputeAtOnce::CellEdited(int col, int row)
{
    if (On() && col >= TableColumn::N1 && col <= TableColumn::T)
        editedRow_ = row;
}

void RecomputeAtOnce::Left()
{
    const int row = editedRow_;
    editedRow_ = -1;
    if (row >= 1 && row < form_.StringGrid1->RowCount())
        RecomputeTypedRow(form_, row);
}
