/*
 * Checks HtmlToText, which turns an HTML page into the text a reader would see. A table of small
 * pages pins down whitespace, blocks, line breaks, tables, hidden parts, entities and broken or
 * absent markup. Two more tests cover very deep nesting and a byte that is not valid UTF-8.
 */
#include "io/HtmlText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case pairs markup with the exact text expected, and its name serves as the name of the test
// instance.
struct PageCase {
    const char* name;
    std::string html;
    const char* text;
};

// Found by googletest through argument-dependent lookup, so a failing case prints its name instead
// of the struct's raw bytes.
void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << c.name;
}

class HtmlPages : public testing::TestWithParam<PageCase> {};

TEST_P(HtmlPages, GiveTheTextAReaderSees)
{
    // The comparison is with an optional that holds the text, so both an empty result and a wrong
    // text fail.
    EXPECT_EQ(HtmlToText(GetParam().html), std::optional<std::string>(GetParam().text));
}

// Outside pre, runs of blanks, tabs and newlines become one space; block elements and br start new
// lines, table cells are joined by tabs, and head, script, style and hidden content give nothing.
// Unclosed or stray tags still keep their text.
INSTANTIATE_TEST_SUITE_P(
    Pages, HtmlPages,
    testing::Values(
        PageCase{"Preformatted", "<pre>abc</pre>", "abc"},
        PageCase{"CodeAndTeletype", "<p><code>t</code>(28) = <tt>2.20</tt>, p = .036</p>", "t(28) = 2.20, p = .036"},
        PageCase{"InlineTagsAndBlanks", "<p>The groups <i>differed</i>,\n   <i>t</i>(28)\t= 2.20</p>",
                 "The groups differed, t(28) = 2.20"},
        PageCase{"BlocksOnLinesOfTheirOwn", "<h1>Results</h1><p>one</p><div><p>two</p></div>three",
                 "Results\none\ntwo\nthree"},
        PageCase{"LineBreaks", "<p>a<br>b<br><br>c</p>", "a\nb\n\nc"},
        PageCase{"PreKeepsItsBlanks", "<p>x</p><pre>a  b\n  c</pre>", "x\na  b\n  c"},
        PageCase{"TableCells", "<table><tr><td>t(28)</td><td>2.20</td></tr><tr><th>F</th><td>6.25</td></tr></table>",
                 "t(28)\t2.20\nF\t6.25"},
        PageCase{"NothingOfHeadScriptStyleOrHidden",
                 "<html><head><title>T</title><style>p{}</style></head><body><script>var t = 1;</script>"
                 "<p hidden>no</p><p>yes</p></body></html>",
                 "yes"},
        PageCase{"Entities", "<p>p&nbsp;&lt;&nbsp;.001, &eta;<sup>2</sup> = .14 &amp; more</p>",
                 "p\xC2\xA0<\xC2\xA0.001, \xCE\xB7" "2 = .14 & more"},
        PageCase{"BrokenMarkup", "<p>t(28) = 2.20 <b>p < .05 <i>and</b> more</p", "t(28) = 2.20 p < .05 and more"},
        PageCase{"NotHtmlAtAll", "t(28) = 2.20, p = .036", "t(28) = 2.20, p = .036"},
        PageCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Opens depth pairs of div and span and never closes them, then adds the text; a depth of 100000
// gives 200000 open elements.
std::string Nested(int depth)
{
    std::string html;
    for (int k = 0; k < depth; ++k)
        html += "<div><span>";
    return html + "deep";
}

TEST(HtmlText, DeepNestingIsWalkedWithoutRecursion)
{
    // A walk that recursed once per element could run out of stack at 200000 levels, so the only
    // result accepted is the text itself.
    EXPECT_EQ(HtmlToText(Nested(100000)), std::optional<std::string>("deep"));
}

TEST(HtmlText, ABrokenByteDoesNotCutThePageShort)
{
    // The 0xFF byte, which cannot occur in UTF-8, is passed through as it stands, and the second
    // paragraph still follows on its own line.
    EXPECT_EQ(HtmlToText("<p>caf\xFF</p><p>t(28) = 2.20</p>"), std::optional<std::string>("caf\xFF\nt(28) = 2.20"));
}

}  // namespace
