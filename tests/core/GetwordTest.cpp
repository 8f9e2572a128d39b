/*
 * Tests getword, which cuts a writable, NUL-terminated line into words in place and advances a
 * cursor between calls. The table feeds each text through repeated calls until the first null.
 * Runs of blanks collapse, while each tab or semicolon ends a field, so two tabs give an empty
 * word. A line feed ends the text, and a carriage return stays in its word. The single tests pin
 * the cursor's states: a null cursor gives no word, the cursor becomes null after the last word,
 * and it stays at the end when only blanks remain.
 */
#include "core/Getword.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Word = std::optional<std::string>;  // nullopt: no word
const Word NoWord;

struct GetwordCase {
    const char* name;
    std::string text;  // the buffer is this text and one NUL
    std::vector<Word> words;  // the results of successive calls, up to the first no word
};

void PrintTo(const GetwordCase& c, std::ostream* os)
{
    *os << c.name;
}

class GetwordTest : public testing::TestWithParam<GetwordCase> {};

TEST_P(GetwordTest, CutsTheWordsInTurn)
{
    // getword writes into the text, so it gets a writable copy with a terminating NUL.
    std::vector<char> buffer(GetParam().text.begin(), GetParam().text.end());
    buffer.push_back('\0');
    char* cursor = buffer.data();
    std::vector<Word> words;
    // Caps the calls at one more than the buffer size, so a getword that never returned null could
    // not loop forever.
    for (std::size_t call = 0; call <= buffer.size(); ++call) {
        const char* word = getword(&cursor);
        words.push_back(word ? Word(word) : NoWord);
        if (!word)
            break;
    }
    EXPECT_EQ(words, GetParam().words);
    EXPECT_EQ(getword(&cursor), nullptr) << "a used-up text gives no word again";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GetwordTest,
    testing::Values(
        GetwordCase{"Blanks", "5 5 2.1\n", {"5", "5", "2.1", NoWord}},
        GetwordCase{"RunsOfBlanks", "  5   5  2.1  \n", {"5", "5", "2.1", NoWord}},
        GetwordCase{"Tabs", "5\t5\t2,1\n", {"5", "5", "2,1", NoWord}},
        GetwordCase{"Semicolons", "5;5;2,1\n", {"5", "5", "2,1", NoWord}},
        GetwordCase{"BlanksAfterSemicolons", "5; 5; 2.1\n", {"5", "5", "2.1", NoWord}},
        GetwordCase{"TwoTabs", "5\t\t5\t2.1\n", {"5", "", "5", "2.1", NoWord}},
        GetwordCase{"LeadingTab", "\t5\t5\t2.1\n", {"", "5", "5", "2.1", NoWord}},
        GetwordCase{"BlanksAroundSemicolons", "5 ; 5 ; 2.1\n", {"5", "", "5", "", "2.1", NoWord}},
        GetwordCase{"CommasAreWordCharacters", "5,5,2.1\n", {"5,5,2.1", NoWord}},
        GetwordCase{"NoLineFeed", "5 5", {"5", "5", NoWord}},
        GetwordCase{"LineFeedOnly", "\n", {NoWord}},
        GetwordCase{"BlanksOnly", "   \n", {NoWord}},
        GetwordCase{"Empty", "", {NoWord}},
        GetwordCase{"CarriageReturnStaysInWord", "5 5 2.1\r\n", {"5", "5", "2.1\r", NoWord}},
        GetwordCase{"HighBytesBelongToWords", "\xe6\xf8\xe5 5\n", {"\xe6\xf8\xe5", "5", NoWord}},
        GetwordCase{"TextAfterLineFeedIsIgnored", "5\n6 7", {"5", NoWord}}),
    [](const testing::TestParamInfo<GetwordCase>& info) { return std::string(info.param.name); });

TEST(Getword, NullCursorGivesNoWord)
{
    char* cursor = nullptr;
    EXPECT_EQ(getword(&cursor), nullptr);
    EXPECT_EQ(cursor, nullptr);
}

TEST(Getword, CursorIsNullAfterTheLastWordAndStaysOnTheEndWhenNoWordIsLeft)
{
    char ended[] = "5 5";
    char* cursor = ended;
    getword(&cursor);
    getword(&cursor);
    EXPECT_EQ(cursor, nullptr);

    char blank[] = "  \n";
    cursor = blank;
    EXPECT_EQ(getword(&cursor), nullptr);
    // The leading blanks are passed over up to the line feed, and the cursor stays parked there on
    // every later call.
    EXPECT_EQ(cursor, blank + 2);
    EXPECT_EQ(getword(&cursor), nullptr);
    EXPECT_EQ(cursor, blank + 2);
}

TEST(Getword, WritesNulWhereTheSeparatorsStoodAndMakesNoCopy)
{
    char line[] = "5 5 2.1\n";
    char* cursor = line;
    EXPECT_EQ(getword(&cursor), line);
    EXPECT_EQ(getword(&cursor), line + 2);
    EXPECT_EQ(getword(&cursor), line + 4);
    // Each separator, the line feed included, has become a NUL. The ninth byte is the array's own
    // terminator.
    EXPECT_EQ(std::string(line, sizeof line), std::string("5\0" "5\0" "2.1\0" "\0", 9));
}

}
