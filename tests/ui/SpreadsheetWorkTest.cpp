/*
 * Drives the main table as a spreadsheet. It covers block selection with Shift, drags and header
 * clicks; copying as tab-separated lines; and pasting blocks, with or without a header row, that
 * are then recomputed. It also checks how NextRow follows pasted rows, how long and huge cells are
 * drawn and saved, column resizing, status bar messages for loads and saves, load progress,
 * shortcuts, the context menu and accessible cell text. The fixture keeps a temporary folder for
 * the files the tests write and read, plus helpers for reading a row, clicking headers and finding
 * a column's border.
 */
#include "tests/support/GuiTest.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/StringGridDelegate.h"
#include "ui/entry/Unit2.h"
#include "ui/info/Unit3.h"
#include "ui/main/TableStatus.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/TableEffects.h"

#include <QAction>
#include <QClipboard>
#include <QLocale>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>

// Fixture with a temporary folder that is removed with it, and helpers for rows and headers.
class SpreadsheetWorkTest : public WindowSetTest {
public:
    QString Status() const { return TableStatus::Shown(*Form1); }
    // Every file a test writes goes into the fixture's temporary folder.
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // Includes column 0, the label column "Nummer", so an expected row starts with the label or
    // "".
    QStringList Row(int row) const
    {
        QStringList cells;
        for (int col = 0; col < grid->ColCount(); ++col)
            cells << grid->Cells(col, row);
        return cells;
    }
    // One pixel inside the column's right edge and halfway down the header, where a drag resizes
    // and a double click fits the column.
    QPoint HeaderBorder(int col) const
    {
        return {grid->columnViewportPosition(col) + grid->columnWidth(col) - 1, grid->horizontalHeader()->height() / 2};
    }
    // Clicks the middle of the column's header, 5 pixels down.
    void ClickHeader(int col, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, modifiers,
                          QPoint(grid->columnViewportPosition(col) + grid->columnWidth(col) / 2, 5));
    }
    // Three computed rows, as a load would leave them.
    void ThreeRows()
    {
        // Row 2 gives 9 / (9 + 38) ≈ 0.191 and f_squared 9 / 38 ≈ 0.237; row 3's t "x" leaves it
        // without results.
        SetRow(1, "10", "12", "2.5");
        SetRow(2, "20", "20", "-3");
        SetRow(3, "5", "5", "x");
        // Moving into eta_squared computes rows 1 and 2.
        for (int row = 1; row <= 2; ++row)
            ASSERT_TRUE(grid->MoveTo(4, row));
        ASSERT_TRUE(grid->MoveTo(1, 1));
        // NextRow 4 treats the three rows as data sets already added.
        Form1->NextRow = 4;
    }

private:
    QTemporaryDir dir_;
};

TEST_F(SpreadsheetWorkTest, CopiesABlockAColumnAndAllAsTabSeparatedLines)
{
    ThreeRows();
    // A block marked with Shift and the arrows; the move into eta_squared still recomputes.
    grid->SetCells(4, 2, "old");
    ASSERT_TRUE(grid->MoveTo(3, 1));
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid->Cells(4, 2), QStringLiteral(" 0.191"));
    // A TGridRect lists left, top, right and bottom: columns 3 to 4, rows 1 to 2.
    EXPECT_EQ(grid->Selection(), (TGridRect{3, 1, 4, 2}));
    Key(Qt::Key_C, Qt::ControlModifier);
    // Cells in a row are joined by tabs and rows by newlines, with no newline after the last row.
    EXPECT_EQ(Clipboard(), QStringLiteral("2.5\t0.238\n-3\t0.191"));

    ClickHeader(2);
    // A header click selects the column but leaves the current cell where the Shift move put it.
    EXPECT_EQ(grid->Col(), 4);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringLiteral("12\n20\n5"));
    ClickHeader(3, Qt::ShiftModifier);
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 1, 3, 3}));

    // The copy of everything leaves out the label column and keeps row 3's empty results as
    // trailing tabs.
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringLiteral("10\t12\t2.5\t0.238\t0.312\n"
                                          "20\t20\t-3\t0.191\t0.237\n"
                                          "5\t5\tx\t\t"));
}

