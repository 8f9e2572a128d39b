<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="da_DK">
<context>
    <name>AxisDialog</name>
    <message>
        <source>Akse</source>
        <translation>Axis</translation>
    </message>
    <message>
        <source>Tilpasset punkterne og de fleste intervaller</source>
        <translation>Fitted to the points and most intervals</translation>
    </message>
    <message>
        <source>Fast:</source>
        <translation>Fixed:</translation>
    </message>
    <message>
        <source>&amp;Fra:</source>
        <translation>&amp;From:</translation>
    </message>
    <message>
        <source>&amp;Til:</source>
        <translation>&amp;To:</translation>
    </message>
    <message>
        <source>Annuller</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Aksen for %1:</source>
        <translation>The axis for %1:</translation>
    </message>
    <message>
        <source>Skriv to tal med dit decimaltegn (%1).</source>
        <translation>Type two numbers with your decimal mark (%1).</translation>
    </message>
    <message>
        <source>Fra skal være mindre end Til.</source>
        <translation>From must be less than To.</translation>
    </message>
    <message>
        <source>En logaritmisk akse skal begynde over 0.</source>
        <translation>A logarithmic axis must begin above 0.</translation>
    </message>
</context>
<context>
    <name>BackgroundSave</name>
    <message>
        <source>Gemmer i %1 … venter på, at det bliver læst.</source>
        <translation>Saving to %1 … waiting for it to be read.</translation>
    </message>
    <message>
        <source>Afbryd</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Afbryd gemningen</source>
        <translation>Cancel the save</translation>
    </message>
    <message>
        <source>Gemningen i %1 blev afbrudt.</source>
        <translation>The save to %1 was cancelled.</translation>
    </message>
</context>
<context>
    <name>Batch</name>
    <message>
        <source>Advarsel: 1 linje uden resultat bruger komma som decimaltegn; brug --decimal-mark , for at læse den.</source>
        <translation>Warning: 1 line without results uses a comma as the decimal mark; use --decimal-mark , to read it.</translation>
    </message>
    <message>
        <source>Advarsel: 1 linje uden resultat bruger punktum som decimaltegn; brug --decimal-mark . for at læse den.</source>
        <translation>Warning: 1 line without results uses a point as the decimal mark; use --decimal-mark . to read it.</translation>
    </message>
    <message>
        <source>Advarsel: %1 linjer uden resultat bruger komma som decimaltegn; brug --decimal-mark , for at læse dem.</source>
        <translation>Warning: %1 lines without results use a comma as the decimal mark; use --decimal-mark , to read them.</translation>
    </message>
    <message>
        <source>Advarsel: %1 linjer uden resultat bruger punktum som decimaltegn; brug --decimal-mark . for at læse dem.</source>
        <translation>Warning: %1 lines without results use a point as the decimal mark; use --decimal-mark . to read them.</translation>
    </message>
    <message>
        <source>Standardinddata kunne ikke læses: %1.</source>
        <translation>Standard input could not be read: %1.</translation>
    </message>
    <message>
        <source>Resultatet kunne ikke skrives til standarduddata: %1.</source>
        <translation>The result could not be written to standard output: %1.</translation>
    </message>
    <message>
        <source>Datafilen kunne ikke indlæses: der er ikke hukommelse nok.</source>
        <translation>The data file could not be loaded: there is not enough memory.</translation>
    </message>
    <message>
        <source>Linje %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>standardinddata</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>Filen &quot;%1&quot; kunne ikke gemmes i en midlertidig fil: %2.</source>
        <translation>The file &quot;%1&quot; could not be kept in a temporary file: %2.</translation>
    </message>
    <message>
        <source>Standardinddata kunne ikke gemmes i en midlertidig fil: %1.</source>
        <translation>Standard input could not be kept in a temporary file: %1.</translation>
    </message>
    <message>
        <source>Resultatet kunne ikke gemmes i en midlertidig fil: %1.</source>
        <translation>The result could not be saved in a temporary file: %1.</translation>
    </message>
    <message>
        <source>Resultatet kunne ikke læses fra den midlertidige fil: %1.</source>
        <translation>The result could not be read from the temporary file: %1.</translation>
    </message>
    <message>
        <source>Standardinddata er lukket, så der er intet at læse. Angiv en datafil, eller send data til programmet.</source>
        <translation>Standard input is closed, so there is nothing to read. Name a data file, or send data to the program.</translation>
    </message>
    <message>
        <source>Standarduddata er lukket, så resultatet kan ikke skrives der. Angiv en resultatfil med -o.</source>
        <translation>Standard output is closed, so the result cannot be written there. Name a result file with -o.</translation>
    </message>
    <message>
        <source>Regnefejl i %1 linjer i alt; hver af dem står uden resultater og med fejlens tekst i kolonnen note.</source>
        <translation>Faults in %1 lines in all; each of them is without results and has the fault&apos;s text in the column note.</translation>
    </message>
</context>
<context>
    <name>Check</name>
    <message>
        <source>passer</source>
        <translation>consistent</translation>
    </message>
    <message>
        <source>kun ensidet</source>
        <translation>one-tailed only</translation>
    </message>
    <message>
        <source>passer ikke</source>
        <translation>inconsistent</translation>
    </message>
    <message>
        <source>beslutningsfejl</source>
        <translation>decision error</translation>
    </message>
    <message>
        <source>ikke tjekket</source>
        <translation>not checked</translation>
    </message>
    <message>
        <source>1 resultat</source>
        <translation>1 result</translation>
    </message>
    <message>
        <source>%1 resultater</source>
        <translation>%1 results</translation>
    </message>
    <message>
        <source>Effektstørrelser: %1.</source>
        <translation>Effect sizes: %1.</translation>
    </message>
    <message>
        <source>to lige store grupper (%1 og %2)</source>
        <translation>two equal groups (%1 and %2)</translation>
    </message>
    <message>
        <source>grupper på %1 og %2</source>
        <translation>groups of %1 and %2</translation>
    </message>
    <message>
        <source>%1 burde have nedre grænse %2 og øvre %3</source>
        <translation>%1 should have a lower bound %2 and an upper bound %3</translation>
    </message>
    <message>
        <source>g_z = J · t/√(df + 1) (parret t eller én stikprøve)</source>
        <translation>g_z = J · t/√(df + 1) (paired t or one sample)</translation>
    </message>
    <message>
        <source>d_z = t/√(df + 1) (parret t eller én stikprøve)</source>
        <translation>d_z = t/√(df + 1) (paired t or one sample)</translation>
    </message>
    <message>
        <source>%1 og %2 passer kun med %3</source>
        <translation>%1 and %2 fit only %3</translation>
    </message>
    <message>
        <source>%1 og %2 passer med %3</source>
        <translation>%1 and %2 fit %3</translation>
    </message>
    <message>
        <source>%1 passer kun med %2</source>
        <translation>%1 fits only %2</translation>
    </message>
    <message>
        <source>%1 passer med %2</source>
        <translation>%1 fits %2</translation>
    </message>
    <message>
        <source>og med %1</source>
        <translation>and %1</translation>
    </message>
    <message>
        <source>med %1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1 for %2 kan ikke beregnes her</source>
        <translation>%1 for %2 cannot be computed here</translation>
    </message>
    <message>
        <source>%1 passer med %2, men %3</source>
        <translation>%1 fits %2, but %3</translation>
    </message>
    <message>
        <source>%1 med to grupper</source>
        <translation>%1 with two groups</translation>
    </message>
    <message>
        <source>%1 med %2</source>
        <translation>%1 with %2</translation>
    </message>
    <message>
        <source>eller</source>
        <translation>or</translation>
    </message>
    <message>
        <source>%1 burde være %2</source>
        <translation>%1 should be %2</translation>
    </message>
    <message>
        <source>%1 kan ikke tjekkes helt ved en df med decimaler; den burde være %2</source>
        <translation>%1 cannot be checked fully with a decimal df; it should be %2</translation>
    </message>
    <message>
        <source>%1 burde være %2 (%3)</source>
        <translation>%1 should be %2 (%3)</translation>
    </message>
    <message>
        <source>%1 passer, men %2</source>
        <translation>%1 fits, but %2</translation>
    </message>
    <message>
        <source>%1 og %2 passer (%3 er %4)</source>
        <translation>%1 and %2 fit (%3 is %4)</translation>
    </message>
    <message>
        <source>%1 passer (%2 er %3)</source>
        <translation>%1 fits (%2 is %3)</translation>
    </message>
    <message>
        <source>niveauet %1 for %2 kan ikke bruges</source>
        <translation>the level %1 for %2 cannot be used</translation>
    </message>
    <message>
        <source>mellem %1 og %2</source>
        <translation>between %1 and %2</translation>
    </message>
    <message>
        <source>p kan ikke være 0</source>
        <translation>p cannot be 0</translation>
    </message>
    <message>
        <source>p kan ikke være over 1</source>
        <translation>p cannot be above 1</translation>
    </message>
    <message>
        <source>, ikke under %1</source>
        <translation>, not below %1</translation>
    </message>
    <message>
        <source>, ikke over %1</source>
        <translation>, not above %1</translation>
    </message>
    <message>
        <source>p passer ensidet, som sætningen siger (ensidet %1)</source>
        <translation>p fits one-tailed, as the sentence says (one-tailed %1)</translation>
    </message>
    <message>
        <source>p passer (%1)</source>
        <translation>p fits (%1)</translation>
    </message>
    <message>
        <source>p passer kun ensidet (ensidet %1, tosidet %2)</source>
        <translation>p fits one-tailed only (one-tailed %1, two-tailed %2)</translation>
    </message>
    <message>
        <source>p burde ensidet være %1</source>
        <translation>p should be, one-tailed, %1</translation>
    </message>
    <message>
        <source>p burde være %1</source>
        <translation>p should be %1</translation>
    </message>
    <message>
        <source>%2; den burde ensidet være %1</source>
        <translation>%2; it should be, one-tailed, %1</translation>
    </message>
    <message>
        <source>%2; den burde være %1</source>
        <translation>%2; it should be %1</translation>
    </message>
    <message>
        <source>beslutningsfejl: genberegnet er p signifikant ved .05</source>
        <translation>decision error: recomputed, p is significant at .05</translation>
    </message>
    <message>
        <source>beslutningsfejl: genberegnet er p ikke signifikant ved .05</source>
        <translation>decision error: recomputed, p is not significant at .05</translation>
    </message>
    <message>
        <source>df skal være mindst 1</source>
        <translation>df must be at least 1</translation>
    </message>
    <message>
        <source>r kan ikke være større end 1</source>
        <translation>r cannot be greater than 1</translation>
    </message>
    <message>
        <source>effektstørrelserne kan ikke tjekkes: %1</source>
        <translation>the effect sizes cannot be checked: %1</translation>
    </message>
    <message>
        <source>ingen p at tjekke (p burde være %1)</source>
        <translation>no p to check (p should be %1)</translation>
    </message>
    <message>
        <source>%1 % KI</source>
        <translation>%1% CI</translation>
    </message>
    <message>
        <source>%1 kan ikke læses sikkert: et andet tal følger lige efter «%2» (et sidetal eller et linjeskift inde i tallet?)</source>
        <translation>%1 cannot be read safely: another number follows “%2” directly (a page number or a line break inside the number?)</translation>
    </message>
    <message>
        <source>p kan ikke beregnes for disse tal</source>
        <translation>p cannot be computed for these numbers</translation>
    </message>
    <message>
        <source>%1 kan ikke beregnes af F med %2 frihedsgrader i tælleren</source>
        <translation>%1 cannot be computed from an F with %2 degrees of freedom in the numerator</translation>
    </message>
    <message>
        <source>%1 passer (%2 er %3), men %4 for %1 kan ikke beregnes her</source>
        <translation>%1 fits (%2 is %3), but %4 for %1 cannot be computed here</translation>
    </message>
    <message>
        <source>kan ikke læses sikkert: to tal står lige efter hinanden i «%1» (et sidetal eller et linjeskift inde i tallet?)</source>
        <translation>cannot be read safely: two numbers stand side by side in “%1” (a page number or a line break inside the number?)</translation>
    </message>
    <message>
        <source>kan ikke læses sikkert: tegnet «%1» står, hvor =, &lt; eller &gt; skulle stå</source>
        <translation>cannot be read safely: the character “%1” stands where =, &lt; or &gt; belongs</translation>
    </message>
    <message>
        <source>kan ikke læses sikkert: frihedsgraderne «%1» kan ikke læses</source>
        <translation>cannot be read safely: the degrees of freedom “%1” cannot be read</translation>
    </message>
    <message>
        <source>«%1» hører ikke til en effektstørrelse (fx forskellen i gennemsnit) og tjekkes ikke</source>
        <translation>“%1” belongs to no effect size (the difference of the means, for one) and is not checked</translation>
    </message>
    <message>
        <source>p passer ensidet, som teksten siger i linje %1 (ensidet %2, tosidet %3)</source>
        <translation>p fits one-tailed, as the text says in line %1 (one-tailed %2, two-tailed %3)</translation>
    </message>
    <message>
        <source>Tjekker filer: %1 af %2</source>
        <translation>Checking files: %1 of %2</translation>
    </message>
    <message>
        <source>Mappen &quot;%1&quot; indeholder ingen .pdf-, .html-, .htm- eller .txt-filer.</source>
        <translation>The folder &quot;%1&quot; holds no .pdf, .html, .htm or .txt files.</translation>
    </message>
    <message>
        <source>I alt: %1</source>
        <translation>In all: %1</translation>
    </message>
