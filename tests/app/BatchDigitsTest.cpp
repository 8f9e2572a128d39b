#include "core/Numbers.h"
#include "core/RowOrigins.h"
#include "core/TableColumns.h"
#include "tests/app/ProgramRun.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace {

// 5 4 1 gives eta_squared 1/8, an exact tie at two decimals; 10 10 -0.000000001 a d that
// rounds to zero from below; 5 5 x no results at all.
const QByteArray kDigitsData = "10 12 2.5\n5 4 1\n20 20 -3\n10 10 -0.000000001\n5 5 x\n";
constexpr int kDigitsRows = 5;

// One run's data lines, split into cells by the header's names.
struct ScriptTable {
    QList<QByteArray> names;
    QList<QList<QByteArray>> rows;
    QByteArray Cell(int row, const QByteArray& name) const { return rows.value(row).value(names.indexOf(name)); }
};

ScriptTable RunScripts(const QStringList& options, const QByteArray& data = kDigitsData)
{
    const ProgramRun run =
        RunProgram(QStringList{"--batch", "--format", "tsv", "--measures", "p,d", "--decimal-mark", "."} + options, data);
    EXPECT_EQ(run.status, 0) << run.err.constData();
    QList<QByteArray> lines = run.out.split('\n');
    EXPECT_TRUE(!lines.isEmpty() && lines.constLast().isEmpty());
    lines.removeLast();
    ScriptTable table;
    table.names = lines.takeFirst().split('\t');
    for (const QByteArray& line : lines)
        table.rows << line.split('\t');
    return table;
}

// The doubles the program computes for a data line, from the core itself.
struct LineValues {
    double etaSquared = 0;
    double fSquared = 0;
    double d = 0;
};

std::optional<LineValues> ComputedValues(int32_t n1, int32_t n2, const char* t)
{
    RowInputs inputs{n1, n2, {}, '.'};
    if (!TryReadDecimal(t, '.', inputs.t))
        return std::nullopt;
    const std::optional<RowResultValues> results = ResultsOf(inputs);
    if (!results)
        return std::nullopt;
    double d = 0;
    TableLayout(ConfidenceLevel::None, MeasureSet().With(Measure::D)).Compute(inputs, &d);
    return LineValues{results->etaSquared, results->fSquared, d};
}

double ReadDouble(const QByteArray& text)
{
    double value = 0;
    const auto read = std::from_chars(text.constData(), text.constData() + text.size(), value);
    EXPECT_TRUE(read.ec == std::errc() && read.ptr == text.constData() + text.size()) << text.constData();
    return value;
}

// The C library's exact rounding as the reference, without the minus of a result that rounds to
// zero, which the window never shows for d.
QByteArray Decimals(double value, int decimals, bool isSigned)
{
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    QByteArray written(text);
    if (isSigned && written.startsWith('-') && written.mid(1).replace('0', "").replace('.', "").isEmpty())
        written.remove(0, 1);
    return written;
}

// The full double: the shortest text that reads back as the very double the core computes.
TEST(BatchDigits, FullReadsBackAsTheComputedDouble)
{
    const ScriptTable table = RunScripts({"--digits", "full"});
    ASSERT_EQ(table.rows.size(), kDigitsRows);
    const struct {
        int32_t n1, n2;
        const char* t;
    } lines[] = {{10, 12, "2.5"}, {5, 4, "1"}, {20, 20, "-3"}, {10, 10, "-0.000000001"}};
    for (int row = 0; row < 4; ++row) {
        const std::optional<LineValues> computed = ComputedValues(lines[row].n1, lines[row].n2, lines[row].t);
        ASSERT_TRUE(computed);
        const std::pair<QByteArray, double> cells[] = {
            {"eta_squared", computed->etaSquared}, {"f_squared", computed->fSquared}, {"d", computed->d}};
        for (const auto& [name, value] : cells) {
            const QByteArray text = table.Cell(row, name);
            EXPECT_EQ(ReadDouble(text), value) << name.constData() << " row " << row;
            char shortest[64];
            EXPECT_EQ(text, QByteArray(shortest, std::to_chars(shortest, shortest + sizeof shortest, value).ptr - shortest))
                << name.constData() << " row " << row;
        }
    }
    EXPECT_EQ(table.Cell(1, "eta_squared"), "0.125");
    EXPECT_EQ(table.Cell(4, "eta_squared"), "");
}

struct DigitsCase {
    const char* name;
    int digits;
};

void PrintTo(const DigitsCase& c, std::ostream* os)
{
    *os << c.name;
}

class BatchDecimals : public ::testing::TestWithParam<DigitsCase> {};

