#pragma once

#include "ui/check/CheckRun.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;
class TForm1;

// Asks how the participants of one result divide into two groups, where its df does not tell:
// an odd df (N = df + 2 cannot be split evenly) or a decimal one (Welch). With a whole df the
// two sizes always add up to N.
class TSplitDialog : public QDialog {
    Q_OBJECT
public:
    // The answers besides Accepted (OK) and Rejected ("Annuller", Escape).
    static constexpr int Skipped = 2;

    TSplitDialog(const QString& resultText, double df, bool wholeDf, QWidget* parent);

    QLabel* Prompt;
    QSpinBox* N1Box;
    QSpinBox* N2Box;
    QPushButton* OkButton;
    QPushButton* SkipButton;
    QPushButton* CancelButton;
};

// n1 and n2 of (df + 2) / 2 each, where df is whole and even.
std::optional<std::pair<int64_t, int64_t>> EvenSplit(const ReportedResult& result);

struct AddedToTable {
    int added = 0;
    int skipped = 0;  // tests that give no t, and results the user skipped
    bool cancelled = false;
};

// Puts n1, n2 and t of the results into the main table, one data set each, through the main
// window's rule for adding a data set, and computes their results. The dialog asks for the
// split where the df is odd or decimal; t is written with the user's decimal mark.
AddedToTable AddToTable(TForm1& form, const std::vector<const ListedResult*>& results, QWidget* parent);