</context>
<context>
    <name>CheckResultModel</name>
    <message>
        <source>Linje</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Tekst</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>p rapporteret</source>
        <translation>p reported</translation>
    </message>
    <message>
        <source>p genberegnet</source>
        <translation>p recomputed</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Effektstørrelse</source>
        <translation>Effect size</translation>
    </message>
    <message>
        <source>Begrundelse</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Værdi</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>Page</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Skriv &quot;Morvik --help&quot; for at se, hvordan programmet bruges.</source>
        <translation>Type &quot;Morvik --help&quot; to see how the program is used.</translation>
    </message>
    <message>
        <source>tilvalget --ci skal efterfølges af et niveau fra 50 til 99.9, for eksempel 95 eller 97.5.</source>
        <translation>the option --ci must be followed by a level from 50 to 99.9, for example 95 or 97.5.</translation>
    </message>
    <message>
        <source>tilvalget --decimal-mark skal efterfølges af &quot;.&quot; eller &quot;,&quot;.</source>
        <translation>the option --decimal-mark must be followed by &quot;.&quot; or &quot;,&quot;.</translation>
    </message>
    <message>
        <source>tilvalget --measures skal efterfølges af en liste af mål: %1, adskilt af komma.</source>
        <translation>the option --measures must be followed by a list of measures: %1, separated by commas.</translation>
    </message>
    <message>
        <source>tilvalget --format skal efterfølges af result, tsv, csv eller report.</source>
        <translation>the option --format must be followed by result, tsv, csv or report.</translation>
    </message>
    <message>
        <source>tilvalget --report skal efterfølges af en eller da.</source>
        <translation>the option --report must be followed by en or da.</translation>
    </message>
    <message>
        <source>tilvalget --language skal efterfølges af da eller en.</source>
        <translation>the option --language must be followed by da or en.</translation>
    </message>
    <message>
        <source>tilvalget --check skal efterfølges af et filnavn eller &quot;-&quot;.</source>
        <translation>the option --check must be followed by a file name or &quot;-&quot;.</translation>
    </message>
    <message>
        <source>ukendt tilvalg &quot;%1%2&quot;.</source>
        <translation>unknown option &quot;%1%2&quot;.</translation>
    </message>
    <message>
        <source>tilvalget -o/--output skal efterfølges af et filnavn.</source>
        <translation>the option -o/--output must be followed by a file name.</translation>
    </message>
    <message>
        <source>--check og --batch kan ikke bruges sammen.</source>
        <translation>--check and --batch cannot be used together.</translation>
    </message>
    <message>
        <source>--batch læser én datafil ad gangen.</source>
        <translation>--batch reads one data file at a time.</translation>
    </message>
    <message>
        <source>--batch skriver én resultatfil ad gangen.</source>
        <translation>--batch writes one result file at a time.</translation>
    </message>
    <message>
        <source>--ci tager ét niveau ad gangen.</source>
        <translation>--ci takes one level at a time.</translation>
    </message>
    <message>
        <source>--measures tager én liste ad gangen, adskilt af komma.</source>
        <translation>--measures takes one list at a time, separated by commas.</translation>
    </message>
    <message>
        <source>ukendt mål &quot;%1&quot; i --measures; brug %2, adskilt af komma.</source>
        <translation>unknown measure &quot;%1&quot; in --measures; use %2, separated by commas.</translation>
    </message>
    <message>
        <source> og </source>
        <translation> and </translation>
    </message>
    <message>
        <source>--format tager ét format ad gangen.</source>
        <translation>--format takes one format at a time.</translation>
    </message>
    <message>
        <source>tilvalget --report kan kun bruges sammen med --format report.</source>
        <translation>the option --report can only be used with --format report.</translation>
    </message>
    <message>
        <source>tilvalget --report kan kun bruges sammen med --batch og --format report.</source>
        <translation>the option --report can only be used with --batch and --format report.</translation>
    </message>
    <message>
        <source>tilvalget --digits skal efterfølges af et antal decimaler fra 0 til %1 eller full.</source>
        <translation>the option --digits must be followed by a number of decimals from 0 to %1 or full.</translation>
    </message>
    <message>
        <source>tilvalget --digits kan kun bruges sammen med --format tsv eller csv.</source>
        <translation>the option --digits can only be used with --format tsv or csv.</translation>
    </message>
    <message>
        <source>tilvalget --digits kan kun bruges sammen med --batch og --format tsv eller csv.</source>
        <translation>the option --digits can only be used with --batch and --format tsv or csv.</translation>
    </message>
    <message>
        <source>tilvalget --decimal-mark kan kun bruges sammen med --batch.</source>
        <translation>the option --decimal-mark can only be used with --batch.</translation>
    </message>
    <message>
        <source>tilvalget --format kan kun bruges sammen med --batch eller --check.</source>
        <translation>the option --format can only be used with --batch or --check.</translation>
    </message>
    <message>
        <source>tilvalget --ci kan kun bruges sammen med --batch.</source>
        <translation>the option --ci can only be used with --batch.</translation>
    </message>
    <message>
        <source>tilvalget --measures kan kun bruges sammen med --batch.</source>
        <translation>the option --measures can only be used with --batch.</translation>
    </message>
    <message>
        <source>--check skriver én resultatfil ad gangen.</source>
        <translation>--check writes one result file at a time.</translation>
    </message>
    <message>
        <source>tilvalget -o/--output kan kun bruges sammen med --batch eller --check.</source>
        <translation>the option -o/--output can only be used with --batch or --check.</translation>
    </message>
    <message>
        <source>standardinddata (&quot;-&quot;) kan kun læses med --batch.</source>
        <translation>standard input (&quot;-&quot;) can only be read with --batch.</translation>
    </message>
    <message>
        <source>der er ingen grafisk skærm at vise vinduerne på (hverken DISPLAY eller WAYLAND_DISPLAY er sat).
Start programmet i en grafisk session, eller brug --batch for at beregne uden vinduer.</source>
        <translation>there is no graphical display to show the windows on (neither DISPLAY nor WAYLAND_DISPLAY is set).
Start the program in a graphical session, or use --batch to compute without windows.</translation>
    </message>
    <message>
        <source>tilvalget -o/--output skal efterfølges af et filnavn; et tomt navn kan ikke bruges (skriv &quot;-&quot; for standarduddata).</source>
        <translation>the option -o/--output must be followed by a file name; an empty name cannot be used (write &quot;-&quot; for standard output).</translation>
    </message>
    <message>
        <source>datafilens navn er tomt (skriv &quot;-&quot; for standardinddata).</source>
        <translation>the data file&apos;s name is empty (write &quot;-&quot; for standard input).</translation>
    </message>
    <message>
        <source>Brug: Morvik [--language da|en] [DATAFIL ...]
      Morvik --batch [DATAFIL|-] [-o RESULTATFIL|-] [--ci NIVEAU] [--measures MÅL]
                     [--decimal-mark .|,] [--format result|tsv|csv|report]
                     [--digits N|full] [--report en|da] [--language da|en]
      Morvik --check MANUSKRIPT|MAPPE|- ... [-o RESULTATFIL|-] [--format tsv|json]
                     [--language da|en]

Morvik beregner effektstørrelserne eta_squared og f_squared ud fra n1, n2 og t
for en t-test af to uafhængige stikprøver.

Uden --batch åbner Morvik sine vinduer og indlæser de datafiler, der er nævnt,
én efter én i den givne rækkefølge, som &quot;Indlæs&quot; indlæser dem.

