/*
 * Tests the main window's "Rediger" menu and the table's context menu that shares its actions:
 * their order and keys, copy in its three forms, paste into the table or an open cell editor,
 * select all, clearing cells, naming a row, undo and redo, and clearing the whole table only after
 * a question when data is not saved. EditMenuTest builds on WindowSetTest, adding FillThreeRows
 * for a typical table and AnswerQuestion, which answers the next message box from inside
 * WhenModal. EditItem runs five of the items twice each, once by key and once through the menu.
 */
#include "tests/support/GuiTest.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "platform/Application.h"
#include "ui/main/EditMenu.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/TableHint.h"
#include "ui/main/TableStatus.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/TableEffects.h"

#include <QAction>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include <functional>

namespace {

QString Plain(QString caption)
{
    // Removes the '&' that marks a menu item's access key, so captions compare as the user reads
    // them.
    return caption.remove(QLatin1Char('&'));
}

QStringList Captions(const QList<QAction*>& actions)
{
    QStringList captions;
    for (const QAction* action : actions)
        captions << (action->isSeparator() ? QStringLiteral("-") : Plain(action->text()));
    return captions;
}

QList<QAction*> Items(const QList<QAction*>& actions)
{
    QList<QAction*> items;
    for (QAction* action : actions)
        if (!action->isSeparator())
            items << action;
    return items;
}

class EditMenuTest : public WindowSetTest {
protected:
    EditMenu& Edit() const { return *Form1->Edit; }
    TableHint* Hint() const { return Form1->StringGrid1->findChild<TableHint*>(); }

    void FillThreeRows()
    {
        // Three rows: two numeric t values and an "x" that is not a number.
        SetRow(1, "10", "12", "2.5");
        SetRow(2, "20", "20", "-3");
        SetRow(3, "5", "5", "x");
        // SetRow does not move NextRow, so it is set to the row after the data by hand.
        Form1->NextRow = 4;
    }

