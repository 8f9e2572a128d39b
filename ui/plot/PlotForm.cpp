/*
 * The plot window: a bar with the measure, a logarithmic switch, the axis button and the save
 * button above a ForestView that reads the grid through TablePlotRows. Changes to the grid's model
 * are only marked as stale, a whole table or one span of rows, and applied together by a Refresh
 * queued on the event loop while the window is visible. The rows are scanned in slices of 100000
 * on the event loop, the view's scroll range growing after each until all are found; then the view
 * is rebuilt so the axis fits every line. ApplyStyle turns the controls and the kept axis ranges
 * into a PlotStyle for the view, and ShowCounts writes the status line and keeps the scan going.
 * SaveImage picks at most one page of lines and writes them as a picture.
 */
#include "ui/plot/PlotForm.h"

#include "core/Numbers.h"
#include "io/FileError.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/StringGrid.h"
#include "platform/Translation.h"
#include "ui/plot/AxisDialog.h"
#include "ui/plot/ForestView.h"
#include "ui/plot/PlotExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

// "1 linje" or "3 linjer", with the user's own digit grouping, as in every status text.
QString Count(int count, const QString& one, const QString& many)
{
    // Only the plural text takes the number, formatted by the current locale.
    return count == 1 ? one : many.arg(QLocale().toString(count));
}

}

TPlotForm::TPlotForm(TStringGrid& grid, const RowOrigins& origins, const TableLayout* tableLayout, QWidget* parent)
    : TForm(parent), grid_(grid), origins_(origins), layout_(tableLayout)
{
    // The window owns the rows; the view keeps only a pointer to them, handed over below.
    rows_ = std::make_unique<TablePlotRows>(grid_, origins_, layout_);
    // Reads the grid's selection when a picture is saved.
    SelectedRows = [this] { return SelectedGridRows(grid_); };

    auto* client = new QWidget(this);
    auto* bar = new QHBoxLayout;
    auto* measureLabel = new QLabel(client);
    MeasureBox = new QComboBox(client);
    // Only plotted measures are offered; each item's data is the measure's number, which
    // ShownMeasure reads back.
    for (const MeasureTraits& traits : AllMeasures())
        if (Plotted(traits.measure))
            MeasureBox->addItem(QString::fromLatin1(traits.name.data(), static_cast<qsizetype>(traits.name.size())),
                                static_cast<int>(traits.measure));
    measureLabel->setBuddy(MeasureBox);
    LogarithmicBox = new QCheckBox(client);
    // Enabled by ApplyStyle only while f_squared is shown.
    LogarithmicBox->setEnabled(false);
    AxisButton = new QPushButton(client);
    SaveButton = new QPushButton(client);
    bar->addWidget(measureLabel);
    bar->addWidget(MeasureBox);
    bar->addWidget(LogarithmicBox);
    bar->addWidget(AxisButton);
    bar->addStretch(1);
    bar->addWidget(SaveButton);

    View = new ForestView(client);
    CountLabel = SetBarAndBody(*this, client, bar, View);


    connect(MeasureBox, &QComboBox::currentIndexChanged, this, [this] { ApplyStyle(); });
    connect(LogarithmicBox, &QCheckBox::toggled, this, [this] { ApplyStyle(); });
    connect(AxisButton, &QPushButton::clicked, this, [this] { AxisButtonClick(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { RunHandler([this] { SaveButtonClick(SaveButton); }); });

    // Every change of the table reaches the view through its model: typing, a recomputed row,
    // a load, a paste, new rows.
    // Model row r is table row r + 1, below the header.
    const QAbstractItemModel* model = grid_.model();
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                // Model rows 0 to 4 are table rows 1 to 5.
                RowsChanged(topLeft.row() + 1, bottomRight.row() + 1);
            });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { RowsChanged(first + 1, last + 1); });
    // A removal or reset shifts or replaces rows, so the whole table is read again.
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { TableChanged(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { TableChanged(); });

    View->SetRows(rows_.get());
    Translate(this, [this, measureLabel] {
        SetCaption(tr("Effektplot"));
        measureLabel->setText(tr("Mål:"));
        LogarithmicBox->setText(tr("Logaritmisk akse"));
        AxisButton->setText(tr("Akse…"));
        SaveButton->setText(tr("Gem billede…"));
        SaveDialog1.Filter = tr("SVG-billede|*.svg|PNG-billede|*.png");
        // The plot's title and headers are painted in the language.
        ApplyStyle();
    });
    SetPosition(374, 101);
    SetClientSize(700, 560);
}

TPlotForm::~TPlotForm() = default;

Measure TPlotForm::ShownMeasure() const
{
    const QVariant measure = MeasureBox->currentData();
    // With no current item the plot shows eta_squared.
    return measure.isValid() ? static_cast<Measure>(measure.toInt()) : Measure::EtaSquared;
}