Med --batch åbnes intet vindue, og der kræves ingen skærm: DATAFIL (eller
standardinddata, når den mangler eller er &quot;-&quot;) indlæses i en ny tabel, og
tabellen skrives til RESULTATFIL (eller standarduddata), som &quot;Gem resultat&quot;
skriver den. Decimaltegnet i t følger brugerens regionale indstillinger, medmindre
--decimal-mark angiver et andet. Linjer uden resultat, som det andet decimaltegn
ville have læst, nævnes med en advarsel på standardfejl. Filen læses, beregnes og
skrives i blokke af rækker, så hukommelsen ikke vokser med filens længde.

Med --check åbnes intet vindue: hvert t-, F-, r-, chi2-, z- og Q-resultat i hvert
MANUSKRIPT (en tekst-, HTML- eller PDF-fil, eller standardinddata ved &quot;-&quot;) og i hver
MAPPEs .pdf-, .html-, .htm- og .txt-filer i alle undermapper tjekkes, som &quot;Data&quot; &gt;
&quot;Tjek rapporterede resultater&quot; tjekker det, på alle kerner. Listen skrives som
tabulatorsepareret tekst til RESULTATFIL (eller standarduddata) med kolonnerne
file, page, source_line, text, test, df, statistic, p_reported, p_low, p_high,
status, effect, effect_status og reason: filerne i den givne rækkefølge, en
mappes filer i deres stiers rækkefølge. page er siden i en PDF-fil (eller efter
sideskift i en tekstfil), ellers tom. status er consistent, one-tailed,
inconsistent, decision eller not-checked; effect_status det samme uden
one-tailed, eller &quot;-&quot; uden effektstørrelse. Med --format json skrives ét
JSON-objekt pr. linje og resultat med de samme navne. En opsummering pr. fil står
på standardfejl, og på en terminal også hvor langt kørslen er nået.

Tilvalg:
  -b, --batch [DATAFIL]    kør uden vinduer (også --batch=DATAFIL)
      --check MANUSKRIPT   tjek de rapporterede resultater i MANUSKRIPT (flere
                           filer og mapper kan følge)
  -o, --output RESULTATFIL skriv resultatet til RESULTATFIL (kun med --batch
                           eller --check)
      --ci NIVEAU          tilføj tosidede konfidensintervaller på NIVEAU % (fra 50
                           til 99.9, for eksempel 95 eller 97.5) for eta_squared og
                           f_squared og for de valgte mål d, g og r, som
                           &quot;Vis&quot; &gt; &quot;Konfidensinterval&quot; viser dem (kun med --batch)
      --measures MÅL       tilføj målene i MÅL, en liste adskilt af komma af
                           %2, i tabellens
                           rækkefølge, som &quot;Vis&quot; &gt; &quot;Mål&quot; viser dem (kun med --batch)
      --decimal-mark TEGN  læs t med decimaltegnet TEGN, &quot;.&quot; eller &quot;,&quot;, i stedet for
                           brugerens regionale indstillinger (kun med --batch)
      --format FORMAT      resultatets form; med --check tsv (standard) eller json,
                           med --batch:
                           result  som &quot;Gem resultat&quot; skriver det (standard)
                           tsv     til scripts: tabulatorer, LF-linjeskift, en linje
                                   med kolonnenavne i ASCII, ens på alle niveauer
                                   (d, d_lower, d_upper …, niveauet i ci_level),
                                   tal uden udfyldning og med &quot;.&quot;, p som hele tallet
                                   (0, hvor det er for lille til en double); hver
                                   linje i datafilen giver en række, source_line er
                                   dens linjenummer (fra 1, tomme og fejlende linjer
                                   talt med), og den sidste kolonne, note, har
                                   teksten for en regnefejl
                           csv     som tsv, men kommasepareret og citeret efter RFC 4180
                           report  én rapportlinje pr. datalinje, som &quot;Kopiér som
                                   tekst&quot; skriver den; en tom linje uden resultat
      --digits N|full      resultaterne i tsv og csv med N decimaler (0 til 17,
                           afrundet som overalt i programmet) eller full: det
                           korteste tal, der læses som samme double; p er altid
                           hele tallet (uden tilvalget: tre decimaler)
      --report SPROG       rapportlinjernes sprog og decimaltegn (kun med
                           --format report): en &quot;95% CI [.00, .27]&quot; (standard)
                           eller da &quot;95 % KI [,00; ,27]&quot;
      --language SPROG     tale dansk (da, standard) eller engelsk (en) i vinduerne,
                           i hjælpen og i meddelelserne, kun i denne kørsel
  -h, --help               vis denne hjælp
  -v, --version            vis programmets version

Afslutningsstatus:
  0    alt gik godt
  1    en beregning fejlede, og fejlen står med sit linjenummer på standardfejl;
       med --format result er rækkerne indtil fejlen skrevet, med tsv, csv og
       report alle rækker, den fejlende uden resultater (i tsv og csv med fejlen
       i kolonnen note)
  2    forkert brug, eller en fil kunne ikke læses eller skrives; en eksisterende
       resultatfil er da urørt
  3    resultatet er skrevet, men linjer står uden resultat, som det andet
       decimaltegn ville have læst (se advarslen på standardfejl)
  141  modtageren holdt op med at læse resultatet (for eksempel &quot;| head&quot;);
       kørslen slutter uden meddelelse, som cat og sort gør

Afslutningsstatus med --check:
  0  intet tjekket resultat er inkonsistent
  1  mindst ét resultat eller dets effektstørrelse er inconsistent eller decision
  2  forkert brug, et manuskript kunne ikke læses (også en PDF-fil uden tekst;
     de andre tjekkes og skrives alligevel) eller resultatfilen ikke skrives;
     kunne intet manuskript læses, skrives intet, og en eksisterende
     resultatfil er urørt

Vinduerne husker sproget, rapportlinjens form, konfidensniveauet, målene,
&quot;Genberegn straks&quot;, effektplottets mål og akse, de sidst brugte mapper og
vinduernes placering i indstillingsfilen
  %1
</source>
        <translation>Usage: Morvik [--language da|en] [DATAFILE ...]
       Morvik --batch [DATAFILE|-] [-o RESULTFILE|-] [--ci LEVEL] [--measures MEASURES]
                      [--decimal-mark .|,] [--format result|tsv|csv|report]
                      [--digits N|full] [--report en|da] [--language da|en]
       Morvik --check MANUSCRIPT|FOLDER|- ... [-o RESULTFILE|-] [--format tsv|json]
                      [--language da|en]

Morvik computes the effect sizes eta_squared and f_squared from n1, n2 and t
of a t test of two independent samples.

Without --batch, Morvik opens its windows and loads the data files named, one
after the other in the order given, as &quot;Load&quot; loads them.

With --batch, no window opens and no display is needed: DATAFILE (or standard
input, when it is missing or &quot;-&quot;) is loaded into a fresh table, and the table
is written to RESULTFILE (or standard output) as &quot;Save results&quot; writes it. The
decimal mark of t follows the user&apos;s regional settings unless --decimal-mark
names another. Lines without results that the other decimal mark would have
read are named in a warning on standard error. The file is read, computed and
written in blocks of rows, so memory does not grow with the file&apos;s length.

With --check, no window opens: every t, F, r, chi2, z and Q result in each
MANUSCRIPT (a text, HTML or PDF file, or standard input for &quot;-&quot;) and in each FOLDER&apos;s .pdf,
.html, .htm and .txt files in all subfolders is checked as &quot;Data&quot; &gt; &quot;Check
reported results&quot; checks it, on all cores. The list is written as tab-separated
text to RESULTFILE (or standard output) with the columns file, page,
source_line, text, test, df, statistic, p_reported, p_low, p_high, status,
effect, effect_status and reason: the files in the order given, a folder&apos;s
files in the order of their paths. page is the page in a PDF file (or after
form feeds in a text file), else empty. status is consistent, one-tailed,
inconsistent, decision or not-checked; effect_status the same without
one-tailed, or &quot;-&quot; without an effect size. With --format json one JSON object
a line and a result is written, with the same names. A summary a file goes to
standard error, and on a terminal how far the run has come.

Options:
  -b, --batch [DATAFILE]   run without windows (also --batch=DATAFILE)
      --check MANUSCRIPT   check the reported results in MANUSCRIPT (more files
                           and folders may follow)
  -o, --output RESULTFILE  write the result to RESULTFILE (only with --batch or
                           --check)
      --ci LEVEL           add two-sided confidence intervals at LEVEL % (from 50
                           to 99.9, for example 95 or 97.5) for eta_squared and
                           f_squared and for the chosen measures d, g and r, as
                           &quot;View&quot; &gt; &quot;Confidence interval&quot; shows them (only with
                           --batch)
      --measures MEASURES  add the measures in MEASURES, a comma-separated list of
                           %2, in the table&apos;s
                           order, as &quot;View&quot; &gt; &quot;Measures&quot; shows them (only with
                           --batch)
      --decimal-mark MARK  read t with the decimal mark MARK, &quot;.&quot; or &quot;,&quot;, instead
                           of the user&apos;s regional settings (only with --batch)
      --format FORMAT      the form of the result; with --check tsv (the default)
                           or json, with --batch:
                           result  as &quot;Save results&quot; writes it (the default)
                           tsv     for scripts: tabs, LF line ends, one line of
                                   column names in ASCII, the same at every level
                                   (d, d_lower, d_upper …, the level in ci_level),
                                   numbers unpadded and with &quot;.&quot;, p written whole
                                   (0 where it is too small for a double); every
                                   line of the data file gives a row, source_line
                                   is its line number (from 1, blank and faulty
                                   lines counted), and the last column, note,
                                   holds the text of a fault
                           csv     as tsv, but comma-separated and quoted as
                                   RFC 4180 says
                           report  one report line a data line, as &quot;Copy as
                                   text&quot; writes it; an empty line without results
      --digits N|full      the results in tsv and csv with N decimals (0 to 17,
                           rounded as everywhere in the program) or full: the
                           shortest number that reads back as the same double;
                           p is always whole (without the option: three decimals)
      --report LANGUAGE    the language and decimal mark of the report lines (only
                           with --format report): en &quot;95% CI [.00, .27]&quot; (the
                           default) or da &quot;95 % KI [,00; ,27]&quot;
      --language LANGUAGE  speak Danish (da, the default) or English (en) in the
                           windows, the help and the messages, for this run only
  -h, --help               show this help
  -v, --version            show the program&apos;s version

