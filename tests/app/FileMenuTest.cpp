#include "tests/support/GuiTest.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "core/Numbers.h"
#include "io/ResultFileWriter.h"
#include "platform/Controls.h"
#include "platform/FileNames.h"
#include "ui/entry/Unit2.h"
#include "ui/main/BackgroundSave.h"
#include "ui/main/EditMenu.h"
#include "ui/main/GridTable.h"
#include "ui/main/TableStatus.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <sys/resource.h>
#include <map>
#include <vector>

namespace {

using Table = std::vector<QStringList>;

const QByteArray kThreeLines = "10 10 2\n5;5;x\n12\t14\t-3\n";
const QStringList kRow10_10_2 = {"", "10", "10", "2", " 0.182", " 0.222"};
const QStringList kRow5_5_x = {"", "5", "5", "x", "", ""};
const QStringList kRow12_14_minus3 = {"", "12", "14", "-3", " 0.273", " 0.375"};
const QByteArray kHeaderLine = "\tNummer\tn1\tn2\tt\teta_squared\tf_squared\r\n";

class FileMenuTest : public WindowSetTest, public TestFolder {
public:
    // The rows under the header, all six cells each.
    Table Rows() const
    {
        Table rows;
        for (int row = 1; row < grid->RowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < grid->ColCount(); ++col)
                cells << grid->Cells(col, row);
            rows.push_back(cells);
        }
        return rows;
    }
};

TEST_F(FileMenuTest, IndlaesAppendsTheRowsOfTheChosenFileAndTheDialogRemembersItsChoice)
{
    const QString data = Write("data.dat", kThreeLines);
    AnswerFileDialog(data, [](QFileDialog* dialog) { dialog->selectNameFilter("Data (*.dat)"); });
    Form1->Indls1->trigger();
    EXPECT_EQ(Rows(), (Table{kRow10_10_2, kRow5_5_x, kRow12_14_minus3}));
    EXPECT_EQ(Form1->NextRow, 4);

    // Opened again, the dialog shows the last file and type: Enter alone reads it once more.
    QString shownFolder;
    QString shownName;
    QString shownFilter;
    AnswerFileDialog(QString(), [&](QFileDialog* dialog) {
        shownFolder = dialog->directory().canonicalPath();
        shownName = NameField(dialog)->text();
        shownFilter = dialog->selectedNameFilter();
    });
    Form1->Indls1->trigger();
    EXPECT_EQ(shownFolder, QDir(Path(".")).canonicalPath());
    EXPECT_EQ(shownName, "data.dat");
    EXPECT_EQ(shownFilter, "Data (*.dat)");
    EXPECT_EQ(Rows(), (Table{kRow10_10_2, kRow5_5_x, kRow12_14_minus3, kRow10_10_2, kRow5_5_x,
                             kRow12_14_minus3}));
    EXPECT_EQ(Form1->NextRow, 7);
}

// Both dialogs start on a name that would work, so a handler that ignored the cancel would
// change the table or write the file.
TEST_F(FileMenuTest, CancellingEitherDialogChangesNothing)
{
    Form1->LoadDataFile(Write("first.txt", "12 14 -3\n"));
    Form1->OpenDialog1.FileName = Write("data.txt", kThreeLines);
    Form1->SaveDialog1.FileName = Path("result.txt");
    const Table rowsBefore = Rows();
    const auto filesBefore = Files();

    const std::vector<std::pair<const char*, QAction*>> commands = {
        {"Indlæs", Form1->Indls1}, {"Gem resultat", Form1->Gemresultat1}};
    for (const auto& [name, action] : commands) {
        SCOPED_TRACE(name);
        BoxAnswerer boxes;
        CancelFileDialog();
        action->trigger();
        EXPECT_EQ(Rows(), rowsBefore);
        EXPECT_EQ(Form1->NextRow, 2);
        EXPECT_EQ(Files(), filesBefore);
        EXPECT_TRUE(boxes.Seen().empty());
    }
}

