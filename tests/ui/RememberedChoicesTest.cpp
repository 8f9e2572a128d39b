/*
 * Tests what the program keeps over a restart through its settings file: the confidence level, the
 * measures, the plot's measure, log scale and axis range, window places and sizes, and the last
 * folder of the open dialog. Data in the table are not kept. Each test changes something through
 * the real windows, then calls Restart, which hides the main window, destroys the window set and
 * builds it anew so the settings are read again. Other tests write the settings store directly or
 * copy in an older settings file before rebuilding. They check that off-screen or too-small places
 * are ignored and that old caption keys are moved to stable keys.
 */
#include "tests/support/BuildPaths.h"
#include "tests/support/GuiTest.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "platform/Design.h"
#include "platform/SettingsStore.h"
#include "ui/main/ComputedColumns.h"
#include "ui/info/Unit3.h"
#include "ui/main/RecomputeAtOnce.h"
#include "ui/main/RememberedChoices.h"
#include "ui/plot/AxisDialog.h"
#include "ui/plot/ForestView.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/TableEffects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

// Answers the next file dialog by typing a full file name, and says which folder it opened in.
void AnswerFileDialog(const QString& fileName, QString& openedIn)
{
    // The handler is only queued here, so the caller must trigger the action that opens the dialog
    // afterwards. openedIn is captured by reference and filled once the dialog shows.
    WhenModal([fileName, &openedIn](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // An ASSERT here leaves only the lambda. The class name tells which other window opened
        // instead.
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        // This is read before anything is typed, so it records the folder the dialog started in,
        // not the folder of the file chosen.
        openedIn = dialog->directory().absolutePath();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // Typing before the dialog is active could send Return elsewhere, leaving the dialog open.
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }));
        name->setFocus();
        // A full path is typed, so the file is found whatever folder the dialog opened in.
        name->setText(fileName);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

class RememberedChoicesTest : public WindowSetTest {
protected:
    // The user closes the program and starts it again. (Closing the main window would end
    // every later event loop of this process, so it is hidden, as closing it does first.)
    void Restart()
    {
        if (TPlotForm* plot = Form1->Effects->Plot())
            plot->close();
        Form1->hide();
        // Destroying first and then running SetUp again makes the new windows read their choices
        // from the settings store, as a fresh start would.
        DestroyWindowSet();
        WindowSetTest::SetUp();
    }

    // This is a fixture member, not part of the window set, so files written here outlive every
    // Restart within a test.
    TestFolder files;
};

TEST_F(RememberedChoicesTest, TheVeryFirstStartIsTheDesignedOneAndKeepsNothing)
{
    // These are the designed defaults: no level, six columns and the designed place, scaled by Px.
    EXPECT_EQ(Form1->Columns->Level(), ConfidenceLevel::None);
    EXPECT_TRUE(Form1->Columns->noLevelAction->isChecked());
    EXPECT_EQ(grid->ColCount(), 6);
    EXPECT_EQ(Form1->pos(), QPoint(Px(334), Px(61)));
    EXPECT_EQ(Form1->OpenDialog1.InitialDir, QString());
    TPlotForm* plot = Form1->Effects->ShowPlot();
    EXPECT_EQ(plot->MeasureBox->currentIndex(), 0);
    EXPECT_FALSE(plot->LogarithmicBox->isChecked());

    // Looked at, not changed: nothing is written.
    Restart();
    const SettingsStore store(QStringLiteral("Morvik"), QStringLiteral("Morvik"));
    // Only looking at windows must write nothing, so the settings file may not exist. On failure,
    // its contents are printed.
    EXPECT_FALSE(QFileInfo::exists(store.FileName())) << ReadFile(store.FileName()).toStdString();
    EXPECT_EQ(Form1->pos(), QPoint(Px(334), Px(61)));
}

