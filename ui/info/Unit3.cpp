/*
 * Builds the explanation window: one editable memo fills the window and holds the designed text on
 * eta_squared, f_squared and how to enter or load n1, n2 and t. The caption, accessible name and
 * text are set in the callback given to Translate, so they come in the current language. The
 * memo's lines are replaced only while it still shows exactly what the callback last put there.
 * Position and client size are then set to fixed design values.
 */
#include "ui/info/Unit3.h"

#include "platform/Controls.h"
#include "platform/Design.h"
#include "platform/Translation.h"

TForm3* Form3 = nullptr;

QStringList TForm3::DesignedLines()
{
    // The formula lines are QStringLiteral rather than tr, so they read the same in every
    // language. Each empty QString is a blank line in the memo. The sentence ending in "0 <
    // eta_squared < 1." is split over two tr entries.
    return {
        tr("Programmet beregner eta_squared ud fra en t-værdi, der er beregnet for to uafhængige stikprøver."),
        QString(),
        tr("Inddata er antallet af observationer i hver af de to stikprøver, n1 og n2, samt t-værdien, t."),
        QString(),
        QStringLiteral("eta_squared = t*t / (t*t +(n1+n2-2));"),
        QString(),
        tr("eta_squared kan også defineres ud fra en ensidet variansanalyse på følgende måde:"),
        QString(),
        tr("eta_squared = kvadratsum mellem grupper / total kvadratsum"),
        QString(),
        tr("eller med engelske betegnelser:"),
        QString(),
        QStringLiteral("eta_squared =  sum of squares between groups / total sum of squares"),
        QString(),
        tr("Da både tæller og nævner er positive, og tælleren er mindre end nævneren, gælder 0 < "),
        tr("eta_squared < 1."),
        QString(),
        tr("Cohen foreslog at måle effektstørrelsen ved udtrykket"),
        QString(),
        QStringLiteral("  f_squared = sum of squares between groups / (total sum of squares - sum of squares "),
        QStringLiteral("between groups)"),
        QString(),
        tr("For f_squared gælder 0 < f_squared < uendelig, og det viser sig, at"),
        QString(),
        QStringLiteral("     f_squared = eta_squared / (1 - eta_squared)"),
        QString(),
        tr("Brug af programmet:"),
        QString(),
        tr("Data (n1, n2 og t) kan indtastes eller indlæses fra en tekstfil, hvor værdierne for n1, n2 og t"),
        tr("er adskilt af eksempelvis en tabulator eller et mellemrum."),
        tr("Ved en tastefejl, for eksempel et forkert decimaltegn (komma eller punktum), får man en påmindelse"),
        tr("og kan rette fejlen."),
        QString(),
        tr("Når en fil indlæses, beregnes eta_squared kun for de datasæt, der ikke indeholder fejl."),
        tr("Fejl i indlæste data kan rettes direkte i resultattabellen,"),
        tr("for eksempel ved at ændre et forkert decimaltegn fra komma til punktum"),
        tr("(eller omvendt)"),
        tr("og derefter klikke i kolonnen eta_squared i den rettede række."),
        QString(),
        QString(),
        QString(),
    };
}

TForm3::TForm3(QWidget* parent) : TForm(parent)
{
    // These flags make a separate top-level window with a title, a system menu, minimise, maximise
    // and close buttons, even when a parent is passed.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);

    Memo1 = new TMemo(this);
    SetFontPoints(Memo1, 10);
    setCentralWidget(Memo1);
    // The text is the user's to edit: it follows the language only while it stands as it was
    // designed, so that no change the user made is lost.
    Translate(this, [this, shown = QStringList()]() mutable {
        SetCaption(tr("Forklaring"));
        Memo1->setAccessibleName(tr("Forklaring"));
        // shown is kept between calls through the mutable capture and is empty only on the first
        // call. Example: the user edits a line, then switches language; Lines() no longer equals
        // shown, so only the caption and accessible name change.
        if (shown.isEmpty() || Memo1->Lines() == shown) {
            shown = DesignedLines();
            Memo1->SetLines(shown);
        }
    });

    SetPosition(426, 207);
    SetClientSize(670, 283);
}
