#pragma once

#include <QObject>

class QLabel;
class TStringGrid;

// While the results table holds only its one empty row, a short grey hint in its empty area
// says how data gets in. It lets clicks through and goes as soon as any cell of the row has
// text or the table has more rows.
class TableHint : public QObject {
    Q_OBJECT
public:
    explicit TableHint(TStringGrid& grid);

    static QString Text();
    bool Shown() const;
    QLabel* Label() const { return label_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool TableEmpty() const;
    void Update();
    void Place();

    TStringGrid& grid_;
    QLabel* label_;
    QObject* viewport_ = nullptr;
};
