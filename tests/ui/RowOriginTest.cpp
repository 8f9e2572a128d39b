/*
 * Drives the main window's table as a user would, to check how each row's results stay tied to the
 * inputs they were computed from. An edit after computing keeps the old results but marks the row
 * Stale and dims its result and bound cells. Moving into eta_squared (column 4), recompute-at-once
 * or "Genberegn markerede rækker" computes the row again. The plot and the copied report text
 * leave stale rows out. Arithmetic faults show a critical box and leave the row stale. The
 * expected values follow eta_squared = t² / (t² + n1 + n2 - 2), as the recompute-at-once test
 * spells out.
 */
#include "tests/support/GuiTest.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "core/Format.h"
#include "core/Intervals.h"
#include "core/RowOrigins.h"
#include "platform/Controls.h"
#include "platform/FileNames.h"
#include "platform/SettingsStore.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/EditMenu.h"
#include "ui/main/RecomputeAtOnce.h"
#include "ui/main/RememberedChoices.h"
#include "ui/main/TableOrigins.h"
#include "ui/main/TableStatus.h"
#include "ui/plot/ForestView.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/TableEffects.h"

#include <QAction>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>

namespace {

// Fixture helpers that address cells by the grid's column and row numbers, with data rows counted
// from 1.
class RowOriginTest : public WindowSetTest {
public:
    // Every test's remembered choices are in a private folder of its own (RunGuiTests).
    static QVariant Remembered(const char* key) { return RememberedChoices::Open()->Value(QString::fromLatin1(key)); }

    // Reads the row's state from the origins kept by the main form, not from anything drawn in the
    // grid.
    RowState State(int row) const { return Form1->Origins->Origins().State(row); }
    // Grid row r is model row r - 1, so grid row 1 is the model's first row; columns are the same
    // in both.
    QVariant Data(int col, int row, int role) const { return grid->model()->index(row - 1, col).data(role); }
    // Any QColor in the foreground role counts as dimmed, whatever the colour, so a cell that is
    // not dimmed must give no colour at all.
    bool Dimmed(int col, int row) const { return Data(col, row, Qt::ForegroundRole).canConvert<QColor>(); }

    // Types over a cell as a user does: the first key opens the editor, Enter closes it.
    void TypeOver(int col, int row, const QString& text)
    {
        // A click on the current cell would open its editor only after a while.
        if (grid->Col() == col && grid->Row() == row)
            ClickCell(col == 1 ? 2 : 1, row);
        // Making the target cell current is what lets the first typed key open its editor.
        ClickCell(col, row);
        // Without focus on the grid, the first key would go to whatever widget had focus before.
        grid->setFocus();
        // The focused widget is looked up again for each key because the first key moves focus
        // from the grid to the opened editor.
        for (const QChar c : text) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            // Lets the editor open and take each key before the next one is sent.
            QCoreApplication::processEvents();
        }
        // Return goes to the editor, which commits the text to the cell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The editor closes through queued calls, and what follows its closing after them.
        QTest::qWait(20);
    }
    // A move into eta_squared is what computes the row, so every caller starts from a Current row;
    // a failed assertion here ends only this helper, not the test.
    void Compute(int row, const char* n1, const char* n2, const char* t)
    {
        SetRow(row, n1, n2, t);
        ASSERT_TRUE(grid->MoveTo(4, row));
        ASSERT_EQ(State(row), RowState::Current);
    }
    // The four bound cells from TableColumn::FirstChosen on, in the order eta low, eta high, f
    // low, f high that the level test compares them in.
    QStringList Bounds(int row) const
    {
        QStringList cells;
        for (int col = TableColumn::FirstChosen; col < TableColumn::FirstChosen + 4; ++col)
            cells << grid->Cells(col, row);
        return cells;
    }
};

