#include "tests/app/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

// Batch mode reads, computes and writes a block of 32,768 rows at a time, so that its memory
// does not grow with the file. Where the blocks meet must not show in the result.
constexpr int kBlockRows = 32768;

const QStringList kOptions = {"--ci", "95", "--measures", "p,d"};
// Valid, not valid and valid again, so that the rows of a block differ.
const QByteArray kPattern[] = {"10 10 2\n", "5;5;x\n", "12\t14\t-3\n"};

// The output of one run, its header line apart from the lines of its rows.
struct Lines {
    QByteArray header;
    QList<QByteArray> rows;
};

Lines Split(const QByteArray& out, const QByteArray& lineEnd)
{
    Lines lines;
    QList<QByteArray> all = out.split('\n');
    if (!all.isEmpty() && all.constLast().isEmpty())
        all.removeLast();
    for (QByteArray& line : all)
        line += '\n';
    lines.header = all.takeFirst();
    lines.rows = all;
    EXPECT_TRUE(lines.header.endsWith(lineEnd));
    return lines;
}

// A row for scripts as the given line of the data gives it: its source_line, the one before the
// last tab-separated field, set to that line.
QByteArray AtLine(const QByteArray& row, int64_t line)
{
    const qsizetype noteTab = row.lastIndexOf('\t');
    const qsizetype lineTab = row.lastIndexOf('\t', noteTab - 1);
    return row.left(lineTab + 1) + QByteArray::number(line) + row.mid(noteTab);
}

QByteArray Repeated(int lines)
{
    QByteArray data;
    for (int line = 0; line < lines; ++line)
        data += kPattern[line % 3];
    return data;
}

struct BlockCase {
    const char* name;
    int lines;
};

void PrintTo(const BlockCase& c, std::ostream* os)
{
    *os << c.name;
}

class BatchBlocks : public ::testing::TestWithParam<BlockCase> {};

// Each row's line is the one a file of that line alone gives, in both kinds of format, with
// its own line number for scripts.
TEST_P(BatchBlocks, WriteEveryRowAsAOneLineFileWouldAndTheHeaderOnce)
{
    for (const char* format : {"result", "tsv"}) {
        const QByteArray lineEnd = QByteArray(format) == "result" ? "\r\n" : "\n";
        const ProgramRun pattern = RunProgram(QStringList{"--batch", "--format", format} + kOptions, Repeated(3));
        ASSERT_EQ(pattern.status, 0) << pattern.err.constData();
        const Lines patternLines = Split(pattern.out, lineEnd);
        ASSERT_EQ(patternLines.rows.size(), 3);

        QByteArray expected = patternLines.header;
        for (int line = 0; line < GetParam().lines; ++line)
            expected += lineEnd == "\n" ? AtLine(patternLines.rows[line % 3], line + 1) : patternLines.rows[line % 3];
        // The result file of a fresh table holds its one empty row.
        if (GetParam().lines == 0 && lineEnd == "\r\n")
            expected += QByteArray(patternLines.header.count('\t'), '\t') + "\r\n";

        const ProgramRun run =
            RunProgram(QStringList{"--batch", "--format", format} + kOptions, Repeated(GetParam().lines));
        EXPECT_EQ(run.status, 0) << run.err.constData();
        EXPECT_TRUE(run.err.isEmpty());
        EXPECT_EQ(run.out.size(), expected.size()) << format;
        EXPECT_TRUE(run.out == expected) << format;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, BatchBlocks,
                         ::testing::Values(BlockCase{"NoLine", 0}, BlockCase{"ABlockExactly", kBlockRows},
                                           BlockCase{"OneMoreThanABlock", kBlockRows + 1},
                                           BlockCase{"TwoBlocksAndSome", 2 * kBlockRows + 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fault in the second block: the result file stops at it after the rows of the first block,
// the formats for scripts write every line, with a note on each faulting one.
TEST(BatchBlocksWithFaults, TheResultFileStopsAtTheFaultAndScriptsGetEveryLine)
{
    constexpr int kFaultLine = kBlockRows + 1000;
    constexpr int kLines = kFaultLine + 100;
    QByteArray data;
    for (int line = 1; line <= kLines; ++line)
        data += line == 51 ? "1 1 0\n" : line == kFaultLine ? "1 1 2\n" : "10 10 2\n";
    const auto lineOf = [](const char* format, const QByteArray& bytes) {
        const ProgramRun run = RunProgram(QStringList{"--batch", "--format", format} + kOptions, bytes);
        return Split(run.out, QByteArray(format) == "result" ? "\r\n" : "\n").rows.value(0);
    };

    // The first fault ends the result file; the line of 1 1 0 is the last one written.
    const ProgramRun result = RunProgram(QStringList{"--batch"} + kOptions, data);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Linje 51: Invalid floating point operation.\n");
    EXPECT_EQ(result.out.count("\r\n"), 1 + 51);
    EXPECT_TRUE(result.out.endsWith(lineOf("result", "1 1 0\n")));

    // Without the first fault, it stops in the second block.
    QByteArray secondBlock = data;
    secondBlock.replace("1 1 0\n", "10 10 2\n");
    const ProgramRun stopped = RunProgram(QStringList{"--batch"} + kOptions, secondBlock);
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.err, "Linje " + QByteArray::number(kFaultLine) + ": Floating point division by zero.\n");
    const QByteArray good = lineOf("result", "10 10 2\n");
    EXPECT_EQ(stopped.out.size(), Split(stopped.out, "\r\n").header.size() +
                                      static_cast<qsizetype>(kFaultLine - 1) * good.size() +
                                      lineOf("result", "1 1 2\n").size());
    EXPECT_TRUE(stopped.out.endsWith(good + lineOf("result", "1 1 2\n")));

    const ProgramRun tsv = RunProgram(QStringList{"--batch", "--format", "tsv"} + kOptions, data);
    EXPECT_EQ(tsv.status, 1);
    EXPECT_EQ(tsv.err, "Linje 51: Invalid floating point operation.\n"
                       "Regnefejl i 2 linjer i alt; hver af dem står uden resultater og med fejlens tekst i "
                       "kolonnen note.\n");
    const Lines lines = Split(tsv.out, "\n");
    ASSERT_EQ(lines.rows.size(), kLines);
    EXPECT_EQ(lines.rows[50], "1\t1\t0\t\t\t\t\t\t\t\t\t\t\t95\t51\tInvalid floating point operation\n");
    EXPECT_EQ(lines.rows[kFaultLine - 1], "1\t1\t2\t\t\t\t\t\t\t\t\t\t\t95\t" + QByteArray::number(kFaultLine) +
                                              "\tFloating point division by zero\n");
    const QByteArray goodRow = lineOf("tsv", "10 10 2\n");
    for (int line = 1; line <= kLines; ++line) {
        if (line != 51 && line != kFaultLine) {
            ASSERT_EQ(lines.rows[line - 1], AtLine(goodRow, line)) << line;
        }
    }
}

}  // namespace
