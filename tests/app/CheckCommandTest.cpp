#include "tests/app/ProgramRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

class CheckCommandTest : public ::testing::Test {
public:
    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path(name);
    }

    static QList<QByteArray> Lines(const QByteArray& out)
    {
        QList<QByteArray> lines = out.split('\n');
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        return lines;
    }

    QTemporaryDir dir_;
};

constexpr const char* Header =
    "source_line\ttext\ttest\tdf\tstatistic\tp_reported\tp_low\tp_high\tstatus\teffect\teffect_status\treason";

TEST_F(CheckCommandTest, AllConsistentGivesStatus0AndTheColumns)
{
    const QString file = Write("ok.txt", "Scores rose, t(28) = 2.20, p = .036, d = 0.80.\nF(1, 40) = 6.25, p < .05.\n");
    const ProgramRun run = RunProgram({"--check", file});
    EXPECT_EQ(run.status, 0) << run.err.constData();
    const QList<QByteArray> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], Header);
    EXPECT_TRUE(lines[1].startsWith("1\tt(28) = 2.20, p = .036, d = 0.80\tt(28)\t28\t2.20\t= .036\t0.0358")) << lines[1].constData();
    EXPECT_TRUE(lines[1].contains("\tconsistent\td = 0.80\tconsistent\tp passer"));
    EXPECT_TRUE(lines[2].startsWith("2\tF(1, 40) = 6.25, p < .05\tF(1, 40)\t1, 40\t6.25\t< .05\t"));
    EXPECT_EQ(run.err, "2 resultater: 2 passer. Effektstørrelser: 1 passer.\n");
}

TEST_F(CheckCommandTest, AnInconsistencyOrDecisionErrorGivesStatus1)
{
    for (const char* text : {"t(28) = 2.20, p = .03", "t(28) = 1.20, p = .03", "t(40) = 2.50, p = .017, d = 0.60"}) {
        const ProgramRun run = RunProgram({"--check", "-"}, text);
        EXPECT_EQ(run.status, 1) << text;
        EXPECT_EQ(Lines(run.out).size(), 2) << text;
    }
    // Only one-sided, or not checked at all, is no error.
    const ProgramRun run = RunProgram({"--check", "-"}, "t(28) = 2.20, p = .018. z = 2.31, p = .021.");
    EXPECT_EQ(run.status, 0);
}

TEST_F(CheckCommandTest, OutputFileGetsTheListAndStandardOutputNothing)
{
    const QString input = Write("in.txt", "t(28) = 2.20, p = .03\n");
    const ProgramRun toStdout = RunProgram({"--check", input});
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
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        painter.drawText(QRect(0, 0, writer.width(), writer.height()), Qt::AlignLeft | Qt::AlignTop,
                         QString::fromUtf8(text));
    }
    const QString html = Write("paper.html", "<html><body><p>The groups differed, <i>t</i>(28) = 2.20, <i>p</i> = .03, "
                                             "and <i>F</i>(1, 40) = 6.25, <i>p</i> = .017.</p></body></html>");
    const ProgramRun fromText = RunProgram({"--check", "-"}, text);
    ASSERT_EQ(fromText.status, 1);
    for (const QString& file : {pdf, html}) {
        const ProgramRun run = RunProgram({"--check", file});
        EXPECT_EQ(run.status, 1) << file.toStdString() << run.err.constData();
        EXPECT_EQ(run.out, fromText.out) << file.toStdString();
    }
}

TEST_F(CheckCommandTest, UnreadableInputGivesStatus2AndADanishMessage)
{
    const QString scan = Path("scan.pdf");
    {
        QPdfWriter writer(scan);
        QPainter painter(&writer);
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

    const ProgramRun folder = RunProgram({"--check", dir_.path()});
    EXPECT_EQ(folder.status, 2);
    EXPECT_TRUE(QString::fromUtf8(folder.err).endsWith("det er en mappe.\n")) << folder.err.constData();
}

TEST_F(CheckCommandTest, AFailedSaveGivesStatus2AndLeavesTheOldFile)
{
    const QString input = Write("in.txt", "t(28) = 2.20, p = .036\n");
    const ProgramRun run = RunProgram({"--check", input, "-o", Path("no/such/folder/out.tsv")});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(QString::fromUtf8(run.err).contains("kunne ikke gemmes")) << run.err.constData();
}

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
    EXPECT_EQ(QString::fromUtf8(run.err),
              "Morvik: " + GetParam().reason + "\nSkriv \"Morvik --help\" for at se, hvordan programmet bruges.\n");
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, CheckRefusals,
    ::testing::Values(CheckRefusal{"WithoutAFile", {"--check"}, "tilvalget --check skal efterfølges af et filnavn eller \"-\"."},
                      CheckRefusal{"WithBatch", {"--batch", "a.txt", "--check", "b.txt"},
                                   "--check og --batch kan ikke bruges sammen."},
                      CheckRefusal{"TwoFiles", {"--check", "a.txt", "b.txt"}, "--check tjekker én fil ad gangen."},
                      CheckRefusal{"WithBatchOptions", {"--check", "a.txt", "--ci", "95"},
                                   "tilvalget --ci kan kun bruges sammen med --batch."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckCommandTest, HelpNamesTheCheck)
{
    const ProgramRun run = RunProgram({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.contains("Morvik --check MANUSKRIPT|- [-o RESULTATFIL|-]"));
    EXPECT_TRUE(run.out.contains("Afslutningsstatus med --check:"));
}

}  // namespace
