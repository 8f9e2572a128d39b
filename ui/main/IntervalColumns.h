#pragma once

#include "core/Intervals.h"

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

// The confidence intervals of the main window: the level chosen under "Vis" >
// "Konfidensinterval", the four bound columns that follow f_squared while a level is chosen,
// and their computation off the GUI thread with its progress in the status bar.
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

    // eta_squared lower and upper, then f_squared lower and upper.
    static constexpr int FirstBoundCol = 6;
    static constexpr int BoundColCount = 4;

    ConfidenceLevel Level() const { return level_; }
    // What the menu items do: shows, renames or removes the four columns; a new level cancels
    // the run under way and computes every row that has results anew.
    void SetLevel(ConfidenceLevel level);

    // The row recomputation has read a valid data set from the row: its bounds are written at
    // once (after the first rows of one event, in the background), and no run started earlier
    // writes that row any more.
    void RowComputed(int row, const DataSetNumbers& numbers);
    // A data set with its results has been added to the row; the rows added in one go get
    // their bounds together in the background once the event that added them is over.
    void RowAdded(int row);

    // The rows from rowCount on are gone: nothing is computed or written for them any more.
    void RowsRemoved(int rowCount);
    // The table was cleared: every run stops and no row waits for its bounds.
    void TableCleared();

    // True from a row added or a level chosen until its bounds are all written.
    bool Running() const { return !runs_.empty() || pendingFirst_ >= 0; }
    // Returns when every run has finished, showing the progress and holding back the user's
    // input meanwhile, so that a saved file never holds half a column. False when the runs
    // were cancelled instead, as when the program ends during the wait.
    bool WaitForRuns();

signals:
    void LevelChanged(ConfidenceLevel level);
    // The bound cells of these rows were written or removed.
    void BoundsChanged(int firstRow, int lastRow);
    void RunsFinished();

private:
    void ShowColumns();
    void StartPending();
    void StartRun(int firstRow, int endRow);
    void CancelRuns();
    void WriteBlock(const IntervalRun* run, const IntervalBlock& block);
    void RunFinished(IntervalRun* run);
    void ShowProgress();

    TForm1& form_;
    QActionGroup* levels_;
    ConfidenceLevel level_ = ConfidenceLevel::None;
    std::vector<IntervalRun*> runs_;
    // Per row, the generation of the newest computation that may write its bounds; kept only
    // while runs are under way.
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
