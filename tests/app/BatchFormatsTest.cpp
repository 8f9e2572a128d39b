#include "tests/app/ProgramRun.h"
#include "tests/support/TestFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Valid and not valid data sets, a decimal comma (valid only under Danish settings), a fault
// never: every kind of cell the formats write.
// One line in each decimal mark, so every run also has a line that only the other mark reads:
// batch mode then ends with status 3.
const QByteArray kData = "10 12 2.5\n5 5 x\n20 20 -3\n10 12 2,5\n3 3 100\n";
constexpr int kOtherMarkStatus = 3;

// The table as the result file holds it: one list of trimmed cells per line, "Nummer" left out.
QList<QStringList> ResultCells(const QByteArray& resultFile)
{
    QList<QStringList> rows;
    for (const QByteArray& line : resultFile.split('\n')) {
        if (line.isEmpty())
            continue;
        QStringList cells = QString::fromUtf8(line.chopped(1)).split(QLatin1Char('\t'));
        cells = cells.mid(2);
        for (QString& cell : cells)
            cell = cell.trimmed();
        rows << cells;
    }
    return rows;
}

// What another program's reader makes of a file: the rows of fields it read, as JSON lines.
QList<QStringList> ReadBack(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    QList<QStringList> rows;
    for (const QJsonValue row : QJsonDocument::fromJson(process.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue field : row.toArray())
            fields << (field.isDouble() ? QString::number(field.toDouble(), 'g', 17) : field.toString());
        rows << fields;
    }
    return rows;
}

// Same texts, or the same numbers where both are numbers.
void ExpectSameTable(const QList<QStringList>& read, const QList<QStringList>& expected, const char* reader)
{
    ASSERT_EQ(read.size(), expected.size()) << reader;
    for (qsizetype row = 0; row < read.size(); ++row) {
        ASSERT_EQ(read[row].size(), expected[row].size()) << reader << " row " << row;
        for (qsizetype col = 0; col < read[row].size(); ++col) {
            bool readIsNumber = false;
            bool expectedIsNumber = false;
            const double readValue = read[row][col].toDouble(&readIsNumber);
            const double expectedValue = QString(expected[row][col]).replace(',', '.').toDouble(&expectedIsNumber);
            if (readIsNumber && expectedIsNumber)
                EXPECT_EQ(readValue, expectedValue) << reader << " row " << row << " col " << col;
            else
                EXPECT_EQ(read[row][col], expected[row][col]) << reader << " row " << row << " col " << col;
        }
    }
}

const char* const kPythonReader =
    "import csv, json, sys\n"
    "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
    "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))\n";

class BatchFormats : public ::testing::TestWithParam<const char*> {
protected:
    QString Format() const { return QString::fromLatin1(GetParam()); }
    QString Delimiter() const { return Format() == QStringLiteral("csv") ? QStringLiteral(",") : QStringLiteral("\t"); }

    // The file for scripts and the result file of the same run, at a level, so that the bound
    // columns are there too.
    void Run()
    {
        data = folder.Write(QStringLiteral("data.txt"), kData);
        output = folder.Path(QStringLiteral("out.") + Format());
        const ProgramRun scripts = RunProgram({"--batch", data, "-o", output, "--ci", "95", "--format", Format()});
        ASSERT_EQ(scripts.status, kOtherMarkStatus) << scripts.err.constData();
        const ProgramRun result = RunProgram({"--batch", data, "--ci", "95"});
        ASSERT_EQ(result.status, kOtherMarkStatus);
        // The result file's cells under the names for scripts, with the level and an empty note.
        expected = ResultCells(result.out);
        expected[0] = QStringList{"n1", "n2", "t", "eta_squared", "f_squared", "eta_squared_lower",
                                  "eta_squared_upper", "f_squared_lower", "f_squared_upper", "ci_level",
                                  "source_line", "note"};
        // Each line of the data gives the row of the same number.
        for (qsizetype row = 1; row < expected.size(); ++row)
            expected[row] << "95" << QString::number(row) << "";
        bytes = ReadFile(output);
    }

    TestFolder folder;
    QString data;
    QString output;
    QByteArray bytes;
    QList<QStringList> expected;
};

TEST_P(BatchFormats, HeaderLineLineFeedsAndNoPadding)
{
    Run();
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(bytes.endsWith('\n'));
    const QList<QByteArray> lines = bytes.split('\n');
    const QByteArray separator = Delimiter().toUtf8();
    EXPECT_EQ(lines[0], QStringList({"n1", "n2", "t", "eta_squared", "f_squared", "eta_squared_lower",
                                     "eta_squared_upper", "f_squared_lower", "f_squared_upper", "ci_level",
                                     "source_line", "note"})
                            .join(Delimiter())
                            .toUtf8());
    EXPECT_TRUE(lines[3].startsWith("20" + separator + "20" + separator + "-3" + separator + "0.191" + separator +
                                    "0.237" + separator))
        << lines[3].constData();
    EXPECT_EQ(lines[2], "5" + separator + "5" + separator + "x" + separator.repeated(7) + "95" + separator + "2" + separator);
}

