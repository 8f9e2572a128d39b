#pragma once

#include "core/Numbers.h"

#include <cstdint>
#include <optional>
#include <vector>

// Where a row's results came from. A row's results belong to the inputs they were computed
// from, not to the texts that stand beside them now: once a text of the row changes, or a
// result is typed over, the row is out of date until it is computed again.
enum class RowState : uint8_t {
    NoResults,  // nothing of the program's computation stands in the row
    Current,    // the results were computed from the row's texts as they stand
    Stale,      // the row changed after its results were computed
};

// The inputs of one computation: n1, n2 and t as the computation read them, and the decimal
// mark t was read with.
struct RowInputs {
    int32_t n1 = 0;
    int32_t n2 = 0;
    Extended t;
    char decimalMark = '.';
};

// The two results computed again from stored inputs, exactly as the table's cells were: the
// values that the plot, the report text and every computed column use. Empty when the
// computation faults.
struct RowResultValues {
    double etaSquared = 0;
    double fSquared = 0;
};
std::optional<RowResultValues> ResultsOf(const RowInputs& inputs);

// The origin of every row's results, one small record a row (21 bytes), beside the table's
// texts. Rows are counted as in the table; rows never recorded have no results.
class RowOrigins {
public:
    RowState State(int row) const;
    bool IsCurrent(int row) const { return State(row) == RowState::Current; }
    // The inputs of the row's last computation, current or not; empty for a row without any.
    // The one place a background run or a computed column gets a row's n1, n2 and t from.
    std::optional<RowInputs> Inputs(int row) const;
    // The results of a current row; empty for a row out of date or without results.
    std::optional<RowResultValues> CurrentResults(int row) const;

    // The row's results have just been computed from these inputs.
    void Computed(int row, const RowInputs& inputs);
    void Computed(int row, const DataSetNumbers& numbers)
    {
        Computed(row, RowInputs{numbers.n1, numbers.n2, numbers.t, numbers.decimalMark});
    }
    // A text of the row changed; a row with results is out of date from now on.
    void Changed(int row);
    // Current again: the row's texts turned out to be those of its last computation.
    void Confirmed(int row);
    // Rows from rowCount on are gone.
    void Truncate(int rowCount);
    // One row's record, to be put back later as it was.
    struct Saved {
        RowState state = RowState::NoResults;
        RowInputs inputs;
    };
    Saved Save(int row) const;
    void Restore(int row, const Saved& saved);
    int Size() const { return static_cast<int>(states_.size()); }

private:
    struct Record {
        unsigned char t[10];  // the 80-bit extended value, packed
        char decimalMark = '.';
        int32_t n1 = 0;
        int32_t n2 = 0;
    };
    // The states apart from the inputs: a scan over a million rows reads one megabyte.
    std::vector<RowState> states_;
    std::vector<Record> records_;
};
