#include "tests/plot/PictureProbe.h"
#include "tests/support/GuiTest.h"
#include "tests/support/WindowSetFixture.h"

#include "core/Measures.h"
#include "core/Numbers.h"
#include "ui/language/LanguageMenus.h"
#include "ui/plot/AxisDialog.h"
#include "ui/plot/ForestPainter.h"
#include "ui/plot/ForestView.h"
#include "ui/plot/PlotExport.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/ReportCopy.h"
#include "ui/plot/TableEffects.h"
#include "ui/main/ComputedColumns.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTemporaryDir>

namespace {

constexpr double WindowTolerance = 0.01;

class PlotWindowTest : public WindowSetTest {
public:
    void TearDown() override
    {
        SetDecimalSeparator(separator_);
        WindowSetTest::TearDown();
    }

    // Types a row's three texts and moves into its eta_squared cell, which computes it.
    void EnterRow(int row, const char* n1, const char* n2, const char* t)
    {
        SetRow(row, n1, n2, t);
        ASSERT_TRUE(grid->MoveTo(4, row));
    }

    TPlotForm* OpenPlot()
    {
        Form1->Effektplot1->trigger();
        TPlotForm* plot = Form1->Effects->Plot();
        EXPECT_TRUE(plot && QTest::qWaitForWindowExposed(plot));
        return plot;
    }

    // What the window shows now, after the queued refresh has run.
    PictureProbe Shown(TPlotForm* plot)
    {
        QCoreApplication::processEvents();
        return PictureProbe(plot->View->viewport()->grab().toImage());
    }

