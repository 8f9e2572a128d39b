#pragma once

#include "core/RowOrigins.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class TForm1;

// What the status bar says about the table's work, in the interface's language. The text stays
// until the next one; a message shown for a moment (a menu's status tip) only covers it.
namespace TableStatus {
// Shows what text gives, and builds it again when the language changes.
void Show(TForm1& form, std::function<QString()> text);
// Adds more after the text shown now, with a blank between.
void Append(TForm1& form, std::function<QString()> more);
void Clear(TForm1& form);
QString Shown(const TForm1& form);

QString Count(long long count);
QString Loading(const QString& fileName, long long dataSets);
QString Loaded(const QString& fileName, long long dataSets, long long withoutResults);
QString LoadStopped(const QString& fileName, long long dataSets, long long withoutResults);
// A computation fault in the data set of this line ended the load.
QString LoadStoppedByFault(const QString& fileName, long long line, long long dataSets, long long withoutResults);
// With the rows out of date named, when there are any.
QString Saved(long long rows, const QString& path, const RowOrigins::StaleRows& stale = {});
QString Pasted(long long rows, bool cutAtLastCol);
QString PasteStopped(long long rows, int32_t faultRow);
QString Recomputed(long long recomputed, long long selected);
QString RecomputeStopped(int32_t faultRow);
QString Undone(const QString& step);
QString Redone(const QString& step);
// A block pasted by the names of its first line: which column went into "Nummer" (an empty
// name for one without) and which were left out.
QString PastedByName(long long rows, bool withLabel, const QString& label, const QStringList& leftOut);
}  // namespace TableStatus

// The progress of a load in the status bar. Counts the data sets as the reader adds them;
// about ten times a second it shows the count and lets the window repaint (user input waits);
// at its end it says how many data sets were read and how many got no results.
class LoadProgress {
public:
    LoadProgress(TForm1& form, const QString& fileName);
    ~LoadProgress();
    LoadProgress(const LoadProgress&) = delete;
    LoadProgress& operator=(const LoadProgress&) = delete;

    void DataSetAdded()
    {
        // The clock is read only every so many rows; a row costs well under a microsecond.
        if ((++dataSets_ & 0x3FF) == 0)
            Tick();
    }
    void ResultsWritten() { ++withResults_; }
    void Finished() { finished_ = true; }
    // A computation fault in the line after the data sets counted ended the load; headerLines
    // came before the first data set.
    void StoppedByFault(long long headerLines)
    {
        faulted_ = true;
        headerLines_ = headerLines;
    }

    // Off, the load runs without showing progress (for measuring what the display costs).
    static inline bool Enabled = true;
    // The least time between two updates of the display.
    static inline qint64 IntervalMs = 100;
    // Time spent on the display and the events it lets through, over all loads so far.
    static inline qint64 DisplayNs = 0;

private:
    void Tick();

    TForm1& form_;
    QString fileName_;
    QElapsedTimer clock_;
    qint64 lastShown_ = 0;
    long long dataSets_ = 0;
    long long withResults_ = 0;
    long long headerLines_ = 0;
    bool finished_ = false;
    bool faulted_ = false;
};
