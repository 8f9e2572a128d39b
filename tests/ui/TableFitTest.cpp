// The whole table on a screen of 1400 by 900 at 100 %: run on that screen only (see CMakeLists).
#include "tests/support/GuiTest.h"
#include "tests/support/WindowSetFixture.h"

#include "core/Measure.h"
#include "core/TableColumns.h"
#include "ui/main/ComputedColumns.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

namespace {

class TableFitTest : public WindowSetTest {
public:
    ComputedColumns* columns() const { return Form1->Columns; }
    void ChooseEverything()
    {
        for (const MeasureTraits& traits : AllMeasures())
            if (QAction* action = columns()->MeasureAction(traits.measure); action && !action->isChecked())
                action->trigger();
        columns()->level95Action->trigger();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !columns()->Running(); }, 60000));
        QTest::qWait(50);
    }
    // Every column shows its header and the texts of the given rows whole, and every column
    // lies within the view without scrolling sideways.
    void ExpectWholeTableShown(std::initializer_list<int> rows)
    {
        ASSERT_EQ(grid->screen()->geometry().size(), QSize(1400, 900)) << "run on the 1400x900 screen";
        EXPECT_TRUE(Form1->screen()->availableGeometry().contains(Form1->frameGeometry()));
        EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width());
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        for (int col = 0; col < grid->ColCount(); ++col) {
            SCOPED_TRACE(grid->Cells(col, 0).toStdString());
            EXPECT_GE(grid->columnWidth(col), grid->HeaderWidth(col));
            for (const int row : rows)
                EXPECT_GE(grid->columnWidth(col), grid->CellWidthFor(grid->CellText(col, row)))
                    << "row " << row << " \"" << grid->Cells(col, row).toStdString() << "\"";
        }
    }
};

TEST_F(TableFitTest, EveryMeasureAndBothBoundsFitSideBySideWithTwelveDigitsOfT)
{
    ChooseEverything();
    const TableLayout& layout = columns()->Layout();
    ASSERT_EQ(grid->ColCount(), layout.ColCount());

    // Typed as a user types: the digits of t, then a move into eta_squared computes the row.
    SetRow(1, "2", "2", "-3.13912345678");
    SetRow(2, "2147483647", "2147483647", "123456.789012");
    SetRow(3, "12", "15", "0.5");
    for (const int row : {1, 2, 3})
        ASSERT_TRUE(grid->MoveTo(TableColumn::EtaSquared, row));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !columns()->Running(); }, 60000));
    QTest::qWait(50);
    ASSERT_FALSE(grid->CellText(TableColumn::FirstChosen, 1).empty());
    ExpectWholeTableShown({1, 2, 3});

    // A bound's header is shown on two lines, the measure above its level; it is saved and
    // copied on one.
    const int lower = layout.ColumnOf(Measure::D, Bound::Lower);
    EXPECT_EQ(grid->model()->headerData(lower, Qt::Horizontal).toString(), QStringLiteral("d\n95% nedre"));
    EXPECT_EQ(grid->Cells(lower, 0), QStringLiteral("d 95% nedre"));
}

TEST_F(TableFitTest, ColumnsNarrowAgainWhenTheChoiceIsUndone)
{
    const int designed = grid->columnWidth(TableColumn::EtaSquared);
    ChooseEverything();
    columns()->noLevelAction->trigger();
    for (const MeasureTraits& traits : AllMeasures())
        if (QAction* action = columns()->MeasureAction(traits.measure); action && action->isChecked())
            action->trigger();
    QTest::qWait(50);
    EXPECT_EQ(grid->ColCount(), TableColumn::FirstChosen);
    EXPECT_EQ(grid->columnWidth(TableColumn::EtaSquared), designed);
    EXPECT_EQ(grid->horizontalHeader()->height(), grid->verticalHeader()->defaultSectionSize());
}

}  // namespace
