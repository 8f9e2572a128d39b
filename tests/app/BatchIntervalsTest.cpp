#include "tests/app/ProgramRun.h"
#include "tests/support/GuiTest.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "app/CommandLine.h"
#include "ui/main/IntervalColumns.h"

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
        QFile file(data);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("10 12 2.5\n5 5 x\n1 1 0.001\n0 10 2\n1 2 2.5\n20 20 -2.1\n");
    }
    const QString byWindow = QDir(dir.path()).filePath("window.txt");
    const QString byBatch = QDir(dir.path()).filePath("batch.txt");
    Form1->LoadDataFile(data);
    Form1->Intervals->N991->trigger();
    Form1->SaveResultFile(byWindow);

    const ProgramRun run = RunProgram({"--batch", data, "-o", byBatch, "--ci", "99"});
    EXPECT_EQ(run.status, 0) << run.err.constData();
    const QByteArray saved = ReadFile(byBatch);
    EXPECT_EQ(saved, ReadFile(byWindow));
    EXPECT_TRUE(saved.startsWith("\tNummer\tn1\tn2\tt\teta_squared\tf_squared\teta_squared 99% nedre\t"));
}

struct LevelReading {
    const char* name;
    QStringList arguments;
    CommandLine::Action action;
    ConfidenceLevel level;
    QString refusal;
};

void PrintTo(const LevelReading& reading, std::ostream* os)
{
    *os << reading.name;
}

class LevelReadings : public ::testing::TestWithParam<LevelReading> {};

TEST_P(LevelReadings, GiveTheLevelOrTheDanishReason)
{
    const CommandLine command = ReadCommandLine(QStringList{"Morvik"} + GetParam().arguments);
    EXPECT_EQ(command.action, GetParam().action);
    EXPECT_EQ(command.interval, GetParam().level);
    if (!GetParam().refusal.isEmpty()) {
        EXPECT_TRUE(command.refusal.startsWith("Morvik: " + GetParam().refusal)) << command.refusal.toStdString();
    }
}

using Action = CommandLine::Action;
const QString kLevelWanted = "tilvalget --ci skal efterfølges af 90, 95 eller 99.";

INSTANTIATE_TEST_SUITE_P(
    CommandLines, LevelReadings,
    ::testing::Values(
        LevelReading{"Ninety", {"--batch", "--ci", "90"}, Action::Batch, ConfidenceLevel::Percent90, {}},
        LevelReading{"NinetyFiveAfterTheFile", {"d.txt", "--ci=95", "-b"}, Action::Batch, ConfidenceLevel::Percent95, {}},
        LevelReading{"NinetyNine", {"-b", "--ci", "99", "d.txt"}, Action::Batch, ConfidenceLevel::Percent99, {}},
        LevelReading{"NoLevelWithoutTheOption", {"--batch"}, Action::Batch, ConfidenceLevel::None, {}},
        LevelReading{"ALevelNotOffered", {"--batch", "--ci", "80"}, Action::Refuse, ConfidenceLevel::None, kLevelWanted},
        LevelReading{"APercentSign", {"--batch", "--ci", "95%"}, Action::Refuse, ConfidenceLevel::None, kLevelWanted},
        LevelReading{"NoLevelAfterTheOption", {"--batch", "--ci"}, Action::Refuse, ConfidenceLevel::None, kLevelWanted},
        LevelReading{"TwoLevels", {"--batch", "--ci", "90", "--ci", "99"}, Action::Refuse, ConfidenceLevel::None,
                     "--ci tager ét niveau ad gangen."},
        LevelReading{"WithoutBatch", {"--ci", "95", "d.txt"}, Action::Refuse, ConfidenceLevel::None,
                     "tilvalget --ci kan kun bruges sammen med --batch."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
