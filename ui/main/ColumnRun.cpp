/*
 * Splits a range of rows into blocks of BlockRows and computes each block's chosen-column texts on
 * the given thread pool through QtConcurrent::mapped. The inputs, layout, cancel flag and progress
 * counter live in one Shared object. The workers hold it through a shared_ptr, so it outlives a
 * ColumnRun deleted while they still run. The QFutureWatcher relays each finished block as
 * BlockReady and the end of the run as Finished.
 */
#include "ui/main/ColumnRun.h"

#include <QList>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>

namespace {

// Some milliseconds of work: small enough for a lively progress display and an even share
// between the cores, large enough that handing out blocks costs nothing.
constexpr int BlockRows = 2048;

}  // namespace

struct ColumnRun::Shared {
    int firstRow = 0;
    std::vector<std::optional<RowInputs>> rows;
    TableLayout layout;
    std::atomic<bool> cancelled{false};
    std::atomic<int64_t> rowsDone{0};
};

ColumnBlock ColumnRun::ComputeBlock(Shared& shared, int start)
{
    // The last block may be short: 5000 rows give starts 0, 2048 and 4096, and the third block
    // covers rows 4096 to 4999, which is 904 rows.
    const int end = std::min<int>(start + BlockRows, static_cast<int>(shared.rows.size()));
    ColumnBlock block;
    block.firstRow = shared.firstRow + start;
    for (int i = start; i < end; ++i) {
        // Checked before every row, so a cancel stops within one row. A block cut short returns
        // its partial cells and does not add to rowsDone.
        if (shared.cancelled.load(std::memory_order_relaxed))
            return block;
        shared.layout.ComputeTexts(shared.rows[static_cast<std::size_t>(i)], block.cells);
    }
    shared.rowsDone.fetch_add(end - start, std::memory_order_relaxed);
    return block;
}

ColumnRun::ColumnRun(int firstRow, std::vector<std::optional<RowInputs>> rows, const TableLayout& layout,
                         uint64_t generation, QThreadPool* pool, QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>()), generation_(generation),
      watcher_(new QFutureWatcher<ColumnBlock>(this))
{
    shared_->firstRow = firstRow;
    shared_->rows = std::move(rows);
    shared_->layout = layout;

    // An empty range gives no starts, so no block is ever computed.
    QList<int> starts;
    for (int start = 0; start < static_cast<int>(shared_->rows.size()); start += BlockRows)
        starts.append(start);

    connect(watcher_, &QFutureWatcher<ColumnBlock>::resultsReadyAt, this, [this](int begin, int end) {
        for (int i = begin; i < end; ++i)
            emit BlockReady(watcher_->resultAt(i));
    });
    connect(watcher_, &QFutureWatcher<ColumnBlock>::finished, this, &ColumnRun::Finished);
    // The workers hold the inputs themselves, so they never touch this object or the table.
    std::shared_ptr<Shared> shared = shared_;
    future_ = QtConcurrent::mapped(pool, std::move(starts), [shared](int start) { return ComputeBlock(*shared, start); });
    watcher_->setFuture(future_);
}

ColumnRun::~ColumnRun()
{
    Cancel();
}

int64_t ColumnRun::RowCount() const
{
    return static_cast<int64_t>(shared_->rows.size());
}

int64_t ColumnRun::RowsDone() const
{
    return shared_->rowsDone.load(std::memory_order_relaxed);
}

void ColumnRun::Cancel()
{
    shared_->cancelled = true;
    future_.cancel();
    // Disconnecting the watcher from this object removes both relays, so results that still arrive
    // are not emitted.
    watcher_->disconnect(this);
}
