/*
 * Drives the main window through its grid, menu, keyboard and mouse to check the table's starting
 * layout, how data-set rows are added, when moving into the result columns recomputes a row and
 * when it leaves the cells alone, and how arithmetic faults are reported. The WindowSetTest
 * fixture supplies Form1 and grid and helpers such as SetRow, ClickCell, Key and BoxAnswerer,
 * whose Seen() returns the message boxes it recorded. Columns are addressed by index: 0 is the
 * numbering column, 1 to 3 are the inputs n1, n2 and t, and 4 and 5 are the results eta_squared
 * and f_squared. The last two tests call static helpers of TApplication without any window.
 */
#include "tests/support/GuiTest.h"
#include "tests/support/WindowSetFixture.h"

#include "platform/Application.h"
#include "platform/Timer.h"

#include <QAction>
#include <QHeaderView>
#include <QWheelEvent>
#include <QMenu>
#include <QMenuBar>

using MainWindowTest = WindowSetTest;

TEST_F(MainWindowTest, StartsWithHeaderRowOneEmptyRowAndTheCurrentCellOnN1)
{
    EXPECT_EQ(Form1->Caption(), QStringLiteral("  Morvik"));
    const QStringList headers = {"Nummer", "n1", "n2", "t", "eta_squared", "f_squared"};
    ASSERT_EQ(grid->ColCount(), 6);
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(grid->Cells(col, 0), headers[col]);
    EXPECT_EQ(grid->RowCount(), 2);
    for (int col = 0; col < 6; ++col)
        EXPECT_TRUE(grid->Cells(col, 1).isEmpty());
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(Form1->NextRow, 1);
    // No cell is being edited when the window opens.
    EXPECT_EQ(grid->InplaceEditor(), nullptr);
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->Timer1->Interval(), 2500);
    // The eta_squared column is wider than t, and the two result columns are equally wide.
    EXPECT_GT(grid->columnWidth(4), grid->columnWidth(3));
    EXPECT_EQ(grid->columnWidth(4), grid->columnWidth(5));
}

TEST_F(MainWindowTest, MenuCarriesItsCaptionsWithAccessKeys)
{
    QStringList top;
    for (QAction* action : Form1->MainMenu1->actions())
        top << action->text();
    EXPECT_EQ(top, (QStringList{"&Data", "&Rediger", "&Vis", "&Forklaring", "&Om målene"}));

    QStringList data;
    for (QAction* action : Form1->Data1->actions())
        data << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(data, (QStringList{"&Indtast", "I&ndlæs", "&Gem resultat", "&Tjek rapporterede resultater…", "-",
                                 "&Afslut"}));
}

TEST_F(MainWindowTest, AddingDataSetsGrowsTheTableOneRowAtATime)
{
    // The count is recorded before any data set, so the expected list starts with 2. The first
    // BeginDataSet reuses the empty row 1 and the count stays 2; each later set adds one row,
    // giving {2, 2, 3, 4}, and NextRow ends at 4.
    std::vector<int> rowCounts{grid->RowCount()};
    for (int i = 0; i < 3; ++i) {
        const int row = Form1->BeginDataSet();
        EXPECT_EQ(row, i + 1);
        Form1->EndDataSet();
        rowCounts.push_back(grid->RowCount());
    }
    EXPECT_EQ(rowCounts, (std::vector<int>{2, 2, 3, 4}));
    EXPECT_EQ(Form1->NextRow, 4);
}

// One way of reaching a result column: the cell it starts from, the row it must end on, and the
// input that makes the move.
struct Move {
    const char* name;
    int startCol;
    int startRow;
    int endRow;
    std::function<void(WindowSetTest&)> act;
};