TEST_F(FileMenuTest, AMissingFileIsReportedInDanishAndTheTableStays)
{
    Form1->LoadDataFile(Write("first.txt", "10 10 2\n"));
    const QString missing = Path("mangler.txt");
    BoxAnswerer boxes;
    AnswerFileDialog(missing);
    Form1->Indls1->trigger();

    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].title, "Information");
    EXPECT_EQ(boxes.Seen()[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes.Seen()[0].text, "Filen \"" + missing + "\" kunne ikke læses: filen findes ikke.");
    EXPECT_EQ(Rows(), Table{kRow10_10_2});
    EXPECT_EQ(Form1->NextRow, 2);
}

// The fault goes to the error report; the next data set is written into the faulting row.
TEST_F(FileMenuTest, AFaultInTheMiddleOfAFileIsReportedAndTheNextRowStaysOnTheFaultingLine)
{
    BoxAnswerer boxes;
    AnswerFileDialog(Write("data.txt", "10 10 2\n1 1 2\n12 14 -3\n"));
    Form1->Indls1->trigger();

    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].text, "Floating point division by zero.");
    EXPECT_EQ(boxes.Seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Rows(), (Table{kRow10_10_2, {"", "1", "1", "2", " 1.000", ""}}));
    EXPECT_EQ(Form1->NextRow, 2);
    // The box has the fault's text; the status bar says where in the file it came.
    EXPECT_EQ(TableStatus::Shown(*Form1),
              "Indlæsningen af data.txt standsede ved en regnefejl i linje 2: 1 datasæt indlæst, heraf 0 uden resultat.");

    AnswerFileDialog(Write("more.txt", "12\t14\t-3\n"));
    Form1->Indls1->trigger();
    EXPECT_EQ(Rows(), (Table{kRow10_10_2, kRow12_14_minus3}));
    EXPECT_EQ(Form1->NextRow, 3);
    EXPECT_EQ(boxes.Seen().size(), 1u);
}

struct SaveCase {
    const char* name;
    std::function<void(FileMenuTest&)> fill;
    QByteArray rowLines;  // everything after the header line
};

