#include "tests/app/ProgramRun.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One report line a data line, as "Kopiér som tekst" writes it; an empty line where a line
// got no results. English with a point unless --report da says otherwise, whatever the locale
// (this suite also runs under da_DK). The data use the point, named by --decimal-mark.
struct ReportCase {
    const char* name;
    QStringList options;
    QByteArray data;
    QByteArray lines;
};

void PrintTo(const ReportCase& c, std::ostream* os)
{
    *os << c.name;
}

class BatchReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(BatchReport, WritesOneLineForEveryDataLine)
{
    const ReportCase& c = GetParam();
    const ProgramRun run =
        RunProgram(QStringList{"--batch", "--decimal-mark", ".", "--format", "report"} + c.options, c.data);
    EXPECT_EQ(run.status, 0) << run.err.constData();
    EXPECT_EQ(run.out, c.lines);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchReport,
    ::testing::Values(
        ReportCase{"EnglishByDefault", {}, "10 12 2.5\n5 5 x\n20 20 -2.1\n",
                   "t(20) = 2.50, p = .021, η² = .24, f² = 0.31\n\nt(38) = -2.10, p = .042, η² = .10, f² = 0.12\n"},
        ReportCase{"EnglishWithALevel", {"--report", "en", "--ci", "95"}, "10 12 2.5\n",
                   "t(20) = 2.50, p = .021, η² = .24, 95% CI [.00, .51], f² = 0.31, 95% CI [0.00, 1.05]\n"},
        ReportCase{"DanishWithALevelOfItsOwnAndMeasures",
                   {"--report", "da", "--ci", "97.5", "--measures", "d,r"}, "20 20 -2.1\n",
                   "t(38) = -2,10, p = ,042, η² = ,10, 97,5 % KI [,00; ,34], f² = 0,12, 97,5 % KI [0,00; 0,51], "
                   "d = -0,66, 97,5 % KI [-1,39; 0,07], r = -,32, 97,5 % KI [-,58; ,04]\n"},
        ReportCase{"NothingForAnEmptyFile", {}, "", ""},
        ReportCase{"AnEmptyLineForEveryLineWithoutResults", {}, "\nn1 n2 t\n0 5 2\n", "\n\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// As in the other formats for scripts, every line is written: a fault gives its row an empty line.
TEST(BatchReportFault, GoesOnAfterAFaultWithAnEmptyLineForItsRow)
{
    const ProgramRun run =
        RunProgram({"--batch", "--decimal-mark", ".", "--format", "report"}, "10 12 2.5\n1 1 2\n10 12 2.5\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "t(20) = 2.50, p = .021, η² = .24, f² = 0.31\n\nt(20) = 2.50, p = .021, η² = .24, f² = 0.31\n");
    EXPECT_EQ(run.err, "Linje 2: Floating point division by zero.\n");
}

TEST(BatchReportOptions, ReportNeedsTheReportFormatAndALanguage)
{
    struct Refusal {
        QStringList arguments;
        QByteArray message;
    };
    const Refusal refusals[] = {
        {{"--batch", "--report", "da"}, "Morvik: tilvalget --report kan kun bruges sammen med --format report.\n"},
        {{"--report", "da"}, "Morvik: tilvalget --report kan kun bruges sammen med --batch og --format report.\n"},
        {{"--batch", "--format", "report", "--report", "de"}, "Morvik: tilvalget --report skal efterfølges af en eller da.\n"},
        {{"--batch", "--format", "report", "--report"}, "Morvik: tilvalget --report skal efterfølges af en eller da.\n"},
    };
    for (const Refusal& refusal : refusals) {
        const ProgramRun run = RunProgram(refusal.arguments, "10 12 2.5\n");
        EXPECT_EQ(run.status, 2) << refusal.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith(refusal.message)) << run.err.constData();
    }
}

}  // namespace