TEST_P(BatchFormats, PythonsCsvModuleReadsTheSameTable)
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    Run();
    ExpectSameTable(ReadBack(QStringLiteral("python3"), {"-c", kPythonReader, output, Delimiter()}), expected,
                    "python");
}

TEST_P(BatchFormats, RReadsTheSameNumbers)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Rscript")).isEmpty())
        GTEST_SKIP() << "R is not installed";
    Run();
    // Numbers as R read them, written back with 15 significant digits; names as they stand.
    // Column by column, so that each keeps the type R gave it.
    const QString script = QStringLiteral(
        "a <- commandArgs(TRUE); "
        "d <- if (a[2] == 'csv') read.csv(a[1], check.names = FALSE, na.strings = '', encoding = 'UTF-8') "
        "else read.delim(a[1], check.names = FALSE, na.strings = '', encoding = 'UTF-8'); "
        "cell <- function(x) if (is.na(x)) '\"\"' else if (is.numeric(x)) format(x, digits = 15) else "
        "paste0('\"', x, '\"'); "
        "rows <- paste0('[', paste0('\"', names(d), '\"', collapse = ','), ']'); "
        "for (i in seq_len(nrow(d))) rows <- c(rows, paste0('[', paste(sapply(d, function(col) cell(col[i])), "
        "collapse = ','), ']')); "
        "cat('[', paste(rows, collapse = ','), ']')");
    // R turns the names into its own (check.names aside, "øvre" depends on its locale): the
    // numbers are what is compared.
    QList<QStringList> read = ReadBack(QStringLiteral("Rscript"), {"-e", script, output, Format()});
    ASSERT_FALSE(read.isEmpty());
    read.removeFirst();
    expected.removeFirst();
    ExpectSameTable(read, expected, "R");
}

// One line's fault does not cut the file short: every line gets its row, the faulting one with
// empty results and the fault's English text in the last column, and the status says a fault
// was met.
TEST_P(BatchFormats, AFaultInLine51Of125LeavesThatRowEmptyWithItsNoteAndWritesEveryLine)
{
    QByteArray data;
    for (int line = 1; line <= 125; ++line)
        data += line == 51 ? "1 1 2\n" : "10 10 2\n";
    const ProgramRun run = RunProgram({"--batch", "--format", Format()}, data);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Linje 51: Floating point division by zero.\n");

    const QByteArray separator = Delimiter().toUtf8();
    const QList<QByteArray> fields = {"10", "10", "2", "0.182", "0.222"};
    QByteArray expected = QByteArray("n1,n2,t,eta_squared,f_squared,source_line,note\n").replace(",", separator);
    for (int line = 1; line <= 125; ++line)
        expected += line == 51 ? "1" + separator + "1" + separator + "2" + separator + separator + separator + "51" +
                                     separator + "Floating point division by zero\n"
                               : QByteArrayList(fields).join(separator) + separator + QByteArray::number(line) +
                                     separator + "\n";
    EXPECT_EQ(run.out, expected);

    // The result file keeps the window's way: it stops at the fault.
    const ProgramRun result = RunProgram({"--batch", "--format", "result"}, data);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out.count("\r\n"), 1 + 51);
    EXPECT_TRUE(result.out.endsWith("\t\t1\t1\t2\t 1.000\t\r\n"));
}

INSTANTIATE_TEST_SUITE_P(ForScripts, BatchFormats, ::testing::Values("tsv", "csv"),
                         [](const auto& info) { return std::string(info.param); });

TEST(BatchFormat, ResultIsTheDefaultByteForByte)
{
    TestFolder folder;
    const QString data = folder.Write(QStringLiteral("data.txt"), kData);
    const ProgramRun plain = RunProgram({"--batch", data});
    const ProgramRun named = RunProgram({"--batch", data, "--format", "result"});
    EXPECT_EQ(plain.status, kOtherMarkStatus);
    EXPECT_EQ(named.out, plain.out);
    EXPECT_TRUE(plain.out.contains("\r\n"));
}

