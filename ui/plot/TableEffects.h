#pragma once

#include "core/ReportText.h"

#include <QObject>
#include <QPointer>
#include <QString>

class ComputedColumns;
class QAction;
class QWidget;
class RowOrigins;
class TPlotForm;
class TStringGrid;
class TableLayout;

// The status bar's note when "Kopiér som tekst" left out rows changed since their computation.
QString OutOfDateNotCopied(int rows);
inline constexpr int OutOfDateMessageMs = 15000;

// What the table's effect sizes offer beyond the table: the plot window and "Kopiér som
// tekst". The main window creates one and hands it the intervals when they exist.
class TableEffects : public QObject {
    Q_OBJECT
public:
    TableEffects(TStringGrid& grid, const RowOrigins& origins, QWidget& mainWindow);
    ~TableEffects() override;

    // "Kopiér som tekst" (Ctrl+Shift+C): the selected rows as report text on the clipboard, in
    // the style chosen under "Vis" > "Rapportlinje" (English with a point at the first start).
    QAction* CopyAsText;
    ReportStyle Style = ReportStyle::English;

    // Reads the level and the measures of the main window's chosen columns and follows their
    // changes.
    void ConnectColumns(ComputedColumns& columns);
    void SetLayout(const TableLayout* layout);

    // The plot window, built on its first showing; the same one after that.
    TPlotForm* ShowPlot();
    TPlotForm* Plot() const;

    void CopyAsTextClick(QObject* Sender);

signals:
    // The plot window has just been built, before its first showing.
    void PlotCreated(TPlotForm* plot);

private:
    TStringGrid& grid_;
    const RowOrigins& origins_;
    QWidget& mainWindow_;
    const TableLayout* layout_ = nullptr;
    QPointer<TPlotForm> plot_;
};