TEST_F(RememberedChoicesTest, ChoicesComeBackAfterARestart)
{
    Form1->Columns->level95Action->trigger();
    Form1->Columns->MeasureAction(Measure::D)->trigger();  // d
    TPlotForm* plot = Form1->Effects->ShowPlot();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plot));
    // Index 1 is the measure that reads "f_squared" after the restart.
    plot->MeasureBox->setCurrentIndex(1);
    plot->LogarithmicBox->setChecked(true);
    // The plot is moved and shrunk so that its restored place and size differ from the designed
    // ones.
    plot->move(plot->pos() + QPoint(-30, 20));
    plot->resize(plot->size() - QSize(40, 10));
    const QPoint plotPlace = plot->pos();
    const QSize plotSize = plot->size();
    // The main window is activated and pending events are handled before it is moved, so the move
    // applies to the active main window.
    Form1->activateWindow();
    QCoreApplication::processEvents();
    Form1->move(10, 40);
    Form1->resize(600, 400);
    const QPoint mainPlace = Form1->pos();
    const QSize mainSize = Form1->size();

    // This is a one-row file: after loading, cell (1, 1) reads "10".
    const QString data = files.Write(QStringLiteral("data.txt"), "10 12 2.5\n");
    QString openedIn;
    AnswerFileDialog(data, openedIn);
    Form1->Indls1->trigger();
    ASSERT_EQ(grid->Cells(1, 1), QStringLiteral("10")) << openedIn.toStdString();

    Restart();
    EXPECT_EQ(Form1->Columns->Level(), ConfidenceLevel::Percent95);
    EXPECT_TRUE(Form1->Columns->level95Action->isChecked());
    EXPECT_TRUE(Form1->Columns->MeasureAction(Measure::D)->isChecked());
    EXPECT_TRUE(Form1->Columns->Measures().Contains(Measure::D));
    EXPECT_FALSE(Form1->Columns->MeasureAction(Measure::P)->isChecked());
    // With the 95% level, column 6 carries the lower-bound header "eta_squared 95% nedre".
    EXPECT_EQ(grid->Cells(6, 0), QStringLiteral("eta_squared 95% nedre"));
    EXPECT_EQ(Form1->pos(), mainPlace);
    EXPECT_EQ(Form1->size(), mainSize);
    // The data are not kept: only choices are.
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(1, 1), QString());

    plot = Form1->Effects->ShowPlot();
    EXPECT_EQ(plot->MeasureBox->currentText(), QStringLiteral("f_squared"));
    EXPECT_TRUE(plot->LogarithmicBox->isChecked());
    EXPECT_EQ(plot->pos(), plotPlace);
    EXPECT_EQ(plot->size(), plotSize);
    plot->close();

    Form1->activateWindow();
    // The folder of the file loaded before the restart becomes the open dialog's starting folder.
    EXPECT_EQ(Form1->OpenDialog1.InitialDir, QFileInfo(data).absolutePath());
    AnswerFileDialog(data, openedIn);
    Form1->Indls1->trigger();
    // The dialog must open in that folder. On failure, the settings file is printed to show what
    // was kept.
    EXPECT_EQ(openedIn, QFileInfo(data).absolutePath()) << ReadFile(RememberedChoices::FileName()).toStdString();
}

