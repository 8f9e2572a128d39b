#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

class QThreadPool;

#include "core/Intervals.h"
#include "core/RowOrigins.h"
#include "ui/main/ResultColumns.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DataSetNumbers;

// What the computed columns of one row need: the inputs its results were computed from, as
// n1, n2 and t; NoInput() for a row that gets empty computed cells.
using IntervalInput = MeasureInput;

// A row's input from its texts, read as the computation of its results read them (the current
// decimal separator, the looser rule of the entry dialog); a row without results, its
// eta_squared text empty, gets none.
IntervalInput IntervalInputOf(std::string_view n1, std::string_view n2, std::string_view t,
                              std::string_view etaSquared);
IntervalInput IntervalInputOf(const DataSetNumbers& numbers);

// A row's input from the inputs its results were computed from; none for a row without results.
IntervalInput IntervalInputOf(const std::optional<RowInputs>& inputs);

// The values of the computed columns of consecutive rows, ResultColumns::ComputedCount() a
// row, NaN where a cell stays empty.
struct IntervalBlock {
    int firstRow = 0;
    std::vector<double> bounds;
};

// The computed columns of a range of rows, computed off the GUI thread on all cores, block by block.
// The workers read only the inputs they were given; each finished block reaches the GUI thread
// through BlockReady, and Finished follows the last one. Cancelling stops every worker within
// one row, and a cancelled or deleted run delivers nothing more.
class IntervalRun : public QObject {
    Q_OBJECT
public:
    IntervalRun(int firstRow, std::vector<IntervalInput> rows, const ResultColumns& columns, uint64_t generation,
                QThreadPool* pool, QObject* parent);
    ~IntervalRun() override;

    // Every run and every single-row computation has a generation number of its own, larger
    // than all before it. A row keeps the generation of the newest computation that may write
    // its bounds, so an older run never overwrites what a newer one wrote.
    uint64_t Generation() const { return generation_; }
    int64_t RowCount() const;
    int64_t RowsDone() const;

    void Cancel();

signals:
    void BlockReady(const IntervalBlock& block);
    void Finished();

private:
    struct Shared;
    static IntervalBlock ComputeBlock(Shared& shared, int start);

    std::shared_ptr<Shared> shared_;
    uint64_t generation_;
    QFuture<IntervalBlock> future_;
    QFutureWatcher<IntervalBlock>* watcher_;
};
