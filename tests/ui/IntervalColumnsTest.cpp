/*
 * Checks the confidence-bound columns of the main table. Choosing a level in the view menu adds
 * four columns of lower and upper bounds for eta_squared and f_squared, and a background run fills
 * them for every row with results. Saving, pasting, editing and changing the level while a run
 * goes on must each leave every row with the bounds of its own data. The fixture reads the table
 * through Headers and Bounds and compares it with Expected, which computes the same texts straight
 * from EffectSizeBounds and FormatResult. FillRows builds large tables, so a run is still going
 * when a test acts.
 */
#include "tests/support/GuiTest.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "core/EffectSizes.h"
#include "core/Format.h"
#include "core/Intervals.h"
#include "core/Numbers.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "ui/entry/Unit2.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/TableOrigins.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <ostream>
#include <string>

// Failures show the cell texts, not their bytes.
static void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '"' << list.join("\" \"").toStdString() << '"';
}

namespace {

// These are the header texts with no level chosen: the number column, the three inputs and the two
// results.
const QStringList kPlainHeaders = {"Nummer", "n1", "n2", "t", "eta_squared", "f_squared"};

// The four bound texts the cells must hold for a data set, or four empty texts.
QStringList Expected(int32_t n1, int32_t n2, double t, ConfidenceLevel level)
{
    // EffectSizeBounds yields nothing for a data set without bounds, such as n1 1 with n2 1, and
    // such a row must show four empty cells.
    const auto bounds = EffectSizeBounds(n1, n2, Extended::FromDouble(t), level);
    if (!bounds)
        return {"", "", "", ""};
    return {QString::fromStdString(FormatResult(bounds->eta.low)), QString::fromStdString(FormatResult(bounds->eta.high)),
            QString::fromStdString(FormatResult(bounds->f.low)), QString::fromStdString(FormatResult(bounds->f.high))};
}

class IntervalColumnsTest : public WindowSetTest {
public:
    ComputedColumns* intervals() const { return Form1->Columns; }

