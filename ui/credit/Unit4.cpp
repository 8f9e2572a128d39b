#include "ui/credit/Unit4.h"

#include "platform/Controls.h"
#include "platform/Design.h"

#include <QCloseEvent>

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : TForm(parent)
{
    SetCaption(QStringLiteral("Copyleft"));
    // A title without buttons: no system menu, no minimise, maximise or close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Label1 = new TLabel(this);
    Label1->setText(QStringLiteral("Morvik – frit at bruge, kopiere og ændre for alle, der rapporterer t-test."));
    SetFontPoints(Label1, 11);
    Label1->adjustSize();
    setCentralWidget(Label1);

    SetPosition(386, 241);
    setFixedSize(Label1->sizeHint());
}

void TForm4::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
