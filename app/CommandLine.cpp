/*
 * Reads Morvik's command line into a CommandLine value and runs the modes that need no window.
 * ReadCommandLine rewrites "--batch=FILE" into two arguments and parses them with
 * QCommandLineParser. It then checks which options go together, and any misuse becomes a Refuse
 * action carrying its message. LanguageArgument is read first so that those messages come out in
 * the chosen language. RunWithoutWindows prints help, version or the refusal, or hands a job to
 * RunBatch or RunCheck; it returns nullopt only when windows should open and a display is there.
 * LoadDataFilesWhenRunning queues the named data files for the running main window.
 */
#include "app/CommandLine.h"

#include "app/Batch.h"
#include "app/CheckCommand.h"
#include "app/Startup.h"
#include "platform/FileNames.h"
#include "platform/Translation.h"
#include "ui/main/DataFiles.h"
#include "ui/main/RememberedChoices.h"
#include "core/Format.h"
#include "core/Measure.h"
#include "ui/main/Unit1.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QTimer>
#include <QtGlobal>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Status 2, which the help text gives for wrong use; it is also returned when no display is found
// for the windows.
constexpr int UsageError = 2;

// Prefix of every refusal and error message and of the version line.
const QString Program = QStringLiteral("Morvik");

// QT_TRANSLATE_NOOP only marks the Danish text for extraction and leaves it untranslated here.
// HelpText translates it at run time, fills %1 with the settings file name and fills %2 with the
// names --measures takes.
const char* const Help = QT_TRANSLATE_NOOP("CommandLine", R"(Brug: Morvik [--language da|en] [DATAFIL ...]
      Morvik --batch [DATAFIL|-] [-o RESULTATFIL|-] [--ci NIVEAU] [--measures MÅL]
                     [--decimal-mark .|,] [--format result|tsv|csv|report]
                     [--digits N|full] [--report en|da] [--language da|en]
      Morvik --check MANUSKRIPT|MAPPE|- ... [-o RESULTATFIL|-] [--format tsv|json]
                     [--language da|en]

Morvik beregner effektstørrelserne eta_squared og f_squared ud fra n1, n2 og t
for en t-test af to uafhængige stikprøver.

Uden --batch åbner Morvik sine vinduer og indlæser de datafiler, der er nævnt,
én efter én i den givne rækkefølge, som "Indlæs" indlæser dem.

Med --batch åbnes intet vindue, og der kræves ingen skærm: DATAFIL (eller
standardinddata, når den mangler eller er "-") indlæses i en ny tabel, og
tabellen skrives til RESULTATFIL (eller standarduddata), som "Gem resultat"
skriver den. Decimaltegnet i t følger brugerens regionale indstillinger, medmindre
--decimal-mark angiver et andet. Linjer uden resultat, som det andet decimaltegn
ville have læst, nævnes med en advarsel på standardfejl. Filen læses, beregnes og
skrives i blokke af rækker, så hukommelsen ikke vokser med filens længde.

Med --check åbnes intet vindue: hvert t-, F-, r-, chi2-, z- og Q-resultat i hvert
MANUSKRIPT (en tekst-, HTML- eller PDF-fil, eller standardinddata ved "-") og i hver
MAPPEs .pdf-, .html-, .htm- og .txt-filer i alle undermapper tjekkes, som "Data" >
"Tjek rapporterede resultater" tjekker det, på alle kerner. Listen skrives som
tabulatorsepareret tekst til RESULTATFIL (eller standarduddata) med kolonnerne
file, page, source_line, text, test, df, statistic, p_reported, p_low, p_high,
status, effect, effect_status og reason: filerne i den givne rækkefølge, en
mappes filer i deres stiers rækkefølge. page er siden i en PDF-fil (eller efter
sideskift i en tekstfil), ellers tom. status er consistent, one-tailed,
inconsistent, decision eller not-checked; effect_status det samme uden
one-tailed, eller "-" uden effektstørrelse. Med --format json skrives ét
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
                           "Vis" > "Konfidensinterval" viser dem (kun med --batch)
      --measures MÅL       tilføj målene i MÅL, en liste adskilt af komma af
                           %2, i tabellens
                           rækkefølge, som "Vis" > "Mål" viser dem (kun med --batch)
      --decimal-mark TEGN  læs t med decimaltegnet TEGN, "." eller ",", i stedet for
                           brugerens regionale indstillinger (kun med --batch)
      --format FORMAT      resultatets form; med --check tsv (standard) eller json,
                           med --batch:
                           result  som "Gem resultat" skriver det (standard)
                           tsv     til scripts: tabulatorer, LF-linjeskift, en linje
                                   med kolonnenavne i ASCII, ens på alle niveauer
                                   (d, d_lower, d_upper …, niveauet i ci_level),
                                   tal uden udfyldning og med ".", p som hele tallet
                                   (0, hvor det er for lille til en double); hver
                                   linje i datafilen giver en række, source_line er
                                   dens linjenummer (fra 1, tomme og fejlende linjer
                                   talt med), og den sidste kolonne, note, har
                                   teksten for en regnefejl
                           csv     som tsv, men kommasepareret og citeret efter RFC 4180
                           report  én rapportlinje pr. datalinje, som "Kopiér som
                                   tekst" skriver den; en tom linje uden resultat
      --digits N|full      resultaterne i tsv og csv med N decimaler (0 til 17,
                           afrundet som overalt i programmet) eller full: det
                           korteste tal, der læses som samme double; p er altid
                           hele tallet (uden tilvalget: tre decimaler)
      --report SPROG       rapportlinjernes sprog og decimaltegn (kun med
                           --format report): en "95% CI [.00, .27]" (standard)
                           eller da "95 % KI [,00; ,27]"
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
  141  modtageren holdt op med at læse resultatet (for eksempel "| head");
       kørslen slutter uden meddelelse, som cat og sort gør

Afslutningsstatus med --check:
  0  intet tjekket resultat er inkonsistent
  1  mindst ét resultat eller dets effektstørrelse er inconsistent eller decision
  2  forkert brug, et manuskript kunne ikke læses (også en PDF-fil uden tekst;
     de andre tjekkes og skrives alligevel) eller resultatfilen ikke skrives;
     kunne intet manuskript læses, skrives intet, og en eksisterende
     resultatfil er urørt

Vinduerne husker sproget, rapportlinjens form, konfidensniveauet, målene,
"Genberegn straks", effektplottets mål og akse, de sidst brugte mapper og
vinduernes placering i indstillingsfilen
  %1
)");