TEST_F(RowOriginTest, AnEditedInputMarksTheResultsOutOfDateUntilTheRowIsComputedAgain)
{
    // 2.417² ≈ 5.842 and 5.842 / (5.842 + 23 + 31 - 2) ≈ 0.101.
    Compute(1, "23", "31", "2.417");
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.101"));
    EXPECT_FALSE(Dimmed(4, 1));

    // t becomes 9; the row is not computed, because recompute-at-once is off by default.
    TypeOver(3, 1, "9");
    EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("9"));
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.101")) << "results are kept until the row is computed";
    // The state comes from the origins, while the cell text still shows the 0.101 computed from t
    // = 2.417.
    EXPECT_EQ(State(1), RowState::Stale);
    EXPECT_TRUE(Dimmed(4, 1));
    EXPECT_TRUE(Dimmed(5, 1));
    EXPECT_FALSE(Dimmed(3, 1)) << "the inputs are not dimmed";
    // The stale note is the first line of a result cell's tooltip; any lines after it are not
    // checked here.
    EXPECT_EQ(Data(4, 1, Qt::ToolTipRole).toString().section('\n', 0, 0), TableOrigins::StaleNote());
    // Pins the note's wording, so changing the text shown to users also changes this expectation.
    EXPECT_EQ(TableOrigins::StaleNote(),
              QStringLiteral("Ændret efter beregningen – genberegn ved at flytte til eta_squared eller med Rediger > "
                             "Genberegn markerede rækker"));

    // Moving into eta_squared computes with t = 9: 81 / (81 + 23 + 31 - 2) = 81 / 133 ≈ 0.609.
    ClickCell(4, 1);
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.609"));
    EXPECT_EQ(State(1), RowState::Current);
    EXPECT_FALSE(Dimmed(4, 1));
}

// An edit to a result cell also makes the row stale, and it dims the other result column too, not
// only the edited one.
TEST_F(RowOriginTest, AResultTypedOverIsOutOfDateUntilComputedAgain)
{
    Compute(1, "10", "10", "2");
    TypeOver(5, 1, "7");
    EXPECT_EQ(grid->Cells(5, 1), QStringLiteral("7"));
    EXPECT_EQ(State(1), RowState::Stale);
    EXPECT_TRUE(Dimmed(4, 1));
    ClickCell(4, 1);
    // Computing again overwrites the typed 7: with n1 = n2 = 10 and t = 2, f_squared = 4 / 18 ≈
    // 0.222.
    EXPECT_EQ(grid->Cells(5, 1), QStringLiteral(" 0.222"));
    EXPECT_EQ(State(1), RowState::Current);
}

// The state compares the cells with the texts the row was computed from, so typing 2.5 back makes
// the row Current without any recompute.
TEST_F(RowOriginTest, TypingTheComputedTextBackMakesTheRowCurrentAgain)
{
    Compute(1, "10", "12", "2.5");
    TypeOver(3, 1, "9");
    ASSERT_EQ(State(1), RowState::Stale);
    TypeOver(3, 1, "2.5");
    ASSERT_EQ(grid->Cells(3, 1), QStringLiteral("2.5"));
    EXPECT_EQ(State(1), RowState::Current);
    EXPECT_FALSE(Dimmed(4, 1));
}

TEST_F(RowOriginTest, AnotherLevelKeepsTheBoundsWithTheResultsTheyBelongTo)
{
    // Bounds first come from 95 percent and then from 90 percent, after t has already been changed
    // to 9.
    Form1->Columns->SetLevel(ConfidenceLevel::Percent95);
    Compute(1, "10", "12", "2.5");
    TypeOver(3, 1, "9");
    Form1->Columns->SetLevel(ConfidenceLevel::Percent90);
    // A level change recomputes the bounds in the background; this waits up to a minute for it to
    // end.
    ASSERT_TRUE(QTest::qWaitFor([] { return !Form1->Columns->Running(); }, 60000));

    // The expected bounds use t = 2.5, the input the results came from, not the 9 now in the cell.
    const auto bounds = EffectSizeBounds(10, 12, Extended::FromDouble(2.5), ConfidenceLevel::Percent90);
    ASSERT_TRUE(bounds);
    EXPECT_EQ(Bounds(1), (QStringList{QString::fromStdString(FormatResult(bounds->eta.low)),
                                      QString::fromStdString(FormatResult(bounds->eta.high)),
                                      QString::fromStdString(FormatResult(bounds->f.low)),
                                      QString::fromStdString(FormatResult(bounds->f.high))}));
    // 6.25 / (6.25 + 20) ≈ 0.238, the eta_squared shown, which must lie between the bounds.
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.238"));
    EXPECT_LE(bounds->eta.low, 0.238);
    EXPECT_GE(bounds->eta.high, 0.238);
    EXPECT_TRUE(Dimmed(TableColumn::FirstChosen, 1)) << "bounds are marked like their results";
}

