/*
 * Drives the window that checks reported statistics end to end: it is opened through the main
 * window's Data menu, given text by paste, typing, PDF or HTML, and its result list, marks in the
 * text, summary and table export are compared with fixed expectations. Most helpers set up a
 * QSignalSpy on TCheckForm::Checked before starting a check, because the check runs in the
 * background and its end is known only from that signal. The fixture also keeps the decimal
 * separator as it was at construction and a temporary folder for written files, both of which
 * outlive a single test's changes.
 */
#include "tests/support/GuiTest.h"
#include "tests/support/WindowSetFixture.h"

#include "check/CheckTable.h"
#include "core/Numbers.h"
#include "ui/check/CheckForm.h"
#include "ui/check/CheckMenu.h"
#include "ui/check/CheckResultModel.h"
#include "ui/check/CheckToTable.h"
#include "ui/check/DocumentText.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Eight results of every kind, as a manuscript prints them.
const char* const Manuscript =
    "Results\n\n"
    "Participants recalled more words after training, t(28) = 2.20, p = .036, d = 0.80. The delayed test agreed,\n"
    "t(28) = 2.20, p = .03. As predicted, confidence rose, t(40) = 2.50, p = .008. Reaction times did not differ,\n"
    "t(28) = 1.20, p = .03. The interaction was reliable, F(1, 40) = 6.25, p = .017, eta squared = .14, and so\n"
    "was the correlation, r(40) = .37, p = .03. Group sizes were unrelated to condition, X2(2, N = 120) = 6.10,\n"
    "p = .047. Accuracy rose too, t(41) = 2.50, p = .017.\n";

// Every test here reads Form1 and grid from WindowSetTest, so each starts from a newly created
// main window.
class CheckWindowTest : public WindowSetTest {
public:
    void TearDown() override
    {
        // Restored before the window set goes, so a test that switched to ',' cannot leave it for
        // the next test.
        SetDecimalSeparator(separator_);
        WindowSetTest::TearDown();
    }

    // As a user opens it: Alt+D for "Data", T for the item.
    TCheckForm* OpenFromMenu()
    {
        QTest::keyClick(Form1, Qt::Key_D, Qt::AltModifier);
        // Waits until the Data menu really is the active popup; a T sent earlier would reach the
        // main window instead of the menu.
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == Form1->Data1; }));
        QTest::keyClick(Form1->Data1, Qt::Key_T);
        TCheckForm* window = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&window] {
            window = Form1->findChild<TCheckForm*>();
            return window && window->isVisible();
        }));
        // window stays null if the form never appears; callers ASSERT_TRUE on the result, so the
        // test stops there instead of dereferencing it.
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    }

    // The text put into the window as a paste does it, and the check it starts awaited.
    void Paste(TCheckForm* window, const QString& text)
    {
        // Made before the paste so a Checked emitted during the key click itself is not missed.
        QSignalSpy checked(window, &TCheckForm::Checked);
        QApplication::clipboard()->setText(text);
        window->TextBox->setFocus();
        QTest::keyClick(window->TextBox, Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(checked.wait(20000));
    }

    void ClickRow(TCheckForm* window, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Only the row matters; the text column is a visible cell to click on, and scrolling first
        // keeps its rectangle inside the viewport.
        const QModelIndex index = window->Model().index(row, CheckResultModel::TextCol);
        window->ResultList->scrollTo(index);
        QTest::mouseClick(window->ResultList->viewport(), Qt::LeftButton, modifiers,
                          window->ResultList->visualRect(index).center());
    }

    static QStringList Statuses(const TCheckForm* window)
    {
        QStringList statuses;
        // Status names, not display text, so the expectations do not depend on the window's
        // language.
        for (const ListedResult& listed : window->Model().Results())
            statuses << QString::fromUtf8(StatusName(listed.checked.verdict.status).data());
        return statuses;
    }

    // What a result is found and judged to be, wherever its text came from.
    static QStringList Verdicts(const std::vector<ListedResult>& results)
    {
        QStringList verdicts;
        for (const ListedResult& listed : results) {
            std::array<std::string, CheckColumns.size()> fields = CheckFields(listed.checked);
            fields[0].clear();  // the line, which the layout of a page decides
            fields[1].clear();  // the text, whose blanks and line breaks it decides too
            QStringList cells;
            for (const std::string& field : fields)
                cells << QString::fromStdString(field);
            // One string per result, e.g. "||…" with the first two fields empty, so lists from
            // different sources compare as plain string lists.
            verdicts << cells.join(QLatin1Char('|'));
        }
        return verdicts;
    }

    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // n1, n2, t and eta_squared of a table row.
    std::vector<std::string> Row(int row) const
    {
        std::vector<std::string> cells;
        // Columns 1 to 4 of the grid; column 0 holds the row's name and is skipped.
        for (int col = 1; col <= 4; ++col)
            cells.emplace_back(grid->CellText(col, row));
        return cells;
    }

    // The manuscript as PDF pages, a text a page, its words set by Qt's PDF writer.
    QString WritePdf(const QStringList& pages)
    {
        // Always the same file in dir_, so a second call in one test overwrites the first.
        const QString path = Path("manuscript.pdf");
        QPdfWriter writer(path);
        // Every string in pages is drawn top-left on a page of its own; a new page is started
        // before each one but the first, so N strings give N pages.
        writer.setResolution(300);
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(9);
        painter.setFont(font);
        for (qsizetype page = 0; page < pages.size(); ++page) {
            if (page > 0)
                writer.newPage();
            painter.drawText(QRect(0, 0, writer.width(), writer.height()), Qt::AlignLeft | Qt::AlignTop, pages[page]);
        }
        return path;
    }

    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The path is returned even when opening failed; the EXPECT_TRUE has then already marked
        // the test failed.
        return Path(name);
    }

    void OpenAndWait(TCheckForm* window, const QString& fileName)
    {
        // As in Paste, the spy exists before OpenFile so a check that ends quickly is still
        // counted.
        QSignalSpy checked(window, &TCheckForm::Checked);
        window->OpenFile(fileName);
        ASSERT_TRUE(checked.wait(20000));
    }

    // Initialised when the fixture is constructed, before the test body can call
    // SetDecimalSeparator.
    const char separator_ = DecimalSeparator();
    QTemporaryDir dir_;
};

