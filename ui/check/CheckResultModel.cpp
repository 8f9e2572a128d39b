/*
 * Turns the checker's results into the cells, marks, tooltips and headers of a ten-column Qt table
 * model, and draws one icon for each status. SetResults swaps the whole shared list and its page
 * starts in one reset, and data builds each cell from the row's ListedResult: its reported result,
 * its verdict and its UTF-16 begin for the page column. After a language change the model tells
 * its views that the headers, display texts and tooltips have changed, so they ask for them again
 * through tr.
 */
#include "ui/check/CheckResultModel.h"

#include "check/RangeText.h"
#include "platform/Translation.h"

#include <QPainter>
#include <QPixmap>

#include <array>
#include <charconv>
#include <cmath>

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ComputedP(const Verdict& verdict)
{
    // A NaN lower bound means no p was computed, and the cell stays empty rather than showing a
    // range.
    if (std::isnan(verdict.pLow))
        return {};
    // The range runs from pLow to pHigh joined by an en dash; PText gets false for the low end and
    // true for the high end.
    return Text(PText(verdict.pLow, false)) + QStringLiteral("–") + Text(PText(verdict.pHigh, true));
}

QString EffectCell(const ListedResult& listed)
{
    const Verdict& verdict = listed.checked.verdict;
    // Status::None means no effect size was judged; data makes the same test before drawing the
    // effect mark.
    if (verdict.effectStatus == Status::None)
        return {};
    return Text(StatusLabel(verdict.effectStatus));
}

QString EffectsPrinted(const ReportedResult& result)
{
    QString text;
    for (const ReportedEffect& effect : result.effects) {
        // The separator goes only between effects, so two effects "d = 0.5" and "g = 0.4" give "d
        // = 0.5; g = 0.4".
        if (!text.isEmpty())
            text += QStringLiteral("; ");
        text += Text(effect.text);
    }
    return text;
}

}  // namespace

QColor StatusColour(Status status)
{
    switch (status) {
    case Status::Consistent:
        return QColor(0x00, 0x9E, 0x73);
    case Status::OneTailed:
        return QColor(0x56, 0xB4, 0xE9);
    case Status::Inconsistent:
        return QColor(0xE6, 0x9F, 0x00);
    case Status::Decision:
        return QColor(0xD5, 0x5E, 0x00);
    case Status::NotChecked:
    // NotChecked and None share the grey below.
    case Status::None:
        break;
    }
    return QColor(0x99, 0x99, 0x99);
}

QIcon StatusMark(Status status)
{
    // Kept for the whole run: a pixmap must not outlive the application object, so these are
    // never destroyed.
    static auto* const marks = new std::array<QIcon, 6>;
    // The status's enum value indexes the cache of six, so it must lie in 0 to 5; each mark is
    // drawn once, on its first request.
    QIcon& mark = (*marks)[static_cast<std::size_t>(status)];
    if (!mark.isNull())
        return mark;
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = StatusColour(status);
    // darker(140) divides the colour's brightness by 1.4 for the outline.
    const QPen outline(colour.darker(140), 2);
    QPen sign(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QRectF circle(4, 4, 24, 24);
    painter.setPen(outline);
    painter.setBrush(colour);
    switch (status) {
    case Status::Consistent:
        painter.drawEllipse(circle);
        painter.setPen(sign);
        painter.drawPolyline(QPolygonF{QPointF(10, 16.5), QPointF(14.5, 21), QPointF(22.5, 11)});
        break;
    case Status::OneTailed:
        // One side of the circle filled.
        painter.setBrush(Qt::white);
        painter.drawEllipse(circle);
        painter.setBrush(colour);
        painter.drawPie(circle, 90 * 16, 180 * 16);
        break;
    case Status::Inconsistent:
        painter.drawPolygon(QPolygonF{QPointF(16, 3), QPointF(29.5, 28), QPointF(2.5, 28)});
        // The exclamation mark is black, not white, to stand out on the orange triangle.
        sign.setColor(Qt::black);
        painter.setPen(sign);
        painter.drawLine(QPointF(16, 11), QPointF(16, 19));
        painter.drawPoint(QPointF(16, 24));
        break;
    case Status::Decision:
        painter.drawRect(QRectF(5, 5, 22, 22));
        painter.setPen(sign);
        painter.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
        painter.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
        break;
    case Status::NotChecked:
    case Status::None:
        painter.setBrush(Qt::white);
        painter.drawEllipse(circle);
        // The dash takes the outline colour, since the circle is white.
        painter.setPen(QPen(colour.darker(140), 3.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(10.5, 16), QPointF(21.5, 16));
        break;
    }
    // Painting is ended before the pixmap is copied into the icon.
    painter.end();
    mark = QIcon(pixmap);
    return mark;
}

QString TText(const ReportedResult& result)
{
    // Only a statistic printed with "=" gives a t; one printed as "t < 2" leaves the cell empty.
    if (result.statisticRelation != Relation::Equal)
        return {};
    if (result.test == TestKind::T)
        return Text(result.statistic.text);
    // For F and r the t is derived by PrintedT; no value gives an empty cell.
    const std::optional<double> t = PrintedT(result);
    if (!t)
        return {};
    char buffer[32];
    // to_chars ignores the locale, so the decimal sign is always "."; six significant digits turn
    // 2.345678 into "2.34568".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, *t, std::chars_format::general, 6).ptr;
    return QString::fromLatin1(buffer, static_cast<qsizetype>(end - buffer));
}

CheckResultModel::CheckResultModel(QObject* parent) : QAbstractTableModel(parent)
{
    AfterTranslation(this, [this] {
        // The dataChanged signal is only sent when rows exist, as index(-1, …) would be invalid.
        emit headerDataChanged(Qt::Horizontal, 0, ColCount - 1);
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, ColCount - 1), {Qt::DisplayRole, Qt::ToolTipRole});
    });
}

