/*
 * Reads a data file into a DataSetTable, one data set per line. ReadLines is given a LineReader,
 * whose ReadLine takes the line's first three words as n1, n2 and t. For each line it calls
 * DataSetRows in the order Begin, three Puts, End. End computes the results and moves the table on
 * to its next row.
 */
#include "io/DataFileReader.h"

#include "core/Getword.h"
#include "core/Numbers.h"
#include "core/TableColumns.h"
#include "io/DataSetRows.h"
#include "io/FileLines.h"

#include <cstdint>
#include <string_view>

namespace {

// One data set per line, its first three words n1, n2 and t.
class LineReader {
public:
    LineReader(DataSetTable& table, char separator, ReadCounts& counts) : rows_(table, separator, counts) {}

    // The line must be followed by a NUL byte; getword stops there.
    void ReadLine(char* line, std::size_t length)
    {
        const int32_t row = rows_.Begin(std::string_view(line, length));
        // Only the first three words are read; anything after t on the line is ignored.
        char* cursor = line;
        const std::string_view n1Text = NextWord(&cursor);
        rows_.Put(TableColumn::N1, row, n1Text);
        const std::string_view n2Text = NextWord(&cursor);
        rows_.Put(TableColumn::N2, row, n2Text);
        const std::string_view tText = NextWord(&cursor);
        rows_.Put(TableColumn::T, row, tText);
        rows_.End(row, n1Text, n2Text, tText);
    }

private:
    static std::string_view NextWord(char** cursor)
    {
        const char* word = getword(cursor);
        // A null from getword becomes an empty view, so a short line still fills all three cells
        // and End judges it by the table rule.
        return word ? std::string_view(word) : std::string_view();
    }

    DataSetRows rows_;
};

}

void ReadDataFile(const std::filesystem::path& path, DataSetTable& table)
{
    // The counts are local and dropped; only the table keeps what was read.
    ReadCounts counts;
    ReadDataFile(path, table, DecimalSeparator(), counts);
}

void ReadDataFile(const std::filesystem::path& path, DataSetTable& table, char decimalSeparator, ReadCounts& counts)
{
    InputFile file(path);
    // counts grows as each line ends, so after a fault the caller still holds the totals so far,
    // from which the faulting line follows.
    LineReader reader(table, decimalSeparator, counts);
    ReadLines(file, reader);
}

void ReadDataFile(FileSystem::Handle file, const std::filesystem::path& name, DataSetTable& table,
                  char decimalSeparator, ReadCounts& counts)
{
    InputFile input(file, name);
    LineReader reader(table, decimalSeparator, counts);
    ReadLines(input, reader);
}
