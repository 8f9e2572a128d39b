/*
 * Shows the confidence-bound columns of the chosen level and fills them on a separate thread pool.
 * SetLevel resets the columns and starts one run over every data row. RowComputed writes up to
 * MaxRowsAtOnce rows of one event at once; later rows, and rows from RowAdded, gather in a pending
 * range that StartPending turns into a run on the next event-loop turn. Each run has a generation
 * number, and rowGenerations_ records per row the newest writer, so WriteBlock drops stale
 * results. A timer shows progress while runs exist; RunFinished and CancelRuns stop it and emit
 * RunsFinished, which ends the wait in WaitForRuns.
 */
#include "ui/main/IntervalColumns.h"

#include "core/Format.h"
#include "core/Numbers.h"
#include "platform/BusyCursor.h"
#include "platform/Controls.h"
#include "platform/Design.h"
#include "platform/StringGrid.h"
#include "ui/main/IntervalRun.h"
#include "ui/main/TableOrigins.h"
#include "ui/main/TableStatus.h"
#include "ui/main/Unit1.h"

#include <QActionGroup>
#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Interval of the status-bar progress timer, which runs only while runs exist.
constexpr int ProgressIntervalMs = 100;

QString Hint(int percent)
{
    return QStringLiteral(
               "Nedre og øvre grænse for et %1 %-konfidensinterval: de værdier af effektstørrelsen, som "
               "data ikke modsiger. Jo smallere intervallet er, jo mere præcist er effekten bestemt; "
               "en nedre grænse på 0 betyder, at data også er forenelige med ingen effekt.\n\n"
               "Tosidet, beregnet eksakt med den "
               "ikke-centrale F-fordeling med 1 og n1 + n2 - 2 frihedsgrader og F = t². Ikke-centraliteten λ "
               "er den værdi, hvor P(F ≤ t²) er 1 - α/2 (nedre) eller α/2 (øvre), dog 0, når λ = 0 allerede "
               "giver mindre; eta_squared = λ / (λ + n1 + n2 - 2) og f_squared = λ / (n1 + n2 - 2). Tomme "
               "celler: n1 + n2 - 2 er under 1, eller t er for stor.")
        .arg(percent);
}

// Wide enough for the header text, which is longer than any bound.
int DesignWidthFor(const TStringGrid* grid, const QString& header)
{
    const int logical = grid->horizontalHeader()->fontMetrics().horizontalAdvance(header) + Px(16);
    // Scaled up by 120/96 and rounded up; for example, a header 100 logical pixels wide gives a
    // width of 125.
    return static_cast<int>(std::ceil(logical * 120.0 / 96.0));
}

void WriteBound(TStringGrid* grid, int col, int row, double value)
{
    // NaN stands for a bound that could not be computed, and its cell is emptied rather than
    // showing a number.
    if (std::isnan(value)) {
        grid->SetCellText(col, row, {});
        return;
    }
    char text[FormatResultMaxLength];
    // FormatResult returns the length it wrote, so only those characters of the buffer reach the
    // cell.
    grid->SetCellText(col, row, std::string_view(text, FormatResult(value, text)));
}

}  // namespace

