/*
 * Checks the text helpers behind the grid: SplitTextBlock cuts text into lines and tab-separated
 * fields, SingleCellText keeps a single cell, WithDecimalSeparator gives plain decimals the user's
 * separator, and BoundedToolTip caps the length of a tooltip.
 */
#include "platform/GridText.h"
#include "platform/StringGridModel.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <string>

namespace {

using Lines = std::vector<std::vector<std::string>>;

// Turns the block into plain nested vectors of std::string, so that whole blocks compare with
// EXPECT_EQ and print readably on failure.
Lines AsLines(const TextBlock& block)
{
    Lines lines;
    for (const auto& fields : block)
        lines.emplace_back(fields.begin(), fields.end());
    return lines;
}

}  // namespace

TEST(GridText, SplitsLinesAtEveryKindOfLineEndAndFieldsAtTabs)
{
    // LF, CR LF and a lone CR each end a line, and CR CR LF counts as one end; a final line end
    // adds no empty line, empty text gives no lines at all, and a lone line end gives one line
    // with one empty field.
    const struct {
        const char* name;
        std::string text;
        Lines lines;
    } cases[] = {
        {"empty", "", {}},
        {"one field", "2.5", {{"2.5"}}},
        {"CR LF with a trailing line end", "10\t12\t2.5\r\n1\t1\t0\r\n", {{"10", "12", "2.5"}, {"1", "1", "0"}}},
        {"LF without a trailing line end", "10\t12\n1\t1", {{"10", "12"}, {"1", "1"}}},
        {"lone CRs", "a\rb\r", {{"a"}, {"b"}}},
        {"CR CR LF ends one line", "a\r\r\nb", {{"a"}, {"b"}}},
        {"empty fields and lines kept", "\t\n\nx\t", {{"", ""}, {""}, {"x", ""}}},
        {"a lone line end", "\n", {{""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsLines(SplitTextBlock(c.text)), c.lines) << c.name;
}

TEST(GridText, ACellKeepsWhatStandsBeforeTheFirstTabOrLineBreak)
{
    const std::pair<std::string, std::string> cases[] = {
        {"12", "12"}, {"12\t13", "12"}, {"1\r\n2", "1"}, {"7\n", "7"}, {"\tx", ""}, {"", ""},
    };
    for (const auto& [text, kept] : cases)
        EXPECT_EQ(SingleCellText(text), kept) << text;
}

TEST(GridText, NumbersWithAPointTakeTheUserSeparatorAndLoseTheirPadding)
{
    // Only digits with a single inner point have the point swapped and their leading blanks
    // dropped: " 0.238" becomes "0,238", while ".5", "5.", "1e5", " 1.2.3" and " 12" come back
    // unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {" 0.238", "0,238"},  {"-1.500", "-1,500"},     {"4999999585.298", "4999999585,298"},
        {"x", "x"},           {" 1.2.3", " 1.2.3"},     {".5", ".5"},
        {"5.", "5."},         {"", ""},                 {"  ", "  "},
        {"1e5", "1e5"},       {"INF", "INF"},           {" 12", " 12"},
    };
    for (const auto& [text, copied] : cases)
        EXPECT_EQ(WithDecimalSeparator(text, ','), copied) << text;
}

TEST(GridText, TooltipsOfLongTextsAreBoundedAndSaySo)
{
    EXPECT_EQ(BoundedToolTip("-123456.789012"), QStringLiteral("-123456.789012"));

    // Three million characters lie far above the limit, so the tip is cut and ends with a note
    // giving the kept count and the full count.
    const std::string huge(3'000'000, '7');
    const QString tip = BoundedToolTip(huge);
    EXPECT_LT(tip.size(), StringGridModel::ToolTipLimit + 200);
    EXPECT_TRUE(tip.startsWith(QStringLiteral("7777")));
    // The counts in the user's own digit grouping, as in every status text.
    const QString note = QStringLiteral("(afkortet: de første %1 af %2 tegn)")
                             .arg(QLocale().toString(1000), QLocale().toString(3'000'000));
    EXPECT_TRUE(tip.endsWith(note)) << tip.toStdString();

    // A prefix is never cut inside a character.
    const std::string danish = "æøå";
    EXPECT_EQ(Utf8Prefix(danish, 3), "æ");
    EXPECT_EQ(Utf8Prefix(danish, 10), danish);
}
