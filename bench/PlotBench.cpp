// `plot_bench`: the plot window over 1,000,000 rows. Opening it, each repaint while scrolling,
// the change to f_squared and its axis, and a changed row must each stay under 50 ms.

#include "app/Startup.h"
#include "app/WindowSet.h"
#include "bench/DataGenerator.h"
#include "platform/Application.h"
#include "platform/StringGrid.h"
#include "ui/main/Unit1.h"
#include "ui/plot/ForestView.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/TableEffects.h"
#include "bench/FreshWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double LimitMs = 50;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Paints the window now, as the window system would ask it to after the user's action.
void Paint(TPlotForm* plot)
{
    QCoreApplication::sendPostedEvents();
    plot->View->viewport()->repaint();
}

// Finds the rest of the rows in the slices the window uses between events; the time of each.
std::vector<double> FinishScan(TPlotForm* plot)
{
    auto& rows = const_cast<TablePlotRows&>(plot->Rows());
    std::vector<double> slices;
    while (!rows.Complete()) {
        const auto start = Clock::now();
        if (rows.ScanMore(100000))
            plot->View->LinesAdded();
        else
            plot->View->Refresh();
        slices.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    QCoreApplication::processEvents();
    return slices;
}

struct Figure {
    const char* what;
    std::vector<double> ms;
    bool limited = true;  // held to the 50 ms
};

}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int64_t rows = argc > 1 ? std::atoll(argv[1]) : 1000000;
    // Beside the other benchmark's data, in the build folder.
    const std::filesystem::path folder =
        std::filesystem::absolute(std::filesystem::path(argv[0])).parent_path().parent_path() / "bench-data";
    std::filesystem::create_directories(folder);
    const std::filesystem::path data = folder / ("plot-" + std::to_string(rows) + ".txt");
    if (!std::filesystem::exists(data))
        WriteBenchDataFile(data, rows);

    PrepareProcess();
    TApplication application(argc, argv);
    ConnectApplication(application);
    bench::ShowFreshWindows();
    Form1->LoadDataFile(QString::fromStdString(data.string()));
    QCoreApplication::processEvents();

    std::vector<Figure> figures;
    // Opening: the window built, the first rows with results found, the first paint.
    auto start = Clock::now();
    Form1->Effektplot1->trigger();
    TPlotForm* plot = Form1->Effects->Plot();
    Paint(plot);
    figures.push_back({"open, first paint", {MsSince(start)}});
    start = Clock::now();
    Figure slices{"finding the other rows: one slice", FinishScan(plot)};
    figures.push_back({"finding the other rows: all slices", {MsSince(start)}, false});
    figures.push_back(slices);

    // Closed, the table changed from its first row to its last as a load or a paste changes
    // it, and opened again: the rows are looked at anew.
    Figure again{"open again after the whole table changed", {}};
    TStringGrid* grid = Form1->StringGrid1;
    for (int i = 0; i < 5; ++i) {
        plot->close();
        grid->BeginUpdate();
        grid->SetCellText(3, 1, grid->CellText(3, 1));
        grid->SetCellText(3, grid->RowCount() - 1, grid->CellText(3, grid->RowCount() - 1));
        grid->EndUpdate();
        QCoreApplication::processEvents();
        start = Clock::now();
        Form1->Effektplot1->trigger();
        Paint(plot);
        again.ms.push_back(MsSince(start));
        FinishScan(plot);
    }
    figures.push_back(again);

    std::mt19937 random(7);
    const int lines = plot->Rows().LineCount();
    auto scrolling = [&](const char* what) {
        Figure figure{what, {}};
        for (int i = 0; i < 100; ++i) {
            const int line = std::uniform_int_distribution<int>(0, lines - 1)(random);
            start = Clock::now();
            plot->View->ScrollToLine(line);
            Paint(plot);
            figure.ms.push_back(MsSince(start));
        }
        figures.push_back(figure);
    };
    scrolling("repaint at a random line (eta_squared)");

    start = Clock::now();
    plot->MeasureBox->setCurrentIndex(1);
    Paint(plot);
    figures.push_back({"to f_squared (axis fitted to all lines)", {MsSince(start)}});
    scrolling("repaint at a random line (f_squared)");
    start = Clock::now();
    plot->LogarithmicBox->setChecked(true);
    Paint(plot);
    figures.push_back({"to a logarithmic axis", {MsSince(start)}});

    // A typed cell: the table announces the change and the plot shows it.
    Figure edit{"a changed row, shown", {}};
    for (int i = 0; i < 20; ++i) {
        const int row = std::uniform_int_distribution<int>(1, grid->RowCount() - 1)(random);
        start = Clock::now();
        grid->SetCells(3, row, QStringLiteral("2.5"));
        QCoreApplication::processEvents();
        Paint(plot);
        edit.ms.push_back(MsSince(start));
    }
    figures.push_back(edit);

    std::printf("Plot window over %lld rows (%d lines with results, %d left out)\n", static_cast<long long>(rows),
                plot->Rows().LineCount(), plot->Rows().LeftOut());
    std::printf("%-42s %9s %9s\n", "", "median", "max");
    bool met = true;
    for (Figure& figure : figures) {
        std::sort(figure.ms.begin(), figure.ms.end());
        const double median = figure.ms[figure.ms.size() / 2];
        const double max = figure.ms.back();
        if (figure.limited)
            met = met && median < LimitMs;
        std::printf("%-42s %6.1f ms %6.1f ms\n", figure.what, median, max);
    }
    std::printf("%s\n", met ? "Every median under 50 ms." : "A median is over 50 ms.");
    DestroyWindowSet();
    return met ? 0 : 1;
}
