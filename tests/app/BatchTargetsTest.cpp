/*
 * Runs the program in batch mode against result targets other than a new regular file, checks what
 * each target receives and that it keeps its kind afterwards, then checks raw-byte file names, the
 * --decimal-mark option with its warning and exit status, and how a fault names its line. Each
 * test gets a fresh TestFolder from the fixture. The FIFO tests start a reader thread before
 * RunProgram and join it afterwards, because opening a FIFO blocks until both ends are open.
 */
#include "tests/app/ProgramRun.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Batch mode's result file where it is not a regular file, file names that are not UTF-8, the
// decimal mark of the command line and the line of a fault.
namespace {

// Two data lines whose results make up kResult; for these, status 0 and no warnings are expected.
const QByteArray kTwoRows = "10 10 2\n12 14 -3\n";
// A header line, then one line per data row, tab-separated with CRLF endings; the first two cells
// of each row are left empty.
const QByteArray kResult =
    "\tNummer\tn1\tn2\tt\teta_squared\tf_squared\r\n\t\t10\t10\t2\t 0.182\t 0.222\r\n\t\t12\t14\t-3\t 0.273\t 0.375\r\n";

// Turns a path into the bytes that the POSIX calls below take, using Qt's file-name encoding.
std::string Bytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

class BatchTargets : public ::testing::Test {
protected:
    TestFolder folder;
};

TEST_F(BatchTargets, AFifoWithAReaderGetsTheResultAndStaysAFifo)
{
    const QString data = folder.Write("data.txt", kTwoRows);
    const std::string fifo = Bytes(folder.Path("out.fifo"));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // The reader must already be running while the program writes: opening a FIFO for writing
    // waits for a reader, so without this thread RunProgram would hang. It reads until read
    // returns 0, which happens once the program closes its end.
    std::thread reader([&] {
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        char buffer[4096];
        for (ssize_t got = 0; fd >= 0 && (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(got));
        if (fd >= 0)
            ::close(fd);
    });
    const ProgramRun run = RunProgram({"--batch", data, "-o", folder.Path("out.fifo")});
    reader.join();
    EXPECT_EQ(run.status, 0) << run.err.constData();
    EXPECT_EQ(QByteArray::fromStdString(received), kResult);
    struct stat status {};
    // lstat rather than stat, so the check sees the path itself; a regular file here would mean
    // the FIFO had been replaced instead of written to.
    ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(BatchTargets, ALinkToAFifoStaysALinkAndTheFifoGetsTheResult)
{
    const QString data = folder.Write("data.txt", kTwoRows);
    const std::string fifo = Bytes(folder.Path("out.fifo"));
    const std::string link = Bytes(folder.Path("resultat.txt"));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(fifo.c_str(), link.c_str()), 0);
    QByteArray received;
    // QFile's open on the FIFO waits for the writer, and readAll returns once the writer has
    // closed.
    std::thread reader([&] {
        QFile file(QString::fromStdString(fifo));
        if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            received = file.readAll();
    });
    const ProgramRun run = RunProgram({"--batch", data, "-o", folder.Path("resultat.txt")});
    reader.join();
    EXPECT_EQ(run.status, 0) << run.err.constData();
    EXPECT_EQ(received, kResult);
    struct stat status {};
    // The link must still be a link and its target still a FIFO, so the result went through the
    // link and neither path was replaced.
    ASSERT_EQ(::lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(BatchTargets, DevNullAndDevStdoutAreWrittenInPlace)
{
    const QString data = folder.Write("data.txt", kTwoRows);
    const ProgramRun null = RunProgram({"--batch", data, "-o", "/dev/null"});
    EXPECT_EQ(null.status, 0);
    struct stat status {};
    // /dev/null must still be a character device after the run.
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));

    const ProgramRun stdoutRun = RunProgram({"--batch", data, "-o", "/dev/stdout"});
    EXPECT_EQ(stdoutRun.status, 0);
    EXPECT_EQ(stdoutRun.out, kResult);
}

TEST_F(BatchTargets, AProcessSubstitutionOfTheShellGetsTheResult)
{
    folder.Write("data.txt", kTwoRows);
    // What >(...) hands over: a /dev/fd path of a pipe.
    const ProgramRun run = RunShell(folder.Root(), "\"$MORVIK\" --batch data.txt -o /dev/fd/3 3>&1 >/dev/null | cat");
    EXPECT_EQ(run.status, 0) << run.err.constData();
    EXPECT_EQ(run.out, kResult);
}

TEST_F(BatchTargets, AWriteErrorOnADeviceGivesStatus2)
{
    // Writes to /dev/full fail with no space left on the device; where it cannot be opened for
    // writing, the test is skipped.
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    const ProgramRun run = RunProgram({"--batch", folder.Write("data.txt", kTwoRows), "-o", "/dev/full"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "Filen \"/dev/full\" kunne ikke gemmes: der er ikke plads på disken.\n");
}

TEST_F(BatchTargets, FileNamesThatAreNotUtf8ReachTheFileSystemUnchanged)
{
    const std::filesystem::path root(Bytes(folder.Root()));
    {
        QFile data(QString::fromStdString((root / "plain.txt").string()));
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.write(kTwoRows);
    }
    // The data file gets a name containing the byte 0xFF, which is not valid UTF-8;
    // std::filesystem is used here because QFile would need a QString.
    std::filesystem::rename(root / "plain.txt", root / "bad\xff.txt");
    // An existing file named with the replacement character must not be touched.
    {
        QFile decoy(QString::fromStdString((root / "\xef\xbf\xbd").string()));
        ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
        decoy.write("decoy");
    }
    // Bash's $'...' quoting passes the raw bytes. The result name is the single byte 0xC3, a lone
    // UTF-8 lead byte; decoding and re-encoding it would give the replacement character, which is
    // the decoy's name.
    const ProgramRun run = RunShell(folder.Root(), "\"$MORVIK\" --batch $'bad\\xff.txt' -o $'\\xc3'");
    EXPECT_EQ(run.status, 0) << run.err.constData();
    QFile written(QString::fromStdString((root / "\xef\xbf\xbd").string()));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "decoy");
    std::string result;
    // The result file is found by listing the folder and comparing raw names, since no decoded
    // QString path would name it.
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (entry.path().filename().string() == "\xc3")
            result = entry.path().string();
    ASSERT_FALSE(result.empty()) << "no file named by the byte 0xC3";
    EXPECT_EQ(std::filesystem::file_size(result), static_cast<std::uintmax_t>(kResult.size()));

    const ProgramRun missing = RunShell(folder.Root(), "\"$MORVIK\" --batch $'gone\\xfe.txt' -o -");
    EXPECT_EQ(missing.status, 2);
    // The message shows the undecodable byte as the replacement character, while the lookup itself
    // used the raw name.
    EXPECT_EQ(missing.err, "Filen \"gone\xef\xbf\xbd.txt\" kunne ikke læses: filen findes ikke.\n");
    // Qt's own removal of the folder cannot name them.
    std::filesystem::remove(root / "bad\xff.txt");
    std::filesystem::remove(root / "\xc3");
}

TEST_F(BatchTargets, TheDecimalMarkOfTheCommandLineOverridesTheUsersAndTheOtherIsWarnedOf)
{
    const QByteArray points = "10 12 2.5\n10 12 2,5\n10 12 0.5\n";
    const ProgramRun withPoint = RunProgram({"--batch", "--decimal-mark", "."}, points);
    // With the point as mark, the second line's "2,5" is not read and is counted in the warning;
    // that alone gives status 3.
    EXPECT_EQ(withPoint.status, 3) << "lines the other mark would have read";
    EXPECT_TRUE(withPoint.out.contains("\t\t10\t12\t2.5\t 0.238\t 0.312\r\n"));
    EXPECT_EQ(withPoint.err,
              "Advarsel: 1 linje uden resultat bruger komma som decimaltegn; brug --decimal-mark , for at læse den.\n");

    const ProgramRun withComma = RunProgram({"--batch", "--decimal-mark", ","}, points);
    EXPECT_EQ(withComma.status, 3);
    EXPECT_TRUE(withComma.out.contains("\t\t10\t12\t2,5\t 0.238\t 0.312\r\n"));
    EXPECT_EQ(withComma.err,
              "Advarsel: 2 linjer uden resultat bruger punktum som decimaltegn; brug --decimal-mark . for at læse dem.\n");
}

TEST_F(BatchTargets, EveryLineReadGivesStatus0AndAFaultOutweighsTheOtherMark)
{
    const ProgramRun clean = RunProgram({"--batch", "--decimal-mark", "."}, "10 12 2.5\n5 5 x\n");
    EXPECT_EQ(clean.status, 0) << "a line that no mark reads is no reason for status 3";
    EXPECT_EQ(clean.err, "");

    // Status 1 from the division by zero on the second line wins over status 3 from the comma
    // line.
    const ProgramRun both = RunProgram({"--batch", "--decimal-mark", "."}, "10 12 2,5\n1 1 2\n");
    EXPECT_EQ(both.status, 1);
}

TEST_F(BatchTargets, AFaultNamesItsLine)
{
    const ProgramRun run = RunProgram({"--batch", "--decimal-mark", "."}, "10 10 2\n1 1 2\n12 14 -3\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Linje 2: Floating point division by zero.\n");
}

TEST_F(BatchTargets, AWrongDecimalMarkIsRefused)
{
    // Three refusals: a mark that is neither point nor comma, the option without --batch, and the
    // option with no value.
    for (const QStringList& arguments : {QStringList{"--batch", "--decimal-mark", ";"}, QStringList{"--decimal-mark", "."},
                                         QStringList{"--batch", "--decimal-mark"}}) {
        const ProgramRun run = RunProgram(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("--decimal-mark")) << run.err.constData();
    }
}

}  // namespace
