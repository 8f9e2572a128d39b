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
    TPlotForm(TStringGrid& grid, const RowOrigins& origins, const TableLayout* layout, QWidget* parent = nullptr);
    ~TPlotForm() override;

    QComboBox* MeasureBox;
    QCheckBox* LogarithmicBox;
    QPushButton* SaveButton;
    ForestView* View;
    QLabel* CountLabel;
    TSaveDialog SaveDialog1;

    // The table's columns: its level and measures; none means no intervals and no measures.
    void SetLayout(const TableLayout* layout);
    // The measure chosen in MeasureBox.
    Measure ShownMeasure() const;
    // The table rows selected now, in order; by default those of the grid's selection.
    std::function<std::vector<int>()> SelectedRows;

    // The table has changed, all of it or the rows first to last; shown once the events of
    // the moment are handled, or when the window is shown again.
    void TableChanged();
    void RowsChanged(int first, int last);
    // The level or the measures have changed.
    void ColumnsChanged();
    // What "Gem billede…" does once the dialog has given a name and a file type (1 SVG, 2 PNG).
    void SaveImage(const QString& fileName, int filterIndex);

    const TablePlotRows& Rows() const { return *rows_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SaveButtonClick(QObject* Sender);
    void QueueRefresh();
    void Refresh();
    // Goes on finding the rows with results, a slice at a time between other events.
    void ContinueScan();
    void ApplyStyle();
    void ShowCounts();

    TStringGrid& grid_;
    const RowOrigins& origins_;
    const TableLayout* layout_ = nullptr;
    std::unique_ptr<TablePlotRows> rows_;
    // What has changed since the last refresh: everything, or the rows first to last.
    bool staleAll_ = false;
    int staleFirst_ = -1;
    int staleLast_ = -1;
    bool refreshQueued_ = false;
    bool scanQueued_ = false;
    // What the status line says about the picture saved last, in the interface's language.
    std::function<QString()> savedNote_;
};

// The rows of the grid's selection, in order and each once.
std::vector<int> SelectedGridRows(const TStringGrid& grid);

