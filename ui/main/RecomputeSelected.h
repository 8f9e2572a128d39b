#pragma once

#include <QObject>

class QAction;
class TForm1;

// "Rediger" > "Genberegn markerede rækker" (also in the table's context menu): computes the
// selected rows again on request, for rows whose texts changed after their results were
// computed. One step for "Fortryd".
class RecomputeSelected : public QObject {
    Q_OBJECT
public:
    explicit RecomputeSelected(TForm1& form);

    QAction* recomputeSelectedAction;

    // Row by row from the top, as a move into the row's eta_squared cell would: a valid row gets
    // its results, one that is not keeps its cells, and a floating-point fault stops at its row
    // and goes on to the error report. The status bar says how many rows got results.
    void RecomputeSelectedClick(QObject* Sender);

private:
    TForm1& form_;
};
