#pragma once

#include "ui/main/FileLoad.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TForm1;
class TOfferBar;

// Lines or rows that the user's decimal mark left without results, while the other mark would
// have read them, are named in the status bar. Where reading them with the other mark gives
// results to more rows than now, a bar above the table offers to do so, without a question
// in the way of the work; any change to the table takes the offer back.
class DecimalMarkOffer : public QObject {
    Q_OBJECT
public:
    explicit DecimalMarkOffer(TForm1& form);

    // After a load of the file that read it with mark: the note, and the offer to load it
    // again with the other mark in place of this load's rows.
    void Loaded(const QString& fileName, char mark, const TableBeforeLoad& before, const ReadCounts& counts);
    // After the rows first to last were pasted and computed with mark: the note, and the offer
    // to compute the rows without results again with the other mark.
    void Pasted(int32_t first, int32_t last, char mark);

    void Withdraw();
    TOfferBar* Bar() const { return bar_; }

    // "17 linjer bruger punktum som decimaltegn."
    static QString LinesNote(long long lines, char mark);
    // "3 rækker bruger punktum som decimaltegn."
    static QString RowsNote(long long rows, char mark);
    static QString LoadAgainAction(char mark);
    static QString ComputeAgainAction(char mark);

private:
    void Offer(std::function<QString()> note, std::function<QString()> action, std::function<void()> take);
    void AddNote(std::function<QString()> note);

    TForm1& form_;
    TOfferBar* bar_;
};

// Loads the file as "Indlæs" does with the user's decimal mark, and then names or offers the
// other mark (see DecimalMarkOffer).
void LoadFileOfferingOtherMark(TForm1& form, const QString& fileName);
