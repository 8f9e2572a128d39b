#include "tests/support/GuiTest.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "core/RowOrigins.h"
#include "platform/Controls.h"
#include "ui/entry/Unit2.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/DataFiles.h"
#include "ui/main/EditMenu.h"
#include "ui/main/RecomputeAtOnce.h"
#include "ui/main/TableHistory.h"
#include "ui/main/TableOrigins.h"
#include "ui/main/TableStatus.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QColor>
#include <QMessageBox>

#include <vector>

namespace {

// Everything that belongs to the table's rows: every cell, each row's origin, NextRow.
struct Table {
    QStringList cells;
    std::vector<RowState> states;
    int32_t nextRow = 0;
    bool operator==(const Table&) const = default;
};

void PrintTo(const Table& table, std::ostream* os)
{
    *os << "NextRow " << table.nextRow << ", " << table.states.size() << " rows: "
        << table.cells.join('|').toStdString();
}

class UndoTest : public WindowSetTest {
protected:
    TableHistory& History() const { return *Form1->History; }
    RowState State(int row) const { return Form1->Origins->Origins().State(row); }
    bool Dimmed(int col, int row) const
    {
        return grid->model()->index(row - 1, col).data(Qt::ForegroundRole).canConvert<QColor>();
    }
    QString Status() const { return TableStatus::Shown(*Form1); }

    // The table once the computed columns have caught up with it.
    Table Snapshot() const
    {
        EXPECT_TRUE(Form1->Columns->WaitForRuns());
        Table table;
        for (int row = 0; row < grid->RowCount(); ++row) {
            for (int col = 0; col < grid->ColCount(); ++col)
                table.cells << grid->Cells(col, row);
            table.states.push_back(State(row));
        }
        table.nextRow = Form1->NextRow;
        return table;
    }