    QStringList Headers() const
    {
        QStringList headers;
        // Row 0 of the table holds the header texts as they are written to a file, not the header
        // data the model gives the view.
        for (int col = 0; col < grid->ColCount(); ++col)
            headers << grid->Cells(col, 0);
        return headers;
    }
    QStringList Bounds(int row) const
    {
        QStringList cells;
        // The four bound columns follow one another from TableColumn::FirstChosen in the order
        // Expected returns them: eta lower, eta upper, f lower, f upper.
        for (int col = TableColumn::FirstChosen; col < TableColumn::FirstChosen + 4; ++col)
            cells << grid->Cells(col, row);
        return cells;
    }
    bool WaitForBounds(int timeoutMs = 60000)
    {
        // Waiting keeps the event loop running, so the run's deliveries still arrive. The result
        // is false if the run is still going after the timeout.
        return QTest::qWaitFor([this] { return !intervals()->Running(); }, timeoutMs);
    }
    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    QString WriteData(const QByteArray& bytes)
    {
        // Every call writes the same file name in the temporary folder, replacing what an earlier
        // load read.
        QFile file(Path("data.txt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QByteArray Save(const QString& name)
    {
        // The file is read back, so tests compare its exact bytes, including tabs and CRLF line
        // ends.
        Form1->SaveResultFile(Path(name));
        return ReadFile(Path(name));
    }
    // Rows as a load leaves them, many at once: row r holds n1 10, n2 12 and t = r % 8 + 0.25,
    // with results.
    void FillRows(int count)
    {
        // Cell texts are set directly rather than through a load. t is the row number modulo 8
        // followed by ".25", so row 9 gets "1.25" and row 16 gets "0.25".
        grid->BeginUpdate();
        grid->SetRowCount(count + 1);
        for (int row = 1; row <= count; ++row) {
            grid->SetCellText(1, row, "10");
            grid->SetCellText(2, row, "12");
            grid->SetCellText(3, row, std::to_string(row % 8) + ".25");
            grid->SetCellText(4, row, " 0.500");
            grid->SetCellText(5, row, " 1.000");
            // As the reader does, the inputs of the results are kept beside them.
            Form1->Origins->Computed(row, ReadDataSet("10", "12", grid->CellText(3, row), '.'));
        }
        grid->EndUpdate();
        // NextRow points past the last filled row, as it would after a load.
        Form1->NextRow = count + 1;
    }

private:
    // Each test gets its own temporary folder, which goes away with the fixture.
    QTemporaryDir dir_;
};

TEST_F(IntervalColumnsTest, ViewMenuOffersFourExclusiveLevelsWithIngenChosenAtStart)
{
    QStringList vis;
    // These are the view menu's items in order; the empty text is a separator.
    for (QAction* action : Form1->Vis1->actions())
        vis << action->text();
    // "Effektplot" shares the view menu, and so do the report line's form and the language.
    EXPECT_EQ(vis, (QStringList{"&Effektplot", "&Konfidensinterval", "&Mål", "&Genberegn straks", "", "&Rapportlinje",
                                "&Sprog"}));
    QStringList items;
    for (QAction* action : intervals()->levelMenu->actions()) {
        items << action->text();
        EXPECT_TRUE(action->isCheckable());
        EXPECT_EQ(action->actionGroup(), intervals()->noLevelAction->actionGroup());
    }
    EXPECT_EQ(items, (QStringList{"&Ingen", "&90 %", "9&5 %", "99 %", "&Andet…"}));
    EXPECT_TRUE(intervals()->noLevelAction->actionGroup()->isExclusive());
    EXPECT_TRUE(intervals()->noLevelAction->isChecked());
    EXPECT_EQ(intervals()->Level(), ConfidenceLevel::None);
    EXPECT_EQ(Headers(), kPlainHeaders);

    // As a user picks 95 % from the keyboard: Alt+V, K for the submenu, 5 for the item.
    QTest::keyClick(Form1, Qt::Key_V, Qt::AltModifier);
    // Each step waits until its menu is the active popup, because menus open through the event
    // loop and a key sent earlier would reach the wrong widget.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == Form1->Vis1; }));
    QTest::keyClick(Form1->Vis1, Qt::Key_K);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return QApplication::activePopupWidget() == intervals()->levelMenu; }));
    // "5" is the mnemonic of "9&5 %".
    QTest::keyClick(intervals()->levelMenu, Qt::Key_5);
    // The triggered action takes effect through the event loop, so this waits for the level to
    // change.
    EXPECT_TRUE(QTest::qWaitFor([this] { return intervals()->Level() == ConfidenceLevel::Percent95; }));
    EXPECT_TRUE(intervals()->level95Action->isChecked());
    EXPECT_FALSE(intervals()->noLevelAction->isChecked());
}

TEST_F(IntervalColumnsTest, ColumnsFollowTheLevelAndEveryRowWithResultsGetsItsBounds)
{
    // Four lines: a valid set, a t that is not a number, an n1 of 0, and a set with one degree of
    // freedom (1 + 2 - 2 = 1).
    Form1->LoadDataFile(WriteData("10 12 2.5\n5 5 x\n0 10 2\n1 2 2.5\n"));
    // Counts level changes from here on. The 95 %, 99 % and none choices below account for the
    // three at the end.
    QSignalSpy levels(intervals(), &ComputedColumns::LevelChanged);

    intervals()->level95Action->trigger();
    const QStringList boundHeaders = {"eta_squared 95% nedre", "eta_squared 95% øvre", "f_squared 95% nedre",
                                      "f_squared 95% øvre"};
    EXPECT_EQ(Headers(), kPlainHeaders + boundHeaders);
    // Column 7 is the upper bound of eta_squared, and its tooltip names both the distribution and
    // the level.
    const QString hint = grid->model()->headerData(7, Qt::Horizontal, Qt::ToolTipRole).toString();
    EXPECT_TRUE(hint.contains("ikke-centrale F-fordeling")) << hint.toStdString();
    EXPECT_TRUE(hint.contains("95 %")) << hint.toStdString();
    // The bound column is wider than the f_squared column, so its longer header fits.
    EXPECT_GT(grid->columnWidth(6), grid->columnWidth(5));
    ASSERT_TRUE(WaitForBounds());
    EXPECT_EQ(Bounds(1), Expected(10, 12, 2.5, ConfidenceLevel::Percent95));
    const QStringList none = {"", "", "", ""};
    EXPECT_EQ(Bounds(2), none) << "t is not a number";
    EXPECT_EQ(Bounds(3), none) << "a line with n1 0 has no results";
    EXPECT_EQ(Bounds(4), Expected(1, 2, 2.5, ConfidenceLevel::Percent95)) << "one degree of freedom";
    EXPECT_EQ(Bounds(4)[0], " 0.000");

    // Rows loaded while a level is chosen get their bounds too.
    Form1->LoadDataFile(WriteData("20 20 2.1\n"));
    // The second load appends row 5, and the run it starts fills that row.
    ASSERT_TRUE(WaitForBounds());
    EXPECT_EQ(Bounds(5), Expected(20, 20, 2.1, ConfidenceLevel::Percent95));

    intervals()->level99Action->trigger();
    EXPECT_EQ(grid->Cells(6, 0), "eta_squared 99% nedre");
    EXPECT_EQ(grid->Cells(9, 0), "f_squared 99% øvre");
    ASSERT_TRUE(WaitForBounds());
    EXPECT_EQ(Bounds(1), Expected(10, 12, 2.5, ConfidenceLevel::Percent99));
    // This proves the 99 % run rewrote the cells rather than leaving the 95 % values.
    EXPECT_NE(Bounds(1), Expected(10, 12, 2.5, ConfidenceLevel::Percent95));

    intervals()->noLevelAction->trigger();
    EXPECT_EQ(Headers(), kPlainHeaders);
    // The model itself loses the four columns, not just the header texts.
    EXPECT_EQ(grid->model()->columnCount(), 6);
    EXPECT_EQ(levels.count(), 3);
}

TEST_F(IntervalColumnsTest, SavedFileCarriesTheBoundsOnlyWhileTheyAreShown)
{
    Form1->LoadDataFile(WriteData("10 12 2.5\n1 1 0.001\n"));
    // Every line starts with an empty field, and data rows also leave Nummer empty. The second
    // row, 1 1 0.001, has results but no bounds.
    const QByteArray plain = Save("plain.txt");
    EXPECT_EQ(plain, QByteArray("\tNummer\tn1\tn2\tt\teta_squared\tf_squared\r\n"
                                "\t\t10\t12\t2.5\t 0.238\t 0.312\r\n"
                                "\t\t1\t1\t0.001\t 1.000\t7537405234091.880\r\n"));

    intervals()->level90Action->trigger();
    const QStringList row1 = Expected(10, 12, 2.5, ConfidenceLevel::Percent90);
    // Bounds follow the results in the same tab-separated form. The row without bounds ends in
    // four empty fields.
    EXPECT_EQ(Save("bounds.txt"), "\tNummer\tn1\tn2\tt\teta_squared\tf_squared\teta_squared 90% nedre"
                                  "\teta_squared 90% øvre\tf_squared 90% nedre\tf_squared 90% øvre\r\n"
                                  "\t\t10\t12\t2.5\t 0.238\t 0.312\t" +
                                      row1.join('\t').toUtf8() +
                                      "\r\n"
                                      "\t\t1\t1\t0.001\t 1.000\t7537405234091.880\t\t\t\t\r\n");

    intervals()->noLevelAction->trigger();
    // The file matches the first one byte for byte, so a level set back to none leaves no trace.
    EXPECT_EQ(Save("plain again.txt"), plain);
}

TEST_F(IntervalColumnsTest, NoBoundsWithoutADegreeOfFreedom)
{
    // The level is chosen first, so each data set added afterwards starts a run.
    intervals()->level95Action->trigger();
    // Through the entry dialog, whose rule lets a sample size be 0.
    Form2->Show();
    // Each call fills the dialog's three fields and presses its add button.
    const auto add = [](const char* n1, const char* n2, const char* t) {
        Form2->Edit1->setText(n1);
        Form2->Edit2->setText(n2);
        Form2->Edit3->setText(t);
        QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    };
    // n1 0 with n2 1 leaves no degree of freedom, yet the row still has results (eta_squared "
    // 1.333"). n1 0 with n2 3 has one degree of freedom and gets bounds.
    add("0", "1", "2");
    add("0", "3", "2.5");
    ASSERT_TRUE(WaitForBounds());
    EXPECT_EQ(grid->Cells(4, 1), " 1.333");
    const QStringList none = {"", "", "", ""};
    EXPECT_EQ(Bounds(1), none);
    EXPECT_EQ(Bounds(2), Expected(0, 3, 2.5, ConfidenceLevel::Percent95));
    // A non-empty upper bound means the previous check did not pass just because both sides were
    // empty.
    EXPECT_FALSE(Bounds(2)[1].isEmpty());

    // Through the row recomputation: n1 1, n2 1 leaves none either, and old bounds go.
    SetRow(2, "1", "1", "0.001");
    // Focus returns from the entry dialog to the main window's table before keys are sent to it.
    Form1->activateWindow();
    grid->setFocus();
    ASSERT_TRUE(grid->MoveTo(3, 2));
    // Moving from t into eta_squared recomputes row 2 from its new inputs 1, 1, 0.001. That must
    // also clear the bounds the row held for 0, 3, 2.5.
    Key(Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 4);
    EXPECT_EQ(grid->Cells(4, 2), " 1.000");
    EXPECT_EQ(Bounds(2), none);
}

// A paste recomputes many rows in one go: all of them get bounds, and bound cells are copied
// like result cells, with the user's decimal separator.
TEST_F(IntervalColumnsTest, PastedRowsGetTheirBoundsAndCopyLikeResults)
{
    intervals()->level95Action->trigger();
    QString lines;
    // Row r gets t = (r - 1) % 4 + .5, which matches the check below; for example, row 6 gets
    // "1.5".
    for (int i = 0; i < 300; ++i)
        lines += QStringLiteral("10\t12\t%1.5\n").arg(i % 4);
    QGuiApplication::clipboard()->setText(lines);
    ASSERT_TRUE(grid->MoveTo(1, 1));
    // Ctrl+V at (1, 1) fills n1, n2 and t of all 300 rows.
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(WaitForBounds());
    int wrong = 0;
    for (int row = 1; row <= 300; ++row)
        wrong += Bounds(row) != Expected(10, 12, (row - 1) % 4 + 0.5, ConfidenceLevel::Percent95);
    EXPECT_EQ(wrong, 0);

    // The selection runs from column 4 to column 9 of row 2: two results and four bounds.
    grid->SelectCells({4, 2, 9, 2});
    Key(Qt::Key_C, Qt::ControlModifier);
    QStringList copied;
    for (int col = 4; col <= 9; ++col)
        copied << grid->Cells(col, 2).trimmed().replace('.', QLatin1Char(UserDecimalSeparator()));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), copied.join('\t'));
}