// The axis set under "Akse" for a measure, until it is given back to the fitted one.
TEST_F(RememberedChoicesTest, ASetAxisComesBackAfterARestart)
{
    // An empty lower bound chooses the fitted axis, and anything else chooses a fixed one
    // from..to. The handler is queued before AxisButton is clicked, because the click opens the
    // dialog.
    const auto chooseAxis = [](TPlotForm* plot, const QString& from, const QString& to) {
        WhenModal([from, to](QWidget* modal) {
            auto* dialog = qobject_cast<AxisDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            (from.isEmpty() ? dialog->FittedButton : dialog->FixedButton)->setChecked(true);
            dialog->FromEdit->setText(from);
            dialog->ToEdit->setText(to);
            dialog->accept();
        });
        QTest::mouseClick(plot->AxisButton, Qt::LeftButton);
    };
    TPlotForm* plot = Form1->Effects->ShowPlot();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plot));
    plot->MeasureBox->setCurrentIndex(plot->MeasureBox->findText(QStringLiteral("d")));
    chooseAxis(plot, QStringLiteral("-1"), QStringLiteral("4"));

    Restart();
    plot = Form1->Effects->ShowPlot();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plot));
    // Only the measure shown when the axis was set keeps it, so G has none.
    EXPECT_EQ(plot->AxisRangeOf(Measure::D), (AxisRange{-1, 4}));
    EXPECT_EQ(plot->AxisRangeOf(Measure::G), std::nullopt);
    EXPECT_EQ(plot->View->Style().axisRange, (AxisRange{-1, 4}));
    // Giving the axis back to the fitted one must remove the kept range, so it reads nullopt after
    // the next restart.
    chooseAxis(plot, QString(), QString());

    Restart();
    EXPECT_EQ(Form1->Effects->ShowPlot()->AxisRangeOf(Measure::D), std::nullopt);
}

TEST_F(RememberedChoicesTest, ALevelOfTheUsersOwnComesBackUntilANamedOneIsChosen)
{
    // 99% is chosen and then replaced by the user's own 97.5%, so only the later choice must come
    // back.
    Form1->Columns->level99Action->trigger();
    Form1->Columns->SetLevel(*ConfidenceLevel::FromPercent(97.5));
    Restart();
    EXPECT_EQ(Form1->Columns->Level(), *ConfidenceLevel::FromPercent(97.5));
    EXPECT_TRUE(Form1->Columns->otherLevelAction->isChecked());
    EXPECT_EQ(grid->Cells(6, 0), QStringLiteral("eta_squared 97.5% nedre"));

    // A named level replaces the user's own 97.5%, and that named level is what the next start
    // reads.
    Form1->Columns->level90Action->trigger();
    Restart();
    EXPECT_EQ(Form1->Columns->Level(), ConfidenceLevel::Percent90);
}

// A settings file of the version that kept choices under captions: after the update the level,
// the measures, "Genberegn straks" and the plot's choices come back, and are kept from then on
// under the stable keys only.
TEST_F(RememberedChoicesTest, SettingsOfTheVersionBeforeStableKeysCarryOver)
{
    const QString file = RememberedChoices::FileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile::remove(file);
    // QFile::copy does not overwrite, hence the remove just before it.
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(buildpaths::formerSettings), file));
    // The copy is made readable and writable by its owner so the program can rewrite it under the
    // stable keys.
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    DestroyWindowSet();
    WindowSetTest::SetUp();

    EXPECT_EQ(Form1->Columns->Level(), *ConfidenceLevel::FromPercent(97.5));
    EXPECT_TRUE(Form1->Columns->otherLevelAction->isChecked());
    const MeasureSet chosen = Form1->Columns->Measures();
    EXPECT_TRUE(chosen.Contains(Measure::P));
    EXPECT_TRUE(chosen.Contains(Measure::D));
    EXPECT_FALSE(chosen.Contains(Measure::G));
    EXPECT_FALSE(chosen.Contains(Measure::R));
    EXPECT_TRUE(chosen.Contains(Measure::EpsilonSquared));
    EXPECT_TRUE(Form1->Columns->MeasureAction(Measure::D)->isChecked());
    EXPECT_TRUE(Form1->AtOnce->On());
    EXPECT_EQ(grid->Cells(6, 0), QStringLiteral("eta_squared 97.5% nedre"));
    TPlotForm* plot = Form1->Effects->ShowPlot();
    EXPECT_EQ(plot->ShownMeasure(), Measure::G);
    EXPECT_TRUE(plot->LogarithmicBox->isChecked());
    plot->close();

    // After the windows have read and rewritten the settings, the file holds the stable key and
    // none of the caption keys.
    const QString kept = QString::fromUtf8(ReadFile(file));
    EXPECT_TRUE(kept.contains(QStringLiteral("cohens_d=true"))) << kept.toStdString();
    EXPECT_FALSE(kept.contains(QStringLiteral("Maal\\Cohens"))) << kept.toStdString();
    EXPECT_FALSE(kept.contains(QStringLiteral("Konfidensinterval"))) << kept.toStdString();

    // And they stay after the next restart, now read from the stable keys.
    Restart();
    EXPECT_EQ(Form1->Columns->Level(), *ConfidenceLevel::FromPercent(97.5));
    EXPECT_EQ(Form1->Columns->Measures(), chosen);
    EXPECT_TRUE(Form1->AtOnce->On());
}

