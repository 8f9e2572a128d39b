/*
 * Checks how OrderWords turns loose word boxes into reading text: columns are read one after
 * another, blocks are parted by an empty line, running heads, feet and page numbers are dropped,
 * hyphenated words are joined, and each page's start offset in the text is recorded. Page builds
 * the boxes of one page from strings on a fixed grid, so each test places text by coordinates
 * alone. Pages concatenates several pages into the single vector OrderWords takes. Expected
 * strings end every line with a newline, and PageAt is checked on its own against a hand-made list
 * of page starts.
 */
#include "check/ReadingOrder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// A page of 600 by 800 points set in 10-point type: 5 points a letter, a 3-point space.
constexpr double Letter = 5;
// With these sizes a word of n letters is 5n points wide and the next one starts 3 points after
// it, so "the predic-" from x = 60 puts "the" over 60 to 75 and "predic-" over 78 to 113.
constexpr double Space = 3;
// Default box height; Column steps 12 points, so body lines keep a 2-point gap, while the footnote
// test sets 8-point boxes only 10 apart.
constexpr double Height = 10;

// Collects the boxes of one page; Line and Column return the page so placements chain, and every
// box carries the number given at construction.
class Page {
public:
    explicit Page(int number) : number_(number) {}

    // The words of text as one line from (x, y).
    Page& Line(double x, double y, const std::string& text, double height = Height)
    {
        // Splits on single spaces only: an empty text adds no box at all, which Column relies on
        // to leave a gap.
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find(' ', start);
            if (end == std::string::npos)
                end = text.size();
            const std::string word = text.substr(start, end - start);
            // The width counts bytes, so a character of several UTF-8 bytes comes out wider than
            // one plain letter.
            const double width = Letter * static_cast<double>(word.size());
            // The fields go in the order x, y, width, height, text, page, the same order the
            // hand-written boxes further down use.
            words_.push_back({x, y, width, height, word, number_});
            x += width + Space;
            // Steps past the space; after the last word end equals the size, so start passes it
            // and the loop stops.
            start = end + 1;
        }
        return *this;
    }

    // Lines 12 points apart from (x, y) down.
    Page& Column(double x, double y, const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            Line(x, y, line);
            // With 10-point boxes, "left one", "left two", "left three" from y = 80 land at 80, 92
            // and 104.
            y += 12;
        }
        return *this;
    }

    void AddTo(std::vector<WordBox>& words) const { words.insert(words.end(), words_.begin(), words_.end()); }

private:
    int number_;
    std::vector<WordBox> words_;
};

// Appends the pages in the given order; each box keeps the page number of the Page it was placed
// on.
std::vector<WordBox> Pages(const std::vector<Page>& pages)
{
    std::vector<WordBox> words;
    for (const Page& page : pages)
        page.AddTo(words);
    return words;
}

// The title runs from x = 60 far past 320, so it fits neither column; "left three" ends at 108,
// well short of the right column at 320.
TEST(ReadingOrder, TwoColumnsAreReadOneAfterTheOtherBelowAFullWidthTitle)
{
    // The right column's lines stand at the heights of the left one's: a reading by height alone
    // would interleave them.
    Page page(1);
    page.Line(60, 40, "A title that runs across both columns of the page, from the left margin to the right")
        .Column(60, 80, {"left one", "left two", "left three"})
        .Column(320, 80, {"right one", "right two", "right three"})
        .Line(60, 200, "A note below both columns, as wide as the title, from the left margin to the right");
    // Word boxes come in any order.
    std::vector<WordBox> words = Pages({page});
    // Reversed so that nothing in the order of the vector can carry the reading order; only the
    // coordinates can.
    std::reverse(words.begin(), words.end());
    EXPECT_EQ(OrderWords(words).text,
              "A title that runs across both columns of the page, from the left margin to the right\n"
              "left one\nleft two\nleft three\nright one\nright two\nright three\n"
              "A note below both columns, as wide as the title, from the left margin to the right\n");
}

