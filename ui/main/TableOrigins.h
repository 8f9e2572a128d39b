#pragma once

#include "core/RowOrigins.h"

#include <QObject>
#include <QString>

class TForm1;
struct DataSetNumbers;

// The origin of the results table's results: for each row the inputs its results were computed
// from, kept beside the texts. A row whose texts change after that, or whose result is typed
// over, is out of date: its computed cells keep their texts but are drawn dimmed with a note,
// until the row is computed again. Everything that reads a row's results (bounds, plot, report
// text) reads them from here, never from texts that may have changed since.
class TableOrigins : public QObject {
    Q_OBJECT
public:
    explicit TableOrigins(TForm1& form);

    const RowOrigins& Origins() const { return origins_; }

    // The row's results have just been computed from these numbers.
    void Computed(int row, const DataSetNumbers& numbers);
    // A producer of rows is about to write the row's texts.
    void Replacing(int row);
    // The computation of the row stopped half-way: its result cells no longer belong together.
    void Interrupted(int row);
    // Rows from rowCount on are gone.
    void Truncate(int rowCount);
    // Puts back a row's origin saved earlier.
    void Restore(int row, const RowOrigins::Saved& saved);

    static QString StaleNote();

signals:
    // A producer of rows is writing rows again, or rows were taken away.
    void RowsReplaced();

private:
    void RowsEdited(int first, int last);
    void CellEdited(int col, int row);
    // The row's texts are what its last computation read and wrote.
    bool TextsMatch(int row) const;
    void SetState(int row, RowState before);

    TForm1& form_;
    RowOrigins origins_;
};
