// Copy and paste of blocks of cells as text, and the context menu that offers them.
#include "platform/StringGrid.h"

#include "platform/Application.h"
#include "platform/GridText.h"
#include "platform/StringGridSelection.h"
#include "platform/Translation.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <algorithm>
#include <string>
#include <vector>

// Each action gets its shortcut and its translated text, then joins both the widget's actions and
// the context menu through AddContextAction.
void TStringGrid::SetUpContextMenu()
{
    contextMenu_ = new QMenu(this);
    CopyAction = new QAction(this);
    CopyAction->setShortcut(QKeySequence::Copy);
    connect(CopyAction, &QAction::triggered, this, [this] { CopyToClipboard(); });
    PasteAction = new QAction(this);
    PasteAction->setShortcut(QKeySequence::Paste);
    connect(PasteAction, &QAction::triggered, this, [this] { PasteFromClipboard(); });
    SelectAllAction = new QAction(this);
    Translate(this, [this] {
        CopyAction->setText(tr("Kopiér"));
        PasteAction->setText(tr("Indsæt"));
        SelectAllAction->setText(tr("Markér alt"));
    });
    SelectAllAction->setShortcut(QKeySequence::SelectAll);
    connect(SelectAllAction, &QAction::triggered, this, [this] { selectAll(); });
    AddContextAction(CopyAction);
    AddContextAction(PasteAction);
    AddContextAction(SelectAllAction);
}

void TStringGrid::AddContextAction(QAction* action)
{
    // Not while the cell editor has the focus: there the keys are the editor's.
    action->setShortcutContext(Qt::WidgetShortcut);
    // The shortcut is shown next to the text in the menu.
    action->setShortcutVisibleInContextMenu(true);
    addAction(action);
    contextMenu_->addAction(action);
}

void TStringGrid::contextMenuEvent(QContextMenuEvent* event)
{
    contextMenu_->popup(event->globalPos());
    event->accept();
}

void TStringGrid::SetCopyWithUserDecimal(int col, bool on)
{
    // A negative column is ignored; the flags grow on demand, new columns unmarked.
    if (col < 0)
        return;
    if (static_cast<std::size_t>(col) >= userDecimalCols_.size())
        userDecimalCols_.resize(col + 1, false);
    userDecimalCols_[col] = on;
}

bool TStringGrid::CopyWithUserDecimal(int col) const
{
    // A column never marked, or past the flags, copies unchanged.
    return col >= 0 && static_cast<std::size_t>(col) < userDecimalCols_.size() && userDecimalCols_[col];
}

QString TStringGrid::SelectionText(bool withHeaders) const
{
    const TGridRect block = Selection();
    if (block.Empty())
        return {};
    // Column 0 is put first when headers are wanted, so each line starts with the row's fixed
    // cell.
    const char separator = UserDecimalSeparator();
    // With the headers, each row keeps its name, so that the copy reads on its own.
    std::vector<int> cols;
    if (withHeaders)
        cols.push_back(0);
    for (int col = block.Left; col <= block.Right; ++col)
        cols.push_back(col);
    std::string text;
    const auto line = [&](int row) {
        for (std::size_t i = 0; i < cols.size(); ++i) {
            if (i > 0)
                text += '\t';
            // The header line (row 0) is copied as it stands, even in a marked column.
            if (row > 0 && CopyWithUserDecimal(cols[i]))
                text += WithDecimalSeparator(CellText(cols[i], row), separator);
            else
                text += CellText(cols[i], row);
        }
    };
    // Example: block columns 2 to 3, rows 4 to 5, with headers, gives three lines, each of columns
    // 0, 2 and 3: the header texts, then row 4, then row 5. Lines are joined by LF, with none
    // after the last.
    if (withHeaders) {
        line(0);
        text += '\n';
    }
    for (int row = block.Top; row <= block.Bottom; ++row) {
        if (row > block.Top)
            text += '\n';
        line(row);
    }
    return QString::fromStdString(text);
}

void TStringGrid::CopyToClipboard(bool withHeaders)
{
    QGuiApplication::clipboard()->setText(SelectionText(withHeaders));
}

