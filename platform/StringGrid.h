#pragma once

#include "platform/StringGridModel.h"

#include <QPointer>
#include <QLineEdit>
#include <QTableView>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class StringGridSelection;

// A block of cells in grid coordinates (column, then row; the header is row 0), both ends
// included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = -1;
    int Bottom = -1;

    bool Empty() const { return Right < Left || Bottom < Top; }
    bool operator==(const TGridRect&) const = default;
};

// What a paste wrote: the block it filled, and whether text past the last column was left out.
struct TGridPaste {
    TGridRect Range;
    bool CutAtLastCol = false;
    // The block's first line when it named the columns (see ColumnsOfFirstLine) and so was
    // no row of its own; empty for a block pasted from the current cell on.
    std::vector<std::string> NamingLine;
};

// The platform's string grid: text cells addressed by column, then row; a fixed header row 0
// and fixed column 0; OnSelectCell before every move of the current cell. Blocks of cells are
// selected with Shift and the arrows or the mouse, whole columns by their header, whole rows
// by the fixed column, all by Ctrl+A; they are copied and pasted as tab-separated lines.
class TStringGrid : public QTableView {
    Q_OBJECT
public:
    TStringGrid(int colCount, int rowCount, QWidget* parent = nullptr);

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    std::string_view CellText(int col, int row) const { return model_->Store().Get(col, row); }
    // A tab, CR or LF ends what the cell takes of the text.
    void SetCellText(int col, int row, std::string_view text) { model_->SetCell(col, row, text); }

    int RowCount() const { return model_->Store().RowCount(); }
    void SetRowCount(int rowCount) { model_->SetGridRowCount(rowCount); }
    int ColCount() const { return model_->Store().ColCount(); }
    // Columns come and go at the right; the others keep their cells and widths.
    void SetColCount(int colCount) { model_->SetGridColCount(colCount); }

    void SetColWidth(int col, int designPixels);
    void SetDefaultColWidth(int designPixels);
    void SetDefaultRowHeight(int designPixels);
    // Fits the column to its widest text, the header's included (at most the visible width).
    void FitColWidth(int col);
    // The column width at which a cell shows the text whole; the widest such width among the
    // rows first to last (with sampleRows, only that many rows at each end of a longer range);
    // the width the column's shown header needs.
    int CellWidthFor(std::string_view text) const;
    int WidestCellWidth(int col, int firstRow, int lastRow, int sampleRows = 0) const;
    int HeaderWidth(int col) const;
    void SetHeaderToolTip(int col, const QString& text) { model_->SetHeaderToolTip(col, text); }
    // What the header shows for the column in place of its row-0 cell, which a copy and a save
    // take; empty: the cell. It may break into lines, and the header row grows to the tallest.
    void SetHeaderCaption(int col, const QString& text);
    // Cells drawn dimmed with a note as their tooltip, and the rows whose look has changed.
    void SetDimmedCells(std::function<bool(int col, int row)> dimmed, const QString& note)
    {
        model_->SetDimmedCells(std::move(dimmed), note);
    }
    void RestyleRows(int first, int last) { model_->RestyleRows(first, last); }

    // The current cell.
    int Col() const;
    int Row() const;
    // Moves the current cell as the keyboard would: OnSelectCell decides first.
    bool MoveTo(int col, int row);

    // The selected cells. Selecting columns or all never moves the current cell; a click on a
    // row's fixed cell makes the row's first data cell current (Shift keeps it).
    TGridRect Selection() const;
    // The rows that hold a selected cell, as (first, last) spans from top to bottom.
    std::vector<std::pair<int, int>> SelectedRowSpans() const;
    void SelectCells(const TGridRect& block);
    void SelectRows(int first, int last);
    void SelectCols(int first, int last);
    void selectAll() override;

    // Copying: the selected block as lines of tab-separated cells. In a column marked here a
    // number is copied with the user's decimal separator, so that a spreadsheet under the same
    // regional settings reads it as a number.
    void SetCopyWithUserDecimal(int col, bool on);
    bool CopyWithUserDecimal(int col) const;
    // With headers, the block's header texts come first, as one line, and every line starts
    // with the row's fixed cell (its number or name).
    QString SelectionText(bool withHeaders = false) const;
    void CopyToClipboard(bool withHeaders = false);
    // Pasting: one line per row and one tab-separated field per cell, from the current cell
    // on; the table grows by the rows it needs and the block is cut at the last column.
    // OnPaste runs after the cells are written, under the error report.
    void PasteFromClipboard();
    TGridPaste PasteText(const QString& text);
    std::function<void(QObject* Sender, const TGridPaste& Paste)> OnPaste;
    // A block whose first line names columns: for each of its fields the column it fills (-1
    // to leave it out), or nothing for a block pasted from the current cell on. Such a block
    // fills its columns from the current row down, and its first line is no row.
    std::function<std::vector<int>(const std::vector<std::string_view>& firstLine)> ColumnsOfFirstLine;

