/*
 * Compares batch mode with the windows. Each data file in kFiles is loaded through the GUI into a
 * fresh table and saved there. The batch run's result file, stderr text and exit status must then
 * match what that route gives, both with named files and through the standard streams. Further
 * tests cover reading stdin by default, reading a named pipe larger than a megabyte, the decimal
 * separator taken from the locale, and file errors that must give status 2, a set message and an
 * unchanged folder.
 */
#include "tests/app/ProgramRun.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/GuiTest.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "app/Batch.h"
#include "core/Numbers.h"
#include "platform/Application.h"
#include "ui/main/FileLoad.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <csignal>
#include <map>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using BatchFolder = TestFolder;

// One parameter of BatchMatchesTheWindows: a name for the test and the file's bytes.
struct DataFile {
    const char* name;
    QByteArray bytes;
};

// Makes gtest print a case by its name instead of its bytes.
void PrintTo(const DataFile& file, std::ostream* os)
{
    *os << file.name;
}

// "10 10 2" is 7 characters, so 52 spaces make a 59-character line before the newline; kFiles
// pairs it with a 58-character line built with 51 spaces.
QByteArray Line59()
{
    return "10 10 2" + QByteArray(52, ' ') + "\n";
}

// The data-file examples and the habits of real files, each with what "Indlæs" makes of it.
const DataFile kFiles[] = {
    {"ThreeLinesOneNotValid", "10 10 2\n5;5;x\n12\t14\t-3\n"},
    {"EmptyFile", ""},
    {"EmptyAndBlankLines", "\n   \n10 10 2\n"},
    {"TwoWordsMoreWordsAndAHeaderLine", "10 10\n10 10 2 7 8\nn1 n2 t\n"},
    {"EmptyWordsFromTabsAndSemicolons", "10\t\t10\t2\n5 ; 5 ; 2\n\t10 10 2\n"},
    {"ZeroSampleSizes", "0 10 2\n10 0 2\n"},
    {"LinesOf58And59Characters", "10 10 2" + QByteArray(51, ' ') + "\n" + Line59()},
    {"CrLfLineEnds", "10 10 2\r\n5;5;x\r\n12\t14\t-3\r\n"},
    {"CtrlZEndsTheFile", "10 10 2\n\x1a" "12 14 -3\n"},
    {"LastLineWithoutLineEnd", "10 10 2\n12 14 -3"},
    {"DecimalCommaAndPoint", "10 12 2,5\n10 12 2.5\n"},
    {"HexAndLargestNumbers", "$1A 0x1A 2\n2147483647 2147483647 2\n3 3 100\n"},
    {"Windows1252Letters", "10 10 2\n\xe6\xf8\xe5 5 x\n"},
    {"Utf8Letters", "10 10 2\n\xc3\xa6\xc3\xb8\xc3\xa5 5 x\n"},
    {"AResultFileReadBack", "\tNummer\tn1\tn2\tt\teta_squared\tf_squared\r\n\t\t10\t10\t2\t 0.182\t 0.222\r\n"},
    {"ACsvWithAHeader", "Studie;n1;n2;t\r\nA;10;12;2,5\r\nB;12;14;-3\r\n"},
    {"DivisionByZeroInTheMiddle", "10 10 2\n1 1 2\n12 14 -3\n"},
    {"InvalidOperationOnTheFirstLine", "1 1 0\n10 10 2\n"},
    {"OverflowAfterAGoodLine", "10 10 2\n10 10 1e400\n"},
};

// The window's way: "Indlæs" into a fresh table, the error report answered, "Gem resultat".
class BatchMatchesTheWindows : public WindowSetTest, public ::testing::WithParamInterface<DataFile> {
protected:
    // A fresh folder for each case holds the data file and both result files.
    BatchFolder folder;
};