    void Paste(int col, int row, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        ASSERT_TRUE(grid->MoveTo(col, row));
        Key(Qt::Key_V, Qt::ControlModifier);
    }
    // Types over a cell as a user does: the first key opens the editor, Enter closes it.
    void TypeOver(int col, int row, const QString& text)
    {
        ASSERT_TRUE(grid->MoveTo(col, row));
        grid->setFocus();
        TypeIntoFocus(text);
        KeyIntoFocus(Qt::Key_Return);
        // The editor closes through queued calls, and its step is made after them.
        QTest::qWait(20);
    }
    // The keys work in the main window once it is active again (after a message box, say).
    void Undo() { KeyInWindow(Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { KeyInWindow(Qt::Key_Y, Qt::ControlModifier); }
    void KeyInWindow(int key, Qt::KeyboardModifiers modifiers)
    {
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        Key(key, modifiers);
    }
    QString UndoText() const { return Form1->History->undoAction->text().remove('&'); }
    QString RedoText() const { return Form1->History->redoAction->text().remove('&'); }

    TestFolder folder_;
};

TEST_F(UndoTest, FortrydAndGentagHaveTheirKeysAndNameTheStep)
{
    EXPECT_EQ(History().undoAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(History().redoAction->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    EXPECT_FALSE(History().undoAction->isEnabled());
    EXPECT_FALSE(History().redoAction->isEnabled());
    EXPECT_EQ(UndoText(), QStringLiteral("Fortryd"));

    Paste(1, 1, QStringLiteral("10\t12\t2.5"));
    EXPECT_EQ(UndoText(), QStringLiteral("Fortryd indsættelse"));
    TypeOver(3, 1, QStringLiteral("9"));
    EXPECT_EQ(UndoText(), QStringLiteral("Fortryd skrivning"));
    Undo();
    EXPECT_EQ(Status(), QStringLiteral("Fortrudt: skrivning."));
    EXPECT_EQ(UndoText(), QStringLiteral("Fortryd indsættelse"));
    EXPECT_EQ(RedoText(), QStringLiteral("Gentag skrivning"));
    Redo();
    EXPECT_EQ(Status(), QStringLiteral("Gentaget: skrivning."));
    EXPECT_FALSE(History().redoAction->isEnabled());
}

// Typing over t puts the row out of date; taking it back brings the text and the row's
// computation back, and each redo key makes it again.
TEST_F(UndoTest, TypingIsTakenBackWithTheRowsOriginAndMadeAgainByEitherKey)
{
    Paste(1, 1, QStringLiteral("10\t12\t2.5"));
    ASSERT_EQ(State(1), RowState::Current);
    for (const Qt::KeyboardModifiers modifiers : {Qt::ControlModifier | Qt::ShiftModifier, Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        const int key = modifiers & Qt::ShiftModifier ? Qt::Key_Z : Qt::Key_Y;
        TypeOver(3, 1, QStringLiteral("9"));
        ASSERT_EQ(State(1), RowState::Stale);
        Undo();
        EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("2.5"));
        EXPECT_EQ(State(1), RowState::Current);
        EXPECT_FALSE(Dimmed(4, 1));
        KeyInWindow(key, modifiers);
        EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("9"));
        EXPECT_EQ(State(1), RowState::Stale);
        EXPECT_TRUE(Dimmed(4, 1));
        Undo();
    }
}

// The case that lost a row: a paste that started on the last filled row overwrote it. One
// Ctrl+Z gives back the row, its results and NextRow, and takes away the rows the paste added.
TEST_F(UndoTest, APasteOverTheLastRowIsOneStepThatGivesTheRowBack)
{
    Paste(1, 1, QStringLiteral("10\t12\t2.5\n20\t20\t-3\n5\t5\t1.5\n"));
    const Table before = Snapshot();
    Paste(1, 3, QStringLiteral("7\t8\t9\n11\t12\t1.2\n"));
    ASSERT_EQ(grid->Cells(1, 3), QStringLiteral("7"));
    const Table after = Snapshot();
    ASSERT_EQ(after.nextRow, 5);

    Undo();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(grid->Cells(4, 3), QStringLiteral(" 0.220"));
    // The cells that came back are marked, and no recomputation ran on the way.
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 3, 5, 3}));
    Redo();
    EXPECT_EQ(Snapshot(), after);
    Undo();
    Undo();
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(Form1->NextRow, 1);
    EXPECT_FALSE(History().undoAction->isEnabled());
}

TEST_F(UndoTest, AMoveThatRecomputesIsAStepOfItsOwn)
{
    Paste(1, 1, QStringLiteral("10\t12\t2.5"));
    TypeOver(3, 1, QStringLiteral("4"));
    const Table typed = Snapshot();
    ClickCell(4, 1);
    ASSERT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.444"));
    Undo();
    EXPECT_EQ(Snapshot(), typed);
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.238"));
    EXPECT_TRUE(Dimmed(4, 1)) << "the results again belong to the t before";
    Undo();
    EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("2.5"));
    EXPECT_EQ(State(1), RowState::Current);
}

TEST_F(UndoTest, WithGenberegnStraksTypingAndItsRecomputationAreOneStep)
{
    Form1->AtOnce->SetOn(true);
    Paste(1, 1, QStringLiteral("10\t12\t2.5"));
    TypeOver(3, 1, QStringLiteral("4"));
    ASSERT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.444"));
    Undo();
    EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("2.5"));
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.238"));
    EXPECT_EQ(State(1), RowState::Current);
    Form1->AtOnce->SetOn(false);
}

