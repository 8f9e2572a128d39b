#include "tests/support/GuiTest.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "core/Format.h"
#include "core/Numbers.h"
#include "core/RowOrigins.h"
#include "core/TableColumns.h"
#include "io/ResultFileWriter.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "ui/entry/Unit2.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/EditMenu.h"
#include "ui/main/GridTable.h"
#include "ui/main/RecomputeAtOnce.h"
#include "ui/main/TableOrigins.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>

#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

// A seeded run of random actions on the real windows, as a restless user would do them:
// typing into cells (results too), moves, paste into the table and into an open editor, loads,
// saves, clearing cells and the table, interval levels, measures, the plot, the entry dialog,
// copying, and the boxes they raise answered either way. After every action it checks:
//   NextRowInRange           NextRow lies within 1..RowCount.
//   HeaderIntact             row 0 holds the headers of the columns shown.
//   CurrentRowsMatchInputs   a row whose results are current reads, from its own texts, the
//                            inputs its results were computed from, and its result cells hold
//                            those inputs' results, computed afresh.
//   SavedFileIsTheTable      a save writes exactly the table's lines.
//   NoQtWarning              Qt reported no warning (such as an editor that does not belong to
//                            the view).
// A crash, or under `make sanitize` any report of ASan or UBSan, ends the run by itself.
// MORVIK_STRESS_SEED and MORVIK_STRESS_ACTIONS pick another run, or a longer one.
namespace {

unsigned EnvironmentNumber(const char* name, unsigned fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

class RandomActions : public WindowSetTest, public TestFolder {
public:
    void SetUp() override
    {
        WindowSetTest::SetUp();
        // Every message box and question is answered, by its default button or, at random,
        // by "Ja".
        boxes_.setInterval(5);
        QObject::connect(&boxes_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (modal && !box) {
                // No action here opens a dialog of its own; should one open all the same, it
                // is left as a user would leave it.
                QTest::keyClick(modal, Qt::Key_Escape);
                return;
            }
            if (!box || !box->isVisible())
                return;
            for (QAbstractButton* button : box->buttons())
                if (button->text().remove('&') == QStringLiteral("Ja") && Chance(2)) {
                    button->click();
                    return;
                }
            if (QAbstractButton* button = box->defaultButton())
                button->click();
            else
                box->accept();
        });
        boxes_.start();
    }

    void TearDown() override
    {
        boxes_.stop();
        WindowSetTest::TearDown();
    }

protected:
    bool Chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(random_) == 1; }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    template <typename T>
    const T& Pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1))];
    }

    QString Word()
    {
        static const std::vector<QString> words = {
            "10", "12", "14", "1", "0", "-3", "2", "2.5", "2,5", "-1.25", "1e3", "x", "", "57", "59", "2147483647",
            "99999999999", "0.001", "1e4000", " 7", "n1", "3;4", "æøå"};
        return Pick(words);
    }

    QString Line()
    {
        QString line = Word() + " " + Word() + " " + Word();
        if (Chance(8))
            line = "1 1 2";
        return line;
    }

    int SomeRow() { return Between(1, grid->RowCount() - 1); }

    // Keys go to the table, or to its cell editor when one is open, as for a user working in
    // the table (the focus of another window arrives late on the offscreen platform).
    static QWidget* Focus()
    {
        if (QWidget* editor = Form1->StringGrid1->InplaceEditor())
            return editor;
        return Form1->StringGrid1;
    }
    static void Type(const QString& text)
    {
        for (const QChar c : text) {
            QTest::keyClick(Focus(), c.toLatin1());
            QCoreApplication::processEvents();
        }
    }
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Focus(), static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
    }

    // A click on a cell, scrolled into view first as a user would, in the main window.
    void Click(int col, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (!Form1->isActiveWindow()) {
            Form1->activateWindow();
            grid->setFocus();
        }
        grid->scrollTo(grid->model()->index(row - 1, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->CellRect(col, row).center());
    }

    void Log(const QString& action) { log_.push_back(action.toStdString()); }

    std::string RecentActions() const
    {
        std::string text;
        const std::size_t from = log_.size() > 25 ? log_.size() - 25 : 0;
        for (std::size_t i = from; i < log_.size(); ++i)
            text += std::to_string(i) + ": " + log_[i] + "\n";
        return text;
    }

    void TypeIntoCell()
    {
        // Results and computed columns too: a user may type over them.
        const int col = Chance(3) ? Between(4, grid->ColCount() - 1) : Between(1, 3);
        const int row = SomeRow();
        QString text = Word();
        if (text.isEmpty())
            text = "5";
        Log(QStringLiteral("type \"%1\" into (%2, %3)").arg(text).arg(col).arg(row));
        Click(col, row);
        Type(text);
        static const std::vector<int> endings = {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Down,
                                                 Qt::Key_Right};
        // A quick hand, or a busy machine: the window system may deliver the key and a click
        // elsewhere in one go, before the events that the key posted are through.
        if (Chance(3)) {
            QTest::keyClick(Focus(), static_cast<Qt::Key>(Pick(endings)));
            const int other = SomeRow();
            Log(QStringLiteral("and at once a click at (1, %1)").arg(other));
            Click(1, other);
        } else {
            Press(Pick(endings));
        }
    }

    void MoveAround()
    {
        static const std::vector<int> keys = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                              Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Tab};
        Log("keys");
        grid->setFocus();
        for (int i = Between(1, 6); i > 0; --i)
            Press(Pick(keys));
    }

    void MoveIntoResults()
    {
        const int row = SomeRow();
        Log(QStringLiteral("move into the results of row %1").arg(row));
        Click(Between(4, 5), row);
    }

    void Paste()
    {
        QString block;
        for (int i = Between(1, 4); i > 0; --i)
            block += Word() + "\t" + Word() + "\t" + Word() + (Chance(3) ? "\t" + Word() : QString()) + "\n";
        QApplication::clipboard()->setText(block);
        const int row = SomeRow();
        const int col = Between(1, 3);
        Click(col, row);
        if (Chance(3)) {
            // Into a freshly opened editor, or after typing into one.
            Log(QStringLiteral("paste into the editor at (%1, %2)").arg(col).arg(row));
            Press(Qt::Key_Return);
            if (Chance(2))
                Type("4");
            Press(Qt::Key_V, Qt::ControlModifier);
            Press(Chance(2) ? Qt::Key_Return : Qt::Key_Escape);
        } else {
            Log(QStringLiteral("paste at (%1, %2)").arg(col).arg(row));
            Press(Qt::Key_V, Qt::ControlModifier);
        }
    }

    void Load()
    {
        QByteArray bytes;
        for (int i = Between(0, 30); i > 0; --i)
            bytes += Line().toUtf8() + (Chance(4) ? "\r\n" : "\n");
        Log(QStringLiteral("load %1 bytes").arg(bytes.size()));
        // As "Indlæs" does, under the error report.
        const QString file = Write("data.txt", bytes);
        RunHandler([file] { Form1->LoadDataFile(file); });
    }

    void Save()
    {
        Log("save");
        const QString path = Path("result.txt");
        Form1->SaveResultFile(path);
        std::string expected;
        WriteResultLines(GridTable(*Form1), [&expected](std::string_view bytes) { expected += bytes; });
        EXPECT_EQ(ReadFile(path).toStdString(), expected) << "SavedFileIsTheTable\n" << RecentActions();
    }

    void ClearCells()
    {
        const int row = SomeRow();
        Log(QStringLiteral("clear cells from row %1").arg(row));
        Click(Between(1, 5), row);
        Click(Between(1, 5), SomeRow(), Qt::ShiftModifier);
        Form1->Edit->clearCellsAction->trigger();
    }

    void ClearTable()
    {
        Log("clear the table");
        Form1->Edit->clearTableAction->trigger();
    }

    void ChooseLevel()
    {
        ComputedColumns& columns = *Form1->Columns;
        const std::vector<QAction*> levels = {columns.noLevelAction, columns.level90Action, columns.level95Action,
                                              columns.level99Action};
        QAction* level = Pick(levels);
        Log("level " + level->text());
        level->trigger();
    }

    void ToggleMeasure()
    {
        static const std::vector<Measure> measures = {Measure::P, Measure::D, Measure::G, Measure::R,
                                                      Measure::OmegaSquared, Measure::EpsilonSquared};
        QAction* measure = Form1->Columns->MeasureAction(Pick(measures));
        Log("measure " + measure->text());
        measure->trigger();
    }

    void Plot()
    {
        Log("plot");
        Form1->Effektplot1->trigger();
        QCoreApplication::processEvents();
        if (Chance(2))
            Form1->activateWindow();
    }

    void EnterDataSet()
    {
        const QString n1 = Word(), n2 = Word(), t = Word();
        Log(QStringLiteral("entry dialog %1 %2 %3").arg(n1, n2, t));
        Form2->Show();
        Form2->Edit1->setText(n1);
        Form2->Edit2->setText(n2);
        Form2->Edit3->setText(t);
        Form2->Button1->click();
        QCoreApplication::processEvents();
    }

    void ToggleRecomputeAtOnce()
    {
        Log("recompute at once");
        Form1->AtOnce->Genberegnstraks1->trigger();
    }

    void CopyAll()
    {
        Log("copy all");
        grid->setFocus();
        Press(Qt::Key_A, Qt::ControlModifier);
        Press(Qt::Key_C, Qt::ControlModifier);
    }

    void Check()
    {
        QCoreApplication::processEvents();
        ASSERT_GE(Form1->NextRow, 1) << "NextRowInRange\n" << RecentActions();
        ASSERT_LE(Form1->NextRow, grid->RowCount()) << "NextRowInRange\n" << RecentActions();
        const TableLayout& layout = Form1->Columns->Layout();
        ASSERT_EQ(grid->ColCount(), layout.ColCount()) << "HeaderIntact\n" << RecentActions();
        for (int col = 0; col < layout.ColCount(); ++col)
            ASSERT_EQ(grid->CellText(col, 0), layout.Header(col)) << "HeaderIntact\n" << RecentActions();
        const RowOrigins& origins = Form1->Origins->Origins();
        for (int row = 1; row < grid->RowCount(); ++row) {
            if (!origins.IsCurrent(row))
                continue;
            const RowInputs inputs = *origins.Inputs(row);
            // Read with the user's decimal mark, or with the other one after the offer to read
            // a file again with it.
            const auto readsInputs = [&](char mark) {
                const DataSetNumbers read =
                    ReadDataSet(grid->CellText(TableColumn::N1, row), grid->CellText(TableColumn::N2, row),
                                grid->CellText(TableColumn::T, row), mark);
                return read.tRead && read.n1 == inputs.n1 && read.n2 == inputs.n2 &&
                       read.t.SignAndExponent() == inputs.t.SignAndExponent() &&
                       read.t.Significand() == inputs.t.Significand();
            };
            ASSERT_TRUE(readsInputs(DecimalSeparator()) || readsInputs(OtherDecimalMark(DecimalSeparator())))
                << "CurrentRowsMatchInputs: row " << row << " reads other inputs\n" << RecentActions();
            const std::optional<RowResultValues> results = ResultsOf(inputs);
            ASSERT_TRUE(results) << "CurrentRowsMatchInputs: row " << row << "\n" << RecentActions();
            ASSERT_EQ(grid->CellText(TableColumn::EtaSquared, row), FormatResult(results->etaSquared))
                << "CurrentRowsMatchInputs: eta_squared of row " << row << "\n" << RecentActions();
            ASSERT_EQ(grid->CellText(TableColumn::FSquared, row), FormatResult(results->fSquared))
                << "CurrentRowsMatchInputs: f_squared of row " << row << "\n" << RecentActions();
        }
        ASSERT_TRUE(warnings_.Seen().empty())
            << "NoQtWarning: " << warnings_.Seen().front().toStdString() << "\n" << RecentActions();
    }

    void Run(unsigned seed, unsigned actions)
    {
        random_.seed(seed);
        log_.clear();
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::vector<std::function<void()>> all = {
            [this] { TypeIntoCell(); },   [this] { TypeIntoCell(); },    [this] { TypeIntoCell(); },
            [this] { MoveAround(); },     [this] { MoveIntoResults(); }, [this] { MoveIntoResults(); },
            [this] { Paste(); },          [this] { Paste(); },           [this] { Load(); },
            [this] { Save(); },           [this] { ClearCells(); },      [this] { ClearTable(); },
            [this] { ChooseLevel(); },    [this] { ToggleMeasure(); },   [this] { Plot(); },
            [this] { EnterDataSet(); },   [this] { ToggleRecomputeAtOnce(); }, [this] { CopyAll(); }};
        for (unsigned i = 0; i < actions; ++i) {
            Pick(all)();
            Check();
            if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure())
                return;
        }
    }

    QtWarningCollector warnings_;
    std::mt19937 random_;
    std::vector<std::string> log_;
    QTimer boxes_;
};

TEST_F(RandomActions, KeepTheTableWholeAndQtQuiet)
{
    const unsigned first = EnvironmentNumber("MORVIK_STRESS_SEED", 1);
    const unsigned actions = EnvironmentNumber("MORVIK_STRESS_ACTIONS", 150);
    Run(first, actions);
}

}  // namespace