TEST_F(SpreadsheetWorkTest, TheFixedColumnSelectsWholeRowsAndTheSelectedRowsComeInTableOrder)
{
    ThreeRows();
    ClickCell(0, 3);
    // A click in column 0 selects the whole row; Shift extends that to rows 2 to 3, columns 1 to
    // 5.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, grid->CellRect(0, 2).center());
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 5, 3}));
    // Rows 2 to 3 form one span, whichever way the selection was made.
    EXPECT_EQ(grid->SelectedRowSpans(), (std::vector<std::pair<int, int>>{{2, 3}}));
    // The first click made its row's n1 current; Shift extends the rows and keeps it.
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 3);
    grid->CopyAction->trigger();
    // Row 2 is copied before row 3 although the selection was made from row 3 upward.
    EXPECT_EQ(Clipboard(), QStringLiteral("20\t20\t-3\t0.191\t0.237\n5\t5\tx\t\t"));
}

TEST_F(SpreadsheetWorkTest, ADragMarksABlockAndColumnsAddedLaterCanCopyWithTheUserSeparator)
{
    ThreeRows();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 1).center());
    QTest::mouseMove(grid->viewport(), grid->CellRect(4, 2).center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(4, 2).center());
    // A drag from (2,1) to (4,2) selects the same rectangle a Shift move would.
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 1, 4, 2}));

    grid->SetColCount(8);
    // Only column 7 is copied with the user's decimal separator; column 6 keeps its text as it is.
    grid->SetCopyWithUserDecimal(7, true);
    grid->SetCells(6, 1, " 0.500");
    grid->SetCells(7, 1, " 0.500");
    grid->SelectCells({6, 1, 7, 1});
    grid->CopyToClipboard();
    const QString point(QChar::fromLatin1(UserDecimalSeparator()));
    // The converted cell also loses its leading space: " 0.500" becomes "0", the separator, then
    // "500".
    EXPECT_EQ(Clipboard(), QStringLiteral(" 0.500\t0") + point + QStringLiteral("500"));
    grid->SetColCount(6);
    // Removing the added columns leaves the original six cells of row 1 as they were.
    EXPECT_EQ(Row(1), (QStringList{"", "10", "12", "2.5", " 0.238", " 0.312"}));
}

TEST_F(SpreadsheetWorkTest, ARefusedMoveStillRefusesWhileMarkingABlock)
{
    // n1 = n2 = 1 and t = 0 make the eta_squared expression 0 / 0.
    SetRow(1, "1", "1", "0");
    ASSERT_TRUE(grid->MoveTo(3, 1));
    BoxAnswerer boxes;
    // A Shift move into eta_squared computes the row, faults, and is refused: the cursor and
    // selection stay on column 3.
    Key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].text, QStringLiteral("Invalid floating point operation."));
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(grid->Selection(), (TGridRect{3, 1, 3, 1}));
}

TEST_F(SpreadsheetWorkTest, APastedSpreadsheetBlockIsRecomputedDownToAFaultingRow)
{
    // The pasted row 2 is 1, 1, 0, which faults when computed, so row 3 after it is never
    // computed.
    SetClipboard(QStringLiteral("10\t12\t2.5\r\n1\t1\t0\r\n20\t20\t-3\r\n"));
    QSignalSpy edited(grid, &TStringGrid::RowsEdited);
    BoxAnswerer boxes;
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].text, QStringLiteral("Invalid floating point operation."));
    EXPECT_EQ(Row(1), (QStringList{"", "10", "12", "2.5", " 0.238", " 0.312"}));
    EXPECT_EQ(Row(2), (QStringList{"", "1", "1", "0", "", ""}));
    EXPECT_EQ(Row(3), (QStringList{"", "20", "20", "-3", "", ""}));
    // The paste added rows to make room, and NextRow moved to the row after the block.
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(Form1->NextRow, 4);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 3, 3}));
    EXPECT_EQ(Status(), QStringLiteral("3 rækker indsat. Genberegningen standsede ved en regnefejl i række 2."));
    ASSERT_EQ(edited.size(), 1);
    // One RowsEdited signal covers the whole block, carrying its first and last row.
    EXPECT_EQ(edited[0], (QList<QVariant>{1, 3}));
}

