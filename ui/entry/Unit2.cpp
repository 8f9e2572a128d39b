/*
 * The dialog for entering data sets by hand. Gem checks n1, n2 and t and reports each bad field.
 * Only when all three are valid does it write a numbered row into Form1's table, between
 * BeginDataSet and EndDataSet, with η² and f² computed. It then records the numbers in
 * Form1->Origins and clears the fields for the next set. Fortryd and Afslut both just close the
 * window. Activating the window puts the cursor in n1, and Form1 must exist before Gem is pressed.
 */
#include "ui/entry/Unit2.h"

#include "core/EffectSizes.h"
#include "core/Format.h"
#include "core/Numbers.h"
#include "core/TableColumns.h"
#include "platform/Controls.h"
#include "platform/Design.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/Translation.h"
#include "ui/main/TableOrigins.h"
#include "ui/main/Unit1.h"

#include <limits>

TForm2* Form2 = nullptr;

namespace {

constexpr int ControlFontPoints = 11;

// The core readers take UTF-8 std::string, so the field's QString is converted here.
std::string Utf8(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

// Every button sits at the same top, 8, with the same 75×25 size; only its left edge differs.
TButton* MakeButton(QWidget* parent, const QString& caption, int left)
{
    auto* button = new TButton(parent);
    button->setText(caption);
    SetBounds(button, left, 8, 75, 25);
    SetFontPoints(button, ControlFontPoints);
    return button;
}

TLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* label = new TLabel(parent);
    label->setText(caption);
    SetBounds(label, left, top, width, height);
    SetFontPoints(label, ControlFontPoints);
    return label;
}

TEdit* MakeEdit(QWidget* parent, int left, int top, int width, int height)
{
    auto* edit = new TEdit(parent);
    // The fields take texts of any length; Qt's default stops at 32767 characters.
    edit->setMaxLength(std::numeric_limits<int>::max());
    SetBounds(edit, left, top, width, height);
    SetFontPoints(edit, ControlFontPoints);
    return edit;
}

}  // namespace

TForm2::TForm2(QWidget* parent) : TForm(parent)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto* client = new QWidget(this);
    setCentralWidget(client);

    Panel1 = new TPanel(client);
    SetBounds(Panel1, 0, 158, 258, 41);
    Panel2 = new TPanel(client);
    SetBounds(Panel2, 0, 0, 258, 158);

    Label1 = MakeLabel(Panel2, QStringLiteral("n1 = "), 24, 24, 42, 24);
    Label2 = MakeLabel(Panel2, QStringLiteral("n2 = "), 24, 61, 42, 24);
    Label3 = MakeLabel(Panel2, QStringLiteral("t = "), 24, 102, 25, 24);
    Edit1 = MakeEdit(Panel2, 80, 24, 113, 32);
    Edit2 = MakeEdit(Panel2, 79, 60, 112, 32);
    Edit3 = MakeEdit(Panel2, 79, 97, 111, 32);
    // A screen reader names each field after the value it takes.
    Edit1->setAccessibleName(QStringLiteral("n1"));
    Edit2->setAccessibleName(QStringLiteral("n2"));
    Edit3->setAccessibleName(QStringLiteral("t"));

    // The buttons start without captions; the Translate callback sets them and sets them again
    // when the language changes.
    Button2 = MakeButton(Panel1, QString(), 7);
    Button1 = MakeButton(Panel1, QString(), 90);
    Button3 = MakeButton(Panel1, QString(), 175);
    Translate(this, [this] {
        SetCaption(tr("Indtast data"));
        Button2->setText(tr("Fortryd"));
        Button1->setText(tr("Gem"));
        Button3->setText(tr("Afslut"));
    });
    // Button1 as the default makes Enter save the data set.
    Button1->setDefault(true);
    DefaultButton = Button1;

    Button1->OnClick = [this](QObject* s) { Button1Click(s); };
    Button2->OnClick = [this](QObject* s) { Button2Click(s); };
    Button3->OnClick = [this](QObject* s) { Button3Click(s); };
    OnActivate = [this](QObject* s) { FormActivate(s); };

    // The button panel comes first in the keyboard order, then the fields.
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);

    SetPosition(421, 257);
    setFixedSize(Px(258), Px(199));
}

void TForm2::Button2Click(QObject*)
{
    Close();
}

void TForm2::Button3Click(QObject*)
{
    Close();
}

void TForm2::FormActivate(QObject*)
{
    // Focus moves only when it is elsewhere, so activation does not reset a cursor already in n1.
    if (ActiveControl() != Edit1)
        SetActiveControl(Edit1);
}

// Each bad field shows its own message and takes focus, so with several bad fields focus ends on
// the last one: a bad n1 and a bad t leave the cursor in t.
void TForm2::Button1Click(QObject*)
{
    bool valid = true;
    // A negative result from ReadWholeNumber counts as an unreadable n.
    const int32_t n1 = ReadWholeNumber(Utf8(Edit1));
    if (n1 < 0) {
        ShowInformation(tr("Fejl i n1-værdi"));
        SetActiveControl(Edit1);
        valid = false;
    }
    const int32_t n2 = ReadWholeNumber(Utf8(Edit2));
    if (n2 < 0) {
        ShowInformation(tr("Fejl i n2-værdi"));
        SetActiveControl(Edit2);
        valid = false;
    }
    // t is read with the user's decimal mark, and the row keeps the mark beside the numbers.
    const char mark = DecimalSeparator();
    Extended t;
    if (!TryReadDecimal(Utf8(Edit3), mark, t)) {
        ShowInformation(tr("Fejl i t-værdi"));
        SetActiveControl(Edit3);
        valid = false;
    }
    // Any bad field stops the save before the table is touched.
    if (!valid)
        return;

    TStringGrid* grid = Form1->StringGrid1;
    const int32_t row = Form1->BeginDataSet();
    grid->SetCellText(TableColumn::Number, row, FormatRowNumber(row));
    // The cells keep the texts as typed; η² and f² are computed from the parsed numbers and
    // written already formatted.
    grid->SetCells(TableColumn::N1, row, Edit1->text());
    grid->SetCells(TableColumn::N2, row, Edit2->text());
    grid->SetCells(TableColumn::T, row, Edit3->text());
    const double etaSquared = ComputeEffectSizes::EtaSquaredStep(n1, n2, t);
    grid->SetCellText(TableColumn::EtaSquared, row, FormatResult(etaSquared));
    // f² is derived from η² rather than from t.
    const double fSquared = ComputeEffectSizes::FSquaredStep(etaSquared);
    grid->SetCellText(TableColumn::FSquared, row, FormatResult(fSquared));
    Form1->Origins->Computed(row, DataSetNumbers{n1, n2, t, true, mark});

    // The fields are cleared and n1 focused before EndDataSet, so the dialog is ready for the next
    // data set.
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    SetActiveControl(Edit1);
    Form1->EndDataSet();
}