// "p, d, g, r, omega2 og epsilon2": the names --measures takes, in the table's order.
QString BatchNames(const QString& lastSeparator)
{
    // Collects the batchName of each measure that has one, in AllMeasures order. All but the last
    // are joined with ", ", and the last is attached with lastSeparator: names a, b, c with " og "
    // give "a, b og c". takeLast needs at least one such name.
    QStringList names;
    for (const MeasureTraits& traits : AllMeasures())
        if (!traits.batchName.empty())
            names << QString::fromLatin1(traits.batchName.data(), static_cast<qsizetype>(traits.batchName.size()));
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + lastSeparator + last;
}

CommandLine Refused(const QString& reason)
{
    // Builds a Refuse command whose message is the program name, the reason, and a pointer to
    // --help on the next line. RunWithoutWindows prints it to standard error and exits with
    // UsageError.
    CommandLine command;
    command.action = CommandLine::Action::Refuse;
    command.refusal = Program + QStringLiteral(": ") + reason + QLatin1Char('\n') +
                      Translated("CommandLine", "Skriv \"Morvik --help\" for at se, hvordan programmet bruges.");
    return command;
}

void Print(std::FILE* stream, const QString& text)
{
    // Converts to the local 8-bit encoding for the console. A newline is added only when the text
    // lacks one, so each message ends its line exactly once. The stream is flushed so the text is
    // out even if the process ends right after.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    if (!text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
    std::fflush(stream);
}

// Qt on Linux needs an X or Wayland display unless a platform is named; without one it
// aborts, so say so in Danish instead.
bool DisplayMissing()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // True only when none of the three is set; naming a platform in QT_QPA_PLATFORM counts as
    // having a display.
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    // On other systems a display is always assumed.
    return false;
#endif
}

}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    // Keeps argv[0], so later code treats index 0 as the program name. Each argument goes through
    // FileNameFromBytes, the same decoding FindCheckInputs uses for names found in folders.
    for (int i = 0; i < argc; ++i)
        arguments << FileNameFromBytes(argv[i]);
    return arguments;
}

