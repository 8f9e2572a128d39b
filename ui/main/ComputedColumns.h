#pragma once

#include "core/Intervals.h"
#include "core/Measure.h"
#include "core/TableColumns.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <array>
#include <cstdint>
#include <vector>

class ColumnRun;
class QAction;
class QActionGroup;
class QMenu;
class TForm1;
struct ColumnBlock;
struct DataSetNumbers;

// The columns after f_squared: the level chosen under "Vis" > "Konfidensinterval", the measures
// chosen under "Vis" > "Mål", the columns they add (TableLayout), and their computation off the
// GUI thread with its progress in the status bar.
class ComputedColumns : public QObject {
    Q_OBJECT
public:
    explicit ComputedColumns(TForm1& form);
    ~ComputedColumns() override;

    QMenu* levelMenu;
    QAction* noLevelAction;
    QAction* level90Action;
    QAction* level95Action;
    QAction* level99Action;
    QAction* otherLevelAction;
    QMenu* measuresMenu;
    // The check item of a measure that can be chosen; none for the two results.
    QAction* MeasureAction(Measure measure) const { return measureActions_[static_cast<int>(measure)]; }

    ConfidenceLevel Level() const { return layout_.Level(); }
    MeasureSet Measures() const { return layout_.Measures(); }
    // The table's columns as they are shown now.
    const TableLayout& Layout() const { return layout_; }
    // What the menu items do: shows, renames or removes the chosen columns; a change cancels
    // the run under way and computes every row that has results anew.
    void SetLevel(ConfidenceLevel level);
    void SetMeasures(MeasureSet measures);
    // "Andet…": asks for a level from 50 to 99.9 %; a text that is no such level is refused
    // with a message and the old level stays.
    void AskForLevel();

    // The row recomputation has read a valid data set from the row: its chosen cells are
    // written at once (after the first rows of one event, in the background), and no run
    // started earlier writes that row any more.
    void RowComputed(int row, const DataSetNumbers& numbers);
    // A data set with its results has been added to the row; the rows added in one go get
    // their chosen cells together in the background once the event that added them is over.
    void RowAdded(int row);

    // The rows from rowCount on are gone: nothing is computed or written for them any more.
    void RowsRemoved(int rowCount);
    // The table was cleared: every run stops and no row waits for its cells.
    void TableCleared();

    // True from a row added or a choice made until the chosen cells are all written.
    bool Running() const { return !runs_.empty() || pendingFirst_ >= 0; }
    // Returns when every run has finished, showing the progress and holding back the user's
    // input meanwhile, so that a saved file never holds half a column. False when the runs
    // were cancelled instead, as when the program ends during the wait.
    bool WaitForRuns();
    // The status bar's text while the columns are computed.
    QString ProgressText(int64_t done, int64_t total) const;

signals:
    void LevelChanged(ConfidenceLevel level);
    void MeasuresChanged(MeasureSet measures);
    // The chosen cells of these rows were written or removed.
    void ValuesChanged(int firstRow, int lastRow);
    void RunsFinished();

private:
    void Apply(const TableLayout& layout);
    void ShowChoices();
    void ShowColumns();
    void ShowCaptions();
    void StartPending();
    void StartRun(int firstRow, int endRow);
    void CancelRuns();
    void WriteRow(int row, const double* values);
    void WriteBlock(const ColumnRun* run, const ColumnBlock& block);
    void RunFinished(ColumnRun* run);
    void ShowProgress();

    TForm1& form_;
    QActionGroup* levels_;
    std::array<QAction*, MeasureCount> measureActions_{};
    TableLayout layout_;
    std::vector<ColumnRun*> runs_;
    // Per row, the generation of the newest computation that may write its chosen cells;
    // kept only while runs are under way.
    std::vector<uint64_t> rowGenerations_;
    uint64_t nextGeneration_ = 1;
    int pendingFirst_ = -1;
    int pendingLast_ = -1;
    static constexpr int MaxRowsAtOnce = 64;
    int rowsAtOnce_ = 0;
    bool cancelledWhileWaiting_ = false;
    QTimer progress_;
    QThreadPool workers_;
};