// The two empty strings add no boxes, so "ends" at y = 92 is followed by "after a gap" at 128, a
// 36-point step against the usual 12; the right column starts at 86, halfway between the left
// one's lines.
TEST(ReadingOrder, ShortLinesAndAnEmptyStretchInAColumnKeepTheColumns)
{
    Page page(1);
    page.Column(60, 80, {"the left column", "ends", "", "", "after a gap"})
        .Column(320, 86, {"the right column", "stands half a line lower", "than the left one"});
    // The gap in the left column parts two blocks; the columns follow on without one.
    EXPECT_EQ(OrderWords(Pages({page})).text,
              "the left column\nends\n\nafter a gap\nthe right column\nstands half a line lower\nthan the left one\n");
}

// The left column sits at 60, 72 and 84, the footnote at 140 and 150 in 8-point boxes; an empty
// line is expected on both sides of the footnote even though "showed" ends no sentence.
TEST(ReadingOrder, AFootnoteAtAColumnsFootIsABlockOfItsOwn)
{
    Page page(1);
    page.Column(60, 60, {"the effect held, F(1, 214) = 8.01, p = .005;", "as the second study", "showed"})
        .Line(60, 140, "4 If the full scale was used, r = .36,", 8)
        .Line(60, 150, "the results were similar.", 8)
        .Column(320, 60, {"and the next paragraph", "goes on here", "to its end"});
    EXPECT_EQ(OrderWords(Pages({page})).text,
              "the effect held, F(1, 214) = 8.01, p = .005;\nas the second study\nshowed\n\n"
              "4 If the full scale was used, r = .36,\nthe results were similar.\n\n"
              "and the next paragraph\ngoes on here\nto its end\n");
}

struct ColumnEndCase {
    const char* name;
    const char* last;  // the left column's last line
    // Whether an empty line is expected between the two columns.
    bool parted;
};

void PrintTo(const ColumnEndCase& c, std::ostream* os)
{
    *os << c.name;
}

class ColumnEnds : public testing::TestWithParam<ColumnEndCase> {};

// A sentence that runs on into the next column stays one; one that ends there ends a block.
TEST_P(ColumnEnds, PartBlocksOnlyAtTheEndOfASentence)
{
    Page page(1);
    // The right column always opens with "001, and more", which would complete a left column
    // ending in "p < ." into a p value.
    page.Column(60, 60, {"a first line", GetParam().last}).Column(320, 60, {"001, and more", "to the end"});
    const std::string text = OrderWords(Pages({page})).text;
    EXPECT_EQ(text, "a first line\n" + std::string(GetParam().last) + (GetParam().parted ? "\n\n" : "\n") +
                        "001, and more\nto the end\n");
}