    // Answers the next question box with the button of this text and says what it asked.
    void AnswerQuestion(const QString& button, QString& asked)
    {
        // asked is captured by reference, so the caller's string must outlive the dialog; every
        // button whose text matches is clicked.
        WhenModal([button, &asked](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            asked = box->text();
            for (QAbstractButton* candidate : box->buttons())
                if (candidate->text() == button)
                    candidate->click();
        });
    }
};

TEST_F(EditMenuTest, RedigerStandsBetweenDataAndVisWithItsItemsAndKeys)
{
    EXPECT_EQ(Captions(Form1->MainMenu1->actions()),
              (QStringList{"Data", "Rediger", "Vis", "Forklaring", "Om målene"}));
    const QStringList items = {"Fortryd", "Gentag", "-", "Kopiér", "Kopiér med overskrifter", "Kopiér som tekst",
                               "Indsæt", "Markér alt", "-", "Navngiv række…", "Genberegn markerede rækker", "-",
                               "Ryd markerede celler", "Ryd tabel"};
    EXPECT_EQ(Captions(Edit().editMenu->actions()), items);
    // The table's context menu shows the very same actions.
    EXPECT_EQ(Items(grid->ContextMenu()->actions()), Items(Edit().editMenu->actions()));
    EXPECT_EQ(Captions(grid->ContextMenu()->actions()), items);
    EXPECT_EQ(Edit().copyAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(Edit().copyAsTextAction->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    EXPECT_EQ(Edit().pasteAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
    EXPECT_EQ(Edit().selectAllAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(Edit().clearCellsAction->shortcut(), QKeySequence(Qt::Key_Delete));
}

// Each item works from its key while the table has the focus, and from the menu.
struct ItemCase {
    const char* name;
    // Pointer to the EditMenu member holding the action, so one case can trigger the action
    // through the menu or send its key.
    QAction* EditMenu::*item;
    int key;
    Qt::KeyboardModifiers modifiers;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const ItemCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditItem : public EditMenuTest, public ::testing::WithParamInterface<std::tuple<ItemCase, bool>> {
protected:
    void Use()
    {
        // byKey sends the item's key to the table, which has focus from SetUp; otherwise the
        // action is triggered directly.
        const auto& [item, byKey] = GetParam();
        if (byKey)
            Key(item.key, item.modifiers);
        else
            (Edit().*item.item)->trigger();
        // Lets queued work from the key or action finish before the test looks at the table or
        // clipboard.
        QCoreApplication::processEvents();
    }
};

TEST_P(EditItem, DoesItsWork)
{
    const ItemCase& item = std::get<0>(GetParam());
    FillThreeRows();
    // Clicking a cell of column 4 computes that row, so results exist for copies that include
    // them.
    ClickCell(4, 1);  // computes row 1
    // Columns 1 and 2 of rows 1 and 2, copied as "10\t12\n20\t20".
    grid->SelectCells({1, 1, 2, 2});
    // Emptied so a copy that did nothing cannot pass on an earlier clipboard.
    SetClipboard(QString());
    const std::string name = item.name;
    if (name == "Kopier") {
        Use();
        EXPECT_EQ(Clipboard(), QStringLiteral("10\t12\n20\t20"));
    } else if (name == "KopierSomTekst") {
        grid->SelectCells({1, 1, 5, 1});
        Use();
        EXPECT_TRUE(Clipboard().contains(QStringLiteral("η²")));
    } else if (name == "Indsaet") {
        SetClipboard(QStringLiteral("7\t8\t9"));
        // The paste starts at the current cell: column 1 of row 3, filling columns 1 to 3 of that
        // row.
        grid->MoveTo(1, 3);
        Use();
        EXPECT_EQ(grid->Cells(1, 3), QStringLiteral("7"));
        EXPECT_EQ(grid->Cells(3, 3), QStringLiteral("9"));
    } else if (name == "MarkerAlt") {
        Use();
        // Select all covers every cell but header row 0 and name column 0.
        EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, grid->ColCount() - 1, grid->RowCount() - 1}));
    } else if (name == "RydMarkeredeCeller") {
        Use();
        EXPECT_EQ(grid->Cells(1, 1), QString());
        EXPECT_EQ(grid->Cells(2, 2), QString());
        // Column 3 lies outside the selection and keeps its value.
        EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("2.5"));
    }
}

// Five cases times both ways gives ten tests, named for example "KopierByKey" and "KopierByMenu".
INSTANTIATE_TEST_SUITE_P(
    ByKeyAndByMenu, EditItem,
    ::testing::Combine(::testing::Values(ItemCase{"Kopier", &EditMenu::copyAction, Qt::Key_C, Qt::ControlModifier},
                                         ItemCase{"KopierSomTekst", &EditMenu::copyAsTextAction, Qt::Key_C,
                                                  Qt::ControlModifier | Qt::ShiftModifier},
                                         ItemCase{"Indsaet", &EditMenu::pasteAction, Qt::Key_V, Qt::ControlModifier},
                                         ItemCase{"MarkerAlt", &EditMenu::selectAllAction, Qt::Key_A, Qt::ControlModifier},
                                         ItemCase{"RydMarkeredeCeller", &EditMenu::clearCellsAction,
                                                  Qt::Key_Delete, Qt::NoModifier}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "ByKey" : "ByMenu");
    });

// The header line is the headers as saved: one line each, though the table may show a bound's
// header on two. Each line starts with the row's "Nummer", which names it.
TEST_F(EditMenuTest, KopierMedOverskrifterPutsTheBlocksHeadersOnTheFirstLine)
{
    FillThreeRows();
    ClickCell(4, 1);
    // The 95% level adds the lower-bound column; the computation runs in the background, hence the
    // wait for Running to end.
    Form1->Columns->level95Action->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return !Form1->Columns->Running(); }));
    const QChar mark = QLatin1Char(UserDecimalSeparator());
    // Columns 3 to 6 of rows 1 and 2: t, eta_squared, f_squared and the eta_squared lower bound.
    grid->SelectCells({3, 1, 6, 2});
    // The same fourth item is triggered once from each menu, each after emptying the clipboard.
    for (QMenu* menu : {Edit().editMenu, grid->ContextMenu()}) {
        SetClipboard(QString());
        // After "Fortryd", "Gentag" and "Kopiér".
        QAction* item = Items(menu->actions())[3];
        ASSERT_EQ(Plain(item->text()), QStringLiteral("Kopiér med overskrifter"));
        item->trigger();
        // "#" stands for the user's decimal mark, with which result cells are copied.
        EXPECT_EQ(Clipboard().toStdString(), QStringLiteral("Nummer\tt\teta_squared\tf_squared\teta_squared 95% nedre\n"
                                                            "\t2#5\t0#238\t0#312\t0#003\n"
                                                            "\t-3\t\t\t")
                                                 .replace('#', mark)
                                                 .toStdString());
    }
    // Kopiér alone stays without them.
    Edit().copyAction->trigger();
    EXPECT_TRUE(Clipboard().startsWith(QStringLiteral("2.5\t"))) << Clipboard().toStdString();
}