Exit status:
  0    all went well
  1    a computation failed, and the fault stands with its line number on
       standard error; with --format result the rows up to the fault are
       written, with tsv, csv and report every row, the failing one without
       results (in tsv and csv with the fault in the column note)
  2    wrong usage, or a file could not be read or written; an existing result
       file is then untouched
  3    the result is written, but lines are without results that the other
       decimal mark would have read (see the warning on standard error)
  141  the reader stopped reading the result (for example &quot;| head&quot;); the run
       ends without a message, as cat and sort do

Exit status with --check:
  0  no checked result is inconsistent
  1  at least one result or its effect size is inconsistent or decision
  2  wrong usage, a manuscript could not be read (also a PDF file without text;
     the others are checked and written all the same) or the result file not
     written; when no manuscript could be read, nothing is written and an
     existing result file is untouched

The windows remember the language, the report line&apos;s form, the confidence
level, the measures, &quot;Recompute at once&quot;, the effect plot&apos;s measure and axis,
the folders last used and the windows&apos; placement in the settings file
  %1
</translation>
    </message>
    <message>
        <source>tilvalget --format skal med --check efterfølges af tsv eller json.</source>
        <translation>with --check, the option --format must be followed by tsv or json.</translation>
    </message>
    <message>
        <source>standardinddata (&quot;-&quot;) kan kun læses én gang.</source>
        <translation>standard input (&quot;-&quot;) can only be read once.</translation>
    </message>
</context>
<context>
    <name>ComputedColumns</name>
    <message>
        <source>Konfidensinterval</source>
        <translation>Confidence interval</translation>
    </message>
    <message>
        <source>Ingen</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Mål</source>
        <translation>Measures</translation>
    </message>
    <message>
        <source>Niveau i procent (fra 50 til %1):</source>
        <translation>Level in percent (from 50 to %1):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; er ikke et niveau mellem 50 og %2 %. Konfidensintervallet er uændret.</source>
        <translation>&quot;%1&quot; is not a level between 50 and %2%. The confidence interval is unchanged.</translation>
    </message>
    <message>
        <source>Andet (%1 %)…</source>
        <translation>Other (%1%)…</translation>
    </message>
    <message>
        <source>Andet…</source>
        <translation>Other…</translation>
    </message>
    <message>
        <source>Konfidensintervaller og mål</source>
        <translation>Confidence intervals and measures</translation>
    </message>
    <message>
        <source>Konfidensintervaller</source>
        <translation>Confidence intervals</translation>
    </message>
    <message>
        <source>%1: %2 af %3 rækker</source>
        <translation>%1: %2 of %3 rows</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
</context>
<context>
    <name>DecimalMarkOffer</name>
    <message>
        <source>1 linje bruger komma som decimaltegn.</source>
        <translation>1 line uses a comma as the decimal mark.</translation>
    </message>
    <message>
        <source>1 linje bruger punktum som decimaltegn.</source>
        <translation>1 line uses a point as the decimal mark.</translation>
    </message>
    <message>
        <source>%1 linjer bruger komma som decimaltegn.</source>
        <translation>%1 lines use a comma as the decimal mark.</translation>
    </message>
    <message>
        <source>%1 linjer bruger punktum som decimaltegn.</source>
        <translation>%1 lines use a point as the decimal mark.</translation>
    </message>
    <message>
        <source>1 række bruger komma som decimaltegn.</source>
        <translation>1 row uses a comma as the decimal mark.</translation>
    </message>
    <message>
        <source>1 række bruger punktum som decimaltegn.</source>
        <translation>1 row uses a point as the decimal mark.</translation>
    </message>
    <message>
        <source>%1 rækker bruger komma som decimaltegn.</source>
        <translation>%1 rows use a comma as the decimal mark.</translation>
    </message>
    <message>
        <source>%1 rækker bruger punktum som decimaltegn.</source>
        <translation>%1 rows use a point as the decimal mark.</translation>
    </message>
    <message>
        <source>Indlæs igen med komma</source>
        <translation>Load again with a comma</translation>
    </message>
    <message>
        <source>Indlæs igen med punktum</source>
        <translation>Load again with a point</translation>
    </message>
    <message>
        <source>Beregn igen med komma</source>
        <translation>Compute again with a comma</translation>
    </message>
    <message>
        <source>Beregn igen med punktum</source>
        <translation>Compute again with a point</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nej</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>DocumentText</name>
    <message>
        <source>Filen &quot;%1&quot; kunne ikke læses: det er ikke en PDF-fil, som kan åbnes.</source>
        <translation>The file &quot;%1&quot; could not be read: it is not a PDF file that can be opened.</translation>
    </message>
    <message>
        <source>Filen &quot;%1&quot; kunne ikke læses: PDF-filen er beskyttet med en adgangskode.</source>
        <translation>The file &quot;%1&quot; could not be read: the PDF file is protected by a password.</translation>
    </message>
    <message>
        <source>PDF-filen &quot;%1&quot; indeholder ingen tekst, kun billeder; den er nok scannet. Kør tekstgenkendelse (OCR) på den først, eller indsæt teksten i vinduet.</source>
        <translation>The PDF file &quot;%1&quot; holds no text, only images; it was probably scanned. Run text recognition (OCR) on it first, or paste the text into the window.</translation>
    </message>
    <message>
        <source>Filen &quot;%1&quot; kunne ikke læses: HTML-siden er for stor eller for rodet til at læses hel.</source>
        <translation>The file &quot;%1&quot; could not be read: the HTML page is too large or too broken to be read whole.</translation>
    </message>
</context>
<context>
    <name>EditMenu</name>
    <message>
        <source>Ryd markerede celler</source>
        <translation>Clear selected cells</translation>
    </message>
    <message>
        <source>Ryd tabel</source>
        <translation>Clear table</translation>
    </message>
    <message>
        <source>Rediger</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Tabellen indeholder data, der ikke er gemt. Ryd den alligevel?</source>
        <translation>The table holds data that has not been saved. Clear it anyway?</translation>
    </message>
    <message>
        <source>Tabellen er ryddet.</source>
        <translation>The table has been cleared.</translation>
    </message>
    <message>
        <source>Kopiér med overskrifter</source>
        <translation>Copy with headers</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>Filen &quot;%1&quot; kunne ikke læses: %2.</source>
        <translation>The file &quot;%1&quot; could not be read: %2.</translation>
    </message>
    <message>
        <source>Filen &quot;%1&quot; kunne ikke gemmes: %2.</source>
        <translation>The file &quot;%1&quot; could not be saved: %2.</translation>
    </message>
    <message>
        <source>filen findes ikke</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>mappen findes ikke</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>adgang nægtet</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>det er en mappe</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>ingen læser fra den, eller den kan ikke skrives til</source>
        <translation>nobody reads from it, or it cannot be written to</translation>
    </message>
    <message>
        <source>en del af stien er ikke en mappe</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>der er ikke plads på disken</source>
        <translation>there is no space left on the disk</translation>
    </message>
    <message>
        <source>diskkvoten er brugt op</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>drevet er skrivebeskyttet</source>
        <translation>the drive is read-only</translation>
    </message>
    <message>
        <source>der opstod en fejl på drevet</source>
        <translation>an error occurred on the drive</translation>
    </message>
    <message>
        <source>filnavnet er for langt</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>filnavnet er ugyldigt</source>
        <translation>the file name is not valid</translation>
    </message>
    <message>
        <source>filen er for stor</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>der er for mange åbne filer</source>
        <translation>too many files are open</translation>
    </message>
    <message>
        <source>modtageren har lukket forbindelsen</source>
        <translation>the receiver has closed the connection</translation>
    </message>
    <message>
        <source>filen er i brug</source>
        <translation>the file is in use</translation>
    </message>
    <message>
        <source>ukendt fejl</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>det er ikke en almindelig fil</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>linkene i stien peger i ring</source>
        <translation>the links in the path point in a circle</translation>
    </message>
    <message>
        <source>det blev afbrudt</source>
        <translation>it was cancelled</translation>
    </message>
</context>
<context>
    <name>FileLoad</name>
    <message>
        <source>Filen &quot;%1&quot; kunne ikke indlæses: der er ikke hukommelse nok. Tabellen er som før.</source>
        <translation>The file &quot;%1&quot; could not be loaded: there is not enough memory. The table is as it was.</translation>
    </message>
</context>
<context>
    <name>ForestPainter</name>
    <message>
        <source>logaritmisk akse</source>
        <translation>logarithmic axis</translation>
    </message>
    <message>
        <source>%1 % konfidensinterval</source>
        <translation>%1% confidence interval</translation>
    </message>
    <message>
        <source>uden konfidensinterval</source>
        <translation>no confidence interval</translation>
    </message>
    <message>
        <source>%1 % KI</source>
        <translation>%1% CI</translation>
    </message>
