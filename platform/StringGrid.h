#pragma once

#include "platform/CellStore.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QLineEdit>
#include <QTableView>
#include <functional>
#include <string_view>
#include <vector>

class StringGridSelection;

// The cells of a string grid as a Qt model. Row 0 of the grid is the header and is not a
// model row; column 0 is a model column that can never be selected or edited.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    StringGridModel(int colCount, int rowCount, QObject* parent);

    CellStore& Store() { return store_; }
    const CellStore& Store() const { return store_; }

    void SetGridRowCount(int rowCount);
    void SetCell(int col, int row, std::string_view text);

    // Columns added or removed at the right at run time, and the tooltip of a header cell.
    void SetGridColCount(int colCount);
    void SetHeaderHint(int col, const QString& hint);

    // While an update runs, changes are collected and announced once at its end, so that
    // loading a million rows does not announce a million insertions.
    void BeginUpdate();
    void EndUpdate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void AnnounceRows(int gridRowCount);

    CellStore store_;
    int announcedRows_;  // grid rows the views know of, the header included
    std::vector<QString> headerHints_;
    int updateDepth_ = 0;
    int dirtyFirst_ = -1;
    int dirtyLast_ = -1;
};

// The platform's string grid: text cells addressed by column, then row; a fixed header row 0
// and fixed column 0; OnSelectCell before every move of the current cell.
class TStringGrid : public QTableView {
    Q_OBJECT
public:
    TStringGrid(int colCount, int rowCount, QWidget* parent = nullptr);

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    std::string_view CellText(int col, int row) const { return model_->Store().Get(col, row); }
    void SetCellText(int col, int row, std::string_view text) { model_->SetCell(col, row, text); }

    int RowCount() const { return model_->Store().RowCount(); }
    void SetRowCount(int rowCount) { model_->SetGridRowCount(rowCount); }
    int ColCount() const { return model_->Store().ColCount(); }
    // New columns come empty with the default width; a current cell in a removed column goes
    // to the last column left without OnSelectCell, as the user did not move it.
    void SetColCount(int colCount);
    // The tooltip of a column's header cell.
    void SetColHint(int col, const QString& hint);

    void SetColWidth(int col, int designPixels);
    void SetDefaultColWidth(int designPixels);
    void SetDefaultRowHeight(int designPixels);

    // The current cell.
    int Col() const;
    int Row() const;
    // Moves the current cell as the keyboard would: OnSelectCell decides first.
    bool MoveTo(int col, int row);

    void BeginUpdate() { model_->BeginUpdate(); }
    void EndUpdate() { model_->EndUpdate(); }

    // Where a cell stands in the viewport, and the open cell editor (or null).
    QRect CellRect(int col, int row) const;
    QLineEdit* InplaceEditor() const;

    std::function<void(QObject* Sender, int ACol, int ARow, bool& CanSelect)> OnSelectCell;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class StringGridSelection;
    // Runs OnSelectCell under the error report; false when the move must not happen.
    bool AllowMove(int col, int row);

    StringGridModel* model_;
    StringGridSelection* selection_;
    QPointer<QLineEdit> editor_;
    int wheelRemainder_ = 0;
};
