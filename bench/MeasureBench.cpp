// `make bench`, measures: the cost of one row's bounds and measures on one core, against the
// previous bound search in the same run and, where R has it, effectsize's t_to_d and t_to_eta2;
// then a million lines with every measure at 95 % through the main window's load and through
// batch mode, on all cores, with their peak memory.
//   measure_bench [--lines N] [--data-dir DIR] [--previous-program MORVIK]
// --previous-program runs batch mode once more with an earlier build, in the same run.
#include "app/Startup.h"
#include "app/WindowSet.h"
#include "bench/BenchSupport.h"
#include "bench/DataGenerator.h"
#include "bench/FreshWindows.h"
#include "bench/PreviousBoundSearch.h"
#include "core/Intervals.h"
#include "core/Measures.h"
#include "core/Numbers.h"
#include "platform/Application.h"
#include "platform/StringGrid.h"
#include "tests/support/BuildPaths.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/ColumnRun.h"
#include "core/TableColumns.h"
#include "ui/main/Unit1.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace bench;

// The six measures chosen both for the window run and for the one-row timing of all computed
// columns; RunBatch names the same six in batch-mode words, so a change here needs the same change
// there.
const MeasureSet Every = MeasureSet()
                             .With(Measure::P)
                             .With(Measure::D)
                             .With(Measure::G)
                             .With(Measure::R)
                             .With(Measure::OmegaSquared)
                             .With(Measure::EpsilonSquared);

// The valid data sets of a bench data file, as the table would read them.
std::vector<RowInputs> ValidInputs(const fs::path& data, std::size_t wanted)
{
    std::ifstream in(data);
    std::vector<RowInputs> inputs;
    std::string line;
    // Stops at wanted valid rows or at the end of the file; invalid lines are read but not
    // counted, and a file that cannot be opened gives an empty result.
    while (inputs.size() < wanted && std::getline(in, line)) {
        std::istringstream words(line);
        std::string n1, n2, t;
        // Missing words stay empty strings and go to ReadDataSet as they are, so the table rule
        // decides about short lines.
        words >> n1 >> n2 >> t;
        const DataSetNumbers numbers = ReadDataSet(n1, n2, t, '.');
        // n1 + n2 of at least 3 keeps df = n1 + n2 - 2 at 1 or more for the bound searches timed
        // in main.
        if (ValidByTableRule(numbers) && numbers.n1 + numbers.n2 >= 3)
            inputs.push_back(RowInputs{numbers.n1, numbers.n2, numbers.t});
    }
    return inputs;
}

// CPU time of the calling thread only, so work on other threads does not enter the one-core
// timings.
double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// CPU time of every thread of the process, used for the window's load, where the rows' run is
// spread over cores.
double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// Microseconds a row on one core, best of three passes, CPU time of the thread.
template <class Work>
double MicrosecondsPerRow(const std::vector<RowInputs>& inputs, Work work)
{
    // Starts far above any real figure so the first pass always replaces it.
    double best = 1e300;
    for (int pass = 0; pass < 3; ++pass) {
        double sink = 0;
        const double start = ThreadCpuSeconds();
        // Summing each result keeps it in use, and the comparison with an arbitrary constant keeps
        // the sum in use, so the loop's work cannot be dropped as having no effect.
        for (const RowInputs& input : inputs)
            sink += work(input);
        // Per-row microseconds of this pass, the smallest of the three kept: 20,000 rows in 0.04 s
        // give 0.04 * 1e6 / 20000 = 2 us.
        best = std::min(best, (ThreadCpuSeconds() - start) * 1e6 / inputs.size());
        if (sink == 12345.678)
            std::printf("%g\n", sink);
    }
    return best;
}

// rows is the grid's data rows, withBounds those whose upper bound of d has text, seconds wall
// time, cpuSeconds the process's CPU time over the same span, peakKb the process's peak resident
// size.
struct WindowFigures {
    int rows = 0;
    int withBounds = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    long peakKb = 0;
};