TEST_F(CheckWindowTest, MenuItemStandsBeforeTheSeparatorAboveAfslut)
{
    QStringList data;
    for (QAction* action : Form1->Data1->actions())
        data << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(data, (QStringList{"&Indtast", "I&ndlæs", "&Gem resultat", "&Tjek rapporterede resultater…", "-",
                                 "&Afslut"}));
}

TEST_F(CheckWindowTest, PastedPageIsListedMarkedAndCounted)
{
    TCheckForm* window = OpenFromMenu();
    ASSERT_TRUE(window);
    EXPECT_EQ(FocusOnceSettled(window->TextBox), window->TextBox);
    Paste(window, QString::fromUtf8(Manuscript));

    // The manuscript's eight results in order; for example row 1 is t(28) = 2.20 with p = .03 and
    // row 2 is t(40) = 2.50 with p = .008.
    EXPECT_EQ(Statuses(window), (QStringList{"consistent", "inconsistent", "one-tailed", "decision", "consistent",
                                             "inconsistent", "consistent", "consistent"}));
    // 4 + 1 + 2 + 1 = 8 results, and the two effect sizes are d = 0.80 and eta squared = .14.
    EXPECT_EQ(window->SummaryLabel->text(),
              "8 resultater: 4 passer, 1 kun ensidet, 2 passer ikke, 1 beslutningsfejl. Effektstørrelser: 2 passer.");
    const QAbstractItemModel& model = window->Model();
    // The statistic as printed, beside the test and its df.
    EXPECT_EQ(model.data(model.index(4, CheckResultModel::TCol), Qt::DisplayRole).toString(), "6.25");
    EXPECT_EQ(model.data(model.index(4, CheckResultModel::DfCol), Qt::DisplayRole).toString(), "F(1, 40)");
    EXPECT_EQ(model.data(model.index(6, CheckResultModel::DfCol), Qt::DisplayRole).toString(), "chi2(2, N = 120)");
    EXPECT_EQ(model.data(model.index(1, CheckResultModel::PComputedCol), Qt::DisplayRole).toString(), ".0358–.0367");
    EXPECT_EQ(model.data(model.index(1, CheckResultModel::ReasonCol), Qt::DisplayRole).toString(),
              "p burde være mellem .0358 og .0367");
    EXPECT_FALSE(model.data(model.index(1, CheckResultModel::StatusCol), Qt::DecorationRole).value<QIcon>().isNull());
    // Every result is marked in the text, and each effect size once more.
    EXPECT_EQ(window->TextBox->extraSelections().size(), 10);
}

