/*
 * Builds the "Konfidensinterval" and "Mål" menus under the form's Vis menu, keeps the TableLayout
 * those choices give, and fills the grid's chosen columns from it. A change of choice goes through
 * Apply, which cancels runs, resets the grid's columns, fits the widths and starts one ColumnRun
 * over every row. A row recomputed on the GUI thread is written at once by RowComputed, while rows
 * added in one event gather into a pending range that StartPending hands to a run once the event
 * is over. Runs compute on the private thread pool and send blocks back. Each row's number in
 * rowGenerations_ decides whether a block may still write that row, so the newest computation of a
 * row wins. A timer shows the summed progress in the status bar until the last run finishes or all
 * are cancelled; both emit RunsFinished, which WaitForRuns waits on.
 */
#include "ui/main/ComputedColumns.h"

#include "core/Format.h"
#include "core/Numbers.h"
#include "core/RowOrigins.h"
#include "platform/BusyCursor.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/Translation.h"
#include "ui/main/ColumnRun.h"
#include "ui/main/ColumnWidths.h"
#include "ui/main/TableOrigins.h"
#include "ui/main/TableStatus.h"
#include "ui/main/Unit1.h"

#include <QActionGroup>
#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QThread>

#include <algorithm>
#include <functional>
#include <optional>
#include <limits>
#include <utility>

namespace {

// How often the status bar's progress text is refreshed while runs are under way.
constexpr int ProgressIntervalMs = 100;

}  // namespace

ComputedColumns::ComputedColumns(TForm1& form) : QObject(&form), form_(form)
{
    // Created without a title; the Translate callback below sets every text, so they follow the
    // interface's language.
    levelMenu = form_.Vis1->addMenu(QString());
    levels_ = new QActionGroup(this);
    levels_->setExclusive(true);
    // Each level item is checkable and in the exclusive group, so checking one unchecks the
    // others; choose runs when the item is triggered.
    const auto addLevel = [this](const QString& caption, std::function<void()> choose) {
        QAction* item = AddMenuItem(levelMenu, caption, [choose](QObject*) { choose(); });
        item->setCheckable(true);
        levels_->addAction(item);
        return item;
    };
    noLevelAction = addLevel(QString(), [this] { SetLevel(ConfidenceLevel::None); });
    level90Action = addLevel(QString(), [this] { SetLevel(ConfidenceLevel::Percent90); });
    level95Action = addLevel(QString(), [this] { SetLevel(ConfidenceLevel::Percent95); });
    level99Action = addLevel(QString(), [this] { SetLevel(ConfidenceLevel::Percent99); });
    otherLevelAction = addLevel(QString(), [this] { AskForLevel(); });
    // Only the first state; ShowChoices later checks whichever item matches Level().
    noLevelAction->setChecked(true);

    // The widths keep a reference to layout_, which Apply assigns in place, so they always read
    // the layout in force.
    widths_ = new ColumnWidths(*form_.StringGrid1, layout_, this);

    measuresMenu = form_.Vis1->addMenu(QString());
    // A measure with an empty caption gets no item, so its slot in measureActions_ stays null and
    // callers of MeasureAction must check for it.
    for (const MeasureTraits& traits : AllMeasures()) {
        if (traits.caption.empty())
            continue;
        const Measure measure = traits.measure;
        // Flips this one measure in the current set; SetMeasures then decides whether anything
        // changed.
        QAction* item = AddMenuItem(measuresMenu, QString(),
                                    [this, measure](QObject*) { SetMeasures(Measures().With(measure, !Measures().Contains(measure))); });
        item->setCheckable(true);
        measureActions_[static_cast<int>(measure)] = item;
    }
    // Every language-dependent text is set here, then the "Andet" caption and the headers are
    // shown again; FitHeaders only widens columns, so widths the user set are not lost.
    Translate(this, [this] {
        levelMenu->setTitle(tr("Konfidensinterval"));
        noLevelAction->setText(tr("Ingen"));
        // The three fixed levels share one pattern, filled with each level's percentage.
        for (const auto& [item, level] : {std::pair{level90Action, ConfidenceLevel::Percent90},
                                          std::pair{level95Action, ConfidenceLevel::Percent95},
                                          std::pair{level99Action, ConfidenceLevel::Percent99}})
            item->setText(tr("%1 %").arg(LevelPercent(level)));
        measuresMenu->setTitle(tr("Mål"));
        for (const MeasureTraits& traits : AllMeasures())
            if (QAction* item = MeasureAction(traits.measure))
                item->setText(QCoreApplication::translate("Measure", traits.caption.data()));
        ShowChoices();
        ShowCaptions();
        widths_->FitHeaders();
    });
    // Access keys are assigned over the whole main menu, the new items included; ShowChoices keeps
    // the key given to the "Andet" item.
    AssignAccessKeys(form_.MainMenu1);

    // A pool of our own: Qt paints with the global pool's threads, and a run that filled them
    // would hold up every repaint of the window until it ended.
    workers_.setMaxThreadCount(QThread::idealThreadCount());
    // The timer is started with the first run and stopped when no run remains.
    progress_.setInterval(ProgressIntervalMs);
    connect(&progress_, &QTimer::timeout, this, &ComputedColumns::ShowProgress);
    // The program may end during a run; no worker may outlive the event loop.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        // Cancelling first lets the wait end as soon as the workers see it, rather than after
        // whole runs.
        CancelRuns();
        workers_.waitForDone();
    });
}