// A spreadsheet's block with its header row: each column goes where its name says, the label
// column into "Nummer", and the labels name the rows in the plot and the report text.
TEST_F(SpreadsheetWorkTest, ABlockWithAHeaderRowGoesToTheColumnsItNames)
{
    // Names match the columns without regard to case ("N1", "T"); the first column's unmatched
    // name "Studie" goes to Nummer and "År" is dropped.
    SetClipboard(QStringLiteral("Studie\tÅr\tT\tN1\tn2\r\n"
                                "Berg 2004\t2004\t2.5\t10\t12\r\n"
                                "Holm 2011b\t2011\t-3\t20\t20\r\n"));
    Key(Qt::Key_V, Qt::ControlModifier);
    // Columns are reordered from the header's order t, n1, n2 to the table's n1, n2, t.
    EXPECT_EQ(Row(1), (QStringList{"Berg 2004", "10", "12", "2.5", " 0.238", " 0.312"}));
    EXPECT_EQ(Row(2), (QStringList{"Holm 2011b", "20", "20", "-3", " 0.191", " 0.237"}));
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(Form1->NextRow, 3);
    EXPECT_EQ(Status(), QStringLiteral("2 rækker indsat efter overskrifterne n1, n2 og t; \"Studie\" står i Nummer. "
                                       "Udeladt: År."));

    TPlotForm* plot = Form1->Effects->ShowPlot();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plot));
    QCoreApplication::processEvents();
    ASSERT_EQ(plot->Rows().LineCount(), 2);
    EXPECT_EQ(plot->Rows().Line(0).label, QStringLiteral("Berg 2004"));
    EXPECT_EQ(plot->Rows().Line(1).label, QStringLiteral("Holm 2011b"));
    Form1->activateWindow();
    grid->SelectRows(1, 2);
    Form1->Effects->CopyAsText->trigger();
    const QStringList lines = Clipboard().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // The degrees of freedom are n1 + n2 - 2: 10 + 12 - 2 = 20 and 20 + 20 - 2 = 38.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Berg 2004: t(20) = 2"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Holm 2011b: t(38) = -3"))) << lines[1].toStdString();

    // A first line that does not name all three is an ordinary row, pasted from the current cell.
    grid->SetRowCount(4);
    ASSERT_TRUE(grid->MoveTo(1, 3));
    // The first line lacks t, so it is not read as a header and lands as text in row 3 from column
    // 1.
    SetClipboard(QStringLiteral("n1\tn2\tx\n"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Row(3), (QStringList{"", "n1", "n2", "x", "", ""}));
    EXPECT_EQ(Status(), QStringLiteral("1 række indsat."));
}

TEST_F(SpreadsheetWorkTest, APasteIsCutAtTheLastColumnAndResultColumnsAloneAreNotRecomputed)
{
    SetRow(1, "10", "12", "2.5");
    // The paste starts at column 4, the first result column.
    ASSERT_TRUE(grid->MoveTo(4, 1));
    SetClipboard(QStringLiteral("a\tb\tc\nd\te\tf"));
    grid->PasteAction->trigger();
    // Only two of the three texts per line fit before the last column; "c" and "f" are dropped.
    EXPECT_EQ(Row(1), (QStringList{"", "10", "12", "2.5", "a", "b"}));
    EXPECT_EQ(Row(2), (QStringList{"", "", "", "", "d", "e"}));
    EXPECT_EQ(grid->ColCount(), 6);
    // The results are not recomputed, because only result columns were pasted.
    EXPECT_EQ(Form1->NextRow, 3);
    EXPECT_EQ(Status(), QStringLiteral("2 rækker indsat. Tekst ud over sidste kolonne er udeladt."));
}

// Pasted rows count as added data sets: a later addition goes below them, never over them.
TEST_F(SpreadsheetWorkTest, NextRowMovesPastAPastedBlockThatReachesIt)
{
    struct Case {
        const char* name;
        int nextRowBefore;
        int startRow;
        int nextRowAfter;
    };
    const Case cases[] = {
        {"block at NextRow", 1, 1, 3},
        {"block above NextRow", 4, 1, 4},
        {"block overlapping NextRow", 2, 1, 3},
        {"block below NextRow", 2, 4, 6},
    };
    // Each case starts a fresh window set, so no case sees the rows or NextRow of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyWindowSet();
        SetUp();
        // Row 3 is emptied so that the rows the cases start from exist.
        SetRow(3, "", "", "");
        Form1->NextRow = c.nextRowBefore;
        ASSERT_TRUE(grid->MoveTo(1, std::min(c.startRow, grid->RowCount() - 1)));
        // A block that starts below the table first needs rows added to reach it.
        if (c.startRow >= grid->RowCount()) {
            grid->SetRowCount(c.startRow + 1);
            ASSERT_TRUE(grid->MoveTo(1, c.startRow));
        }
        SetClipboard(QStringLiteral("10\t10\t2\n12\t14\t-3\n"));
        Key(Qt::Key_V, Qt::ControlModifier);
        // NextRow becomes the larger of its old value and the row after the block, so 4 stays when
        // the block ends at 2, and 2 becomes 6 when the block fills rows 4 and 5.
        EXPECT_EQ(Form1->NextRow, c.nextRowAfter);
        EXPECT_GE(grid->RowCount(), Form1->NextRow);
        // The block's second row is computed: 9 / (12 + 14 - 2) = 0.375.
        EXPECT_EQ(grid->Cells(5, c.startRow + 1), QStringLiteral(" 0.375"));
    }

    // The entry dialog's next data set fills the row after the block.
    Form1->Indtast1->trigger();
    Form2->Edit1->setText("3");
    Form2->Edit2->setText("3");
    Form2->Edit3->setText("1");
    Form2->Button1->click();
    EXPECT_EQ(grid->Cells(1, 6), QStringLiteral("3"));
    EXPECT_EQ(grid->Cells(1, 5), QStringLiteral("12"));
}