</context>
<context>
    <name>LanguageMenus</name>
    <message>
        <source>Rapportlinje</source>
        <translation>Report line</translation>
    </message>
    <message>
        <source>Engelsk (95% CI, punktum)</source>
        <translation>English (95% CI, point)</translation>
    </message>
    <message>
        <source>Dansk (95 % KI, komma)</source>
        <translation>Danish (95 % KI, comma)</translation>
    </message>
    <message>
        <source>Sprog</source>
        <translation>Language</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>eta_squared (η²): den andel af den samlede variation, som forskellen mellem de to grupper forklarer, fra 0 til 1. 0 betyder ingen forskel; jo nærmere 1, jo større er forskellen i forhold til spredningen inden for grupperne. Som tommelfingerregel er 0,01 en lille, 0,06 en mellemstor og 0,14 en stor effekt.</source>
        <translation>eta_squared (η²): the share of the total variation that the difference between the two groups explains, from 0 to 1. 0 means no difference; the nearer 1, the larger the difference relative to the spread within the groups. As a rule of thumb, 0.01 is a small, 0.06 a medium and 0.14 a large effect.</translation>
    </message>
    <message>
        <source>f_squared (Cohens f²): den forklarede variation i forhold til den uforklarede, eta_squared / (1 - eta_squared), fra 0 og opefter uden øvre grænse. Som tommelfingerregel er 0,01 en lille, 0,06 en mellemstor og 0,16 en stor effekt.</source>
        <translation>f_squared (Cohen&apos;s f²): the explained variation relative to the unexplained, eta_squared / (1 - eta_squared), from 0 upwards without an upper limit. As a rule of thumb, 0.01 is a small, 0.06 a medium and 0.16 a large effect.</translation>
    </message>
    <message>
        <source>p-værdi</source>
        <translation>p value</translation>
    </message>
    <message>
        <source>Tosidet p-værdi for t-testen: sandsynligheden for en t, der ligger mindst så langt fra 0 som den observerede, hvis grupperne ikke er forskellige. Vises og kopieres med tre betydende cifre, under 0.001 i videnskabelig notation.</source>
        <translation>Two-tailed p value of the t test: the probability of a t at least as far from 0 as the one observed, if the groups do not differ. Shown and copied with three significant digits, below 0.001 in scientific notation.</translation>
    </message>
    <message>
        <source>Cohens d</source>
        <translation>Cohen&apos;s d</translation>
    </message>
    <message>
        <source>Cohens d: forskellen mellem gruppernes middelværdier målt i den fælles standardafvigelse, d = t · √(1/n1 + 1/n2), eksakt også for ulige store grupper. Fortegnet følger t; 0,2 kaldes ofte lille, 0,5 middel og 0,8 stor.</source>
        <translation>Cohen&apos;s d: the difference between the groups&apos; means in units of the pooled standard deviation, d = t · √(1/n1 + 1/n2), exact for unequal groups too. Its sign follows t; 0.2 is often called small, 0.5 medium and 0.8 large.</translation>
    </message>
    <message>
        <source>d-grænsen er δ · √(1/n1 + 1/n2).</source>
        <translation>the bound of d is δ · √(1/n1 + 1/n2).</translation>
    </message>
    <message>
        <source>Hedges&apos; g</source>
        <translation>Hedges&apos; g</translation>
    </message>
    <message>
        <source>Hedges&apos; g: Cohens d rettet for den skævhed, små stikprøver giver, g = d · J(df) med den eksakte J ud fra gammafunktionen. Læses som d og ligger lidt nærmere 0.</source>
        <translation>Hedges&apos; g: Cohen&apos;s d corrected for the bias of small samples, g = d · J(df) with the exact J from the gamma function. Read as d; it lies a little nearer 0.</translation>
    </message>
    <message>
        <source>g-grænsen er d-grænsen · J(df).</source>
        <translation>the bound of g is the bound of d · J(df).</translation>
    </message>
    <message>
        <source>r: den punktbiseriale korrelation mellem gruppe og måling, r = t / √(t² + df), fra -1 til 1 med fortegnet af t. r² er eta_squared.</source>
        <translation>r: the point-biserial correlation between group and outcome, r = t / √(t² + df), from -1 to 1 with the sign of t. r² is eta_squared.</translation>
    </message>
    <message>
        <source>r-grænsen er δ / √(δ² + df).</source>
        <translation>the bound of r is δ / √(δ² + df).</translation>
    </message>
    <message>
        <source>omega_squared = max(0, (t² - 1) / (t² + df + 1)): den andel af variansen, gruppen forklarer i populationen, mindre skæv end eta_squared. Et interval for populationens andel er eta_squared-intervallet.</source>
        <translation>omega_squared = max(0, (t² - 1) / (t² + df + 1)): the share of the variance that the group explains in the population, less biased than eta_squared. An interval for the population&apos;s share is the interval of eta_squared.</translation>
    </message>
    <message>
        <source>epsilon_squared = max(0, (t² - 1) / (t² + df)): den andel af variansen, gruppen forklarer i populationen, mindre skæv end eta_squared. Et interval for populationens andel er eta_squared-intervallet.</source>
        <translation>epsilon_squared = max(0, (t² - 1) / (t² + df)): the share of the variance that the group explains in the population, less biased than eta_squared. An interval for the population&apos;s share is the interval of eta_squared.</translation>
    </message>
</context>
<context>
    <name>PlotExport</name>
    <message>
        <source>Effektplot: %1</source>
        <translation>Effect plot: %1</translation>
    </message>
</context>
<context>
    <name>RecomputeAtOnce</name>
    <message>
        <source>Genberegn straks</source>
        <translation>Recompute at once</translation>
    </message>
</context>
<context>
    <name>RecomputeSelected</name>
    <message>
        <source>Genberegn markerede rækker</source>
        <translation>Recompute selected rows</translation>
    </message>
</context>
<context>
    <name>RowNaming</name>
    <message>
        <source>Navngiv række…</source>
        <translation>Name row…</translation>
    </message>
    <message>
        <source>Navngiv række</source>
        <translation>Name row</translation>
    </message>
    <message>
        <source>Navn på række %1:</source>
        <translation>Name of row %1:</translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>linket peger på &quot;%1&quot;, som ikke findes</source>
        <translation>the link points to &quot;%1&quot;, which does not exist</translation>
    </message>
    <message>
        <source>den blev erstattet af en mappe, mens der blev gemt</source>
        <translation>it was replaced by a folder during the save</translation>
    </message>
    <message>
        <source>den blev erstattet af et link, mens der blev gemt</source>
        <translation>it was replaced by a link during the save</translation>
    </message>
    <message>
        <source>den blev erstattet af en FIFO, mens der blev gemt</source>
        <translation>it was replaced by a FIFO during the save</translation>
    </message>
    <message>
        <source>den blev erstattet af noget, der ikke er en almindelig fil, mens der blev gemt</source>
        <translation>it was replaced by something that is not a regular file during the save</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Advarsel: indstillingsfilen &quot;%1&quot; er ikke en almindelig fil; den læses ikke, og der gemmes intet i den. Standardindstillingerne bruges.
</source>
        <translation>Warning: the settings file &quot;%1&quot; is not a regular file; it is not read, and nothing is saved in it. The default settings are used.
</translation>
    </message>
</context>
<context>
    <name>StringGridModel</name>
    <message>
        <source>(afkortet: de første %1 af %2 tegn)</source>
        <translation>(cut: the first %1 of %2 characters)</translation>
    </message>
    <message>
        <source>tom</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>række %1</source>
        <translation>row %1</translation>
    </message>
</context>
<context>
    <name>TCheckForm</name>
    <message>
        <source>Tjek rapporterede resultater</source>
        <translation>Check reported results</translation>
    </message>
    <message>
        <source>Tjek rapporterede resultater – %1</source>
        <translation>Check reported results – %1</translation>
    </message>
    <message>
        <source>&amp;Åbn fil…</source>
        <translation>&amp;Open file…</translation>
    </message>
    <message>
        <source>&amp;Kopiér</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Gem som TSV…</source>
        <translation>&amp;Save as TSV…</translation>
    </message>
    <message>
        <source>&amp;Tilføj til tabellen</source>
        <translation>&amp;Add to the table</translation>
    </message>
    <message>
        <source>Kopierer de valgte resultater, eller hele listen, som tabulatorsepareret tekst</source>
        <translation>Copies the chosen results, or the whole list, as tab-separated text</translation>
    </message>
    <message>
        <source>Føjer n1, n2 og t for de valgte resultater til hovedvinduets tabel</source>
        <translation>Adds n1, n2 and t of the chosen results to the main window&apos;s table</translation>
    </message>
    <message>
        <source>Indsæt eller skriv teksten fra et manuskript her, eller åbn en tekst-, HTML- eller PDF-fil. Hvert t-, F-, r-, χ²-, z- og Q-resultat i teksten tjekkes og vises i listen nedenfor.</source>
        <translation>Paste or type the text of a manuscript here, or open a text, HTML or PDF file. Every t, F, r, χ², z and Q result in the text is checked and shown in the list below.</translation>
    </message>
    <message>
        <source>Tekst</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Resultater</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>Manuskripter|*.txt;*.html;*.htm;*.pdf|Tekst|*.txt|HTML|*.html;*.htm|PDF|*.pdf|Alle filer|*</source>
        <translation>Manuscripts|*.txt;*.html;*.htm;*.pdf|Text|*.txt|HTML|*.html;*.htm|PDF|*.pdf|All files|*</translation>
    </message>
    <message>
        <source>Tabulatorsepareret tekst|*.tsv</source>
        <translation>Tab-separated text|*.tsv</translation>
    </message>
    <message>
        <source>Tjekker teksten…</source>
        <translation>Checking the text…</translation>
    </message>
    <message>
        <source>Læser &quot;%1&quot;…</source>
        <translation>Reading &quot;%1&quot;…</translation>
    </message>
    <message>
        <source>Læsningen af &quot;%1&quot; blev stoppet.</source>
        <translation>Reading &quot;%1&quot; was stopped.</translation>
    </message>
    <message>
        <source>Tjekket blev stoppet; listen gælder ikke den nuværende tekst.</source>
        <translation>The check was stopped; the list does not belong to the present text.</translation>
    </message>
    <message>
        <source>1 resultat er kopieret.</source>
        <translation>1 result has been copied.</translation>
    </message>
    <message>
        <source>%1 resultater er kopieret.</source>
        <translation>%1 results have been copied.</translation>
    </message>
    <message>
        <source>1 resultat er gemt i &quot;%2&quot;.</source>
        <translation>1 result has been saved in &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1 resultater er gemt i &quot;%2&quot;.</source>
        <translation>%1 results have been saved in &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Vælg de resultater i listen, der skal føjes til tabellen.</source>
        <translation>Choose the results in the list that are to be added to the table.</translation>
    </message>
    <message>
        <source>1 resultat er føjet til tabellen.</source>
        <translation>1 result has been added to the table.</translation>
    </message>
    <message>
        <source>%1 resultater er føjet til tabellen.</source>
        <translation>%1 results have been added to the table.</translation>
    </message>
    <message>
        <source>1 er sprunget over.</source>
        <translation>1 was skipped.</translation>
    </message>
    <message>
        <source>%1 er sprunget over.</source>
        <translation>%1 were skipped.</translation>
    </message>
    <message>
        <source>Resten blev ikke tilføjet.</source>
        <translation>The rest were not added.</translation>
    </message>
    <message>
        <source>Ingen tekst endnu.</source>
        <translation>No text yet.</translation>
    </message>
    <message>
        <source>Tjek rapporterede resultater…</source>
        <translation>Check reported results…</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Indtast</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Indlæs</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Gem resultat</source>
        <translation>Save results</translation>
    </message>
    <message>
        <source>Afslut</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Vis</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Effektplot</source>
        <translation>Effect plot</translation>
    </message>
    <message>
        <source>Forklaring</source>
        <translation>Explanation</translation>
    </message>
    <message>
        <source>Resultater</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Text|*.txt</source>
        <translation>Text|*.txt</translation>
    </message>
    <message>
        <source>Text (*.txt)|*.txt|Data (*.dat)|*.dat</source>
        <translation>Text (*.txt)|*.txt|Data (*.dat)|*.dat</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Indtast data</source>
        <translation>Enter data</translation>
    </message>
    <message>
        <source>Fortryd</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Gem</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Afslut</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fejl i n1-værdi</source>
        <translation>Error in the n1 value</translation>
    </message>
    <message>
        <source>Fejl i n2-værdi</source>
        <translation>Error in the n2 value</translation>
    </message>
    <message>
        <source>Fejl i t-værdi</source>
        <translation>Error in the t value</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Programmet beregner eta_squared ud fra en t-værdi, der er beregnet for to uafhængige stikprøver.</source>
        <translation>The program computes eta_squared from a t value computed for two independent samples.</translation>
    </message>
    <message>
        <source>Inddata er antallet af observationer i hver af de to stikprøver, n1 og n2, samt t-værdien, t.</source>
        <translation>The input is the number of observations in each of the two samples, n1 and n2, and the t value, t.</translation>
    </message>
    <message>
        <source>eta_squared kan også defineres ud fra en ensidet variansanalyse på følgende måde:</source>
        <translation>eta_squared can also be defined from a one-way analysis of variance, as follows:</translation>
    </message>
    <message>
        <source>eta_squared = kvadratsum mellem grupper / total kvadratsum</source>
        <translation>eta_squared = SS_between / SS_total</translation>
    </message>
    <message>
        <source>eller med engelske betegnelser:</source>
        <translation>or, in words:</translation>
    </message>
    <message>
        <source>Da både tæller og nævner er positive, og tælleren er mindre end nævneren, gælder 0 &lt; </source>
        <translation>Since numerator and denominator are both positive and the numerator is smaller than the denominator, 0 &lt; </translation>
    </message>
    <message>
        <source>eta_squared &lt; 1.</source>
        <translation>eta_squared &lt; 1.</translation>
    </message>
    <message>
        <source>Cohen foreslog at måle effektstørrelsen ved udtrykket</source>
        <translation>Cohen proposed to measure the effect size by the expression</translation>
    </message>
    <message>
        <source>For f_squared gælder 0 &lt; f_squared &lt; uendelig, og det viser sig, at</source>
        <translation>For f_squared, 0 &lt; f_squared &lt; infinity, and it turns out that</translation>
    </message>
    <message>
        <source>Brug af programmet:</source>
        <translation>Using the program:</translation>
    </message>
    <message>
        <source>Data (n1, n2 og t) kan indtastes eller indlæses fra en tekstfil, hvor værdierne for n1, n2 og t</source>
        <translation>Data (n1, n2 and t) can be typed in or loaded from a text file in which the values of n1, n2 and t</translation>
    </message>
    <message>
        <source>er adskilt af eksempelvis en tabulator eller et mellemrum.</source>
        <translation>are separated by, for example, a tab or a blank.</translation>
    </message>
    <message>
        <source>Ved en tastefejl, for eksempel et forkert decimaltegn (komma eller punktum), får man en påmindelse</source>
        <translation>After a typing error, for example the wrong decimal mark (comma or point), you get a reminder</translation>
    </message>
    <message>
        <source>og kan rette fejlen.</source>
        <translation>and can correct the error.</translation>
    </message>
    <message>
        <source>Når en fil indlæses, beregnes eta_squared kun for de datasæt, der ikke indeholder fejl.</source>
        <translation>When a file is loaded, eta_squared is computed only for the data sets without errors.</translation>
    </message>
    <message>
        <source>Fejl i indlæste data kan rettes direkte i resultattabellen,</source>
        <translation>Errors in loaded data can be corrected directly in the table of results,</translation>
    </message>
    <message>
        <source>for eksempel ved at ændre et forkert decimaltegn fra komma til punktum</source>
        <translation>for example by changing a wrong decimal mark from comma to point</translation>
    </message>
    <message>
        <source>(eller omvendt)</source>
        <translation>(or the other way round)</translation>
    </message>
    <message>
        <source>og derefter klikke i kolonnen eta_squared i den rettede række.</source>
        <translation>and then clicking the eta_squared column of the corrected row.</translation>
    </message>
    <message>
        <source>Forklaring</source>
        <translation>Explanation</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Morvik – frit at bruge, kopiere og ændre for alle, der rapporterer t-test.</source>
        <translation>Morvik – free to use, copy and change for everyone who reports t tests.</translation>
    </message>
