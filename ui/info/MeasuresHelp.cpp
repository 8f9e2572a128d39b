/*
 * Builds the help window that explains each measure in Qt rich text. Small helpers wrap strings as
 * italics, sub- and superscripts, roots and stacked fractions. Formula lines up parts in a one-row
 * table. Html composes the whole page from translated strings, and the constructor's Translate
 * callback loads it again whenever the language changes. ShowMeasuresHelp keeps one window for
 * each main window, and AddMeasuresHelpItem adds a menu item that opens it.
 */
#include "ui/info/MeasuresHelp.h"

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Translation.h"
#include "ui/main/Unit1.h"

#include <QAction>
#include <QMenuBar>
#include <QStringList>
#include <QTextBrowser>

#include <initializer_list>

namespace {

// Formulas in Qt's rich text: italic symbols, sub- and superscripts, a root with its bar over
// the radicand, and stacked fractions as small tables whose numerator stands on a rule.
QString Var(const QString& name)
{
    // For example, Var("t") gives "<i>t</i>".
    return QStringLiteral("<i>%1</i>").arg(name);
}

QString Sub(const QString& base, const QString& index)
{
    // Sub(Var("n"), "1") gives "<i>n</i><sub>1</sub>", the n1 used throughout the page.
    return base + QStringLiteral("<sub>%1</sub>").arg(index);
}

QString Sq(const QString& base)
{
    // Appends a superscript 2 to whatever base it gets; the base is not bracketed, so a compound
    // base shows as written.
    return base + QStringLiteral("<sup>2</sup>");
}

QString Root(const QString& radicand)
{
    // The hair spaces (&#8202;) on both sides make the overline reach a little past the radicand.
    return QStringLiteral("√<span style=\"text-decoration: overline\">&#8202;%1&#8202;</span>").arg(radicand);
}

QString Frac(const QString& numerator, const QString& denominator)
{
    // The numerator cell's 1px bottom border is the fraction rule, and the 3px side padding makes
    // the rule longer than the text above and below it.
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr><td align=\"center\" "
                          "style=\"border-bottom: 1px solid; padding: 0 3px\">%1</td></tr><tr><td align=\"center\" "
                          "style=\"padding: 0 3px\">%2</td></tr></table>")
        .arg(numerator, denominator);
}

// One displayed formula: its parts side by side, each centred on the line, so that a fraction
// stands with its rule at the height of the text beside it.
QString Formula(std::initializer_list<QString> parts)
{
    QString row;
    for (const QString& part : parts)
        row += QStringLiteral("<td valign=\"middle\">%1</td>").arg(part);
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\" style=\"margin: 4px 0 4px 24px\"><tr>%1</tr>"
                          "</table>")
        .arg(row);
}

QString Heading(const QString& text)
{
    // Text is inserted unescaped, so translated strings may carry markup such as <i>n</i>.
    return QStringLiteral("<h3>%1</h3>").arg(text);
}

QString Paragraph(const QString& text)
{
    return QStringLiteral("<p>%1</p>").arg(text);
}

// The two equations that give an interval's noncentralities, the lower one's probability
// 1 − α/2 and the upper one's α/2: probabilityAt is "P(X ≤ x; …, " waiting for the parameter.
QString BoundEquations(const QString& probabilityAt, const QString& parameter, const QString& lower,
                       const QString& upper)
{
    // With fOf and λ the result reads "P(F ≤ t²; 1, df, λ_nedre) = 1 − α/2, P(F ≤ t²; 1, df,
    // λ_øvre) = α/2"; this function adds the closing parenthesis after the parameter.
    const QString eq = QStringLiteral("&nbsp;=&nbsp;");
    const QString alpha = Var(QStringLiteral("α"));
    return Formula({probabilityAt + Sub(parameter, lower) + QStringLiteral(")") + eq + QStringLiteral("1 − ") + alpha +
                    QStringLiteral("/2,&nbsp;&nbsp;&nbsp;") + probabilityAt + Sub(parameter, upper) +
                    QStringLiteral(")") + eq + alpha + QStringLiteral("/2")});
}

}  // namespace

TMeasuresHelp::TMeasuresHelp(QWidget* parent) : TForm(parent)
{
    Text = new QTextBrowser(this);
    // Without this, QTextBrowser would try to open a clicked link and replace the page.
    Text->setOpenLinks(false);
    // The size of the explanation window's text, so that indices and fractions read well.
    SetFontPoints(Text, 10);
    setCentralWidget(Text);
    // The caption, the accessible name and the whole page are set inside the callback, so that all
    // three follow a change of language.
    Translate(this, [this] {
        SetCaption(tr("Om målene"));
        Text->setAccessibleName(tr("Om målene"));
        Text->setHtml(Html());
    });
    SetPosition(440, 120);
    SetClientSize(760, 640);
}

