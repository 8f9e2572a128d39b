/*
 * Checks that files named on the command line or dropped on the main window are loaded one after
 * another, each as its own "Indlæs". The Opening table gives the two routes in, and the
 * parameterised suite runs the same files through each. Drop delivers the drag-enter and drop
 * events directly, and Rows reads back the grid under its header. A drag holding no local files
 * must be refused and load nothing.
 */
#include "tests/support/GuiTest.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "app/CommandLine.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <string>
#include <vector>

namespace {

using Table = std::vector<QStringList>;

// A named route into loading; open receives the full list of file paths in order.
struct Opening {
    const char* name;
    std::function<void(const QStringList& files)> open;
};

void PrintTo(const Opening& opening, std::ostream* os)
{
    *os << opening.name;
}

// The caller owns the returned data and must delete it; each path becomes a local file URL.
QMimeData* UrlsOf(const QStringList& files)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data->setUrls(urls);
    return data;
}

// A drag from a file manager as the window receives it: enter, then drop, each accepted.
bool Drop(QWidget* window, QMimeData* data)
{
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    if (!enter.isAccepted())
        return false;
    // The drop is sent only once the enter was accepted, as a real drag would stop at a refused
    // enter.
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    return drop.isAccepted();
}

const Opening kOpenings[] = {
    {"NamedOnTheCommandLine",
     [](const QStringList& files) {
         // The program's name comes first, as in a real argument list, and the line must ask to
         // open windows.
         const CommandLine command = ReadCommandLine(QStringList{"Morvik"} + files);
         ASSERT_EQ(command.action, CommandLine::Action::OpenWindows);
         LoadDataFilesWhenRunning(command.files);
     }},
    {"DroppedOnTheMainWindow",
     [](const QStringList& files) {
         QMimeData* data = UrlsOf(files);
         EXPECT_TRUE(Drop(Form1, data));
         // Both events were sent and handled synchronously, and neither one owns the data, so it
         // is freed here.
         delete data;
     }},
};

class OpenFiles : public WindowSetTest, public TestFolder, public ::testing::WithParamInterface<Opening> {
protected:
    QString Missing() const { return Path("mangler.txt"); }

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

// Each file is its own "Indlæs": the missing one is reported, the faulting one stops only
// itself and leaves the next row on its line, and the last one fills that row.
TEST_P(OpenFiles, AreLoadedInOrderEachAsIndlaesLoadsIt)
{
    const QStringList files = {Write("first.txt", "10 10 2\n5;5;x\n"), Missing(),
                               Write("fault.txt", "1 1 2\n"), Write("last.txt", "12\t14\t-3\n")};
    BoxAnswerer boxes;
    GetParam().open(files);
    // Loading may finish only as events are processed, so the test waits. Both files fill rows 1
    // and 2, giving NextRow 3; the fault writes row 3 and leaves NextRow at 3; the last file
    // overwrites row 3, giving 4.
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.Seen().size() == 2 && Form1->NextRow == 4; }));

    EXPECT_EQ(Rows(), (Table{{"", "10", "10", "2", " 0.182", " 0.222"},
                             {"", "5", "5", "x", "", ""},
                             {"", "12", "14", "-3", " 0.273", " 0.375"}}));
    EXPECT_EQ(boxes.Seen()[0].title, "Information");
    EXPECT_EQ(boxes.Seen()[0].text, "Filen \"" + Missing() + "\" kunne ikke læses: filen findes ikke.");
    EXPECT_EQ(boxes.Seen()[1].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.Seen()[1].text, "Floating point division by zero.");
}

INSTANTIATE_TEST_SUITE_P(Ways, OpenFiles, ::testing::ValuesIn(kOpenings),
                         [](const auto& info) { return std::string(info.param.name); });

class FileDrops : public WindowSetTest {};

TEST_F(FileDrops, ADragWithoutLocalFilesIsRefused)
{
    // Plain text and a web URL are both refused at the enter; processEvents lets any queued load
    // run before NextRow is checked.
    QMimeData text;
    text.setText("10 10 2");
    EXPECT_FALSE(Drop(Form1, &text));
    QMimeData web;
    web.setUrls({QUrl("https://example.org/data.txt")});
    EXPECT_FALSE(Drop(Form1, &web));
    QCoreApplication::processEvents();
    EXPECT_EQ(Form1->NextRow, 1);
}

}
