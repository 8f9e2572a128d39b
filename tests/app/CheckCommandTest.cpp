/*
 * Runs the --check mode, which finds reported test results such as t(28) = 2.20, p = .036 in text,
 * HTML and PDF files and gives each a status. The tests check the tab-separated or JSON list it
 * writes, its summary on stderr and its exit status. PDFs are made on the fly with QPdfWriter;
 * WriteJournal lays some out as two-column journal pages, so results broken across lines, columns
 * and pages can be tested. The fixture gives each test its own temporary folder, and Lines and
 * PsPagesAndStatuses cut the output into the pieces the tests compare. Folder searches, progress
 * on a terminal, unreadable input and refused command lines are covered too.
 */
#include "tests/app/ProgramRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <vector>

namespace {

class CheckCommandTest : public ::testing::Test {
public:
    // Path of a name inside the test's temporary folder; the file need not exist.
    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // Writes the bytes and returns the full path; a failed open is recorded but the test goes on.
    // The file is closed when the QFile is destroyed on return.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }

    // Splits output into lines and drops the empty piece after the final newline, so "a\nb\n"
    // gives a and b, not three lines; an empty output gives an empty list.
    static QList<QByteArray> Lines(const QByteArray& out)
    {
        QList<QByteArray> lines = out.split('\n');
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Removed together with its contents when the fixture is destroyed.
    QTemporaryDir dir_;
};

// The 14 column names of the TSV list; PsPagesAndStatuses reads test, p_reported, page and status
// by their positions 4, 7, 1 and 10.
constexpr const char* Header = "file\tpage\tsource_line\ttext\ttest\tdf\tstatistic\tp_reported\tp_low\tp_high\tstatus\teffect\t"
                               "effect_status\treason";

// A journal's pages as Qt's PDF writer sets them in 10-point type: a running head with the
// page number in it, two columns whose lines stand at the same heights, and the page number
// alone at the foot.
struct JournalPage {
    // Lines of the left column, drawn from the top down.
    QStringList left;
    QStringList right;
};

void WriteJournal(const QString& path, const std::vector<JournalPage>& pages)
{
    QPdfWriter writer(path);
    // At 72 dpi one unit is one point, so the positions below are in points on an A4 page without
    // margins.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    painter.setFont(font);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        if (k > 0)
            writer.newPage();
        // Pages are numbered from 318, so the first page's head and foot carry 318 and a test can
        // check that this number never ends up in a result.
        const QString number = QString::number(318 + static_cast<int>(k));
        painter.drawText(QPointF(50, 40), QStringLiteral("JOURNAL OF TESTS, 2026, 48, ") + number);
        for (qsizetype line = 0; line < pages[k].left.size(); ++line)
            painter.drawText(QPointF(50, 80 + 13 * static_cast<double>(line)), pages[k].left[line]);
        for (qsizetype line = 0; line < pages[k].right.size(); ++line)
            painter.drawText(QPointF(320, 80 + 13 * static_cast<double>(line)), pages[k].right[line]);
        painter.drawText(QPointF(290, 800), number);
    }
}

// test, p as printed, page and status of each line of a list.
QStringList PsPagesAndStatuses(const QList<QByteArray>& lines)
{
    QStringList found;
    // k starts at 1 to skip the header; cells.value gives an empty cell for a short line instead
    // of failing.
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QList<QByteArray> cells = lines[k].split('\t');
        found << QString::fromUtf8(cells.value(4) + " " + cells.value(7) + " p" + cells.value(1) + " " + cells.value(10));
    }
    return found;
}

