/*
 * Measures the program's main window in its own process, in three timed phases. First it loads the
 * data file and lets the view settle. Then it saves the result file. Then it adds single data sets
 * to the loaded table. It writes one line of six figures to stdout, which the parent reads in a
 * fixed order. Exit status 1 means no result file was written.
 */
#include "bench/WindowRun.h"

#include "bench/BenchSupport.h"

#include "app/Startup.h"
#include "app/WindowSet.h"
#include "platform/Application.h"
#include "platform/StringGrid.h"
#include "ui/main/Unit1.h"
#include "bench/FreshWindows.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace bench;

int RunInWindowSet(int& argc, char** argv, const QString& dataFile, const QString& resultFile)
{
    PrepareProcess();
    TApplication application(argc, argv);
    ConnectApplication(application);
    ShowFreshWindows();

    auto start = Clock::now();
    Form1->LoadDataFile(dataFile);
    SettleView();
    const double load = SecondsSince(start);
    // The parent rejects a run unless this count equals the number of lines it generated.
    const int rows = Form1->StringGrid1->RowCount() - 1;

    start = Clock::now();
    Form1->SaveResultFile(resultFile);
    const double save = SecondsSince(start);
    // An empty or missing result file counts as a failed save rather than a fast one.
    if (QFileInfo(resultFile).size() == 0) {
        std::fprintf(stderr, "no result file was written\n");
        return 1;
    }

    // One data set at a time, as the entry dialog adds it: outside an update, view shown.
    constexpr int Additions = 201;
    std::vector<double> add;
    std::vector<double> addAndPaint;
    for (int i = 0; i < Additions; ++i) {
        start = Clock::now();
        const int32_t row = Form1->BeginDataSet();
        Form1->StringGrid1->SetCellText(1, row, "10");
        Form1->EndDataSet();
        // add stops the clock at EndDataSet; addAndPaint also includes SettleView, so the repaint
        // is in it. Both are in microseconds.
        add.push_back(SecondsSince(start) * 1e6);
        SettleView();
        addAndPaint.push_back(SecondsSince(start) * 1e6);
    }

    // The field order must match the order in which MeasureInChild reads them.
    std::printf("%.6f %.6f %ld %.2f %.2f %d\n", load, save, PeakResidentKilobytes(), Median(add),
                Median(addAndPaint), rows);
    std::fflush(stdout);
    DestroyWindowSet();
    return 0;
}
