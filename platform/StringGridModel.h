#pragma once

#include "platform/CellStore.h"

#include <QAbstractTableModel>
#include <QHash>
#include <functional>
#include <string_view>

// The cells of a string grid as a Qt model. Row 0 of the grid is the header and is not a
// model row; column 0 is a model column that can never be selected or edited.
//
// A cell may hold a text of any length, but the views are given at most a bounded prefix of
// it to lay out and draw, so a cell of many megabytes costs no more on screen than a short one.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Characters of a cell that a view lays out, and that a tooltip shows.
    static constexpr int DisplayLimit = 2000;
    static constexpr int ToolTipLimit = 1000;

    StringGridModel(int colCount, int rowCount, QObject* parent);

    CellStore& Store() { return store_; }
    const CellStore& Store() const { return store_; }

    void SetGridRowCount(int rowCount);
    // Only the header row stays, followed by empty rows up to the count; the memory of every
    // other text is given back.
    void ResetRows(int rowCount);
    void SetGridColCount(int colCount);
    void SetHeaderToolTip(int col, const QString& text);
    // What the header shows for the column instead of its cell in row 0, which stays as it is
    // (a caption in the interface's language over a header that files keep); empty: the cell.
    void SetHeaderCaption(int col, const QString& text);
    // Stores what a cell can hold of the text: everything before its first tab or line break.
    void SetCell(int col, int row, std::string_view text);

    // Cells drawn dimmed, with the note as their tooltip, wherever dimmed says so (grid
    // coordinates); for example results that no longer belong to the texts beside them.
    void SetDimmedCells(std::function<bool(int col, int row)> dimmed, const QString& note);
    // The look of these grid rows has changed; their texts have not.
    void RestyleRows(int first, int last);
    // The note of a dimmed cell; empty elsewhere.
    static constexpr int NoteRole = Qt::UserRole + 1;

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

signals:
    // The user changed a cell through the cell editor (grid coordinates).
    void EditedByUser(int col, int row);

private:
    void AnnounceRows(int gridRowCount);
    QString HeaderText(int col) const;

    CellStore store_;
    int announcedRows_;  // grid rows the views know of, the header included
    int updateDepth_ = 0;
    int dirtyFirst_ = -1;
    int dirtyLast_ = -1;
    QHash<int, QString> headerToolTips_;
    QHash<int, QString> headerCaptions_;
    std::function<bool(int col, int row)> dimmed_;
    QString dimmedNote_;
};

// The first characters of a UTF-8 text, cut at a character boundary; the text itself when it
// is not longer.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);
// The text for a tooltip: at most ToolTipLimit characters, broken into lines, and a note
// saying how much was left out.
QString BoundedToolTip(std::string_view text);
