#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;
class RowIntervals;
class TPlotForm;
class TStringGrid;

// What the table's effect sizes offer beyond the table: the plot window and "Kopiér som
// tekst". The main window creates one and hands it the intervals when they exist.
class TableEffects : public QObject {
    Q_OBJECT
public:
    TableEffects(TStringGrid& grid, QWidget& mainWindow);

    // "Kopiér som tekst" (Ctrl+Shift+C): the selected rows as report text on the clipboard.
    QAction* CopyAsText;

    void SetIntervals(const RowIntervals* intervals);
    // The level or some bounds have changed.
    void IntervalsChanged();

    // The plot window, built on its first showing; the same one after that.
    TPlotForm* ShowPlot();
    TPlotForm* Plot() const;

    void CopyAsTextClick(QObject* Sender);

private:
    TStringGrid& grid_;
    QWidget& mainWindow_;
    const RowIntervals* intervals_ = nullptr;
    QPointer<TPlotForm> plot_;
};
