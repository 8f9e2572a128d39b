/*
 * Presents a CellStore whose grid row 0 is the header as a Qt table model, where model row r is
 * grid row r+1 and announcedRows_ counts the grid rows the views have been told of. Outside an
 * update, SetCell, RestyleRows and SetGridRowCount announce their changes at once. Between
 * BeginUpdate and EndUpdate they only change the store and widen a dirty row range, and EndUpdate
 * announces the row count and that range once. data() hands views at most a bounded prefix of a
 * cell, except through EditRole, and setData is the cell editor's way in.
 */
#include "platform/StringGridModel.h"

#include "platform/GridText.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <algorithm>

namespace {

constexpr int HeaderRow = 0;
constexpr int FixedCol = 0;
// Characters per line in a wrapped tooltip.
constexpr int ToolTipLineLength = 80;

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString DisplayText(std::string_view text)
{
    // A UTF-8 character takes at most four bytes: a prefix of this many bytes holds at least
    // DisplayLimit characters whenever the text has that many.
    const std::string_view prefix = Utf8Prefix(text, 4 * StringGridModel::DisplayLimit);
    QString shown = FromUtf8(prefix);
    // The byte prefix can still decode to more than DisplayLimit characters, since ASCII takes one
    // byte each: a 3000-character ASCII text fits in 8000 bytes whole, so it is truncated to 2000
    // with an ellipsis; a prefix shorter than the text is marked cut even when it decoded to fewer
    // characters.
    if (shown.size() > StringGridModel::DisplayLimit || prefix.size() < text.size()) {
        shown.truncate(StringGridModel::DisplayLimit);
        shown += QChar(0x2026);
    }
    return shown;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), one per code point: "é" as C3
// A9 counts 1.
qsizetype CharacterCount(std::string_view text)
{
    qsizetype count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

}  // namespace

std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t cut = maxBytes;
    // Steps back over continuation bytes so the cut lands on a lead byte: with maxBytes 4 on
    // "abc€", where the euro sign takes bytes 3 to 5, text[4] is a continuation byte and the
    // prefix becomes "abc".
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

QString BoundedToolTip(std::string_view text)
{
    const std::string_view bytes = Utf8Prefix(text, 4 * StringGridModel::ToolTipLimit);
    const QString prefix = FromUtf8(bytes);
    const qsizetype shown = std::min<qsizetype>(prefix.size(), StringGridModel::ToolTipLimit);
    // Cut when the decoded prefix holds more than the limit or when the byte prefix left bytes
    // out.
    const bool cut = shown < prefix.size() || bytes.size() < text.size();
    if (!cut && shown <= ToolTipLineLength)
        return prefix;
    // A tooltip is one line unless the text breaks it; long words would make it screen-wide.
    QString wrapped;
    // Fixed chunks, not word breaks: 200 shown characters become lines of 80, 80 and 40.
    for (qsizetype at = 0; at < shown; at += ToolTipLineLength) {
        if (at > 0)
            wrapped += QLatin1Char('\n');
        wrapped += prefix.mid(at, std::min<qsizetype>(ToolTipLineLength, shown - at));
    }
    if (cut) {
        // Counts grouped as the user's regional settings group them.
        const QLocale locale;
        wrapped += QChar(0x2026);
        // The note gives the characters shown and the character count of the whole text.
        wrapped += QLatin1Char('\n') + QCoreApplication::translate("StringGridModel", "(afkortet: de første %1 af %2 tegn)")
                                           .arg(locale.toString(shown), locale.toString(CharacterCount(text)));
    }
    return wrapped;
}

// announcedRows_ is at least 1 so the header row always exists, and the store starts with the same
// count.
StringGridModel::StringGridModel(int colCount, int rowCount, QObject* parent)
    : QAbstractTableModel(parent), store_(colCount), announcedRows_(std::max(rowCount, 1))
{
    store_.SetRowCount(announcedRows_);
}

void StringGridModel::SetGridRowCount(int rowCount)
{
    rowCount = std::max(rowCount, 1);
    // During an update only the store grows or shrinks; EndUpdate tells the views.
    if (updateDepth_ > 0) {
        store_.SetRowCount(rowCount);
        return;
    }
    AnnounceRows(rowCount);
}

void StringGridModel::ResetRows(int rowCount)
{
    rowCount = std::max(rowCount, 1);
    // A reset, rather than row removals, announces the wholly new store at once; the dirty range
    // is cleared because the reset covers it.
    beginResetModel();
    CellStore fresh(store_.ColCount());
    fresh.SetRowCount(rowCount);
    for (int col = 0; col < store_.ColCount(); ++col)
        fresh.Set(col, HeaderRow, store_.Get(col, HeaderRow));
    store_ = std::move(fresh);
    announcedRows_ = rowCount;
    dirtyFirst_ = dirtyLast_ = -1;
    endResetModel();
}

void StringGridModel::SetHeaderToolTip(int col, const QString& text)
{
    headerToolTips_.insert(col, text);
    emit headerDataChanged(Qt::Horizontal, col, col);
}

void StringGridModel::SetHeaderCaption(int col, const QString& text)
{
    // An empty caption removes the entry, so HeaderText falls back to the row 0 cell.
    if (text.isEmpty())
        headerCaptions_.remove(col);
    else
        headerCaptions_.insert(col, text);
    emit headerDataChanged(Qt::Horizontal, col, col);
}

QString StringGridModel::HeaderText(int col) const
{
    const auto caption = headerCaptions_.constFind(col);
    return caption != headerCaptions_.constEnd() ? *caption : DisplayText(store_.Get(col, HeaderRow));
}

void StringGridModel::SetGridColCount(int colCount)
{
    const int old = store_.ColCount();
    colCount = std::max(colCount, 1);
    if (colCount > old) {
        beginInsertColumns({}, old, colCount - 1);
        store_.SetColCount(colCount);
        endInsertColumns();
    } else if (colCount < old) {
        // Captions of removed columns are dropped so that a column added again later starts
        // without one.
        for (int col = colCount; col < old; ++col)
            headerCaptions_.remove(col);
        beginRemoveColumns({}, colCount, old - 1);
        store_.SetColCount(colCount);
        endRemoveColumns();
    }
}

void StringGridModel::AnnounceRows(int gridRowCount)
{
    const int old = announcedRows_;
    // Model rows are grid rows less the header: growing from 5 to 8 grid rows inserts model rows 4
    // to 6, and the store grows first so the new rows can be read as soon as they are announced.
    if (gridRowCount > old) {
        store_.SetRowCount(gridRowCount);
        beginInsertRows({}, old - 1, gridRowCount - 2);
        announcedRows_ = gridRowCount;
        endInsertRows();
    } else if (gridRowCount < old) {
        // Shrinking from 8 to 5 removes model rows 4 to 6.
        beginRemoveRows({}, gridRowCount - 1, old - 2);
        announcedRows_ = gridRowCount;
        store_.SetRowCount(gridRowCount);
        endRemoveRows();
    }
}

void StringGridModel::SetCell(int col, int row, std::string_view text)
{
    store_.Set(col, row, SingleCellText(text));
    if (updateDepth_ > 0) {
        // Inside an update a change only widens the dirty range of grid rows.
        dirtyFirst_ = dirtyFirst_ < 0 ? row : std::min(dirtyFirst_, row);
        dirtyLast_ = std::max(dirtyLast_, row);
        return;
    }
    if (row == HeaderRow)
        emit headerDataChanged(Qt::Horizontal, col, col);
    else if (row < announcedRows_) {
        const QModelIndex changed = index(row - 1, col);
        emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    }
}

void StringGridModel::SetDimmedCells(std::function<bool(int col, int row)> dimmed, const QString& note)
{
    dimmed_ = std::move(dimmed);
    dimmedNote_ = note;
}

void StringGridModel::RestyleRows(int first, int last)
{
    // Clamped to announced data rows, so the header and rows the views don't yet know are left
    // out.
    first = std::max(first, 1);
    last = std::min(last, announcedRows_ - 1);
    if (first > last)
        return;
    if (updateDepth_ > 0) {
        dirtyFirst_ = dirtyFirst_ < 0 ? first : std::min(dirtyFirst_, first);
        dirtyLast_ = std::max(dirtyLast_, last);
        return;
    }
    // Only the roles that dimming changes are announced.
    emit dataChanged(index(first - 1, 0), index(last - 1, store_.ColCount() - 1), {Qt::ForegroundRole, Qt::ToolTipRole});
}

void StringGridModel::BeginUpdate()
{
    ++updateDepth_;
}

void StringGridModel::EndUpdate()
{
    // An EndUpdate without a BeginUpdate is ignored, and nested updates announce only at the
    // outermost end.
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    // Rows inserted by AnnounceRows need no dataChanged, so the range stops at rows known both
    // before and after: known 10, store 15, dirty 3 to 14 gives grid rows 3 to 9, model rows 2 to
    // 8.
    const int knownRows = announcedRows_;
    AnnounceRows(store_.RowCount());
    if (dirtyFirst_ >= 0) {
        if (dirtyFirst_ == HeaderRow)
            emit headerDataChanged(Qt::Horizontal, 0, store_.ColCount() - 1);
        const int first = std::max(dirtyFirst_, 1);
        const int last = std::min(dirtyLast_, std::min(knownRows, announcedRows_) - 1);
        if (first <= last)
            emit dataChanged(index(first - 1, 0), index(last - 1, store_.ColCount() - 1),
                             {Qt::DisplayRole, Qt::EditRole});
    }
    dirtyFirst_ = dirtyLast_ = -1;
}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    // The header row is not a model row.
    return parent.isValid() ? 0 : announcedRows_ - 1;
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : store_.ColCount();
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    // Rows the store holds but the views don't yet know give nothing.
    if (!index.isValid() || index.row() >= announcedRows_ - 1)
        return {};
    const std::string_view text = store_.Get(index.column(), index.row() + 1);
    // dimmed_ is called only for the roles that use it.
    const bool dimmed = (role == Qt::ForegroundRole || role == Qt::ToolTipRole || role == NoteRole) && dimmed_ &&
                        dimmed_(index.column(), index.row() + 1);
    switch (role) {
    case Qt::ForegroundRole:
        return dimmed ? QVariant(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text)) : QVariant();
    case NoteRole:
        return dimmed ? QVariant(dimmedNote_) : QVariant();
    case Qt::DisplayRole:
        return DisplayText(text);
    case Qt::EditRole:
        // Only the cell editor asks for the whole text.
        return FromUtf8(text);
    case Qt::ToolTipRole:
        if (dimmed)
            return text.empty() ? dimmedNote_ : dimmedNote_ + QLatin1Char('\n') + BoundedToolTip(text);
        return text.empty() ? QVariant() : QVariant(BoundedToolTip(text));
    case Qt::AccessibleTextRole: {
        // A screen reader announces the cell with its column's header.
        const QString shown = text.empty() ? tr("tom") : DisplayText(text);
        return HeaderText(index.column()) + QStringLiteral(": ") + shown;
    }
    case Qt::AccessibleDescriptionRole:
        // index.row() + 1 is the grid row number.
        return tr("række %1").arg(index.row() + 1);
    default:
        return {};
    }
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Column 0 is never written through the model.
    if (!index.isValid() || role != Qt::EditRole || index.column() == FixedCol)
        return false;
    const QByteArray bytes = value.toString().toUtf8();
    const std::string_view text(bytes.constData(), bytes.size());
    // The editor hands its text over once more when it closes; that changes nothing.
    if (store_.Get(index.column(), index.row() + 1) == SingleCellText(text))
        return true;
    SetCell(index.column(), index.row() + 1, text);
    // Emitted only when the stored text actually changed.
    emit EditedByUser(index.column(), index.row() + 1);
    return true;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header has no data.
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return HeaderText(section);
    if (role == Qt::ToolTipRole && headerToolTips_.contains(section))
        return headerToolTips_.value(section);
    return {};
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const
{
    // The fixed column is drawn like the header and is never current, selected or edited.
    if (!index.isValid() || index.column() == FixedCol)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}