void TPlotForm::SetLayout(const TableLayout* layout)
{
    layout_ = layout;
    // The old rows are destroyed here while the view still points at them; SetRows right after,
    // before any paint can run, hands it the new ones.
    rows_ = std::make_unique<TablePlotRows>(grid_, origins_, layout_);
    View->SetRows(rows_.get());
    ShowCounts();
}

void TPlotForm::TableChanged()
{
    staleAll_ = true;
    QueueRefresh();
}

void TPlotForm::RowsChanged(int first, int last)
{
    // Changes merge into one span: rows 5 to 8 and then 20 to 22 leave 5 to 22 stale, the rows
    // between included.
    staleFirst_ = staleFirst_ < 0 ? first : std::min(staleFirst_, first);
    // staleLast_ is -1 when nothing is stale, so the first span's end always wins.
    staleLast_ = std::max(staleLast_, last);
    QueueRefresh();
}

void TPlotForm::ColumnsChanged()
{
    // The range of f_squared is found anew, in slices like the rows.
    staleAll_ = true;
    QueueRefresh();
}

void TPlotForm::QueueRefresh()
{
    // A hidden window queues nothing; the stale marks stay and showEvent refreshes when it
    // appears.
    if (!isVisible() || refreshQueued_)
        return;
    // A load or a paste announces many changes at once; they are shown together.
    refreshQueued_ = true;
    // A zero timer runs after the current event, so a burst of changes ends in one Refresh.
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        // The window may have been hidden in the meantime.
        if (isVisible())
            Refresh();
    });
}

void TPlotForm::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    Refresh();
}

void TPlotForm::Refresh()
{
    // Nothing stale, nothing to read: showing the window again costs no reload.
    if (!staleAll_ && staleFirst_ < 0)
        return;
    // A whole reload covers any stale span as well.
    if (staleAll_)
        rows_->Reload();
    else if (staleFirst_ >= 0)
        rows_->RowsChanged(staleFirst_, staleLast_);
    staleAll_ = false;
    staleFirst_ = staleLast_ = -1;
    // The note of a saved picture no longer holds once the table has changed.
    savedNote_ = nullptr;
    ApplyStyle();
}

void TPlotForm::ContinueScan()
{
    // At most one slice is pending; a finished scan queues none.
    if (scanQueued_ || rows_->Complete())
        return;
    scanQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        scanQueued_ = false;
        // About two milliseconds of work, so that the window answers all the while.
        constexpr int SliceRows = 100000;
        // A true result means the scan is not done: only the scroll range grows. Otherwise the
        // view is rebuilt.
        if (rows_->ScanMore(SliceRows))
            View->LinesAdded();
        else
            View->Refresh();  // every line found: the f_squared axis is fitted to them all
        ShowCounts();
        // Chains the next slice through the timer, so the calls back and forth with ShowCounts do
        // not deepen the stack.
        ContinueScan();
    });
}

void TPlotForm::ApplyStyle()
{
    PlotStyle style;
    style.measure = ShownMeasure();
    LogarithmicBox->setEnabled(style.measure == Measure::FSquared);
    style.fSquaredScale = LogarithmicBox->isChecked() ? AxisScale::Logarithmic : AxisScale::Linear;
    style.decimalMark = DecimalSeparator();
    // A set axis that the scale cannot show (from 0 on a logarithmic one) gives way to the fitted.
    if (const std::optional<AxisRange> range = AxisRangeOf(style.measure);
        range && (style.measure != Measure::FSquared || style.fSquaredScale == AxisScale::Linear || range->from > 0))
        style.axisRange = range;
    View->SetStyle(style);
    ShowCounts();
}

void TPlotForm::ShowCounts()
{
    // While lines are still being found, the count reads as so far and the scan goes on.
    if (!rows_->Complete()) {
        CountLabel->setText(Count(rows_->LineCount(), tr("1 linje indtil nu …"), tr("%1 linjer indtil nu …")));
        ContinueScan();
        return;
    }
    QString text = Count(rows_->LineCount(), tr("1 linje."), tr("%1 linjer.")) + QLatin1Char(' ');
    const int leftOut = rows_->LeftOut();
    const int outOfDate = rows_->OutOfDate();
    if (leftOut == 0 && outOfDate == 0)
        text += tr("Ingen rækker er udeladt.");
    if (leftOut > 0)
        text += Count(leftOut, tr("1 række uden resultater er udeladt."), tr("%1 rækker uden resultater er udeladt."));
    if (outOfDate > 0)
        text += (leftOut > 0 ? QStringLiteral(" ") : QString()) +
                Count(outOfDate, tr("1 række er ændret og ikke genberegnet."), tr("%1 rækker er ændret og ikke genberegnet."));
    if (savedNote_)
        text += QLatin1Char(' ') + savedNote_();
    CountLabel->setText(text);
}

