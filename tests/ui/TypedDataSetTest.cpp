#include "tests/support/GuiTest.h"
#include "tests/support/WindowSetFixture.h"

#include "platform/Controls.h"
#include "ui/entry/Unit2.h"
#include "ui/main/TableHistory.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

class TypedDataSetTest : public WindowSetTest {
protected:
    // Typed as a user types a row: each value, then Tab.
    void TypeRow(int row, const QString& n1, const QString& n2, const QString& t)
    {
        ASSERT_TRUE(grid->MoveTo(1, row));
        for (const QString& value : {n1, n2, t}) {
            TypeIntoFocus(value);
            KeyIntoFocus(Qt::Key_Tab);
        }
    }
    void EnterThroughTheDialog(const char* n1, const char* n2, const char* t)
    {
        Form1->Indtast1->trigger();
        Form2->Edit1->setText(n1);
        Form2->Edit2->setText(n2);
        Form2->Edit3->setText(t);
        Form2->Button1->click();
        Form2->Hide();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        grid->setFocus();
    }
    QStringList RowTexts(int row) const
    {
        QStringList cells;
        for (int col = 0; col < grid->ColCount(); ++col)
            cells << grid->Cells(col, row);
        return cells;
    }
};

// The hint on the empty table invites typing: a row typed there is not lost to the next data
// set from "Indtast".
TEST_F(TypedDataSetTest, ARowTypedAndThenADataSetFromIndtastBothSurvive)
{
    TypeRow(1, "10", "12", "2.5");
    EXPECT_EQ(grid->Col(), 4);
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.238"));
    EXPECT_EQ(Form1->NextRow, 2);
    EXPECT_EQ(grid->RowCount(), 2);

    EnterThroughTheDialog("20", "20", "-3");
    EXPECT_EQ(RowTexts(1), (QStringList{"", "10", "12", "2.5", " 0.238", " 0.312"}));
    EXPECT_EQ(RowTexts(2), (QStringList{"2", "20", "20", "-3", " 0.191", " 0.237"}));
    EXPECT_EQ(Form1->NextRow, 3);
    EXPECT_EQ(grid->RowCount(), 3);
}

// Only a complete row at NextRow becomes a data set; rows typed elsewhere, incomplete rows and
// rows that are not valid leave NextRow where it is.
TEST_F(TypedDataSetTest, OnlyAValidRowTypedAtNextRowAdvancesIt)
{
    const struct {
        const char* name;
        const char* n1;
        const char* t;
        int nextRowBefore;
        int nextRowAfter;
    } cases[] = {
        {"complete, at NextRow", "10", "2.5", 1, 2},
        {"n1 missing", "", "2.5", 1, 1},
        {"t not a number", "10", "x", 1, 1},
        {"above NextRow", "10", "2.5", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyWindowSet();
        SetUp();
        SetRow(1, c.n1, "12", c.t);
        if (c.nextRowBefore > 1)
            grid->SetRowCount(c.nextRowBefore);
        Form1->NextRow = c.nextRowBefore;
        ClickCell(4, 1);
        EXPECT_EQ(Form1->NextRow, c.nextRowAfter);
    }
}

// Down or Enter on the last row add an empty row to type into once that row holds a data set;
// a complete row typed at NextRow is computed on the way. Enter in the cell editor only closes
// it, as on every row; the next Enter goes on.
TEST_F(TypedDataSetTest, DownOrEnterOnTheLastRowAddsARowBelowADataSet)
{
    enum class How { Down, EnterInTheEditor, EnterTwice, Enter };
    const struct {
        const char* name;
        const char* n1;
        bool computedFirst;
        How how;
        bool added;
        int col;
    } cases[] = {
        {"Down below a typed row", "10", false, How::Down, true, 3},
        {"Enter ending the typing of t", "10", false, How::EnterInTheEditor, false, 3},
        {"Enter ending the typing of t, then Enter", "10", false, How::EnterTwice, true, 1},
        {"Enter below a computed row", "10", true, How::Enter, true, 1},
        {"Down below an incomplete row", "", false, How::Down, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyWindowSet();
        SetUp();
        SetRow(1, c.n1, "12", "");
        if (c.computedFirst) {
            grid->SetCells(3, 1, "2.5");
            ClickCell(4, 1);
        }
        ASSERT_TRUE(grid->MoveTo(3, 1));
        if (!c.computedFirst) {
            Key(Qt::Key_2);
            TypeIntoFocus(".5");
        }
        switch (c.how) {
        case How::Down: KeyIntoFocus(Qt::Key_Down); break;
        case How::EnterInTheEditor: KeyIntoFocus(Qt::Key_Return); break;
        case How::EnterTwice:
            KeyIntoFocus(Qt::Key_Return);
            Key(Qt::Key_Return);
            break;
        case How::Enter: Key(Qt::Key_Return); break;
        }
        EXPECT_EQ(grid->RowCount(), c.added ? 3 : 2);
        EXPECT_EQ(Form1->NextRow, c.added ? 2 : 1);
        EXPECT_EQ(grid->Row(), c.added ? 2 : 1);
        EXPECT_EQ(grid->Col(), c.col);
        if (c.added) {
            EXPECT_EQ(grid->InplaceEditor(), nullptr);
            EXPECT_EQ(grid->Cells(5, 1), QStringLiteral(" 0.312"));
            EXPECT_EQ(RowTexts(2), (QStringList{"", "", "", "", "", ""}));
        }
    }

    // The next data set fills the row that was added, and the table keeps its usual count.
    DestroyWindowSet();
    SetUp();
    SetRow(1, "10", "12", "2.5");
    ASSERT_TRUE(grid->MoveTo(3, 1));
    Key(Qt::Key_Down);
    ASSERT_EQ(grid->RowCount(), 3);
    EnterThroughTheDialog("20", "20", "-3");
    EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("20"));
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(Form1->NextRow, 3);
}

TEST_F(TypedDataSetTest, DownOnAnyOtherRowOnlyMovesAndTheAddedRowIsOneStepToUndo)
{
    SetRow(2, "10", "12", "2.5");
    Form1->NextRow = 3;
    ASSERT_TRUE(grid->MoveTo(2, 1));
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->RowCount(), 3);

    Key(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(Form1->History->undoAction->text(), QStringLiteral("&Fortryd ny række"));
    Form1->History->undoAction->trigger();
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(Form1->NextRow, 3);
}

TEST_F(TypedDataSetTest, AFaultInTheTypedRowAddsNoRowAndKeepsTheCurrentCell)
{
    SetRow(1, "1", "1", "0");
    ASSERT_TRUE(grid->MoveTo(3, 1));
    BoxAnswerer boxes;
    Key(Qt::Key_Down);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].text, QStringLiteral("Invalid floating point operation."));
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(Form1->NextRow, 1);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 3);
}

// The next key after a click on a row's "Nummer" goes into that row, not into the cell that
// was current before.
TEST_F(TypedDataSetTest, AClickOnNummerMakesTheRowsN1Current)
{
    SetRow(3, "", "", "");
    ASSERT_TRUE(grid->MoveTo(3, 1));
    ClickCell(0, 2);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 5, 2}));
    Key(Qt::Key_7);
    KeyIntoFocus(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("7"));
    EXPECT_EQ(grid->Cells(3, 1), QString());
}