</context>
<context>
    <name>TMeasuresHelp</name>
    <message>
        <source>Om målene</source>
        <translation>About the measures</translation>
    </message>
    <message>
        <source>nedre</source>
        <translation>lower</translation>
    </message>
    <message>
        <source>øvre</source>
        <translation>upper</translation>
    </message>
    <message>
        <source>Morvik beregner alle mål ud fra de tre tal i en række: stikprøvernes størrelse &lt;i&gt;n&lt;/i&gt;&lt;sub&gt;1&lt;/sub&gt; og &lt;i&gt;n&lt;/i&gt;&lt;sub&gt;2&lt;/sub&gt; og værdien &lt;i&gt;t&lt;/i&gt; fra en t-test af to uafhængige grupper med fælles varians. Frihedsgraderne er</source>
        <translation>Morvik computes every measure from the three numbers of a row: the sample sizes &lt;i&gt;n&lt;/i&gt;&lt;sub&gt;1&lt;/sub&gt; and &lt;i&gt;n&lt;/i&gt;&lt;sub&gt;2&lt;/sub&gt; and the value &lt;i&gt;t&lt;/i&gt; of a t test of two independent groups with pooled variance. The degrees of freedom are</translation>
    </message>
    <message>
        <source>eta_squared (η²)</source>
        <translation>eta_squared (η²)</translation>
    </message>
    <message>
        <source>Den andel af den samlede variation i stikprøven, som forskellen mellem grupperne forklarer, fra 0 til 1. Ved to grupper er den det samme som partiel η² og som r².</source>
        <translation>The share of the total variation in the sample that the difference between the groups explains, from 0 to 1. With two groups it is the same as partial η² and as r².</translation>
    </message>
    <message>
        <source>f_squared (Cohens f²)</source>
        <translation>f_squared (Cohen&apos;s f²)</translation>
    </message>
    <message>
        <source>Den forklarede variation i forhold til den uforklarede, Cohens mål til styrkeberegning, fra 0 og opefter. Cohens &lt;i&gt;f&lt;/i&gt; er kvadratroden af f².</source>
        <translation>The explained variation relative to the unexplained, Cohen&apos;s measure for power analysis, from 0 upwards. Cohen&apos;s &lt;i&gt;f&lt;/i&gt; is the square root of f².</translation>
    </message>
    <message>
        <source>Intervallet for eta_squared og f_squared</source>
        <translation>The interval of eta_squared and f_squared</translation>
    </message>
    <message>
        <source>Intervallet er tosidet og eksakt. Med &lt;i&gt;F&lt;/i&gt; = &lt;i&gt;t&lt;/i&gt;² og den ikke-centrale F-fordeling med 1 og &lt;i&gt;df&lt;/i&gt; frihedsgrader findes ikke-centraliteten λ for hver grænse, hvor α er 1 minus niveauet (0,05 ved 95 %):</source>
        <translation>The interval is two-sided and exact. With &lt;i&gt;F&lt;/i&gt; = &lt;i&gt;t&lt;/i&gt;² and the noncentral F distribution with 1 and &lt;i&gt;df&lt;/i&gt; degrees of freedom, the noncentrality λ of each bound is found, where α is 1 minus the level (0.05 at 95%):</translation>
    </message>
    <message>
        <source>og hver grænse følger af sin λ:</source>
        <translation>and each bound follows from its λ:</translation>
    </message>
    <message>
        <source>En grænse er 0, når λ = 0 allerede giver mindre. Et 90 %-interval for η² hører sammen med en test på 5 %-niveau: dets nedre grænse er over 0, netop når p er under 0,05.</source>
        <translation>A bound is 0 where λ = 0 already gives less. A 90% interval for η² goes with a test at the 5% level: its lower bound is above 0 exactly when p is below .05.</translation>
    </message>
    <message>
        <source>p-værdi</source>
        <translation>p value</translation>
    </message>
    <message>
        <source>Den tosidede p-værdi fra den centrale t-fordeling med &lt;i&gt;df&lt;/i&gt; frihedsgrader: sandsynligheden for en &lt;i&gt;t&lt;/i&gt; mindst så langt fra 0, hvis grupperne ikke er forskellige. Tabellen viser tre betydende cifre, rapportlinjen tre decimaler.</source>
        <translation>The two-tailed p value from the central t distribution with &lt;i&gt;df&lt;/i&gt; degrees of freedom: the probability of a &lt;i&gt;t&lt;/i&gt; at least as far from 0 if the groups do not differ. The table shows three significant digits, the report line three decimals.</translation>
    </message>
    <message>
        <source>Cohens d</source>
        <translation>Cohen&apos;s d</translation>
    </message>
    <message>
        <source>Forskellen mellem gruppernes middelværdier målt i den fælles standardafvigelse. Formlen er eksakt for alle gruppestørrelser, også ulige store.</source>
        <translation>The difference between the groups&apos; means in units of the pooled standard deviation. The formula is exact for all group sizes, unequal ones too.</translation>
    </message>
    <message>
        <source>Hedges&apos; g</source>
        <translation>Hedges&apos; g</translation>
    </message>
    <message>
        <source>Cohens d rettet for den skævhed, som små stikprøver giver; den læses som d og ligger lidt nærmere 0. J beregnes eksakt ud fra gammafunktionen.</source>
        <translation>Cohen&apos;s d corrected for the bias of small samples; it is read as d and lies a little nearer 0. J is computed exactly from the gamma function.</translation>
    </message>
    <message>
        <source>r</source>
        <translation>r</translation>
    </message>
    <message>
        <source>Den punktbiseriale korrelation mellem gruppe og måling, fra −1 til 1 med fortegnet af &lt;i&gt;t&lt;/i&gt;; r² er η².</source>
        <translation>The point-biserial correlation between group and outcome, from −1 to 1 with the sign of &lt;i&gt;t&lt;/i&gt;; r² is η².</translation>
    </message>
    <message>
        <source>Intervallerne for d, g og r</source>
        <translation>The intervals of d, g and r</translation>
    </message>
    <message>
        <source>Intervallerne er tosidede og eksakte efter den ikke-centrale t-fordeling med &lt;i&gt;df&lt;/i&gt; frihedsgrader. Ikke-centraliteten δ for hver grænse findes af</source>
        <translation>The intervals are two-sided and exact, from the noncentral t distribution with &lt;i&gt;df&lt;/i&gt; degrees of freedom. The noncentrality δ of each bound solves</translation>
    </message>
    <message>
        <source>og grænserne følger af δ ligesom målene af &lt;i&gt;t&lt;/i&gt;:</source>
        <translation>and the bounds follow from δ as the measures follow from &lt;i&gt;t&lt;/i&gt;:</translation>
    </message>
    <message>
        <source>Et 95 %-interval for d, g eller r, der ikke rummer 0, hører sammen med p under 0,05.</source>
        <translation>A 95% interval for d, g or r that does not hold 0 goes with p below .05.</translation>
    </message>
    <message>
        <source>omega_squared (ω²) og epsilon_squared (ε²)</source>
        <translation>omega_squared (ω²) and epsilon_squared (ε²)</translation>
    </message>
    <message>
        <source>Skøn over den andel af variansen, som gruppen forklarer i populationen; de er mindre skæve end η². Et negativt skøn vises som 0. De har intet interval af deres eget: et interval for populationens andel er intervallet for η².</source>
        <translation>Estimates of the share of the variance that the group explains in the population; they are less biased than η². A negative estimate is shown as 0. They have no interval of their own: an interval for the population&apos;s share is the interval of η².</translation>
    </message>
    <message>
        <source>Rapportlinjen</source>
        <translation>The report line</translation>
    </message>
    <message>
        <source>&quot;Kopiér som tekst&quot; (Ctrl+Shift+C) skriver én linje for hver markeret række med resultater, som APA 7 gør: rækkens nummer, &lt;i&gt;t&lt;/i&gt; med sine frihedsgrader, p og derefter hvert viste mål i tabellens rækkefølge med sit interval på det valgte niveau, for eksempel</source>
        <translation>&quot;Copy as text&quot; (Ctrl+Shift+C) writes one line for each selected row with results, as APA 7 does: the row&apos;s number, &lt;i&gt;t&lt;/i&gt; with its degrees of freedom, p, and then every measure shown, in the order of the table, with its interval at the chosen level, for example</translation>
    </message>
    <message>
        <source>t og målene har to decimaler, p tre; under 0,001 står der p &amp;lt; .001. Mål, der ikke kan overstige 1 (η², r, ω², ε² og p), skrives uden nul foran kommaet, d, g og f² med. Alt afrundes eksakt fra rækkens egne værdier, ved midtpunkter til lige ciffer. Under &quot;Vis&quot; &amp;gt; &quot;Rapportlinje&quot; vælges engelsk form med punktum (95% CI [.00, .51]) eller dansk form med komma (95 % KI [,00; ,51]), uafhængigt af vinduernes sprog og de regionale indstillinger.</source>
        <translation>t and the measures have two decimals, p three; below .001 the line says p &amp;lt; .001. Measures that cannot exceed 1 (η², r, ω², ε² and p) are written without a zero before the decimal point, d, g and f² with one. Everything is rounded exactly from the row&apos;s own values, ties to the even digit. Under &quot;View&quot; &amp;gt; &quot;Report line&quot; you choose the English form with a point (95% CI [.00, .51]) or the Danish form with a comma (95 % KI [,00; ,51]), whatever the language of the windows and the regional settings.</translation>
    </message>
    <message>
        <source>Hvor andre værktøjer regner anderledes</source>
        <translation>Where other tools compute differently</translation>
    </message>
    <message>
        <source>d som 2&lt;i&gt;t&lt;/i&gt;/√&lt;i&gt;df&lt;/i&gt; gælder kun for lige store grupper; ved ulige store grupper giver den en anden værdi end &lt;i&gt;d&lt;/i&gt; = &lt;i&gt;t&lt;/i&gt; · √(1/&lt;i&gt;n&lt;/i&gt;&lt;sub&gt;1&lt;/sub&gt; + 1/&lt;i&gt;n&lt;/i&gt;&lt;sub&gt;2&lt;/sub&gt;).</source>
        <translation>d as 2&lt;i&gt;t&lt;/i&gt;/√&lt;i&gt;df&lt;/i&gt; holds for equal groups only; with unequal groups it gives another value than &lt;i&gt;d&lt;/i&gt; = &lt;i&gt;t&lt;/i&gt; · √(1/&lt;i&gt;n&lt;/i&gt;&lt;sub&gt;1&lt;/sub&gt; + 1/&lt;i&gt;n&lt;/i&gt;&lt;sub&gt;2&lt;/sub&gt;).</translation>
    </message>
    <message>
        <source>d&lt;sub&gt;z&lt;/sub&gt; = &lt;i&gt;t&lt;/i&gt;/√(&lt;i&gt;df&lt;/i&gt; + 1) hører til en parret t-test eller en test af én stikprøve, ikke til to uafhængige grupper.</source>
        <translation>d&lt;sub&gt;z&lt;/sub&gt; = &lt;i&gt;t&lt;/i&gt;/√(&lt;i&gt;df&lt;/i&gt; + 1) belongs to a paired t test or a one-sample test, not to two independent groups.</translation>
    </message>
    <message>
        <source>Mange værktøjer beregner g med tilnærmelsen J ≈ 1 − 3/(4&lt;i&gt;df&lt;/i&gt; − 1). Den ligger lidt over den eksakte J, mest ved få frihedsgrader: ved &lt;i&gt;df&lt;/i&gt; = 2 er J 0,564, tilnærmelsen 0,571.</source>
        <translation>Many tools compute g with the approximation J ≈ 1 − 3/(4&lt;i&gt;df&lt;/i&gt; − 1). It lies a little above the exact J, most at few degrees of freedom: at &lt;i&gt;df&lt;/i&gt; = 2, J is 0.564 and the approximation 0.571.</translation>
    </message>
    <message>
        <source>Nogle værktøjer, for eksempel R-pakken effectsize, giver som standard et ensidet interval for η² (fra en nedre grænse til 1). Morvik giver altid tosidede intervaller; et tosidet 90 %-interval har samme nedre grænse som et ensidet 95 %-interval.</source>
        <translation>Some tools, for example R&apos;s effectsize package, give a one-sided interval for η² (from a lower bound to 1) by default. Morvik always gives two-sided intervals; a two-sided 90% interval has the same lower bound as a one-sided 95% interval.</translation>
    </message>
    <message>
        <source>Intervaller efter en normalfordelingstilnærmelse (d ± 1,96 · SE) er symmetriske om d; de eksakte er det ikke, og ved små stikprøver afviger de tydeligt.</source>
        <translation>Intervals from a normal approximation (d ± 1.96 · SE) are symmetric about d; the exact ones are not, and with small samples they differ clearly.</translation>
    </message>
    <message>
        <source>Nogle værktøjer viser negative skøn af ω² og ε²; Morvik viser dem som 0.</source>
        <translation>Some tools show negative estimates of ω² and ε²; Morvik shows them as 0.</translation>
    </message>
    <message>
        <source>Formlerne forudsætter t-testen med fælles varians. En t fra Welchs test har en &lt;i&gt;df&lt;/i&gt; med decimaler, og d, g og r passer da kun tilnærmelsesvis.</source>
        <translation>The formulas assume the t test with pooled variance. A t from Welch&apos;s test has a &lt;i&gt;df&lt;/i&gt; with decimals, and d, g and r then hold only approximately.</translation>
    </message>
    <message>
        <source>Mange værktøjer afrunder midtpunkter væk fra 0 (0,125 bliver 0,13); Morvik afrunder til lige ciffer (0,12) og altid fra den eksakte værdi, aldrig fra en tekst, der allerede er afrundet.</source>
        <translation>Many tools round ties away from 0 (0.125 becomes 0.13); Morvik rounds to the even digit (0.12), always from the exact value, never from a text that was rounded already.</translation>
    </message>
