// `make bench`, intervals: the confidence intervals of a million rows through the main window
// on all cores, the cost of one row on one core, and the accuracy against the reference table.
#include "app/Startup.h"
#include "app/WindowSet.h"
#include "bench/BenchSupport.h"
#include "bench/DataGenerator.h"
#include "core/Intervals.h"
#include "core/Numbers.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/StringGrid.h"
#include "tests/support/BuildPaths.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/Unit1.h"
#include "bench/FreshWindows.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QStatusBar>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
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

// The two values of one valid data set that EffectSizeBounds takes.
struct Input {
    double tSquared;
    double dfError;
};

// The valid data sets of a bench data file, as the table would read them.
std::vector<Input> ValidInputs(const fs::path& data, std::size_t wanted)
{
    std::ifstream in(data);
    std::vector<Input> inputs;
    std::string line;
    // Stops after the wanted number of valid inputs or at the end of the file. Only the first
    // three whitespace-separated words are read, with '.' as the separator. Lines failing the
    // table's rule or with an error df below 1 are skipped.
    while (inputs.size() < wanted && std::getline(in, line)) {
        std::istringstream words(line);
        std::string n1, n2, t;
        words >> n1 >> n2 >> t;
        const DataSetNumbers numbers = ReadDataSet(n1, n2, t, '.');
        if (ValidByTableRule(numbers) && DfErrorOf(numbers.n1, numbers.n2) >= 1)
            inputs.push_back({TSquaredOf(numbers.t), DfErrorOf(numbers.n1, numbers.n2)});
    }
    return inputs;
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// Process CPU time adds up all threads, so it counts the workers the window run computes on.
double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// Microseconds a row for both bounds on one core, best of three passes. CPU time of the
// thread, so that other work on the machine does not count.
double MicrosecondsPerRow(const std::vector<Input>& inputs, double coverage)
{
    double best = 1e300;
    for (int pass = 0; pass < 3; ++pass) {
        // The results are summed and printed only if negative, so the bounds are used and the loop
        // cannot be dropped as unused work.
        double sink = 0;
        const double start = ThreadCpuSeconds();
        for (const Input& input : inputs)
            if (const auto bounds = EffectSizeBounds(input.tSquared, input.dfError, coverage))
                sink += bounds->eta.high;
        // Microseconds a row. For example, 0.04 s of thread CPU time over 20,000 rows gives 2 us;
        // the smallest of the three passes is kept.
        best = std::min(best, (ThreadCpuSeconds() - start) * 1e6 / inputs.size());
        if (sink < 0)
            std::printf("%g\n", sink);
    }
    return best;
}

// Holds the rows read and those without bounds. It also holds the largest absolute eta difference,
// the largest relative f difference and the largest distance of the noncentral F probability from
// its target.
struct Accuracy {
    int rows = 0;
    int misses = 0;
    double eta = 0;
    double f = 0;
    double probability = 0;
};

Accuracy AgainstReference(const fs::path& table)
{
    std::ifstream in(table);
    Accuracy accuracy;
    std::string line;
    while (std::getline(in, line)) {
        // Skips blank lines, "#" comments and the header line starting with "t\t".
        if (line.empty() || line[0] == '#' || line.starts_with("t\t"))
            continue;
        std::istringstream fields(line);
        std::string t;
        double df = 0, coverage = 0, eta = 0, etaLow = 0, etaHigh = 0, f = 0, fLow = 0, fHigh = 0;
        fields >> t >> df >> coverage >> eta >> etaLow >> etaHigh >> f >> fLow >> fHigh;
        // t is read as text through ReadDecimal, as the table reads it.
        const double square = TSquaredOf(ReadDecimal(t, '.'));
        ++accuracy.rows;
        const auto bounds = EffectSizeBounds(square, df, coverage);
        const auto lambda = NoncentralityBounds(square, df, coverage);
        // A row lacking either kind of bound counts as a miss and adds no differences.
        if (!bounds || !lambda) {
            ++accuracy.misses;
            continue;
        }
        accuracy.eta = std::max({accuracy.eta, std::fabs(bounds->eta.low - etaLow), std::fabs(bounds->eta.high - etaHigh)});
        // The relative difference is taken only where the reference f is positive, so it never
        // divides by zero.
        for (const auto& [ours, theirs] : {std::pair{bounds->f.low, fLow}, std::pair{bounds->f.high, fHigh}})
            if (theirs > 0)
                accuracy.f = std::max(accuracy.f, std::fabs(ours - theirs) / theirs);
        // At the lower noncentrality the probability should be 1 - alpha/2, at the upper alpha/2.
        // At 95 % coverage these targets are 0.975 and 0.025.
        const double alpha = 1 - coverage;
        if (lambda->low > 0)
            accuracy.probability = std::max(accuracy.probability,
                                            std::fabs(NoncentralFProbability(square, df, lambda->low) - (1 - alpha / 2)));
        if (lambda->high > 0)
            accuracy.probability = std::max(accuracy.probability,
                                            std::fabs(NoncentralFProbability(square, df, lambda->high) - alpha / 2));
    }
    return accuracy;
}

struct WindowFigures {
    int rows = 0;
    int withBounds = 0;
    double load = 0;
    double bounds = 0;
    double boundsCpu = 0;
    double menuCommand = 0;
    int progressUpdates = 0;
};

// The data file loaded through the main window, then 95 % chosen as from the menu; the time
// runs until the last bound is written.
WindowFigures RunInWindow(const fs::path& data)
{
    WindowFigures figures;
    ShowFreshWindows();

    auto start = Clock::now();
    Form1->LoadDataFile(QString::fromStdString(data.string()));
    // Handling posted events before stopping the clock counts the work the load leaves queued.
    QCoreApplication::processEvents();
    figures.load = SecondsSince(start);
    figures.rows = Form1->StringGrid1->RowCount() - 1;

    QEventLoop loop;
    // Connected before the trigger, so a run that finishes during the event loop ends it.
    QObject::connect(Form1->Columns, &ComputedColumns::RunsFinished, &loop, &QEventLoop::quit);
    QString lastMessage;
    // Only a new, non-empty status message counts as a progress update. Repeats and clears do not.
    QObject::connect(Form1->StatusBar1, &QStatusBar::messageChanged, [&](const QString& message) {
        if (!message.isEmpty() && message != lastMessage)
            ++figures.progressUpdates;
        lastMessage = message;
    });
    start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    Form1->Columns->level95Action->trigger();
    // The time the menu command alone holds the window, before the background runs finish.
    figures.menuCommand = SecondsSince(start);
    // The loop runs only while runs are still going. If they ended during the trigger, the signal
    // has already passed and the loop would never quit.
    if (Form1->Columns->Running())
        loop.exec();
    figures.bounds = SecondsSince(start);
    figures.boundsCpu = ProcessCpuSeconds() - cpuStart;

    TStringGrid* grid = Form1->StringGrid1;
    for (int row = 1; row < grid->RowCount(); ++row)
        figures.withBounds += !grid->CellText(TableColumn::FirstChosen + 1, row).empty();
    DestroyWindowSet();
    return figures;
}

// Seconds that R's effectsize takes for the same rows at 95 %, or a negative number when R or
// the package is not installed (Debian's r-cran-effectsize; scripts/install-deps leaves it out,
// as nothing but this comparison needs R).
double TimeEffectsize(const std::vector<Input>& rows, const fs::path& dir)
{
    // Rscript's exit status tells whether the effectsize package loads. Any non-zero result skips
    // the comparison.
    if (std::system("Rscript -e 'quit(status = !requireNamespace(\"effectsize\", quietly = TRUE))' "
                    ">/dev/null 2>&1") != 0)
        return -1;
    const fs::path table = dir / "effectsize-rows.tsv";
    const fs::path script = dir / "effectsize-time.R";
    {
        std::ofstream out(table);
        for (const Input& row : rows)
            out << std::sqrt(row.tSquared) << '\t' << row.dfError << '\n';
        std::ofstream code(script);
        code << "d <- read.delim('" << table.string() << "', header = FALSE)\n"
             << "s <- system.time(effectsize::t_to_eta2(d$V1, d$V2, ci = 0.95, alternative = 'two.sided'))\n"
             << "cat(s[['elapsed']], '\\n')\n";
    }
    FILE* pipe = popen(("Rscript '" + script.string() + "' 2>/dev/null").c_str(), "r");
    if (!pipe)
        return -1;
    double seconds = -1;
    // The script prints elapsed seconds. A missing number or a non-zero exit gives -1.
    if (std::fscanf(pipe, "%lf", &seconds) != 1)
        seconds = -1;
    return pclose(pipe) == 0 ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    long lines = 1000000;
    fs::path dataDir = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bench-data";
    // Options come in name and value pairs; an unknown name is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--lines") == 0)
            lines = std::atol(argv[i + 1]);
        else if (std::strcmp(argv[i], "--data-dir") == 0)
            dataDir = argv[i + 1];
    }
    fs::create_directories(dataDir);
    const fs::path data = dataDir / ("data-" + std::to_string(lines) + ".txt");
    WriteBenchDataFile(data, lines);

    PrepareProcess();
    TApplication application(argc, argv);
    ConnectApplication(application);
    // The core count turns wall time into a cost per row per core.
    const int cores = QThread::idealThreadCount();

    // Up to 20,000 valid rows from the start of the file serve the single-core timings.
    const std::vector<Input> sample = ValidInputs(data, 20000);
    std::printf("One core, %zu valid rows of the bench file (t to 8, n1 and n2 from 2 to 250):\n", sample.size());
    for (const ConfidenceLevel level :
         {ConfidenceLevel::Percent90, ConfidenceLevel::Percent95, ConfidenceLevel::Percent99})
        std::printf("  %g %%: %.2f us a row for both bounds\n", LevelPercent(level),
                    MicrosecondsPerRow(sample, LevelCoverage(level)));

    const Accuracy accuracy = AgainstReference(buildpaths::ciReference);
    std::printf("Against the reference table (%d rows, R's pf and uniroot): %d without bounds; largest "
                "difference %.2g in eta_squared, %.2g relative in f_squared; |P - target| at most %.2g\n",
                accuracy.rows, accuracy.misses, accuracy.eta, accuracy.f, accuracy.probability);

    const WindowFigures window = RunInWindow(data);
    // For example, 12 s for 1,000,000 rows on 8 cores gives 96 us a row a core. The max with 1
    // avoids dividing by zero when no row got bounds.
    const double perRowPerCore = window.bounds * 1e6 * cores / std::max(window.withBounds, 1);
    std::printf("Main window, %d rows loaded in %.2f s; 95 %% chosen: %d rows got bounds in %.2f s on %d cores "
                "(%.2f us a row a core; CPU time of all threads %.2f s, %.2f us a row), %d progress updates; "
                "the menu command itself (columns added, rows read) held the window for %.2f s\n",
                window.rows, window.load, window.withBounds, window.bounds, cores, perRowPerCore, window.boundsCpu,
                window.boundsCpu * 1e6 / std::max(window.withBounds, 1), window.progressUpdates, window.menuCommand);

    // The first 10,000 sample rows, or all of them if fewer, for the comparison.
    const std::vector<Input> tenThousand(sample.begin(), sample.begin() + std::min<std::size_t>(sample.size(), 10000));
    const double effectsize = TimeEffectsize(tenThousand, dataDir);
    const double ours = MicrosecondsPerRow(tenThousand, 0.95);
    if (effectsize < 0)
        std::printf("R's effectsize: comparison skipped, R with the effectsize package is not installed.\n");
    else
        std::printf("R's effectsize on the same %zu rows at 95 %%: %.2f s, %.0f us a row; Morvik %.2f us a row, "
                    "%.0f times faster\n",
                    tenThousand.size(), effectsize, effectsize * 1e6 / tenThousand.size(), ours,
                    effectsize * 1e6 / tenThousand.size() / ours);

    std::printf("\nTargets:\n");
    bool met = true;
    // Every reference row needs bounds, eta within 1e-6, f within 1e-5 relative and the
    // probability within 1e-9.
    met &= Check(accuracy.misses == 0 && accuracy.eta <= 1e-6 && accuracy.f <= 1e-5 && accuracy.probability <= 1e-9,
                 "every reference row within 1e-6 (eta_squared), 1e-5 relative (f_squared), P within 1e-9");
    // The 30 s target applies only when at least a million rows were loaded.
    if (window.rows >= 1000000)
        met &= Check(window.bounds < 30, "1,000,000 rows at 95 % within 30 s (" + std::to_string(cores) + " cores)");
    if (effectsize >= 0)
        met &= Check(effectsize * 1e6 / tenThousand.size() >= 100 * ours, "at least 100 times faster a row than effectsize");
    // About ten updates a second plus two. A 12 s run allows 122.
    met &= Check(window.progressUpdates <= window.bounds * 10 + 2, "at most about ten progress updates a second");
    return met ? 0 : 1;
}
