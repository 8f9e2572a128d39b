#include "tests/support/GuiTest.h"
#include "tests/support/WindowSetFixture.h"

#include "platform/Application.h"
#include "ui/plot/ForestView.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/TableEffects.h"

#include <QAction>
#include <QClipboard>

// Under LC_ALL=da_DK.UTF-8, as a Danish user starts the program.
class PlotDanishTest : public WindowSetTest {
protected:
    void SetUp() override
    {
        if (UserDecimalSeparator() != ',')
            GTEST_SKIP() << "the da_DK.UTF-8 locale is not installed";
        WindowSetTest::SetUp();
    }
};

TEST_F(PlotDanishTest, ReportTextAndAxisSpeakTheDecimalComma)
{
    SetRow(1, "10", "12", "2,5");
    ASSERT_TRUE(grid->MoveTo(4, 1));
    ASSERT_EQ(grid->Cells(5, 1), QStringLiteral(" 0.312"));
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // f_squared is exactly 0.3125: the tie goes to the even digit.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("t(20) = 2,50, p = ,021, η² = ,24, f² = 0,31\n"));

    Form1->Effektplot1->trigger();
    TPlotForm* plot = Form1->Effects->Plot();
    ASSERT_TRUE(plot);
    QStringList ticks;
    for (const AxisTick& tick : plot->View->Painter()->Axis().Ticks())
        ticks << QString::fromStdString(tick.label);
    EXPECT_EQ(ticks, (QStringList{"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"}));
}