IntervalColumns::IntervalColumns(TForm1& form) : QObject(&form), form_(form)
{
    Konfidensinterval1 = form_.Vis1->addMenu(QStringLiteral("Konfidensinterval"));
    levels_ = new QActionGroup(this);
    levels_->setExclusive(true);
    // Each item is checkable and belongs to the exclusive group, so checking one level unchecks
    // the others.
    const auto addLevel = [this](const QString& caption, ConfidenceLevel level) {
        QAction* item = AddMenuItem(Konfidensinterval1, caption, [this, level](QObject*) { SetLevel(level); });
        item->setCheckable(true);
        levels_->addAction(item);
        return item;
    };
    Ingen1 = addLevel(QStringLiteral("Ingen"), ConfidenceLevel::None);
    N901 = addLevel(QStringLiteral("90 %"), ConfidenceLevel::Percent90);
    N951 = addLevel(QStringLiteral("95 %"), ConfidenceLevel::Percent95);
    N991 = addLevel(QStringLiteral("99 %"), ConfidenceLevel::Percent99);
    Ingen1->setChecked(true);
    AssignAccessKeys(form_.MainMenu1);

    // A pool of our own: Qt paints with the global pool's threads, and a run that filled them
    // would hold up every repaint of the window until it ended.
    workers_.setMaxThreadCount(QThread::idealThreadCount());
    progress_.setInterval(ProgressIntervalMs);
    connect(&progress_, &QTimer::timeout, this, &IntervalColumns::ShowProgress);
    // The program may end during a run; no worker may outlive the event loop.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        CancelRuns();
        // Waiting here, while the event loop still exists, means no block computation is left when
        // the program ends.
        workers_.waitForDone();
    });
}

IntervalColumns::~IntervalColumns()
{
    // Cancelled first so the workers stop within a row; then the wait makes sure none is still
    // running when the pool member is destroyed.
    for (IntervalRun* run : runs_)
        run->Cancel();
    workers_.waitForDone();
}

void IntervalColumns::SetLevel(ConfidenceLevel level)
{
    QAction* items[] = {Ingen1, N901, N951, N991};
    // The array is indexed by the enum's value, so its order must follow None, 90, 95, 99. The
    // item is checked even when the level is unchanged, so the menu always shows the level passed
    // in.
    items[static_cast<int>(level)]->setChecked(true);
    if (level == level_)
        return;
    // Runs and pending rows of the old level are dropped; the full run below covers every row
    // anyway.
    CancelRuns();
    pendingFirst_ = pendingLast_ = -1;
    level_ = level;

    TStringGrid* grid = form_.StringGrid1;
    // Removing the columns forgets the bounds of the old level at once.
    grid->SetColCount(FirstBoundCol);
    if (level_ != ConfidenceLevel::None) {
        ShowColumns();
        // Rows run from 1 to RowCount - 1, row 0 being the header.
        StartRun(1, grid->RowCount());
    }
    emit LevelChanged(level_);
    // With 10 grid rows this reports rows 1 to 9, whether the columns were filled or only removed.
    emit BoundsChanged(1, grid->RowCount() - 1);
}

void IntervalColumns::ShowColumns()
{
    TStringGrid* grid = form_.StringGrid1;
    const int percent = LevelPercent(level_);
    grid->SetColCount(FirstBoundCol + BoundColCount);
    for (int i = 0; i < BoundColCount; ++i) {
        const int col = FirstBoundCol + i;
        const QString header = QString::fromStdString(IntervalHeader(i, level_));
        grid->SetCells(col, 0, header);
        grid->SetHeaderToolTip(col, Hint(percent));
        grid->SetCopyWithUserDecimal(col, true);
        grid->SetColWidth(col, DesignWidthFor(grid, header));
    }
}

void IntervalColumns::RowComputed(int row, const DataSetNumbers& numbers)
{
    if (level_ == ConfidenceLevel::None)
        return;
    // All four values start as NaN, so a row without valid bounds, or one left to a run, gets
    // empty cells.
    const double none = std::numeric_limits<double>::quiet_NaN();
    EffectSizeInterval values{none, none, none, none};
    // A move recomputes one row and gets its bounds at once; a paste recomputes many in one
    // event, and past the first few their bounds are left to a run. Either way no run started
    // earlier may write the row any more.
    if (rowsAtOnce_ < MaxRowsAtOnce) {
        // The first direct row of an event schedules a reset for the next loop turn. With a paste
        // of 100 rows, rows 1 to 64 are written here and the other 36 go to RowAdded.
        if (rowsAtOnce_++ == 0)
            QTimer::singleShot(0, this, [this] { rowsAtOnce_ = 0; });
        // rowGenerations_ exists only while runs are under way; a fresh generation makes
        // WriteBlock skip this row in every older block.
        if (row < static_cast<int>(rowGenerations_.size()))
            rowGenerations_[static_cast<std::size_t>(row)] = nextGeneration_++;
        if (const auto bounds = EffectSizeBounds(numbers.n1, numbers.n2, numbers.t, level_))
            values = *bounds;
    } else {
        // Its cells are emptied below and then filled by the run that the pending range starts.
        RowAdded(row);
    }
    TStringGrid* grid = form_.StringGrid1;
    WriteBound(grid, FirstBoundCol, row, values.etaLow);
    WriteBound(grid, FirstBoundCol + 1, row, values.etaHigh);
    WriteBound(grid, FirstBoundCol + 2, row, values.fLow);
    WriteBound(grid, FirstBoundCol + 3, row, values.fHigh);
    emit BoundsChanged(row, row);
}

