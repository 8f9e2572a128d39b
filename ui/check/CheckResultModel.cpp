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
    if (std::isnan(verdict.pLow))
        return {};
    return Text(PText(verdict.pLow, false)) + QStringLiteral("–") + Text(PText(verdict.pHigh, true));
}

QString EffectCell(const ListedResult& listed)
{
    const Verdict& verdict = listed.checked.verdict;
    if (verdict.effectStatus == Status::None)
        return {};
    return Text(StatusLabel(verdict.effectStatus));
}

QString EffectsPrinted(const ReportedResult& result)
{
    QString text;
    for (const ReportedEffect& effect : result.effects) {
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
        return QColor(0x2E, 0x7D, 0x32);
    case Status::OneTailed:
        return QColor(0xF9, 0xA8, 0x25);
    case Status::Inconsistent:
        return QColor(0xEF, 0x6C, 0x00);
    case Status::Decision:
        return QColor(0xC6, 0x28, 0x28);
    case Status::NotChecked:
    case Status::None:
        break;
    }
    return QColor(0x9E, 0x9E, 0x9E);
}

QIcon StatusMark(Status status)
{
    // Kept for the whole run: a pixmap must not outlive the application object, so these are
    // never destroyed.
    static auto* const marks = new std::array<QIcon, 6>;
    QIcon& mark = (*marks)[static_cast<std::size_t>(status)];
    if (!mark.isNull())
        return mark;
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(StatusColour(status).darker(130), 2));
    painter.setBrush(StatusColour(status));
    painter.drawEllipse(QRectF(4, 4, 24, 24));
    painter.end();
    mark = QIcon(pixmap);
    return mark;
}

QString TText(const ReportedResult& result)
{
    if (result.statisticRelation != Relation::Equal)
        return {};
    if (result.test == TestKind::T)
        return Text(result.statistic.text);
    const std::optional<double> t = PrintedT(result);
    if (!t)
        return {};
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, *t, std::chars_format::general, 6).ptr;
    return QString::fromLatin1(buffer, static_cast<qsizetype>(end - buffer));
}

CheckResultModel::CheckResultModel(QObject* parent) : QAbstractTableModel(parent)
{
    AfterTranslation(this, [this] {
        emit headerDataChanged(Qt::Horizontal, 0, ColCount - 1);
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, ColCount - 1), {Qt::DisplayRole, Qt::ToolTipRole});
    });
}

void CheckResultModel::SetResults(std::shared_ptr<const std::vector<ListedResult>> results)
{
    beginResetModel();
    results_ = std::move(results);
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
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColCount)
        return {};
    const ListedResult& listed = At(index.row());
    const ReportedResult& result = listed.checked.result;
    const Verdict& verdict = listed.checked.verdict;
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case LineCol:
            return QString::number(result.line);
        case TextCol:
            return Text(result.text);
        case TCol:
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
    if (role == Qt::TextAlignmentRole && (index.column() == LineCol || index.column() == TCol))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant CheckResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const headers[ColCount] = {
        QT_TR_NOOP("Linje"),  QT_TR_NOOP("Tekst"),           QT_TR_NOOP("Værdi"),
        QT_TR_NOOP("Test"),   QT_TR_NOOP("p rapporteret"),   QT_TR_NOOP("p genberegnet"),
        QT_TR_NOOP("Status"), QT_TR_NOOP("Effektstørrelse"), QT_TR_NOOP("Begrundelse")};
    if (section < 0 || section >= ColCount)
        return {};
    return tr(headers[section]);
}