// "Navngiv række…" names the current row in "Nummer", as one step; the keys still cannot
// reach "Nummer", and a copy with headers carries the name.
TEST_F(EditMenuTest, NavngivRaekkeNamesTheCurrentRowAsOneStep)
{
    FillThreeRows();
    ASSERT_TRUE(grid->MoveTo(2, 2));
    // Answers the name dialog with typed and accept or reject, and returns the prompt the dialog
    // showed.
    const auto name = [this](const QString& typed, bool accept) {
        QString prompt;
        WhenModal([&prompt, typed, accept](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            prompt = dialog->labelText();
            dialog->setTextValue(typed);
            accept ? dialog->accept() : dialog->reject();
        });
        Edit().nameRowAction->trigger();
        return prompt;
    };
    // Leading and trailing blanks are dropped and the tab becomes a single space.
    EXPECT_EQ(name(QStringLiteral(" Berg\t2004 "), true), QStringLiteral("Navn på række 2:"));
    EXPECT_EQ(grid->Cells(0, 2), QStringLiteral("Berg 2004"));
    // A rejected dialog changes nothing.
    name(QStringLiteral("Holm"), false);
    EXPECT_EQ(grid->Cells(0, 2), QStringLiteral("Berg 2004"));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 2);

    ASSERT_TRUE(grid->MoveTo(1, 2));
    // Left from column 1 stays in column 1: the keys cannot reach the name column 0.
    Key(Qt::Key_Left);
    EXPECT_EQ(grid->Col(), 1);
    grid->SelectCells({1, 2, 2, 3});
    Edit().copyWithHeadersAction->trigger();
    EXPECT_EQ(Clipboard(), QStringLiteral("Nummer\tn1\tn2\nBerg 2004\t20\t20\n\t5\t5"));

    // The undo item's caption names the step, and one undo removes the name whole, which one redo
    // puts back.
    EXPECT_EQ(Plain(Edit().undoAction->text()), QStringLiteral("Fortryd navngivning"));
    Edit().undoAction->trigger();
    EXPECT_EQ(grid->Cells(0, 2), QString());
    Edit().redoAction->trigger();
    EXPECT_EQ(grid->Cells(0, 2), QStringLiteral("Berg 2004"));
}