TEST_F(IntervalColumnsTest, IngenOrAnotherLevelCancelsTheRunAtOnce)
{
    const int rows = 100000;
    // There are enough rows that the run is still going when the next trigger arrives.
    FillRows(rows);
    intervals()->level95Action->trigger();
    ASSERT_TRUE(intervals()->Running());
    // Choosing 90 % while the 95 % run goes on stops that run and starts a 90 % one, and the
    // headers change at once.
    intervals()->level90Action->trigger();
    EXPECT_EQ(grid->Cells(6, 0), "eta_squared 90% nedre");
    ASSERT_TRUE(WaitForBounds());
    // There are only eight distinct data sets, indexed by row % 8, so Expected is computed eight
    // times rather than once per row.
    QStringList expected[8];
    for (int t = 0; t < 8; ++t)
        expected[t] = Expected(10, 12, t + 0.25, ConfidenceLevel::Percent90);
    int wrong = 0;
    for (int row = 1; row <= rows; ++row)
        wrong += Bounds(row) != expected[row % 8];
    EXPECT_EQ(wrong, 0) << "rows without their 90 % bounds";

    intervals()->level95Action->trigger();
    ASSERT_TRUE(intervals()->Running());
    QSignalSpy written(intervals(), &ComputedColumns::ValuesChanged);
    // Choosing Ingen stops the run before trigger returns: no status text remains and the bound
    // columns are gone.
    intervals()->noLevelAction->trigger();
    EXPECT_FALSE(intervals()->Running());
    EXPECT_EQ(grid->ColCount(), 6);
    EXPECT_TRUE(Form1->StatusBar1->currentMessage().isEmpty());
    // Signals emitted during the trigger are dropped here, so only late deliveries count.
    written.clear();
    QTest::qWait(300);
    EXPECT_EQ(written.count(), 0) << "nothing of a cancelled run arrives";
    EXPECT_EQ(grid->ColCount(), 6);
}

