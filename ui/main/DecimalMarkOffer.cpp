/*
 * After a load or a paste, counts the lines or rows that only the other decimal mark would read,
 * names them in the status bar note through TableStatus::Append, and, where redoing the work with
 * that mark is worth it, offers that on a bar above the table. Notes and button texts are handed
 * on as functions rather than texts, so they can be built again when needed. Taking an offer runs
 * as a handler inside one HistoryStep: a load restores the table to how it was before the load and
 * loads the file again, a paste recomputes its rows. Any edit of rows or replacement of origins
 * withdraws the offer.
 */
#include "ui/main/DecimalMarkOffer.h"

#include "core/Numbers.h"
#include "core/TableColumns.h"
#include "platform/Application.h"
#include "platform/OfferBar.h"
#include "platform/StringGrid.h"
#include "ui/main/RowRecompute.h"
#include "ui/main/TableHistory.h"
#include "ui/main/TableOrigins.h"
#include "ui/main/TableStatus.h"
#include "ui/main/Unit1.h"

#include <QCoreApplication>

namespace {

// What "Indlæs igen" and "Beregn igen" name the mark by.
bool IsComma(char mark)
{
    // Any mark other than a comma is named as a point.
    return mark == ',';
}

// Whole sentences for one and for more, each with either mark, so that a translation can word
// each of them as its language needs.
struct CountNotes {
    const char* oneComma;
    const char* onePoint;
    const char* manyComma;
    const char* manyPoint;
};

// The macro only marks the texts for translation; CountNote translates them in the same context.
constexpr CountNotes LineNotes = {
    QT_TRANSLATE_NOOP("DecimalMarkOffer", "1 linje bruger komma som decimaltegn."),
    QT_TRANSLATE_NOOP("DecimalMarkOffer", "1 linje bruger punktum som decimaltegn."),
    QT_TRANSLATE_NOOP("DecimalMarkOffer", "%1 linjer bruger komma som decimaltegn."),
    QT_TRANSLATE_NOOP("DecimalMarkOffer", "%1 linjer bruger punktum som decimaltegn."),
};

constexpr CountNotes RowNotes = {
    QT_TRANSLATE_NOOP("DecimalMarkOffer", "1 række bruger komma som decimaltegn."),
    QT_TRANSLATE_NOOP("DecimalMarkOffer", "1 række bruger punktum som decimaltegn."),
    QT_TRANSLATE_NOOP("DecimalMarkOffer", "%1 rækker bruger komma som decimaltegn."),
    QT_TRANSLATE_NOOP("DecimalMarkOffer", "%1 rækker bruger punktum som decimaltegn."),
};

// A count of 1 picks the "one" sentence, any other count the "many" one: 17 with a point gives the
// manyPoint text with 17 formatted by TableStatus::Count.
QString CountNote(const CountNotes& notes, long long count, char mark)
{
    const auto translated = [](const char* text) { return QCoreApplication::translate("DecimalMarkOffer", text); };
    if (count == 1)
        return translated(IsComma(mark) ? notes.oneComma : notes.onePoint);
    return translated(IsComma(mark) ? notes.manyComma : notes.manyPoint).arg(TableStatus::Count(count));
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
    return CountNote(LineNotes, lines, mark);
}

QString DecimalMarkOffer::RowsNote(long long rows, char mark)
{
    return CountNote(RowNotes, rows, mark);
}

QString DecimalMarkOffer::LoadAgainAction(char mark)
{
    return IsComma(mark) ? tr("Indlæs igen med komma") : tr("Indlæs igen med punktum");
}

QString DecimalMarkOffer::ComputeAgainAction(char mark)
{
    return IsComma(mark) ? tr("Beregn igen med komma") : tr("Beregn igen med punktum");
}

void DecimalMarkOffer::Withdraw()
{
    bar_->Withdraw();
}

void DecimalMarkOffer::AddNote(std::function<QString()> note)
{
    TableStatus::Append(form_, std::move(note));
}

void DecimalMarkOffer::Offer(std::function<QString()> note, std::function<QString()> action, std::function<void()> take)
{
    // Taking the offer runs inside RunHandler, as each load of a data file does.
    bar_->Offer(std::move(note), std::move(action), [take = std::move(take)] { RunHandler(take); });
}

void DecimalMarkOffer::Loaded(const QString& fileName, char mark, const TableBeforeLoad& before,
                              const ReadCounts& counts)
{
    // An offer left from an earlier load goes first, even when this load has nothing to offer.
    Withdraw();
    if (counts.otherMark == 0)
        return;
    const char other = OtherDecimalMark(mark);
    // The count and mark are captured by value, so the note stays right after counts is gone.
    const auto note = [lines = counts.otherMark, other] { return LinesNote(lines, other); };
    AddNote(note);
    // Reading again would cost the rows that only this mark reads.
    if (counts.otherMark <= counts.thisMark)
        return;
    // before is captured by value so the offer can still restore the table as it was before this
    // load.
    Offer(note, [other] { return LoadAgainAction(other); }, [this, fileName, other, before] {
        // The reload is one history step named for the mark it uses.
        const HistoryStep step(form_, IsComma(other) ? QT_TRANSLATE_NOOP("TableHistory", "indlæsning med komma")
                                                     : QT_TRANSLATE_NOOP("TableHistory", "indlæsning med punktum"));
        // The rows of the first load are removed before the file is read again.
        before.Restore();
        LoadFile(form_, fileName, other);
    });
}

void DecimalMarkOffer::Pasted(int32_t first, int32_t last, char mark)
{
    const TStringGrid& grid = *form_.StringGrid1;
    long long otherMark = 0;
    for (int32_t row = first; row <= last; ++row) {
        // Rows whose results are current are left out of the count.
        if (form_.Origins->Origins().IsCurrent(row))
            continue;
        // A row counts when both counts read as whole numbers of at least 1 and its third cell
        // reads only with the other mark.
        if (ReadWholeNumber(grid.CellText(TableColumn::N1, row)) >= 1 &&
            ReadWholeNumber(grid.CellText(TableColumn::N2, row)) >= 1 &&
            ReadsOnlyWithOtherMark(grid.CellText(TableColumn::T, row), mark))
            ++otherMark;
    }
    if (otherMark == 0)
        return;
    const char other = OtherDecimalMark(mark);
    const auto note = [otherMark, other] { return RowsNote(otherMark, other); };
    AddNote(note);
    // Computing them again touches only rows without results, so every row gains or stays.
    Offer(note, [other] { return ComputeAgainAction(other); }, [this, first, last, other] {
        const HistoryStep step(form_, IsComma(other) ? QT_TRANSLATE_NOOP("TableHistory", "beregning med komma")
                                                     : QT_TRANSLATE_NOOP("TableHistory", "beregning med punktum"));
        // The recompute of every pasted row is bracketed as one grid update.
        StringGridUpdate update(*form_.StringGrid1);
        for (int32_t row = first; row <= last; ++row)
            RecomputeRow(form_, row, other);
    });
}

void LoadFileOfferingOtherMark(TForm1& form, const QString& fileName)
{
    // Taken before the load, so the offer can put the table back.
    const TableBeforeLoad before(form);
    const char mark = DecimalSeparator();
    const LoadOutcome outcome = LoadFile(form, fileName, mark);
    // Only a load that finished gets a note or an offer.
    if (outcome.finished)
        form.MarkOffer->Loaded(fileName, mark, before, outcome.counts);
}
