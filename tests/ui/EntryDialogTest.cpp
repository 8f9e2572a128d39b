/*
 * Drives the data-entry dialog Form2 the way a user does, through the main window's menu action,
 * Tab, Enter, Esc and mouse clicks, and checks its layout, its validation messages, the rows it
 * writes to the grid, and where the focus goes. Each test starts from the fixture's SetUp, which
 * selects '.' as the decimal separator and opens the dialog. Table-driven tests call Restart
 * between cases so that every case starts from a fresh window set. Fill types a data set into the
 * three fields. A BoxAnswerer is created just before the action under test, so its Seen() list
 * holds only the message boxes that action raised. Target, WidgetOf and NameOf turn controls into
 * short readable names, so a failed focus check prints which control held the focus.
 */
#include "tests/support/GuiTest.h"
#include "tests/support/WindowSetFixture.h"

#include "core/Numbers.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Design.h"
#include "ui/entry/Unit2.h"

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>

#include <limits>
#include <string>
#include <vector>

namespace {

// Texts are compared as std::string, which GoogleTest prints readably.
using Texts = std::vector<std::string>;

// toStdString yields UTF-8, so texts such as the Danish error messages compare byte for byte with
// the UTF-8 literals in this file.
std::string Str(const QString& text)
{
    return text.toStdString();
}

// Keeps the order in which the boxes appeared, so the tests check the sequence of messages as well
// as their texts.
Texts Messages(const BoxAnswerer& boxes)
{
    Texts texts;
    for (const SeenBox& box : boxes.Seen())
        texts.push_back(Str(box.text));
    return texts;
}

// One value for each of the six controls that can take the focus; table rows name a starting
// control with it.
enum class Target { N1, N2, T, Gem, Fortryd, Afslut };

// Form2 is read on every call instead of being cached, so the result follows whatever dialog the
// fixture currently holds.
QWidget* WidgetOf(Target target)
{
    switch (target) {
    case Target::N1: return Form2->Edit1;
    case Target::N2: return Form2->Edit2;
    case Target::T: return Form2->Edit3;
    case Target::Gem: return Form2->Button1;
    case Target::Fortryd: return Form2->Button2;
    case Target::Afslut: return Form2->Button3;
    }
    // Reached only for a value outside the enum, because the switch covers all six enumerators.
    return nullptr;
}

// Fields are named after their labels, buttons after their captions, any other widget after its
// class, and a null pointer becomes "none".
std::string NameOf(QWidget* widget)
{
    if (widget == Form2->Edit1)
        return "n1";
    if (widget == Form2->Edit2)
        return "n2";
    if (widget == Form2->Edit3)
        return "t";
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return Str(button->text());
    // Both branches are const char*, so a QLabel, for example, yields "QLabel" as a std::string.
    return widget ? widget->metaObject()->className() : "none";
}

}  // namespace

// The dialog opened from the menu, as the user opens it.
class EntryDialogTest : public WindowSetTest {
public:
    void SetUp() override
    {
        WindowSetTest::SetUp();
        // Set before Open, so every test runs with '.' unless a case changes the separator after
        // Restart.
        SetDecimalSeparator('.');
        Open();
    }

    // A fresh run for the next case of a table.
    void Restart()
    {
        // DestroyWindowSet and then SetUp again reset the separator and reopen the dialog, so each
        // case starts with empty fields, NextRow at 1 and a two-row grid.
        DestroyWindowSet();
        SetUp();
    }

    void Open()
    {
        // The menu action only asks for the window, and it is activated asynchronously, hence the
        // wait. An ASSERT failing here returns from Open only, not from the calling test.
        Form1->Indtast1->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
        // A freshly opened dialog must give its first focus to n1.
        EXPECT_EQ(NameOf(FocusOnceSettled(Form2->Edit1)), NameOf(Form2->Edit1));
    }

