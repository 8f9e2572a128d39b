/*
 * Checks a manuscript text, typed, pasted or read from a file, for its reported statistical
 * results, and shows them both as a list and as tinted, underlined marks in the text. An edit
 * restarts a pause timer. When the timer fires, CheckNow cancels any running check, raises
 * generation_ and starts a CheckRun whose Finished signal carries that generation, so RunFinished
 * drops the results of any run a later edit superseded. Files are read on a worker thread through
 * a QFutureWatcher, with a shared progress object that both feeds the progress bar and carries the
 * stop request. Buttons copy, save or add the chosen results to the main window's table.
 */
#include "ui/check/CheckForm.h"

#include "io/FileError.h"
#include "io/SafeFile.h"
#include "platform/Application.h"
#include "platform/BusyCursor.h"
#include "platform/Controls.h"
#include "platform/FileNames.h"
#include "platform/Translation.h"
#include "ui/check/CheckResultModel.h"
#include "ui/check/CheckToTable.h"
#include "ui/main/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

namespace {

// The pause after a keystroke before the text is checked again.
constexpr int PauseMs = 400;
// Progress shows about ten times a second.
constexpr int ProgressMs = 100;
// Marks in the text beyond this many would make every repaint of the text slow; the list
// holds all results all the same.
constexpr std::size_t MostMarks = 5000;

// The mark of p's status in the text: a colour and a line of its own for each status, so
// that not the colour alone tells them apart.
QTextCharFormat::UnderlineStyle MarkLine(Status status)
{
    // Consistent results get a single line, one-tailed ones a dashed line, and inconsistent and
    // decision results a wavy line; every other status falls through to the dotted line below the
    // switch.
    switch (status) {
    case Status::Consistent:
        return QTextCharFormat::SingleUnderline;
    case Status::OneTailed:
        return QTextCharFormat::DashUnderline;
    case Status::Inconsistent:
    case Status::Decision:
        return QTextCharFormat::WaveUnderline;
    case Status::NotChecked:
    case Status::None:
        break;
    }
    return QTextCharFormat::DotLine;
}

QTextEdit::ExtraSelection Mark(QTextDocument* document, int begin, int end, Status status)
{
    // characterCount counts the document's closing paragraph separator, so the last cursor
    // position is length - 1; both ends are clamped there, so spans from an older, longer text
    // cannot place the cursor past the end.
    const int length = document->characterCount();
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(document);
    mark.cursor.setPosition(std::min(begin, length - 1));
    mark.cursor.setPosition(std::min(end, length - 1), QTextCursor::KeepAnchor);
    QColor colour = StatusColour(status);
    mark.format.setUnderlineStyle(MarkLine(status));
    mark.format.setUnderlineColor(colour);
    // The background is the status colour at alpha 48 of 255, a faint tint, while the underline
    // keeps the full colour.
    colour.setAlpha(48);
    mark.format.setBackground(colour);
    return mark;
}

// Where printed sits in text from `from` on, blanks and line breaks counting as one blank: the
// span of an effect size within its result; begin == end when it is not there.
std::pair<int, int> Find(const QString& text, int from, int to, const QString& printed)
{
    // Each start in [from, to) is tried in turn, walking printed and text together; a blank in
    // printed matches a whole run of blanks, so "d = 0.45" is found in "d  =\n0.45" and the end
    // lies past the whole run.
    const auto blank = [](QChar ch) { return ch.isSpace(); };
    for (int start = from; start < to; ++start) {
        int at = start;
        int k = 0;
        while (k < printed.size() && at < to) {
            if (blank(printed[k])) {
                // A blank in printed needs at least one blank in the text; otherwise this start
                // fails.
                if (!blank(text[at]))
                    break;
                while (at < to && blank(text[at]))
                    ++at;
                ++k;
            } else if (text[at] == printed[k]) {
                ++at;
                ++k;
            } else {
                break;
            }
        }
        // Only a complete match counts; a match cut off at `to` moves on to the next start.
        if (k == printed.size())
            return {start, at};
    }
    // No start matched, or from was already at to: the empty span tells ShowMarks to skip this
    // effect.
    return {from, from};
}

// A button whose caption, and tooltip where it has one, follow the interface's language.
QPushButton* NewButton(QWidget* parent, const char* caption, const char* tip = nullptr)
{
    auto* button = new QPushButton(parent);
    // The lambda looks caption and tip up through tr each time it runs, so the untranslated
    // literals are kept and only the null tip is skipped.
    Translate(button, [button, caption, tip] {
        button->setText(TCheckForm::tr(caption));
        if (tip)
            button->setToolTip(TCheckForm::tr(tip));
    });
    return button;
}

// "1 resultat er kopieret." or "3 resultater er kopieret.": both forms are whole texts, so
// that a translation may word each as its language needs.
QString Plural(std::size_t count, const QString& one, const QString& many)
{
    // Only the many form takes the count through %1: 3 gives "3 resultater er kopieret.", while 1
    // gives the one form unchanged.
    return count == 1 ? one : many.arg(count);
}

}  // namespace

