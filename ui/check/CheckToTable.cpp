/*
 * Turns checked t-test results into rows of the main table. AddToTable walks the given results in
 * order and skips any test that yields no t. For the rest it takes n1 and n2 from EvenSplit when
 * the df is whole and even, and otherwise asks the user through a TSplitDialog. Each accepted
 * result becomes one data set, written between the form's BeginDataSet and EndDataSet with
 * RecomputeRow in between. Cancelling the dialog stops the walk and returns the counts reached so
 * far.
 */
#include "ui/check/CheckToTable.h"

#include "core/Numbers.h"
#include "core/TableColumns.h"
#include "platform/StringGrid.h"
#include "ui/check/CheckResultModel.h"
#include "ui/main/RowRecompute.h"
#include "ui/main/Unit1.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// Caps every group size at the largest int32, which also fits the spin boxes' int range; EvenSplit
// refuses a df above 2·LargestGroup − 2, so each half, df/2 + 1, stays within this cap.
constexpr int LargestGroup = std::numeric_limits<int32_t>::max();

// Swaps every '.' for the user's decimal mark, so with a comma setting "2.50" becomes "2,50"
// before it is written to the table.
QString WithUserMark(QString t)
{
    t.replace(QLatin1Char('.'), QLatin1Char(DecimalSeparator()));
    return t;
}

}  // namespace

