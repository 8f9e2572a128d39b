#pragma once

#include "core/Intervals.h"
#include "core/Measures.h"
#include "ui/main/ResultColumns.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

class IntervalRun;
class QAction;
class QActionGroup;
class QMenu;
class TForm1;
struct DataSetNumbers;
struct IntervalBlock;

// The computed columns of the main window: the level chosen under "Vis" >
// "Konfidensinterval", the measures chosen under "Vis" > "Mål", the columns after f_squared
// that they add (ResultColumns), and their computation off the GUI thread with its progress
// in the status bar.
class IntervalColumns : public QObject {
    Q_OBJECT
public:
    explicit IntervalColumns(TForm1& form);
    ~IntervalColumns() override;

    QMenu* Konfidensinterval1;
    QAction* Ingen1;
    QAction* N901;
    QAction* N951;
    QAction* N991;
    QAction* Andet1;
    QMenu* Maal1;
    // One check item per measure, in the order of AllMeasures.
    QAction* MeasureItems[6];

    // The first computed column: the eta_squared lower bound when a level is chosen.
    static constexpr int FirstBoundCol = ResultColumns::FirstComputedCol;

    ConfidenceLevel Level() const { return columns_.Level(); }
    MeasureSet Measures() const { return columns_.Measures(); }
    // The table's columns as they are shown now.
    const ResultColumns& Columns() const { return columns_; }
    // What the menu items do: shows, renames or removes the computed columns; a change cancels
    // the run under way and computes every row that has results anew.
    void SetLevel(ConfidenceLevel level);
    void SetMeasures(MeasureSet measures);
    // "Andet…": asks for a level from 50 to 99.9 %; a text that is no such level is refused
    // with a message and the old level stays.
    void AskForLevel();

    // The row recomputation has read a valid data set from the row: its computed cells are
    // written at once (after the first rows of one event, in the background), and no run
    // started earlier writes that row any more.
    void RowComputed(int row, const DataSetNumbers& numbers);
    // A data set with its results has been added to the row; the rows added in one go get
    // their computed cells together in the background once the event that added them is over.
    void RowAdded(int row);

    // The rows from rowCount on are gone: nothing is computed or written for them any more.
    void RowsRemoved(int rowCount);
    // The table was cleared: every run stops and no row waits for its bounds.
    void TableCleared();

    // True from a row added or a choice made until the computed cells are all written.
    bool Running() const { return !runs_.empty() || pendingFirst_ >= 0; }
    // Returns when every run has finished, showing the progress and holding back the user's
    // input meanwhile, so that a saved file never holds half a column. False when the runs
    // were cancelled instead, as when the program ends during the wait.
    bool WaitForRuns();

signals:
    void LevelChanged(ConfidenceLevel level);
    void MeasuresChanged(MeasureSet measures);
    // The computed cells of these rows were written or removed.
    void BoundsChanged(int firstRow, int lastRow);
    void RunsFinished();

private:
    void Apply(const ResultColumns& columns);
    void ShowChoices();
    void ShowColumns();
    void StartPending();
    void StartRun(int firstRow, int endRow);
    void CancelRuns();
    void WriteRow(int row, const double* values);
    void WriteBlock(const IntervalRun* run, const IntervalBlock& block);
    void RunFinished(IntervalRun* run);
    void ShowProgress();

    TForm1& form_;
    QActionGroup* levels_;
    ResultColumns columns_;
    std::vector<IntervalRun*> runs_;
    // Per row, the generation of the newest computation that may write its computed cells;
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