TEST_F(SpreadsheetWorkTest, TextPastedIntoTheCellEditorKeepsOneLinePerRowInTheSavedFile)
{
    SetRow(1, "", "12", "2.5");
    Key(Qt::Key_F2);
    // F2 opens the editor on the current cell, row 1's n1.
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    SetClipboard(QStringLiteral("10\t99\r\n7"));
    KeyIntoFocus(Qt::Key_V, Qt::ControlModifier);
    // Only the text before the first tab or line break is pasted into the editor.
    EXPECT_EQ(grid->InplaceEditor()->text(), QStringLiteral("10"));
    KeyIntoFocus(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("10"));
    // The entry dialog's fields can take a tab from the clipboard; the table cannot.
    grid->SetRowCount(3);
    // Setting a cell directly also keeps only the text before the first tab or line break.
    grid->SetCells(2, 2, "1\t2\n3");
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("1"));

    Form1->SaveResultFile(Path("result.txt"));
    const QByteArray saved = ReadFile(Path("result.txt"));
    // Each saved line starts with an empty field before Nummer; row 1 has no results because it
    // was never computed.
    EXPECT_EQ(saved, QByteArray("\tNummer\tn1\tn2\tt\teta_squared\tf_squared\r\n"
                                "\t\t10\t12\t2.5\t\t\r\n"
                                "\t\t\t1\t\t\t\r\n"));
}

TEST_F(SpreadsheetWorkTest, TextThatDoesNotFitIsElidedAndShownWholeInATooltip)
{
    SetRow(1, "2000000000", "7", "-123456.789012");
    grid->SetCells(5, 1, "4999999585.298");
    auto* delegate = qobject_cast<StringGridDelegate*>(grid->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QStyleOptionViewItem option;
    option.initFrom(grid);
    // Asks the delegate whether the cell's text would be cut at the column's current width.
    const auto elided = [&](int col) {
        option.rect = grid->CellRect(col, 1);
        return delegate->Elided(option, grid->model()->index(0, col));
    };
    EXPECT_TRUE(elided(1));
    EXPECT_FALSE(elided(2));
    EXPECT_TRUE(elided(3));
    EXPECT_TRUE(elided(5));

    // Hides any tooltip and waits for it to close before sending a tooltip event, so an old tip is
    // not read as new; returns "" if none shows.
    const auto hover = [&](int col) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        const QPoint at = grid->CellRect(col, 1).center();
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hover(3), QStringLiteral("-123456.789012"));
    EXPECT_EQ(hover(2), QString());

    // Widened past its text, the column draws it whole.
    QTest::mouseDClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, HeaderBorder(3));
    EXPECT_FALSE(elided(3));
    EXPECT_EQ(hover(3), QString());
}

TEST_F(SpreadsheetWorkTest, ColumnsAreResizedByDraggingAndFittedByADoubleClickOnTheBorder)
{
    const int startWidth = grid->columnWidth(1);
    QHeaderView* header = grid->horizontalHeader();
    const QPoint border = HeaderBorder(1);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, border);
    QTest::mouseMove(header->viewport(), border + QPoint(40, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, border + QPoint(40, 0));
    // The drag widens the column by exactly the 40 pixels it moved.
    EXPECT_EQ(grid->columnWidth(1), startWidth + 40);

    // The widest text decides, the header's included, in rows far below the visible ones too.
    grid->SetRowCount(5000);
    grid->SetCells(1, 4000, "2000000000");
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, HeaderBorder(1));
    const int fitted = grid->columnWidth(1);
    EXPECT_GE(fitted, grid->fontMetrics().horizontalAdvance("2000000000"));
    EXPECT_LT(fitted, grid->fontMetrics().horizontalAdvance("2000000000") + 20);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, HeaderBorder(4));
    // The header text counts too: column 4 becomes at least as wide as "eta_squared".
    EXPECT_GE(grid->columnWidth(4), header->fontMetrics().horizontalAdvance("eta_squared"));
}