TEST_F(RowOriginTest, ThePlotAndTheReportTextLeaveOutRowsChangedSinceTheirComputation)
{
    // Rows 1 to 3 are plotted when current; row 2 is then made stale.
    Compute(1, "10", "10", "2");
    Compute(2, "12", "14", "-3");
    Compute(3, "23", "31", "2.417");
    // f_squared 1e14: too large for an axis, left out like a row without results.
    Compute(4, "1", "2", "1e7");
    // Row 2 is current before this edit, so it is the stale row that must be counted and left out.
    TypeOver(3, 2, "9");
    ASSERT_EQ(State(2), RowState::Stale);

    Form1->Effektplot1->trigger();
    TPlotForm* plot = Form1->Effects->Plot();
    ASSERT_TRUE(plot && QTest::qWaitForWindowExposed(plot));
    QCoreApplication::processEvents();
    // Only rows 1 and 3 are drawn: row 2 is counted as out of date and row 4 as left out.
    EXPECT_EQ(plot->Rows().LineCount(), 2);
    EXPECT_EQ(plot->Rows().OutOfDate(), 1);
    EXPECT_EQ(plot->Rows().LeftOut(), 1);
    EXPECT_EQ(plot->CountLabel->text(), QStringLiteral("2 linjer. 1 række uden resultater er udeladt. "
                                                       "1 række er ændret og ikke genberegnet."));
    // The plotted values are those the result cells were computed with.
    EXPECT_NEAR(plot->Rows().Line(1).values.values.Value(Measure::EtaSquared), 0.101, 0.0005);

    // Three rows are selected but only two lines are copied, because the stale row 2 is skipped
    // and named in the status bar.
    grid->SelectRows(1, 3);
    Form1->Effects->CopyAsText->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().count('\n'), 2);
    EXPECT_EQ(Form1->StatusBar1->currentMessage(), OutOfDateNotCopied(1));
    EXPECT_EQ(OutOfDateNotCopied(1), QStringLiteral("1 markeret række er ændret efter beregningen og er ikke kopieret."));

    // Computed again, the row is back in both.
    ASSERT_TRUE(grid->MoveTo(4, 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(plot->Rows().LineCount(), 3);
    EXPECT_EQ(plot->Rows().OutOfDate(), 0);
}

TEST_F(RowOriginTest, TypingInfinityOverAResultLeavesThePlotWhole)
{
    Compute(1, "10", "10", "2");
    Compute(2, "12", "14", "-3");
    // "inf" over row 2's f_squared makes row 2 stale, so it drops out and only row 1 is drawn.
    TypeOver(5, 2, "inf");
    Form1->Effektplot1->trigger();
    TPlotForm* plot = Form1->Effects->Plot();
    ASSERT_TRUE(plot && QTest::qWaitForWindowExposed(plot));
    // Switching the measure redraws the view; the grab checks that the view still renders.
    plot->MeasureBox->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(plot->Rows().LineCount(), 1);
    EXPECT_FALSE(plot->View->viewport()->grab().isNull());
}

TEST_F(RowOriginTest, RecomputeAtOnceIsOffAtFirstAndThenEditsOnlyMarkTheRow)
{
    // The action is checkable, so each trigger toggles the setting.
    EXPECT_FALSE(Form1->AtOnce->On());
    EXPECT_TRUE(Form1->AtOnce->Genberegnstraks1->isCheckable());
    Compute(1, "23", "31", "2.417");
    TypeOver(3, 1, "9");
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.101"));
    EXPECT_EQ(State(1), RowState::Stale);
}

TEST_F(RowOriginTest, RecomputeAtOnceComputesTheRowOnLeavingTheCellAndIsRemembered)
{
    // The trigger turns the setting on and stores it in the remembered choices at once.
    Form1->AtOnce->Genberegnstraks1->trigger();
    ASSERT_TRUE(Form1->AtOnce->On());
    EXPECT_EQ(Remembered(RecomputeAtOnce::SettingKey), QVariant(true));

    Compute(1, "23", "31", "2.417");
    TypeOver(3, 1, "9");  // left by Enter
    // Leaving the cell by Enter computed the row: 81 / (81 + 23 + 31 - 2) ≈ 0.609.
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.609"));
    EXPECT_EQ(State(1), RowState::Current);

    // Left by a move.
    SetRow(2, "", "", "");
    ClickCell(1, 1);
    // A key typed on the grid opens the editor with that character, as in TypeOver.
    QTest::keyClick(grid, Qt::Key_2);
    QCoreApplication::processEvents();
    // Down leaves the cell, which commits "2" and computes the row before the move ends.
    Key(Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("2"));
    EXPECT_EQ(State(1), RowState::Current);
    EXPECT_EQ(grid->Cells(4, 1), QString::fromStdString(FormatResult(81.0L / (81 + 2 + 31 - 2))));

    // An invalid row keeps its results, as a move into eta_squared would.
    TypeOver(2, 1, "x");
    EXPECT_EQ(State(1), RowState::Stale);

    // Turned off, the setting is stored as false rather than removed, which the isValid check
    // shows.
    Form1->AtOnce->Genberegnstraks1->trigger();
    EXPECT_EQ(Remembered(RecomputeAtOnce::SettingKey).toBool(), false);
    EXPECT_TRUE(Remembered(RecomputeAtOnce::SettingKey).isValid());
}

TEST_F(RowOriginTest, AFaultWhileRecomputingAtOnceGoesToTheErrorReport)
{
    Form1->AtOnce->SetOn(true);
    Compute(1, "1", "2", "0");
    const QString before = grid->Cells(4, 1);
    BoxAnswerer boxes;
    // With n1 = 1, n2 = 1 and t = 0 the expression is 0 / (0 + 1 + 1 - 2), which faults instead of
    // giving a result.
    TypeOver(2, 1, "1");  // n1 1, n2 1, t 0: the denominator is 0
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.Seen().empty(); }, 5000));
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].icon, QMessageBox::Critical);
    // The fault leaves the earlier result text in place while the row stays stale.
    EXPECT_EQ(grid->Cells(4, 1), before);
    EXPECT_EQ(State(1), RowState::Stale);
    Form1->AtOnce->SetOn(false);
}

