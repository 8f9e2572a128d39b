#pragma once

#include <QObject>

class QAction;
class TForm1;

// "Vis" > "Genberegn straks": while it is on, leaving an edited n1, n2 or t cell (Enter, a
// move, a click elsewhere) recomputes its row at once, as a move into its eta_squared cell
// would, faults included. Off at the first start; the choice is remembered.
class RecomputeAtOnce : public QObject {
    Q_OBJECT
public:
    explicit RecomputeAtOnce(TForm1& form);

    QAction* Genberegnstraks1;

    bool On() const;
    void SetOn(bool on);

    // Where the choice is remembered between runs (RememberedChoices).
    static inline const char* SettingKey = "Tabel/GenberegnStraks";

private:
    void CellEdited(int col, int row);
    // The edited cell has been left: its row is recomputed once.
    void Left();

    TForm1& form_;
    int editedRow_ = -1;
};
