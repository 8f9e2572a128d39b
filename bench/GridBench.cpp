// `grid_bench`: the table's own costs, each measured in a fresh process with the window set
// as the program creates it: pasting 100,000 rows, the share of a load spent on showing its
// progress, and repainting a table that holds one huge cell.
#include "app/Startup.h"
#include "app/WindowSet.h"
#include "bench/BenchSupport.h"
#include "bench/DataGenerator.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/StringGrid.h"
#include "ui/main/TableStatus.h"
#include "ui/main/Unit1.h"
#include "bench/FreshWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace bench;

// Each child prints one line of figures on stdout.
int ChildPaste(int rows)
{
    // As a spreadsheet copies them: n1, n2 and t, tab-separated, CR LF after every row.
    std::string text;
    char line[64];
    for (int i = 0; i < rows; ++i) {
        // Row i holds n1 = 10 + i % 90, n2 = 12 + i % 7 and t = i % 5 "." i % 1000 in three
        // digits. Row 1234 gives "74\t14\t4.234\r\n", well within the 64-byte buffer.
        const int length = std::snprintf(line, sizeof line, "%d\t%d\t%d.%03d\r\n", 10 + i % 90, 12 + i % 7, i % 5, i % 1000);
        text.append(line, static_cast<std::size_t>(length));
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    // The clock starts after the clipboard is filled, so building the text is not counted.
    const auto start = Clock::now();
    Form1->StringGrid1->PasteFromClipboard();
    SettleView();
    const double seconds = SecondsSince(start);
    // The paste must leave NextRow one past the last pasted row and column 5 of that row filled.
    // Otherwise the child exits with 1 and prints nothing.
    if (Form1->NextRow != rows + 1 || Form1->StringGrid1->CellText(5, rows).empty())
        return 1;
    // Prints seconds and peak resident kilobytes, the two figures main expects.
    std::printf("%.6f %ld\n", seconds, PeakResidentKilobytes());
    return 0;
}

int ChildLoad(const char* file, bool progress)
{
    // Set before the load, so the same file can be timed with and without the progress display.
    // DisplayNs is divided by 1e9 to print seconds.
    LoadProgress::Enabled = progress;
    const auto start = Clock::now();
    Form1->LoadDataFile(QString::fromLocal8Bit(file));
    SettleView();
    const double seconds = SecondsSince(start);
    // Prints the seconds, the rows read (the row count less the header row) and the display's own
    // seconds.
    std::printf("%.6f %d %.6f\n", seconds, Form1->StringGrid1->RowCount() - 1, LoadProgress::DisplayNs / 1e9);
    return 0;
}

int ChildRepaint(long megabytes)
{
    // Peak memory is taken before the cell is set, so main can show what the huge cell adds.
    const long before = PeakResidentKilobytes();
    {
        // The local string ends before the repaints, so only the grid holds the text while they
        // are timed.
        const std::string huge(static_cast<std::size_t>(megabytes) << 20, '7');
        Form1->StringGrid1->SetCellText(3, 1, huge);
    }
    Form1->StringGrid1->SetColWidth(3, 300);
    SettleView();
    std::vector<double> paints;
    // The median of 21 repaints keeps a single slow paint from deciding the figure.
    for (int i = 0; i < 21; ++i) {
        const auto start = Clock::now();
        Form1->StringGrid1->viewport()->repaint();
        paints.push_back(SecondsSince(start));
    }
    std::printf("%.6f %ld %ld\n", Median(paints), before, PeakResidentKilobytes());
    return 0;
}

int RunChild(int argc, char** argv)
{
    PrepareProcess();
    TApplication application(argc, argv);
    ConnectApplication(application);
    ShowFreshWindows();
    int status = 1;
    // The first argument picks the measurement. An unknown one leaves status 1.
    if (std::strcmp(argv[1], "--paste") == 0)
        status = ChildPaste(std::atoi(argv[2]));
    else if (std::strcmp(argv[1], "--load") == 0)
        status = ChildLoad(argv[2], std::strcmp(argv[3], "1") == 0);
    else if (std::strcmp(argv[1], "--repaint") == 0)
        status = ChildRepaint(std::atol(argv[2]));
    // The figures are flushed into the pipe before the windows are torn down.
    std::fflush(stdout);
    DestroyWindowSet();
    return status;
}

// Runs this program with the arguments and returns the numbers it printed, or none on failure.
std::vector<double> Child(const std::vector<std::string>& args)
{
    std::vector<double> numbers;
    // Reads numbers from the child's output until fscanf no longer finds one.
    const bool ran = RunSelf(args, [&](FILE* pipe) {
        double value = 0;
        while (std::fscanf(pipe, "%lf", &value) == 1)
            numbers.push_back(value);
    });
    // If RunSelf reports a failure, any numbers read are dropped, so the caller's size check
    // fails.
    return ran ? numbers : std::vector<double>();
}

}  // namespace