ComputedColumns::~ComputedColumns()
{
    // Cancelled before the wait, so destruction does not sit through unfinished runs; the pool is
    // then safe to destroy with the object.
    for (ColumnRun* run : runs_)
        run->Cancel();
    workers_.waitForDone();
}

void ComputedColumns::SetLevel(ConfidenceLevel level)
{
    // Picking the level already in force rebuilds nothing and emits nothing.
    const bool changed = level != Level();
    if (changed)
        Apply(TableLayout(level, Measures()));
    // Called even without a change, so the checked item always matches the layout in force.
    ShowChoices();
    if (changed)
        emit LevelChanged(level);
}

void ComputedColumns::SetMeasures(MeasureSet measures)
{
    // Same pattern as SetLevel: rebuild and signal only on a real change, the menu checks always.
    const bool changed = measures != Measures();
    if (changed)
        Apply(TableLayout(Level(), measures));
    ShowChoices();
    if (changed)
        emit MeasuresChanged(measures);
}

void ComputedColumns::AskForLevel()
{
    // The level is shown and read with the user's decimal mark, as the input box expects.
    const char mark = DecimalSeparator();
    QString text = Level() == ConfidenceLevel::None ? QString()
                                                    : QString::fromStdString(LevelText(LevelPercent(Level()), mark));
    // True when the user confirms; text then holds what was typed.
    if (InputQuery(tr("Konfidensinterval"),
                   tr("Niveau i procent (fra 50 til %1):")
                       .arg(QString::fromStdString(LevelText(ConfidenceLevel::HighestPercent, mark))),
                   text)) {
        // An empty optional means the text is no level in the allowed range, which leads to the
        // message below.
        if (const std::optional<ConfidenceLevel> level = ConfidenceLevel::FromText(text.toStdString(), mark)) {
            SetLevel(*level);
            return;
        }
        ShowInformation(tr("\"%1\" er ikke et niveau mellem 50 og %2 %. Konfidensintervallet er uændret.")
                            .arg(text.trimmed(),
                                 QString::fromStdString(LevelText(ConfidenceLevel::HighestPercent, mark))));
    }
    // Reached on cancel or on a refused text: the "Andet" item, checked by the exclusive group
    // when it was clicked, gives way again to the item of the level in force.
    ShowChoices();
}

// The menus show the choices in force: the checked level ("Andet" naming a level of its own)
// and the checked measures.
void ComputedColumns::ShowChoices()
{
    const ConfidenceLevel level = Level();
    // Any level besides none and the three fixed ones is shown under "Andet", with its percentage
    // in the caption.
    const bool other = level != ConfidenceLevel::None && level != ConfidenceLevel::Percent90 &&
                       level != ConfidenceLevel::Percent95 && level != ConfidenceLevel::Percent99;
    QAction* chosen = level == ConfidenceLevel::None        ? noLevelAction
                      : level == ConfidenceLevel::Percent90 ? level90Action
                      : level == ConfidenceLevel::Percent95 ? level95Action
                      : level == ConfidenceLevel::Percent99 ? level99Action
                                                            : otherLevelAction;
    chosen->setChecked(true);
    const QString caption = other ? tr("Andet (%1 %)…")
                                        .arg(QString::fromStdString(LevelText(LevelPercent(level), DecimalSeparator())))
                                  : tr("Andet…");
    // The access key stays where AssignAccessKeys put it.
    const int key = otherLevelAction->text().indexOf(QLatin1Char('&'));
    // The '&' is put back at the same index in the new caption, e.g. at index 1 of the old text
    // gives "A&ndet (…)…"; a key past the end of the new caption is dropped.
    QString shown = caption;
    if (key >= 0 && key < shown.size())
        shown.insert(key, QLatin1Char('&'));
    otherLevelAction->setText(shown);
    for (const MeasureTraits& traits : AllMeasures())
        if (QAction* item = MeasureAction(traits.measure))
            item->setChecked(Measures().Contains(traits.measure));
}