    // Types a data set into the three fields, reaching each one by Tab, so that a text already
    // there is selected and replaced.
    void Fill(const std::string& n1, const std::string& n2, const std::string& t)
    {
        // Six Tabs make one full round of the six focusable controls (Gem, Fortryd, Afslut, n1,
        // n2, t), so n1 is reached from any starting control.
        for (int i = 0; i < 6 && QApplication::focusWidget() != Form2->Edit1; ++i)
            KeyIntoFocus(Qt::Key_Tab);
        ASSERT_EQ(NameOf(QApplication::focusWidget()), "n1");
        const std::string* texts[] = {&n1, &n2, &t};
        for (int i = 0; i < 3; ++i) {
            // The first field already has the focus. Reaching n2 and t by Tab selects their whole
            // text, so the following Backspace removes it. For example, n2 holding "21" becomes
            // empty, and typing "20" leaves "20".
            if (i > 0)
                KeyIntoFocus(Qt::Key_Tab);
            KeyIntoFocus(Qt::Key_Backspace);
            TypeIntoFocus(QString::fromStdString(*texts[i]));
        }
        // A dropped key, or leftover text that was not selected, shows up here before any save is
        // attempted.
        ASSERT_EQ(Fields(), (Texts{n1, n2, t}));
    }

    // Button1 is the button captioned "Gem", as the layout test shows.
    void ClickGem() { QTest::mouseClick(Form2->Button1, Qt::LeftButton); }

    Texts Fields() const
    {
        return {Str(Form2->Edit1->text()), Str(Form2->Edit2->text()), Str(Form2->Edit3->text())};
    }

    // Columns 0 to 5 hold the row number, n1, n2, t, and two computed values written six
    // characters wide with three decimals; a space stands in place of the sign for positive
    // values.
    Texts Row(int row) const
    {
        Texts cells;
        for (int col = 0; col < 6; ++col)
            cells.push_back(Str(grid->Cells(col, row)));
        return cells;
    }

    // What Row returns for a row that was never written: six empty strings.
    const Texts emptyRow = Texts(6);
};

TEST_F(EntryDialogTest, IsLaidOutAsDesigned)
{
    EXPECT_EQ(Str(Form2->Caption()), "Indtast data");
    EXPECT_EQ(Form2->pos(), QPoint(Px(421), Px(257)));
    EXPECT_EQ(Form2->size(), QSize(Px(258), Px(199)));
    // The minimum size equals the maximum size, so the dialog cannot be resized.
    EXPECT_EQ(Form2->minimumSize(), Form2->maximumSize());
    const Qt::WindowFlags flags = Form2->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(Form2->font().pointSize(), 8);

    struct Control {
        const char* name;
        QWidget* widget;
        QWidget* container;
        QRect designed;
        std::string text;
    };
    // Rectangles are in design units and go through Px before comparison. The panels sit on the
    // central widget, the buttons on Panel1, and the labels and fields on Panel2.
    const Control controls[] = {
        {"Panel1", Form2->Panel1, Form2->centralWidget(), {0, 158, 258, 41}, {}},
        {"Panel2", Form2->Panel2, Form2->centralWidget(), {0, 0, 258, 158}, {}},
        {"Button2", Form2->Button2, Form2->Panel1, {7, 8, 75, 25}, "Fortryd"},
        {"Button1", Form2->Button1, Form2->Panel1, {90, 8, 75, 25}, "Gem"},
        {"Button3", Form2->Button3, Form2->Panel1, {175, 8, 75, 25}, "Afslut"},
        {"Label1", Form2->Label1, Form2->Panel2, {24, 24, 42, 24}, "n1 = "},
        {"Edit1", Form2->Edit1, Form2->Panel2, {80, 24, 113, 32}, ""},
        {"Label2", Form2->Label2, Form2->Panel2, {24, 61, 42, 24}, "n2 = "},
        {"Edit2", Form2->Edit2, Form2->Panel2, {79, 60, 112, 32}, ""},
        {"Label3", Form2->Label3, Form2->Panel2, {24, 102, 25, 24}, "t = "},
        {"Edit3", Form2->Edit3, Form2->Panel2, {79, 97, 111, 32}, ""},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.widget->parentWidget(), c.container);
        const QRect& d = c.designed;
        EXPECT_EQ(c.widget->geometry(), QRect(Px(d.left()), Px(d.top()), Px(d.width()), Px(d.height())));
        // Panels carry no text, so the text and font checks below are skipped for them.
        if (qobject_cast<TPanel*>(c.widget))
            continue;
        std::string text;
        if (auto* label = qobject_cast<QLabel*>(c.widget))
            text = Str(label->text());
        else if (auto* button = qobject_cast<QPushButton*>(c.widget))
            text = Str(button->text());
        else
            text = Str(qobject_cast<QLineEdit*>(c.widget)->text());
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(Str(c.widget->font().family()), "MS Sans Serif");
        EXPECT_EQ(c.widget->font().pointSize(), 11);
    }
    // QLineEdit limits input to 32767 characters by default; raising the limit to the int maximum
    // leaves the length of input effectively unlimited.
    for (QLineEdit* field : {Form2->Edit1, Form2->Edit2, Form2->Edit3})
        EXPECT_EQ(field->maxLength(), std::numeric_limits<int>::max());
    // Being the default button is what lets Enter in a field run "Gem", as the Enter test checks.
    EXPECT_TRUE(Form2->Button1->isDefault());
    EXPECT_FALSE(Form2->Button2->isDefault());
    EXPECT_FALSE(Form2->Button3->isDefault());
}

