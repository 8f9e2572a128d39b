/*
 * Asks whether the plot's value axis is fitted or fixed, and reads a fixed from/to range in the
 * user's decimal mark. The constructor fills the edits from the current fixed range or, when there
 * is none, from the axis shown. accept checks the entries and keeps the dialog open with a message
 * in ProblemLabel until they are valid. The caller reads Choice after the dialog is accepted.
 */
#include "ui/plot/AxisDialog.h"

#include "core/Format.h"
#include "core/Numbers.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Tries 0 to 5 decimals and takes the first one at which the scaled value is within 1e-9 of a
// whole number. If none fits, it uses 6. For example, 2.5 fails at 0 decimals and fits at 1,
// giving "2,5" with a comma mark, while 1/3 gets 6 decimals.
QString Text(double value, char decimalMark)
{
    // As few decimals as show the value, up to six.
    for (int decimals = 0; decimals < 6; ++decimals)
        if (std::fabs(value * std::pow(10.0, decimals) - std::round(value * std::pow(10.0, decimals))) < 1e-9)
            return QString::fromStdString(FormatDecimal(value, decimals, decimalMark));
    return QString::fromStdString(FormatDecimal(value, 6, decimalMark));
}

// Surrounding blanks are ignored. Empty text, text that does not read as a decimal in the given
// mark, and a value that is not finite as a double all give nullopt.
std::optional<double> Read(const QLineEdit* edit, char decimalMark)
{
    const QByteArray text = edit->text().trimmed().toUtf8();
    Extended value;
    if (text.isEmpty() || !TryReadDecimal(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), decimalMark, value))
        return std::nullopt;
    FloatStatus status;
    const double number = value.ToDouble(status);
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

}  // namespace

AxisDialog::AxisDialog(const QString& measureName, const std::optional<AxisRange>& current, const PlotAxis& shown,
                       bool logarithmic, char decimalMark, QWidget* parent)
    : QDialog(parent), logarithmic_(logarithmic), decimalMark_(decimalMark), choice_(current)
{
    setWindowTitle(tr("Akse"));
    FittedButton = new QRadioButton(tr("Tilpasset punkterne og de fleste intervaller"), this);
    FixedButton = new QRadioButton(tr("Fast:"), this);
    FromEdit = new QLineEdit(Text(current ? current->from : shown.Lowest(), decimalMark), this);
    ToEdit = new QLineEdit(Text(current ? current->to : shown.Highest(), decimalMark), this);
    ProblemLabel = new QLabel(this);
    ProblemLabel->setWordWrap(true);
    (current ? FixedButton : FittedButton)->setChecked(true);

    auto* range = new QFormLayout;
    range->setContentsMargins(24, 0, 0, 0);
    range->addRow(tr("&Fra:"), FromEdit);
    range->addRow(tr("&Til:"), ToEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Annuller"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(tr("Aksen for %1:").arg(measureName), this));
    column->addWidget(FittedButton);
    column->addWidget(FixedButton);
    column->addLayout(range);
    column->addWidget(ProblemLabel);
    column->addWidget(buttons);

    // The edits are enabled only while the fixed axis is chosen. follow is applied once here, then
    // again on every toggle.
    const auto follow = [this] {
        FromEdit->setEnabled(FixedButton->isChecked());
        ToEdit->setEnabled(FixedButton->isChecked());
    };
    follow();
    connect(FixedButton, &QRadioButton::toggled, this, follow);
    // Typing a value chooses the fixed axis.
    for (QLineEdit* edit : {FromEdit, ToEdit})
        connect(edit, &QLineEdit::textEdited, this, [this] { FixedButton->setChecked(true); });
    connect(buttons, &QDialogButtonBox::accepted, this, &AxisDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &AxisDialog::reject);
}

// The fitted choice needs no entries and clears any range. The checks run in order: both values
// readable, From strictly below To (so equal values are refused), and From above 0 on a
// logarithmic axis. Focus goes to From when From is unreadable, and otherwise to To. For example,
// From 5 with To 2 puts the cursor in To.
void AxisDialog::accept()
{
    if (FittedButton->isChecked()) {
        choice_.reset();
        QDialog::accept();
        return;
    }
    const std::optional<double> from = Read(FromEdit, decimalMark_);
    const std::optional<double> to = Read(ToEdit, decimalMark_);
    QString problem;
    if (!from || !to)
        problem = tr("Skriv to tal med dit decimaltegn (%1).").arg(QLatin1Char(decimalMark_));
    else if (!(*from < *to))
        problem = tr("Fra skal være mindre end Til.");
    else if (logarithmic_ && !(*from > 0))
        problem = tr("En logaritmisk akse skal begynde over 0.");
    if (!problem.isEmpty()) {
        ProblemLabel->setText(problem);
        (from ? ToEdit : FromEdit)->setFocus();
        return;
    }
    choice_ = AxisRange{*from, *to};
    QDialog::accept();
}