// Every measure and 95 % chosen on the empty table, then the data file loaded through the main
// window; the time runs until the last cell of the last row is written.
WindowFigures RunInWindow(const fs::path& data)
{
    WindowFigures figures;
    // The measures and the level are chosen before the load, and the events they post are handled
    // before the clock starts, so the load computes every column and the choice is not timed.
    ShowFreshWindows();
    Form1->Columns->SetMeasures(Every);
    Form1->Columns->level95Action->trigger();
    QCoreApplication::processEvents();

    QEventLoop loop;
    // Connected before the load so that a RunsFinished sent during the load is not missed.
    QObject::connect(Form1->Columns, &ComputedColumns::RunsFinished, &loop, &QEventLoop::quit);
    const auto start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    Form1->LoadDataFile(QString::fromStdString(data.string()));
    // The rows' run starts once the load has returned to the event loop.
    QCoreApplication::processEvents();
    // When no run is still going, exec would wait for a signal already sent, so the loop is
    // entered only while a run is running.
    if (Form1->Columns->Running())
        loop.exec();
    figures.seconds = SecondsSince(start);
    figures.cpuSeconds = ProcessCpuSeconds() - cpuStart;
    // Minus one for the header row.
    figures.rows = Form1->StringGrid1->RowCount() - 1;

    TStringGrid* grid = Form1->StringGrid1;
    // A row counts as having bounds when the upper bound cell of d is not empty; rows start at 1,
    // after the header.
    const int dHigh = Form1->Columns->Layout().ColumnOf(Measure::D, Bound::Upper);
    for (int row = 1; row < grid->RowCount(); ++row)
        figures.withBounds += !grid->CellText(dHigh, row).empty();
    // The peak covers the whole process so far, the one-core timings included.
    figures.peakKb = PeakResidentKilobytes();
    // The window set is torn down only after every figure has been read from the grid.
    DestroyWindowSet();
    return figures;
}

// The same file through batch mode with every measure at 95 %, in a fresh process.
ChildRun RunBatch(const fs::path& program, const fs::path& data, const fs::path& dir)
{
    // Output goes to measure-batch-out.txt in the data folder; the measure words name the same six
    // measures as Every.
    return Run({program.string(), "--batch", data.string(), "--ci", "95", "--measures", "p,d,g,r,omega2,epsilon2"},
               dir / "measure-batch-out.txt");
}

// Seconds that R's effectsize takes for the rows with a 95 % interval: t_to_d (d) or t_to_eta2
// (eta_squared); a negative number when R or the package is not installed.
double TimeEffectsize(const std::vector<RowInputs>& rows, const fs::path& dir, const std::string& function)
{
    // Rscript's exit status is non-zero when R cannot run or effectsize cannot be loaded; its
    // output is discarded.
    if (std::system("Rscript -e 'quit(status = !requireNamespace(\"effectsize\", quietly = TRUE))' "
                    ">/dev/null 2>&1") != 0)
        return -1;
    const fs::path table = dir / "effectsize-rows.tsv";
    const fs::path script = dir / "effectsize-time.R";
    {
        // These streams sit in their own scope so both files are closed, and so flushed, before
        // Rscript reads them.
        std::ofstream out(table);
        out.precision(17);
        for (const RowInputs& row : rows) {
            FloatStatus status;
            // Each line holds t with 17 significant digits and df = n1 + n2 - 2, the two columns
            // the script passes as V1 and V2.
            out << row.t.ToDouble(status) << '\t' << row.n1 + row.n2 - 2 << '\n';
        }
        std::ofstream code(script);
        // One vectorised call over all rows is timed, and only its elapsed seconds are printed,
        // for fscanf to read.
        code << "d <- read.delim('" << table.string() << "', header = FALSE)\n"
             << "s <- system.time(effectsize::" << function
             << "(d$V1, d$V2, ci = 0.95, alternative = 'two.sided'))\n"
             << "cat(s[['elapsed']], '\\n')\n";
    }
    FILE* pipe = popen(("Rscript '" + script.string() + "' 2>/dev/null").c_str(), "r");
    if (!pipe)
        return -1;
    double seconds = -1;
    if (std::fscanf(pipe, "%lf", &seconds) != 1)
        seconds = -1;
    // A number read from a run whose exit status is non-zero still counts as a failure.
    return pclose(pipe) == 0 ? seconds : -1;
}

}  // namespace

