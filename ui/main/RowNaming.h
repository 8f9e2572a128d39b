#pragma once

#include <QObject>

class QAction;
class TForm1;

// "Rediger" > "Navngiv række…": asks for a name and puts it into the current row's "Nummer"
// cell, as one step that can be undone. The name goes with the row into the plot, the report
// text and a copy with headers; "Nummer" stays a cell the keys cannot reach.
class RowNaming : public QObject {
    Q_OBJECT
public:
    explicit RowNaming(TForm1& form);

    QAction* nameRowAction;

    void NameRowClick(QObject* Sender);

    static QString Caption();
    static QString Prompt(int row);

private:
    TForm1& form_;
};
