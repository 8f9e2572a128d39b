// `undo_bench`: what "Fortryd" and "Gentag" cost on a table of a million rows, each case in a
// fresh process with the window set as the program creates it. A load alone is the baseline;
// then a load, a paste of a million rows over it, and every step undone and made again. The
// steps keep what changed (the earlier texts of the pasted cells, the rows the load added), not
// copies of the table; rows a step takes away are moved into it, not copied.
#include "app/Startup.h"
#include "app/WindowSet.h"
#include "bench/BenchSupport.h"
#include "bench/DataGenerator.h"
#include "bench/FreshWindows.h"
#include "platform/Application.h"
#include "platform/StringGrid.h"
#include "ui/main/TableHistory.h"
#include "ui/main/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QtGlobal>

#include <algorithm>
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

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// One line per point of the run: its name, seconds, peak and resident kB, bytes held by the steps.
void Report(const char* point, double seconds)
{
    std::printf("%s %.6f %ld %ld %zu\n", point, seconds, PeakResidentKilobytes(), ResidentKilobytes(),
                Form1->History->Bytes());
    std::fflush(stdout);
}

template <typename Work>
double Timed(Work work)
{
    const auto start = Clock::now();
    work();
    SettleView();
    return SecondsSince(start);
}

int RunChild(int argc, char** argv)
{
    PrepareProcess();
    TApplication application(argc, argv);
    ConnectApplication(application);
    ShowFreshWindows();
    TStringGrid& grid = *Form1->StringGrid1;
    const QString file = QString::fromLocal8Bit(argv[2]);
    const int rows = std::atoi(argv[3]);
    int status = 0;

    Report("load", Timed([&] { Form1->LoadDataFile(file); }));
    if (grid.RowCount() - 1 != rows)
        return 1;
    if (std::strcmp(argv[1], "--undo") == 0) {
        // As a spreadsheet copies them: n1, n2 and t, tab-separated, over every loaded row.
        std::string text;
        char line[64];
        for (int i = 0; i < rows; ++i) {
            const int length =
                std::snprintf(line, sizeof line, "%d\t%d\t%d.%03d\r\n", 10 + i % 90, 12 + i % 7, i % 5, i % 1000);
            text.append(line, static_cast<std::size_t>(length));
        }
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        text = std::string();
        const std::string firstBefore(grid.CellText(3, 1));
        grid.MoveTo(1, 1);
        Report("paste", Timed([&] { grid.PasteFromClipboard(); }));
        QGuiApplication::clipboard()->clear();
        const std::string firstPasted(grid.CellText(3, 1));
        Report("undo-paste", Timed([&] { Form1->History->undoAction->trigger(); }));
        if (grid.CellText(3, 1) != firstBefore)
            status = 1;
        Report("undo-load", Timed([&] { Form1->History->undoAction->trigger(); }));
        if (grid.RowCount() != 2)
            status = 1;
        Report("redo-load", Timed([&] { Form1->History->redoAction->trigger(); }));
        Report("redo-paste", Timed([&] { Form1->History->redoAction->trigger(); }));
        if (grid.RowCount() - 1 != rows || grid.CellText(3, 1) != firstPasted)
            status = 1;
    }
    DestroyWindowSet();
    return status;
}

struct Point {
    std::string name;
    double seconds = 0;
    double peakMb = 0;
    double residentMb = 0;
    double stepsMb = 0;
};

// Runs this program with the arguments and returns the points it reported, or none on failure.
std::vector<Point> Child(const std::vector<std::string>& args)
{
    std::vector<Point> points;
    const bool ran = RunSelf(args, [&](FILE* pipe) {
        char name[32];
        double seconds = 0, peak = 0, resident = 0, steps = 0;
        while (std::fscanf(pipe, "%31s %lf %lf %lf %lf", name, &seconds, &peak, &resident, &steps) == 5)
            points.push_back({name, seconds, peak / 1024, resident / 1024, steps / (1 << 20)});
    });
    return ran ? points : std::vector<Point>();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 4 && (std::strcmp(argv[1], "--load") == 0 || std::strcmp(argv[1], "--undo") == 0))
        return RunChild(argc, argv);

    long lines = 1000000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--lines") == 0)
            lines = std::atol(argv[i + 1]);
    }
    const fs::path dataDir = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bench-data";
    fs::create_directories(dataDir);
    const fs::path data = dataDir / ("data-" + std::to_string(lines) + ".txt");
    WriteBenchDataFile(data, lines);

    const std::vector<Point> alone = Child({"--load", data.string(), std::to_string(lines)});
    const std::vector<Point> undo = Child({"--undo", data.string(), std::to_string(lines)});
    if (alone.size() != 1 || undo.size() != 6)
        return std::fprintf(stderr, "the undo measurement failed\n"), 2;

    std::printf("%ld rows: load alone, then load, paste over every row, undo both, redo both\n", lines);
    std::printf("%-12s %9s %9s %12s %9s\n", "", "seconds", "peak MB", "resident MB", "steps MB");
    for (const std::vector<Point>* run : {&alone, &undo}) {
        for (const Point& p : *run)
            std::printf("%-12s %9.3f %9.0f %12.0f %9.0f\n", p.name.c_str(), p.seconds, p.peakMb, p.residentMb,
                        p.stepsMb);
    }
    const double table = alone[0].peakMb;
    double peak = 0;
    double steps = 0;
    double slowest = 0;
    for (std::size_t i = 0; i < undo.size(); ++i) {
        peak = std::max(peak, undo[i].peakMb);
        steps = std::max(steps, undo[i].stepsMb);
        if (i >= 2)
            slowest = std::max(slowest, undo[i].seconds);
    }
    // The paste's step keeps, for each row, the earlier texts of n1, n2, t, eta_squared and
    // f_squared and the row's earlier origin.
    const double pasteStepBytes = undo[1].stepsMb * (1 << 20) / static_cast<double>(lines);
    std::printf("peak with undo %.0f MB against %.0f MB for the load alone; the paste's step holds %.0f bytes a row; "
                "steps hold at most %.0f MB\n",
                peak, table, pasteStepBytes, steps);
    bool met = true;
    met &= Check(pasteStepBytes < 128, "the paste's step holds what changed, under 128 bytes a row");
    met &= Check(slowest < 2, "each undo and redo of a million rows takes under 2 s");
    met &= Check(steps <= TableHistory::Budget / (1 << 20), "the steps stay within their budget");
    return met ? 0 : 1;
}