// A spreadsheet under the same settings reads every number of a copy: t typed with a point
// comes with the user's mark, like the results beside it.
TEST_F(EditMenuTest, CopyWritesInputsAndResultsWithTheUsersDecimalMark)
{
    const QString mark = QString(QLatin1Char(UserDecimalSeparator()));
    // Row 1's t is typed with the user's mark, row 2's with a point; both must come out with the
    // mark.
    SetRow(1, "10", "12", QString("2#5").replace('#', mark).toUtf8().constData());
    SetRow(2, "20", "20", "2.50");
    ClickCell(4, 1);
    grid->SelectCells({1, 1, 5, 2});
    Edit().copyAction->trigger();
    // Row 2 was not computed, so its two result cells are empty in the copy.
    EXPECT_EQ(Clipboard(), QStringLiteral("10\t12\t2#5\t0#238\t0#312\n20\t20\t2#50\t\t").replace('#', mark));
    TestFolder folder;
    Form1->SaveResultFile(folder.Path("r.txt"));
    EXPECT_TRUE(ReadFile(folder.Path("r.txt")).contains("\t20\t20\t2.50\t")) << "a saved file keeps t as typed";
}

TEST_F(EditMenuTest, DeleteEmptiesTheSelectedBlockOnly)
{
    FillThreeRows();
    grid->SetCells(0, 2, QStringLiteral("2"));
    // Columns 2 and 3 of rows 1 and 2; the checks around them show nothing outside that block is
    // touched, nor NextRow.
    grid->SelectCells({2, 1, 3, 2});
    Key(Qt::Key_Delete);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("10"));
    EXPECT_EQ(grid->Cells(2, 1), QString());
    EXPECT_EQ(grid->Cells(3, 1), QString());
    EXPECT_EQ(grid->Cells(2, 2), QString());
    EXPECT_EQ(grid->Cells(3, 2), QString());
    EXPECT_EQ(grid->Cells(1, 2), QStringLiteral("20"));
    EXPECT_EQ(grid->Cells(0, 2), QStringLiteral("2"));
    EXPECT_EQ(grid->Cells(3, 3), QStringLiteral("x"));
    EXPECT_EQ(grid->Cells(2, 0), QStringLiteral("n2"));
    EXPECT_EQ(Form1->NextRow, 4);
}

TEST_F(EditMenuTest, DeleteInAnOpenEditorStaysTheEditorsKey)
{
    SetRow(1, "123", "", "");
    // F2 opens the cell editor on "123"; Home then Delete removes its first character, giving
    // "23".
    Key(Qt::Key_F2);
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    KeyIntoFocus(Qt::Key_Home);
    KeyIntoFocus(Qt::Key_Delete);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("23"));
}

TEST_F(EditMenuTest, RydTabelAsksAndNejKeepsEverything)
{
    FillThreeRows();
    QString asked;
    AnswerQuestion(QStringLiteral("Nej"), asked);
    Edit().clearTableAction->trigger();
    EXPECT_EQ(asked, EditMenu::ClearQuestion());
    EXPECT_EQ(asked, QStringLiteral("Tabellen indeholder data, der ikke er gemt. Ryd den alligevel?"));
    // With "Nej" all four rows, the data and NextRow stay as they were.
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Cells(3, 3), QStringLiteral("x"));
    EXPECT_EQ(Form1->NextRow, 4);
}

TEST_F(EditMenuTest, RydTabelWithJaGoesBackToTheStartAndThePlotFollows)
{
    // The 95% level gives column 6 a value to check before the clear.
    Form1->Columns->SetLevel(ConfidenceLevel::Percent95);
    FillThreeRows();
    ClickCell(4, 1);
    ClickCell(4, 2);
    ASSERT_FALSE(grid->Cells(6, 1).isEmpty());
    TPlotForm* plot = Form1->Effects->ShowPlot();
    // QTRY_COMPARE retries until the plot shows one line per computed row.
    QTRY_COMPARE(plot->Rows().LineCount(), 2);
    // The plot window took activation; the main window and its table get it back before the
    // key-free clear.
    Form1->activateWindow();
    grid->setFocus();

    QString asked;
    AnswerQuestion(QStringLiteral("Ja"), asked);
    Edit().clearTableAction->trigger();
    EXPECT_EQ(asked, EditMenu::ClearQuestion());
    // Two rows remain: the header row and one empty data row, with column headers kept.
    EXPECT_EQ(grid->RowCount(), 2);
    for (int col = 0; col < grid->ColCount(); ++col)
        EXPECT_EQ(grid->Cells(col, 1), QString()) << col;
    EXPECT_EQ(grid->Cells(4, 0), QStringLiteral("eta_squared"));
    EXPECT_EQ(Form1->NextRow, 1);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    // The clear also ends any background computation and empties the plot.
    EXPECT_FALSE(Form1->Columns->Running());
    QTRY_COMPARE(plot->Rows().LineCount(), 0);

    // The next data set goes into row 1 again.
    const int row = Form1->BeginDataSet();
    EXPECT_EQ(row, 1);
}