// A save writes the rows out of date as they stand, with the results of their earlier texts,
// and the status bar names them: a count and the first few rows.
TEST_F(RowOriginTest, ASaveNamesTheRowsOutOfDate)
{
    // Each row gets eta_squared 4 / 18 ≈ 0.182 and f_squared ≈ 0.222.
    for (int row = 1; row <= 6; ++row)
        Compute(row, "10", "10", "2");
    // NextRow 7 puts six rows ahead of the next data set, matching the "6 rækker" in the save
    // message.
    Form1->NextRow = 7;
    TestFolder folder;
    const QString path = folder.Path("r.txt");
    const struct {
        int staled;
        QString note;
    } cases[] = {
        {6, QStringLiteral("1 række er ændret efter beregningen (række 6)")},
        {2, QStringLiteral("2 rækker er ændret efter beregningen (rækkerne 2 og 6)")},
        {3, QStringLiteral("3 rækker er ændret efter beregningen (rækkerne 2, 3 og 6)")},
        {5, QStringLiteral("4 rækker er ændret efter beregningen (rækkerne 2, 3, 5 m.fl.)")},
    };
    // The cases build on one another: each one makes one more row stale, so the last note counts
    // four rows, names the first three and ends with "m.fl.".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note.toStdString());
        TypeOver(3, c.staled, "9");
        Form1->SaveResultFile(path);
        EXPECT_EQ(TableStatus::Shown(*Form1),
                  QStringLiteral("6 rækker og overskriften gemt i %1; %2.").arg(DisplayFileName(path), c.note));
        // The stale row is saved with t 9 and the results still from t = 2.
        EXPECT_TRUE(ReadFile(path).contains(QStringLiteral("\t\t10\t10\t9\t 0.182\t 0.222\r\n").toUtf8()));
    }
}