</context>
<context>
    <name>TOfferBar</name>
    <message>
        <source>Luk</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TPlotForm</name>
    <message>
        <source>Effektplot</source>
        <translation>Effect plot</translation>
    </message>
    <message>
        <source>Mål:</source>
        <translation>Measure:</translation>
    </message>
    <message>
        <source>Logaritmisk akse</source>
        <translation>Logarithmic axis</translation>
    </message>
    <message>
        <source>Gem billede…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>SVG-billede|*.svg|PNG-billede|*.png</source>
        <translation>SVG picture|*.svg|PNG picture|*.png</translation>
    </message>
    <message>
        <source>1 linje indtil nu …</source>
        <translation>1 line so far …</translation>
    </message>
    <message>
        <source>%1 linjer indtil nu …</source>
        <translation>%1 lines so far …</translation>
    </message>
    <message>
        <source>1 linje.</source>
        <translation>1 line.</translation>
    </message>
    <message>
        <source>%1 linjer.</source>
        <translation>%1 lines.</translation>
    </message>
    <message>
        <source>Ingen rækker er udeladt.</source>
        <translation>No rows are left out.</translation>
    </message>
    <message>
        <source>1 række uden resultater er udeladt.</source>
        <translation>1 row without results is left out.</translation>
    </message>
    <message>
        <source>%1 rækker uden resultater er udeladt.</source>
        <translation>%1 rows without results are left out.</translation>
    </message>
    <message>
        <source>1 række er ændret og ikke genberegnet.</source>
        <translation>1 row was changed and not recomputed.</translation>
    </message>
    <message>
        <source>%1 rækker er ændret og ikke genberegnet.</source>
        <translation>%1 rows were changed and not recomputed.</translation>
    </message>
    <message>
        <source>De første %1 af de %2 linjer i tabellens markering; i alt %3 linjer.</source>
        <translation>The first %1 of the %2 lines in the table&apos;s selection; %3 lines in all.</translation>
    </message>
    <message>
        <source>De %1 linjer i tabellens markering; i alt %2 linjer.</source>
        <translation>The %1 lines in the table&apos;s selection; %2 lines in all.</translation>
    </message>
    <message>
        <source>De første %1 af %2 linjer.</source>
        <translation>The first %1 of %2 lines.</translation>
    </message>
    <message>
        <source>Billedet er gemt.</source>
        <translation>The picture has been saved.</translation>
    </message>
    <message>
        <source>Akse…</source>
        <translation>Axis…</translation>
    </message>
