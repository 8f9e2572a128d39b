#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

// The cell editor. What it takes from the clipboard or a drop is only what stands before the
// first tab or line break, since a cell can hold neither. A block of several cells pasted
// while the editor is fresh (just opened, its whole text selected, nothing typed) closes it
// and goes into the table as a paste of the table would.
class GridCellEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit GridCellEditor(QWidget* parent);

    void PasteFrom(QClipboard::Mode mode);
    // The cell's text when the editor opened; Escape gives it back to the cell (Reverted).
    void SetOriginal(const QString& text) { original_ = text; }
    void Revert();
    // As F2 opens it: the caret after the text, nothing selected; the editor is not fresh.
    void PlaceCaretAtEnd();
    bool Fresh() const;

signals:
    void Reverted(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString original_;
    bool edited_ = false;
    bool caretPlaced_ = false;
};

// Draws the cells: the fixed column like the header, every text that does not fit cut with
// "…"; hovering over such a text shows it in a tooltip. The cell follows every keystroke of
// its editor; Escape gives the cell back its text from before the edit and closes the editor;
// Enter, Tab and Shift+Tab commit and close it, and ClosedByKey tells the grid of a Tab.
class StringGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    StringGridDelegate(QObject* parent, QPointer<QLineEdit>& editor);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Whether the cell's text is drawn cut.
    bool Elided(const QStyleOptionViewItem& option, const QModelIndex& index) const;

signals:
    // After the editor was committed and closed by Tab or Backtab.
    void ClosedByKey(int key);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QPointer<QLineEdit>& editor_;
};