// The test's screen is smaller than that, and a window is fitted to its screen when shown: the
// size asked for is measured before.
TEST_F(CheckWindowTest, AsksForRoomForEveryColumnOnAScreenOf1400By900)
{
    // Built directly with Form1 as its owner and never shown, so its size is the one it asks for,
    // before any fitting to the screen.
    TCheckForm window(*Form1);
    int columns = 0;
    for (int col = 0; col < CheckResultModel::ColCount; ++col)
        columns += window.ResultList->columnWidth(col);
    // The list's frame, its scroll bar and the window's margins take less than 60 pixels; a
    // title bar and a window frame less than 40 and 20.
    EXPECT_GE(window.width(), columns + 60);
    // The window's right and bottom edges plus frame and title bar must fit a screen of 1400 by
    // 900 pixels.
    EXPECT_LE(window.x() + window.width() + 20, 1400);
    EXPECT_LE(window.y() + window.height() + 40, 900);
}

TEST_F(CheckWindowTest, StatusesHaveShapesOfTheirOwnAndColoursApartForColourBlindness)
{
    const std::vector<Status> statuses = {Status::Consistent, Status::OneTailed, Status::Inconsistent, Status::Decision,
                                          Status::NotChecked};
    std::vector<QImage> shapes;
    for (const Status status : statuses) {
        // The shape alone, in black: what is left without colour.
        QImage shape = StatusMark(status).pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        // Each pixel becomes white if its value exceeds 200, else black, and opaque if its alpha
        // exceeds 128, else transparent; colour is gone, only the outline is left.
        for (int y = 0; y < shape.height(); ++y)
            for (int x = 0; x < shape.width(); ++x)
                shape.setPixelColor(x, y, QColor::fromHsv(0, 0, shape.pixelColor(x, y).value() > 200 ? 255 : 0,
                                                           shape.pixelColor(x, y).alpha() > 128 ? 255 : 0));
        // Compared with every earlier shape, so all five statuses, NotChecked included, differ
        // pairwise: ten comparisons in all.
        for (const QImage& other : shapes)
            EXPECT_NE(shape, other) << StatusName(status);
        shapes.push_back(shape);
    }
    // Okabe and Ito's colours.
    EXPECT_EQ(StatusColour(Status::Consistent), QColor(0x00, 0x9E, 0x73));
    EXPECT_EQ(StatusColour(Status::OneTailed), QColor(0x56, 0xB4, 0xE9));
    EXPECT_EQ(StatusColour(Status::Inconsistent), QColor(0xE6, 0x9F, 0x00));
    EXPECT_EQ(StatusColour(Status::Decision), QColor(0xD5, 0x5E, 0x00));
}

TEST_F(CheckWindowTest, PAndTheEffectSizeAreMarkedEachWithItsOwnStatus)
{
    TCheckForm* window = OpenFromMenu();
    ASSERT_TRUE(window);
    Paste(window, QStringLiteral("Groups differed, t(40) = 2.50, p = .017, d = 0.60."));
    // p is consistent here while d = 0.60 is not, so the two marks must carry different colours
    // and different underline styles.
    ASSERT_EQ(Statuses(window), QStringList{"consistent"});
    const QList<QTextEdit::ExtraSelection> marks = window->TextBox->extraSelections();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0].cursor.selectedText(), "t(40) = 2.50, p = .017, d = 0.60");
    EXPECT_EQ(marks[0].format.underlineColor(), StatusColour(Status::Consistent));
    EXPECT_EQ(marks[1].cursor.selectedText(), "d = 0.60");
    EXPECT_EQ(marks[1].format.underlineColor(), StatusColour(Status::Inconsistent));
    EXPECT_NE(marks[0].format.underlineStyle(), marks[1].format.underlineStyle());
}

TEST_F(CheckWindowTest, TabLeavesTheTextAndKeepsTheChosenResult)
{
    TCheckForm* window = OpenFromMenu();
    ASSERT_TRUE(window);
    Paste(window, QString::fromUtf8(Manuscript));
    ClickRow(window, 1);
    window->TextBox->setFocus();
    // Tab must move focus out of the editor rather than insert a tab character, which the
    // unchanged text confirms.
    QTest::keyClick(window->TextBox, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), window->TextBox);
    EXPECT_EQ(window->TextBox->toPlainText(), QString::fromUtf8(Manuscript));
}