std::optional<AxisRange> TPlotForm::AxisRangeOf(Measure measure) const
{
    const auto kept = axisRanges_.find(measure);
    return kept == axisRanges_.end() ? std::nullopt : std::optional<AxisRange>(kept->second);
}

void TPlotForm::SetAxisRange(Measure measure, const std::optional<AxisRange>& range)
{
    // No range erases the kept one, so the fitted axis returns.
    if (range)
        axisRanges_[measure] = *range;
    else
        axisRanges_.erase(measure);
    ApplyStyle();
}

void TPlotForm::AxisButtonClick()
{
    const Measure measure = ShownMeasure();
    const bool logarithmic = measure == Measure::FSquared && LogarithmicBox->isChecked();
    // The fields start at the axis shown now.
    const PlotAxis shown = View->Painter() ? View->Painter()->Axis() : PlotAxis::Unit(DecimalSeparator());
    AxisDialog dialog(MeasureBox->currentText(), AxisRangeOf(measure), shown, logarithmic, DecimalSeparator(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The kept range changes and the view is restyled before anyone hears of it.
    SetAxisRange(measure, dialog.Choice());
    emit AxisRangeChosen(measure);
}

void TPlotForm::SaveButtonClick(QObject*)
{
    if (!SaveDialog1.Execute(this))
        return;
    SaveImage(SaveDialog1.FileName, SaveDialog1.FilterIndex);
}

void TPlotForm::SaveImage(const QString& chosenName, int filterIndex)
{
    // Applies any change still queued, so the picture shows the table as it is now.
    Refresh();
    // The name's own type wins; a name without one gets the type chosen in the dialog.
    QString fileName = chosenName;
    // Filter 2 is PNG: "plot" with filter 2 becomes "plot.png", while "plot.svg" stays SVG
    // whatever the filter.
    ImageFormat format = filterIndex == 2 ? ImageFormat::Png : ImageFormat::Svg;
    if (fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        format = ImageFormat::Png;
    else if (fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive))
        format = ImageFormat::Svg;
    else
        fileName += format == ImageFormat::Png ? QStringLiteral(".png") : QStringLiteral(".svg");

    // More lines than a page holds: those of the table's selection, else the first ones.
    rows_->ScanAll();
    const int total = rows_->LineCount();
    std::vector<int> lines;
    std::function<QString()> note;
    if (total <= PageLines) {
        for (int line = 0; line < total; ++line)
            lines.push_back(line);
    } else {
        // Selected table rows give the lines drawn from them; fewer than two lines count as no
        // selection.
        lines = rows_->LinesOfRows(SelectedRows ? SelectedRows() : std::vector<int>{});
        if (lines.size() >= 2) {
            const int selected = static_cast<int>(lines.size());
            if (selected > PageLines) {
                // 300 selected lines keep their first 200, and the note says so.
                lines.resize(PageLines);
                note = [selected, total] {
                    return tr("De første %1 af de %2 linjer i tabellens markering; i alt %3 linjer.")
                        .arg(QLocale().toString(PageLines), QLocale().toString(selected), QLocale().toString(total));
                };
            } else {
                note = [selected, total] {
                    return tr("De %1 linjer i tabellens markering; i alt %2 linjer.")
                        .arg(QLocale().toString(selected), QLocale().toString(total));
                };
            }
        } else {
            // The one selected line, if any, is dropped for the first page of lines.
            lines.clear();
            for (int line = 0; line < PageLines; ++line)
                lines.push_back(line);
            note = [total] { return tr("De første %1 af %2 linjer.").arg(QLocale().toString(PageLines), QLocale().toString(total)); };
        }
    }

    std::vector<PlotLine> picture;
    picture.reserve(lines.size());
    for (const int line : lines)
        picture.push_back(rows_->Line(line));
    // The level of the whole table, so the whiskers stand for the same interval as on screen.
    const PlotLineList pictureRows(std::move(picture), rows_->LevelPercent());
    try {
        // UTF-16 keeps names outside ASCII intact on every platform.
        SavePlotImage(std::filesystem::path(fileName.toStdU16String()), pictureRows, View->Style(),
                      note ? note() : QString(), format);
    } catch (const EFileError& error) {
        // On a failed save the status line keeps no note of it.
        ShowInformation(QString::fromStdString(error.Message()));
        return;
    }
    // The picture's note is kept in the status line until the next Refresh.
    savedNote_ = [note] { return tr("Billedet er gemt.") + (note ? QLatin1Char(' ') + note() : QString()); };
    ShowCounts();
}

std::vector<int> SelectedGridRows(const TStringGrid& grid)
{
    std::vector<int> rows;
    // Each span is inclusive; rows come in the order of the spans.
    for (const auto& [first, last] : grid.SelectedRowSpans())
        for (int row = first; row <= last; ++row)
            rows.push_back(row);
    return rows;
}
