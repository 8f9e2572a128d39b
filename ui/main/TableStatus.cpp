#include "ui/main/TableStatus.h"

#include "platform/Controls.h"
#include "platform/FileNames.h"
#include "ui/main/Unit1.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>

namespace {

const QString LabelName = QStringLiteral("tableStatus");

QString Rows(long long rows)
{
    return rows == 1 ? QStringLiteral("1 række") : TableStatus::Count(rows) + QStringLiteral(" rækker");
}

}  // namespace

void TableStatus::Show(TForm1& form, const QString& text)
{
    auto* label = form.StatusBar1->findChild<QLabel*>(LabelName);
    if (!label) {
        label = new QLabel(form.StatusBar1);
        label->setObjectName(LabelName);
        // A long text is cut at the window's edge rather than widening the window.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        form.StatusBar1->addWidget(label, 1);
    }
    label->setText(text);
    label->setToolTip(text);
}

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
    return QStringLiteral("Indlæser %1: %2 datasæt læst …").arg(fileName, Count(dataSets));
}

QString TableStatus::Loaded(const QString& fileName, long long dataSets, long long withoutResults)
{
    return QStringLiteral("%1 datasæt indlæst fra %2, heraf %3 uden resultat.")
        .arg(Count(dataSets), fileName, Count(withoutResults));
}

QString TableStatus::LoadStopped(const QString& fileName, long long dataSets, long long withoutResults)
{
    if (dataSets == 0)
        return QStringLiteral("Intet indlæst fra %1.").arg(fileName);
    return QStringLiteral("Indlæsningen af %1 standsede efter %2 datasæt, heraf %3 uden resultat.")
        .arg(fileName, Count(dataSets), Count(withoutResults));
}

QString TableStatus::Saved(long long rows, const QString& path)
{
    return QStringLiteral("%1 og overskriften gemt i %2.").arg(Rows(rows), path);
}

QString TableStatus::Pasted(long long rows, bool cutAtLastCol)
{
    QString text = QStringLiteral("%1 indsat.").arg(Rows(rows));
    if (cutAtLastCol)
        text += QStringLiteral(" Tekst ud over sidste kolonne er udeladt.");
    return text;
}

QString TableStatus::PasteStopped(long long rows, int32_t faultRow)
{
    return QStringLiteral("%1 indsat. Genberegningen standsede ved en regnefejl i række %2.")
        .arg(Rows(rows), Count(faultRow));
}

QString TableStatus::PastedByName(long long rows, bool withLabel, const QString& label, const QStringList& leftOut)
{
    QString text = QStringLiteral("%1 indsat efter overskrifterne n1, n2 og t").arg(Rows(rows));
    if (withLabel)
        text += label.isEmpty() ? QStringLiteral("; kolonnen uden navn står i Nummer")
                                : QStringLiteral("; \"%1\" står i Nummer").arg(label);
    text += QLatin1Char('.');
    if (!leftOut.isEmpty())
        text += QStringLiteral(" Udeladt: %1.").arg(leftOut.join(QStringLiteral(", ")));
    return text;
}

LoadProgress::LoadProgress(TForm1& form, const QString& fileName)
    : form_(form), fileName_(DisplayFileName(QFileInfo(fileName).fileName()))
{
    clock_.start();
}

LoadProgress::~LoadProgress()
{
    const long long withoutResults = dataSets_ - withResults_;
    TableStatus::Show(form_, finished_ ? TableStatus::Loaded(fileName_, dataSets_, withoutResults)
                                       : TableStatus::LoadStopped(fileName_, dataSets_, withoutResults));
}

void LoadProgress::Tick()
{
    if (!Enabled)
        return;
    const qint64 startNs = clock_.nsecsElapsed();
    const qint64 now = startNs / 1000000;
    if (now - lastShown_ < IntervalMs)
        return;
    lastShown_ = now;
    TableStatus::Show(form_, TableStatus::Loading(fileName_, dataSets_));
    // Paints and timers only: no click or key may start another command in the middle.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    DisplayNs += clock_.nsecsElapsed() - startNs;
}