void TStringGrid::PasteFromClipboard()
{
    // An empty clipboard leaves the grid and the editor untouched.
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    if (editor_ && state() == EditingState)
        closeEditor(editor_, QAbstractItemDelegate::NoHint);
    const TGridPaste paste = PasteText(text);
    // Nothing written: no selection change, no RowsEdited and no OnPaste.
    if (paste.Range.Empty())
        return;
    // The pasted block becomes the selection before listeners run, so they see it selected.
    SelectCells(paste.Range);
    emit RowsEdited(paste.Range.Top, paste.Range.Bottom);
    if (OnPaste) {
        try {
            // A throwing OnPaste is reported; the cells it followed stay written.
            OnPaste(this, paste);
        } catch (...) {
            if (Application)
                Application->HandleException();
        }
    }
}

TGridPaste TStringGrid::PasteText(const QString& text)
{
    TGridPaste paste;
    const int left = Col();
    const int top = Row();
    // With no current cell nothing is pasted, and the empty range tells the caller so.
    if (left < 1 || top < 1)
        return paste;
    const QByteArray bytes = text.toUtf8();
    const TextBlock block = SplitTextBlock(std::string_view(bytes.constData(), bytes.size()));
    if (block.empty())
        return paste;
    if (ColumnsOfFirstLine)
        if (const std::vector<int> columns = ColumnsOfFirstLine(block.front()); !columns.empty())
            return PasteNamedColumns(block, columns);
    const int lastCol = ColCount() - 1;
    int right = left;
    StringGridUpdate update(*this);
    // Example: current row 5 and three lines give bottom 7; with RowCount 6 the table grows to 8
    // rows (header included).
    const int bottom = top + static_cast<int>(block.size()) - 1;
    if (bottom >= RowCount())
        SetRowCount(bottom + 1);
    for (std::size_t i = 0; i < block.size(); ++i) {
        const std::vector<std::string_view>& fields = block[i];
        const int row = top + static_cast<int>(i);
        // Example: ColCount 5 makes column 4 the last; from column 3 only two fields fit, so a
        // four-field line writes two cells and sets CutAtLastCol.
        const int fitting = std::min(static_cast<int>(fields.size()), lastCol - left + 1);
        if (fitting < static_cast<int>(fields.size()))
            paste.CutAtLastCol = true;
        for (int j = 0; j < fitting; ++j)
            SetCellText(left + j, row, fields[j]);
        // The right edge is the widest line that fit, so short lines leave cells to their right
        // untouched.
        right = std::max(right, left + fitting - 1);
    }
    paste.Range = {left, top, right, bottom};
    return paste;
}

TGridPaste TStringGrid::PasteNamedColumns(const std::vector<std::vector<std::string_view>>& block,
                                          const std::vector<int>& columns)
{
    TGridPaste paste;
    paste.NamingLine.assign(block.front().begin(), block.front().end());
    const int top = Row();
    // The naming line is no row, so a block of one line writes nothing.
    const int rows = static_cast<int>(block.size()) - 1;
    int left = ColCount();
    int right = -1;
    // The block spans from the leftmost to the rightmost valid target column, though columns in
    // between may be left unwritten.
    for (const int col : columns) {
        if (col >= 0 && col < ColCount()) {
            left = std::min(left, col);
            right = std::max(right, col);
        }
    }
    // With no row or no valid column the range stays empty, but NamingLine is still filled.
    if (rows == 0 || right < 0)
        return paste;
    StringGridUpdate update(*this);
    const int bottom = top + rows - 1;
    if (bottom >= RowCount())
        SetRowCount(bottom + 1);
    for (int i = 0; i < rows; ++i) {
        const std::vector<std::string_view>& fields = block[static_cast<std::size_t>(i) + 1];
        // Fields beyond the column list, and fields mapped to -1 or to a column past the last, are
        // left out.
        for (std::size_t j = 0; j < fields.size() && j < columns.size(); ++j)
            if (columns[j] >= 0 && columns[j] < ColCount())
                SetCellText(columns[j], top + i, fields[j]);
    }
    paste.Range = {left, top, right, bottom};
    return paste;
}