TEST_F(IntervalColumnsTest, RowEditedDuringARunKeepsTheBoundsOfItsNewData)
{
    const int rows = 100000;
    FillRows(rows);
    intervals()->level95Action->trigger();
    // The last row is in the last block, which the run delivers last. Its t is changed as the
    // cell editor changes it, and the move into eta_squared recomputes it, before the run has
    // delivered anything.
    ASSERT_TRUE(grid->MoveTo(3, rows));
    // Model rows start at 0 while table row 0 holds the headers, so table row `rows` is model row
    // rows - 1. Column 3 is t.
    grid->model()->setData(grid->model()->index(rows - 1, 3), QStringLiteral("3.5"), Qt::EditRole);
    Key(Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 4);
    EXPECT_TRUE(intervals()->Running()) << "the edit came too late to test anything";
    // Right after the move the row already has the bounds for 3.5, before the run is done.
    EXPECT_EQ(Bounds(rows), Expected(10, 12, 3.5, ConfidenceLevel::Percent95));
    ASSERT_TRUE(WaitForBounds());
    // Once the run has ended the row still holds them, so the run's values for the old t were not
    // written over them.
    EXPECT_EQ(Bounds(rows), Expected(10, 12, 3.5, ConfidenceLevel::Percent95));
    // The untouched neighbouring row has the bounds the run delivered.
    EXPECT_EQ(Bounds(rows - 1), Expected(10, 12, (rows - 1) % 8 + 0.25, ConfidenceLevel::Percent95));
}

