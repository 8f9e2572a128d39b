#pragma once

#include "core/Intervals.h"
#include "core/Measure.h"
#include "core/ReportText.h"
#include "io/ScriptFormats.h"

#include <QString>

class BatchTable;
class TableLayout;

#include <string>
#include <string_view>
#include <vector>

// One run of batch mode: a data file into a fresh table, the table into a result file.
struct BatchJob {
    // A file name, or "-" or empty for standard input.
    QString input;
    // A file name, or "-" or empty for standard output.
    QString output;
    // `--ci`: the confidence intervals of this level as more columns.
    ConfidenceLevel interval = ConfidenceLevel::None;
    // `--measures`: the measures' columns, in the table's order.
    MeasureSet measures;
    // `--decimal-mark`: the decimal mark t is read with; 0 for the user's own.
    char decimalMark = 0;
    // `--format`: the result file as the window saves it, a format for scripts, or one report
    // line a row.
    enum class Format { Result, Tsv, Csv, Report } format = Format::Result;
    // `--digits`: the results' decimals in tsv and csv.
    ScriptDigits digits;
    // `--report`: the report lines' language and decimal mark.
    ReportStyle reportStyle = ReportStyle::English;
    // Standard input and output were closed when the program started (they are on the null
    // device now): reading or writing them is refused with a message.
    bool inputClosed = false;
    bool outputClosed = false;
};

// One report line a data row, as "Kopiér som tekst" writes them, LF after each; a row without
// results gives an empty line. The rows are those the reader added: the fresh table's empty
// row gives none, a row that a fault interrupted gives an empty one.
std::string ReportLines(const BatchTable& table, const TableLayout& layout, ReportStyle style);

// The warning on stderr when lines got no results that the other decimal mark, given here,
// would have read.
std::string OtherMarkWarning(long long lines, char mark);

// Exit statuses of batch mode.
// A fault outweighs the other mark: its rows are cut short, the other mark's only lack results.
// The reader of the result stopped reading (`| head`): the run ends quietly with the status a
// shell shows for cat or sort in that case, 128 + SIGPIPE.
enum BatchStatus { BatchDone = 0, BatchFault = 1, BatchFileError = 2, BatchOtherMark = 3, BatchOutputClosed = 141 };

// Reads and writes with the windows' own reader and writer, without a display. A computation
// fault: the table as far as it got is written and the fault's text, as the error report
// shows it, goes to stderr after the number of the line that caused it. Lines without results
// that the other decimal mark would have read are counted in a warning on stderr. A file that
// cannot be read or written: the Danish message goes to stderr and no result file is changed.
// Nothing of the run is left in the temporary folder, however it ends.
int RunBatch(int& argc, char** argv, const BatchJob& job);
