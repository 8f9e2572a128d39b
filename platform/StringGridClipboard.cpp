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
    if (col < 0)
        return;
    if (static_cast<std::size_t>(col) >= userDecimalCols_.size())
        userDecimalCols_.resize(col + 1, false);
    userDecimalCols_[col] = on;
}

bool TStringGrid::CopyWithUserDecimal(int col) const
{
    return col >= 0 && static_cast<std::size_t>(col) < userDecimalCols_.size() && userDecimalCols_[col];
}

void TStringGrid::SetCopyText(int col, std::function<std::string(int row)> text)
{
    if (col < 0)
        return;
    if (static_cast<std::size_t>(col) >= copyTexts_.size())
        copyTexts_.resize(col + 1);
    copyTexts_[col] = std::move(text);
}

QString TStringGrid::SelectionText() const
{
    const TGridRect block = Selection();
    if (block.Empty())
        return {};
    const char separator = UserDecimalSeparator();
    std::string text;
    for (int row = block.Top; row <= block.Bottom; ++row) {
        if (row > block.Top)
            text += '\n';
        for (int col = block.Left; col <= block.Right; ++col) {
            if (col > block.Left)
                text += '\t';
            std::string copied;
            std::string_view cell = CellText(col, row);
            if (row > 0 && static_cast<std::size_t>(col) < copyTexts_.size() && copyTexts_[col] && !cell.empty()) {
                copied = copyTexts_[col](row);
                cell = copied;
            }
            if (CopyWithUserDecimal(col))
                text += WithDecimalSeparator(cell, separator);
            else
                text += cell;
        }
    }
    return QString::fromStdString(text);
}

void TStringGrid::CopyToClipboard()
{
    QGuiApplication::clipboard()->setText(SelectionText());
}

void TStringGrid::PasteFromClipboard()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    if (editor_ && state() == EditingState)
        closeEditor(editor_, QAbstractItemDelegate::NoHint);
    const TGridPaste paste = PasteText(text);
    if (paste.Range.Empty())
        return;
    SelectCells(paste.Range);
    emit RowsEdited(paste.Range.Top, paste.Range.Bottom);
    if (OnPaste) {
        try {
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
    if (left < 1 || top < 1)
        return paste;
    const QByteArray bytes = text.toUtf8();
    const TextBlock block = SplitTextBlock(std::string_view(bytes.constData(), bytes.size()));
    if (block.empty())
        return paste;
    const int lastCol = ColCount() - 1;
    int right = left;
    StringGridUpdate update(*this);
    const int bottom = top + static_cast<int>(block.size()) - 1;
    if (bottom >= RowCount())
        SetRowCount(bottom + 1);
    for (std::size_t i = 0; i < block.size(); ++i) {
        const std::vector<std::string_view>& fields = block[i];
        const int row = top + static_cast<int>(i);
        const int fitting = std::min(static_cast<int>(fields.size()), lastCol - left + 1);
        if (fitting < static_cast<int>(fields.size()))
            paste.CutAtLastCol = true;
        for (int j = 0; j < fitting; ++j)
            SetCellText(left + j, row, fields[j]);
        right = std::max(right, left + fitting - 1);
    }
    paste.Range = {left, top, right, bottom};
    return paste;
}
