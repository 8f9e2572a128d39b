/*
 * Checks how the program ends. The "Afslut" command shows the credit window Form4 and starts
 * Timer1, and the program ends about 2500 ms later even if more commands, a message box or a file
 * dialog come in the meantime. The main window's close box ends the program at once, with no
 * credit window or question. Each test builds the window set and shows Form1; RunWith then
 * schedules its steps on single-shot timers and runs the application's event loop until it ends,
 * returning how long it ran. A 15-second guard turns a hang into a failure.
 */
#include "tests/support/GuiTest.h"

#include "app/WindowSet.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/Timer.h"
#include "ui/credit/Unit4.h"
#include "ui/entry/Unit2.h"
#include "ui/main/Unit1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Each test runs in a process of its own: ending the program ends its event loops for good.
class ExitSequenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateWindowSet();
        Form1->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }

    // Runs the program's event loop with the given steps scheduled; returns when it ended,
    // with the milliseconds it ran.
    qint64 RunWith(const std::vector<std::pair<int, std::function<void()>>>& steps)
    {
        // Each step fires after its delay in milliseconds once Run has started the event loop.
        for (const auto& [at, step] : steps)
            QTimer::singleShot(at, step);
        // A broken exit must fail the test, not hang it.
        QTimer::singleShot(15000, [] { ADD_FAILURE() << "the program did not end"; QCoreApplication::exit(); });
        QElapsedTimer clock;
        clock.start();
        // Run returns only when the event loop ends, so the elapsed time covers the whole wait.
        Application->Run();
        return clock.elapsed();
    }
};

TEST_F(ExitSequenceTest, AfslutShowsTheCreditWindowAndEndsTheProgram2500msLater)
{
    bool creditShown = false;
    bool timerRunning = false;
    // The credit window and the timer are read right after the trigger, inside the same step.
    const qint64 ran = RunWith({{0, [&] {
                                     Form1->Afslut1->trigger();
                                     creditShown = Form4->isVisible();
                                     timerRunning = Form1->Timer1->Enabled();
                                 }}});
    EXPECT_TRUE(creditShown);
    EXPECT_TRUE(timerRunning);
    // 2450 leaves 50 ms of slack below the 2500 ms wait.
    EXPECT_GE(ran, 2450);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(ExitSequenceTest, ASecondAfslutDoesNotRestartTheTimer)
{
    int remainingAfterSecond = -1;
    const qint64 ran = RunWith({{0, [] { Form1->Afslut1->trigger(); }},
                                {1000, [&] {
                                     Form1->Afslut1->trigger();
                                     remainingAfterSecond = Form1->Timer1->RemainingTime();
                                 }}});
    // The second trigger comes at 1000 ms: a restarted timer would show about 2500 ms left, while
    // one that kept running shows about 1500, and 1550 allows 50 ms of slack.
    EXPECT_GE(remainingAfterSecond, 0);
    EXPECT_LE(remainingAfterSecond, 1550);
    EXPECT_GE(ran, 2450);
}

TEST_F(ExitSequenceTest, TheCloseBoxEndsTheProgramAtOnceEvenDuringTheWait)
{
    const qint64 ran = RunWith({{0, [] { Form1->Afslut1->trigger(); }}, {200, [] { Form1->close(); }}});
    // Under 2000 ms shows the close did not wait for the timer.
    EXPECT_LT(ran, 2000);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(ExitSequenceTest, TheCloseBoxEndsWithoutCreditWindowOrQuestionAlsoWithUnsavedRows)
{
    // A filled cell leaves the table with unsaved content, yet neither a question nor the credit
    // window may appear.
    Form1->StringGrid1->SetCells(1, 1, "unsaved");
    BoxAnswerer boxes;
    bool creditShown = true;
    RunWith({{0, [&] {
                  Form1->close();
                  creditShown = Form4->isVisible();
              }}});
    EXPECT_FALSE(creditShown);
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(ExitSequenceTest, TheCreditWindowCannotBeClosed)
{
    Form1->Afslut1->trigger();
    // close() is called without the event loop running; the window must stay visible and offer no
    // close button.
    Form4->close();
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_FALSE(Form4->windowFlags() & Qt::WindowCloseButtonHint);
}

// An open box or file dialog must not keep the program alive when the timer fires.
TEST_F(ExitSequenceTest, AnOpenMessageBoxDoesNotKeepTheProgramAlive)
{
    const qint64 ran = RunWith({{0, [] { Form1->Afslut1->trigger(); }},
                                {100, [] { ShowInformation(QStringLiteral("Ubesvaret")); }}});
    EXPECT_GE(ran, 2450);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(ExitSequenceTest, AnOpenFileDialogDoesNotKeepTheProgramAlive)
{
    int rowsBefore = Form1->StringGrid1->RowCount();
    // At 100 ms the load command opens its file dialog; the program still ends, and no rows are
    // added.
    RunWith({{0, [] { Form1->Afslut1->trigger(); }}, {100, [] { Form1->Indls1->trigger(); }}});
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Form1->StringGrid1->RowCount(), rowsBefore);
}

TEST_F(ExitSequenceTest, ADataSetAddedDuringTheWaitIsAddedNormally)
{
    // At 300 ms the entry dialog adds 20, 20, 2; it lands in row 1 numbered 1 with result 0.095,
    // and NextRow moves to 2.
    RunWith({{0, [] { Form1->Afslut1->trigger(); }},
             {300, [] {
                  Form1->Indtast1->trigger();
                  Form2->Edit1->setText("20");
                  Form2->Edit2->setText("20");
                  Form2->Edit3->setText("2");
                  Form2->Button1->click();
              }}});
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Form1->StringGrid1->Cells(0, 1), QStringLiteral("1"));
    EXPECT_EQ(Form1->StringGrid1->Cells(4, 1), QStringLiteral(" 0.095"));
    EXPECT_EQ(Form1->NextRow, 2);
}