// Every press of "Gem" runs all three tests; each failure shows its message and moves the
// focus, so the focus ends in the last field that failed and nothing else changes.
TEST_F(EntryDialogTest, FailedTestsShowTheirMessagesInOrderAndChangeNothing)
{
    struct Case {
        const char* name;
        char separator;
        std::string n1, n2, t;
        Texts messages;
    };
    const std::string n1Error = "Fejl i n1-værdi";
    const std::string n2Error = "Fejl i n2-værdi";
    const std::string tError = "Fejl i t-værdi";
    // The messages list the failing fields in the order n1, n2, t. For example, 2147483648 is one
    // past the 32-bit maximum, so n1 fails, and so does the empty t.
    const Case cases[] = {
        {"all fields empty", '.', "", "", "", {n1Error, n2Error, tError}},
        {"n2 negative", '.', "12", "-1", "2", {n2Error}},
        {"n1 with a decimal point", '.', "5.0", "20", "2", {n1Error}},
        {"n1 with a decimal comma", ',', "5,0", "20", "2", {n1Error}},
        {"n1 beyond 32 bits and t empty", '.', "2147483648", "20", "", {n1Error, tError}},
        {"t with the comma when the point is the separator", '.', "20", "20", "2,5", {tError}},
        {"t with the point when the comma is the separator", ',', "20", "20", "2.5", {tError}},
        {"t a word", '.', "20", "20", "INF", {tError}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Set after Restart, because SetUp has just reset the separator to '.'.
        SetDecimalSeparator(c.separator);
        Fill(c.n1, c.n2, c.t);
        // Created after Fill, so only the boxes raised by this press of "Gem" are recorded.
        BoxAnswerer boxes;
        ClickGem();

        EXPECT_EQ(Messages(boxes), c.messages);
        for (const SeenBox& box : boxes.Seen()) {
            EXPECT_EQ(Str(box.title), "Information");
            EXPECT_EQ(box.icon, QMessageBox::Information);
        }
        // The last message belongs to the last failing field, and that field keeps the focus. For
        // example, all fields empty ends with the t message, so the expected focus is Edit3.
        QWidget* expectedFocus = c.messages.back() == tError    ? Form2->Edit3
                                 : c.messages.back() == n2Error ? Form2->Edit2
                                                                : Form2->Edit1;
        EXPECT_EQ(NameOf(FocusOnceSettled(expectedFocus)), NameOf(expectedFocus));
        EXPECT_TRUE(Form2->isVisible());
        EXPECT_EQ(Fields(), (Texts{c.n1, c.n2, c.t}));
        // A failed check leaves the grid as it was: two rows, row 1 still empty, and NextRow still
        // 1.
        EXPECT_EQ(grid->RowCount(), 2);
        EXPECT_EQ(Row(1), emptyRow);
        EXPECT_EQ(Form1->NextRow, 1);
    }
}

TEST_F(EntryDialogTest, TheMessageIsAModalBoxWithOneOkButton)
{
    // Only n1 is invalid, so exactly one box is expected.
    Fill("", "20", "2");
    bool inspected = false;
    // The callback inspects the modal box while it is shown, then closes it with Escape, which the
    // box maps to its only button.
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        inspected = true;
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButton(box->buttons().front()), QMessageBox::Ok);
        EXPECT_EQ(box->defaultButton(), box->buttons().front());
        EXPECT_EQ(box->escapeButton(), box->buttons().front());
        QTest::keyClick(box, Qt::Key_Escape);
    });
    BoxAnswerer rest;
    ClickGem();
    EXPECT_TRUE(inspected);
    // The answerer created after the callback sees nothing, which shows that no second box
    // followed.
    EXPECT_TRUE(rest.Seen().empty());
    EXPECT_EQ(NameOf(FocusOnceSettled(Form2->Edit1)), NameOf(Form2->Edit1));
}

