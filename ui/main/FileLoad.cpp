/*
 * Loads a table file into the main window's grid so that a failed load can be undone.
 * TableBeforeLoad records the grid's row count, the form's NextRow and, when row NextRow already
 * exists, that row's texts and origin. Restore cuts the grid and origins back, puts that one row
 * back and tells the computed columns which rows are gone. LoadFile takes such a record, reads the
 * file through a GridTable with a LoadProgress inside a HistoryStep, and returns whether the read
 * finished together with its counts.
 */
#include "ui/main/FileLoad.h"

#include "core/Exceptions.h"
#include "core/Numbers.h"
#include "core/RowOrigins.h"
#include "platform/Application.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/StringGrid.h"
#include "ui/main/GridTable.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/TableHistory.h"
#include "ui/main/TableOrigins.h"
#include "ui/main/TableStatus.h"
#include "ui/main/Unit1.h"

#include <QCoreApplication>

#include <new>
#include <string>
#include <vector>

TableBeforeLoad::TableBeforeLoad(TForm1& form)
    : form_(&form), rowCount_(form.StringGrid1->RowCount()), nextRow_(form.NextRow)
{
    const TStringGrid& grid = *form_->StringGrid1;
    // When NextRow equals the row count there is no row to save; cells_ stays empty and Restore
    // then skips the origin.
    if (nextRow_ < rowCount_) {
        for (int col = 0; col < grid.ColCount(); ++col)
            cells_.emplace_back(grid.CellText(col, nextRow_));
        origin_ = form_->Origins->Origins().Save(nextRow_);
    }
}

void TableBeforeLoad::Restore() const
{
    TStringGrid& grid = *form_->StringGrid1;
    {
        StringGridUpdate update(grid);
        // Dropping back to the old row count removes every row the load appended; the old texts of
        // row NextRow are then written back over what the load put there.
        grid.SetRowCount(rowCount_);
        for (int col = 0; col < static_cast<int>(cells_.size()); ++col)
            grid.SetCellText(col, nextRow_, cells_[static_cast<std::size_t>(col)]);
    }
    // Origins and columns are cut back after the grid's update scope has closed, to the same row
    // count as the grid.
    form_->Origins->Truncate(rowCount_);
    if (!cells_.empty())
        form_->Origins->Restore(nextRow_, origin_);
    form_->NextRow = nextRow_;
    form_->Columns->RowsRemoved(rowCount_);
}

LoadOutcome LoadFile(TForm1& form, const QString& fileName, char decimalMark)
{
    const HistoryStep step(form, QT_TRANSLATE_NOOP("TableHistory", "indlæsning"));
    // A file loaded whole into an empty table leaves nothing unsaved.
    const bool intoEmptyTable = !TableHoldsData(form);
    LoadOutcome outcome;
    // Taken before any reading, so it holds the table exactly as it stood when the load began.
    const TableBeforeLoad before(form);
    try {
        // These four are destroyed in reverse order when the try block is left, before any handler
        // below runs, so a restore always sees a grid whose update has ended.
        LoadProgress progress(form, fileName);
        GridTable table(form, &progress);
        BusyCursor busy;
        StringGridUpdate update(*form.StringGrid1);
        try {
            ReadTableFile(FileNamePath(fileName), table, decimalMark, outcome.counts);
        } catch (const EFileError&) {
            throw;
        } catch (const Exception&) {
            // On to the error report; the status bar names the line.
            progress.StoppedByFault(outcome.counts.headerLines);
            // Neither outer handler catches a plain Exception, so the fault leaves LoadFile toward
            // the caller's error report.
            throw;
        }
        progress.Finished();
        outcome.finished = true;
        // Marked saved only when the table was empty before and the whole file was read.
        if (intoEmptyTable)
            form.History->MarkSaved();
    } catch (const EFileError& error) {
        ShowInformation(QString::fromStdString(error.Message()));
    } catch (const std::bad_alloc&) {
        before.Restore();
        TableStatus::Clear(form);
        ShowInformation(QCoreApplication::translate("FileLoad", "Filen \"%1\" kunne ikke indlæses: der er ikke "
                                                                "hukommelse nok. Tabellen er som før.")
                            .arg(DisplayFileName(fileName)));
    }
    // On any caught error finished stays false, while counts keep whatever was read before the
    // error.
    return outcome;
}
