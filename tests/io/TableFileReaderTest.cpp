/*
 * Tests ReadTableFile. When a file's first line names n1, n2 and t by a tab, ";" or ",", it fills
 * the table by column names and computes the results anew. Any other file goes to ReadDataFile,
 * and its outcome must match. ReadCounts come back with header lines, data lines, lines with
 * results and lines the other decimal mark would read. A round trip through WriteResultLines
 * checks that a saved result file is read back into the same table and saved as the same bytes.
 */
#include "io/TableFileReader.h"

#include "core/Exceptions.h"
#include "core/Numbers.h"
#include "io/ResultFileWriter.h"
#include "tests/io/FakeTable.h"
#include "tests/io/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TableRows = std::vector<FakeTable::Row>;

// Every row under the header.
TableRows RowsBelowHeader(const FakeTable& table)
{
    // Row 0 is the header; rows 1 up to NextRow() - 1 are the finished data sets.
    TableRows rows;
    for (int32_t row = 1; row < table.NextRow(); ++row)
        rows.push_back(table.At(row));
    return rows;
}

std::string ResultFileBytes(const FakeTable& table)
{
    std::string bytes;
    // Collects the pieces WriteResultLines hands out into one string, with no file involved.
    WriteResultLines(table, [&bytes](std::string_view part) { bytes += part; });
    return bytes;
}

// Each line of a result file starts with a tab, as this header does.
const std::string kResultHeader = "\tNummer\tn1\tn2\tt\teta_squared\tf_squared\r\n";

// One layout: the file's bytes, the decimal mark given to the reader, and the rows expected below
// the header.
struct NamedFileCase {
    const char* name;
    std::string bytes;
    char decimalMark;
    TableRows rows;
};

void PrintTo(const NamedFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class TableFileReaderTest : public ::testing::Test {
protected:
    TempDir dir_;
    FakeTable table_;
    ReadCounts counts_;
};

class ReadNamedFile : public TableFileReaderTest, public ::testing::WithParamInterface<NamedFileCase> {};

TEST_P(ReadNamedFile, ReadsEachLineAfterTheHeaderByItsColumnNames)
{
    ReadTableFile(dir_.Write("data.txt", GetParam().bytes), table_, GetParam().decimalMark, counts_);
    EXPECT_EQ(RowsBelowHeader(table_), GetParam().rows);
    // The header counts once. Lines counts each data line, one per expected row, including an
    // empty line.
    EXPECT_EQ(counts_.headerLines, 1);
    EXPECT_EQ(counts_.lines, static_cast<int64_t>(GetParam().rows.size()));
}

// The expected results agree with t²/(t²+n1+n2−2) and its ratio to the rest: n1 = n2 = 10 and t =
// 2 give 4/22 = 0.182, then 0.182/0.818 = 0.222.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadNamedFile,
    ::testing::Values(
        NamedFileCase{"ResultFileOfGemResultat",
                      kResultHeader + "\tHansen 2019\t10\t10\t2\t 0.182\t 0.222\r\n\t\t5\t5\tx\t\t\r\n", '.',
                      {{"Hansen 2019", "10", "10", "2", " 0.182", " 0.222"}, {"", "5", "5", "x", "", ""}}},
        // The results in the file are not read: they are computed anew from the inputs.
        NamedFileCase{"ResultsAndChosenColumnsInTheFileAreComputedAnew",
                      "\tNummer\tn1\tn2\tt\teta_squared\tf_squared\td\td 95% nedre\r\n"
                      "\t1\t10\t10\t2\t 0.9\t 0.9\t 0.894\t 0.1\r\n",
                      '.', {{"1", "10", "10", "2", " 0.182", " 0.222"}}},
        NamedFileCase{"DanishSemicolonCsvWithDecimalCommas",
                      "\xEF\xBB\xBFStudie;n1;n2;t\r\nHansen;10;12;2,5\r\nJensen;12;14;-3\r\n", ',',
                      {{"Hansen", "10", "12", "2,5", " 0.238", " 0.312"},
                       {"Jensen", "12", "14", "-3", " 0.273", " 0.375"}}},
        NamedFileCase{"Windows1252LabelArrivesAsUtf8", "Studie;n1;n2;t\r\n\xD8rsted;10;10;2\r\n", ',',
                      {{"\u00D8rsted", "10", "10", "2", " 0.182", " 0.222"}}},
        NamedFileCase{"QuotedFieldsHoldDelimitersAndQuotes",
                      "label,n1,n2,t\n\"Hansen, 2019\",10,10,2\n\"Say \"\"hi\"\"\",\"10\",10,2\n", '.',
                      {{"Hansen, 2019", "10", "10", "2", " 0.182", " 0.222"},
                       {"Say \"hi\"", "10", "10", "2", " 0.182", " 0.222"}}},
        NamedFileCase{"ColumnsInAnyOrderAndCaseNummerBeforeAnUnknownColumn",
                      "T\tNote\tN1\tn2\tNummer\n2\tx\t10\t10\tA\n", '.',
                      {{"A", "10", "10", "2", " 0.182", " 0.222"}}},
        // Without a label column "Nummer" is not written, as by a plain data file.
        NamedFileCase{"ShortAndEmptyLinesAreDataSetsWithEmptyCells", "n1;n2;t\n10;10\n\n", '.',
                      {{"", "10", "10", "", "", ""}, {"", "", "", "", "", ""}}},
        NamedFileCase{"HeaderOnly", "n1,n2,t\r\n", '.', {}}),
    [](const auto& info) { return std::string(info.param.name); });

