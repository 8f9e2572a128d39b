#pragma once

#include "core/EffectSizes.h"
#include "core/Exceptions.h"
#include "core/Format.h"
#include "core/Numbers.h"
#include "core/TableColumns.h"
#include "io/DataSetTable.h"
#include "io/TextEncoding.h"

#include <cstdint>
#include <string>
#include <string_view>

// What one reading did, counted as it goes, so that it holds also after a fault: the line of a
// fault is headerLines + lines + 1.
struct ReadCounts {
    int64_t lines = 0;        // data sets added
    int64_t withResults = 0;  // of them with both results
    // Lines without results that would have got them with the other decimal mark.
    int64_t otherMark = 0;
    // Lines with results whose t only this decimal mark reads.
    int64_t thisMark = 0;
    // Lines of the file before its first data set: 1 for a file whose first line names its
    // columns.
    int64_t headerLines = 0;
};

// One line of a data file into the table as one data set, whatever the file's layout: its
// texts into the row, then both results by the table rule. Each line is taken as UTF-8 when it
// is well-formed UTF-8 and as Windows-1252 otherwise, so one bad byte garbles no other line.
class DataSetRows {
public:
    DataSetRows(DataSetTable& table, char separator, ReadCounts& counts)
        : table_(table), separator_(separator), counts_(counts)
    {
    }

    // The row the line's data set goes into (the table's NextRow).
    int32_t Begin(std::string_view line)
    {
        line_ = line;
        utf8_ = Unknown;
        return table_.BeginDataSet();
    }

    // A text of the line (bytes within it, or bytes that stand for such) into a cell of the row.
    void Put(int32_t col, int32_t row, std::string_view bytes)
    {
        if (IsAscii(bytes)) {
            table_.SetCell(col, row, bytes);
            return;
        }
        // The verdict is on the whole line, so that all its cells are read alike. Bytes a reader
        // wrote into the line in place of ASCII separators change nothing in it.
        if (utf8_ == Unknown)
            utf8_ = IsUtf8(line_) ? Utf8 : Windows1252;
        if (utf8_ == Utf8) {
            table_.SetCell(col, row, bytes);
            return;
        }
        Windows1252ToUtf8(bytes, converted_);
        table_.SetCell(col, row, converted_);
    }

    // The data set is read: its results when the texts are valid by the table rule, and the
    // table's NextRow on to the next row.
    void End(int32_t row, std::string_view n1, std::string_view n2, std::string_view t)
    {
        const DataSetNumbers numbers = ReadDataSet(n1, n2, t, separator_);
        if (ValidByTableRule(numbers)) {
            if (Compute(row, numbers)) {
                table_.DataSetComputed(row, numbers);
                ++counts_.withResults;
                if (NeedsThisMark(t, separator_))
                    ++counts_.thisMark;
            }
        } else if (numbers.n1 >= 1 && numbers.n2 >= 1 && ReadsOnlyWithOtherMark(t, separator_)) {
            ++counts_.otherMark;
        }
        table_.EndDataSet();
        ++counts_.lines;
    }

private:
    enum Encoding { Unknown, Utf8, Windows1252 };

    // The two results into their cells, eta_squared first; false after a fault that the
    // table lets the reading go on from.
    bool Compute(int32_t row, const DataSetNumbers& numbers)
    {
        try {
            const double etaSquared = ComputeEffectSizes::EtaSquaredStep(numbers.n1, numbers.n2, numbers.t);
            PutResult(TableColumn::EtaSquared, row, etaSquared);
            PutResult(TableColumn::FSquared, row, ComputeEffectSizes::FSquaredStep(etaSquared));
            return true;
        } catch (const Exception& fault) {
            if (!table_.ContinuesAfterFault(row, fault))
                throw;
            return false;
        }
    }

    void PutResult(int32_t col, int32_t row, double value)
    {
        char text[FormatResultMaxLength];
        const std::size_t length = FormatResult(value, text);
        table_.SetCell(col, row, std::string_view(text, length));
    }

    DataSetTable& table_;
    char separator_;
    ReadCounts& counts_;
    std::string_view line_;
    Encoding utf8_ = Unknown;
    std::string converted_;
};