void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class GemResultat : public FileMenuTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(GemResultat, WritesEveryRowAsTheTableHoldsIt)
{
    GetParam().fill(*this);
    const QString target = Path("result.txt");
    BoxAnswerer boxes;
    AnswerFileDialog(target);
    Form1->Gemresultat1->trigger();
    EXPECT_EQ(ReadFile(target), kHeaderLine + GetParam().rowLines);
    EXPECT_TRUE(boxes.Seen().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, GemResultat,
    ::testing::Values(
        SaveCase{"FreshTable", [](FileMenuTest&) {}, "\t\t\t\t\t\t\r\n"},
        SaveCase{"RowFromTheEntryDialog",
                 [](FileMenuTest&) {
                     Form2->Edit1->setText("10");
                     Form2->Edit2->setText("10");
                     Form2->Edit3->setText("2");
                     Form2->Button1->click();
                 },
                 "\t1\t10\t10\t2\t 0.182\t 0.222\r\n"},
        SaveCase{"RowsFromADataFile",
                 [](FileMenuTest& t) { Form1->LoadDataFile(t.Write("data.txt", "10 10 2\n5;5;x\n")); },
                 "\t\t10\t10\t2\t 0.182\t 0.222\r\n\t\t5\t5\tx\t\t\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The user's decimal mark for one test.
class DecimalMarkForTest {
public:
    explicit DecimalMarkForTest(char mark) : before_(DecimalSeparator()) { SetDecimalSeparator(mark); }
    ~DecimalMarkForTest() { SetDecimalSeparator(before_); }
    DecimalMarkForTest(const DecimalMarkForTest&) = delete;
    DecimalMarkForTest& operator=(const DecimalMarkForTest&) = delete;

private:
    char before_;
};

struct SurvivingTableCase {
    const char* name;
    char decimalMark;
    std::function<void(FileMenuTest&)> fill;
    Table rows;
};

void PrintTo(const SurvivingTableCase& c, std::ostream* os)
{
    *os << c.name;
}

class SavedTable : public FileMenuTest, public ::testing::WithParamInterface<SurvivingTableCase> {};

// "Gem resultat", "Ryd tabel" and "Indlæs" of the saved file give back the same table, labels
// included, and saving it again gives the same bytes.
TEST_P(SavedTable, ComesBackWholeFromItsResultFile)
{
    const DecimalMarkForTest mark(GetParam().decimalMark);
    BoxAnswerer boxes;
    GetParam().fill(*this);
    ASSERT_EQ(Rows(), GetParam().rows);
    const int nextRow = Form1->NextRow;

    const QString saved = Path("result.txt");
    AnswerFileDialog(saved);
    Form1->Gemresultat1->trigger();
    Form1->Edit->clearTableAction->trigger();
    ASSERT_EQ(Form1->NextRow, 1);
    AnswerFileDialog(saved);
    Form1->Indls1->trigger();
    EXPECT_EQ(Rows(), GetParam().rows);
    EXPECT_EQ(Form1->NextRow, nextRow);

    AnswerFileDialog(Path("again.txt"));
    Form1->Gemresultat1->trigger();
    EXPECT_EQ(ReadFile(Path("again.txt")), ReadFile(saved));
    EXPECT_TRUE(boxes.Seen().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, SavedTable,
    ::testing::Values(
        SurvivingTableCase{"LabelsFromTheEntryDialogAndAPaste", '.',
                           [](FileMenuTest& t) {
                               QGuiApplication::clipboard()->setText(
                                   "Studie\tn1\tn2\tt\nHansen\t10\t12\t2.5\n\u00D8rsted\t12\t14\t-3\n");
                               ASSERT_TRUE(t.grid->MoveTo(1, 1));
                               t.grid->PasteFromClipboard();
                               Form2->Edit1->setText("10");
                               Form2->Edit2->setText("10");
                               Form2->Edit3->setText("2");
                               Form2->Button1->click();
                           },
                           {{"Hansen", "10", "12", "2.5", " 0.238", " 0.312"},
                            {"\u00D8rsted", "12", "14", "-3", " 0.273", " 0.375"},
                            {"3", "10", "10", "2", " 0.182", " 0.222"}}},
        // As a Danish spreadsheet exports it: Windows-1252, semicolons, decimal commas.
        SurvivingTableCase{"DanishSemicolonCsv", ',',
                           [](FileMenuTest& t) {
                               AnswerFileDialog(t.Write("studier.csv", "Studie;n1;n2;t\r\nHansen;10;12;2,5\r\n"
                                                                       "\xD8rsted;12;14;-3\r\n;5;5;x\r\n"));
                               Form1->Indls1->trigger();
                           },
                           {{"Hansen", "10", "12", "2,5", " 0.238", " 0.312"},
                            {"\u00D8rsted", "12", "14", "-3", " 0.273", " 0.375"},
                            {"", "5", "5", "x", "", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The status bar names the line of the file, its header counted.
TEST_F(FileMenuTest, AFaultInAFileWithAHeaderNamesItsLineInTheFile)
{
    BoxAnswerer boxes;
    AnswerFileDialog(Write("data.csv", "n1;n2;t\n10;10;2\n1;1;2\n"));
    Form1->Indls1->trigger();
    EXPECT_EQ(TableStatus::Shown(*Form1),
              "Indlæsningen af data.csv standsede ved en regnefejl i linje 3: 1 datasæt indlæst, heraf 0 uden resultat.");
}

// Both dialogs add ".txt" to a name typed without an extension.
TEST_F(FileMenuTest, ANameTypedWithoutExtensionGetsTxt)
{
    Write("data.txt", "10 10 2\n");
    const auto inTheFolder = [this](QFileDialog* dialog) { dialog->setDirectory(Path(".")); };

    AnswerFileDialog("data", inTheFolder);
    Form1->Indls1->trigger();
    EXPECT_EQ(Rows(), Table{kRow10_10_2});

    AnswerFileDialog("result", inTheFolder);
    Form1->Gemresultat1->trigger();
    EXPECT_EQ(ReadFile(Path("result.txt")), kHeaderLine + "\t\t10\t10\t2\t 0.182\t 0.222\r\n");
    EXPECT_FALSE(QFile::exists(Path("result")));
}

// "mydata" names a file without an extension as well as "mydata.txt": the file as typed is read
// when it exists, and ".txt" is added only when it does not.
TEST_F(FileMenuTest, IndlaesReadsAFileWithoutExtensionWhenItsNameIsTypedAsItIs)
{
    Write("mydata", "10 10 2\n");
    Write("mydata.txt", "5;5;x\n");
    const auto inTheFolder = [this](QFileDialog* dialog) { dialog->setDirectory(Path(".")); };
    BoxAnswerer boxes;
    AnswerFileDialog("mydata", inTheFolder);
    Form1->Indls1->trigger();
    EXPECT_EQ(Rows(), Table{kRow10_10_2});
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_EQ(Form1->OpenDialog1.FileName, Path("mydata"));
}

// Tests run as root, for whom no permission fails; a regular file in the path fails for all.
TEST_F(FileMenuTest, AFailedSaveIsReportedInDanishAndLeavesEveryFileAsItWas)
{
    Form1->LoadDataFile(Write("data.txt", kThreeLines));
    Write("resultater", "old results\r\n");
    const auto filesBefore = Files();
    const QString target = Path("resultater/result.txt");

    BoxAnswerer boxes;
    AnswerFileDialog(target);
    Form1->Gemresultat1->trigger();

    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].title, "Information");
    EXPECT_EQ(boxes.Seen()[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes.Seen()[0].text,
              "Filen \"" + target + "\" kunne ikke gemmes: en del af stien er ikke en mappe.");
    EXPECT_EQ(Files(), filesBefore);
    EXPECT_EQ(Form1->NextRow, 4);
}

// A FIFO whose reader is slow or never reads, opened for the test by a thread of its own: it
// reads nothing until Read is called, then everything to the end.
class SlowReader {
public:
    explicit SlowReader(const QString& fifo)
        : thread_([this, path = QFile::encodeName(fifo)] {
              const int fd = ::open(path.constData(), O_RDONLY);
              std::unique_lock lock(mutex_);
              wake_.wait(lock, [this] { return go_; });
              char buffer[65536];
              for (ssize_t got = 0; fd >= 0 && read_ && (got = ::read(fd, buffer, sizeof buffer)) > 0;)
                  received_.append(buffer, got);
              if (fd >= 0)
                  ::close(fd);
          })
    {
    }
    ~SlowReader() { Stop(false); }
    // Reads to the end (true) or goes away without reading (false), and gives what was read.
    QByteArray Stop(bool read)
    {
        {
            std::lock_guard lock(mutex_);
            go_ = true;
            read_ = read;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
        return received_;
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool go_ = false;
    bool read_ = false;
    QByteArray received_;
    std::thread thread_;
};

QString StatusText()
{
    auto* label = Form1->StatusBar1->findChild<QLabel*>(QStringLiteral("tableStatus"));
    return label ? label->text() : QString();
}

QPushButton* CancelButton()
{
    for (QPushButton* button : Form1->StatusBar1->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Afbryd"))
            return button;
    return nullptr;
}

// More than a pipe holds, so that the save must wait for its reader.
QByteArray ManyRows()
{
    QByteArray data;
    for (int i = 0; i < 5000; ++i)
        data += "10 10 2\n12 14 -3\n";
    return data;
}

TEST_F(FileMenuTest, ASaveIntoAFifoWaitsForItsReaderWhileTheTableStaysUsable)
{
    Form1->LoadDataFile(Write("data.txt", ManyRows()));
    // Row 3 is out of date when the save begins, and named at its end.
    grid->scrollToTop();
    ClickCell(3, 3);
    TypeIntoFocus("4");
    KeyIntoFocus(Qt::Key_Return);
    std::string expected;
    WriteResultLines(GridTable(*Form1), [&expected](std::string_view bytes) { expected += bytes; });
    const QString fifo = Path("out.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    SlowReader reader(fifo);

    Form1->SaveResultFile(fifo);
    EXPECT_TRUE(Form1->Saving->Running());
    EXPECT_EQ(StatusText(), "Gemmer i " + fifo + " … venter på, at det bliver læst.");
    ASSERT_NE(CancelButton(), nullptr);
    EXPECT_TRUE(CancelButton()->isVisible());
    // The table takes typing meanwhile; the save keeps the table as it was when it began.
    grid->scrollToTop();
    ClickCell(1, 2);
    TypeIntoFocus("7");
    KeyIntoFocus(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 2), "7");

    QSignalSpy finished(Form1->Saving, &BackgroundSave::Finished);
    EXPECT_EQ(reader.Stop(true).toStdString(), expected);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(Form1->Saving->Running());
    EXPECT_FALSE(CancelButton()->isVisible());
    EXPECT_EQ(StatusText().toStdString(), TableStatus::Saved(10000, fifo, {1, {3}}).toStdString());
}

TEST_F(FileMenuTest, ASaveIntoAFifoThatIsNotReadCanBeCancelled)
{
    Form1->LoadDataFile(Write("data.txt", ManyRows()));
    const QString fifo = Path("out.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    SlowReader reader(fifo);
    BoxAnswerer boxes;

    Form1->SaveResultFile(fifo);
    ASSERT_TRUE(Form1->Saving->Running());
    QTest::mouseClick(CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(Form1->Saving->Running());
    EXPECT_EQ(StatusText(), "Gemningen i " + fifo + " blev afbrudt.");
    reader.Stop(false);
    QTest::qWait(200);
    EXPECT_TRUE(boxes.Seen().empty());
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// A file named with a byte that is not UTF-8 is chosen in the dialog, which lists it with U+FFFD,
// read, and a result saved under such a name from the command line's side.
TEST_F(FileMenuTest, FileNamesThatAreNotUtf8AreReadAndWrittenByTheirBytes)
{
    const std::filesystem::path root(QFile::encodeName(Root()).toStdString());
    {
        QFile file(QString::fromStdString((root / "plain.txt").string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("10 10 2\n");
    }
    std::filesystem::rename(root / "plain.txt", root / "bad\xff.txt");
    AnswerFileDialog(QStringLiteral("bad\uFFFD.txt"), [this](QFileDialog* dialog) { dialog->setDirectory(Path(".")); });
    Form1->Indls1->trigger();
    EXPECT_EQ(Rows(), Table{kRow10_10_2});

    Form1->SaveResultFile(FileNameFromBytes((root / "out\xfe.txt").string()));
    EXPECT_TRUE(std::filesystem::exists(root / "out\xfe.txt"));
    EXPECT_FALSE(std::filesystem::exists(root / "out\xef\xbf\xbd.txt"));
    // Qt's own removal of the folder cannot name them.
    std::filesystem::remove(root / "bad\xff.txt");
    std::filesystem::remove(root / "out\xfe.txt");
}

#if !defined(__SANITIZE_ADDRESS__)
// The address space this process has now, in bytes.
std::size_t AddressSpace()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toULongLong() * 1024;
    return 0;
}

// A line longer than the memory left: a Danish message, and the table as it was before.
TEST_F(FileMenuTest, ALoadThatDoesNotFitInMemoryTakesBackItsRows)
{
    Form1->LoadDataFile(Write("first.txt", "10 10 2\n"));
    const Table before = Rows();
    QByteArray data = "12 14 -3\n5;5;x\n10 10 ";
    data += QByteArray(96 << 20, '7');
    data += "\n";
    const QString file = Write("huge.txt", data);
    data.clear();
    data.squeeze();

    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &old), 0);
    const std::size_t now = AddressSpace();
    ASSERT_GT(now, 0u);
    BoxAnswerer boxes;
    rlimit tight = old;
    tight.rlim_cur = now + (48 << 20);
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
    Form1->LoadDataFile(file);
    ::setrlimit(RLIMIT_AS, &old);

    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].text, "Filen \"" + file + "\" kunne ikke indlæses: der er ikke hukommelse nok. Tabellen er som før.");
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(Form1->NextRow, 2);
}
#endif

}
