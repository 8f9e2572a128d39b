/*
 * Builds the status bar's messages about loading, saving, pasting, recomputing and undo, and keeps
 * the one label in the main form's status bar that shows them. A message is held as a function
 * that produces the text, not as the text itself. Show stores that function in the label and
 * registers it with TranslateAs. Append wraps the stored function together with a new one. The
 * message builders only format counts through Count and fill in translated templates. LoadProgress
 * counts data sets during a load, shows the count at most once per IntervalMs, and leaves the
 * final message from its destructor, so it must live exactly as long as the load.
 */
#include "ui/main/TableStatus.h"

#include "platform/Controls.h"
#include "platform/FileNames.h"
#include "platform/Translation.h"
#include "ui/main/Unit1.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QStringList>

namespace {

// LabelOf and Shown both find the label among the status bar's children by this object name, so
// the first label created is the one every later call reuses.
const QString LabelName = QStringLiteral("tableStatus");

// Only exactly 1 takes the singular template. 0 and every larger number take the plural, with
// digits grouped by Count: 1234 becomes "1.234" in a Danish locale.
QString Rows(long long rows)
{
    if (rows == 1)
        return QCoreApplication::translate("TableStatus", "1 række");
    return QCoreApplication::translate("TableStatus", "%1 rækker").arg(TableStatus::Count(rows));
}

// The status label, and how its text is made.
class StatusLabel : public QLabel {
public:
    explicit StatusLabel(QWidget* parent) : QLabel(parent)
    {
        setObjectName(LabelName);
        // A long text is cut at the window's edge rather than widening the window.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    // The function is stored before the callback is registered, so the callback always calls the
    // latest one. A null function leaves both the text and the tool tip empty. The tool tip
    // repeats the text because the label may cut a long one.
    void Show(std::function<QString()> text)
    {
        text_ = std::move(text);
        TranslateAs(this, "status", [this] {
            const QString shown = text_ ? text_() : QString();
            setText(shown);
            setToolTip(shown);
        });
    }
    // Append reads the stored function through this, so it can chain onto it.
    const std::function<QString()>& Text() const { return text_; }

private:
    std::function<QString()> text_;
};

// The label is made on first use. Its stretch of 1 gives it the bar's free width. The static_cast
// holds only because the label carrying LabelName is the StatusLabel made here.
StatusLabel* LabelOf(TForm1& form)
{
    auto* label = static_cast<StatusLabel*>(form.StatusBar1->findChild<QLabel*>(LabelName));
    if (!label) {
        label = new StatusLabel(form.StatusBar1);
        form.StatusBar1->addWidget(label, 1);
    }
    return label;
}

}  // namespace

void TableStatus::Show(TForm1& form, std::function<QString()> text)
{
    LabelOf(form)->Show(std::move(text));
}

// The previous function is captured by value, so it is called again each time the text is rebuilt.
// Appending B and then C to A gives "A B C". With nothing shown before, only more's text appears.
// more itself must not be null, since it is always called.
void TableStatus::Append(TForm1& form, std::function<QString()> more)
{
    StatusLabel* label = LabelOf(form);
    std::function<QString()> before = label->Text();
    label->Show([before, more] { return before ? before() + QLatin1Char(' ') + more() : more(); });
}

void TableStatus::Clear(TForm1& form)
{
    // The label keeps its place in the bar; only its text and tool tip become empty.
    LabelOf(form)->Show(nullptr);
}

// Unlike the other functions, this one does not create the label: before any Show it returns an
// empty string.
QString TableStatus::Shown(const TForm1& form)
{
    const auto* label = form.StatusBar1->findChild<QLabel*>(LabelName);
    return label ? label->text() : QString();
}

QString TableStatus::Count(long long count)
{
    // The user's own digit grouping.
    return QLocale().toString(count);
}

QString TableStatus::Loading(const QString& fileName, long long dataSets)
{
    return QCoreApplication::translate("TableStatus", "Indlæser %1: %2 datasæt læst …").arg(fileName, Count(dataSets));
}

QString TableStatus::Loaded(const QString& fileName, long long dataSets, long long withoutResults)
{
    return QCoreApplication::translate("TableStatus", "%1 datasæt indlæst fra %2, heraf %3 uden resultat.")
        .arg(Count(dataSets), fileName, Count(withoutResults));
}

// When no data set was read, the message names only the file and leaves out both counts.
QString TableStatus::LoadStopped(const QString& fileName, long long dataSets, long long withoutResults)
{
    if (dataSets == 0)
        return QCoreApplication::translate("TableStatus", "Intet indlæst fra %1.").arg(fileName);
    return QCoreApplication::translate("TableStatus", "Indlæsningen af %1 standsede efter %2 datasæt, heraf %3 uden resultat.")
        .arg(fileName, Count(dataSets), Count(withoutResults));
}

QString TableStatus::LoadStoppedByFault(const QString& fileName, long long line, long long dataSets,
                                        long long withoutResults)
{
    return QCoreApplication::translate("TableStatus", "Indlæsningen af %1 standsede ved en regnefejl i linje %2: %3 "
                                                      "datasæt indlæst, heraf %4 uden resultat.")
        .arg(fileName, Count(line), Count(dataSets), Count(withoutResults));
}

// With no stale rows, it returns the plain message. Otherwise it names the stale row count and
// lists the rows in stale.first. When the list holds every stale row, its last number is joined
// with "og". When more rows are stale than listed, the list ends with "m.fl.". For example, a
// count of 5 with first {2, 4, 7} gives "rækkerne 2, 4, 7 m.fl.", and a count of 2 with first {2,
// 4} gives "rækkerne 2 og 4".
QString TableStatus::Saved(long long rows, const QString& path, const RowOrigins::StaleRows& stale)
{
    if (stale.count == 0)
        return QCoreApplication::translate("TableStatus", "%1 og overskriften gemt i %2.").arg(Rows(rows), path);
    // A count and the first few rows: enough to find them in a table of any length.
    QStringList numbers;
    for (const int row : stale.first)
        numbers << Count(row);
    QString which;
    if (stale.count == 1)
        which = QCoreApplication::translate("TableStatus", "række %1").arg(numbers.value(0));
    else if (stale.count <= numbers.size())
        which = QCoreApplication::translate("TableStatus", "rækkerne %1 og %2")
                    .arg(numbers.mid(0, numbers.size() - 1).join(QStringLiteral(", ")), numbers.last());
    else
        which = QCoreApplication::translate("TableStatus", "rækkerne %1 m.fl.").arg(numbers.join(QStringLiteral(", ")));
    return QCoreApplication::translate("TableStatus", "%1 og overskriften gemt i %2; %3 er ændret efter beregningen (%4).")
        .arg(Rows(rows), path, Rows(stale.count), which);
}

QString TableStatus::Pasted(long long rows, bool cutAtLastCol)
{
    QString text = QCoreApplication::translate("TableStatus", "%1 indsat.").arg(Rows(rows));
    if (cutAtLastCol)
        text += QLatin1Char(' ') + QCoreApplication::translate("TableStatus", "Tekst ud over sidste kolonne er udeladt.");
    return text;
}

QString TableStatus::PasteStopped(long long rows, int32_t faultRow)
{
    return QCoreApplication::translate("TableStatus", "%1 indsat. Genberegningen standsede ved en regnefejl i række %2.")
        .arg(Rows(rows), Count(faultRow));
}

// When every selected row was recomputed, the short message is used. Otherwise both counts are
// shown, and the remaining rows are said to lack valid inputs.
QString TableStatus::Recomputed(long long recomputed, long long selected)
{
    if (recomputed == selected)
        return QCoreApplication::translate("TableStatus", "%1 genberegnet.").arg(Rows(recomputed));
    return QCoreApplication::translate("TableStatus", "%1 af %2 markerede rækker genberegnet; de øvrige har ikke gyldige n1, n2 og t.")
        .arg(Count(recomputed), Count(selected));
}

QString TableStatus::RecomputeStopped(int32_t faultRow)
{
    return QCoreApplication::translate("TableStatus", "Genberegningen standsede ved en regnefejl i række %1.").arg(Count(faultRow));
}

QString TableStatus::Undone(const QString& step)
{
    return QCoreApplication::translate("TableStatus", "Fortrudt: %1.").arg(step);
}

QString TableStatus::Redone(const QString& step)
{
    return QCoreApplication::translate("TableStatus", "Gentaget: %1.").arg(step);
}

// The text takes one of three forms: no label column, an unnamed column going into Nummer, or a
// named one. The left-out names are then added as one comma-separated sentence.
QString TableStatus::PastedByName(long long rows, bool withLabel, const QString& label, const QStringList& leftOut)
{
    QString text = !withLabel ? QCoreApplication::translate("TableStatus", "%1 indsat efter overskrifterne n1, n2 og t.")
                                    .arg(Rows(rows))
                   : label.isEmpty()
                       ? QCoreApplication::translate("TableStatus",
                                                     "%1 indsat efter overskrifterne n1, n2 og t; kolonnen uden navn står i "
                                                     "Nummer.")
                             .arg(Rows(rows))
                       : QCoreApplication::translate("TableStatus",
                                                     "%1 indsat efter overskrifterne n1, n2 og t; \"%2\" står i Nummer.")
                             .arg(Rows(rows), label);
    if (!leftOut.isEmpty())
        text += QLatin1Char(' ') +
                QCoreApplication::translate("TableStatus", "Udeladt: %1.").arg(leftOut.join(QStringLiteral(", ")));
    return text;
}

// Only the file name part is kept, without its directory. The clock starts here and lastShown_ is
// 0, so the first display comes once IntervalMs has passed since construction.
LoadProgress::LoadProgress(TForm1& form, const QString& fileName)
    : form_(form), fileName_(DisplayFileName(QFileInfo(fileName).fileName()))
{
    clock_.start();
}

// The fault case is checked before the finished case, so a fault always wins. The values are
// copied into locals because the label calls the lambda again after this object is gone, whenever
// the text is rebuilt.
LoadProgress::~LoadProgress()
{
    const long long dataSets = dataSets_;
    const long long withoutResults = dataSets_ - withResults_;
    const QString fileName = fileName_;
    if (faulted_) {
        const long long line = headerLines_ + dataSets_ + 1;
        TableStatus::Show(form_, [=] { return TableStatus::LoadStoppedByFault(fileName, line, dataSets, withoutResults); });
    } else if (finished_) {
        TableStatus::Show(form_, [=] { return TableStatus::Loaded(fileName, dataSets, withoutResults); });
    } else {
        TableStatus::Show(form_, [=] { return TableStatus::LoadStopped(fileName, dataSets, withoutResults); });
    }
}

// DataSetAdded calls this on every 1024th data set. Nanoseconds are turned into milliseconds to
// compare against IntervalMs. DisplayNs adds only the time spent from here on, including the
// events processed, and not the time spent reading.
void LoadProgress::Tick()
{
    if (!Enabled)
        return;
    const qint64 startNs = clock_.nsecsElapsed();
    const qint64 now = startNs / 1000000;
    if (now - lastShown_ < IntervalMs)
        return;
    lastShown_ = now;
    // The file name and count are captured by value, so the text stays valid even if it is rebuilt
    // after the load has ended.
    TableStatus::Show(form_, [fileName = fileName_, dataSets = dataSets_] { return TableStatus::Loading(fileName, dataSets); });
    // Paints and timers only: no click or key may start another command in the middle.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    DisplayNs += clock_.nsecsElapsed() - startNs;
}
