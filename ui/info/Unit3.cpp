#include "ui/info/Unit3.h"

#include "platform/Controls.h"
#include "platform/Design.h"

TForm3* Form3 = nullptr;

QStringList TForm3::DesignedLines()
{
    return {
        QStringLiteral("Programmet beregner eta_squared ud fra en t-værdi, der er beregnet for to uafhængige stikprøver."),
        QString(),
        QStringLiteral("Inddata er antallet af observationer i hver af de to stikprøver, n1 og n2, samt t-værdien, t."),
        QString(),
        QStringLiteral("eta_squared = t*t / (t*t +(n1+n2-2));"),
        QString(),
        QStringLiteral("eta_squared kan også defineres ud fra en ensidet variansanalyse på følgende måde:"),
        QString(),
        QStringLiteral("eta_squared = kvadratsum mellem grupper / total kvadratsum"),
        QString(),
        QStringLiteral("eller med engelske betegnelser:"),
        QString(),
        QStringLiteral("eta_squared =  sum of squares between groups / total sum of squares"),
        QString(),
        QStringLiteral("Da både tæller og nævner er positive, og tælleren er mindre end nævneren, gælder 0 < "),
        QStringLiteral("eta_squared < 1."),
        QString(),
        QStringLiteral("Cohen foreslog at måle effektstørrelsen ved udtrykket"),
        QString(),
        QStringLiteral("  f_squared = sum of squares between groups / (total sum of squares - sum of squares "),
        QStringLiteral("between groups)"),
        QString(),
        QStringLiteral("For f_squared gælder 0 < f_squared < uendelig, og det viser sig, at"),
        QString(),
        QStringLiteral("     f_squared = eta_squared / (1 - eta_squared)"),
        QString(),
        QStringLiteral("Brug af programmet:"),
        QString(),
        QStringLiteral("Data (n1, n2 og t) kan indtastes eller indlæses fra en tekstfil, hvor værdierne for n1, n2 og t"),
        QStringLiteral("er adskilt af eksempelvis en tabulator eller et mellemrum."),
        QStringLiteral("Ved en tastefejl, for eksempel et forkert decimaltegn (komma eller punktum), får man en påmindelse"),
        QStringLiteral("og kan rette fejlen."),
        QString(),
        QStringLiteral("Når en fil indlæses, beregnes eta_squared kun for de datasæt, der ikke indeholder fejl."),
        QStringLiteral("Fejl i indlæste data kan rettes direkte i resultattabellen,"),
        QStringLiteral("for eksempel ved at ændre et forkert decimaltegn fra komma til punktum"),
        QStringLiteral("(eller omvendt)"),
        QStringLiteral("og derefter klikke i kolonnen eta_squared i den rettede række."),
        QString(),
        QString(),
        QString(),
    };
}

TForm3::TForm3(QWidget* parent) : TForm(parent)
{
    SetCaption(QStringLiteral("Forklaring"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);

    Memo1 = new TMemo(this);
    SetFontPoints(Memo1, 10);
    Memo1->SetLines(DesignedLines());
    Memo1->setAccessibleName(QStringLiteral("Forklaring"));
    setCentralWidget(Memo1);

    SetPosition(426, 207);
    SetClientSize(670, 283);
}