TEST_F(IntervalColumnsTest, SavingDuringARunWaitsForItWithTheProgressShown)
{
    const int rows = 100000;
    FillRows(rows);
    intervals()->level95Action->trigger();
    QString shown;
    // A zero-delay timer fires only when the event loop runs, which happens inside the save's wait
    // for the run, so it captures the progress text shown then.
    QTimer::singleShot(0, [&] { shown = Form1->StatusBar1->currentMessage(); });
    const QByteArray saved = Save("during.txt");
    EXPECT_FALSE(intervals()->Running());
    EXPECT_TRUE(shown.startsWith("Konfidensintervaller: ")) << shown.toStdString();
    // The row count is formatted with the current locale, the same way the status text formats it.
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" af %1 rækker").arg(QLocale().toString(100000)))) << shown.toStdString();
    EXPECT_TRUE(Form1->StatusBar1->currentMessage().isEmpty());
    // Searching back from just before the final CRLF finds the line break ahead of the last row,
    // which is then taken together with its CRLF. For that row 100000 % 8 = 0, so t is "0.25".
    const QByteArray last = saved.mid(saved.lastIndexOf("\r\n", saved.size() - 3) + 2);
    EXPECT_EQ(last, "\t\t10\t12\t" + QByteArray::number(rows % 8) + ".25\t 0.500\t 1.000\t" +
                        Expected(10, 12, rows % 8 + 0.25, ConfidenceLevel::Percent95).join('\t').toUtf8() + "\r\n");
}

}  // namespace

namespace {

// Only the end of the program cancels a run while a save waits; a file with half a column of
// bounds must not come of it.
TEST_F(IntervalColumnsTest, ASaveWhoseRunIsCancelledWritesNothing)
{
    FillRows(100000);
    intervals()->level95Action->trigger();
    // This fires inside the save's wait and cancels the run by choosing no level.
    QTimer::singleShot(0, [this] { intervals()->SetLevel(ConfidenceLevel::None); });
    Form1->SaveResultFile(Path("cancelled.txt"));
    // The save gives up rather than writing a file with only part of the bounds.
    EXPECT_FALSE(QFile::exists(Path("cancelled.txt")));
    EXPECT_FALSE(intervals()->Running());
}

}  // namespace
