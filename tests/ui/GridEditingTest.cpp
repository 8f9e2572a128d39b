/*
 * Drives the main table from the keyboard and mouse through the WindowSetTest fixture, and checks
 * how the in-place editor opens, what text it starts with, when its text reaches the cell, and how
 * commit, Escape and cell moves end it. Key sends a key to the table, while KeyIntoFocus and
 * TypeIntoFocus send keys to whatever has focus, which is the editor while one is open. Cells(col,
 * row) reads a cell, with row 0 as the header row. InplaceEditor is null whenever no editor is
 * open.
 */
#include "tests/support/GuiTest.h"
#include "tests/support/WindowSetFixture.h"

#include <QLineEdit>

using GridEditingTest = WindowSetTest;

TEST_F(GridEditingTest, APrintableKeyReplacesTheTextAndTheCellFollowsEveryKeystroke)
{
    // The cell holds "99" before the edit, so the "1" after the first key shows that the digit
    // replaced the old text rather than being added to it.
    SetRow(1, "99", "", "");
    Key(Qt::Key_1);
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("1"));
    TypeIntoFocus("0");
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("10"));
    KeyIntoFocus(Qt::Key_Return);
    EXPECT_EQ(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("10"));
}

TEST_F(GridEditingTest, BackspaceEmptiesTheCell)
{
    SetRow(1, "123", "", "");
    // Backspace sent to the table, with no editor open, is enough to empty the current cell.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(grid->Cells(1, 1), QString());
}

TEST_F(GridEditingTest, EnterSelectsTheWholeTextAndF2PutsTheCaretAfterIt)
{
    SetRow(1, "12", "", "");
    Key(Qt::Key_Return);
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->InplaceEditor()->selectedText(), QStringLiteral("12"));
    // Enter in the open editor commits it and closes it, so the F2 below opens a fresh editor.
    KeyIntoFocus(Qt::Key_Return);
    ASSERT_EQ(grid->InplaceEditor(), nullptr);

    Key(Qt::Key_F2);
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    // With nothing selected the caret sits after the text, so the typed "3" is appended and "12"
    // becomes "123".
    EXPECT_FALSE(grid->InplaceEditor()->hasSelectedText());
    TypeIntoFocus("3");
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("123"));
}

TEST_F(GridEditingTest, EscapeGivesBackTheTextFromBeforeTheEdit)
{
    struct Case {
        const char* name;
        int openingKey;
        const char* typed;
    };
    const Case cases[] = {
        {"F2, then a digit after the text", Qt::Key_F2, "3"},
        {"a digit that replaced the text", Qt::Key_7, "8"},
        {"Backspace that emptied the cell", Qt::Key_Backspace, ""},
        {"Enter, then the whole text typed over", Qt::Key_Return, "99"},
    };
    // Each case opens the editor in its own way on a cell holding "12" and types something that
    // changes the cell. Escape must then undo a change the cell already shows, and the cursor must
    // stay on the same cell.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRow(1, "12", "", "");
        // The current cell is set explicitly, so each case starts from (1, 1) whatever the
        // previous case left.
        ASSERT_TRUE(grid->MoveTo(1, 1));
        Key(c.openingKey);
        ASSERT_NE(grid->InplaceEditor(), nullptr);
        TypeIntoFocus(QString::fromUtf8(c.typed));
        EXPECT_NE(grid->Cells(1, 1), QStringLiteral("12")) << "the cell follows the editor";
        KeyIntoFocus(Qt::Key_Escape);
        EXPECT_EQ(grid->InplaceEditor(), nullptr);
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("12"));
        EXPECT_EQ(grid->Col(), 1);
        EXPECT_EQ(grid->Row(), 1);
    }
}