CommandLine ReadCommandLine(const QStringList& givenArguments)
{
    // "--batch=FILE" is "--batch FILE": the data file is a positional argument of batch mode.
    QStringList arguments;
    // Copies the arguments into a new list, splitting "--batch=FILE" in two, because the parser
    // gives --batch no value and would otherwise reject the form.
    for (qsizetype i = 0; i < givenArguments.size(); ++i) {
        const QString& argument = givenArguments[i];
        // After "--", everything is copied untouched, "--" included, so the parser treats what
        // follows as positional even if it starts with "--batch=".
        if (argument == QStringLiteral("--")) {
            arguments << givenArguments.mid(i);
            break;
        }
        // i > 0 skips the program name. mid(8) drops the eight characters of "--batch=", so
        // "--batch=data.txt" becomes "--batch" and "data.txt". "--batch=" alone gives an empty
        // name, which the batch checks refuse.
        if (i > 0 && argument.startsWith(QStringLiteral("--batch="))) {
            arguments << QStringLiteral("--batch") << argument.mid(8);
            continue;
        }
        arguments << argument;
    }

    // Our own Danish texts replace the parser's built-in help and messages.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption batch({QStringLiteral("b"), QStringLiteral("batch")}, QString());
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("RESULTATFIL"));
    QCommandLineParser parser;
    const QCommandLineOption interval(QStringLiteral("ci"), QString(), QStringLiteral("NIVEAU"));
    const QCommandLineOption measures(QStringLiteral("measures"), QString(), QStringLiteral("MÅL"));
    const QCommandLineOption decimalMark(QStringLiteral("decimal-mark"), QString(), QStringLiteral("TEGN"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORMAT"));
    const QCommandLineOption check(QStringLiteral("check"), QString(), QStringLiteral("MANUSKRIPT"));
    const QCommandLineOption report(QStringLiteral("report"), QString(), QStringLiteral("SPROG"));
    const QCommandLineOption digits(QStringLiteral("digits"), QString(), QStringLiteral("DECIMALER"));
    const QCommandLineOption language(QStringLiteral("language"), QString(), QStringLiteral("SPROG"));
    // All options take empty descriptions since the help is printed from Help. Value options are
    // read with values() below, so giving one twice can be refused instead of silently taking the
    // last.
    parser.addOptions(
        {help, version, batch, output, interval, measures, decimalMark, format, check, report, digits, language});

    // Messages needed both for a missing value and for a wrong value are built once, before
    // parsing.
    const QString levelWanted = Translated(
        "CommandLine", "tilvalget --ci skal efterfølges af et niveau fra 50 til 99.9, for eksempel 95 eller 97.5.");
    const QString markWanted =
        Translated("CommandLine", "tilvalget --decimal-mark skal efterfølges af \".\" eller \",\".");
    const QString measuresWanted =
        Translated("CommandLine", "tilvalget --measures skal efterfølges af en liste af mål: %1, adskilt af komma.")
            .arg(BatchNames(QStringLiteral(", ")));
    const QString formatWanted =
        Translated("CommandLine", "tilvalget --format skal efterfølges af result, tsv, csv eller report.");
    const QString reportWanted = Translated("CommandLine", "tilvalget --report skal efterfølges af en eller da.");
    const QString digitsWanted =
        Translated("CommandLine", "tilvalget --digits skal efterfølges af et antal decimaler fra 0 til %1 eller full.")
            .arg(FormatDecimalMaxDecimals);
    const QString languageWanted = Translated("CommandLine", "tilvalget --language skal efterfølges af da eller en.");
    // A value option given as the very last argument fails the parse, so the last argument shows
    // which value is missing. The check arguments.size() > 1 keeps the program name alone from
    // matching.
    if (!parser.parse(arguments)) {
        if (arguments.size() > 1 && arguments.constLast() == QStringLiteral("--ci"))
            return Refused(levelWanted);
        if (arguments.size() > 1 && arguments.constLast() == QStringLiteral("--measures"))
            return Refused(measuresWanted);
        if (arguments.size() > 1 && arguments.constLast() == QStringLiteral("--decimal-mark"))
            return Refused(markWanted);
        if (arguments.size() > 1 && arguments.constLast() == QStringLiteral("--format"))
            return Refused(formatWanted);
        if (arguments.size() > 1 && arguments.constLast() == QStringLiteral("--report"))
            return Refused(reportWanted);
        if (arguments.size() > 1 && arguments.constLast() == QStringLiteral("--digits"))
            return Refused(digitsWanted);
        if (arguments.size() > 1 && arguments.constLast() == QStringLiteral("--language"))
            return Refused(languageWanted);
        if (arguments.size() > 1 && arguments.constLast() == QStringLiteral("--check"))
            return Refused(Translated("CommandLine", "tilvalget --check skal efterfølges af et filnavn eller \"-\"."));
        // Next, an unknown option is shown as typed: one dash for a single letter and two for
        // longer names, so "x" becomes "-x" and "foo" becomes "--foo".
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().constFirst();
            return Refused(Translated("CommandLine", "ukendt tilvalg \"%1%2\".")
                               .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
        }
        // Any other parse failure gets the -o/--output message, output being the one value-taking
        // option not matched above.
        return Refused(Translated("CommandLine", "tilvalget -o/--output skal efterfølges af et filnavn."));
    }

    CommandLine command;
    // --language is validated before help and version, so a bad code is refused even with --help.
    // Giving it twice is refused too, since values() then holds two entries.
    if (parser.isSet(language)) {
        const std::optional<Language> chosen =
            parser.values(language).size() == 1 ? LanguageOfCode(parser.value(language)) : std::nullopt;
        if (!chosen)
            return Refused(languageWanted);
        command.language = chosen;
    }
    // Help and version return before any mode checks, so "--help --batch --ci 200" still shows the
    // help.
    if (parser.isSet(help)) {
        command.action = CommandLine::Action::ShowHelp;
        return command;
    }
    if (parser.isSet(version)) {
        command.action = CommandLine::Action::ShowVersion;
        return command;
    }
    // Positional arguments are data files for the windows, the one data file for batch, or further
    // manuscripts after --check's own value.
    command.files = parser.positionalArguments();
    if (parser.isSet(check) && parser.isSet(batch))
        return Refused(Translated("CommandLine", "--check og --batch kan ikke bruges sammen."));
    if (parser.isSet(batch)) {
        // --batch takes no value, so its file is the single positional argument; a second one is
        // refused.
        if (command.files.size() > 1)
            return Refused(Translated("CommandLine", "--batch læser én datafil ad gangen."));
        if (parser.values(output).size() > 1)
            return Refused(Translated("CommandLine", "--batch skriver én resultatfil ad gangen."));
        // An empty name is a mistake of the script (an unset variable), not a wish for the
        // standard streams, which "-" or leaving the name out ask for.
        if (parser.isSet(output) && parser.value(output).isEmpty())
            return Refused(Translated("CommandLine", "tilvalget -o/--output skal efterfølges af et filnavn; et tomt "
                                                     "navn kan ikke bruges (skriv \"-\" for standarduddata)."));
        // An empty data file name, as from "--batch=" or an unset variable, is refused rather than
        // read as standard input.
        if (command.files.size() == 1 && command.files.constFirst().isEmpty())
            return Refused(Translated("CommandLine", "datafilens navn er tomt (skriv \"-\" for standardinddata)."));
        command.action = CommandLine::Action::Batch;
        // When -o is unset, output is empty, the case the help text describes as writing to
        // standard output.
        command.output = parser.value(output);
        if (parser.isSet(interval)) {
            const QStringList levels = parser.values(interval);
            if (levels.size() > 1)
                return Refused(Translated("CommandLine", "--ci tager ét niveau ad gangen."));
            // A level has no thousands separators, so a decimal comma is as clear as a point.
            const std::string level = levels.constFirst().toStdString();
            // The point is tried first and then the comma, so "97.5" and "97,5" both give 97.5. A
            // level containing "%" is refused whatever FromText read.
            std::optional<ConfidenceLevel> read = ConfidenceLevel::FromText(level, '.');
            if (!read)
                read = ConfidenceLevel::FromText(level, ',');
            if (!read || level.find('%') != std::string::npos)
                return Refused(levelWanted);
            command.interval = *read;
        }
        if (parser.isSet(measures)) {
            if (parser.values(measures).size() > 1)
                return Refused(Translated("CommandLine", "--measures tager én liste ad gangen, adskilt af komma."));
            // Each comma-separated item is trimmed, so "d, g" works. The first unknown item
            // refuses the whole command and is named in the message.
            const QStringList names = parser.value(measures).split(QLatin1Char(','));
            for (const QString& name : names) {
                const std::optional<Measure> measure = MeasureOfBatchName(name.trimmed().toStdString());
                if (!measure)
                    return Refused(Translated("CommandLine", "ukendt mål \"%1\" i --measures; brug %2, adskilt af komma.")
                                       .arg(name.trimmed(), BatchNames(Translated("CommandLine", " og "))));
                // With returns the enlarged set, which replaces the previous one.
                command.measures = command.measures.With(*measure);
            }
        }
        if (parser.isSet(decimalMark)) {
            const QStringList marks = parser.values(decimalMark);
            // Exactly one value is allowed, and it must be "." or "," exactly; front().toLatin1()
            // then yields that single character.
            if (marks.size() > 1 || (marks.constFirst() != QStringLiteral(".") && marks.constFirst() != QStringLiteral(",")))
                return Refused(markWanted);
            command.decimalMark = marks.constFirst().front().toLatin1();
        }
        if (parser.isSet(format)) {
            const QStringList formats = parser.values(format);
            if (formats.size() > 1)
                return Refused(Translated("CommandLine", "--format tager ét format ad gangen."));
            // Only the four batch format names are mapped; anything else, "json" included, is
            // refused in batch mode.
            if (formats.constFirst() == QStringLiteral("result"))
                command.format = BatchJob::Format::Result;
            else if (formats.constFirst() == QStringLiteral("tsv"))
                command.format = BatchJob::Format::Tsv;
            else if (formats.constFirst() == QStringLiteral("csv"))
                command.format = BatchJob::Format::Csv;
            else if (formats.constFirst() == QStringLiteral("report"))
                command.format = BatchJob::Format::Report;
            else
                return Refused(formatWanted);
        }
        // Checked after --format, so the format --report depends on is already decided when it is
        // tested.
        if (parser.isSet(report)) {
            if (command.format != BatchJob::Format::Report)
                return Refused(Translated("CommandLine", "tilvalget --report kan kun bruges sammen med --format report."));
            const QStringList styles = parser.values(report);
            if (styles.size() != 1 || (styles.constFirst() != QStringLiteral("en") && styles.constFirst() != QStringLiteral("da")))
                return Refused(reportWanted);
            // "en" and "da" were verified above, so anything but "da" here is "en".
            command.reportStyle = styles.constFirst() == QStringLiteral("da") ? ReportStyle::Danish : ReportStyle::English;
        }
        // Like --report, --digits depends on the format chosen above. ScriptDigitsOf reads either
        // a count or "full", and a repeated --digits is refused through the size check.
        if (parser.isSet(digits)) {
            if (command.format != BatchJob::Format::Tsv && command.format != BatchJob::Format::Csv)
                return Refused(
                    Translated("CommandLine", "tilvalget --digits kan kun bruges sammen med --format tsv eller csv."));
            const QStringList wanted = parser.values(digits);
            const std::optional<ScriptDigits> read =
                wanted.size() == 1 ? ScriptDigitsOf(wanted.constFirst().toStdString()) : std::nullopt;
            if (!read)
                return Refused(digitsWanted);
            command.digits = *read;
        }
        return command;
    }
    // Outside batch mode, each batch-only option is refused by name with a message saying where it
    // belongs. --format alone stays allowed when --check is set.
    if (parser.isSet(report))
        return Refused(Translated("CommandLine", "tilvalget --report kan kun bruges sammen med --batch og --format report."));
    if (parser.isSet(digits))
        return Refused(
            Translated("CommandLine", "tilvalget --digits kan kun bruges sammen med --batch og --format tsv eller csv."));
    if (parser.isSet(decimalMark))
        return Refused(Translated("CommandLine", "tilvalget --decimal-mark kan kun bruges sammen med --batch."));
    if (parser.isSet(format) && !parser.isSet(check))
        return Refused(Translated("CommandLine", "tilvalget --format kan kun bruges sammen med --batch eller --check."));
    if (parser.isSet(interval))
        return Refused(Translated("CommandLine", "tilvalget --ci kan kun bruges sammen med --batch."));
    if (parser.isSet(measures))
        return Refused(Translated("CommandLine", "tilvalget --measures kan kun bruges sammen med --batch."));
    if (parser.isSet(check)) {
        // More than one -o is refused. Unlike --batch, an empty -o is not refused here and is
        // passed on as an empty output name.
        if (parser.values(output).size() > 1)
            return Refused(Translated("CommandLine", "--check skriver én resultatfil ad gangen."));
        if (parser.isSet(format)) {
            const QStringList formats = parser.values(format);
            if (formats.size() > 1)
                return Refused(Translated("CommandLine", "--format tager ét format ad gangen."));
            // Only "json" changes checkFormat; "tsv" leaves it as it is.
            if (formats.constFirst() == QStringLiteral("json"))
                command.checkFormat = CheckFormat::Json;
            else if (formats.constFirst() != QStringLiteral("tsv"))
                return Refused(Translated("CommandLine", "tilvalget --format skal med --check efterfølges af tsv eller json."));
        }
        // "--check a.pdf b.pdf folder": the first name is the option's, the others follow it.
        command.action = CommandLine::Action::Check;
        // values(check) lists every --check value in order, ahead of the positional names.
        // "--check a.pdf b.pdf --check c.pdf" gives a.pdf, c.pdf, b.pdf.
        command.files = parser.values(check) + command.files;
        // Standard input can be consumed only once, so "-" may appear at most once among all
        // inputs.
        if (command.files.count(QStringLiteral("-")) > 1)
            return Refused(Translated("CommandLine", "standardinddata (\"-\") kan kun læses én gang."));
        command.output = parser.value(output);
        return command;
    }
    // With neither mode set, -o and "-" are refused. The command returns with only its language
    // and data files filled in.
    if (parser.isSet(output))
        return Refused(Translated("CommandLine", "tilvalget -o/--output kan kun bruges sammen med --batch eller --check."));
    if (command.files.contains(QStringLiteral("-")))
        return Refused(Translated("CommandLine", "standardinddata (\"-\") kan kun læses med --batch."));
    return command;
}

QString HelpText()
{
    // Fills %1 with the settings file path and %2 with the measure names joined by the translated
    // " og ".
    return Translated("CommandLine", Help)
        .arg(RememberedChoices::FileName(), BatchNames(Translated("CommandLine", " og ")));
}

std::optional<Language> LanguageArgument(const QStringList& arguments)
{
    // Read before the rest of the command line, whose messages are in the language; a wrong or
    // missing code is left for ReadCommandLine to refuse.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--"))
            break;
        if (argument == QStringLiteral("--language") && i + 1 < arguments.size())
            return LanguageOfCode(arguments[i + 1]);
        if (argument.startsWith(QStringLiteral("--language=")))
            return LanguageOfCode(argument.mid(11));
    }
    return std::nullopt;
}