// What "Gem resultat" writes comes back as the same table, and is written again as the same bytes.
TEST_F(TableFileReaderTest, AResultFileReadBackIsSavedAsTheSameBytes)
{
    // Rows include a label with non-ASCII letters and a row whose t is "x", with empty results.
    FakeTable saved;
    const TableRows rows = {{"1", "10", "10", "2", " 0.182", " 0.222"},
                            {"Hansen \u00E6\u00F8\u00E5", "12", "14", "-3", " 0.273", " 0.375"},
                            {"", "5", "5", "x", "", ""}};
    for (const FakeTable::Row& cells : rows) {
        const int32_t row = saved.BeginDataSet();
        for (int col = 0; col < 6; ++col)
            saved.SetCell(col, row, cells[static_cast<std::size_t>(col)]);
        saved.EndDataSet();
    }
    const std::string bytes = ResultFileBytes(saved);

    ReadTableFile(dir_.Write("result.txt", bytes), table_, '.', counts_);
    EXPECT_EQ(RowsBelowHeader(table_), rows);
    // Writing the table read back gives the very bytes that were read.
    EXPECT_EQ(ResultFileBytes(table_), bytes);
}

// Files whose first line names no n1, n2 and t by a tab, ";" or ",", and files that cannot be
// read, are read (and refused) exactly as a plain data file.
TEST_F(TableFileReaderTest, AnyOtherFileIsReadAsAPlainDataFile)
{
    // The long-first-line case does name n1, n2 and t by tabs after 70000 blanks, yet is still
    // read as a plain data file.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"plain lines", "10 10 2\n5;5;x\n12\t14\t-3\n"},
        {"names separated by blanks", "n1 n2 t\n10 10 2\n"},
        {"no t named", "Nummer;n1;n2\n10;10;2\n"},
        {"names after a long first line", std::string(70000, ' ') + "n1\tn2\tt\n10 10 2\n"},
        {"empty", ""},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const auto file = dir_.Write("plain.txt", bytes);
        FakeTable expected;
        ReadCounts expectedCounts;
        ReadDataFile(file, expected, '.', expectedCounts);
        FakeTable table;
        ReadCounts counts;
        ReadTableFile(file, table, '.', counts);
        EXPECT_EQ(RowsBelowHeader(table), RowsBelowHeader(expected));
        EXPECT_EQ(counts.lines, expectedCounts.lines);
        EXPECT_EQ(counts.withResults, expectedCounts.withResults);
        // headerLines stays 0 for every one of these files.
        EXPECT_EQ(counts.headerLines, 0);
    }
    // A missing file and a folder: both readers must throw the same message. The empty-check fails
    // the test if neither reader throws.
    for (const auto& path : {dir_.Path() / "mangler.txt", dir_.Path()}) {
        SCOPED_TRACE(path.string());
        std::string expected;
        std::string message;
        try {
            ReadDataFile(path, table_, '.', counts_);
        } catch (const EFileError& e) {
            expected = e.Message();
        }
        try {
            ReadTableFile(path, table_, '.', counts_);
        } catch (const EFileError& e) {
            message = e.Message();
        }
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(message, expected);
    }
}

// A fault ends the reading as in a plain data file; the header counts as a line of the file.
TEST_F(TableFileReaderTest, AFaultEndsTheReadingWithTheHeaderCounted)
{
    // The third line, 1;1;2, is where the reading ends; the fourth is never read.
    const auto file = dir_.Write("data.csv", "n1;n2;t\n10;10;2\n1;1;2\n12;14;-3\n");
    EXPECT_THROW(ReadTableFile(file, table_, '.', counts_), Exception);
    // Header, one data line, and the faulting line make 3.
    EXPECT_EQ(counts_.headerLines + counts_.lines + 1, 3);
    // Only the first data set is finished. Row 2 holds the faulting line, whose eta_squared is
    // 4/(4+0) = 1.000 and whose f_squared stays empty.
    EXPECT_EQ(table_.NextRow(), 2);
    EXPECT_EQ(table_.At(2), (FakeTable::Row{"", "1", "1", "2", " 1.000", ""}));
}

// The user's mark not reading t is counted as for a plain data file, for the offer of the other.
TEST_F(TableFileReaderTest, CountsTheLinesThatTheOtherDecimalMarkWouldRead)
{
    // With '.', "2,5" is not read as t, but "2" is. So one line counts for the other mark and one
    // line gets results.
    ReadTableFile(dir_.Write("data.csv", "Studie;n1;n2;t\nA;10;12;2,5\nB;10;12;2\n"), table_, '.', counts_);
    EXPECT_EQ(counts_.otherMark, 1);
    EXPECT_EQ(counts_.withResults, 1);
}

}  // namespace