void ComputedColumns::Apply(const TableLayout& layout)
{
    // Runs go first so no block computed for the old layout writes into the new columns; the
    // pending range is dropped because the full run below covers every row.
    CancelRuns();
    pendingFirst_ = pendingLast_ = -1;
    layout_ = layout;

    TStringGrid* grid = form_.StringGrid1;
    // Removing the columns forgets the values of the old choice at once.
    grid->SetColCount(TableColumn::FirstChosen);
    // With no chosen column only the fixed columns stay.
    if (layout_.ChosenCount() > 0)
        ShowColumns();
    // Fitted after the columns exist, so every new column is measured.
    widths_->Fit();
    // Row 0 holds the headers; the end row is exclusive, so this covers rows 1 to RowCount()-1.
    if (layout_.ChosenCount() > 0)
        StartRun(1, grid->RowCount());
    // Emitted even with no chosen column, since the old values were removed.
    emit ValuesChanged(1, grid->RowCount() - 1);
}

void ComputedColumns::ShowColumns()
{
    TStringGrid* grid = form_.StringGrid1;
    grid->SetColCount(layout_.ColCount());
    ShowCaptions();
    // The chosen columns start at FirstChosen and run to the layout's column count.
    for (int col = TableColumn::FirstChosen; col < layout_.ColCount(); ++col) {
        const ColumnInfo& column = layout_.Column(col);
        // The row-0 cell keeps the header that files and scripts write.
        grid->SetCells(col, 0, QString::fromStdString(column.header));
        grid->SetCopyWithUserDecimal(col, true);
    }
}

void ComputedColumns::ShowCaptions()
{
    // The window shows the headers in the interface's language.
    TStringGrid* grid = form_.StringGrid1;
    // Bounded by the grid too, because the Translate callback may run while the grid has fewer
    // columns than the layout.
    for (int col = TableColumn::FirstChosen; col < layout_.ColCount() && col < grid->ColCount(); ++col) {
        grid->SetHeaderCaption(col, QString::fromStdString(layout_.ShownCaption(col)));
        grid->SetHeaderToolTip(col, QString::fromStdString(layout_.ToolTip(col)));
    }
}

void ComputedColumns::RowComputed(int row, const DataSetNumbers& numbers)
{
    // Without chosen columns nothing is written for the row.
    if (layout_.ChosenCount() == 0)
        return;
    // One value per chosen column, all NaN until computed; on the background path the NaNs are
    // what WriteRow formats until the run writes the row.
    std::vector<double> values(static_cast<std::size_t>(layout_.ChosenCount()),
                               std::numeric_limits<double>::quiet_NaN());
    // A move recomputes one row and gets its values at once; a paste recomputes many in one
    // event, and past the first few their values are left to a run. Either way no run started
    // earlier may write the row any more.
    if (rowsAtOnce_ < MaxRowsAtOnce) {
        // The first row of an event arms a zero-delay timer that resets the count once the event
        // is over, so each event computes at most MaxRowsAtOnce rows here; a paste of 100 rows
        // computes 64 at once and leaves 36 to a run.
        if (rowsAtOnce_++ == 0)
            QTimer::singleShot(0, this, [this] { rowsAtOnce_ = 0; });
        // The vector only exists while runs are under way; a fresh number, newer than any run's,
        // makes WriteBlock skip this row for every older run.
        if (row < static_cast<int>(rowGenerations_.size()))
            rowGenerations_[static_cast<std::size_t>(row)] = nextGeneration_++;
        layout_.Compute(RowInputs{numbers.n1, numbers.n2, numbers.t, numbers.decimalMark}, values.data());
    } else {
        RowAdded(row);
    }
    // Writes the computed values, or the NaN placeholders when the row was left to a run.
    WriteRow(row, values.data());
    emit ValuesChanged(row, row);
}