// Symbols are built once and reused: sizes, √(1/n1 + 1/n2), serves both d and its interval, and j,
// J(df), serves both g and its interval.
QString TMeasuresHelp::Html()
{
    const QString t = Var(QStringLiteral("t"));
    const QString df = Var(QStringLiteral("df"));
    const QString n1 = Sub(Var(QStringLiteral("n")), QStringLiteral("1"));
    const QString n2 = Sub(Var(QStringLiteral("n")), QStringLiteral("2"));
    const QString t2 = Sq(t);
    const QString eta2 = Sq(QStringLiteral("η"));
    const QString f2 = Sq(Var(QStringLiteral("f")));
    const QString lambda = Var(QStringLiteral("λ"));
    const QString delta = Var(QStringLiteral("δ"));
    const QString lower = tr("nedre");
    const QString upper = tr("øvre");
    const QString sizes = Root(QStringLiteral("1/") + n1 + QStringLiteral(" + 1/") + n2);
    const QString j = Var(QStringLiteral("J")) + QStringLiteral("(") + df + QStringLiteral(")");
    const QString eq = QStringLiteral("&nbsp;=&nbsp;");

    QString html;
    html += QStringLiteral("<h2>%1</h2>").arg(tr("Om målene"));
    html += Paragraph(tr("Morvik beregner alle mål ud fra de tre tal i en række: stikprøvernes størrelse "
                         "<i>n</i><sub>1</sub> og <i>n</i><sub>2</sub> og værdien <i>t</i> fra en t-test af to "
                         "uafhængige grupper med fælles varians. Frihedsgraderne er"));
    // df = n1 + n2 − 2, the pooled-variance df from which every later formula works.
    html += Formula({df + eq + n1 + QStringLiteral(" + ") + n2 + QStringLiteral(" − 2")});

    html += Heading(tr("eta_squared (η²)"));
    // η² = t²/(t² + df); with t = 2.5 and df = 20 this gives 6.25/26.25 ≈ 0.238, the .24 in the
    // sample report line below.
    html += Formula({eta2 + eq, Frac(t2, t2 + QStringLiteral(" + ") + df)});
    html += Paragraph(tr("Den andel af den samlede variation i stikprøven, som forskellen mellem grupperne "
                         "forklarer, fra 0 til 1. Ved to grupper er den det samme som partiel η² og som r²."));

    html += Heading(tr("f_squared (Cohens f²)"));
    // The same f² in two forms; with t = 2.5 and df = 20, 6.25/20 = 0.3125, shown as 0.31 in the
    // sample line.
    html += Formula({f2 + eq, Frac(eta2, QStringLiteral("1 − ") + eta2), eq, Frac(t2, df)});
    html += Paragraph(tr("Den forklarede variation i forhold til den uforklarede, Cohens mål til styrkeberegning, "
                         "fra 0 og opefter. Cohens <i>f</i> er kvadratroden af f²."));

    html += Heading(tr("Intervallet for eta_squared og f_squared"));
    html += Paragraph(tr("Intervallet er tosidet og eksakt. Med <i>F</i> = <i>t</i>² og den ikke-centrale "
                         "F-fordeling med 1 og <i>df</i> frihedsgrader findes ikke-centraliteten λ for hver "
                         "grænse, hvor α er 1 minus niveauet (0,05 ved 95 %):"));
    // fOf is "P(F ≤ t²; 1, df, " left open for BoundEquations to complete with each λ.
    const QString fOf = QStringLiteral("<i>P</i>(<i>F</i> ≤ ") + t2 + QStringLiteral("; 1, ") + df + QStringLiteral(", ");
    html += BoundEquations(fOf, lambda, lower, upper);
    html += Paragraph(tr("og hver grænse følger af sin λ:"));
    html += Formula({eta2 + eq, Frac(lambda, lambda + QStringLiteral(" + ") + df),
                     QStringLiteral(",&nbsp;&nbsp;&nbsp;") + f2 + eq, Frac(lambda, df)});
    html += Paragraph(tr("En grænse er 0, når λ = 0 allerede giver mindre. Et 90 %-interval for η² hører sammen "
                         "med en test på 5 %-niveau: dets nedre grænse er over 0, netop når p er under 0,05."));

    html += Heading(tr("p-værdi"));
    html += Formula({Var(QStringLiteral("p")) + eq + QStringLiteral("2 · <i>P</i>(") +
                     Sub(Var(QStringLiteral("T")), df) + QStringLiteral(" ≥ |") + t + QStringLiteral("|)")});
    html += Paragraph(tr("Den tosidede p-værdi fra den centrale t-fordeling med <i>df</i> frihedsgrader: "
                         "sandsynligheden for en <i>t</i> mindst så langt fra 0, hvis grupperne ikke er forskellige. "
                         "Tabellen viser tre betydende cifre, rapportlinjen tre decimaler."));

    html += Heading(tr("Cohens d"));
    html += Formula({Var(QStringLiteral("d")) + eq + t + QStringLiteral(" · ") + sizes});
    html += Paragraph(tr("Forskellen mellem gruppernes middelværdier målt i den fælles standardafvigelse. "
                         "Formlen er eksakt for alle gruppestørrelser, også ulige store."));

    html += Heading(tr("Hedges' g"));
    // J(df) = Γ(df/2)/(√(df/2)·Γ((df − 1)/2)); at df = 2 this is Γ(1)/Γ(0.5) = 1/√π ≈ 0.564,
    // against 1 − 3/7 ≈ 0.571 from the approximation quoted in the list below.
    html += Formula({Var(QStringLiteral("g")) + eq + j + QStringLiteral(" · ") + Var(QStringLiteral("d")) +
                         QStringLiteral(",&nbsp;&nbsp;&nbsp;") + j + eq,
                     Frac(QStringLiteral("Γ(") + df + QStringLiteral("/2)"),
                          Root(df + QStringLiteral("/2")) + QStringLiteral(" · Γ((") + df + QStringLiteral(" − 1)/2)"))});
    html += Paragraph(tr("Cohens d rettet for den skævhed, som små stikprøver giver; den læses som d og ligger lidt "
                         "nærmere 0. J beregnes eksakt ud fra gammafunktionen."));

    html += Heading(tr("r"));
    // With t = 2.5 and df = 20, r = 2.5/√26.25 ≈ 0.488, and r² ≈ 0.238 equals η², as the paragraph
    // states.
    html += Formula({Var(QStringLiteral("r")) + eq, Frac(t, Root(t2 + QStringLiteral(" + ") + df))});
    html += Paragraph(tr("Den punktbiseriale korrelation mellem gruppe og måling, fra −1 til 1 med fortegnet af "
                         "<i>t</i>; r² er η²."));

    html += Heading(tr("Intervallerne for d, g og r"));
    html += Paragraph(tr("Intervallerne er tosidede og eksakte efter den ikke-centrale t-fordeling med <i>df</i> "
                         "frihedsgrader. Ikke-centraliteten δ for hver grænse findes af"));
    // The same open-ended pattern as fOf, for the noncentral t.
    const QString tOf = QStringLiteral("<i>P</i>(<i>T</i> ≤ ") + t + QStringLiteral("; ") + df + QStringLiteral(", ");
    html += BoundEquations(tOf, delta, lower, upper);
    html += Paragraph(tr("og grænserne følger af δ ligesom målene af <i>t</i>:"));
    // The interval limits reuse the point formulas with δ in place of t.
    html += Formula({Var(QStringLiteral("d")) + eq + delta + QStringLiteral(" · ") + sizes +
                         QStringLiteral(",&nbsp;&nbsp;&nbsp;") + Var(QStringLiteral("g")) + eq + j +
                         QStringLiteral(" · ") + delta + QStringLiteral(" · ") + sizes +
                         QStringLiteral(",&nbsp;&nbsp;&nbsp;") + Var(QStringLiteral("r")) + eq,
                     Frac(delta, Root(Sq(delta) + QStringLiteral(" + ") + df))});
    html += Paragraph(tr("Et 95 %-interval for d, g eller r, der ikke rummer 0, hører sammen med p under 0,05."));

    html += Heading(tr("omega_squared (ω²) og epsilon_squared (ε²)"));
    // With t = 2.5 and df = 20, ω² = 5.25/27.25 ≈ 0.193 and ε² = 5.25/26.25 = 0.2; any |t| below 1
    // makes both numerators negative, and max shows them as 0.
    html += Formula({Sq(QStringLiteral("ω")) + eq + QStringLiteral("max(0,&nbsp;"),
                     Frac(t2 + QStringLiteral(" − 1"), t2 + QStringLiteral(" + ") + df + QStringLiteral(" + 1")),
                     QStringLiteral("),&nbsp;&nbsp;&nbsp;") + Sq(QStringLiteral("ε")) + eq + QStringLiteral("max(0,&nbsp;"),
                     Frac(t2 + QStringLiteral(" − 1"), t2 + QStringLiteral(" + ") + df), QStringLiteral(")")});
    html += Paragraph(tr("Skøn over den andel af variansen, som gruppen forklarer i populationen; de er mindre "
                         "skæve end η². Et negativt skøn vises som 0. De har intet interval af deres eget: et "
                         "interval for populationens andel er intervallet for η²."));

    html += Heading(tr("Rapportlinjen"));
    html += Paragraph(tr("\"Kopiér som tekst\" (Ctrl+Shift+C) skriver én linje for hver markeret række med "
                         "resultater, som APA 7 gør: rækkens nummer, <i>t</i> med sine frihedsgrader, p og derefter "
                         "hvert viste mål i tabellens rækkefølge med sit interval på det valgte niveau, for "
                         "eksempel"));
    // The sample line is a fixed literal outside tr, so it keeps the English point form in every
    // language.
    html += QStringLiteral("<p style=\"margin-left: 24px\"><tt>t(20) = 2.50, p = .021, η² = .24, 95% CI [.00, .51], "
                           "f² = 0.31, 95% CI [0.00, 1.05]</tt></p>");
    // The "<" before .001 is written as &lt; because the text goes into the page as raw HTML.
    html += Paragraph(tr("t og målene har to decimaler, p tre; under 0,001 står der p &lt; .001. Mål, der ikke kan "
                         "overstige 1 (η², r, ω², ε² og p), skrives uden nul foran kommaet, d, g og f² med. Alt "
                         "afrundes eksakt fra rækkens egne værdier, ved midtpunkter til lige ciffer. Under \"Vis\" "
                         "&gt; \"Rapportlinje\" vælges engelsk form med punktum (95% CI [.00, .51]) eller dansk form "
                         "med komma (95 % KI [,00; ,51]), uafhængigt af vinduernes sprog og de regionale "
                         "indstillinger."));

    html += Heading(tr("Hvor andre værktøjer regner anderledes"));
    // Each difference is its own tr string, so translators handle the items one by one.
    const QStringList differences = {
        tr("d som 2<i>t</i>/√<i>df</i> gælder kun for lige store grupper; ved ulige store grupper giver den en "
           "anden værdi end <i>d</i> = <i>t</i> · √(1/<i>n</i><sub>1</sub> + 1/<i>n</i><sub>2</sub>)."),
        tr("d<sub>z</sub> = <i>t</i>/√(<i>df</i> + 1) hører til en parret t-test eller en test af én stikprøve, "
           "ikke til to uafhængige grupper."),
        tr("Mange værktøjer beregner g med tilnærmelsen J ≈ 1 − 3/(4<i>df</i> − 1). Den ligger lidt over den "
           "eksakte J, mest ved få frihedsgrader: ved <i>df</i> = 2 er J 0,564, tilnærmelsen 0,571."),
        tr("Nogle værktøjer, for eksempel R-pakken effectsize, giver som standard et ensidet interval for η² "
           "(fra en nedre grænse til 1). Morvik giver altid tosidede intervaller; et tosidet 90 %-interval har "
           "samme nedre grænse som et ensidet 95 %-interval."),
        tr("Intervaller efter en normalfordelingstilnærmelse (d ± 1,96 · SE) er symmetriske om d; de eksakte er "
           "det ikke, og ved små stikprøver afviger de tydeligt."),
        tr("Nogle værktøjer viser negative skøn af ω² og ε²; Morvik viser dem som 0."),
        tr("Formlerne forudsætter t-testen med fælles varians. En t fra Welchs test har en <i>df</i> med decimaler, "
           "og d, g og r passer da kun tilnærmelsesvis."),
        tr("Mange værktøjer afrunder midtpunkter væk fra 0 (0,125 bliver 0,13); Morvik afrunder til lige ciffer "
           "(0,12) og altid fra den eksakte værdi, aldrig fra en tekst, der allerede er afrundet."),
    };
    // The items are joined into one bulleted list at the end of the page.
    html += QStringLiteral("<ul>");
    for (const QString& difference : differences)
        html += QStringLiteral("<li>%1</li>").arg(difference);
    html += QStringLiteral("</ul>");
    return html;
}

// Looks only among the form's direct children, so one window is reused for each main window. Show
// runs on every call, bringing back a window that was closed, since a closed window is found again
// and shown.
TMeasuresHelp* ShowMeasuresHelp(TForm1& form)
{
    // The main window owns its help window, so one that is destroyed takes it along.
    auto* window = form.findChild<TMeasuresHelp*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new TMeasuresHelp(&form);
    window->Show();
    return window;
}

QAction* AddMeasuresHelpItem(TForm1& form)
{
    // The item starts without text; the Translate callback fills it in and renews it when the
    // language changes.
    QAction* item = form.MainMenu1->addAction(QString());
    // With &form as the connection's context, Qt drops the connection when the form is destroyed,
    // so the lambda's reference to form is not used after that.
    QObject::connect(item, &QAction::triggered, &form, [&form] { RunHandler([&form] { ShowMeasuresHelp(form); }); });
    Translate(item, [item] { item->setText(TMeasuresHelp::tr("Om målene")); });
    return item;
}
