#include "tests/app/ProgramRun.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <csignal>

// Batch mode where a script's surroundings turn hostile: a reader that stops early, a run
// killed midway, standard streams that are closed, a limit on the size of files. Each runs the
// program in a child process, with a temporary folder of its own that must stay empty.
namespace {

QByteArray ManyLines(int count)
{
    QByteArray data;
    for (int i = 0; i < count; ++i)
        data += "10 10 2\n12 14 -3\n";
    return data;
}

class BatchEdges : public ::testing::Test {
protected:
    // The runs start as from a user's shell, with the signals at their defaults: this test
    // program has its own settings, which its children would otherwise inherit.
    void SetUp() override
    {
        oldPipe_ = std::signal(SIGPIPE, SIG_DFL);
        oldFileSize_ = std::signal(SIGXFSZ, SIG_DFL);
    }
    void TearDown() override
    {
        std::signal(SIGPIPE, oldPipe_);
        std::signal(SIGXFSZ, oldFileSize_);
    }

    void UseOwnTemporaryFolder(QProcessEnvironment& environment) const
    {
        environment.insert("TMPDIR", temporary.Root());
    }
    QStringList LeftInTheTemporaryFolder() const
    {
        return QDir(temporary.Root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    TestFolder folder;
    TestFolder temporary;

private:
    void (*oldPipe_)(int) = SIG_DFL;
    void (*oldFileSize_)(int) = SIG_DFL;
};

// As `Morvik --batch big.txt | head -1` does: the reader goes away long before the end.
TEST_F(BatchEdges, AReaderThatStopsEarlyEndsTheRunQuietlyWithStatus141)
{
    const QString data = folder.Write("data.txt", ManyLines(100000));
    for (const bool fromStandardInput : {false, true}) {
        SCOPED_TRACE(fromStandardInput ? "standard input" : "a data file");
        QProcess process;
        QProcess head;
        QProcessEnvironment environment = EnvironmentWithoutDisplay();
        UseOwnTemporaryFolder(environment);
        process.setProcessEnvironment(environment);
        if (fromStandardInput)
            process.setStandardInputFile(data);
        process.setStandardOutputProcess(&head);
        head.start(QStringLiteral("head"), {"-n", "1"});
        process.start(QString::fromUtf8(buildpaths::program),
                      fromStandardInput ? QStringList{"--batch"} : QStringList{"--batch", data});
        ASSERT_TRUE(process.waitForStarted(30000));
        ASSERT_TRUE(head.waitForFinished(60000));
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(head.readAllStandardOutput(), "\tNummer\tn1\tn2\tt\teta_squared\tf_squared\r\n");
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "ended by a signal";
        EXPECT_EQ(process.exitCode(), 141);
        EXPECT_EQ(process.readAllStandardError(), "");
        EXPECT_EQ(LeftInTheTemporaryFolder(), QStringList());
    }
}

// Killed while it keeps standard input, the run leaves no copy of it behind.
TEST_F(BatchEdges, ARunKilledWhileReadingStandardInputLeavesNothingBehind)
{
    QProcess process;
    QProcessEnvironment environment = EnvironmentWithoutDisplay();
    UseOwnTemporaryFolder(environment);
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(buildpaths::program), {"--batch"});
    ASSERT_TRUE(process.waitForStarted(30000));
    process.write(ManyLines(1000));
    ASSERT_TRUE(process.waitForBytesWritten(30000));
    // Standard input stays open, so the program keeps on waiting with what it has got so far,
    // in a file under the temporary folder.
    const QString descriptors = QStringLiteral("/proc/%1/fd").arg(process.processId());
    const auto keepsAFileThere = [&] {
        for (const QFileInfo& entry : QDir(descriptors).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
            if (entry.symLinkTarget().startsWith(QDir(temporary.Root()).canonicalPath()))
                return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(keepsAFileThere, 30000));
    process.kill();
    process.waitForFinished(30000);
    EXPECT_EQ(LeftInTheTemporaryFolder(), QStringList());
}

// One shell line's case: the end of the line and what the program must say on standard error.
struct ShellCase {
    const char* name;
    QString line;
    QByteArray message;
};

void PrintTo(const ShellCase& shellCase, std::ostream* os)
{
    *os << shellCase.name;
}

// The line is what follows "$MORVIK".
class ClosedStreams : public BatchEdges, public ::testing::WithParamInterface<ShellCase> {};

// Left closed, descriptor 0 or 1 would be taken by Qt's own event descriptor or a file the
// program opens; the program says what is missing instead.
TEST_P(ClosedStreams, AreReportedInDanishWithStatus2)
{
    folder.Write("data.txt", "10 10 2\n");
    const ProgramRun run = RunShell(folder.Root(), "\"$MORVIK\" " + GetParam().line,
                                    [this](QProcessEnvironment& environment) { UseOwnTemporaryFolder(environment); });
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, GetParam().message);
    EXPECT_EQ(LeftInTheTemporaryFolder(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Batch, ClosedStreams,
    ::testing::Values(ShellCase{"StandardInput", "--batch <&-",
                                "Standardinddata er lukket, så der er intet at læse. Angiv en datafil, eller send "
                                "data til programmet.\n"},
                      ShellCase{"StandardOutput", "--batch data.txt >&-",
                                "Standarduddata er lukket, så resultatet kan ikke skrives der. Angiv en resultatfil "
                                "med -o.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Started with standard error closed, the windows' own descriptors (the display's socket, Qt's
// event descriptor) must not become descriptor 2, or Qt's warnings would go into them.
TEST_F(BatchEdges, TheWindowsStartedWithoutStandardErrorHaveItOnTheNullDevice)
{
    const ProgramRun run = RunShell(
        folder.Root(),
        // While the loader maps the libraries it opens each one on the lowest free descriptor;
        // once Qt's event descriptor exists (on whatever number), the program's start is done.
        "exec 2>&-; \"$MORVIK\" & pid=$!; for i in $(seq 300); do "
        "ls -l /proc/$pid/fd | grep -q eventfd && target=$(readlink /proc/$pid/fd/2) && break; "
        "sleep 0.1; done; "
        "echo \"$target\"; kill $pid; wait $pid",
        [this](QProcessEnvironment& environment) {
            environment.insert("QT_QPA_PLATFORM", "offscreen");
            environment.insert("XDG_CONFIG_HOME", folder.Root());
            environment.remove("XDG_RUNTIME_DIR");
            UseOwnTemporaryFolder(environment);
        });
    EXPECT_EQ(run.out, "/dev/null\n");
}

// The line is what follows "ulimit -f 8; $MORVIK --batch data.txt".
class FileSizeLimits : public BatchEdges, public ::testing::WithParamInterface<ShellCase> {};

// Beyond `ulimit -f` the system would end the program with SIGXFSZ, without a word.
TEST_P(FileSizeLimits, AreReportedInDanishWithStatus2AndTheOldFileStays)
{
    folder.Write("data.txt", ManyLines(1000));
    folder.Write("result.txt", "old results\r\n");
    const ProgramRun run =
        RunShell(folder.Root(), "ulimit -f 8; \"$MORVIK\" --batch data.txt " + GetParam().line,
                 [this](QProcessEnvironment& environment) { UseOwnTemporaryFolder(environment); });
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, GetParam().message);
    EXPECT_EQ(ReadFile(folder.Path("result.txt")), "old results\r\n");
    EXPECT_EQ(LeftInTheTemporaryFolder(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Batch, FileSizeLimits,
    ::testing::Values(ShellCase{"ResultFile", "-o result.txt",
                                "Filen \"result.txt\" kunne ikke gemmes: filen er for stor.\n"},
                      ShellCase{"StandardOutput", "> out.txt",
                                "Resultatet kunne ikke gemmes i en midlertidig fil: filen er for stor.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
