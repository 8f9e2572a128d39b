/*
 * Builds the main window. The menus get empty texts that a Translate callback fills, then come the
 * results grid, the status bar and the helper objects, each given the form. Effects takes Origins'
 * data, so Origins is created first, and Columns exists before Effects connects to it. Producers
 * add data sets by calling BeginDataSet, writing the row's cells and then calling EndDataSet,
 * which advances NextRow. Loading and saving go through the dialogs to LoadDataFile and
 * SaveResultFile, and quitting shows Form4 before Timer1 closes the window.
 */
#include "ui/main/Unit1.h"

#include "core/Numbers.h"
#include "core/TableColumns.h"
#include "io/ResultFileWriter.h"
#include "platform/Application.h"
#include "platform/BusyCursor.h"
#include "platform/Controls.h"
#include "platform/FileNames.h"
#include "platform/StringGrid.h"
#include "platform/Timer.h"
#include "platform/Translation.h"
#include "ui/check/CheckMenu.h"
#include "ui/credit/Unit4.h"
#include "ui/entry/Unit2.h"
#include "ui/info/MeasuresHelp.h"
#include "ui/info/Unit3.h"
#include "ui/language/LanguageMenus.h"
#include "ui/main/BackgroundSave.h"
#include "ui/main/DataFiles.h"
#include "ui/main/DecimalMarkOffer.h"
#include "ui/main/EditMenu.h"
#include "ui/main/FileLoad.h"
#include "ui/main/GridTable.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/MenuShortcuts.h"
#include "ui/main/RecomputeAtOnce.h"
#include "ui/main/RecomputeSelected.h"
#include "ui/main/TableGuide.h"
#include "ui/main/TableHistory.h"
#include "ui/main/TablePaste.h"
#include "ui/main/TableOrigins.h"
#include "ui/main/TableStatus.h"
#include "ui/main/TypedDataSets.h"
#include "ui/plot/TableEffects.h"

#include <QMenu>
#include <QMenuBar>

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : TForm(parent)
{
    SetMainForm(true);
    SetCaption(QStringLiteral("  Morvik"));

    MainMenu1 = menuBar();
    Data1 = MainMenu1->addMenu(QString());
    // The item texts are set in the Translate callback below, so they follow a change of language.
    Indtast1 = AddMenuItem(Data1, QString(), [this](QObject* s) { Indtast1Click(s); });
    Indls1 = AddMenuItem(Data1, QString(), [this](QObject* s) { Indls1Click(s); });
    Gemresultat1 = AddMenuItem(Data1, QString(), [this](QObject* s) { Gemresultat1Click(s); });
    N1 = Data1->addSeparator();
    Afslut1 = AddMenuItem(Data1, QString(), [this](QObject* s) { Afslut1Click(s); });
    Vis1 = MainMenu1->addMenu(QString());
    Effektplot1 = AddMenuItem(Vis1, QString(), [this](QObject* s) { Effektplot1Click(s); });
    Forkalring1 = MainMenu1->addAction(QString());
    // This action sits directly on the menu bar rather than in a menu, so it is wired by hand.
    // RunHandler wraps it as AddMenuItem's items are wrapped.
    connect(Forkalring1, &QAction::triggered, this, [this] { RunHandler([this] { Forkalring1Click(Forkalring1); }); });
    Translate(this, [this] {
        Data1->setTitle(tr("Data"));
        Indtast1->setText(tr("Indtast"));
        Indls1->setText(tr("Indlæs"));
        Gemresultat1->setText(tr("Gem resultat"));
        Afslut1->setText(tr("Afslut"));
        Vis1->setTitle(tr("Vis"));
        Effektplot1->setText(tr("Effektplot"));
        Forkalring1->setText(tr("Forklaring"));
    });
    AddCheckMenuItem(*this);
    aboutMeasuresAction = AddMeasuresHelpItem(*this);
    AssignAccessKeys(MainMenu1);
    AssignMenuShortcuts(*this);

    // The grid starts with two rows: row 0 for the headers FormCreate writes and row 1 for the
    // first data set, matching NextRow = 1.
    StringGrid1 = new TStringGrid(TableColumn::FirstChosen, 2, this);
    StringGrid1->OnSelectCell = [this](QObject* s, int col, int row, bool& can) { StringGrid1SelectCell(s, col, row, can); };
    Translate(StringGrid1, [this] { StringGrid1->setAccessibleName(tr("Resultater")); });
    setCentralWidget(StringGrid1);
    ConnectTableClipboard(*this);
    GuideTable(*this);
    Origins = new TableOrigins(*this);
    Effects = new TableEffects(*StringGrid1, Origins->Origins(), *this);

    StatusBar1 = new TStatusBar(this);
    setStatusBar(StatusBar1);
    Columns = new ComputedColumns(*this);
    Effects->ConnectColumns(*Columns);
    AtOnce = new RecomputeAtOnce(*this);
    History = new TableHistory(*this);
    AddRowsBelowTypedDataSets(*this);
    Recompute = new RecomputeSelected(*this);
    Edit = new EditMenu(*this);
    Saving = new BackgroundSave(*this);
    MarkOffer = new DecimalMarkOffer(*this);
    Languages = new LanguageMenus(*this);

    Timer1 = new TTimer(this);
    // Afslut1Click enables this timer, so the window closes 2.5 seconds after quitting is chosen.
    Timer1->SetInterval(2500);
    Timer1->OnTimer = [this](QObject* s) { Timer1Timer(s); };

    SaveDialog1.DefaultExt = QStringLiteral("txt");
    OpenDialog1.DefaultExt = QStringLiteral("txt");
    Translate(this, [this] {
        SaveDialog1.Filter = tr("Text|*.txt");
        OpenDialog1.Filter = tr("Text (*.txt)|*.txt|Data (*.dat)|*.dat");
    });

    AcceptDroppedDataFiles(*this);

    SetPosition(334, 61);
    SetClientSize(451, 450 + 19);

    // FormCreate runs last, once the grid and every helper exist.
    RunHandler([this] { FormCreate(this); });
}