void IntervalColumns::RowAdded(int row)
{
    if (level_ == ConfidenceLevel::None)
        return;
    // Only the first pending row schedules StartPending; later rows widen the range. For example,
    // rows 5, 3 and 9 give the range 3 to 9 and one run.
    if (pendingFirst_ < 0) {
        pendingFirst_ = pendingLast_ = row;
        QTimer::singleShot(0, this, &IntervalColumns::StartPending);
        return;
    }
    pendingFirst_ = std::min(pendingFirst_, row);
    pendingLast_ = std::max(pendingLast_, row);
}

void IntervalColumns::RowsRemoved(int rowCount)
{
    // Pending range 3 to 9 with rowCount 6 becomes 3 to 5; with rowCount 3 it is dropped whole.
    if (pendingFirst_ >= rowCount)
        pendingFirst_ = pendingLast_ = -1;
    else if (pendingFirst_ >= 0)
        pendingLast_ = std::min(pendingLast_, rowCount - 1);
    if (runs_.empty())
        return;
    // A run may hold inputs of rows that are gone, or that will come back with other texts.
    CancelRuns();
    // Restarted over every remaining data row, since the cancelled runs' ranges are not kept.
    if (level_ != ConfidenceLevel::None)
        StartRun(1, rowCount);
}

void IntervalColumns::TableCleared()
{
    // Unlike RowsRemoved, nothing is restarted, because a cleared table has no rows with results.
    CancelRuns();
    pendingFirst_ = pendingLast_ = -1;
}

void IntervalColumns::StartPending()
{
    if (pendingFirst_ < 0)
        return;
    const int first = pendingFirst_;
    // Clipped to the current row count, since rows may have been removed after the range was
    // gathered; the range is cleared before the run starts.
    const int end = std::min(pendingLast_ + 1, form_.StringGrid1->RowCount());
    pendingFirst_ = pendingLast_ = -1;
    if (level_ != ConfidenceLevel::None && first < end)
        StartRun(first, end);
}

void IntervalColumns::StartRun(int firstRow, int endRow)
{
    // The inputs are those the rows' results were computed from, taken here on the GUI thread;
    // a row changed since keeps bounds that belong to its results, and a row without results
    // gets empty bound cells.
    const RowOrigins& origins = form_.Origins->Origins();
    std::vector<IntervalInput> inputs;
    inputs.reserve(static_cast<std::size_t>(endRow - firstRow));
    for (int row = firstRow; row < endRow; ++row)
        inputs.push_back(IntervalInputOf(origins.Inputs(row)));

    // One generation for the whole run, given to every row it covers. Rows outside it that the
    // resize adds get 0, which no run has because numbering starts at 1.
    const uint64_t generation = nextGeneration_++;
    if (rowGenerations_.size() < static_cast<std::size_t>(endRow))
        rowGenerations_.resize(static_cast<std::size_t>(endRow), 0);
    std::fill(rowGenerations_.begin() + firstRow, rowGenerations_.begin() + endRow, generation);

    // The run is a child of this object, and its signals are tied to it so each block and the end
    // are handled for this particular run.
    auto* run = new IntervalRun(firstRow, std::move(inputs), LevelCoverage(level_), generation, &workers_, this);
    connect(run, &IntervalRun::BlockReady, this, [this, run](const IntervalBlock& block) { WriteBlock(run, block); });
    connect(run, &IntervalRun::Finished, this, [this, run] { RunFinished(run); });
    runs_.push_back(run);
    if (!progress_.isActive())
        progress_.start();
}