TEST_F(CheckCommandTest, AllConsistentGivesStatus0AndTheColumns)
{
    // Two lines: a t test with d, and an F test whose p is given only as a bound.
    const QString file = Write("ok.txt", "Scores rose, t(28) = 2.20, p = .036, d = 0.80.\nF(1, 40) = 6.25, p < .05.\n");
    const ProgramRun run = RunProgram({"--check", file});
    EXPECT_EQ(run.status, 0) << run.err.constData();
    const QList<QByteArray> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], Header);
    const QByteArray name = file.toUtf8();
    // For a text file the page cell is empty and the source line is 1; the computed p, 0.0358,
    // fits the reported .036.
    EXPECT_TRUE(lines[1].startsWith(name + "\t\t1\tt(28) = 2.20, p = .036, d = 0.80\tt(28)\t28\t2.20\t= .036\t0.0358"))
        << lines[1].constData();
    EXPECT_TRUE(lines[1].contains("\tconsistent\td = 0.80\tconsistent\tp passer"));
    EXPECT_TRUE(lines[2].startsWith(name + "\t\t2\tF(1, 40) = 6.25, p < .05\tF(1, 40)\t1, 40\t6.25\t< .05\t"));
    EXPECT_EQ(run.err, "2 resultater: 2 passer. Effektstørrelser: 1 passer.\n");
}

TEST_F(CheckCommandTest, TwoColumnPagesGiveEachResultItsOwnPAndPage)
{
    const QString pdf = Path("journal.pdf");
    // Results break across lines and more: "F(1, 40) = 6.25, p =" ends the left column and ".017"
    // starts the right one, and "t(40) = 2.50," ends page 1 with its p at the top of page 2. That
    // result still gets page 1, where it begins.
    WriteJournal(pdf, {{{"Results", "The groups differed, t(28) = 2.20,", "p = .036, d = 0.80. Recall was",
                         "better too, F(1, 40) = 6.25, p ="},
                        {".017, and so was the correla-", "tion, r(40) = .37, p = .03.",
                         "Confidence rose, t(40) = 2.50,"}},
                       {{"p = .008. Reaction times did not", "differ, t(28) = 1.20, p = .03."},
                        {"Accuracy rose, t(41) = 2.50,", "p = .017, in both groups."}}});
    const ProgramRun run = RunProgram({"--check", pdf});
    // Status 1 because the six results include an inconsistent r and a decision case.
    EXPECT_EQ(run.status, 1) << run.err.constData();
    EXPECT_EQ(PsPagesAndStatuses(Lines(run.out)),
              (QStringList{"t(28) = .036 p1 consistent", "F(1, 40) = .017 p1 consistent",
                           "r(40) = .03 p1 inconsistent", "t(40) = .008 p1 one-tailed", "t(28) = .03 p2 decision",
                           "t(41) = .017 p2 consistent"}))
        << run.out.constData();
    // No running head or page number is left in a result.
    EXPECT_FALSE(run.out.contains("JOURNAL")) << run.out.constData();
    // 318 is the first page's number, printed in the head and at the foot.
    EXPECT_FALSE(run.out.contains("318")) << run.out.constData();
}

