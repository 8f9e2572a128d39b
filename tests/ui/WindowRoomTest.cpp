/*
 * Checks that the main window makes room for what it shows. The status bar must grow with its font
 * so the whole status line stays inside it, also after the font is doubled. Choosing a confidence
 * level must widen the window for the bound columns while keeping its frame within the screen's
 * available area. When the window already spans that area, the level must instead be shown by
 * scrolling the table sideways, with the window's width unchanged.
 */
#include "tests/support/GuiTest.h"
#include "tests/support/WindowSetFixture.h"

#include "platform/Controls.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/TableStatus.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QScreen>
#include <QStatusBar>

namespace {

using WindowRoomTest = WindowSetTest;

// The status text's whole line, descenders and underscores included, lies inside the bar.
void ExpectWholeLineShown(const TForm1& form)
{
    // The label is found by its object name; a null result stops the check before anything is
    // measured.
    const auto* label = form.StatusBar1->findChild<QLabel*>(QStringLiteral("tableStatus"));
    ASSERT_NE(label, nullptr);
    const QFontMetrics metrics(label->font());
    // A full line height of the label's own font includes the descenders below the baseline, so a
    // shorter contents rectangle would clip them.
    EXPECT_GE(label->contentsRect().height(), metrics.height()) << "scale " << form.devicePixelRatio();
    EXPECT_TRUE(form.StatusBar1->rect().contains(label->geometry())) << "scale " << form.devicePixelRatio();
}

TEST_F(WindowRoomTest, TheStatusBarIsAsHighAsItsTextNeeds)
{
    TableStatus::Show(*Form1, [] { return QStringLiteral("5 datasæt indlæst fra data20_da.txt, heraf 0 uden resultat."); });
    QTest::qWait(100);
    ExpectWholeLineShown(*Form1);

    // A larger font, as a user's scale setting gives it, makes the bar grow with it.
    QFont larger = Form1->StatusBar1->font();
    // Doubling the point size (9 pt becomes 18 pt, say) is followed by a pause so the bar's layout
    // can settle before the line is measured again.
    larger.setPointSize(larger.pointSize() * 2);
    Form1->StatusBar1->setFont(larger);
    QTest::qWait(100);
    ExpectWholeLineShown(*Form1);
}

TEST_F(WindowRoomTest, ChoosingALevelWidensTheWindowForTheBoundColumns)
{
    const int before = Form1->width();
    const QRect available = Form1->screen()->availableGeometry();
    Form1->Columns->level95Action->trigger();
    const int last = grid->ColCount() - 1;
    QTRY_VERIFY(Form1->width() > before);
    const int needed = grid->horizontalHeader()->length();
    // Either the whole header fits the viewport, or the frame has reached the available width and
    // the window can grow no further.
    QTRY_VERIFY(grid->viewport()->width() >= needed || Form1->frameGeometry().width() >= available.width());
    EXPECT_TRUE(available.contains(Form1->frameGeometry()));
    // Whatever still does not fit is scrolled to: the first bound column is in view.
    QTRY_VERIFY(grid->columnViewportPosition(TableColumn::FirstChosen) >= 0 &&
                grid->columnViewportPosition(TableColumn::FirstChosen) +
                        grid->columnWidth(TableColumn::FirstChosen) <=
                    grid->viewport()->width());
    // The last column, the new upper bound, must have a real width rather than a collapsed one.
    EXPECT_GT(grid->columnWidth(last), 0);
}

TEST_F(WindowRoomTest, AWindowAsWideAsTheScreenScrollsToTheNewColumnsInstead)
{
    const QRect available = Form1->screen()->availableGeometry();
    // This is the frame's extra width over the client width, so the resize below makes the frame
    // exactly as wide as the available area.
    const int border = Form1->frameGeometry().width() - Form1->width();
    Form1->move(available.topLeft());
    Form1->resize(available.width() - border, Form1->height());
    // Widening column 1 to the screen's width makes the table overflow its viewport before the
    // level is chosen, so widening the window cannot help.
    grid->horizontalHeader()->resizeSection(1, available.width());
    QCoreApplication::processEvents();
    const int width = Form1->width();
    Form1->Columns->level99Action->trigger();
    QTRY_VERIFY(grid->columnViewportPosition(TableColumn::FirstChosen) >= 0 &&
                grid->columnViewportPosition(TableColumn::FirstChosen) < grid->viewport()->width());
    EXPECT_GT(grid->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(Form1->width(), width);
}

}  // namespace