    // The context menu of the cells: "Kopiér", "Indsæt", "Markér alt" and whatever is added.
    // An added action's shortcut works while the grid has the focus.
    QMenu* ContextMenu() const { return contextMenu_; }
    void AddContextAction(QAction* action);
    QAction* CopyAction;
    QAction* PasteAction;
    QAction* SelectAllAction;

    // Empties the selected data cells; false when none was selected.
    bool ClearSelectedCells();
    // Back to the header row and rowCount - 1 empty rows, the current cell at column 1, row 1.
    void ClearRows(int rowCount);

    // Taking changes back: from RecordChanges on, every change to the cells in the columns
    // before recordedCols (below the header) is recorded; TakeChanges hands over what changed
    // since the last call (null when nothing did). ApplyChanges takes such a change back, or
    // makes it again, and marks the cells it touched (the current cell placed without
    // OnSelectCell).
    void RecordChanges(int recordedCols) { model_->RecordChanges(recordedCols); }
    std::unique_ptr<CellChanges> TakeChanges();
    void ApplyChanges(CellChanges& changes);
    // Closes the cell editor; the cell already holds what it showed.
    void CloseEditor();

    void BeginUpdate() { model_->BeginUpdate(); }
    void EndUpdate() { model_->EndUpdate(); }

    // Where a cell stands in the viewport, and the open cell editor (or null).
    QRect CellRect(int col, int row) const;
    QLineEdit* InplaceEditor() const;

    std::function<void(QObject* Sender, int ACol, int ARow, bool& CanSelect)> OnSelectCell;
    // Down on the last row, or Enter there while no cell editor is open: the handler may add
    // rows below ARow and says whether it did; the current cell then moves into the next row,
    // for Enter into its first data column. Runs under the error report.
    std::function<bool(QObject* Sender, int ARow)> OnPastLastRow;

    // Texts longer than this (in bytes) are not opened in the cell editor: typing replaces them.
    static constexpr std::size_t EditLimit = 32767;

signals:
    // The user changed cells of these rows by typing in the cell editor or by a paste.
    void RowsEdited(int firstRow, int lastRow);
    // Right after RowsEdited for the cell editor: the one cell it changed.
    void CellEdited(int col, int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class StringGridSelection;
    // Runs OnSelectCell under the error report; false when the move must not happen.
    bool AllowMove(int col, int row);
    // Tab, Shift+Tab, and Down or Enter on the last row, in the table or from the cell editor;
    // false when the key is left to the view.
    bool MoveByKey(int key, Qt::KeyboardModifiers modifiers, bool editorClosed);
    bool AddRowsPast(int row);
    void SetUpContextMenu();
    void SetUpHeaderSelection();
    void HeaderPressed(int col);
    bool TooLongToEdit(const QModelIndex& index) const;
    class TextWidths;
    void SetUpSizes();
    void FitHeaderHeight();
    void ReplaceTooLongText(const QModelIndex& index);
    TGridPaste PasteNamedColumns(const std::vector<std::vector<std::string_view>>& block, const std::vector<int>& columns);

    StringGridModel* model_;
    StringGridSelection* selection_;
    QPointer<QLineEdit> editor_;
    QMenu* contextMenu_ = nullptr;
    std::vector<bool> userDecimalCols_;
    int wheelRemainder_ = 0;
    int rowHeight_ = 24;
    int anchorCol_ = 1;
    int anchorRow_ = 1;
    bool selectingRows_ = false;
};

// Brackets a bulk change of the grid: the views hear of it once, at the end, also when a
// fault ends the change.
class StringGridUpdate {
public:
    explicit StringGridUpdate(TStringGrid& grid) : grid_(grid) { grid_.BeginUpdate(); }
    ~StringGridUpdate() { grid_.EndUpdate(); }
    StringGridUpdate(const StringGridUpdate&) = delete;
    StringGridUpdate& operator=(const StringGridUpdate&) = delete;

private:
    TStringGrid& grid_;
};
