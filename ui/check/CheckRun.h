#pragma once

#include "check/CheckTable.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// One line of the checker's list: a checked result and where it stands in the text the window
// shows, in that text's UTF-16 units.
struct ListedResult {
    CheckedResult checked;
    int begin = 0;
    int end = 0;
};

// Checks a text off the GUI thread: one worker finds the results, then the judging is shared
// among the cores block by block. The workers read only their own copy of the text and return
// plain values; Finished reaches the GUI thread once all is done. A cancelled or deleted run
// delivers nothing.
class CheckRun : public QObject {
    Q_OBJECT
public:
    CheckRun(const QString& text, uint64_t generation, QObject* parent);
    ~CheckRun() override;

    uint64_t Generation() const { return generation_; }
    // How far the run has come, from 0 to 1000.
    int Permille() const;
    void Cancel();

signals:
    void Finished(const std::shared_ptr<const std::vector<ListedResult>>& results);

private:
    struct Shared;
    void StartJudging();

    std::shared_ptr<Shared> shared_;
    uint64_t generation_;
    QFutureWatcher<void>* scanWatcher_;
    QFutureWatcher<void>* judgeWatcher_;
};