// Typed as into a spreadsheet: each value, then Tab; Shift+Tab goes back. At the end of a row
// Tab goes on at the start of the next, and Shift+Tab the other way.
TEST_F(GridEditingTest, TabAndShiftTabCommitAndMoveToTheNextOrPreviousCell)
{
    SetRow(2, "", "", "");
    // The digit opens the editor with "2" and the typed "4" makes "24". After each Tab, typing
    // opens the editor in the next cell.
    Key(Qt::Key_2);
    TypeIntoFocus("4");
    KeyIntoFocus(Qt::Key_Tab);
    TypeIntoFocus("26");
    KeyIntoFocus(Qt::Key_Tab);
    TypeIntoFocus("2,2");
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("24"));
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("26"));
    EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("2,2"));
    EXPECT_EQ(grid->Col(), 3);

    // Shift+Tab arrives as Key_Backtab with Shift. It commits "2,2", closes the editor and moves
    // one column left.
    KeyIntoFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("2,2"));
    EXPECT_EQ(grid->Col(), 2);
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 3);

    // These cases cover wrapping at the table's edges. Tab past column 5 goes to column 1 of the
    // next row, so column 0 is never a stop. At the first and the last cell the cursor stays where
    // it is.
    const struct {
        const char* name;
        int fromCol, fromRow;
        int key;
        Qt::KeyboardModifiers modifiers;
        int toCol, toRow;
    } moves[] = {
        {"Tab at the end of a row", 5, 1, Qt::Key_Tab, Qt::NoModifier, 1, 2},
        {"Shift+Tab at the start of a row", 1, 2, Qt::Key_Backtab, Qt::ShiftModifier, 5, 1},
        {"Shift+Tab at the first cell", 1, 1, Qt::Key_Backtab, Qt::ShiftModifier, 1, 1},
        {"Tab at the last cell", 5, 2, Qt::Key_Tab, Qt::NoModifier, 5, 2},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        ASSERT_TRUE(grid->MoveTo(move.fromCol, move.fromRow));
        Key(move.key, move.modifiers);
        EXPECT_EQ(grid->Col(), move.toCol);
        EXPECT_EQ(grid->Row(), move.toRow);
        // Focus must stay on the table after a wrap or a blocked move, rather than passing to the
        // next widget in the window's tab order.
        EXPECT_EQ(grid, QApplication::focusWidget()) << "Tab stays in the table";
    }
}

TEST_F(GridEditingTest, LeftAndRightMoveTheCaretButUpAndDownMoveTheCell)
{
    SetRow(2, "", "", "");
    Key(Qt::Key_F2);
    TypeIntoFocus("15");
    // Left moves the caret between "1" and "5", so the "0" lands in the middle and gives "105".
    // Right only moves the caret back, so the column stays 1.
    KeyIntoFocus(Qt::Key_Left);
    TypeIntoFocus("0");
    KeyIntoFocus(Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("105"));
    // Down commits the editor as it moves to row 2.
    KeyIntoFocus(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->InplaceEditor(), nullptr);
}

TEST_F(GridEditingTest, AResultCellCanBeTypedOverUntilTheRowIsComputedAgain)
{
    SetRow(1, "10", "12", "2.5");
    // This clicks the eta_squared result cell of a row whose result " 0.238" was computed from 10,
    // 12 and 2.5.
    ClickCell(4, 1);
    ASSERT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.238"));
    TypeIntoFocus("x");
    KeyIntoFocus(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral("x"));
    // Leaving the result column and coming back recomputes the row, which overwrites the typed
    // "x".
    Key(Qt::Key_Left);
    Key(Qt::Key_Right);
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.238"));
}

TEST_F(GridEditingTest, ASecondClickOnTheCurrentCellOpensTheEditor)
{
    SetRow(1, "10", "", "");
    ClickCell(2, 1);
    EXPECT_EQ(grid->InplaceEditor(), nullptr);
    // The wait is longer than the double-click interval, so the second click counts as another
    // single click on the current cell rather than as a double click. The editor may open only
    // once the event loop runs, hence QTRY_VERIFY.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    ClickCell(2, 1);
    QTRY_VERIFY(grid->InplaceEditor() != nullptr);
}

// On a busy machine the window system delivers Enter and a click elsewhere in one batch, before
// the events that the Enter posted. The editor is committed and closed all the same, and Qt has
// nothing to warn about (an editor that "does not belong to this view").
TEST_F(GridEditingTest, EnterAndAClickElsewhereInOneBatchCommitTheTextQuietly)
{
    SetRow(1, "12", "", "");
    SetRow(2, "", "", "");
    // Collects Qt warnings for the whole test, so the final check can show the first one.
    const QtWarningCollector warnings;
    Key(Qt::Key_F2);
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    // The keys go straight to the editor and the click straight to the viewport, with no event
    // processing between them. All three therefore arrive before anything the Enter posts, and
    // processEvents then runs everything at once.
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_3);
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Return);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 2).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("123"));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(warnings.Seen().empty()) << warnings.Seen().front().toStdString();
}