    std::vector<double> Centres(TPlotForm* plot)
    {
        const PictureProbe probe = Shown(plot);
        std::vector<double> centres;
        for (const QRect& mark : probe.marks)
            centres.push_back(probe.Fraction((mark.left() + mark.right()) / 2.0));
        return centres;
    }

    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    void LoadLines(int count)
    {
        QFile file(Path("data.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < count; ++i)
            file.write(QByteArray::number(10 + i % 30) + " 12 " + QByteArray::number(1 + i % 7) + "\n");
        file.close();
        Form1->LoadDataFile(file.fileName());
    }

    static int SvgMarkers(const QString& fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray svg = file.readAll();
        if (!QSvgRenderer(svg).isValid())
            return -2;
        // Only markers are drawn as ellipses; the generator may write them as circles.
        return static_cast<int>(svg.count("<ellipse") + svg.count("<circle"));
    }

private:
    char separator_ = DecimalSeparator();
    QTemporaryDir dir_;
};

TEST_F(PlotWindowTest, VisEffektplotOpensOneModelessWindowAgainAndAgain)
{
    EXPECT_TRUE(Form1->Vis1->actions().contains(Form1->Effektplot1));
    EXPECT_EQ(Form1->Effektplot1->text().remove(QLatin1Char('&')), QStringLiteral("Effektplot"));
    TPlotForm* plot = OpenPlot();
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->windowTitle(), QStringLiteral("Effektplot"));
    EXPECT_EQ(plot->windowModality(), Qt::NonModal);
    EXPECT_EQ(plot->CountLabel->text(), QStringLiteral("0 linjer. Ingen rækker er udeladt."));

    plot->close();
    EXPECT_FALSE(plot->isVisible());
    EXPECT_EQ(OpenPlot(), plot);
    EXPECT_EQ(Form1->findChildren<TPlotForm*>().size(), 1);
    // The table stays usable beside it.
    EnterRow(1, "10", "8", "4");
    EXPECT_EQ(grid->Cells(4, 1), QStringLiteral(" 0.500"));
}

// n1 10, n2 8: t 2, 4 and 8 give eta_squared 0.2, 0.5 and 0.8 and f_squared 0.25, 1 and 4.
TEST_F(PlotWindowTest, FollowsTheTableWithTheMarkersWhereTheValuesLie)
{
    TPlotForm* plot = OpenPlot();
    EnterRow(1, "10", "8", "4");
    EXPECT_EQ(Centres(plot).size(), 1u);
    ASSERT_EQ(Centres(plot).size(), 1u);
    EXPECT_NEAR(Centres(plot)[0], 0.5, WindowTolerance);

    EnterRow(2, "10", "8", "x");  // no results
    EnterRow(3, "10", "8", "2");
    EnterRow(4, "10", "8", "8");
    QCoreApplication::processEvents();
    EXPECT_EQ(plot->CountLabel->text(), QStringLiteral("3 linjer. 1 række uden resultater er udeladt."));
    std::vector<double> centres = Centres(plot);
    ASSERT_EQ(centres.size(), 3u);
    EXPECT_NEAR(centres[0], 0.5, WindowTolerance);
    EXPECT_NEAR(centres[1], 0.2, WindowTolerance);
    EXPECT_NEAR(centres[2], 0.8, WindowTolerance);

    // f_squared, fitted from 0 to 5, then over the decades 0.1 to 10.
    plot->MeasureBox->setFocus();
    QTest::keyClick(plot->MeasureBox, Qt::Key_Down);
    EXPECT_EQ(plot->MeasureBox->currentText(), QStringLiteral("f_squared"));
    ASSERT_TRUE(plot->LogarithmicBox->isEnabled());
    centres = Centres(plot);
    ASSERT_EQ(centres.size(), 3u);
    EXPECT_NEAR(centres[0], 0.2, WindowTolerance);
    EXPECT_NEAR(centres[1], 0.05, WindowTolerance);
    EXPECT_NEAR(centres[2], 0.8, WindowTolerance);
    QTest::mouseClick(plot->LogarithmicBox, Qt::LeftButton, {}, QPoint(4, plot->LogarithmicBox->height() / 2));
    ASSERT_TRUE(plot->LogarithmicBox->isChecked());
    centres = Centres(plot);
    ASSERT_EQ(centres.size(), 3u);
    EXPECT_NEAR(centres[0], 0.5, WindowTolerance);
    EXPECT_NEAR(centres[1], 0.199, WindowTolerance);
    EXPECT_NEAR(centres[2], 0.801, WindowTolerance);

    // A change while the window is hidden is there when it is shown again.
    plot->close();
    EnterRow(2, "10", "8", "4");
    OpenPlot();
    QCoreApplication::processEvents();
    EXPECT_EQ(Centres(plot).size(), 4u);
    EXPECT_EQ(plot->CountLabel->text(), QStringLiteral("4 linjer. Ingen rækker er udeladt."));
}

TEST_F(PlotWindowTest, ScrollsThroughTheLinesUnderAFixedAxis)
{
    LoadLines(300);
    TPlotForm* plot = OpenPlot();
    EXPECT_EQ(plot->Rows().LineCount(), 300);
    const PictureProbe top = Shown(plot);
    plot->View->ScrollToLine(150);
    const PictureProbe scrolled = Shown(plot);
    EXPECT_EQ(plot->View->FirstVisibleLine(), 150);
    EXPECT_EQ(scrolled.axisY, top.axisY);
    EXPECT_EQ(scrolled.marks.size(), top.marks.size());
    // To the end and no further: the last line is in view.
    QTest::keyClick(plot->View, Qt::Key_End, Qt::ControlModifier);
    plot->View->ScrollToLine(1000);
    const int last = plot->View->LineTop(299);
    EXPECT_GT(last, 0);
    EXPECT_LE(last + plot->View->Painter()->LineHeight(), plot->View->viewport()->height());
}

// Beyond the first rows, the window finds the others between events and says so meanwhile.
TEST_F(PlotWindowTest, ALargeTableIsFoundInSlicesWhileTheWindowAnswers)
{
    LoadLines(60000);
    SetRow(60001, "3", "4", "x");  // no results
    Form1->Effektplot1->trigger();
    TPlotForm* plot = Form1->Effects->Plot();
    ASSERT_TRUE(plot);
    EXPECT_LT(plot->Rows().LineCount(), 60000);
    EXPECT_TRUE(plot->CountLabel->text().endsWith(QStringLiteral("linjer indtil nu …")));
    EXPECT_TRUE(QTest::qWaitFor([plot] { return plot->Rows().Complete(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(plot->Rows().LineCount(), 60000);
    // Counts are written with the user's digit grouping.
    EXPECT_EQ(plot->CountLabel->text(),
              QStringLiteral("%1 linjer. 1 række uden resultater er udeladt.").arg(QLocale().toString(60000)));
    // A result cell emptied among the found rows changes the count at once.
    grid->SetCells(5, 30000, QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(plot->Rows().LineCount(), 59999);
}

// n1 10, n2 12, t 2.5 at 95 %: the example of a report line; its whisker reaches from 0 to
// the upper bound of eta_squared.
TEST_F(PlotWindowTest, AChosenLevelGivesWhiskersAndIntervalsInTheReportText)
{
    EnterRow(1, "10", "12", "2.5");
    TPlotForm* plot = OpenPlot();
    Form1->Columns->level95Action->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return !Form1->Columns->Running(); }));
    QCoreApplication::processEvents();

    ClickCell(1, 1);
    Form1->Effects->CopyAsText->trigger();  // the plot window has the focus now
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("t(20) = 2.50, p = .021, η² = .24, 95% CI [.00, .51], f² = 0.31, 95% CI [0.00, 1.05]\n"));

    const PictureProbe probe = Shown(plot);
    ASSERT_EQ(probe.marks.size(), 1u);
    EXPECT_NEAR(probe.Fraction(probe.marks[0].left()), 0.0, WindowTolerance);
    EXPECT_NEAR(probe.Fraction(probe.marks[0].right()), 0.51, 0.01);

    // "Ingen" takes the whiskers away again.
    Form1->Columns->noLevelAction->trigger();
    QCoreApplication::processEvents();
    const PictureProbe bare = Shown(plot);
    ASSERT_EQ(bare.marks.size(), 1u);
    EXPECT_LT(bare.marks[0].width(), 15);
}

void AnswerSaveDialog(const QString& name, const QString& filter)
{
    WhenModal([name, filter](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QLineEdit* field = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!field) {
            ADD_FAILURE() << "expected the save dialog";
            modal->close();
            return;
        }
        dialog->selectNameFilter(filter);
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }));
        field->setFocus();
        field->setText(name);
        QTest::keyClick(field, Qt::Key_Return);
    });
}

