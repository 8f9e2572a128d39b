/*
 * Checks that, under a Danish locale, loading a file or pasting a block written with decimal
 * points never stops for a question. Instead, the status line counts the lines with a point, and a
 * bar above the table offers to load or compute again with the point. Table and Snapshot capture
 * the whole grid, each row's origin state and NextRow. This lets a table left by the offer be
 * compared with one loaded with the point as the mark, and lets undo and redo be checked against
 * earlier states. The fixture writes the point file into a private folder and computes one row
 * before each test; LoadFromMenu goes through the file dialog as a user would.
 */
#include "tests/support/GuiTest.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "core/Numbers.h"
#include "core/RowOrigins.h"
#include "platform/Application.h"
#include "platform/OfferBar.h"
#include "ui/main/DataFiles.h"
#include "ui/main/DecimalMarkOffer.h"
#include "ui/main/TableOrigins.h"
#include "ui/main/TableStatus.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>

// Runs under LC_ALL=da_DK.UTF-8: files and blocks written with a decimal point, as R or Python
// write them. No question may stop a load; a bar above the table offers the other mark.
namespace {

// Seventeen lines whose third number has a point (2.0 to 2.9, then 2.0 to 2.6), two lines of whole
// numbers that read the same with either mark, and one line of text. After the row set up before
// the load, these 20 lines fill rows 2 to 21, and the header row makes 22.
QByteArray PointFile()
{
    QByteArray bytes;
    for (int i = 0; i < 17; ++i)
        bytes += QByteArray::number(10 + i) + " 12 2." + QByteArray::number(i % 10) + "\n";
    bytes += "10 10 2\n12 14 -3\nn1 n2 t\n";
    return bytes;
}

// A whole table state: every cell row by row including the header, each row's origin state and
// NextRow; the defaulted == compares all three.
struct Table {
    QStringList cells;
    int32_t nextRow = 0;
    std::vector<RowState> states;
    bool operator==(const Table&) const = default;
};

Table Snapshot()
{
    Table table;
    const TStringGrid* grid = Form1->StringGrid1;
    for (int row = 0; row < grid->RowCount(); ++row) {
        for (int col = 0; col < grid->ColCount(); ++col)
            table.cells << grid->Cells(col, row);
        table.states.push_back(Form1->Origins->Origins().State(row));
    }
    table.nextRow = Form1->NextRow;
    return table;
}

class DecimalMarkOfferTest : public WindowSetTest {
protected:
    void SetUp() override
    {
        if (UserDecimalSeparator() != ',')
            GTEST_SKIP() << "the da_DK.UTF-8 locale is not installed";
        WindowSetTest::SetUp();
        file_ = folder_.Write("r.txt", PointFile());
        // A row from before the load, which taking the offer never touches.
        SetRow(1, "20", "20", "1,5");
        ASSERT_TRUE(grid->MoveTo(4, 1));  // computed by the move into its results: a data set
        ASSERT_EQ(Form1->NextRow, 2);
    }

    TOfferBar& Bar() const { return *Form1->MarkOffer->Bar(); }
    // Both the bar's own flag and its visibility must hold, so a hidden bar never counts as an
    // offer.
    bool Offered() const { return Bar().Offered() && Bar().isVisible(); }
    QString Status() const { return TableStatus::Shown(*Form1); }

    // "Indlæs" as the user chooses it, with the file typed into the dialog.
    void LoadFromMenu(const QString& fileName)
    {
        AnswerFileDialog(fileName);
        Form1->Indls1->trigger();
    }