TEST_P(BatchMatchesTheWindows, ThroughFilesAndThroughStandardStreams)
{
    const QString data = folder.Write("data.txt", GetParam().bytes);
    const QString byWindow = folder.Path("window.txt");
    QByteArray report;
    int expectedStatus = 0;
    {
        // BoxAnswerer collects the message boxes the load shows; at most one is allowed, and its
        // text becomes the batch fault line.
        BoxAnswerer boxes;
        LoadOutcome outcome;
        RunHandler([&] { outcome = LoadFile(*Form1, data, DecimalSeparator()); });
        // The file the window saves is the reference for both batch runs below.
        Form1->SaveResultFile(byWindow);
        ASSERT_LE(boxes.Seen().size(), 1u);
        // Batch mode warns of the lines the other decimal mark would have read, and names the
        // line of a fault, which in a fresh table is the row the fault left NextRow on.
        if (outcome.counts.otherMark > 0) {
            // Status 3 when the load counted lines that only the other decimal mark would read;
            // the warning text comes from the same OtherMarkWarning the program uses.
            report = QByteArray::fromStdString(OtherMarkWarning(outcome.counts.otherMark, OtherDecimalMark(DecimalSeparator()))) + "\n";
            expectedStatus = 3;
        }
        // A message box means a fault, and its status 1 replaces a 3 set above.
        if (!boxes.Seen().empty())
            expectedStatus = 1;
        if (!boxes.Seen().empty())
            report += "Linje " + QByteArray::number(Form1->NextRow) + ": " + boxes.Seen()[0].text.toUtf8() + "\n";
    }
    // Read after the block closes, so the save is complete and the boxes are gone.
    const QByteArray expected = ReadFile(byWindow);

    const QString byBatch = folder.Path("batch.txt");
    const ProgramRun files = RunProgram({"--batch", data, "-o", byBatch});
    EXPECT_EQ(files.status, expectedStatus);
    EXPECT_EQ(files.err, report);
    // With -o naming a file, nothing may reach stdout.
    EXPECT_TRUE(files.out.isEmpty());
    EXPECT_EQ(ReadFile(byBatch), expected);

    // "-" for both data and result sends the same bytes through stdin and stdout; the result and
    // messages must equal those of the run with files.
    const ProgramRun streams = RunProgram({"--batch", "-", "-o", "-"}, GetParam().bytes);
    EXPECT_EQ(streams.status, expectedStatus);
    EXPECT_EQ(streams.err, report);
    EXPECT_EQ(streams.out, expected);
}

INSTANTIATE_TEST_SUITE_P(DataFiles, BatchMatchesTheWindows, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Batch, WithoutNamesReadsStandardInputAndWritesStandardOutput)
{
    // The result is the header plus one row, and stderr must stay empty.
    const ProgramRun run = RunProgram({"--batch"}, "10 10 2\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "\tNummer\tn1\tn2\tt\teta_squared\tf_squared\r\n\t\t10\t10\t2\t 0.182\t 0.222\r\n");
    EXPECT_TRUE(run.err.isEmpty());
}

// The reader takes regular files only; a pipe given by name, as from <(...), must be read
// whole all the same, also beyond the first megabyte.
TEST(Batch, ReadsANamedPipeAsTheSameFile)
{
    BatchFolder folder;
    QByteArray data;
    // Each repetition is 8 + 6 + 7 = 21 bytes, so 100000 of them give 2,100,000 bytes, about twice
    // the megabyte the comment above names.
    for (int i = 0; i < 100000; ++i)
        data += "10 10 2\n5;5;x\n1\xe6 2 3\n";
    const QString pipe = folder.Path("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The writer waits for a reader without blocking, so a program that never opens the pipe
    // fails the test instead of hanging it.
    std::signal(SIGPIPE, SIG_IGN);
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        int fd = -1;
        // With O_NONBLOCK, opening for writing fails at once while no reader has the FIFO open. So
        // the thread polls every 5 ms until the program opens it or stop is set.
        while ((fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK)) < 0 && !stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (fd < 0)
            return;
        ::fcntl(fd, F_SETFL, 0);
        // write may accept fewer bytes than asked; done moves on by what went through, until
        // everything is written or an error ends the loop.
        for (qsizetype done = 0; done < data.size();) {
            const ssize_t put = ::write(fd, data.constData() + done, static_cast<std::size_t>(data.size() - done));
            if (put <= 0)
                break;
            done += put;
        }
        ::close(fd);
    });
    const ProgramRun throughPipe = RunProgram({"--batch", pipe, "-o", folder.Path("from-pipe.txt")});
    // Set only after the run, so that if the program never opened the pipe, the thread leaves its
    // polling loop and can be joined.
    stop = true;
    writer.join();
    // The same bytes as a regular file give the reference result.
    const ProgramRun fromFile = RunProgram({"--batch", folder.Write("data.txt", data), "-o", folder.Path("from-file.txt")});
    EXPECT_EQ(throughPipe.status, 0) << throughPipe.err.constData();
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(ReadFile(folder.Path("from-pipe.txt")), ReadFile(folder.Path("from-file.txt")));
}

// As at the windows' start-up, the separator comes from the user's regional settings.
TEST(Batch, ReadsTWithTheDecimalSeparatorOfTheUsersRegionalSettings)
{
    // Runs the bytes under the given LC_ALL and returns the output without its header, that is,
    // everything after the first CRLF.
    const auto rows = [](const char* locale) {
        const ProgramRun run = RunProgram({"--batch"}, "10 12 2,5\n10 12 2.5\n",
                                          [locale](QProcess&, QProcessEnvironment& environment) {
                                              environment.insert("LC_ALL", locale);
                                          });
        EXPECT_EQ(run.status, 3) << locale << ": one of the lines needs the other mark";
        return run.out.mid(run.out.indexOf("\r\n") + 2);
    };
    // Under C the point is read, so the comma row keeps its result cells empty.
    EXPECT_EQ(rows("C"), "\t\t10\t12\t2,5\t\t\r\n\t\t10\t12\t2.5\t 0.238\t 0.312\r\n");
    const QByteArray danish = rows("da_DK.UTF-8");
    // Without the Danish locale, the run falls back to the point and gives the C rows, so the test
    // is skipped.
    if (danish.contains("2.5\t 0.238"))
        GTEST_SKIP() << "the da_DK.UTF-8 locale is not installed";
    EXPECT_EQ(danish, "\t\t10\t12\t2,5\t 0.238\t 0.312\r\n\t\t10\t12\t2.5\t\t\r\n");
}

