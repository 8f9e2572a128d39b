#pragma once

#include <QObject>

#include <set>

class TStringGrid;
class TableLayout;

// How wide the table's columns are, from the table's description (TableLayout). With only the
// six fixed columns, as designed. With chosen columns, every column as wide as its shown header
// and the texts it usually holds, so that all of them fit a wide screen side by side. Either
// way, texts written later widen their column up to the widest text it shows whole, and the
// window with it where the screen has room. The texts are measured on a sample of the rows,
// never on all of a million. A column the user has sized (a drag or a double click on its
// header's border) keeps the user's width until its column goes.
class ColumnWidths : public QObject {
    Q_OBJECT
public:
    ColumnWidths(TStringGrid& grid, const TableLayout& layout, QObject* parent);

    // Every column anew, for the layout shown now.
    void Fit();
    // After the headers changed their language: a column too narrow for its header is widened,
    // never narrowed.
    void FitHeaders();

    // Rows measured at each end of a longer range of rows.
    static constexpr int SampleRows = 200;

private:
    void RowsChanged(int first, int last);
    void Grow();
    bool Chosen() const;
    void SetWidth(int col, int width);
    // The widest text of the column among the rows, up to its widest whole text.
    int ContentWidth(int col, int first, int last) const;

    TStringGrid& grid_;
    const TableLayout& layout_;
    std::set<int> userSized_;
    bool sizing_ = false;
    int pendingFirst_ = -1;
    int pendingLast_ = -1;
};