TEST_F(CheckWindowTest, APdfsResultsShowTheirPagesUntilTheTextIsEdited)
{
    TCheckForm* window = OpenFromMenu();
    ASSERT_TRUE(window);
    // The first result starts on page 1 and ends on page 2, so its page is 1; the F result is
    // wholly on page 2.
    const QString path =
        WritePdf({QStringLiteral("Groups differed, t(28) = 2.20,"), QStringLiteral("p = .036. And F(1, 40) = 6.25, p = .017.")});
    OpenAndWait(window, path);
    const QAbstractItemModel& model = window->Model();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(CheckResultModel::PageCol, Qt::Horizontal, Qt::DisplayRole).toString(), "Side");
    EXPECT_EQ(model.data(model.index(0, CheckResultModel::PageCol), Qt::DisplayRole).toString(), "1");
    EXPECT_EQ(model.data(model.index(1, CheckResultModel::PageCol), Qt::DisplayRole).toString(), "2");

    QSignalSpy checked(window, &TCheckForm::Checked);
    window->TextBox->moveCursor(QTextCursor::End);
    // One added space makes the text differ from the PDF's, so after the new check rows carry no
    // page number.
    window->TextBox->insertPlainText(QStringLiteral(" "));
    window->CheckNow();
    ASSERT_TRUE(checked.wait(20000));
    EXPECT_EQ(model.data(model.index(1, CheckResultModel::PageCol), Qt::DisplayRole).toString(), "");
}

TEST_F(CheckWindowTest, ClickOnAResultSelectsItInTheText)
{
    TCheckForm* window = OpenFromMenu();
    ASSERT_TRUE(window);
    Paste(window, QString::fromUtf8(Manuscript));
    // Row 3 is t(28) = 1.20 and row 1 the second t(28) = 2.20; clicking selects exactly that
    // result's characters in the editor.
    ClickRow(window, 3);
    EXPECT_EQ(window->TextBox->textCursor().selectedText(), "t(28) = 1.20, p = .03");
    ClickRow(window, 1);
    EXPECT_EQ(window->TextBox->textCursor().selectedText(), QStringLiteral("t(28) = 2.20, p = .03"));
    // A result across a line break is selected whole; the editor shows the break as U+2029.
    ClickRow(window, 6);
    EXPECT_EQ(window->TextBox->textCursor().selectedText(),
              QStringLiteral("X2(2, N = 120) = 6.10,") + QChar(0x2029) + QStringLiteral("p = .047"));
}

TEST_F(CheckWindowTest, TypedTextIsCheckedAfterAPause)
{
    TCheckForm* window = OpenFromMenu();
    ASSERT_TRUE(window);
    QSignalSpy checked(window, &TCheckForm::Checked);
    ASSERT_EQ(FocusOnceSettled(window->TextBox), window->TextBox);
    TypeIntoFocus(QStringLiteral("t(28) = 2.20, p = .018"));
    // A pause while typing may check a part of the text first; the last check is of all of it.
    EXPECT_TRUE(QTest::qWaitFor([window] { return Statuses(window) == QStringList{"one-tailed"}; }, 20000))
        << Statuses(window).join(QLatin1Char(' ')).toStdString() << " for " << window->TextBox->toPlainText().toStdString();
    EXPECT_GE(checked.size(), 1);
}

TEST_F(CheckWindowTest, ChosenResultsGoToTheTableEvenSplitOrAsked)
{
    TCheckForm* window = OpenFromMenu();
    ASSERT_TRUE(window);
    Paste(window, QString::fromUtf8(Manuscript));
    // df 28 splits evenly; df 41 does not, and the dialog asks: 20 typed for n1.
    ClickRow(window, 0);
    ClickRow(window, 7, Qt::ControlModifier);
    QString asked;
    // Registered before the click, since the modal dialog blocks inside the click until it is
    // answered.
    WhenModal([&asked](QWidget* modal) {
        auto* dialog = qobject_cast<TSplitDialog*>(modal);
        ASSERT_TRUE(dialog);
        asked = dialog->Prompt->text();
        EXPECT_EQ(dialog->N1Box->value() + dialog->N2Box->value(), 43);
        // Ctrl+A selects the spin box text so the typed 20 replaces it; the expected n2 of 23 is
        // 43 − 20.
        QTest::keyClick(dialog->N1Box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog->N1Box, QStringLiteral("20"));
        QTest::keyClick(dialog->N1Box, Qt::Key_Return);
    });
    QTest::mouseClick(window->AddButton, Qt::LeftButton);
    EXPECT_TRUE(asked.contains("N = 43")) << asked.toStdString();
    // Rows 1 and 2 are filled, so the next free row is 3.
    EXPECT_EQ(Form1->NextRow, 3);
    // eta_squared = t^2 / (t^2 + df): 4.84 / 32.84 and 6.25 / 47.25.
    EXPECT_EQ(Row(1), (std::vector<std::string>{"15", "15", "2.20", " 0.147"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"20", "23", "2.50", " 0.132"}));
    EXPECT_EQ(window->StatusLabel->text(), "2 resultater er føjet til tabellen.");
}

