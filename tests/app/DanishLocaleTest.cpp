/*
 * Checks the program under a Danish locale: numbers typed into the table or the entry dialog are
 * read with the decimal comma, and results are written with a point. Copies to the clipboard and
 * counts in the status bar and plot use Danish marks and digit grouping. The fixture skips each
 * test when the user's separator is not a comma, and otherwise builds the window set; the tests
 * drive the grid through SetRow, ClickCell and Key.
 */
#include "tests/support/GuiTest.h"
#include "tests/support/WindowSetFixture.h"

#include "core/Format.h"
#include "core/Numbers.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "ui/entry/Unit2.h"
#include "ui/main/TableStatus.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/TableEffects.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <clocale>
#include <cstdio>

// Runs under LC_ALL=da_DK.UTF-8 with the application alive: t is read with a decimal comma,
// results are written with a point.
class DanishLocaleTest : public WindowSetTest {
protected:
    void SetUp() override
    {
        // Skipping before the base SetUp means no windows are built for a skipped test.
        if (UserDecimalSeparator() != ',')
            GTEST_SKIP() << "the da_DK.UTF-8 locale is not installed";
        WindowSetTest::SetUp();
    }
};

TEST_F(DanishLocaleTest, ReadsTheCommaAndWritesThePoint)
{
    EXPECT_EQ(DecimalSeparator(), ',');
    char printed[16];
    // The C library's own formatting still uses a point: 0.3125 is exact in binary and %.3f rounds
    // the tie to 0.312, while FormatResult gives the same digits with a leading space.
    std::snprintf(printed, sizeof printed, "%.3f", 0.3125);
    EXPECT_STREQ(printed, "0.312");
    EXPECT_EQ(FormatResult(0.3125), " 0.312");

    SetRow(1, "10", "12", "2,5");
    SetRow(2, "10", "12", "2.5");
    ClickCell(4, 1);
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.238"));
    EXPECT_EQ(grid->Cells(5, 1), QStringLiteral(" 0.312"));
    // Row 2 holds the same values written with a point; moving into its result leaves the cell
    // empty because the point is not read in this locale.
    ClickCell(4, 2);
    EXPECT_TRUE(grid->Cells(4, 2).isEmpty());
}

TEST_F(DanishLocaleTest, TheEntryDialogAcceptsTheCommaAndKeepsTheTextAsTyped)
{
    Form1->Indtast1->trigger();
    Form2->Edit1->setText("10");
    Form2->Edit2->setText("12");
    // The text stays in column 3 as typed, "2,50", while the results use the point.
    Form2->Edit3->setText("2,50");
    BoxAnswerer boxes;
    Form2->Button1->click();
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("2,50"));
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.238"));
    EXPECT_EQ(grid->Cells(5, 1), QStringLiteral(" 0.312"));
}

TEST_F(DanishLocaleTest, AnAnnouncedLocaleChangeReadsTheSeparatorAgain)
{
    // The separator is set to a point by hand; the LocaleChange event must make the program read
    // it again from the locale, which brings back the comma.
    SetDecimalSeparator('.');
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    EXPECT_EQ(DecimalSeparator(), ',');
}

TEST_F(DanishLocaleTest, ResultCellsAreCopiedWithTheDecimalComma)
{
    SetRow(1, "10", "12", "2,5");
    ClickCell(4, 1);
    ClickCell(0, 1);
    Key(Qt::Key_C, Qt::ControlModifier);
    // Clicking column 0 and pressing Ctrl+C copies the row's five cells tab-separated; the results
    // lose their leading space and take the comma.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("10\t12\t2,5\t0,238\t0,312"));
}

TEST_F(DanishLocaleTest, CountsUseTheDanishDigitGroupingInTheStatusBarAndThePlot)
{
    // Thousands are grouped with a point, so 1000000 reads 1.000.000.
    EXPECT_EQ(TableStatus::Count(1000000), QStringLiteral("1.000.000"));
    EXPECT_EQ(TableStatus::Loaded(QStringLiteral("data.txt"), 12345, 0),
              QStringLiteral("12.345 datasæt indlæst fra data.txt, heraf 0 uden resultat."));
    QString rows;
    for (int row = 0; row < 1001; ++row)
        rows += QStringLiteral("10\t12\t2,5\n");
    QGuiApplication::clipboard()->setText(rows);
    Key(Qt::Key_V, Qt::ControlModifier);
    TPlotForm* plot = Form1->Effects->ShowPlot();
    // QTRY_VERIFY retries until the label holds the grouped count of the 1001 pasted rows or the
    // wait runs out.
    QTRY_VERIFY(plot->CountLabel->text().startsWith(QStringLiteral("1.001 linjer.")));
}