int main(int argc, char** argv)
{
    // Without a platform already chosen, Qt runs offscreen, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Child mode: a first argument starting with "--" other than --lines, with a value after it.
    if (argc >= 3 && std::strncmp(argv[1], "--", 2) == 0 && std::strcmp(argv[1], "--lines") != 0)
        return RunChild(argc, argv);

    long loadLines = 1000000;
    fs::path dataDir = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bench-data";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--lines") == 0)
            loadLines = std::atol(argv[i + 1]);
    }
    bool met = true;

    std::vector<double> paste;
    // Best of three runs by time. The peak memory shown comes from that same fastest run.
    for (int run = 0; run < 3; ++run) {
        const std::vector<double> figures = Child({"--paste", "100000"});
        if (figures.size() != 2)
            return std::fprintf(stderr, "the paste measurement failed\n"), 2;
        if (paste.empty() || figures[0] < paste[0])
            paste = figures;
    }
    std::printf("paste of 100,000 rows (with recomputation and repaint): %.3f s, peak %.0f MB\n", paste[0],
                paste[1] / 1024);
    met &= Check(paste[0] < 1.0, "100,000 rows pasted in under 1 s");

    fs::create_directories(dataDir);
    const fs::path data = dataDir / ("data-" + std::to_string(loadLines) + ".txt");
    // The file is written once, so both load modes read the same bytes in every run.
    WriteBenchDataFile(data, loadLines);
    // The display's own time is measured inside the load; the difference between loads with and
    // without it also holds the counting of rows, but on a busy machine it is mostly noise.
    double with = 1e9;
    double without = 1e9;
    double display = 0;
    for (int run = 0; run < 3; ++run) {
        const std::vector<double> on = Child({"--load", data.string(), "1"});
        const std::vector<double> off = Child({"--load", data.string(), "0"});
        if (on.size() != 3 || off.size() != 3 || on[1] != loadLines || off[1] != loadLines)
            return std::fprintf(stderr, "the load measurement failed\n"), 2;
        // The display time is taken from the fastest run with progress, so the share compares
        // figures from one process.
        if (on[0] < with) {
            with = on[0];
            display = on[2];
        }
        without = std::min(without, off[0]);
    }
    // For example, 0.05 s of display in a 2 s load gives 2.5 %.
    const double share = display / with * 100;
    std::printf("load of %ld lines: %.3f s with progress, of which %.3f s (%.2f %%) showing it; %.3f s without "
                "progress (%+.1f %%)\n",
                loadLines, with, display, share, without, (with - without) / without * 100);
    met &= Check(share < 5, "the progress display costs under 5 % of the load");

    for (const long megabytes : {50L, 300L}) {
        const std::vector<double> figures = Child({"--repaint", std::to_string(megabytes)});
        if (figures.size() != 3)
            return std::fprintf(stderr, "the repaint with a %ld MB cell failed\n", megabytes), 2;
        std::printf("repaint with a %ld MB cell on screen: %.2f ms (median of 21), peak %.0f MB (%.0f MB before the "
                    "cell)\n",
                    megabytes, figures[0] * 1000, figures[2] / 1024, figures[1] / 1024);
        // Only the 50 MB cell has a target; 0.1 s is the 100 ms limit. The 300 MB cell is reported
        // only.
        if (megabytes == 50)
            met &= Check(figures[0] < 0.1, "a repaint with a 50 MB cell on screen takes under 100 ms");
    }
    return met ? 0 : 1;
}
