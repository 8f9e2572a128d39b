#pragma once

#include <QObject>

class QAction;
class QMenu;
class RowNaming;
class TForm1;

// The menu "Rediger" of the main window, between "Data" and "Vis", and the table's context
// menu: both show the same actions, in the same order. Undoing is the table history's,
// copying, pasting and selecting are the table's own actions, "Kopiér som tekst" is the report
// text's, naming a row and recomputing the selected rows are their own modules'; clearing is
// made here.
class EditMenu : public QObject {
    Q_OBJECT
public:
    explicit EditMenu(TForm1& form);

    QMenu* editMenu;
    QAction* undoAction;
    QAction* redoAction;
    QAction* copyAction;
    // The selected block with its header texts on a line of their own.
    QAction* copyWithHeadersAction;
    QAction* copyAsTextAction;
    QAction* pasteAction;
    QAction* selectAllAction;
    // "Navngiv række…".
    RowNaming* naming;
    QAction* nameRowAction;
    QAction* recomputeSelectedAction;
    QAction* clearCellsAction;
    QAction* clearTableAction;

    // Empties the selected data cells.
    void ClearCellsClick(QObject* Sender);
    // Brings the table back to its start state, after asking when it holds data that is not
    // saved.
    void ClearTableClick(QObject* Sender);

    static QString ClearQuestion();

private:
    TForm1& form_;
};