// Every way of moving the current cell into a result column recomputes that row.
TEST_F(MainWindowTest, EveryKindOfMoveIntoAResultColumnRecomputesTheRow)
{
    // Both rows get identical inputs, so whichever row a move ends on must show the same two
    // texts. Most cases end on row 1; Ctrl+End ends on the last row, 2.
    const std::vector<Move> moves = {
        {"right arrow from t", 3, 1, 1, [](WindowSetTest& t) { QTest::keyClick(t.grid, Qt::Key_Right); }},
        {"click on eta_squared", 1, 1, 1, [](WindowSetTest& t) { QTest::mouseClick(t.grid->viewport(), Qt::LeftButton, {}, t.grid->CellRect(4, 1).center()); }},
        {"click on f_squared", 1, 1, 1, [](WindowSetTest& t) { QTest::mouseClick(t.grid->viewport(), Qt::LeftButton, {}, t.grid->CellRect(5, 1).center()); }},
        {"End", 1, 1, 1, [](WindowSetTest& t) { QTest::keyClick(t.grid, Qt::Key_End); }},
        {"Ctrl+End", 1, 1, 2, [](WindowSetTest& t) { QTest::keyClick(t.grid, Qt::Key_End, Qt::ControlModifier); }},
        {"up arrow from row 2", 4, 2, 1, [](WindowSetTest& t) { QTest::keyClick(t.grid, Qt::Key_Up); }},
        {"Page Up from row 2", 5, 2, 1, [](WindowSetTest& t) { QTest::keyClick(t.grid, Qt::Key_PageUp); }},
        {"Ctrl+Home then End", 4, 2, 1, [](WindowSetTest& t) {
             QTest::keyClick(t.grid, Qt::Key_Home, Qt::ControlModifier);
             QTest::keyClick(t.grid, Qt::Key_End);
         }},
        {"mouse wheel up from row 2", 4, 2, 1, [](WindowSetTest& t) {
             const QPoint at = t.grid->CellRect(2, 2).center();
             // A single upward notch (angle delta 120) over row 2 must take the current cell to
             // row 1, like the up arrow.
             QWheelEvent wheel(at, t.grid->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(t.grid->viewport(), &wheel);
         }},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        // The window set is rebuilt for each case so that focus, the current cell and cell texts
        // from the previous move do not carry over.
        DestroyWindowSet();
        SetUp();
        SetRow(1, "10", "12", "2.5");
        SetRow(2, "10", "12", "2.5");
        ASSERT_TRUE(grid->MoveTo(move.startCol, move.startRow));
        for (int row = 1; row <= 2; ++row) {
            // Writing "old" into both rows makes any overwrite visible; only the row the move ends
            // on is checked.
            grid->SetCells(4, row, "old");
            grid->SetCells(5, row, "old");
        }
        move.act(*this);
        const int row = grid->Row();
        EXPECT_EQ(row, move.endRow);
        // Some moves land on eta_squared and others on f_squared, so only the lower bound of the
        // column is checked.
        EXPECT_GE(grid->Col(), 4);
        EXPECT_EQ(grid->Cells(4, row), QStringLiteral(" 0.238"));
        EXPECT_EQ(grid->Cells(5, row), QStringLiteral(" 0.312"));
    }
}

TEST_F(MainWindowTest, RowsThatAreNotValidKeepTheirResultCells)
{
    struct Case {
        const char* name;
        const char* n1;
        const char* n2;
        const char* t;
    };
    // Each case has one input the row cannot use. The last one shows that a bad n1 is judged
    // before t, so 1e400 raises no overflow box here, unlike in the fault test.
    const Case cases[] = {
        {"n1 zero", "0", "12", "2.5"},         {"n1 empty", "", "12", "2.5"},
        {"n1 with decimals", "5.0", "12", "2.5"}, {"n2 negative", "10", "-3", "2.5"},
        {"t with the other decimal mark", "10", "12", "2,5"}, {"t empty", "10", "12", ""},
        {"t beyond range but n1 zero", "0", "12", "1e400"},
    };
    // One recorder spans all cases, so the final check proves that no invalid row raised a box.
    BoxAnswerer boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRow(1, c.n1, c.n2, c.t);
        // "kept" and the empty f_squared show that the move neither writes nor clears the result
        // cells.
        grid->SetCells(4, 1, "kept");
        grid->SetCells(5, 1, "");
        ASSERT_TRUE(grid->MoveTo(3, 1));
        Key(Qt::Key_Right);
        EXPECT_EQ(grid->Col(), 4);
        EXPECT_EQ(grid->Cells(4, 1), QStringLiteral("kept"));
        EXPECT_EQ(grid->Cells(5, 1), QString());
    }
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(MainWindowTest, CorrectedTGetsResultsOnTheNextMoveIntoTheRow)
{
    // A comma is the other decimal mark here, so the row is not valid and the first click leaves
    // the results empty.
    SetRow(1, "10", "12", "2,5");
    ClickCell(4, 1);
    EXPECT_TRUE(grid->Cells(4, 1).isEmpty());
    ClickCell(3, 1);
    // F2 opens the in-place editor on "2,5". Two Backspaces leave "2", typing ".5" gives "2.5",
    // and Return commits the edit.
    Key(Qt::Key_F2);
    KeyIntoFocus(Qt::Key_Backspace);
    KeyIntoFocus(Qt::Key_Backspace);
    TypeIntoFocus(".5");
    KeyIntoFocus(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("2.5"));
    // Moving from t to f_squared recomputes both result cells of the corrected row.
    ClickCell(5, 1);
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.238"));
    EXPECT_EQ(grid->Cells(5, 1), QStringLiteral(" 0.312"));
}

TEST_F(MainWindowTest, ClickOnTheCurrentCellRecomputesNothing)
{
    SetRow(1, "10", "12", "2.5");
    ClickCell(4, 1);
    ASSERT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.238"));
    grid->SetCells(4, 1, "typed");
    // A click on the cell that is already current is no move, so "typed" survives. The right arrow
    // to column 5 is a move, and it rewrites column 4.
    ClickCell(4, 1);
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral("typed"));
    Key(Qt::Key_Right);
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.238"));
}

