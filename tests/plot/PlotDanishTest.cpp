#include "tests/support/GuiTest.h"
#include "tests/support/WindowSetFixture.h"

#include "core/Measures.h"
#include "platform/Application.h"
#include "ui/language/LanguageMenus.h"
#include "ui/main/ComputedColumns.h"
#include "ui/plot/ForestView.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/TableEffects.h"

#include <QAction>
#include <QClipboard>
#include <QInputDialog>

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

// The report line is English with a point unless chosen otherwise, as journals print it; the
// axis follows the user's decimal comma.
TEST_F(PlotDanishTest, TheReportLineIsEnglishAndTheAxisSpeaksTheDecimalComma)
{
    SetRow(1, "10", "12", "2,5");
    ASSERT_TRUE(grid->MoveTo(4, 1));
    ASSERT_EQ(grid->Cells(5, 1), QStringLiteral(" 0.312"));
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // f_squared is exactly 0.3125: the tie goes to the even digit.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("t(20) = 2.50, p = .021, η² = .24, f² = 0.31\n"));
    Form1->Languages->danishReportAction->trigger();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("t(20) = 2,50, p = ,021, η² = ,24, f² = 0,31\n"));

    Form1->Effektplot1->trigger();
    TPlotForm* plot = Form1->Effects->Plot();
    ASSERT_TRUE(plot);
    QStringList ticks;
    for (const AxisTick& tick : plot->View->Painter()->Axis().Ticks())
        ticks << QString::fromStdString(tick.label);
    EXPECT_EQ(ticks, (QStringList{"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"}));
}

// The whole line in the Danish style: d and r with their intervals at a level of the user's
// own, "Andet…" answered in Danish notation.
TEST_F(PlotDanishTest, TheFullReportLineInDanish)
{
    Form1->Languages->danishReportAction->trigger();
    Form1->Columns->SetMeasures(MeasureSet().With(Measure::D).With(Measure::R));
    WhenModal([](QWidget* widget) {
        auto* dialog = qobject_cast<QInputDialog*>(widget);
        ASSERT_TRUE(dialog);
        dialog->setTextValue(QStringLiteral("97,5"));
        dialog->accept();
    });
    Form1->Columns->otherLevelAction->trigger();
    ASSERT_EQ(Form1->Columns->Level(), *ConfidenceLevel::FromPercent(97.5));
    SetRow(1, "20", "20", "-2,1");
    ASSERT_TRUE(grid->MoveTo(4, 1));
    Form1->Effects->CopyAsText->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("t(38) = -2,10, p = ,042, η² = ,10, 97,5 % KI [,00; ,34], f² = 0,12, 97,5 % KI [0,00; 0,51], "
                             "d = -0,66, 97,5 % KI [-1,39; 0,07], r = -,32, 97,5 % KI [-,58; ,04]\n"));
}
