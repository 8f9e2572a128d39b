#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

struct DataSetNumbers;

// What the reader and the writer need of the results table. Cell texts are UTF-8; a view
// returned by Cell stays valid until the table is next changed.
class DataSetTable {
public:
    virtual ~DataSetTable() = default;

    virtual int32_t RowCount() const = 0;
    virtual int32_t ColCount() const = 0;
    virtual std::string_view Cell(int32_t col, int32_t row) const = 0;
    virtual void SetCell(int32_t col, int32_t row, std::string_view text) = 0;

    // The rule for adding a data set: BeginDataSet returns the target row (NextRow), growing
    // the table by one row when NextRow equals the row count; EndDataSet advances NextRow.
    virtual int32_t BeginDataSet() = 0;
    virtual void EndDataSet() = 0;
    // Both results of the row were computed from these numbers and written.
    virtual void DataSetComputed(int32_t /*row*/, const DataSetNumbers& /*numbers*/) {}
    // A floating-point fault of the row's computation. False (the window's way) ends the
    // reading with the fault, the row as the fault left it; true goes on with the next line.
    virtual bool ContinuesAfterFault(int32_t /*row*/, const std::exception& /*fault*/) { return false; }
    // The file starts with lines that are no data sets (a header naming the columns): the data
    // lines that follow are counted after them.
    virtual void LinesBeforeData(int64_t /*lines*/) {}
};