// Accepted data sets go to the next row, numbered, with the field texts unchanged; the
// dialog rule lets n1 or n2 be 0. After each one the fields are empty and n1 has the focus.
TEST_F(EntryDialogTest, AcceptedDataSetsFillTheNextRowsOneAfterAnother)
{
    struct Case {
        std::string n1, n2, t;
        Texts row;
        int rowCount;
    };
    // Worked through for the first row: eta_squared = 2*2 / (2*2 + 20+20-2) = 4/42 ≈ 0.095, and
    // f_squared = 0.095 / (1 - 0.095) ≈ 0.105. Zeros in n1 and n2 make the denominator negative,
    // which gives -1.000 in the third row.
    const Case cases[] = {
        {"20", "20", "2", {"1", "20", "20", "2", " 0.095", " 0.105"}, 2},
        {"10", "12", "2.5", {"2", "10", "12", "2.5", " 0.238", " 0.312"}, 3},
        {"0", "0", "1", {"3", "0", "0", "1", "-1.000", "-0.500"}, 4},
        {"0", "1", "2", {"4", "0", "1", "2", " 1.333", "-4.000"}, 5},
        {"0", "0", "0", {"5", "0", "0", "0", "-0.000", "-0.000"}, 6},
        {" 007", "$14", " -2.10 ", {"6", " 007", "$14", " -2.10 ", " 0.150", " 0.176"}, 7},
    };
    int row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(row);
        Fill(c.n1, c.n2, c.t);
        BoxAnswerer boxes;
        ClickGem();
        EXPECT_TRUE(boxes.Seen().empty());
        EXPECT_EQ(Row(row), c.row);
        // Each save adds one row to the grid, so after row r has been written the grid holds r + 1
        // rows.
        EXPECT_EQ(grid->RowCount(), c.rowCount);
        EXPECT_EQ(Form1->NextRow, row + 1);
        // After a save, all three fields are empty and the dialog stays open for the next data
        // set.
        EXPECT_EQ(Fields(), Texts(3));
        EXPECT_EQ(NameOf(QApplication::focusWidget()), "n1");
        EXPECT_TRUE(Form2->isVisible());
        ++row;
    }
}

