#include "ui/check/CheckRun.h"

#include <QList>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <string>

namespace {

// Some milliseconds of judging: enough for an even share between the cores and a lively
// progress display.
constexpr int BlockResults = 256;

// The UTF-16 position of each result's byte offsets, in one pass over the text.
void PlaceResults(const std::string& text, std::vector<ListedResult>& listed)
{
    std::size_t byte = 0;
    int units = 0;
    const auto advanceTo = [&](std::size_t target) {
        while (byte < target && byte < text.size()) {
            const auto lead = static_cast<unsigned char>(text[byte]);
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            units += length == 4 ? 2 : 1;
            byte += length;
        }
        return units;
    };
    // Begins and ends are each in order of the text, but an end may lie beyond the next begin.
    for (ListedResult& entry : listed)
        entry.begin = advanceTo(entry.checked.result.begin);
    byte = 0;
    units = 0;
    std::vector<std::size_t> order(listed.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return listed[a].checked.result.end < listed[b].checked.result.end;
    });
    for (const std::size_t k : order)
        listed[k].end = advanceTo(listed[k].checked.result.end);
}

}  // namespace

struct CheckRun::Shared {
    std::string text;
    ScanProgress scan;
    std::atomic<int64_t> judged{0};
    std::atomic<bool> judging{false};
    std::vector<ListedResult> listed;
    // The first result of each block; QtConcurrent::map works on the sequence in place, so it
    // must live as long as the run.
    QList<int> blocks;
};

CheckRun::CheckRun(const QString& text, uint64_t generation, QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>()), generation_(generation),
      scanWatcher_(new QFutureWatcher<void>(this)), judgeWatcher_(new QFutureWatcher<void>(this))
{
    shared_->text = text.toStdString();
    connect(scanWatcher_, &QFutureWatcher<void>::finished, this, &CheckRun::StartJudging);
    std::shared_ptr<Shared> shared = shared_;
    scanWatcher_->setFuture(QtConcurrent::run([shared] {
        std::vector<ReportedResult> found = FindResults(shared->text, &shared->scan);
        shared->listed.resize(found.size());
        for (std::size_t k = 0; k < found.size(); ++k)
            shared->listed[k].checked.result = std::move(found[k]);
        PlaceResults(shared->text, shared->listed);
    }));
}

CheckRun::~CheckRun()
{
    Cancel();
}

void CheckRun::StartJudging()
{
    if (shared_->scan.cancelled)
        return;
    shared_->judging = true;
    for (int start = 0; start < static_cast<int>(shared_->listed.size()); start += BlockResults)
        shared_->blocks.append(start);
    connect(judgeWatcher_, &QFutureWatcher<void>::finished, this, [this] {
        if (shared_->scan.cancelled)
            return;
        emit Finished(std::make_shared<const std::vector<ListedResult>>(std::move(shared_->listed)));
    });
    std::shared_ptr<Shared> shared = shared_;
    judgeWatcher_->setFuture(QtConcurrent::map(shared->blocks, [shared](int start) {
        const int end = std::min<int>(start + BlockResults, static_cast<int>(shared->listed.size()));
        for (int k = start; k < end; ++k) {
            if (shared->scan.cancelled.load(std::memory_order_relaxed))
                return;
            CheckedResult& checked = shared->listed[static_cast<std::size_t>(k)].checked;
            checked.verdict = Judge(checked.result);
        }
        shared->judged.fetch_add(end - start, std::memory_order_relaxed);
    }));
}

int CheckRun::Permille() const
{
    // Finding takes about a third of the time of a text full of results, judging the rest.
    const auto size = static_cast<double>(std::max<std::size_t>(1, shared_->text.size()));
    if (!shared_->judging)
        return static_cast<int>(300 * std::min(1.0, static_cast<double>(shared_->scan.done.load()) / size));
    const auto count = static_cast<double>(std::max<std::size_t>(1, shared_->listed.size()));
    return 300 + static_cast<int>(700 * std::min(1.0, static_cast<double>(shared_->judged.load()) / count));
}

void CheckRun::Cancel()
{
    shared_->scan.cancelled = true;
    scanWatcher_->disconnect(this);
    judgeWatcher_->disconnect(this);
}