// Builds the button bar, the text above a splitter holding the summary and the result list, and
// the status bar's progress and stop controls, then the timers, the read watcher and the
// connections between them.
TCheckForm::TCheckForm(TForm1& mainWindow) : TForm(&mainWindow), mainWindow_(mainWindow)
{
    auto* client = new QWidget(this);
    OpenButton = NewButton(client, QT_TR_NOOP("&Åbn fil…"));
    CopyButton = NewButton(client, QT_TR_NOOP("&Kopiér"),
                           QT_TR_NOOP("Kopierer de valgte resultater, eller hele listen, som tabulatorsepareret tekst"));
    SaveButton = NewButton(client, QT_TR_NOOP("&Gem som TSV…"));
    AddButton = NewButton(client, QT_TR_NOOP("&Tilføj til tabellen"),
                          QT_TR_NOOP("Føjer n1, n2 og t for de valgte resultater til hovedvinduets tabel"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(OpenButton);
    bar->addStretch(1);
    bar->addWidget(CopyButton);
    bar->addWidget(SaveButton);
    bar->addWidget(AddButton);

    TextBox = new QPlainTextEdit(client);
    // Tab leaves the text, as in a form, rather than replace the chosen result by a tab.
    TextBox->setTabChangesFocus(true);
    SummaryLabel = new QLabel(client);
    SummaryLabel->setWordWrap(true);
    model_ = new CheckResultModel(this);
    ResultList = new QTableView(client);
    ResultList->setModel(model_);

    ResultList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ResultList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ResultList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultList->setWordWrap(false);
    ResultList->verticalHeader()->hide();
    // Every row is one line of the list's font plus 6 pixels, fixed, so no row resizes to its
    // contents.
    ResultList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ResultList->verticalHeader()->setDefaultSectionSize(ResultList->fontMetrics().height() + 6);
    ResultList->horizontalHeader()->setStretchLastSection(true);
    // One starting width in pixels for each of the model's columns; the last column still
    // stretches to fill the view.
    const int widths[CheckResultModel::ColCount] = {45, 40, 220, 55, 50, 85, 100, 115, 115, 400};
    for (int col = 0; col < CheckResultModel::ColCount; ++col)
        ResultList->setColumnWidth(col, widths[col]);

    auto* lower = new QWidget(client);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(SummaryLabel);
    lowerLayout->addWidget(ResultList, 1);
    auto* splitter = new QSplitter(Qt::Vertical, client);
    splitter->addWidget(TextBox);
    splitter->addWidget(lower);
    // Equal stretch factors share extra height evenly between text and list, and neither pane can
    // be dragged shut.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);

    StatusLabel = SetBarAndBody(*this, client, bar, splitter);
    Progress = new QProgressBar(this);
    // The bar counts in permille, the scale both branches of ShowProgress produce.
    Progress->setRange(0, 1000);
    Progress->setTextVisible(false);
    Progress->setMaximumWidth(160);
    StopButton = NewButton(this, QT_TR_NOOP("&Stop"));
    statusBar()->addPermanentWidget(Progress);
    statusBar()->addPermanentWidget(StopButton);
    // Both stay hidden until ShowBusy(true) shows them for a read or a check.
    Progress->hide();
    StopButton->hide();

    OpenDialog1.DefaultExt = QStringLiteral("txt");
    SaveDialog1.DefaultExt = QStringLiteral("tsv");
    // The caption depends on shownFile_, so it is built here together with the other translated
    // texts.
    Translate(this, [this] {
        SetCaption(shownFile_.isEmpty() ? tr("Tjek rapporterede resultater")
                                        : tr("Tjek rapporterede resultater – %1").arg(shownFile_));
        TextBox->setPlaceholderText(tr("Indsæt eller skriv teksten fra et manuskript her, eller åbn en tekst-, HTML- "
                                       "eller PDF-fil. Hvert t-, F-, r-, χ²-, z- og Q-resultat i teksten tjekkes og "
                                       "vises i listen nedenfor."));
        TextBox->setAccessibleName(tr("Tekst"));
        ResultList->setAccessibleName(tr("Resultater"));
        OpenDialog1.Filter = tr("Manuskripter|*.txt;*.html;*.htm;*.pdf|Tekst|*.txt|HTML|*.html;*.htm|PDF|*.pdf|"
                                "Alle filer|*");
        SaveDialog1.Filter = tr("Tabulatorsepareret tekst|*.tsv");
    });

    // Single-shot and restarted by each edit in TextChanged, so a check starts PauseMs after the
    // last keystroke, not once every PauseMs while typing goes on.
    pause_ = new QTimer(this);
    pause_->setSingleShot(true);
    pause_->setInterval(PauseMs);
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(ProgressMs);
    reading_ = new QFutureWatcher<DocumentText>(this);

    connect(TextBox, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
    connect(pause_, &QTimer::timeout, this, [this] { CheckNow(); });
    connect(progressTimer_, &QTimer::timeout, this, [this] { ShowProgress(); });
    // The click handler also covers a click on the row that is already current, which raises no
    // currentRowChanged.
    connect(ResultList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowCurrent(); });
    connect(ResultList, &QTableView::clicked, this, [this] { ShowCurrent(); });
    // Each button's click reaches its handler through RunHandler, with the button itself passed as
    // the sender.
    const auto button = [this](QPushButton* control, void (TCheckForm::*handler)(QObject*)) {
        connect(control, &QPushButton::clicked, this, [this, control, handler] {
            RunHandler([this, control, handler] { (this->*handler)(control); });
        });
    };
    button(OpenButton, &TCheckForm::OpenButtonClick);
    button(CopyButton, &TCheckForm::CopyButtonClick);
    button(SaveButton, &TCheckForm::SaveButtonClick);
    button(AddButton, &TCheckForm::AddButtonClick);
    button(StopButton, &TCheckForm::StopButtonClick);
    // A widget shortcut is active only while the result list has focus, so Ctrl+C in the text box
    // stays the text box's own copy.
    auto* copyKey = new QShortcut(QKeySequence::Copy, ResultList, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copyKey, &QShortcut::activated, this, [this] { RunHandler([this] { CopyButtonClick(ResultList); }); });

    // Starts with the untranslated-until-shown line for an empty text, since no check has run yet.
    ShowSummary(std::nullopt);
    // The reasons and the summary come from the check: a change of language checks again.
    AfterTranslation(this, [this] {
        if (!TextBox->document()->isEmpty())
            CheckNow();
    });
    SetActiveControl(TextBox);
    // Every column in sight on a screen of 1400 by 900 (1344 by 800 pixels of the client).
    SetPosition(30, 30);
    SetClientSize(1680, 1000);
}

TCheckForm::~TCheckForm()
{
    // A read still running on the worker sees the raised flag; the worker holds its own shared
    // pointer to the progress object, so that object outlives the form.
    if (readProgress_)
        readProgress_->cancelled = true;
}

bool TCheckForm::Busy() const
{
    // Busy while a check object exists or the worker is still reading a file.
    return run_ || reading_->isRunning();
}

void TCheckForm::TextChanged()
{
    // Any edit makes a running check useless: it is cancelled and generation_ is raised, so a late
    // Finished from it fails RunFinished's test.
    if (run_)
        run_->Cancel();
    delete run_;
    ++generation_;
    // An edit moves the text away from the pages of the file it was read from.
    if (!settingText_)
        pages_.clear();
    // Text set from a file is checked at once; a typed edit only restarts the pause.
    if (settingText_) {
        CheckNow();
        return;
    }
    pause_->start();
}

void TCheckForm::CheckNow()
{
    // Stopping the timer keeps a pending timeout from starting a second check of the same text.
    pause_->stop();
    if (run_)
        run_->Cancel();
    delete run_;
    // The same number goes to the run and to its callback, so after two quick checks the first
    // run's results carry an older number and are dropped.
    const uint64_t generation = ++generation_;
    const QString text = TextBox->toPlainText();
    // Text of only blanks gets an empty list straight away, under the current generation, so it
    // passes RunFinished's test.
    if (text.trimmed().isEmpty()) {
        RunFinished(generation, std::make_shared<const std::vector<ListedResult>>());
        return;
    }
    run_ = new CheckRun(text, generation, this);
    connect(run_, &CheckRun::Finished, this,
            [this, generation](const std::shared_ptr<const std::vector<ListedResult>>& results) {
                RunFinished(generation, results);
            });
    ShowStatus([] { return tr("Tjekker teksten…"); });
    ShowBusy(true);
}

void TCheckForm::RunFinished(uint64_t generation, const std::shared_ptr<const std::vector<ListedResult>>& results)
{
    // A text changed since the run began gets the results of its own run.
    if (generation != generation_)
        return;
    // deleteLater rather than delete, as this can run inside the run's own Finished signal.
    if (run_)
        run_->deleteLater();
    run_ = nullptr;
    ShowBusy(false);
    model_->SetResults(results, pages_);
    CheckCounts counts;
    for (const ListedResult& listed : *results)
        counts.Add(listed.checked.verdict);
    // Text of only blanks still gets a summary of zero counts; only an empty document shows the
    // no-text line.
    ShowSummary(TextBox->document()->isEmpty() ? std::nullopt : std::optional<CheckCounts>(counts));
    ShowStatus(nullptr);
    ShowMarks();
    // Emitted only after the list, the summary and the marks all match the new results.
    emit Checked();
}

void TCheckForm::ShowMarks()
{
    QList<QTextEdit::ExtraSelection> marks;
    const std::vector<ListedResult>& results = model_->Results();
    // Marks are made for the first MostMarks results only: 7000 results give 5000 marks, while the
    // list holds all 7000.
    const std::size_t shown = std::min(results.size(), MostMarks);
    // The extra place is for the current result's highlight, added after the loop.
    marks.reserve(static_cast<qsizetype>(shown) + 1);
    const QString text = TextBox->toPlainText();
    QTextDocument* document = TextBox->document();
    for (std::size_t k = 0; k < shown; ++k) {
        const ListedResult& listed = results[k];
        const Verdict& verdict = listed.checked.verdict;
        marks.append(Mark(document, listed.begin, listed.end, verdict.status));
        // The effect sizes carry their own status over p's.
        if (verdict.effectStatus == Status::None)
            continue;
        // Each effect is searched from the end of the one before, so two equal effect texts mark
        // two places rather than one place twice.
        int from = listed.begin;
        for (const ReportedEffect& effect : listed.checked.result.effects) {
            // The search end is clamped to the text's length, so a span beyond the text cannot
            // index past it.
            const auto [begin, end] = Find(text, from, std::min<int>(listed.end, static_cast<int>(text.size())),
                                           QString::fromStdString(effect.text));
            // An effect not found in its result's span gets no mark, and the search start stays
            // where it was.
            if (begin == end)
                continue;
            marks.append(Mark(document, begin, end, verdict.effectStatus));
            from = end;
        }
    }
    const int length = document->characterCount();
    const QModelIndex current = ResultList->currentIndex();
    // The row is also checked against the results, since the list's current index may not match
    // the model's row count; the highlight is appended after every status mark.
    if (current.isValid() && current.row() < static_cast<int>(results.size())) {
        const ListedResult& listed = results[static_cast<std::size_t>(current.row())];
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(TextBox->document());
        mark.cursor.setPosition(std::min(listed.begin, length - 1));
        mark.cursor.setPosition(std::min(listed.end, length - 1), QTextCursor::KeepAnchor);
        mark.format.setBackground(QColor(0xFF, 0xE0, 0x4D));
        mark.format.setForeground(Qt::black);
        marks.append(mark);
    }
    TextBox->setExtraSelections(marks);
}

void TCheckForm::ShowCurrent()
{
    const QModelIndex current = ResultList->currentIndex();
    // With no current row, or a row past the model's count, the text and its marks stay as they
    // are.
    if (!current.isValid() || current.row() >= model_->rowCount())
        return;
    const ListedResult& listed = model_->At(current.row());
    const int length = TextBox->document()->characterCount();
    QTextCursor cursor(TextBox->document());
    cursor.setPosition(std::min(listed.begin, length - 1));
    cursor.setPosition(std::min(listed.end, length - 1), QTextCursor::KeepAnchor);
    // Selects the result's span in the text and scrolls to it, then redraws the marks so the
    // highlight follows the current row.
    TextBox->setTextCursor(cursor);
    TextBox->ensureCursorVisible();
    ShowMarks();
}

void TCheckForm::ShowBusy(bool busy)
{
    Progress->setVisible(busy);
    StopButton->setVisible(busy);
    if (busy) {
        // Each read or check starts the bar from zero, and the repeating timer then polls
        // ShowProgress.
        Progress->setValue(0);
        progressTimer_->start();
    } else {
        progressTimer_->stop();
    }
}

void TCheckForm::ShowProgress()
{
    // A running read takes precedence over a check for the bar.
    if (reading_->isRunning() && readProgress_) {
        const int64_t total = readProgress_->total.load();
        const int64_t done = readProgress_->done.load();
        // The fraction done is capped at 1 and scaled to permille: 30 of 120 gives 250; a total of
        // 0 (not yet known) shows 0.
        Progress->setValue(total > 0 ? static_cast<int>(1000 * std::min<double>(1, static_cast<double>(done) / total)) : 0);
    } else if (run_) {
        Progress->setValue(run_->Permille());
    }
}

void TCheckForm::OpenButtonClick(QObject*)
{
    if (!OpenDialog1.Execute(this))
        return;
    OpenFile(OpenDialog1.FileName);
}

void TCheckForm::OpenFile(const QString& fileName)
{
    // A read already running is told to stop, and its watcher is disconnected, so its finish never
    // reaches DocumentRead under the new file name.
    if (readProgress_)
        readProgress_->cancelled = true;
    reading_->disconnect(this);
    if (run_)
        run_->Cancel();
    delete run_;
    // Each read gets a fresh progress object; the worker captures its own shared pointer, so the
    // object lives until the worker ends even after readProgress_ is replaced.
    readProgress_ = std::make_shared<DocumentProgress>();
    std::shared_ptr<DocumentProgress> progress = readProgress_;
    connect(reading_, &QFutureWatcher<DocumentText>::finished, this, [this, fileName] { DocumentRead(fileName); });
    reading_->setFuture(QtConcurrent::run([fileName, progress] { return ReadDocument(fileName, progress.get()); }));
    ShowStatus([shown = DisplayFileName(fileName)] { return tr("Læser \"%1\"…").arg(shown); });
    ShowBusy(true);
}

void TCheckForm::DocumentRead(const QString& fileName)
{
    // The connection is dropped so that each read's finish is handled once.
    reading_->disconnect(this);
    ShowBusy(false);
    ShowStatus(nullptr);
    const DocumentText document = reading_->result();
    // A stopped read only reports the stop; the text, the pages and the list stay as they were.
    if (document.cancelled) {
        ShowStatus([shown = DisplayFileName(fileName)] { return tr("Læsningen af \"%1\" blev stoppet.").arg(shown); });
        return;
    }
    // A failed read shows its error in a message and changes nothing else.
    if (!document.error.isEmpty()) {
        ShowInformation(document.error);
        return;
    }
    shownFile_ = DisplayFileName(QFileInfo(fileName).fileName());
    SetCaption(tr("Tjek rapporterede resultater – %1").arg(shownFile_));
    // Laying out a text of many megabytes takes the GUI thread some seconds (3.8 s for 100 MB).
    BusyCursor busy;
    // pages_ is set and settingText_ raised around setPlainText, so the textChanged it causes
    // keeps these pages and checks at once instead of after the pause.
    settingText_ = true;
    pages_ = document.pages;
    TextBox->setPlainText(document.text);
    settingText_ = false;
}

void TCheckForm::StopButtonClick(QObject*)
{
    // While a read runs, Stop only raises its flag, and DocumentRead reports the stop when the
    // worker returns.
    if (readProgress_ && reading_->isRunning()) {
        readProgress_->cancelled = true;
        return;
    }
    pause_->stop();
    // The check is cancelled and generation_ raised, so any late Finished is dropped; the list
    // keeps the last finished check, which the status says no longer matches the text.
    if (run_) {
        run_->Cancel();
        delete run_;
        ++generation_;
        ShowBusy(false);
        ShowStatus([] { return tr("Tjekket blev stoppet; listen gælder ikke den nuværende tekst."); });
    }
}

std::vector<const ListedResult*> TCheckForm::ChosenResults(bool allWhenNone) const
{
    std::vector<const ListedResult*> chosen;
    QModelIndexList rows = ResultList->selectionModel()->selectedRows();
    // Selected rows arrive in the order they were picked; sorting by row gives list order, so rows
    // picked bottom-up are still copied top-down.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : rows)
        chosen.push_back(&model_->At(index.row()));
    // With allWhenNone, an empty selection means the whole list, as for Copy; Add passes false and
    // gets nothing.
    if (chosen.empty() && allWhenNone)
        for (const ListedResult& listed : model_->Results())
            chosen.push_back(&listed);
    return chosen;
}

void TCheckForm::CopyButtonClick(QObject*)
{
    const std::vector<const ListedResult*> chosen = ChosenResults(true);
    std::vector<const CheckedResult*> checked;
    for (const ListedResult* listed : chosen)
        checked.push_back(&listed->checked);
    // The chosen results go to the clipboard as tab-separated text built by CheckTsv.
    QApplication::clipboard()->setText(QString::fromStdString(CheckTsv(checked)));
    ShowStatus([count = chosen.size()] {
        return Plural(count, tr("1 resultat er kopieret."), tr("%1 resultater er kopieret."));
    });
}

void TCheckForm::SaveButtonClick(QObject*)
{
    if (!SaveDialog1.Execute(this))
        return;
    SaveList(SaveDialog1.FileName);
}

void TCheckForm::SaveList(const QString& fileName)
{
    // Saving always writes the whole list, whatever is selected.
    std::vector<const CheckedResult*> checked;
    for (const ListedResult& listed : model_->Results())
        checked.push_back(&listed.checked);
    try {
        // An EFileError from opening, writing or committing lands in the catch, which shows its
        // message instead of the success status.
        SafeFile file(FileNamePath(fileName));
        file.Write(CheckTsv(checked));
        file.Commit();
        ShowStatus([count = checked.size(), shown = DisplayFileName(fileName)] {
            // With 1 result the one form's %2 takes the file name; with 4, %1 takes 4 and the
            // following arg fills %2.
            return Plural(count, tr("1 resultat er gemt i \"%2\"."), tr("%1 resultater er gemt i \"%2\"."))
                .arg(shown);
        });
    } catch (const EFileError& error) {
        ShowInformation(QString::fromStdString(error.Message()));
    }
}

void TCheckForm::AddButtonClick(QObject*)
{
    const std::vector<const ListedResult*> chosen = ChosenResults(false);
    // With nothing selected, the status asks for a choice and nothing is added.
    if (chosen.empty()) {
        ShowStatus([] { return tr("Vælg de resultater i listen, der skal føjes til tabellen."); });
        return;
    }
    const AddedToTable outcome = AddToTable(mainWindow_, chosen, this);
    // The parts join with blanks: 3 added and 1 skipped give "3 resultater er føjet til tabellen.
    // 1 er sprunget over."
    ShowStatus([outcome] {
        QString text = Plural(static_cast<std::size_t>(outcome.added), tr("1 resultat er føjet til tabellen."),
                              tr("%1 resultater er føjet til tabellen."));
        if (outcome.skipped > 0)
            text += QLatin1Char(' ') + Plural(static_cast<std::size_t>(outcome.skipped), tr("1 er sprunget over."),
                                              tr("%1 er sprunget over."));
        if (outcome.cancelled)
            text += QLatin1Char(' ') + tr("Resten blev ikke tilføjet.");
        return text;
    });
}

void TCheckForm::ShowStatus(std::function<QString()> text)
{
    // The text comes as a function kept inside the lambda, so captured counts and file names are
    // worded in the language current whenever the lambda runs; a null function clears the label.
    TranslateAs(StatusLabel, "status", [this, text = std::move(text)] { StatusLabel->setText(text ? text() : QString()); });
}

void TCheckForm::ShowSummary(const std::optional<CheckCounts>& counts)
{
    // Counts give the summary built by SummaryText; no counts give the no-text line, worded
    // through tr.
    if (counts)
        SummaryLabel->setText(QString::fromStdString(SummaryText(*counts)));
    else
        TranslateAs(SummaryLabel, "summary", [this] { SummaryLabel->setText(tr("Ingen tekst endnu.")); });
}