// Every result to N decimals of the full double, rounded exactly and ties to even; p keeps its
// full double, which a fixed number of decimals would turn into 0 for a small p.
TEST_P(BatchDecimals, RoundTheFullDoubleExactlyTiesToEven)
{
    const int digits = GetParam().digits;
    const ScriptTable full = RunScripts({"--digits", "full"});
    const ScriptTable table = RunScripts({"--digits", QString::number(digits)});
    ASSERT_EQ(table.names, full.names);
    ASSERT_EQ(table.rows.size(), kDigitsRows);
    for (int row = 0; row < kDigitsRows; ++row) {
        for (const char* name : {"eta_squared", "f_squared", "d"}) {
            const QByteArray whole = full.Cell(row, name);
            const QByteArray expected = whole.isEmpty() ? QByteArray() : Decimals(ReadDouble(whole), digits, name[0] == 'd');
            EXPECT_EQ(table.Cell(row, name), expected) << name << " row " << row;
        }
        EXPECT_EQ(table.Cell(row, "p"), full.Cell(row, "p")) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Digits, BatchDecimals,
                         ::testing::Values(DigitsCase{"None", 0}, DigitsCase{"Two", 2}, DigitsCase{"Nine", 9},
                                           DigitsCase{"Seventeen", 17}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cases the reference cannot show by itself: the tie and the rounded zero.
TEST(BatchDigits, TwoDecimalsRoundTheTieToEvenAndDropTheMinusOfAZeroD)
{
    const ScriptTable table = RunScripts({"--digits", "2"});
    EXPECT_EQ(table.Cell(1, "eta_squared"), "0.12");
    EXPECT_EQ(table.Cell(3, "d"), "0.00");
    EXPECT_EQ(table.Cell(2, "d"), "-0.95");
}

// Three decimals are what scripts got before --digits existed, byte for byte.
TEST(BatchDigits, ThreeIsTheDefaultByteForByte)
{
    for (const char* format : {"tsv", "csv"}) {
        const QStringList options = {"--batch",    "--format", format, "--ci", "95", "--measures", "p,d,g,r,omega2",
                                     "--decimal-mark", "."};
        const ProgramRun plain = RunProgram(options, kDigitsData);
        const ProgramRun three = RunProgram(options + QStringList{"--digits", "3"}, kDigitsData);
        EXPECT_EQ(plain.status, 0) << plain.err.constData();
        EXPECT_EQ(three.out, plain.out) << format;
    }
}

struct RefusedDigitsCase {
    const char* name;
    QStringList options;
    const char* message;
};

void PrintTo(const RefusedDigitsCase& c, std::ostream* os)
{
    *os << c.name;
}

class BatchDigitsRefused : public ::testing::TestWithParam<RefusedDigitsCase> {};

TEST_P(BatchDigitsRefused, WithAMessageAndStatus2)
{
    const ProgramRun run = RunProgram(GetParam().options, "10 10 2\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.startsWith("Morvik: " + QByteArray(GetParam().message) + "\n")) << run.err.constData();
}

const char* const kDigitsWanted = "tilvalget --digits skal efterfølges af et antal decimaler fra 0 til 17 eller full.";

INSTANTIATE_TEST_SUITE_P(
    Values, BatchDigitsRefused,
    ::testing::Values(
        RefusedDigitsCase{"Eighteen", {"--batch", "--format", "tsv", "--digits", "18"}, kDigitsWanted},
        RefusedDigitsCase{"Negative", {"--batch", "--format", "tsv", "--digits", "-1"}, kDigitsWanted},
        RefusedDigitsCase{"NotWhole", {"--batch", "--format", "csv", "--digits", "2.5"}, kDigitsWanted},
        RefusedDigitsCase{"Word", {"--batch", "--format", "csv", "--digits", "all"}, kDigitsWanted},
        RefusedDigitsCase{"Empty", {"--batch", "--format", "csv", "--digits", ""}, kDigitsWanted},
        RefusedDigitsCase{"Twice", {"--batch", "--format", "csv", "--digits", "2", "--digits", "3"}, kDigitsWanted},
        RefusedDigitsCase{"Missing", {"--batch", "--format", "tsv", "--digits"}, kDigitsWanted},
        RefusedDigitsCase{"ResultFile",
                          {"--batch", "--digits", "5"},
                          "tilvalget --digits kan kun bruges sammen med --format tsv eller csv."},
        RefusedDigitsCase{"Windows",
                          {"--digits", "5"},
                          "tilvalget --digits kan kun bruges sammen med --batch og --format tsv eller csv."}),
    [](const auto& info) { return std::string(info.param.name); });

// Every line counts, blank, faulty and unreadable ones too, whatever ends it, so that a script
// can join a row to its line.
TEST(BatchSourceLine, CountsEveryLineOfTheDataFromOne)
{
    const QByteArray data = "10 10 2\n\n5 5 x\r\n1 1 2\n   \ra b c\n20 20 -3";
    for (const char* format : {"tsv", "csv"}) {
        const ProgramRun run = RunProgram({"--batch", "--format", format, "--decimal-mark", "."}, data);
        EXPECT_EQ(run.status, 1) << run.err.constData();
        EXPECT_TRUE(run.err.startsWith("Linje 4: ")) << run.err.constData();
        const QByteArray expected = QByteArray("n1,n2,t,eta_squared,f_squared,source_line,note\n"
                                               "10,10,2,0.182,0.222,1,\n"
                                               ",,,,,2,\n"
                                               "5,5,x,,,3,\n"
                                               "1,1,2,,,4,Floating point division by zero\n"
                                               ",,,,,5,\n"
                                               "a,b,c,,,6,\n"
                                               "20,20,-3,0.191,0.237,7,\n")
                                        .replace(",", QByteArray(format) == "csv" ? "," : "\t");
        EXPECT_EQ(run.out, expected) << format;
    }
}

// A header line that names the columns is a line of the file too.
TEST(BatchSourceLine, CountsAHeaderLine)
{
    const ProgramRun run =
        RunProgram({"--batch", "--format", "csv", "--decimal-mark", "."}, "n1\tn2\tt\n10\t10\t2\n20\t20\t-3\n");
    EXPECT_EQ(run.status, 0) << run.err.constData();
    EXPECT_EQ(run.out, "n1,n2,t,eta_squared,f_squared,source_line,note\n"
                       "10,10,2,0.182,0.222,2,\n"
                       "20,20,-3,0.191,0.237,3,\n");
}

}  // namespace