    TestFolder folder_;
    QString file_;
};

TEST_F(DecimalMarkOfferTest, ALoadAsksNothingThenNamesTheLinesAndOffersToLoadAgain)
{
    BoxAnswerer boxes;
    LoadFromMenu(file_);
    // The message after << is built only when the check fails, that is when Seen() is not empty,
    // so front() always has an entry.
    EXPECT_TRUE(boxes.Seen().empty()) << boxes.Seen().front().text.toStdString();
    EXPECT_EQ(grid->RowCount(), 22);
    // Row 2 is "10 12 2.0", which the comma locale does not read, so it has no result.
    EXPECT_TRUE(grid->Cells(4, 2).isEmpty());
    EXPECT_TRUE(Status().endsWith(QStringLiteral("17 linjer bruger punktum som decimaltegn."))) << Status().toStdString();
    ASSERT_TRUE(Offered());
    EXPECT_EQ(Bar().Text(), QStringLiteral("17 linjer bruger punktum som decimaltegn."));
    EXPECT_EQ(Bar().ActionButton()->text(), QStringLiteral("Indlæs igen med punktum"));

    // The load ended as it always does: "Gem resultat" goes straight on.
    const QString saved = folder_.Path("resultat.txt");
    AnswerFileDialog(saved);
    Form1->Gemresultat1->trigger();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 22 CRLF line ends, one for each of the 22 grid rows.
    EXPECT_EQ(file.readAll().count("\r\n"), 22);
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(DecimalMarkOfferTest, TakingTheOfferLeavesTheTableAsALoadWithThePointWould)
{
    LoadFromMenu(file_);
    ASSERT_TRUE(Offered());
    QTest::mouseClick(Bar().ActionButton(), Qt::LeftButton);
    EXPECT_FALSE(Offered());
    const Table taken = Snapshot();
    EXPECT_EQ(DecimalSeparator(), ',') << "the user's settings are unchanged";
    EXPECT_EQ(grid->Cells(3, 2), QStringLiteral("2.0"));
    EXPECT_EQ(grid->Cells(4, 2), QStringLiteral(" 0.167"));
    EXPECT_EQ(Form1->Origins->Origins().State(2), RowState::Current);

    // The same table, filled again with the point as the user's mark.
    DestroyWindowSet();
    CreateWindowSet();
    grid = Form1->StringGrid1;
    SetRow(1, "20", "20", "1,5");
    ASSERT_TRUE(grid->MoveTo(4, 1));
    ASSERT_EQ(Form1->NextRow, 2);
    SetDecimalSeparator('.');
    Form1->LoadDataFile(file_);
    SetDecimalSeparator(',');
    EXPECT_TRUE(taken == Snapshot());
}

TEST_F(DecimalMarkOfferTest, AMixedFileWhereTheOtherMarkWouldCostRowsGetsOnlyANote)
{
    // 31 comma lines and one point line: with the header and the row from SetUp that makes 34
    // rows, and reading with the point would lose the 31 comma rows, so only the status note
    // appears.
    QByteArray mixed;
    for (int i = 0; i < 31; ++i)
        mixed += "10 12 2," + QByteArray::number(i % 10) + "\n";
    mixed += "10 12 2.5\n";
    LoadFromMenu(folder_.Write("mixed.txt", mixed));
    EXPECT_EQ(grid->RowCount(), 34);
    EXPECT_EQ(grid->Cells(4, 2), QStringLiteral(" 0.167"));
    EXPECT_TRUE(Status().endsWith(QStringLiteral("1 linje bruger punktum som decimaltegn."))) << Status().toStdString();
    EXPECT_FALSE(Offered());
}

TEST_F(DecimalMarkOfferTest, AChangeToTheTableTakesTheOfferBack)
{
    // Each change runs after a fresh load that has put up the offer, and it must take the offer
    // down.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"typing", [this] {
             ASSERT_TRUE(grid->MoveTo(1, 3));
             // F2 opens the cell for editing, and Return commits the typed 9.
             Key(Qt::Key_F2);
             TypeIntoFocus(QStringLiteral("9"));
             KeyIntoFocus(Qt::Key_Return);
         }},
        {"Delete", [this] {
             ASSERT_TRUE(grid->MoveTo(3, 5));
             Key(Qt::Key_Delete);
         }},
        {"another load", [this] { Form1->LoadDataFile(folder_.Write("plain.txt", "10 10 2\n")); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // LoadDataFiles loads without the file dialog, so the loop needs no answer prepared.
        LoadDataFiles(*Form1, {file_});
        ASSERT_TRUE(Offered());
        change();
        EXPECT_FALSE(Offered());
    }
}

TEST_F(DecimalMarkOfferTest, APasteWithPointsOffersToComputeItsRowsAgain)
{
    // The block has points in its first and third lines and a comma in the second, so after the
    // paste only row 3 is computed and the bar counts 2 rows.
    QApplication::clipboard()->setText(QStringLiteral("10\t12\t2.5\n20\t20\t2,1\n15\t17\t-3.2\n"));
    // The grid is cut to 3 rows before pasting at row 2, column 1; the three lines land in rows 2
    // to 4, so the paste adds the rows it needs.
    grid->SetRowCount(3);
    ASSERT_TRUE(grid->MoveTo(1, 2));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(grid->Cells(4, 2).isEmpty());
    EXPECT_EQ(grid->Cells(4, 3), QStringLiteral(" 0.104"));
    ASSERT_TRUE(Offered());
    EXPECT_EQ(Bar().Text(), QStringLiteral("2 rækker bruger punktum som decimaltegn."));
    EXPECT_EQ(Bar().ActionButton()->text(), QStringLiteral("Beregn igen med punktum"));

    QTest::mouseClick(Bar().ActionButton(), Qt::LeftButton);
    EXPECT_FALSE(Offered());
    // After the offer, all three rows are computed and current, and each cell keeps the mark it
    // was typed with.
    const QStringList expected[] = {{"10", "12", "2.5", " 0.238", " 0.312"},
                                    {"20", "20", "2,1", " 0.104", " 0.116"},
                                    {"15", "17", "-3.2", " 0.254", " 0.341"}};
    for (int i = 0; i < 3; ++i) {
        QStringList cells;
        for (int col = 1; col <= 5; ++col)
            cells << grid->Cells(col, 2 + i);
        EXPECT_EQ(cells, expected[i]) << "row " << 2 + i;
        EXPECT_EQ(Form1->Origins->Origins().State(2 + i), RowState::Current);
    }
}

// Taking the offer is one step: Ctrl+Z gives back the table as the load or paste left it.
TEST_F(DecimalMarkOfferTest, CtrlZTakesTheOfferBack)
{
    const Table start = Snapshot();
    LoadFromMenu(file_);
    const Table loaded = Snapshot();
    QTest::mouseClick(Bar().ActionButton(), Qt::LeftButton);
    const Table taken = Snapshot();
    ASSERT_NE(taken, loaded);
    // The file dialog has gone; the keys go to the main window.
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Snapshot(), loaded);
    EXPECT_EQ(Status(), QStringLiteral("Fortrudt: indlæsning med punktum."));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Snapshot(), taken);
    // The load is an undo step of its own: after the redo, two more Ctrl+Z take back the offer and
    // then the load, giving the table from before the load.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Snapshot(), start);

    QApplication::clipboard()->setText(QStringLiteral("10\t12\t2.5\n20\t20\t2,1\n"));
    ASSERT_TRUE(grid->MoveTo(1, 1));
    Key(Qt::Key_V, Qt::ControlModifier);
    const Table pasted = Snapshot();
    ASSERT_TRUE(Offered());
    QTest::mouseClick(Bar().ActionButton(), Qt::LeftButton);
    // The second part repeats the check for a paste into row 1; its result proves the point row
    // was computed before the undo.
    ASSERT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.238"));
    // Waiting for Form1 again makes sure the Ctrl+Z after the click reaches the main window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Snapshot(), pasted);
    EXPECT_EQ(Status(), QStringLiteral("Fortrudt: beregning med punktum."));
}

}  // namespace