using Adjust = std::function<void(QProcess&, QProcessEnvironment&)>;

// A case for BatchFileErrors: the arguments after --batch, the expected stderr, and an optional
// change to the process or its environment before it starts.
struct FailedRun {
    const char* name;
    // The arguments after --batch, in a folder that holds data.txt and result.txt.
    std::function<QStringList(const BatchFolder&)> arguments;
    QByteArray message;  // %1 stands for the folder
    Adjust adjust = {};
};

void PrintTo(const FailedRun& run, std::ostream* os)
{
    *os << run.name;
}

// Every write into a regular file fails as on a full disk.
void FullDisk(QProcess&, QProcessEnvironment& environment)
{
    environment.insert("LD_PRELOAD", QString::fromUtf8(buildpaths::fullDiskShim));
}

// /dev/full makes every write to stdout fail with no space left on the device.
void StandardOutputToAFullDevice(QProcess& process, QProcessEnvironment&)
{
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
}

// Data file plus a -o result, for the cases that differ only in the result path.
QStringList DataInto(const BatchFolder& f, const QString& result)
{
    return {f.Path("data.txt"), "-o", result};
}

class BatchFileErrors : public ::testing::TestWithParam<FailedRun> {};

// Tests run as root, for whom no permission fails; these fail for everyone.
TEST_P(BatchFileErrors, GiveTheDanishMessageStatus2AndLeaveEveryFileAsItWas)
{
    BatchFolder folder;
    // Both files exist beforehand, so a case fails the Files comparison if it changes either file
    // or adds a file.
    folder.Write("data.txt", "10 10 2\n");
    folder.Write("result.txt", "old results\r\n");
    const QStringList arguments = GetParam().arguments(folder);
    const auto filesBefore = folder.Files();

    const ProgramRun run = RunProgram(QStringList{"--batch"} + arguments, {}, GetParam().adjust);
    EXPECT_EQ(run.status, 2);
    // %1 is replaced by the folder root before comparing.
    EXPECT_EQ(QString::fromUtf8(run.err), QString::fromUtf8(GetParam().message).replace("%1", folder.Root()));
    EXPECT_EQ(folder.Files(), filesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BatchFileErrors,
    ::testing::Values(
        FailedRun{"MissingDataFile",
                  [](const BatchFolder& f) { return QStringList{f.Path("mangler.txt"), "-o", f.Path("result.txt")}; },
                  "Filen \"%1/mangler.txt\" kunne ikke læses: filen findes ikke.\n"},
        FailedRun{"DataFileIsADeviceThatNeverEnds",
                  [](const BatchFolder& f) { return QStringList{"/dev/zero", "-o", f.Path("result.txt")}; },
                  "Filen \"/dev/zero\" kunne ikke læses: det er ikke en almindelig fil.\n"},
        FailedRun{"DataFileIsAFolder",
                  [](const BatchFolder& f) { return QStringList{f.Root(), "-o", f.Path("result.txt")}; },
                  "Filen \"%1\" kunne ikke læses: det er en mappe.\n"},
        FailedRun{"ResultFileIsAFolder", [](const BatchFolder& f) { return DataInto(f, f.Root()); },
                  "Filen \"%1\" kunne ikke gemmes: det er en mappe.\n"},
        FailedRun{"ResultFolderIsAFile",
                  [](const BatchFolder& f) { return DataInto(f, f.Path("result.txt/result.txt")); },
                  "Filen \"%1/result.txt/result.txt\" kunne ikke gemmes: en del af stien er ikke en mappe.\n"},
        FailedRun{"DiskFullWhileSaving", [](const BatchFolder& f) { return DataInto(f, f.Path("result.txt")); },
                  "Filen \"%1/result.txt\" kunne ikke gemmes: der er ikke plads på disken.\n", FullDisk},
        FailedRun{"StandardOutputOnAFullDevice", [](const BatchFolder& f) { return QStringList{f.Path("data.txt")}; },
                  "Resultatet kunne ikke skrives til standarduddata: der er ikke plads på disken.\n",
                  StandardOutputToAFullDevice}),
    [](const auto& info) { return std::string(info.param.name); });

}