TEST_F(SpreadsheetWorkTest, AHugeCellIsDrawnByItsPrefixSavedWholeAndReplacedByTyping)
{
    // Five million '1's and a final '9': 5,000,001 characters.
    std::string huge(5'000'000, '1');
    huge.push_back('9');
    grid->SetCellText(3, 1, huge);
    SetRow(2, "", "", "");
    const QString shown = grid->model()->index(0, 3).data().toString();
    // Only DisplayLimit characters are shown, plus one ellipsis character.
    EXPECT_EQ(shown.size(), StringGridModel::DisplayLimit + 1);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    // Painting the huge cell must finish, and its tooltip stays short and says the text was cut.
    grid->viewport()->grab();
    const QString tip = grid->model()->index(0, 3).data(Qt::ToolTipRole).toString();
    EXPECT_LT(tip.size(), StringGridModel::ToolTipLimit + 200);
    EXPECT_TRUE(tip.contains(QStringLiteral("afkortet"))) << tip.toStdString();

    Form1->SaveResultFile(Path("huge.txt"));
    // 39 bytes of header: fields for an empty first field, Nummer, n1, n2, t, eta_squared and
    // f_squared joined by six tabs, plus \r\n.
    const qsizetype header = 39;
    // The huge row is six tabs, the whole text and \r\n; the empty row 2 adds another six tabs and
    // \r\n, giving the 8.
    const qsizetype hugeRow = 6 + static_cast<qsizetype>(huge.size()) + 2;
    EXPECT_EQ(ReadFile(Path("huge.txt")).size(), header + hugeRow + 8);

    ASSERT_TRUE(grid->MoveTo(3, 1));
    // F2 opens no editor on the huge cell, which keeps its full text.
    Key(Qt::Key_F2);
    EXPECT_EQ(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->CellText(3, 1).size(), huge.size());
    // A typed key still opens the editor and replaces the whole text with "5".
    Key(Qt::Key_5);
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    KeyIntoFocus(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("5"));
}

TEST_F(SpreadsheetWorkTest, TheStatusBarTellsWhatALoadAndASaveDid)
{
    QFile data(Path("data.txt"));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    // The three lines use a space, a semicolon and a tab as separators; the "x" row loads without
    // a result.
    data.write("10 10 2\n5;5;x\n12\t14\t-3\n");
    data.close();
    Form1->LoadDataFile(data.fileName());
    EXPECT_EQ(Status(), QStringLiteral("3 datasæt indlæst fra data.txt, heraf 1 uden resultat."));
    Form1->SaveResultFile(Path("result.txt"));
    EXPECT_EQ(Status(), QStringLiteral("3 rækker og overskriften gemt i %1.").arg(Path("result.txt")));

    BoxAnswerer boxes;
    // BoxAnswerer takes the message box the failed load shows, and the status bar reports that
    // nothing was loaded.
    Form1->LoadDataFile(Path("missing.txt"));
    EXPECT_EQ(Status(), QStringLiteral("Intet indlæst fra missing.txt."));
}

// The load lets timers and paints through while it runs, with the busy cursor and the count
// of data sets read in the status bar.
TEST_F(SpreadsheetWorkTest, ALoadShowsItsProgressWithTheBusyCursor)
{
    QFile data(Path("many.txt"));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    for (int i = 0; i < 5000; ++i)
        data.write("10 12 2.5\n");
    data.close();
    QStringList seen;
    bool busy = false;
    // A zero-interval timer samples the status bar and cursor whenever the load lets events
    // through.
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        seen << Status();
        busy = busy || (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
    });
    watch.start();
    const qint64 interval = LoadProgress::IntervalMs;
    // IntervalMs 0 reports progress as often as possible, so it can be seen; the old value is put
    // back after the load.
    LoadProgress::IntervalMs = 0;
    Form1->LoadDataFile(data.fileName());
    LoadProgress::IntervalMs = interval;
    watch.stop();
    // Counts are written with the user's digit grouping.
    const QString group = QRegularExpression::escape(QLocale().groupSeparator());
    const QStringList progress =
        seen.filter(QRegularExpression(QStringLiteral("^Indlæser many.txt: [1-4](%1)?[0-9]{3} datasæt læst …$").arg(group)));
    EXPECT_FALSE(progress.isEmpty()) << seen.join('|').toStdString();
    EXPECT_TRUE(busy);
    // The busy cursor is removed once the load ends.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Status(), QStringLiteral("%1 datasæt indlæst fra many.txt, heraf 0 uden resultat.").arg(QLocale().toString(5000)));
}