QString VersionText()
{
    // MORVIK_VERSION must expand to a string literal for QStringLiteral to accept it.
    return Program + QLatin1Char(' ') + QStringLiteral(MORVIK_VERSION);
}

std::optional<int> RunWithoutWindows(const CommandLine& command, int& argc, char** argv)
{
    // Every action but opening windows ends here with an exit status.
    switch (command.action) {
    case CommandLine::Action::ShowHelp:
        Print(stdout, HelpText());
        return 0;
    case CommandLine::Action::ShowVersion:
        Print(stdout, VersionText());
        return 0;
    case CommandLine::Action::Refuse:
        Print(stderr, command.refusal);
        return UsageError;
    case CommandLine::Action::Batch: {
        BatchJob job;
        job.input = command.files.value(0);
        job.output = command.output;
        job.interval = command.interval;
        job.measures = command.measures;
        job.decimalMark = command.decimalMark;
        job.format = command.format;
        job.reportStyle = command.reportStyle;
        job.digits = command.digits;
        // Whether the standard streams were missing at start is handed to the batch job for its
        // input and output.
        job.inputClosed = StreamsMissingAtStart().input;
        job.outputClosed = StreamsMissingAtStart().output;
        return RunBatch(argc, argv, job);
    }
    case CommandLine::Action::Check:
        // The inputs go on as given, so they may still be folders or "-".
        return RunCheck(argc, argv, CheckJob{command.files, command.output, command.checkFormat});
    case CommandLine::Action::OpenWindows:
        break;
    }
    // Reached only on the way to the windows, so batch, check, help and version all run without a
    // display.
    if (DisplayMissing()) {
        Print(stderr, Program + QStringLiteral(": ") +
                          Translated("CommandLine", "der er ingen grafisk skærm at vise vinduerne på (hverken DISPLAY "
                                                    "eller WAYLAND_DISPLAY er sat).\nStart programmet i en grafisk "
                                                    "session, eller brug --batch for at beregne uden vinduer."));
        return UsageError;
    }
    return std::nullopt;
}

void LoadDataFilesWhenRunning(const QStringList& fileNames)
{
    // Nothing is queued when no data file was named. singleShot(0) runs once the event loop
    // starts. The names are captured by value, since this call returns before the lambda runs.
    // Using Form1 as context drops the call if that object is destroyed first.
    if (fileNames.isEmpty())
        return;
    // After the main window has been shown, as the user's first "Indlæs" would come.
    QTimer::singleShot(0, Form1, [fileNames] { LoadDataFiles(*Form1, fileNames); });
}