TEST_F(CheckWindowTest, TableGetsTWithTheUsersDecimalMarkAndFOrRAsT)
{
    // Set before the window is opened; the fixture's TearDown puts the original separator back.
    SetDecimalSeparator(',');
    TCheckForm* window = OpenFromMenu();
    ASSERT_TRUE(window);
    Paste(window, QString::fromUtf8(Manuscript));
    ClickRow(window, 1);
    ClickRow(window, 4, Qt::ControlModifier);
    ClickRow(window, 6, Qt::ControlModifier);  // chi-square gives no t
    QTest::mouseClick(window->AddButton, Qt::LeftButton);
    EXPECT_EQ(grid->CellText(3, 1), "2,20");
    EXPECT_EQ(grid->CellText(3, 2), "2,5");  // the square root of F = 6.25
    // Rows 1 and 4 reach the table, the chi-square is skipped, so NextRow is 3 and the label
    // counts one skipped.
    EXPECT_EQ(Form1->NextRow, 3);
    EXPECT_EQ(window->StatusLabel->text(), "2 resultater er føjet til tabellen. 1 er sprunget over.");
}

TEST_F(CheckWindowTest, CopyAndSaveGiveTheListAsTsv)
{
    TCheckForm* window = OpenFromMenu();
    ASSERT_TRUE(window);
    Paste(window, QString::fromUtf8(Manuscript));
    std::vector<CheckedResult> all;
    for (const ListedResult& listed : window->Model().Results())
        all.push_back(listed.checked);

    ClickRow(window, 2);
    // Ctrl+C in the list copies only the selected row 2, in the same TSV that CheckTsv gives for
    // that single result.
    QTest::keyClick(window->ResultList, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), CheckTsv(std::vector<CheckedResult>{all[2]}));

    // Saving writes every listed result, not only the selection.
    window->SaveList(Path("list.tsv"));
    QFile saved(Path("list.tsv"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), CheckTsv(all));
}

TEST_F(CheckWindowTest, PdfAndHtmlGiveTheSameResultsAsTheirText)
{
    TCheckForm* window = OpenFromMenu();
    ASSERT_TRUE(window);
    Paste(window, QString::fromUtf8(Manuscript));
    const QStringList fromText = Verdicts(window->Model().Results());
    ASSERT_EQ(fromText.size(), 8);

    OpenAndWait(window, WritePdf({QString::fromUtf8(Manuscript)}));
    EXPECT_EQ(Verdicts(window->Model().Results()), fromText);
    // The caption names the opened file, so after OpenFile it ends with the PDF's name.
    EXPECT_TRUE(window->Caption().endsWith("manuscript.pdf"));

    QString html = QString::fromUtf8(Manuscript).toHtmlEscaped();
    // Italic t and explicit <br> tags mean the HTML text must be freed of markup before checking
    // to give the same eight verdicts.
    html.replace(QStringLiteral("t("), QStringLiteral("<i>t</i>("));
    html.replace(QStringLiteral("\n"), QStringLiteral("<br>\n"));
    OpenAndWait(window, WriteFile("manuscript.html", "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
                                                     "<body><p>" + html.toUtf8() + "</p></body></html>"));
    EXPECT_EQ(Verdicts(window->Model().Results()), fromText);
}