TEST_F(SpreadsheetWorkTest, MenuCommandsHaveTheirStandardKeys)
{
    EXPECT_EQ(Form1->Indtast1->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(Form1->Indls1->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(Form1->Gemresultat1->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(Form1->Afslut1->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(Form1->Forkalring1->shortcut(), QKeySequence("F1"));
    EXPECT_EQ(Form1->Indls1->text(), QStringLiteral("I&ndlæs"));

    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(Form2->isVisible());
    Form2->Hide();
    // Waits for focus to come back to the grid so F1 reaches it.
    ASSERT_EQ(FocusOnceSettled(grid), grid);
    Key(Qt::Key_F1);
    EXPECT_TRUE(Form3->isVisible());
}

TEST_F(SpreadsheetWorkTest, TheContextMenuOffersTheStandardActionsAndTakesMore)
{
    QStringList texts;
    // Turns each item into its text without '&' plus its shortcut, so items with no shortcut end
    // in a space.
    for (QAction* action : grid->ContextMenu()->actions())
        if (!action->isSeparator())
            texts << action->text().remove('&') + " " + action->shortcut().toString();
    // The main window shows the items of its menu "Rediger", the grid's own three among them.
    EXPECT_EQ(texts, (QStringList{"Fortryd Ctrl+Z", "Gentag Ctrl+Shift+Z", "Kopiér Ctrl+C", "Kopiér med overskrifter ",
                                  "Kopiér som tekst Ctrl+Shift+C", "Indsæt Ctrl+V", "Markér alt Ctrl+A",
                                  "Navngiv række… ", "Genberegn markerede rækker ",
                                  "Ryd markerede celler Del", "Ryd tabel "}));
    const qsizetype before = grid->ContextMenu()->actions().size();

    int triggered = 0;
    // An added action joins the menu, and its shortcut works while the grid has focus.
    auto* extra = new QAction(QStringLiteral("Ekstra"), grid);
    extra->setShortcut(QKeySequence("Ctrl+Shift+E"));
    QObject::connect(extra, &QAction::triggered, [&] { ++triggered; });
    grid->AddContextAction(extra);
    EXPECT_EQ(grid->ContextMenu()->actions().size(), before + 1);
    Key(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(triggered, 1);

    QContextMenuEvent right(QContextMenuEvent::Mouse, grid->CellRect(2, 1).center(),
                            grid->viewport()->mapToGlobal(grid->CellRect(2, 1).center()));
    // A right-click event on a cell opens the menu; it is closed again so it does not stay open
    // after the test.
    QApplication::sendEvent(grid->viewport(), &right);
    EXPECT_TRUE(QTest::qWaitFor([this] { return grid->ContextMenu()->isVisible(); }));
    grid->ContextMenu()->close();
}

TEST_F(SpreadsheetWorkTest, ACellIsAnnouncedWithItsColumnHeaderAndEditsAreSignalled)
{
    SetRow(1, "10", "12", "2.5");
    // The accessible text is the column header, a colon and the cell text, with "tom" for an empty
    // cell.
    EXPECT_EQ(grid->model()->index(0, 3).data(Qt::AccessibleTextRole).toString(), QStringLiteral("t: 2.5"));
    EXPECT_EQ(grid->model()->index(0, 4).data(Qt::AccessibleTextRole).toString(), QStringLiteral("eta_squared: tom"));

    QSignalSpy edited(grid, &TStringGrid::RowsEdited);
    // The typed key opens the editor on the current cell (1,1); Return commits it, and one signal
    // carries rows 1 to 1.
    Key(Qt::Key_7);
    KeyIntoFocus(Qt::Key_Return);
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited[0], (QList<QVariant>{1, 1}));
}
