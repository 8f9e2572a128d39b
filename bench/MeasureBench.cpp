// `make bench`, measures: every measure with its 95 % bounds for a million rows through the main
// window on all cores, the cost of one row on one core and, where R has it, effectsize's t_to_d.
#include "app/Startup.h"
#include "app/WindowSet.h"
#include "bench/BenchSupport.h"
#include "bench/DataGenerator.h"
#include "core/Measures.h"
#include "core/Numbers.h"
#include "platform/Application.h"
#include "platform/StringGrid.h"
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
    while (inputs.size() < wanted && std::getline(in, line)) {
        std::istringstream words(line);
        std::string n1, n2, t;
        words >> n1 >> n2 >> t;
        const DataSetNumbers numbers = ReadDataSet(n1, n2, t, '.');
        if (ValidByTableRule(numbers) && numbers.n1 + numbers.n2 >= 3)
            inputs.push_back(RowInputs{numbers.n1, numbers.n2, numbers.t});
    }
    return inputs;
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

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
    double best = 1e300;
    for (int pass = 0; pass < 3; ++pass) {
        double sink = 0;
        const double start = ThreadCpuSeconds();
        for (const RowInputs& input : inputs)
            sink += work(input);
        best = std::min(best, (ThreadCpuSeconds() - start) * 1e6 / inputs.size());
        if (sink == 12345.678)
            std::printf("%g\n", sink);
    }
    return best;
}

struct WindowFigures {
    int rows = 0;
    int withBounds = 0;
    double load = 0;
    double values = 0;
    double valuesCpu = 0;
};

// The data file loaded through the main window, then every measure and 95 % chosen; the time
// runs until the last cell is written.
WindowFigures RunInWindow(const fs::path& data)
{
    WindowFigures figures;
    CreateWindowSet();
    Form1->Show();
    QCoreApplication::processEvents();

    auto start = Clock::now();
    Form1->LoadDataFile(QString::fromStdString(data.string()));
    QCoreApplication::processEvents();
    figures.load = SecondsSince(start);
    figures.rows = Form1->StringGrid1->RowCount() - 1;

    QEventLoop loop;
    QObject::connect(Form1->Columns, &ComputedColumns::RunsFinished, &loop, &QEventLoop::quit);
    start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    Form1->Columns->SetMeasures(Every);
    Form1->Columns->level95Action->trigger();
    if (Form1->Columns->Running())
        loop.exec();
    figures.values = SecondsSince(start);
    figures.valuesCpu = ProcessCpuSeconds() - cpuStart;

    TStringGrid* grid = Form1->StringGrid1;
    const int dHigh = Form1->Columns->Layout().ColumnOf(Measure::D, Bound::Upper);
    for (int row = 1; row < grid->RowCount(); ++row)
        figures.withBounds += !grid->CellText(dHigh, row).empty();
    DestroyWindowSet();
    return figures;
}

// Seconds that R's effectsize::t_to_d with a 95 % interval takes for the rows, or a negative
// number when R or the package is not installed.
double TimeEffectsize(const std::vector<RowInputs>& rows, const fs::path& dir)
{
    if (std::system("Rscript -e 'quit(status = !requireNamespace(\"effectsize\", quietly = TRUE))' "
                    ">/dev/null 2>&1") != 0)
        return -1;
    const fs::path table = dir / "effectsize-d-rows.tsv";
    const fs::path script = dir / "effectsize-d-time.R";
    {
        std::ofstream out(table);
        for (const RowInputs& row : rows) {
            FloatStatus status;
            out << row.t.ToDouble(status) << '\t' << row.n1 + row.n2 - 2 << '\n';
        }
        std::ofstream code(script);
        code << "d <- read.delim('" << table.string() << "', header = FALSE)\n"
             << "s <- system.time(effectsize::t_to_d(d$V1, d$V2, ci = 0.95, alternative = 'two.sided'))\n"
             << "cat(s[['elapsed']], '\\n')\n";
    }
    FILE* pipe = popen(("Rscript '" + script.string() + "' 2>/dev/null").c_str(), "r");
    if (!pipe)
        return -1;
    double seconds = -1;
    if (std::fscanf(pipe, "%lf", &seconds) != 1)
        seconds = -1;
    return pclose(pipe) == 0 ? seconds : -1;
}

bool Check(bool met, const std::string& target)
{
    std::printf("%s  %s\n", met ? "met   " : "MISSED", target.c_str());
    return met;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    long lines = 1000000;
    fs::path dataDir = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bench-data";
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
    const int cores = QThread::idealThreadCount();

    const std::vector<RowInputs> sample = ValidInputs(data, 20000);
    const TableLayout all(ConfidenceLevel::Percent95, Every);
    std::vector<double> values(static_cast<std::size_t>(all.ChosenCount()));
    const auto measureInput = [](const RowInputs& row) {
        FloatStatus status;
        return MeasureInput{static_cast<double>(row.n1), static_cast<double>(row.n2), row.t.ToDouble(status)};
    };
    const double points = MicrosecondsPerRow(sample, [&](const RowInputs& row) {
        const auto values = PointMeasuresOf(measureInput(row));
        return values ? values->p + values->g : 0.0;
    });
    const double standardized = MicrosecondsPerRow(sample, [&](const RowInputs& row) {
        const auto bounds = StandardizedBoundsOf(measureInput(row), 0.95);
        return bounds ? bounds->dHigh : 0.0;
    });
    const double everything = MicrosecondsPerRow(sample, [&](const RowInputs& row) {
        all.Compute(row, values.data());
        return values[0];
    });
    std::printf("One core, %zu valid rows of the bench file (t to 8, n1 and n2 from 2 to 250):\n"
                "  p, d, g, r, omega_squared, epsilon_squared: %.2f us a row\n"
                "  bounds of d, g and r at 95 %%: %.2f us a row\n"
                "  all %d computed columns (eta_squared and f_squared bounds too) at 95 %%: %.2f us a row\n",
                sample.size(), points, standardized, all.ChosenCount(), everything);

    const WindowFigures window = RunInWindow(data);
    std::printf("Main window, %d rows loaded in %.2f s; every measure and 95 %% chosen: %d rows got all %d "
                "columns in %.2f s on %d cores (CPU time of all threads %.2f s, %.2f us a row)\n",
                window.rows, window.load, window.withBounds, all.ChosenCount(), window.values, cores,
                window.valuesCpu, window.valuesCpu * 1e6 / std::max(window.withBounds, 1));

    const std::vector<RowInputs> some(sample.begin(), sample.begin() + std::min<std::size_t>(sample.size(), 2000));
    const double effectsize = TimeEffectsize(some, dataDir);
    if (effectsize < 0)
        std::printf("R's effectsize: comparison skipped, R with the effectsize package is not installed.\n");
    else
        std::printf("R's effectsize::t_to_d with a 95 %% interval on the same %zu rows: %.2f s, %.0f us a row; "
                    "Morvik's d with its bounds %.2f us a row, %.0f times faster\n",
                    some.size(), effectsize, effectsize * 1e6 / some.size(), standardized,
                    effectsize * 1e6 / some.size() / standardized);

    std::printf("\nTargets:\n");
    bool met = true;
    if (window.rows >= 1000000)
        met &= Check(window.values < 60,
                     "1,000,000 rows with every measure and 95 % bounds within 60 s (" + std::to_string(cores) +
                         " cores)");
    if (effectsize >= 0)
        met &= Check(effectsize * 1e6 / some.size() >= 100 * standardized,
                     "at least 100 times faster a row than effectsize's t_to_d with an interval");
    return met ? 0 : 1;
}
