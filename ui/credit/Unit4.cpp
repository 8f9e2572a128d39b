/*
 * Builds the credit window: a label in a frame with no close box, sized to fit its text.
 * closeEvent ignores every close request, so closing does not end it.
 */
#include "ui/credit/Unit4.h"

#include "platform/Controls.h"
#include "platform/Design.h"
#include "platform/Translation.h"

#include <QCloseEvent>

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : TForm(parent)
{
    SetCaption(QStringLiteral("Copyleft"));
    // A title without buttons: no system menu, no minimise, maximise or close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Label1 = new TLabel(this);
    SetFontPoints(Label1, 11);
    setCentralWidget(Label1);
    SetPosition(386, 241);
    // The fixed size follows the label after each translation, since the text's length changes
    // with the language.
    Translate(this, [this] {
        Label1->setText(tr("Morvik – frit at bruge, kopiere og ændre for alle, der rapporterer t-test."));
        Label1->adjustSize();
        setFixedSize(Label1->sizeHint());
    });
}

void TForm4::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