void TForm1::FormCreate(QObject*)
{
    const TableLayout fixed;
    for (int col = 0; col < fixed.ColCount(); ++col)
        StringGrid1->SetCellText(col, 0, fixed.Header(col));
    StringGrid1->SetColWidth(TableColumn::EtaSquared, fixed.Column(TableColumn::EtaSquared).designWidth);
    StringGrid1->SetColWidth(TableColumn::FSquared, fixed.Column(TableColumn::FSquared).designWidth);
    // Row 0 holds the headers, so data sets start in row 1.
    NextRow = 1;
}

// The table grows only when NextRow is one past the last row. For example, with RowCount 3 and
// NextRow 3 it becomes 4. Origins learns of the row before the producer overwrites it.
int32_t TForm1::BeginDataSet()
{
    const int32_t row = NextRow;
    if (row == StringGrid1->RowCount())
        StringGrid1->SetRowCount(row + 1);
    Origins->Replacing(row);
    return row;
}

void TForm1::EndDataSet()
{
    // Columns is told the row just filled before NextRow moves on.
    Columns->RowAdded(NextRow);
    ++NextRow;
}

void TForm1::Indtast1Click(QObject*)
{
    Form2->Show();
}

void TForm1::Indls1Click(QObject*)
{
    if (!OpenDialog1.Execute(this))
        return;
    LoadFileOfferingOtherMark(*this, OpenDialog1.FileName);
}

void TForm1::Gemresultat1Click(QObject*)
{
    if (!SaveDialog1.Execute(this))
        return;
    SaveResultFile(SaveDialog1.FileName);
}

void TForm1::LoadDataFile(const QString& fileName)
{
    LoadFile(*this, fileName, DecimalSeparator());
}

// If the column runs do not finish, nothing is saved. A FIFO or device goes to BackgroundSave, and
// the rest of the work is skipped. The row count leaves out the header row. The stale rows are
// taken at save time, so the message keeps describing the saved table when it is rebuilt. A file
// error shows an information box; it leaves the status and the saved mark of History untouched.
void TForm1::SaveResultFile(const QString& fileName)
{
    if (!Columns->WaitForRuns())
        return;
    if (BackgroundSave::Needed(fileName)) {
        Saving->Start(fileName);
        return;
    }
    try {
        BusyCursor busy;
        WriteResultFile(FileNamePath(fileName), GridTable(*this));
        const int rows = StringGrid1->RowCount() - 1;
        TableStatus::Show(*this, [rows, shown = DisplayFileName(fileName), stale = Origins->Origins().Stale(3)] {
            return TableStatus::Saved(rows, shown, stale);
        });
        History->MarkSaved();
    } catch (const EFileError& error) {
        ShowInformation(QString::fromStdString(error.Message()));
    }
}

void TForm1::Afslut1Click(QObject*)
{
    Form4->Show();
    Timer1->SetEnabled(true);
}

void TForm1::Forkalring1Click(QObject*)
{
    Form3->Show();
}

void TForm1::Effektplot1Click(QObject*)
{
    Effects->ShowPlot();
}

void TForm1::Timer1Timer(QObject*)
{
    Close();
}

// Moving into any result column recomputes that row. At NextRow this also counts the row as a
// typed data set.
void TForm1::StringGrid1SelectCell(QObject*, int ACol, int ARow, bool&)
{
    if (ACol >= TableColumn::FirstResult)
        RecomputeTypedRow(*this, ARow);
}