// One figure a row: now, the previous search, effectsize, and the target.
void PrintRow(const char* what, double now, double previous, double effectsize, double target)
{
    std::printf("  %-46s %7.2f us", what, now);
    // Only positive figures are printed, so passing 0 or a negative leaves a part out; ratios are
    // the other figure over now, e.g. previous 12 us against now 3 us prints 4.0x.
    if (previous > 0)
        std::printf("   previous %6.2f us (%4.1fx)", previous, previous / now);
    if (effectsize > 0)
        std::printf("   effectsize %6.0f us (%4.0fx)", effectsize, effectsize / now);
    if (target > 0)
        std::printf("   target %.0f us", target);
    std::printf("\n");
}

int main(int argc, char** argv)
{
    // An unset or empty platform variable becomes offscreen, so the windows need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    long lines = 1000000;
    // The default data folder is bench-data beside the folder that holds the program's own folder,
    // found through /proc/self/exe.
    fs::path dataDir = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bench-data";
    fs::path previousProgram;
    // Arguments are read in name and value pairs; an unknown name is skipped with its value, and a
    // lone last argument is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--lines") == 0)
            lines = std::atol(argv[i + 1]);
        else if (std::strcmp(argv[i], "--data-dir") == 0)
            dataDir = argv[i + 1];
        else if (std::strcmp(argv[i], "--previous-program") == 0)
            previousProgram = argv[i + 1];
    }
    fs::create_directories(dataDir);
    const fs::path data = dataDir / ("data-" + std::to_string(lines) + ".txt");
    // The data file is written on every run, named by its line count.
    WriteBenchDataFile(data, lines);

    PrepareProcess();
    TApplication application(argc, argv);
    ConnectApplication(application);
    const int cores = QThread::idealThreadCount();

    // The one-core sample: at most 20,000 valid rows from the start of the file.
    const std::vector<RowInputs> sample = ValidInputs(data, 20000);
    const TableLayout all(ConfidenceLevel::Percent95, Every);
    // One buffer of the chosen column count, written by Compute on every row of the everything
    // timing.
    std::vector<double> values(static_cast<std::size_t>(all.ChosenCount()));
    const auto measureInput = [](const RowInputs& row) {
        FloatStatus status;
        return MeasureInput{static_cast<double>(row.n1), static_cast<double>(row.n2), row.t.ToDouble(status)};
    };
    // Each timed work returns one value from its result so the sum in MicrosecondsPerRow uses it;
    // a row without bounds adds 0.
    const double standardized = MicrosecondsPerRow(sample, [&](const RowInputs& row) {
        const auto bounds = StandardizedBoundsOf(measureInput(row), 0.95);
        return bounds ? bounds->d.high : 0.0;
    });
    const double standardizedBefore = MicrosecondsPerRow(sample, [&](const RowInputs& row) {
        const auto bounds = previous::NoncentralT(measureInput(row), 0.95);
        return bounds ? bounds->high : 0.0;
    });
    const double effect = MicrosecondsPerRow(sample, [&](const RowInputs& row) {
        const auto bounds = EffectSizeBoundsOf(measureInput(row), 0.95);
        return bounds ? bounds->f.high : 0.0;
    });
    const double effectBefore = MicrosecondsPerRow(sample, [&](const RowInputs& row) {
        const auto bounds = previous::NoncentralF(measureInput(row), 0.95);
        return bounds ? bounds->high : 0.0;
    });
    const double points = MicrosecondsPerRow(sample, [&](const RowInputs& row) {
        const auto values = PointMeasuresOf(measureInput(row));
        return values ? values->p + values->g : 0.0;
    });
    const double everything = MicrosecondsPerRow(sample, [&](const RowInputs& row) {
        all.Compute(row, values.data());
        return values[0];
    });
    // R gets the first 2,000 rows of the sample, or all of them when there are fewer.
    const std::vector<RowInputs> some(sample.begin(), sample.begin() + std::min<std::size_t>(sample.size(), 2000));
    const double toD = TimeEffectsize(some, dataDir, "t_to_d");
    const double toEta = TimeEffectsize(some, dataDir, "t_to_eta2");
    // Turns R's total seconds into microseconds a row: 2,000 rows in 0.5 s give 0.5 * 500 = 250
    // us; a negative total stays negative, and PrintRow then leaves it out.
    const double perRow = 1e6 / static_cast<double>(some.size());
    std::printf("One core, %zu valid rows of the bench file (t to 8, n1 and n2 from 2 to 250), 95 %%, CPU time of "
                "the thread, best of three; the previous bound search in the same run%s:\n",
                sample.size(), toD > 0 ? ", R's effectsize on 2,000 of the rows" : "");
    // The targets printed here, 5 and 2 us, are the ones checked below.
    PrintRow("bounds of d, g and r (effectsize: t_to_d)", standardized, standardizedBefore, toD * perRow, 5);
    PrintRow("bounds of eta_squared and f_squared (t_to_eta2)", effect, effectBefore, toEta * perRow, 2);
    PrintRow("p, d, g, r, omega_squared, epsilon_squared", points, 0, 0, 0);
    PrintRow("all 16 computed columns", everything, 0, 0, 0);
    // Only the t_to_d result is looked at; t_to_eta2 can fail on its own and is then left out of
    // its row.
    if (toD < 0)
        std::printf("  R's effectsize: comparison skipped, R with the effectsize package is not installed.\n");

    // The window run comes after the one-core timings, so its peak memory includes theirs.
    const WindowFigures window = RunInWindow(data);
    std::printf("%ld lines, every measure and 95 %% chosen, %d cores:\n", lines, cores);
    std::printf("  main window, load until the last cell is written: %.2f s (CPU time of all threads %.2f s), "
                "%d rows, %d with bounds, peak %ld MB\n",
                window.seconds, window.cpuSeconds, window.rows, window.withBounds, window.peakKb / 1024);
    const fs::path program = buildpaths::program;
    const ChildRun batch = RunBatch(program, data, dataDir);
    std::printf("  batch mode: %.2f s, peak %ld MB, exit status %d\n", batch.seconds, batch.peakKb / 1024,
                batch.status);
    // The earlier build runs only when --previous-program named it, and is reported but not
    // checked against a target.
    if (!previousProgram.empty()) {
        const ChildRun before = RunBatch(previousProgram, data, dataDir);
        std::printf("  batch mode with %s: %.2f s, peak %ld MB, exit status %d\n", previousProgram.c_str(),
                    before.seconds, before.peakKb / 1024, before.status);
    }

    std::printf("\nTargets:\n");
    bool met = true;
    // With &= every check is evaluated, none skipped once one has failed.
    met &= Check(standardized <= 5, "bounds of d, g and r within 5 us a row on one core");
    met &= Check(effect <= 2, "bounds of eta_squared and f_squared within 2 us a row on one core");
    // The load time and memory targets apply only to runs of a million lines or more.
    if (lines >= 1000000) {
        const std::string onCores = " (" + std::to_string(cores) + " cores)";
        met &= Check(window.seconds <= 5, "1,000,000 lines with every measure at 95 % loaded within 5 s" + onCores);
        met &= Check(Written(batch) && batch.seconds <= 5,
                     "1,000,000 lines with every measure at 95 % in batch mode within 5 s" + onCores);
        // 400 * 1024 kB is 400 MB, and both the window's peak and the batch run's peak must stay
        // under it.
        met &= Check(window.peakKb < 400 * 1024 && batch.peakKb < 400 * 1024, "peak memory under 400 MB");
    }
    // Checked only when R was timed: at 3 us a row now, t_to_d must take at least 300 us a row.
    if (toD > 0)
        met &= Check(toD * perRow >= 100 * standardized,
                     "at least 100 times faster a row than effectsize's t_to_d with an interval");
    // Exit status 1 when any target was missed.
    return met ? 0 : 1;
}