TSplitDialog::TSplitDialog(const QString& resultText, double df, bool wholeDf, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Gruppernes størrelse"));
    if (parent)
        setFont(parent->font());
    // N is df + 2 because a pooled two-group t has df = n1 + n2 − 2; for example, df = 21 gives N
    // = 23.
    const double total = df + 2;
    QString why;
    // A whole df is printed without decimals, a decimal one with up to ten significant digits, so
    // that the user sees the value that blocked the split.
    if (wholeDf)
        why = tr("df = %1 giver N = %2 i alt, som ikke kan deles ligeligt i to grupper.")
                  .arg(QString::number(df, 'f', 0), QString::number(total, 'f', 0));
    else
        why = tr("df = %1 er ikke et helt tal (Welchs test), så gruppernes størrelse kan ikke udledes af den.")
                  .arg(QString::number(df, 'g', 10));
    Prompt = new QLabel(resultText + QStringLiteral("\n\n") + why + QLatin1Char('\n') +
                            tr("Hvor mange var der i hver gruppe?"),
                        this);
    Prompt->setWordWrap(true);
    N1Box = new QSpinBox(this);
    N2Box = new QSpinBox(this);
    // Both boxes first get the full range; the whole-df branch then narrows it.
    for (QSpinBox* box : {N1Box, N2Box})
        box->setRange(1, LargestGroup);
    // Clamped to LargestGroup before the cast so that a huge N cannot overflow int; for df = 21,
    // half = floor(23 / 2) = 11.
    const auto half = static_cast<int>(std::min<double>(LargestGroup, std::floor(total / 2)));
    if (wholeDf) {
        // Each box runs from 1 to N − 1, so the other box, which holds the remainder, stays at 1
        // or more; for df = 21 the boxes start at 11 and 12.
        const auto all = static_cast<int>(std::min<double>(LargestGroup, total));
        N1Box->setRange(1, all - 1);
        N2Box->setRange(1, all - 1);
        N1Box->setValue(half);
        N2Box->setValue(all - half);
        // The two handlers keep n1 + n2 equal to N; the blocker stops the set value from firing
        // the other handler, which would otherwise echo the change back.
        connect(N1Box, &QSpinBox::valueChanged, this, [this, all](int n1) {
            const QSignalBlocker block(N2Box);
            N2Box->setValue(all - n1);
        });
        connect(N2Box, &QSpinBox::valueChanged, this, [this, all](int n2) {
            const QSignalBlocker block(N1Box);
            N1Box->setValue(all - n2);
        });
    } else {
        // With a decimal df the sizes are independent and start at floor and ceil of N/2; for df =
        // 17.4, N = 19.4 gives 9 and 10. std::max keeps both within the range of 1 upward.
        N1Box->setValue(std::max(1, half));
        N2Box->setValue(std::max(1, static_cast<int>(std::min<double>(LargestGroup, std::ceil(total / 2)))));
    }
    // The & makes Alt+1 (and Alt+2 below) a shortcut that moves focus to the buddy box.
    auto* n1Label = new QLabel(QStringLiteral("n&1:"), this);
    n1Label->setBuddy(N1Box);
    auto* n2Label = new QLabel(QStringLiteral("n&2:"), this);
    n2Label->setBuddy(N2Box);

    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setDefault(true);
    SkipButton = new QPushButton(tr("&Spring over"), this);
    CancelButton = new QPushButton(tr("Annuller"), this);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    // Skip closes with Skipped (2), which differs from Accepted (1) and Rejected (0), so the
    // caller can tell all three answers apart.
    connect(SkipButton, &QPushButton::clicked, this, [this] { done(Skipped); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* sizes = new QGridLayout;
    sizes->addWidget(n1Label, 0, 0);
    sizes->addWidget(N1Box, 0, 1);
    sizes->addWidget(n2Label, 1, 0);
    sizes->addWidget(N2Box, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(SkipButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Prompt);
    layout->addLayout(sizes);
    layout->addLayout(buttons);
    // Focus and selection let the user type over n1 at once.
    N1Box->setFocus();
    N1Box->selectAll();
}

// Returns equal halves only for a whole, even df from 0 to the cap; a nonzero half marks a df that
// is not whole, and !(df >= 0) also turns away NaN. For df = 20 each half is 11; for df = 21 fmod
// leaves 1, so the result is empty and the dialog asks.
std::optional<std::pair<int64_t, int64_t>> EvenSplit(const ReportedResult& result)
{
    const double df = result.df.value;
    if (result.df.half != 0 || !(df >= 0) || df > 2.0 * LargestGroup - 2 || std::fmod(df, 2) != 0)
        return std::nullopt;
    const auto each = static_cast<int64_t>(df / 2) + 1;
    return std::pair{each, each};
}

AddedToTable AddToTable(TForm1& form, const std::vector<const ListedResult*>& results, QWidget* parent)
{
    AddedToTable outcome;
    for (const ListedResult* listed : results) {
        const ReportedResult& result = listed->checked.result;
        const QString t = TText(result);
        // A result with no t counts as skipped, not as an error.
        if (!HasT(result.test) || t.isEmpty()) {
            ++outcome.skipped;
            continue;
        }
        std::optional<std::pair<int64_t, int64_t>> split = EvenSplit(result);
        if (!split) {
            TSplitDialog dialog(QString::fromStdString(result.text), result.df.value, result.df.half == 0, parent);
            const int answer = dialog.exec();
            // Rejected ends the whole run; data sets added before it stay in the table.
            if (answer == QDialog::Rejected) {
                outcome.cancelled = true;
                return outcome;
            }
            if (answer == TSplitDialog::Skipped) {
                ++outcome.skipped;
                continue;
            }
            split = std::pair<int64_t, int64_t>{dialog.N1Box->value(), dialog.N2Box->value()};
        }
        TStringGrid& grid = *form.StringGrid1;
        // The cells are written between BeginDataSet and EndDataSet, and RecomputeRow fills the
        // row's computed columns from the n1, n2 and t just set.
        const int32_t row = form.BeginDataSet();
        grid.SetCells(TableColumn::N1, row, QString::number(split->first));
        grid.SetCells(TableColumn::N2, row, QString::number(split->second));
        grid.SetCells(TableColumn::T, row, WithUserMark(t));
        RecomputeRow(form, row);
        form.EndDataSet();
        ++outcome.added;
    }
    return outcome;
}