</context>
<context>
    <name>TSplitDialog</name>
    <message>
        <source>Gruppernes størrelse</source>
        <translation>Group sizes</translation>
    </message>
    <message>
        <source>df = %1 giver N = %2 i alt, som ikke kan deles ligeligt i to grupper.</source>
        <translation>df = %1 gives N = %2 in all, which cannot be split evenly into two groups.</translation>
    </message>
    <message>
        <source>df = %1 er ikke et helt tal (Welchs test), så gruppernes størrelse kan ikke udledes af den.</source>
        <translation>df = %1 is not a whole number (Welch&apos;s test), so the group sizes cannot be derived from it.</translation>
    </message>
    <message>
        <source>Hvor mange var der i hver gruppe?</source>
        <translation>How many were there in each group?</translation>
    </message>
    <message>
        <source>&amp;Spring over</source>
        <translation>&amp;Skip</translation>
    </message>
    <message>
        <source>Annuller</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TStringGrid</name>
    <message>
        <source>Kopiér</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Indsæt</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Markér alt</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>TableColumns</name>
    <message>
        <source>Nummer</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Løbenummeret på et datasæt, der er tilføjet med Data &gt; Indtast, eller navnet på en række fra en indsat blok, hvis første linje navngiver kolonnerne. Navnet står også i plottet og i teksten.</source>
        <translation>The running number of a data set added with Data &gt; Enter, or the name of a row from a pasted block whose first line names the columns. The name also shows in the plot and in the text.</translation>
    </message>
    <message>
        <source>Antallet af observationer i den første stikprøve (et helt tal, mindst 1).</source>
        <translation>The number of observations in the first sample (a whole number, at least 1).</translation>
    </message>
    <message>
        <source>Antallet af observationer i den anden stikprøve (et helt tal, mindst 1).</source>
        <translation>The number of observations in the second sample (a whole number, at least 1).</translation>
    </message>
    <message>
        <source>t-værdien fra t-testen af forskellen mellem de to stikprøver, skrevet med dit decimaltegn.</source>
        <translation>The t value of the t test of the difference between the two samples, written with your decimal mark.</translation>
    </message>
    <message>
        <source>Nedre og øvre grænse for et tosidet %1 %-konfidensinterval, beregnet eksakt med den ikke-centrale F-fordeling med 1 og n1 + n2 - 2 frihedsgrader og F = t². Ikke-centraliteten λ er den værdi, hvor P(F ≤ t²) er 1 - α/2 (nedre) eller α/2 (øvre), dog 0, når λ = 0 allerede giver mindre; eta_squared = λ / (λ + n1 + n2 - 2) og f_squared = λ / (n1 + n2 - 2). Et 90 %-interval svarer til en test på 5 %-niveau. Tomme celler: n1 + n2 - 2 er under 1, eller t er for stor.</source>
        <translation>Lower and upper bound of a two-sided %1% confidence interval, computed exactly with the noncentral F distribution with 1 and n1 + n2 - 2 degrees of freedom and F = t². The noncentrality λ is the value where P(F ≤ t²) is 1 - α/2 (lower) or α/2 (upper), or 0 where λ = 0 already gives less; eta_squared = λ / (λ + n1 + n2 - 2) and f_squared = λ / (n1 + n2 - 2). A 90% interval goes with a test at the 5% level. Empty cells: n1 + n2 - 2 is below 1, or t is too large.</translation>
    </message>
    <message>
        <source>Nedre og øvre grænse for et tosidet %1 %-konfidensinterval for %2, eksakt fra den ikke-centrale t-fordeling: ikke-centraliteten δ er den værdi, hvor P(T ≤ t) er 1 - α/2 (nedre) eller α/2 (øvre), og %3 Et 95 %-interval, der ikke rummer 0, svarer til p under 0,05.</source>
        <translation>Lower and upper bound of a two-sided %1% confidence interval for %2, exact from the noncentral t distribution: the noncentrality δ is the value where P(T ≤ t) is 1 - α/2 (lower) or α/2 (upper), and %3 A 95% interval that does not hold 0 goes with p below .05.</translation>
    </message>
    <message>
        <source>%1% nedre</source>
        <translation>%1% lower</translation>
    </message>
    <message>
        <source>%1% øvre</source>
        <translation>%1% upper</translation>
    </message>
</context>
<context>
    <name>TableEffects</name>
    <message>
        <source>Kopiér som tekst</source>
        <translation>Copy as text</translation>
    </message>
    <message>
        <source>1 markeret række er ændret efter beregningen og er ikke kopieret.</source>
        <translation>1 selected row was changed after its computation and has not been copied.</translation>
    </message>
    <message>
        <source>%1 markerede rækker er ændret efter beregningen og er ikke kopieret.</source>
        <translation>%1 selected rows were changed after their computation and have not been copied.</translation>
    </message>
    <message>
        <source>Kun de første %1 markerede rækker med resultater er kopieret som tekst.</source>
        <translation>Only the first %1 selected rows with results have been copied as text.</translation>
    </message>
</context>
<context>
    <name>TableHint</name>
    <message>
        <source>Skriv n1, n2 og t i tabellen, vælg Data &gt; Indtast (Ctrl+N), indlæs en fil (Ctrl+O) eller indsæt fra et regneark (Ctrl+V).</source>
        <translation>Type n1, n2 and t into the table, choose Data &gt; Enter (Ctrl+N), load a file (Ctrl+O) or paste from a spreadsheet (Ctrl+V).</translation>
    </message>
</context>
<context>
    <name>TableHistory</name>
    <message>
        <source>indtastning</source>
        <translation>entry</translation>
    </message>
    <message>
        <source>indlæsning med komma</source>
        <translation>loading with a comma</translation>
    </message>
    <message>
        <source>indlæsning med punktum</source>
        <translation>loading with a point</translation>
    </message>
    <message>
        <source>beregning med komma</source>
        <translation>computing with a comma</translation>
    </message>
    <message>
        <source>beregning med punktum</source>
        <translation>computing with a point</translation>
    </message>
    <message>
        <source>rydning af celler</source>
        <translation>clearing cells</translation>
    </message>
    <message>
        <source>rydning af tabellen</source>
        <translation>clearing the table</translation>
    </message>
    <message>
        <source>indlæsning</source>
        <translation>loading</translation>
    </message>
    <message>
        <source>genberegning af markerede rækker</source>
        <translation>recomputing selected rows</translation>
    </message>
    <message>
        <source>ændring</source>
        <translation>change</translation>
    </message>
    <message>
        <source>skrivning</source>
        <translation>typing</translation>
    </message>
    <message>
        <source>genberegning</source>
        <translation>recomputing</translation>
    </message>
    <message>
        <source>ny række</source>
        <translation>new row</translation>
    </message>
    <message>
        <source>navngivning</source>
        <translation>naming</translation>
    </message>
    <message>
        <source>indsættelse</source>
        <translation>paste</translation>
    </message>
    <message>
        <source>&amp;Fortryd %1</source>
        <translation>&amp;Undo %1</translation>
    </message>
    <message>
        <source>&amp;Fortryd</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Gentag %1</source>
        <translation>&amp;Redo %1</translation>
    </message>
    <message>
        <source>&amp;Gentag</source>
        <translation>&amp;Redo</translation>
    </message>
</context>
<context>
    <name>TableOrigins</name>
    <message>
        <source>Ændret efter beregningen – genberegn ved at flytte til eta_squared eller med Rediger &gt; Genberegn markerede rækker</source>
        <translation>Changed after the computation – recompute by moving to eta_squared or with Edit &gt; Recompute selected rows</translation>
    </message>
</context>
<context>
    <name>TableStatus</name>
    <message>
        <source>1 række</source>
        <translation>1 row</translation>
    </message>
    <message>
        <source>%1 rækker</source>
        <translation>%1 rows</translation>
    </message>
    <message>
        <source>Indlæser %1: %2 datasæt læst …</source>
        <translation>Loading %1: %2 data sets read …</translation>
    </message>
    <message>
        <source>%1 datasæt indlæst fra %2, heraf %3 uden resultat.</source>
        <translation>%1 data sets loaded from %2, %3 of them without results.</translation>
    </message>
    <message>
        <source>Intet indlæst fra %1.</source>
        <translation>Nothing loaded from %1.</translation>
    </message>
    <message>
        <source>Indlæsningen af %1 standsede efter %2 datasæt, heraf %3 uden resultat.</source>
        <translation>Loading %1 stopped after %2 data sets, %3 of them without results.</translation>
    </message>
    <message>
        <source>%1 og overskriften gemt i %2.</source>
        <translation>%1 and the header saved in %2.</translation>
    </message>
    <message>
        <source>%1 indsat.</source>
        <translation>%1 pasted.</translation>
    </message>
    <message>
        <source>Tekst ud over sidste kolonne er udeladt.</source>
        <translation>Text beyond the last column is left out.</translation>
    </message>
    <message>
        <source>%1 indsat. Genberegningen standsede ved en regnefejl i række %2.</source>
        <translation>%1 pasted. The recomputation stopped at a computation fault in row %2.</translation>
    </message>
    <message>
        <source>Indlæsningen af %1 standsede ved en regnefejl i linje %2: %3 datasæt indlæst, heraf %4 uden resultat.</source>
        <translation>Loading %1 stopped at a fault in line %2: %3 data sets loaded, %4 of them without results.</translation>
    </message>
    <message>
        <source>række %1</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>rækkerne %1 og %2</source>
        <translation>rows %1 and %2</translation>
    </message>
    <message>
        <source>rækkerne %1 m.fl.</source>
        <translation>rows %1 and more</translation>
    </message>
    <message>
        <source>%1 og overskriften gemt i %2; %3 er ændret efter beregningen (%4).</source>
        <translation>%1 and the header saved in %2; %3 changed after the computation (%4).</translation>
    </message>
    <message>
        <source>%1 genberegnet.</source>
        <translation>%1 recomputed.</translation>
    </message>
    <message>
        <source>%1 af %2 markerede rækker genberegnet; de øvrige har ikke gyldige n1, n2 og t.</source>
        <translation>%1 of %2 selected rows recomputed; the others lack valid n1, n2 and t.</translation>
    </message>
    <message>
        <source>Genberegningen standsede ved en regnefejl i række %1.</source>
        <translation>The recomputation stopped at a computation fault in row %1.</translation>
    </message>
    <message>
        <source>Fortrudt: %1.</source>
        <translation>Undone: %1.</translation>
    </message>
    <message>
        <source>Gentaget: %1.</source>
        <translation>Redone: %1.</translation>
    </message>
    <message>
        <source>%1 indsat efter overskrifterne n1, n2 og t.</source>
        <translation>%1 pasted by the headers n1, n2 and t.</translation>
    </message>
    <message>
        <source>%1 indsat efter overskrifterne n1, n2 og t; kolonnen uden navn står i Nummer.</source>
        <translation>%1 pasted by the headers n1, n2 and t; the column without a name goes into Number.</translation>
    </message>
    <message>
        <source>%1 indsat efter overskrifterne n1, n2 og t; &quot;%2&quot; står i Nummer.</source>
        <translation>%1 pasted by the headers n1, n2 and t; &quot;%2&quot; goes into Number.</translation>
    </message>
    <message>
        <source>Udeladt: %1.</source>
        <translation>Left out: %1.</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>,</source>
        <translation>.</translation>
    </message>
</context>
</TS>