// Only the full stop and the question mark part the columns; a comma, a dangling point or an
// equals sign keeps the text running on.
INSTANTIATE_TEST_SUITE_P(Columns, ColumnEnds,
                         testing::Values(ColumnEndCase{"FullStop", "CI [.01, .11].", true},
                                         ColumnEndCase{"Question", "was it?", true},
                                         ColumnEndCase{"Comma", "t(55) = 3.31,", false},
                                         ColumnEndCase{"PWaitingForItsDigits", "p < .", false},
                                         ColumnEndCase{"Hyphen", "so p =", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadingOrder, RunningHeadsFootersAndPageNumbersAreLeftOut)
{
    const std::vector<std::string> bodies = {"one", "two", "three", "four"};
    std::vector<Page> pages;
    for (int number = 1; number <= 4; ++number) {
        Page page(number);
        // Page numbers 319 to 322, so the head's text differs on every page and no single fixed
        // string can match it.
        const std::string n = std::to_string(number + 318);
        const std::string& body = bodies[static_cast<std::size_t>(number - 1)];
        // The head's page number changes from page to page; odd pages set it on the right.
        if (number % 2 == 1)
            page.Line(60, 20, "EUROPEAN JOURNAL OF TESTS " + n);
        else
            page.Line(60, 20, n + " EUROPEAN JOURNAL OF TESTS");
        // The number at (290, 760) and the licence line at 780 stand at the same place on every
        // page, and all of them are expected to vanish from the text.
        page.Column(60, 60, {body + " left", "and on"})
            .Column(320, 60, {body + " right", "and on"})
            .Line(290, 760, n)
            .Line(60, 780, "This is an open access article under the terms of the licence");
        pages.push_back(page);
    }
    const OrderedText ordered = OrderWords(Pages(pages));
    EXPECT_EQ(ordered.text, "one left\nand on\none right\nand on\ntwo left\nand on\ntwo right\nand on\n"
                            "three left\nand on\nthree right\nand on\nfour left\nand on\nfour right\nand on\n");
    ASSERT_EQ(ordered.pages.size(), 4u);
    // Page 2 begins after page 1's text: "one left\n" 9, "and on\n" 7, "one right\n" 10 and "and
    // on\n" 7 make 33 bytes.
    EXPECT_EQ(ordered.pages[1].offset, std::string("one left\nand on\none right\nand on\n").size());
    // Entries carry the page's own number, 3 for the third page.
    EXPECT_EQ(ordered.pages[2].page, 3);
}

TEST(ReadingOrder, ALoneNumberAtTheFootOfASinglePageIsItsPageNumber)
{
    Page page(7);
    // The foot reads 609 while the page is numbered 7, yet it is still expected to be dropped.
    page.Line(60, 60, "The effect held, F(1, 15) = 6.09,").Line(60, 72, "p = .025.").Line(290, 760, "609");
    EXPECT_EQ(OrderWords(Pages({page})).text, "The effect held, F(1, 15) = 6.09,\np = .025.\n");
}

TEST(ReadingOrder, ARepeatedLineInTheBodyStays)
{
    std::vector<Page> pages;
    for (int number = 1; number <= 3; ++number) {
        Page page(number);
        // "Head" at y = 20 and "end" at y = 400 stand at one place on all three pages and are
        // expected to go, while the t line moves 40 points a page (140, 180, 220) and is kept each
        // time.
        page.Line(60, 20, "Head").Line(60, 100 + 40 * number, "t(28) = 2.20, p = .036").Line(60, 400, "end");
        pages.push_back(page);
    }
    EXPECT_EQ(OrderWords(Pages(pages)).text,
              "t(28) = 2.20, p = .036\nt(28) = 2.20, p = .036\nt(28) = 2.20, p = .036\n");
}

struct HyphenCase {
    const char* name;
    std::vector<std::string> lines;
    const char* text;
};

void PrintTo(const HyphenCase& c, std::ostream* os)
{
    *os << c.name;
}

class Hyphens : public testing::TestWithParam<HyphenCase> {};

TEST_P(Hyphens, AreJoinedOnlyWithinAWord)
{
    Page page(1);
    page.Column(60, 60, GetParam().lines);
    EXPECT_EQ(OrderWords(Pages({page})).text, GetParam().text);
}

// A break is joined only between lower-case letters or before a whole next line; a capital, a
// digit before the hyphen or a dash standing alone leaves the line as set.
INSTANTIATE_TEST_SUITE_P(
    Lines, Hyphens,
    testing::Values(HyphenCase{"WordBrokenAtTheEnd", {"the predic-", "tion held"}, "the prediction\nheld\n"},
                    HyphenCase{"WholeNextLine", {"pre-", "dicted"}, "predicted\n"},
                    HyphenCase{"SoftHyphen", {"predic\xC2\xAD", "tion"}, "prediction\n"},
                    HyphenCase{"BeforeACapital", {"Smith-", "Jones"}, "Smith-\nJones\n"},
                    HyphenCase{"AfterADigit", {"pages 12-", "15 and"}, "pages 12-\n15 and\n"},
                    HyphenCase{"ADashAlone", {"so -", "then"}, "so -\nthen\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadingOrder, AHyphenatedWordIsJoinedAcrossColumnsAndPages)
{
    Page first(1);
    // The first break crosses from the left column to the right one, the second from page 1 to
    // page 2.
    first.Column(60, 60, {"one", "the first col-"}).Column(320, 60, {"umn ends", "and the page ends in a hyphen-"});
    Page second(2);
    second.Column(60, 60, {"ated word"});
    const OrderedText ordered = OrderWords(Pages({first, second}));
    EXPECT_EQ(ordered.text, "one\nthe first column\nends\nand the page ends in a hyphenated\nword\n");
    // The joined word stays on the page where it begins.
    ASSERT_EQ(ordered.pages.size(), 2u);
    // Page 2's offset points past "hyphenated", which begins on page 1, so only "word\n" lies on
    // page 2.
    EXPECT_EQ(ordered.text.substr(ordered.pages[1].offset), "word\n");
}

TEST(ReadingOrder, AStretchedLineIsNoSetOfColumns)
{
    Page page(1);
    // "the" ends at 75, "intuitive" spans 100 to 145 and "search," starts at 170: 25-point gaps,
    // yet the full lines above and below keep this one line.
    page.Column(60, 60, {"a line of a paragraph set in full"})
        .Line(60, 72, "the").Line(100, 72, "intuitive").Line(170, 72, "search,")
        .Column(60, 84, {"and the next line of it"});
    EXPECT_EQ(OrderWords(Pages({page})).text,
              "a line of a paragraph set in full\nthe intuitive search,\nand the next line of it\n");
}

TEST(ReadingOrder, SuperscriptsSubscriptsAndFontChangesStayInTheirLine)
{
    std::vector<WordBox> words = {
        {60, 60, 5, 10, "t", 1},           // italic t
        {65, 60, 20, 10, "(28)", 1},       // upright, set right after it
        {88, 60, 5, 10, "=", 1},
        {96, 60, 20, 10, "2.20,", 1},
        {119, 60, 5, 10, "\xCE\xB7", 1},  // eta
        {124, 56, 4, 7, "2", 1},           // raised
        {131, 60, 5, 10, "=", 1},
        {139, 60, 15, 10, ".14", 1},
        {60, 72, 5, 10, "F", 1},
        {65, 75, 8, 7, "1,28", 1},  // lowered
        {76, 72, 5, 10, "=", 1},
    };
    // A box starting where the last one ends gets no space ("t" ends at 65, "(28)" starts at 65),
    // a 3-point gap gets one ("(28)" ends at 85, "=" starts at 88), and the raised "2" and lowered
    // "1,28" join their line.
    EXPECT_EQ(OrderWords(words).text, "t(28) = 2.20, \xCE\xB7" "2 = .14\nF1,28 =\n");
}

TEST(ReadingOrder, PageAtFindsThePageOfAnOffset)
{
    // Each entry is an offset into the text and the page number starting there.
    const std::vector<PageStart> pages = {{0, 2}, {10, 3}, {25, 5}};
    EXPECT_EQ(PageAt(pages, 0), 2);
    EXPECT_EQ(PageAt(pages, 9), 2);
    EXPECT_EQ(PageAt(pages, 10), 3);
    EXPECT_EQ(PageAt(pages, 1000), 5);
    // An offset before the first start, or an empty list, gives 0.
    EXPECT_EQ(PageAt({{4, 1}}, 3), 0);
    EXPECT_EQ(PageAt({}, 3), 0);
}

TEST(ReadingOrder, BoxesThatAreNotFiniteOrEmptyAreLeftOut)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<WordBox> words = {
        {60, 60, 20, 10, "kept", 1}, {nan, 60, 20, 10, "nan", 1}, {60, inf, 20, 10, "inf", 1},
        {90, 60, 20, 10, "", 1},     {106, 70, -20, -10, "mirrored", 1}, {60, 80, 0, 0, "a\nb", 1},
    };
    // The mirrored box covers x 86 to 106 and y 60 to 70, the same line as "kept", 6 points after
    // it; the zero-size box at y = 80 is kept, its newline becomes a space, and it stands after an
    // empty line.
    EXPECT_EQ(OrderWords(words).text, "kept mirrored\n\na b\n");
    EXPECT_TRUE(OrderWords({}).text.empty());
}

}  // namespace