void ComputedColumns::WriteRow(int row, const double* values)
{
    TStringGrid* grid = form_.StringGrid1;
    // Format writes into this buffer and returns the length it wrote.
    char text[FormatResultMaxLength];
    for (int i = 0; i < layout_.ChosenCount(); ++i) {
        const int col = TableColumn::FirstChosen + i;
        grid->SetCellText(col, row, std::string_view(text, layout_.Format(col, values[i], text)));
    }
}

void ComputedColumns::RowAdded(int row)
{
    if (layout_.ChosenCount() == 0)
        return;
    // The first row of an event arms a zero-delay timer; later rows only widen the range, so rows
    // 5, 9 and 7 give one run over rows 5 to 9, the rows between included.
    if (pendingFirst_ < 0) {
        pendingFirst_ = pendingLast_ = row;
        QTimer::singleShot(0, this, &ComputedColumns::StartPending);
        return;
    }
    pendingFirst_ = std::min(pendingFirst_, row);
    pendingLast_ = std::max(pendingLast_, row);
}

void ComputedColumns::RowsRestored(int firstRow, int lastRow)
{
    // Widening the pending range by both ends covers every row between them.
    RowAdded(firstRow);
    RowAdded(lastRow);
}

void ComputedColumns::RowsRemoved(int rowCount)
{
    // Trims the pending range to the rows left: with 15 rows left, a range 10 to 20 becomes 10 to
    // 14 and a range from 15 on is dropped.
    if (pendingFirst_ >= rowCount)
        pendingFirst_ = pendingLast_ = -1;
    else if (pendingFirst_ >= 0)
        pendingLast_ = std::min(pendingLast_, rowCount - 1);
    if (runs_.empty())
        return;
    // A run may hold inputs of rows that are gone, or that will come back with other texts.
    CancelRuns();
    // One new run over every remaining data row replaces what the cancelled runs would have
    // written.
    if (layout_.ChosenCount() > 0)
        StartRun(1, rowCount);
}

void ComputedColumns::TableCleared()
{
    // Also clears generations and the progress message, and ends a WaitForRuns under way.
    CancelRuns();
    pendingFirst_ = pendingLast_ = -1;
}

void ComputedColumns::StartPending()
{
    if (pendingFirst_ < 0)
        return;
    const int first = pendingFirst_;
    // Clamped to the grid, since rows may have been removed since they were added.
    const int end = std::min(pendingLast_ + 1, form_.StringGrid1->RowCount());
    // Reset before the run starts, so rows added from here on begin a new range.
    pendingFirst_ = pendingLast_ = -1;
    if (layout_.ChosenCount() > 0 && first < end)
        StartRun(first, end);
}

void ComputedColumns::StartRun(int firstRow, int endRow)
{
    // The inputs are those the rows' results were computed from, taken here on the GUI thread;
    // a row changed since keeps bounds that belong to its results, and a row without results
    // gets empty bound cells.
    const RowOrigins& origins = form_.Origins->Origins();
    std::vector<std::optional<RowInputs>> inputs;
    inputs.reserve(static_cast<std::size_t>(endRow - firstRow));
    for (int row = firstRow; row < endRow; ++row)
        inputs.push_back(origins.Inputs(row));

    // One number for the whole run; rows grow with 0, which no computation holds since numbering
    // starts at 1, and the run's rows are marked so older runs no longer write them.
    const uint64_t generation = nextGeneration_++;
    if (rowGenerations_.size() < static_cast<std::size_t>(endRow))
        rowGenerations_.resize(static_cast<std::size_t>(endRow), 0);
    std::fill(rowGenerations_.begin() + firstRow, rowGenerations_.begin() + endRow, generation);

    auto* run = new ColumnRun(firstRow, std::move(inputs), layout_, generation, &workers_, this);
    // Each block and the end of the run come back to this object, which writes the cells and
    // tidies up.
    connect(run, &ColumnRun::BlockReady, this, [this, run](const ColumnBlock& block) { WriteBlock(run, block); });
    connect(run, &ColumnRun::Finished, this, [this, run] { RunFinished(run); });
    runs_.push_back(run);
    // The first run starts the progress timer; later runs share it.
    if (!progress_.isActive())
        progress_.start();
}

