#pragma once

#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "ui/plot/TableRows.h"

#include <functional>
#include <memory>
#include <vector>

class ForestView;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TStringGrid;

// The window "Effektplot": a forest plot of the table's rows with results, which follows the
// table while it is open. Built once, on its first showing, and only hidden when closed.
class TPlotForm : public TForm {
    Q_OBJECT
public:
    TPlotForm(TStringGrid& grid, const RowIntervals* intervals, QWidget* parent = nullptr);
    ~TPlotForm() override;

    QComboBox* MeasureBox;
    QCheckBox* LogarithmicBox;
    QPushButton* SaveButton;
    ForestView* View;
    QLabel* CountLabel;
    TSaveDialog SaveDialog1;

    // Where the level and the bounds come from; none means no intervals.
    void SetIntervals(const RowIntervals* intervals);
    // The table rows selected now, in order; by default those of the grid's selection.
    std::function<std::vector<int>()> SelectedRows;

    // The table, the level or the bounds have changed; shown at the next paint.
    void TableChanged();
    // What "Gem billede…" does once the dialog has given a name and a file type (1 SVG, 2 PNG).
    void SaveImage(const QString& fileName, int filterIndex);

    const TablePlotRows& Rows() const { return *rows_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SaveButtonClick(QObject* Sender);
    void Refresh();
    void ApplyStyle();
    void ShowCounts();

    TStringGrid& grid_;
    const RowIntervals* intervals_ = nullptr;
    std::unique_ptr<TablePlotRows> rows_;
    bool stale_ = false;
    bool refreshQueued_ = false;
    QString savedNote_;
};

// The rows of the grid's selection, in order and each once.
std::vector<int> SelectedGridRows(const TStringGrid& grid);