void CheckResultModel::SetResults(std::shared_ptr<const std::vector<ListedResult>> results, std::vector<PageStart> pages)
{
    // The whole list is replaced, so a model reset is used instead of row changes; views lose
    // their selection.
    beginResetModel();
    results_ = std::move(results);
    pages_ = std::move(pages);
    endResetModel();
}

int CheckResultModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(results_->size());
}

int CheckResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount;
}

QVariant CheckResultModel::data(const QModelIndex& index, int role) const
{
    // At does no bounds check, so the row and column are checked here first.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColCount)
        return {};
    const ListedResult& listed = At(index.row());
    const ReportedResult& result = listed.checked.result;
    const Verdict& verdict = listed.checked.verdict;
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case LineCol:
            return QString::number(result.line);
        case PageCol: {
            // The begin is the result's UTF-16 position; a page number of 0 or less leaves the
            // cell blank.
            const int page = PageAt(pages_, static_cast<std::size_t>(listed.begin));
            return page > 0 ? QString::number(page) : QString();
        }
        case TextCol:
            return Text(result.text);
        case TCol:
            // The value column shows the statistic as printed, unlike TText, which gives the
            // derived t.
            return Text(StatisticText(result));
        case DfCol:
            return Text(TestText(result));
        case PReportedCol:
            return Text(ReportedPText(result.p));
        case PComputedCol:
            return ComputedP(verdict);
        case StatusCol:
            return Text(StatusLabel(verdict.status));
        case EffectCol:
            return EffectCell(listed);
        case ReasonCol:
            return Text(ReasonText(verdict));
        }
    }
    if (role == Qt::DecorationRole) {
        if (index.column() == StatusCol)
            return StatusMark(verdict.status);
        if (index.column() == EffectCol && verdict.effectStatus != Status::None)
            return StatusMark(verdict.effectStatus);
    }
    if (role == Qt::ToolTipRole) {
        if (index.column() == EffectCol && !result.effects.empty())
            return EffectsPrinted(result) + QLatin1Char('\n') + Text(verdict.effectReason);
        if (index.column() == ReasonCol || index.column() == StatusCol)
            return Text(ReasonText(verdict));
        if (index.column() == TextCol)
            return Text(result.text);
    }
    // The numeric columns are aligned right.
    if (role == Qt::TextAlignmentRole && (index.column() == LineCol || index.column() == PageCol || index.column() == TCol))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant CheckResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // QT_TR_NOOP only marks the texts for translation; tr at lookup follows the current language.
    // The order must match the Column enum.
    static const char* const headers[ColCount] = {
        QT_TR_NOOP("Linje"),  QT_TR_NOOP("Side"),  QT_TR_NOOP("Tekst"),           QT_TR_NOOP("Værdi"),
        QT_TR_NOOP("Test"),   QT_TR_NOOP("p rapporteret"),   QT_TR_NOOP("p genberegnet"),
        QT_TR_NOOP("Status"), QT_TR_NOOP("Effektstørrelse"), QT_TR_NOOP("Begrundelse")};
    if (section < 0 || section >= ColCount)
        return {};
    return tr(headers[section]);
}