void ComputedColumns::WriteBlock(const ColumnRun* run, const ColumnBlock& block)
{
    TStringGrid* grid = form_.StringGrid1;
    const int perRow = layout_.ChosenCount();
    // The texts are laid out row by row, perRow to a row: 30 texts with 3 chosen columns are 10
    // rows.
    const int rows = static_cast<int>(block.cells.lengths.size()) / perRow;
    std::size_t place = 0;
    std::size_t offset = 0;
    // The update is bracketed so the grid can take all the block's cells as one change.
    grid->BeginUpdate();
    for (int i = 0; i < rows; ++i) {
        const int row = block.firstRow + i;
        // A row claimed by a newer computation is skipped, but its texts are still read so place
        // and offset stay on the next row.
        const bool current = rowGenerations_[static_cast<std::size_t>(row)] == run->Generation();
        for (int col = TableColumn::FirstChosen; col < TableColumn::FirstChosen + perRow; ++col) {
            const std::string_view text = block.cells.Text(place++, offset);
            if (current)
                grid->SetCellText(col, row, text);
        }
    }
    grid->EndUpdate();
    // Covers the whole block, skipped rows included.
    emit ValuesChanged(block.firstRow, block.firstRow + rows - 1);
}

void ComputedColumns::RunFinished(ColumnRun* run)
{
    // The run is deleted later because this is called from its own signal.
    runs_.erase(std::remove(runs_.begin(), runs_.end(), run), runs_.end());
    run->deleteLater();
    if (!runs_.empty())
        return;
    // Only when the last run ends: the generations, kept only while runs are under way, are
    // dropped and the progress message goes.
    progress_.stop();
    rowGenerations_.clear();
    rowGenerations_.shrink_to_fit();
    form_.StatusBar1->clearMessage();
    emit RunsFinished();
}

void ComputedColumns::CancelRuns()
{
    for (ColumnRun* run : runs_) {
        run->Cancel();
        run->deleteLater();
    }
    const bool wereRunning = !runs_.empty();
    // Tells WaitForRuns that its wait ended by cancelling rather than by the runs finishing.
    cancelledWhileWaiting_ = wereRunning;
    runs_.clear();
    progress_.stop();
    rowGenerations_.clear();
    rowGenerations_.shrink_to_fit();
    form_.StatusBar1->clearMessage();
    // Emitted only when runs were stopped, which ends a WaitForRuns loop.
    if (wereRunning)
        emit RunsFinished();
}

void ComputedColumns::ShowProgress()
{
    // Summed over all runs: runs of 1000 and 500 rows with 800 and 100 done show 900 of 1500.
    int64_t done = 0;
    int64_t total = 0;
    for (const ColumnRun* run : runs_) {
        done += run->RowsDone();
        total += run->RowCount();
    }
    // A message over the table's own status text, which shows again when the run is over.
    form_.StatusBar1->showMessage(ProgressText(done, total));
}

QString ComputedColumns::ProgressText(int64_t done, int64_t total) const
{
    // Named for what is computed: intervals, measures, or both.
    const bool intervals = Level() != ConfidenceLevel::None;
    // Only measures are computed when no level is chosen.
    const bool measures = !Measures().Empty();
    const QString what = intervals && measures ? tr("Konfidensintervaller og mål")
                         : intervals           ? tr("Konfidensintervaller")
                                               : tr("Mål");
    return tr("%1: %2 af %3 rækker").arg(what, TableStatus::Count(done), TableStatus::Count(total));
}

bool ComputedColumns::WaitForRuns()
{
    // A pending range is started first so its run is waited for too.
    StartPending();
    if (runs_.empty())
        return true;
    BusyCursor busy;
    ShowProgress();
    // Reset here and set again only by CancelRuns; a run that finishes normally leaves it false,
    // so the result is true.
    cancelledWhileWaiting_ = false;
    QEventLoop loop;
    connect(this, &ComputedColumns::RunsFinished, &loop, &QEventLoop::quit);
    // Repaints, timers and the runs' blocks are still handled; clicks and keys are not.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !cancelledWhileWaiting_;
}