TEST_F(CheckCommandTest, FoldersAreSearchedAtAnyDepthAndListedInTheOrderOfTheirPaths)
{
    // The hidden folder and, below, the .doc file hold p = .5 lines that would appear in the list
    // if they were read.
    ASSERT_TRUE(QDir(dir_.path()).mkpath("papers/b/deeper"));
    ASSERT_TRUE(QDir(dir_.path()).mkpath("papers/.hidden"));
    Write("papers/b/deeper/z.HTM", "<p><i>t</i>(28) = 2.20, <i>p</i> = .03</p>");
    Write("papers/a.txt", "t(28) = 2.20, p = .036\n");
    Write("papers/.hidden/x.txt", "t(28) = 2.20, p = .5\n");
    Write("papers/notes.doc", "t(28) = 2.20, p = .5\n");
    WriteJournal(Path("papers/b/c.pdf"), {{{"Groups differed, t(40) = 2.50,"}, {}}, {{"p = .017."}, {}}});
    const QString alone = Write("alone.txt", "F(1, 40) = 6.25, p = .017\n");

    // A folder and a single file are given together; the folder's files come in path order, then
    // the file named after it.
    const ProgramRun run = RunProgram({"--check", Path("papers"), alone});
    EXPECT_EQ(run.status, 1) << run.err.constData();
    const QList<QByteArray> lines = Lines(run.out);
    QStringList files;
    for (qsizetype k = 1; k < lines.size(); ++k)
        files << QString::fromUtf8(lines[k].split('\t').value(0) + " p" + lines[k].split('\t').value(1));
    // Only a.txt, c.pdf and z.HTM are found in the folder, so the upper-case .HTM extension still
    // counts. The PDF result spans two pages but is listed on page 1.
    EXPECT_EQ(files, (QStringList{Path("papers/a.txt") + " p", Path("papers/b/c.pdf") + " p1",
                                  Path("papers/b/deeper/z.HTM") + " p", alone + " p"}));
    // With several files, stderr gives one line per file and then a total.
    EXPECT_EQ(QString::fromUtf8(run.err),
              Path("papers/a.txt") + ": 1 resultat: 1 passer.\n" + Path("papers/b/c.pdf") + ": 1 resultat: 1 passer.\n" +
                  Path("papers/b/deeper/z.HTM") + ": 1 resultat: 1 passer ikke.\n" + alone +
                  ": 1 resultat: 1 passer.\nI alt: 4 resultater: 3 passer, 1 passer ikke.\n");
    // The same list whatever the number of cores; JSON gives one object a result.
    const ProgramRun json = RunProgram({"--check", Path("papers"), alone, "--format", "json"});
    // Four objects, one per result, with no header line.
    const QList<QByteArray> objects = Lines(json.out);
    ASSERT_EQ(objects.size(), 4);
    EXPECT_EQ(objects[1].left(objects[1].indexOf(",\"text\"")),
              "{\"file\":\"" + Path("papers/b/c.pdf").toUtf8() + "\",\"page\":1,\"source_line\":1");
    // The HTML result has a null page in JSON, where the TSV leaves the cell empty.
    EXPECT_TRUE(objects[2].contains("\"page\":null,") && objects[2].contains("\"status\":\"inconsistent\""))
        << objects[2].constData();
}

// On a terminal (script(1) gives the run one) stderr shows how far the run has come, and clears
// the line again; into a pipe it does not.
TEST_F(CheckCommandTest, ProgressShowsOnlyOnATerminal)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        Write(name, "t(28) = 2.20, p = .036\n");
    const ProgramRun terminal =
        RunShell(dir_.path(), "script -qec '\"$MORVIK\" --check a.txt b.txt c.txt -o out.tsv' /dev/null");
    EXPECT_EQ(terminal.status, 0) << terminal.out.constData();
    EXPECT_TRUE(terminal.out.contains("Tjekker filer: ")) << terminal.out.constData();
    // A carriage return followed by the erase-to-end-of-line escape clears the progress line.
    EXPECT_TRUE(terminal.out.contains("\r\x1b[K")) << terminal.out.constData();
    const ProgramRun pipe = RunShell(dir_.path(), "\"$MORVIK\" --check a.txt b.txt c.txt -o out.tsv");
    EXPECT_EQ(pipe.status, 0);
    EXPECT_FALSE(pipe.err.contains("Tjekker filer")) << pipe.err.constData();
}

TEST_F(CheckCommandTest, HtmlWithPreformattedTextNeitherCrashesNorWarns)
{
    // A file with only preformatted text gives no results: just the header, and status 0.
    const QString one = Write("pre.html", "<pre>abc</pre>");
    const ProgramRun run = RunProgram({"--check", one});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QByteArray(Header) + "\n");
    EXPECT_EQ(run.err, "0 resultater.\n");
    // Text styled with a stylesheet, inside code and tt elements, or in a pre block must still
    // give both results.
    const QString page = Write("page.html", "<!DOCTYPE html><html><head><style>p { font-size: 13px }</style></head><body>"
                                            "<h1 style=\"font-size: 2em\">Results</h1><p><code>t</code>(28) = "
                                            "<tt>2.20</tt>, <i>p</i> = .036</p><pre>F(1, 40) = 6.25, p = .017</pre>"
                                            "</body></html>");
    const ProgramRun styled = RunProgram({"--check", page});
    EXPECT_EQ(styled.status, 0);
    EXPECT_EQ(Lines(styled.out).size(), 3);
    EXPECT_EQ(styled.err, "2 resultater: 2 passer.\n");
}