// Delete and "Ryd tabel" come back whole: texts, origins, NextRow, and the bounds that follow
// the origins.
TEST_F(UndoTest, DeleteAndRydTabelAreTakenBackWithTheComputedColumns)
{
    Form1->Columns->SetLevel(ConfidenceLevel::Percent95);
    Paste(1, 1, QStringLiteral("10\t12\t2.5\n20\t20\t-3\n5\t5\t1.5\n"));
    const Table before = Snapshot();
    ASSERT_FALSE(grid->Cells(6, 2).isEmpty());

    grid->SelectCells({1, 1, 3, 2});
    Key(Qt::Key_Delete);
    ASSERT_TRUE(grid->Cells(3, 2).isEmpty());
    Undo();
    EXPECT_EQ(Snapshot(), before);

    WhenModal([](QWidget* modal) {
        for (QAbstractButton* button : qobject_cast<QMessageBox*>(modal)->buttons())
            if (button->text() == QStringLiteral("Ja"))
                button->click();
    });
    Form1->Edit->clearTableAction->trigger();
    ASSERT_EQ(grid->RowCount(), 2);
    ASSERT_EQ(Form1->NextRow, 1);
    Undo();
    EXPECT_EQ(Snapshot(), before);
    Redo();
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(Form1->NextRow, 1);
    EXPECT_EQ(State(1), RowState::NoResults);
}

// A load is one step, also when it fills again the row that a fault interrupted.
TEST_F(UndoTest, ALoadIsOneStepAndGivesBackTheRowItFilledAgain)
{
    {
        BoxAnswerer boxes;
        LoadDataFiles(*Form1, {folder_.Write("fault.txt", "10 10 2\n1 1 2\n12 14 -3\n")});
        ASSERT_EQ(boxes.Seen().size(), 1u);
    }
    ASSERT_EQ(Form1->NextRow, 2);
    ASSERT_EQ(grid->Cells(4, 2), QStringLiteral(" 1.000"));
    const Table before = Snapshot();

    Form1->LoadDataFile(folder_.Write("good.txt", "10 12 2.5\n20 20 -3\n5 5 x\n"));
    ASSERT_EQ(grid->RowCount(), 5);
    const Table after = Snapshot();
    EXPECT_EQ(UndoText(), QStringLiteral("Fortryd indlæsning"));
    Undo();
    EXPECT_EQ(Snapshot(), before);
    Redo();
    EXPECT_EQ(Snapshot(), after);
}

TEST_F(UndoTest, TheEntryDialogsGemIsAStep)
{
    Form1->Indtast1->trigger();
    Form2->Edit1->setText(QStringLiteral("20"));
    Form2->Edit2->setText(QStringLiteral("20"));
    Form2->Edit3->setText(QStringLiteral("2"));
    Form2->Button1->click();
    ASSERT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.095"));
    Form2->Hide();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    grid->setFocus();
    EXPECT_EQ(UndoText(), QStringLiteral("Fortryd indtastning"));
    Undo();
    EXPECT_EQ(grid->Cells(0, 1), QString());
    EXPECT_EQ(grid->Cells(4, 1), QString());
    EXPECT_EQ(Form1->NextRow, 1);
    EXPECT_EQ(State(1), RowState::NoResults);
}

// In the open cell editor, Ctrl+Z is the editor's: it takes back keys typed there, not steps
// of the table.
TEST_F(UndoTest, CtrlZInTheCellEditorIsTheEditorsOwn)
{
    Paste(1, 1, QStringLiteral("10\t12\t2.5"));
    ASSERT_TRUE(grid->MoveTo(2, 1));
    TypeIntoFocus(QStringLiteral("34"));
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    KeyIntoFocus(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("10")) << "the paste stays";
    EXPECT_EQ(History().Stack().index(), 1);
}

// What the steps hold is bounded: past the budget, the oldest steps are forgotten and can no
// longer be undone, while the newest always can.
TEST_F(UndoTest, StepsPastTheBudgetAreForgottenOldestFirst)
{
    const std::size_t budget = TableHistory::Budget;
    TableHistory::Budget = 1;
    Paste(1, 1, QStringLiteral("10\t12\t2.5\n20\t20\t-3"));
    Paste(1, 2, QStringLiteral("7"));
    TableHistory::Budget = budget;
    EXPECT_TRUE(History().undoAction->isEnabled());
    Undo();
    EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("20"));
    EXPECT_FALSE(History().undoAction->isEnabled());
    Undo();
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("10"));
    Redo();
    EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("7"));
}

}  // namespace
