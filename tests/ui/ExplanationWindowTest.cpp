#include "tests/support/GuiTest.h"
#include "tests/support/WindowSetFixture.h"

#include "platform/Controls.h"
#include "platform/Design.h"
#include "ui/entry/Unit2.h"
#include "ui/info/Unit3.h"

#include <QAction>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ShownLines()
{
    std::vector<std::string> lines;
    for (const QString& line : Form3->Memo1->Lines())
        lines.push_back(line.toStdString());
    return lines;
}

int VisibleExplanationWindows()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += qobject_cast<TForm3*>(window) && window->isVisible();
    return count;
}

}  // namespace

// The window opened from the menu, as the user opens it.
class ExplanationWindowTest : public WindowSetTest {
public:
    void SetUp() override
    {
        WindowSetTest::SetUp();
        Open();
    }

    void Open()
    {
        Form1->Forkalring1->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
        EXPECT_EQ(FocusOnceSettled(Form3->Memo1), Form3->Memo1);
    }
};

// The formulas and the heading stand exactly as designed, blanks included; empty lines
// separate the paragraphs and three end the text.
TEST_F(ExplanationWindowTest, ShowsTheFortyOneLinesWithTheFormulasAsWritten)
{
    const std::vector<std::string> lines = ShownLines();
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(Form3->Memo1->document()->blockCount(), 41);

    const std::pair<int, std::string> exact[] = {
        {5, "eta_squared = t*t / (t*t +(n1+n2-2));"},
        {13, "eta_squared =  sum of squares between groups / total sum of squares"},
        {16, "eta_squared < 1."},
        {20, "  f_squared = sum of squares between groups / (total sum of squares - sum of squares "},
        {21, "between groups)"},
        {25, "     f_squared = eta_squared / (1 - eta_squared)"},
        {27, "Brug af programmet:"},
    };
    for (const auto& [number, text] : exact)
        EXPECT_EQ(lines[number - 1], text) << "line " << number;
    EXPECT_TRUE(lines[14].ends_with(" 0 < ")) << lines[14];

    const std::set<int> empty = {2, 4, 6, 8, 10, 12, 14, 17, 19, 22, 24, 26, 28, 33, 39, 40, 41};
    for (int number = 1; number <= 41; ++number)
        EXPECT_EQ(lines[number - 1].empty(), empty.contains(number)) << "line " << number;

    // Our own wording still speaks of what each line is about.
    const std::pair<int, std::string> about[] = {
        {1, "eta_squared"}, {3, "n1"}, {3, "n2"}, {7, "variansanalyse"}, {9, "eta_squared ="},
        {18, "Cohen"}, {23, "0 < f_squared <"}, {29, "tekstfil"}, {31, "decimaltegn"},
        {34, "eta_squared"}, {38, "eta_squared"},
    };
    for (const auto& [number, word] : about)
        EXPECT_NE(lines[number - 1].find(word), std::string::npos) << "line " << number << ": " << word;
}

TEST_F(ExplanationWindowTest, IsAResizableWindowWithAnEditableWrappingTextBox)
{
    EXPECT_EQ(Form3->Caption().toStdString(), "Forklaring");
    // At its designed place, except that the window's right edge would lie beyond the right
    // edge of the offscreen platform's screen: it is moved left just far enough to fit.
    const QRect frame = Form3->frameGeometry();
    EXPECT_EQ(Form3->y(), Px(207));
    EXPECT_EQ(frame.right(), std::min(Px(426) + frame.width() - 1, Form3->screen()->availableGeometry().right()));
    EXPECT_EQ(Form3->Memo1->size(), QSize(Px(670), Px(283)));
    EXPECT_EQ(Form3->centralWidget(), Form3->Memo1);
    EXPECT_NE(Form3->minimumSize(), Form3->maximumSize());
    const Qt::WindowFlags flags = Form3->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(Form3->font().pointSize(), 8);

    TMemo* memo = Form3->Memo1;
    EXPECT_EQ(memo->font().family().toStdString(), "MS Sans Serif");
    EXPECT_EQ(memo->font().pointSize(), 10);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(memo->isReadOnly());
}

// Narrower and narrower: the lines wrap at the new width, only the vertical scroll bar is
// there, and it reaches the empty lines at the end.
TEST_F(ExplanationWindowTest, NarrowingRewrapsTheLinesAndScrollsOnlyVertically)
{
    TMemo* memo = Form3->Memo1;
    const QTextBlock firstLine = memo->document()->firstBlock();
    int previousLineCount = 0;
    for (int width : {670, 400, 200, 100}) {
        SCOPED_TRACE(width);
        Form3->resize(Px(width), Form3->height());
        QCoreApplication::processEvents();
        ASSERT_EQ(memo->width(), Px(width));
        // The box lays out its lines lazily, as they come into view.
        auto* layout = qobject_cast<QPlainTextDocumentLayout*>(memo->document()->documentLayout());
        ASSERT_NE(layout, nullptr);
        layout->ensureBlockLayout(firstLine);

        EXPECT_FALSE(memo->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(memo->verticalScrollBar()->isVisible());
        const int lineCount = firstLine.layout()->lineCount();
        EXPECT_GT(lineCount, previousLineCount);
        previousLineCount = lineCount;
        for (int i = 0; i < lineCount; ++i)
            EXPECT_LE(firstLine.layout()->lineAt(i).naturalTextWidth(), memo->viewport()->width());

        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        const QRect last = memo->cursorRect(QTextCursor(memo->document()->lastBlock()));
        EXPECT_TRUE(memo->viewport()->rect().contains(last)) << last.y() << " in " << memo->viewport()->height();
    }
}

TEST_F(ExplanationWindowTest, TypedTextSurvivesClosingAndReopening)
{
    TForm3* const window = Form3;
    Form3->Memo1->moveCursor(QTextCursor::Start);
    TypeIntoFocus("Hej ");
    KeyIntoFocus(Qt::Key_Return);
    Form3->close();
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_TRUE(Form1->isVisible());

    Open();
    EXPECT_EQ(Form3, window);
    const std::vector<std::string> lines = ShownLines();
    ASSERT_EQ(lines.size(), 42u);
    EXPECT_EQ(lines[0], "Hej ");
    EXPECT_EQ(lines[5], "eta_squared = t*t / (t*t +(n1+n2-2));");
}

// Opening it again, also from behind another window of the program, brings the one window
// to the front.
TEST_F(ExplanationWindowTest, OpeningTwiceShowsOneWindowInFront)
{
    Form1->Forkalring1->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
    EXPECT_EQ(VisibleExplanationWindows(), 1);

    Form1->Indtast1->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    Form1->Forkalring1->trigger();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form3));
    EXPECT_EQ(VisibleExplanationWindows(), 1);
    EXPECT_TRUE(Form2->isVisible());
}
