/*
 * Tests the command line in two ways. RunProgram starts the built program as a child process, and
 * the tests check its exit status, standard output and standard error. ReadCommandLine is also
 * called directly, and the tests check the action, file list and output name it returns. Help and
 * version print to standard output with status 0, while refused command lines print a Danish
 * reason and a hint to standard error with status 2. Two parameterised suites, Refusals and
 * Readings, run a table of named cases each, and PrintTo and the naming lambda make gtest report
 * every case by its name field.
 */
#include "tests/app/ProgramRun.h"
#include "tests/support/GuiTest.h"

#include "app/CommandLine.h"
#include "tests/support/TestFolder.h"
#include "ui/main/RememberedChoices.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <sys/stat.h>

#include <string>

namespace {

TEST(CommandLine, HelpIsDanishOnStandardOutputWithStatus0)
{
    // The help names the settings file in the platform's standard place, which on Linux
    // follows XDG_CONFIG_HOME; this test's own settings are in a private place.
    const TestFolder config;
    // The child's XDG_CONFIG_HOME points into the test folder, so its help names
    // Morvik/Morvik.conf under that folder; the expected text swaps the file name this process
    // would print for that path.
    QString expected = HelpText();
    expected.replace(RememberedChoices::FileName(), config.Path(QStringLiteral("Morvik/Morvik.conf")));
    for (const char* option : {"--help", "-h"}) {
        // The lambda edits the child's environment before it starts; here it only points
        // XDG_CONFIG_HOME at the private folder, and both spellings of the option get the same
        // checks.
        const ProgramRun run = RunProgram({option}, {}, [&](QProcess&, QProcessEnvironment& environment) {
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.Root());
        });
        EXPECT_EQ(run.status, 0) << option;
        EXPECT_EQ(QString::fromUtf8(run.out), expected) << option;
        EXPECT_TRUE(run.err.isEmpty()) << option;
    }
    // These checks use this process's own HelpText, where the file name is unchanged: the name
    // sits alone on an indented line after the word indstillingsfilen, and the usage lines for the
    // windows and for --batch are present.
    EXPECT_TRUE(HelpText().contains(QStringLiteral("indstillingsfilen\n  ") + RememberedChoices::FileName() + "\n"));
    EXPECT_TRUE(HelpText().startsWith("Brug: Morvik [--language da|en] [DATAFIL ...]\n"));
    EXPECT_TRUE(HelpText().contains("Morvik --batch [DATAFIL|-] [-o RESULTATFIL|-]"));
}

// A settings file that is a FIFO would hold the help, and the start, until someone wrote to it.
TEST(CommandLine, HelpWithASettingsFileThatIsAFifoWarnsAndShowsTheHelp)
{
    const TestFolder config;
    ASSERT_TRUE(QDir().mkpath(config.Path("Morvik")));
    const QString fifo = config.Path("Morvik/Morvik.conf");
    // A named pipe with mode 0600 stands where the settings file would be read; the run must still
    // end with status 0, print the help, and write exactly one warning line naming that path on
    // standard error.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const ProgramRun run = RunProgram({"--help"}, {}, [&](QProcess&, QProcessEnvironment& environment) {
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.Root());
    });
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith("Brug: Morvik"));
    EXPECT_EQ(QString::fromUtf8(run.err),
              "Advarsel: indstillingsfilen \"" + fifo +
                  "\" er ikke en almindelig fil; den læses ikke, og der gemmes intet i den. Standardindstillingerne "
                  "bruges.\n");
}

TEST(CommandLine, VersionIsTheProgramsNameAndVersion)
{
    for (const char* option : {"--version", "-v"}) {
        const ProgramRun run = RunProgram({option});
        EXPECT_EQ(run.status, 0) << option;
        // The anchored pattern allows only the name, one space, three dot-separated numbers and a
        // single newline, so any extra output fails.
        EXPECT_TRUE(QRegularExpression("^Morvik \\d+\\.\\d+\\.\\d+\\n$").match(QString::fromUtf8(run.out)).hasMatch())
            << run.out.constData();
    }
}

// One refused command line: the arguments after the program name and the reason expected between
// the "Morvik: " prefix and the hint line.
struct Refusal {
    const char* name;
    QStringList arguments;
    QString reason;
};

// gtest calls this to print a parameter, so a failing case is shown by its name rather than by the
// raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* os)
{
    *os << refusal.name;
}

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, GetADanishMessageOnStandardErrorAndStatus2)
{
    const ProgramRun run = RunProgram(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty());
    // Every refusal ends with the same second line pointing to --help; only the reason differs
    // between cases.
    EXPECT_EQ(QString::fromUtf8(run.err),
              "Morvik: " + GetParam().reason + "\nSkriv \"Morvik --help\" for at se, hvordan programmet bruges.\n");
}

