/*
 * Checks window placement two ways: FitFrame on fixed frames in a fixed area, and the real forms
 * once shown. Each FitFrame case gives a frame, a minimum size and the expected result; the cases
 * move a frame back inside before shrinking it, and let the minimum win over the area. The fixture
 * creates the window set before each shown-window test and destroys it after.
 */
#include "tests/support/GuiTest.h"

#include "app/WindowSet.h"
#include "platform/Design.h"
#include "platform/FormFit.h"
#include "ui/credit/Unit4.h"
#include "ui/entry/Unit2.h"
#include "ui/info/Unit3.h"
#include "ui/main/Unit1.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include <string>

namespace {

struct Fit {
    const char* name;
    QRect frame;
    QSize minimum;
    QRect fitted;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const Fit& fit, std::ostream* os)
{
    *os << fit.name;
}

// Spans x 0 to 800 and y 30 to 600.
const QRect kArea(0, 30, 800, 570);  // a panel of 30 pixels along the top

class FitFrames : public ::testing::TestWithParam<Fit> {};

TEST_P(FitFrames, OnTheAvailableArea)
{
    EXPECT_EQ(FitFrame(GetParam().frame, kArea, GetParam().minimum), GetParam().fitted);
}

// For example, OffTheRightMovesLeft ends at 341 + 546 = 887, past 800, so x becomes 800 - 546 =
// 254; NeverBelowItsMinimum shrinks width 1000 toward 800 but stops at its minimum 900, leaving x
// at 0.
INSTANTIATE_TEST_SUITE_P(
    Frames, FitFrames,
    ::testing::Values(Fit{"FitsAndStays", {341, 166, 300, 200}, {50, 50}, {341, 166, 300, 200}},
                      Fit{"TouchesEveryEdgeAndStays", {0, 30, 800, 570}, {50, 50}, {0, 30, 800, 570}},
                      Fit{"OffTheRightMovesLeft", {341, 166, 546, 265}, {50, 50}, {254, 166, 546, 265}},
                      Fit{"OffTheBottomMovesUp", {267, 49, 371, 600}, {50, 50}, {267, 30, 371, 570}},
                      Fit{"UnderThePanelMovesDown", {100, 0, 300, 200}, {50, 50}, {100, 30, 300, 200}},
                      Fit{"OffTheLeftMovesRight", {-40, 100, 300, 200}, {50, 50}, {0, 100, 300, 200}},
                      Fit{"TallerThanTheAreaShrinksToIt", {267, 49, 371, 900}, {50, 50}, {267, 30, 371, 570}},
                      Fit{"WiderThanTheAreaShrinksToIt", {100, 100, 1000, 200}, {50, 50}, {0, 100, 800, 200}},
                      Fit{"NeverBelowItsMinimum", {100, 100, 1000, 200}, {900, 50}, {0, 100, 900, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

// Run on the offscreen platform's default screen, on 800 by 600 and on 1400 by 900 at twice the
// scale; the explanation window's design does not fit any of them.
class ShownWindows : public ::testing::Test {
protected:
    void SetUp() override { CreateWindowSet(); }
    void TearDown() override { DestroyWindowSet(); }
};

TEST_F(ShownWindows, LieWithinTheScreensAvailableArea)
{
    for (TForm* form : std::initializer_list<TForm*>{Form1, Form2, Form3, Form4}) {
        SCOPED_TRACE(form->Caption().toStdString());
        form->Show();
        // An ASSERT here ends the whole test, not just this form, if a window is never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        const QRect area = form->screen()->availableGeometry();
        EXPECT_TRUE(area.contains(form->frameGeometry()))
            << "frame " << form->frameGeometry().x() << "," << form->frameGeometry().y() << " "
            << form->frameGeometry().width() << "x" << form->frameGeometry().height() << " on "
            << area.width() << "x" << area.height();
    }
}

TEST_F(ShownWindows, AreKeptToThePixelWhereTheDesignFits)
{
    const QRect area = Form1->screen()->availableGeometry();
    const QPoint designed(Px(334), Px(61));
    // Taken before Show, so any resize on showing fails the last check.
    const QSize size = Form1->size();
    if (!area.contains(QRect(designed, Form1->frameGeometry().size())))
        GTEST_SKIP() << "the main window's design does not fit this screen";
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    EXPECT_EQ(Form1->pos(), designed);
    EXPECT_EQ(Form1->size(), size);
}

}
