/*
 * Checks that batch mode's --ci and --measures choices give the same result file as the window
 * given the same choices, and that the command line reader turns these options into an action, a
 * level, a measure set or a refusal. The byte tests load one data file into the fixture's Form1,
 * pick the level or measures through its Columns, save with SaveResultFile, and then run the
 * program as a child process on the same file with the matching options. The parameterised tests
 * call ReadCommandLine directly, with no process or window, and compare the CommandLine fields it
 * fills in.
 */
#include "tests/app/ProgramRun.h"
#include "tests/support/GuiTest.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "app/CommandLine.h"
#include "ui/main/ComputedColumns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>
#include <string>

namespace {

using BatchIntervals = WindowSetTest;

// `--ci` gives the file that "Gem resultat" writes after "Indlæs" and the same level chosen.
TEST_F(BatchIntervals, GiveTheBytesTheWindowSavesAtTheSameLevel)
{
    QTemporaryDir dir;
    const QString data = QDir(dir.path()).filePath("data.txt");
    {
        // The inner block closes the file, so that all its bytes are on disk before the window and
        // the child process read it.
        QFile file(data);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The lines mix ordinary rows with a non-numeric t, tiny and zero sizes and a negative t,
        // so both files must agree on every kind of row and not just the easy ones.
        file.write("10 12 2.5\n5 5 x\n1 1 0.001\n0 10 2\n1 2 2.5\n20 20 -2.1\n");
    }
    const QString byWindow = QDir(dir.path()).filePath("window.txt");
    const QString byBatch = QDir(dir.path()).filePath("batch.txt");
    Form1->LoadDataFile(data);
    // The level is chosen after loading and before saving, since the saved file has the level in
    // force when SaveResultFile runs.
    Form1->Columns->level99Action->trigger();
    Form1->SaveResultFile(byWindow);

    // Status 0 is expected here: every number in this data uses a decimal point.
    const ProgramRun run = RunProgram({"--batch", data, "-o", byBatch, "--ci", "99"});
    EXPECT_EQ(run.status, 0) << run.err.constData();
    const QByteArray saved = ReadFile(byBatch);
    EXPECT_EQ(saved, ReadFile(byWindow));
    // Checking the header as well means that two equal files without the 99% interval columns
    // cannot pass.
    EXPECT_TRUE(saved.startsWith("\tNummer\tn1\tn2\tt\teta_squared\tf_squared\teta_squared 99% nedre\t"));
}

// One command line and what reading it must give; an empty refusal means no message is checked.
struct LevelReading {
    const char* name;
    QStringList arguments;
    CommandLine::Action action;
    ConfidenceLevel level;
    QString refusal;
};

// Lets gtest print the case's name in place of the struct's raw bytes.
void PrintTo(const LevelReading& reading, std::ostream* os)
{
    *os << reading.name;
}

class LevelReadings : public ::testing::TestWithParam<LevelReading> {};

TEST_P(LevelReadings, GiveTheLevelOrTheDanishReason)
{
    // The arguments are read as a full argument list, with the program's name first.
    const CommandLine command = ReadCommandLine(QStringList{"Morvik"} + GetParam().arguments);
    EXPECT_EQ(command.action, GetParam().action);
    EXPECT_EQ(command.interval, GetParam().level);
    // Only the start after "Morvik: " is compared, so any text after the reason may change freely.
    if (!GetParam().refusal.isEmpty()) {
        EXPECT_TRUE(command.refusal.startsWith("Morvik: " + GetParam().refusal)) << command.refusal.toStdString();
    }
}

using Action = CommandLine::Action;
// The one reason given for every --ci value that is missing, unreadable or outside 50 to 99.9.
const QString kLevelWanted = "tilvalget --ci skal efterfølges af et niveau fra 50 til 99.9, for eksempel 95 eller 97.5.";

// The cases show that the option may come after the file and in the --ci= form, that 97,5 reads as
// 97.5, and that 99.9 is accepted while 99.95 is refused. They also show that 95% is refused, that
// a second --ci gets its own text, and that --ci needs --batch.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, LevelReadings,
    ::testing::Values(
        LevelReading{"Ninety", {"--batch", "--ci", "90"}, Action::Batch, ConfidenceLevel::Percent90, {}},
        LevelReading{"NinetyFiveAfterTheFile", {"d.txt", "--ci=95", "-b"}, Action::Batch, ConfidenceLevel::Percent95, {}},
        LevelReading{"NinetyNine", {"-b", "--ci", "99", "d.txt"}, Action::Batch, ConfidenceLevel::Percent99, {}},
        LevelReading{"NoLevelWithoutTheOption", {"--batch"}, Action::Batch, ConfidenceLevel::None, {}},
        LevelReading{"Eighty", {"--batch", "--ci", "80"}, Action::Batch, *ConfidenceLevel::FromPercent(80), {}},
        LevelReading{"WithADecimal", {"--batch", "--ci", "97.5"}, Action::Batch, *ConfidenceLevel::FromPercent(97.5), {}},
        LevelReading{"WithADecimalComma", {"--batch", "--ci", "97,5"}, Action::Batch, *ConfidenceLevel::FromPercent(97.5), {}},
        LevelReading{"TheHighest", {"--batch", "--ci", "99.9"}, Action::Batch, *ConfidenceLevel::FromPercent(99.9), {}},
        LevelReading{"BelowFifty", {"--batch", "--ci", "49.9"}, Action::Refuse, ConfidenceLevel::None, kLevelWanted},
        LevelReading{"AboveTheHighest", {"--batch", "--ci", "99.95"}, Action::Refuse, ConfidenceLevel::None, kLevelWanted},
        LevelReading{"NotANumber", {"--batch", "--ci", "høj"}, Action::Refuse, ConfidenceLevel::None, kLevelWanted},
        LevelReading{"APercentSign", {"--batch", "--ci", "95%"}, Action::Refuse, ConfidenceLevel::None, kLevelWanted},
        LevelReading{"NoLevelAfterTheOption", {"--batch", "--ci"}, Action::Refuse, ConfidenceLevel::None, kLevelWanted},
        LevelReading{"TwoLevels", {"--batch", "--ci", "90", "--ci", "99"}, Action::Refuse, ConfidenceLevel::None,
                     "--ci tager ét niveau ad gangen."},
        LevelReading{"WithoutBatch", {"--ci", "95", "d.txt"}, Action::Refuse, ConfidenceLevel::None,
                     "tilvalget --ci kan kun bruges sammen med --batch."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using BatchMeasures = WindowSetTest;

// `--measures` in any order, with any level, gives the file that "Gem resultat" writes after
// "Indlæs" with the same measures and level chosen in the window.
TEST_F(BatchMeasures, GiveTheBytesTheWindowSavesWithTheSameChoices)
{
    QTemporaryDir dir;
    const QString data = QDir(dir.path()).filePath("data.txt");
    {
        QFile file(data);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("10 12 2.5\n5 5 x\n1 1 0.001\n0 10 2\n1 2 2.5\n20 20 -2.1\n3 3 60\n100 100 40\n");
    }
    struct Choice {
        QStringList arguments;
        ConfidenceLevel level;
        MeasureSet measures;
    };
    // Every measure the --measures list can name in these tests, for the choice that asks for all
    // of them.
    const MeasureSet all = MeasureSet()
                               .With(Measure::P)
                               .With(Measure::D)
                               .With(Measure::G)
                               .With(Measure::R)
                               .With(Measure::OmegaSquared)
                               .With(Measure::EpsilonSquared);
    // Each choice pairs the command line options with the level and measure set the window gets.
    // The first one names the measures out of order, yet it must still match the window's file.
    const Choice choices[] = {
        {{"--measures", "epsilon2,d,p,r,g,omega2", "--ci", "97.5"}, *ConfidenceLevel::FromPercent(97.5), all},
        {{"--measures", "r,p"}, ConfidenceLevel::None, MeasureSet().With(Measure::P).With(Measure::R)},
        {{"--ci", "80", "--measures", "d"}, *ConfidenceLevel::FromPercent(80), MeasureSet().With(Measure::D)},
    };
    // The data is loaded only once; every pass sets both the level and the measures again, so no
    // choice carries over from the pass before it.
    Form1->LoadDataFile(data);
    int run = 0;
    for (const Choice& choice : choices) {
        const QString byWindow = QDir(dir.path()).filePath(QString("window%1.txt").arg(run));
        // run is incremented only here, after byWindow has used it, so both files of a pass share
        // one index: window0 with batch0, and so on.
        const QString byBatch = QDir(dir.path()).filePath(QString("batch%1.txt").arg(run++));
        Form1->Columns->SetLevel(choice.level);
        Form1->Columns->SetMeasures(choice.measures);
        Form1->SaveResultFile(byWindow);
        const ProgramRun program = RunProgram(QStringList{"--batch", data, "-o", byBatch} + choice.arguments);
        EXPECT_EQ(program.status, 0) << program.err.constData();
        EXPECT_EQ(ReadFile(byBatch), ReadFile(byWindow)) << choice.arguments.join(' ').toStdString();
    }
    // batch1 comes from "r,p", yet its header has p before r: the columns follow a fixed order,
    // not the order the list is given in.
    EXPECT_TRUE(ReadFile(QDir(dir.path()).filePath("batch1.txt"))
                    .startsWith("\tNummer\tn1\tn2\tt\teta_squared\tf_squared\tp\tr\r\n"));
}

TEST_F(BatchMeasures, AnUnknownMeasureEndsWithStatusTwoAndADanishMessage)
{
    // The message has non-ASCII letters, so stderr is decoded with the local 8-bit codec before it
    // is compared.
    const ProgramRun run = RunProgram({"--batch", "--measures", "d,cohen"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(QString::fromLocal8Bit(run.err).startsWith("Morvik: ukendt mål \"cohen\" i --measures"))
        << run.err.constData();
    EXPECT_TRUE(run.out.isEmpty());
    // 100 is above the highest level, 99.9, so it is refused with the same status 2.
    const ProgramRun badLevel = RunProgram({"--batch", "--ci", "100"});
    EXPECT_EQ(badLevel.status, 2);
    EXPECT_TRUE(QString::fromLocal8Bit(badLevel.err).contains("--ci skal efterfølges af et niveau fra 50 til 99.9"));
}

struct MeasureReading {
    const char* name;
    QStringList arguments;
    CommandLine::Action action;
    MeasureSet measures;
};

void PrintTo(const MeasureReading& reading, std::ostream* os)
{
    *os << reading.name;
}

class MeasureReadings : public ::testing::TestWithParam<MeasureReading> {};

// The measure set is compared on refusals too, where it must stay empty.
TEST_P(MeasureReadings, GiveTheSetOrARefusal)
{
    const CommandLine command = ReadCommandLine(QStringList{"Morvik"} + GetParam().arguments);
    EXPECT_EQ(command.action, GetParam().action) << command.refusal.toStdString();
    EXPECT_EQ(command.measures, GetParam().measures);
}

// A measure named twice counts once, as with d,d; an empty list and a missing list are both
// refused.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, MeasureReadings,
    ::testing::Values(
        MeasureReading{"One", {"--batch", "--measures", "p"}, Action::Batch, MeasureSet().With(Measure::P)},
        MeasureReading{"AnyOrderAndTwice", {"-b", "--measures=omega2,d,d"}, Action::Batch,
                       MeasureSet().With(Measure::D).With(Measure::OmegaSquared)},
        MeasureReading{"Unknown", {"--batch", "--measures", "p,q"}, Action::Refuse, MeasureSet()},
        MeasureReading{"Empty", {"--batch", "--measures", ""}, Action::Refuse, MeasureSet()},
        MeasureReading{"NoListAfterTheOption", {"--batch", "--measures"}, Action::Refuse, MeasureSet()},
        MeasureReading{"WithoutBatch", {"--measures", "d", "x.txt"}, Action::Refuse, MeasureSet()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
