/*
 * Turns a row's inputs into an IntervalInput and computes the computed columns of a range of rows
 * on a thread pool. The constructor moves the first row, the inputs and the columns into a Shared
 * object held by shared_ptr and splits the rows into starts every BlockRows. It then maps
 * ComputeBlock over those starts with QtConcurrent, and the watcher relays each result as
 * BlockReady and the end as Finished on the run's own thread. Cancel sets an atomic flag that
 * workers check before each row, cancels the future and disconnects the watcher from the run.
 */
#include "ui/main/IntervalRun.h"

#include "core/Intervals.h"
#include "core/Numbers.h"

#include <QList>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cfloat>
#include <limits>

namespace {

// Some milliseconds of work: small enough for a lively progress display and an even share
// between the cores, large enough that handing out blocks costs nothing.
constexpr int BlockRows = 2048;

}  // namespace

IntervalInput IntervalInputOf(std::string_view n1, std::string_view n2, std::string_view t,
                              std::string_view etaSquared)
{
    // An empty eta_squared text means the row has no results, so no input is read from its other
    // texts.
    if (etaSquared.empty())
        return NoInput();
    return IntervalInputOf(ReadDataSet(n1, n2, t));
}

IntervalInput IntervalInputOf(const std::optional<RowInputs>& inputs)
{
    // A missing record, or a negative n1 or n2 in it, gives NoInput.
    if (!inputs || inputs->n1 < 0 || inputs->n2 < 0)
        return NoInput();
    return IntervalInputOf(DataSetNumbers{inputs->n1, inputs->n2, inputs->t, true});
}

IntervalInput IntervalInputOf(const DataSetNumbers& numbers)
{
    if (!ValidByDialogRule(numbers))
        return NoInput();
    // Compared before narrowing, so that no overflow is raised on the way.
    const double t = std::fabs(numbers.t) <= static_cast<long double>(DBL_MAX)
                         ? static_cast<double>(numbers.t)
                         : std::copysign(std::numeric_limits<double>::infinity(), numbers.t < 0 ? -1.0 : 1.0);
    // A t beyond double range, such as 1e400 held in the wider type, becomes +infinity, and -1e400
    // becomes -infinity.
    return {static_cast<double>(numbers.n1), static_cast<double>(numbers.n2), t};
}

// Shared by the run and each worker task, so it stays alive while workers finish even after the
// run object is gone.
struct IntervalRun::Shared {
    int firstRow = 0;
    std::vector<IntervalInput> rows;
    ResultColumns columns;
    std::atomic<bool> cancelled{false};
    std::atomic<int64_t> rowsDone{0};
};

IntervalBlock IntervalRun::ComputeBlock(Shared& shared, int start)
{
    // With 5000 rows the starts are 0, 2048 and 4096, and the last block covers rows 4096 to 4999,
    // 904 rows.
    const int end = std::min<int>(start + BlockRows, static_cast<int>(shared.rows.size()));
    const auto perRow = static_cast<std::size_t>(shared.columns.ComputedCount());
    IntervalBlock block;
    block.firstRow = shared.firstRow + start;
    // Filled with NaN first, so rows left undone by a cancel come out as empty cells.
    block.bounds.assign(static_cast<std::size_t>(end - start) * perRow, std::numeric_limits<double>::quiet_NaN());
    for (int i = start; i < end; ++i) {
        if (shared.cancelled.load(std::memory_order_relaxed))
            return block;
        // Each row writes ComputedCount values into its own slice of the block.
        shared.columns.Compute(shared.rows[static_cast<std::size_t>(i)], &block.bounds[static_cast<std::size_t>(i - start) * perRow]);
    }
    // Relaxed ordering is enough here, since the count is only read for the progress display.
    shared.rowsDone.fetch_add(end - start, std::memory_order_relaxed);
    return block;
}

IntervalRun::IntervalRun(int firstRow, std::vector<IntervalInput> rows, const ResultColumns& columns,
                         uint64_t generation, QThreadPool* pool, QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>()), generation_(generation),
      watcher_(new QFutureWatcher<IntervalBlock>(this))
{
    shared_->firstRow = firstRow;
    shared_->rows = std::move(rows);
    shared_->columns = columns;

    QList<int> starts;
    for (int start = 0; start < static_cast<int>(shared_->rows.size()); start += BlockRows)
        starts.append(start);

    // Each finished result index is re-emitted as a block for the GUI side.
    connect(watcher_, &QFutureWatcher<IntervalBlock>::resultsReadyAt, this, [this](int begin, int end) {
        for (int i = begin; i < end; ++i)
            emit BlockReady(watcher_->resultAt(i));
    });
    connect(watcher_, &QFutureWatcher<IntervalBlock>::finished, this, &IntervalRun::Finished);
    // The workers hold the inputs themselves, so they never touch this object or the table.
    std::shared_ptr<Shared> shared = shared_;
    future_ = QtConcurrent::mapped(pool, std::move(starts), [shared](int start) { return ComputeBlock(*shared, start); });
    watcher_->setFuture(future_);
}

IntervalRun::~IntervalRun()
{
    // Cancelling on deletion means a deleted run delivers nothing more.
    Cancel();
}

int64_t IntervalRun::RowCount() const
{
    return static_cast<int64_t>(shared_->rows.size());
}

int64_t IntervalRun::RowsDone() const
{
    return shared_->rowsDone.load(std::memory_order_relaxed);
}

void IntervalRun::Cancel()
{
    shared_->cancelled = true;
    future_.cancel();
    // Removes every connection from the watcher to this run, so neither BlockReady nor Finished is
    // emitted after a cancel.
    watcher_->disconnect(this);
}
