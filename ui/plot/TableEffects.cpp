/*
 * Holds the table's plot window and its "Kopiér som tekst" action for the main window. The
 * constructor puts the action into the grid's context menu. ConnectColumns passes level, measure
 * and value changes on to the plot while one exists, and ShowPlot builds that plot on demand with
 * the layout last set. The copy reads the grid's selection, notes stale rows in the status bar and
 * tells of a cut at MaxReportLines.
 */
#include "ui/plot/TableEffects.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/Translation.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/ReportCopy.h"
#include "ui/main/ComputedColumns.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QStatusBar>

TableEffects::TableEffects(TStringGrid& grid, const RowOrigins& origins, QWidget& mainWindow)
    : QObject(&mainWindow), grid_(grid), origins_(origins), mainWindow_(mainWindow)
{
    // The action is created with the grid as its parent.
    CopyAsText = new QAction(&grid);
    Translate(CopyAsText, [this] { CopyAsText->setText(tr("Kopiér som tekst")); });
    CopyAsText->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(CopyAsText, &QAction::triggered, this, [this] { RunHandler([this] { CopyAsTextClick(CopyAsText); }); });
    grid.AddContextAction(CopyAsText);
}

TableEffects::~TableEffects() = default;

QString OutOfDateNotCopied(int rows)
{
    // One row takes its own singular sentence; any other count is filled into the plural one.
    if (rows == 1)
        return TableEffects::tr("1 markeret række er ændret efter beregningen og er ikke kopieret.");
    return TableEffects::tr("%1 markerede rækker er ændret efter beregningen og er ikke kopieret.").arg(rows);
}

void TableEffects::ConnectColumns(ComputedColumns& columns)
{
    // The layout is kept even without a plot, since ShowPlot hands layout_ to a window it builds
    // later; the signals below reach only an existing plot.
    SetLayout(&columns.Layout());
    const auto changed = [this] {
        if (plot_)
            plot_->ColumnsChanged();
    };
    connect(&columns, &ComputedColumns::LevelChanged, this, changed);
    connect(&columns, &ComputedColumns::MeasuresChanged, this, changed);
    connect(&columns, &ComputedColumns::ValuesChanged, this, [this](int firstRow, int lastRow) {
        if (plot_)
            plot_->RowsChanged(firstRow, lastRow);
    });
}

void TableEffects::SetLayout(const TableLayout* layout)
{
    layout_ = layout;
    if (plot_)
        plot_->SetLayout(layout);
}

TPlotForm* TableEffects::Plot() const
{
    return plot_;
}

TPlotForm* TableEffects::ShowPlot()
{
    if (!plot_) {
        // plot_ is a QPointer, so it becomes null if the window is destroyed, and the next
        // ShowPlot builds a new one.
        plot_ = new TPlotForm(grid_, origins_, layout_, &mainWindow_);
        // Emitted before Show, so receivers can set up the window before its first showing.
        emit PlotCreated(plot_);
    }
    plot_->Show();
    return plot_;
}

void TableEffects::CopyAsTextClick(QObject*)
{
    const ReportCopy copy = ReportTextOfRows(origins_, SelectedGridRows(grid_), layout_, Style, MaxReportLines, &grid_);
    // With no line to copy, the clipboard keeps what it held.
    if (copy.lines > 0)
        QGuiApplication::clipboard()->setText(copy.text);
    // The note needs a status bar, so it appears only when the main widget is a QMainWindow.
    if (auto* window = qobject_cast<QMainWindow*>(&mainWindow_); window && copy.outOfDate > 0)
        window->statusBar()->showMessage(OutOfDateNotCopied(copy.outOfDate), OutOfDateMessageMs);
    if (copy.cut)
        ShowInformation(tr("Kun de første %1 markerede rækker med resultater er kopieret som tekst.")
                            .arg(MaxReportLines));
}
