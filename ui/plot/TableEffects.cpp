#include "ui/plot/TableEffects.h"

#include "core/Numbers.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/ReportCopy.h"
#include "ui/plot/TableIntervals.h"
#include "ui/main/IntervalColumns.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QStatusBar>

TableEffects::TableEffects(TStringGrid& grid, const RowOrigins& origins, QWidget& mainWindow)
    : QObject(&mainWindow), grid_(grid), origins_(origins), mainWindow_(mainWindow)
{
    CopyAsText = new QAction(QStringLiteral("Kopiér som tekst"), &grid);
    CopyAsText->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(CopyAsText, &QAction::triggered, this, [this] { RunHandler([this] { CopyAsTextClick(CopyAsText); }); });
    grid.AddContextAction(CopyAsText);
}

TableEffects::~TableEffects() = default;

QString OutOfDateNotCopied(int rows)
{
    if (rows == 1)
        return QStringLiteral("1 markeret række er ændret efter beregningen og er ikke kopieret.");
    return QStringLiteral("%1 markerede rækker er ændret efter beregningen og er ikke kopieret.").arg(rows);
}

void TableEffects::ConnectIntervals(IntervalColumns& columns)
{
    tableIntervals_ = std::make_unique<TableIntervals>(columns, grid_, origins_);
    SetIntervals(tableIntervals_.get());
    connect(&columns, &IntervalColumns::LevelChanged, this, [this] { IntervalsChanged(); });
    connect(&columns, &IntervalColumns::MeasuresChanged, this, [this] { IntervalsChanged(); });
    connect(&columns, &IntervalColumns::BoundsChanged, this, [this](int firstRow, int lastRow) {
        if (plot_)
            plot_->RowsChanged(firstRow, lastRow);
    });
}

void TableEffects::SetIntervals(const RowIntervals* intervals)
{
    intervals_ = intervals;
    if (plot_)
        plot_->SetIntervals(intervals);
}

void TableEffects::IntervalsChanged()
{
    if (plot_)
        plot_->IntervalsChanged();
}

TPlotForm* TableEffects::Plot() const
{
    return plot_;
}

TPlotForm* TableEffects::ShowPlot()
{
    if (!plot_) {
        plot_ = new TPlotForm(grid_, origins_, intervals_, &mainWindow_);
        emit PlotCreated(plot_);
    }
    plot_->Show();
    return plot_;
}

void TableEffects::CopyAsTextClick(QObject*)
{
    const ReportCopy copy = ReportTextOfRows(origins_, SelectedGridRows(grid_), intervals_, DecimalSeparator(), MaxReportLines, &grid_);
    if (copy.lines > 0)
        QGuiApplication::clipboard()->setText(copy.text);
    if (auto* window = qobject_cast<QMainWindow*>(&mainWindow_); window && copy.outOfDate > 0)
        window->statusBar()->showMessage(OutOfDateNotCopied(copy.outOfDate), OutOfDateMessageMs);
    if (copy.cut)
        ShowInformation(QStringLiteral("Kun de første %1 markerede rækker med resultater er kopieret som tekst.")
                            .arg(MaxReportLines));
}