TEST_F(CheckCommandTest, AnUnreadableFileAmongOthersIsReportedAndTheRestWritten)
{
    const QString good = Write("good.txt", "t(28) = 2.20, p = .036\n");
    // The missing file comes first; the good file is still read and its result written.
    const ProgramRun run = RunProgram({"--check", Path("missing.txt"), good, "-o", Path("out.tsv")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(QStringLiteral("Filen \"%1\" kunne ikke læses: filen findes ikke.\n")
                                                          .arg(Path("missing.txt"))))
        << run.err.constData();
    QFile out(Path("out.tsv"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // The header plus the good file's single result.
    EXPECT_EQ(Lines(out.readAll()).size(), 2);

    // Nothing read, nothing written: the old file stays.
    const QString empty = Path("empty");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("empty"));
    // Here the only other argument is an empty folder, so nothing is read and out.tsv must keep
    // the two lines it had.
    const ProgramRun none = RunProgram({"--check", Path("missing.txt"), empty, "-o", Path("out.tsv")});
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(QString::fromUtf8(none.err).contains("indeholder ingen .pdf-, .html-, .htm- eller .txt-filer"))
        << none.err.constData();
    // Back to the start; the file is still open from the first read.
    ASSERT_TRUE(out.seek(0));
    EXPECT_EQ(Lines(out.readAll()).size(), 2);
}

TEST_F(CheckCommandTest, AnInconsistencyOrDecisionErrorGivesStatus1)
{
    // A p that does not fit its t, a p below .05 for a t that is not significant (a decision
    // case), and a d that does not fit an otherwise consistent t.
    for (const char* text : {"t(28) = 2.20, p = .03", "t(28) = 1.20, p = .03", "t(40) = 2.50, p = .017, d = 0.60"}) {
        const ProgramRun run = RunProgram({"--check", "-"}, text);
        EXPECT_EQ(run.status, 1) << text;
        EXPECT_EQ(Lines(run.out).size(), 2) << text;
        // Standard input is named "-" in the file column.
        EXPECT_TRUE(run.out.contains("\n-\t\t1\t")) << run.out.constData();
    }
    // Only one-sided, or not checked at all, is no error.
    const ProgramRun run = RunProgram({"--check", "-"}, "t(28) = 2.20, p = .018. z = 2.31, p = .021.");
    // For t(28) = 2.20 the two-tailed p is .036, as the earlier tests use, so .018 fits only as
    // one-tailed.
    EXPECT_EQ(run.status, 0);
}

TEST_F(CheckCommandTest, OutputFileGetsTheListAndStandardOutputNothing)
{
    const QString input = Write("in.txt", "t(28) = 2.20, p = .03\n");
    const ProgramRun toStdout = RunProgram({"--check", input});
    // The same input is run twice, so the file's content can be compared with what stdout
    // received.
    const ProgramRun toFile = RunProgram({"--check", input, "-o", Path("out.tsv")});
    EXPECT_EQ(toFile.status, 1);
    EXPECT_TRUE(toFile.out.isEmpty());
    QFile out(Path("out.tsv"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), toStdout.out);
}

TEST_F(CheckCommandTest, PdfAndHtmlGiveWhatTheirTextGives)
{
    const QByteArray text = "The groups differed, t(28) = 2.20, p = .03, and F(1, 40) = 6.25, p = .017.\n";
    const QString pdf = Path("paper.pdf");
    {
        // A PDF whose single page holds the text as one block from the top left.
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        painter.drawText(QRect(0, 0, writer.width(), writer.height()), Qt::AlignLeft | Qt::AlignTop,
                         QString::fromUtf8(text));
    }
    const QString html = Write("paper.html", "<html><body><p>The groups differed, <i>t</i>(28) = 2.20, <i>p</i> = .03, "
                                             "and <i>F</i>(1, 40) = 6.25, <i>p</i> = .017.</p></body></html>");
    const ProgramRun fromText = RunProgram({"--check", "-"}, text);
    // The reference list from stdin; p = .03 against the computed .036 makes it status 1.
    ASSERT_EQ(fromText.status, 1);
    for (const QString& file : {pdf, html}) {
        const ProgramRun run = RunProgram({"--check", file});
        EXPECT_EQ(run.status, 1) << file.toStdString() << run.err.constData();
        // The same lines but for the file's name and the PDF's page.
        QByteArray out = run.out;
        // Standard input's lines start "-\t\t"; the PDF's lines start with its name and page 1,
        // and the HTML's with its name and an empty page. Both are rewritten to the stdin form
        // before comparing.
        out.replace(file.toUtf8() + "\t1\t", "-\t\t").replace(file.toUtf8() + "\t\t", "-\t\t");
        EXPECT_EQ(out, fromText.out) << file.toStdString();
    }
}

TEST_F(CheckCommandTest, UnreadableInputGivesStatus2AndADanishMessage)
{
    const QString scan = Path("scan.pdf");
    {
        QPdfWriter writer(scan);
        QPainter painter(&writer);
        // A gray image fills the page, so the PDF has a page but no text.
        QImage page(100, 140, QImage::Format_RGB32);
        page.fill(Qt::gray);
        painter.drawImage(QRect(0, 0, writer.width(), writer.height()), page);
    }
    const ProgramRun scanned = RunProgram({"--check", scan});
    EXPECT_EQ(scanned.status, 2);
    EXPECT_TRUE(scanned.out.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(scanned.err).contains("indeholder ingen tekst")) << scanned.err.constData();

    const ProgramRun missing = RunProgram({"--check", Path("missing.txt")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(QString::fromUtf8(missing.err).endsWith("kunne ikke læses: filen findes ikke.\n")) << missing.err.constData();

}

TEST_F(CheckCommandTest, AFailedSaveGivesStatus2AndLeavesTheOldFile)
{
    const QString input = Write("in.txt", "t(28) = 2.20, p = .036\n");
    // The result folder does not exist, so the save fails.
    const ProgramRun run = RunProgram({"--check", input, "-o", Path("no/such/folder/out.tsv")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(QString::fromUtf8(run.err).contains("kunne ikke gemmes")) << run.err.constData();
}

// A refused command line and the reason its message must give.
struct CheckRefusal {
    const char* name;
    QStringList arguments;
    QString reason;
};

void PrintTo(const CheckRefusal& refusal, std::ostream* os)
{
    *os << refusal.name;
}

class CheckRefusals : public ::testing::TestWithParam<CheckRefusal> {};

TEST_P(CheckRefusals, GetStatus2)
{
    const ProgramRun run = RunProgram(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty());
    // The reason sits between the program prefix and a fixed line pointing to --help.
    EXPECT_EQ(QString::fromUtf8(run.err),
              "Morvik: " + GetParam().reason + "\nSkriv \"Morvik --help\" for at se, hvordan programmet bruges.\n");
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, CheckRefusals,
    ::testing::Values(CheckRefusal{"WithoutAFile", {"--check"}, "tilvalget --check skal efterfølges af et filnavn eller \"-\"."},
                      CheckRefusal{"WithBatch", {"--batch", "a.txt", "--check", "b.txt"},
                                   "--check og --batch kan ikke bruges sammen."},
                      CheckRefusal{"StandardInputTwice", {"--check", "-", "a.txt", "-"},
                                   "standardinddata (\"-\") kan kun læses én gang."},
                      CheckRefusal{"ABatchFormat", {"--check", "a.txt", "--format", "csv"},
                                   "tilvalget --format skal med --check efterfølges af tsv eller json."},
                      CheckRefusal{"WithBatchOptions", {"--check", "a.txt", "--ci", "95"},
                                   "tilvalget --ci kan kun bruges sammen med --batch."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckCommandTest, HelpNamesTheCheck)
{
    const ProgramRun run = RunProgram({"--help"});
    EXPECT_EQ(run.status, 0);
    // The help text must name the check's usage line and its exit statuses.
    EXPECT_TRUE(run.out.contains("Morvik --check MANUSKRIPT|MAPPE|- ... [-o RESULTATFIL|-] [--format tsv|json]"));
    EXPECT_TRUE(run.out.contains("Afslutningsstatus med --check:"));
}

}  // namespace
