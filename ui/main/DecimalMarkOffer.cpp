#include "ui/main/DecimalMarkOffer.h"

#include "core/Numbers.h"
#include "core/TableColumns.h"
#include "platform/Application.h"
#include "platform/OfferBar.h"
#include "platform/StringGrid.h"
#include "ui/main/RowRecompute.h"
#include "ui/main/TableOrigins.h"
#include "ui/main/TableStatus.h"
#include "ui/main/Unit1.h"

namespace {

QString MarkName(char mark)
{
    return mark == ',' ? QStringLiteral("komma") : QStringLiteral("punktum");
}

QString UsesMark(const QString& count, char mark)
{
    return QStringLiteral("%1 bruger %2 som decimaltegn.").arg(count, MarkName(mark));
}

}  // namespace

DecimalMarkOffer::DecimalMarkOffer(TForm1& form)
    : QObject(&form), form_(form), bar_(TOfferBar::AboveCentralWidget(form))
{
    bar_->setObjectName(QStringLiteral("decimalMarkOffer"));
    // What the offer would redo is only known while the table stays as the load or paste left it.
    connect(form_.StringGrid1, &TStringGrid::RowsEdited, this, &DecimalMarkOffer::Withdraw);
    connect(form_.Origins, &TableOrigins::RowsReplaced, this, &DecimalMarkOffer::Withdraw);
}

QString DecimalMarkOffer::LinesNote(long long lines, char mark)
{
    return UsesMark(lines == 1 ? QStringLiteral("1 linje") : TableStatus::Count(lines) + QStringLiteral(" linjer"), mark);
}

QString DecimalMarkOffer::RowsNote(long long rows, char mark)
{
    return UsesMark(rows == 1 ? QStringLiteral("1 række") : TableStatus::Count(rows) + QStringLiteral(" rækker"), mark);
}

QString DecimalMarkOffer::LoadAgainAction(char mark)
{
    return QStringLiteral("Indlæs igen med %1").arg(MarkName(mark));
}

QString DecimalMarkOffer::ComputeAgainAction(char mark)
{
    return QStringLiteral("Beregn igen med %1").arg(MarkName(mark));
}

void DecimalMarkOffer::Withdraw()
{
    bar_->Withdraw();
}

void DecimalMarkOffer::AddNote(const QString& note)
{
    TableStatus::Show(form_, TableStatus::Shown(form_) + QLatin1Char(' ') + note);
}

void DecimalMarkOffer::Offer(const QString& note, const QString& action, std::function<void()> take)
{
    bar_->Offer(note, action, [take = std::move(take)] { RunHandler(take); });
}

void DecimalMarkOffer::Loaded(const QString& fileName, char mark, const TableBeforeLoad& before,
                              const ReadCounts& counts)
{
    Withdraw();
    if (counts.otherMark == 0)
        return;
    const char other = OtherDecimalMark(mark);
    const QString note = LinesNote(counts.otherMark, other);
    AddNote(note);
    // Reading again would cost the rows that only this mark reads.
    if (counts.otherMark <= counts.thisMark)
        return;
    Offer(note, LoadAgainAction(other), [this, fileName, other, before] {
        before.Restore();
        LoadFile(form_, fileName, other);
    });
}

void DecimalMarkOffer::Pasted(int32_t first, int32_t last, char mark)
{
    const TStringGrid& grid = *form_.StringGrid1;
    long long otherMark = 0;
    for (int32_t row = first; row <= last; ++row) {
        if (form_.Origins->Origins().IsCurrent(row))
            continue;
        if (ReadWholeNumber(grid.CellText(TableColumn::N1, row)) >= 1 &&
            ReadWholeNumber(grid.CellText(TableColumn::N2, row)) >= 1 &&
            ReadsOnlyWithOtherMark(grid.CellText(TableColumn::T, row), mark))
            ++otherMark;
    }
    if (otherMark == 0)
        return;
    const char other = OtherDecimalMark(mark);
    const QString note = RowsNote(otherMark, other);
    AddNote(note);
    // Computing them again touches only rows without results, so every row gains or stays.
    Offer(note, ComputeAgainAction(other), [this, first, last, other] {
        StringGridUpdate update(*form_.StringGrid1);
        for (int32_t row = first; row <= last; ++row)
            RecomputeRow(form_, row, other);
    });
}

void LoadFileOfferingOtherMark(TForm1& form, const QString& fileName)
{
    const TableBeforeLoad before(form);
    const char mark = DecimalSeparator();
    const LoadOutcome outcome = LoadFile(form, fileName, mark);
    if (outcome.finished)
        form.MarkOffer->Loaded(fileName, mark, before, outcome.counts);
}