TEST(BatchFormat, BatchEqualsFileIsBatchFile)
{
    TestFolder folder;
    const QString data = folder.Write(QStringLiteral("data.txt"), kData);
    const ProgramRun spaced = RunProgram({"--batch", data, "--format", "csv"});
    const ProgramRun joined = RunProgram({"--batch=" + data, "--format=csv"});
    EXPECT_EQ(joined.status, kOtherMarkStatus) << joined.err.constData();
    EXPECT_EQ(joined.err, spaced.err);
    EXPECT_EQ(joined.out, spaced.out);
    EXPECT_TRUE(joined.out.startsWith("n1,n2,t,eta_squared,f_squared,source_line,note\n"));
}

// The names do not change with the level, so a script need not change with --ci; the level
// stands in a column of its own. They are names R keeps as they are.
TEST(BatchFormat, ColumnNamesForScriptsAreAsciiAndTheSameAtEveryLevel)
{
    const QByteArray names =
        "n1\tn2\tt\teta_squared\tf_squared\teta_squared_lower\teta_squared_upper\tf_squared_lower\t"
        "f_squared_upper\tp\td\td_lower\td_upper\tg\tg_lower\tg_upper\tr\tr_lower\tr_upper\tomega_squared\t"
        "epsilon_squared\tci_level\tsource_line\tnote";
    for (const char* level : {"90", "97.5"}) {
        const ProgramRun run = RunProgram(
            {"--batch", "--format", "tsv", "--ci", level, "--measures", "p,d,g,r,omega2,epsilon2"}, "10 10 2\n");
        ASSERT_EQ(run.status, 0) << run.err.constData();
        const QList<QByteArray> lines = run.out.split('\n');
        EXPECT_EQ(lines[0], names) << level;
        EXPECT_TRUE(lines[1].endsWith("\t" + QByteArray(level) + "\t1\t")) << lines[1].constData();
    }

    if (QStandardPaths::findExecutable(QStringLiteral("Rscript")).isEmpty())
        GTEST_SKIP() << "R is not installed";
    TestFolder folder;
    const QString csv = folder.Path(QStringLiteral("out.csv"));
    ASSERT_EQ(RunProgram({"--batch", "-o", csv, "--format", "csv", "--ci", "95", "--measures", "d"}, "10 10 2\n").status,
              0);
    const QList<QStringList> read = ReadBack(
        QStringLiteral("Rscript"),
        {"-e", "cat('[[', paste0('\"', names(read.csv(commandArgs(TRUE)[1])), '\"', collapse = ','), ']]')", csv});
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0], QStringList({"n1", "n2", "t", "eta_squared", "f_squared", "eta_squared_lower",
                                    "eta_squared_upper", "f_squared_lower", "f_squared_upper", "d", "d_lower",
                                    "d_upper", "ci_level", "source_line", "note"}));
}

// The window shows p to three digits and "<1e-307" where it underflows; scripts get the double
// itself, and 0 for the underflow, so that every cell of the column reads as a number.
TEST(BatchFormat, PIsTheDoubleForScriptsAndZeroWhereItUnderflows)
{
    const QByteArray data = "10 10 2\n100 100 1000\n5 5 x\n";
    const ProgramRun run = RunProgram({"--batch", "--format", "csv", "--measures", "p"}, data);
    ASSERT_EQ(run.status, 0) << run.err.constData();
    const QList<QByteArray> lines = run.out.split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "n1,n2,t,eta_squared,f_squared,p,source_line,note");
    const QList<QByteArray> first = lines[1].split(',');
    ASSERT_EQ(first.size(), 8);
    // 2 * P(T > 2) with 18 degrees of freedom, to 16 digits.
    EXPECT_NEAR(first[5].toDouble(), 0.0608214656693326, 1e-15) << first[5].constData();
    EXPECT_EQ(lines[2], "100,100,1000,1.000,5050.505,0,2,");
    EXPECT_EQ(lines[3], "5,5,x,,,,3,");

    const ProgramRun shown = RunProgram({"--batch", "--measures", "p"}, data);
    EXPECT_TRUE(shown.out.contains("\t0.0608\r\n")) << shown.out.constData();
    EXPECT_TRUE(shown.out.contains("\t<1e-307\r\n")) << shown.out.constData();
}

TEST(BatchFormat, AnUnknownFormatIsRefused)
{
    const ProgramRun run = RunProgram({"--batch", "--format", "xlsx"}, "10 10 2\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.startsWith("Morvik: tilvalget --format skal efterfølges af result, tsv, csv eller report.\n"))
        << run.err.constData();
    const ProgramRun windows = RunProgram({"--format", "csv"});
    EXPECT_EQ(windows.status, 2);
    EXPECT_TRUE(windows.err.startsWith("Morvik: tilvalget --format kan kun bruges sammen med --batch eller --check.\n"));
}

}  // namespace
