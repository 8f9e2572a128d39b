// `make bench`, the checker of reported results: finding results in manuscripts of 1, 10 and
// 100 MB, judging them on one core, a whole check in the window's background run on all cores,
// and the text of a 500-page PDF through Poppler.
#include "check/CheckTable.h"
#include "ui/check/CheckRun.h"
#include "ui/check/DocumentText.h"

#include <QEventLoop>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    // Wall time from a steady clock, so a change to the system clock during a run does not disturb
    // the figure.
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Processor time of all threads: on a shared machine the wall time says little alone.
double ProcessorSeconds(std::clock_t since)
{
    // The clock difference counts ticks of processor time; dividing by CLOCKS_PER_SEC turns ticks
    // into seconds.
    return static_cast<double>(std::clock() - since) / CLOCKS_PER_SEC;
}

// A page of prose with four results, one with an effect size and its interval.
const char* const Page =
    "Participants in the treatment group scored higher than controls on every measure we used, and the "
    "difference was reliable, t(38) = 2.45, p = .019, d = 0.78, 95% CI [0.13, 1.42]. The second comparison "
    "was not, t(38) = 1.10, p = .28. Reaction times fell over the sessions, F(1, 76) = 5.12, p = .027, "
    "and accuracy rose with practice, r(76) = .31, p = .006. Further prose follows here without numbers of "
    "interest, discussing the method, the sample and the limits of the design.\n";

std::string Manuscript(std::size_t bytes)
{
    // The loop appends whole pages, so the text can pass the requested size by less than one page;
    // the 1024 spare bytes cover that overshoot without a reallocation.
    std::string text;
    text.reserve(bytes + 1024);
    while (text.size() < bytes)
        text += Page;
    return text;
}

void FindAndJudge()
{
    std::printf("Finding results (one core):\n");
    for (const std::size_t megabytes : {1, 10, 100}) {
        // Shifting by 20 turns megabytes into bytes: 1 becomes 1,048,576 and 100 becomes
        // 104,857,600.
        const std::string text = Manuscript(megabytes << 20);
        const Clock::time_point start = Clock::now();
        const std::clock_t processor = std::clock();
        const std::vector<ReportedResult> found = FindResults(text);
        const double seconds = Seconds(start);
        const double cpu = ProcessorSeconds(processor);
        // The throughput divides by processor time rather than wall time, which depends on the
        // machine's load.
        std::printf("  %3zu MB: %8zu results in %6.2f s wall, %6.2f s processor (%.0f MB/s of processor time)\n",
                    megabytes, found.size(), seconds, cpu, static_cast<double>(megabytes) / cpu);
    }
    // Judging uses a fresh 1 MB text. The pointers below point into this vector, which is not
    // changed afterwards, so they remain valid.
    const std::vector<ReportedResult> found = FindResults(Manuscript(1 << 20));
    std::vector<const ReportedResult*> plain;
    std::vector<const ReportedResult*> withInterval;
    for (const ReportedResult& result : found)
        (result.effects.empty() ? plain : withInterval).push_back(&result);
    // Each pair holds a label and a pointer to one of the two lists, so one loop times both kinds
    // of result.
    for (const auto& [name, results] : {std::pair{"p only", &plain}, std::pair{"p, d and 95 % CI", &withInterval}}) {
        const std::clock_t processor = std::clock();
        for (const ReportedResult* result : *results)
            Judge(*result);
        std::printf("Judging, %s (one core): %.1f µs of processor time a result over %zu\n", name,
                    1e6 * ProcessorSeconds(processor) / static_cast<double>(results->size()), results->size());
    }
}

void WholeCheck()
{
    for (const std::size_t megabytes : {10, 100}) {
        const QString text = QString::fromStdString(Manuscript(megabytes << 20));
        QEventLoop loop;
        std::size_t count = 0;
        const Clock::time_point start = Clock::now();
        const std::clock_t processor = std::clock();
        // The local event loop runs until the Finished signal delivers the list of results. The
        // slot stores how many there are and quits the loop, and then the elapsed times are read.
        CheckRun run(text, 1, nullptr);
        QObject::connect(&run, &CheckRun::Finished, &loop,
                         [&](const std::shared_ptr<const std::vector<ListedResult>>& results) {
                             count = results->size();
                             loop.quit();
                         });
        loop.exec();
        std::printf("Whole check in the background, all cores, %zu MB: %zu results in %.1f s wall, %.1f s processor\n",
                    megabytes, count, Seconds(start), ProcessorSeconds(processor));
    }
}

// Putting the text into the window's text box, which happens on the GUI thread.
void Show()
{
    for (const std::size_t megabytes : {10, 100}) {
        const QString text = QString::fromStdString(Manuscript(megabytes << 20));
        QPlainTextEdit box;
        box.resize(900, 400);
        box.show();
        const Clock::time_point start = Clock::now();
        // processEvents handles pending events before the clock is read, so the time also covers
        // work the text box does after setPlainText returns.
        box.setPlainText(text);
        QCoreApplication::processEvents();
        std::printf("Text box, %zu MB: shown in %.1f s on the GUI thread\n", megabytes, Seconds(start));
    }
}

void Pdf()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("manuscript.pdf"));
    {
        QPdfWriter writer(path);
        QPainter painter(&writer);
        // Eight copies of the prose page fill one PDF page; the text wraps within the page's whole
        // rectangle.
        const QString page = QString::fromUtf8(Page).repeated(8);
        for (int index = 0; index < 500; ++index) {
            if (index > 0)
                writer.newPage();
            painter.drawText(QRect(0, 0, writer.width(), writer.height()), Qt::TextWordWrap, page);
        }
    }
    const Clock::time_point start = Clock::now();
    const std::clock_t processor = std::clock();
    const DocumentText document = ReadDocument(path);
    const double seconds = Seconds(start);
    const double cpu = ProcessorSeconds(processor);
    const std::vector<CheckedResult> checked = CheckText(document.text.toStdString());
    // Processor seconds times 2 gives milliseconds per page: 1000 ms divided by 500 pages; for
    // example, 3.0 s comes out as 6.0 ms a page.
    std::printf("500-page PDF: text of %lld characters in %.1f s wall, %.1f s processor (%.1f ms a page), "
                "%zu results\n",
                static_cast<long long>(document.text.size()), seconds, cpu, cpu * 2, checked.size());
}

}  // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the widgets and the PDF painting run without a display. It is
    // set before QApplication is constructed, which is when the platform is chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    FindAndJudge();
    WholeCheck();
    Show();
    Pdf();
    return 0;
}
