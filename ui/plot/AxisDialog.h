#pragma once

#include "ui/plot/PlotAxis.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;

// "Akse": the value axis of the measure shown, fitted to the lines, or from and to as the user
// writes them in their own notation. A wrong entry is said in the dialog, which stays open.
class AxisDialog : public QDialog {
    Q_OBJECT
public:
    AxisDialog(const QString& measureName, const std::optional<AxisRange>& current, const PlotAxis& shown,
               bool logarithmic, char decimalMark, QWidget* parent);

    QRadioButton* FittedButton;
    QRadioButton* FixedButton;
    QLineEdit* FromEdit;
    QLineEdit* ToEdit;
    QLabel* ProblemLabel;

    // The choice once accepted: none for the fitted axis.
    std::optional<AxisRange> Choice() const { return choice_; }

    void accept() override;

private:
    bool logarithmic_;
    char decimalMark_;
    std::optional<AxisRange> choice_;
};