// A fault ends "Gem" where it strikes: the cells written so far stay, the fields keep their
// texts and the focus, NextRow stays, and the next good data set writes the same row again.
TEST_F(EntryDialogTest, AFaultLeavesTheRowHalfWrittenAndTheNextDataSetFillsIt)
{
    struct Case {
        std::string n1, n2, t;
        std::string message;
        std::string eta;
    };
    // Traced through the formula: 1,1,0 gives 0/0; 0,1,1 gives 1/(1-1). With 1,1,3, eta_squared =
    // 9/9 = 1, so the eta cell is written before f_squared divides by 1 - 1. With t = 1e9, t*t =
    // 1e18 absorbs the 18 in double precision, so eta_squared is also 1.
    const Case cases[] = {
        {"1", "1", "0", "Invalid floating point operation.", ""},
        {"0", "2", "0", "Invalid floating point operation.", ""},
        {"0", "1", "1", "Floating point division by zero.", ""},
        {"1", "0", "-1", "Floating point division by zero.", ""},
        {"1", "1", "3", "Floating point division by zero.", " 1.000"},
        {"10", "10", "1000000000", "Floating point division by zero.", " 1.000"},
        {"20", "20", "1e400", "Floating point overflow.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n1 + " " + c.n2 + " " + c.t);
        Restart();
        // A first data set in row 1, so that the faulting one makes the table grow.
        Fill("20", "20", "2");
        ClickGem();
        ASSERT_EQ(Form1->NextRow, 2);

        Fill(c.n1, c.n2, c.t);
        BoxAnswerer boxes;
        // Return pressed in t runs "Gem" through the default button.
        KeyIntoFocus(Qt::Key_Return);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        // Faults appear as critical boxes titled with the application title, unlike the
        // information boxes from the field checks.
        EXPECT_EQ(Str(boxes.Seen()[0].title), Str(Application->Title()));
        EXPECT_EQ(Str(boxes.Seen()[0].text), c.message);
        EXPECT_EQ(boxes.Seen()[0].icon, QMessageBox::Critical);
        // The number and the three texts are already written when the fault strikes; the eta cell
        // is filled only when the fault came in the f_squared step.
        EXPECT_EQ(Row(2), (Texts{"2", c.n1, c.n2, c.t, c.eta, ""}));
        EXPECT_EQ(grid->RowCount(), 3);
        EXPECT_EQ(Form1->NextRow, 2);
        EXPECT_EQ(Fields(), (Texts{c.n1, c.n2, c.t}));
        EXPECT_EQ(NameOf(FocusOnceSettled(Form2->Edit3)), NameOf(Form2->Edit3));

        // The good data set rewrites row 2 completely and only then advances NextRow, while row 1
        // stays as it was.
        Fill("10", "12", "2.5");
        ClickGem();
        EXPECT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(Row(2), (Texts{"2", "10", "12", "2.5", " 0.238", " 0.312"}));
        EXPECT_EQ(grid->RowCount(), 3);
        EXPECT_EQ(Form1->NextRow, 3);
        EXPECT_EQ(Row(1), (Texts{"1", "20", "20", "2", " 0.095", " 0.105"}));
    }
}

// Rows added by the file reader advance the same counter, so numbering goes on after them.
TEST_F(EntryDialogTest, NumberingContinuesAfterRowsAddedByOtherProducers)
{
    for (int i = 1; i <= 3; ++i) {
        // BeginDataSet returns the row to fill, and EndDataSet advances the shared counter. Three
        // rounds fill rows 1 to 3 and leave four grid rows.
        const int row = Form1->BeginDataSet();
        grid->SetCells(1, row, QString::number(10 * i));
        Form1->EndDataSet();
    }
    ASSERT_EQ(grid->RowCount(), 4);
    Fill("20", "20", "2");
    ClickGem();
    EXPECT_EQ(Row(4), (Texts{"4", "20", "20", "2", " 0.095", " 0.105"}));
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(Form1->NextRow, 5);
    // The dialog's row was written below row 3, so the earlier rows are untouched.
    EXPECT_EQ(Str(grid->Cells(1, 3)), "30");
}

// Enter without Shift, Ctrl or Alt presses the focused button, or "Gem" from a field; Esc does
// nothing, since the dialog has no cancel button.
TEST_F(EntryDialogTest, EnterPressesTheFocusedButtonOrGemAndEscDoesNothing)
{
    enum class Outcome { Saved, Hidden, Nothing };
    struct Case {
        const char* name;
        Target focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Outcome outcome;
    };
    const Case cases[] = {
        {"Enter in n1", Target::N1, Qt::Key_Return, Qt::NoModifier, Outcome::Saved},
        {"Enter in n2", Target::N2, Qt::Key_Return, Qt::NoModifier, Outcome::Saved},
        {"keypad Enter in t", Target::T, Qt::Key_Enter, Qt::KeypadModifier, Outcome::Saved},
        {"Enter on Gem", Target::Gem, Qt::Key_Return, Qt::NoModifier, Outcome::Saved},
        {"Enter on Fortryd", Target::Fortryd, Qt::Key_Return, Qt::NoModifier, Outcome::Hidden},
        {"Enter on Afslut", Target::Afslut, Qt::Key_Return, Qt::NoModifier, Outcome::Hidden},
        {"Shift+Enter in t", Target::T, Qt::Key_Return, Qt::ShiftModifier, Outcome::Nothing},
        {"Ctrl+Enter in n1", Target::N1, Qt::Key_Return, Qt::ControlModifier, Outcome::Nothing},
        {"Alt+Enter on Fortryd", Target::Fortryd, Qt::Key_Return, Qt::AltModifier, Outcome::Nothing},
        {"Esc in n1", Target::N1, Qt::Key_Escape, Qt::NoModifier, Outcome::Nothing},
        {"Esc on Gem", Target::Gem, Qt::Key_Escape, Qt::NoModifier, Outcome::Nothing},
        {"Esc on Fortryd", Target::Fortryd, Qt::Key_Escape, Qt::NoModifier, Outcome::Nothing},
    };
    const Texts typed = {"20", "20", "2"};
    const Texts saved = {"1", "20", "20", "2", " 0.095", " 0.105"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Fill(typed[0], typed[1], typed[2]);
        QWidget* target = WidgetOf(c.focus);
        // The focus is set with the Tab reason, as if the control had been reached by keyboard.
        target->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(NameOf(FocusOnceSettled(target)), NameOf(target));
        BoxAnswerer boxes;
        KeyIntoFocus(c.key, c.modifiers);

        EXPECT_TRUE(boxes.Seen().empty());
        EXPECT_EQ(Form2->isVisible(), c.outcome != Outcome::Hidden);
        // Only a save fills row 1 and clears the fields; Hidden and Nothing leave row 1 empty and
        // keep the typed texts.
        EXPECT_EQ(Row(1), c.outcome == Outcome::Saved ? saved : emptyRow);
        EXPECT_EQ(Fields(), c.outcome == Outcome::Saved ? Texts(3) : typed);
        // The focus is checked only for Nothing: a save moves the focus to n1, and hiding the
        // dialog takes the focus away from it.
        if (c.outcome == Outcome::Nothing) {
            EXPECT_EQ(NameOf(QApplication::focusWidget()), NameOf(target));
        }
    }
}

// The keyboard order is Gem, Fortryd, Afslut, n1, n2, t and round again; a field reached by
// the keyboard selects its whole text, one reached by the mouse does not.
TEST_F(EntryDialogTest, TabGoesThroughTheButtonsFirstAndSelectsTheFieldTexts)
{
    // Fill ends with the focus in t.
    Fill("20", "21", "2.5");
    ASSERT_EQ(NameOf(QApplication::focusWidget()), "t");

    Texts forward;
    // Seven Tabs go once round all six controls and one step more, which shows the wrap back to
    // Gem.
    for (int i = 0; i < 7; ++i) {
        KeyIntoFocus(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        forward.push_back(NameOf(focus));
        if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
            EXPECT_EQ(Str(edit->selectedText()), Str(edit->text())) << NameOf(focus);
        }
    }
    EXPECT_EQ(forward, (Texts{"Gem", "Fortryd", "Afslut", "n1", "n2", "t", "Gem"}));

    Texts backward;
    for (int i = 0; i < 6; ++i) {
        // Shift+Tab is delivered as Backtab with Shift held, as a real keyboard sends it.
        KeyIntoFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        backward.push_back(NameOf(QApplication::focusWidget()));
    }
    EXPECT_EQ(backward, (Texts{"t", "n2", "n1", "Afslut", "Fortryd", "Gem"}));

    QTest::mouseClick(Form2->Edit2, Qt::LeftButton, {}, Form2->Edit2->rect().center());
    EXPECT_EQ(NameOf(QApplication::focusWidget()), "n2");
    EXPECT_FALSE(Form2->Edit2->hasSelectedText());
}

// "Fortryd", "Afslut" and the close box only hide the dialog; it comes back with its texts and
// the focus in n1, and the program goes on.
TEST_F(EntryDialogTest, ClosingHidesTheDialogAndReopeningShowsTheSameTexts)
{
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"Fortryd", [] { QTest::mouseClick(Form2->Button2, Qt::LeftButton); }},
        {"Afslut", [] { QTest::mouseClick(Form2->Button3, Qt::LeftButton); }},
        {"close box", [] { Form2->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The pointer is kept so that the test can show that reopening brings back the same
        // object, not a new one.
        TForm2* const dialog = Form2;
        // The "x" in n2 would fail the field check, but closing never checks the fields.
        Fill("12", "x", "3");
        c.close();
        EXPECT_FALSE(Form2->isVisible());
        EXPECT_TRUE(Form1->isVisible());
        // "Afslut" only hides the dialog; the application is not terminated.
        EXPECT_FALSE(Application->Terminated());

        Open();
        EXPECT_EQ(Form2, dialog);
        EXPECT_EQ(Fields(), (Texts{"12", "x", "3"}));
        // Reopening puts the focus in n1 with its whole text selected.
        EXPECT_EQ(Str(Form2->Edit1->selectedText()), "12");
        EXPECT_EQ(Row(1), emptyRow);
    }
}

// Whenever the user comes back to the dialog from another window of the program, the focus
// goes to n1; opening it while it is open shows the one window again.
TEST_F(EntryDialogTest, ComingBackFromTheMainWindowPutsTheFocusInN1)
{
    // Two ways back to the dialog: activating its window directly, and choosing its menu item
    // again.
    const std::function<void()> comeBack[] = {
        [] { Form2->activateWindow(); },
        [] { Form1->Indtast1->trigger(); },
    };
    // There is no Restart between the rounds, so the second round retypes over the texts left by
    // the first.
    for (const auto& back : comeBack) {
        Fill("20", "20", "2");
        ASSERT_EQ(NameOf(QApplication::focusWidget()), "t");
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        back();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
        EXPECT_EQ(NameOf(FocusOnceSettled(Form2->Edit1)), NameOf(Form2->Edit1));
    }
    int dialogs = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        dialogs += qobject_cast<TForm2*>(window) && window->isVisible();
    EXPECT_EQ(dialogs, 1);
}

TEST_F(EntryDialogTest, AltWithALetterTypesNothingButAltGrStillDoes)
{
    // Alt with a letter is treated as a shortcut and types nothing into the field.
    KeyIntoFocus(Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(Fields(), (Texts{"", "", ""}));
    // AltGr is simulated as Ctrl+Alt with a text, the combination Windows reports for it; the "@"
    // must reach n1.
    QKeyEvent altGr(QEvent::KeyPress, Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
    QApplication::sendEvent(QApplication::focusWidget(), &altGr);
    EXPECT_EQ(Fields(), (Texts{"@", "", ""}));
}
