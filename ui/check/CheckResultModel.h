#pragma once

#include "check/ReadingOrder.h"
#include "ui/check/CheckRun.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>

#include <memory>
#include <vector>

// The colour of a status's mark, from Okabe and Ito's palette, which people with any kind of
// colour blindness tell apart: bluish green, sky blue, orange, vermilion, grey.
QColor StatusColour(Status status);
// The mark of the list: a shape of its own for each status, so that not the colour alone tells
// them apart (a tick, half a circle for one side, a warning triangle, a cross, a dash).
QIcon StatusMark(Status status);

// The checker's list as a Qt model: one row a result.
class CheckResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { LineCol, PageCol, TextCol, TCol, DfCol, PReportedCol, PComputedCol, StatusCol, EffectCol, ReasonCol, ColCount };

    explicit CheckResultModel(QObject* parent);

    // pages: where the pages of the text begin, for the column "Side"; empty without pages.
    void SetResults(std::shared_ptr<const std::vector<ListedResult>> results, std::vector<PageStart> pages = {});
    const std::vector<ListedResult>& Results() const { return *results_; }
    const ListedResult& At(int row) const { return (*results_)[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const std::vector<ListedResult>> results_ = std::make_shared<const std::vector<ListedResult>>();
    std::vector<PageStart> pages_;
};

// The t of a result as the table receives it: the printed t, or the t that F(1, df) or r(df)
// gives, with "."; empty where there is none. The list shows the statistic as printed.
QString TText(const ReportedResult& result);