TEST_F(EditMenuTest, RydTabelOnAnEmptyTableAsksNothing)
{
    // BoxAnswerer records any message box, so an empty record proves no question was asked.
    BoxAnswerer boxes;
    Edit().clearTableAction->trigger();
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_EQ(grid->RowCount(), 2);
}

// "Ryd tabel" asks only about data that is not saved: a table just saved, or holding a file
// just loaded into it and nothing else, is cleared at once, also when undo brought it back
// to that point.
TEST_F(EditMenuTest, RydTabelAsksOnlyAboutDataThatIsNotSaved)
{
    TestFolder folder;
    const QString data = folder.Write("data.txt", "10 12 2.5\n20 20 -3\n");
    // Each step that uses keys first waits for the main window to be active, since a box answered
    // in an earlier case may have held activation.
    const auto paste = [this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        grid->setFocus();
        SetClipboard(QStringLiteral("10\t12\t2.5\n20\t20\t-3"));
        Key(Qt::Key_V, Qt::ControlModifier);
    };
    const auto save = [&folder] { Form1->SaveResultFile(folder.Path("r.txt")); };
    const auto type = [this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        grid->setFocus();
        ASSERT_TRUE(grid->MoveTo(3, 1));
        TypeIntoFocus(QStringLiteral("9"));
        KeyIntoFocus(Qt::Key_Return);
        // A short wait lets the finished edit reach the table before the next step.
        QTest::qWait(20);
    };
    const auto undo = [this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        Key(Qt::Key_Z, Qt::ControlModifier);
    };
    const auto load = [&data] { Form1->LoadDataFile(data); };
    const struct {
        const char* name;
        std::vector<std::function<void()>> work;
        bool asks;
    } cases[] = {
        {"pasted", {paste}, true},
        {"pasted and saved", {paste, save}, false},
        {"saved, then typed", {paste, save, type}, true},
        {"saved, typed and undone", {paste, save, type, undo}, false},
        {"loaded into an empty table", {load}, false},
        {"loaded, then typed", {load, type}, true},
        {"loaded into a table with data", {paste, load}, true},
        {"loaded twice", {load, load}, true},
    };
    // Cases run one after another on one table; each ends with the table cleared to two rows, so
    // the next starts empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& step : c.work)
            step();
        ASSERT_TRUE(grid->RowCount() > 2);
        bool asked = false;
        {
            BoxAnswerer boxes;
            Edit().clearTableAction->trigger();
            // BoxAnswerer goes out of scope here, so it does not answer the second question below.
            asked = !boxes.Seen().empty();
        }
        EXPECT_EQ(asked, c.asks);
        if (asked) {
            EXPECT_GT(grid->RowCount(), 2) << "the answer Nej keeps the table";
            QString asked;
            AnswerQuestion(QStringLiteral("Ja"), asked);
            // Answered "Ja" this time, so the table is cleared for the next case.
            Edit().clearTableAction->trigger();
        }
        ASSERT_EQ(grid->RowCount(), 2);
    }
}