TEST_F(CheckWindowTest, ScannedPdfGetsADanishMessageAndKeepsTheText)
{
    TCheckForm* window = OpenFromMenu();
    ASSERT_TRUE(window);
    Paste(window, QStringLiteral("t(28) = 2.20, p = .036"));
    const QString path = Path("scan.pdf");
    {
        QPdfWriter writer(path);
        QPainter painter(&writer);
        QImage page(200, 280, QImage::Format_RGB32);
        page.fill(Qt::lightGray);
        painter.drawImage(QRect(0, 0, writer.width(), writer.height()), page);
    }
    // BoxAnswerer records the message boxes that open while it exists.
    BoxAnswerer boxes;
    window->OpenFile(path);
    ASSERT_TRUE(QTest::qWaitFor([&boxes] { return !boxes.Seen().empty(); }, 20000));
    EXPECT_TRUE(boxes.Seen().front().text.contains("indeholder ingen tekst")) << boxes.Seen().front().text.toStdString();
    // A PDF without text leaves the earlier text and its single consistent result in place.
    EXPECT_EQ(window->TextBox->toPlainText(), "t(28) = 2.20, p = .036");
    EXPECT_EQ(Statuses(window), QStringList{"consistent"});
}

TEST_F(CheckWindowTest, AFileThatCannotBeReadIsReportedInDanish)
{
    TCheckForm* window = OpenFromMenu();
    ASSERT_TRUE(window);
    BoxAnswerer boxes;
    // missing.txt is never created in dir_, so the open fails for a file that does not exist.
    window->OpenFile(Path("missing.txt"));
    ASSERT_TRUE(QTest::qWaitFor([&boxes] { return !boxes.Seen().empty(); }, 20000));
    EXPECT_TRUE(boxes.Seen().front().text.endsWith("kunne ikke læses: filen findes ikke.")) << boxes.Seen().front().text.toStdString();
}

// Judged in blocks on all cores, every result gets the verdict it gets alone.
TEST_F(CheckWindowTest, EveryResultOfALongTextIsJudged)
{
    TCheckForm* window = OpenFromMenu();
    ASSERT_TRUE(window);
    QString text;
    // 500 copies of the eight-result manuscript give 4000 results, checked below one by one
    // against CheckText run on the same text.
    for (int i = 0; i < 500; ++i)
        text += QString::fromUtf8(Manuscript);
    QSignalSpy checked(window, &TCheckForm::Checked);
    window->TextBox->setPlainText(text);
    window->CheckNow();
    // Sixty seconds, three times the usual wait, for the larger text.
    ASSERT_TRUE(checked.wait(60000));
    const std::vector<CheckedResult> alone = CheckText(window->TextBox->toPlainText().toStdString());
    const std::vector<ListedResult>& listed = window->Model().Results();
    ASSERT_EQ(listed.size(), alone.size());
    ASSERT_EQ(listed.size(), 4000u);
    for (std::size_t k = 0; k < listed.size(); ++k)
        ASSERT_EQ(CheckFields(listed[k].checked), CheckFields(alone[k])) << k;
}

// A long text is checked in the background: the window answers meanwhile, "Stop" ends the
// run, and a run overtaken by a newer text never fills the list.
TEST_F(CheckWindowTest, LongCheckCanBeStoppedAndNeverShowsStaleResults)
{
    TCheckForm* window = OpenFromMenu();
    ASSERT_TRUE(window);
    QString longText;
    for (int i = 0; i < 20000; ++i)
        longText += QStringLiteral("Groups differed, t(40) = 2.50, p = .017, d = 0.77, 95% CI [0.14, 1.39].\n");
    window->TextBox->setPlainText(longText);
    window->CheckNow();
    // CheckNow returns at once with the check still running, so Busy and the visible Stop button
    // can be tested before it ends.
    EXPECT_TRUE(window->Busy());
    EXPECT_TRUE(window->StopButton->isVisible());
    QTest::mouseClick(window->StopButton, Qt::LeftButton);
    // After the click the window is idle at once and no partial results reach the list.
    EXPECT_FALSE(window->Busy());
    EXPECT_FALSE(window->StopButton->isVisible());
    EXPECT_EQ(window->Model().rowCount(), 0);

    QSignalSpy checked(window, &TCheckForm::Checked);
    window->TextBox->setPlainText(longText);
    window->CheckNow();
    // The first long check is overtaken before it ends; only the short text's check may finish and
    // fill the list.
    window->TextBox->setPlainText(QStringLiteral("t(28) = 2.20, p = .03"));
    window->CheckNow();
    ASSERT_TRUE(checked.wait(20000));
    EXPECT_EQ(Statuses(window), QStringList{"inconsistent"});
    // Gives the overtaken run time to emit; a second Checked within 200 ms would mean stale
    // results arrived.
    QTest::qWait(200);
    EXPECT_EQ(checked.size(), 1);
}

}  // namespace
