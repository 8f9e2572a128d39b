#pragma once

#include <QObject>

class QAction;
class QMenu;
class TForm1;

// The menu "Rediger" of the main window, between "Data" and "Vis", and the table's context
// menu: both show the same actions, in the same order. Copying, pasting and selecting are the
// table's own actions, "Kopiér som tekst" is the report text's; clearing is made here.
class EditMenu : public QObject {
    Q_OBJECT
public:
    explicit EditMenu(TForm1& form);

    QMenu* editMenu;
    QAction* copyAction;
    QAction* copyAsTextAction;
    QAction* pasteAction;
    QAction* selectAllAction;
    QAction* clearCellsAction;
    QAction* clearTableAction;

    // Empties the selected data cells.
    void ClearCellsClick(QObject* Sender);
    // Brings the table back to its start state, after asking when it holds data.
    void ClearTableClick(QObject* Sender);

    static QString ClearQuestion();

private:
    bool TableHoldsData() const;

    TForm1& form_;
};
