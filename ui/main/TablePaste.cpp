/*
 * Wires the grid's clipboard: copies of t and both results use the user's decimal separator, the
 * first line of a pasted block is mapped to columns by ColumnsNamedBy, and each paste runs
 * TablePasted. TablePasted moves NextRow past the block, reports the paste in the status bar,
 * recomputes the rows inside one StringGridUpdate when the block touches the input columns, and
 * then passes the rows to the decimal-mark offer.
 */
#include "ui/main/TablePaste.h"

#include "core/ColumnNames.h"
#include "core/Numbers.h"
#include "core/TableColumns.h"
#include "platform/StringGrid.h"
#include "ui/main/DecimalMarkOffer.h"
#include "ui/main/RowRecompute.h"
#include "ui/main/TableStatus.h"
#include "ui/main/Unit1.h"

void ConnectTableClipboard(TForm1& form)
{
    TStringGrid& grid = *form.StringGrid1;
    // t as typed beside results in the user's mark would mix two marks in one copy.
    grid.SetCopyWithUserDecimal(TableColumn::T, true);
    grid.SetCopyWithUserDecimal(TableColumn::EtaSquared, true);
    grid.SetCopyWithUserDecimal(TableColumn::FSquared, true);
    grid.OnPaste = [&form](QObject*, const TGridPaste& paste) { TablePasted(form, paste); };
    grid.ColumnsOfFirstLine = [](const std::vector<std::string_view>& firstLine) {
        const std::optional<NamedColumns> named = ColumnsNamedBy(firstLine);
        // An empty vector when the line names no columns.
        return named ? named->columns : std::vector<int>();
    };
}

namespace {

// What the status bar says of a block pasted by the names in its first line. Computed
// columns are not named as left out: their cells are computed anew.
QString PastedByName(long long rows, const std::vector<std::string>& namingLine)
{
    const std::vector<std::string_view> fields(namingLine.begin(), namingLine.end());
    const std::optional<NamedColumns> named = ColumnsNamedBy(fields);
    QString label;
    QStringList leftOut;
    for (std::size_t i = 0; named && i < fields.size(); ++i) {
        const QString name = QString::fromUtf8(fields[i].data(), static_cast<qsizetype>(fields[i].size())).trimmed();
        // The label field is never listed as left out, whatever named->columns holds for it.
        if (static_cast<int>(i) == named->labelField)
            label = name;
        else if (named->columns[i] < 0 && !name.isEmpty() && !NamesComputedColumn(fields[i]))
            leftOut << name;
    }
    return TableStatus::PastedByName(rows, named && named->labelField >= 0, label, leftOut);
}

}  // namespace

void TablePasted(TForm1& form, const TGridPaste& paste)
{
    const TGridRect& block = paste.Range;
    if (block.Empty())
        return;
    // Example: a block over rows 3 to 5 with NextRow 4 sets NextRow to 6; with NextRow 8 it stays
    // 8.
    if (block.Bottom >= form.NextRow)
        form.NextRow = block.Bottom + 1;
    const int rows = block.Bottom - block.Top + 1;
    if (paste.NamingLine.empty())
        TableStatus::Show(form, [rows, cut = paste.CutAtLastCol] { return TableStatus::Pasted(rows, cut); });
    else
        TableStatus::Show(form, [rows, namingLine = paste.NamingLine] { return PastedByName(rows, namingLine); });
    // A block lying wholly left of n1 or right of t changes no input, so no row is recomputed and
    // the offer is not told.
    if (block.Left > TableColumn::T || block.Right < TableColumn::N1)
        return;
    StringGridUpdate update(*form.StringGrid1);
    for (int32_t row = block.Top; row <= block.Bottom; ++row) {
        try {
            // The result is ignored: a row that is not valid keeps its result cells.
            RecomputeRow(form, row);
        } catch (...) {
            TableStatus::Show(form, [rows, row] { return TableStatus::PasteStopped(rows, row); });
            throw;
        }
    }
    form.MarkOffer->Pasted(block.Top, block.Bottom, DecimalSeparator());
}