TEST_F(PlotWindowTest, GemBilledeWritesThePictureOfTheTypeChosenInTheDialog)
{
    EnterRow(1, "10", "8", "4");
    EnterRow(2, "10", "8", "2");
    TPlotForm* plot = OpenPlot();

    AnswerSaveDialog(Path("plot"), QStringLiteral("PNG-billede (*.png)"));
    QTest::mouseClick(plot->SaveButton, Qt::LeftButton);
    QImage png;
    ASSERT_TRUE(png.load(Path("plot.png"), "PNG"));
    const PictureProbe probe(png);
    ASSERT_EQ(probe.marks.size(), 2u);
    EXPECT_NEAR(probe.Fraction((probe.marks[0].left() + probe.marks[0].right()) / 2.0), 0.5, WindowTolerance);

    AnswerSaveDialog(Path("plot"), QStringLiteral("SVG-billede (*.svg)"));
    QTest::mouseClick(plot->SaveButton, Qt::LeftButton);
    EXPECT_EQ(SvgMarkers(Path("plot.svg")), 2);

    // The name's own type wins over the dialog's.
    plot->SaveImage(Path("named.svg"), 2);
    EXPECT_EQ(SvgMarkers(Path("named.svg")), 2);
}

TEST_F(PlotWindowTest, MoreLinesThanAPageGiveTheSelectionOrTheFirst200AndSaySo)
{
    LoadLines(250);
    TPlotForm* plot = OpenPlot();
    plot->SaveImage(Path("first.svg"), 1);
    EXPECT_EQ(SvgMarkers(Path("first.svg")), 200);
    EXPECT_TRUE(plot->CountLabel->text().endsWith(QStringLiteral("Billedet er gemt. De første 200 af 250 linjer.")))
        << plot->CountLabel->text().toStdString();

    // Rows 10 to 20 selected in the table, by a click and a shift-click.
    ClickCell(1, 10);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, grid->CellRect(3, 20).center());
    plot->SaveImage(Path("selection.svg"), 1);
    EXPECT_EQ(SvgMarkers(Path("selection.svg")), 11);
    EXPECT_TRUE(plot->CountLabel->text().endsWith(QStringLiteral("De 11 linjer i tabellens markering; i alt 250 linjer.")));
}