void IntervalColumns::WriteBlock(const IntervalRun* run, const IntervalBlock& block)
{
    TStringGrid* grid = form_.StringGrid1;
    // The number of rows follows from the values per row; for example, 8192 values at 4 per row
    // are 2048 rows.
    const int rows = static_cast<int>(block.bounds.size() / BoundColCount);
    grid->BeginUpdate();
    for (int i = 0; i < rows; ++i) {
        const int row = block.firstRow + i;
        // A row taken over by a newer run or by a direct computation keeps that newer writer's
        // cells.
        if (rowGenerations_[static_cast<std::size_t>(row)] != run->Generation())
            continue;
        for (int k = 0; k < BoundColCount; ++k)
            WriteBound(grid, FirstBoundCol + k, row, block.bounds[static_cast<std::size_t>(i * BoundColCount + k)]);
    }
    grid->EndUpdate();
    // The whole block's range is reported, including rows that were skipped.
    emit BoundsChanged(block.firstRow, block.firstRow + rows - 1);
}

void IntervalColumns::RunFinished(IntervalRun* run)
{
    runs_.erase(std::remove(runs_.begin(), runs_.end(), run), runs_.end());
    // deleteLater because this runs inside the run's own Finished signal, and deleting the sender
    // there would destroy it mid-emission.
    run->deleteLater();
    if (!runs_.empty())
        return;
    progress_.stop();
    // With the last run done, no block can arrive any more, so the generation table is freed.
    rowGenerations_.clear();
    rowGenerations_.shrink_to_fit();
    form_.StatusBar1->clearMessage();
    emit RunsFinished();
}

void IntervalColumns::CancelRuns()
{
    for (IntervalRun* run : runs_) {
        run->Cancel();
        run->deleteLater();
    }
    const bool wereRunning = !runs_.empty();
    // Set only when runs were actually cancelled; WaitForRuns reads it after its loop to tell a
    // cancel from a normal end.
    cancelledWhileWaiting_ = wereRunning;
    runs_.clear();
    progress_.stop();
    rowGenerations_.clear();
    rowGenerations_.shrink_to_fit();
    form_.StatusBar1->clearMessage();
    // Emitted only when runs existed, which also ends a waiting WaitForRuns loop.
    if (wereRunning)
        emit RunsFinished();
}

void IntervalColumns::ShowProgress()
{
    // Summed over all runs in 64 bits, so several large runs cannot overflow the count.
    int64_t done = 0;
    int64_t total = 0;
    for (const IntervalRun* run : runs_) {
        done += run->RowsDone();
        total += run->RowCount();
    }
    // A message over the table's own status text, which shows again when the run is over.
    form_.StatusBar1->showMessage(QStringLiteral("Konfidensintervaller: %1 af %2 rækker")
                                      .arg(TableStatus::Count(done), TableStatus::Count(total)));
}

bool IntervalColumns::WaitForRuns()
{
    // Pending rows of the current event are started first, so the wait also covers them.
    StartPending();
    if (runs_.empty())
        return true;
    BusyCursor busy;
    ShowProgress();
    cancelledWhileWaiting_ = false;
    QEventLoop loop;
    connect(this, &IntervalColumns::RunsFinished, &loop, &QEventLoop::quit);
    // User input is held back while timers and the runs' signals are still processed, so blocks
    // keep being written and progress keeps showing.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !cancelledWhileWaiting_;
}
