#include "tests/app/ProgramRun.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/GuiTest.h"
#include "tests/support/MeasuresReference.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "ui/main/ComputedColumns.h"
#include "ui/main/FileLoad.h"
#include "ui/main/Unit1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct MarkCase {
    const char* name;
    const char* locale;  // the user's, under which the program runs
    char mark;           // the data file's, given with --decimal-mark
};

void PrintTo(const MarkCase& c, std::ostream* os)
{
    *os << c.name;
}

class BatchMeasuresAgainstReference : public ::testing::TestWithParam<MarkCase> {};

// The numbers the reader read with the mark given are the ones every column is computed from:
// a t written with the other mark than the user's gets its measures and bounds, and they are
// those of the reference to the three decimals shown (p to its three significant digits).
TEST_P(BatchMeasuresAgainstReference, WithTheDecimalMarkGivenEveryColumnIsFilled)
{
    const std::vector<MeasuresReferenceRow> reference = MeasuresReferenceAt(buildpaths::measuresReference, "0.95");
    ASSERT_GT(reference.size(), 20u);
    QTemporaryDir dir;
    const QString data = QDir(dir.path()).filePath("data.txt");
    {
        std::ofstream out(data.toStdString());
        for (const MeasuresReferenceRow& row : reference) {
            std::string t = row.t;
            for (char& c : t)
                if (c == '.')
                    c = GetParam().mark;
            out << row.n1 << ' ' << row.n2 << ' ' << t << '\n';
        }
    }
    const char* locale = GetParam().locale;
    const ProgramRun run = RunProgram({"--batch", data, "--ci", "95", "--measures", "p,d,g,r,omega2,epsilon2",
                                       "--decimal-mark", QString(QLatin1Char(GetParam().mark)), "--format", "tsv"},
                                      {}, [locale](QProcess&, QProcessEnvironment& environment) {
                                          environment.insert("LC_ALL", locale);
                                          environment.insert("LANG", locale);
                                      });
    ASSERT_EQ(run.status, 0) << run.err.constData();

    const QList<QByteArray> lines = run.out.split('\n');
    const QList<QByteArray> header = lines[0].split('\t');
    std::size_t compared = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const QList<QByteArray> cells = lines[static_cast<qsizetype>(i) + 1].split('\t');
        ASSERT_EQ(cells.size(), header.size()) << lines[static_cast<qsizetype>(i) + 1].constData();
        for (qsizetype col = 0; col < header.size(); ++col) {
            const auto name = MeasuresReferenceScriptNames().find(header[col].toStdString());
            if (name == MeasuresReferenceScriptNames().end())
                continue;
            const double expected = reference[i].values.at(name->second);
            const std::string shown = cells[col].toStdString();
            const std::string rowName = reference[i].n1 + " " + reference[i].n2 + " " + reference[i].t + ", " +
                                        header[col].toStdString();
            ASSERT_FALSE(shown.empty()) << rowName;
            const double value = std::stod(shown);
            EXPECT_NEAR(value, expected, MeasuresReferenceAllowance(name->second, expected)) << rowName;
            ++compared;
        }
    }
    EXPECT_EQ(compared, reference.size() * MeasuresReferenceScriptNames().size());
}

INSTANTIATE_TEST_SUITE_P(Marks, BatchMeasuresAgainstReference,
                         ::testing::Values(MarkCase{"CommaUnderTheCLocale", "C", ','},
                                           MarkCase{"PointUnderDanish", "da_DK.UTF-8", '.'}),
                         [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

struct SameBytesCase {
    const char* name;
    QByteArray data;
    QStringList options;
    const char* locale;
    char mark;  // the window reads with this mark, batch mode is given it
};

void PrintTo(const SameBytesCase& c, std::ostream* os)
{
    *os << c.name;
}

class BatchAndWindow : public WindowSetTest, public ::testing::WithParamInterface<SameBytesCase> {};

// The window and batch mode keep one rule: a row's chosen columns come from the numbers its two
// results were computed from; a row whose computation stopped at a fault gets none.
TEST_P(BatchAndWindow, GiveTheSameBytes)
{
    const SameBytesCase& c = GetParam();
    QTemporaryDir dir;
    const QString data = QDir(dir.path()).filePath("data.txt");
    {
        QFile file(data);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.data);
    }
    Form1->Columns->level95Action->trigger();
    Form1->Columns->SetMeasures(MeasureSet().With(Measure::P).With(Measure::D));
    try {
        LoadFile(*Form1, data, c.mark);
    } catch (const std::exception&) {
        // A fault ends the load where it arises, as the error report would show it.
    }
    const QString byWindow = QDir(dir.path()).filePath("window.txt");
    Form1->SaveResultFile(byWindow);

    const QString byBatch = QDir(dir.path()).filePath("batch.txt");
    const char* locale = c.locale;
    const ProgramRun run = RunProgram(QStringList{"--batch", data, "-o", byBatch, "--ci", "95", "--measures", "p,d",
                                                  "--decimal-mark", QString(QLatin1Char(c.mark))} + c.options,
                                      {}, [locale](QProcess&, QProcessEnvironment& environment) {
                                          environment.insert("LC_ALL", locale);
                                          environment.insert("LANG", locale);
                                      });
    EXPECT_LE(run.status, 1) << run.err.constData();
    EXPECT_EQ(ReadFile(byBatch), ReadFile(byWindow));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BatchAndWindow,
    ::testing::Values(
        // eta_squared rounds to 1, so the f_squared step faults: no p, no d, no bounds.
        SameBytesCase{"ARowWhoseFSquaredStepFaults", "10 10 2\n57 59 2147483647\n10 10 3\n", {}, "C", '.'},
        SameBytesCase{"CommaGivenUnderTheCLocale", "10 12 2,5\n20 20 -1,75\n3 3 100\n", {}, "C", ','},
        SameBytesCase{"PointGivenUnderDanish", "10 12 2.5\n20 20 -1.75\n3 3 100\n", {}, "da_DK.UTF-8", '.'}),
    [](const ::testing::TestParamInfo<SameBytesCase>& info) { return std::string(info.param.name); });

}  // namespace