TEST_F(EditMenuTest, CtrlVOfABlockIntoAFreshEditorPastesTheBlock)
{
    SetClipboard(QStringLiteral("10\t12\t2.5\n20\t20\t-3\n"));
    // Return opens an empty editor on cell (1, 1); a block pasted into it leaves the editor and
    // fills the table from there.
    Key(Qt::Key_Return);
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    KeyIntoFocus(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("10"));
    EXPECT_EQ(grid->Cells(3, 2), QStringLiteral("-3"));
    // Pasted as from the table: the rows are computed.
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.238"));
    EXPECT_EQ(Form1->NextRow, 3);
}

TEST_F(EditMenuTest, CtrlVOfABlockAfterASecondClickOnAFilledCellPastesTheBlock)
{
    SetRow(1, "99", "", "");
    SetClipboard(QStringLiteral("10\t12\t2.5"));
    ClickCell(1, 1);
    // Waiting past the double-click interval makes the second click a separate click, which opens
    // the editor with "99" selected.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    ClickCell(1, 1);
    QTRY_VERIFY(grid->InplaceEditor() != nullptr);
    ASSERT_EQ(grid->InplaceEditor()->selectedText(), QStringLiteral("99"));
    KeyIntoFocus(Qt::Key_V, Qt::ControlModifier);
    // With the whole old text selected, a block replaces it in the table rather than in the
    // editor.
    EXPECT_EQ(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("10"));
    EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("2.5"));
}

TEST_F(EditMenuTest, OneCellOrAnEditorInUseTakesTheTextUpToTheFirstTab)
{
    SetClipboard(QStringLiteral("7"));
    Key(Qt::Key_Return);
    // A single value goes into the editor, which stays open.
    KeyIntoFocus(Qt::Key_V, Qt::ControlModifier);
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("7"));

    // Once something is typed, a block gives the editor its first cell only.
    SetClipboard(QStringLiteral("10\t12\n20\t20"));
    TypeIntoFocus("1");
    KeyIntoFocus(Qt::Key_V, Qt::ControlModifier);
    ASSERT_NE(grid->InplaceEditor(), nullptr);
    // The editor held "7", "1" was typed, and only the block's first cell "10" was added: "7110".
    // No new rows are made.
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("7110"));
    EXPECT_EQ(grid->Cells(2, 1), QString());
    EXPECT_EQ(grid->RowCount(), 2);
}

TEST_F(EditMenuTest, TheHintShowsOnTheEmptyTableAndGoesWithTheFirstText)
{
    ASSERT_NE(Hint(), nullptr);
    EXPECT_TRUE(Hint()->Shown());
    EXPECT_TRUE(Hint()->Label()->isVisible());
    EXPECT_EQ(Hint()->Label()->text(),
              QStringLiteral("Skriv n1, n2 og t i tabellen, vælg Data > Indtast (Ctrl+N), indlæs en fil (Ctrl+O) "
                             "eller indsæt fra et regneark (Ctrl+V)."));
    // Below the empty row, within the table.
    EXPECT_GE(Hint()->Label()->geometry().top(), grid->CellRect(1, 1).bottom());
    EXPECT_LE(Hint()->Label()->geometry().right(), grid->viewport()->width());

    TypeIntoFocus("1");
    EXPECT_FALSE(Hint()->Shown());
    // Backspace removes the typed "1" and Return ends the edit, leaving the table empty and the
    // hint back.
    KeyIntoFocus(Qt::Key_Backspace);
    KeyIntoFocus(Qt::Key_Return);
    EXPECT_TRUE(Hint()->Shown());

    SetClipboard(QStringLiteral("10\t12\t2.5\n20\t20\t-3"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(Hint()->Shown());
    QString asked;
    // "Ja" clears the pasted rows, and the empty table shows the hint again.
    AnswerQuestion(QStringLiteral("Ja"), asked);
    Edit().clearTableAction->trigger();
    EXPECT_TRUE(Hint()->Shown());
}

}  // namespace