// "Genberegn markerede rækker" computes the selected rows as a move into eta_squared would, and
// is one step that Ctrl+Z takes back.
TEST_F(RowOriginTest, GenberegnMarkeredeRaekkerComputesTheSelectedRowsOnly)
{
    // Each row is computed with t = 2.5 (eta_squared 0.238) and then made stale with t = 4.
    for (int row = 1; row <= 4; ++row) {
        Compute(row, "10", "12", "2.5");
        TypeOver(3, row, "4");
    }
    grid->SelectRows(2, 3);
    Form1->Edit->recomputeSelectedAction->trigger();
    EXPECT_EQ(TableStatus::Shown(*Form1), QStringLiteral("2 rækker genberegnet."));
    for (int row = 1; row <= 4; ++row) {
        const bool selected = row == 2 || row == 3;
        EXPECT_EQ(State(row), selected ? RowState::Current : RowState::Stale) << row;
        // Selected rows give 16 / (16 + 20) ≈ 0.444; the others keep 0.238.
        EXPECT_EQ(grid->Cells(4, row), selected ? QStringLiteral(" 0.444") : QStringLiteral(" 0.238")) << row;
        EXPECT_EQ(Dimmed(4, row), !selected) << row;
    }

    // The Ctrl+Z shortcut only reaches the grid when the main window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    // One undo takes back the recompute of both rows together.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(State(2), RowState::Stale);
    EXPECT_EQ(grid->Cells(4, 3), QStringLiteral(" 0.238"));
    EXPECT_EQ(TableStatus::Shown(*Form1), QStringLiteral("Fortrudt: genberegning af markerede rækker."));

    // A row that is not valid keeps its cells and is counted out.
    TypeOver(2, 3, "x");
    grid->SelectRows(2, 3);
    Form1->Edit->recomputeSelectedAction->trigger();
    EXPECT_EQ(TableStatus::Shown(*Form1),
              QStringLiteral("1 af 2 markerede rækker genberegnet; de øvrige har ikke gyldige n1, n2 og t."));
    EXPECT_EQ(State(3), RowState::Stale);
}

TEST_F(RowOriginTest, GenberegnMarkeredeRaekkerStopsAtAFaultAndReportsIt)
{
    for (int row = 1; row <= 3; ++row) {
        Compute(row, "10", "10", "2");
        TypeOver(3, row, "3");
    }
    TypeOver(1, 2, "1");
    // n1 = 1, n2 = 1, t = 3: eta_squared = 9 / (9 + 0) = 1, and f_squared then divides by zero.
    TypeOver(2, 2, "1");  // 1 1 3: eta_squared is 1, f_squared divides by zero
    grid->selectAll();
    BoxAnswerer boxes;
    // Rows are handled in table order, so row 1 is computed before the fault in row 2 ends the
    // run.
    Form1->Edit->recomputeSelectedAction->trigger();
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].text, QStringLiteral("Floating point division by zero."));
    EXPECT_EQ(TableStatus::Shown(*Form1), QStringLiteral("Genberegningen standsede ved en regnefejl i række 2."));
    EXPECT_EQ(State(1), RowState::Current);
    // Row 2's eta_squared was written before f_squared faulted, while its f_squared cell keeps the
    // old 0.222.
    EXPECT_EQ(grid->Cells(4, 2), QStringLiteral(" 1.000"));
    EXPECT_EQ(grid->Cells(5, 2), QStringLiteral(" 0.222"));
    EXPECT_EQ(State(2), RowState::Stale);
    EXPECT_EQ(State(3), RowState::Stale) << "rows below the fault are left as they were";
    EXPECT_EQ(grid->Cells(4, 3), QStringLiteral(" 0.182"));
}

}  // namespace
