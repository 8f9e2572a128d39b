/*
 * Recomputes the grid's selected rows on request through an action owned by the grid, whose click
 * runs inside RunHandler. The click closes any open editor, opens one history step and walks each
 * selected span from its first row to its last, calling RecomputeRow on every row. It counts rows
 * selected and rows that got results. The status bar then shows both counts, or shows the row
 * where an exception stopped the walk.
 */
#include "ui/main/RecomputeSelected.h"

#include "platform/Application.h"
#include "platform/StringGrid.h"
#include "platform/Translation.h"
#include "ui/main/RowRecompute.h"
#include "ui/main/TableHistory.h"
#include "ui/main/TableStatus.h"
#include "ui/main/Unit1.h"

#include <QAction>

RecomputeSelected::RecomputeSelected(TForm1& form) : QObject(&form), form_(form)
{
    recomputeSelectedAction = new QAction(form_.StringGrid1);
    Translate(this, [this] { recomputeSelectedAction->setText(tr("Genberegn markerede rækker")); });
    connect(recomputeSelectedAction, &QAction::triggered, this,
            [this] { RunHandler([this] { RecomputeSelectedClick(recomputeSelectedAction); }); });
}

void RecomputeSelected::RecomputeSelectedClick(QObject*)
{
    TStringGrid& grid = *form_.StringGrid1;
    // What is being typed counts, and is a step of its own.
    grid.CloseEditor();
    const HistoryStep step(form_, QT_TRANSLATE_NOOP("TableHistory", "genberegning af markerede rækker"));
    long long selected = 0;
    long long recomputed = 0;
    // Held for the whole walk, so the grid sees all the row changes as one update.
    StringGridUpdate update(grid);
    for (const auto& [first, last] : grid.SelectedRowSpans()) {
        for (int32_t row = first; row <= last; ++row) {
            ++selected;
            try {
                // RecomputeRow returns false for a row that keeps its cells, so only rows that got
                // results are counted.
                recomputed += RecomputeRow(form_, row) ? 1 : 0;
            } catch (...) {
                TableStatus::Show(form_, [row] { return TableStatus::RecomputeStopped(row); });
                // The exception is rethrown after the status is set, so RunHandler still receives
                // it.
                throw;
            }
        }
    }
    // For example, 5 selected rows of which 3 are valid give Recomputed(3, 5).
    TableStatus::Show(form_, [recomputed, selected] { return TableStatus::Recomputed(recomputed, selected); });
}