TEST_F(RememberedChoicesTest, APlaceOffEveryScreenIsNotRestored)
{
    {
        SettingsStore store(QStringLiteral("Morvik"), QStringLiteral("Morvik"));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The frame starts 100 pixels beyond the right edge of the primary screen's available
        // area.
        store.SetValue(QStringLiteral("Vinduer/Hovedvindue/frame"), QRect(screen.right() + 100, 10, 400, 300));
        store.SetValue(QStringLiteral("Vinduer/Hovedvindue/size"), QSize(400, 280));
        store.SetValue(QStringLiteral("Vinduer/Forklaring/frame"), QRect(20, 30, 300, 200));
        store.SetValue(QStringLiteral("Vinduer/Forklaring/size"), QSize(300, 180));
    }
    DestroyWindowSet();
    WindowSetTest::SetUp();
    // The main window's off-screen place is ignored, while the explanation window still takes its
    // frame's corner (20, 30) and its stored size 300x180, not the frame's 300x200.
    EXPECT_EQ(Form1->pos(), QPoint(Px(334), Px(61)));
    EXPECT_EQ(Form3->pos(), QPoint(20, 30));
    EXPECT_EQ(Form3->size(), QSize(300, 180));
}

// A damaged settings file may keep a size no window can be laid out in.
TEST_F(RememberedChoicesTest, ASizeTooSmallForTheWindowIsNotRestored)
{
    const QPoint designedPlace = Form1->pos();
    const QSize designedSize = Form1->size();
    {
        SettingsStore store(QStringLiteral("Morvik"), QStringLiteral("Morvik"));
        // This is a frame 8 pixels wide together with a zero size.
        store.SetValue(QStringLiteral("Vinduer/Hovedvindue/frame"), QRect(20, 30, 8, 30));
        store.SetValue(QStringLiteral("Vinduer/Hovedvindue/size"), QSize(0, 0));
    }
    // The main window is hidden before the set is destroyed, as Restart does.
    Form1->hide();
    DestroyWindowSet();
    WindowSetTest::SetUp();
    EXPECT_EQ(Form1->pos(), designedPlace);
    EXPECT_EQ(Form1->size(), designedSize);
}

// New columns widen the window; that is the program's doing, not a size the user chose.
TEST_F(RememberedChoicesTest, TheWindowsOwnWideningForNewColumnsIsNotKept)
{
    const QPoint designedPlace = Form1->pos();
    const QSize designedSize = Form1->size();
    Form1->Columns->level95Action->trigger();
    // This waits until the program has widened the window, so the restart tests a size that really
    // differs from the designed one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form1->width() > designedSize.width(); }));
    Restart();
    EXPECT_EQ(Form1->Columns->Level(), ConfidenceLevel::Percent95);
    EXPECT_EQ(Form1->pos(), designedPlace);
    EXPECT_EQ(Form1->size(), designedSize);
}

TEST_F(RememberedChoicesTest, TestsKeepTheirSettingsInAPrivatePlace)
{
    const QString file = RememberedChoices::FileName();
    // The settings must not land in the user's real configuration folder under the home directory.
    EXPECT_FALSE(file.startsWith(QDir::homePath() + QStringLiteral("/.config")));
    EXPECT_TRUE(file.endsWith(QStringLiteral("Morvik.ini")));
}

}  // namespace
