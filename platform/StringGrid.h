#pragma once

#include "platform/StringGridModel.h"

#include <QPointer>
#include <QLineEdit>
#include <QTableView>
#include <functional>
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
    void SetHeaderToolTip(int col, const QString& text) { model_->SetHeaderToolTip(col, text); }
    // What the header shows for the column in place of its row-0 cell, which stays as it is.
    void SetHeaderCaption(int col, const QString& text) { model_->SetHeaderCaption(col, text); }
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

    // The selected cells. Selecting whole rows, columns or all never moves the current cell.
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
    // A column whose cells are copied as this function gives them rather than as they stand
    // (a shortened number copied whole, say); null to copy the cells as they stand.
    void SetCopyText(int col, std::function<std::string(int row)> text);
    QString SelectionText() const;
    void CopyToClipboard();
    // Pasting: one line per row and one tab-separated field per cell, from the current cell
    // on; the table grows by the rows it needs and the block is cut at the last column.
    // OnPaste runs after the cells are written, under the error report.
    void PasteFromClipboard();
    TGridPaste PasteText(const QString& text);
    std::function<void(QObject* Sender, const TGridPaste& Paste)> OnPaste;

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

    void BeginUpdate() { model_->BeginUpdate(); }
    void EndUpdate() { model_->EndUpdate(); }

    // Where a cell stands in the viewport, and the open cell editor (or null).
    QRect CellRect(int col, int row) const;
    QLineEdit* InplaceEditor() const;

    std::function<void(QObject* Sender, int ACol, int ARow, bool& CanSelect)> OnSelectCell;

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
    void SetUpContextMenu();
    void SetUpHeaderSelection();
    void HeaderPressed(int col);
    bool TooLongToEdit(const QModelIndex& index) const;
    void ReplaceTooLongText(const QModelIndex& index);

    StringGridModel* model_;
    StringGridSelection* selection_;
    QPointer<QLineEdit> editor_;
    QMenu* contextMenu_ = nullptr;
    std::vector<bool> userDecimalCols_;
    std::vector<std::function<std::string(int row)>> copyTexts_;
    int wheelRemainder_ = 0;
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