TEST_F(PlotWindowTest, AFailedSaveIsSaidAndTheWindowStays)
{
    EnterRow(1, "10", "8", "4");
    TPlotForm* plot = OpenPlot();
    BoxAnswerer boxes;
    plot->SaveImage(Path("no/such/folder/plot.png"), 2);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_TRUE(boxes.Seen()[0].text.startsWith(QStringLiteral("Filen \""))) << boxes.Seen()[0].text.toStdString();
    EXPECT_TRUE(boxes.Seen()[0].text.contains(QStringLiteral("kunne ikke gemmes")));
    EXPECT_TRUE(plot->isVisible());
}

// n1 10, n2 8, t 4: eta_squared 0.5, f_squared 1; n1 20, n2 20, t 3: 9/47 and 9/38.
// The report line's own form: English with a point at first, whatever the regional settings;
// Danish with a comma when chosen.
TEST_F(PlotWindowTest, KopierSomTekstCopiesTheSelectedRowsInTheChosenReportForm)
{
    EXPECT_TRUE(grid->ContextMenu()->actions().contains(Form1->Effects->CopyAsText));
    EXPECT_EQ(Form1->Effects->CopyAsText->text().remove('&'), QStringLiteral("Kopiér som tekst"));
    EnterRow(1, "10", "8", "4");
    EnterRow(2, "10", "8", "x");
    EnterRow(3, "20", "20", "3");

    ClickCell(1, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, grid->CellRect(2, 3).center());
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("t(16) = 4.00, p = .001, η² = .50, f² = 1.00\nt(38) = 3.00, p = .005, η² = .19, f² = 0.24\n"));

    SetDecimalSeparator(',');
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("t(16) = 4.00, p = .001, η² = .50, f² = 1.00\nt(38) = 3.00, p = .005, η² = .19, f² = 0.24\n"));
    Form1->Languages->danishReportAction->trigger();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("t(16) = 4,00, p = ,001, η² = ,50, f² = 1,00\nt(38) = 3,00, p = ,005, η² = ,19, f² = 0,24\n"));

    // Only a row without results selected: the clipboard keeps what it had.
    ClickCell(1, 2);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("t(16) = 4,00, p = ,001, η² = ,50, f² = 1,00\nt(38) = 3,00, p = ,005, η² = ,19, f² = 0,24\n"));

    // More rows than a report holds: the first ones, and a box says so.
    LoadLines(MaxReportLines + 5);
    grid->selectAll();
    {
        BoxAnswerer boxes;
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].text,
                  QStringLiteral("Kun de første 10000 markerede rækker med resultater er kopieret som tekst."));
    }
    const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(copied.size(), MaxReportLines);
    EXPECT_TRUE(copied.first().startsWith(QStringLiteral("t("))) << copied.first().toStdString();
}

}