// A fault stops the recomputation where it strikes, is reported with the program's title,
// and the current cell does not move.
TEST_F(MainWindowTest, FaultsAreReportedAndTheCurrentCellStays)
{
    struct Case {
        const char* t;
        QString eta;
        QString message;
    };
    // Every case uses n1 = n2 = 1. For "2", eta_squared is written as " 1.000" before the fault in
    // f_squared, so cells computed before a fault keep their new text and later cells keep "old".
    const Case cases[] = {
        {"0", QStringLiteral("old"), QStringLiteral("Invalid floating point operation.")},
        {"1e-10", QStringLiteral("old"), QStringLiteral("Floating point division by zero.")},
        {"2", QStringLiteral(" 1.000"), QStringLiteral("Floating point division by zero.")},
        {"1e400", QStringLiteral("old"), QStringLiteral("Floating point overflow.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        SetRow(1, "1", "1", c.t);
        grid->SetCells(4, 1, "old");
        grid->SetCells(5, 1, "old");
        // Starting on n1 makes the click on eta_squared a move.
        ASSERT_TRUE(grid->MoveTo(1, 1));
        BoxAnswerer boxes;
        ClickCell(4, 1);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].title, Application->Title());
        EXPECT_EQ(boxes.Seen()[0].text, c.message);
        EXPECT_EQ(boxes.Seen()[0].icon, QMessageBox::Critical);
        // After a fault, the clicked cell is not made current.
        EXPECT_EQ(grid->Col(), 1);
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Cells(4, 1), c.eta);
        EXPECT_EQ(grid->Cells(5, 1), QStringLiteral("old"));
    }

    // The next computation behaves as if no fault had happened.
    SetRow(1, "10", "12", "2.5");
    Key(Qt::Key_End);
    EXPECT_EQ(grid->Cells(5, 1), QStringLiteral(" 0.312"));
}

TEST_F(MainWindowTest, FixedRowAndColumnNeverBecomeCurrent)
{
    // The blank row 2 lets Home and Ctrl+Home be told apart by the row they end on.
    SetRow(2, "", "", "");
    // A click on the numbering column leaves column 1 current.
    ClickCell(0, 1);
    EXPECT_EQ(grid->Col(), 1);
    Key(Qt::Key_Left);
    EXPECT_EQ(grid->Col(), 1);
    ASSERT_TRUE(grid->MoveTo(3, 2));
    Key(Qt::Key_Home);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 2);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    Key(Qt::Key_Up);
    EXPECT_EQ(grid->Row(), 1);
    // A click in the header 5 pixels into column 2 must neither make the header row current nor
    // change the column.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->columnViewportPosition(2) + 5, 5));
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
}

TEST(ApplicationTitle, ComesFromTheExecutableName)
{
    // The title is the file name without its directory. With a case-insensitive ".exe", the name
    // is returned with a capital first letter and the rest lowercase, and everything from the
    // first dot of the file name on is dropped. Dots in directory names do not count. Without
    // ".exe", the case is kept.
    EXPECT_EQ(TApplication::TitleFromExecutable("C:/Programmer/Morvik.exe"), QStringLiteral("Morvik"));
    EXPECT_EQ(TApplication::TitleFromExecutable("/opt/x/MORVIK.EXE"), QStringLiteral("Morvik"));
    EXPECT_EQ(TApplication::TitleFromExecutable("/usr/bin/morvik"), QStringLiteral("morvik"));
    EXPECT_EQ(TApplication::TitleFromExecutable("/a.b/MorVik.v2.exe"), QStringLiteral("Morvik"));
}

TEST(ErrorReport, AddsAPeriodOnlyAfterCharactersAboveThePeriod)
{
    // The period is U+002E. '7' (U+0037) and '/' (U+002F) are above it and get one. '!' (U+0021),
    // ')' (U+0029), ',' (U+002C), '-' (U+002D) and the blank (U+0020) are below it, and '.' is
    // equal, so those texts stay as they are. The empty text has no last character and stays
    // empty.
    const std::pair<QString, QString> cases[] = {
        {"Floating point division by zero", "Floating point division by zero."},
        {"Ends in a digit 7", "Ends in a digit 7."},
        {"Ends in a slash /", "Ends in a slash /."},
        {"Already ended.", "Already ended."},
        {"Exclaimed!", "Exclaimed!"},
        {"(bracketed)", "(bracketed)"},
        {"comma,", "comma,"},
        {"dash-", "dash-"},
        {"blank ", "blank "},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(TApplication::ReportText(message), shown) << message.toStdString();
}
