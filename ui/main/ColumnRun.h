#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include "core/RowOrigins.h"
#include "core/TableColumns.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QThreadPool;

// The texts of the chosen columns of consecutive rows, TableLayout::ChosenCount() a row, empty
// where a cell stays empty; written by the worker, so that the GUI thread only stores them.
struct ColumnBlock {
    int firstRow = 0;
    ChosenTexts cells;
};

// The chosen columns of a range of rows, computed off the GUI thread on all cores, block by
// block, from the inputs each row's results were computed from (none for a row that gets empty
// cells). The workers read only the inputs they were given; each finished block reaches the
// GUI thread through BlockReady, and Finished follows the last one. Cancelling stops every
// worker within one row, and a cancelled or deleted run delivers nothing more.
class ColumnRun : public QObject {
    Q_OBJECT
public:
    ColumnRun(int firstRow, std::vector<std::optional<RowInputs>> rows, const TableLayout& layout, uint64_t generation,
              QThreadPool* pool, QObject* parent);
    ~ColumnRun() override;

    // Every run and every single-row computation has a generation number of its own, larger
    // than all before it. A row keeps the generation of the newest computation that may write
    // its cells, so an older run never overwrites what a newer one wrote.
    uint64_t Generation() const { return generation_; }
    int64_t RowCount() const;
    int64_t RowsDone() const;

    void Cancel();

signals:
    void BlockReady(const ColumnBlock& block);
    void Finished();

private:
    struct Shared;
    static ColumnBlock ComputeBlock(Shared& shared, int start);

    std::shared_ptr<Shared> shared_;
    uint64_t generation_;
    QFuture<ColumnBlock> future_;
    QFutureWatcher<ColumnBlock>* watcher_;
};