namespace {

// The plot on d: an axis fitted to the values and bounds shown, holding 0, and each row's
// marker and whisker at its exact d and bounds.
TEST_F(PlotWindowTest, DIsPlottedOnAFittedAxisThroughZero)
{
    Form1->Columns->SetMeasures(MeasureSet().With(Measure::D));
    Form1->Columns->level95Action->trigger();
    EnterRow(1, "10", "12", "2.5");
    EnterRow(2, "20", "20", "-2.1");
    EnterRow(3, "8", "8", "0.4");
    ASSERT_TRUE(QTest::qWaitFor([] { return !Form1->Columns->Running(); }));
    TPlotForm* plot = OpenPlot();
    const QStringList offered = {"eta_squared", "f_squared", "d", "g", "r"};
    QStringList items;
    for (int i = 0; i < plot->MeasureBox->count(); ++i)
        items << plot->MeasureBox->itemText(i);
    EXPECT_EQ(items, offered);
    plot->MeasureBox->setCurrentIndex(2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(plot->LogarithmicBox->isEnabled());

    const ForestPainter* painter = plot->View->Painter();
    ASSERT_TRUE(painter);
    EXPECT_EQ(painter->Title(), QStringLiteral("d, 95 % konfidensinterval"));
    const auto lowest = StandardizedBoundsOf({20, 20, -2.1}, 0.95)->d.low;
    const auto highest = StandardizedBoundsOf({10, 12, 2.5}, 0.95)->d.high;
    const PlotAxis& axis = painter->Axis();
    EXPECT_LE(axis.Lowest(), lowest);
    EXPECT_GE(axis.Highest(), highest);
    EXPECT_LT(axis.Highest() - axis.Lowest(), 2 * (highest - lowest)) << "fitted, not fixed";
    bool zeroTick = false;
    for (const AxisTick& tick : axis.Ticks())
        zeroTick = zeroTick || tick.value == 0;
    EXPECT_TRUE(zeroTick);

    // Each whisker reaches from the row's exact lower to its upper bound of d, below 0 for
    // the negative t.
    const PictureProbe probe = Shown(plot);
    ASSERT_EQ(probe.marks.size(), 3u);
    const MeasureInput inputs[] = {{10, 12, 2.5}, {20, 20, -2.1}, {8, 8, 0.4}};
    for (int i = 0; i < 3; ++i) {
        const StandardizedBounds bounds = *StandardizedBoundsOf(inputs[i], 0.95);
        const QRect& mark = probe.marks[static_cast<std::size_t>(i)];
        EXPECT_NEAR(probe.Fraction(mark.left()), axis.Fraction(bounds.d.low), WindowTolerance) << "line " << i;
        EXPECT_NEAR(probe.Fraction(mark.right()), axis.Fraction(bounds.d.high), WindowTolerance) << "line " << i;
    }
    EXPECT_LT(probe.Fraction(probe.marks[1].right()), axis.Fraction(0) + WindowTolerance);

    const PlotLine line = plot->Rows().Line(1);
    ASSERT_TRUE(line.values.values.Interval(Measure::D));
    EXPECT_EQ(line.values.values.Interval(Measure::D)->low, lowest);
}

// A few studies of 2 + 2 among ordinary ones: the axis shows the ordinary whiskers, and the far
// ones are cut at its ends with an arrow. "Akse" sets the range of the measure shown.
TEST_F(PlotWindowTest, FarWhiskersAreCutWithAnArrowAndAkseSetsTheRange)
{
    Form1->Columns->SetMeasures(MeasureSet().With(Measure::D));
    Form1->Columns->level95Action->trigger();
    std::vector<MeasureInput> inputs;
    for (int i = 0; i < 12; ++i)
        inputs.push_back({20, 20, 0.5 + 0.25 * i});
    inputs.push_back({2, 2, 8});
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const QByteArray t = QByteArray::number(inputs[i].t);
        EnterRow(static_cast<int>(i) + 1, QByteArray::number(inputs[i].n1).constData(),
                 QByteArray::number(inputs[i].n2).constData(), t.constData());
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return !Form1->Columns->Running(); }));
    TPlotForm* plot = OpenPlot();
    plot->MeasureBox->setCurrentIndex(plot->MeasureBox->findText(QStringLiteral("d")));
    QCoreApplication::processEvents();
    const PlotAxis fitted = plot->View->Painter()->Axis();
    for (std::size_t i = 0; i + 1 < inputs.size(); ++i) {
        const StandardizedBounds bounds = *StandardizedBoundsOf(inputs[i], 0.95);
        EXPECT_GE(bounds.d.low, fitted.Lowest()) << "line " << i;
        EXPECT_LE(bounds.d.high, fitted.Highest()) << "line " << i;
    }
    const StandardizedBounds far = *StandardizedBoundsOf(inputs.back(), 0.95);
    ASSERT_GT(far.d.high, fitted.Highest());

    // The cut whisker reaches the axis' right end and goes on in an arrow's point beyond it;
    // a whisker within the axis ends in its cap.
    const PictureProbe probe = Shown(plot);
    ASSERT_EQ(probe.marks.size(), inputs.size());
    // Ink a few pixels right of x, on the line's centre.
    const auto inkRightOf = [&probe](int x, int y) {
        for (int dx = 2; dx <= 4; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (qGray(probe.image.pixel(x + dx, y + dy)) < 160)
                    return true;
        return false;
    };
    const QRect cut = probe.marks.back();
    EXPECT_GE(cut.right(), probe.axisRight);
    EXPECT_TRUE(inkRightOf(probe.axisRight, cut.center().y()));
    const QRect whole = probe.marks.front();
    EXPECT_FALSE(inkRightOf(whole.right(), whole.center().y()));

    // Set from 3 to -3 first: said in the dialog, which stays; then from -3 to 3.
    QString problem;
    bool stayed = false;
    WhenModal([&problem, &stayed](QWidget* modal) {
        auto* dialog = qobject_cast<AxisDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        EXPECT_TRUE(dialog->FittedButton->isChecked());
        dialog->FixedButton->click();
        dialog->FromEdit->setText(QStringLiteral("3"));
        dialog->ToEdit->setText(QStringLiteral("-3"));
        dialog->accept();
        stayed = dialog->isVisible();
        problem = dialog->ProblemLabel->text();
        dialog->FromEdit->setText(QStringLiteral("-3"));
        dialog->ToEdit->setText(QStringLiteral("3"));
        dialog->accept();
    });
    QTest::mouseClick(plot->AxisButton, Qt::LeftButton);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(problem, QStringLiteral("Fra skal være mindre end Til."));
    EXPECT_EQ(plot->View->Painter()->Axis().Lowest(), -3);
    EXPECT_EQ(plot->View->Painter()->Axis().Highest(), 3);

    // The set axis belongs to d; g keeps its fitted one.
    plot->MeasureBox->setCurrentIndex(plot->MeasureBox->findText(QStringLiteral("g")));
    EXPECT_NE(plot->View->Painter()->Axis().Lowest(), -3);
    plot->MeasureBox->setCurrentIndex(plot->MeasureBox->findText(QStringLiteral("d")));
    EXPECT_EQ(plot->View->Painter()->Axis().Lowest(), -3);

    // Back to the fitted axis.
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<AxisDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->FixedButton->isChecked());
        EXPECT_EQ(dialog->FromEdit->text(), QStringLiteral("-3"));
        dialog->FittedButton->click();
        dialog->accept();
    });
    QTest::mouseClick(plot->AxisButton, Qt::LeftButton);
    EXPECT_EQ(plot->View->Painter()->Axis().Lowest(), fitted.Lowest());
    EXPECT_EQ(plot->View->Painter()->Axis().Highest(), fitted.Highest());
}

}  // namespace

TEST(PlotHeader, NamesTheMeasureAndTheLevelOfTheWhiskers)
{
    const QFont font;
    const PlotLineList withLevel({}, 95);
    const PlotLineList withoutLevel({}, 0);
    PlotStyle style;
    EXPECT_EQ(ForestPainter(withLevel, style, font).ValueHeader(), QStringLiteral("eta_squared, 95 % KI"));
    EXPECT_EQ(ForestPainter(withoutLevel, style, font).ValueHeader(), QStringLiteral("eta_squared"));
    style.measure = Measure::FSquared;
    EXPECT_EQ(ForestPainter(PlotLineList({}, 99), style, font).ValueHeader(), QStringLiteral("f_squared, 99 % KI"));
}
