#pragma once

#include "platform/Dialogs.h"
#include "platform/Form.h"

#include <cstdint>

class BackgroundSave;
class DecimalMarkOffer;
class EditMenu;
class LanguageMenus;
class ComputedColumns;
class QAction;
class RecomputeAtOnce;
class QMenu;
class QMenuBar;
class TStatusBar;
class TStringGrid;
class TableEffects;
class TableOrigins;
class TTimer;

// The main window: the menu, the results table and the counter of the next row to fill.
class TForm1 : public TForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    QMenuBar* MainMenu1;
    QMenu* Data1;
    QAction* Indtast1;
    QAction* Indls1;
    QAction* Gemresultat1;
    QAction* N1;
    QAction* Afslut1;
    // The menu "Rediger", made by its own module; the table's context menu shows the same.
    EditMenu* Edit = nullptr;
    // The view menu: the chosen columns and the plot are added to it by their own modules.
    QMenu* Vis1;
    QAction* Effektplot1;
    QAction* Forkalring1;
    TStringGrid* StringGrid1;
    TStatusBar* StatusBar1;
    TTimer* Timer1;
    // The plot window and "Kopiér som tekst".
    TableEffects* Effects = nullptr;
    TOpenDialog OpenDialog1;
    TSaveDialog SaveDialog1;

    // The row that the next added data set fills.
    int32_t NextRow = 1;

    // Per row, the inputs its results were computed from, and whether it changed since.
    TableOrigins* Origins = nullptr;
    // The columns after f_squared and the items of the view menu that choose them.
    ComputedColumns* Columns = nullptr;
    // "Vis" > "Genberegn straks".
    RecomputeAtOnce* AtOnce = nullptr;
    // "Gem resultat" into a FIFO or a device, off the GUI thread.
    BackgroundSave* Saving = nullptr;
    // The bar above the table that offers the other decimal mark after a load or a paste.
    DecimalMarkOffer* MarkOffer = nullptr;
    // "Vis" > "Sprog" and "Vis" > "Rapportlinje".
    LanguageMenus* Languages = nullptr;
    // "Om målene", beside "Forklaring" in the menu bar: the help on every measure.
    QAction* aboutMeasuresAction = nullptr;

    // Adding a data set: BeginDataSet gives the target row, growing the table when that row
    // does not exist yet; the producer writes its cells; EndDataSet advances NextRow.
    int32_t BeginDataSet();
    void EndDataSet();

    // What "Indlæs" (without its note on the decimal mark, see DecimalMarkOffer.h) and "Gem
    // resultat" do once the dialog has given a name. A file that cannot be read or written is
    // reported in an information box; a computation fault goes on to the error report. A
    // save into a FIFO or a device goes on in the background (BackgroundSave).
    void LoadDataFile(const QString& fileName);
    void SaveResultFile(const QString& fileName);

    void FormCreate(QObject* Sender);
    void Indtast1Click(QObject* Sender);
    void Indls1Click(QObject* Sender);
    void Gemresultat1Click(QObject* Sender);
    void Afslut1Click(QObject* Sender);
    void Forkalring1Click(QObject* Sender);
    void Effektplot1Click(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void StringGrid1SelectCell(QObject* Sender, int ACol, int ARow, bool& CanSelect);
};

extern TForm1* Form1;
