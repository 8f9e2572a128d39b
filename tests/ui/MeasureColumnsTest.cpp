/*
 * Checks the measure and confidence-level columns that ComputedColumns adds to the main window's
 * table: the measures menu under Vis, the order of headers, cell values, the Andet level dialog,
 * saved files, clipboard copies and agreement with a shared reference. MeasureColumnsTest extends
 * the window fixture with a temporary folder for data and result files, with helpers that read
 * headers and rows back from the grid, and with Expected, which asks the current TableLayout for
 * the texts a row should hold. Values can still be pending after the call that adds columns
 * returns, so tests wait until the columns stop running before reading cells. The fixture restores
 * the decimal separator it saw when it was constructed, because some tests switch it to a comma.
 */
#include "tests/support/BuildPaths.h"
#include "tests/support/GuiTest.h"
#include "tests/support/MeasuresReference.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "core/Format.h"
#include "core/Measures.h"
#include "core/Numbers.h"
#include "platform/Application.h"
#include "core/TableColumns.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/FileLoad.h"
#include "ui/main/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <ostream>
#include <string>

// Googletest uses this overload to print QStringList values in failure messages, as quoted items
// separated by blanks; for example {"a", "b"} prints "a" "b".
static void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '"' << list.join("\" \"").toStdString() << '"';
}

namespace {

// These are the headers when no measure and no level are chosen.
const QStringList kPlainHeaders = {"Nummer", "n1", "n2", "t", "eta_squared", "f_squared"};

class MeasureColumnsTest : public WindowSetTest {
public:
    // The separator is restored before the base teardown, so a comma set by one test cannot reach
    // the next.
    void TearDown() override
    {
        SetDecimalSeparator(separator_);
        WindowSetTest::TearDown();
    }
    ComputedColumns* intervals() const { return Form1->Columns; }
    QAction* Item(Measure measure) const { return intervals()->MeasureAction(measure); }

