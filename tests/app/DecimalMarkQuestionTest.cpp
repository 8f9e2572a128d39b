/*
 * Checks the asking path of a load under a Danish locale: LoadFileAsking puts up one message box
 * that names how many lines use a point and asks whether to load again with it. LoadAnswering sets
 * a WhenModal callback that records the box text and button captions and clicks the named answer,
 * then runs the load. Answering "Nej" keeps the table as first read, while "Ja" must give the same
 * snapshot as a fresh load with the point as the user's mark. A load through LoadDataFiles asks as
 * well.
 */
#include "tests/support/GuiTest.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "core/Numbers.h"
#include "core/RowOrigins.h"
#include "platform/Application.h"
#include "ui/main/DataFiles.h"
#include "ui/main/FileLoad.h"
#include "ui/main/TableOrigins.h"
#include "ui/main/TableStatus.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

// Runs under LC_ALL=da_DK.UTF-8: a file written with a decimal point, as R or Python write it.
namespace {

// The same file as in the offer tests: 17 point lines, two whole-number lines and one text line,
// giving 22 grid rows after the row from SetUp.
QByteArray PointFile()
{
    QByteArray bytes;
    for (int i = 0; i < 17; ++i)
        bytes += QByteArray::number(10 + i) + " 12 2." + QByteArray::number(i % 10) + "\n";
    bytes += "10 10 2\n12 14 -3\nn1 n2 t\n";
    return bytes;
}

// Cells row by row, each row's origin state and NextRow, compared as a whole by the defaulted ==.
struct Table {
    QStringList cells;
    int32_t nextRow = 0;
    std::vector<RowState> states;
    bool operator==(const Table&) const = default;
};

Table Snapshot()
{
    Table table;
    const TStringGrid* grid = Form1->StringGrid1;
    for (int row = 0; row < grid->RowCount(); ++row) {
        for (int col = 0; col < grid->ColCount(); ++col)
            table.cells << grid->Cells(col, row);
        table.states.push_back(Form1->Origins->Origins().State(row));
    }
    table.nextRow = Form1->NextRow;
    return table;
}

class DecimalMarkQuestionTest : public WindowSetTest {
protected:
    void SetUp() override
    {
        if (UserDecimalSeparator() != ',')
            GTEST_SKIP() << "the da_DK.UTF-8 locale is not installed";
        WindowSetTest::SetUp();
        file_ = folder_.Write("r.txt", PointFile());
        // A row from before the load, which the question never touches.
        SetRow(1, "20", "20", "1,5");
        ASSERT_TRUE(grid->MoveTo(4, 1));
        // NextRow is raised by one to count the row set above.
        ++Form1->NextRow;
    }

    // Loads as "Indlæs" does and answers the question with the button captioned so.
    QStringList LoadAnswering(const QString& answer)
    {
        QStringList seen;
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // Modal windows that are not message boxes are left alone.
            if (!box)
                return;
            // The box text comes first and then each button caption, so one two-button box gives
            // three entries.
            seen << box->text();
            for (QAbstractButton* button : box->buttons())
                seen << button->text();
            // Only the first button whose caption matches the answer is clicked.
            for (QAbstractButton* button : box->buttons())
                if (button->text() == answer) {
                    button->click();
                    return;
                }
        });
        // The callback is in place before the load starts, because the box opens during the load.
        RunHandler([&] { LoadFileAsking(*Form1, file_); });
        return seen;
    }

    TestFolder folder_;
    QString file_;
};

TEST_F(DecimalMarkQuestionTest, AsksOnceWithTheCountAndNoKeepsTheTable)
{
    const QStringList seen = LoadAnswering(QStringLiteral("Nej"));
    // Three entries mean a single box with two buttons.
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0], QStringLiteral("17 linjer bruger punktum som decimaltegn. Indlæs filen igen med punktum?"));
    EXPECT_TRUE(seen.contains(QStringLiteral("Ja")) && seen.contains(QStringLiteral("Nej")));
    EXPECT_EQ(grid->RowCount(), 22);
    EXPECT_TRUE(grid->Cells(4, 2).isEmpty());
    EXPECT_TRUE(TableStatus::Shown(*Form1).endsWith(QStringLiteral("17 linjer bruger punktum som decimaltegn.")))
        << TableStatus::Shown(*Form1).toStdString();
    EXPECT_EQ(DecimalSeparator(), ',');
}

TEST_F(DecimalMarkQuestionTest, YesLeavesTheTableAsALoadWithThePointWould)
{
    LoadAnswering(QStringLiteral("Ja"));
    const Table answered = Snapshot();
    EXPECT_EQ(DecimalSeparator(), ',') << "the user's settings are unchanged";
    EXPECT_EQ(grid->Cells(3, 2), QStringLiteral("2.0"));
    EXPECT_EQ(grid->Cells(4, 2), QStringLiteral(" 0.167"));
    EXPECT_EQ(Form1->Origins->Origins().State(2), RowState::Current);

    // The same table, filled again with the point as the user's mark.
    DestroyWindowSet();
    CreateWindowSet();
    grid = Form1->StringGrid1;
    SetRow(1, "20", "20", "1,5");
    ASSERT_TRUE(grid->MoveTo(4, 1));
    ++Form1->NextRow;
    // Loading with the point as the user's mark, and restoring the comma before the snapshot,
    // gives the reference table.
    SetDecimalSeparator('.');
    Form1->LoadDataFile(file_);
    SetDecimalSeparator(',');
    EXPECT_TRUE(answered == Snapshot());
}

TEST_F(DecimalMarkQuestionTest, LoadingFromTheCommandLineOrADropAsksToo)
{
    QStringList seen;
    WhenModal([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen << box->text();
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QStringLiteral("Nej"))
                    button->click();
        }
    });
    LoadDataFiles(*Form1, {file_});
    // Only the box text is recorded here, so one entry means one question.
    EXPECT_EQ(seen.size(), 1);
}

}  // namespace