// The last argument names each instance after its name field, so names must stay unique and hold
// only letters, digits and underscores. The cases tell apart a missing -o name, an empty -o name
// and an empty name after --batch=, and refuse "-" when --batch is absent.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Refusals,
    ::testing::Values(Refusal{"UnknownLongOption", {"--foo", "data.txt"}, "ukendt tilvalg \"--foo\"."},
                      Refusal{"UnknownShortOption", {"-x"}, "ukendt tilvalg \"-x\"."},
                      Refusal{"OutputWithoutItsName", {"--batch", "-o"},
                              "tilvalget -o/--output skal efterfølges af et filnavn."},
                      Refusal{"OutputWithAnEmptyName", {"--batch", "data.txt", "-o", ""},
                              "tilvalget -o/--output skal efterfølges af et filnavn; et tomt navn kan ikke bruges "
                              "(skriv \"-\" for standarduddata)."},
                      Refusal{"DataFileWithAnEmptyName", {"--batch=", "-o", "result.txt"},
                              "datafilens navn er tomt (skriv \"-\" for standardinddata)."},
                      Refusal{"OutputWithoutBatch", {"data.txt", "-o", "result.txt"},
                              "tilvalget -o/--output kan kun bruges sammen med --batch eller --check."},
                      Refusal{"TwoDataFilesInBatchMode", {"--batch", "a.txt", "b.txt"},
                              "--batch læser én datafil ad gangen."},
                      Refusal{"StandardInputForTheWindows", {"-"},
                              "standardinddata (\"-\") kan kun læses med --batch."}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a display Qt would abort; the program says why instead.
TEST(CommandLine, TheWindowsWithoutADisplayGetADanishMessageAndStatus2)
{
    // No arguments asks for the windows; the test relies on the child having no graphical display,
    // so it must stop with status 2 and this message.
    const ProgramRun run = RunProgram({});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.startsWith("Morvik: der er ingen grafisk skærm")) << run.err.constData();
}

// One parse: the arguments after the program name and the action, file list and output name
// ReadCommandLine should return for them.
struct Reading {
    const char* name;
    QStringList arguments;
    CommandLine::Action action;
    QStringList files;
    QString output;
};

void PrintTo(const Reading& reading, std::ostream* os)
{
    *os << reading.name;
}

class Readings : public ::testing::TestWithParam<Reading> {};

TEST_P(Readings, GiveTheActionFilesInOrderAndOutput)
{
    // ReadCommandLine takes the whole argument list with the program name first, so "Morvik" is
    // put in front of each case's arguments.
    const CommandLine command = ReadCommandLine(QStringList{"Morvik"} + GetParam().arguments);
    EXPECT_EQ(command.action, GetParam().action);
    EXPECT_EQ(command.files, GetParam().files);
    EXPECT_EQ(command.output, GetParam().output);
}

using Action = CommandLine::Action;

// "--" ends the options, so what follows is a file name even when it starts with a dash or reads
// as --batch=. Options count wherever they stand, so -b and --output after the file still give
// Batch. An unknown option gives Refuse even after --help, while --help before --batch gives
// ShowHelp; refused and help cases carry no files.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Readings,
    ::testing::Values(
        Reading{"NothingOpensTheWindows", {}, Action::OpenWindows, {}, {}},
        Reading{"FilesInTheOrderGiven", {"b.txt", "a.txt", "c.dat"}, Action::OpenWindows,
                {"b.txt", "a.txt", "c.dat"}, {}},
        Reading{"ANameThatLooksLikeAnOption", {"--", "-data.txt"}, Action::OpenWindows, {"-data.txt"}, {}},
        Reading{"BatchFromFileToFile", {"--batch", "d.txt", "-o", "r.txt"}, Action::Batch, {"d.txt"}, "r.txt"},
        Reading{"BatchOptionsAfterTheFile", {"d.txt", "--output=r.txt", "-b"}, Action::Batch, {"d.txt"}, "r.txt"},
        Reading{"BatchThroughTheStandardStreams", {"--batch", "-", "-o", "-"}, Action::Batch, {"-"}, "-"},
        Reading{"BatchWithNothingNamed", {"-b"}, Action::Batch, {}, {}},
        Reading{"BatchEqualsFile", {"--batch=d.txt", "-o", "r.txt"}, Action::Batch, {"d.txt"}, "r.txt"},
        Reading{"BatchEqualsFileWithAFormat", {"--format=tsv", "--batch=d.txt"}, Action::Batch, {"d.txt"}, {}},
        Reading{"BatchEqualsAfterTheEndOfOptionsIsAName", {"--", "--batch=d.txt"}, Action::OpenWindows,
                {"--batch=d.txt"}, {}},
        Reading{"AnUnknownOptionWinsOverHelp", {"--batch", "--help", "--foo=1"}, Action::Refuse, {}, {}},
        Reading{"HelpBeforeBatch", {"--help", "--batch"}, Action::ShowHelp, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}