    QStringList Headers() const
    {
        QStringList headers;
        for (int col = 0; col < grid->ColCount(); ++col)
            headers << grid->Cells(col, 0);
        return headers;
    }
    // Returns the texts from column first to the last column. With first = 6 these are the columns
    // added beyond the plain six.
    QStringList Cells(int row, int first) const
    {
        QStringList cells;
        for (int col = first; col < grid->ColCount(); ++col)
            cells << grid->Cells(col, row);
        return cells;
    }
    // Returns false if the columns are still running after 60 seconds, so callers ASSERT on the
    // result.
    bool WaitForValues() { return QTest::qWaitFor([this] { return !intervals()->Running(); }, 60000); }
    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    // Every call writes the same data.txt and replaces its earlier content. A failed open is
    // recorded, but the path is still returned.
    QString WriteData(const QByteArray& bytes)
    {
        QFile file(Path("data.txt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Saves through the window and returns the raw bytes, so tests compare exact content,
    // including tabs and CRLF line ends.
    QByteArray Save(const QString& name)
    {
        Form1->SaveResultFile(Path(name));
        return ReadFile(Path(name));
    }
    // "Andet…" answered with the given text, or cancelled when it is null.
    void ChooseOtherLevel(const QString& text)
    {
        // The handler is registered before the action fires, because the input dialog opens inside
        // the trigger call. A null text cancels; an empty but non-null text is accepted as the
        // answer.
        WhenModal([text](QWidget* widget) {
            auto* dialog = qobject_cast<QInputDialog*>(widget);
            ASSERT_TRUE(dialog) << "not the level dialog";
            if (text.isNull()) {
                dialog->reject();
                return;
            }
            dialog->setTextValue(text);
            dialog->accept();
        });
        intervals()->otherLevelAction->trigger();
    }

    // The texts the computed cells of a data set must hold for the columns shown now.
    QStringList Expected(double n1, double n2, double t) const
    {
        // Expected uses the window's own layout, so it follows whichever measures and level are
        // chosen. One value is computed per chosen column and formatted with that column's index
        // counted from FirstChosen. n1 and n2 are truncated to int32, and t passes through
        // Extended.
        const TableLayout& layout = intervals()->Layout();
        std::vector<double> values(static_cast<std::size_t>(layout.ChosenCount()));
        layout.Compute(RowInputs{static_cast<int32_t>(n1), static_cast<int32_t>(n2), Extended::FromDouble(t)}, values.data());
        QStringList texts;
        for (int i = 0; i < layout.ChosenCount(); ++i)
            texts << QString::fromStdString(layout.Format(TableColumn::FirstChosen + i, values[static_cast<std::size_t>(i)]));
        return texts;
    }

private:
    // The separator is captured when the fixture is constructed, before the test body can change
    // it.
    char separator_ = DecimalSeparator();
    // The folder is removed together with the fixture, so written files do not outlive the test.
    QTemporaryDir dir_;
};

TEST_F(MeasureColumnsTest, TheMaalMenuOffersSixMeasuresAllOffAtTheStart)
{
    ASSERT_TRUE(Form1->Vis1->actions().contains(intervals()->measuresMenu->menuAction()));
    QStringList items;
    for (QAction* action : intervals()->measuresMenu->actions()) {
        // Access-key ampersands are stripped before the captions are compared.
        items << action->text().remove(QLatin1Char('&'));
        EXPECT_TRUE(action->isCheckable());
        EXPECT_FALSE(action->isChecked());
    }
    EXPECT_EQ(items, (QStringList{"p-værdi", "Cohens d", "Hedges' g", "r", "omega_squared", "epsilon_squared"}));
    EXPECT_TRUE(intervals()->Measures().Empty());
    EXPECT_EQ(Headers(), kPlainHeaders);
}

// The screenshot's table: p, d and r at 95 %, in the table's order whatever the order of
// choosing, with d and r followed by their bounds.
TEST_F(MeasureColumnsTest, ChosenMeasuresAddTheirColumnsInTheTablesOrder)
{
    // Five data sets; rows 2 and 4 are the ones expected to stay blank.
    Form1->LoadDataFile(WriteData("10 12 2.5\n5 5 x\n20 20 -2.1\n1 1 0.001\n3 3 60\n"));
    // Measures are chosen in the order R, P, then the level, then D, yet the headers must come out
    // in the table's order.
    Item(Measure::R)->trigger();
    Item(Measure::P)->trigger();
    intervals()->level95Action->trigger();
    Item(Measure::D)->trigger();
    ASSERT_TRUE(WaitForValues());
    EXPECT_TRUE(Item(Measure::P)->isChecked() && Item(Measure::D)->isChecked() && Item(Measure::R)->isChecked());
    // The 95 % level adds the lower and upper bounds of eta_squared and f_squared at columns 6 to
    // 9. Then come p at 10, d at 11 with its bounds at 12 and 13, and r at 14 with 15 and 16:
    // eleven columns in all.
    const QStringList added = {"eta_squared 95% nedre", "eta_squared 95% øvre", "f_squared 95% nedre",
                               "f_squared 95% øvre", "p", "d", "d 95% nedre", "d 95% øvre", "r", "r 95% nedre",
                               "r 95% øvre"};
    EXPECT_EQ(Headers(), kPlainHeaders + added);
    EXPECT_EQ(Cells(1, 6), Expected(10, 12, 2.5));
    EXPECT_EQ(Cells(3, 6), Expected(20, 20, -2.1));
    EXPECT_EQ(Cells(5, 6), Expected(3, 3, 60));
    EXPECT_EQ(grid->Cells(10, 1), QStringLiteral("0.0212"));
    EXPECT_EQ(grid->Cells(11, 3), QStringLiteral("-0.664"));
    EXPECT_EQ(Cells(2, 6), QStringList(11, QString())) << "no results";
    EXPECT_EQ(Cells(4, 6), QStringList(11, QString())) << "no degree of freedom";

    // Column 11 is d and column 13 is its upper bound.
    const QString tip = grid->model()->headerData(11, Qt::Horizontal, Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains("Cohens d")) << tip.toStdString();
    const QString boundTip = grid->model()->headerData(13, Qt::Horizontal, Qt::ToolTipRole).toString();
    EXPECT_TRUE(boundTip.contains("ikke-centrale t-fordeling")) << boundTip.toStdString();

    // Off again: the columns go, the bounds of eta_squared and f_squared stay.
    for (const Measure measure : {Measure::P, Measure::D, Measure::R})
        Item(measure)->trigger();
    // Ten columns remain: the plain six plus the four bounds that the still-chosen level keeps.
    EXPECT_EQ(Headers().size(), 10);
    EXPECT_TRUE(intervals()->Measures().Empty());
}

// A move into a result cell computes the row's measures at once, as it does its bounds.
TEST_F(MeasureColumnsTest, ARecomputedRowGetsItsMeasures)
{
    // No level is chosen, so there are no bound columns: g lands at column 6 and epsilon_squared
    // at 7.
    Item(Measure::G)->trigger();
    Item(Measure::EpsilonSquared)->trigger();
    SetRow(1, "8", "12", "2.4");
    // There is no WaitForValues here, because moving from the current (1, 1) into column 4 fills
    // the measures itself.
    ASSERT_TRUE(grid->MoveTo(4, 1));
    const QStringList added = {"g", "epsilon_squared"};
    EXPECT_EQ(Headers(), kPlainHeaders + added);
    EXPECT_EQ(Cells(1, 6), Expected(8, 12, 2.4));
    EXPECT_FALSE(grid->Cells(6, 1).isEmpty());
}

TEST_F(MeasureColumnsTest, AndetTakesAnyLevelFromFiftyTo99Point9InTheUsersNotation)
{
    // With only D chosen, columns 6 to 9 hold the eta_squared and f_squared bounds, 10 holds d,
    // and 11 and 12 hold its bounds.
    Form1->LoadDataFile(WriteData("10 12 2.5\n"));
    Item(Measure::D)->trigger();
    ChooseOtherLevel("80");
    ASSERT_TRUE(WaitForValues());
    EXPECT_EQ(intervals()->Level(), *ConfidenceLevel::FromPercent(80));
    EXPECT_TRUE(intervals()->otherLevelAction->isChecked());
    // The menu writes a blank before "%", while the headers write "80%".
    EXPECT_EQ(intervals()->otherLevelAction->text().remove(QLatin1Char('&')), QStringLiteral("Andet (80 %)…"));
    EXPECT_EQ(grid->Cells(6, 0), QStringLiteral("eta_squared 80% nedre"));
    EXPECT_EQ(grid->Cells(11, 0), QStringLiteral("d 80% nedre"));
    EXPECT_EQ(Cells(1, 6), Expected(10, 12, 2.5));

    // With a comma separator the dialog reads "97,5". The menu repeats it in the user's notation,
    // but the header keeps '.' as "97.5%".
    SetDecimalSeparator(',');
    ChooseOtherLevel("97,5");
    ASSERT_TRUE(WaitForValues());
    EXPECT_EQ(intervals()->Level(), *ConfidenceLevel::FromPercent(97.5));
    EXPECT_EQ(intervals()->otherLevelAction->text().remove(QLatin1Char('&')), QStringLiteral("Andet (97,5 %)…"));
    EXPECT_EQ(grid->Cells(12, 0), QStringLiteral("d 97.5% øvre"));

    // A named level from the menu takes "Andet" back to its plain caption.
    intervals()->level90Action->trigger();
    EXPECT_EQ(intervals()->otherLevelAction->text().remove(QLatin1Char('&')), QStringLiteral("Andet…"));
    EXPECT_TRUE(intervals()->level90Action->isChecked());
}

TEST_F(MeasureColumnsTest, AndetRefusesWhatIsNoLevelAndKeepsTheOldOne)
{
    intervals()->level95Action->trigger();
    // The texts are below 50, above 99.9, not a number, and empty. The empty non-null text is
    // answered and refused like the others, whereas the null text at the end cancels.
    for (const QString& text : {QStringLiteral("49,9"), QStringLiteral("100"), QStringLiteral("høj"), QString("")}) {
        BoxAnswerer boxes;
        SetDecimalSeparator(',');
        ChooseOtherLevel(text);
        ASSERT_EQ(boxes.Seen().size(), 1u) << text.toStdString();
        // The message quotes the refused text and states the range in comma notation.
        EXPECT_EQ(boxes.Seen()[0].text, QStringLiteral("\"%1\" er ikke et niveau mellem 50 og 99,9 %. "
                                                       "Konfidensintervallet er uændret.")
                                             .arg(text));
        EXPECT_EQ(intervals()->Level(), ConfidenceLevel::Percent95);
        EXPECT_TRUE(intervals()->level95Action->isChecked());
        // The header still reads 95 %, so the columns keep the old level.
        EXPECT_EQ(grid->Cells(6, 0), QStringLiteral("eta_squared 95% nedre"));
    }
    // Cancelled: nothing changes and nothing is said.
    BoxAnswerer boxes;
    ChooseOtherLevel(QString());
    EXPECT_TRUE(boxes.Seen().empty());
    EXPECT_EQ(intervals()->Level(), ConfidenceLevel::Percent95);
    EXPECT_TRUE(intervals()->level95Action->isChecked());
}

// With no measure chosen the file is byte for byte what it was before measures existed, also
// after measures were chosen and taken away again.
TEST_F(MeasureColumnsTest, ASaveWithoutMeasuresIsAsBeforeAndWithThemHoldsTheirColumns)
{
    Form1->LoadDataFile(WriteData("10 12 2.5\n5 5 x\n20 20 -2.1\n"));
    const QByteArray before = Save("before.txt");
    // Every line starts with a tab before the first field and ends with CRLF. The invalid row
    // keeps empty fields for both results.
    EXPECT_EQ(before, QByteArray("\tNummer\tn1\tn2\tt\teta_squared\tf_squared\r\n"
                                 "\t\t10\t12\t2.5\t 0.238\t 0.312\r\n"
                                 "\t\t5\t5\tx\t\t\r\n"
                                 "\t\t20\t20\t-2.1\t 0.104\t 0.116\r\n"));
    // No level is chosen, so p and r add just two columns.
    Item(Measure::P)->trigger();
    Item(Measure::R)->trigger();
    ASSERT_TRUE(WaitForValues());
    const QByteArray with = Save("with.txt");
    EXPECT_TRUE(with.startsWith("\tNummer\tn1\tn2\tt\teta_squared\tf_squared\tp\tr\r\n\t\t10\t12\t2.5\t 0.238\t 0.312\t0.0212\t 0.488\r\n"))
        << with.constData();
    // Triggering the checked actions again turns both measures off.
    Item(Measure::P)->trigger();
    Item(Measure::R)->trigger();
    EXPECT_EQ(Save("after.txt"), before);
}

// A copy holds what the table shows, every computed column alike, in the user's notation:
// a spreadsheet then reads the same digits the table shows.
TEST_F(MeasureColumnsTest, EveryComputedCellIsCopiedAsShown)
{
    // With returns a new set, so the result is assigned back each time to gather every measure.
    MeasureSet all;
    for (const MeasureTraits& traits : AllMeasures())
        all = all.With(traits.measure);
    intervals()->SetMeasures(all);
    intervals()->level95Action->trigger();
    SetRow(1, "10", "12", "2.5");
    ASSERT_TRUE(grid->MoveTo(4, 1));
    ASSERT_TRUE(WaitForValues());
    // p's column is looked up in the layout, because all the measures and bounds shift the fixed
    // positions.
    const int p = intervals()->Layout().ColumnOf(Measure::P);
    ASSERT_EQ(grid->Cells(p, 1), QStringLiteral("0.0212"));

    const QChar mark = QLatin1Char(UserDecimalSeparator());
    grid->SelectCells({TableColumn::FirstResult, 1, grid->ColCount() - 1, 1});
    grid->CopyToClipboard();
    // Only one row is selected, so splitting on tabs gives one field per column. Each field must
    // equal the trimmed shown text with '.' replaced by the user's mark.
    const QStringList copied = QGuiApplication::clipboard()->text().split('\t');
    ASSERT_EQ(copied.size(), grid->ColCount() - TableColumn::FirstResult);
    for (int col = TableColumn::FirstResult; col < grid->ColCount(); ++col) {
        SCOPED_TRACE(grid->Cells(col, 0).toStdString());
        const QString shown = grid->Cells(col, 1).trimmed();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(copied[col - TableColumn::FirstResult].toStdString(), QString(shown).replace('.', mark).toStdString());
    }
}

}  // namespace

namespace {

// The window's cells against the shared reference computed with R, not against the code that
// wrote them: every measure at 95 %, each cell within half a unit of its last digit.
TEST_F(MeasureColumnsTest, EveryMeasureAgreesWithTheReference)
{
    // Reference rows are taken at level 0.95. More than 20 are required, so an empty or short
    // reference fails at once.
    const std::vector<MeasuresReferenceRow> reference = MeasuresReferenceAt(buildpaths::measuresReference, "0.95");
    ASSERT_GT(reference.size(), 20u);
    std::string data;
    for (const MeasuresReferenceRow& row : reference)
        data += row.n1 + ' ' + row.n2 + ' ' + row.t + '\n';
    LoadFile(*Form1, WriteData(QByteArray::fromStdString(data)), '.');
    Form1->Columns->level95Action->trigger();
    for (const MeasureTraits& traits : AllMeasures())
        if (QAction* item = Form1->Columns->MeasureAction(traits.measure))
            item->trigger();
    ASSERT_TRUE(Form1->Columns->WaitForRuns());

    std::size_t compared = 0;
    for (int col = 0; col < grid->ColCount(); ++col) {
        // Only columns whose header names a reference quantity are compared; all others are
        // skipped.
        const auto name = MeasuresReferenceNames().find(grid->Cells(col, 0).toStdString());
        if (name == MeasuresReferenceNames().end())
            continue;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            const std::string shown(grid->CellText(col, row));
            ASSERT_FALSE(shown.empty()) << reference[i].t << ", " << name->first;
            const double expected = reference[i].values.at(name->second);
            // The tolerance comes from MeasuresReferenceAllowance for each quantity and expected
            // value.
            EXPECT_NEAR(std::stod(shown), expected, MeasuresReferenceAllowance(name->second, expected))
                << reference[i].n1 << ' ' << reference[i].n2 << ' ' << reference[i].t << ", " << name->first;
            ++compared;
        }
    }
    // The loop only skips headers it does not know, so this count fails if any named quantity
    // never appears as a grid column.
    EXPECT_EQ(compared, reference.size() * MeasuresReferenceNames().size());
}

}  // namespace
